/*
 * Builds the text layouts as plain data, cell by cell from left to right. Where a cell has a cut,
 * it is one less than the width, which leaves a blank before the next column.
 */
#include "reports/kit/layouts.h"

namespace reports {

TextLayout itemWiseStockLayout(const QString& title, bool cutCodes) {
    TextLayout l;
    l.title = title;
    l.centreWidth = 79;
    l.rule.width = 79;
    l.line.cells = {{.column = 1, .cut = 14, .cutHeadingOnly = !cutCodes, .width = 15},
                    {.column = 2, .cut = 35, .width = 36},
                    {.column = 3, .cut = 18, .width = 19, .right = true}};
    return l;
}

TextLayout ledgerLayout(const QString& title, bool cutEntries) {
    TextLayout l;
    l.title = title;
    l.centreWidth = 89;
    l.rule.width = 89;
    // The widths add up to 88 of the rule's 89 columns, so widening a cell means widening
    // centreWidth and rule.width too.
    l.line.cells = {{.column = 1, .cut = 11, .cutHeadingOnly = !cutEntries, .width = 12},
                    {.column = 2, .width = 11},
                    {.column = 3, .cut = 11, .width = 12},
                    {.column = 4, .cut = 24, .width = 25},
                    {.column = 5, .width = 8, .right = true},
                    {.column = 6, .width = 8, .right = true},
                    {.column = 7, .width = 12, .right = true}};
    return l;
}

}  // namespace reports
