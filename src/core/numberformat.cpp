#include "core/numberformat.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <string>
#include <string_view>

#include "platform/widgets.h"

namespace AccLib {

namespace {

// The value's digits at 15 significant digits, as a whole part and a fraction part (no sign).
// Plain character strings: a list formats a few numbers a row, and a QString a step is dear.
struct Decimal {
    bool negative = false;
    std::string whole;  // at least "0"
    std::string frac;   // may be empty
};

// Adds one to the last digit of the digit string; returns true on a carry out of the first.
bool increment(std::string& digits) {
    for (int i = int(digits.size()) - 1; i >= 0; --i) {
        if (digits[size_t(i)] == '9') {
            digits[size_t(i)] = '0';
        } else {
            ++digits[size_t(i)];
            return false;
        }
    }
    return true;
}

// The digits of a value's magnitude at 15 significant digits, the point after the first, and
// its power of ten; false when they are the value's shortest digits (15 or fewer, found much
// faster), which read back as the value itself.
bool fifteenDigits(double magnitude, std::string& digits, int& exponent) {
    char buf[64];
    const std::string_view s(buf, size_t(std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific).ptr - buf));
    const size_t e = s.find('e');
    auto exponentAt = [](const char* from, const char* to) {
        const bool minus = from < to && *from == '-';
        if (from < to && (*from == '-' || *from == '+')) ++from;
        int x = 0;
        std::from_chars(from, to, x);
        return minus ? -x : x;
    };
    exponent = exponentAt(s.data() + e + 1, s.data() + s.size());
    digits.clear();
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.') digits += s[i];
    if (digits.size() <= 15) return false;
    // Longer ones rounded to 15, half away from zero on the value's exact digits (41 of them
    // tell a half from a value beside it).
    char exact[80];
    const char* end = std::to_chars(exact, exact + sizeof exact, magnitude, std::chars_format::scientific, 40).ptr;  // d.dddd…e±xx
    digits.assign(1, exact[0]);
    digits.append(exact + 2, 14);
    exponent = exponentAt(exact + 43, end);
    if (exact[16] >= '5' && increment(digits)) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
    }
    return true;
}

Decimal decimalOf(double value) {
    Decimal d;
    if (!std::isfinite(value)) value = 0;
    d.negative = value < 0;
    std::string digits;
    int exponent = 0;
    fifteenDigits(std::fabs(value), digits, exponent);
    const int point = 1 + exponent;  // digits before the point
    if (point <= 0) {
        d.whole = "0";
        d.frac = std::string(size_t(-point), '0') + digits;
    } else if (point >= int(digits.size())) {
        d.whole = digits + std::string(size_t(point) - digits.size(), '0');
    } else {
        d.whole = digits.substr(0, size_t(point));
        d.frac = digits.substr(size_t(point));
    }
    while (!d.frac.empty() && d.frac.back() == '0') d.frac.pop_back();
    size_t lead = 0;
    while (d.whole.size() - lead > 1 && d.whole[lead] == '0') ++lead;
    d.whole.erase(0, lead);
    return d;
}

enum class Tie { AwayFromZero, ToEven };

// Rounds to `places` decimals.
void roundTo(Decimal& d, int places, Tie tie) {
    const size_t p = size_t(places);
    if (d.frac.size() <= p) {
        d.frac.resize(p, '0');
        return;
    }
    const char next = d.frac[p];
    bool rest = false;
    for (size_t i = p + 1; i < d.frac.size() && !rest; ++i) rest = d.frac[i] != '0';
    std::string kept = d.whole + d.frac.substr(0, p);
    bool up = next > '5' || (next == '5' && (rest || tie == Tie::AwayFromZero));
    if (next == '5' && !rest && tie == Tie::ToEven) up = ((kept.back() - '0') % 2) == 1;
    if (up && increment(kept)) kept.insert(kept.begin(), '1');
    d.whole = kept.substr(0, kept.size() - p);
    d.frac = kept.substr(kept.size() - p);
    if (d.whole.empty()) d.whole = "0";
}

bool isZero(const Decimal& d) {
    for (const std::string* part : {&d.whole, &d.frac})
        for (char c : *part)
            if (c != '0') return false;
    return true;
}

std::string grouped(const std::string& whole) {
    std::string out;
    const int n = int(whole.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += whole[size_t(i)];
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
    const QStringView wholePattern = dot < 0 ? QStringView(pattern) : QStringView(pattern).left(dot);
    int places = 0;
    if (dot >= 0)
        for (int i = dot + 1; i < pattern.size() && (pattern[i] == QLatin1Char('0') || pattern[i] == QLatin1Char('#')); ++i)
            ++places;
    const int minWhole = int(wholePattern.count(QLatin1Char('0')));
    const bool group = wholePattern.contains(QLatin1Char(','));

    Decimal d = decimalOf(value);
    roundTo(d, places, Tie::AwayFromZero);
    std::string whole = d.whole;
    if (whole == "0" && minWhole == 0) whole.clear();
    if (int(whole.size()) < minWhole) whole.insert(0, size_t(minWhole) - whole.size(), '0');
    std::string out;
    if (d.negative && !isZero(d)) out += '-';
    out += group ? grouped(whole) : whole;
    if (places > 0) (out += '.') += d.frac;
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString PlainNumber(double value) {
    Decimal d = decimalOf(value);
    std::string out;
    if (d.negative && !isZero(d)) out += '-';
    out += d.whole;
    if (!d.frac.empty()) (out += '.') += d.frac;
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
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
    std::string digits;
    int exponent = 0;
    if (!fifteenDigits(std::fabs(value), digits, exponent)) return value + 0.0;  // -0 reads back as 0
    const std::string text = digits + 'e' + std::to_string(exponent - int(digits.size()) + 1);
    double v = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), v).ec == std::errc::result_out_of_range)
        v = exponent > 0 ? HUGE_VAL : 0.0;  // as the text reads back: past the largest double, or below the least
    return value < 0 ? -v : v;
}

double WholeAmount(double value) {
    Decimal d = decimalOf(value);
    roundTo(d, 0, Tie::ToEven);
    double v = 0;
    std::from_chars(d.whole.data(), d.whole.data() + d.whole.size(), v);
    return d.negative && v != 0 ? -v : v;
}

}  // namespace AccLib
