#pragma once
// The short spellings the tests write their texts with, and how a failed check prints a text.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <ostream>

inline QString s(const char* t) { return QString::fromUtf8(t); }

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// A list of texts written as literals.
inline QStringList l(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts) out << s(t);
    return out;
}
