#pragma once
// The one-day reports of item quantities: for each item and day of a range on which it was
// purchased, the quantity purchased and the quantity of it sold that day; for one day, each item
// sold that day and not purchased on it, with its stock before the day (the stock rule as on the
// day before), the quantity sold and the stock left. Both engines, one statement each.
#include <QDate>
#include <QString>
#include <memory>

#include "platform/db.h"
#include "reports/kit/definition.h"
#include "reports/kit/periods.h"

namespace reports::registers {

inline const QString kPurchaseStockReport = QStringLiteral("Daily Purchase & Stock Report");
inline const QString kSaleStockReport = QStringLiteral("Daily Sale & Stock Report");

// "DATE", "ICODE", "INAME", "CUR QTY", "SALE QTY", "BAL QTY": one row per item, name and purchase
// date in the range, in date and name order; one empty row after the last.
std::shared_ptr<Fill> dailyPurchaseStock(platform::Connection& c, const Period& period);
// The same columns for the items sold on `day` whose purchases of the day add up to 0 or are
// absent: the stock before the day, the quantity sold (Qnty), the difference; in name order.
std::shared_ptr<Fill> dailySaleStock(platform::Connection& c, const QDate& day);

}  // namespace reports::registers
