#pragma once
// The text layouts that several windows print, each a row of the one writer's data: the stock
// grid's three columns (the item-wise stock print, copied by the drill-down windows) and the
// item ledger.
#include "reports/kit/textreport.h"

namespace reports {

// "Item Wise Stocks" over grid columns 1 to 3 in 79 columns: the code in 15 (its heading cut to
// 14, or every line cut with `cutCodes`), the name in 36 (cut to 35), the third column
// right-aligned in 19 (cut to 18).
TextLayout itemWiseStockLayout(const QString& title, bool cutCodes = false);

// The item ledger in 89 columns: entry 12 (its heading cut to 11, or every line with
// `cutEntries`, as the product query prints it), date 11, type 12 (cut 11), party 25 (cut 24),
// in 8, out 8 and closing 12 on the right.
TextLayout ledgerLayout(const QString& title, bool cutEntries = false);

}  // namespace reports
