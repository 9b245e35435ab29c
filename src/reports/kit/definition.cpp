#include "reports/kit/definition.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstring>

#include "core/accvalues.h"
#include "core/numberformat.h"

namespace reports {

namespace {
// A stored date as read back: a date, a date and time, or ISO text (the embedded engine's form).
std::optional<QDate> storedDate(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    if (d.isValid()) return d;
    return std::nullopt;
}
}  // namespace

namespace {
// The number formats of a report's cells, written as AccLib::PlainNumber and AccLib::FormatNumber
// ("#0", "#0.00", "0.00") write them, in a buffer of their own: a long list writes two of them a
// row. The digits are the value's at 15 significant digits (its shortest digits when they are no
// more); the rare value whose 16th digit is a 5 is left to AccLib, which settles that tie itself.
struct Digits {
    bool negative = false;
    char d[24];      // significant digits, no point
    int n = 0;       // how many
    int point = 0;   // digits before the decimal point (may be <= 0 or > n)
};

bool digitsOf(double value, Digits& out) {
    if (!std::isfinite(value)) value = 0;
    out.negative = value < 0;
    const double a = std::fabs(value);
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    int len = int(r.ptr - buf);
    const char* e = static_cast<const char*>(std::memchr(buf, 'e', size_t(len)));
    if (int(e - buf) - (buf[1] == '.' ? 1 : 0) > 15) {
        // 16 digits, correctly rounded: is the 16th a tie's 5?
        r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 15);
        if (buf[16] == '5') return false;
        r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
        len = int(r.ptr - buf);
        e = static_cast<const char*>(std::memchr(buf, 'e', size_t(len)));
    }
    out.n = 0;
    for (const char* c = buf; c < e; ++c)
        if (*c != '.') out.d[out.n++] = *c;
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), buf + len, exponent);
    out.point = 1 + exponent;
    if (out.point > 30 || out.point < -30) return false;  // far from any amount: AccLib writes it
    while (out.n > 1 && out.d[out.n - 1] == '0') --out.n;  // trailing zeros say nothing
    return true;
}

// The digit at place i of the value (i < point: the whole part), 0 outside its digits.
char digitAt(const Digits& d, int i) { return i >= 0 && i < d.n ? d.d[i] : '0'; }

// Plain: the digits as they stand, no trailing fraction zeros.
QString plainText(const Digits& d) {
    char out[80];
    int k = 0;
    if (d.negative) out[k++] = '-';
    if (d.point <= 0) out[k++] = '0';
    for (int i = 0; i < d.point; ++i) out[k++] = digitAt(d, i);
    if (d.n > d.point) {
        out[k++] = '.';
        for (int i = d.point; i < d.n; ++i) out[k++] = digitAt(d, i);
    }
    return QString::fromLatin1(out, k);
}

// "#0" or "#0.00": rounded to `places` decimals, halves away from zero, at least one whole digit.
QString fixedText(const Digits& d, int places) {
    // The kept digits: the whole part and `places` decimals, as one digit string.
    const int whole = std::max(d.point, 1);
    char kept[80];
    int n = 0;
    for (int i = d.point - whole; i < d.point + places; ++i) kept[n++] = digitAt(d, i);
    if (digitAt(d, d.point + places) >= '5') {
        int i = n - 1;
        for (; i >= 0 && kept[i] == '9'; --i) kept[i] = '0';
        if (i >= 0) {
            ++kept[i];
        } else {
            std::memmove(kept + 1, kept, size_t(n++));
            kept[0] = '1';
        }
    }
    bool zero = true;
    for (int i = 0; i < n; ++i) zero = zero && kept[i] == '0';
    // Leading zeros of the whole part go, but one.
    int from = 0;
    while (from < n - places - 1 && kept[from] == '0') ++from;
    char out[80];
    int k = 0;
    if (d.negative && !zero) out[k++] = '-';
    for (int i = from; i < n - places; ++i) out[k++] = kept[i];
    if (places > 0) {
        out[k++] = '.';
        for (int i = n - places; i < n; ++i) out[k++] = kept[i];
    }
    return QString::fromLatin1(out, k);
}

// The value of a shown number text as AccLib::ReadNumber reads it. The cells a report sums are
// plain "-ddd.dd" texts: those are read here at once (the same correctly rounded double); any
// other text goes to ReadNumber.
double shownValue(const QString& t) {
    const qsizetype n = t.size();
    if (n == 0) return 0.0;
    char buf[40];
    if (n < qsizetype(sizeof buf)) {
        const QChar* c = t.constData();
        bool digit = false, point = false, ok = true;
        for (qsizetype i = 0; i < n && ok; ++i) {
            const char16_t u = c[i].unicode();
            if (u >= u'0' && u <= u'9') digit = true;
            else if (u == u'.' && digit && !point) point = true;
            else ok = u == u'-' && i == 0;
            buf[i] = char(u);
        }
        if (ok && digit && buf[n - 1] != '.') {
            double v = 0;
            const auto r = std::from_chars(buf, buf + n, v);
            if (r.ec == std::errc() && r.ptr == buf + n) return v;
        }
    }
    return AccLib::ReadNumber(t);
}
}  // namespace

QString formatNumber(double value, Format format) {
    Digits d;
    const bool fast = digitsOf(value, d);
    switch (format) {
        case Format::Whole: return fast ? fixedText(d, 0) : AccLib::FormatNumber(value, QStringLiteral("#0"));
        case Format::Fixed2: return fast ? fixedText(d, 2) : AccLib::FormatNumber(value, QStringLiteral("#0.00"));
        case Format::Zero2: return fast ? fixedText(d, 2) : AccLib::FormatNumber(value, QStringLiteral("0.00"));
        default: return fast ? plainText(d) : AccLib::PlainNumber(value);
    }
}

QString formatValue(const QVariant& value, Format format) {
    if (!value.isValid() || value.isNull()) return QString();
    switch (format) {
        case Format::Text: return AccLib::NullToStr(value);
        case Format::LongDate:
        case Format::WeekDay: {
            const auto d = storedDate(value);
            if (!d) return QString();
            return QLocale::c().toString(*d, format == Format::LongDate ? QStringLiteral("dd-MMM-yyyy") : QStringLiteral("dddd"));
        }
        default: return formatNumber(AccLib::NullToNum(value), format);
    }
}

platform::GridLayout Definition::layout() const {
    platform::GridLayout l;
    l.cols = cols;
    for (const auto& [c, col] : columns) l.columns[c] = {col.heading, col.width, col.alignment};
    return l;
}

Totals::Totals(const Definition& d) : d_(&d) {}

void Totals::add(const Line& line) {
    for (const Total& t : d_->totals) {
        if (t.of == TotalOf::Values) {
            if (auto v = line.values.find(t.column); v != line.values.end()) sums_[t.column] += v->second;
        } else if (t.column < line.cells.size()) {
            sums_[t.column] += shownValue(line.cells[t.column]);
        }
    }
}

double Totals::sum(int column) const {
    auto s = sums_.find(column);
    return s == sums_.end() ? 0.0 : s->second;
}

QStringList Totals::row() const {
    QStringList r(d_->cols, QString());
    if (d_->labelColumn >= 0 && d_->labelColumn < d_->cols) r[d_->labelColumn] = d_->label;
    for (const Total& t : d_->totals)
        if (t.column >= 0 && t.column < d_->cols) r[t.column] = formatNumber(sum(t.column), t.format);
    return r;
}

Fill::Fill(Definition d, Lines lines) : d_(std::move(d)), lines_(std::move(lines)), totals_(d_) {}

Fill::Fill(Definition d, Pages pages, Mapper map)
    : Fill(std::move(d), Lines([pages = std::move(pages), map = std::move(map)](int n) {
          // A page whose rows the map leaves out is followed by the next one: an empty answer
          // means the end of the list.
          std::vector<Line> out;
          while (out.empty()) {
              const auto records = pages(n);
              if (records.empty()) break;
              for (const QSqlRecord& r : records)
                  if (std::optional<Line> line = map(r)) out.push_back(std::move(*line));
          }
          return out;
      })) {}

Fill::Fill(Definition d, std::vector<QSqlRecord> rows, Mapper map)
    : Fill(std::move(d),
           Pages([rows = std::make_shared<std::vector<QSqlRecord>>(std::move(rows))](int) {
               std::vector<QSqlRecord> all;
               all.swap(*rows);
               return all;
           }),
           std::move(map)) {}

Fill::Fill(Definition d, std::vector<Line> lines, QStringList totalsRow)
    : Fill(std::move(d), Lines([lines = std::make_shared<std::vector<Line>>(std::move(lines))](int) {
          std::vector<Line> all;
          all.swap(*lines);
          return all;
      })) {
    fixedTotals_ = std::move(totalsRow);
}

std::vector<QStringList> Fill::next(int n) {
    std::vector<QStringList> out;
    if (done_) return out;
    std::vector<Line> lines = lines_(n);
    if (lines.empty()) done_ = true;
    for (Line& line : lines) {
        if (line.cells.size() < d_.cols) line.cells.resize(d_.cols);
        totals_.add(line);
        out.push_back(std::move(line.cells));
    }
    return out;
}

QStringList Fill::totalsRow() const {
    if (fixedTotals_.isEmpty()) return totals_.row();
    QStringList r = fixedTotals_.mid(0, d_.cols);
    while (r.size() < d_.cols) r << QString();
    return r;
}

platform::GridReport gridReport(std::shared_ptr<Fill> fill, bool whole) {
    const Definition& d = fill->definition();
    platform::GridReport g;
    g.layout = d.layout();
    g.rows = [fill](int n) { return fill->next(n); };
    if (d.hasTotals()) g.totals = [fill] { return fill->totalsRow(); };
    g.totalsStyle = d.totalsStyle;
    g.styleFrom = d.styleFrom;
    g.styleTo = d.styleTo;
    g.spacer = d.spacerBeforeTotals ? 1 : 0;
    g.whole = whole;
    return g;
}

}  // namespace reports
