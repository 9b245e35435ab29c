#include "picker/pages.h"

#include <QSet>
#include <algorithm>
#include "platform/literals.h"

using platform::Condition;
using platform::Params;

namespace picker {

namespace {
using platform::literals::s;

using platform::ResultRow;

QString identity(const ResultRow& r) {
    QStringList v;
    for (int i = 0; i < r.count(); ++i) v << (r.isNull(i) ? s("\x01") : r.value(i).toString());
    return v.join(QChar(0x1f));
}
}  // namespace

Condition keysetAfter(const std::vector<KeyColumn>& key, const Params& last) {
    Condition out;
    const bool anyNullable = std::any_of(key.begin(), key.end(), [](const KeyColumn& k) { return k.nullable; });
    if (!anyNullable) {
        QStringList columns, marks;
        for (const KeyColumn& k : key) {
            columns << k.sql;
            marks << s("?");
        }
        out.sql = key.size() == 1 ? QStringLiteral("%1 > ?").arg(columns.front())
                                  : QStringLiteral("(%1) > (%2)").arg(columns.join(s(", ")), marks.join(s(", ")));
        out.params = last;
        return out;
    }
    QString equal;
    Params equalParams;
    for (size_t i = 0; i < key.size(); ++i) {
        const KeyColumn& k = key[i];
        const QVariant& v = last[i];
        const bool null = v.isNull() || !v.isValid();
        if (!null) {
            // A Null is after every value; after a Null only a Null comes, which is equal.
            out.sql += (out.sql.isEmpty() ? QString() : s(" OR ")) + s("(") + equal +
                       (k.nullable ? s("(%1 > ? OR %1 IS NULL)") : s("%1 > ?")).arg(k.sql) + s(")");
            out.params.insert(out.params.end(), equalParams.begin(), equalParams.end());
            out.params.push_back(v);
        }
        equal += null ? s("%1 IS NULL AND ").arg(k.sql) : s("%1 = ? AND ").arg(k.sql);
        if (!null) equalParams.push_back(v);
    }
    if (out.sql.isEmpty()) out.sql = s("1 = 0");
    return out;
}

KeysetPages::KeysetPages(platform::Connection& c, QString select, QStringList keys, std::vector<Condition> parts)
    : KeysetPages(c, Condition{std::move(select), {}}, std::move(keys), std::move(parts)) {}

KeysetPages::KeysetPages(platform::Connection& c, Condition select, QStringList keys, std::vector<Condition> parts)
    : c_(c), select_(std::move(select.sql)), selectParams_(std::move(select.params)), keys_(std::move(keys)),
      parts_(std::move(parts)) {
    if (parts_.empty()) parts_.push_back({s("1=1"), {}});
}

// The rows of every part under `extra`, merged in key order, at most `limit` (0: all).
std::vector<ResultRow> KeysetPages::run(const QString& extra, const Params& extraParams, int limit) {
    const QString order = s(" ORDER BY ") + keys_.join(s(", "));
    const QString lim = limit > 0 ? c_.dialect().limit(limit) : QString();
    Params params;
    QString sql;
    if (parts_.size() == 1) {
        sql = QStringLiteral("%1 WHERE (%2) AND %3").arg(select_, parts_.front().sql, extra) + order + lim;
        params = selectParams_;
        params.insert(params.end(), parts_.front().params.begin(), parts_.front().params.end());
        params.insert(params.end(), extraParams.begin(), extraParams.end());
    } else {
        QStringList branches;
        int i = 0;
        for (const Condition& p : parts_) {
            branches << QStringLiteral("SELECT * FROM (%1 WHERE (%2) AND %3%4%5) b%6")
                            .arg(select_, p.sql, extra, order, lim)
                            .arg(++i);
            params.insert(params.end(), selectParams_.begin(), selectParams_.end());
            params.insert(params.end(), p.params.begin(), p.params.end());
            params.insert(params.end(), extraParams.begin(), extraParams.end());
        }
        sql = s("SELECT * FROM (") + branches.join(s(" UNION ALL ")) + s(") u") + order + lim;
    }
    std::vector<ResultRow> rows;
    if (limit > 0) rows.reserve(size_t(limit));
    platform::Query q(c_, sql, params);
    q.exec();
    QSet<QString> seen;
    while (q.next()) {
        ResultRow r = q.row();
        if (parts_.size() > 1) {
            const QString id = identity(r);  // a row several parts find is listed once
            if (seen.contains(id)) continue;
            seen.insert(id);
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

// Decided once per list: walk the key order first when a part matches many rows and its own
// index does not give them in key order (a prefix of the first key does).
bool KeysetPages::walkFirst() {
    if (walk_ >= 0) return walk_ == 1;
    walk_ = 0;
    if (parts_.size() == 1 && parts_.front().sql == s("1=1")) return false;
    const QString from = select_.mid(select_.lastIndexOf(s(" FROM ")));
    for (const Condition& part : parts_) {
        if (part.sql.startsWith(keys_.front() + s(" LIKE"), Qt::CaseInsensitive)) continue;
        const QVariant many = platform::scalar(
            c_, QStringLiteral("SELECT COUNT(*) FROM (SELECT 1%1 WHERE %2%3) m").arg(from, part.sql, c_.dialect().limit(kDense)),
            part.params);
        if (many.toInt() >= kDense) {
            walk_ = 1;
            break;
        }
    }
    return walk_ == 1;
}

// Where the condition matches many rows, walking the key order and testing each row finds a
// page soonest; where it matches few, each part's own index does. The walk is tried over a
// window of rows first (up to the key of the window's last row); a window that does not fill
// the page leaves it to the indexes.
std::vector<ResultRow> KeysetPages::window(const QString& range, const Params& p, int n) {
    const QString from = select_.mid(select_.lastIndexOf(s(" FROM ")));
    const QString order = s(" ORDER BY ") + keys_.join(s(", "));
    const auto bound = platform::selectValues(c_, QStringLiteral("SELECT %1%2 WHERE %3%4%5 OFFSET %6")
                                                      .arg(keys_.join(s(", ")), from, range, order, c_.dialect().limit(1))
                                                      .arg(n * kWindowFactor - 1),
                                              p);
    QString upTo;
    Params params = selectParams_;
    params.insert(params.end(), p.begin(), p.end());
    if (!bound.empty()) {
        QStringList marks;
        for (int i = 0; i < keys_.size(); ++i) {
            marks << s("?");
            params.push_back(bound.front().value(i));
        }
        upTo = keys_.size() == 1 ? QStringLiteral(" AND %1 <= ?").arg(keys_.front())
                                 : QStringLiteral(" AND (%1) <= (%2)").arg(keys_.join(s(", ")), marks.join(s(", ")));
    }
    QStringList ors;
    for (const Condition& part : parts_) {
        ors << QLatin1Char('(') + part.sql + QLatin1Char(')');
        params.insert(params.end(), part.params.begin(), part.params.end());
    }
    const QString sql = QStringLiteral("%1 WHERE %2%3 AND %4%5%6")
                            .arg(select_, range, upTo, c_.dialect().frequent(ors.join(s(" OR "))), order,
                                 c_.dialect().limit(n));
    std::vector<ResultRow> rows;
    platform::Query q(c_, sql, params);
    q.exec();
    while (q.next()) rows.push_back(q.row());
    return rows;
}

std::vector<QSqlRecord> KeysetPages::next(int n) {
    std::vector<QSqlRecord> records;
    const std::vector<ResultRow> rows = nextRows(n);
    records.reserve(rows.size());
    for (const ResultRow& r : rows) records.push_back(r.record());
    return records;
}

std::vector<ResultRow> KeysetPages::nextRows(int n) {
    n = std::max(n, 1);
    if (phase_ == 0) {
        // The rows without a first key first (the key's index finds them), ...
        phase_ = 1;
        auto rows = run(keys_.front() + s(" IS NULL"), {}, 0);
        if (!rows.empty()) return rows;
    }
    if (phase_ == 2) {
        // ... and, last, those with a first key but no other (rows of broken keys).
        phase_ = 3;
        if (keys_.size() < 2) return {};
        QStringList anyNull;
        for (int i = 1; i < keys_.size(); ++i) anyNull << keys_[i] + s(" IS NULL");
        return run(keys_.front() + s(" IS NOT NULL AND (") + anyNull.join(s(" OR ")) + QLatin1Char(')'), {}, 0);
    }
    if (phase_ != 1) return {};
    QStringList notNull;
    for (const QString& k : keys_) notNull << k + s(" IS NOT NULL");
    QString range = notNull.join(s(" AND "));
    Params p;
    if (started_) {
        // Every key column holds a value here (the rows with Nulls have phases of their own).
        std::vector<KeyColumn> key;
        for (const QString& k : keys_) key.push_back({k, false});
        const Condition after = keysetAfter(key, last_);
        range += s(" AND ") + after.sql;
        p = after.params;
    }
    started_ = true;
    std::vector<ResultRow> rows;
    if (walkFirst()) rows = window(range, p, n);
    if (int(rows.size()) < n) rows = run(range, p, n);
    if (int(rows.size()) < n) {
        phase_ = 2;
        if (rows.empty()) return nextRows(n);
        return rows;
    }
    // The rows that share the last key may go on past the page: take all of them now.
    Params key;
    QStringList eq;
    std::vector<int> at;
    for (const QString& k : keys_) {
        at.push_back(rows.back().indexOf(k));
        key.push_back(rows.back().value(at.back()));
        eq << k + s(" = ?");
    }
    auto sameKey = [&](const ResultRow& r) {
        for (int i = 0; i < keys_.size(); ++i)
            if (r.value(at[size_t(i)]).toString().compare(key[size_t(i)].toString(), Qt::CaseInsensitive) != 0) return false;
        return true;
    };
    while (!rows.empty() && sameKey(rows.back())) rows.pop_back();
    const auto tail = run(eq.join(s(" AND ")), key, 0);
    rows.insert(rows.end(), tail.begin(), tail.end());
    last_ = key;
    return rows;
}

}  // namespace picker
