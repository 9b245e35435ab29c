#pragma once
// The two books the drill-down windows show: the mode word "SALE" (exactly) is the sale book,
// any other word the purchase book, as the main menu sets it before it opens a window.
#include <QString>

#include "reports/kit/periods.h"

namespace reports::sales {

enum class Book { Sale, Purchase };

inline Book bookOf(const QString& modeWord) { return modeWord == QLatin1String("SALE") ? Book::Sale : Book::Purchase; }
// The kind of the book's document lines: "S" or "P".
inline QString lineKind(Book b) { return b == Book::Sale ? QStringLiteral("S") : QStringLiteral("P"); }

// A period that holds no day: month 0 (a totals row handed on) lists nothing.
inline Period noDays() { return {QDate(2000, 1, 2), QDate(2000, 1, 1)}; }
// Month m of the financial year starting `yearStart`; any other number holds no day.
inline Period monthOfYear(const QDate& yearStart, int month) {
    return month >= 1 && month <= 12 ? financialMonth(yearStart, month) : noDays();
}

}  // namespace reports::sales
