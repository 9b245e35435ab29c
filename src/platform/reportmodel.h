#pragma once
// The inside of report.h: the parsed layout and the laid-out pages. Lengths are millimetres,
// measured from the top left corner of the area inside the page margins.
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "platform/report.h"

namespace platform {

struct FontSpec {
    QString family = QStringLiteral("Liberation Sans");
    double size = 9;
    bool bold = false;
    bool italic = false;
};

// A text with placeholders: {COLUMN}, {COLUMN:pattern}, {page}, {pages}, {sum:COLUMN[:pattern]},
// {count}; "{{" and "}}" stand for braces.
struct TemplatePart {
    enum class Kind { Literal, Field, Page, Pages, Sum, Count } kind = Kind::Literal;
    QString text;     // the literal, or the column
    QString pattern;  // number pattern of a field or sum
};
using Template = std::vector<TemplatePart>;

// All of its tests hold (an empty condition always holds).
struct RowCondition {
    QStringList empty, notEmpty;
    // Numbers: "whole" holds for a value whose number has no fraction (to the paisa, two
    // decimals), "fraction" for one that has; an empty value holds for neither.
    QStringList whole, fraction;
    std::vector<std::pair<QString, QString>> equals, notEquals;
};

struct Item {
    enum class Kind { Text, Line, Box, Barcode } kind = Kind::Text;
    Template text;  // the text, or the barcode's data
    double x = 0, y = 0, w = -1, h = -1;  // w, h below 0: to the band's edge / one line
    Qt::Alignment align = Qt::AlignLeft;
    FontSpec font;
    double pen = 0.3;
    int symbology = 0;
    std::optional<RowCondition> when;
};

struct Band {
    double height = 0;
    std::vector<Item> items;
};

struct Column {
    QString title;
    Template text;
    double width = 20;
    Qt::Alignment align = Qt::AlignLeft;
    // The column is part of the table only when this holds for the report's header row (so that
    // one layout serves data whose further columns only some of its screens fill).
    RowCondition when;
};

struct RowRule {
    enum class As { Skip, Heading, Blank } as = As::Skip;
    RowCondition when;
    Template text;  // a heading's text
};

struct DetailTable {
    std::vector<Column> columns;
    FontSpec font, headerFont;
    double rowHeight = 5, headerHeight = 6;
    bool rules = true;  // lines above and below the column titles and under the last row
};

struct LabelSheet {
    int across = 1, down = 1;
    double width = 50, height = 25, gapX = 0, gapY = 0;
    std::vector<Item> items;
};

struct SortKey {
    QString column;
    bool numeric = false;
    bool blanksFirst = true;
};

struct Source {
    QString table;  // empty: none
    QString key;    // the document-number column the selection applies to
    std::vector<SortKey> order;
};

struct Group {
    QString column;
    Band header, footer;
};

struct ReportLayout {
    QString name;
    QPageLayout page;
    FontSpec font;
    Source header, detail;
    Band pageHeader, title, summary, pageFooter;
    std::optional<DetailTable> table;
    std::optional<LabelSheet> labels;
    std::vector<RowRule> rows;
    std::vector<Group> groups;
};

// One drawing operation of a laid-out page.
struct PageOp {
    enum class Kind { Text, Line, Box, Barcode } kind = Kind::Text;
    QRectF box;  // a line runs from the top left to the bottom right corner
    QString text;
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft;
    double pen = 0.3;
    int symbology = 0;
    bool elide = false;
};

struct ReportDocument::Data {
    QPageLayout page;
    std::vector<std::vector<PageOp>> pages;
};

}  // namespace platform
