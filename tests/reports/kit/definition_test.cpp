/*
 * Drives a report from database records to grid rows and checks the pieces it is built from:
 * formats, totals, periods and the export sheet. A Definition sets columns and totals, a Mapper
 * turns a record into a Line or drops it, and a Fill combines the two with its pages before
 * gridReport hands it to a FlexGrid. Records are built in memory, so the fill tests run no query.
 * The later tests call the formatting, summing, date and sheet functions directly, without a grid.
 */
#include <gtest/gtest.h>

#include <QSqlField>
#include <cmath>
#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "platform/widgets.h"
#include "reports/kit/definition.h"
#include "reports/kit/gridexport.h"
#include "reports/kit/periods.h"
#include "support/fixture.h"
#include "support/texts.h"

using namespace reports;

namespace {
// Field order matters, because the mapper below reads the name at index 0 and the quantity at
// index 1.
QSqlRecord record(const QString& name, double qty) {
    QSqlRecord r;
    r.append(QSqlField(s("Name"), QMetaType(QMetaType::QString)));
    r.append(QSqlField(s("Qty"), QMetaType(QMetaType::Double)));
    r.setValue(0, name);
    r.setValue(1, qty);
    return r;
}

// Column 0 and column 3 get no entry in columns, which lets the fill test see what happens to
// widths that are not defined.
Definition twoColumns() {
    Definition d;
    d.cols = 4;
    d.columns[1] = {s("Name"), 2000, platform::flex::LeftCenter};
    d.columns[2] = {s("Qty"), -1, platform::flex::CenterTop};
    d.labelColumn = 1;
    d.label = s("Total :");
    // Column 2 is summed from the figures a line carries, column 3 from the texts its cells show.
    // The two can differ once a cell has been rounded.
    d.totals = {{2, TotalOf::Values, Format::Whole}, {3, TotalOf::ShownTexts, Format::Fixed2}};
    // Green 600 and blue 300 are out of range on purpose: the fill test expects both held at 255.
    d.totalsStyle.back = platform::rgb(100, 600, 300);
    d.totalsStyle.bold = true;
    d.totalsStyle.size = 10;
    return d;
}

// Returning nullopt leaves a record out of the rows and of both totals. A kept line has one text
// for each of the columns 0 to 3, and its raw quantity goes under key 2 for the Values total.
Mapper nonZero() {
    return [](const QSqlRecord& r) -> std::optional<Line> {
        const double q = r.value(1).toDouble();
        if (q == 0) return std::nullopt;
        return Line{{QString(), r.value(0).toString(), QString::number(q), s("1.005")}, {{2, q}}};
    };
}

// Pages of three records; a page whose rows are all left out does not end the list; the totals
// row follows the last page, summed from the figures and from the shown texts, with its look.
TEST(ReportFill, PagesFilterTotalsAndTheirLook) {
    vt::ensureApp();
    std::vector<std::vector<QSqlRecord>> pages = {
        {record(s("A"), 12.4), record(s("B"), 0), record(s("C"), 0)},
        {record(s("D"), 0), record(s("E"), 0), record(s("F"), 0)},
        {record(s("G"), 12.6)},
    };
    // The position is shared because the lambda that captures it may be copied; copies with a
    // counter of their own would start again at the first page.
    auto at = std::make_shared<size_t>(0);
    auto fill = std::make_shared<Fill>(twoColumns(), Fill::Pages([pages, at](int) {
                                           // The page number is ignored. After the third page an
                                           // empty vector is handed out, which marks the end,
                                           // unlike the second page, which has records that are
                                           // all dropped.
                                           return *at < pages.size() ? pages[(*at)++] : std::vector<QSqlRecord>{};
                                       }),
                                       nonZero());
    platform::FlexGrid grid;
    grid.setFixedCols(0);
    grid.setCols(4);
    grid.setColWidth(3, 1500);
    platform::GridReport g = gridReport(fill);
    g.firstPage = 1;
    g.page = 1;
    grid.showReport(g);
    // The remaining pages must be in before the rows are counted, since the totals row comes after
    // the last of them.
    grid.finishFilling();
    // Heading, A, G and totals: the other five records have a quantity of 0.
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(0, 1), s("Name"));
    EXPECT_EQ(grid.TextMatrix(1, 1), s("A"));
    EXPECT_EQ(grid.TextMatrix(2, 1), s("G"));
    EXPECT_EQ(grid.TextMatrix(3, 1), s("Total :"));
    EXPECT_EQ(grid.TextMatrix(3, 2), s("25"));     // 12.4 + 12.6, "#0"
    EXPECT_EQ(grid.TextMatrix(3, 3), s("2.01"));   // two shown "1.005", "#0.00"
    EXPECT_EQ(grid.ColWidth(0), 0);                // 1 twip
    EXPECT_EQ(grid.ColWidth(3), 1500);             // a width the definition leaves unset stays
    EXPECT_EQ(grid.ColAlignment(2), platform::flex::CenterTop);
    EXPECT_EQ(grid.CellBackColor(3, 1), QColor(100, 255, 255));
    EXPECT_TRUE(grid.CellFontBold(3, 3));
    EXPECT_DOUBLE_EQ(grid.CellFontSize(3, 2), 10);
    EXPECT_FALSE(grid.CellFontBold(2, 1));
    EXPECT_FALSE(grid.CellBackColor(3, 0).isValid());  // column 0 is not styled
}

// Nothing listed: the heading row and the totals row; a failing first page leaves the grid as it
// was and reaches the caller.
TEST(ReportFill, EmptyListAndAFailingFirstPage) {
    vt::ensureApp();
    platform::FlexGrid grid;
    // The only record has quantity 0, so the source is not empty but the list is.
    grid.showReport(gridReport(std::make_shared<Fill>(twoColumns(), std::vector<QSqlRecord>{record(s("Z"), 0)}, nonZero()), true));
    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 1), s("Total :"));
    EXPECT_EQ(grid.TextMatrix(1, 2), s("0"));

    // The return type is spelled out because a body that only throws would be deduced as void.
    auto failing = std::make_shared<Fill>(twoColumns(), Fill::Pages([](int) -> std::vector<QSqlRecord> {
                                              throw std::runtime_error("no such table");
                                          }),
                                          nonZero());
    EXPECT_THROW(grid.showReport(gridReport(failing)), std::runtime_error);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 1), s("Total :"));
}

TEST(ReportFormats, ValuesInEachFormat) {
    struct Case {
        QVariant v;
        Format f;
        const char* want;
    };
    // Two cases pin the rounding: 12.5 gives 13, where rounding half to even would give 12, and
    // -0.4 gives 0 without a minus sign.
    const Case cases[] = {
        {12.5, Format::Plain, "12.5"},          {-3.0, Format::Plain, "-3"},
        {12.5, Format::Whole, "13"},            {-0.4, Format::Whole, "0"},
        {2.0, Format::Fixed2, "2.00"},          {1234567.891, Format::Fixed2, "1234567.89"},
        {0.5, Format::Zero2, "0.50"},           {QVariant(), Format::Fixed2, ""},
        {QDate(2024, 3, 5), Format::LongDate, "05-Mar-2024"}, {s("2024-03-05"), Format::WeekDay, "Tuesday"},
        {s("not a date"), Format::LongDate, ""}, {s("text"), Format::Text, "text"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatValue(c.v, c.f), s(c.want)) << c.v.toString().toStdString();
}

// A total of shown texts adds what ReadNumber reads from each cell, whatever the cell holds.
TEST(ReportFormats, ShownTextsSumAsTheyRead) {
    Definition d;
    d.cols = 2;
    d.totals = {{1, TotalOf::ShownTexts, Format::Plain}};
    for (const char* text : {"12.50", "-3", "1,234.5", " 7", "abc", "", "5.", ".5", "1e3", "0.30000000000000004", "-",
                             "1.2.3", "--4", "0012", "-0.00"}) {
        // Fresh totals for each text, so one cell's value cannot carry into the next comparison.
        Totals sums(d);
        sums.add(Line{{QString(), s(text)}, {}});
        // Compared exactly, not within a tolerance: the sum must be the very double that
        // ReadNumber returns.
        EXPECT_EQ(sums.sum(1), AccLib::ReadNumber(s(text))) << text;
    }
}

TEST(ReportPeriods, FinancialMonthsAndBoxes) {
    const QDate start = financialYearStart(QDate(2025, 2, 10));
    EXPECT_EQ(start, QDate(2024, 4, 1));
    EXPECT_EQ(financialYearStart(QDate(2024, 4, 1)), QDate(2024, 4, 1));
    // The month is a calendar number, not a position in the year: 2 lies before April and so falls
    // in 2025, while 12 stays in 2024.
    const Period feb = financialMonth(start, 2);
    EXPECT_EQ(feb.from, QDate(2025, 2, 1));
    EXPECT_EQ(feb.upto, QDate(2025, 2, 28));
    EXPECT_EQ(financialMonth(start, 12).upto, QDate(2024, 12, 31));
    const platform::Condition c = periodCondition(s("s.VDate"), feb);
    // The upper bound is the day after upto and is exclusive, so a value with a time of day on 28
    // February still matches.
    EXPECT_EQ(c.sql, s("(s.VDate >= ? AND s.VDate < ?)"));
    EXPECT_EQ(c.params.at(1).toDate(), QDate(2025, 3, 1));
    try {
        boxDate(s("__/__/____"), s("Upto"));
        ADD_FAILURE() << "no failure";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(s("Upto holds no date")));
    }
}

// The windows' own copy: columns 1 to n, headings in sheet row 1, sheet row 2 empty, rows on.
TEST(ReportExport, OwnCopySheet) {
    const GridTexts grid = {{s(""), s("Month"), s("In"), s("X")}, {s(""), s("April"), s("5")}, {s(""), s(""), s("Total :")}};
    // The 2 keeps grid columns 1 and 2: column 0 and the "X" column are both left out.
    const GridTexts sheet = ownCopySheet(grid, 2);
    EXPECT_EQ(sheet, (GridTexts{{s("Month"), s("In")}, {}, {s("April"), s("5")}, {s(""), s("Total :")}}));
}

}  // namespace
