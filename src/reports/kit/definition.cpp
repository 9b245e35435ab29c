/*
 * Carries a report's rows from their source to the grid or to plain texts. A Fill wraps its source
 * as a function that hands over lines until it answers empty; next pulls a page, pads the rows and
 * adds them to the running Totals. Summed totals are therefore complete once next has come back
 * empty. gridReport leaves that pulling to the grid, while drain and gridTexts read to the end
 * themselves. A Fill can be read through once, since pages are consumed as they are handed out.
 */
#include "reports/kit/definition.h"

#include <QLocale>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "reports/kit/periods.h"

namespace reports {

namespace {
// A stored date as read back: a date, a date and time, or ISO text (the embedded engine's form),
// its digits read straight off where the text has the shape (isoTextDay).
std::optional<QDate> storedDate(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (const QDate d = isoTextDay(v.toString()); d.isValid()) return d;
    return std::nullopt;
}

// "DD-MMM-YYYY" in English, without reading a format (a long list writes one a row).
QString longDate(const QDate& d) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The digit arithmetic below fits years of four digits; others go through the locale.
    if (d.year() < 1000 || d.year() > 9999) return QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy"));
    char out[12];
    const int day = d.day(), year = d.year();
    // 5 March 2024 becomes 05-Mar-2024: 5 / 10 and 5 % 10 give 0 and 5, and the year falls into 2,
    // 0, 2 and 4. That is eleven characters, plus the closing zero.
    out[0] = char('0' + day / 10), out[1] = char('0' + day % 10), out[2] = '-';
    for (int i = 0; i < 3; ++i) out[3 + i] = months[d.month() - 1][i];
    out[6] = '-';
    out[7] = char('0' + year / 1000), out[8] = char('0' + year / 100 % 10), out[9] = char('0' + year / 10 % 10),
    out[10] = char('0' + year % 10), out[11] = 0;
    return QString::fromLatin1(out, 11);
}
}  // namespace

QString formatNumber(double value, Format format) {
    switch (format) {
        case Format::Whole: return AccLib::FixedNumber(value, 0);
        case Format::Fixed2:
        case Format::Zero2: return AccLib::FixedNumber(value, 2);
        default: return AccLib::PlainNumber(value);
    }
}

QString formatValue(const QVariant& value, Format format) {
    // Tested before the conversion to a number, so a null figure shows as an empty cell.
    if (!value.isValid() || value.isNull()) return QString();
    switch (format) {
        case Format::Text: return AccLib::NullToStr(value);
        case Format::LongDate:
        case Format::WeekDay: {
            const auto d = storedDate(value);
            if (!d) return QString();
            return format == Format::LongDate ? longDate(*d) : QLocale::c().toString(*d, QStringLiteral("dddd"));
        }
        default: return formatNumber(AccLib::NullToNum(value), format);
    }
}

platform::GridLayout Definition::layout() const {
    platform::GridLayout l;
    l.cols = cols;
    l.hiddenWidth = hiddenWidth;
    for (const auto& [c, col] : columns) l.columns[c] = col;
    return l;
}

// The first kHeld columns go into the fixed slots, further ones into more_; a new column starts at
// 0.0. A reference into more_ may dangle once another column is added, so use it at once.
double& LineValues::operator[](int column) {
    for (int i = 0; i < held_; ++i)
        if (columns_[size_t(i)] == column) return values_[size_t(i)];
    for (auto& [c, v] : more_)
        if (c == column) return v;
    if (held_ < kHeld) {
        columns_[size_t(held_)] = column;
        values_[size_t(held_)] = 0.0;
        return values_[size_t(held_++)];
    }
    if (more_.empty()) more_.reserve(2 * kHeld);
    return more_.emplace_back(column, 0.0).second;
}

// Unlike operator[] this adds nothing: null says the column was not set, which differs from a
// stored 0.
const double* LineValues::find(int column) const {
    for (int i = 0; i < held_; ++i)
        if (columns_[size_t(i)] == column) return &values_[size_t(i)];
    for (const auto& [c, v] : more_)
        if (c == column) return &v;
    return nullptr;
}

// Keeps the address of the definition, which has to outlive it. A Fill passes its own member, so
// d_ must be declared ahead of totals_ and the Fill must stay where it was built.
Totals::Totals(const Definition& d) : d_(&d), sums_(d.totals.size(), 0.0), lastRead_(d.totals.size()) {}

void Totals::add(const Line& line) {
    ++lines_;
    for (size_t i = 0; i < d_->totals.size(); ++i) {
        const Total& t = d_->totals[i];
        // A number set by the mapper goes before the text. Without one, a ShownTexts total reads
        // the cell, and a total of another kind adds nothing for this line.
        if (const double* v = line.values.find(t.column)) {
            sums_[i] += *v;
        } else if (t.of == TotalOf::ShownTexts && t.column >= 0 && t.column < line.cells.size()) {
            const QString& shown = line.cells[t.column];
            ReadBack& last = lastRead_[i];
            // The same characters where the text is the one read last (its copy kept alive here).
            if (shown.constData() != last.text.constData() || shown.size() != last.text.size() || last.text.isNull())
                last = {shown, AccLib::ReadNumber(shown)};
            sums_[i] += last.value;
        }
    }
}

double Totals::sum(int column) const {
    double s = 0.0;
    for (size_t i = 0; i < d_->totals.size(); ++i)
        if (d_->totals[i].column == column) s += sums_[i];
    return s;
}

QStringList Totals::row() const {
    QStringList r(d_->cols, QString());
    // Later writes win: moreLabels can replace the label, and a sum replaces a label in its
    // column. With no lines the labels stand alone unless sumsWithoutLines is set.
    if (d_->labelColumn >= 0 && d_->labelColumn < d_->cols) r[d_->labelColumn] = d_->label;
    for (const auto& [column, text] : d_->moreLabels)
        if (column >= 0 && column < d_->cols) r[column] = text;
    if (lines_ == 0 && !d_->sumsWithoutLines) return r;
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
              // Rows left out can make the page shorter than n, so a short page does not mean the
              // end.
              for (const QSqlRecord& r : records)
                  if (std::optional<Line> line = map(r)) out.push_back(std::move(*line));
          }
          return out;
      })) {}

Fill::Fill(Definition d, std::vector<QSqlRecord> rows, Mapper map)
    : Fill(std::move(d),
           Pages([rows = std::make_shared<std::vector<QSqlRecord>>(std::move(rows))](int) {
               std::vector<QSqlRecord> all;
               // The first call takes the rows and leaves the shared vector empty; the second
               // finds nothing and so ends the list. The page size has no effect here.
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
    out.reserve(lines.size());
    for (Line& line : lines) {
        if (line.cells.size() < d_.cols) line.cells.resize(d_.cols);
        // Done before the move below, as add may read the cell texts.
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
    // The captured pointer keeps the Fill, and with it the definition, alive as long as the grid
    // holds this function.
    g.rows = [fill](int n) { return fill->next(n); };
    if (d.hasTotals()) g.totals = [fill] { return fill->totalsRow(); };
    g.totalsStyle = d.totalsStyle;
    g.styleFrom = d.styleFrom;
    g.styleTo = d.styleTo;
    g.spacer = d.spacerBeforeTotals ? 1 : 0;
    g.whole = whole;
    return g;
}

FilledLines drain(Fill& fill) {
    FilledLines out;
    for (std::vector<QStringList> page = fill.next(2000); !page.empty(); page = fill.next(2000))
        for (QStringList& row : page) out.rows.push_back(std::move(row));
    // Taken after the loop, when the sums are full. A Fill partly read before gives its remaining
    // rows, yet totals that count the earlier ones too.
    if (fill.definition().hasTotals()) out.totals = fill.totalsRow();
    return out;
}

GridTexts gridTexts(Fill& fill) {
    const Definition& d = fill.definition();
    QStringList heading(d.cols, QString());
    for (const auto& [c, col] : d.columns)
        if (c >= 0 && c < d.cols) heading[c] = col.heading;
    FilledLines lines = drain(fill);
    GridTexts out{heading};
    for (QStringList& row : lines.rows) out.push_back(std::move(row));
    if (d.spacerBeforeTotals) out.push_back(QStringList(d.cols, QString()));
    // A last row is added even without totals: three lines with a spacer give 1 + 3 + 1 + 1 = 6
    // rows, heading included.
    out.push_back(d.hasTotals() ? lines.totals : QStringList(d.cols, QString()));
    return out;
}

}  // namespace reports
