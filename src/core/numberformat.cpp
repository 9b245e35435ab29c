#include "core/numberformat.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/widgets.h"

namespace AccLib {

namespace {

// The value's digits at 15 significant digits, as a whole part and a fraction part (no sign).
struct Decimal {
    bool negative = false;
    QString whole;  // at least "0"
    QString frac;   // may be empty
};

Decimal decimalOf(double value) {
    Decimal d;
    if (!std::isfinite(value)) value = 0;
    d.negative = value < 0;
    // The shortest digits that read back as the value are its 15-digit form whenever they are
    // 15 or fewer (and are found much faster); longer ones are rounded to 15.
    QString s = QString::number(std::fabs(value), 'e', QLocale::FloatingPointShortest);
    int e = int(s.indexOf(QLatin1Char('e')));
    if (e - (s.contains(QLatin1Char('.')) ? 1 : 0) > 15) {
        s = QString::number(std::fabs(value), 'e', 14);  // d.dddddddddddddde±xx
        e = int(s.indexOf(QLatin1Char('e')));
    }
    const int exponent = s.mid(e + 1).toInt();
    QString digits = s.left(e);
    digits.remove(QLatin1Char('.'));  // 15 digits, the point after the first
    const int point = 1 + exponent;   // digits before the point
    if (point <= 0) {
        d.whole = QStringLiteral("0");
        d.frac = QString(-point, QLatin1Char('0')) + digits;
    } else if (point >= digits.size()) {
        d.whole = digits + QString(point - digits.size(), QLatin1Char('0'));
    } else {
        d.whole = digits.left(point);
        d.frac = digits.mid(point);
    }
    while (d.frac.endsWith(QLatin1Char('0'))) d.frac.chop(1);
    while (d.whole.size() > 1 && d.whole.startsWith(QLatin1Char('0'))) d.whole.remove(0, 1);
    return d;
}

// Adds one to the last digit of the digit string; returns true on a carry out of the first.
bool increment(QString& digits) {
    for (int i = int(digits.size()) - 1; i >= 0; --i) {
        if (digits[i] == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return false;
        }
    }
    return true;
}

enum class Tie { AwayFromZero, ToEven };

// Rounds to `places` decimals.
void roundTo(Decimal& d, int places, Tie tie) {
    if (d.frac.size() <= places) {
        d.frac = d.frac.leftJustified(places, QLatin1Char('0'));
        return;
    }
    const QChar next = d.frac[places];
    bool rest = false;
    for (qsizetype i = places + 1; i < d.frac.size() && !rest; ++i) rest = d.frac[i] != QLatin1Char('0');
    QString kept = d.whole + d.frac.left(places);
    bool up = next > QLatin1Char('5') || (next == QLatin1Char('5') && (rest || tie == Tie::AwayFromZero));
    if (next == QLatin1Char('5') && !rest && tie == Tie::ToEven) up = (kept.back().digitValue() % 2) == 1;
    if (up && increment(kept)) kept.prepend(QLatin1Char('1'));
    d.whole = kept.left(kept.size() - places);
    d.frac = kept.right(places);
    if (d.whole.isEmpty()) d.whole = QStringLiteral("0");
}

bool isZero(const Decimal& d) {
    for (QChar c : d.whole + d.frac)
        if (c != QLatin1Char('0')) return false;
    return true;
}

QString grouped(const QString& whole) {
    QString out;
    const int n = int(whole.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char(',');
        out += whole[i];
    }
    return out;
}

}  // namespace

// The display formats of the masked boxes write a number as the layouts do.
[[maybe_unused]] const bool kBoxFormatInstalled = (platform::MaskedBox::setNumberFormatter(&FormatNumber), true);

QString FormatNumber(double value, const QString& pattern) {
    // "#0/-": the whole rupees of the labels, then the fixed "/-".
    if (pattern.endsWith(QLatin1String("/-"))) return FormatNumber(value, pattern.chopped(2)) + QStringLiteral("/-");
    const int dot = int(pattern.indexOf(QLatin1Char('.')));
    const QString wholePattern = dot < 0 ? pattern : pattern.left(dot);
    int places = 0;
    if (dot >= 0)
        for (int i = dot + 1; i < pattern.size() && (pattern[i] == QLatin1Char('0') || pattern[i] == QLatin1Char('#')); ++i)
            ++places;
    const int minWhole = int(wholePattern.count(QLatin1Char('0')));
    const bool group = wholePattern.contains(QLatin1Char(','));

    Decimal d = decimalOf(value);
    roundTo(d, places, Tie::AwayFromZero);
    QString whole = d.whole;
    if (whole == QLatin1String("0") && minWhole == 0) whole.clear();
    if (whole.size() < minWhole) whole = QString(minWhole - whole.size(), QLatin1Char('0')) + whole;
    QString out = group ? grouped(whole) : whole;
    if (places > 0) out += QLatin1Char('.') + d.frac;
    if (d.negative && !isZero(d)) out.prepend(QLatin1Char('-'));
    return out;
}

QString PlainNumber(double value) {
    Decimal d = decimalOf(value);
    QString out = d.whole;
    if (!d.frac.isEmpty()) out += QLatin1Char('.') + d.frac;
    if (d.negative && !isZero(d)) out.prepend(QLatin1Char('-'));
    return out;
}

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The value's 15-digit decimal form as a whole number of tenths, hundredths and so on, when it
// has at most 8 decimals: true with the double nearest to that decimal. Amounts and quantities
// are such values, or a sum or product a few units in the last place away from one.
bool nearestShortDecimal(double value, double& out) {
    const double a = std::fabs(value);
    if (!(a >= 1e-6 && a < 1e15)) return false;
    for (int k = 0; k <= 8; ++k) {
        const double scale = kPowersOfTen[k];
        const double n = std::nearbyint(a * scale);  // the decimal n / 10^k
        if (n >= 1e15) return false;
        if (n == 0) continue;
        int digits = 1;
        while (digits < 15 && n >= kPowersOfTen[digits]) ++digits;
        // a * 10^k - n exactly (one rounding of a tiny number). The 15-digit grid around n / 10^k
        // is 10^(digits-15) apart in these units; within a quarter of it the value's 15-digit form
        // is n / 10^k. Below a power of ten the grid of the value's own decade is ten times finer.
        const double off = std::fabs(std::fma(a, scale, -n));
        const bool powerOfTen = n == kPowersOfTen[digits - 1];
        const double quarter = 0.25 * kPowersOfTen[digits - 1] / (powerOfTen ? 1e15 : 1e14);
        if (off < quarter) {
            out = std::copysign(n / scale, value);  // n and 10^k are exact: one rounding
            return true;
        }
    }
    return false;
}

}  // namespace

double ThroughText(double value) {
    if (!std::isfinite(value)) return value;
    if (value == 0.0) return 0.0;  // also -0
    double near = 0;
    if (nearestShortDecimal(value, near)) return near;
    // The same 15 significant digits PlainNumber writes, without building the text.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    const double v = std::strtod(buf, nullptr);
    return v == 0.0 ? 0.0 : v;
}

double WholeAmount(double value) {
    Decimal d = decimalOf(value);
    roundTo(d, 0, Tie::ToEven);
    const double v = d.whole.toDouble();
    return d.negative && v != 0 ? -v : v;
}

}  // namespace AccLib
