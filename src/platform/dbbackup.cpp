/*
 * Copies, restores, renames and compacts whole databases, for SQLite through the raw C interface
 * and for PostgreSQL through SQL and the server's command-line programs. A copy takes its row
 * counts inside one read transaction, produces the data from that same snapshot, and then compares
 * the counts with what the result really holds. File copies and archives are built under a ".part"
 * name and get their final name by a rename only after the comparison, so a failed check leaves
 * nothing at the target name. Most failures surface as CopyFailed. The one piece of shared state
 * is the hook that runs before a check.
 */
#include "platform/dbbackup.h"
#include "platform/dbcache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUuid>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

#include "platform/dbcheck.h"
#include "platform/lettercase.h"
#include "platform/log.h"

namespace platform {

namespace {

// A function-local static is built on first use, and the reference lets the setter assign to the
// very object the checks call. An empty function tests false, so callers test it before calling.
std::function<void(const QString&)>& beforeCheckHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

// Stays in the target's own folder, so the later rename does not have to cross file systems:
// "shop.db" is built as "shop.db.part".
QString partName(const QString& target) { return target + QStringLiteral(".part"); }

// SQLite finds these files by name alone, so a stale one beside a new database would be taken for
// its own. Call this only while no connection has the file open; a journal that does not exist is
// simply passed over.
void removeJournals(const QString& file) {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) QFile::remove(file + QLatin1String(suffix));
}

// Renames in one step, replacing what stands at `to`.
void renameOver(const QString& from, const QString& to) {
    // The error_code form reports failure without throwing a filesystem exception, so callers see
    // CopyFailed here too. Both paths must lie on one file system, because a rename does not copy
    // data.
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), ec);
    if (ec) throw CopyFailed(to, QStringLiteral("cannot rename %1: %2").arg(from, QString::fromStdString(ec.message())));
}

// ---- The embedded engine, through its own interface --------------------------------------------

// One raw connection to a file, closed with the scope.
class RawFile {
public:
    // The flags decide whether a missing file is an error: without SQLITE_OPEN_CREATE the open
    // fails instead of making an empty database.
    RawFile(const QString& path, int flags) : path_(path) {
        const QByteArray p = QFile::encodeName(path);
        const int rc = sqlite3_open_v2(p.constData(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) fail(QStringLiteral("cannot open"));
        registerLetterCase(db_);
    }
    ~RawFile() { sqlite3_close_v2(db_); }
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;
    sqlite3* get() const { return db_; }
    // SQLite normally hands back a handle even when opening fails, and the message is read from
    // it; a null handle means there was no memory for one. It reports the connection's latest
    // error, so call it before anything else runs on the connection.
    [[noreturn]] void fail(const QString& what) const {
        throw CopyFailed(path_, QStringLiteral("%1: %2").arg(what, QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : "out of memory")));
    }
    // Runs a statement; false (no throw) for SQLITE_BUSY when `busyIsAnswer`.
    bool run(const char* sql, bool busyIsAnswer = false) const {
        char* err = nullptr;
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
        // The message belongs to SQLite, so it is copied before being freed. Freeing a null
        // pointer, as after a success, does nothing.
        const QString text = QString::fromUtf8(err ? err : "");
        sqlite3_free(err);
        if (rc == SQLITE_OK) return true;
        if (busyIsAnswer && (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)) return false;
        throw CopyFailed(path_, QStringLiteral("%1: %2").arg(QString::fromUtf8(sql), text));
    }
    // Returns the first column of every row as text, so numbers arrive as strings and the caller
    // converts them.
    QStringList column0(const QString& sql) const {
        sqlite3_stmt* st = nullptr;
        const QByteArray s = sql.toUtf8();
        if (sqlite3_prepare_v2(db_, s.constData(), -1, &st, nullptr) != SQLITE_OK) fail(sql);
        QStringList out;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        // Finalized before the result is judged, so that a throw leaves no statement open on the
        // connection.
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) fail(sql);
        return out;
    }
    // A virtual table hides itself and its helper tables: with a virtual table DOCS, both DOCS and
    // DOCS_data are left out, while DOCS2 is counted, because the escaped underscore matches only
    // a real underscore. The counts agree with each other only if the caller holds a read
    // transaction.
    TableCounts counts() const {
        TableCounts out;
        // The user tables as the catalog lists them; the text indexes' and letter keys' tables
        // are index structures, which the integrity check covers.
        const QStringList tables = column0(QStringLiteral(
            "SELECT name FROM sqlite_master t WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
            "AND NOT EXISTS (SELECT 1 FROM sqlite_master v WHERE v.type='table' AND v.sql LIKE 'CREATE VIRTUAL TABLE%' "
            "AND (t.name = v.name OR t.name LIKE v.name || '\\_%' ESCAPE '\\')) "
            "AND name NOT IN ('LETTERCASE', 'LETTERKEYS') ORDER BY name"));
        for (const QString& t : tables) {
            QString q = t;
            // Doubling the quotes keeps a table name containing one inside its quoted identifier.
            q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            out[t] = column0(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(q)).value(0).toLongLong();
        }
        return out;
    }
private:
    QString path_;
    sqlite3* db_ = nullptr;
};

QString describeCounts(const TableCounts& want, const TableCounts& got) {
    // Reports the first difference only, and an empty string means equal. A missing table gets -1
    // so that it differs even from an expected 0, but the text shows 0: want A=3 with no A found
    // gives "table A holds 0 rows of 3". The second loop catches tables that only the result has.
    for (const auto& [table, rows] : want) {
        const auto it = got.find(table);
        const qint64 have = it == got.end() ? -1 : it->second;
        if (have != rows) return QStringLiteral("table %1 holds %2 rows of %3").arg(table).arg(have < 0 ? 0 : have).arg(rows);
    }
    for (const auto& [table, rows] : got)
        if (!want.count(table)) return QStringLiteral("table %1 is not in the database copied").arg(table);
    return {};
}

// The checks of a finished embedded copy: header, integrity, rows against the snapshot.
// `want` null: the integrity check alone (a compacted copy, which the engine wrote whole).
void checkFileCopy(const QString& path, const TableCounts* want) {
    // The hook runs first so that whatever it does to the file is seen by every check below.
    if (beforeCheckHook()) beforeCheckHook()(path);
    if (const DbProblem p = checkDatabaseFile(path); !p.ok()) throw CopyFailed(path, p.what);
    if (!QFileInfo::exists(path)) throw CopyFailed(path, QStringLiteral("the copy is missing"));
    TableCounts got;
    {
        RawFile f(path, SQLITE_OPEN_READWRITE);
        sqlite3_busy_timeout(f.get(), 15000);
        // A sound file yields the single row "ok"; otherwise each row describes a problem, and the
        // joined text is cut to 400 characters for the message.
        const QStringList integrity = f.column0(QStringLiteral("PRAGMA integrity_check"));
        if (integrity != QStringList{QStringLiteral("ok")})
            throw CopyFailed(path, QStringLiteral("integrity check: %1").arg(integrity.join(QStringLiteral("; ")).left(400)));
        if (want) got = f.counts();
    }
    // The connection's scope has ended by now, so the file is closed before the caller renames or
    // removes it.
    if (!want) return;
    if (const QString diff = describeCounts(*want, got); !diff.isEmpty()) throw CopyFailed(path, diff);
}

// The online backup of `source` into the new file `part`, from one read transaction in which the
// rows were counted. The copy keeps no write-ahead journal of its own.
TableCounts snapshotFile(const QString& source, const QString& part) {
    if (!QFileInfo(source).isFile()) throw CopyFailed(source, QStringLiteral("no such database file"));
    // Leftovers of an interrupted run go first, journals included, since SQLite could otherwise
    // apply an old journal to the new file.
    QFile::remove(part);
    removeJournals(part);
    TableCounts counts;
    {
        RawFile src(source, SQLITE_OPEN_READWRITE);
        sqlite3_busy_timeout(src.get(), 15000);
        // A plain BEGIN takes no lock and fixes no snapshot yet; the first SELECT does. Counting
        // and backup must both happen before the COMMIT, or the counts could describe another
        // state than the copy.
        src.run("BEGIN");
        counts = src.counts();  // the first read starts the snapshot the backup goes on reading
        {
            RawFile dst(part, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            sqlite3_backup* b = sqlite3_backup_init(dst.get(), "main", src.get(), "main");
            if (!b) dst.fail(QStringLiteral("backup"));
            // A page count of -1 copies everything in one call, so there is no gap between steps
            // in which the source could change and restart the backup.
            const int rc = sqlite3_backup_step(b, -1);
            // Finishing releases the backup and leaves its error on the destination connection,
            // which is why the failure is read from `dst` and not from `src`.
            sqlite3_backup_finish(b);
            if (rc != SQLITE_DONE) dst.fail(QStringLiteral("backup"));
            // The copied header carries the source's journal mode along, so a copy of a
            // write-ahead database would otherwise open in that mode too.
            dst.run("PRAGMA journal_mode=DELETE");
        }
        src.run("COMMIT");
    }
    removeJournals(part);
    return counts;
}

// Refuses an existing target before any work, because the rename at the end would replace it. On
// failure the partial file is removed and the original exception goes on to the caller.
TableCounts copyFileChecked(const QString& source, const QString& target) {
    if (QFileInfo::exists(target)) throw CopyFailed(target, QStringLiteral("the file exists already"));
    const QString part = partName(target);
    TableCounts counts;
    try {
        counts = snapshotFile(source, part);
        checkFileCopy(part, &counts);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    renameOver(part, target);
    return counts;
}

// ---- The server's own programs -------------------------------------------------------------------

// The password goes to the programs in a password file only this user may read, never in their
// arguments or environment text, and is gone when the scope ends.
class PasswordFile {
public:
    explicit PasswordFile(const ConnectionSettings& s) {
        // Without a password no file is made and path() stays empty; serverEnv() then leaves
        // PGPASSFILE as inherited.
        if (s.password.isEmpty()) return;
        file_ = std::make_unique<QTemporaryFile>(QDir(QDir::tempPath()).filePath(QStringLiteral("vantrel-pgpass-XXXXXX")));
        if (!file_->open()) throw CopyFailed(file_->fileTemplate(), QStringLiteral("cannot write the password file"));
        // Set before the password is written. On Unix the PostgreSQL client library also ignores a
        // password file that group or others can read.
        file_->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Colon separates the fields and backslash escapes, so both need escaping, backslash
        // first: a\b:c becomes a\\b\:c. In the other order the backslash added for the colon would
        // itself be doubled.
        auto esc = [](QString t) { return t.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char(':'), QStringLiteral("\\:")); };
        // The three stars match any host, port and database, so one line serves whichever database
        // the program connects to.
        file_->write((QStringLiteral("*:*:*:%1:%2\n").arg(esc(s.user), esc(s.password))).toUtf8());
        // Another process reads the file while this one still holds it open, so the line must
        // leave the buffer now.
        file_->flush();
    }
    QString path() const { return file_ ? file_->fileName() : QString(); }
private:
    std::unique_ptr<QTemporaryFile> file_;
};

// Host "db1", port 5432 and user "ann" give -h db1 -p 5432 -U ann -w. An empty host is left out
// and the client picks its default; with an operating system login no user is passed.
QStringList serverArgs(const ConnectionSettings& s) {
    QStringList a;
    if (!s.host.isEmpty()) a << QStringLiteral("-h") << s.host;
    a << QStringLiteral("-p") << QString::number(s.port);
    if (!s.osLogin && !s.user.isEmpty()) a << QStringLiteral("-U") << s.user;
    a << QStringLiteral("-w");  // never wait for a typed password
    return a;
}

QProcessEnvironment serverEnv(const PasswordFile& pass) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The client library prefers PGPASSWORD to a password file, so an inherited value would
    // override the one written for this run.
    env.remove(QStringLiteral("PGPASSWORD"));
    if (!pass.path().isEmpty()) env.insert(QStringLiteral("PGPASSFILE"), pass.path());
    return env;
}

// Runs one of the server's programs with an argument list (no shell) and waits for it.
void runServerProgram(const QString& program, const QStringList& args, const ConnectionSettings& s, const QString& file) {
    // Declared before the process, so it is destroyed after it and the password file outlives the
    // program that reads it.
    PasswordFile pass(s);
    QProcess p;
    p.setProcessEnvironment(serverEnv(pass));
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, args);
    if (!p.waitForStarted(30000)) throw CopyFailed(file, QStringLiteral("%1 did not start (install postgresql-client-15)").arg(program));
    p.closeWriteChannel();
    // No time limit, since a dump or restore takes as long as the data needs. Success is a normal
    // exit with code 0; anything else throws with up to 600 characters of the error output.
    p.waitForFinished(-1);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw CopyFailed(file, QStringLiteral("%1 failed: %2").arg(program, err.left(600)));
}

// The dump of `s` into `part` on an exported snapshot, with the rows counted in that snapshot.
TableCounts dumpChecked(const ConnectionSettings& s, const QString& part) {
    QFile::remove(part);
    Connection c(QStringLiteral("dump-%1").arg(QUuid::createUuid().toString(QUuid::Id128)));
    c.setSettings(s);
    c.open();
    TableCounts counts;
    {
        Transaction tx(c, Transaction::Mode::Read);
        // The exported snapshot can be used only while this transaction stays open, so pg_dump has
        // to finish before the commit below.
        const QString snapshot = scalar(c, QStringLiteral("SELECT pg_export_snapshot()")).toString();
        for (const QString& t : c.dialect().tables(c))
            counts[t] = scalar(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.dialect().ident(t))).toLongLong();
        runServerProgram(QStringLiteral("pg_dump"),
                         serverArgs(s) << QStringLiteral("-Fc") << QStringLiteral("--snapshot=%1").arg(snapshot)
                                       << QStringLiteral("-f") << part << QStringLiteral("-d") << s.database,
                         s, part);
        tx.commit();
    }
    c.close();
    return counts;
}

// PostgreSQL refuses to drop or rename the database a session is connected to, so such statements
// are sent from "postgres" instead.
ConnectionSettings maintenanceSettings(const ConnectionSettings& s) {
    ConnectionSettings m = s;
    m.database = QStringLiteral("postgres");
    return m;
}

// Takes the name by value because replace() edits in place: a"b becomes "a""b".
QString quotedIdent(QString name) { return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

// Statements outside any transaction on the server's maintenance database.
void onServer(const ConnectionSettings& s, const QString& sql) {
    // DROP DATABASE cannot run inside a transaction block, so nothing is begun here.
    Connection c(QStringLiteral("server-%1").arg(QUuid::createUuid().toString(QUuid::Id128)));
    c.setSettings(maintenanceSettings(s));
    c.open();
    try {
        execute(c, sql);
    } catch (...) {
        c.close();
        throw;
    }
    c.close();
}

// A database made halfway goes again; its own failure is not the one to report.
void quietlyDrop(const ConnectionSettings& s) {
    // Failures derived from std::exception are logged and swallowed, which lets a catch block call
    // this and still rethrow its own error.
    try {
        onServer(s, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quotedIdent(s.database)));
    } catch (const std::exception& e) {
        logLine(QStringLiteral("dropping %1: %2").arg(s.database, QString::fromUtf8(e.what())));
    }
}

}  // namespace

// The message shows the path with the platform's separators, while file() keeps it as it was
// given.
CopyFailed::CopyFailed(const QString& file, const QString& why)
    : std::runtime_error(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), why).toStdString()), file_(file) {}

void setBeforeCopyCheckHook(std::function<void(const QString&)> hook) { beforeCheckHook() = std::move(hook); }

bool isServerDatabase(const ConnectionSettings& s) { return s.engine == Engine::PostgreSQL; }

// SQLite has no TRUNCATE. On PostgreSQL it needs the ACCESS EXCLUSIVE lock that
// lockTablesToEmpty() can take beforehand.
QString emptyTableStatement(const Connection& c, const QString& table) {
    return c.engine() == Engine::PostgreSQL ? QStringLiteral("TRUNCATE TABLE %1").arg(c.dialect().ident(table))
                                            : QStringLiteral("DELETE FROM %1").arg(c.dialect().ident(table));
}

// Sends one query per table, so while others write, the numbers fit together only under a
// transaction that keeps one snapshot.
TableCounts countRows(Connection& c) {
    TableCounts out;
    for (const QString& t : c.dialect().tables(c))
        out[t] = scalar(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.dialect().ident(t))).toLongLong();
    return out;
}

// Without a database argument pg_restore writes the archive out as an SQL script, so no server is
// contacted. Rows are counted from the COPY blocks in that text as it streams in, without holding
// the whole script in memory.
TableCounts archiveCounts(const QString& archive) {
    QProcess p;
    p.start(QStringLiteral("pg_restore"), {QStringLiteral("--data-only"), QStringLiteral("-f"), QStringLiteral("-"), archive});
    if (!p.waitForStarted(30000)) throw CopyFailed(archive, QStringLiteral("pg_restore did not start (install postgresql-client-15)"));
    p.closeWriteChannel();
    TableCounts counts;
    QString table;     // inside the data of this table
    qint64 rows = 0;   // its rows so far
    QByteArray pending;
    auto takeLine = [&](const QByteArray& line) {
        if (!table.isEmpty()) {
            // A lone \. ends a block. COPY's text format escapes newlines and backslashes inside
            // values, so each row is exactly one line and no row can look like the end mark. An
            // empty table still gets its entry, with 0 rows.
            if (line.size() == 2 && line[0] == '\\' && line[1] == '.') {
                counts[table] += rows;
                table.clear();
            } else {
                ++rows;
            }
            return;
        }
        // "COPY public.orders (id, name) FROM stdin;" is cut at " (" to public.orders, then at the
        // last dot to orders. With the schema dropped, tables of equal name in two schemas add up
        // under one entry.
        if (!line.startsWith("COPY ")) return;
        QByteArray name = line.mid(5);
        const int end = name.indexOf(" (") >= 0 ? name.indexOf(" (") : name.indexOf(" FROM");
        name = name.left(end);
        if (const int dot = name.lastIndexOf('.'); dot >= 0) name = name.mid(dot + 1);
        table = QString::fromUtf8(name).remove(QLatin1Char('"'));
        rows = 0;
    };
    for (;;) {
        const bool more = p.waitForReadyRead(-1);
        pending += p.readAllStandardOutput();
        qsizetype from = 0, at;
        while ((at = pending.indexOf('\n', from)) >= 0) {
            // A view into `pending` without a copy, valid only until the remove() below;
            // takeLine() keeps nothing of it.
            takeLine(QByteArray::fromRawData(pending.constData() + from, at - from));
            from = at + 1;
        }
        // An unfinished last line waits for the next read: from "1\n2\n3" two lines are taken and
        // "3" stays.
        pending.remove(0, from);
        // Ends only when nothing more arrived and the process has stopped, after the read above
        // has drained its output.
        if (!more && p.state() == QProcess::NotRunning) break;
    }
    p.waitForFinished(-1);
    if (!pending.isEmpty()) takeLine(pending);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw CopyFailed(archive, QStringLiteral("pg_restore cannot read it: %1").arg(QString::fromLocal8Bit(p.readAllStandardError()).trimmed().left(600)));
    return counts;
}

TableCounts backupDatabase(const ConnectionSettings& source, const QString& target) {
    if (source.engine == Engine::SQLite) return copyFileChecked(source.file, target);
    if (QFileInfo::exists(target)) throw CopyFailed(target, QStringLiteral("the file exists already"));
    const QString part = partName(target);
    TableCounts counts;
    try {
        counts = dumpChecked(source, part);
        // Here the hook is called directly; for SQLite checkFileCopy() does it.
        if (beforeCheckHook()) beforeCheckHook()(part);
        const TableCounts got = archiveCounts(part);
        if (const QString diff = describeCounts(counts, got); !diff.isEmpty()) throw CopyFailed(part, diff);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    renameOver(part, target);
    return counts;
}

void restoreArchive(const ConnectionSettings& server, const QString& archive, const QString& database) {
    // createdb comes first because pg_restore -d loads into a database that already exists.
    runServerProgram(QStringLiteral("createdb"), serverArgs(server) << database, server, archive);
    // Ownership and grants are skipped, so the roles of the source server need not exist on this
    // one. The restore stops at the first error instead of carrying on with the remaining
    // statements.
    runServerProgram(QStringLiteral("pg_restore"),
                     serverArgs(server) << QStringLiteral("--no-owner") << QStringLiteral("--no-privileges")
                                        << QStringLiteral("--exit-on-error") << QStringLiteral("-d") << database << archive,
                     server, archive);
}

// Unlike quietlyDrop(), this lets a failure reach the caller.
void dropDatabase(const ConnectionSettings& server, const QString& database) {
    onServer(server, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quotedIdent(database)));
}

TableCounts duplicateDatabase(const ConnectionSettings& source, const ConnectionSettings& target, const QString& workFolder) {
    if (source.engine == Engine::SQLite) return copyFileChecked(source.file, target.file);
    const QString archive = QDir(workFolder).filePath(target.database + QStringLiteral(".dump"));
    QFile::remove(archive);
    TableCounts counts;
    try {
        counts = dumpChecked(source, archive);
        restoreArchive(target, archive, target.database);
        Connection c(QStringLiteral("copy-%1").arg(QUuid::createUuid().toString(QUuid::Id128)));
        c.setSettings(target);
        c.open();
        // Counts the restored database itself rather than the archive, so a row lost in either the
        // dump or the restore shows up.
        const TableCounts got = countRows(c);
        c.close();
        if (const QString diff = describeCounts(counts, got); !diff.isEmpty()) throw CopyFailed(target.database, diff);
    } catch (...) {
        QFile::remove(archive);
        quietlyDrop(target);
        throw;
    }
    QFile::remove(archive);
    return counts;
}

void renameDatabase(const ConnectionSettings& from, const ConnectionSettings& to) {
    if (from.engine == Engine::SQLite) {
        // Journals go at both names: one left at the new name would be taken for the renamed
        // file's. An existing file at `to` is replaced.
        removeJournals(from.file);
        removeJournals(to.file);
        renameOver(from.file, to.file);
        return;
    }
    onServer(from, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(quotedIdent(from.database), quotedIdent(to.database)));
}

bool databaseExists(const ConnectionSettings& server, const QString& database) {
    if (server.engine != Engine::PostgreSQL) return false;
    Connection c(QStringLiteral("exists-%1").arg(QUuid::createUuid().toString(QUuid::Id128)));
    c.setSettings(maintenanceSettings(server));
    c.open();
    // The name is bound as a value and needs no quoting; it must match exactly, letter case
    // included. No row gives an invalid value, hence false.
    const bool found = scalar(c, QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {database}).isValid();
    c.close();
    return found;
}

void lockTablesToEmpty(Connection& c, const QStringList& tables) {
    // An empty list would make a LOCK TABLE statement without a name, which the server rejects.
    if (c.engine() != Engine::PostgreSQL || tables.isEmpty()) return;
    QStringList names;
    for (const QString& t : tables) names << c.dialect().ident(t);
    // PostgreSQL accepts LOCK TABLE only inside a transaction block, so the caller must have begun
    // one.
    execute(c, QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(names.join(QStringLiteral(", "))));
}

bool executeTypedText(Connection& c, const QString& text) {
    c.ensureOpen();
    if (c.engine() == Engine::PostgreSQL) {
        // The whole text in one simple query: the server runs its statements as one batch, and
        // a text of blanks or comments is an empty query, not a failure.
        PGconn* pg = settledServerConnection(c);
        if (!pg) throw DbError(QStringLiteral("no server handle"), text, {});
        // Statements sent together run as one implicit transaction unless the text has transaction
        // commands of its own, so a failing one undoes those before it.
        PGresult* r = PQexec(pg, text.toUtf8().constData());
        const ExecStatusType st = PQresultStatus(r);
        // Status and message are taken before PQclear(), which frees the result that owns them.
        const QString err = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY)
            throw DbError(QStringLiteral("%1: %2").arg(text.left(200), err), text, err);
        return true;
    }
    // Qt hands the native handle over in a variant; the type name is checked before the pointer
    // inside is read as sqlite3*.
    const QVariant h = c.db().driver()->handle();
    if (qstrcmp(h.typeName(), "sqlite3*") != 0) throw DbError(QStringLiteral("no engine handle"), text, {});
    sqlite3* db = *static_cast<sqlite3* const*>(h.data());
    const QByteArray sql = text.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    // The message is copied before the statement is finalized, since it belongs to the connection
    // and later calls can change it.
    auto fail = [&](sqlite3_stmt* s) {
        const QString err = QString::fromUtf8(sqlite3_errmsg(db));
        if (s) sqlite3_finalize(s);
        throw DbError(QStringLiteral("%1: %2").arg(text.left(200), err), text, err);
    };
    // Preparing only compiles, so a text can still be refused below with nothing run. `tail`
    // points into `sql`, which must stay alive and unchanged until the second prepare.
    if (sqlite3_prepare_v2(db, sql.constData(), sql.size(), &st, &tail) != SQLITE_OK) fail(st);
    // What follows the first statement: anything but blanks and comments is a second statement.
    if (tail && *tail) {
        sqlite3_stmt* next = nullptr;
        const char* rest = nullptr;
        const int rc = sqlite3_prepare_v2(db, tail, -1, &next, &rest);
        // "DELETE FROM A; DELETE FROM B" leaves a second statement and is refused; "DELETE FROM A;
        // -- done" compiles to no statement and passes. A remainder that fails to compile counts
        // as a second statement too.
        const bool more = rc != SQLITE_OK || next != nullptr;
        if (next) sqlite3_finalize(next);
        if (more) {
            sqlite3_finalize(st);
            return false;
        }
    }
    // Null when the text holds only blanks or comments; that counts as done, matching the server's
    // empty query.
    if (st) {
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) fail(st);
        sqlite3_finalize(st);
    }
    return true;
}

bool soleAccess(const ConnectionSettings& s) {
    if (s.engine != Engine::SQLite) return true;
    RawFile f(s.file, SQLITE_OPEN_READWRITE);
    sqlite3_busy_timeout(f.get(), 0);
    // Must come before the first access. In write-ahead mode BEGIN EXCLUSIVE alone shuts out
    // writers only; with this mode it needs the file to itself.
    f.run("PRAGMA locking_mode=EXCLUSIVE");
    if (!f.run("BEGIN EXCLUSIVE", true)) return false;
    f.run("COMMIT");
    // The lock ends as the connection closes on return, so the answer describes this moment only.
    // compactDatabase() therefore probes on the connection it goes on using.
    return true;
}

bool compactDatabase(const ConnectionSettings& s, const QString& workFile) {
    if (s.engine != Engine::SQLite) {
        Connection c(QStringLiteral("compact-%1").arg(QUuid::createUuid().toString(QUuid::Id128)));
        c.setSettings(s);
        c.open();
        // VACUUM cannot run inside a transaction block, so it is sent on a connection with none
        // begun.
        execute(c, QStringLiteral("VACUUM (ANALYZE)"));
        c.close();
        return true;
    }
    if (!QFileInfo(s.file).isFile()) throw CopyFailed(s.file, QStringLiteral("no such database file"));
    {
        // The probe's connection keeps the exclusive lock while the compacted copy is written and
        // renamed over the file: no counter can open the file and write into it in between.
        RawFile f(s.file, SQLITE_OPEN_READWRITE);
        sqlite3_busy_timeout(f.get(), 0);
        f.run("PRAGMA locking_mode=EXCLUSIVE");
        if (!f.run("BEGIN EXCLUSIVE", true)) return false;
        // VACUUM is not allowed inside a transaction, so this one ends; the exclusive locking mode
        // keeps the file lock regardless.
        f.run("COMMIT");
        // VACUUM INTO refuses a target that already has content, such as one left by a run that
        // failed after writing it.
        QFile::remove(workFile);
        removeJournals(workFile);
        sqlite3_stmt* st = nullptr;
        // The path is bound as a parameter, so quotes in it need no escaping.
        if (sqlite3_prepare_v2(f.get(), "VACUUM INTO ?", -1, &st, nullptr) != SQLITE_OK) f.fail(QStringLiteral("VACUUM INTO"));
        const QByteArray w = QFile::encodeName(workFile);
        sqlite3_bind_text(st, 1, w.constData(), w.size(), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) f.fail(QStringLiteral("VACUUM INTO"));
        // No counts are passed, so only header and integrity are checked. A throw here comes
        // before anything replaces the database file.
        checkFileCopy(workFile, nullptr);
        // Out of write-ahead mode first: the journal goes now, and closing this connection after
        // the rename touches no journal of that name, which by then would be the new file's.
        f.run("PRAGMA journal_mode=DELETE");
        removeJournals(s.file);
        renameOver(workFile, s.file);
    }
    return true;
}

}  // namespace platform
