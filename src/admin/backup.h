#pragma once
// Data backups into dated folders: the folder layout (an interface other installations read),
// the databases each mode copies, the mail of the day's lists before a backup on leaving, and
// the one backup routine the backup window and the leaving window share.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/db.h"
#include "platform/notice.h"

namespace admin {

// ---- Names on disk, matched without regard to letter case --------------------------------------

// The path spelled as what exists: each part replaced by the existing entry of that name in any
// letters; the parts from the first that matches nothing stay as given.
QString existingSpelling(const QString& path);
// Whether a folder or file of that name exists, in any letters.
bool entryExists(const QString& path);

// ---- The layout --------------------------------------------------------------------------------

// Places that can hold a backup root: the user's home folder, then each mounted volume the
// user may write to (removable disks under /media and /run/media among them).
QStringList backupDrives();
// "DDMMYYYY".
QString backupDateName(const QDate& day);
// drive + "/Backup/" + DDMMYYYY: the location a chosen drive proposes.
QString driveLocation(const QString& drive, const QDate& day);
// The drive's backup root: drive + "/Backup".
QString backupRoot(const QString& drive);

// One database of a backup and the name of its copy in the backup folder.
struct BackupDatabase {
    platform::ConnectionSettings source;
    QString fileName;
};
// What one backup copies: the embedded mode's master and company files ("Mcomp.MDB",
// "Fenwarp.MDB") and the program folder's "Report" folder; the server mode's two databases,
// each in a file named exactly as its catalog ("Sql.txt" lines 2 and 6).
struct BackupSet {
    std::vector<BackupDatabase> databases;
    QString reportFolder;  // copied with everything below it; empty for none
};
BackupSet backupSet(const platform::Connection& company, const platform::Connection& master);

// A step that failed; what() is the description the window shows after "Error :".
class BackupError : public std::runtime_error {
public:
    explicit BackupError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// The backup: the drive's root "Backup" made when no entry "BACKUP" exists; the location, with
// " HHMMSS" of `now` appended when an entry of that name exists, made new (one level: its parent
// must exist); the set's checked copies written into it. Returns the folder made. Throws
// BackupError for the layout and platform::CopyFailed or DbError for a copy; what was made
// before a failure stays.
QString takeBackup(const QString& drive, const QString& location, const BackupSet& set,
                   const QDateTime& now = QDateTime::currentDateTime());

// ---- The two windows ---------------------------------------------------------------------------

// What the backup window and the leaving window do differently around the one backup.
struct BackupKind {
    bool currentDrive;     // the drive list opens on the place holding the program folder
    bool parameterPlace;   // PMETER.AutoBackup, when set, fixes the location and disables the list
    bool mailFirst;        // the day's lists are mailed first when asked and an address is set
    QString doneMessage;   // shown after success; empty for none
    QString errorPrefix;   // before the description of a failure
    bool endsProgram;      // success ends the program (no unload handler), else unloads the window
};
extern const BackupKind kDataBackup;   // frmBackup
extern const BackupKind kLeaveBackup;  // frmAutoBackup

// PMETER.AutoBackup of the first row ("" without one).
QString readBackupPath(platform::Connection& master);
// The location the leaving window opens with: AutoBackup followed directly by the date when it
// is set, else the drive's location.
QString leavingLocation(const QString& autoBackup, const QString& drive, const QDate& day);

inline const QString kMailSubject = QStringLiteral("Daily sale & Purchase  Date :");
inline const QString kMailBody = QStringLiteral(" Dear sir\r Please find Attached File ");
// Mails the day's bill-wise lists ("DEV.txt" of the program folder) to PMETER.IncomingEmail;
// nothing when that is empty. A mail that did not go answers its notice; the lists that could
// not be written throw, as a failed step of the backup.
std::optional<platform::Notice> mailDailyLists(platform::Connection& company, platform::Connection& master,
                                               const QDateTime& now = QDateTime::currentDateTime());
// The writer of the day's lists into "DEV.txt"; the printing module, which builds on this one,
// installs it at start-up.
void setDailyListsWriter(std::function<void(platform::Connection& company)> writer);

// ---- Compact and repair -------------------------------------------------------------------------

inline const QString kCompactCaption = QStringLiteral("Compact And Repair Database");
enum class CompactOutcome {
    Done,
    NotAllowed,  // not a super user
    NoFile,      // no file chosen, or none of that name: nothing deleted
    InUse,       // another connection (another counter) has the file open: nothing changed
};
// The compact of the chosen file: `ownConnections` to it closed first (the company file's gConn
// and gConn5), sole access proven, a leftover work file "repairedDB.mdb" beside it removed, the
// compacted copy written there, checked ("ok", every row kept) and renamed over the file in one
// step. The connections stay closed: the program ends after it. A server database is compacted
// where it stands (VACUUM (ANALYZE)). A finished compact writes an audit row.
CompactOutcome CompactSelected(const platform::ConnectionSettings& file, platform::Connection& master,
                               const std::vector<platform::Connection*>& ownConnections);
inline const QString kCompactInUse = QStringLiteral(
    "The database is open at another workstation or in another program. Close it there, then start again; nothing was changed.");

}  // namespace admin
