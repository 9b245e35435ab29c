#pragma once
// The number texts of the stock grids, written as the general number routines write them; a whole
// number (the quantities and most values nearly always are) takes a short way to its digits: at
// a hundred thousand rows of twenty figures the general routine costs more than the statement.
#include <QLocale>
#include <QString>
#include <array>
#include <cmath>
#include <cstdint>

#include "core/numberformat.h"

namespace reports::stock {

inline bool isWhole(double v) { return v == std::trunc(v) && std::fabs(v) < 1e15; }

// The texts of the small whole numbers that fill most cells of a long grid, made once and shared
// by every cell that shows one (a cell's own text would be one more allocation per cell).
inline constexpr int kSharedTexts = 1000;
inline const QString& sharedWholeText(int v, bool money) {
    static const auto texts = [] {
        std::array<std::array<QString, kSharedTexts>, 2> t;
        for (int i = 0; i < kSharedTexts; ++i) {
            t[0][size_t(i)] = QString::number(i);
            t[1][size_t(i)] = QString::number(i) + QStringLiteral(".00");
        }
        return t;
    }();
    return texts[money ? 1 : 0][size_t(v)];
}
inline bool isSharedWhole(double v) { return v >= 0 && v < kSharedTexts && v == std::trunc(v); }

// The plain number text.
inline QString plainText(double v) {
    if (isSharedWhole(v)) return sharedWholeText(int(v), false);
    return isWhole(v) ? QString::number(qint64(v)) : AccLib::PlainNumber(v);
}

// The "#0.00" text of a value with a fraction, worked out as the general routine works it (the
// value's shortest digits, or 15 where they run longer, rounded half away from zero at the
// second decimal) without its texts in between; the general routine beyond 15 whole digits and
// below 0.00001, where the digits do not fit.
inline QString fractionMoneyText(double v) {
    const double a = std::fabs(v);
    if (!(a >= 1e-5 && a < 1e15)) return AccLib::FormatNumber(v, QStringLiteral("#0.00"));
    QString e = QString::number(a, 'e', QLocale::FloatingPointShortest);  // d.ddde±xx
    qsizetype at = e.indexOf(QLatin1Char('e'));
    if (at - (e.contains(QLatin1Char('.')) ? 1 : 0) > 15) {
        e = QString::number(a, 'e', 14);
        at = e.indexOf(QLatin1Char('e'));
    }
    char digits[20];
    int n = 0;
    for (qsizetype i = 0; i < at; ++i)
        if (e[i] != QLatin1Char('.')) digits[n++] = char(e[i].unicode());
    const int point = 1 + QStringView(e).mid(at + 1).toInt();  // digits before the point
    auto digit = [&](int i) { return i >= 0 && i < n ? digits[i] - '0' : 0; };
    // The whole part and two decimals as one number of hundredths, then the third decimal.
    std::int64_t kept = 0;
    for (int i = 0; i < point + 2; ++i) kept = kept * 10 + digit(i);
    if (digit(point + 2) >= 5) ++kept;
    char out[24];
    int w = int(sizeof out);
    out[--w] = char('0' + kept % 10);
    out[--w] = char('0' + kept / 10 % 10);
    out[--w] = '.';
    std::int64_t whole = kept / 100;
    do {
        out[--w] = char('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    if (v < 0 && kept != 0) out[--w] = '-';
    return QString::fromLatin1(out + w, int(sizeof out) - w);
}

// The "#0.00" text.
inline QString moneyText(double v) {
    if (isSharedWhole(v)) return sharedWholeText(int(v), true);
    if (!isWhole(v)) return fractionMoneyText(v);
    char out[24];
    int w = int(sizeof out);
    out[--w] = '0';
    out[--w] = '0';
    out[--w] = '.';
    qint64 whole = qint64(v);
    const bool negative = whole < 0;
    if (negative) whole = -whole;
    do {
        out[--w] = char('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    if (negative) out[--w] = '-';
    return QString::fromLatin1(out + w, int(sizeof out) - w);
}

}  // namespace reports::stock
