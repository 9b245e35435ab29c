#include "core/numberformat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/widgets.h"

namespace AccLib {

namespace {

// Adds one to the last digit of the digit string; returns true on a carry out of the first.
bool increment(char* digits, int n) {
    for (int i = n - 1; i >= 0; --i) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            return false;
        }
    }
    return true;
}

int exponentAt(const char* from, const char* to) {
    const bool minus = from < to && *from == '-';
    if (from < to && (*from == '-' || *from == '+')) ++from;
    int x = 0;
    std::from_chars(from, to, x);
    return minus ? -x : x;
}

// The significant digits of a value's magnitude at 15 significant digits: its shortest digits
// when they are no more (they read back as the value itself), otherwise rounded to 15 half away
// from zero on the value's exact digits. The digits of every number text and of the values
// carried through a text. Plain characters in a buffer of their own: a long list writes a few
// numbers a row.
struct Digits {
    bool negative = false;
    char d[24];      // significant digits, no point, no trailing zeros (but the one of zero)
    int n = 0;       // how many
    int point = 0;   // digits before the decimal point (may be <= 0 or > n)
    // The digit at place i (i < point: the whole part), '0' outside the digits.
    char at(int i) const { return i >= 0 && i < n ? d[i] : '0'; }
    // Whether every digit from place i on is a zero.
    bool zerosFrom(int i) const {
        for (int k = std::max(i, 0); k < n; ++k)
            if (d[k] != '0') return false;
        return true;
    }
};

// The first 15 digits of a scientific text (d.dddd…e±xx), one up in the last when `up`, and the
// power of ten of the first.
void firstFifteen(const char* text, const char* exponentFrom, const char* end, bool up, Digits& out, int& exponent) {
    out.d[0] = text[0];
    std::memcpy(out.d + 1, text + 2, 14);
    out.n = 15;
    exponent = exponentAt(exponentFrom, end);
    if (up && increment(out.d, out.n)) {
        std::memmove(out.d + 1, out.d, 14);
        out.d[0] = '1';
        ++exponent;
    }
}

// The digits of the magnitude, the point after the first, and the power of ten of the first.
// False when they are the value's shortest digits (15 or fewer).
bool fifteenDigits(double magnitude, Digits& out, int& exponent) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    const char* e = static_cast<const char*>(std::memchr(buf, 'e', size_t(r.ptr - buf)));
    if (int(e - buf) - (buf[1] == '.' ? 1 : 0) <= 15) {
        out.n = 0;
        for (const char* c = buf; c < e; ++c)
            if (*c != '.') out.d[out.n++] = *c;
        exponent = exponentAt(e + 1, r.ptr);
        return false;
    }
    // 16 digits, correctly rounded: when the 16th is no 5, it tells on which side of the half the
    // exact digits lie, and rounding these 16 to 15 gives what rounding the exact ones gives.
    r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 15);
    if (buf[16] != '5') {
        firstFifteen(buf, buf + 18, r.ptr, buf[16] > '5', out, exponent);
        return true;
    }
    // A 5 there: the exact digits settle it (41 of them tell a half from a value beside it).
    char exact[80];
    const char* end = std::to_chars(exact, exact + sizeof exact, magnitude, std::chars_format::scientific, 40).ptr;
    firstFifteen(exact, exact + 43, end, exact[16] >= '5', out, exponent);
    return true;
}

Digits digitsOf(double value) {
    Digits d;
    if (!std::isfinite(value)) value = 0;
    d.negative = value < 0;
    const double a = std::fabs(value);
    if (a < 1e15 && a == std::trunc(a)) {
        // A whole number (most quantities and many amounts): its digits at once.
        d.n = int(std::to_chars(d.d, d.d + sizeof d.d, std::int64_t(a)).ptr - d.d);
        d.point = d.n;
    } else {
        int exponent = 0;
        fifteenDigits(a, d, exponent);
        d.point = 1 + exponent;
    }
    while (d.n > 1 && d.d[d.n - 1] == '0') --d.n;  // trailing zeros say nothing
    return d;
}

// A buffer for one number text: room on the stack for any amount, more for the far magnitudes.
class TextBuffer {
public:
    explicit TextBuffer(size_t size) : p_(size <= sizeof small_ ? small_ : (large_.resize(size), large_.data())) {}
    char* data() { return p_; }
    QString text(const char* end) const { return QString::fromLatin1(p_, qsizetype(end - p_)); }
private:
    char small_[128];
    std::string large_;
    char* p_;
};

// The digits rounded to `places` decimals, half away from zero; at least `minWhole` whole digits
// (zeros in front), none when the whole part is zero and `minWhole` is 0; groups of three in the
// whole part when `group`; a minus sign unless the text is all zeros.
QString fixedText(const Digits& d, int places, int minWhole, bool group) {
    const int whole = std::max(d.point, 1);
    // The text in front; behind it the kept digits (the whole part and `places` decimals), with
    // a place before them for a carry out of the first.
    const int textSize = 2 + 2 * (std::max(whole, minWhole) + 1) + places;
    TextBuffer buffer(size_t(textSize + whole + places + 2));
    char* const out = buffer.data();
    char* kept = out + textSize + 1;
    int n = 0;
    for (int i = d.point - whole; i < d.point + places; ++i) kept[n++] = d.at(i);
    if (d.at(d.point + places) >= '5' && increment(kept, n)) {
        *--kept = '1';
        ++n;
    }
    const int wholeDigits = n - places;
    int from = 0;  // leading zeros of the whole part go, but one
    while (from < wholeDigits - 1 && kept[from] == '0') ++from;
    bool zero = true;
    for (int i = from; i < n && zero; ++i) zero = kept[i] == '0';
    int shown = wholeDigits - from;  // whole digits written
    if (shown == 1 && kept[from] == '0' && minWhole == 0) shown = 0;
    const int pad = std::max(minWhole - shown, 0);
    char* w = out;
    if (d.negative && !zero) *w++ = '-';
    const int total = pad + shown;
    for (int i = 0; i < total; ++i) {
        if (group && i > 0 && (total - i) % 3 == 0) *w++ = ',';
        *w++ = i < pad ? '0' : kept[wholeDigits - shown + (i - pad)];
    }
    if (places > 0) {
        *w++ = '.';
        std::memmove(w, kept + wholeDigits, size_t(places));
        w += places;
    }
    return buffer.text(w);
}

}  // namespace

// The display formats of the masked boxes write a number as the layouts do.
[[maybe_unused]] const bool kBoxFormatInstalled = (platform::MaskedBox::setNumberFormatter(&FormatNumber), true);

namespace {
const QString* sharedWhole(double value, int places);

// What a pattern asks for: decimals, whole digits at least, groups of three.
struct Pattern {
    int places = 0, minWhole = 0;
    bool group = false;
};
Pattern patternOf(const QString& pattern) {
    Pattern p;
    const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
    const qsizetype wholeEnd = dot < 0 ? pattern.size() : dot;
    for (qsizetype i = 0; i < wholeEnd; ++i) {
        p.minWhole += pattern[i] == QLatin1Char('0');
        p.group = p.group || pattern[i] == QLatin1Char(',');
    }
    if (dot >= 0)
        for (qsizetype i = dot + 1; i < pattern.size() && (pattern[i] == QLatin1Char('0') || pattern[i] == QLatin1Char('#')); ++i)
            ++p.places;
    return p;
}
}  // namespace

namespace {
bool hasWholeSuffix(const QString& pattern) {
    const qsizetype n = pattern.size();
    return n >= 2 && pattern[n - 1] == u'-' && pattern[n - 2] == u'/';
}

QString written(double value, const Pattern& p) {
    // A small whole number has the shared text (no group below a thousand; a zero shows its one
    // whole digit only where the pattern asks for one).
    if (p.minWhole <= 1 && (p.minWhole == 1 || value >= 1))
        if (const QString* shared = sharedWhole(value, p.places)) return *shared;
    return fixedText(digitsOf(value), p.places, p.minWhole, p.group);
}
}  // namespace

QString FormatNumber(double value, const QString& pattern) {
    // "#0/-": the whole rupees of the labels, then the fixed "/-".
    if (hasWholeSuffix(pattern)) return FormatNumber(value, pattern.chopped(2)) + QStringLiteral("/-");
    // A list writes column after column in one pattern: the last one's reading is kept.
    static thread_local QString lastPattern;
    static thread_local Pattern last;
    if (pattern != lastPattern || lastPattern.isNull()) {
        last = patternOf(pattern);
        lastPattern = pattern.isNull() ? QString(QLatin1String("")) : pattern;
    }
    return written(value, last);
}

NumberColumn::NumberColumn(const QString& pattern) {
    const bool suffix = hasWholeSuffix(pattern);
    const Pattern p = patternOf(suffix ? pattern.chopped(2) : pattern);
    places_ = p.places;
    minWhole_ = p.minWhole;
    group_ = p.group;
    if (suffix) suffix_ = QStringLiteral("/-");
}

QString NumberColumn::operator()(double value) {
    // Equal values write equal texts (0 and -0 alike: a zero carries no sign).
    if (written_ && value == last_) return lastText_;
    Pattern p;
    p.places = places_;
    p.minWhole = minWhole_;
    p.group = group_;
    lastText_ = suffix_.isEmpty() ? written(value, p) : written(value, p) + suffix_;
    last_ = value;
    written_ = true;
    return lastText_;
}

namespace {

// The texts of the small whole numbers that fill most cells of a long grid ("0" to "999", plain
// and with two decimals), made once and shared by every text that shows one: a text of its own
// would be one more allocation per cell.
constexpr int kSharedWholes = 1000;
const QString* sharedWhole(double value, int places) {
    if (!(value >= 0 && value < kSharedWholes) || value != std::trunc(value) || (places != 0 && places != 2)) return nullptr;
    static const auto texts = [] {
        std::array<std::array<QString, kSharedWholes>, 2> t;
        for (int i = 0; i < kSharedWholes; ++i) {
            t[0][size_t(i)] = QString::number(i);
            t[1][size_t(i)] = t[0][size_t(i)] + QStringLiteral(".00");
        }
        return t;
    }();
    return &texts[places ? 1 : 0][size_t(value)];
}

}  // namespace

QString FixedNumber(double value, int places) {
    if (const QString* shared = sharedWhole(value, places)) return *shared;
    const double a = std::fabs(value);
    if (a < 1e15 && a == std::trunc(a) && places >= 0 && places <= 8) {
        // A whole number (most quantities and many amounts): its digits, the point and zeros.
        char out[32];
        char* w = out;
        if (value < 0) *w++ = '-';  // not for -0
        w = std::to_chars(w, out + 17, std::int64_t(a)).ptr;
        if (places > 0) {
            *w++ = '.';
            std::memset(w, '0', size_t(places));
            w += places;
        }
        return QString::fromLatin1(out, qsizetype(w - out));
    }
    return fixedText(digitsOf(value), places, 1, false);
}

QString PlainNumber(double value) {
    if (const QString* shared = sharedWhole(value, 0)) return *shared;
    const Digits d = digitsOf(value);
    TextBuffer buffer(size_t(std::abs(d.point) + d.n + 8));
    char* w = buffer.data();
    if (d.negative) *w++ = '-';  // a zero's digits are never negative: -0 has none
    if (d.point <= 0) *w++ = '0';
    for (int i = 0; i < d.point; ++i) *w++ = d.at(i);
    if (d.n > d.point) {
        *w++ = '.';
        for (int i = d.point; i < d.n; ++i) *w++ = d.at(i);
    }
    return buffer.text(w);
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
    Digits d;
    int exponent = 0;
    if (!fifteenDigits(std::fabs(value), d, exponent)) return value + 0.0;  // -0 reads back as 0
    char text[40];
    std::memcpy(text, d.d, size_t(d.n));
    text[d.n] = 'e';
    const char* end = std::to_chars(text + d.n + 1, text + sizeof text, exponent - d.n + 1).ptr;
    double v = 0;
    if (std::from_chars(text, end, v).ec == std::errc::result_out_of_range)
        v = exponent > 0 ? HUGE_VAL : 0.0;  // as the text reads back: past the largest double, or below the least
    return value < 0 ? -v : v;
}

double WholeAmount(double value) {
    const Digits d = digitsOf(value);
    // The whole digits, up by one past a half, or at a half when the last of them is odd.
    const int whole = std::max(d.point, 1);
    char buffer[400];  // the largest double has 309 whole digits
    char* kept = buffer + 1;
    int n = 0;
    for (int i = d.point - whole; i < d.point; ++i) kept[n++] = d.at(i);
    const char next = d.at(d.point);
    const bool up = next > '5' || (next == '5' && (!d.zerosFrom(d.point + 1) || (kept[n - 1] - '0') % 2 == 1));
    if (up && increment(kept, n)) {
        *--kept = '1';
        ++n;
    }
    double v = 0;
    std::from_chars(kept, kept + n, v);
    return d.negative && v != 0 ? -v : v;
}

}  // namespace AccLib
