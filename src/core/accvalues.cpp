#include "core/accvalues.h"

#include <QTime>
#include <array>
#include <charconv>
#include <optional>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/globals.h"
#include "core/numberformat.h"
#include "platform/db.h"
#include "platform/fieldmap.h"
#include "platform/listrows.h"

namespace AccLib {

namespace {

const char* const kInvalidArgument = "Invalid procedure call or argument";

// The text QString::number(v, 'g', 15) gives, with 'E', written from the value's shortest digits
// when they are no more than 15: those are then its 15-digit rounding (rates and amounts are
// such values; a list of products writes one a row). False for any other value.
bool shortDoubleText(double v, QString& out) {
    const double a = std::fabs(v);
    if (!(a >= 1e-300 && a < 1e300)) return false;  // far from the subnormals, where fewer digits hold
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    char digits[24];
    int n = 0;
    const char* c = buf;
    for (; c < r.ptr && *c != 'e'; ++c)
        if (*c != '.') digits[n++] = *c;
    if (n > 15 || c == r.ptr) return false;
    int exponent = 0;
    std::from_chars(c + 1 + (c[1] == '+' ? 1 : 0), r.ptr, exponent);
    while (n > 1 && digits[n - 1] == '0') --n;
    char text[48];
    char* w = text;
    if (v < 0) *w++ = '-';
    if (exponent >= -4 && exponent < 15) {  // the decimal form, as %g chooses it at 15 digits
        const int point = exponent + 1;  // digits before the point
        if (point <= 0) {
            *w++ = '0';
            *w++ = '.';
            for (int i = 0; i < -point; ++i) *w++ = '0';
            for (int i = 0; i < n; ++i) *w++ = digits[i];
        } else {
            for (int i = 0; i < std::max(point, n); ++i) {
                if (i == point) *w++ = '.';
                *w++ = i < n ? digits[i] : '0';
            }
        }
    } else {
        *w++ = digits[0];
        if (n > 1) {
            *w++ = '.';
            for (int i = 1; i < n; ++i) *w++ = digits[i];
        }
        *w++ = 'E';
        *w++ = exponent < 0 ? '-' : '+';
        const int e = std::abs(exponent);
        if (e < 10) *w++ = '0';
        w = std::to_chars(w, text + sizeof text, e).ptr;
    }
    out = QString::fromLatin1(text, qsizetype(w - text));
    return true;
}

// Shortest text of a double with 15 significant digits; exponent form below 0.0001 and from 1E+15.
QString doubleText(double v) {
    if (v == 0.0) return QStringLiteral("0");  // also -0
    if (QString s; shortDoubleText(v, s)) return s;
    QString s = QString::number(v, 'g', 15);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) s[e] = QLatin1Char('E');
    return s;
}

QString timeText(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

bool isSkipped(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

QString padded(const QString& text, int width, bool inFront) {
    if (text.size() >= width) return text;
    const QString fill(width - text.size(), QLatin1Char(' '));
    return inFront ? fill + text : text + fill;
}

}  // namespace

QString NullToStr(const QVariant& value) {
    if (isNull(value)) return {};
    switch (value.metaType().id()) {
    case QMetaType::QString: return value.toString();
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double: return doubleText(value.toDouble());
    case QMetaType::Float: return doubleText(static_cast<double>(value.toFloat()));
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::LongLong:
    case QMetaType::Long: return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULongLong:
    case QMetaType::ULong: return QString::number(value.toULongLong());
    case QMetaType::QDate: return DateInFormat(value.toDate(), gShortDateFormat);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.date() == QDate(1899, 12, 30)) return timeText(dt.time());  // day zero: a time of day alone
        QString s = DateInFormat(dt.date(), gShortDateFormat);
        if (dt.time() != QTime(0, 0)) s += QLatin1Char(' ') + timeText(dt.time());
        return s;
    }
    case QMetaType::QTime: return timeText(value.toTime());
    case QMetaType::QByteArray: return QString::fromUtf8(value.toByteArray());
    default:
        if (value.canConvert<QString>()) return value.toString();
        throw std::invalid_argument("Type mismatch");
    }
}

// A list shows a value it has no writer for (a real, a date of the server) as this routine writes it.
[[maybe_unused]] const bool kListTextInstalled = (platform::ListRows::setPlainText(&NullToStr), true);

// Number fields of the forms read what is typed as this routine does.
[[maybe_unused]] const bool kNumberReaderInstalled = (platform::FieldMap::setNumberReader(&ReadNumber), true);

namespace {
// A short plain number text ("-ddd.dd", as the lists and reports write them) read at once: the
// same correctly rounded double the general reading gives. False for any other text.
bool readPlainNumber(const QString& t, double& out) {
    const qsizetype n = t.size();
    char buf[40];
    if (n == 0 || n >= qsizetype(sizeof buf)) return false;
    const QChar* c = t.constData();
    bool digit = false, point = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u >= u'0' && u <= u'9') digit = true;
        else if (u == u'.' && digit && !point) point = true;
        else if (u != u'-' || i != 0) return false;
        buf[i] = char(u);
    }
    if (!digit || buf[n - 1] == '.') return false;
    const auto r = std::from_chars(buf, buf + n, out);
    return r.ec == std::errc() && r.ptr == buf + n;
}
}  // namespace

double ReadNumber(const QString& t) {
    if (double v = 0; readPlainNumber(t, v)) return v;
    const qsizetype n = t.size();
    qsizetype i = 0;
    auto skip = [&] { while (i < n && isSkipped(t[i])) ++i; };
    std::string number;  // ASCII only: digits, sign, point, exponent
    skip();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) number += char(t[i++].unicode());
    bool digits = false, point = false;
    for (;;) {
        skip();
        if (i >= n) break;
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            number += char(c.unicode());
            digits = true;
            ++i;
        } else if (c == QLatin1Char('.') && !point) {
            number += '.';
            point = true;
            ++i;
        } else if (c == QLatin1Char(',') && digits && !point) {
            // A thousands separator only when a digit follows; otherwise the number ends here.
            qsizetype j = i + 1;
            while (j < n && isSkipped(t[j])) ++j;
            if (j < n && t[j].isDigit() && t[j].unicode() < 128) i = j;
            else break;
        } else {
            break;
        }
    }
    if (!digits) return 0.0;
    // Exponent: E or D in either case, an optional sign and at least one digit.
    if (i < n && QStringLiteral("EeDd").contains(t[i])) {
        qsizetype j = i + 1;
        while (j < n && isSkipped(t[j])) ++j;
        std::string exponent = "e";
        if (j < n && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-'))) exponent += char(t[j++].unicode());
        bool expDigits = false;
        for (;;) {
            while (j < n && isSkipped(t[j])) ++j;
            if (j < n && t[j].isDigit() && t[j].unicode() < 128) {
                exponent += char(t[j++].unicode());
                expDigits = true;
            } else {
                break;
            }
        }
        if (expDigits) number += exponent;
    }
    // The engine's reader first (C locale whatever the user's locale); what it cannot read in
    // range goes to Qt's, which tells an overflow from an underflow.
    {
        const char* from = number.data() + (number[0] == '+' ? 1 : 0);
        double v = 0;
        const auto [end, ec] = std::from_chars(from, number.data() + number.size(), v);
        if (ec == std::errc() && end == number.data() + number.size()) return v;
    }
    bool ok = false;
    const double v = QString::fromLatin1(number.data(), qsizetype(number.size())).toDouble(&ok);
    if (!ok) {
        if (std::isinf(v)) throw std::overflow_error("Overflow");
        return 0.0;
    }
    return v;
}

double ShownValue(double value, const QString& shown) {
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) return value + 0.0;
    return ReadNumber(shown);
}

namespace {
// A real as its text reads back. A whole number below 15 digits is itself: no text needed (rows
// of lines are read a column at a time, and the text of a double is dear).
double realNumber(double v) {
    if (v == std::trunc(v) && std::fabs(v) < 1e15) return v + 0.0;  // -0 reads back as 0
    // Its text has 15 significant digits: the value through them, without the text.
    if (std::isfinite(v)) return ThroughText(v);
    return ReadNumber(doubleText(v));
}

// An integer as its text reads back.
double integerNumber(qlonglong v) {
    if (v > -1000000000000000LL && v < 1000000000000000LL) return double(v);
    return ReadNumber(QString::number(v));
}
}  // namespace

double NullToNum(const QVariant& value) {
    if (isNull(value)) return 0.0;
    switch (value.metaType().id()) {
    case QMetaType::Double: return realNumber(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong: return integerNumber(value.toLongLong());
    default: break;
    }
    return ReadNumber(NullToStr(value));
}

QString NullToStrAt(const platform::Query& q, int i) {
    if (std::optional<QString> t = q.text(i)) return *std::move(t);
    return NullToStr(q.value(i));
}

QString NullToStrAt(const platform::Query& q, int i, platform::TextPool& pool) {
    if (std::optional<QString> t = q.text(i, pool)) return *std::move(t);
    return NullToStr(q.value(i));
}

double NullToNumAt(const platform::Query& q, int i) {
    const std::optional<platform::Query::Number> n = q.number(i);
    return n ? NumberOfCell(*n) : NullToNum(q.value(i));
}

double NumberOfCell(const std::variant<std::monostate, qlonglong, double>& n) {
    if (const double* d = std::get_if<double>(&n)) return realNumber(*d);
    if (const qlonglong* k = std::get_if<qlonglong>(&n)) return integerNumber(*k);
    return 0.0;  // Null
}

QString PadZero(const QString& text, int width) {
    qsizetype start = 0;
    while (start < text.size() && text[start] == QLatin1Char(' ')) ++start;
    const QString t = text.mid(start);
    const qsizetype k = width - t.size();
    if (k < 0) throw std::invalid_argument(kInvalidArgument);
    return QString(k, QLatin1Char('0')) + t;
}

QString PadZero(double number, int width) { return PadZero(NullToStr(number), width); }

QString StrRepeat(const QString& text, int count) {
    return count < 1 ? QString() : text.repeated(count);
}

QString PadLeft(QString& text, int width) {
    text = padded(text, width, true);
    return text;
}
QString PadLeft(const QString& text, int width) { return padded(text, width, true); }

QString PadRight(QString& text, int width) {
    text = padded(text, width, false);
    return text;
}
QString PadRight(const QString& text, int width) { return padded(text, width, false); }

QString Spaces(int count) { return count < 1 ? QString() : QString(count + 1, QLatin1Char(' ')); }

namespace {
const std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
}

QString MonthName(int month) {
    if (month < 1 || month > 12) return {};
    return QString::fromLatin1(kMonths[static_cast<std::size_t>(month - 1)]);
}

int MonthNumber(const QString& name) {
    for (std::size_t i = 0; i < kMonths.size(); ++i)
        if (name == QLatin1String(kMonths[i])) return static_cast<int>(i) + 1;
    return 0;
}

QString FormatMDY(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString FormatDMY(const QDate& date) {
    if (!date.isValid()) return {};
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year());
}

QDate DbDate(const QDate& date) { return date; }
QDate DbDate(const QDateTime& date) { return date.date(); }

namespace {
// Where dd, MM and yyyy sit in a date format that is exactly them and two separators that are no
// letters or digits ("dd/MM/yyyy", "yyyy-MM-dd"); nullopt for any other format.
struct DatePlaces {
    int day = -1, month = -1, year = -1;
};
std::optional<DatePlaces> placesIn(const QString& format) {
    if (format.size() != 10) return std::nullopt;
    // constData, not utf16: utf16 copies a literal's text into a buffer of the string's own, a
    // write into the format every counter of the process reads (gShortDateFormat) at once.
    const char16_t* f = reinterpret_cast<const char16_t*>(format.constData());
    auto field = [f](int at, char16_t letter, int n) {
        if (at + n > 10) return false;
        for (int i = at; i < at + n; ++i)
            if (f[i] != letter) return false;
        return true;
    };
    DatePlaces p;
    for (int at = 0; at < 10;) {
        if (p.day < 0 && field(at, u'd', 2)) {
            p.day = at;
            at += 2;
        } else if (p.month < 0 && field(at, u'M', 2)) {
            p.month = at;
            at += 2;
        } else if (p.year < 0 && field(at, u'y', 4)) {
            p.year = at;
            at += 4;
        } else if (!QChar(f[at]).isLetterOrNumber() && at > 0 && at < 9) {
            ++at;
        } else {
            return std::nullopt;
        }
    }
    if (p.day < 0 || p.month < 0 || p.year < 0) return std::nullopt;
    return p;
}

// The same, worked out once for the format in use (one short-date format a run).
std::optional<DatePlaces> datePlaces(const QString& format) {
    static thread_local bool have = false;
    static thread_local QString known;
    static thread_local std::optional<DatePlaces> places;
    if (!have || format != known) {
        places = placesIn(format);
        known = format;
        have = true;
    }
    return places;
}

// A stored date's ISO text ("2024-03-05", as the embedded engine gives it) read off its digits;
// an invalid date for any other text.
QDate isoDateOf(QStringView t) {
    if (t.size() != 10 || t[4] != u'-' || t[7] != u'-') return {};
    int v[3] = {0, 0, 0};
    const int at[3] = {0, 5, 8}, n[3] = {4, 2, 2};
    for (int f = 0; f < 3; ++f)
        for (int i = at[f]; i < at[f] + n[f]; ++i) {
            const char16_t ch = t[i].unicode();
            if (ch < u'0' || ch > u'9') return {};
            v[f] = v[f] * 10 + (ch - u'0');
        }
    return v[0] > 0 && QDate::isValid(v[0], v[1], v[2]) ? QDate(v[0], v[1], v[2]) : QDate();
}
}  // namespace

QString DateInFormat(const QDate& date, const QString& format) {
    const int y = date.year();
    const std::optional<DatePlaces> p = y >= 1 && y <= 9999 ? datePlaces(format) : std::nullopt;
    if (!p) return date.toString(format);
    // A list shows the same date on row after row: the text of the last one is kept.
    static thread_local QDate lastDate;
    static thread_local QString lastFormat, lastText;
    if (date == lastDate && format == lastFormat) return lastText;
    QString out = format;
    QChar* w = out.data();
    auto put = [w](int at, int value, int n) {
        for (int i = at + n - 1; i >= at; --i, value /= 10) w[i] = QChar(char16_t(u'0' + value % 10));
    };
    put(p->day, date.day(), 2);
    put(p->month, date.month(), 2);
    put(p->year, y, 4);
    lastDate = date;
    lastFormat = format;
    lastText = out;
    return out;
}

QString DisplayDate(const QDate& date) {
    return date.isValid() ? DateInFormat(date, gShortDateFormat) : QString();
}

QString DisplayDate(const QVariant& stored) {
    if (isNull(stored)) return {};
    switch (stored.metaType().id()) {
    case QMetaType::QDate: return DisplayDate(stored.toDate());
    case QMetaType::QDateTime: return DisplayDate(stored.toDateTime().date());
    default: {
        const QString t = stored.toString();
        const QDate d = isoDateOf(QStringView(t).left(10));
        return DisplayDate(d.isValid() ? d : QDate::fromString(t.left(10), Qt::ISODate));
    }
    }
}

QString DisplayDateAt(const platform::Query& q, int i, platform::TextPool& pool) {
    const std::optional<QString> t = q.text(i, pool);
    if (!t) return DisplayDate(q.value(i));
    if (t->isNull()) return {};
    // Rows repeat their dates: the last stored text's shown form is kept.
    static thread_local QString lastStored, lastFormat, lastShown;
    if (*t == lastStored && !lastStored.isNull() && gShortDateFormat == lastFormat) return lastShown;
    QString shown = DisplayDate(QVariant(*t));
    lastStored = *t;
    lastFormat = gShortDateFormat;
    lastShown = shown;
    return shown;
}

QDate DateOfFormat(const QString& text, const QString& format) {
    // Where each of dd, MM and yyyy sits in the format; the text has the format's separators.
    std::optional<DatePlaces> p = text.size() == 10 ? datePlaces(format) : std::nullopt;
    if (p) {
        for (int at = 0; at < 10; ++at)
            if (!format[at].isLetter() && text[at] != format[at]) p.reset();
    }
    if (p) {
        auto digits = [&text](int at, int n) {
            int v = 0;
            for (int i = at; i < at + n; ++i) {
                const char16_t ch = text[i].unicode();
                if (ch < u'0' || ch > u'9') return -1;
                v = v * 10 + (ch - u'0');
            }
            return v;
        };
        const int d = digits(p->day, 2), m = digits(p->month, 2), y = digits(p->year, 4);
        if (d >= 0 && m >= 0 && y > 0 && QDate::isValid(y, m, d)) return QDate(y, m, d);
    }
    return QDate::fromString(text, format);
}

QDate ParseDate(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    QDate d = DateOfFormat(t, gShortDateFormat);
    if (!d.isValid()) {
        // Typed days and months may have one digit: 5/3/2024.
        QString loose = gShortDateFormat;
        loose.replace(QStringLiteral("dd"), QStringLiteral("d")).replace(QStringLiteral("MM"), QStringLiteral("M"));
        d = QDate::fromString(t, loose);
    }
    if (!d.isValid()) d = QDate::fromString(t, Qt::ISODate);
    return d;
}

double RoundOff(double amount) {
    // Exact to the decimals the amount's own text has (179.55 gives 0.45, not 0.4499999...).
    const QString t = PlainNumber(amount);
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    const int places = dot < 0 ? 0 : int(t.size() - dot - 1);
    const double r = QString::number(WholeAmount(amount) - amount, 'f', places).toDouble();
    return r == 0.0 ? 0.0 : r;
}

}  // namespace AccLib
