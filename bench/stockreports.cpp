// The stock reports at counter scale (100,000 products, 1,000,000 batches, 1,000,000 stock lines
// on 100,000 bills, one item with a 10,000-line ledger), on SQLite and, with a PostgreSQL test
// server (VANTREL_TEST_PGHOST), on the server:
// - the first rows of the item-wise and the batch-wise stock as on a date (target under 200 ms);
// - the as-on stock over every batch, whole (under 2 s);
// - one item's monthly stock, its 10,000-line ledger, the 30-day fast-moving and dump-stock
//   summaries (each under 1 s).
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

#include "main.h"
#include "platform/db.h"
#include "platform/statementrecord.h"
#include "raw.h"
#include "reports/stock/movers.h"
#include "reports/stock/stockasof.h"
#include "schema/builder.h"
#include "support/fixture.h"

using namespace reports::stock;

namespace {

struct Scale {
    int items, batches, lines, ledger;
};
constexpr Scale kScales[] = {{1000, 10000, 10000, 1000}, {100000, 1000000, 1000000, 10000}};
constexpr int kBills = 100000, kFirstRows = 400;
const QDate kToday(2026, 12, 15), kYearStart(2026, 4, 1);

// Products I1.., batches B1.. (batch k of item k % items + 1, opening stock 5), lines spread over
// the last year (purchases, sales, returns) on batch (i - 1) % batches + 1, and the item LEDGER
// whose one batch has `ledger` lines in the financial year.
void fill(platform::Connection& c, const Scale& n, bool server) {
    platform::Transaction tx(c);
    const QString series = server ? QStringLiteral("WITH n(i) AS (SELECT generate_series(1, ?)) ")
                                  : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
    auto daysBack = [&](const QString& days) {
        return server ? QStringLiteral("(DATE '2026-12-15' - CAST(%1 AS INTEGER))").arg(days)
                      : QStringLiteral("date('2026-12-15', '-' || (%1) || ' days')").arg(days);
    };
    platform::execute(c, series + QStringLiteral("INSERT INTO PRODUCT (Icode, IName, LotNo, IGroup, PRate, CurQty) "
                                                 "SELECT 'I' || i, 'ITEM ' || (i * 7919 % %1) || ' ' || i, CAST(80000000 + i AS TEXT), "
                                                 "'G' || (i % 20), 10, 0 FROM n").arg(n.items),
                      {n.items});
    platform::execute(c, series + QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, PRate, OpQty, CurQty) "
                                                 "SELECT 'I' || (i % %1 + 1), 'B' || i, 'ITEM', CAST(90000000 + i AS TEXT), 100, 10, 5, 5 FROM n")
                                     .arg(n.items),
                      {n.batches});
    platform::execute(c, series + QStringLiteral("INSERT INTO SLD (BillNo, ICode, BhNo, Rec_Type, Qnty, Free, Rate, VDate, AcName) "
                                                 "SELECT 'S' || (i % %1), 'I' || (((i - 1) % %2 + 1) % %3 + 1), 'B' || ((i - 1) % %2 + 1), "
                                                 "CASE i % 5 WHEN 0 THEN 'P' WHEN 1 THEN 'P' WHEN 3 THEN 'R' ELSE 'S' END, "
                                                 "1 + i % 3, 0, 10, %4, 'CASH' FROM n")
                                      .arg(kBills)
                                      .arg(n.batches)
                                      .arg(n.items)
                                      .arg(daysBack(QStringLiteral("i % 365"))),
                      {n.lines});
    platform::execute(c, QStringLiteral("INSERT INTO PRODUCT (Icode, IName, LotNo, IGroup, PRate, CurQty) "
                                        "VALUES ('LEDGER', 'LEDGER ITEM', '70000000', 'G1', 10, 0)"));
    platform::execute(c, QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, PRate, OpQty, CurQty) "
                                        "VALUES ('LEDGER', 'LB', 'LEDGER ITEM', '70000001', 100, 10, 50, 50)"));
    platform::execute(c, series + QStringLiteral("INSERT INTO SLD (BillNo, ICode, BhNo, Rec_Type, Qnty, Free, Rate, VDate, AcName) "
                                                 "SELECT 'L' || i, 'LEDGER', 'LB', CASE i % 2 WHEN 0 THEN 'P' ELSE 'S' END, 1, 0, 10, %1, "
                                                 "'CASH' FROM n")
                                      .arg(daysBack(QStringLiteral("i % 250"))),
                      {n.ledger});
    tx.commit();
    c.dialect().gatherStatistics(c);
}

platform::Connection* company(int scale, bool server) {
    static std::map<std::pair<int, bool>, std::unique_ptr<platform::Connection>> made;
    static QTemporaryDir dir;
    const auto key = std::make_pair(scale, server);
    if (auto it = made.find(key); it != made.end()) return it->second.get();
    vt::ensureApp();
    std::unique_ptr<platform::Connection> c;
    if (server) {
        if (vt::pgAvailable()) {
            c = std::make_unique<platform::Connection>(QStringLiteral("bench-stockreports-pg-%1").arg(scale));
            vt::openAndBuild(*c, vt::pgSettings(vt::createPgDatabase()), schema::Db::Company);
        }
    } else {
        platform::ConnectionSettings s;
        s.file = dir.filePath(QStringLiteral("stock%1.mdb").arg(scale));
        s.createIfMissing = true;
        c = std::make_unique<platform::Connection>(QStringLiteral("bench-stockreports-%1").arg(scale));
        vt::openAndBuild(*c, s, schema::Db::Company);
    }
    if (c) fill(*c, kScales[scale], server);
    return (made[key] = std::move(c)).get();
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
};
const char* const kNames[] = {"item-wise first rows", "batch-wise first rows", "as on, every batch",
                              "monthly stock",        "one item's ledger",    "fast-moving, 30 days",
                              "dump stock, 30 days"};

void BM_StockReport(benchmark::State& state) {
    platform::Connection* c = company(int(state.range(1)), state.range(2) != 0);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    const Report& report = kReports[state.range(0)];
    size_t rows = 0;
    for (auto _ : state) benchmark::DoNotOptimize(rows = report(*c));
    state.SetLabel(QStringLiteral("%1: %2 rows").arg(QString::fromLatin1(kNames[state.range(0)])).arg(rows).toStdString());
}
BENCHMARK(BM_StockReport)
    ->ArgNames({"report", "scale", "server"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The raw engine: the statements the report ran, with their values, run again through the
// engine's own interface and stepped to their ends.
void BM_StockReportRawEngine(benchmark::State& state) {
    platform::Connection* c = company(int(state.range(1)), state.range(2) != 0);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    std::vector<platform::RecordedStatement> statements;
    platform::recordStatements(*c, &statements);
    kReports[state.range(0)](*c);
    platform::recordStatements(*c, nullptr);
    if (c->engine() == platform::Engine::SQLite) {
        rawdb::SqliteReplay raw(c->settings().file);
        for (auto _ : state) raw.run(statements);
    } else {
        rawdb::PostgresReplay raw(c->settings());
        for (auto _ : state) raw.run(statements);
    }
    state.SetLabel(QStringLiteral("%1: %2 statements").arg(QString::fromLatin1(kNames[state.range(0)])).arg(statements.size()).toStdString());
}
BENCHMARK(BM_StockReportRawEngine)
    ->ArgNames({"report", "scale", "server"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

VT_BENCHMARK_MAIN();
