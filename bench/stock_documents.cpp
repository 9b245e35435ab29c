// The stock documents on a company of 100,000 products, 1,000,000 batches and 1,000,000 stored
// lines: the next conversion and adjustment numbers, a 50-line conversion and a 500-line
// adjustment saved, a count on a 100,000-row stock-taking sheet, a month's packing list and the
// product list's fill; on SQLite with synchronous=FULL and, with a PostgreSQL test server
// (VANTREL_TEST_PGHOST), on the server (argument server:1). Each case also as the raw engine
// running the statements ours ran (argument raw:1).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>

#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "main.h"
#include "platform/db.h"
#include "platform/statementrecord.h"
#include "listshow.h"
#include "raw.h"
#include "schema/builder.h"
#include "stock/adjustment.h"
#include "stock/conversion.h"
#include "stock/picklists.h"
#include "stock/stocktaking.h"
#include "support/fixture.h"

namespace {

// At counter scale; the test command's exit run (VT_BENCH_SMALL) makes a hundredth of it.
const int kItems = vt::benchSize(100000, 1000), kBatches = vt::benchSize(1000000, 10000),
          kLines = vt::benchSize(1000000, 10000), kSheet = vt::benchSize(100000, 1000);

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

// Beside each of our figures, the raw engine's: the statements our call ran, run again through
// the engine's own C interface (sqlite3, libpq).
using Recorded = std::vector<platform::RecordedStatement>;
Recorded record(platform::Connection& c, const std::function<void()>& work) { return rawdb::recordRolledBack(c, work); }

// A read timed as ours and as the raw engine's run of its statements.
void readCase(benchmark::State& state, const std::function<void(platform::Connection&)>& read) {
    platform::Connection* c = company(state);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    if (!state.range(1)) {
        for (auto _ : state) read(*c);
        return;
    }
    const Recorded statements = record(*c, [&] { read(*c); });
    rawdb::Replay raw(c->settings());
    for (auto _ : state) raw.run(statements);
}

// A list's read timed as ours and as the raw engine's run of its statements reading every value it
// shows; both read it once first (not timed), as the raw engine's recording does.
void listCase(benchmark::State& state, const std::function<void(platform::Connection&)>& read) {
    platform::Connection* c = company(state);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    const Recorded statements = record(*c, [&] { read(*c); });
    if (!state.range(1)) {
        for (auto _ : state) read(*c);
        return;
    }
    rawdb::Replay raw(c->settings(), true);
    for (auto _ : state) raw.run(statements);
}

// Ours (raw:0) and the raw engine (raw:1), on SQLite (server:0) and the server (server:1).
void bothEngines(benchmark::internal::Benchmark* b) {
    b->ArgNames({"server", "raw"})->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);
}

void BM_NextConversionAndAdjustmentNumber(benchmark::State& state) {
    readCase(state, [](platform::Connection& c) {
        benchmark::DoNotOptimize(stock::nextConversionNumber(c));
        benchmark::DoNotOptimize(stock::nextAdjustmentNumber(c));
    });
}
BENCHMARK(BM_NextConversionAndAdjustmentNumber)->Apply(bothEngines);

// A document's save: its lines parked (not timed), then our save, or the raw engine running the
// statements of the same save recorded on the same parked lines.
void saveCase(benchmark::State& state, const std::function<void(platform::Connection&, int round)>& park,
              const std::function<bool(platform::Connection&, int round)>& save) {
    platform::Connection* c = company(state);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    std::unique_ptr<rawdb::Replay> raw;
    if (state.range(1)) raw = std::make_unique<rawdb::Replay>(c->settings());
    for (auto _ : state) {
        state.PauseTiming();
        const int round = ++gRound;
        park(*c, round);
        // Both variants first make the same save rolled back, so that ours and the raw engine meet the
        // database alike (its pages read, on a server the same dead row versions).
        bool saved = true;
        const Recorded statements = record(*c, [&] { saved = save(*c, round); });
        state.ResumeTiming();
        if (raw) raw->run(statements);
        else saved = save(*c, round);
        if (!saved) {
            state.SkipWithError("not saved");
            break;
        }
    }
}

const parking::Slot kConversionSlot{QStringLiteral("BENCH"), stock::kConversionSlot};
const parking::Slot kAdjustmentSlot{QStringLiteral("BENCH"), stock::kAdjustmentSlot};

void BM_SaveConversion50Lines(benchmark::State& state) {
    saveCase(
        state,
        [](platform::Connection& c, int round) {
            for (int i = 0; i < 50; ++i) {
                int b = (round * 50 + i) * 17 % kBatches + 1;
                if (b % kItems == 0) ++b;  // never a batch of the packed item itself
                stock::parkConsumedLine(c, kConversionSlot,
                                        {itemOf(b), QStringLiteral("ITEM"), QStringLiteral("B%1").arg(b), {}, {}, {}, {}, {}, 1, 2, 5},
                                        2);
            }
        },
        [](platform::Connection& c, int round) {
            stock::PackedEntry e;
            e.vdate = QStringLiteral("05/03/2026");
            e.icode = QStringLiteral("I1");
            e.iname = QStringLiteral("ITEM 1");
            e.bhno = QStringLiteral("PACK%1").arg(round);
            e.qty = 2;
            e.mrp = 50;
            e.srate = 40;
            e.prate = 100;
            return stock::saveConversion(c, kConversionSlot, e).saved;
        });
}
BENCHMARK(BM_SaveConversion50Lines)->Apply(bothEngines)->Iterations(vt::benchSize(30, 2));

void BM_SaveAdjustment500Lines(benchmark::State& state) {
    saveCase(
        state,
        [](platform::Connection& c, int round) {
            platform::Transaction tx(c);
            for (int i = 0; i < 500; ++i) {
                const int b = (round * 500 + i) * 31 % kBatches + 1;
                parking::addLine(c, kAdjustmentSlot,
                                 {{"Rec_Type", stock::kAdjustmentLine}, {"ICode", itemOf(b)},
                                  {"BhNo", QStringLiteral("B%1").arg(b)}, {"Qnty", -1.0}, {"Rate", 80.0}, {"Total", -80.0},
                                  {"VDate", QDate(2026, 3, 5)}, {"Free", 0.0}});
            }
            tx.commit();
        },
        [](platform::Connection& c, int) {
            stock::AdjustmentDocument d{kAdjustmentSlot, {}, {}};
            return stock::saveAdjustment(c, d).result == stock::AdjustmentSave::Result::Saved;
        });
}
BENCHMARK(BM_SaveAdjustment500Lines)->Apply(bothEngines)->Iterations(vt::benchSize(10, 2));

// A count on the big sheet, with the counted row read back for the list and the value moved on, as
// the screen does after a scan: each iteration on a row of its own. The raw engine replays the
// statements recorded for the same rows in the same order, reading the row's values as the list
// does.
void countOnTheSheet(platform::Connection& c, int i, double& value) {
    const int b = i * 7 % kSheet + 1;
    const QString icode = itemOf(b), bhno = QStringLiteral("B%1").arg(b);
    stock::countBatch(c, icode, bhno);
    const std::optional<stock::SheetRow> row = stock::sheetRowOf(c, icode, bhno);
    value = stock::addToSheetValue(value, row->prate, 1);
}
void BM_CountOnTheSheet(benchmark::State& state) {
    platform::Connection* c = company(state);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    double value = 0;
    if (!state.range(1)) {
        int i = 0;
        for (auto _ : state) countOnTheSheet(*c, ++i, value);
    } else {
        std::vector<Recorded> counts;
        for (int i = 1; i <= int(state.max_iterations); ++i) counts.push_back(record(*c, [&] { countOnTheSheet(*c, i, value); }));
        rawdb::Replay raw(c->settings());
        raw.readEveryValue();
        size_t k = 0;
        for (auto _ : state) raw.run(counts[k++ % counts.size()]);
    }
    benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_CountOnTheSheet)->Apply(bothEngines)->Iterations(vt::benchSize(500, 20));

void BM_PackingListOfAMonth(benchmark::State& state) {
    listCase(state, [](platform::Connection& c) {
        benchmark::DoNotOptimize(stock::packingList(c, QDate(2026, 3, 1), QDate(2026, 3, 31)).size());
    });
}
BENCHMARK(BM_PackingListOfAMonth)->Apply(bothEngines);

// The product pick list's fill for a typed start of a name, as the type-ahead asks it, shown in
// the list (a screen of its rows written).
void BM_ProductListFill(benchmark::State& state) {
    listCase(state, [](platform::Connection& c) {
        benchmark::DoNotOptimize(vt::showInList(stock::productPickRows(c, QStringLiteral("ITEM 5"))));
    });
}
BENCHMARK(BM_ProductListFill)->Apply(bothEngines);

}  // namespace

VT_BENCHMARK_MAIN();
