#pragma once
// The purchases of each month of a financial year, by the supplier's bill date (PDate, a text: as
// the purchase save writes it, or in the short-date form): the month sheet's purchase member.
#include <QDate>
#include <vector>

#include "platform/db.h"
#include "reports/sales/monthlysale.h"

namespace reports::profit {

// The twelve months of the financial year that starts on `yearStart`, April first: the bill
// amounts of the month, none where the month holds no bill; a bill whose date reads as no date
// counts in no month.
inline std::vector<sales::MonthAmount> monthlyPurchase(platform::Connection& c, const QDate& yearStart) {
    return sales::monthAmounts(c, sales::monthGridMember("frmMonthlyPurchase"), yearStart);
}

}  // namespace reports::profit
