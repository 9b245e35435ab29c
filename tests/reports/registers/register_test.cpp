// The daily register's views over the test shop: the series a computer names (two sharing one,
// counted once in every total) and the one no computer names, a typed series, the purchase total,
// the summary with its looks, the bill-series summary, every sale and purchase bill; and its text
// reports byte for byte, amounts never cut.
#include <gtest/gtest.h>

#include <QTime>

#include "register_support.h"
#include "reports/kit/textreport.h"
#include "reports/profit/trading.h"
#include "reports/registers/dailyregister.h"
#include "support/textbills.h"

using namespace reports;
using namespace reports::registers;
using namespace registertest;

namespace {

// Both end dates belong to the period: A/00001 of 1 May and A/00002 of 31 May count in every
// expected total, while the 999.00 bills of 30 April and 1 June must stay out. A 999 too much in a
// total points at a wrong boundary.
const Period kMay{QDate(2026, 5, 1), QDate(2026, 5, 31)};
// The period's texts are handed over apart from its dates. The expected reports show them as "(
// 01/05/2026 To 31/05/2026 )" from toText() and with a dash from dashText(); the summary heading
// joins them without blanks.
const PeriodTexts kMayTexts{s("01/05/2026"), s("31/05/2026")};

// The tests below share this shop and only read it, so their expected amounts can all be worked
// out from the bills that setUpRegister() books.
class Register : public RegisterTest {
protected:
    // The base must have built the company before the bills can be booked, so its SetUp() runs
    // first.
    void SetUp() override {
        RegisterTest::SetUp();
        // A fatal failure or a skip inside the base's SetUp() returns from that function only.
        // Without this check the booking would go on against a company that was not set up.
        if (HasFatalFailure() || IsSkipped()) return;
        setUpRegister();
    }
};

// PC1 and PC2 both name series A, so its amounts stand in two rows but enter the total once:
// 150.50 + 12345.67 + 20.00 = 12516.17. Adding up the visible rows would give 12666.67.
TEST_P(Register, SeriesRowsCountEachSeriesOnce) {
    // A's 150.50 is 100.25 + 50.25, and the 1.00 beside the goods value is the additional amount
    // of A/00001. The round-off texts of B (empty) and C ("abc") are no numbers, and the sums must
    // come out in spite of them.
    EXPECT_EQ(columns(allRows(*seriesWiseSale(AccLib::gConn, kMay, {}).fill), 1, 6),
              (std::vector<QStringList>{
                  cells({"A", "PC1", "150.00", "1.00", "0.00", "150.50"}),
                  cells({"A", "PC2", "150.00", "1.00", "0.00", "150.50"}),
                  cells({"B", "PC3", "12345.67", "0.00", "0.00", "12345.67"}),
                  cells({"C", "", "20.00", "0.00", "0.00", "20.00"}),  // no computer names it
                  cells({"", "Total", "12515.67", "1.00", "0.00", "12516.17"}),
              }));
    // One typed series: its computers only; a series no computer names lists no row, no totals.
    EXPECT_EQ(columns(allRows(*seriesWiseSale(AccLib::gConn, kMay, s("A")).fill), 1, 6),
              (std::vector<QStringList>{cells({"A", "PC1", "150.00", "1.00", "0.00", "150.50"}),
                                        cells({"A", "PC2", "150.00", "1.00", "0.00", "150.50"}),
                                        cells({"", "Total", "150.00", "1.00", "0.00", "150.50"})}));
    // Series C has a bill in May but no computer, " A" differs from A by its leading blank, which
    // is not trimmed away, and Z exists nowhere. In these cases the definition must drop its
    // totals as well, or a lone zero row would appear.
    for (const char* none : {"C", " A", "Z"}) {
        const View v = seriesWiseSale(AccLib::gConn, kMay, s(none));
        EXPECT_FALSE(v.fill->definition().hasTotals()) << none;
        EXPECT_TRUE(allRows(*v.fill).empty()) << none;
    }
    // A period after the upto-date: every series with zeros.
    EXPECT_EQ(allRows(*seriesWiseSale(AccLib::gConn, {QDate(2026, 5, 2), QDate(2026, 5, 1)}, {}).fill).back().mid(1, 6),
              cells({"", "Total", "0.00", "0.00", "0.00", "0.00"}));

    // First and last bill number, then the number of bills: A has 00001 to 00002, so 2. The total
    // counts 2 + 1 + 1 = 4 bills, again taking the shared series A once. The last argument is the
    // width of the grid in columns.
    EXPECT_EQ(columns(allRows(*billSeriesSummary(AccLib::gConn, kMay, {}, 12).fill), 1, 7),
              (std::vector<QStringList>{
                  cells({"A", "PC1", "00001", "00002", "2", "", "150.50"}),
                  cells({"A", "PC2", "00001", "00002", "2", "", "150.50"}),
                  cells({"B", "PC3", "00001", "00001", "1", "", "12345.67"}),
                  cells({"C", "", "00001", "00001", "1", "", "20.00"}),
                  cells({"", "Total", "", "", "4", "", "12516.17"}),
              }));
    // Unlike seriesWiseSale(), this view keeps its total row when the typed series matches
    // nothing, with 0 bills and 0.00. The width asked for, 19 here, must come back in the
    // definition even then.
    const View none = billSeriesSummary(AccLib::gConn, kMay, s("Z"), 19);
    EXPECT_EQ(none.fill->definition().cols, 19);
    EXPECT_EQ(columns(allRows(*none.fill), 1, 7), (std::vector<QStringList>{cells({"", "Total", "", "", "0", "", "0.00"})}));
}

TEST_P(Register, PurchaseTotalAndTheSummaryWithItsLooks) {
    // 200.00 + 30.00 = 230.00. Purchase P/00003 carries a supplier date of 15 May but is booked on
    // 1 June, so the period has to go by the booking date; going by the other would add 999.00.
    const auto total = allRows(*purchaseTotalView(AccLib::gConn, kMay, kMayTexts).fill);
    EXPECT_EQ(columns(total, 1, 2), (std::vector<QStringList>{cells({"01/05/2026-31/05/2026", "230.00"})}));
    // The period stands in the heading of column 3, above the amounts. Purchases come first, then
    // the series with their total, then the sale return of 15.00, which is listed by itself and
    // not taken off the 12516.17.
    const View v = salePurchaseSummary(AccLib::gConn, kMay, kMayTexts);
    EXPECT_EQ(v.fill->definition().columns.at(3).heading, s("( 01/05/2026-31/05/2026 )"));
    // Position matters as much as content here: the looks checked below name rows by number, so an
    // added or dropped row, even the blank one, shifts the colours after it.
    EXPECT_EQ(columns(allRows(*v.fill), 1, 3), (std::vector<QStringList>{
                                                   cells({"P", "PURCHASE AMOUNT", "230.00"}),
                                                   cells({"", "", ""}),
                                                   cells({"Sr", "SALE AMOUNT", ""}),
                                                   cells({"A", "PC1", "150.50"}),
                                                   cells({"A", "PC2", "150.50"}),
                                                   cells({"B", "PC3", "12345.67"}),
                                                   cells({"C", "", "20.00"}),
                                                   cells({"", "Total", "12516.17"}),
                                                   cells({"Sr", "SALE RETURN AMOUNT", ""}),
                                                   cells({"L", "SALE RETURN AMOUNT", "15.00"}),
                                               }));
    // Look rows count the heading as row 0, so the first row of allRows() is look row 1. The back
    // colour is dereferenced, hence a look of this view without one would break this loop rather
    // than fail a comparison.
    std::vector<std::tuple<int, int, int, QColor>> looks;
    for (const RowLook& l : v.looks) looks.emplace_back(l.row, l.from, l.to, *l.style.back);
    const QColor cyan = platform::rgb(100, 255, 255), red = platform::rgb(255, 100, 100), white = platform::rgb(255, 255, 255);
    // The comparison covers the order of the looks too. Cyan marks the purchase and return rows,
    // red just column 1 of the two "Sr" rows, white the four series rows 4 to 7. Rows 2 (blank)
    // and 8 (Total) have no look.
    EXPECT_EQ(looks, (std::vector<std::tuple<int, int, int, QColor>>{{1, 1, 5, cyan},
                                                                      {3, 1, 1, red},
                                                                      {4, 1, 5, white},
                                                                      {5, 1, 5, white},
                                                                      {6, 1, 5, white},
                                                                      {7, 1, 5, white},
                                                                      {9, 1, 1, red},
                                                                      {10, 1, 5, cyan}}));
}

TEST_P(Register, EverySaleAndPurchaseBill) {
    // A series of blanks only means no filter, although " A" in seriesWiseSale() matches nothing.
    const auto sales = allRows(*billWiseSale(AccLib::gConn, kMay, s("   ")).fill);
    // Bills run by date, not by series, so A/00002 of 31 May follows B and C. A/00001 has a blank
    // customer and an empty mobile, so the account's name and number step in; A/00002 shows its
    // own MEENA and 9811111111 instead of the account's.
    EXPECT_EQ(columns(sales, 1, 18), (std::vector<QStringList>{
                                         cells({"A", "00001", "01-May-2026", "9800000001", "RAVI TRADERS", "100.00", "5.00", "5.25",
                                                "100.25", "60.00", "40.25", "0.00", "0.00", "0.00", "0.00", "", "Boss",
                                                "03:07:09 PM"}),
                                         // An account with no HEAD row shows no mobile, though the bill has one.
                                         cells({"B", "00001", "15-May-2026", "", "WALK IN", "12345.67", "0.00", "0.00", "12345.67",
                                                "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "", "", ""}),
                                         cells({"C", "00001", "20-May-2026", "", "ANIL", "20.00", "0.00", "0.00", "20.00", "0.00",
                                                "0.00", "0.00", "0.00", "0.00", "0.00", "", "", ""}),
                                         cells({"A", "00002", "31-May-2026", "9811111111", "MEENA", "50.00", "0.00", "0.00", "50.25",
                                                "0.00", "0.00", "0.00", "50.25", "0.00", "10.00", "L0001", "", "09:30:00 AM"}),
                                         cells({"", "", "", "", "Total", "12515.67", "5.00", "5.25", "12516.17", "60.00", "40.25",
                                                "0.00", "50.25", "0.00", "10.00", "", "", ""}),
                                     }));
    // A typed series lists its bills only.
    EXPECT_EQ(allRows(*billWiseSale(AccLib::gConn, kMay, s("B")).fill).size(), 2u);

    // The caller chooses the width: the view names ten columns below, and the definition must
    // still report 19.
    const View purchases = billWisePurchase(AccLib::gConn, kMay, 19);
    EXPECT_EQ(purchases.fill->definition().cols, 19);
    // The date shown is the supplier's, not the booking date: 28 April for a purchase booked on 1
    // May. It is stored as text in two forms, "2026-04-28" and "31/05/2026", and both must be
    // read. A missing goods value stays an empty cell, yet the total still adds up to 200.00.
    EXPECT_EQ(columns(allRows(*purchases.fill), 1, 10), (std::vector<QStringList>{
                                                            cells({"00001", "INV-7", "28-Apr-2026", "SUPPLIER", "200.00", "10.00",
                                                                   "9.50", "0.50", "200.00", ""}),
                                                            cells({"00002", "00002", "31-May-2026", "", "", "0.00", "0.00", "0.00",
                                                                   "30.00", ""}),
                                                            cells({"", "", "", "Total", "200.00", "10.00", "9.50", "0.50", "230.00", ""}),
                                                        }));
}

// The trading account's books agree with the register's totals of the same period.
TEST_P(Register, TheTradingAccountAgreesWithTheRegister) {
    // The account and the register compute these amounts by separate calls, so a change to the
    // period or the choice of bills in one of them shows up here as a difference.
    const reports::profit::TradingAccount a = reports::profit::tradingAccount(AccLib::gConn, kMay);
    const auto sales = allRows(*billWiseSale(AccLib::gConn, kMay, {}).fill);
    // The view yields texts only, so the number is formatted the same way before comparing. Index
    // 9 is the bill amount, counted with the unlisted column 0; in the series view it is index 6.
    EXPECT_EQ(formatNumber(a.books.sale, Format::Fixed2), sales.back()[9]);
    EXPECT_EQ(formatNumber(a.books.sale, Format::Fixed2), allRows(*seriesWiseSale(AccLib::gConn, kMay, {}).fill).back()[6]);
    EXPECT_EQ(formatNumber(a.books.purchase, Format::Fixed2), allRows(*billWisePurchase(AccLib::gConn, kMay, 12).fill).back()[9]);
    // These two functions return numbers, so they are compared as doubles, without the rounding to
    // two decimals that could hide a small difference.
    EXPECT_DOUBLE_EQ(a.books.purchase, purchaseTotal(AccLib::gConn, kMay));
    EXPECT_DOUBLE_EQ(a.books.saleReturn, saleReturnTotal(AccLib::gConn, kMay));
}

// Builds the grid a text report is written from: row 0 is the heading and view row n becomes grid
// row n + 1. Columns without a definition keep an empty heading, so the indexes stay those of the
// view. With spare, one empty row follows the last.
GridTexts gridOf(const Definition& d, const std::vector<QStringList>& rows, bool spare = false) {
    QStringList heading(d.cols, QString());
    for (const auto& [c, col] : d.columns) heading[c] = col.heading;
    GridTexts g{heading};
    for (const QStringList& r : rows) g.push_back(r);
    if (spare) g.push_back(QStringList(d.cols, QString()));
    return g;
}
// Puts the same padding on both sides, half the free width rounded down. "MAIN ROAD" in 77 gets 34
// + 9 + 34 = 77 characters, but "VANTREL STORES" gets 31 + 14 + 31 = 76, one short of the width. A
// text wider than w comes back unchanged.
QString centred(const QString& t, int w) {
    const QString pad(std::max(0, (w - int(t.size())) / 2), QLatin1Char(' '));
    return pad + t + pad;
}

TEST_P(Register, TheTextReportsByteForByte) {
    // "Date Wise Sale" of the series: three fields, the totals row between the last rules.
    const View series = seriesWiseSale(AccLib::gConn, kMay, {});
    const GridTexts seriesGrid = gridOf(series.fill->definition(), allRows(*series.fill));
    // Names are cut to 30 so that a blank is left in their field of 31. The justify calls pad but
    // do not cut, so a long amount widens the line. The amount is column 3, the goods value:
    // 150.00 for series A, not its 150.50.
    auto three = [](const QStringList& r) { return r[1].leftJustified(20) + r[2].left(30).leftJustified(31) + r[3].rightJustified(20); };
    // The margin moves the rules and rows but not the centred head lines, which a run with margin
    // 0 alone could not show.
    for (int margin : {0, 3}) {
        int m = margin;
        writeTextReport(dateWiseSaleLayout(), seriesGrid, m, companyHead({kMayTexts.toText()}));
        const QString pad(margin, QLatin1Char(' ')), rule = pad + QString(77, QLatin1Char('='));
        QStringList dev{centred(s("VANTREL STORES"), 77), centred(s("MAIN ROAD"), 77), centred(s("Date Wise Sale"), 77),
                        centred(s("( 01/05/2026 To 31/05/2026 )"), 77), {}, rule, pad + three(seriesGrid[0]), rule};
        // Stops before the last grid row, the totals, which is written between two rules instead.
        for (size_t r = 1; r + 1 < seriesGrid.size(); ++r) dev << pad + three(seriesGrid[r]);
        dev << rule << pad + three(seriesGrid.back()) << rule;
        vt::expectDevFile(dev);
    }

    // "Computer Wise Sale" of one typed series: its computer, series and user, no totals line.
    const View one = seriesWiseSale(AccLib::gConn, kMay, s("B"));
    const GridTexts oneGrid = gridOf(one.fill->definition(), allRows(*one.fill));
    int m = 2;
    // The layout takes computer and series from the grid itself, here PC3 and B of its first row,
    // so it has to be built from the same grid that is then printed. Only the user's name is
    // passed in.
    writeTextReport(computerWiseSaleLayout(oneGrid, s("Boss")), oneGrid, m, companyHead({kMayTexts.toText()}));
    const QString pad(2, QLatin1Char(' ')), rule = pad + QString(67, QLatin1Char('='));
    // The head is centred in 67 here, the width of this report's own rules.
    QStringList dev{centred(s("VANTREL STORES"), 67), centred(s("MAIN ROAD"), 67), centred(s("Computer Wise Sale"), 67),
                    centred(s("( 01/05/2026 To 31/05/2026 )"), 67), {}, rule,
                    pad + s("Computer       :PC3").leftJustified(67), pad + s("Computer Type  :B").leftJustified(67),
                    pad + s("User Name      :Boss").leftJustified(67), rule,
                    pad + s("SR ").leftJustified(20) + s("Computer Name ").leftJustified(31) + s("Amount").rightJustified(15), rule,
                    pad + s("B").leftJustified(20) + s("PC3").leftJustified(31) + s("12345.67").rightJustified(15)};
    // The twelve lines between the amount and the closing rule are truly empty: not even the
    // margin of 2 is written on them.
    for (int i = 0; i < 12; ++i) dev << QString();
    // The signature line has 20 + 51 = 71 characters after the margin and so runs past the rule of
    // 67. Its trailing blanks count in the byte comparison.
    dev << rule << pad + s("Sign operator").leftJustified(20) + QString(51, QLatin1Char(' ')) << rule;
    vt::expectDevFile(dev);

    // "Bill Wise Sale": the heading's first field trimmed, a date filling its field, amounts whole.
    const View sales = billWiseSale(AccLib::gConn, kMay, {});
    const GridTexts salesGrid = gridOf(sales.fill->definition(), allRows(*sales.fill));
    // Fields of 3, 11, 11, 11, 21, 12, 11, 12 and 8. "01-May-2026" has 11 characters and leaves no
    // blank before the mobile; mobile and party are cut to 10 and 20 to keep one. An amount of
    // eight characters such as 12345.67 just fills the last field.
    auto saleLine = [](const QStringList& r, bool heading) {
        return (heading ? r[1].trimmed() : r[1]).leftJustified(3) + r[2].leftJustified(11) + r[3].leftJustified(11) +
               r[4].left(10).leftJustified(11) + r[5].left(20).leftJustified(21) + r[6].rightJustified(12) + r[7].rightJustified(11) +
               r[8].rightJustified(12) + r[9].rightJustified(8);
    };
    // The previous report was written with a margin of 2; the lines expected from here on start at
    // the left edge.
    m = 0;
    writeTextReport(billWiseSaleLayout(), salesGrid, m, companyHead({kMayTexts.dashText()}));
    const QString rule99(99, QLatin1Char('='));
    // The head stays centred in 77 although the rules of this report are 99 wide.
    dev = QStringList{centred(s("VANTREL STORES"), 77), centred(s("MAIN ROAD"), 77), centred(s("Bill Wise Sale"), 77),
                      centred(s("( 01/05/2026 - 31/05/2026 )"), 77), {}, rule99, saleLine(salesGrid[0], true), rule99};
    for (size_t r = 1; r + 1 < salesGrid.size(); ++r) dev << saleLine(salesGrid[r], false);
    dev << rule99 << saleLine(salesGrid.back(), false) << rule99;
    vt::expectDevFile(dev);
    EXPECT_TRUE(vt::devLines()[9].endsWith(s("12345.67"))) << vt::devLines()[9].toStdString();
    EXPECT_TRUE(vt::devLines()[13].endsWith(s("12516.17")));

    // "Bill Wise Purchase": rules of 115.
    const View purchases = billWisePurchase(AccLib::gConn, kMay, 12);
    const GridTexts purGrid = gridOf(purchases.fill->definition(), allRows(*purchases.fill));
    // Fields of 8, 11, 11, 26, 12, 12, 10, 10 and 12 add up to 112 characters, three fewer than
    // the rules.
    auto purLine = [](const QStringList& r, bool heading) {
        return (heading ? r[1].trimmed() : r[1]).leftJustified(8) + r[2].left(10).leftJustified(11) + r[3].leftJustified(11) +
               r[4].left(25).leftJustified(26) + r[5].rightJustified(12) + r[6].rightJustified(12) + r[7].rightJustified(10) +
               r[8].rightJustified(10) + r[9].rightJustified(12);
    };
    writeTextReport(billWisePurLayout(), purGrid, m, companyHead({kMayTexts.dashText()}));
    const QString rule115(115, QLatin1Char('='));
    // The grid is short enough to list outright: row 0 the headings, 1 and 2 the purchases, 3 the
    // totals between its rules.
    dev = QStringList{centred(s("VANTREL STORES"), 77), centred(s("MAIN ROAD"), 77), centred(s("Bill Wise Purchase"), 77),
                      centred(s("( 01/05/2026 - 31/05/2026 )"), 77), {}, rule115, purLine(purGrid[0], true), rule115,
                      purLine(purGrid[1], false), purLine(purGrid[2], false), rule115, purLine(purGrid[3], false), rule115};
    vt::expectDevFile(dev);
    EXPECT_EQ(vt::devLines()[8].size(), 112);
}

// The TEST_P bodies above run only for a suite that is instantiated, so another fixture added here
// needs such a line of its own.
VT_BOTH_ENGINES(Register);

}  // namespace
