#pragma once
// Texts that printed documents carry: a bill total in words (Indian grouping) and the shop's
// price code that hides the cost price on labels.
#include <QString>
#include <array>

class QSqlRecord;

namespace AccLib {

// The whole-number amount in English words: crore, lakh ("Lac"), thousand, hundred. Every word
// ends with a blank and the group names take one in front too ("One  Thousand "), so callers
// append "Only" directly. 0 or below gives empty text. The caller's variable is left holding the
// part below twenty that was spelled last (0 to 19); an amount of 0 or below stays unchanged.
QString AmountInWords(int& amount);
QString AmountInWords(const int& amount);
// Callers convert the bill amount to a whole number themselves (halves to the even neighbour).
QString AmountInWords(double amount) = delete;

// The price rounded to a whole number (halves away from zero), each digit replaced by its code
// from the parameter row of PMETER (A0 .. A9) on gMasterConn, read on every call. A digit whose
// code column is Null, or every digit when there is no parameter row, gives no character.
QString PriceCode(double price);
// The same with the codes read once (a run of many prices).
using PriceCodes = std::array<QString, 10>;
PriceCodes ReadPriceCodes();
// The codes from the columns A0 .. A9 of a row read by the caller (a column it lacks gives none).
PriceCodes PriceCodesOf(const QSqlRecord& row);
QString PriceCode(double price, const PriceCodes& codes);

}  // namespace AccLib
