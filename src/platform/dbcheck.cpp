#include "platform/dbcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "platform/db.h"

namespace platform {

namespace {

// The engine's result codes that mean the bytes are not a sound database.
constexpr int kCorrupt = 11;
constexpr int kNotADatabase = 26;

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

QString restoreFix(const QString& path) {
    return QStringLiteral("Restore %1 from a backup (with the program closed), then start the program again. "
                          "The program has left the damaged file as it was.")
        .arg(shown(path));
}

DbProblem damaged(const QString& path, const QString& found) {
    return {QStringLiteral("The database file %1 is damaged: %2").arg(shown(path), found), restoreFix(path)};
}

quint32 bigEndian32(const QByteArray& b, int at) {
    return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) | (quint32(quint8(b[at + 2])) << 8) |
           quint32(quint8(b[at + 3]));
}

// A write-ahead journal with frames in it holds pages that the file itself may not have yet.
bool hasJournalPages(const QString& path) {
    const QFileInfo wal(path + QStringLiteral("-wal"));
    return wal.exists() && wal.size() > 0;
}

// The 100-byte header: its signature, page size and declared length against the file's.
// `walMode` tells whether the header marks the file as kept with a write-ahead journal.
DbProblem checkHeader(const QString& path, bool& walMode) {
    walMode = false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("The database file %1 cannot be read: %2.").arg(shown(path), f.errorString()),
                QStringLiteral("Give this user the right to read and write %1 and its folder, then start the program again.")
                    .arg(shown(path))};
    const qint64 size = f.size();
    const QByteArray h = f.read(100);
    static const QByteArray signature("SQLite format 3\0", 16);
    if (size == 0) return damaged(path, QStringLiteral("it is empty (0 bytes)."));
    if (!h.startsWith(signature))
        return damaged(path, QStringLiteral("it is not a database (its first bytes are not a database header)."));
    if (h.size() < 100)
        return damaged(path, QStringLiteral("it is truncated (%1 bytes, shorter than a database header).").arg(size));
    quint32 pageSize = (quint32(quint8(h[16])) << 8) | quint32(quint8(h[17]));
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return damaged(path, QStringLiteral("it is not a database (its header gives no valid page size)."));
    walMode = h[18] == 2 && h[19] == 2;
    if (hasJournalPages(path)) return {};
    // The declared page count holds when the header's change counter and its "valid for" stamp agree.
    const quint32 pages = bigEndian32(h, 28);
    const bool declared = pages != 0 && bigEndian32(h, 24) == bigEndian32(h, 92);
    const qint64 expected = qint64(pages) * pageSize;
    if ((declared && size < expected) || size < qint64(pageSize) || size % pageSize != 0)
        return damaged(path, declared ? QStringLiteral("it is truncated (%1 bytes of the %2 its header declares).")
                                            .arg(size)
                                            .arg(expected)
                                      : QStringLiteral("it is truncated (%1 bytes, not a whole number of %2-byte pages).")
                                            .arg(size)
                                            .arg(pageSize));
    return {};
}

// Reads the table list through a read-only connection of its own, so that nothing is written to
// a file that turns out damaged (a read-write open would set its journal mode in the header).
DbProblem readTableList(const QString& path) {
    const QString name = QStringLiteral("check-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    DbProblem problem;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        d.setDatabaseName(path);
        d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=15000"));
        if (d.open()) {
            QSqlQuery q(d);
            if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next()) {
                const QSqlError e = q.lastError();
                const int code = e.nativeErrorCode().toInt() & 0xff;
                // Other failures (a lock held too long, a journal this read-only look cannot
                // replay) say nothing about damage; the read-write open meets them itself.
                if (code == kCorrupt || code == kNotADatabase)
                    problem = damaged(path, QStringLiteral("it cannot be read as a database (%1).").arg(e.databaseText()));
            }
        }
        d.close();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

}  // namespace

bool databaseFileIsEmpty(const QString& path) {
    const QFileInfo f(path);
    return f.isFile() && f.size() == 0 && !hasJournalPages(path);
}

DbProblem checkDatabaseFile(const QString& path) {
    if (!QFileInfo::exists(path)) return {};
    bool walMode = false;
    DbProblem p = checkHeader(path, walMode);
    if (!p.ok()) return p;
    // A file already kept with a write-ahead journal that holds nothing is not written to by
    // opening and reading it, so the read after the open tells; a file that the open would
    // switch to that journal (a header write), or whose journal holds pages that closing would
    // copy into it, is read here first, without writing.
    if (walMode && !hasJournalPages(path)) return {};
    return readTableList(path);
}

DbProblem checkOpenedConnection(Connection& c) {
    try {
        if (c.engine() != Engine::SQLite) {
            scalar(c, QStringLiteral("SELECT 1"));
            return {};
        }
        const QString path = c.settings().file;
        scalar(c, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        // The values Connection::open asks for; a file that did not take them would lose saves.
        const QString journal = scalar(c, QStringLiteral("PRAGMA journal_mode")).toString().toLower();
        const int sync = scalar(c, QStringLiteral("PRAGMA synchronous")).toInt();
        if (journal == QLatin1String("wal") && sync == 2) return {};
        const QString found = journal != QLatin1String("wal")
                                  ? QStringLiteral("its journal mode is \"%1\", not the write-ahead journal").arg(journal)
                                  : QStringLiteral("its synchronisation level is %1, not full").arg(sync);
        const QString name = QFileInfo(path).fileName();
        return {QStringLiteral("The database file %1 cannot be set up to keep saved documents safe: %2.").arg(shown(path), found),
                QStringLiteral("Make %1 and its folder writable for this user, on a local disk (the program keeps "
                               "\"%2-wal\" and \"%2-shm\" beside the file), then start the program again.")
                    .arg(shown(path), name)};
    } catch (const DbError& e) {
        if (c.engine() != Engine::SQLite) throw;
        return damaged(c.settings().file, QStringLiteral("it cannot be read as a database (%1).").arg(e.engineText()));
    }
}

}  // namespace platform
