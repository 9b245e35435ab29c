// The stock documents on a company of 100,000 products, 1,000,000 batches and 1,000,000 stored
// lines: the next conversion and adjustment numbers, a 50-line conversion and a 500-line
// adjustment saved, a count on a 100,000-row stock-taking sheet, and a month's packing list; on
// SQLite with synchronous=FULL and, with a PostgreSQL test server (VANTREL_TEST_PGHOST), on the
// server (argument server:1). Beside the reads, the raw engine running the same statements.
#include <benchmark/benchmark.h>

#include <optional>

#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "main.h"
#include "platform/db.h"
#include "raw.h"
#include "schema/builder.h"
#include "stock/adjustment.h"
#include "stock/conversion.h"
#include "stock/stocktaking.h"
#include "support/fixture.h"

namespace {

constexpr int kItems = 100000, kBatches = 1000000, kLines = 1000000, kSheet = 100000;

void fill(platform::Connection& c, bool server) {
    platform::Transaction tx(c);
    const QString n = server ? QStringLiteral("WITH n(i) AS (SELECT generate_series(1, ?)) ")
                             : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
    platform::execute(c, n + QStringLiteral("INSERT INTO PRODUCT (Icode, IName, LotNo, STax, IGroup, CurQty) "
                                            "SELECT 'I' || i, 'ITEM ' || i, '', 'S5', 'G' || (i % 20), 0 FROM n"),
                      {kItems});
    platform::execute(c, n + QStringLiteral("INSERT INTO BATCH (ICode, Bhno, LotNo, Mrp, SRate, PRate, OpQty, CurQty) "
                                            "SELECT 'I' || (i % %1 + 1), 'B' || i, CAST(90000000 + i AS TEXT), 100, 90, 80, "
                                            "1000000, 1000000 FROM n")
                                .arg(kItems),
                      {kBatches});
    // Sale lines, and conversions and adjustments among them (one in a hundred of each).
    platform::execute(c, n + QStringLiteral("INSERT INTO SLD (BillNo, Rec_Type, ICode, BhNo, Qnty, Free, SRNO, VDate) "
                                            "SELECT CASE WHEN i % 100 = 0 THEN 'PKT' || SUBSTR(CAST(100000 + i / 100 AS TEXT), 2) "
                                            "WHEN i % 100 = 1 THEN 'A' || SUBSTR(CAST(100000 + i / 100 AS TEXT), 2) "
                                            "ELSE 'S' || SUBSTR(CAST(1000000000 + i / 5 AS TEXT), 2) END, "
                                            "CASE WHEN i % 100 = 0 THEN 'K' WHEN i % 100 = 1 THEN 'A' ELSE 'S' END, "
                                            "'I' || (i % %1 + 1), 'B' || (i % %2 + 1), 0, 0, 1, ? FROM n")
                                .arg(kItems)
                                .arg(kBatches),
                      {kLines, QDate(2026, 1, 1).addDays(0)});
    platform::execute(c, QStringLiteral("UPDATE SLD SET VDate = ? WHERE Rec_Type = 'K' AND BillNo >= 'PKT09000'"), {QDate(2026, 3, 5)});
    platform::execute(c, n + QStringLiteral("INSERT INTO SBATCH (ID, ICode, Bhno, IName, PRate, CurQty, LotNo) "
                                            "SELECT i, 'I' || (i % %1 + 1), 'B' || i, 'ITEM', 80, 1, CAST(90000000 + i AS TEXT) "
                                            "FROM n")
                                .arg(kItems),
                      {kSheet});
    tx.commit();
    c.dialect().gatherStatistics(c);
}

platform::Connection& embedded() {
    if (vt::openBenchCompanyOnce()) fill(AccLib::gConn, false);
    return AccLib::gConn;
}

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

platform::Connection* company(const benchmark::State& state) { return state.range(0) ? server() : &embedded(); }

int gRound = 0;

// The item a batch "B<b>" of the fill belongs to.
QString itemOf(int b) { return QStringLiteral("I%1").arg(b % kItems + 1); }

void BM_NextConversionAndAdjustmentNumber(benchmark::State& state) {
    platform::Connection* c = company(state);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    for (auto _ : state) {
        benchmark::DoNotOptimize(stock::nextConversionNumber(*c));
        benchmark::DoNotOptimize(stock::nextAdjustmentNumber(*c));
    }
}
BENCHMARK(BM_NextConversionAndAdjustmentNumber)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_NextConversionAndAdjustmentNumberRawEngine(benchmark::State& state) {
    if (state.range(0)) return state.SkipWithError("the embedded engine only");
    rawdb::Sqlite db(embedded().settings().file);
    auto pkt = db.prepare("SELECT BillNo FROM SLD WHERE LENGTH(BillNo) = 8 AND SUBSTR(BillNo, 1, 3) = 'PKT' AND "
                          "BillNo >= 'PKT00000' AND BillNo <= 'PKT99999' ORDER BY BillNo DESC LIMIT 1");
    auto adj = db.prepare("SELECT BillNo FROM SLD WHERE LENGTH(BillNo) = 6 AND SUBSTR(BillNo, 1, 1) = 'A' AND "
                          "BillNo >= 'A00000' AND BillNo <= 'A99999' AND Rec_Type = 'A' ORDER BY BillNo DESC LIMIT 1");
    for (auto _ : state) {
        pkt.run();
        adj.run();
    }
}
BENCHMARK(BM_NextConversionAndAdjustmentNumberRawEngine)->ArgName("server")->Arg(0)->Unit(benchmark::kMillisecond);

void BM_SaveConversion50Lines(benchmark::State& state) {
    platform::Connection* c = company(state);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    const parking::Slot slot{QStringLiteral("BENCH"), stock::kConversionSlot};
    for (auto _ : state) {
        state.PauseTiming();
        const int round = ++gRound;
        for (int i = 0; i < 50; ++i) {
            int b = (round * 50 + i) * 17 % kBatches + 1;
            if (b % kItems == 0) ++b;  // never a batch of the packed item itself
            stock::parkConsumedLine(*c, slot,
                                    {itemOf(b), QStringLiteral("ITEM"),
                                     QStringLiteral("B%1").arg(b), {}, {}, {}, {}, {}, 1, 2, 5},
                                    2);
        }
        stock::PackedEntry e;
        e.vdate = QStringLiteral("05/03/2026");
        e.icode = QStringLiteral("I1");
        e.iname = QStringLiteral("ITEM 1");
        e.bhno = QStringLiteral("PACK%1").arg(round);
        e.qty = 2;
        e.mrp = 50;
        e.srate = 40;
        e.prate = 100;
        QString token;
        state.ResumeTiming();
        if (!stock::saveConversion(*c, slot, e, token).saved) {
            state.SkipWithError("not saved");
            break;
        }
    }
}
BENCHMARK(BM_SaveConversion50Lines)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_SaveAdjustment500Lines(benchmark::State& state) {
    platform::Connection* c = company(state);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    const parking::Slot slot{QStringLiteral("BENCH"), stock::kAdjustmentSlot};
    for (auto _ : state) {
        state.PauseTiming();
        const int round = ++gRound;
        for (int i = 0; i < 500; ++i) {
            const int b = (round * 500 + i) * 31 % kBatches + 1;
            parking::addLine(*c, slot,
                             {{"Rec_Type", stock::kAdjustmentLine}, {"ICode", itemOf(b)},
                              {"BhNo", QStringLiteral("B%1").arg(b)}, {"Qnty", -1.0}, {"Rate", 80.0}, {"Total", -80.0},
                              {"VDate", QDate(2026, 3, 5)}, {"Free", 0.0}});
        }
        QString token;
        state.ResumeTiming();
        if (stock::saveAdjustment(*c, slot, {}, token).result != stock::AdjustmentSave::Result::Saved) {
            state.SkipWithError("not saved");
            break;
        }
    }
}
BENCHMARK(BM_SaveAdjustment500Lines)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

// A count on the big sheet, with the counted row read back for the list and the value moved on, as
// the screen does after a scan.
void BM_CountOnTheSheet(benchmark::State& state) {
    platform::Connection* c = company(state);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    int i = 0;
    double value = 0;
    for (auto _ : state) {
        const int b = ++i * 7 % kSheet + 1;
        const QString icode = itemOf(b), bhno = QStringLiteral("B%1").arg(b);
        stock::countBatch(*c, icode, bhno);
        const std::optional<stock::SheetRow> row = stock::sheetRowOf(*c, icode, bhno);
        value = stock::addToSheetValue(value, row->prate, 1);
    }
    benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_CountOnTheSheet)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(500);

void BM_CountOnTheSheetRawEngine(benchmark::State& state) {
    if (state.range(0)) return state.SkipWithError("the embedded engine only");
    rawdb::Sqlite db(embedded().settings().file);
    auto add = db.prepare("UPDATE SBATCH SET CurQty = COALESCE(CurQty, 0) + 1 WHERE ICode = ? AND Bhno = ?");
    auto read = db.prepare("SELECT s.iid, s.ID, s.ICode, s.IName, s.Bhno, p.IGroup, s.CurQty, s.PRate, s.Mrp, s.SSize, "
                           "s.Colour, s.MFG, s.EXP, s.LotNo, s.SRate, s.NRate FROM SBATCH s LEFT JOIN PRODUCT p ON "
                           "p.Icode = s.ICode WHERE s.ICode = ? AND s.Bhno = ? ORDER BY s.iid LIMIT 1");
    int i = 0;
    for (auto _ : state) {
        const int b = ++i * 7 % kSheet + 1;
        const std::string icode = "I" + std::to_string(b % kItems + 1), bhno = "B" + std::to_string(b);
        db.exec("BEGIN IMMEDIATE");
        add.text(1, icode).text(2, bhno).run();
        db.exec("COMMIT");
        read.text(1, icode).text(2, bhno).run();
    }
}
BENCHMARK(BM_CountOnTheSheetRawEngine)->ArgName("server")->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(500);

void BM_PackingListOfAMonth(benchmark::State& state) {
    platform::Connection* c = company(state);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    for (auto _ : state) benchmark::DoNotOptimize(stock::packingList(*c, QDate(2026, 3, 1), QDate(2026, 3, 31)).size());
}
BENCHMARK(BM_PackingListOfAMonth)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PackingListOfAMonthRawEngine(benchmark::State& state) {
    if (state.range(0)) return state.SkipWithError("the embedded engine only");
    rawdb::Sqlite db(embedded().settings().file);
    auto list = db.prepare("SELECT ID, BillNo, VDate, ICode, IName, BhNo, Qnty, Rate, Total, Mrp, LotNo FROM SLD WHERE "
                           "BillNo >= 'PKT00000' AND BillNo <= 'PKT99999' AND Rec_Type = 'K' AND VDate >= '2026-03-01' AND "
                           "VDate <= '2026-03-31' ORDER BY BillNo");
    for (auto _ : state) {
        int n = 0;
        while (list.step()) {
            for (int col = 0; col < list.columns(); ++col) benchmark::DoNotOptimize(list.column(col));
            ++n;
        }
        list.reset();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_PackingListOfAMonthRawEngine)->ArgName("server")->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

VT_BENCHMARK_MAIN();
