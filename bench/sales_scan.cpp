// A scan at the sale counter, to the line shown: with 100,000 products, 1,000,000 batches and
// 1,000,000 stored bill lines, frmSale2 takes a lot number (the batch's barcode), a weighing-scale
// label, or an item code finished by the name box and Add, parks the line in this counter's slot
// and reloads its list and totals. Beside the lot scan the raw engine running the very statements
// that scan ran (recorded on the program's connections, replayed through sqlite3 or libpq, each
// prepared once), and the batch look-up alone. With a PostgreSQL test server configured the same
// domain path is measured there.
#include <benchmark/benchmark.h>

#include <QLineEdit>

#include "core/globals.h"
#include "platform/db.h"
#include "platform/widgets.h"
#include "sales/frmSale2.h"
#include "documents/lines.h"
#include "documents/lookups.h"
#include "core/parking.h"
#include "documents/lines.h"
#include "schema/builder.h"
#include "main.h"
#include "platform/statementrecord.h"
#include "raw.h"
#include "support/fixture.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

const int kProducts = vt::benchSize(100000, 2000);
const int kBatches = kProducts * 10, kLines = kBatches;  // ten batches per product

void ensureCompany() {
    if (!vt::openBenchCompanyOnce()) return;
    platform::Connection& c = AccLib::gConn;
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO PRODUCT (ICode, IName, IGroup, Company, Packing, STax, SRate) "
        "SELECT printf('P%06d', i), printf('ITEM %06d', i), 'G', 'M', CASE WHEN i % 2 = 0 THEN 'KGS' ELSE 'PCS' END, "
        "'V5', 10.0 + i % 100 FROM n"), {kProducts - 1});
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO BATCH (ICode, IName, Bhno, LotNo, SRate, MRP, NRate, OpQty, CurQty, Billno) "
        "SELECT printf('P%06d', i % ?), printf('ITEM %06d', i % ?), printf('B%d', i / ?), "
        "printf('9%07d', i), 10.0, 12.0, 8.0, 500.0, 500.0, printf('P%07d', i / ?) FROM n"),
        {kBatches - 1, kProducts, kProducts, kProducts, kProducts});
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO SLD (BillNo, Sr, Rec_Type, ICode, BhNo, Qnty, Free, Rate, Total, SRNO) "
        "SELECT printf('S%09d', i / 10), 'S', 'S', printf('P%06d', i % ?), 'B0', 1, 0, 10, 10, i % 10 + 1 FROM n"),
        {kLines - 1, kProducts});
    platform::execute(c, QStringLiteral("INSERT INTO TAX (TaxCode, TaxType, OnInclusive, Stax, TaxRate) VALUES ('V5', 'Sale', '0', 0, 5)"));
    tx.commit();
    platform::execute(c, QStringLiteral("ANALYZE"));
    platform::execute(AccLib::gMasterConn, QStringLiteral("DELETE FROM PMETER"));
    platform::execute(AccLib::gMasterConn,
                      QStringLiteral("INSERT INTO PMETER (SaleRate, Negative, FocusQty, sPrefix, ICodeLenth, WeightLenth) "
                                     "VALUES ('SRate', '1', 0, '2', 7, 5)"));
    AccLib::gCounterName = QStringLiteral("BENCH");
}

frmSale2& screen() {
    static frmSale2* f = [] {
        ensureCompany();
        auto* form = new frmSale2;
        form->ensureLoaded();
        return form;
    }();
    return *f;
}

// A bill of about twenty lines: the scans cycle over twenty items, so later scans merge.
QString lotOf(int i) { return QStringLiteral("9%1").arg((i % 20) * 49999 % kBatches, 7, 10, QLatin1Char('0')); }

void resetBill(frmSale2& f) { parking::emptySlot(AccLib::gConn, f.slot()); }

// The wall time of our lot scan per scan, on the embedded engine and on the server, kept for the
// raw replay's ratio (ours / raw).
double gOursEmbeddedMs = 0, gOursServerMs = 0;

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }
void ratio(benchmark::State& state, double ours, double rawWall, int n) {
    if (n > 0 && rawWall > 0 && ours > 0) state.counters["ours_over_raw"] = ours / (rawWall / n);
}

std::pair<std::vector<platform::RecordedStatement>, std::vector<platform::RecordedStatement>> record(
    platform::Connection& c, platform::Connection& m, const std::function<void()>& work);

// Each scan is first made rolled back (not timed), as the raw case records it, so that both meet
// the database alike; then the scan itself.
void BM_LotScan(benchmark::State& state) {
    frmSale2& f = screen();
    resetBill(f);
    int i = 0;
    double wall = 0;
    const auto scan = [&f](int k) {
        f.txtICode->setText(lotOf(k));
        f.txtICode_LostFocus();
    };
    for (auto _ : state) {
        state.PauseTiming();
        const int k = i++;
        record(AccLib::gConn, AccLib::gMasterConn, [&] { scan(k); });
        state.ResumeTiming();
        const Clock::time_point t0 = Clock::now();
        scan(k);
        benchmark::DoNotOptimize(f.lv1->count());
        wall += msSince(t0);
    }
    if (i > 0) gOursEmbeddedMs = wall / i;
    state.counters["lines"] = f.lv1->count();
}
BENCHMARK(BM_LotScan)->Unit(benchmark::kMillisecond);

void BM_ScaleLabelScan(benchmark::State& state) {
    frmSale2& f = screen();
    resetBill(f);
    int i = 0;
    for (auto _ : state) {
        const int item = (i++ % 20) * 4999 % kProducts;
        f.txtICode->setText(QStringLiteral("2P%1%2").arg(item, 6, 10, QLatin1Char('0')).arg(1250 + i % 7, 5, 10, QLatin1Char('0')));
        f.txtICode_LostFocus();
        benchmark::DoNotOptimize(f.lv1->count());
    }
}
BENCHMARK(BM_ScaleLabelScan)->Unit(benchmark::kMillisecond);

// An item code scanned, the name box left (batch list and rate) and the line added by keys.
void BM_ItemCodeToLine(benchmark::State& state) {
    frmSale2& f = screen();
    resetBill(f);
    int i = 0;
    for (auto _ : state) {
        f.txtICode->setText(QStringLiteral("P%1").arg((i++ % 20) * 4999 % kProducts + 1, 6, 10, QLatin1Char('0')));
        f.txtICode_LostFocus();
        f.txtIName_LostFocus();
        f.lVBatch_Pick();
        benchmark::DoNotOptimize(f.lv1->count());
    }
}
BENCHMARK(BM_ItemCodeToLine)->Unit(benchmark::kMillisecond);

using Recorded = std::vector<platform::RecordedStatement>;

// The statements of one scan on the company and master connections, run inside a transaction
// that is then rolled back, so that the raw engine finds the slot as the scan found it; the
// scan's own transactions (savepoints in there) become the raw engine's transactions again.
std::pair<Recorded, Recorded> record(platform::Connection& c, platform::Connection& m, const std::function<void()>& work) {
    Recorded cs, ms;
    {
        platform::Transaction outer(c);
        platform::recordStatements(c, &cs);
        platform::recordStatements(m, &ms);
        work();
        platform::recordStatements(c, nullptr);
        platform::recordStatements(m, nullptr);
    }
    for (auto& s : cs) {
        if (s.sql == QLatin1String("SAVEPOINT vsp1")) s.sql = c.dialect().beginWrite();
        else if (s.sql == QLatin1String("RELEASE SAVEPOINT vsp1")) s.sql = QStringLiteral("COMMIT");
        else if (s.sql == QLatin1String("ROLLBACK TO SAVEPOINT vsp1")) s.sql = QStringLiteral("ROLLBACK");
    }
    return {std::move(cs), std::move(ms)};
}

// The raw engine's connections to the company and master databases of `c` and `m`.
struct Raw {
    std::unique_ptr<rawdb::SqliteReplay> lc, lm;
    std::unique_ptr<rawdb::PostgresReplay> pc, pm;
    // Each read's every value is read, as the line list that shows them.
    Raw(platform::Connection& c, platform::Connection& m) {
        if (c.engine() == platform::Engine::PostgreSQL) {
            pc = std::make_unique<rawdb::PostgresReplay>(c.settings());
            pc->readEveryValue();
            if (m.isOpen()) pm = std::make_unique<rawdb::PostgresReplay>(m.settings());
            if (pm) pm->readEveryValue();
        } else {
            lc = std::make_unique<rawdb::SqliteReplay>(c.settings().file);
            lc->readEveryValue();
            if (m.isOpen()) lm = std::make_unique<rawdb::SqliteReplay>(m.settings().file);
            if (lm) lm->readEveryValue();
        }
    }
    void run(const std::pair<Recorded, Recorded>& r) {
        if (pc) pc->run(r.first);
        if (pm) pm->run(r.second);
        if (lc) lc->run(r.first);
        if (lm) lm->run(r.second);
    }
};

// Each scan recorded first (rolled back), then the raw engine running what it ran.
void BM_RawLotScan(benchmark::State& state) {
    frmSale2& f = screen();
    resetBill(f);
    Raw raw(AccLib::gConn, AccLib::gMasterConn);
    int i = 0;
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto statements = record(AccLib::gConn, AccLib::gMasterConn, [&] {
            f.txtICode->setText(lotOf(i++));
            f.txtICode_LostFocus();
        });
        if (i == 30 && qEnvironmentVariableIsSet("VT_BENCH_LIST")) rawdb::listStatements(statements.first);
        state.ResumeTiming();
        const Clock::time_point t0 = Clock::now();
        raw.run(statements);
        wall += msSince(t0);
    }
    ratio(state, gOursEmbeddedMs, wall, i);
}
BENCHMARK(BM_RawLotScan)->Unit(benchmark::kMillisecond);

// The raw engine: the batch of a lot number, one prepared statement.
void runRawLot(benchmark::State& state, platform::Connection& c) {
    QSqlQuery q(c.db());
    q.prepare(QStringLiteral("SELECT ICode, BhNo, SRate FROM BATCH WHERE LotNo = ?"));
    int i = 0;
    for (auto _ : state) {
        q.bindValue(0, lotOf(i++));
        q.exec();
        while (q.next()) benchmark::DoNotOptimize(q.value(0));
    }
}
void BM_RawLotLookup(benchmark::State& state) {
    ensureCompany();
    runRawLot(state, AccLib::gConn);
}
BENCHMARK(BM_RawLotLookup)->Unit(benchmark::kMillisecond);

// The raw engine doing the least of the same work: the lot's batch, one parked line written and
// committed, the slot read back.
void runRawScanAndPark(benchmark::State& state, platform::Connection& c) {
    QSqlQuery find(c.db()), add(c.db()), list(c.db()), tx(c.db());
    find.prepare(QStringLiteral("SELECT ICode, BhNo, SRate FROM BATCH WHERE LotNo = ?"));
    add.prepare(QStringLiteral("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, BhNo, Qnty, Rate, SRNO) "
                               "VALUES ('RAW', '1', 'S', ?, ?, 1, ?, ?)"));
    list.prepare(QStringLiteral("SELECT * FROM SLDPARK WHERE COUNTERID = 'RAW' AND SLOT = '1' AND Rec_Type = 'S'"));
    int i = 0;
    for (auto _ : state) {
        find.bindValue(0, lotOf(i));
        find.exec();
        find.next();
        c.db().transaction();
        add.bindValue(0, find.value(0));
        add.bindValue(1, find.value(1));
        add.bindValue(2, find.value(2));
        add.bindValue(3, ++i);
        add.exec();
        c.db().commit();
        list.exec();
        while (list.next()) benchmark::DoNotOptimize(list.value(0));
        if (i % 20 == 0) QSqlQuery(QStringLiteral("DELETE FROM SLDPARK WHERE COUNTERID = 'RAW'"), c.db());
    }
}
void BM_RawScanAndPark(benchmark::State& state) {
    ensureCompany();
    runRawScanAndPark(state, AccLib::gConn);
}
BENCHMARK(BM_RawScanAndPark)->Unit(benchmark::kMillisecond);

// ---- Server mode: the same domain path on PostgreSQL ---------------------------------------------

platform::Connection* serverCompany() {
    static platform::Connection c(QStringLiteral("bench-sales-server"));
    static bool tried = false;
    if (tried) return c.configured() ? &c : nullptr;
    tried = true;
    if (qEnvironmentVariableIsEmpty("VANTREL_TEST_PGHOST")) return nullptr;
    vt::openAndBuild(c, vt::pgSettings(vt::createPgDatabase()), schema::Db::Company);
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral(
        "INSERT INTO PRODUCT (ICode, IName, IGroup, Company, Packing, STax, SRate) SELECT 'P' || lpad(i::text, 6, '0'), "
        "'ITEM ' || lpad(i::text, 6, '0'), 'G', 'M', 'PCS', 'V5', 10 + i % 100 FROM generate_series(0, ?) AS i"), {kProducts - 1});
    platform::execute(c, QStringLiteral(
        "INSERT INTO BATCH (ICode, IName, Bhno, LotNo, SRate, MRP, NRate, OpQty, CurQty, Billno) "
        "SELECT 'P' || lpad((i % ?)::text, 6, '0'), 'ITEM ' || lpad((i % ?)::text, 6, '0'), 'B' || (i / ?), "
        "'9' || lpad(i::text, 7, '0'), 10, 12, 8, 500, 500, 'P' || lpad((i / ?)::text, 7, '0') "
        "FROM generate_series(0, ?) AS i"), {kProducts, kProducts, kProducts, kProducts, kBatches - 1});
    platform::execute(c, QStringLiteral(
        "INSERT INTO SLD (BillNo, Sr, Rec_Type, ICode, BhNo, Qnty, Free, Rate, Total, SRNO) "
        "SELECT 'S' || lpad((i / 10)::text, 9, '0'), 'S', 'S', 'P' || lpad((i % ?)::text, 6, '0'), 'B0', 1, 0, 10, 10, "
        "i % 10 + 1 FROM generate_series(0, ?) AS i"), {kProducts, kLines - 1});
    platform::execute(c, QStringLiteral("INSERT INTO TAX (TaxCode, TaxType, OnInclusive, Stax, TaxRate) VALUES ('V5', 'Sale', '0', 0, 5)"));
    tx.commit();
    platform::execute(c, QStringLiteral("ANALYZE"));
    return &c;
}

// What frmSale2 does for a lot scan, without the widgets: look-up, checks and stock rule, park
// or merge, and the written line read back among the others for the list.
void serverScan(platform::Connection* c, const sales::SlotKey& key, int i) {
        const auto lots = documents::batchesOfLot(*c, lotOf(i++), true);
        const documents::BatchRow& b = lots.front();
        const auto p = documents::productByCode(*c, b.iCode);
        const auto priced = documents::rateByChoice(*c, QStringLiteral("SRate"), b, p);
        documents::EntryRow row;
        row.iCode = b.iCode;
        row.iName = b.iName;
        row.bhNo = b.bhNo;
        row.qty = 1;
        row.rate = priced.rate.value_or(0);
        row.taxCode = p->stax;
        documents::StockContext ctx;
        ctx.otherLines = documents::slotBillLines(*c, key, documents::kSaleLine);
        const auto prepared = documents::prepareLine(*c, row, 1, ctx);
        std::optional<documents::BillLine> match;
        for (const auto& l : ctx.otherLines)
            if (documents::sameLineKey(l, prepared.line)) match = l;
        qint64 written = 0;
        if (match) {
            parking::replaceLine(*c, key, parking::byId(match->id),
                                 documents::lineColumns(documents::mergedLine(*match, prepared.line)));
            written = match->id;
        } else {
            written = parking::addLine(*c, key, documents::lineColumns(prepared.line));
        }
        benchmark::DoNotOptimize(
            documents::linesAfterWrite(*c, key, documents::kSaleLine, std::move(ctx.otherLines), written));
}

// The server's scans run without a master connection.
platform::Connection& noMaster() {
    static platform::Connection none(QStringLiteral("bench-sales-server-none"));
    return none;
}

void BM_ServerLotScan(benchmark::State& state) {
    platform::Connection* c = serverCompany();
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    const sales::SlotKey key{QStringLiteral("BENCH"), QStringLiteral("1")};
    parking::emptySlot(*c, key);
    int i = 0;
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int k = i++;
        record(*c, noMaster(), [&] { serverScan(c, key, k); });  // as the raw case records it
        state.ResumeTiming();
        const Clock::time_point t0 = Clock::now();
        serverScan(c, key, k);
        wall += msSince(t0);
    }
    if (i > 0) gOursServerMs = wall / i;
}
BENCHMARK(BM_ServerLotScan)->Unit(benchmark::kMillisecond);

void BM_ServerRawLotScan(benchmark::State& state) {
    platform::Connection* c = serverCompany();
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    const sales::SlotKey key{QStringLiteral("BENCH"), QStringLiteral("1")};
    parking::emptySlot(*c, key);
    platform::Connection& none = noMaster();
    Raw raw(*c, none);
    int i = 0;
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto statements = record(*c, none, [&] { serverScan(c, key, i++); });
        if (i == 30 && qEnvironmentVariableIsSet("VT_BENCH_LIST")) rawdb::listStatements(statements.first);
        state.ResumeTiming();
        const Clock::time_point t0 = Clock::now();
        raw.run(statements);
        wall += msSince(t0);
    }
    ratio(state, gOursServerMs, wall, i);
}
BENCHMARK(BM_ServerRawLotScan)->Unit(benchmark::kMillisecond);

void BM_ServerRawLotLookup(benchmark::State& state) {
    platform::Connection* c = serverCompany();
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    runRawLot(state, *c);
}
BENCHMARK(BM_ServerRawLotLookup)->Unit(benchmark::kMillisecond);

void BM_ServerRawScanAndPark(benchmark::State& state) {
    platform::Connection* c = serverCompany();
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    runRawScanAndPark(state, *c);
}
BENCHMARK(BM_ServerRawScanAndPark)->Unit(benchmark::kMillisecond);

}  // namespace

VT_BENCHMARK_MAIN()
