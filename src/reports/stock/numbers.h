#pragma once
// The number texts of the stock grids, written as the general number routines write them; a whole
// number (the quantities and most values nearly always are) takes a short way to its digits: at
// a hundred thousand rows of twenty figures the general routine costs more than the statement.
#include <QString>
#include <cmath>

#include "core/numberformat.h"

namespace reports::stock {

inline bool isWhole(double v) { return v == std::trunc(v) && std::fabs(v) < 1e15; }

// The plain number text.
inline QString plainText(double v) { return isWhole(v) ? QString::number(qint64(v)) : AccLib::PlainNumber(v); }

// The "#0.00" text.
inline QString moneyText(double v) {
    return isWhole(v) ? QString::number(qint64(v)) + QStringLiteral(".00") : AccLib::FormatNumber(v, QStringLiteral("#0.00"));
}

}  // namespace reports::stock
