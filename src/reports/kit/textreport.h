#pragma once
// The one writer of the fixed-column text reports in "DEV.txt": a report's layout is data (title
// lines, widths, the cells of its lines, which rows its body takes), the grid texts are what the
// window shows, and the file is written beside "DEV.txt" and put in its place whole, so that a
// failure leaves the previous report as it was.
//
// The frame: the company name, its first address line and the title centred in the centring
// width with no margin (and the layout's further centred lines), an empty line, then every rule
// and table line with the left margin in front: a rule, (the opening lines and a rule,) the
// heading line (grid row 0), a rule, the body lines, (empty lines,) a rule, the totals line (the
// grid's last row), a rule, (the closing lines and a rule). The movers' frame has
// nine header lines instead (the window line and the filter line, printer codes) and may break
// pages.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "reports/kit/definition.h"

namespace reports {

// One cell of a line: a grid column's text or a literal text, cut (to its first `cut`
// characters, in the heading line only or in every line), then filled with blanks to `width`
// on its side; a text as wide as that or wider is written whole and moves the rest of the line.
struct TextCell {
    int column = -1;   // -1: the literal
    QString literal{};
    int cut = -1;      // -1: never cut
    bool cutHeadingOnly = false;
    int width = 0;
    bool right = false;
};
// A literal cell (a run of blanks, a label, a printer code): written as it stands, in `width`.
inline TextCell literal(const QString& text, int width = 0) { return {.literal = text, .width = width}; }

struct TextLine {
    std::vector<TextCell> cells{};
    QString prefix{}, suffix{};  // after the margin and at the end (printer codes)
};

struct TextRule {
    int width = 79;
    QChar fill = QLatin1Char('=');
    QString prefix, suffix;
};

// Which cell texts lose their leading and trailing blanks before the cut.
enum class Trim { Every, None, HeadingFirst };

struct TextLayout {
    QString title;  // the third centred line (a fixed text, or the window's caption set by the caller)
    int centreWidth = 79;
    TextRule rule;
    std::optional<TextRule> totalsRule;  // the two rules around the totals line, when they differ
    TextLine line;                       // the heading, body and totals lines
    std::optional<TextLine> heading, totals;  // where they differ from `line`
    // A body row whose column 0 names a kind is written by that kind's line; the kind "=" is a rule.
    std::map<QString, TextLine> kinds;
    Trim trim = Trim::Every;
    int bodyEnd = 2;  // the body runs over grid rows 1 to Rows - bodyEnd
    std::function<bool(const QStringList& row)> bodyFilter;  // none: every body row
    QStringList openingLines;      // literal lines after the first rule, margin in front, then a rule
    int emptyLinesAfterBody = 0;   // empty lines (no margin) between the body and its closing rule
    bool totalsLine = true;        // false: the body's closing rule ends the table
    QStringList closingLines;      // literal lines after the table, margin in front
    bool closingRule = false;      // a rule after the closing lines
    // The movers' frame: nine header lines (company, address, title, empty line, the window
    // line, the filter line, rule, heading, rule) and, with `pageBreaks`, the break after every
    // 65 lines (AccLib::CountedPageBreak, counting from the nine).
    bool moversFrame = false;
    QString windowLabel;  // the window line's label, filled to 34
    bool pageBreaks = false;
};

// What a report's head says besides its title: the company's name and first address line, the
// centred lines after the title (a period, "As On Date " and a date), and for the movers' frame
// the days box and the filter box as typed.
struct TextHead {
    QString company, address;
    QStringList centred;
    QString days, filter;
};
// The company's name and first address line (gCompanyName, gAdd1), and the further lines.
TextHead companyHead(const QStringList& centred = {});

// Writes the report of `grid` (row 0 the headings, the last row the totals) into "DEV.txt".
// `margin` is the left margin; a negative margin writes none and becomes 0. A grid row shorter
// than a column a cell reads gives an empty cell.
void writeTextReport(const TextLayout& layout, const GridTexts& grid, int& margin, const TextHead& head = companyHead());

}  // namespace reports
