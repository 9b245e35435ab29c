// The stock reports at counter scale (100,000 products, 1,000,000 batches, 1,000,000 stock lines
// on 100,000 bills, one item with a 10,000-line ledger), on SQLite and, with a PostgreSQL test
// server (VANTREL_TEST_PGHOST), on the server:
// - the first rows of the item-wise and the batch-wise stock as on a date (target under 200 ms);
// - the as-on stock over every batch, whole (under 2 s);
// - one item's monthly stock, its 10,000-line ledger, the 30-day fast-moving and dump-stock
//   summaries (each under 1 s);
// - the staging of 1,000 grid rows for a print (under 100 ms).
// Beside each, the raw engine running the statements the report ran, with their values, through
// the engine's own interface (within 1.5 times of raw SQLite, 2 times of raw PostgreSQL).
//
// Argument scale:0 is a small company (1,000 products, 10,000 batches and lines, a 1,000-line
// ledger) for the test command's exit run; scale:1 is the counter scale.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>

#include "company.h"
#include "main.h"
#include "platform/db.h"
#include "platform/statementrecord.h"
#include "raw.h"
#include "stockfill.h"
#include "posting/stock.h"
#include "reports/kit/staging.h"
#include "reports/stock/grids.h"
#include "reports/stock/movers.h"
#include "reports/stock/stockasof.h"
#include "schema/builder.h"
#include "support/fixture.h"

using namespace reports::stock;
using namespace benchfill;

namespace {

constexpr int kFirstRows = 400;
const QDate kToday(2026, 12, 15), kYearStart(2026, 4, 1);

platform::Connection* company(int scale, bool server) {
    return vt::benchCompany(QStringLiteral("stock"), scale, server, [&](platform::Connection& c) {
        fill(c, kScales[scale], server);
        // As every save leaves them: each batch's and item's stock the stock rule over its lines.
        modTime::RecalcAllBatchStock(c);
    });
}

// Rows of a fill: its first `n` (all: to the end, with the totals row).
size_t rowsOf(reports::Fill& f, int n) {
    if (n > 0) return f.next(n).size();
    size_t rows = 0;
    for (std::vector<QStringList> page; !(page = f.next(2000)).empty();) rows += page.size();
    return rows + (f.totalsRow().isEmpty() ? 0 : 1);
}

// A 30-day window with a sale quantity threshold, every product.
MoversRequest moversRequest(const QString& quantity) {
    MoversRequest r;
    r.today = kToday;
    r.days = QStringLiteral("30");
    r.quantity = quantity;
    r.amount = QStringLiteral("0");
    return r;
}

// A movement grid of 1,000 product rows between its heading and totals rows, as the window
// hands it to the staging.
const reports::TempRepInput& stagingInput() {
    static const reports::TempRepInput in = [] {
        reports::TempRepInput i;
        i.from = QStringLiteral("01/11/2026");
        i.upto = QStringLiteral("30/11/2026");
        i.grid.push_back(QStringList(23, QStringLiteral("HEAD")));
        for (int r = 1; r <= 1000; ++r) {
            QStringList row(23, QString());
            for (int col = 1; col < 23; ++col) row[col] = col == 2 ? QStringLiteral("ITEM %1").arg(r) : QString::number(r * col % 997);
            i.grid.push_back(row);
        }
        i.grid.push_back(QStringList(23, QStringLiteral("9999")));
        return i;
    }();
    return in;
}

// The reports, each giving its rows.
using Report = std::function<size_t(platform::Connection&)>;
const Report kReports[] = {
    [](platform::Connection& c) { return rowsOf(*LoadItemWiseStock(c, kToday.addDays(-30), QString(), true), kFirstRows); },
    [](platform::Connection& c) { return rowsOf(*LoadBatchWiseStock(c, kToday.addDays(-30), QString(), true), kFirstRows); },
    [](platform::Connection& c) { return rowsOf(*LoadBatchWiseStock(c, kToday.addDays(-30), QString(), false), 0); },
    [](platform::Connection& c) { return rowsOf(*LoadMonthlyStock(c, QStringLiteral("LEDGER"), kYearStart).fill, 0); },
    [](platform::Connection& c) { return rowsOf(*LoadItemLedger(c, QStringLiteral("LEDGER"), kToday).fill, 0); },
    [](platform::Connection& c) {
        return moversGrid(c, Movers::FastMoving, moversRequest(QStringLiteral("5"))).size();
    },
    [](platform::Connection& c) {
        return moversGrid(c, Movers::DumpStock, moversRequest(QStringLiteral("0"))).size();
    },
    [](platform::Connection& c) {
        return size_t(reports::FillTempRep(c, QStringLiteral("BENCH"), reports::tempRepMember("frmStoctReportDetail"), stagingInput(),
                                           {QStringLiteral("SHOP"), QStringLiteral("MAIN ROAD"), QStringLiteral("TOWN")}, kToday));
    },
};
const char* const kNames[] = {"item-wise first rows", "batch-wise first rows", "as on, every batch",
                              "monthly stock",        "one item's ledger",    "fast-moving, 30 days",
                              "dump stock, 30 days",  "staging 1,000 rows"};

// Before each staging the staging table as the server's autovacuum keeps it between a counter's
// prints: a thousand stagings a minute would otherwise leave a million rows behind each minute,
// which every later staging steps over.
const std::function<void(platform::Connection&)> kBetween[] = {{}, {}, {}, {}, {}, {}, {}, [](platform::Connection& c) {
    if (c.engine() == platform::Engine::PostgreSQL) platform::execute(c, QStringLiteral("VACUUM TempRep"));
}};

void BM_StockReport(benchmark::State& state) {
    vt::runReport(state, company(int(state.range(1)), state.range(2) != 0), kReports[state.range(0)], kNames[state.range(0)],
                  kBetween[state.range(0)]);
}
BENCHMARK(BM_StockReport)
    ->ArgNames({"report", "scale", "server"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The raw engine: the statements the report ran, with their values, run again through the
// engine's own interface and stepped to their ends.
void BM_StockReportRawEngine(benchmark::State& state) {
    rawdb::replayReport(state, company(int(state.range(1)), state.range(2) != 0), kReports[state.range(0)], kNames[state.range(0)],
                        kBetween[state.range(0)]);
}
BENCHMARK(BM_StockReportRawEngine)
    ->ArgNames({"report", "scale", "server"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

VT_BENCHMARK_MAIN();
