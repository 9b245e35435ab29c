#pragma once
// Short spellings a source takes with a using-declaration (`using platform::literals::s;`): a
// text written as a literal (column names, statements, captions), a stored value as a number or
// a text.
#include <QString>
#include <QVariant>

namespace platform::literals {

inline QString s(const char* t) { return QString::fromLatin1(t); }

// A stored number as it is, 0 for Null.
inline double num(const QVariant& v) { return v.isNull() || !v.isValid() ? 0.0 : v.toDouble(); }
// A stored value as its text, empty for Null.
inline QString text(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }
// A text that is never Null (an empty cell stored as the empty text).
inline QString asText(const QString& t) { return t.isNull() ? QStringLiteral("") : t; }

}  // namespace platform::literals
