// The batch, expiry and style reports at counter scale (100,000 products, 1,000,000 batches,
// 1,000,000 lines on 100,000 bills, each batch with a colour, a size and an expiry date), on
// SQLite and, with a PostgreSQL test server, on the server:
// - Batch Stock and the expiry report over every batch, whole (target under 2 s);
// - a keystroke in the style window's filter: the purchase lines of the year whose name,
//   account, batch, size or colour begins with the text, first rows (under 200 ms);
// - the first rows of Batch Stock, the expiry report, the style stock and the sale lines (under
//   200 ms each).
// Beside each, the raw engine running the statements the report ran, with their values, through
// the engine's own interface, stepped to their ends.
//
// Argument scale:0 is a small company (1,000 products, 10,000 batches and lines) for the test
// command's exit run; scale:1 is the counter scale.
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
#include "reports/batch/expiry.h"
#include "reports/batch/stylestock.h"
#include "schema/builder.h"
#include "stockfill.h"
#include "support/fixture.h"

using namespace reports::batch;
using namespace benchfill;

namespace {

constexpr int kFirstRows = 400;
const QDate kToday(2026, 12, 15);

platform::Connection* company(int scale, bool server) {
    return vt::benchCompany(QStringLiteral("batch"), scale, server,
                            [&](platform::Connection& c) { fill(c, kScales[scale], server, true); });
}

// Rows of a fill: its first `n` (all: to the end, with the totals row).
size_t rowsOf(reports::Fill& f, int n) {
    if (n > 0) return f.next(n).size();
    size_t rows = 0;
    for (std::vector<QStringList> page; !(page = f.next(2000)).empty();) rows += page.size();
    return rows + 1;
}

const QDate kFrom(2026, 1, 1), kUpto(2027, 12, 31);
const StyleLines kYear{kToday.addDays(-365), kToday, QString()};

using Report = std::function<size_t(platform::Connection&)>;
const Report kReports[] = {
    [](platform::Connection& c) { return rowsOf(*LoadBatchStock(c, QString()), 0); },
    [](platform::Connection& c) { return rowsOf(*LoadExpiry(c, kFrom, kUpto, QString()), 0); },
    [](platform::Connection& c) {
        return rowsOf(*LoadDateWiseDatePur(c, {kYear.from, kYear.upto, QStringLiteral("C1")}), kFirstRows);
    },
    [](platform::Connection& c) { return rowsOf(*LoadBatchStock(c, QString()), kFirstRows); },
    [](platform::Connection& c) { return rowsOf(*LoadExpiry(c, kFrom, kUpto, QString()), kFirstRows); },
    [](platform::Connection& c) { return rowsOf(*LoadStyleStock(c), kFirstRows); },
    [](platform::Connection& c) { return rowsOf(*LoadDateWiseDateSale(c, kYear), kFirstRows); },
};
const char* const kNames[] = {"batch stock, every batch", "expiry, every batch",  "style filter keystroke",
                              "batch stock first rows",   "expiry first rows",    "style stock first rows",
                              "sale lines first rows"};

void BM_BatchReport(benchmark::State& state) {
    vt::runReport(state, company(int(state.range(1)), state.range(2) != 0), kReports[state.range(0)], kNames[state.range(0)]);
}
BENCHMARK(BM_BatchReport)
    ->ArgNames({"report", "scale", "server"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_BatchReportRawEngine(benchmark::State& state) {
    rawdb::replayReport(state, company(int(state.range(1)), state.range(2) != 0), kReports[state.range(0)], kNames[state.range(0)]);
}
BENCHMARK(BM_BatchReportRawEngine)
    ->ArgNames({"report", "scale", "server"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

VT_BENCHMARK_MAIN();
