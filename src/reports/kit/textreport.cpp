/*
 * Turns a grid of texts into a fixed-column report. Each table line is built as one string, by
 * `compose` from the layout's cells or by `ruleText` for a rule, and goes out behind the margin.
 * `writeTextReport` sets the order: head, heading, body, totals, closing lines, then the commit. A
 * part the layout leaves unset falls back to the common line or rule.
 */
#include "reports/kit/textreport.h"

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/printfile.h"
#include "printing/bills/frame.h"

namespace reports {

namespace {

QString cellText(const QStringList& row, int column) { return column >= 0 && column < row.size() ? row[column] : QString(); }

// Each cell is trimmed, then cut, then filled, so the cut counts from the first visible character
// of a trimmed text. With cut 4 and width 6, " abcdef" trimmed gives "abcd" and two blanks.
QString compose(const TextLine& line, const QStringList& row, bool heading, Trim trim) {
    QString out = line.prefix;
    bool first = true;
    for (const TextCell& c : line.cells) {
        QString t = c.column < 0 ? c.literal : cellText(row, c.column);
        if (c.column >= 0) {
            // `first` is cleared only by a grid cell, so under HeadingFirst a literal in front
            // does not use up the trim.
            const bool trimIt = trim == Trim::Every || (trim == Trim::HeadingFirst && heading && first);
            if (trimIt) t = t.trimmed();
            first = false;
        }
        if (c.cut >= 0 && (!c.cutHeadingOnly || heading)) t = t.left(c.cut);
        out += c.right ? AccLib::PadLeft(t, c.width) : AccLib::PadRight(t, c.width);
    }
    return out + line.suffix;
}

QString ruleText(const TextRule& r) { return r.prefix + QString(r.width, r.fill) + r.suffix; }

}  // namespace

TextHead companyHead(const QStringList& centred) {
    TextHead h;
    h.company = AccLib::gCompanyName;
    h.address = AccLib::gAdd1;
    h.centred = centred;
    return h;
}

void writeTextReport(const TextLayout& layout, const GridTexts& grid, int& margin, const TextHead& head) {
    using AccLib::gPrintFile;
    printing::bills::DevFile dev;
    dev.centred(head.company, {}, layout.centreWidth);
    dev.centred(head.address, {}, layout.centreWidth);
    dev.centred(layout.title, {}, layout.centreWidth);
    for (const QString& c : head.centred) dev.centred(c, {}, layout.centreWidth);
    dev.line();
    // Every line from here on starts with the margin (SpaceWrite: a negative one becomes 0).
    auto withMargin = [&](const QString& text) {
        AccLib::SpaceWrite(margin);
        dev.line(text);
    };
    if (layout.moversFrame) {
        withMargin(AccLib::PadRight(layout.windowLabel, 34) + AccLib::PadRight(head.days, 12));
        withMargin(printing::bills::SO + head.filter.trimmed() + printing::bills::DC2);
    }
    const QStringList none;
    const TextLine& headingLine = layout.heading ? *layout.heading : layout.line;
    const TextLine& totalsLine = layout.totals ? *layout.totals : layout.line;
    const TextRule& aroundTotals = layout.totalsRule ? *layout.totalsRule : layout.rule;
    withMargin(ruleText(layout.rule));
    if (!layout.openingLines.isEmpty()) {
        for (const QString& l : layout.openingLines) withMargin(l);
        withMargin(ruleText(layout.rule));
    }
    // An empty grid still gets a heading line, its column cells filled with blanks.
    withMargin(compose(headingLine, grid.empty() ? none : grid.front(), true, layout.trim));
    withMargin(ruleText(layout.rule));
    // The count is global, so every report restarts it; nine is the number of header lines in the
    // movers' frame.
    AccLib::gReportLines = 9;
    const int rows = int(grid.size());
    // With 10 rows and bodyEnd 2, rows 1 to 8 are written and row 9 is left for the totals. `rows`
    // is signed, so an empty grid gives -2 and no pass. bodyEnd must be at least 1, or the last
    // pass reads beyond the grid.
    for (int r = 1; r <= rows - layout.bodyEnd; ++r) {
        const QStringList& row = grid[size_t(r)];
        // A row filtered out here is not counted towards the page either.
        if (layout.bodyFilter && !layout.bodyFilter(row)) continue;
        const QString kind = cellText(row, 0);
        if (kind == QLatin1String("=")) {
            withMargin(ruleText(layout.rule));
        } else {
            // An empty or unknown kind is written by the common line.
            auto k = kind.isEmpty() ? layout.kinds.end() : layout.kinds.find(kind);
            withMargin(compose(k == layout.kinds.end() ? layout.line : k->second, row, false, layout.trim));
        }
        if (layout.pageBreaks) {
            ++AccLib::gReportLines;
            AccLib::gReportLines = AccLib::CountedPageBreak(AccLib::gReportLines);
        }
    }
    for (int i = 0; i < layout.emptyLinesAfterBody; ++i) dev.line();
    if (layout.totalsLine) {
        withMargin(ruleText(aroundTotals));
        // With only a heading row, back() would be the heading again, so the totals cells stay
        // blank instead.
        withMargin(compose(totalsLine, rows > 1 ? grid.back() : none, false, layout.trim));
        withMargin(ruleText(aroundTotals));
    } else {
        withMargin(ruleText(layout.rule));
    }
    for (const QString& l : layout.closingLines) withMargin(l);
    if (layout.closingRule) withMargin(ruleText(layout.rule));
    // Last on purpose: an exception before this point leaves the previous report in place.
    dev.commit();
}

}  // namespace reports
