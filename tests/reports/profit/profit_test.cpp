// The profit figures: the months of the financial year (lines of another year out, every month
// costed at PRate, returns and free goods out, a line without batch costed at nothing, a batch
// found in any letters and a key that several batches share costed once at the lowest), the days
// of a month adding up to it, the bills of a period with their own series' lines, the lines of a
// bill, and the items sold with their cost rates and totals of the rows listed; and the text
// reports of the month and day views byte for byte.
#include <gtest/gtest.h>

#include "profit_support.h"
#include "reports/kit/textreport.h"
#include "reports/profit/profit.h"
#include "support/textbills.h"

using namespace reports;
using namespace reports::profit;
using namespace profittest;

namespace {

const QDate kYear(2026, 4, 1);

class ProfitFigures : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        setUpShop();
        batch("I1", s("B1"), 40.0, 30.0);  // NRate differs: never used
        batch("I2", s("B2"), 10.0, 5.0);
        // 3 May: 3 at 50 on a batch of 40, with one free; a return and a proforma line beside it.
        line("S", "1", "A", QDate(2026, 5, 3), "I1", s("B1"), 3.0, 50.0, 150.0, 1.0);
        line("L", "1", "A", QDate(2026, 5, 3), "I1", s("B1"), 1.0, 50.0);
        line("M", "7", "P", QDate(2026, 5, 3), "I1", s("B1"), 5.0, 50.0);
        // 7 May: 2 given away at rate 0 on a batch of 10.
        line("S", "2", "A", QDate(2026, 5, 7), "I2", s("B2"), 2.0, 0.0);
        // 9 May: a line whose batch is unknown.
        line("S", "3", "A", QDate(2026, 5, 9), "I9", s("GONE"), 1.0, 25.0, 25.0, 4.0);
        // May of the year before, and January of this year.
        line("S", "0", "A", QDate(2025, 5, 3), "I1", s("B1"), 10.0, 10.0);
        line("S", "4", "A", QDate(2027, 1, 10), "I1", s("B1"), 1.0, 60.0);
    }
};

TEST_P(ProfitFigures, MonthsOfTheYearAndDaysOfAMonth) {
    const std::vector<SaleCost> months = monthlyProfit(AccLib::gConn, kYear);
    const Definition md = profitDefinition(kMonthlyCaption, s("Month"));
    const auto monthRows = allRows(*profitFill(md, monthLabels(), months));
    std::vector<QStringList> want;
    for (const QString& m : monthLabels()) want.push_back({m, s("0.00"), s("0.00"), s("0.00"), s("0.00")});
    want[1] = cells({"May", "175.00", "140.00", "35.00", "20.00"});
    want[9] = cells({"January", "60.00", "40.00", "20.00", "33.33"});  // PRate, not NRate
    // The total profit leaves no month out here; the margin is of the year's sale.
    want.push_back(cells({"Total :", "235.00", "180.00", "55.00", "23.40"}));
    EXPECT_EQ(columns(monthRows, 1, 5), want);

    const auto dayRows = allRows(*profitFill(profitDefinition(dailyCaption(5), s("Date")), dayLabels(), dailyProfit(AccLib::gConn, kYear, 5)));
    ASSERT_EQ(dayRows.size(), 32u);
    EXPECT_EQ(dayRows[2].mid(1, 5), cells({"3", "150.00", "120.00", "30.00", "20.00"}));
    EXPECT_EQ(dayRows[6].mid(1, 5), cells({"7", "0.00", "20.00", "-20.00", "0.00"}));
    EXPECT_EQ(dayRows[8].mid(1, 5), cells({"9", "25.00", "0.00", "25.00", "100.00"}));
    EXPECT_EQ(dayRows[30].mid(1, 5), cells({"31", "0.00", "0.00", "0.00", "0.00"}));
    // The given-away day's loss stays out of the total profit: 55, not 35.
    EXPECT_EQ(dayRows[31].mid(1, 5), cells({"Total :", "175.00", "140.00", "55.00", "31.43"}));

    // Every month is the sum of its days.
    for (int i = 0; i < 12; ++i) {
        const int m = financialMonthOrder()[size_t(i)];
        double sale = 0, cost = 0;
        for (const SaleCost& d : dailyProfit(AccLib::gConn, kYear, m)) sale += d.sale, cost += d.cost;
        EXPECT_DOUBLE_EQ(sale, months[size_t(i)].sale) << m;
        EXPECT_DOUBLE_EQ(cost, months[size_t(i)].cost) << m;
    }
    // The totals row's month 0: every day zero.
    for (const SaleCost& d : dailyProfit(AccLib::gConn, kYear, 0)) EXPECT_EQ(d.sale + d.cost, 0.0);
    EXPECT_EQ(dailyCaption(0), s("Date Wise Profit ()"));
}

// A line's batch is found whatever the letters of its codes; a batch without a rate and a line
// without a batch number cost nothing; where two batches share a line's key the line counts once,
// at the lower rate (a pass that pairs each line with the batches of its key must notice).
TEST_P(ProfitFigures, TheMonthsCostEachLineOnceAtItsKeysLowestRate) {
    batch("I3", s("b3"), 6.0);
    batch("I4", s("B4"), null);
    line("S", "5", "A", QDate(2026, 6, 2), "i3", s("B3"), 2.0, 9.0);
    line("S", "6", "A", QDate(2026, 7, 4), "I4", s("B4"), 1.0, 5.0);
    line("S", "7", "A", QDate(2026, 7, 5), "I2", null, 1.0, 7.0);
    auto months = [] {
        return columns(allRows(*profitFill(profitDefinition(kMonthlyCaption, s("Month")), monthLabels(),
                                           monthlyProfit(AccLib::gConn, kYear))),
                       1, 5);
    };
    std::vector<QStringList> want;
    for (const QString& m : monthLabels()) want.push_back({m, s("0.00"), s("0.00"), s("0.00"), s("0.00")});
    want[1] = cells({"May", "175.00", "140.00", "35.00", "20.00"});
    want[2] = cells({"June", "18.00", "12.00", "6.00", "33.33"});
    want[3] = cells({"July", "12.00", "0.00", "12.00", "100.00"});
    want[9] = cells({"January", "60.00", "40.00", "20.00", "33.33"});
    want.push_back(cells({"Total :", "265.00", "192.00", "73.00", "27.55"}));
    EXPECT_EQ(months(), want);

    batch("I3", s("B3"), 4.0);
    batch("I1", s("b1"), 45.0);
    want[2] = cells({"June", "18.00", "8.00", "10.00", "55.56"});
    want[12] = cells({"Total :", "265.00", "188.00", "77.00", "29.06"});
    EXPECT_EQ(months(), want);
}

TEST_P(ProfitFigures, TextReportsOfTheMonthsAndTheSoldDays) {
    auto field = [](const QString& t, bool right) { return right ? t.rightJustified(15) : t.leftJustified(15); };
    auto row = [&](const QStringList& c) {
        return field(c.value(0), false) + field(c.value(1), false) + field(c.value(2).left(14), false) + field(c.value(3), true) +
               field(c.value(4), true) + field({}, true);
    };
    auto centred = [](const QString& t) {
        const QString pad((77 - t.size()) / 2, QLatin1Char(' '));
        return pad + t + pad;
    };
    const Definition d = profitDefinition(dailyCaption(5), s("Date"));
    GridTexts grid{QStringList(12)};
    grid[0][1] = s("Date"), grid[0][2] = s("Net Sale"), grid[0][3] = s("Net Cost"), grid[0][4] = s("Net Profit"),
    grid[0][5] = s("Net Margin%");
    for (const QStringList& r : allRows(*profitFill(d, dayLabels(), dailyProfit(AccLib::gConn, kYear, 5)))) grid.push_back(r);
    for (int margin : {0, 3, -1}) {
        int m = margin;
        writeTextReport(profitLayout(d.caption, true), grid, m);
        const QString pad(std::max(margin, 0), QLatin1Char(' '));
        const QString rule = pad + QString(77, QLatin1Char('='));
        // Only the days that sold above zero: the 3rd and the 9th, not the 7th.
        vt::expectDevFile({centred(s("VANTREL STORES")), centred(s("MAIN ROAD")), centred(s("Date Wise Profit (May)")), {}, rule,
                           pad + row(cells({"Date", "Net Sale", "Net Cost", "Net Profit", "Net Margin%"})), rule,
                           pad + row(cells({"3", "150.00", "120.00", "30.00", "20.00"})),
                           pad + row(cells({"9", "25.00", "0.00", "25.00", "100.00"})), rule,
                           pad + row(cells({"Total :", "175.00", "140.00", "55.00", "31.43"})), rule});
        EXPECT_EQ(m, std::max(margin, 0));
    }
    // The monthly print lists every month; a third column of 15 is cut to 14.
    GridTexts months{cells({"", "Month", "Net Sale", "Net Cost is long", "Net Profit", "Net Margin%"}),
                     cells({"", "April", "1.00", "123456789012345678", "2.00", "3.00"}), cells({"", "Total :", "x", "y", "z", "w"})};
    int m = 0;
    writeTextReport(profitLayout(kMonthlyCaption, false), months, m);
    const QString rule(77, QLatin1Char('='));
    vt::expectDevFile({centred(s("VANTREL STORES")), centred(s("MAIN ROAD")), centred(s("Monthly Profit")), {}, rule,
                       row(cells({"Month", "Net Sale", "Net Cost is long", "Net Profit", "Net Margin%"})), rule,
                       row(cells({"April", "1.00", "12345678901234", "2.00", "3.00"})), rule, row(cells({"Total :", "x", "y", "z", "w"})),
                       rule});
}

VT_BOTH_ENGINES(ProfitFigures);

// ---- Bills, their lines and the items ----------------------------------------------------

class BillProfitFigures : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        setUpShop();
        sale({.sr = "A", .bill = "00001", .date = QDate(2026, 5, 1), .acName = "RAVI"});
        sale({.sr = "B", .bill = "00001", .date = QDate(2026, 5, 2), .acName = "ANIL"});
        sale({.sr = "A", .bill = "00002", .date = QDate(2026, 5, 31), .acName = "MEENA"});
        sale({.sr = "A", .bill = "00003", .date = QDate(2026, 6, 1), .acName = "LATE"});
        // A/00001: net 100 against a cost of 80, in two lines; a return line beside them.
        line("S", "00001", "A", QDate(2026, 5, 1), "I1", s("B1"), 2.0, 30.0, 60.0, 0.0, {25.0, 50.0, 20.0, 40.0}, "APPLE");
        line("S", "00001", "A", QDate(2026, 5, 1), "I2", s("B2"), 1.0, 50.0, 50.0, 0.0, {50.0, 50.0, 40.0, 40.0}, "BANANA");
        line("L", "00001", "A", QDate(2026, 5, 1), "I2", s("B2"), 1.0, 50.0, 50.0, 0.0, {50.0, 50.0, 40.0, 40.0}, "BANANA");
        // B/00001, the same number in another series: sold at its cost, one line without a cost.
        line("S", "00001", "B", QDate(2026, 5, 2), "I1", s("B1"), 1.0, 50.0, 50.0, 0.0, {50.0, 50.0, 50.0, 50.0}, "APPLE");
        line("S", "00001", "B", QDate(2026, 5, 2), "I3", s("B3"), 1.0, 5.0, 5.0, 0.0, {5.0, 5.0, null, null}, "CHERRY");
    }
};

TEST_P(BillProfitFigures, BillsOfThePeriodWithTheirOwnLines) {
    auto shown = std::make_shared<std::vector<BillProfit>>();
    const auto rows = allRows(*billProfitFill(AccLib::gConn, {QDate(2026, 5, 1), QDate(2026, 5, 31)}, shown));
    EXPECT_EQ(columns(rows, 1, 7), (std::vector<QStringList>{
                                       cells({"00001", "01-May-2026", "RAVI", "100.00", "80.00", "20.00", "20.00"}),
                                       cells({"00001", "02-May-2026", "ANIL", "55.00", "50.00", "5.00", "9.09"}),
                                       cells({"00002", "31-May-2026", "MEENA", "", "", "", ""}),
                                       cells({"", "", "", "155.00", "130.00", "25.00", ""}),
                                   }));
    ASSERT_EQ(shown->size(), 3u);
    EXPECT_EQ((*shown)[1].sr, s("B"));

    // The lines of B/00001 only, not those of A/00001.
    const auto lines = allRows(*billLinesFill(AccLib::gConn, s("00001"), s("B")));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].mid(1, 9), cells({"00001", "02/05/2026", "APPLE", "50.00", "50.00", "50.00", "50.00", "0.00", "0.00"}));
    EXPECT_EQ(lines[1].mid(1, 9), cells({"00001", "02/05/2026", "CHERRY", "5.00", "5.00", "", "", "5.00", "100.00"}));
    EXPECT_EQ(lines[2].mid(1, 9), cells({"", "", "", "Total:", "55.00", "", "50.00", "5.00", "9.09"}));

    // No bill in the period: the totals row alone, with zero sums.
    EXPECT_EQ(columns(allRows(*billProfitFill(AccLib::gConn, {QDate(2026, 7, 1), QDate(2026, 7, 31)}, shown)), 1, 7),
              (std::vector<QStringList>{cells({"", "", "", "0.00", "0.00", "0.00", ""})}));
}

TEST_P(BillProfitFigures, ItemsSoldWithTheirCostRates) {
    company(s("DELETE FROM SLD"));
    product("I1", "APPLE");
    product("I2", "BANANA");
    product("I3", "CHERRY");
    product("I4", "DATES");
    batch("I1", s("B1"), 10.0);
    batch("I2", s("B2"), 0.0);  // found: costed at 0
    batch("I3", s("B3"), 0.0);
    batch("I3", s("B4"), 12.0);
    batch("I3", s("B5"), 14.0);
    // 2 for 30 and 3 for 45 at 10: the figures of the item view.
    line("S", "1", "A", QDate(2026, 5, 1), "I1", s("B1"), 2.0, 15.0, 30.0);
    line("S", "2", "A", QDate(2026, 5, 31), "I1", s("B1"), 3.0, 15.0, 45.0);
    line("S", "3", "A", QDate(2026, 6, 1), "I1", s("B1"), 9.0, 15.0, 135.0);  // after the period
    line("S", "3", "A", QDate(2026, 5, 2), "I2", s("B2"), 1.0, 8.0, 8.0);
    // A batch no longer there: the item's first batch with a rate above 0.
    line("S", "4", "A", QDate(2026, 5, 2), "I3", s("GONE"), 2.0, 20.0, 40.0);
    line("L", "4", "A", QDate(2026, 5, 2), "I3", s("B4"), 2.0, 20.0, 40.0);
    // Sold and taken back on the bill: nothing above zero, so no row and nothing in the totals.
    line("S", "5", "A", QDate(2026, 5, 2), "I4", s("X"), 1.0, 9.0, 9.0);
    line("S", "5", "A", QDate(2026, 5, 2), "I4", s("X"), -1.0, 9.0, 5.0);

    const auto rows = allRows(*itemProfitFill(AccLib::gConn, {QDate(2026, 5, 1), QDate(2026, 5, 31)}));
    EXPECT_EQ(columns(rows, 1, 9), (std::vector<QStringList>{
                                       cells({"I1", "APPLE", "5", "15.00", "75.00", "10.00", "50.00", "25.00", "33.33"}),
                                       cells({"I2", "BANANA", "1", "8.00", "8.00", "0.00", "0.00", "8.00", "100.00"}),
                                       cells({"I3", "CHERRY", "2", "20.00", "40.00", "12.00", "24.00", "16.00", "40.00"}),
                                       cells({"", "Total", "8", "", "123.00", "", "74.00", "49.00", ""}),
                                   }));
}

VT_BOTH_ENGINES(BillProfitFigures);

}  // namespace
