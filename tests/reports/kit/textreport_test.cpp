/*
 * Writes text reports from small grids and compares DEV.txt with lines worked out by hand, down to
 * the spaces, printer codes and line ends. A TextLayout says how cells, rules and totals are set,
 * a TextHead supplies the names above them, and writeTextReport combines both with the grid and a
 * left margin it may correct. The first grid row is the heading and the last is the totals row
 * unless the layout says otherwise. Each write replaces the same file, so a result has to be read
 * before the next write.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/globals.h"
#include "reports/kit/layouts.h"
#include "reports/kit/textreport.h"
#include "support/fixture.h"
#include "support/texts.h"

using namespace reports;

namespace {
QString spaces(int n) { return QString(n, QLatin1Char(' ')); }
QString eq(int n) { return QString(n, QLatin1Char('=')); }
QStringList textRow(std::initializer_list<const char*> c) {
    QStringList out;
    for (const char* x : c) out << s(x);
    return out;
}
// Control codes of dot-matrix printers: SI starts condensed type, DC2 ends it, and SO starts
// double-width type. They take up characters in the file but no width on paper.
const QString SI = QString(QChar(15)), DC2 = QString(QChar(18)), SO = QString(QChar(14));

QString devFile() {
    QFile f(AccLib::programFile(s("DEV.txt")));
    // A missing file gives a marker text, so the comparison fails with a readable reason instead
    // of matching an empty report.
    if (!f.open(QIODevice::ReadOnly)) return s("<no DEV.txt>");
    return QString::fromLatin1(f.readAll());
}
// The last line ends in CR LF too, so a missing final line end fails the comparison.
QString joined(const QStringList& lines) { return lines.join(s("\r\n")) + s("\r\n"); }

class TextReports : public vt::CompanyTest {};

// The stock grid's print: centring, the margin, the cuts and what overflows, worked out by hand.
TEST_P(TextReports, StockGridLayoutByteForByte) {
    // Lengths 20 and 21 test the halving of the free space in a width of 79: (79 - 20) / 2 and (79
    // - 21) / 2 both give 29, so the line with the even length comes out one character shorter.
    const QString company20 = s("ABCDEFGHIJKLMNOPQRST"), address21 = s("ABCDEFGHIJKLMNOPQRSTU");
    TextHead head;
    head.company = company20;
    head.address = address21;
    const GridTexts grid = {
        textRow({"", "Item Code and More X", "Item Name", "Lotno", "As On 05/03/2024"}),
        textRow({"", "C1", "A NAME OF EXACTLY FORTY CHARACTERS LONG", "90000001", "5"}),
        textRow({"", "CODE-OF-17-CHARS", "PEN", "B1"}),
        textRow({"", "", "Total :", "", "5"}),
    };
    struct Case {
        int margin;
        int lead;
    };
    for (const Case c : {Case{0, 0}, Case{3, 3}, Case{-1, 0}}) {
        SCOPED_TRACE(c.margin);
        // A copy, because writeTextReport takes the margin by reference and may change it.
        int m = c.margin;
        writeTextReport(itemWiseStockLayout(s("Item Wise Stocks")), grid, m, head);
        EXPECT_EQ(m, c.lead);  // a negative margin writes none and stays 0
        const QString pad = spaces(c.lead), rule = pad + eq(79);
        // The heading of 20 characters is cut to 14 and padded to 15. The code of 16 characters is
        // printed whole, so it touches PEN and moves the rest of its line one place right. Names
        // are cut to 35 in a field of 36, lot numbers are right-aligned in 19, and grid column 4
        // is not printed.
        EXPECT_EQ(devFile(), joined({
                                 spaces(29) + company20 + spaces(29),
                                 spaces(29) + address21 + spaces(29),
                                 spaces(31) + s("Item Wise Stocks") + spaces(31),
                                 QString(),
                                 rule,
                                 pad + s("Item Code and  Item Name") + spaces(27) + spaces(14) + s("Lotno"),
                                 rule,
                                 pad + s("C1") + spaces(13) + s("A NAME OF EXACTLY FORTY CHARACTERS ") + s(" ") + spaces(11) +
                                     s("90000001"),
                                 pad + s("CODE-OF-17-CHARSPEN") + spaces(33) + spaces(17) + s("B1"),
                                 rule,
                                 pad + spaces(15) + s("Total :") + spaces(29) + spaces(19),
                                 rule,
                             }));
    }
}

// A name as wide as the centring width or wider stands alone; the monthly stock's 89-wide rules
// around the totals; an empty grid.
TEST_P(TextReports, WideTitlesAndRulesAroundTheTotals) {
    TextHead head;
    // 85 characters exceed the centring width of 79, so no padding is possible and the line is
    // printed as it is, without a cut.
    head.company = QString(85, QLatin1Char('N'));
    head.address = s("X");
    head.centred = {s("( 01/04/2024 To 31/03/2025 )")};
    TextLayout l;
    l.title = s("Monthly Stock");
    l.rule.width = 79;
    TextRule around;
    around.width = 89;
    // Replaces the rules before and after the totals only; those around the heading keep the width
    // 79.
    l.totalsRule = around;
    l.line.cells = {{1, {}, 14, true, 15, false}, {2, {}, -1, false, 15, false}};
    int m = 0;
    // With just a heading and a totals row there is no body, so the 79 rule is followed directly
    // by the 89 one. The totals row has no cells at all, and its missing cells print as blanks: 15
    // + 15 = 30.
    writeTextReport(l, {textRow({"", "Month", "In Qty"}), textRow({})}, m, head);
    EXPECT_EQ(devFile(), joined({
                             QString(85, QLatin1Char('N')),
                             spaces(39) + s("X") + spaces(39),
                             spaces(33) + s("Monthly Stock") + spaces(33),
                             spaces(25) + s("( 01/04/2024 To 31/03/2025 )") + spaces(25),
                             QString(),
                             eq(79),
                             s("Month") + spaces(10) + s("In Qty") + spaces(9),
                             eq(79),
                             eq(89),
                             spaces(30),
                             eq(89),
                         }));
}

// The body to the last row with a filter, literal cells and lines, no totals line.
TEST_P(TextReports, BodyEndFilterLiteralsAndClosingLines) {
    TextLayout l;
    l.title = s("T");
    l.centreWidth = 5;
    l.rule.width = 6;
    l.line.cells = {{1, {}, -1, false, 3, false}, literal(s("|")), {2, {}, -1, false, 2, true}};
    // Makes the last grid row part of the body: "c" is printed as an ordinary line, not taken for
    // totals.
    l.bodyEnd = 1;
    // Applies to body rows only. The heading's "Q" would read as 0 and be dropped, yet the heading
    // is printed; of the body rows, only "b" with 0 goes.
    l.bodyFilter = [](const QStringList& r) { return r.value(2).toDouble() > 0; };
    l.totalsLine = false;
    l.closingLines = {QString(), s("Signature")};
    l.trim = Trim::None;
    TextHead head;
    head.company = s("C");
    head.address = s("A");
    int m = 1;
    writeTextReport(l, {textRow({"", "H", "Q"}), textRow({"", "a ", "1"}), textRow({"", "b", "0"}), textRow({"", "c", "2"})}, m, head);
    // The margin of 1 goes before the rules, cells and closing lines, even the empty one, but not
    // before the centred names or the blank line under them.
    EXPECT_EQ(devFile(), joined({spaces(2) + s("C") + spaces(2), spaces(2) + s("A") + spaces(2), spaces(2) + s("T") + spaces(2), QString(),
                                 s(" ======"), s(" H  | Q"), s(" ======"), s(" a  | 1"), s(" c  | 2"), s(" ======"),
                                 s(" "), s(" Signature")}));
}

// The movers' frame: nine header lines with the printer codes, condensed rules, and the break
// block after the 56th body line (none after 55).
TEST_P(TextReports, MoversFrameBreaksAfterBodyLine56) {
    TextLayout l;
    l.title = s("Dump Stock  Report");
    l.centreWidth = 77;
    l.moversFrame = true;
    l.windowLabel = s("Not Sold Since Last Days   :");
    l.pageBreaks = true;
    l.rule = {100, QLatin1Char('='), SI, DC2};
    // The heading has no closing code, so the type stays condensed until the DC2 at the end of the
    // rule below it.
    l.heading = TextLine{{{1, {}, -1, false, 25, false}}, SI, QString()};
    l.line = TextLine{{{1, {}, -1, false, 25, false}}, SI, DC2};
    // The 47 blanks come before SI and are therefore printed at normal width; only the label and
    // the figure are condensed.
    l.totals = TextLine{{literal(QString(), 47), literal(SI), literal(s("TOTAL :="), 14), {2, {}, -1, false, 16, true}}, {}, DC2};
    TextHead head;
    head.company = s("C");
    head.address = s("A");
    head.days = s("30");
    // The blanks around the filter are there to be trimmed: the report shows NIKE directly between
    // SO and DC2.
    head.filter = s("  NIKE ");
    // The two sides of the limit: 55 body lines give no break block, 56 give one.
    for (int lines : {55, 56}) {
        SCOPED_TRACE(lines);
        GridTexts grid = {textRow({"", "Item Name"})};
        for (int i = 0; i < lines; ++i) grid.push_back(textRow({"", "ITEM"}));
        grid.push_back(textRow({"", "", "12.00"}));
        int m = 2;
        writeTextReport(l, grid, m, head);
        const QString rule = s("  ") + SI + eq(100) + DC2;
        QStringList want = {spaces(38) + s("C") + spaces(38),
                            spaces(38) + s("A") + spaces(38),
                            spaces(29) + s("Dump Stock  Report") + spaces(29),
                            QString(),
                            s("  Not Sold Since Last Days   :      30") + spaces(10),
                            s("  ") + SO + s("NIKE") + DC2,
                            rule,
                            s("  ") + SI + s("Item Name") + spaces(16),
                            rule};
        for (int i = 0; i < lines; ++i) want << s("  ") + SI + s("ITEM") + spaces(21) + DC2;
        if (lines == 56)
            want << SI + spaces(66) + s("End Page... ") + DC2 << QString() << QString() << QString() << QString() << QString()
                 << SI + spaces(61) + s("Continue Page... ") + DC2;
        want << rule << s("  ") + spaces(47) + SI + s("TOTAL :=") + spaces(6) + spaces(11) + s("12.00") + DC2 << rule;
        EXPECT_EQ(devFile(), joined(want));
    }
}

// A writer that fails leaves the previous report in place.
TEST_P(TextReports, AFailedReportKeepsThePreviousFile) {
    int m = 0;
    TextHead head;
    writeTextReport(itemWiseStockLayout(s("Item Wise Stocks")), {textRow({}), textRow({})}, m, head);
    const QString before = devFile();
    TextLayout l = itemWiseStockLayout(s("Other"));
    // The filter throws in the middle of the body, when the head and heading have already been
    // dealt with.
    l.bodyFilter = [](const QStringList&) -> bool { throw std::runtime_error("stop"); };
    // Three rows are needed here: with only a heading and a totals row there would be no body row,
    // and the filter would not be called.
    EXPECT_THROW(writeTextReport(l, {textRow({}), textRow({}), textRow({})}, m, head), std::runtime_error);
    EXPECT_EQ(devFile(), before);
}

VT_EMBEDDED_ONLY(TextReports);

}  // namespace
