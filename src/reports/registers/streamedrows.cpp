/*
 * Reads a statement's rows lazily through the function that streamedLines returns, which hands out
 * up to a page of lines a call. The statement runs at the first call, and a Stream shared by the
 * calls holds it, the column places and the remembered texts until the rows end. For each row the
 * mapper reads its cells through RowAt, which tries the engine's direct text or number and falls
 * back to the variant.
 */
#include "reports/registers/streamedrows.h"

#include <algorithm>

#include "core/accvalues.h"
#include "platform/rows.h"

namespace reports::registers {

QString RowAt::text(int i) const {
    // Each column's pool keeps the texts it repeats (a series, a party, a user).
    if (i >= 0 && i < StreamMemory::kColumns)
        if (std::optional<QString> t = q_.text(i, memory_.pools[size_t(i)])) return *std::move(t);
    return AccLib::NullToStrAt(q_, i);
}

// `write` runs only for a text not remembered for this column, so its answer must depend on its
// argument alone. Null gives an empty string without calling it.
QString RowAt::written(int i, QString (*write)(const QVariant&)) const {
    if (i < 0 || i >= StreamMemory::kColumns) return write(q_.value(i));
    const std::optional<QString> t = q_.text(i, memory_.pools[size_t(i)]);
    if (!t) return write(q_.value(i));
    if (t->isNull()) return QString();
    StreamMemory::Written& w = memory_.written[size_t(i)];
    // A column remembers the work of one writer at a time: another function pointer empties both
    // the last text and the hash. Mappers should keep to one writer a column, as longDate does.
    if (w.write != write) w = {write, {}, {}, {}};
    // Qt compares a null and an empty string as equal, so without the isNull test an empty first
    // cell would match the unset `last` and never reach `write`.
    if (!w.last.isNull() && w.last == *t) return w.lastShown;
    if (const auto known = w.shown.constFind(*t); known != w.shown.cend()) {
        w.last = *t;
        w.lastShown = *known;
        return w.lastShown;
    }
    w.last = *t;
    w.lastShown = write(QVariant(*t));
    // Past 4096 different texts, new ones are still written but remembered only as the last one,
    // which bounds the memory of a long list.
    if (w.shown.size() < 4096) w.shown.insert(w.last, w.lastShown);
    return w.lastShown;
}

// No Number at all means that the engine gave none directly, so the variant decides; a Number
// holding monostate is a Null cell.
std::optional<double> RowAt::figure(int i) const {
    const std::optional<platform::Query::Number> n = q_.number(i);
    if (!n) {
        const QVariant v = q_.value(i);
        if (v.isNull()) return std::nullopt;
        return AccLib::NullToNum(v);
    }
    if (std::holds_alternative<std::monostate>(*n)) return std::nullopt;
    return AccLib::NumberOfCell(*n);
}

bool RowAt::isNull(int i) const {
    const std::optional<platform::Query::Number> n = q_.number(i);
    if (n) return std::holds_alternative<std::monostate>(*n);
    if (const std::optional<QString> t = q_.text(i)) return t->isNull();
    return q_.value(i).isNull();
}

QString RowAt::longDate(int i) const {
    return written(i, [](const QVariant& v) { return formatValue(v, Format::LongDate); });
}

namespace {
struct Stream {
    Stream(platform::Connection& c, QString sql, platform::Params p, QStringList columns, RowMapper m)
        : c(c), sql(std::move(sql)), params(std::move(p)), columns(std::move(columns)), map(std::move(m)) {}
    // Held by reference: the connection must outlive the fill.
    platform::Connection& c;
    QString sql;
    platform::Params params;
    QStringList columns;
    Positions at;
    RowMapper map;
    std::unique_ptr<platform::Query> q;
    StreamMemory memory;
    bool done = false;
};
}  // namespace

// Copies of the returned function share one Stream, so a page taken through one copy is gone for
// the others.
Fill::Lines streamedLines(platform::Connection& c, QString sql, platform::Params params, QStringList columns, RowMapper map) {
    auto s = std::make_shared<Stream>(c, std::move(sql), std::move(params), std::move(columns), std::move(map));
    return [s](int n) {
        std::vector<Line> out;
        if (s->done) return out;
        if (!s->q) {
            s->q = std::make_unique<platform::Query>(s->c, s->sql, s->params);
            s->q->exec();
            // Each column's place, once for the whole list.
            std::vector<QAnyStringView> names(s->columns.begin(), s->columns.end());
            s->at.assign(names.size(), -1);
            platform::findColumns(s->q->record(), names.data(), names.size(), s->at.data());
        }
        const RowAt row(*s->q, s->memory);
        // A request of 0 or less still reads one row, so an empty page always means the end.
        const int most = std::clamp(n, 1, kLinesAPage);
        out.reserve(size_t(most));
        while (int(out.size()) < most) {
            if (!s->q->next()) {
                // Let go of the statement at its end: no snapshot outlives what was read.
                s->q.reset();
                // Without this flag the next call would find no query and run the statement again
                // from its first row.
                s->done = true;
                break;
            }
            out.push_back(s->map(row, s->at));
        }
        return out;
    };
}

}  // namespace reports::registers
