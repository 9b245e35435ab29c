// A scan at the sale counter, to the line shown: with 100,000 products, 1,000,000 batches and
// 1,000,000 stored bill lines, frmSale2 takes a lot number (the batch's barcode), a weighing-scale
// label, or an item code finished by the name box and Add, parks the line in this counter's slot
// and reloads its list and totals. Beside each figure the raw engine's time for the batch
// look-up alone. With a PostgreSQL test server configured the same domain path is measured there.
#include <benchmark/benchmark.h>

#include <QLineEdit>

#include "core/globals.h"
#include "platform/db.h"
#include "platform/widgets.h"
#include "sales/frmSale2.h"
#include "sales/lines.h"
#include "sales/lookups.h"
#include "core/parking.h"
#include "sales/lines.h"
#include "schema/builder.h"
#include "main.h"
#include "support/fixture.h"

namespace {

constexpr int kProducts = 100000;

void ensureCompany() {
    if (!vt::openBenchCompanyOnce()) return;
    platform::Connection& c = AccLib::gConn;
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
        "INSERT INTO PRODUCT (ICode, IName, IGroup, Company, Packing, STax, SRate) "
        "SELECT printf('P%06d', i), printf('ITEM %06d', i), 'G', 'M', CASE WHEN i % 2 = 0 THEN 'KGS' ELSE 'PCS' END, "
        "'V5', 10.0 + i % 100 FROM n"));
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
        "INSERT INTO BATCH (ICode, IName, Bhno, LotNo, SRate, MRP, NRate, OpQty, CurQty, Billno) "
        "SELECT printf('P%06d', i % 100000), printf('ITEM %06d', i % 100000), printf('B%d', i / 100000), "
        "printf('9%07d', i), 10.0, 12.0, 8.0, 500.0, 500.0, printf('P%07d', i / 100000) FROM n"));
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
        "INSERT INTO SLD (BillNo, Sr, Rec_Type, ICode, BhNo, Qnty, Free, Rate, Total, SRNO) "
        "SELECT printf('S%09d', i / 10), 'S', 'S', printf('P%06d', i % 100000), 'B0', 1, 0, 10, 10, i % 10 + 1 FROM n"));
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
QString lotOf(int i) { return QStringLiteral("9%1").arg((i % 20) * 49999 % 1000000, 7, 10, QLatin1Char('0')); }

void resetBill(frmSale2& f) { parking::emptySlot(AccLib::gConn, f.slot()); }

void BM_LotScan(benchmark::State& state) {
    frmSale2& f = screen();
    resetBill(f);
    int i = 0;
    for (auto _ : state) {
        f.txtICode->setText(lotOf(i++));
        f.txtICode_LostFocus();
        benchmark::DoNotOptimize(f.lv1->count());
    }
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
        "'ITEM ' || lpad(i::text, 6, '0'), 'G', 'M', 'PCS', 'V5', 10 + i % 100 FROM generate_series(0, 99999) AS i"));
    platform::execute(c, QStringLiteral(
        "INSERT INTO BATCH (ICode, IName, Bhno, LotNo, SRate, MRP, NRate, OpQty, CurQty, Billno) "
        "SELECT 'P' || lpad((i % 100000)::text, 6, '0'), 'ITEM ' || lpad((i % 100000)::text, 6, '0'), 'B' || (i / 100000), "
        "'9' || lpad(i::text, 7, '0'), 10, 12, 8, 500, 500, 'P' || lpad((i / 100000)::text, 7, '0') "
        "FROM generate_series(0, 999999) AS i"));
    platform::execute(c, QStringLiteral(
        "INSERT INTO SLD (BillNo, Sr, Rec_Type, ICode, BhNo, Qnty, Free, Rate, Total, SRNO) "
        "SELECT 'S' || lpad((i / 10)::text, 9, '0'), 'S', 'S', 'P' || lpad((i % 100000)::text, 6, '0'), 'B0', 1, 0, 10, 10, "
        "i % 10 + 1 FROM generate_series(0, 999999) AS i"));
    platform::execute(c, QStringLiteral("INSERT INTO TAX (TaxCode, TaxType, OnInclusive, Stax, TaxRate) VALUES ('V5', 'Sale', '0', 0, 5)"));
    tx.commit();
    platform::execute(c, QStringLiteral("ANALYZE"));
    return &c;
}

// What frmSale2 does for a lot scan, without the widgets: look-up, checks and stock rule, park
// or merge, and the slot read back for the list.
void BM_ServerLotScan(benchmark::State& state) {
    platform::Connection* c = serverCompany();
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    const sales::SlotKey key{QStringLiteral("BENCH"), QStringLiteral("1")};
    parking::emptySlot(*c, key);
    int i = 0;
    for (auto _ : state) {
        const auto lots = sales::batchesOfLot(*c, lotOf(i++), true);
        const sales::BatchRow& b = lots.front();
        const auto p = sales::productByCode(*c, b.iCode);
        const auto priced = sales::rateByChoice(*c, QStringLiteral("SRate"), b, p);
        sales::EntryRow row;
        row.iCode = b.iCode;
        row.iName = b.iName;
        row.bhNo = b.bhNo;
        row.qty = 1;
        row.rate = priced.rate.value_or(0);
        row.taxCode = p->stax;
        sales::StockContext ctx;
        ctx.otherLines = sales::slotBillLines(*c, key, sales::kSaleLine);
        const auto prepared = sales::prepareLine(*c, row, 1, ctx);
        std::optional<sales::BillLine> match;
        for (const auto& l : ctx.otherLines)
            if (sales::sameLineKey(l, prepared.line)) match = l;
        if (match)
            parking::replaceLine(*c, key, parking::byId(match->id),
                                 sales::lineColumns(sales::mergedLine(*match, prepared.line)));
        else parking::addLine(*c, key, sales::lineColumns(prepared.line));
        benchmark::DoNotOptimize(sales::slotBillLines(*c, key, sales::kSaleLine));
    }
}
BENCHMARK(BM_ServerLotScan)->Unit(benchmark::kMillisecond);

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
