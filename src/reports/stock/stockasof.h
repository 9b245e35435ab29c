#pragma once
// Stock as on a date, by item or by batch; one item's monthly movement over the financial year;
// one item's ledger up to a date. Every figure follows the stock rule of posting/stock.h (an
// item: the opening stock of its batches and its lines by code; a batch: its own), and each
// report is a row of the report kit: its definition, its one statement, its text layout.
#include <QDate>
#include <QString>
#include <memory>

#include "platform/db.h"
#include "reports/kit/definition.h"
#include "reports/kit/textreport.h"

namespace reports::stock {

// The grid of the stock windows: 12 columns on pale green, the fonts the windows give.
inline constexpr int kStockGridCols = 12;
QColor stockGridColour();

// "Item Wise Stocks", one row per item in name order: code, name, lot number, the quantity as on
// the date and the current quantity (with `values`, both times the item's purchase rate); an item
// is listed when either quantity is not 0. `category` (blank: every item) narrows by the item's
// category. The totals row: "Total :" in column 2, the two quantities' sums in "#0".
Definition itemWiseDefinition(const QDate& asOn, bool values);
std::shared_ptr<Fill> LoadItemWiseStock(platform::Connection& c, const QDate& asOn, const QString& category, bool values);

// The same per batch, in the batches' name order: code, the batch's name, batch, lot number, the
// two quantities and (with `values`) their values at the batch's purchase rate. A batch whose
// item has no product row is listed when no category is asked for.
Definition batchWiseDefinition(const QDate& asOn, bool values);
std::shared_ptr<Fill> LoadBatchWiseStock(platform::Connection& c, const QDate& asOn, const QString& category, bool values);

// One item's months of the financial year that starts on `yearStart`, April first: a month with
// movement gets a row (in, out, in - out); each line counts in its own month, by the stock rule.
// The totals row: "Total :" in column 2 and the sum of column 4 in "#0", on white.
struct MonthlyStock {
    QString openingText;  // the opening stock of the item's batches, plain number text
    std::shared_ptr<Fill> fill;
};
Definition monthlyStockDefinition();
MonthlyStock LoadMonthlyStock(platform::Connection& c, const QString& code, const QDate& yearStart);
// The monthly stock print: four fields of 15 (the month's heading cut to 14, the out and closing
// fields cut to 14), rules of 79, and of 89 around the totals line.
TextLayout monthlyStockLayout(const QString& title);

// One item's ledger up to `asOn`: the product query's ledger (date order, every kind the stock
// rule counts) in the first eight columns of the stock grid, its totals row on white.
struct ItemLedger {
    QString openingText;
    std::shared_ptr<Fill> fill;
};
Definition itemLedgerDefinition();
ItemLedger LoadItemLedger(platform::Connection& c, const QString& code, const QDate& asOn);

}  // namespace reports::stock
