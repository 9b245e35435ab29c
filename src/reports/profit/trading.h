#pragma once
// The trading account of a period: the opening stock, the purchases and the purchase returns on
// the left; the sales, the sale returns and the closing stock on the right; the gross profit (or
// loss, a result of 0 included) that balances them. Its grid, its text report and its staging.
#include <QString>
#include <memory>
#include <vector>

#include "platform/db.h"
#include "platform/gridlayout.h"
#include "reports/kit/definition.h"
#include "reports/kit/periods.h"
#include "reports/kit/textreport.h"
#include "reports/profit/valuation.h"

namespace reports::profit {

// The bill amounts (BAmt) of the headers of each book dated in the period.
struct BookTotals {
    double sale = 0, saleReturn = 0, purchase = 0, purchaseReturn = 0;
};
BookTotals bookTotals(platform::Connection& c, const Period& period);

struct TradingAccount {
    double opening = 0, closing = 0;
    BookTotals books;
    double left() const { return books.purchase + opening - books.purchaseReturn; }
    double right() const { return books.sale + closing - books.saleReturn; }
    double gross() const { return right() - left(); }
};
// The whole account in one read: the two valuations (their phases reported to `progress`) and
// the four books.
TradingAccount tradingAccount(platform::Connection& c, const Period& period, const Progress& progress = {});

inline const QString kTradingCaption = QStringLiteral("Purchase Sale Report");
// The grid: 8 columns, rows 1 to 5 and the "Total" row as the totals row (on light cyan, bold,
// italic, 12 points, over columns 1 to 5), every amount "0.00".
std::shared_ptr<Fill> tradingFill(const TradingAccount& a);
// The looks of rows 1 to 4 over columns 1 to 5 (row 5 has none).
std::vector<platform::CellStyle> tradingLooks();
// The text report: "Purchase &  Sale Report" centred in 97, rules of 79, the fields 25 L, 15 R,
// a blank, 26 L (cut 25), 11 R, 10 R, 12 R.
TextLayout tradingLayout();

}  // namespace reports::profit
