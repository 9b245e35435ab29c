#pragma once
// Copies of whole databases while other counters go on writing, and their upkeep: the embedded
// file's online backup from one read snapshot, the server's dump (pg_dump) from a snapshot this
// program exported, each checked before it takes its name; reading a dump back and restoring it;
// the embedded file's sole-access probe and its compact. The engine is asked here only.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "platform/db.h"

namespace platform {

// Table names compared without regard to letter case, as both catalogs name them.
struct NoCaseLess {
    bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
};
// Rows per table of one database, as one snapshot saw them.
using TableCounts = std::map<QString, qint64, NoCaseLess>;

// A copy that could not be made, or that did not pass its check; what() names the file.
class CopyFailed : public std::runtime_error {
public:
    CopyFailed(const QString& file, const QString& why);
    const QString& file() const { return file_; }
private:
    QString file_;
};

// The rows of every user table, read on `c` (inside the caller's transaction, if any).
TableCounts countRows(Connection& c);

// Writes a checked copy of the database `source` names into the file `target`, which must not
// exist: the embedded file itself (one read snapshot through the engine's online backup, never a
// byte copy of the live file; one file, no journal beside it), or the server's custom-format
// archive (pg_dump on a snapshot whose rows were counted). The copy is written under a temporary
// name beside `target`, checked (embedded: the file's header, integrity_check "ok", each table's
// rows equal to the snapshot's; archive: read back, rows per table equal) and only then renamed.
// Returns the snapshot's counts. Throws CopyFailed (a failed check among it) or DbError.
TableCounts backupDatabase(const ConnectionSettings& source, const QString& target);

// A new database holding a checked copy of `source` from one snapshot: an embedded file at
// `target.file` (which must not exist), or the server database `target.database` made by
// CREATE DATABASE and restored from a dump written into `workFolder` (deleted afterwards).
TableCounts duplicateDatabase(const ConnectionSettings& source, const ConnectionSettings& target,
                              const QString& workFolder);

// Renames a database made by duplicateDatabase once nobody is connected to it: the file (its
// journals beside it removed first) or the server database.
void renameDatabase(const ConnectionSettings& from, const ConnectionSettings& to);

// The rows per table that a server archive holds, read back through pg_restore.
TableCounts archiveCounts(const QString& archive);
// Restores a server archive into the new database `database` on the server `server` names
// (createdb, then pg_restore -d), as the README's restore steps do.
void restoreArchive(const ConnectionSettings& server, const QString& archive, const QString& database);
// Drops a server database (a test's or a failed closing's leftover); nothing when it is absent.
void dropDatabase(const ConnectionSettings& server, const QString& database);

// Whether the embedded file may be taken by this program alone: a fresh connection asks the
// file's exclusive lock without waiting. In write-ahead mode every open connection holds a shared
// lock on the file, so this fails while any other connection, here or at another counter, has it
// open. Answers true for a server database (it needs no sole access).
bool soleAccess(const ConnectionSettings& s);

// Compacts a database. Embedded: with sole access proven (else false, nothing changed), a
// leftover `workFile` removed, VACUUM INTO it, integrity check "ok", the file's old journals
// removed and the work file renamed over the file in one step. Server: VACUUM (ANALYZE).
// Throws CopyFailed when the compacted copy fails its check (the file is unchanged).
bool compactDatabase(const ConnectionSettings& s, const QString& workFile);

// The statement that empties a table inside a transaction.
QString emptyTableStatement(const Connection& c, const QString& table);
// Whether `s` names a server database (the dump, not a file, is its backup).
bool isServerDatabase(const ConnectionSettings& s);

// Whether the server `server` names holds the database `database` (false on the embedded engine).
bool databaseExists(const ConnectionSettings& server, const QString& database);

// Takes, until the transaction ends, the locks that emptying these tables needs, all at once and
// in the order given (the saves' order), so that a save waits for the whole run or runs before
// it. The embedded engine's write transaction holds its one lock already: nothing is sent.
void lockTablesToEmpty(Connection& c, const QStringList& tables);

// Runs text typed by an operator, unchanged, as one command; its rows are dropped. The server
// takes several statements as one batch. The embedded engine takes one statement per command:
// a text with more after its first statement is refused whole (false, nothing run), where the
// engine itself would run the first and drop the rest without a word. Throws DbError when the
// engine rejects the command.
bool executeTypedText(Connection& c, const QString& text);

// Runs on the temporary copy before its check (tests damage it there); none by default.
void setBeforeCopyCheckHook(std::function<void(const QString& path)> hook);

}  // namespace platform
