// The stock reports' figures worked out by hand over a small company, on both engines: stock in
// hand now and as on two dates, the movement over a period, and the value summaries.
#include <gtest/gtest.h>

#include <QDate>
#include <algorithm>
#include <map>
#include <chrono>
#include <thread>

#include "core/globals.h"
#include "core/numberformat.h"
#include "documents/linekinds.h"
#include "posting/stock.h"
#include "reports/stock/movement.h"
#include "reports/stock/stockinhand.h"
#include "reports/stock/valuesummary.h"
#include "stock_support.h"
#include "support/fixture.h"

using namespace reports::stock;
using namespace stocktest;

namespace {

// Dates of the stock-in-hand company.
const QDate d1(2026, 4, 10), d2(2026, 5, 10);

class StockInHandFigures : public StockFigures {
protected:
    void SetUp() override {
        StockFigures::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        batch("A001", "B1", "APPLE", 1.0, 0.333, 1.0);
        line("P", "A001", "B1", d1, 2.0);
        line("S", "A001", "B1", d2, 1.0);
        line("X", "A001", "B1", d2, 0.5, 0.5);  // a transfer in counts by the stock rule
        line("S", "A001", "B1", d2.addDays(1), 1.0);
        batch("A001", "B2", "APPLE", null, 10.0, 12.0);
        line("S", "A001", "B2", d1, 1.0, 1.0);
        batch("B002", "B1", "BANANA", 5.0, null, 2.0);
        batch("C003", "B1", "CHERRY", 2.0, 1.5, 2.0);
        line("K", "C003", "B1", d1, 1.0);
        line("O", "C003", "B1", d1, 9.0);  // counts nowhere
        line("M", "C003", "B1", d2, 3.0);
        batch("C003", "B2", "CHERRY", 0.0, 1.5, 2.0);
        line("P", "C003", "B2", null, 4.0);  // undated: current stock only
        batch("Z009", "B1", "ZED", 1.0, 1.0, 1.0);  // no product row
        line("R", "Z009", "B1", d1, 1.0);
    }
};

TEST_P(StockInHandFigures, AsOnTwoDatesByTheStockRule) {
    struct Case {
        QDate upto;
        std::vector<QStringList> rows;
    };
    const Case cases[] = {
        {d1.addDays(-1),
         {cells({"", "A001", "B1", "APPLE", "1", "0.33", "1.00"}), cells({"", "B002", "B1", "BANANA", "5", "0.00", "10.00"}),
          cells({"", "C003", "B1", "CHERRY", "2", "3.00", "4.00"}), cells({"", "Z009", "B1", "ZED", "1", "1.00", "1.00"}),
          cells({"", "", "", "Total :", "", "4.33", "16.00"})}},
        // 3 x 0.333 shows 1.00 and adds 1.00; a batch at -2 is listed and lowers both totals.
        {d1,
         {cells({"", "A001", "B1", "APPLE", "3", "1.00", "3.00"}), cells({"", "A001", "B2", "APPLE", "-2", "-20.00", "-24.00"}),
          cells({"", "B002", "B1", "BANANA", "5", "0.00", "10.00"}), cells({"", "C003", "B1", "CHERRY", "3", "4.50", "6.00"}),
          cells({"", "", "", "Total :", "", "-14.50", "-5.00"})}},
        {d2,
         {cells({"", "A001", "B1", "APPLE", "3", "1.00", "3.00"}), cells({"", "A001", "B2", "APPLE", "-2", "-20.00", "-24.00"}),
          cells({"", "B002", "B1", "BANANA", "5", "0.00", "10.00"}), cells({"", "", "", "Total :", "", "-19.00", "-11.00"})}},
    };
    for (const Case& c : cases) {
        std::vector<QStringList> want;
        for (QStringList r : c.rows) {
            if (r[3] != s("Total :")) r = QStringList{r[0], r[2], r[1], r[3], r[4], r[5], r[6]};
            while (r.size() < 10) r << QString();
            want.push_back(r);
        }
        EXPECT_EQ(all(stockAsOnFill(AccLib::gConn, c.upto), 10), want) << c.upto.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(asOnProgressMaximum(AccLib::gConn), 6);
}

TEST_P(StockInHandFigures, CurrentStockAfterFilterAgreesWithTheAsOnList) {
    std::vector<std::pair<int, int>> steps;
    refreshAllStock(AccLib::gConn, [&](int v, int m) { steps.push_back({v, m}); });
    EXPECT_EQ(steps.front(), (std::pair<int, int>{0, 6}));
    EXPECT_EQ(steps.back(), (std::pair<int, int>{0, 6}));
    EXPECT_EQ(vt::one(s("SELECT CurQty FROM BATCH WHERE ICode = 'C003' AND Bhno = 'B2'")).toDouble(), 4.0);
    EXPECT_EQ(vt::one(s("SELECT CurQty FROM PRODUCT WHERE ICode = 'A001'")).toDouble(), 0.0);

    // Current stock: CurQty above 0 only, by name; the undated line counts.
    EXPECT_EQ(all(stockInHandFill(AccLib::gConn, QString()), 7),
              (std::vector<QStringList>{cells({"", "B1", "A001", "APPLE", "2", "0.67", "2.00"}),
                                        cells({"", "B1", "B002", "BANANA", "5", "0.00", "10.00"}),
                                        cells({"", "B2", "C003", "CHERRY", "4", "6.00", "8.00"}),
                                        cells({"", "", "", "Total :", "", "6.67", "20.00"})}));
    // As on a day after the last line, every dated batch's stock is its CurQty.
    for (const QStringList& r : all(stockAsOnFill(AccLib::gConn, QDate(2027, 1, 1)), 10)) {
        if (r[3] == s("Total :")) continue;
        EXPECT_EQ(r[4], vt::one(s("SELECT CurQty FROM BATCH WHERE Bhno = ? AND ICode = ?"), {r[1], r[2]})) << r.join(QLatin1Char(0x7c)).toStdString();
        EXPECT_NE(r[2] + r[1], s("C003B2"));
    }
}

// A sale at another counter has locked its batch, written a line on it and recomputed it, and has
// not committed yet: Filter waits for it, and the batch's stock counts the sale's line instead
// of being written over by a figure computed without it.
TEST_P(StockInHandFigures, FilterWaitsForASaleHoldingItsBatch) {
    std::thread sale = vt::holdAtAnotherCounter([](platform::Connection& c, platform::Connection&) {
        const std::vector<modTime::BatchKey> batches{{s("C003"), s("B2")}};
        modTime::LockStockRows(batches, c);
        platform::execute(c, s("INSERT INTO SLD (Rec_Type, ICode, BhNo, VDate, Qnty) VALUES ('S', 'C003', 'B2', ?, 1)"), {d2});
        modTime::RecalcBatchesStock(batches, c, true);
    });
    refreshAllStock(AccLib::gConn, {});
    sale.join();
    EXPECT_EQ(vt::one(s("SELECT CurQty FROM BATCH WHERE ICode = 'C003' AND Bhno = 'B2'")).toDouble(), 3.0);
}

TEST_P(StockInHandFigures, SearchIsTheStartOfTheNameAsTyped) {
    refreshAllStock(AccLib::gConn, {});
    struct Case {
        const char* search;
        std::vector<QString> batches;
    };
    const Case cases[] = {{"ch", {s("C003/B2")}}, {"   ", {s("A001/B1"), s("B002/B1"), s("C003/B2")}}, {" a", {}},
                          {"BAN", {s("B002/B1")}}, {"%", {}}};
    for (const Case& c : cases) {
        std::vector<QString> got;
        auto pages = stockInHandFill(AccLib::gConn, s(c.search));
        for (auto page = pages->next(50); !page.empty(); page = pages->next(50))
            for (const QStringList& r : page) got.push_back(r[2] + QLatin1Char('/') + r[1]);
        EXPECT_EQ(got, c.batches) << c.search;
    }
    EXPECT_EQ(all(stockInHandFill(AccLib::gConn, s("zz")), 7),
              (std::vector<QStringList>{cells({"", "", "", "Total :", "", "0.00", "0.00"})}));
}

VT_BOTH_ENGINES(StockInHandFigures);

// The movement company: the period is December's first week.
const QDate from(2026, 12, 1), upto(2026, 12, 7);

class MovementFigures : public StockFigures {
protected:
    void SetUp() override {
        StockFigures::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        product("A001", "APPLE", "FRUIT", "NIKE", 20.0);
        batch("A001", "B1", "APPLE", 3.0, 45.0, 90.0);
        line("P", "A001", "B1", from.addDays(-1), 2.0, null, 50.0);  // opening
        line("P", "A001", "B1", from, 10.0, 2.0, 50.0);               // free counts with the quantity
        line("S", "A001", "B1", upto, 4.0, null, 80.0);
        line("A", "A001", "B1", from.addDays(2), -3.0);
        line("S", "A001", "B1", upto.addDays(1), 1.0, null, 80.0);  // after the period: nowhere
        line("C", "A001", "B1", from.addDays(1), 7.0);              // kind C: nowhere
        line("O", "A001", "B1", from.addDays(1), 7.0);
        line("P", "A001", "B1", null, 9.0, null, 50.0);  // undated: in neither opening nor period
        product("B002", "BANANA", "VEG", "ACME", 7.0);  // no batch
        line("K", "B002", "B1", from.addDays(-5), 3.0);
        line("M", "B002", "B1", from.addDays(-5), 1.0);
        line("X", "B002", "B1", from, 6.0);
        line("Y", "B002", "B1", from, 2.0);
        line("L", "b002", "b1", upto, 1.0);  // keyed in lower case: the item's all the same
        product("C003", "CHERRY", "FRUIT", "ACME");
    }
};

TEST_P(MovementFigures, EveryProductsMovementAndTotals) {
    const MovementReport report = Stock_Detail(AccLib::gConn, {from, upto, QString(), MovementRate::Average});
    EXPECT_EQ(report.products, 3);
    const reports::FilledLines r = reports::drain(*report.fill);
    EXPECT_EQ(r.rows, (std::vector<QStringList>{
                          cells({"", "A001", "APPLE", "FRUIT", "NIKE", "5", "0", "12", "0", "0", "17", "50.00", "850.00", "4",
                                 "80.00", "320.00", "0", "0", "0", "-3", "10", "50.00", "500.00"}),
                          cells({"", "B002", "BANANA", "VEG", "ACME", "2", "1", "0", "0", "6", "9", "7.00", "63.00", "0",
                                 "0.00", "0.00", "0", "0", "2", "0", "7", "7.00", "49.00"}),
                          cells({"", "C003", "CHERRY", "FRUIT", "ACME", "0", "0", "0", "0", "0", "0", "0.00", "0.00", "0",
                                 "0.00", "0.00", "0", "0", "0", "0", "0", "0.00", "0.00"})}));
    EXPECT_EQ(r.totals, cells({"", "", "", "", "", "7", "1", "12", "0", "6", "26", "", "913", "4", "", "320", "0", "0", "2",
                               "-3", "17", "", "549"}));
    EXPECT_EQ(movementDefinition().cols, 23);
}

TEST_P(MovementFigures, RatesAndFilter) {
    struct Case {
        MovementRate rate;
        const char* filter;
        std::vector<QStringList> rates;  // code, inward rate, sale rate
    };
    const Case cases[] = {
        {MovementRate::Purchase, "", {cells({"A001", "45.00", "90.00"}), cells({"B002", "7.00", "0.00"}), cells({"C003", "0.00", "0.00"})}},
        {MovementRate::Average, "ve", {cells({"B002", "7.00", "0.00"})}},    // the category
        {MovementRate::Average, "ap", {cells({"A001", "50.00", "80.00"})}},  // the name, any letter case
        {MovementRate::Average, "ACM", {cells({"B002", "7.00", "0.00"}), cells({"C003", "0.00", "0.00"})}},  // the maker
        {MovementRate::Average, "%", {}},
    };
    EXPECT_EQ(reports::drain(*Stock_Detail(AccLib::gConn, {from, upto, s("%"), MovementRate::Average}).fill).totals,
              QStringList(23, QString()));
    for (const Case& c : cases) {
        const MovementReport r = Stock_Detail(AccLib::gConn, {from, upto, s(c.filter), c.rate});
        std::vector<QStringList> got;
        for (const QStringList& row : reports::drain(*r.fill).rows) got.push_back({row[1], row[11], row[14]});
        EXPECT_EQ(got, c.rates) << c.filter;
        EXPECT_EQ(r.products, 3);
    }
}

// The rates average every line of their kind, before, within and after the period; the
// quantities take only the period's lines, the opening only those before it.
TEST_P(MovementFigures, RatesAverageEveryLineOfTheKind) {
    product("D004", "DURIAN", "FRUIT", "FARM", 5.0);
    line("P", "D004", "B1", from.addDays(-3), 1.0, null, 10.0);
    line("P", "D004", "B1", from.addDays(3), 2.0, null, 20.0);
    line("P", "D004", "B1", upto.addDays(3), 3.0, null, 60.0);
    line("S", "D004", "B1", upto, 1.0, null, 40.0);
    line("S", "D004", "B1", upto.addDays(1), 1.0, null, 100.0);
    const reports::FilledLines r = reports::drain(*Stock_Detail(AccLib::gConn, {from, upto, s("DU"), MovementRate::Average}).fill);
    EXPECT_EQ(r.rows, (std::vector<QStringList>{cells({"", "D004", "DURIAN", "FRUIT", "FARM", "1", "0", "2", "0", "0", "3", "30.00",
                                                       "90.00", "1", "70.00", "70.00", "0", "0", "0", "0", "2", "30.00", "60.00"})}));
}

// The totals row adds the figures as their cells show them: values shown rounded to the cent
// add up to the sum of the rounded texts, not of the values.
TEST_P(MovementFigures, TotalsAddTheShownFigures) {
    for (const char* code : {"F1", "F2", "F3"}) {
        product(code, code, "THIRDS", "FARM", 1.0);
        line("P", code, "B1", from, 0.5, null, 0.333);
    }
    const reports::FilledLines r = reports::drain(*Stock_Detail(AccLib::gConn, {from, upto, s("THIRDS"), MovementRate::Average}).fill);
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0].mid(10, 3), (QStringList{s("0.5"), s("0.33"), s("0.17")}));
    EXPECT_EQ(r.totals.mid(10, 3), (QStringList{s("1.5"), QString(), s("0.51")}));
    EXPECT_EQ(r.totals.mid(20, 3), (QStringList{s("1.5"), QString(), s("0.51")}));
}

// The closing follows each kind's direction (documents/linekinds.h), whatever column the kind
// counts in: every kind of line, and kinds the program does not have, one with no column and one
// with a column the report does not show, each on a product of its own holding 100.
TEST_P(MovementFigures, ClosingFollowsEachKindsDirectionWhateverItsColumn) {
    using documents::StockColumn;
    using documents::StockDirection;
    const documents::AddedLineKind noColumn({.letter = 'W', .stock = StockDirection::Out, .column = StockColumn::None});
    const documents::AddedLineKind unshownColumn({.letter = 'V', .stock = StockDirection::In, .column = StockColumn(200)});
    struct Case {
        char letter;
        const char* closing;
        int column;  // the grid column that shows its 7; -1: none
    };
    const Case cases[] = {
        {'P', "107", 7},  {'A', "107", 19}, {'L', "107", 6},  {'K', "107", 8},  {'X', "107", 9},  {'S', "93", 13},
        {'R', "93", 16},  {'M', "93", 17},  {'Y', "93", 18},  {'O', "100", -1}, {'W', "93", -1},  {'V', "107", -1},
    };
    for (const documents::LineKind& k : documents::lineKinds::all)
        EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [&k](const Case& c) { return c.letter == k.letter; }))
            << k.letter << " has no case";
    for (const Case& c : cases) {
        const std::string code = std::string("KIND") + c.letter;
        product(code.c_str(), code.c_str(), "KINDS", "FARM", 1.0);
        batch(code.c_str(), "B1", code.c_str(), 100.0, 1.0, 1.0);
        line(std::string(1, c.letter).c_str(), code.c_str(), "B1", from.addDays(1), 5.0, 2.0);
    }
    const reports::FilledLines r = reports::drain(*Stock_Detail(AccLib::gConn, {from, upto, s("KINDS"), MovementRate::Average}).fill);
    ASSERT_EQ(r.rows.size(), std::size(cases));
    std::map<QString, QStringList> byCode;
    for (const QStringList& row : r.rows) byCode[row[1]] = row;
    const int quantityColumns[] = {6, 7, 8, 9, 13, 16, 17, 18, 19};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        const QStringList& row = byCode[QStringLiteral("KIND") + QLatin1Char(c.letter)];
        ASSERT_EQ(row.size(), 23);
        EXPECT_EQ(row[5], s("100"));
        EXPECT_EQ(row[20], s(c.closing)) << "the closing";
        for (int column : quantityColumns) EXPECT_EQ(row[column], column == c.column ? s("7") : s("0")) << "column " << column;
    }
}

VT_BOTH_ENGINES(MovementFigures);

// The value company: three days of December.
const QDate day1(2026, 12, 5), day2(2026, 12, 6), day3(2026, 12, 7);

class ValueFigures : public StockFigures {
protected:
    void SetUp() override {
        StockFigures::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        product("A001", "APPLE", "FRUIT", "NIKE");
        product("B002", "BANANA", "VEG", "ACME");
        product("C003", "CHERRY", "FRUIT", "ACME");
        for (const char* g : {"VEG", "FRUIT", "NUTS"}) company(s("INSERT INTO IGROUP (GName) VALUES (?)"), {s(g)});
        for (const char* m : {"NIKE", "ACME"}) company(s("INSERT INTO COMPANY (CompName) VALUES (?)"), {s(m)});
        company(s("INSERT INTO TAX (TaxCode, TaxRate) VALUES ('T5', 5)"));
        auto header = [this](const char* table, const char* bill, double rate) {
            company(QStringLiteral("INSERT INTO %1 (Billno, DiscRate) VALUES (?, ?)").arg(s(table)), {s(bill), rate});
        };
        header("SALE", "S1", 5);
        header("SALE", "S2", 0);
        header("PUR", "P1", 0);
        header("SALR", "R1", 0);
        header("PURR", "PR1", 0);
        valued("S", "A001", day1, "S1", 200, 10, 0, "T5");   // 200 - 10% = 180, - 5% = 171, + 5% = 179.55
        valued("P", "A001", day2, "P1", 100, 0, 0, "T5");    // 105.00
        valued("L", "A001", day2, "S1", 20, 0, 0, "T5");     // returned inside a sale bill: 19.95
        valued("L", "A001", day3, "R1", 10, 0, 0, "T5");     // on a return note: 10.50
        valued("R", "A001", day3, "PR1", 40, 0, 0, "T5");    // 42.00
        valued("R", "A001", day3, "P1", 40, 0, 0, "T5");     // under a purchase bill: no PURR row, nowhere
        valued("S", "A001", day3, "S2", 50, 0, 0, "NONE");   // no tax row: nothing
        valued("S", "A001", day1.addDays(-1), "S2", 50, 0, 0, "T5");  // before the period
        valued("S", "B002", day1, "S2", 100, 0, 0, "T5");    // 105.00
        valued("S", "C003", day1, "NOBILL", 100, 0, 0, "T5");  // no header row: not listed
    }
};

TEST_P(ValueFigures, ProductLevelOverThePeriod) {
    const QStringList head = cells({"", "PRODUCT CODE", "PRODUCT NAME", "CATEGORY", "COMPANY", "OPQTY", "PURCHASE",
                                    "PURCHASE RETURN", "SALE", "SALE  RETURN", "CLOSING", ""});
    struct Case {
        QDate from, upto;
        const char* filter;
        std::vector<QStringList> body;
    };
    const Case cases[] = {
        {day1, day3, "",
         {cells({"", "A001", "APPLE", "FRUIT", "NIKE", "", "105.00", "42.00", "179.55", "30.45", "", ""}),
          cells({"", "B002", "BANANA", "VEG", "ACME", "", "0.00", "0.00", "105.00", "0.00", "", ""}),
          cells({"", "", "", "", "", "0", "105", "42", "284.55", "30.45", "0", ""})}},
        {day1, day1, "nik",
         {cells({"", "A001", "APPLE", "FRUIT", "NIKE", "", "0.00", "0.00", "179.55", "0.00", "", ""}),
          cells({"", "", "", "", "", "0", "0", "0", "179.55", "0", "0", ""})}},
        {day1, day3, "zz", {QStringList(12, QString())}},  // nothing listed: no totals
    };
    for (const Case& c : cases) {
        std::vector<QStringList> want{head};
        want.insert(want.end(), c.body.begin(), c.body.end());
        EXPECT_EQ(grid(Stock_Detail_Level1(AccLib::gConn, {c.from, c.upto, s(c.filter)})), want) << c.filter;
    }
}

TEST_P(ValueFigures, DaysByCategoryAndByMaker) {
    EXPECT_EQ(grid(Stock_Detail_Category(AccLib::gConn, {day1, day3, QString()})),
              (std::vector<QStringList>{
                  cells({"", "DATE", "DAYS", "FRUIT", "", "NUTS", "", "VEG", "", ""}),
                  cells({"", "", "", "PURCHASE", "SALE", "PURCHASE", "SALE", "PURCHASE", "SALE", ""}),
                  cells({"", "05-Dec-2026", "Saturday", "", "179.55", "", "", "", "105.00", ""}),
                  cells({"", "06-Dec-2026", "Sunday", "105.00", "-19.95", "", "", "", "", ""}),
                  cells({"", "07-Dec-2026", "Monday", "-42.00", "-10.50", "", "", "", "", ""}),
                  cells({"", "", "", "63", "149.1", "0", "0", "0", "105", "0"})}));
    EXPECT_EQ(grid(Stock_Detail_Company(AccLib::gConn, {day1, day1, s("ni")})),
              (std::vector<QStringList>{cells({"", "DATE", "DAYS", "NIKE", "", ""}),
                                        cells({"", "", "", "PURCHASE", "SALE", ""}),
                                        cells({"", "05-Dec-2026", "Saturday", "", "179.55", ""}),
                                        cells({"", "", "", "0", "179.55", "0"})}));
    // No group: twelve columns, the days, totals of 0; Upto before From: no day.
    const auto none = grid(Stock_Detail_Company(AccLib::gConn, {day1, day2, s("zz")}));
    ASSERT_EQ(none.size(), 5u);
    EXPECT_EQ(none[3], cells({"", "06-Dec-2026", "Sunday", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(none[4], cells({"", "", "", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(grid(Stock_Detail_Category(AccLib::gConn, {day2, day1, QString()})).size(), 3u);
}

TEST(ValuePeriod, AtMost31DaysAfterFrom) {
    EXPECT_FALSE(periodTooLong(day1, day1));
    EXPECT_FALSE(periodTooLong(day1, day1.addDays(31)));
    EXPECT_TRUE(periodTooLong(day1, day1.addDays(32)));
    EXPECT_FALSE(periodTooLong(day2, day1));
}

VT_BOTH_ENGINES(ValueFigures);

}  // namespace
