// The maintenance runs at counter scale (100,000 products, 1,000,000 batches, 1,000,000 stored
// lines): the checked backup (SQLite; PostgreSQL with a test server, argument server:1), the
// compact, the year closing, the inventory delete, an item and an account change, and the date
// scan. Beside each, the raw engine doing the same work: sqlite3's backup interface, VACUUM and
// the statements; pg_dump and pg_restore run by hand.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "admin/backup.h"
#include "admin/bulkdelete.h"
#include "admin/codechange.h"
#include "admin/verification.h"
#include "admin/yearclosing.h"
#include "core/globals.h"
#include "main.h"
#include "platform/db.h"
#include "platform/dbbackup.h"
#include "raw.h"
#include "schema/builder.h"
#include "support/fixture.h"

namespace {

// The sizes fix the ratios the figures rest on: ten batches and ten stored lines to an item, ten
// lines to a bill, a hundred bills and a hundred ledger rows to an account. The fill builds its
// codes from remainders by these numbers, so changing one also moves which lines meet which
// batches.
constexpr int kItems = 100000, kBatches = 1000000, kLines = 1000000, kBills = 100000, kHeads = 1000;

// Fills the company with set-based INSERTs in one transaction. Each statement reads the series
// n(i), counted from 1 up to its single bound value, and works out every column from i, so that
// both engines hold the same rows.
void fill(platform::Connection& c, bool server) {
    platform::Transaction tx(c);
    // Only the series differs between the engines: generate_series on the server, a recursive
    // query in SQLite. The rest of the SQL is shared and must stay valid in both.
    const QString n = server ? QStringLiteral("WITH n(i) AS (SELECT generate_series(1, ?)) ")
                             : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
    platform::execute(c, n + QStringLiteral("INSERT INTO PRODUCT (Icode, IName, CurQty) SELECT 'I' || i, 'ITEM ' || i, 0 FROM n"), {kItems});
    // The remainder picks the item and the whole quotient the batch: i = 700007 gives item I8,
    // batch B7, because 700007 % 100000 + 1 = 8 and 700007 / 100000 = 7.
    platform::execute(c, n + QStringLiteral("INSERT INTO BATCH (ICode, Bhno, OpQty, CurQty) SELECT 'I' || (i % %1 + 1), 'B' || (i / %1), 50, 50 FROM n")
                                 .arg(kItems),
                      {kBatches});
    // All ten lines of a bill name one item and one batch: i = 7 and i = 100007 both give bill S7,
    // item I8, batch B7. Type P goes to every fifth i, so a bill is wholly P or wholly S. The
    // space in "% 10" and "% 5" matters: without it QString::arg would take them for place
    // markers.
    platform::execute(c, n + QStringLiteral("INSERT INTO SLD (Billno, Sr, ICode, BhNo, AcNo, Qnty, Free, Rate, Total, Rec_Type, VDate) "
                                            "SELECT 'S' || (i % %1), 'A', 'I' || (i % %2 + 1), 'B' || (i % 10), 'C' || (i % %3), 1, 0, 10, 10, "
                                            "CASE WHEN i % 5 = 0 THEN 'P' ELSE 'S' END, date('2026-04-01') FROM n")
                                 .arg(kBills)
                                 .arg(kItems)
                                 .arg(kHeads),
                      {kLines});
    // Bill numbers run from S0 to S99999, hence i - 1, to meet the remainders used in SLD. Every
    // hundredth bill, S99 being the first, is dated a day after its lines; these are the
    // mismatches for the date scan to find.
    platform::execute(c, n + QStringLiteral("INSERT INTO SALE (Billno, Sr, AcNo, BAmt, VDate) SELECT 'S' || (i - 1), 'A', 'C' || (i % %1), 100, "
                                            "CASE WHEN i % 100 = 0 THEN date('2026-04-02') ELSE date('2026-04-01') END FROM n")
                                 .arg(kHeads),
                      {kBills});
    // Accounts run from C0 to C999, matching the remainders by kHeads used in the other tables.
    platform::execute(c, n + QStringLiteral("INSERT INTO Head (AcNo, AcName, AcType, Dr, Cr, CurBal) SELECT 'C' || (i - 1), 'PARTY ' || i, 'C', 0, 0, '0' FROM n"),
                      {kHeads});
    platform::execute(c, n + QStringLiteral("INSERT INTO LEDTBL (ACNO, SACNO, DRAMT, CRAMT) SELECT 'C' || (i % %1), 'SALE', 10, 0 FROM n").arg(kHeads),
                      {kBills});
    tx.commit();
    // Gathered after the commit, so that the statistics describe the filled tables.
    c.dialect().gatherStatistics(c);
}

// The fill runs only on the call for which the opening returns true. The cases share this one
// company and the code changes write to it, so a later case, or a copy taken later, starts from
// what earlier ones left.
platform::Connection& embedded() {
    if (vt::openBenchCompanyOnce()) fill(AccLib::gConn, false);
    return AccLib::gConn;
}

// Tries the server once per process. Later calls only look at whether the connection was
// configured, so a run without a server gets null each time and the callers skip their case.
platform::Connection* server() {
    static platform::Connection c(QStringLiteral("bench-server"));
    static bool tried = false;
    if (tried) return c.configured() ? &c : nullptr;
    tried = true;
    if (!vt::pgAvailable()) return nullptr;
    vt::ensureApp();
    vt::openAndBuild(c, vt::pgSettings(vt::createPgDatabase()), schema::Db::Company);
    fill(c, true);
    return &c;
}

// Made on first use and removed with all its contents when the program's statics are destroyed.
// Until then backups and copies pile up in it, so it needs room for several databases of full
// size.
QTemporaryDir& scratch() {
    static QTemporaryDir d;
    return d;
}
// One counter for every case, so no two targets share a name. Only the path is made here; nothing
// is created on disk, and callers use it as a folder, as a file, or with ".mdb" added.
int gRound = 0;
QString nextFolder() { return QDir(scratch().path()).filePath(QStringLiteral("b%1").arg(++gRound)); }

// A copy of the embedded company to work on, made outside the timing.
platform::ConnectionSettings freshCopy() {
    platform::ConnectionSettings s;
    s.file = nextFolder() + QStringLiteral(".mdb");
    platform::backupDatabase(embedded().settings(), s.file);
    return s;
}

// ---- Backup with its check -----------------------------------------------------------------------

void BM_Backup(benchmark::State& state) {
    platform::Connection* c = state.range(0) ? server() : &embedded();
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    for (auto _ : state) platform::backupDatabase(c->settings(), nextFolder());
}
// The count is fixed because each round writes a whole new backup; left to itself the library
// would choose the number of rounds by time.
BENCHMARK(BM_Backup)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_BackupRawEngine(benchmark::State& state) {
    platform::Connection* c = state.range(0) ? server() : &embedded();
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    for (auto _ : state) {
        const QString target = nextFolder();
        if (state.range(0) == 0) {
            // sqlite3's backup interface, then the same check: integrity and each table's rows.
            sqlite3 *src = nullptr, *dst = nullptr;
            sqlite3_open_v2(c->settings().file.toUtf8().constData(), &src, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_open_v2(target.toUtf8().constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
            // A step of -1 copies all remaining pages in one call. The finish must come before the
            // closes, since sqlite3_close refuses a connection that still has an unfinished
            // backup.
            sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
            sqlite3_close(dst);
            sqlite3_close(src);
            rawdb::Sqlite check(target);
            auto integrity = check.prepare("PRAGMA integrity_check");
            integrity.run();
            // These are the six tables that the fill puts rows in.
            for (const char* t : {"SLD", "BATCH", "PRODUCT", "SALE", "LEDTBL", "Head"}) {
                auto n = check.prepare((std::string("SELECT COUNT(*) FROM ") + t).c_str());
                n.run();
            }
        } else {
            const auto s = c->settings();
            // Custom format (-Fc) is what pg_restore can read back; execute waits until the dump
            // has ended.
            QProcess::execute(QStringLiteral("pg_dump"), {QStringLiteral("-h"), s.host, QStringLiteral("-p"), QString::number(s.port),
                                                          QStringLiteral("-U"), s.user, QStringLiteral("-Fc"), QStringLiteral("-f"), target,
                                                          s.database});
            QProcess back;
            // With "-f -" and no database named, pg_restore writes the data as a script to
            // standard output. The whole dump is thus read and unpacked without loading it
            // anywhere.
            back.start(QStringLiteral("pg_restore"), {QStringLiteral("--data-only"), QStringLiteral("-f"), QStringLiteral("-"), target});
            qint64 lines = 0;
            while (back.waitForReadyRead(-1)) lines += back.readAllStandardOutput().count('\n');
            back.waitForFinished(-1);
            benchmark::DoNotOptimize(lines);
        }
    }
}
BENCHMARK(BM_BackupRawEngine)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- Compact ------------------------------------------------------------------------------------

void BM_Compact(benchmark::State& state) {
    for (auto _ : state) {
        // Making the copy costs about as much as the work measured, so the clock is stopped for
        // it. Each round needs its own copy, because compacting replaces the file.
        state.PauseTiming();
        const platform::ConnectionSettings s = freshCopy();
        state.ResumeTiming();
        if (!platform::compactDatabase(s, s.file + QStringLiteral(".work"))) state.SkipWithError("not alone");
    }
}
BENCHMARK(BM_Compact)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CompactRawEngine(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const platform::ConnectionSettings s = freshCopy();
        state.ResumeTiming();
        {
            // The inner scope ends the source connection before its file is removed below. VACUUM
            // INTO needs a target that is missing or empty, which the fresh name gives.
            rawdb::Sqlite db(s.file);
            db.exec(("VACUUM INTO '" + (s.file + QStringLiteral(".work")).toStdString() + "'").c_str());
        }
        rawdb::Sqlite check(s.file + QStringLiteral(".work"));
        check.prepare("PRAGMA integrity_check").run();
        // The old file goes only after the check has run on the new one, and it must go first,
        // since QFile::rename does not overwrite an existing file.
        QFile::remove(s.file);
        QFile::rename(s.file + QStringLiteral(".work"), s.file);
    }
}
BENCHMARK(BM_CompactRawEngine)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- Year closing ---------------------------------------------------------------------------------

void BM_YearClosing(benchmark::State& state) {
    // Called for its effect: it opens and fills the company behind AccLib::gConn, which the loop
    // then uses directly.
    embedded();
    for (auto _ : state) {
        const QString next = nextFolder();
        admin::closeYear(AccLib::gConn, AccLib::gMasterConn, AccLib::gProgramFolder, next, QDate(2026, 5, 1));
    }
}
BENCHMARK(BM_YearClosing)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_YearClosingRawEngine(benchmark::State& state) {
    embedded();
    for (auto _ : state) {
        const QString target = nextFolder() + QStringLiteral(".mdb");
        {
            sqlite3 *src = nullptr, *dst = nullptr;
            sqlite3_open_v2(AccLib::gConn.settings().file.toUtf8().constData(), &src, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_open_v2(target.toUtf8().constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
            sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
            sqlite3_close(dst);
            sqlite3_close(src);
        }
        rawdb::Sqlite db(target);
        // The copy's check, as the closing makes it: integrity and each table's rows.
        db.prepare("PRAGMA integrity_check").run();
        for (const char* t : {"SLD", "BATCH", "PRODUCT", "SALE", "LEDTBL", "Head"})
            db.prepare((std::string("SELECT COUNT(*) FROM ") + t).c_str()).run();
        // Takes the write lock at once, and keeps all the statements up to COMMIT in a single
        // transaction.
        db.exec("BEGIN IMMEDIATE");
        // Closing stock is opening stock plus P lines less the others. On the filled rows, batch
        // B7 of I8 has ten S lines of 1, giving 50 - 10 = 40; a batch without lines has a NULL
        // sum, turned to 0, and stays at 50. This and the balances below are worked out before the
        // deletes, while the lines and ledger rows are still there.
        db.exec("UPDATE BATCH SET CurQty = COALESCE(OpQty,0) + COALESCE((SELECT SUM(CASE WHEN s.Rec_Type = 'P' THEN s.Qnty ELSE -s.Qnty END) "
                "FROM SLD s WHERE s.ICode = BATCH.ICode AND s.BhNo = BATCH.Bhno), 0)");
        // A hundred ledger rows of 10 debit give each filled account 1000.
        db.exec("UPDATE Head SET CurBal = COALESCE(Dr,0) - COALESCE(Cr,0) + COALESCE((SELECT SUM(DRAMT) - SUM(CRAMT) FROM LEDTBL l WHERE l.ACNO = Head.AcNo), 0)");
        // Existence is asked of the open company, of which the target is a copy, so the answer
        // holds for both.
        for (const QString& t : admin::closingTables(false))
            if (platform::tableExists(AccLib::gConn, t)) db.exec(("DELETE FROM " + t.toStdString()).c_str());
        // Carries the closing stock forward as the opening stock, so it has to follow the update
        // of CurQty above.
        db.exec("UPDATE BATCH SET OpQty = CurQty");
        db.exec("UPDATE PRODUCT SET CurQty = COALESCE((SELECT SUM(b.CurQty) FROM BATCH b WHERE b.ICode = PRODUCT.Icode), 0)");
        db.exec("COMMIT");
    }
}
BENCHMARK(BM_YearClosingRawEngine)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- Inventory delete -----------------------------------------------------------------------------

void BM_InventoryDelete(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // A connection of its own on a copy, so the shared company keeps its rows for the cases
        // that follow.
        platform::Connection c(QStringLiteral("bench-delete"));
        c.setSettings(freshCopy());
        c.open();
        state.ResumeTiming();
        admin::DeleteChoice choice;
        choice.inventory = true;
        admin::deleteRecords(c, AccLib::gMasterConn, choice);
        state.PauseTiming();
        c.close();
        // The clock must be running again when the loop comes round, because the library stops it
        // itself after the last round.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InventoryDelete)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_InventoryDeleteRawEngine(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const platform::ConnectionSettings s = freshCopy();
        state.ResumeTiming();
        rawdb::Sqlite db(s.file);
        db.exec("BEGIN IMMEDIATE");
        for (const QString& t : admin::inventoryTables(false))
            if (platform::tableExists(AccLib::gConn, t)) db.exec(("DELETE FROM " + t.toStdString()).c_str());
        // Runs after the deletes, so that it sums the batches that are left; an item with none
        // gets 0 rather than NULL.
        db.exec("UPDATE PRODUCT SET CurQty = COALESCE((SELECT SUM(b.CurQty) FROM BATCH b WHERE b.ICode = PRODUCT.Icode), 0)");
        db.exec("COMMIT");
    }
}
BENCHMARK(BM_InventoryDeleteRawEngine)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- Code changes ---------------------------------------------------------------------------------

// The audit row a change writes after its commit, into the master file.
constexpr const char* kRawAudit =
    "INSERT INTO VIEWLOG (Billno, BillDate, Timex, BillAmt, Disc, Type, EditDate, EditTime, UserName, Remark) "
    "VALUES ('', '', '10:00 AM', '0', ?, 'Change Utility', '01/05/2026 10:00:00 AM', '10:00 AM', '', ?)";

void BM_ItemChange(benchmark::State& state) {
    platform::Connection& c = embedded();
    // The kind is dereferenced without a test, so its name must be one that findKind knows.
    const admin::KindRow& product = *admin::findKind(QStringLiteral("Product"));
    int i = 0;
    for (auto _ : state) {
        // Gives I8, I15, I22 and so on. The 1 is added because item codes start at I1 while a
        // remainder can be 0.
        const QString code = QStringLiteral("I%1").arg(++i * 7 % kItems + 1);
        admin::changeCode(c, AccLib::gMasterConn, product, code, code + QStringLiteral("N"));
    }
}
BENCHMARK(BM_ItemChange)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ItemChangeRawEngine(benchmark::State& state) {
    platform::Connection& c = embedded();
    rawdb::Sqlite db(c.settings().file);
    // One UPDATE for PRODUCT's own code and one for each holder column. Columns absent from this
    // company are left out, as preparing a statement on them would fail. Preparing happens before
    // the loop and is not timed.
    std::vector<rawdb::Sqlite::Stmt> updates;
    updates.push_back(db.prepare("UPDATE PRODUCT SET Icode = ? WHERE Icode = ?"));
    for (const auto& h : admin::findKind(QStringLiteral("Product"))->holders)
        if (platform::columnExists(c, QString::fromLatin1(h.table), QString::fromLatin1(h.column)))
            updates.push_back(db.prepare((std::string("UPDATE ") + h.table + " SET " + h.column + " = ? WHERE " + h.column + " = ?").c_str()));
    rawdb::Sqlite master(AccLib::gMasterConn.settings().file);
    auto audit = master.prepare(kRawAudit);
    auto batchStock = db.prepare("UPDATE BATCH SET CurQty = COALESCE(OpQty,0) + COALESCE((SELECT SUM(CASE WHEN s.Rec_Type = 'P' THEN s.Qnty "
                                 "ELSE -s.Qnty END) FROM SLD s WHERE s.ICode = BATCH.ICode AND s.BhNo = BATCH.Bhno), 0) WHERE ICode = ?");
    auto itemStock = db.prepare("UPDATE PRODUCT SET CurQty = COALESCE((SELECT SUM(b.CurQty) FROM BATCH b WHERE b.ICode = PRODUCT.Icode), 0) "
                                "WHERE Icode = ?");
    int i = 0;
    for (auto _ : state) {
        // The first round changes I12 to I12R: 1 * 11 % 100000 + 1 = 12.
        const std::string code = "I" + std::to_string(++i * 11 % kItems + 1), next = code + "R";
        db.exec("BEGIN IMMEDIATE");
        // The new code is bound first, since SET comes before WHERE in the statement text.
        for (auto& u : updates) u.text(1, next).text(2, code).run();
        // Both stock statements look up the new code, so they must follow the renames; before them
        // they would match no row. The item's stock sums the batches' CurQty and therefore comes
        // after the batch statement.
        batchStock.text(1, next).run();
        itemStock.text(1, next).run();
        db.exec("COMMIT");
        audit.text(1, "Change").text(2, "Product " + code + " -> " + next).run();
    }
}
BENCHMARK(BM_ItemChangeRawEngine)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_AccountChange(benchmark::State& state) {
    platform::Connection& c = embedded();
    const admin::KindRow& customer = *admin::findKind(QStringLiteral("Customer"));
    int i = 0;
    for (auto _ : state) {
        // Account codes start at C0, so nothing is added to the remainder. Three rounds change C3,
        // C6 and C9.
        const QString code = QStringLiteral("C%1").arg(++i * 3 % kHeads);
        admin::changeCode(c, AccLib::gMasterConn, customer, code, code + QStringLiteral("N"));
    }
}
BENCHMARK(BM_AccountChange)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AccountChangeRawEngine(benchmark::State& state) {
    platform::Connection& c = embedded();
    rawdb::Sqlite db(c.settings().file);
    std::vector<rawdb::Sqlite::Stmt> updates;
    for (const auto& h : admin::findKind(QStringLiteral("Customer"))->holders)
        if (platform::columnExists(c, QString::fromLatin1(h.table), QString::fromLatin1(h.column)))
            updates.push_back(db.prepare((std::string("UPDATE ") + h.table + " SET " + h.column + " = ? WHERE " + h.column + " = ?").c_str()));
    updates.push_back(db.prepare("UPDATE Head SET AcNo = ? WHERE AcNo = ?"));
    rawdb::Sqlite master(AccLib::gMasterConn.settings().file);
    auto audit = master.prepare(kRawAudit);
    int i = 0;
    for (auto _ : state) {
        // Three rounds change C7, C14 and C21, none of which the case above has renamed. Raising
        // both round counts to seven would bring them together, as 7 * 3 and 3 * 7 are both 21.
        const std::string code = "C" + std::to_string(++i * 7 % kHeads), next = code + "R";
        db.exec("BEGIN IMMEDIATE");
        for (auto& u : updates) u.text(1, next).text(2, code).run();
        db.exec("COMMIT");
        audit.text(1, "Change").text(2, "Customer " + code + " -> " + next).run();
    }
}
BENCHMARK(BM_AccountChangeRawEngine)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Date scan --------------------------------------------------------------------------------

void BM_DateScan(benchmark::State& state) {
    platform::Connection& c = embedded();
    for (auto _ : state) benchmark::DoNotOptimize(admin::showDateMismatch(c).rows.size());
}
BENCHMARK(BM_DateScan)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DateScanRawEngine(benchmark::State& state) {
    platform::Connection& c = embedded();
    rawdb::Sqlite db(c.settings().file);
    auto count = db.prepare("SELECT COUNT(*) FROM SLD WHERE Rec_Type = 'S'");
    // Grouping leaves one date per bill, so the join cannot multiply lines. The fill dates 1,000
    // bills a day late, and their ten lines each are all of type S, which makes 10,000 mismatched
    // lines.
    auto scan = db.prepare("SELECT s.Billno, s.VDate, s.ACNAME, s.ICode, s.IName, s.Qnty, s.Rate, s.Total, s.Srno FROM SLD s "
                           "JOIN (SELECT Billno, MIN(VDate) AS BillDate FROM SALE GROUP BY Billno) h ON h.Billno = s.Billno "
                           "WHERE s.Rec_Type = 'S' AND h.BillDate <> s.VDate");
    for (auto _ : state) {
        count.run();
        benchmark::DoNotOptimize(scan.fetch());
    }
}
BENCHMARK(BM_DateScanRawEngine)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Stands outside the unnamed namespace because it defines main.
VT_BENCHMARK_MAIN();
