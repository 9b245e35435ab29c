#include "reports/sales/rowreader.h"

#include <QDate>
#include <algorithm>
#include <iterator>

#include "core/accvalues.h"
#include "reports/kit/definition.h"

namespace reports::sales {

namespace {
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}  // namespace

std::shared_ptr<Fill> pagedFill(Definition d, std::vector<Line> lines) {
    auto all = std::make_shared<std::vector<Line>>(std::move(lines));
    auto at = std::make_shared<size_t>(0);
    return std::make_shared<Fill>(std::move(d), Fill::Lines([all, at](int n) {
        const size_t end = std::min(all->size(), *at + size_t(std::max(n, 1)));
        std::vector<Line> page(std::make_move_iterator(all->begin() + std::ptrdiff_t(*at)),
                               std::make_move_iterator(all->begin() + std::ptrdiff_t(end)));
        *at = end;
        return page;
    }));
}

QString longDate(const QDate& d) {
    if (!d.isValid()) return QString();
    return QStringLiteral("%1-%2-%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(kMonths[d.month() - 1]))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

RowReader::RowReader(platform::Connection& c, const QString& sql, platform::Params params, int columns)
    : q_(c, sql, std::move(params)), pools_(size_t(columns)), dates_(size_t(columns)) {
    q_.exec();
}

QString RowReader::text(int i) {
    if (std::optional<QString> t = q_.text(i, pools_[size_t(i)])) return *std::move(t);
    return AccLib::NullToStr(q_.value(i));
}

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
    auto& [stored, shown] = dates_[size_t(i)];
    // The embedded engine gives the ISO text: a day repeated is a text compared.
    if (std::optional<QString> t = q_.text(i)) {
        if (t->isNull()) return QString();
        if (*t == stored) return shown;
        stored = *t;
        shown = reports::sales::longDate(QDate::fromString(t->left(10), Qt::ISODate));
        return shown;
    }
    const QVariant v = q_.value(i);
    if (v.isNull() || !v.isValid()) return QString();
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    const QString key = d.toString(Qt::ISODate);
    if (key == stored) return shown;
    stored = key;
    shown = reports::sales::longDate(d);
    return shown;
}

QString RowReader::fixed2(int i) const {
    const std::optional<double> n = number(i);
    return n ? formatNumber(*n, Format::Fixed2) : QString();
}

QString RowReader::plain(int i) const {
    const std::optional<double> n = number(i);
    return n ? formatNumber(*n, Format::Plain) : QString();
}

}  // namespace reports::sales
