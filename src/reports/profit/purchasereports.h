#pragma once
// The purchases of each month of a financial year, by the supplier's bill date (PDate, a text: as
// the purchase save writes it, or in the short-date form): the bill amounts of the month, none
// where the month holds no bill; a bill whose date reads as no date counts in no month.
#include <QDate>
#include <vector>

#include "platform/db.h"
#include "reports/sales/monthlysale.h"

namespace reports::profit {

inline const QString kMonthlyPurchaseCaption = QStringLiteral("Monthly Purchase");

// The twelve months of the financial year that starts on `yearStart`, April first.
std::vector<sales::MonthAmount> monthlyPurchase(platform::Connection& c, const QDate& yearStart);

// A supplier's bill date as stored: ISO text ("2026-04-28") or the short-date form; an invalid
// date for anything else.
QDate supplierBillDate(const QVariant& stored);

}  // namespace reports::profit
