#pragma once
// The size grid of the purchase line: a set of one style and colour in several sizes, a quantity
// per size, added as one purchase line per size. What the grid holds is texts, as typed; the
// figures are the numbers those texts begin with. Nothing here touches a widget.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db.h"

namespace purchases {

// Every size of every category, in SRNO order ("Select * From SSIZE ORDER BY SRNO").
QStringList gridSizes(platform::Connection& c);

// One data row of the grid, its cells as texts.
struct SizeRow {
    QString size, qty, mrp, prate, srate;
    QString total;  // quantity times purchase rate, as the totals wrote it
};

struct SizeTotals {
    std::vector<QString> rowTotals;  // one per row: empty for a row without a size
    double qty = 0;
    double amount = 0;
    std::optional<double> avgRate;  // only when both the quantity and the amount are above 0
};
// The grid's column of totals and its three sums, over the rows that name a size.
SizeTotals sizeGridTotals(const std::vector<SizeRow>& rows);

// The rows the Add takes: a size and a quantity text, whatever the quantity says.
bool rowTaken(const SizeRow& r);

// The checks of the Add, every row before any line is added; the first that fails.
enum class SizeCheck { Ok, QtyNotMatch, InvalidMrp, InvalidSaleRate, InvalidPurRate };
struct SizeCheckResult {
    SizeCheck check = SizeCheck::Ok;
    int row = -1;  // the failing row (index into the rows), for the row checks
};
// `lineQty` is the purchase line's quantity; the grid's total quantity is worked out afresh here.
SizeCheckResult checkSizeRows(double lineQty, const std::vector<SizeRow>& rows);

// The batch number a row hands to the line's Add: style, size and colour joined by hyphens
// (K12, M and RED give "K12-M-RED").
QString sizeBatchNo(const QString& style, const QString& size, const QString& colour);

inline const QString kQtyNotMatchMessage = QStringLiteral("Qty Not Match !!");
inline const QString kSizeInvalidMrpMessage = QStringLiteral("Invalid MRP !!");
inline const QString kSizeInvalidSaleRateMessage = QStringLiteral("Invalid Sale Rate !!");
inline const QString kSizeInvalidPurRateMessage = QStringLiteral("Invalid Pur Rate !!");
// The colour of a set whose colour box is empty.
inline const QString kNoColour = QStringLiteral("NULL");

}  // namespace purchases
