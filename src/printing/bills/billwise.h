#pragma once
// The day's bill-wise sale and purchase lists in "DEV.txt" (for the backup window's mail).
#include <QDate>

#include "platform/db.h"

namespace QelLib {

// "Bill wise Sale" and "Bill wise Purchase" of the bills dated `day` (today by default), each
// line after gLeftMargin blanks, with their totals.
void PrintBillwiseSummary(platform::Connection& company, const QDate& day = QDate::currentDate());

}  // namespace QelLib
