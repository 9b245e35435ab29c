// The profit reports and the daily registers at counter scale (100,000 products, 1,000,000
// batches, 1,000,000 stored lines, 100,000 sale bills with 50,000 purchases and the returns,
// 1,000,000 ledger rows), on SQLite and, with a PostgreSQL test server (VANTREL_TEST_PGHOST), on
// the server:
// - the first rows of every window: the bills of a month by profit, the register's bills, the
//   details window's sale register (target under 200 ms);
// - a month's report whole: the days' profit, the bills' and the items' profit, the trading
//   account with both valuations, the register's views, the details window's lists, the
//   one-day reports, the purchase sheet and a month's purchase bills (each under 1 s);
// - the twelve months of profit (under 2 s).
// Beside each, the raw engine running the statements the report ran, with their values, through
// the engine's own interface, reading every value of the rows it steps (within 1.5 times of raw
// SQLite, 2 times of raw PostgreSQL).
//
// Argument scale:0 is a small company (1,000 products, 10,000 batches and lines, 1,000 bills) for
// the test command's exit run; scale:1 is the counter scale.
#include <benchmark/benchmark.h>

#include <functional>

#include "company.h"
#include "main.h"
#include "platform/db.h"
#include "posting/stock.h"
#include "raw.h"
#include "reports/profit/profit.h"
#include "reports/profit/purchasereports.h"
#include "reports/profit/trading.h"
#include "reports/registers/dailyregister.h"
#include "reports/registers/onedaystock.h"
#include "reports/registers/salepurchasesheet.h"
#include "reports/sales/billlists.h"
#include "stockfill.h"

using namespace reports;
using namespace benchfill;

namespace {

constexpr int kFirstRows = 400;
const QDate kYearStart(2026, 4, 1);
const Period kNovember{QDate(2026, 11, 1), QDate(2026, 11, 30)};

// A date's text in the short-date form (dd/MM/yyyy), as a purchase booked from a sale stores its
// supplier's date.
QString shortDate(const QString& date) {
    const QString iso = QStringLiteral("CAST(%1 AS VARCHAR(10))").arg(date);
    return QStringLiteral("SUBSTR(%1, 9, 2) || '/' || SUBSTR(%1, 6, 2) || '/' || SUBSTR(%1, 1, 4)").arg(iso);
}

// The stock company, then what the profit and register reports read besides: the sale lines'
// series (their bill's) and net figures, the bills' headers in three series with their tenders,
// the purchases (a fifth booked from a sale, its supplier's date in the short-date form), the
// returns, the computers, the accounts and the ledger.
void fillBills(platform::Connection& c, const Scale& n, bool server) {
    platform::Transaction tx(c);
    const QString series = numbers(server);
    auto daysBack = [&](const QString& days) { return daysBefore(server, days); };
    const int bills = n.lines / 10;
    const QString sr = QStringLiteral("CASE (CAST(SUBSTR(BillNo, 2) AS INTEGER) % 3) WHEN 0 THEN 'A' WHEN 1 THEN 'B' ELSE 'C' END");
    platform::execute(c, QStringLiteral("UPDATE SLD SET Sr = %1, Total = Qnty * Rate, NetSRate = Rate, NetSAmt = Qnty * Rate, "
                                        "NetPRate = 8, NetPAmt = Qnty * 8 WHERE Rec_Type = 'S' AND BillNo LIKE 'S%'")
                             .arg(sr));
    platform::execute(c, QStringLiteral("UPDATE SLD SET Sr = 'P', Total = Qnty * Rate WHERE Rec_Type = 'P'"));
    platform::execute(c, series + QStringLiteral("INSERT INTO SALE (BillNo, Sr, VDate, AcNo, AcName, CustName, Mobile, SAmt, Discount, "
                                                 "TaxAmt, BAmt, AddAmt, RoundOff, CASHAMT, CARDAMT, DiscRate, InvUser) "
                                                 "SELECT 'S' || (i - 1), CASE (i - 1) % 3 WHEN 0 THEN 'A' WHEN 1 THEN 'B' ELSE 'C' END, %1, "
                                                 "'C' || (i % 1000), 'CUSTOMER ' || (i % 1000), CASE WHEN i % 2 = 0 THEN 'WALK IN' END, "
                                                 "CASE WHEN i % 3 = 0 THEN '98' || (10000000 + i) END, 100, 2, 5, 103.25, 0, "
                                                 "CASE i % 4 WHEN 0 THEN '-0.25' WHEN 1 THEN '0.25' ELSE '' END, 50, 53.25, 0, 'BOSS' FROM n")
                                     .arg(daysBack(QStringLiteral("(i - 1) % 365"))),
                      {bills});
    platform::execute(c, series + QStringLiteral("INSERT INTO PUR (Billno, Sr, VDate, PBillNo, PDate, AcName, SAmt, DiscAmt, TaxAmt, "
                                                 "Other, BAmt, Pamt_Type, DiscRate) "
                                                 "SELECT 'P' || i, 'P', %1, CASE WHEN i % 5 = 0 THEN 'S' || (i * 2) ELSE 'INV-' || i END, "
                                                 "CASE WHEN i % 5 = 0 THEN %2 ELSE CAST(%1 AS VARCHAR(10)) END, 'SUPPLIER ' || (i % 300), "
                                                 "200, 4, 10, 1, 207, 'Credit', 0 FROM n")
                                     .arg(daysBack(QStringLiteral("i % 365")), shortDate(daysBack(QStringLiteral("i % 365")))),
                      {bills / 2});
    for (const char* table : {"SALR", "PURR"})
        platform::execute(c, series + QStringLiteral("INSERT INTO %1 (BillNo, Sr, VDate, BAmt) SELECT 'R' || i, 'R', %2, 15 FROM n")
                                         .arg(QString::fromLatin1(table), daysBack(QStringLiteral("i % 365"))),
                          {bills / 20});
    for (const char* pc : {"PC1 A", "PC2 A", "PC3 B"}) {
        const QStringList p = QString::fromLatin1(pc).split(QLatin1Char(' '));
        platform::execute(c, QStringLiteral("INSERT INTO ComputerSr (ComputerName, Sr) VALUES (?, ?)"), {p[0], p[1]});
    }
    platform::execute(c, series + QStringLiteral("INSERT INTO HEAD (AcNo, AcName, MNo) SELECT 'C' || (i - 1), 'CUSTOMER ' || (i - 1), "
                                                 "'97' || (10000000 + i) FROM n"),
                      {1000});
    platform::execute(c, series + QStringLiteral("INSERT INTO LEDTBL (VNo, VDate, AcNo, VMode, DrAmt, CrAmt, VType, Sts) "
                                                 "SELECT 'V' || (i / 2 + 1), %1, 'C' || (i % 1000), CASE i % 2 WHEN 0 THEN 'D' ELSE 'C' END, "
                                                 "CASE i % 2 WHEN 0 THEN 10.5 ELSE 0 END, CASE i % 2 WHEN 0 THEN 0 ELSE 10.5 END, "
                                                 "'Receipt', 'A' FROM n")
                                     .arg(daysBack(QStringLiteral("i % 365"))),
                      {n.batches});
    tx.commit();
}

platform::Connection* company(int scale, bool server) {
    return vt::benchCompany(QStringLiteral("profit"), scale, server, [&](platform::Connection& c) {
        fill(c, kScales[scale], server);
        fillBills(c, kScales[scale], server);
        modTime::RecalcAllBatchStock(c);
    });
}

// Rows of a fill: its first `n`, as many pages as they take (all: to the end, with the totals row).
size_t rowsOf(const std::shared_ptr<Fill>& f, int n = 0) {
    if (n > 0) {
        size_t rows = 0;
        for (std::vector<QStringList> page; rows < size_t(n) && !(page = f->next(n - int(rows))).empty();) rows += page.size();
        return rows;
    }
    size_t rows = 0;
    for (std::vector<QStringList> page; !(page = f->next(2000)).empty();) rows += page.size();
    return rows + (f->totalsRow().isEmpty() ? 0 : 1);
}

using Report = std::function<size_t(platform::Connection&)>;
struct Case {
    const char* name;
    Report run;
};
const registers::PeriodTexts kTexts{QStringLiteral("01/11/2026"), QStringLiteral("30/11/2026")};
const Case kCases[] = {
    {"twelve months of profit", [](platform::Connection& c) { return profit::monthlyProfit(c, kYearStart).size(); }},
    {"a month's days of profit", [](platform::Connection& c) { return profit::dailyProfit(c, kYearStart, 11).size(); }},
    {"bills' profit, first rows",
     [](platform::Connection& c) {
         return rowsOf(profit::billProfitFill(c, kNovember, std::make_shared<std::vector<profit::BillProfit>>()), kFirstRows);
     }},
    {"bills' profit, a month",
     [](platform::Connection& c) {
         return rowsOf(profit::billProfitFill(c, kNovember, std::make_shared<std::vector<profit::BillProfit>>()));
     }},
    {"items' profit, a month", [](platform::Connection& c) { return rowsOf(profit::itemProfitFill(c, kNovember)); }},
    {"trading account, a month", [](platform::Connection& c) { return size_t(profit::tradingAccount(c, kNovember).closing != 0); }},
    {"register: series, a month", [](platform::Connection& c) { return rowsOf(registers::seriesWiseSale(c, kNovember, {}).fill); }},
    {"register: summary, a month",
     [](platform::Connection& c) { return rowsOf(registers::salePurchaseSummary(c, kNovember, kTexts).fill); }},
    {"register: bills, first rows",
     [](platform::Connection& c) { return rowsOf(registers::billWiseSale(c, kNovember, {}).fill, kFirstRows); }},
    {"register: bills, a month", [](platform::Connection& c) { return rowsOf(registers::billWiseSale(c, kNovember, {}).fill); }},
    {"register: purchases, a month",
     [](platform::Connection& c) { return rowsOf(registers::billWisePurchase(c, kNovember, 19).fill); }},
    {"register: bill series, a month",
     [](platform::Connection& c) { return rowsOf(registers::billSeriesSummary(c, kNovember, {}, 12).fill); }},
    {"details: sale register, first rows",
     [](platform::Connection& c) { return rowsOf(registers::billRegister(c, registers::Book::Sale, kNovember, {}), kFirstRows); }},
    {"details: both registers, a month",
     [](platform::Connection& c) {
         return rowsOf(registers::billRegister(c, registers::Book::Sale, kNovember, {})) +
                rowsOf(registers::billRegister(c, registers::Book::Purchase, kNovember, {}));
     }},
    {"details: both lists, a month",
     [](platform::Connection& c) {
         return rowsOf(registers::periodLines(c, registers::Book::Sale, kNovember)) +
                rowsOf(registers::periodLines(c, registers::Book::Purchase, kNovember));
     }},
    {"purchase sheet, the year", [](platform::Connection& c) { return profit::monthlyPurchase(c, kYearStart).size(); }},
    {"purchase bills of a month",
     [](platform::Connection& c) {
         return rowsOf(sales::LoadDateWiseBill(c, sales::billListMember("frmBillWisePurchase"), kYearStart, 11).fill);
     }},
    {"one-day reports",
     [](platform::Connection& c) {
         return rowsOf(registers::dailyPurchaseStock(c, kNovember)) + rowsOf(registers::dailySaleStock(c, QDate(2026, 11, 20)));
     }},
};
constexpr int kCount = int(sizeof(kCases) / sizeof(kCases[0]));

void BM_ProfitReport(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    vt::runReport(state, company(int(state.range(1)), state.range(2) != 0), c.run, c.name);
}
void BM_ProfitReportRawEngine(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    rawdb::replayReport(state, company(int(state.range(1)), state.range(2) != 0), [&](platform::Connection& k) { c.run(k); },
                        c.name, {}, true);
}
void cases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"report", "scale", "server"});
    for (int r = 0; r < kCount; ++r)
        for (int scale : {0, 1})
            for (int server : {0, 1}) b->Args({r, scale, server});
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ProfitReport)->Apply(cases);
BENCHMARK(BM_ProfitReportRawEngine)->Apply(cases);

}  // namespace

VT_BENCHMARK_MAIN();
