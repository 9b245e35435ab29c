// The branch's work with its head office, both sides at counter scale (100,000 products,
// 1,000,000 batches and 1,000,000 lines each): "Get details" of a 500-line document with its
// marks, the import of another 500-line document (250 lots new to the branch), a scan into a
// 500-row count, one store's day of 200 among 100,000 orders, and the
// product synchronisation of 100,000 products and of their batches into a target. The head
// office is a server database (a PostgreSQL test server, VANTREL_TEST_PGHOST); the branch is an
// embedded file (server:0) or a server database (server:1). Each case also as the raw engine
// running the statements ours ran (raw:1).
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "branch/frmStockInwordfromftp.h"
#include "branch/hoorders.h"
#include "branch/hotransfer.h"
#include "branch/productsync.h"
#include "core/globals.h"
#include "main.h"
#include "platform/db.h"
#include "platform/statementrecord.h"
#include "listshow.h"
#include "raw.h"
#include "schema/builder.h"
#include "support/fixture.h"

namespace {

const int kItems = vt::benchSize(100000, 1000), kBatches = vt::benchSize(1000000, 10000), kLines = vt::benchSize(1000000, 10000),
          kOrders = vt::benchSize(100000, 1000);
const int kDocumentLines = 500, kDayOrders = 200;
const QString kDocument = QStringLiteral("Y9000001");
// The imported document: 250 lines on lots the branch holds for the same item, 250 on lots new to it.
const QString kImported = QStringLiteral("Y9000002");
const QString kBranch = QStringLiteral("BR7");
const QDate kDay(2026, 3, 5);

QString series(bool server) {
    return server ? QStringLiteral("WITH n(i) AS (SELECT generate_series(1, ?)) ")
                  : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
}

// Products, batches and lines of a company at counter scale (lots "9" and seven digits).
void fillCompany(platform::Connection& c, bool server) {
    const QString n = series(server);
    platform::execute(c, n + QStringLiteral("INSERT INTO PRODUCT (Icode, IName, LotNo, STax, IGroup, SRate, PRate, OpQty, CurQty) "
                                            "SELECT 'I' || i, 'ITEM ' || i, '', 'S5', 'G' || (i % 20), 20, 11, 0, 0 FROM n"),
                      {kItems});
    platform::execute(c, n + QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, SRate, PRate, NRate, OpQty, CurQty, SR) "
                                            "SELECT 'I' || (i % %1 + 1), 'B' || i, 'ITEM', CAST(90000000 + i AS TEXT), 100, 90, 80, 85, "
                                            "10, 10, 'P' FROM n")
                                .arg(kItems),
                      {kBatches});
    platform::execute(c, n + QStringLiteral("INSERT INTO SLD (BillNo, Rec_Type, ICode, BhNo, LotNo, Qnty, Free, SRNO, VDate, GODOWN, SBILLNO) "
                                            "SELECT 'S' || SUBSTR(CAST(1000000000 + i / 5 AS TEXT), 2), CASE WHEN i % 10 = 0 THEN 'Y' ELSE 'S' END, "
                                            "'I' || (i % %1 + 1), 'B' || (i % %2 + 1), CAST(90000000 + i % %2 + 1 AS TEXT), 1, 0, i % 5 + 1, ?, "
                                            "'BR' || (i % 9), '' FROM n")
                                .arg(kItems)
                                .arg(kBatches),
                      {kLines, kDay});
}

// The head office: the bench document of 500 lines sent to the branch, each on a lot of its own,
// and 100,000 orders of ten stores over 50 days, 200 of them the store's bench day.
platform::Connection* headOffice() {
    static platform::Connection c(QStringLiteral("bench-ho"));
    static bool tried = false;
    if (tried) return c.configured() ? &c : nullptr;
    tried = true;
    if (!vt::pgAvailable()) return nullptr;
    vt::ensureApp();
    vt::openAndBuild(c, vt::pgSettings(vt::createPgDatabase()), schema::Db::Company);
    platform::Transaction tx(c);
    fillCompany(c, true);
    const QString n = series(true);
    platform::execute(c, n + QStringLiteral("INSERT INTO SLD (BillNo, Rec_Type, ICode, IName, BhNo, LotNo, Qnty, Rate, Total, SRNO, VDate, "
                                            "GODOWN, MRP, Tax) SELECT ?, 'Y', 'I' || i, 'ITEM ' || i, 'B' || i, CAST(90000000 + i AS TEXT), "
                                            "1000, 10, 10000, i, ?, ?, 100, 'S5' FROM n"),
                      {kDocumentLines, kDocument, kDay, kBranch});
    platform::execute(c, n + QStringLiteral("INSERT INTO SLD (BillNo, Rec_Type, ICode, IName, BhNo, LotNo, Qnty, Rate, Total, SRNO, VDate, "
                                            "GODOWN, MRP, Tax) SELECT ?, 'Y', CASE WHEN i <= ? THEN 'I' || (i % %1 + 1) ELSE 'I' || i END, "
                                            "'ITEM', CASE WHEN i <= ? THEN 'B' || i ELSE 'H' || i END, CASE WHEN i <= ? THEN "
                                            "CAST(90000000 + i AS TEXT) ELSE 'H' || i END, 2, 10, 20, i, ?, ?, 100, 'S5' FROM n")
                                .arg(kItems),
                      {kDocumentLines, kImported, kDocumentLines / 2, kDocumentLines / 2, kDocumentLines / 2, kDay, kBranch});
    platform::execute(c, n + QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, SRate, PRate, NRate, OpQty, CurQty, SR, "
                                            "STax) SELECT 'I' || i, 'H' || i, 'ITEM ' || i, 'H' || i, 100, 90, 80, 85, 0, 9, 'P', 'S5' "
                                            "FROM n WHERE i > ?"),
                      {kDocumentLines, kDocumentLines / 2});
    platform::execute(c, n + QStringLiteral("INSERT INTO SORD (Sr, BillNo, VDate, AcName, SAmt, BAmt, GODOWN, DELIVERYSTATUS) "
                                            "SELECT 'SO', SUBSTR(CAST(1000000 + i AS TEXT), 2), "
                                            "CAST(CAST(? AS date) + (i % 50) AS TEXT), 'Counter', 100, 105, 'BR' || (i / 50 % 10), 'Pending' FROM n"),
                      {kOrders, kDay});
    tx.commit();
    c.dialect().gatherStatistics(c);
    return &c;
}

// The branch: at counter scale too, holding the marks of half the bench document (by their
// identity at the head office) among 100,000 marks of other documents.
void fillBranch(platform::Connection& c, bool server, platform::Connection& ho) {
    platform::Transaction tx(c);
    fillCompany(c, server);
    const QString n = series(server);
    platform::execute(c, n + QStringLiteral("INSERT INTO HOIMPORT (HOBILLNO, HOLINEID, BILLNO, SRNO) "
                                            "SELECT 'Y' || SUBSTR(CAST(10000000 + i / 100 AS TEXT), 2), i, 'X' || i, i % 100 + 1 FROM n"),
                      {kItems});
    const qint64 first = platform::scalar(ho, QStringLiteral("SELECT MIN(ID) FROM SLD WHERE BillNo = ?"), {kDocument}).toLongLong();
    platform::execute(c, n + QStringLiteral("INSERT INTO HOIMPORT (HOBILLNO, HOLINEID, BILLNO, SRNO) SELECT ?, ? + 2 * (i - 1), 'X9', i FROM n"),
                      {kDocumentLines / 2, kDocument, first});
    tx.commit();
    c.dialect().gatherStatistics(c);
}

platform::Connection* branchCompany(bool server) {
    platform::Connection* ho = headOffice();
    if (!ho) return nullptr;
    if (!server) {
        if (vt::openBenchCompanyOnce()) fillBranch(AccLib::gConn, false, *ho);
        return &AccLib::gConn;
    }
    static platform::Connection c(QStringLiteral("bench-branch"));
    if (!c.configured()) {
        vt::openAndBuild(c, vt::pgSettings(vt::createPgDatabase()), schema::Db::Company);
        fillBranch(c, true, *ho);
    }
    return &c;
}

// Ours (raw:0) and the raw engine (raw:1), the branch embedded (server:0) and on the server (server:1).
void bothEngines(benchmark::internal::Benchmark* b) {
    b->ArgNames({"server", "raw"})->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);
}

// A read on the head office and the branch, timed as ours and as the raw engines' run of the
// statements it ran on each, reading every value it shows. Both read once first (not timed), as
// the recording of the raw engines' statements does.
void readOnBoth(benchmark::State& state, const std::function<void(platform::Connection& ho, platform::Connection& branch)>& read) {
    platform::Connection* ho = headOffice();
    platform::Connection* branch = branchCompany(state.range(0) != 0);
    if (!ho || !branch) return state.SkipWithError("no PostgreSQL test server");
    std::vector<platform::RecordedStatement> atHo, atBranch;
    platform::recordStatements(*ho, &atHo);
    platform::recordStatements(*branch, &atBranch);
    read(*ho, *branch);
    platform::recordStatements(*ho, nullptr);
    platform::recordStatements(*branch, nullptr);
    if (!state.range(1)) {
        for (auto _ : state) read(*ho, *branch);
        return;
    }
    rawdb::Replay rawHo(ho->settings(), true), rawBranch(branch->settings(), true);
    for (auto _ : state) {
        rawHo.run(atHo);
        rawBranch.run(atBranch);
    }
    state.SetLabel(QStringLiteral("%1 + %2 statements").arg(atHo.size()).arg(atBranch.size()).toStdString());
}

void BM_GetDetails500Lines(benchmark::State& state) {
    readOnBoth(state, [](platform::Connection& ho, platform::Connection& branch) {
        const branch::HoDocument doc = branch::loadHoDocument(ho, branch, kDocument, kBranch);
        if (doc.lines.size() != size_t(kDocumentLines) || doc.markedCount() != kDocumentLines / 2) throw std::logic_error("wrong listing");
        benchmark::DoNotOptimize(vt::showInList(doc.rows));
    });
}
BENCHMARK(BM_GetDetails500Lines)->Apply(bothEngines);

// The master database of the server branch (the embedded branch's is its "MComp.mdb").
platform::Connection& masterOf(bool server) {
    if (!server) return AccLib::gMasterConn;
    static platform::Connection c(QStringLiteral("bench-branch-master"));
    if (!c.configured()) vt::openAndBuild(c, vt::pgSettings(vt::createPgDatabase()), schema::Db::Master);
    return c;
}

// What an import wrote, taken away (not timed) so that the next run imports the document afresh.
void undoImport(platform::Connection& c) {
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral("DELETE FROM SLD WHERE SBILLNO = ? AND Rec_Type = 'X'"), {kImported});
    platform::execute(c, QStringLiteral("DELETE FROM HOIMPORT WHERE HOBILLNO = ?"), {kImported});
    platform::execute(c, QStringLiteral("DELETE FROM BATCH WHERE LotNo >= 'H' AND LotNo < 'I'"));
    platform::execute(c, QStringLiteral("DELETE FROM DOCNUMBERS WHERE KIND = 'X'"));
    platform::execute(c, QStringLiteral("DELETE FROM SAVETOKEN"));
    tx.commit();
}

// "Import" of the listed 500-line document: the head office's snapshot, the checks, and one
// commit at the branch making 250 batches, 500 lines, 500 marks and the stock of 500 batches. The
// raw engine runs the statements of the same import, recorded at the branch and rolled back.
void BM_Import500Lines(benchmark::State& state) {
    const bool server = state.range(0) != 0;
    platform::Connection* ho = headOffice();
    platform::Connection* branch = branchCompany(server);
    if (!ho || !branch) return state.SkipWithError("no PostgreSQL test server");
    platform::Connection& master = masterOf(server);
    const branch::HoDocument listed = branch::loadHoDocument(*ho, *branch, kImported, kBranch);
    if (listed.lines.size() != size_t(kDocumentLines) || listed.markedCount()) return state.SkipWithError("wrong listing");
    const auto import = [&] {
        QString token;
        const branch::ImportOutcome out = branch::importTransfer(*ho, *branch, master, listed, token);
        if (out.result != branch::ImportOutcome::Result::Imported || out.lines != kDocumentLines) throw std::logic_error("not imported");
    };
    undoImport(*branch);
    std::unique_ptr<rawdb::Replay> rawHo, rawBranch;
    std::vector<platform::RecordedStatement> atHo, atBranch;
    if (state.range(1)) {
        rawHo = std::make_unique<rawdb::Replay>(ho->settings());
        rawBranch = std::make_unique<rawdb::Replay>(branch->settings());
        platform::recordStatements(*ho, &atHo);
        atBranch = rawdb::recordRolledBack(*branch, import);
        platform::recordStatements(*ho, nullptr);
        state.SetLabel(QStringLiteral("%1 + %2 statements").arg(atHo.size()).arg(atBranch.size()).toStdString());
    }
    for (auto _ : state) {
        if (rawHo) {
            rawHo->run(atHo);
            rawBranch->run(atBranch);
        } else {
            import();
        }
        state.PauseTiming();
        undoImport(*branch);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Import500Lines)->Apply(bothEngines)->Iterations(vt::benchSize(10, 2));

void BM_OneStoresDay(benchmark::State& state) {
    readOnBoth(state, [](platform::Connection& ho, platform::Connection&) {
        platform::ListRows orders = branch::orderRowsOfDay(ho, QStringLiteral("BR3"), kDay);
        if (orders.rowCount() != kDayOrders && !vt::benchSmall()) throw std::logic_error("wrong day");
        benchmark::DoNotOptimize(vt::showInList(std::move(orders)));
    });
}
BENCHMARK(BM_OneStoresDay)->ArgNames({"server", "raw"})->Args({0, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);

// One more piece scanned into a count of 500 rows, through the form: the row counted, its cells
// and colour and the two labels written.
void BM_ScanInto500Rows(benchmark::State& state) {
    platform::Connection* ho = headOffice();
    if (!ho || !branchCompany(false)) return state.SkipWithError("no PostgreSQL test server");
    const platform::ConnectionSettings s = ho->settings();
    vt::writeFile(AccLib::programFile(QStringLiteral("sqlftp.txt")),
                  QStringLiteral("%1:%2\r\n%3\r\n%4\r\n\r\n").arg(s.host).arg(s.port).arg(s.database, s.user).toLatin1());
    platform::execute(AccLib::gMasterConn, QStringLiteral("DELETE FROM MCOMP"));
    platform::execute(AccLib::gMasterConn, QStringLiteral("INSERT INTO MCOMP (COMPANY, BRANCHID) VALUES ('Bench', ?)"), {kBranch});
    auto* f = platform::showForm<frmStockInwordfromftp>();
    f->Command1_Click();
    f->txtentryno->setText(kDocument);
    f->Command2_Click();
    const auto scan = [f](int i) {
        f->txtBarcode->setText(QString::number(90000000 + i));
        f->txtBarcode_LostFocus();
    };
    for (int i = 1; i <= kDocumentLines; ++i) scan(i);
    int i = 0;
    for (auto _ : state) scan(i++ % kDocumentLines + 1);
    if (f->verification().rows.size() != size_t(kDocumentLines)) state.SkipWithError("the count is not of 500 rows");
    f->Unload();
}
BENCHMARK(BM_ScanInto500Rows)->Unit(benchmark::kMillisecond);

// The synchronisation into a target of counter scale, from the head office's company as the
// master (tenth:0) or from a master of a tenth of its products and batches (tenth:1); every product
// (with batches:1 every batch too) changed at the master before each run, so that each run writes
// every row. The raw engine runs the statements of one run recorded on the master and on the
// target (a million batches' recorded values take some 2 GB).
platform::Connection* syncTarget() {
    static platform::Connection c(QStringLiteral("bench-sync-target"));
    if (!c.configured()) {
        vt::openAndBuild(c, vt::pgSettings(vt::createPgDatabase()), schema::Db::Company);
        platform::Transaction tx(c);
        fillCompany(c, true);
        tx.commit();
        c.dialect().gatherStatistics(c);
    }
    return &c;
}

platform::Connection* tenthMaster() {
    static platform::Connection c(QStringLiteral("bench-sync-tenth"));
    if (!c.configured()) {
        vt::openAndBuild(c, vt::pgSettings(vt::createPgDatabase()), schema::Db::Company);
        platform::Transaction tx(c);
        const QString n = series(true);
        platform::execute(c, n + QStringLiteral("INSERT INTO PRODUCT (Icode, IName, STax, SRate, PRate, OpQty, CurQty) "
                                                "SELECT 'I' || i, 'ITEM ' || i, 'S5', 20, 11, 0, 0 FROM n"),
                          {kItems / 10});
        platform::execute(c, n + QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, SRate, PRate, OpQty, CurQty, SR) "
                                                "SELECT 'I' || (i % %1 + 1), 'B' || i, 'ITEM', CAST(90000000 + i AS TEXT), 100, 90, 80, "
                                                "10, 10, 'P' FROM n")
                                    .arg(kItems),
                          {kBatches / 10});
        tx.commit();
        c.dialect().gatherStatistics(c);
    }
    return &c;
}

void BM_Synchronise(benchmark::State& state) {
    if (!headOffice()) return state.SkipWithError("no PostgreSQL test server");
    const bool withBatches = state.range(0) != 0, raw = state.range(1) != 0;
    platform::Connection* master = state.range(2) ? tenthMaster() : headOffice();
    platform::Connection* target = syncTarget();
    auto change = [&] {
        platform::execute(*master, QStringLiteral("UPDATE PRODUCT SET SRate = SRate + 1"));
        if (withBatches) platform::execute(*master, QStringLiteral("UPDATE BATCH SET SRate = SRate + 1"));
    };
    auto sync = [&] {
        std::vector<branch::CopyTarget> targets{{target, std::nullopt}};
        branch::copyMaster(*master, targets, withBatches);
        if (targets.front().failure) throw std::runtime_error(targets.front().failure->toStdString());
    };
    // Both sides start alike: the target synchronised once before (the raw side's recorded run),
    // and the rows the changes left behind on both databases cleared away.
    auto settle = [&] {
        for (platform::Connection* c : {master, target}) platform::execute(*c, QStringLiteral("VACUUM (ANALYZE) PRODUCT, BATCH"));
    };
    if (!raw) {
        change();
        sync();
        for (auto _ : state) {
            state.PauseTiming();
            change();
            settle();
            state.ResumeTiming();
            sync();
        }
        return;
    }
    std::vector<platform::RecordedStatement> atMaster, atTarget;
    change();
    platform::recordStatements(*master, &atMaster);
    platform::recordStatements(*target, &atTarget);
    sync();
    platform::recordStatements(*master, nullptr);
    platform::recordStatements(*target, nullptr);
    // The recorded values are the master's of that run: the target is put off them before each
    // replay, so that the replay writes every row as the run did.
    auto putOff = [&] {
        platform::execute(*target, QStringLiteral("UPDATE PRODUCT SET SRate = SRate - 1000"));
        if (withBatches) platform::execute(*target, QStringLiteral("UPDATE BATCH SET SRate = SRate - 1000"));
    };
    rawdb::Replay rawMaster(master->settings()), rawTarget(target->settings());
    for (auto _ : state) {
        state.PauseTiming();
        putOff();
        settle();
        state.ResumeTiming();
        rawMaster.run(atMaster);
        rawTarget.run(atTarget);
    }
}
BENCHMARK(BM_Synchronise)
    ->ArgNames({"batches", "raw", "tenth"})
    ->Args({0, 0, 0})
    ->Args({0, 1, 0})
    ->Args({1, 0, 0})
    ->Args({1, 1, 0})
    ->Args({1, 0, 1})
    ->Args({1, 1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

VT_BENCHMARK_MAIN();
