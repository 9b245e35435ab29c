#include "core/parking.h"

#include <QHash>
#include <vector>

#include "core/accvalues.h"

using platform::Connection;
using platform::Params;
using platform::Row;

namespace parking {

namespace {

// The slot's rows of those kinds (every kind when none is given), and the values it binds.
// `of` qualifies the column names ("SLDPARK." when a statement joins another table).
platform::Condition slotCondition(const Slot& slot, const QStringList& kinds, const QString& of = {}) {
    platform::Condition w{of + QStringLiteral("COUNTERID = ? AND ") + of + QStringLiteral("SLOT = ?"), {slot.counter, slot.slot}};
    if (kinds.size() == 1) {
        w.sql += QStringLiteral(" AND ") + of + QStringLiteral("Rec_Type = ?");
    } else if (kinds.size() > 1) {
        QStringList marks;
        for (qsizetype i = 0; i < kinds.size(); ++i) marks << QStringLiteral("?");
        w.sql += QStringLiteral(" AND ") + of + QStringLiteral("Rec_Type IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    for (const QString& k : kinds) w.params.push_back(k);
    return w;
}

platform::Condition lineCondition(const Slot& slot, const LineKey& key) {
    platform::Condition w = slotCondition(slot, {});
    if (key.id > 0) {
        w.sql += QStringLiteral(" AND ID = ?");
        w.params.push_back(key.id);
    } else {
        w.sql += QStringLiteral(" AND Rec_Type = ? AND SRNO = ?");
        w.params.push_back(key.kind);
        w.params.push_back(key.srNo);
    }
    return w;
}

QString orderBy(Order order, const QString& of = {}) {
    return order == Order::NewestFirst ? QStringLiteral(" ORDER BY %1SRNO DESC, %1ID DESC").arg(of)
                                       : QStringLiteral(" ORDER BY %1SRNO, %1ID").arg(of);
}

// The text of a read of a slot's lines with these columns, kept: a counter reads the same lines
// with the same columns at every scan, and the text of thirty columns is dear to put together.
// `shape` stands for the rest of the text (the number of kinds and the order, or the line key's
// form); `build` makes the text the first time.
template <class Build>
QString keptRead(const QStringList& columns, int shape, Build build) {
    struct Kept {
        QStringList columns;
        int shape;
        QString sql;
    };
    static thread_local std::vector<Kept> kept;
    for (const Kept& k : kept)
        if (k.shape == shape && k.columns == columns) return k.sql;
    if (kept.size() >= 32) kept.clear();
    kept.push_back({columns, shape, build()});
    return kept.back().sql;
}

bool isOwnColumn(const QString& column) {
    const QString up = column.toUpper();
    return up == QLatin1String("ID") || up == QLatin1String("COUNTERID") || up == QLatin1String("SLOT");
}

}  // namespace

const QStringList& sharedColumns(Connection& c, const QString& table) {
    // The schema run lays both tables down before any line is parked; their columns do not change
    // while the program runs.
    static QHash<QString, QStringList> known;
    const QString key = c.name() + QLatin1Char('|') + QString::number(int(c.engine())) + QLatin1Char('|') + table.toUpper();
    if (const auto it = known.constFind(key); it != known.constEnd()) return *it;
    QStringList parked = c.dialect().columns(c, kTable);
    for (QString& p : parked) p = p.toUpper();
    QStringList shared;
    for (const QString& col : c.dialect().columns(c, table))
        if (!isOwnColumn(col) && parked.contains(col.toUpper())) shared << col;
    return *known.insert(key, shared);
}

void eachLine(Connection& c, const Slot& slot, const QStringList& kinds, const QStringList& columns, Order order,
              const std::function<void(const platform::Query&)>& each) {
    platform::Condition w = slotCondition(slot, kinds);
    const QString sql = keptRead(columns, int(kinds.size()) * 2 + (order == Order::NewestFirst ? 1 : 0), [&] {
        return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + kTable +
               QStringLiteral(" WHERE ") + w.sql + orderBy(order);
    });
    platform::Query q(c, sql, std::move(w.params));
    q.exec();
    while (q.next()) each(q);
}

void eachLine(Connection& c, const Slot& slot, const QStringList& kinds, const QStringList& columns, Order order,
              const LineJoin& join, const std::function<void(const platform::Query&)>& each) {
    const QString of = kTable + QLatin1Char('.');
    QStringList named;
    for (const QString& col : columns) named << (col.contains(QLatin1Char('.')) ? col : of + col);
    QStringList on;
    for (const QString& col : join.on) on << join.table + QLatin1Char('.') + col + QStringLiteral(" = ") + of + col;
    const platform::Condition w = slotCondition(slot, kinds, of);
    platform::Query q(c,
                      QStringLiteral("SELECT ") + named.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + kTable +
                          QStringLiteral(" LEFT JOIN ") + join.table + QStringLiteral(" ON ") +
                          on.join(QStringLiteral(" AND ")) + QStringLiteral(" WHERE ") + w.sql + orderBy(order, of),
                      w.params);
    q.exec();
    while (q.next()) each(q);
}

void readLine(Connection& c, const Slot& slot, const LineKey& key, const QStringList& columns,
              const std::function<void(const platform::Query&)>& each) {
    platform::Condition w = lineCondition(slot, key);
    const QString sql = keptRead(columns, key.id > 0 ? -1 : -2, [&] {
        return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + kTable +
               QStringLiteral(" WHERE ") + w.sql + (key.id > 0 ? QString() : orderBy(Order::BySrNo));
    });
    platform::Query q(c, sql, std::move(w.params));
    q.exec();
    if (q.next()) each(q);
}

std::vector<std::vector<QVariant>> lines(Connection& c, const Slot& slot, const QStringList& kinds,
                                         const QStringList& columns, Order order) {
    std::vector<std::vector<QVariant>> out;
    const int n = int(columns.size());
    eachLine(c, slot, kinds, columns, order, [&out, n](const platform::Query& q) {
        std::vector<QVariant> row(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) row[size_t(i)] = q.value(i);
        out.push_back(std::move(row));
    });
    return out;
}

bool hasLines(Connection& c, const Slot& slot, const QStringList& kinds) {
    const platform::Condition w = slotCondition(slot, kinds);
    return platform::scalar(c, QStringLiteral("SELECT 1 FROM ") + kTable + QStringLiteral(" WHERE ") + w.sql +
                                   c.dialect().limit(1),
                            w.params)
        .isValid();
}

int lineCount(Connection& c, const Slot& slot, const QStringList& kinds) {
    const platform::Condition w = slotCondition(slot, kinds);
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM ") + kTable + QStringLiteral(" WHERE ") + w.sql,
                            w.params)
        .toInt();
}

int nextSrNo(Connection& c, const Slot& slot, const QString& kind) {
    const platform::Condition w = slotCondition(slot, {kind});
    const QVariant top =
        platform::scalar(c, QStringLiteral("SELECT MAX(SRNO) FROM ") + kTable + QStringLiteral(" WHERE ") + w.sql, w.params);
    return int(AccLib::NullToNum(top)) + 1;
}

qint64 addLine(Connection& c, const Slot& slot, Row line) {
    platform::Transaction t(c);
    const QString kind = line.text(QStringLiteral("Rec_Type"));
    int srNo = int(line.number(QStringLiteral("SRNO")));
    if (srNo <= 0) {
        srNo = nextSrNo(c, slot, kind);
        line.set(QStringLiteral("SRNO"), srNo);
    }
    line.remove(QStringLiteral("ID"));
    line.set(QStringLiteral("COUNTERID"), slot.counter).set(QStringLiteral("SLOT"), slot.slot);
    platform::insertRow(c, kTable, line);
    const platform::Condition w = lineCondition(slot, bySrNo(kind, srNo));
    const QVariant id =
        platform::scalar(c, QStringLiteral("SELECT MAX(ID) FROM ") + kTable + QStringLiteral(" WHERE ") + w.sql, w.params);
    t.commit();
    return id.toLongLong();
}

bool replaceLine(Connection& c, const Slot& slot, const LineKey& key, Row line) {
    for (const char* own : {"ID", "COUNTERID", "SLOT"}) line.remove(QString::fromLatin1(own));
    if (key.id <= 0) line.remove(QStringLiteral("Rec_Type")).remove(QStringLiteral("SRNO"));
    if (line.empty()) return false;
    return platform::updateRows(c, kTable, line, lineCondition(slot, key)) > 0;
}

bool removeLine(Connection& c, const Slot& slot, const LineKey& key) {
    const platform::Condition w = lineCondition(slot, key);
    return platform::execute(c, QStringLiteral("DELETE FROM ") + kTable + QStringLiteral(" WHERE ") + w.sql, w.params) > 0;
}

int emptySlot(Connection& c, const Slot& slot) {
    const platform::Condition w = slotCondition(slot, {});
    return platform::execute(c, QStringLiteral("DELETE FROM ") + kTable + QStringLiteral(" WHERE ") + w.sql, w.params);
}

int copyIntoSlot(Connection& c, const Slot& slot, const QString& source, const Row& where, const QStringList& kinds) {
    const QString cols = sharedColumns(c, source).join(QStringLiteral(", "));
    QStringList conditions;
    Params params{slot.counter, slot.slot};
    for (const auto& [column, value] : where.values()) {
        conditions << c.dialect().ident(column) + QStringLiteral(" = ?");
        params.push_back(value);
    }
    if (!kinds.isEmpty()) {
        QStringList marks;
        for (const QString& k : kinds) {
            marks << QStringLiteral("?");
            params.push_back(k);
        }
        conditions << QStringLiteral("Rec_Type IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    platform::Transaction t(c);
    emptySlot(c, slot);
    const int n = platform::execute(c,
                                    QStringLiteral("INSERT INTO %1 (%2, COUNTERID, SLOT) SELECT %2, ?, ? FROM %3%4 ORDER BY ID")
                                        .arg(kTable, cols, source,
                                             conditions.isEmpty() ? QString()
                                                                  : QStringLiteral(" WHERE ") +
                                                                        conditions.join(QStringLiteral(" AND "))),
                                    params);
    t.commit();
    return n;
}

int moveSlot(Connection& c, const Slot& slot, const QStringList& kinds, const QString& target, const Row& values) {
    platform::checkRow(target, values);
    const QStringList& shared = sharedColumns(c, target);
    QStringList into, select;
    Params params;
    for (const QString& col : shared) {
        into << col;
        const QVariant v = values.value(col);
        if (v.isValid()) {
            select << QStringLiteral("?");
            params.push_back(platform::storedValue(target, col, v));
        } else {
            select << col;
        }
    }
    // A column of the document the work table lacks takes its value all the same.
    for (const auto& [column, value] : values.values()) {
        if (into.contains(column, Qt::CaseInsensitive)) continue;
        into << column;
        select << QStringLiteral("?");
        params.push_back(platform::storedValue(target, column, value));
    }
    const platform::Condition w = slotCondition(slot, kinds);
    params.insert(params.end(), w.params.begin(), w.params.end());
    const int n = platform::execute(c,
                                    QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE %5")
                                        .arg(target, into.join(QStringLiteral(", ")), select.join(QStringLiteral(", ")),
                                             kTable, w.sql),
                                    params);
    platform::execute(c, QStringLiteral("DELETE FROM ") + kTable + QStringLiteral(" WHERE ") + w.sql, w.params);
    return n;
}

}  // namespace parking
