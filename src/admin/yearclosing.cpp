/*
 * Builds the next year's folder and databases from last year's and turns closing stock and
 * balances into openings. closeYear runs the whole sequence: it refuses early, copies the plain
 * files, duplicates the company under a temporary name, has clearTransactions empty it, and only
 * then gives it its final name. The company connection's settings decide between database files in
 * the folder and databases on a server, and most steps branch on that. The new master's dates, the
 * server settings file and the audit row follow once the new company stands.
 */
#include "admin/yearclosing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <filesystem>

#include "admin/backup.h"
#include "admin/bulkdelete.h"
#include "admin/companyrecord.h"
#include "core/globals.h"
#include "documents/auditlog.h"
#include "platform/dbbackup.h"
#include "platform/rows.h"
#include "posting/stock.h"
#include "posting/values.h"

namespace admin {

using platform::Connection;
using platform::ConnectionSettings;

namespace {

int twoDigits(const QDate& d) { return d.year() % 100; }

// SQLite's side files belong to one particular database file; beside a fresh copy they could be
// taken for that copy's own log.
bool isJournal(const QString& name) {
    return name.endsWith(QLatin1String("-wal"), Qt::CaseInsensitive) || name.endsWith(QLatin1String("-shm"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String("-journal"), Qt::CaseInsensitive) || name.endsWith(QLatin1String(".part"), Qt::CaseInsensitive);
}

// Goes by content, since the databases here carry the extension .mdb. The length of 16 takes in
// the zero byte that ends the 15 visible characters. A file that cannot be opened or is shorter
// counts as no database.
bool isDatabaseFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// This rename replaces an existing target, which QFile::rename refuses to do.
void renameOver(const QString& from, const QString& to) {
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), ec);
    if (ec) throw BackupError(QStringLiteral("Permission denied: ") + QDir::toNativeSeparators(to));
}

// A file of the new folder replaced by a checked copy of the database file, or by the file.
void copyInto(const QString& source, const QString& target) {
    if (isDatabaseFile(source)) {
        // The copy is made beside the target, so a failed backup leaves the file already there
        // untouched.
        const QString fresh = target + QStringLiteral(".new");
        QFile::remove(fresh);
        ConnectionSettings s;
        s.file = source;
        platform::backupDatabase(s, fresh);
        // Side files of the replaced database must go before the new file takes the name, or
        // SQLite could read an old log against it.
        for (const char* j : {"-wal", "-shm"}) QFile::remove(target + QLatin1String(j));
        renameOver(fresh, target);
        return;
    }
    // QFile::copy does not overwrite, so the old file goes first; a missing one is no error.
    QFile::remove(target);
    if (!QFile::copy(source, target)) throw BackupError(QStringLiteral("Permission denied: ") + QDir::toNativeSeparators(target));
}

// Rows the new year has written already into the tables the closing empties.
bool yearBegun(const ConnectionSettings& s, bool serverMode) {
    Connection c(QStringLiteral("closing-check"));
    c.setSettings(s);
    c.open();
    bool begun = false;
    // One row in any of these tables is enough, so the search stops at the first hit.
    for (const QString& t : closingTables(serverMode)) {
        if (!platform::tableExists(c, t)) continue;
        if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.dialect().ident(t))).toLongLong() > 0) {
            begun = true;
            break;
        }
    }
    c.close();
    return begun;
}

// The clearing of the new company, in one transaction.
void clearTransactions(Connection& c, bool serverMode) {
    // The order of the steps carries the result: stock and balances are worked out while the lines
    // still exist, the tables are emptied, and then the results become openings. An exception
    // before the commit leaves none of it.
    platform::Transaction tx(c);
    // A saved quotation holds its goods as stock out; the closing clears it with the rest, so
    // the openings are the stock without its lines.
    if (platform::tableExists(c, QStringLiteral("PERFORMA")))
        platform::execute(c, QStringLiteral("DELETE FROM SLD WHERE Rec_Type = 'M' AND EXISTS (SELECT 1 FROM PERFORMA p "
                                            "WHERE p.BillNo = SLD.BillNo AND p.Sr = 'S')"));
    // Must come after the quotation lines are gone and before the tables are emptied. With 10 in
    // stock and 2 on a saved quotation, the new year opens with 10, not 8.
    modTime::RecalcAllBatchStock(c);
    // Every balance from the ledger, and no net left waiting for rows the closing empties.
    modTime::RecalcAllAccountBalances(c);
    for (const QString& t : closingTables(serverMode))
        if (platform::tableExists(c, t)) platform::execute(c, platform::emptyTableStatement(c, t));
    // CurQty still holds the figure from before the emptying: a batch that closed at 15 opens at
    // 15.
    platform::execute(c, QStringLiteral("UPDATE BATCH SET OpQty = CurQty"));
    // Last year's closing balance is this year's opening, on its side.
    const auto heads = platform::select(c, QStringLiteral("SELECT AcNo, CurBal FROM HEAD"));
    const auto [acNo, curBal] = platform::columnPositions(heads, "AcNo", "CurBal");
    for (const QSqlRecord& h : heads) {
        // The sign picks the side and is then dropped: -250 gives Dr 0 and Cr 250. Both columns
        // are written each time, so last year's opening does not linger on the other side, and a
        // zero balance clears both.
        const double bal = posting::num(h.value(curBal));
        platform::updateRows(c, QStringLiteral("HEAD"), {{"Dr", bal > 0 ? bal : 0.0}, {"Cr", bal < 0 ? -bal : 0.0}},
                             platform::Row{{"AcNo", h.value(acNo).toString()}});
    }
    // Needed a second time because the lines are gone and OpQty has changed since the first run.
    modTime::RecalcAllBatchStock(c);
    tx.commit();
}

void writeSqlTxt(const QString& from, const QString& folder, const QString& companyDb, const QString& masterDb) {
    const QString path = QDir(folder).filePath(QStringLiteral("Sql.txt"));
    QStringList lines;
    {
        QFile old(existingSpelling(QDir(from).filePath(QStringLiteral("Sql.txt"))));
        // Latin-1 maps each byte to one character, so the lines not replaced below go back
        // unchanged. A missing file leaves the list empty, to be padded with blank lines.
        if (old.open(QIODevice::ReadOnly)) lines = QString::fromLatin1(old.readAll()).split(QStringLiteral("\r\n"));
    }
    QFile f(path);
    while (lines.size() < 7) lines << QString();
    lines[1] = companyDb;
    lines[5] = masterDb;
    while (lines.size() > 7 && lines.back().isEmpty()) lines.removeLast();
    // An empty last entry makes the joined text end with a line break after the last setting.
    if (!lines.back().isEmpty()) lines << QString();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw BackupError(QStringLiteral("Permission denied: ") + path);
    f.write(lines.join(QStringLiteral("\r\n")).toLatin1());
}

}  // namespace

// Only the calendar year of the date counts: 31 March and 1 April 2025 both give 25-26.
QString newYearFolderName(const QDate& today) {
    const int yy = twoDigits(today);
    return QStringLiteral("QELDadiza%1-%2").arg(yy, 2, 10, QLatin1Char('0')).arg(yy + 1);
}

QString newYearFolder(const QString& programFolder, const QDate& today) {
    // cleanPath drops a trailing slash; without that, path() of "/opt/prog/" would be "/opt/prog"
    // itself and the new folder would land inside the program folder.
    return QDir(QFileInfo(QDir::cleanPath(programFolder)).path()).filePath(newYearFolderName(today));
}

QString newYearSuffix(const QDate& today) {
    const int yy = twoDigits(today);
    return QStringLiteral("_%1_%2").arg(yy, 2, 10, QLatin1Char('0')).arg(yy + 1);
}

Closing closeYear(Connection& company, Connection& master, const QString& lastYear, const QString& newYear, const QDate& today) {
    Closing out;
    // Comes before any file or database is touched, as does the test for a begun year below.
    if (!mayMaintain(master, AccLib::gUserName)) {
        out.outcome = ClosingOutcome::NotAllowed;
        return out;
    }
    const bool serverMode = platform::isServerDatabase(company.settings());
    const QString from = existingSpelling(lastYear);
    QString to = existingSpelling(newYear);

    // The new year's company, and where it stands until its clearing is committed.
    ConnectionSettings named = company.settings(), work = company.settings(), masterCopy = master.settings();
    if (serverMode) {
        // For a company database "Shop" closed in 2025, the final name is "Shop_25_26" and the
        // working name "Shop_25_26_new".
        named.database = company.settings().database + newYearSuffix(today);
        work.database = named.database + QStringLiteral("_new");
        masterCopy.database = master.settings().database + newYearSuffix(today);
        if (platform::databaseExists(named, named.database) && yearBegun(named, serverMode)) {
            out.outcome = ClosingOutcome::YearBegun;
            return out;
        }
    } else {
        const QString existing = existingSpelling(QDir(to).filePath(QStringLiteral("Fenwarp.mdb")));
        // A missing file, or one that is not SQLite, does not count as a begun year, and the
        // closing goes on.
        if (QFileInfo(existing).isFile() && isDatabaseFile(existing)) {
            ConnectionSettings s;
            s.file = existing;
            if (yearBegun(s, serverMode)) {
                out.outcome = ClosingOutcome::YearBegun;
                return out;
            }
        }
    }

    if (!entryExists(to)) {
        const QFileInfo wanted(QDir::cleanPath(to));
        // mkdir makes only the last folder of the path, so a missing parent ends in the exception.
        if (!QDir(existingSpelling(wanted.path())).mkdir(wanted.fileName()))
            throw BackupError(QStringLiteral("Path not found: ") + QDir::toNativeSeparators(to));
        to = existingSpelling(to);
    }
    if (!QFileInfo(from).isDir()) throw BackupError(QStringLiteral("Path not found: ") + QDir::toNativeSeparators(lastYear));

    const QString companyName = QStringLiteral("Fenwarp.mdb");
    // Hidden files are taken along, subfolders are not. In file mode the master "MComp.mdb" is
    // copied here like any other database and gets its new dates further down.
    for (const QFileInfo& f : QDir(from).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (isJournal(f.fileName())) continue;
        // Below: the company file once cleared; the server's "Sql.txt" once its databases stand.
        if (!serverMode && f.fileName().compare(companyName, Qt::CaseInsensitive) == 0) continue;
        if (serverMode && f.fileName().compare(QLatin1String("Sql.txt"), Qt::CaseInsensitive) == 0) continue;
        copyInto(f.filePath(), QDir(to).filePath(f.fileName()));
    }

    if (serverMode) {
        // A working database left by a closing that broke off would be in the way of the new
        // duplicate. The master copy of an earlier closing is replaced as well, which the
        // begun-year test above has allowed.
        if (platform::databaseExists(work, work.database)) platform::dropDatabase(work, work.database);
        if (platform::databaseExists(masterCopy, masterCopy.database)) platform::dropDatabase(masterCopy, masterCopy.database);
        platform::duplicateDatabase(master.settings(), masterCopy, to);
        platform::duplicateDatabase(company.settings(), work, to);
    } else {
        ConnectionSettings source;
        source.file = existingSpelling(QDir(from).filePath(companyName));
        named.file = QDir(to).filePath(companyName);
        work.file = named.file + QStringLiteral(".new");
        QFile::remove(work.file);
        platform::duplicateDatabase(source, work, to);
    }
    {
        Connection c(QStringLiteral("closing"));
        c.setSettings(work);
        c.open();
        try {
            clearTransactions(c, serverMode);
        } catch (...) {
            // The connection is closed first, because a database in use may refuse to be dropped
            // or its file to be deleted. Only the working copy goes; a company already standing
            // under the final name is kept.
            c.close();
            if (serverMode) platform::dropDatabase(work, work.database);
            else QFile::remove(work.file);
            throw;
        }
        c.close();
    }
    // The earlier new-year company is dropped only now, when its cleared replacement is committed
    // and ready to take the name.
    if (serverMode && platform::databaseExists(named, named.database)) platform::dropDatabase(named, named.database);
    platform::renameDatabase(work, named);
    {
        // The new year's company record carries the new year's dates.
        ConnectionSettings newMaster = masterCopy;
        // The dates move in the copied master, not through `master`, so last year's record keeps
        // its own. In file mode a folder without that file skips the step.
        if (!serverMode) {
            newMaster.file = existingSpelling(QDir(to).filePath(QStringLiteral("MComp.mdb")));
        }
        if (serverMode || QFileInfo(newMaster.file).isFile()) {
            Connection m(QStringLiteral("closing-master"));
            m.setSettings(newMaster);
            m.open();
            moveCompanyYear(m, 1);
            m.close();
        }
    }
    if (serverMode) {
        // Written after the rename, so the names in it lead to finished databases. The same names
        // go back to the caller; in file mode they stay empty.
        writeSqlTxt(from, to, named.database, masterCopy.database);
        out.companyDatabase = named.database;
        out.masterDatabase = masterCopy.database;
    }
    // The entry goes to last year's master, the connection passed in, and only when all steps
    // before it succeeded. The folder path is cut to 150 characters.
    documents::writeAuditRow(master, {QString(), QString(), 0, QStringLiteral("Close"), kClosingCaption, QString(), QDir::toNativeSeparators(to).left(150)});
    return out;
}

}  // namespace admin
