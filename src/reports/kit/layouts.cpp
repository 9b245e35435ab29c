#include "reports/kit/layouts.h"

namespace reports {

TextLayout itemWiseStockLayout(const QString& title, bool cutCodes) {
    TextLayout l;
    l.title = title;
    l.centreWidth = 79;
    l.rule.width = 79;
    l.line.cells = {{1, {}, 14, !cutCodes, 15, false}, {2, {}, 35, false, 36, false}, {3, {}, 18, false, 19, true}};
    return l;
}

TextLayout ledgerLayout(const QString& title, bool cutEntries) {
    TextLayout l;
    l.title = title;
    l.centreWidth = 89;
    l.rule.width = 89;
    l.line.cells = {{1, {}, 11, !cutEntries, 12, false}, {2, {}, -1, false, 11, false}, {3, {}, 11, false, 12, false},
                    {4, {}, 24, false, 25, false}, {5, {}, -1, false, 8, true},    {6, {}, -1, false, 8, true},
                    {7, {}, -1, false, 12, true}};
    return l;
}

}  // namespace reports
