#pragma once
// Splitting a URL for requests written by hand over a socket, percent-encoding for URL queries
// and form bodies, and cutting the item code and weight out of a weighing-scale barcode.
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace url_helper {

struct UrlParts {
    QString Scheme;   // before "://"; empty when there is none
    QString Host;
    qint16 Port = 0;  // 0 when none is written or it is not a number
    QString Uri;      // from the first "/" after the host up to "?"
    QString Query;    // after that "?"
};

// Throws std::overflow_error ("Overflow") for a numeric port outside 16 bits.
UrlParts ParseUrl(const QString& url);

// Letters A-Z, a-z and digits stay; every other byte of the text in the ANSI code page becomes
// "%" and two capital hex digits.
QString UrlEncode(const QString& text);

// The characters from `start` (1-based) on, `length` of them at most; empty text gives empty
// text. Throws std::invalid_argument for a start below 1 or a negative length.
QString BarcodeField(const QString& text, int start, int length);

// The weight part of a scale barcode; with the unit "KGS" a point goes before its last three
// digits (grams). Empty text gives an empty (invalid) variant; otherwise a string.
// Throws std::invalid_argument for a start below 1, a negative length, or a "KGS" part
// shorter than three characters.
QVariant BarcodeWeight(const QString& text, int start, int length, const QString& unit);

}  // namespace url_helper
