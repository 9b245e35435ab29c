/*
 * Hands both conversions on to AccLib's number formatting; nothing is stored.
 */
#include "posting/values.h"

#include "core/numberformat.h"


namespace posting {

double sig15(double v) { return AccLib::ThroughText(v); }

QString plainNumber(double v) { return AccLib::PlainNumber(v); }

}  // namespace posting
