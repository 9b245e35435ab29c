// The figures of the sale and purchase reports on both engines, each view's grid compared whole
// with rows worked out by hand: the months of the financial year (last year's bills out), the
// bill lists with their own series, the item road, the proforma lines, and the period reports
// as a table of view x choice x dates.
#include <gtest/gtest.h>

#include <functional>

#include "reports/sales/billlists.h"
#include "reports/sales/itemwise.h"
#include "reports/sales/loyalty.h"
#include "reports/sales/monthlysale.h"
#include "reports/sales/periodsales.h"
#include "sales_support.h"

using namespace reports;
using namespace reports::sales;
using namespace salestest;

namespace {

// The first day of the financial year. Months 4 to 12 fall in 2026 and months 1 to 3 in 2027, so
// loading month 3 with this value has to find the bill of 31 March 2027.
const QDate kYear(2026, 4, 1);
// Both end days belong to a Period. The expected rows depend on it, because April's first bill is
// dated the 1st and its last the 30th.
const Period kApril{QDate(2026, 4, 1), QDate(2026, 4, 30)};

// The parameterised fixture behind the three tests below. TEST_P runs each body once per parameter
// value, so the same expected rows must come out whichever engine answered. Sort order, rounding
// and the treatment of nulls therefore have to agree between the engines.
class SaleFigures : public SaleData<> {};

// Turns literals into the amounts column of the month sheet. The caller reads it by position
// beside financialMonthOrder(), so it must hold exactly twelve entries, April first and March
// last, with an empty string for a month that shows nothing.
QStringList months(std::initializer_list<const char*> amounts) {
    QStringList out;
    for (const char* a : amounts) out << s(a);
    return out;
}

// Checks one set of bills at two levels, first summed by month and then listed one by one. The
// April sum of 357.00 is the sum of the three April bills in the cases below: 105.00 + 199.50 +
// 52.50.
TEST_P(SaleFigures, TheMonthsOfTheFinancialYearAndTheirBills) {
    // The yearly figures are loaded once and feed both the grid and the chart, so a difference
    // between those two comes from the presentation and not from the query.
    const auto year = monthlySale(AccLib::gConn, kYear);
    Rows want{row({"Month", "Amount"})};
    // A month that sums to zero is blank in the grid, but a negative one is still shown: June's
    // -2.00 must not be swallowed by the rule that hides zeros.
    const QStringList amounts = months({"357.00", "0.50", "-2.00", "", "", "", "", "", "", "", "", "40.40"});
    // financialMonthOrder() holds calendar month numbers, so position 0 gives April and position
    // 11 gives March. Running over 1 to 12 directly would pair the names with the wrong amounts.
    for (int i = 0; i < 12; ++i) want.push_back({AccLib::MonthName(financialMonthOrder()[size_t(i)]), amounts[i]});
    // 357.00 + 0.50 - 2.00 + 40.40 = 395.90, so the negative month lowers the total.
    want.push_back(row({"Total :", "395.90"}));
    EXPECT_EQ(shown(monthSheetFill(year), 1, 2), want);
    // The chart gets twelve plain numbers without the total row, and the months that are blank in
    // the grid are 0 here, so every point keeps its place on the month axis.
    EXPECT_EQ(chartFigures(year), (std::vector<double>{357, 0.5, -2, 0, 0, 0, 0, 0, 0, 0, 0, 40.4}));
    // The year before: April 2025's bill alone.
    EXPECT_EQ(monthlySale(AccLib::gConn, QDate(2025, 4, 1)).front().amount, 300.0);

    // The same member description is handed to both loaders, by month and by date range, so all
    // the cases below share one column layout. The lambdas capture it by reference, which holds
    // because they run within this function.
    const BillListMember& m = billListMember("frmBillWiseSale");
    const Rows head{row({"BillNo", "Date", "Customer", "Mode", "Amount"})};
    // One row of the table of loads. The load is kept as a function and runs inside the loop, so a
    // wrong result is reported under its own case text.
    struct Case {
        const char* what;
        std::function<BillList()> load;
        // Only the bills themselves. The loop adds the heading before them and the blank row after
        // them, so an empty list here still expects a grid of two rows.
        Rows rows;
        // One series per bill, in the order of the rows. The bill number alone does not identify a
        // bill: April has two numbered 1, one in S and one in T, and a drill-down that ignored the
        // series could open the wrong one.
        std::vector<const char*> series;
    } cases[] = {
        {"April, by date, each bill in its own series",
         [&] { return LoadDateWiseBill(AccLib::gConn, m, kYear, 4); },
         {row({"1", "01-Apr-2026", "RAVI", "Cash", "105.00"}), row({"1", "15-Apr-2026", "ANU", "Cash", "199.50"}),
          row({"2", "30-Apr-2026", "CASH", "Credit", "52.50"})},
         {"S", "T", "S"}},
        {"March is of the next calendar year", [&] { return LoadDateWiseBill(AccLib::gConn, m, kYear, 3); },
         {row({"4", "31-Mar-2027", "RAVI", "Credit", "40.40"})}, {"S"}},
        {"the total row's month 0", [&] { return LoadDateWiseBill(AccLib::gConn, m, kYear, 0); }, {}, {}},
        {"a range across two years, both end days in",
         [&] { return LoadDateWise(AccLib::gConn, m, {QDate(2025, 4, 10), QDate(2026, 4, 1)}); },
         {row({"3", "10-Apr-2025", "RAVI", "Cash", "300.00"}), row({"1", "01-Apr-2026", "RAVI", "Cash", "105.00"})},
         {"S", "S"}},
        {"a range that ends before it starts", [&] { return LoadDateWise(AccLib::gConn, m, {QDate(2026, 5, 1), QDate(2026, 4, 1)}); },
         {}, {}},
    };
    for (const Case& c : cases) {
        const BillList list = c.load();
        // A copy of the heading for each case. Appending to head itself would carry the rows of
        // one case into the next.
        Rows want = head;
        want.insert(want.end(), c.rows.begin(), c.rows.end());
        // The list ends in one blank row with no bill behind it. The bills vector has no entry for
        // it, so a row number must be checked against that vector before it is used to open a
        // bill.
        want.push_back(QStringList(5, QString()));
        EXPECT_EQ(shown(list.fill, 1, 5), want) << c.what;
        // An ASSERT and not an EXPECT, because the next loop indexes list.bills by the expected
        // count. A shorter list would be read past its end. A failure here leaves the test body,
        // so later cases do not run.
        ASSERT_EQ(list.bills.size(), c.series.size()) << c.what;
        for (size_t i = 0; i < c.series.size(); ++i) EXPECT_EQ(list.bills[i].series, s(c.series[i])) << c.what;
    }
    // The stored mode is compared with the blanks around it removed and without regard to case,
    // and two spellings mean cash: the full word and the single letter P.
    for (const char* cash : {"Cash", "cash", " P ", "p"}) EXPECT_EQ(payMode(s(cash)), s("Cash")) << cash;
    // Everything else counts as credit, a null value included. The lone C matters: it also begins
    // the word Cash, so matching on a prefix would turn these rows into cash.
    for (const QVariant& credit : {QVariant(s("Credit")), QVariant(s("CreditCard")), QVariant(s("C")), QVariant()})
        EXPECT_EQ(payMode(credit), s("Credit"));
}

// Follows one item down the levels: totals per item, the months of one item, the lines of a month
// or range. I1 sells 12 in all, of which 8 belong to this year; the other 4 are last April's bill,
// which the totals take in and the months leave out.
TEST_P(SaleFigures, TheItemRoadOfEitherBook) {
    struct Totals {
        const char* what;
        Book book;
        // The text as typed in the search box, matched as a prefix of the item name without regard
        // to case. Blanks alone list every item, yet a blank before a letter is part of the
        // prefix, so " B" does not find BREAD. An underscore stands for any one character, so "_A"
        // finds CAKE.
        const char* filter;
        // The whole grid, heading and total included, unlike the bill cases above. The total row
        // is there even when no item matches, and it shows a whole number: 12 + 0 + 2 + 2.5 is
        // 16.5 and appears as 17, while the LOOSE row keeps its 2.5.
        Rows rows;
    } totals[] = {
        {"every sale line of any date, in name order", Book::Sale, "  ",
         {row({"Item Code", "Item Name", "Sale Qty"}), row({"I1", "APPLE", "12"}), row({"I2", "BREAD", "0"}),
          row({"I3", "CAKE", "2"}), row({"X9", "LOOSE", "2.5"}), row({"", "Total :", "17"})}},
        {"a name prefix", Book::Sale, "b", {row({"Item Code", "Item Name", "Sale Qty"}), row({"I2", "BREAD", "0"}), row({"", "Total :", "0"})}},
        {"typed wildcards act", Book::Sale, "_A",
         {row({"Item Code", "Item Name", "Sale Qty"}), row({"I3", "CAKE", "2"}), row({"", "Total :", "2"})}},
        {"leading blanks are kept", Book::Sale, " B", {row({"Item Code", "Item Name", "Sale Qty"}), row({"", "Total :", "0"})}},
        {"the purchase book", Book::Purchase, "",
         {row({"Item Code", "Item Name", "Purchase Qty"}), row({"I1", "APPLE", "10"}), row({"I2", "BREAD", "3"}),
          row({"", "Total :", "13"})}},
    };
    for (const Totals& t : totals) EXPECT_EQ(shown(itemWiseTotals(AccLib::gConn, t.book, s(t.filter)), 1, 3), t.rows) << t.what;

    // One item's months: April holds two bills of this year, last year's April stays out.
    const auto apple = itemMonthly(AccLib::gConn, Book::Sale, s("I1"), kYear);
    Rows want{row({"Month", "Qty", "Net Amount"})};
    // Each month starts with blank quantity and amount, and the two months with sales are then
    // overwritten. A month without sales keeps its row.
    for (int m : financialMonthOrder()) want.push_back({AccLib::MonthName(m), {}, {}});
    // Row 0 is the heading, so April is row 1 and March row 12. April adds the lines of both bills
    // numbered 1: 2 + 5 = 7 and 21.00 + 52.50 = 73.50.
    want[1] = row({"April", "7", "73.50"});
    want[12] = row({"March", "1", "13.00"});
    // The total adds March 2027 to April: 7 + 1 = 8 and 73.50 + 13.00 = 86.50.
    want.push_back(row({"Total :", "8", "86.50"}));
    EXPECT_EQ(shown(itemMonthlyFill(apple), 1, 3), want);
    // The item chart draws quantities, where the chart of the month sheet draws amounts.
    EXPECT_EQ(itemChartFigures(apple), (std::vector<double>{7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    const auto bought = itemMonthly(AccLib::gConn, Book::Purchase, s("I1"), kYear);
    // The loaded months have no heading in front, so April is index 0 here although it is row 1 in
    // the grid.
    EXPECT_EQ(bought[0].qty, 10.0);
    EXPECT_EQ(bought[0].amount, 1000.0);  // the purchase line's Total

    // Its lines: a month by date, a sale range by bill number, with each line's own series.
    struct Lines {
        const char* what;
        // Unlike the loads of the bill cases, these queries run while the table is being built,
        // before the first comparison, and each case holds a finished result.
        std::vector<ListedLine> lines;
        // The order differs between the loads. The sale range puts bill 3 of April 2025 after both
        // bills 1 of April 2026, because the number decides and not the date.
        Rows rows;
        // The series of each line's own bill, kept beside the line because the grid has no column
        // for it. The drill-down needs it together with the number.
        std::vector<const char*> series;
    } lines[] = {
        {"April's sale lines by date", itemLinesOfMonth(AccLib::gConn, Book::Sale, s("I1"), kYear, 4),
         {row({"1", "01-Apr-2026", "RAVI", "2", "10.50", "21.00"}), row({"1", "15-Apr-2026", "ANU", "5", "", "52.50"})},
         {"S", "T"}},
        {"month 0", itemLinesOfMonth(AccLib::gConn, Book::Sale, s("I1"), kYear, 0), {}, {}},
        {"a sale range by bill number", itemLinesOfPeriod(AccLib::gConn, Book::Sale, s("I1"), {QDate(2025, 4, 10), QDate(2027, 3, 31)}),
         {row({"1", "01-Apr-2026", "RAVI", "2", "10.50", "21.00"}), row({"1", "15-Apr-2026", "ANU", "5", "", "52.50"}),
          row({"3", "10-Apr-2025", "RAVI", "4", "", "40.00"}), row({"4", "31-Mar-2027", "RAVI", "1", "", "13.00"})},
         {"S", "T", "S", "S"}},
        {"purchase lines show Rate and Total", itemLinesOfPeriod(AccLib::gConn, Book::Purchase, s("I1"), kApril),
         {row({"P1", "10-Apr-2026", "SUPPLIER", "10", "100.00", "1000.00"})}, {"P"}},
        {"the proforma invoices' kind, a conversion's line too", proformaLines(AccLib::gConn, Book::Sale, kApril),
         {row({"7", "05-Apr-2026", "RAVI", "2", "15.00", "30.00"}), row({"PKT1", "06-Apr-2026", "", "1", "10.00", "10.00"})},
         {"S", ""}},
        {"the proforma purchases' kind", proformaLines(AccLib::gConn, Book::Purchase, kApril),
         {row({"PKT1", "06-Apr-2026", "", "1", "", ""}), row({"8", "07-Apr-2026", "SUPPLIER", "1", "50.00", "50.00"})},
         {"", "P"}},
    };
    for (const Lines& l : lines) {
        Rows want{row({"BillNo", "Date", "Customer", "Qty", "Net Rate", "Net Amount"})};
        want.insert(want.end(), l.rows.begin(), l.rows.end());
        // As in the bill lists, a blank row closes the grid even when there are no lines, and it
        // has no entry in the vector of lines.
        want.push_back(QStringList(6, QString()));
        EXPECT_EQ(shown(linesFill(l.lines, 5500), 1, 6), want) << l.what;
        // Stops the test before the loop below could read past the end of a shorter list.
        ASSERT_EQ(l.lines.size(), l.series.size()) << l.what;
        for (size_t i = 0; i < l.series.size(); ++i) EXPECT_EQ(l.lines[i].series, s(l.series[i])) << l.what;
    }
    EXPECT_TRUE(proformaExists(AccLib::gConn, Book::Sale, s("7")));
    // PKT1 does appear among the sale book's proforma lines above, but it comes from a conversion
    // and is no proforma invoice. Being listed is therefore not enough to open a window, and the
    // number has to be looked up first.
    EXPECT_FALSE(proformaExists(AccLib::gConn, Book::Sale, s("PKT1")));
    EXPECT_FALSE(proformaExists(AccLib::gConn, Book::Sale, s("8")));  // a proforma purchase's number
    // The same number 8 is refused for the sale book and found for the purchase book, so the
    // lookup must be told which book the line came from.
    EXPECT_TRUE(proformaExists(AccLib::gConn, Book::Purchase, s("8")));
}

// Each case names a view, its choice and its dates and gives the whole expected grid. The views
// differ in small ways that the rows pin down, such as whether a spacer stands before the total,
// so one view's rows can't be taken as a pattern for another.
TEST_P(SaleFigures, ThePeriodReportsAsATableOfViewsChoicesAndDates) {
    platform::Connection& c = AccLib::gConn;
    const QStringList lineHead = row({"BillNo", "Date", "Product Name", "Qty", "Rate", "Amount"});
    const QStringList itemHead = row({"ICode", "Product Name", "Qty", "Avg.Rate", "Amount"});
    const QStringList none;
    struct Case {
        const char* what;
        // Built only when the loop reaches the case. The lambdas hold the connection by reference
        // and must not outlive this function.
        std::function<std::shared_ptr<Fill>()> view;
        // First and last column to compare, both included. Column 0 lies outside every range here.
        int from, to;
        // Totals follow what the view shows. In the category's lines CAKE appears twice at 10.00,
        // so with BREAD's 13.00 the total is 33.00. The item totals add the unrounded amounts
        // first, giving CAKE 20.01 and a total of 33.01. Both figures are expected, so a shared
        // rounding step would break one of them.
        Rows rows;
        // The grid's full column count, column 0 included, so columns 1 to 7 make 8. Some views
        // declare more columns than are compared. A case that left the count out would be checked
        // against -1.
        int cols = -1;
    } cases[] = {
        {"every salesman's lines, bills by date: the lines of each bill's own series", [&] { return salesmanLines(c, {kApril, s(" ")}, 10); }, 1, 6,
         {lineHead, row({"1", "01-Apr-2026", "APPLE", "2", "10.00", "20.00"}), row({"1", "01-Apr-2026", "BREAD", "1", "13.00", "13.00"}),
          row({"1", "15-Apr-2026", "APPLE", "5", "10.50", "52.50"}), row({"2", "30-Apr-2026", "CAKE", "1", "10.00", "10.00"}),
          row({"2", "30-Apr-2026", "CAKE", "1", "10.00", "10.00"}), row({"2", "30-Apr-2026", "LOOSE", "2.5", "", ""}),
          row({"", "", "Total", "12.5", "", "105.50"})},
         10},
        {"one salesman; a grid of 8 columns keeps them", [&] { return salesmanLines(c, {kApril, s("A1")}, 8); }, 1, 6,
         {lineHead, row({"1", "01-Apr-2026", "APPLE", "2", "10.00", "20.00"}), row({"1", "01-Apr-2026", "BREAD", "1", "13.00", "13.00"}),
          row({"1", "15-Apr-2026", "APPLE", "5", "10.50", "52.50"}), row({"", "", "Total", "8", "", "85.50"})},
         8},
        {"a salesman no bill carries", [&] { return salesmanLines(c, {kApril, s("ZZ")}, 10); }, 1, 6,
         {lineHead, row({"", "", "Total", "0", "", "0.00"})}, 10},
        {"bill by bill, a spacer and the shown amounts' totals", [&] { return salesmanBills(c, {kApril, {}}); }, 1, 7,
         {row({"BillNo", "Date", "Customer", "STotal", "Discount", "Tax Amt", "Amount"}),
          row({"1", "01-Apr-2026", "RAVI", "100.00", "0.00", "5.00", "105.00"}),
          row({"1", "15-Apr-2026", "ANU", "200.00", "10.00", "9.50", "199.50"}), row({"2", "30-Apr-2026", "CASH", "50.00", "", "", "52.50"}),
          QStringList(7, QString()), row({"", "", "Total", "350.00", "10.00", "14.50", "357.00"})},
         8},
        {"a maker's lines: the line's own name, lines of other makers out", [&] { return groupLines(c, Grouping::Company, kApril, s("ACME")); }, 1, 6,
         {lineHead, row({"1", "01-Apr-2026", "APPLE", "2", "10.00", "20.00"}), row({"1", "15-Apr-2026", "APPLE", "5", "10.50", "52.50"}),
          QStringList(6, QString()), row({"", "", "Total", "7", "", "72.50"})},
         9},
        {"a category's lines round each line, 20.00", [&] { return groupLines(c, Grouping::Category, kApril, s("BAKERY")); }, 1, 6,
         {lineHead, row({"1", "01-Apr-2026", "BREAD", "1", "13.00", "13.00"}), row({"2", "30-Apr-2026", "CAKE", "1", "10.00", "10.00"}),
          row({"2", "30-Apr-2026", "CAKE", "1", "10.00", "10.00"}), QStringList(6, QString()), row({"", "", "Total", "3", "", "33.00"})},
         8},
        {"no maker chosen: a line without product row too", [&] { return groupLines(c, Grouping::Company, {QDate(2026, 4, 30), QDate(2026, 4, 30)}, s("  ")); },
         1, 6,
         {lineHead, row({"2", "30-Apr-2026", "CAKE", "1", "10.00", "10.00"}), row({"2", "30-Apr-2026", "CAKE", "1", "10.00", "10.00"}),
          row({"2", "30-Apr-2026", "LOOSE", "2.5", "", ""}), QStringList(6, QString()), row({"", "", "Total", "4.5", "", "20.00"})},
         9},
        {"the item totals of a category: the exact amount, 20.01", [&] { return groupItemTotals(c, Grouping::Category, kApril, s("BAKERY")); }, 1, 5,
         {itemHead, row({"I2", "BREAD", "1", "13.00", "13.00"}), row({"I3", "CAKE", "2", "10.00", "20.01"}), row({"", "Total", "3", "", "33.01"})},
         8},
        {"5 at 10.50 for 52.50", [&] { return groupItemTotals(c, Grouping::Company, {QDate(2026, 4, 15), QDate(2026, 4, 15)}, s("ACME")); }, 1, 5,
         {itemHead, row({"I1", "APPLE", "5", "10.50", "52.50"}), row({"", "Total", "5", "", "52.50"})}, 8},
        {"an item whose quantity is not above 0 is out of the rows and of the totals",
         [&] { return groupItemTotals(c, Grouping::Company, {QDate(2026, 5, 1), QDate(2026, 5, 31)}, {}); }, 1, 5,
         {itemHead, row({"", "Total", "0", "", "0.00"})}, 8},
        {"a product's sale lines in bill-number order with their own bill's customer",
         [&] { return productSaleLines(c, kApril, s("APPLE")); }, 1, 10,
         {row({"BillNo", "Date", "ICODE", "IName", "Barcode", "CUSTOMER", "Mobile", "Qty", "Rate", "Amount"}),
          row({"1", "01-Apr-2026", "I1", "APPLE", "9000001", "RAVI K", "900", "2", "10.00", "20.00"}),
          row({"1", "15-Apr-2026", "I1", "APPLE", "", "", "", "5", "10.50", "52.50"}), QStringList(10, QString()),
          row({"", "", "Total", "", "", "", "", "7", "", "72.50"})},
         15},
        {"a product name no line has", [&] { return productSaleLines(c, kApril, s("APPLES")); }, 1, 10,
         {row({"BillNo", "Date", "ICODE", "IName", "Barcode", "CUSTOMER", "Mobile", "Qty", "Rate", "Amount"}), QStringList(10, QString()),
          row({"", "", "Total", "", "", "", "", "0", "", "0.00"})},
         15},
        {"the purchase lines worked out", [&] { return productPurchaseLines(c, kApril, {}); }, 1, 14,
         {row({"BillNo", "Date", "ICODE", "IName", "BarCode", "Qty", "Rate", "Amount", "Disc%", "Disc@", "NTotal", "VAT%", "VAT Amt",
               "Net Amount"}),
          row({"P1", "10-Apr-2026", "I1", "APPLE", "9000002", "10", "100.00", "1000.00", "5.00 DiscRs: 20", "2.00", "911.40", "5.00",
               "45.57", "956.97"}),
          row({"P2", "12-Apr-2026", "I2", "BREAD", "", "3", "10.00", "30.00", "", "", "30.00", "0.00", "0.00", "30.00"}),
          QStringList(14, QString()), row({"", "", "Total", "", "", "13", "", "1030.00", "", "", "941.40", "", "45.57", "986.97"})},
         15},
        {"a product's purchase totals", [&] { return productItemTotals(c, Book::Purchase, kApril, {}); }, 1, 5,
         {itemHead, row({"I1", "APPLE", "10", "100.00", "1000.00"}), row({"I2", "BREAD", "3", "10.00", "30.00"}),
          row({"", "Total", "13", "", "1030.00"})},
         8},
        {"a product whose quantity is not above 0", [&] { return productItemTotals(c, Book::Sale, {QDate(2026, 5, 1), QDate(2026, 5, 31)}, s("BREAD")); },
         1, 5, {itemHead, row({"", "Total", "0", "", "0.00"})}, 8},
        {"a product per customer and day", [&] { return productCustomers(c, kApril, s("APPLE")); }, 1, 4,
         {row({"CODE", "NAME", "QTY", "FREE"}), row({"C1", "RAVI", "2", "1"}), row({"C2", "ANU", "5", ""}), QStringList(4, QString()),
          row({"", "Total", "7", "1"})},
         5},
        {"a name no product has", [&] { return productCustomers(c, kApril, s("GRAPES")); }, 1, 4,
         {row({"CODE", "NAME", "QTY", "FREE"}), QStringList(4, QString()), row({"", "Total", "0", "0"})}, 5},
        {"every customer's bills", [&] { return customerBills(c, kApril, {}, 10); }, 1, 5,
         {row({"BillNo", "Date", "Customer", "Mode", "Amount"}), row({"1", "01-Apr-2026", "RAVI", "Cash", "105.00"}),
          row({"1", "15-Apr-2026", "ANU", "Cash", "199.50"}), row({"2", "30-Apr-2026", "CASH", "Credit", "52.50"}),
          row({"", "", "Total:", "", "357.00"})},
         10},
        {"one customer's bills", [&] { return customerBills(c, {kYear, QDate(2027, 3, 31)}, s("RAVI"), 10); }, 1, 5,
         {row({"BillNo", "Date", "Customer", "Mode", "Amount"}), row({"1", "01-Apr-2026", "RAVI", "Cash", "105.00"}),
          row({"4", "31-Mar-2027", "RAVI", "Credit", "40.40"}), row({"", "", "Total:", "", "145.40"})},
         10},
        {"a name no account bears lists no bill, not the walk-in bills", [&] { return customerBills(c, kApril, s("GHOST"), 10); }, 1, 5,
         {row({"BillNo", "Date", "Customer", "Mode", "Amount"}), row({"", "", "Total:", "", "0.00"})}, 10},
        {"a customer's items: amount over quantity, 11.00", [&] { return customerItems(c, {kYear, QDate(2027, 3, 31)}, s("RAVI"), 10); }, 1, 5,
         {itemHead, row({"I1", "APPLE", "3", "11.00", "33.00"}), row({"I2", "BREAD", "1", "13.00", "13.00"}), row({"", "Total", "4", "", "46.00"})},
         10},
        {"no account of that name", [&] { return customerItems(c, kApril, s("GHOST"), 10); }, 1, 5,
         {itemHead, row({"", "Total", "0", "", "0.00"})}, 10},
        {"the days with a sale above 0", [&] { return dateWiseSale(c, {QDate(2026, 4, 29), QDate(2026, 6, 1)}, false).fill; }, 1, 2,
         {row({"Date", "Amount"}), row({"30-Apr-2026", "52.50"}), row({"02-May-2026", "0.50"}), row({"Total ", "53.00"})}, 4},
        {"every day with Print Nill date, a day below 0 too", [&] { return dateWiseSale(c, {QDate(2026, 5, 31), QDate(2026, 6, 1)}, true).fill; }, 1, 2,
         {row({"Date", "Amount"}), row({"31-May-2026", "0.00"}), row({"01-Jun-2026", "-2.00"}), row({"Total ", "-2.00"})}, 4},
        {"vouchers of the period by id with their bill: two on one bill count it twice", [&] { return loyaltyVouchers(c, kApril, {}, 12); }, 1,
         11,
         {row({"ID", "BILLNO", "DATE", "LOYALTY", "LOYALTY NO", "LOYALTY NAME", "LOYALTY AMOUNT", "ACNO", "ACNAME", "MOBILE", "BILL AMOUNT"}),
          row({"1", "2", "30-Apr-2026", "LOYAL", "V1", "GOLD", "10", "", "CASH", "", "52.5"}),
          row({"2", "2", "30-Apr-2026", "GIFT", "V2", "FESTIVE", "5.5", "", "CASH", "", "52.5"}),
          row({"", "", "", "", "", "TOTAL", "15.50", "", "", "", "105.00"})},
         12},
        {"a voucher type prefix", [&] { return loyaltyVouchers(c, {kYear, QDate(2026, 5, 31)}, s("loyal"), 12); }, 1, 11,
         {row({"ID", "BILLNO", "DATE", "LOYALTY", "LOYALTY NO", "LOYALTY NAME", "LOYALTY AMOUNT", "ACNO", "ACNAME", "MOBILE", "BILL AMOUNT"}),
          row({"1", "2", "30-Apr-2026", "LOYAL", "V1", "GOLD", "10", "", "CASH", "", "52.5"}),
          row({"4", "5", "02-May-2026", "LOYALTY", "V4", "SILVER", "0.5", "", "WALK IN", "", "0.5"}),
          row({"", "", "", "", "", "TOTAL", "10.50", "", "", "", "53.00"})},
         12},
    };
    for (const Case& k : cases) {
        const auto fill = k.view();
        // Checked apart from the cells, because a wrong number of columns beyond the compared
        // range would not show in the rows. The salesman, customer and voucher views take the
        // count from their caller and must keep it, whether 8, 10 or 12.
        EXPECT_EQ(fill->definition().cols, k.cols) << k.what;
        EXPECT_EQ(shown(fill, k.from, k.to), k.rows) << k.what;
    }

    // The date-wise progress: D + 2 for a span of 2 days or more, else 2; a step per day walked.
    struct Progress {
        QDate from, upto;
        // The maximum comes from the distance between the dates and days from the dates walked,
        // both ends included. From 30 April to 2 May the distance is 2, so the maximum is 4 and
        // the steps are 3. The steps never exceed the maximum, and a range that ends before it
        // starts walks no day but still has a maximum of 2.
        int max, days;
    } progress[] = {{QDate(2026, 4, 30), QDate(2026, 4, 30), 2, 1}, {QDate(2026, 4, 30), QDate(2026, 5, 1), 2, 2},
                    {QDate(2026, 4, 30), QDate(2026, 5, 2), 4, 3}, {QDate(2026, 5, 2), QDate(2026, 4, 30), 2, 0}};
    for (const Progress& p : progress) {
        const DateWise d = dateWiseSale(c, {p.from, p.upto}, true);
        EXPECT_EQ(d.progressMax, p.max) << p.from.toString().toStdString() << p.upto.toString().toStdString();
        EXPECT_EQ(d.days, p.days) << p.from.toString().toStdString() << p.upto.toString().toStdString();
    }

    // The working of a purchase line, unrounded.
    const PurchaseWorking w = purchaseWorking(10, 100, 5, 20, 2, 5);
    // The rate after the first two discounts: 100 less 5 per cent is 95, and the lot discount of
    // 20 spread over 10 pieces takes off another 2, leaving 93.
    EXPECT_DOUBLE_EQ(w.n1, 93);
    // The last discount is 2 per cent of what is left: 93 x 0.98 = 91.14. A tolerance is used
    // because such decimals have no exact binary form.
    EXPECT_NEAR(w.n2, 91.14, 1e-9);
    // 91.14 x 10 = 911.40, and 5 per cent VAT of 45.57 brings it to 956.97, the net amount of bill
    // P1 in the purchase lines above.
    EXPECT_NEAR(w.net, 956.97, 1e-9);
    // Spreading the lot discount divides by the quantity, so a quantity of 0 needs its own path.
    // The result must be a plain 0 and not an infinity or a NaN, which would spoil every total it
    // is added to.
    EXPECT_EQ(purchaseWorking(0, 100, 5, 20, 2, 5).net, 0.0);
    EXPECT_EQ(purchaseWorking(4, 10, 0, -3, 0, 0).value, 40.0);  // a lot discount below 0 plays no part
    // The percentage decides whether there is any text. With it, the label is written even when no
    // lot discount follows.
    EXPECT_EQ(discountText(5.0, QVariant()), s("5.00 DiscRs: "));
    // Without a percentage the text stays empty, even though a lot discount of 20 is given.
    EXPECT_EQ(discountText(QVariant(), 20.0), QString());
    EXPECT_EQ(customerAccount(c, s("SUPPLIER")), s("P9"));  // any account of the name
}

// A TEST_P body runs only for the parameter values its suite is instantiated with, and this line
// supplies them for SaleFigures. A new parameterised fixture in this style needs its own line.
VT_BOTH_ENGINES(SaleFigures);

}  // namespace
