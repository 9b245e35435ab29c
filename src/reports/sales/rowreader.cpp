/*
 * Turns query rows or ready lines into report fills that are pulled a page at a time, and writes
 * cells as text with per-column caches. A fill's closure owns its position or its reader through a
 * shared pointer, so the state lasts as long as the fill does and moves only forward. An empty
 * page is what a fill gives once its lines are used up.
 */
#include "reports/sales/rowreader.h"

#include <QDate>
#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <limits>

#include "core/accvalues.h"
#include "reports/kit/definition.h"
#include "reports/kit/periods.h"

namespace reports::sales {

namespace {
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}  // namespace

std::shared_ptr<Fill> pagedFill(Definition d, std::vector<Line> lines) {
    auto all = std::make_shared<std::vector<Line>>(std::move(lines));
    const size_t count = all->size();
    // Each line is moved out, not copied, so an index may be asked for only once. The counting
    // overload keeps to that, since its position never goes back.
    return pagedFill(std::move(d), count, [all](size_t i) { return std::move((*all)[i]); });
}

std::shared_ptr<Fill> pagedFill(Definition d, size_t count, std::function<Line(size_t)> line) {
    auto at = std::make_shared<size_t>(0);
    return std::make_shared<Fill>(std::move(d), Fill::Lines([count, at, line = std::move(line)](int n) {
        const size_t end = std::min(count, *at + size_t(std::clamp(n, 1, kLinesAPage)));
        std::vector<Line> page;
        page.reserve(end - *at);
        for (; *at < end; ++*at) page.push_back(line(*at));
        return page;
    }));
}

std::shared_ptr<Fill> readerFill(Definition d, std::unique_ptr<RowReader> reader, ReaderLine line) {
    auto held = std::shared_ptr<RowReader>(std::move(reader));
    return std::make_shared<Fill>(std::move(d), Fill::Lines([held, line = std::move(line)](int n) mutable {
        std::vector<Line> page;
        if (!held) return page;
        const int most = std::clamp(n, 1, kLinesAPage);
        page.reserve(size_t(most));
        while (int(page.size()) < most) {
            if (!held->next()) {
                // Dropping the reader here releases the statement as soon as the rows run out, and
                // later calls return an empty page. When the last row exactly fills a page, the
                // end is found only on the following call.
                held.reset();
                break;
            }
            page.push_back(line(*held));
        }
        return page;
    }));
}

QString longDate(const QDate& d) {
    // The buffer has room for four year digits, so years outside 0 to 9999 give an empty text, as
    // an invalid date does.
    if (!d.isValid() || d.year() < 0 || d.year() > 9999) return QString();
    char out[11];
    const int day = d.day(), year = d.year();
    out[0] = char('0' + day / 10);
    out[1] = char('0' + day % 10);
    out[2] = '-';
    std::memcpy(out + 3, kMonths[d.month() - 1], 3);
    out[6] = '-';
    // Digits are written from the right: for 2024 the 4 goes to position 10 and the first 2 to
    // position 7. A shorter year is padded, 987 becoming 0987.
    for (int i = 0, y = year; i < 4; ++i, y /= 10) out[10 - i] = char('0' + y % 10);
    return QString::fromLatin1(out, 11);
}

// `columns` sizes every per-column cache, so it must exceed the highest position passed to text,
// longDate, fixed2 or plain; the vectors are indexed unchecked. The statement runs here, so its
// failure surfaces during construction, before any fill exists.
RowReader::RowReader(platform::Connection& c, const QString& sql, platform::Params params, int columns)
    : q_(c, sql, std::move(params)), pools_(size_t(columns)), datePools_(size_t(columns)), dates_(size_t(columns)), days_(size_t(columns)), lastDates_(size_t(columns)), lastNumbers_(size_t(columns)) {
    q_.exec();
}

QString RowReader::text(int i) {
    if (std::optional<QString> t = q_.text(i, pools_[size_t(i)])) return *std::move(t);
    return AccLib::NullToStr(q_.value(i));
}

// Two kinds of "none" meet here: an empty optional from the query sends the cell through a
// variant, while a number holding neither a double nor an integer counts as Null. Integers beyond
// 2 to the 53rd may be rounded as they become doubles.
std::optional<double> RowReader::number(int i) const {
    if (const std::optional<platform::Query::Number> n = q_.number(i)) {
        if (const double* d = std::get_if<double>(&*n)) return *d;
        if (const qlonglong* w = std::get_if<qlonglong>(&*n)) return double(*w);
        return std::nullopt;
    }
    const QVariant v = q_.value(i);
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return AccLib::NullToNum(v);
}

QString RowReader::longDate(int i) {
    LastDate& last = lastDates_[size_t(i)];
    QHash<QString, QString>& known = dates_[size_t(i)];
    // The embedded engine gives the ISO text, the server a date.
    // The column's texts through a pool of their own: a list in date order gives its last date
    // again row after row, which then costs no copy.
    if (std::optional<QString> t = q_.text(i, datePools_[size_t(i)])) {
        if (t->isNull()) return QString();
        // The pool hands back the same copy for the same text: the last row's date again costs
        // no look-up.
        if (t->isSharedWith(last.stored)) return last.shown;
        QString key = *std::move(t);
        if (const auto it = known.constFind(key); it != known.cend()) {
            last = {key, *it, {}};
            return *it;
        }
        const QString shown = reports::sales::longDate(isoTextDay(key));
        // The cap bounds the memory: after 4096 different texts, new ones are still converted and
        // kept as the last date, but no longer added to the hash.
        if (known.size() < 4096) known.insert(key, shown);
        last = {std::move(key), shown, {}};
        return shown;
    }
    // The server's date, its shown text kept by its day (no text of it written to look it up).
    const QVariant v = q_.value(i);
    if (v.isNull() || !v.isValid()) return QString();
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    // The validity test keeps an invalid date from matching the equally invalid day of an entry
    // not yet used.
    if (d.isValid() && d == last.day) return last.shown;
    QHash<qint64, QString>& byDay = days_[size_t(i)];
    const qint64 day = d.isValid() ? d.toJulianDay() : std::numeric_limits<qint64>::min();
    if (const auto it = byDay.constFind(day); it != byDay.cend()) {
        last = {{}, *it, d};
        return *it;
    }
    const QString shown = reports::sales::longDate(d);
    if (byDay.size() < 4096) byDay.insert(day, shown);
    last = {{}, shown, d};
    return shown;
}

QString RowReader::shownNumber(int i, Format format) {
    const std::optional<double> n = number(i);
    if (!n) return QString();
    LastNumber& last = lastNumbers_[size_t(i)];
    // The same bits: a zero's sign and a NaN are written as they are.
    if (last.format == format && !last.shown.isNull() && std::bit_cast<quint64>(last.value) == std::bit_cast<quint64>(*n))
        return last.shown;
    last = {*n, format, formatNumber(*n, format)};
    return last.shown;
}

}  // namespace reports::sales
