// The sale and purchase reports at counter scale (100,000 products, 1,000,000 batches and lines,
// 100,000 sale bills with their salesmen and customers, 50,000 vouchers), on SQLite and, with a
// PostgreSQL test server (VANTREL_TEST_PGHOST), on the server:
// - the monthly sale sheet, a month's bill list, an item's months and its lines of a month, and
//   each period report of one month, whole (target under 1 s; first rows under 200 ms);
// - the item-wise totals over every date (under 2 s);
// - the date-wise sale of a whole year (under 1 s).
// Beside each, the raw engine running the statements the report ran, with their values, through
// the engine's own interface, reading every value of the rows it steps (within 1.5 times of raw
// SQLite, 2 times of raw PostgreSQL).
//
// Argument scale:0 is a small company for the test command's exit run; scale:1 is the counter scale.
#include <benchmark/benchmark.h>

#include <functional>

#include "company.h"
#include "main.h"
#include "platform/db.h"
#include "raw.h"
#include "reports/sales/billlists.h"
#include "reports/sales/itemwise.h"
#include "reports/sales/loyalty.h"
#include "reports/sales/monthlysale.h"
#include "reports/sales/periodsales.h"
#include "stockfill.h"

using namespace reports;
using namespace reports::sales;

namespace {

const QDate kYearStart(2026, 4, 1);
const Period kMonth{QDate(2026, 11, 1), QDate(2026, 11, 30)};
const Period kYear{QDate(2025, 12, 16), QDate(2026, 12, 15)};

// The stock company of the stock reports, and its sale side: a bill for every bill number its
// lines carry, dated over the year, of ten salesmen and a thousand customers; makers on the
// products; vouchers on the bills; proforma lines.
void fill(platform::Connection& c, int scale, bool server) {
    const benchfill::Scale& n = benchfill::kScales[scale];
    benchfill::fill(c, n, server);
    const int bills = scale == 0 ? 1000 : benchfill::kBills;
    platform::Transaction tx(c);
    const QString series = server ? QStringLiteral("WITH n(i) AS (SELECT generate_series(0, ? - 1)) ")
                                  : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) ");
    auto daysBack = [&](const QString& days) {
        return server ? QStringLiteral("(DATE '2026-12-15' - CAST(%1 AS INTEGER))").arg(days)
                      : QStringLiteral("date('2026-12-15', '-' || (%1) || ' days')").arg(days);
    };
    platform::execute(c, series + QStringLiteral("INSERT INTO SALE (BillNo, VDate, AcNo, AcName, SMan, Pamt_Type, SAmt, Discount, TaxAmt, "
                                                 "BAmt, CustName, Mobile) SELECT 'S' || i, %1, 'C' || (i % 1000), 'CUSTOMER ' || (i % 1000), "
                                                 "'M' || (i % 10), CASE i % 3 WHEN 0 THEN 'Credit' ELSE 'Cash' END, 100, 1, 5, 104, "
                                                 "'NAME', '9000' FROM n")
                                      .arg(daysBack(QStringLiteral("i % 365"))),
                      {bills});
    platform::execute(c, series + QStringLiteral("INSERT INTO HEAD (AcNo, AcName, AcType) SELECT 'C' || i, 'CUSTOMER ' || i, 'C' FROM n"),
                      {1000});
    platform::execute(c, series + QStringLiteral("INSERT INTO SMAN (SCode, SName) SELECT 'M' || i, 'SALESMAN' FROM n"), {10});
    platform::execute(c, QStringLiteral("UPDATE PRODUCT SET Company = 'MAKER ' || IGroup"));
    platform::execute(c, series + QStringLiteral("INSERT INTO VOUCHERS (BILLNO, VDATE, VOUCHERTYPE, VOUCHERNO, VOUCHERNAME, VOUCHERAMT) "
                                                 "SELECT 'S' || (i * 2 % %1), %2, CASE i % 2 WHEN 0 THEN 'LOYAL' ELSE 'GIFT' END, 'V' || i, "
                                                 "'GOLD', 10 FROM n")
                                      .arg(bills)
                                      .arg(daysBack(QStringLiteral("i % 365"))),
                      {bills / 2});
    platform::execute(c, series + QStringLiteral("INSERT INTO SLD (BillNo, ICode, IName, Rec_Type, Qnty, Rate, Total, VDate, AcName) "
                                                 "SELECT 'Q' || (i % 2000), 'I' || (i % %1 + 1), 'ITEM', 'M', 1, 10, 10, %2, 'CASH' FROM n")
                                      .arg(n.items)
                                      .arg(daysBack(QStringLiteral("i % 365"))),
                      {n.lines / 50});
    tx.commit();
}

platform::Connection* company(int scale, bool server) {
    return vt::benchCompany(QStringLiteral("salereports"), scale, server,
                            [&](platform::Connection& c) { fill(c, scale, server); });
}

size_t rowsOf(const std::shared_ptr<Fill>& f) {
    size_t n = 0;
    for (auto page = f->next(2000); !page.empty(); page = f->next(2000)) n += page.size();
    return n;
}

using Report = std::function<size_t(platform::Connection&)>;
struct Case {
    const char* name;
    Report run;
};
const Case kCases[] = {
    {"the monthly sale sheet", [](platform::Connection& c) { return rowsOf(monthSheetFill(monthlySale(c, kYearStart))); }},
    {"a month's bills",
     [](platform::Connection& c) { return rowsOf(LoadDateWiseBill(c, billListMember("frmBillWiseSale"), kYearStart, 11).fill); }},
    {"item-wise totals, every date", [](platform::Connection& c) { return rowsOf(itemWiseTotals(c, Book::Sale, {})); }},
    {"an item's months", [](platform::Connection& c) { return rowsOf(itemMonthlyFill(itemMonthly(c, Book::Sale, QStringLiteral("I7"), kYearStart))); }},
    {"an item's lines of a month",
     [](platform::Connection& c) { return rowsOf(linesFill(itemLinesOfMonth(c, Book::Sale, QStringLiteral("I7"), kYearStart, 11), 5500)); }},
    {"proforma lines of a month", [](platform::Connection& c) { return rowsOf(linesFill(proformaLines(c, Book::Sale, kMonth), 5100)); }},
    {"every salesman's lines of a month", [](platform::Connection& c) { return rowsOf(salesmanLines(c, {kMonth, {}}, 10)); }},
    {"a salesman's bills of a month", [](platform::Connection& c) { return rowsOf(salesmanBills(c, {kMonth, QStringLiteral("M3")})); }},
    {"a maker's lines of a month", [](platform::Connection& c) { return rowsOf(groupLines(c, Grouping::Company, kMonth, QStringLiteral("MAKER G3"))); }},
    {"category item totals of a month", [](platform::Connection& c) { return rowsOf(groupItemTotals(c, Grouping::Category, kMonth, {})); }},
    {"product sale lines of a month", [](platform::Connection& c) { return rowsOf(productSaleLines(c, kMonth, {})); }},
    {"product purchase lines of a month", [](platform::Connection& c) { return rowsOf(productPurchaseLines(c, kMonth, {})); }},
    {"product purchase totals of a month", [](platform::Connection& c) { return rowsOf(productItemTotals(c, Book::Purchase, kMonth, {})); }},
    {"a customer's bills of a month", [](platform::Connection& c) { return rowsOf(customerBills(c, kMonth, QStringLiteral("CUSTOMER 7"), 10)); }},
    {"a customer's items of a month", [](platform::Connection& c) { return rowsOf(customerItems(c, kMonth, QStringLiteral("CUSTOMER 7"), 10)); }},
    {"every customer's bills of a month", [](platform::Connection& c) { return rowsOf(customerBills(c, kMonth, {}, 10)); }},
    {"the date-wise sale of a year", [](platform::Connection& c) { return rowsOf(dateWiseSale(c, kYear, false).fill); }},
    {"the loyalty vouchers of a month", [](platform::Connection& c) { return rowsOf(loyaltyVouchers(c, kMonth, {}, 12)); }},
};
constexpr int kCaseCount = int(sizeof(kCases) / sizeof(kCases[0]));

void BM_SaleReport(benchmark::State& state) {
    const Case& k = kCases[state.range(0)];
    vt::runReport(state, company(int(state.range(1)), state.range(2) != 0), k.run, k.name);
}

void BM_SaleReportRawEngine(benchmark::State& state) {
    const Case& k = kCases[state.range(0)];
    rawdb::replayReport(state, company(int(state.range(1)), state.range(2) != 0), [&](platform::Connection& c) { k.run(c); }, k.name,
                        {}, true);
}

void cases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"report", "scale", "server"});
    for (int r = 0; r < kCaseCount; ++r)
        for (int scale : {0, 1})
            for (int server : {0, 1}) b->Args({r, scale, server});
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_SaleReport)->Apply(cases);
BENCHMARK(BM_SaleReportRawEngine)->Apply(cases);

}  // namespace

VT_BENCHMARK_MAIN();
