#pragma once
// How the lists show the values their statements fetched (platform::ListRows): a writer per
// column, called for a cell only when it is shown or read. Each writes a value as the program's
// own routines do, so a list drawn from its rows reads as one filled with texts.
#include <QString>

#include "platform/listrows.h"

namespace AccLib {

// A stored date (a date, or its ISO text) in the short-date format gShortDateFormat
// (DisplayDate); empty for Null or a value that is no date.
platform::ListRows::Writer ListDate();
// A number in a layout pattern (FormatNumber); empty for Null. A text reads as its number.
platform::ListRows::Writer ListNumber(const QString& pattern);
// The same, a Null written as the number 0.
platform::ListRows::Writer ListNumberOrZero(const QString& pattern);
// The plain number text (PlainNumber); Null as "0".
platform::ListRows::Writer ListPlainNumber();

// The number a value reads as (NullToNum of the value).
double ListValueNumber(const platform::ListRows::Value& v);

}  // namespace AccLib
