// The VAT reports at counter scale (1,000,000 batches and bill lines on 100,000 sale and purchase
// bills, every line holding its taxable value and tax), on SQLite and, with a PostgreSQL test
// server (VANTREL_TEST_PGHOST), on the server:
// - the first rows of a head's lines in a month (target under 200 ms);
// - the monthly summary opened (its fill finding nothing to fill), a month by head, VAT by rate
//   bill-wise and day-wise for a month, the VAT return of a month (each under 1 s);
// - the fill of 10,000 lines lacking their figures (under 1 s).
// Beside each, the raw engine running the statements the report ran, with their values, through
// the engine's own interface (within 1.5 times of raw SQLite, 2 times of raw PostgreSQL).
//
// Argument scale:0 is a small company (10,000 lines, 1,000 bills) for the test command's exit
// run; scale:1 is the counter scale.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>

#include "company.h"
#include "main.h"
#include "documents/linetax.h"
#include "platform/db.h"
#include "platform/statementrecord.h"
#include "raw.h"
#include "reports/tax/vatbyrate.h"
#include "reports/tax/vatmonthly.h"
#include "reports/tax/vatreturn.h"
#include "schema/builder.h"
#include "support/fixture.h"

using namespace reports::tax;

namespace {

struct Scale {
    int batches, lines, bills;
};
constexpr Scale kScales[] = {{10000, 10000, 1000}, {1000000, 1000000, 100000}};
constexpr int kLacking = 10000;
const QDate kYearStart(2026, 4, 1);
const reports::Period kApril{QDate(2026, 4, 1), QDate(2026, 4, 30)};

// Heads of both kinds; bills S1.. and P1.. over the year; lines spread over the year and the
// bills, every one of them holding its figures (5 % of 100).
void fill(platform::Connection& c, const Scale& n, bool server) {
    platform::Transaction tx(c);
    const QString series = server ? QStringLiteral("WITH n(i) AS (SELECT generate_series(1, ?)) ")
                                  : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
    auto dayOf = [&](const QString& days) {
        return server ? QStringLiteral("(DATE '2026-04-01' + CAST(%1 AS INTEGER))").arg(days)
                      : QStringLiteral("date('2026-04-01', '+' || (%1) || ' days')").arg(days);
    };
    struct HeadRow {
        const char *code, *name, *type;
        double rate;
    };
    for (const HeadRow& h : {HeadRow{"S0", "Sale 0", "Sale", 0}, HeadRow{"S5", "Sale 5", "SALE", 5}, HeadRow{"S12", "Sale 12", "Sale", 12},
                             HeadRow{"P0", "Pur 0", "Purchase", 0}, HeadRow{"P5", "Pur 5", "purchase", 5},
                             HeadRow{"P12", "Pur 12", "Purchase", 12}})
        platform::execute(c,
                          QStringLiteral("INSERT INTO TAX (TaxCode, TaxName, TaxType, TaxRate, STax, OnInclusive, OnMrp) "
                                         "VALUES (?, ?, ?, ?, 0, '0', '0')"),
                          {QString::fromLatin1(h.code), QString::fromLatin1(h.name), QString::fromLatin1(h.type), h.rate});
    platform::execute(c, series + QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, Mrp, OpQty, CurQty) "
                                                 "SELECT 'I' || (i % 100000), 'B' || i, 'ITEM', 100, 5, 5 FROM n"),
                      {n.batches});
    platform::execute(c, series + QStringLiteral("INSERT INTO SALE (BillNo, Sr, VDate, AcName, BAmt, DrCr, Discount, IDiscAmt, "
                                                 "DiscRate) SELECT 'S' || i, 'S', %1, 'CASH', 1050, 0, 0, 0, 0 FROM n")
                                     .arg(dayOf(QStringLiteral("i % 365"))),
                      {n.bills / 2});
    platform::execute(c, series + QStringLiteral("INSERT INTO PUR (Billno, Sr, VDate, AcName, BAmt, DRCR, DiscAmt, IDiscAmt, "
                                                 "DiscRate) SELECT 'P' || i, 'P', %1, 'SUPPLIER', 1050, 0, 0, '0', 0 FROM n")
                                     .arg(dayOf(QStringLiteral("i % 365"))),
                      {n.bills / 2});
    // A line's bill is one of its kind dated the line's day.
    platform::execute(c, series + QStringLiteral("INSERT INTO SLD (BillNo, Sr, CounterNo, ICode, BhNo, Rec_Type, Tax, Qnty, Free, "
                                                 "Rate, Total, Disc, IDisc, LotDisc, SRNO, VDate, AcName, TaxValue, TaxAmt) "
                                                 "SELECT CASE i % 2 WHEN 0 THEN 'S' ELSE 'P' END || ((i / 2) % %1 + 1), "
                                                 "CASE i % 2 WHEN 0 THEN 'S' ELSE 'P' END, 'B', 'I' || (i % 100000), 'B' || i, "
                                                 "CASE i % 2 WHEN 0 THEN 'S' ELSE 'P' END, "
                                                 "CASE i % 2 WHEN 0 THEN 'S' ELSE 'P' END || CASE i % 3 WHEN 0 THEN '0' WHEN 1 THEN '5' "
                                                 "ELSE '12' END, 1, 0, 100, 100, 0, 0, 0, i, %2, 'CASH', 100, 5 FROM n")
                                     .arg(n.bills / 2)
                                     .arg(dayOf(QStringLiteral("((i / 2) % %1 + 1) % 365").arg(n.bills / 2))),
                      {n.lines});
    tx.commit();
}

platform::Connection* company(int scale, bool server) {
    return vt::benchCompany(QStringLiteral("tax"), scale, server,
                            [&](platform::Connection& c) { fill(c, kScales[scale], server); });
}

using Report = std::function<size_t(platform::Connection&)>;
const Report kReports[] = {
    [](platform::Connection& c) { return vatLines(c, Kind::Sale, QStringLiteral("S5"), kApril).size(); },
    [](platform::Connection& c) {
        fillLineTaxes(c, {Book::Sale});
        return monthlyVat(c, Kind::Sale, kYearStart).size();
    },
    [](platform::Connection& c) { return monthByHead(c, Kind::Sale, kYearStart, 4).size(); },
    [](platform::Connection& c) { return reports::gridTexts(*LoadBillWiseVAT(c, Kind::Sale, kApril).fill).size(); },
    [](platform::Connection& c) { return reports::gridTexts(*LoadDateWiseVAT(c, Kind::Purchase, kApril).fill).size(); },
    [](platform::Connection& c) {
        fillLineTaxes(c, {Book::Purchase, Book::PurchaseReturn, Book::Sale, Book::SaleReturn});
        return size_t(vatReturn(c, kApril).linesRead);
    },
};
const char* const kNames[] = {"a head's lines of a month", "monthly summary opened", "a month by head",
                              "by rate, bill-wise, a month", "by rate, day-wise, a month", "VAT return of a month"};

void BM_TaxReport(benchmark::State& state) {
    vt::runReport(state, company(int(state.range(1)), state.range(2) != 0), kReports[state.range(0)], kNames[state.range(0)]);
}
BENCHMARK(BM_TaxReport)
    ->ArgNames({"report", "scale", "server"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_TaxReportRawEngine(benchmark::State& state) {
    rawdb::replayReport(state, company(int(state.range(1)), state.range(2) != 0), kReports[state.range(0)], kNames[state.range(0)]);
}
BENCHMARK(BM_TaxReportRawEngine)
    ->ArgNames({"report", "scale", "server"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The fill of the sale lines lacking figures: every 100th sale line emptied before each run.
const QString kEmpty = QStringLiteral("UPDATE SLD SET TaxValue = NULL, TaxAmt = NULL WHERE Rec_Type = 'S' AND SRNO %1 = 0");
QString emptying(const platform::Connection& c, int scale) {
    const int every = kScales[scale].lines / 2 / kLacking;
    const QString mod = QStringLiteral("% %1").arg(std::max(1, every) * 2);
    (void)c;
    return kEmpty.arg(mod);
}

// The lines emptied, and on a server the line table then as its autovacuum keeps it: each run's
// emptying and fill leave twenty thousand row versions behind, which later runs would step over.
void emptyLines(platform::Connection& c, const QString& empty) {
    platform::execute(c, empty);
    if (c.engine() == platform::Engine::PostgreSQL) platform::execute(c, QStringLiteral("VACUUM SLD"));
}

void BM_FillLacking(benchmark::State& state) {
    platform::Connection* c = company(int(state.range(0)), state.range(1) != 0);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    const QString empty = emptying(*c, int(state.range(0)));
    long long filled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        emptyLines(*c, empty);
        filled = platform::scalar(*c, QStringLiteral("SELECT COUNT(*) FROM SLD WHERE TaxValue IS NULL OR TaxAmt IS NULL")).toLongLong();
        state.ResumeTiming();
        documents::RecalcSaleTax(*c);
    }
    state.SetLabel(QStringLiteral("%1 lines filled").arg(filled).toStdString());
}
BENCHMARK(BM_FillLacking)->ArgNames({"scale", "server"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_FillLackingRawEngine(benchmark::State& state) {
    platform::Connection* c = company(int(state.range(0)), state.range(1) != 0);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    const QString empty = emptying(*c, int(state.range(0)));
    emptyLines(*c, empty);
    std::vector<platform::RecordedStatement> statements;
    platform::recordStatements(*c, &statements);
    documents::RecalcSaleTax(*c);
    platform::recordStatements(*c, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        emptyLines(*c, empty);
        state.ResumeTiming();
        if (c->engine() == platform::Engine::SQLite) {
            rawdb::SqliteReplay raw(c->settings().file);
            raw.run(statements);
        } else {
            rawdb::PostgresReplay raw(c->settings());
            raw.run(statements);
        }
    }
    state.SetLabel(QStringLiteral("%1 statements").arg(statements.size()).toStdString());
}
BENCHMARK(BM_FillLackingRawEngine)->ArgNames({"scale", "server"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace

VT_BENCHMARK_MAIN();
