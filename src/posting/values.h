#pragma once
// Reading stored values and writing numbers back as the ledger and the stock figures keep them.
#include <QString>
#include <QVariant>
#include <cmath>
#include <cstdint>

#include "core/accvalues.h"

namespace posting {

// A stored number: 0 for an empty value, otherwise the number its text begins with.
inline double num(const QVariant& v) { return AccLib::NullToNum(v); }
// A stored text: empty for an empty value.
inline QString text(const QVariant& v) { return AccLib::NullToStr(v); }
// The plain decimal text of a number (15 significant digits, no exponent, no trailing zeros).
QString plainNumber(double v);
// A double kept to 15 significant digits, as a value handed on through its text.
double sig15(double v);

// Amounts are posted in ten-thousandths, the precision the server keeps for money, so that a
// posting's debits and credits add up exactly in both engines.
using Units = std::int64_t;
inline Units toUnits(double v) { return static_cast<Units>(std::llround(v * 10000.0)); }
inline double fromUnits(Units u) { return static_cast<double>(u) / 10000.0; }

}  // namespace posting
