#pragma once
// Periods of the reports: a range of whole days on an indexed date column (both end days in),
// the months of the financial year (April to March) as such ranges, and the dates that a
// report's "##/##/####" boxes hold.
#include <QDate>
#include <QString>
#include <vector>

#include "platform/db.h"

namespace reports {

struct Period {
    QDate from, upto;  // both days included
};

// column >= from AND column < the day after upto: a condition the column's index answers, which
// also counts a stored time of day on its own day. An empty period (upto before from) holds no row.
platform::Condition periodCondition(const QString& column, const Period& p);

// The first day of the financial year that holds `day` (1 April).
QDate financialYearStart(const QDate& day);
// Month m (1 = January .. 12 = December) of the financial year that starts on `yearStart`:
// April to December of its first year, January to March of the next.
Period financialMonth(const QDate& yearStart, int month);
// The months in the financial year's order: 4, 5, ..., 12, 1, 2, 3.
const std::vector<int>& financialMonthOrder();
// The whole financial year.
Period financialYear(const QDate& yearStart);

// The date a box holds, in the program's short-date form; a box holding no date throws the
// failure that names it (the guard shows it as "Error :").
QDate boxDate(const QString& text, const QString& boxName);
Period boxPeriod(const QString& fromText, const QString& uptoText);

// The day of a stored ISO date ("YYYY-MM-DD", a time of day after it or not), its digits read
// straight off where the text has that shape (a long list reads one a row); an invalid date for
// a text that names no day.
QDate isoTextDay(const QString& text);

// A date stored as text (a supplier's bill date): the ISO form the documents' saves write or the
// short-date form; a date (or the day of a date and time) as it is for a date column; an invalid
// date for anything else.
QDate storedTextDate(const QVariant& stored);

}  // namespace reports
