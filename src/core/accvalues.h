#pragma once
// The small value routines every form calls: null-safe field readers, zero and blank filling
// for fixed-width documents, month names, dates for display and for statements, round-off.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <variant>

namespace platform {
class Query;
class TextPool;
}  // namespace platform

namespace AccLib {

// The text form of a value: empty for Null, a text unchanged, a number in its shortest form
// (15 significant digits, '.' as decimal point, exponent form such as 1E+16 for very large or
// very small magnitudes), "True"/"False", a date in gShortDateFormat (with " HH:mm:ss" when the
// time is not midnight; the time alone on day zero, 30 December 1899). SQLite gives date columns
// back as ISO text, which stays as it is: show stored dates with DisplayDate. Throws
// std::invalid_argument ("Type mismatch") for a value with no text form.
QString NullToStr(const QVariant& value);

// 0 for Null; otherwise the number read from the start of the value's text form (ReadNumber).
double NullToNum(const QVariant& value);

// NullToStr and NullToNum of column i of a statement's current row (q.value(i)), read without a
// variant where the column holds a text, a number or Null: the cells of the rows of lines.
QString NullToStrAt(const platform::Query& q, int i);
QString NullToStrAt(const platform::Query& q, int i, platform::TextPool& pool);
double NullToNumAt(const platform::Query& q, int i);
// NullToNum of a number as a statement's cell gave it (a Query::Number): 0 for Null.
double NumberOfCell(const std::variant<std::monostate, qlonglong, double>& n);

// Reads a number from the start of a text: blanks, tabs and line feeds are skipped wherever
// they stand, then a sign, digits with one '.' as decimal point and an exponent (E or D).
// Reading stops at the first character that cannot continue the number; no number reads 0.
// A comma between digits of the whole part is a thousands separator and is skipped
// ("1,234.5" reads 1234.5, "12,34,567" reads 1234567).
double ReadNumber(const QString& text);

// The figure a number's shown text reads back as (ReadNumber of `shown`, the text written of
// `value`): a whole figure below 10^15 shows as its digits and reads back as itself (-0 as 0),
// without reading the text. Totals that add what the rows show add these.
double ShownValue(double value, const QString& shown);

// Leading blanks removed, then "0" put in front up to the width. Throws std::invalid_argument
// ("Invalid procedure call or argument") when the text is longer than the width.
QString PadZero(const QString& text, int width);
QString PadZero(double number, int width);  // the number's text form

QString StrRepeat(const QString& text, int count);

// Blanks in front (PadLeft) or behind (PadRight) until the width; never cuts. The caller's
// variable receives the filled text.
QString PadLeft(QString& text, int width);
QString PadLeft(const QString& text, int width);
QString PadRight(QString& text, int width);
QString PadRight(const QString& text, int width);

// count + 1 blanks for a count of 1 or more; empty otherwise. The text documents rely on it.
QString Spaces(int count);

QString MonthName(int month);
int MonthNumber(const QString& name);

QString FormatMDY(const QDate& date);  // 03/05/2024 for 5 March 2024
QString FormatDMY(const QDate& date);  // 05/03/2024; the year unpadded

// The value a statement binds for a date: a QDate in both engines (ISO text in SQLite, date in
// PostgreSQL), so stored dates compare in calendar order. The time of day is dropped.
QDate DbDate(const QDate& date);
QDate DbDate(const QDateTime& date);

// date.toString(format), written straight into its digits where the format is days, months and
// years of two, two and four digits between single separators ("dd/MM/yyyy") and the year has
// four digits: Qt's own writing of a format costs more than the rest of a list row.
QString DateInFormat(const QDate& date, const QString& format);

// What is shown and typed: dates in the program's short-date format gShortDateFormat.
QString DisplayDate(const QDate& date);
// A stored date as read back (QDate, QDateTime or ISO text); empty for Null or a non-date.
QString DisplayDate(const QVariant& stored);
// The same of column i of a statement's current row; a date stored as text read through `pool`
// (a list's rows repeat their dates).
QString DisplayDateAt(const platform::Query& q, int i, platform::TextPool& pool);
// A typed date in gShortDateFormat (ISO text is accepted too); an invalid QDate otherwise.
QDate ParseDate(const QString& text);
// QDate::fromString(text, format), read straight off its digits where the format is days, months
// and years of two, two and four digits between single separators ("dd/MM/yyyy") and the text has
// that very shape: Qt's own reading of a format costs more than the rest of a scan's date work.
QDate DateOfFormat(const QString& text, const QString& format);

// The amount rounded to a whole number (halves to the even neighbour, judged on its 15-digit
// text) minus the amount, exact to the decimals of that text.
double RoundOff(double amount);

}  // namespace AccLib
