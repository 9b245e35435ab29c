// The stock valuation at the start and at the end of a day (the one stock rule: branch transfers
// counted, order lines not, free goods and signed adjustments counted, each batch on its own),
// worked from the current stock and from every line alike, agreeing with the stock reports; and
// the trading account's grid, looks and text report.
#include <gtest/gtest.h>

#include "core/accvalues.h"
#include "posting/stock.h"
#include "profit_support.h"
#include "reports/profit/trading.h"
#include "reports/profit/valuation.h"
#include "reports/stock/stockasof.h"
#include "support/textbills.h"

using namespace reports;
using namespace reports::profit;
using namespace profittest;

namespace {

class Valuation : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        setUpShop();
    }
    void recompute() { modTime::RecalcAllBatchStock(AccLib::gConn); }
    double at(const QDate& d, StockBound b) { return stockValue(AccLib::gConn, {d, b}); }
    double fromLines(const QDate& d, StockBound b) { return stockValueFromLines(AccLib::gConn, {d, b}); }
};

TEST_P(Valuation, EveryKindOfLineAtBothBounds) {
    const QDate from(2026, 5, 10), upto(2026, 5, 20);
    struct Case {
        const char* what;
        const char* kind;
        QDate date;
        double qty, free;
        double opening, closing;  // the value moved, at PRate 10
    } cases[] = {
        {"a sale on the from-date", "S", from, 2, 0, 0, -20},
        {"a sale on the upto-date", "S", upto, 2, 0, 0, -20},
        {"a sale the day after", "S", upto.addDays(1), 2, 0, 0, 0},
        {"a purchase the day before", "P", from.addDays(-1), 3, 0, 30, 30},
        {"free goods sold", "S", QDate(2026, 5, 12), 0, 4, 0, -40},
        {"a purchase with free goods", "P", QDate(2026, 5, 12), 1, 1, 0, 20},
        {"a negative adjustment", "A", QDate(2026, 5, 12), -3, 0, 0, -30},
        {"a sale return", "L", QDate(2026, 5, 12), 1, 0, 0, 10},
        {"a purchase return", "R", QDate(2026, 5, 12), 1, 0, 0, -10},
        {"a conversion's product", "K", QDate(2026, 5, 12), 1, 0, 0, 10},
        {"a conversion's input", "M", QDate(2026, 5, 12), 1, 0, 0, -10},
        {"received from a branch", "X", QDate(2026, 5, 12), 2, 0, 0, 20},
        {"sent to a branch", "Y", QDate(2026, 5, 12), 2, 0, 0, -20},
        {"an order line", "O", QDate(2026, 5, 12), 9, 0, 0, 0},
    };
    for (const Case& c : cases) {
        company(s("DELETE FROM SLD"));
        company(s("DELETE FROM BATCH"));
        batch("I1", s("B1"), 10.0, null, 5.0);
        batch("I1", s("B2"), 7.0, null, 1.0);  // another batch of the item: its own lines only
        line(c.kind, "1", "A", c.date, "I1", s("B1"), c.qty, 10.0, null, c.free);
        recompute();
        EXPECT_DOUBLE_EQ(at(from, StockBound::StartOf), 57 + c.opening) << c.what;
        EXPECT_DOUBLE_EQ(at(upto, StockBound::EndOf), 57 + c.closing) << c.what;
        EXPECT_DOUBLE_EQ(fromLines(from, StockBound::StartOf), 57 + c.opening) << c.what;
        EXPECT_DOUBLE_EQ(fromLines(upto, StockBound::EndOf), 57 + c.closing) << c.what;
    }
}

TEST_P(Valuation, BatchesWithoutANumberBelowZeroAndUndated) {
    batch("I1", null, 10.0, null, 2.0);  // takes the lines of the empty number
    batch("I2", s("B2"), 4.0, null, 1.0);
    batch("I3", s("B3"), 0.0, null, 8.0);  // no rate: no value
    batch("I4", s("B4"), 3.0, null, 0.0);  // created after the period: its opening counts in both
    batch("I4", s("B5"), 3.0, null, 4.0);
    line("P", "1", "A", QDate(2026, 5, 1), "I1", s(""), 3.0, 10.0);
    line("S", "2", "A", QDate(2026, 5, 2), "I2", s("B2"), 5.0, 10.0);  // below zero: -4
    line("S", "3", "A", null, "I2", s("B2"), 1.0, 10.0);               // undated: in no date's value
    recompute();
    const QDate day(2026, 5, 31);
    // (2 + 3) x 10 + (1 - 5) x 4 + (0 + 4) x 3
    EXPECT_DOUBLE_EQ(at(day, StockBound::EndOf), 50 - 16 + 12);
    EXPECT_DOUBLE_EQ(fromLines(day, StockBound::EndOf), 50 - 16 + 12);
    EXPECT_DOUBLE_EQ(at(QDate(2026, 5, 1), StockBound::StartOf), 20 + 4 + 12);
    // No batch at all: nothing.
    company(s("DELETE FROM BATCH"));
    EXPECT_EQ(at(day, StockBound::EndOf), 0.0);
}

// Two batches of one key each take every line of the key at their own rate; a batch without a
// rate counts nothing; returns, lines after the period and undated lines move only the days
// they should, whether one date or both ends are asked.
TEST_P(Valuation, AKeyOfTwoBatchesANullRateAndLinesAfterThePeriod) {
    batch("I1", s("B1"), 10.0, null, 5.0);
    batch("I1", s("B1"), 4.0, null, 1.0);
    batch("I2", s("B2"), null, null, 3.0);
    line("P", "1", "A", QDate(2026, 5, 1), "I1", s("B1"), 2.0, 10.0);
    line("S", "2", "A", QDate(2026, 5, 15), "I1", s("B1"), 3.0, 10.0);
    line("L", "3", "A", QDate(2026, 5, 16), "I1", s("B1"), 1.0, 10.0);
    line("S", "4", "A", QDate(2026, 6, 2), "I1", s("B1"), 1.0, 10.0);
    line("S", "5", "A", null, "I1", s("B1"), 1.0, 10.0);
    line("S", "6", "A", QDate(2026, 5, 15), "I2", s("B2"), 2.0, 10.0);
    recompute();
    const QDate from(2026, 5, 10), upto(2026, 5, 31);
    // (5 + 2) x 10 + (1 + 2) x 4, then (5 + 2 - 3 + 1) x 10 + (1 + 0) x 4
    const std::vector<double> both = stockValues(AccLib::gConn, {{from, StockBound::StartOf}, {upto, StockBound::EndOf}});
    EXPECT_DOUBLE_EQ(both[0], 82);
    EXPECT_DOUBLE_EQ(both[1], 54);
    EXPECT_DOUBLE_EQ(at(from, StockBound::StartOf), 82);
    EXPECT_DOUBLE_EQ(at(upto, StockBound::EndOf), 54);
    EXPECT_DOUBLE_EQ(fromLines(from, StockBound::StartOf), 82);
    EXPECT_DOUBLE_EQ(fromLines(upto, StockBound::EndOf), 54);
    // After the dated lines: the stock less the undated sale, (5 - 1) x 10 + (1 - 1) x 4.
    EXPECT_DOUBLE_EQ(at(QDate(2026, 6, 2), StockBound::EndOf), 40);
}

TEST_P(Valuation, AgreesWithItselfTheCurrentStockAndTheStockReports) {
    batch("I1", s("B1"), 10.0, null, 5.0);
    batch("I1", s("B2"), 12.5, null, 0.0);
    batch("I2", s("B3"), 3.0, null, 7.0);
    const struct {
        const char* kind;
        QDate date;
        const char* code;
        const char* bhno;
        double qty, free;
    } lines[] = {
        {"P", QDate(2026, 4, 2), "I1", "B2", 10, 1}, {"S", QDate(2026, 4, 2), "I1", "B1", 2, 0},
        {"S", QDate(2026, 4, 30), "I1", "B2", 3, 1}, {"X", QDate(2026, 5, 1), "I2", "B3", 4, 0},
        {"Y", QDate(2026, 5, 3), "I2", "B3", 1, 0},  {"A", QDate(2026, 5, 3), "I1", "B1", -1, 0},
        {"L", QDate(2026, 5, 9), "I1", "B1", 1, 0},  {"R", QDate(2026, 5, 9), "I1", "B2", 2, 0},
    };
    for (const auto& l : lines) line(l.kind, "1", "A", l.date, l.code, s(l.bhno), l.qty, 1.0, null, l.free);
    recompute();
    for (QDate d = QDate(2026, 4, 1); d <= QDate(2026, 5, 10); d = d.addDays(1)) {
        const double closing = at(d, StockBound::EndOf);
        EXPECT_DOUBLE_EQ(closing, fromLines(d, StockBound::EndOf)) << d.toString().toStdString();
        EXPECT_DOUBLE_EQ(at(d.addDays(1), StockBound::StartOf), closing) << d.toString().toStdString();
        // The batch stock list's values as on the day add up to it.
        double listed = 0;
        const auto f = reports::stock::LoadBatchWiseStock(AccLib::gConn, d, {}, true);
        for (auto page = f->next(50); !page.empty(); page = f->next(50))
            for (const QStringList& r : page) listed += AccLib::ReadNumber(r.value(7));
        EXPECT_NEAR(listed, closing, 1e-9) << d.toString().toStdString();
    }
    // Several dates at once, as the trading account asks them.
    const std::vector<double> both = stockValues(AccLib::gConn, {{QDate(2026, 4, 30), StockBound::StartOf},
                                                                 {QDate(2026, 5, 3), StockBound::EndOf}});
    EXPECT_DOUBLE_EQ(both[0], at(QDate(2026, 4, 30), StockBound::StartOf));
    EXPECT_DOUBLE_EQ(both[1], at(QDate(2026, 5, 3), StockBound::EndOf));
    // After the last line: the current stock at today's rates.
    const double current = AccLib::NullToNum(platform::scalar(AccLib::gConn, s("SELECT SUM(CurQty * PRate) FROM BATCH")));
    EXPECT_DOUBLE_EQ(at(QDate(2026, 6, 1), StockBound::EndOf), current);
}

VT_BOTH_ENGINES(Valuation);

class Trading : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        setUpShop();
        batch("I1", s("B1"), 10.0, null, 5.0);
        line("P", "00001", "P", QDate(2026, 5, 1), "I1", s("B1"), 2.0, 10.0);
        line("S", "00001", "A", QDate(2026, 5, 31), "I1", s("B1"), 2.0, 60.0);
        modTime::RecalcAllBatchStock(AccLib::gConn);
        purchase({.sr = "P", .bill = "00001", .date = QDate(2026, 5, 1), .bAmt = 20.0});
        sale({.sr = "A", .bill = "00001", .date = QDate(2026, 5, 31), .bAmt = 120.0});
        sale({.sr = "A", .bill = "00002", .date = QDate(2026, 6, 1), .bAmt = 999.0});  // the day after
        sale({.sr = "A", .bill = "00003", .date = QDate(2026, 4, 30), .bAmt = 999.0});  // the day before
    }
};

TEST_P(Trading, TheAccountItsLooksAndItsTextReport) {
    const Period may{QDate(2026, 5, 1), QDate(2026, 5, 31)};
    std::vector<std::pair<int, int>> steps;
    const TradingAccount a = tradingAccount(AccLib::gConn, may, [&](int step, int of) { steps.emplace_back(step, of); });
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    const auto rows = allRows(*tradingFill(a));
    const std::vector<QStringList> want = {
        cells({"Opening Stock", "50.00", "Sale Values", "120.00", ""}),
        cells({"Purchase Ret Values(-)", "0.00", "Sale Return Values(-)", "0.00", ""}),
        cells({"Purchase Values", "20.00", "Closing Values", "50.00", ""}),
        cells({"Total Values", "70.00", "Total Values", "170.00", ""}),
        cells({"Gross Profit", "100.00", "", "", ""}),
        cells({"Total", "170.00", "Total", "170.00", ""}),
    };
    EXPECT_EQ(columns(rows, 1, 5), want);

    // Returns stand as positive amounts and are taken off; a loss shows on the right with its sign.
    returned("PURR", "P", "00001", QDate(2026, 5, 10), 5.0);
    returned("SALR", "A", "00001", QDate(2026, 5, 10), 1350.0);
    const TradingAccount loss = tradingAccount(AccLib::gConn, may);
    const auto lossRows = allRows(*tradingFill(loss));
    EXPECT_EQ(lossRows[1].mid(1, 4), cells({"Purchase Ret Values(-)", "5.00", "Sale Return Values(-)", "1350.00"}));
    EXPECT_EQ(lossRows[4].mid(1, 4), cells({"", "", "Gross Loss", "-1245.00"}));
    EXPECT_EQ(lossRows[5].mid(1, 4), cells({"Total", "-1180.00", "Total", "-1180.00"}));
    // Nothing at all: a result of 0 is a loss.
    const auto empty = allRows(*tradingFill(TradingAccount{}));
    EXPECT_EQ(empty[4].mid(1, 4), cells({"", "", "Gross Loss", "0.00"}));

    // The text report: 15 lines of 100 characters after the margin; an amount wider than its
    // field moves the two empty fields after it.
    GridTexts grid{cells({"", "Particulars", "Amount", "Particulars", "Amount", "", "", ""})};
    for (const QStringList& r : rows) grid.push_back(r);
    grid[1][4] = s("-10000000.00");
    for (int margin : {0, 3}) {
        int m = margin;
        writeTextReport(tradingLayout(), grid, m);
        const QString pad(margin, QLatin1Char(' '));
        auto line100 = [&](const QStringList& r) {
            return pad + r[1].leftJustified(25) + r[2].rightJustified(15) + s(" ") + r[3].left(25).leftJustified(26) +
                   r[4].rightJustified(11) + QString(22, QLatin1Char(' '));
        };
        const QString title = s("Purchase &  Sale Report");
        const QString rule = pad + QString(79, QLatin1Char('='));
        auto centred = [](const QString& t) {
            const QString b((97 - t.size()) / 2, QLatin1Char(' '));
            return b + t + b;
        };
        QStringList dev{centred(s("VANTREL STORES")), centred(s("MAIN ROAD")), centred(title), {}, rule, line100(grid[0]), rule};
        for (int r = 1; r <= 5; ++r) dev << line100(grid[size_t(r)]);
        dev << rule << line100(grid[6]) << rule;
        ASSERT_EQ(dev.size(), 15);
        EXPECT_EQ(centred(title), QString(37, QLatin1Char(' ')) + title + QString(37, QLatin1Char(' ')));
        EXPECT_EQ(line100(grid[2]).size(), margin + 100);
        EXPECT_EQ(line100(grid[1]).size(), margin + 101);  // 12 characters in a field of 11
        vt::expectDevFile(dev);
    }
}

VT_BOTH_ENGINES(Trading);

}  // namespace
