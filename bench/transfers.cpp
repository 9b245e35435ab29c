// The branch transfers on a company of 100,000 products, 1,000,000 batches and 1,000,000 stored
// lines (8,000 of them transfer lines, 2,000 sent on the register's day): a lot scanned into a
// 200-line entry (the capture, the lot's line taking it, the list and its totals), a 200-line
// entry saved with the stock of its 200 batches, and the register of one day; on SQLite with
// synchronous=FULL and, with a PostgreSQL test server (VANTREL_TEST_PGHOST), on the server
// (argument server:1). Each case also as the raw engine running the statements ours ran
// (argument raw:1).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "branch/registers.h"
#include "branch/transfers.h"
#include "branch/transfersave.h"
#include "company.h"
#include "main.h"
#include "platform/db.h"
#include "platform/statementrecord.h"
#include "listshow.h"
#include "raw.h"
#include "support/fixture.h"

namespace {

// At counter scale; the test command's exit run (VT_BENCH_SMALL) makes a hundredth of it.
const int kItems = vt::benchSize(100000, 1000), kBatches = vt::benchSize(1000000, 10000), kLines = vt::benchSize(1000000, 10000);
const QDate kDay(2026, 3, 5);
const QString kDate = QStringLiteral("05/03/2026");
// The saved entries' day: the register's day keeps its 2,000 lines.
const QString kSaveDate = QStringLiteral("06/03/2026");

void fill(platform::Connection& c, bool server) {
    platform::Transaction tx(c);
    const QString n = server ? QStringLiteral("WITH n(i) AS (SELECT generate_series(1, ?)) ")
                             : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
    platform::execute(c, n + QStringLiteral("INSERT INTO PRODUCT (Icode, IName, Packing, STax, SRate, PRate, CurQty) "
                                            "SELECT 'I' || i, 'ITEM ' || i, 'NOS', 'S5', 20, 11, 0 FROM n"),
                      {kItems});
    platform::execute(c, n + QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, SRate, PRate, NRate, STax, OpQty, "
                                            "CurQty) SELECT 'I' || (i % %1 + 1), 'B' || i, 'ITEM', CAST(90000000 + i AS TEXT), 25, "
                                            "20, 12, 15, 'S5', 1000000, 1000000 FROM n")
                                .arg(kItems),
                      {kBatches});
    // Sale lines; one in 250 sent to a branch, one in 250 received, ten to an entry; half the
    // sent lines on the register's day, the others over two months.
    const QString spread = server ? QStringLiteral("CAST(? AS DATE) + (i / 250 % 60)")
                                  : QStringLiteral("DATE(?, '+' || (i / 250 % 60) || ' days')");
    platform::execute(
        c,
        n + QStringLiteral("INSERT INTO SLD (BillNo, Rec_Type, SR, ICode, BhNo, LotNo, IName, Qnty, Free, Rate, Total, SRNO, Godown, "
                           "VDate) SELECT CASE WHEN i % 250 = 0 THEN 'Y' || SUBSTR(CAST(10000000 + i / 2500 + 1 AS TEXT), 2) "
                           "WHEN i % 250 = 1 THEN 'X' || SUBSTR(CAST(10000000 + i / 2500 + 1 AS TEXT), 2) "
                           "ELSE 'S' || SUBSTR(CAST(1000000000 + i / 5 AS TEXT), 2) END, "
                           "CASE WHEN i % 250 = 0 THEN 'Y' WHEN i % 250 = 1 THEN 'X' ELSE 'S' END, "
                           "CASE WHEN i % 250 = 0 THEN 'Y' WHEN i % 250 = 1 THEN 'X' ELSE 'S' END, "
                           "'I' || (i % %1 + 1), 'B' || (i % %2 + 1), CAST(90000000 + i % %2 + 1 AS TEXT), 'ITEM', 1, 0, 12, "
                           "12, i / 250 % 10 + 1, 'BR1', CASE WHEN i % 500 = 0 THEN ? ELSE %3 END FROM n")
                .arg(kItems)
                .arg(kBatches)
                .arg(spread),
        {kLines, kDay, QDate(2026, 1, 1)});
    platform::execute(c, QStringLiteral("INSERT INTO GND (CODE) VALUES ('BR1')"));
    tx.commit();
}

// The company of the engine the case names (server:1 the test server; none without one).
platform::Connection* company(const benchmark::State& state) {
    const bool server = state.range(0) != 0;
    return vt::benchCompany(QStringLiteral("transfers"), 0, server, [server](platform::Connection& c) { fill(c, server); });
}

// Beside each of our figures, the raw engine's: the statements our call ran, run again through
// the engine's own C interface (sqlite3, libpq).
using Recorded = std::vector<platform::RecordedStatement>;
Recorded record(platform::Connection& c, const std::function<void()>& work) { return rawdb::recordRolledBack(c, work); }

// Ours (raw:0) and the raw engine (raw:1), on SQLite (server:0) and the server (server:1).
void bothEngines(benchmark::internal::Benchmark* b) {
    b->ArgNames({"server", "raw"})->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);
}

QString lotOf(int b) { return QStringLiteral("%1").arg(90000000 + b); }

// A lot of the entry scanned again: its line takes it, and the list (a screen of its rows written)
// and totals are read again. Each scan is first made rolled back (not timed), for the raw engine
// the recording of its statements, so that both meet the database alike; the raw engine reads
// every value of the list.
void BM_ScanInto200LineEntry(benchmark::State& state) {
    platform::Connection* c = company(state);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    const parking::Slot slot{QStringLiteral("BENCH"), QStringLiteral("YN")};
    parking::emptySlot(*c, slot);
    for (int i = 0; i < 200; ++i) {
        const branch::Captured cap = branch::captureBarcode(*c, lotOf(i * 4001 % kBatches + 1), {});
        branch::addTransferLine(*c, branch::outward(), slot, QStringLiteral("BR1"), kDate, cap.row);
    }
    const auto scan = [&](int i) {
        const branch::Captured cap = branch::captureBarcode(*c, lotOf(i % 200 * 4001 % kBatches + 1), {});
        branch::addTransferLine(*c, branch::outward(), slot, QStringLiteral("BR1"), kDate, cap.row);
        branch::EntryRows list = branch::entryRows(*c, branch::outward(), slot);
        benchmark::DoNotOptimize(list.totalQty);
        benchmark::DoNotOptimize(vt::showInList(std::move(list.rows)));
    };
    std::unique_ptr<rawdb::Replay> raw;
    if (state.range(1)) raw = std::make_unique<rawdb::Replay>(c->settings(), true);
    size_t count = 0;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A statement replayed twice would write the line's quantity it already holds, which the
        // engine does not write again: each scan is recorded afresh.
        const int lot = ++i;
        const Recorded statements = record(*c, [&] { scan(lot); });
        count = statements.size();
        state.ResumeTiming();
        if (raw) raw->run(statements);
        else scan(lot);
    }
    if (raw) state.SetLabel(QStringLiteral("%1 statements").arg(count).toStdString());
    parking::emptySlot(*c, slot);
}
BENCHMARK(BM_ScanInto200LineEntry)->Apply(bothEngines)->Iterations(vt::benchSize(200, 5));

// A 200-line entry of stock sent, its lines parked (not timed), saved with the stock of its 200
// batches; or the raw engine running the statements of the same save recorded on the same lines.
void BM_Save200LineEntry(benchmark::State& state) {
    platform::Connection* c = company(state);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    const parking::Slot slot{QStringLiteral("BENCH"), QStringLiteral("YN")};
    std::unique_ptr<rawdb::Replay> raw;
    if (state.range(1)) raw = std::make_unique<rawdb::Replay>(c->settings());
    static int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        parking::emptySlot(*c, slot);
        ++round;
        {
            platform::Transaction tx(*c);
            for (int i = 0; i < 200; ++i) {
                const int b = (round * 200 + i) * 37 % kBatches + 1;
                parking::addLine(*c, slot,
                                 {{"Rec_Type", QStringLiteral("Y")}, {"SR", QStringLiteral("Y")}, {"ACType", QStringLiteral("Y")},
                                  {"ICode", QStringLiteral("I%1").arg(b % kItems + 1)}, {"BhNo", QStringLiteral("B%1").arg(b)},
                                  {"LotNo", lotOf(b)}, {"IName", QStringLiteral("ITEM")}, {"Qnty", 1.0}, {"STKOut", 1.0},
                                  {"STKIn", 0.0}, {"Rate", 12.0}, {"Total", 12.0}, {"Free", 0.0}, {"Godown", QStringLiteral("BR1")}});
            }
            tx.commit();
        }
        // Both variants first make the same save rolled back, so that ours and the raw engine meet
        // the database alike.
        bool saved = true;
        const Recorded statements = record(*c, [&] {
            branch::TransferEntry e{branch::outward(), slot, {}, {}, QStringLiteral("BR1"), kSaveDate};
            saved = branch::saveTransfer(*c, *c, e).result == branch::TransferSave::Result::Saved;
        });
        state.ResumeTiming();
        if (raw) {
            raw->run(statements);
        } else {
            branch::TransferEntry e{branch::outward(), slot, {}, {}, QStringLiteral("BR1"), kSaveDate};
            saved = branch::saveTransfer(*c, *c, e).result == branch::TransferSave::Result::Saved;
        }
        if (!saved) {
            state.SkipWithError("not saved");
            break;
        }
    }
}
BENCHMARK(BM_Save200LineEntry)->Apply(bothEngines)->Iterations(vt::benchSize(30, 2));

// The register of stock sent on one day: its 2,000 lines among the million, shown in the list (a
// screen of its rows written). Both read it once first (not timed), as the raw engine's recording
// does; the raw engine reads every value.
void BM_RegisterOfOneDay(benchmark::State& state) {
    platform::Connection* c = company(state);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    const auto read = [&] { benchmark::DoNotOptimize(vt::showInList(branch::registerRows(*c, branch::outward(), kDay, kDay, {}))); };
    const Recorded statements = record(*c, read);
    if (!state.range(1)) {
        for (auto _ : state) read();
        return;
    }
    rawdb::Replay raw(c->settings(), true);
    for (auto _ : state) raw.run(statements);
}
BENCHMARK(BM_RegisterOfOneDay)->Apply(bothEngines);

}  // namespace

VT_BENCHMARK_MAIN();
