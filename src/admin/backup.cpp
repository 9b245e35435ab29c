/*
 * Finds places for the dated data backups, takes them, mails the day's lists and runs the compact.
 * Backup locations are resolved through matchIn, so on a case-sensitive system a folder spelled in
 * other letters is reused and not doubled. A place from backupDrives becomes a location through
 * driveLocation or leavingLocation, and takeBackup fills it with the set that backupSet chose for
 * the database mode. The writer of the lists is the one changeable state kept here;
 * setDailyListsWriter has to install it before mailDailyLists can refresh its attachment.
 */
#include "admin/backup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include "admin/bulkdelete.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "core/mail.h"
#include "documents/auditlog.h"
#include "platform/dbbackup.h"
#include "platform/rows.h"

namespace admin {

namespace {

// A function-local static exists from the first call, whatever order other globals are built in.
// It is empty until a writer is installed, and calling an empty std::function throws, hence the
// test in mailDailyLists.
std::function<void(platform::Connection&)>& dailyListsWriter() {
    static std::function<void(platform::Connection&)> writer;
    return writer;
}

QString joinPath(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The entry of `dir` named `name` in any letters: the exact name first.
QString matchIn(const QString& dir, const QString& name) {
    const QString exact = joinPath(dir, name);
    if (QFileInfo::exists(exact)) return exact;
    // A dangling link fails the exists() test above, since that follows the link; listing with
    // QDir::System still finds it. Hidden entries count too, so a taken name is not reported as
    // free.
    const QStringList all = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : all)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return joinPath(dir, e);
    return {};
}

void copyTree(const QString& from, const QString& to) {
    if (!QDir().mkdir(to) && !QFileInfo(to).isDir()) throw BackupError(QStringLiteral("Path not found: ") + QDir::toNativeSeparators(to));
    const QFileInfoList entries = QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries) {
        const QString target = joinPath(to, e.fileName());
        // A link to a folder is not descended into, so a link back to a parent cannot make the
        // recursion endless.
        if (e.isDir() && !e.isSymLink()) {
            copyTree(e.filePath(), target);
        } else {
            // QFile::copy refuses to overwrite, so an existing target has to go first.
            QFile::remove(target);
            if (!QFile::copy(e.filePath(), target))
                throw BackupError(QStringLiteral("Permission denied: ") + QDir::toNativeSeparators(e.filePath()));
        }
    }
}

// A catalog's name becomes a file name as it stands; a name that would leave the folder cannot.
QString plainFileName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/')) ||
        name.contains(QChar(0)))
        throw BackupError(QStringLiteral("Bad file name or number: ") + name);
    return name;
}

}  // namespace

QString existingSpelling(const QString& path) {
    if (path.isEmpty()) return path;
    const QStringList parts = QDir::cleanPath(QDir::current().absoluteFilePath(path)).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString at = QStringLiteral("/");
    for (int i = 0; i < parts.size(); ++i) {
        const QString found = matchIn(at, parts[i]);
        if (found.isEmpty()) {
            // Nothing can exist below a part that is missing, so the rest is appended as given.
            // With only /media/Usb on disk, "/MEDIA/usb/Backup/x" becomes "/media/Usb/Backup/x".
            for (int j = i; j < parts.size(); ++j) at = joinPath(at, parts[j]);
            return at;
        }
        at = found;
    }
    return at;
}

bool entryExists(const QString& path) {
    if (path.isEmpty()) return false;
    // exists() is false for a link whose target is gone; isSymLink() makes such a name count as
    // taken.
    const QFileInfo f(existingSpelling(path));
    return f.exists() || f.isSymLink();
}

namespace {
// A volume that holds files on a disk or a share: a device node or a network source, and none of
// the file systems the system keeps in memory or makes up from its own state.
bool realVolume(const QStorageInfo& v) {
    static const QSet<QByteArray> pseudo{"tmpfs",     "devtmpfs",  "ramfs",  "squashfs",   "proc",
                                         "sysfs",     "cgroup",    "cgroup2", "debugfs",   "tracefs",  "securityfs",
                                         "pstore",    "bpf",       "mqueue", "hugetlbfs",  "fusectl",  "configfs",
                                         "autofs",    "binfmt_misc", "efivarfs", "devpts", "nsfs",     "rpc_pipefs"};
    if (pseudo.contains(v.fileSystemType().toLower())) return false;
    // Local disks show a /dev/ node, SMB shares "//host/share" and NFS mounts "host:/path".
    const QByteArray device = v.device();
    // A container's root is an overlay of real disks.
    return device.startsWith("/dev/") || device.startsWith("//") || device.contains(':') ||
           v.fileSystemType().toLower() == "overlay";
}
}  // namespace

QStringList backupDrives() {
    QStringList out{QDir::homePath()};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString root = v.rootPath();
        if (!v.isValid() || !v.isReady() || v.isReadOnly() || !realVolume(v)) continue;
        // Removable disks are mounted under /media or /run/media; the rest of /run is the system's.
        const bool removable = root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/"));
        if (root.startsWith(QLatin1String("/proc")) || root.startsWith(QLatin1String("/sys")) ||
            root.startsWith(QLatin1String("/dev")) || (root.startsWith(QLatin1String("/run")) && !removable) ||
            root.startsWith(QLatin1String("/boot")) || root.startsWith(QLatin1String("/snap")))
            continue;
        if (!QFileInfo(root).isWritable() || out.contains(root)) continue;
        out << root;
    }
    return out;
}

QString backupDateName(const QDate& day) { return day.toString(QStringLiteral("ddMMyyyy")); }

QString backupRoot(const QString& drive) { return joinPath(drive, QStringLiteral("Backup")); }

QString driveLocation(const QString& drive, const QDate& day) { return joinPath(backupRoot(drive), backupDateName(day)); }

BackupSet backupSet(const platform::Connection& company, const platform::Connection& master) {
    BackupSet set;
    if (platform::isServerDatabase(company.settings())) {
        set.databases = {{company.settings(), AccLib::gSqlCfg[2]}, {master.settings(), AccLib::gSqlCfg[6]}};
    } else {
        set.databases = {{master.settings(), QStringLiteral("Mcomp.MDB")}, {company.settings(), QStringLiteral("Fenwarp.MDB")}};
        // Without a Report folder this stays empty, which takeBackup reads as nothing to copy.
        set.reportFolder = matchIn(AccLib::gProgramFolder, QStringLiteral("Report"));
    }
    return set;
}

// Goes from the drive to its root, the new folder, the databases and last the Report tree. The
// first failure throws, so what comes after it is not copied.
QString takeBackup(const QString& drive, const QString& location, const BackupSet& set, const QDateTime& now) {
    const QString driveFound = existingSpelling(drive);
    if (!QFileInfo(driveFound).isDir()) throw BackupError(QStringLiteral("Path not found: ") + QDir::toNativeSeparators(drive));
    if (!entryExists(backupRoot(drive)) && !QDir(driveFound).mkdir(QStringLiteral("Backup")))
        throw BackupError(QStringLiteral("Permission denied: ") + QDir::toNativeSeparators(backupRoot(drive)));

    QString folder = location;
    // A second backup to the same location gets its own folder: taken at 14:30:05, "07042031"
    // becomes "07042031 143005".
    if (entryExists(folder)) folder += now.toString(QStringLiteral(" HHmmss"));
    const QFileInfo wanted(QDir::cleanPath(folder));
    const QString parent = existingSpelling(wanted.path());
    if (wanted.fileName().isEmpty() || !QFileInfo(parent).isDir())
        throw BackupError(QStringLiteral("Path not found: ") + QDir::toNativeSeparators(folder));
    // The name with the time added may be taken as well, and mkdir alone would miss an entry in
    // other letters. Refusing both keeps a run from writing into an earlier backup.
    if (entryExists(joinPath(parent, wanted.fileName())) || !QDir(parent).mkdir(wanted.fileName()))
        throw BackupError(QStringLiteral("File already exists: ") + QDir::toNativeSeparators(folder));
    folder = joinPath(parent, wanted.fileName());

    for (const BackupDatabase& db : set.databases) platform::backupDatabase(db.source, joinPath(folder, plainFileName(db.fileName)));
    if (!set.reportFolder.isEmpty() && QFileInfo(set.reportFolder).isDir())
        copyTree(set.reportFolder, joinPath(folder, QStringLiteral("Report")));
    return folder;
}

// Both windows say that the backup is done: the data backup's window closes on it.
const BackupKind kDataBackup{false, false, false, QStringLiteral("Backup Process Complete !!"), QStringLiteral("Error :"), false};
// The values meet BackupKind's fields by position, so a field added or moved there must be added
// or moved in both constants; neighbouring bools would otherwise trade places silently.
const BackupKind kLeaveBackup{true, true, true, QStringLiteral("Backup Process Complete !!"), QStringLiteral("Error : "), true};

QString readBackupPath(platform::Connection& master) {
    master.ensureOpen();
    const auto rows = platform::selectRows(master, QStringLiteral("PMETER"), {});
    return rows.empty() ? QString() : rows.front().text(QStringLiteral("AutoBackup"));
}

// The date is appended without a separator: "/srv/bk/" gives "/srv/bk/07042031", a folder inside
// bk, while "/srv/bk" gives "/srv/bk07042031" beside it.
QString leavingLocation(const QString& autoBackup, const QString& drive, const QDate& day) {
    return autoBackup.isEmpty() ? driveLocation(drive, day) : autoBackup + backupDateName(day);
}

void setDailyListsWriter(std::function<void(platform::Connection&)> writer) { dailyListsWriter() = std::move(writer); }

std::optional<platform::Notice> mailDailyLists(platform::Connection& company, platform::Connection& master, const QDateTime& now) {
    master.ensureOpen();
    const auto rows = platform::selectRows(master, QStringLiteral("PMETER"), {});
    const QString to = rows.empty() ? QString() : rows.front().text(QStringLiteral("IncomingEmail"));
    if (to.isEmpty()) return std::nullopt;
    // Written before the mail is made, since DEV.txt is its attachment; an exception from the
    // writer leaves here and nothing is sent.
    if (dailyListsWriter()) dailyListsWriter()(company);
    return AccLib::SendMail(master, to, kMailSubject + AccLib::NullToStr(QVariant(now)), kMailBody,
                            AccLib::programFile(QStringLiteral("DEV.txt")));
}

CompactOutcome CompactSelected(const platform::ConnectionSettings& file, platform::Connection& master,
                               const std::vector<platform::Connection*>& ownConnections) {
    // NotAllowed and NoFile are answered before ownConnections are closed, InUse after.
    if (!mayMaintain(master, AccLib::gUserName)) return CompactOutcome::NotAllowed;
    const bool server = platform::isServerDatabase(file);
    if (!server && (file.file.isEmpty() || !QFileInfo(file.file).isFile())) return CompactOutcome::NoFile;
    // The program's own handles on the file would stand in the way of sole access.
    for (platform::Connection* c : ownConnections) c->close();
    // Beside the original, so that the final rename stays within one file system.
    const QString work = server ? QString() : joinPath(QFileInfo(file.file).path(), QStringLiteral("repairedDB.mdb"));
    if (!server) {
        // Catches a leftover in other letters, such as "REPAIREDDB.MDB"; one spelled exactly like
        // the work file is not removed here.
        const QString leftover = matchIn(QFileInfo(file.file).path(), QStringLiteral("repairedDB.mdb"));
        if (!leftover.isEmpty() && leftover != work && platform::soleAccess(file)) QFile::remove(leftover);
    }
    if (!platform::compactDatabase(file, work)) return CompactOutcome::InUse;
    // master may be among the connections closed above, and the audit row goes there.
    master.ensureOpen();
    documents::writeAuditRow(master, {QString(), QString(), 0, QStringLiteral("Compact"), kCompactCaption, QString(),
                           (server ? file.database : QDir::toNativeSeparators(file.file)).left(150)});
    return CompactOutcome::Done;
}

}  // namespace admin
