// Stock in hand, the stock movement and the value summaries at a counter's size: 100,000
// products, 1,000,000 batches, 1,000,000 lines over 400 days and 100,000 bills. Each figure has
// a raw partner: the statements the program ran, replayed through the engine's own interface.
// With a PostgreSQL test server configured (VANTREL_TEST_PGHOST) each is measured there too.
// The test command's exit run takes only the small case, which lays down a company of a hundredth
// of that size when it runs alone.
#include <benchmark/benchmark.h>

#include <QDate>

#include "company.h"
#include "core/globals.h"
#include "main.h"
#include "posting/stock.h"
#include "raw.h"
#include "reports/stock/movement.h"
#include "reports/stock/stockinhand.h"
#include "reports/stock/valuesummary.h"
#include "schema/builder.h"
#include "support/fixture.h"

using namespace reports::stock;

namespace {

constexpr int kFirstPage = 400;  // the grid's first batch of rows

struct Size {
    int products, batches, lines, bills;
};
constexpr Size kFull{100000, 1000000, 1000000, 100000};
constexpr Size kSmall{1000, 10000, 10000, 1000};

const QDate kFirstDay(2025, 4, 1);

QString n(int v) { return QString::number(v); }

void fillEmbedded(platform::Connection& c, const Size& z) {
    const QString days = n(400);
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO PRODUCT (ICode, IName, IGroup, Company, PRate, SRate) SELECT printf('P%06d', i), "
        "(CASE i % 4 WHEN 0 THEN 'APPLE ' WHEN 1 THEN 'BANANA ' WHEN 2 THEN 'CHERRY ' ELSE 'DATE ' END) || printf('%06d', i), "
        "'GROUP' || (i % 50), 'MAKER' || (i % 200), 8, 10 FROM n").arg(z.products - 1));
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, PRate, SRate) SELECT printf('P%06d', i % %2), "
        "printf('B%d', i / %2), (CASE (i % %2) % 4 WHEN 0 THEN 'APPLE ' WHEN 1 THEN 'BANANA ' WHEN 2 THEN 'CHERRY ' "
        "ELSE 'DATE ' END) || printf('%06d', i % %2), 5, 5, 8, 10 FROM n").arg(z.batches - 1).arg(z.products));
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO SALE (Sr, Billno, VDate, DiscRate) SELECT 'S', printf('S%09d', i), date('%2', '+' || (i % %3) || ' days'), "
        "i % 5 FROM n").arg(z.bills - 1).arg(kFirstDay.toString(Qt::ISODate), days));
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO PUR (SR, Billno, VDate, DiscRate) SELECT 'P', printf('P%09d', i), date('%2', '+' || (i % %3) || ' days'), "
        "0 FROM n").arg(z.bills / 10 - 1).arg(kFirstDay.toString(Qt::ISODate), days));
    platform::execute(c, QStringLiteral("INSERT INTO TAX (TaxCode, TaxRate) VALUES ('T5', 5)"));
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO SLD (BillNo, VDate, Rec_Type, ICode, BhNo, Qnty, Free, Rate, Total, Disc, IDisc, Tax) "
        "SELECT CASE WHEN i % 9 = 1 THEN printf('P%09d', i % %5) ELSE printf('S%09d', i % %4) END, "
        "date('%2', '+' || (i % %3) || ' days'), substr('SPALRXYKM', i % 9 + 1, 1), 'P' || substr('000000' || (i % %6), -6), "
        "printf('B%d', (i / %6) % 10), 1, 0, 10, 10, 0, 0, 'T5' FROM n")
        .arg(z.lines - 1).arg(kFirstDay.toString(Qt::ISODate), days).arg(z.bills).arg(z.bills / 10).arg(z.products));
    for (const char* g : {"GROUP1", "GROUP2", "GROUP3"})
        platform::execute(c, QStringLiteral("INSERT INTO IGROUP (GName) VALUES (?)"), {QString::fromLatin1(g)});
    tx.commit();
    c.dialect().gatherStatistics(c);
}

void fillServer(platform::Connection& c, const Size& z) {
    const QString first = kFirstDay.toString(Qt::ISODate);
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral(
        "INSERT INTO PRODUCT (ICode, IName, IGroup, Company, PRate, SRate) SELECT 'P' || lpad(i::text, 6, '0'), "
        "(ARRAY['APPLE ','BANANA ','CHERRY ','DATE '])[i % 4 + 1] || lpad(i::text, 6, '0'), 'GROUP' || (i % 50), "
        "'MAKER' || (i % 200), 8, 10 FROM generate_series(0, %1) AS i").arg(z.products - 1));
    platform::execute(c, QStringLiteral(
        "INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, PRate, SRate) SELECT 'P' || lpad((i % %2)::text, 6, '0'), "
        "'B' || (i / %2), (ARRAY['APPLE ','BANANA ','CHERRY ','DATE '])[(i % %2) % 4 + 1] || lpad((i % %2)::text, 6, '0'), "
        "5, 5, 8, 10 FROM generate_series(0, %1) AS i").arg(z.batches - 1).arg(z.products));
    platform::execute(c, QStringLiteral(
        "INSERT INTO SALE (Sr, Billno, VDate, DiscRate) SELECT 'S', 'S' || lpad(i::text, 9, '0'), DATE '%2' + (i % 400), "
        "i % 5 FROM generate_series(0, %1) AS i").arg(z.bills - 1).arg(first));
    platform::execute(c, QStringLiteral(
        "INSERT INTO PUR (SR, Billno, VDate, DiscRate) SELECT 'P', 'P' || lpad(i::text, 9, '0'), DATE '%2' + (i % 400), 0 "
        "FROM generate_series(0, %1) AS i").arg(z.bills / 10 - 1).arg(first));
    platform::execute(c, QStringLiteral("INSERT INTO TAX (TaxCode, TaxRate) VALUES ('T5', 5)"));
    platform::execute(c, QStringLiteral(
        "INSERT INTO SLD (BillNo, VDate, Rec_Type, ICode, BhNo, Qnty, Free, Rate, Total, Disc, IDisc, Tax) "
        "SELECT CASE WHEN i % 9 = 1 THEN 'P' || lpad((i % %4)::text, 9, '0') ELSE 'S' || lpad((i % %3)::text, 9, '0') END, "
        "DATE '%2' + (i % 400), substr('SPALRXYKM', i % 9 + 1, 1), 'P' || lpad((i % %5)::text, 6, '0'), "
        "'B' || ((i / %5) % 10), 1, 0, 10, 10, 0, 0, 'T5' FROM generate_series(0, %1) AS i")
        .arg(z.lines - 1).arg(first).arg(z.bills).arg(z.bills / 10).arg(z.products));
    for (const char* g : {"GROUP1", "GROUP2", "GROUP3"})
        platform::execute(c, QStringLiteral("INSERT INTO IGROUP (GName) VALUES (?)"), {QString::fromLatin1(g)});
    tx.commit();
    c.dialect().gatherStatistics(c);
}

// As every save leaves a company: each batch's and item's stock the stock rule over its lines;
// then settled as a server keeps a company in use.
void upToDate(platform::Connection& c) {
    modTime::RecalcAllBatchStock(c);
    vt::settleCompany(c);
}

// The company of the engine, laid down at the size of the first case that asks for it.
platform::Connection* company(bool server, const Size& z = kFull) {
    if (!server) {
        if (vt::openBenchCompanyOnce()) {
            fillEmbedded(AccLib::gConn, z);
            upToDate(AccLib::gConn);
        }
        return &AccLib::gConn;
    }
    static platform::Connection c(QStringLiteral("bench-server"));
    static bool tried = false;
    if (tried) return c.configured() ? &c : nullptr;
    tried = true;
    if (qEnvironmentVariableIsEmpty("VANTREL_TEST_PGHOST")) return nullptr;
    vt::openAndBuild(c, vt::pgSettings(vt::createPgDatabase()), schema::Db::Company);
    fillServer(c, z);
    upToDate(c);
    return &c;
}

// Runs `work` as the measurement, or (raw) records its statements once and replays them. Either
// side runs it once before the timed runs (the raw side to record it), so that neither reads
// the company's pages cold from the disk.
template <typename Work>
void measure(benchmark::State& state, platform::Connection& c, bool raw, Work work) {
    if (!raw) {
        work();
        for (auto _ : state) work();
        return;
    }
    std::vector<platform::RecordedStatement> statements;
    platform::recordStatements(c, &statements);
    work();
    platform::recordStatements(c, nullptr);
    if (c.engine() == platform::Engine::SQLite) {
        rawdb::SqliteReplay engine(c.settings().file);
        for (auto _ : state) engine.run(statements);
    } else {
        rawdb::PostgresReplay engine(c.settings());
        for (auto _ : state) engine.run(statements);
    }
    state.SetLabel(std::to_string(statements.size()) + " statements");
}

// Args: {server, raw}.
#define VT_CASE(fn) BENCHMARK(fn)->ArgNames({"server", "raw"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)

// One keystroke of the search box: the first rows of the batches in stock whose name begins
// with the text (target under 200 ms); "" lists every batch.
void BM_StockInHandKeystroke(benchmark::State& state) {
    platform::Connection* c = company(state.range(0) == 1);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    measure(state, *c, state.range(1) == 1, [&] {
        auto rows = stockInHandFill(*c, QStringLiteral("BANANA 0123"))->next(kFirstPage);
        benchmark::DoNotOptimize(rows);
    });
}
VT_CASE(BM_StockInHandKeystroke);

void BM_StockInHandEveryBatch(benchmark::State& state) {
    platform::Connection* c = company(state.range(0) == 1);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    measure(state, *c, state.range(1) == 1, [&] {
        auto rows = stockInHandFill(*c, QString())->next(kFirstPage);
        benchmark::DoNotOptimize(rows);
    });
}
VT_CASE(BM_StockInHandEveryBatch);

// Filter: every batch and item recomputed under the locks, then the first rows (under 4 s).
void BM_StockInHandFilter(benchmark::State& state) {
    platform::Connection* c = company(state.range(0) == 1);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    measure(state, *c, state.range(1) == 1, [&] {
        refreshAllStock(*c, {});
        auto rows = stockInHandFill(*c, QString())->next(kFirstPage);
        benchmark::DoNotOptimize(rows);
    });
}
BENCHMARK(BM_StockInHandFilter)->ArgNames({"server", "raw"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(2);

// The stock as on a date over every batch: its first rows (the list goes on between events).
void BM_StockAsOnFirstRows(benchmark::State& state) {
    platform::Connection* c = company(state.range(0) == 1);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    measure(state, *c, state.range(1) == 1, [&] {
        auto pages = stockAsOnFill(*c, kFirstDay.addDays(200));
        benchmark::DoNotOptimize(pages->next(kFirstPage));
    });
}
BENCHMARK(BM_StockAsOnFirstRows)->ArgNames({"server", "raw"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);

// One month's movement of every product, whole (under 1 s).
void BM_MovementOneMonth(benchmark::State& state) {
    platform::Connection* c = company(state.range(0) == 1);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    const QDate from = kFirstDay.addMonths(6);
    measure(state, *c, state.range(1) == 1, [&] {
        benchmark::DoNotOptimize(reports::drain(*Stock_Detail(*c, {from, from.addMonths(1).addDays(-1), QString(), MovementRate::Average}).fill));
    });
}
BENCHMARK(BM_MovementOneMonth)->ArgNames({"server", "raw"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);

// One month's values per product and per category and day (under 1 s each).
void BM_ValuesOneMonth(benchmark::State& state) {
    platform::Connection* c = company(state.range(0) == 1);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    const QDate from = kFirstDay.addMonths(6);
    const ValueQuery q{from, from.addDays(30), QString()};
    const bool byDay = state.range(2) == 1;
    measure(state, *c, state.range(1) == 1, [&] {
        benchmark::DoNotOptimize(reports::drain(*(byDay ? Stock_Detail_Category(*c, q) : Stock_Detail_Level1(*c, q))));
    });
}
BENCHMARK(BM_ValuesOneMonth)
    ->ArgNames({"server", "raw", "byday"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The exit run's case: a keystroke and a movement on the small company.
void BM_StockReportsSmall(benchmark::State& state) {
    platform::Connection* c = company(false, kSmall);
    for (auto _ : state) {
        benchmark::DoNotOptimize(stockInHandFill(*c, QStringLiteral("APPLE"))->next(kFirstPage));
        benchmark::DoNotOptimize(reports::drain(*Stock_Detail(*c, {kFirstDay, kFirstDay.addDays(30), QString(), MovementRate::Average}).fill));
    }
}
BENCHMARK(BM_StockReportsSmall)->Unit(benchmark::kMillisecond);

}  // namespace

VT_BENCHMARK_MAIN()
