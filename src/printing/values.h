#pragma once
// Stored values as the printed documents write them, the same text from either engine: the
// staging rows of the page layouts and the text bills share these.
#include <QString>
#include <QVariant>

namespace printing {

bool isNull(const QVariant& v);
bool isNumber(const QVariant& v);
// Dates and times in the program's short-date form, with the time where the value holds one:
// the embedded engine gives date columns back as ISO text, the server as dates (or as the text
// of a text column, which stays as it is).
QString DateText(const QVariant& v);
// The number of a value: a number as it is, 0 for Null, a text read from its start (NullToNum).
double NumberOf(const QVariant& v);
// A value as stored: Null as empty text, a number as its plain text, a date by DateText.
QString PlainText(const QVariant& v);
// A typed value as a printer may receive it: every control character (a tab, a line feed, a
// carriage return, BEL, ESC, ...) becomes a blank, so a value can never move the printer's lines
// or send it a command. The one rule of the text bills and the label writers.
QString printableText(const QString& text);

}  // namespace printing
