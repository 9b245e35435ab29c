#pragma once
// How the lists show the values their statements fetched (platform::ListRows): a writer per
// column, called for a cell only when it is shown or read. Each writes a value as the program's
// own routines write it from the value read (NullToStr, NullToNum, DisplayDate, FormatNumber), so
// a list drawn from its rows reads as one filled with those texts.
#include <QString>
#include <functional>

#include "platform/listrows.h"

namespace AccLib {

// A stored date (a date, or its ISO text) in the short-date format gShortDateFormat
// (DisplayDate); empty for Null or a value that is no date, or with `orAsStored` such a value as
// it is stored (NullToStr).
platform::ListRows::Writer ListDate(bool orAsStored = false);
// A number written by `write` (of the value as NullToNum reads it); empty for Null, unless
// `nullAsZero`, which writes Null as the number 0.
platform::ListRows::Writer ListNumber(std::function<QString(double)> write, bool nullAsZero = false);
// A number in a layout pattern (FormatNumber).
platform::ListRows::Writer ListNumber(const QString& pattern, bool nullAsZero = false);

// The number a value reads as: NullToNum of the value a statement gives.
double ListValueNumber(const platform::ListRows::Value& v);

}  // namespace AccLib
