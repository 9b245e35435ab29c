/*
 * Keeps a document's lines in a work table under a counter and a slot until they go to the
 * document's own line table. Lines enter by addLine or copyIntoSlot, are read and changed in place
 * by the functions between, and leave by moveSlot (as a new document's lines) or saveSlotOver
 * (over stored ones). Every statement gets its WHERE text and bound values from slotCondition,
 * lineCondition or a like list, so values must be appended in the order their question marks stand
 * in the finished text. moveSlot and saveSlotOver run several steps without opening a transaction;
 * the caller's transaction makes them one.
 */
#include "core/parking.h"

#include <QHash>
#include <QSqlRecord>
#include <algorithm>
#include <vector>

#include "core/accvalues.h"

using platform::Connection;
using platform::Params;
using platform::Row;

namespace parking {

// A const at namespace scope is private to its source file unless declared extern, so the word is
// needed for other files to link to this name.
extern const char kTableName[] = "SLDPARK";

namespace {

// The slot's rows of those kinds (every kind when none is given), and the values it binds.
// `of` qualifies the column names ("SLDPARK." when a statement joins another table).
platform::Condition slotCondition(const Slot& slot, const QStringList& kinds, const QString& of = {}) {
    // Counter and slot are bound first, the kinds after them. Callers that add terms to w.sql must
    // push their values in the same order.
    platform::Condition w{of + QStringLiteral("COUNTERID = ? AND ") + of + QStringLiteral("SLOT = ?"), {slot.counter, slot.slot}};
    if (kinds.size() == 1) {
        w.sql += QStringLiteral(" AND ") + of + QStringLiteral("Rec_Type = ?");
    } else if (kinds.size() > 1) {
        // Two kinds, for example, give "Rec_Type IN (?, ?)" and four bound values in all: counter,
        // slot and the two kinds.
        QStringList marks;
        for (qsizetype i = 0; i < kinds.size(); ++i) marks << QStringLiteral("?");
        w.sql += QStringLiteral(" AND ") + of + QStringLiteral("Rec_Type IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    for (const QString& k : kinds) w.params.push_back(k);
    return w;
}

// A line is found by its ID when the key has one above 0, else by kind and SRNO. The slot's terms
// stay in both forms, so an ID belonging to another counter or slot matches nothing. Several lines
// may share a kind and SRNO, and then the second form selects them all.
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

// ID settles the order of lines that share an SRNO, so repeated reads give them in the same
// sequence.
QString orderBy(Order order, const QString& of = {}) {
    return order == Order::NewestFirst ? QStringLiteral(" ORDER BY %1SRNO DESC, %1ID DESC").arg(of)
                                       : QStringLiteral(" ORDER BY %1SRNO, %1ID").arg(of);
}

// The text of a read or write of a slot's lines with these columns, kept: a counter reads the
// same lines with the same columns at every scan, and the text of thirty columns is dear to put
// together. `shape` stands for the rest of the text (the number of kinds and the order, the line
// key's form, a write of one line) and `also` for the columns it treats apart; `build` makes the
// text the first time.
template <class Build>
QString keptRead(const QString& table, const QStringList& columns, int shape, Build build, const QStringList& also = {}) {
    struct Kept {
        QString table;
        QStringList columns;
        int shape;
        QStringList also;
        QString sql;
    };
    // One list for each thread, so no lock is needed. Only texts with question marks are kept,
    // never the bound values, which is why one entry serves every counter and slot using that
    // table.
    static thread_local std::vector<Kept> kept;
    for (const Kept& k : kept)
        if (k.shape == shape && k.columns == columns && k.table == table && k.also == also) return k.sql;
    // A plain bound on the list: the 33rd distinct text drops the 32 before it, and they are built
    // again when next asked for. The text is returned by value, so a caller's copy outlives the
    // clearing.
    if (kept.size() >= 32) kept.clear();
    kept.push_back({table, columns, shape, also, build()});
    return kept.back().sql;
}

// Columns that belong to the parked row itself and must not travel between the work table and a
// document. The name is raised to upper case before comparing, so kStoredIdColumn has to be spelt
// in upper case to match.
bool isOwnColumn(const QString& column) {
    const QString up = column.toUpper();
    return up == QLatin1String("ID") || up == QLatin1String("COUNTERID") || up == QLatin1String("SLOT") ||
           up == kStoredIdColumn;
}

}  // namespace

// The columns both tables have, compared without regard to letter case and without the parked
// row's own ones. Order and spelling follow `table`, not the work table. Copy, comparison and save
// all build their column lists from this one, so a column added to both tables is carried along
// without a change here.
const QStringList& sharedColumns(Connection& c, const QString& table, const QString& workTable) {
    // The schema run lays both tables down before any line is parked; their columns do not change
    // while the program runs.
    static QHash<QString, QStringList> known;
    // The connection name and engine are part of the key because two databases may lay the same
    // table down with different columns.
    const QString key = c.name() + QLatin1Char('|') + QString::number(int(c.engine())) + QLatin1Char('|') + table.toUpper() +
                        QLatin1Char('|') + workTable.toUpper();
    if (const auto it = known.constFind(key); it != known.constEnd()) return *it;
    QStringList parked = c.dialect().columns(c, workTable);
    for (QString& p : parked) p = p.toUpper();
    QStringList shared;
    for (const QString& col : c.dialect().columns(c, table))
        if (!isOwnColumn(col) && parked.contains(col.toUpper())) shared << col;
    return *known.insert(key, shared);
}

namespace {

// Whether the work table keeps the stored lines' row keys (kStoredIdColumn).
bool keepsStoredIds(Connection& c, const QString& workTable) {
    // Remembered for the run as in sharedColumns, since saves and copies ask this each time and
    // the answer comes from the database's schema.
    static QHash<QString, bool> known;
    const QString key = c.name() + QLatin1Char('|') + QString::number(int(c.engine())) + QLatin1Char('|') + workTable.toUpper();
    if (const auto it = known.constFind(key); it != known.constEnd()) return *it;
    bool has = false;
    for (const QString& col : c.dialect().columns(c, workTable))
        if (col.compare(kStoredIdColumn, Qt::CaseInsensitive) == 0) has = true;
    return *known.insert(key, has);
}

}  // namespace

// Calls `each` once for each line, in the given order, while the query is still open; the values
// must be taken from the query inside the call. An empty slot makes no call.
void eachLine(Connection& c, const Slot& slot, const QStringList& kinds, const QStringList& columns, Order order,
              const std::function<void(const platform::Query&)>& each) {
    platform::Condition w = slotCondition(slot, kinds);
    // The shape is twice the number of kinds, plus 1 for newest first: two kinds read newest first
    // give 5. The number of kinds matters because it sets how many question marks the text has.
    // Shapes here are 0 or more, while readLine and writeLineValues use negative ones, so texts of
    // different statements cannot be mistaken for each other.
    const QString sql = keptRead(slot.table, columns, int(kinds.size()) * 2 + (order == Order::NewestFirst ? 1 : 0), [&] {
        return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + slot.table +
               QStringLiteral(" l WHERE ") + w.sql + orderBy(order);
    });
    // Only the values are moved out of w, and only after keptRead has returned, as the builder
    // reads w.sql.
    platform::Query q(c, sql, std::move(w.params));
    q.exec();
    while (q.next()) each(q);
}

// The left join keeps a line that has no match in the joined table; its joined columns then read
// as Null. A line with several matches is delivered once for each of them, so the join fields
// should identify one row.
void eachLine(Connection& c, const Slot& slot, const QStringList& kinds, const QStringList& columns, Order order,
              const LineJoin& join, const std::function<void(const platform::Query&)>& each) {
    const QString of = QStringLiteral("l.");
    QStringList named;
    // A plain name is taken from the parked line ("Qnty" becomes "l.Qnty"); one with a dot is used
    // as written, which is how a caller names a column of the joined table.
    for (const QString& col : columns) named << (col.contains(QLatin1Char('.')) ? col : of + col);
    QStringList on;
    for (const QString& col : join.on) {
        // "Field" in both tables, or "JoinedField=LineField".
        const QStringList pair = col.split(QLatin1Char('='));
        // Without "=" the split gives a single part, so front and back are the same field.
        // "Code=ICode" gives the joined table's Code = l.ICode.
        on << join.table + QLatin1Char('.') + pair.front() + QStringLiteral(" = ") + of + pair.back();
    }
    const platform::Condition w = slotCondition(slot, kinds, of);
    platform::Query q(c,
                      QStringLiteral("SELECT ") + named.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + slot.table +
                          QStringLiteral(" l LEFT JOIN ") + join.table + QStringLiteral(" ON ") +
                          on.join(QStringLiteral(" AND ")) + QStringLiteral(" WHERE ") + w.sql + orderBy(order, of),
                      w.params);
    q.exec();
    while (q.next()) each(q);
}

// Calls `each` at most once, and not at all when the line is gone. If several lines share the kind
// and SRNO, the one with the lowest ID is read.
void readLine(Connection& c, const Slot& slot, const LineKey& key, const QStringList& columns,
              const std::function<void(const platform::Query&)>& each) {
    platform::Condition w = lineCondition(slot, key);
    // The two forms of the key differ in text and in the number of bound values, hence a shape for
    // each: -1 by ID, -2 by kind and SRNO.
    const QString sql = keptRead(slot.table, columns, key.id > 0 ? -1 : -2, [&] {
        return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + slot.table +
               QStringLiteral(" WHERE ") + w.sql + (key.id > 0 ? QString() : orderBy(Order::BySrNo));
    });
    platform::Query q(c, sql, std::move(w.params));
    q.exec();
    if (q.next()) each(q);
}

// Copies the lines out whole, one value for each asked column in the same position. Use this
// rather than eachLine when the slot is to be changed while going through its lines.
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

// Reads a constant from at most one row, so it need not count the slot. A valid value means that a
// row was found.
bool hasLines(Connection& c, const Slot& slot, const QStringList& kinds) {
    const platform::Condition w = slotCondition(slot, kinds);
    return platform::scalar(c, QStringLiteral("SELECT 1 FROM ") + slot.table + QStringLiteral(" WHERE ") + w.sql +
                                   c.dialect().limit(1),
                            w.params)
        .isValid();
}

// The ID of the first line of that kind, by SRNO, whose columns equal every value of `where`; 0
// when there is none, which lineCondition does not take for an ID. A Null in `where` finds
// nothing, because "= Null" is not true in SQL.
qint64 findLine(Connection& c, const Slot& slot, const QString& kind, const Row& where) {
    platform::Condition w = slotCondition(slot, {kind});
    for (const auto& [column, value] : where.values()) {
        w.sql += QStringLiteral(" AND ") + c.dialect().ident(column) + QStringLiteral(" = ?");
        w.params.push_back(value);
    }
    return platform::scalar(c,
                            QStringLiteral("SELECT ID FROM ") + slot.table + QStringLiteral(" WHERE ") + w.sql +
                                orderBy(Order::BySrNo) + c.dialect().limit(1),
                            w.params)
        .toLongLong();
}

int lineCount(Connection& c, const Slot& slot, const QStringList& kinds) {
    const platform::Condition w = slotCondition(slot, kinds);
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM ") + slot.table + QStringLiteral(" WHERE ") + w.sql,
                            w.params)
        .toInt();
}

int nextSrNo(Connection& c, const Slot& slot, const QString& kind) {
    const platform::Condition w = slotCondition(slot, {kind});
    const QVariant top =
        platform::scalar(c, QStringLiteral("SELECT MAX(SRNO) FROM ") + slot.table + QStringLiteral(" WHERE ") + w.sql, w.params);
    return int(AccLib::NullToNum(top)) + 1;
}

// Returns the new line's ID. Finding the number, inserting and reading the ID back are in one
// transaction, so they stand or fall together. `line` is the function's own copy, and the caller's
// row keeps its contents.
qint64 addLine(Connection& c, const Slot& slot, Row line) {
    const platform::InterimWrite interim(c);
    platform::Transaction t(c);
    const QString kind = line.text(QStringLiteral("Rec_Type"));
    // An absent, zero or negative SRNO asks for the next one. A positive one is used as given,
    // without a check that the kind has no such number already.
    int srNo = int(line.number(QStringLiteral("SRNO")));
    if (srNo <= 0) {
        srNo = nextSrNo(c, slot, kind);
        line.set(QStringLiteral("SRNO"), srNo);
    }
    // The database gives the ID, and the slot decides COUNTERID and SLOT whatever the row says. A
    // row read from another slot can therefore be passed on as it is.
    line.remove(QStringLiteral("ID"));
    line.set(QStringLiteral("COUNTERID"), slot.counter).set(QStringLiteral("SLOT"), slot.slot);
    platform::insertRow(c, slot.table, line);
    // Should the kind already hold this SRNO, the highest ID among the matches is the row just
    // inserted.
    const platform::Condition w = lineCondition(slot, bySrNo(kind, srNo));
    const QVariant id =
        platform::scalar(c, QStringLiteral("SELECT MAX(ID) FROM ") + slot.table + QStringLiteral(" WHERE ") + w.sql, w.params);
    t.commit();
    return id.toLongLong();
}

// Writes only the columns present in `line`; the others keep their values. True when at least one
// line was changed, false when the line is gone or nothing is left to write.
bool replaceLine(Connection& c, const Slot& slot, const LineKey& key, Row line) {
    const platform::InterimWrite interim(c);
    for (const char* own : {"ID", "COUNTERID", "SLOT"}) line.remove(QString::fromLatin1(own));
    // A line addressed by kind and SRNO keeps both, or the same key would no longer find it.
    // Addressed by ID it may be given a new kind or number.
    if (key.id <= 0) line.remove(QStringLiteral("Rec_Type")).remove(QStringLiteral("SRNO"));
    if (line.empty()) return false;
    return platform::updateRows(c, slot.table, line, lineCondition(slot, key)) > 0;
}

// The remaining lines keep their SRNO, so a gap is left until renumber is run for the kind. By
// kind and SRNO, every line with that number goes.
bool removeLine(Connection& c, const Slot& slot, const LineKey& key) {
    const platform::InterimWrite interim(c);
    const platform::Condition w = lineCondition(slot, key);
    return platform::execute(c, QStringLiteral("DELETE FROM ") + slot.table + QStringLiteral(" WHERE ") + w.sql, w.params) > 0;
}

// Takes the lines of every kind, and returns how many there were.
int emptySlot(Connection& c, const Slot& slot) {
    const platform::InterimWrite interim(c);
    const platform::Condition w = slotCondition(slot, {});
    return platform::execute(c, QStringLiteral("DELETE FROM ") + slot.table + QStringLiteral(" WHERE ") + w.sql, w.params);
}

namespace {

// The stored lines of `kinds` that `where` selects in a document's line table, as a condition
// (" WHERE ..." or empty) appended to `params`.
QString storedCondition(Connection& c, const Row& where, const QStringList& kinds, Params& params) {
    // Values are added behind those already in `params`: first the columns of `where`, then the
    // kinds. With both empty there is no WHERE at all and the whole table is selected, so callers
    // must name the document.
    QStringList conditions;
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
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

}  // namespace

// Replaces the slot's contents with a copy of the selected lines and returns their number.
// `source` may be the work table itself, but `where` must then select another slot, because this
// one is emptied before the copy is read.
int copyIntoSlot(Connection& c, const Slot& slot, const QString& source, const Row& where, const QStringList& kinds,
                 const std::vector<std::pair<QString, QString>>& expressions) {
    const QStringList& shared = sharedColumns(c, source, slot.table);
    QStringList selected;
    // An expression stands in for the column of its name and is put into the SELECT as SQL text,
    // with no values of its own to bind. One whose name is not a shared column has no effect.
    for (const QString& col : shared) {
        QString expr = col;
        for (const auto& [name, sql] : expressions)
            if (name.compare(col, Qt::CaseInsensitive) == 0) expr = sql;
        selected << expr;
    }
    QStringList into = shared;
    // A copy of stored lines keeps their keys (a copy of parked lines has none to keep).
    if (source.compare(slot.table, Qt::CaseInsensitive) != 0 && keepsStoredIds(c, slot.table)) {
        into << kStoredIdColumn;
        selected << QStringLiteral("ID");
    }
    // Counter and slot come first because their question marks are in the SELECT list, ahead of
    // the condition's.
    Params params{slot.counter, slot.slot};
    const QString condition = storedCondition(c, where, kinds, params);
    const platform::InterimWrite interim(c);
    platform::Transaction t(c);
    // In the same transaction as the insert, so that the old lines are not given up for good
    // before the new ones are in.
    emptySlot(c, slot);
    const int n = platform::execute(c,
                                    QStringLiteral("INSERT INTO %1 (%2, COUNTERID, SLOT) SELECT %3, ?, ? FROM %4%5 ORDER BY ID")
                                        .arg(slot.table, into.join(QStringLiteral(", ")),
                                             selected.join(QStringLiteral(", ")), source, condition),
                                    params);
    t.commit();
    return n;
}

// True when the slot holds what is stored, judged by the shared columns less those in `leftOut`.
// Repeats count: a line held twice on one side and once on the other makes a difference.
bool sameAsStored(Connection& c, const Slot& slot, const QString& source, const Row& where, const QStringList& kinds,
                  const QStringList& leftOut) {
    c.ensureOpen();
    QStringList compared = sharedColumns(c, source, slot.table);
    compared.removeIf([&leftOut](const QString& col) { return leftOut.contains(col, Qt::CaseInsensitive); });
    const QString cols = compared.join(QStringLiteral(", "));
    // Each line as one text of its cells (a Null told apart from an empty text), the lines sorted:
    // the two sides are equal as sets of lines, whatever their order.
    auto texts = [&](const QString& sql, const Params& p) {
        QStringList out;
        for (const QSqlRecord& r : platform::select(c, sql, p)) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i) cells << (r.isNull(i) ? QStringLiteral("\x1") : AccLib::NullToStr(r.value(i)));
            out << cells.join(QChar(31));
        }
        out.sort();
        return out;
    };
    Params stored;
    const QString condition = storedCondition(c, where, kinds, stored);
    // Every kind in the slot is compared, while the stored side is limited to `kinds`. A parked
    // line of another kind therefore makes the two differ.
    const platform::Condition parked = slotCondition(slot, {});
    return texts(QStringLiteral("SELECT %1 FROM %2%3").arg(cols, source, condition), stored) ==
           texts(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(cols, slot.table, parked.sql), parked.params);
}

namespace {

// The columns of an insert of the slot's lines into `target` and what each takes: the parked
// line's column, or the value `values` gives (bound into `params`).
void movedColumns(Connection& c, const Slot& slot, const QString& target, const Row& values, QStringList& into,
                  QStringList& select, Params& params, const QString& of = {}) {
    // `into` and `select` grow in step, one entry each for every column, and `params` follows the
    // question marks of `select`. With shared columns ICode and Qnty and a value for BillNo, the
    // result is "ICode, Qnty, BillNo" from "ICode, Qnty, ?".
    platform::checkRow(target, values);
    for (const QString& col : sharedColumns(c, target, slot.table)) {
        into << col;
        // An invalid value means the row does not give this column, and the parked line's own
        // value is taken.
        const QVariant v = values.value(col);
        if (v.isValid()) {
            select << QStringLiteral("?");
            params.push_back(platform::storedValue(target, col, v));
        } else {
            select << of + col;
        }
    }
    // A column of the document the work table lacks takes its value all the same.
    for (const auto& [column, value] : values.values()) {
        if (into.contains(column, Qt::CaseInsensitive)) continue;
        into << column;
        select << QStringLiteral("?");
        params.push_back(platform::storedValue(target, column, value));
    }
}

}  // namespace

// Lines of other kinds stay in the slot. Returns the number of lines written to `target`.
int moveSlot(Connection& c, const Slot& slot, const QStringList& kinds, const QString& target, const Row& values) {
    QStringList into, select;
    Params params;
    movedColumns(c, slot, target, values, into, select, params);
    const platform::Condition w = slotCondition(slot, kinds);
    if (c.dialect().writesInWith()) {
        // The lines leave the slot and enter the document in one round trip: a save runs it under
        // its number's lock, which every counter of the series waits for.
        Params all = w.params;
        // Here the DELETE with the slot's condition stands first in the text, so its values
        // precede those of the SELECT list; the two-statement form below needs them the other way
        // round.
        all.insert(all.end(), params.begin(), params.end());
        return platform::execute(c,
                                 QStringLiteral("WITH moved AS (DELETE FROM %1 WHERE %2 RETURNING *) INSERT INTO %3 (%4) SELECT %5 FROM moved")
                                     .arg(slot.table, w.sql, target, into.join(QStringLiteral(", ")), select.join(QStringLiteral(", "))),
                                 all);
    }
    params.insert(params.end(), w.params.begin(), w.params.end());
    const int n = platform::execute(c,
                                    QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE %5")
                                        .arg(target, into.join(QStringLiteral(", ")), select.join(QStringLiteral(", ")),
                                             slot.table, w.sql),
                                    params);
    // Must follow the insert, which reads these same rows.
    platform::execute(c, QStringLiteral("DELETE FROM ") + slot.table + QStringLiteral(" WHERE ") + w.sql, w.params);
    return n;
}

int saveSlotOver(Connection& c, const Slot& slot, const QStringList& kinds, const QString& target, const Row& where,
                 const Row& values) {
    // Without the stored keys no parked line could be matched to its stored one.
    if (!keepsStoredIds(c, slot.table)) throw std::logic_error("the work table keeps no stored line keys");
    const QString& kept = kStoredIdColumn;
    // The stored document's lines, as a condition on `target` named `qualifier`.
    auto stored = [&](const QString& qualifier, Params& params) {
        // The statements below join this text with AND, so `where` or `kinds` must supply at least
        // one term.
        QStringList terms;
        for (const auto& [column, value] : where.values()) {
            terms << qualifier + c.dialect().ident(column) + QStringLiteral(" = ?");
            params.push_back(platform::storedValue(target, column, value));
        }
        if (!kinds.isEmpty()) {
            QStringList marks;
            for (const QString& k : kinds) {
                marks << QStringLiteral("?");
                params.push_back(k);
            }
            terms << qualifier + QStringLiteral("Rec_Type IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        return terms.join(QStringLiteral(" AND "));
    };
    const platform::Condition parked = slotCondition(slot, kinds);
    const QString parkedOf = slot.table + QLatin1Char('.');
    const platform::Condition parkedQualified = slotCondition(slot, kinds, parkedOf);

    // 1. The stored lines whose copy left the slot.
    Params p1;
    const QString storedLines = stored({}, p1);
    p1.insert(p1.end(), parked.params.begin(), parked.params.end());
    // The "IS NOT NULL" is needed: a single Null in the list would make NOT IN unknown for every
    // row not listed, and once a new line was parked nothing would be deleted.
    platform::execute(c,
                      QStringLiteral("DELETE FROM %1 WHERE %2 AND ID NOT IN (SELECT %3 FROM %4 WHERE %5 AND %3 IS NOT NULL)")
                          .arg(target, storedLines, kept, slot.table, parked.sql),
                      p1);

    // 2. The kept lines take their copy's columns in place.
    QStringList into, select;
    Params p2;
    // Both tables are in the UPDATE and share column names, so the parked side is qualified with
    // the work table's name.
    movedColumns(c, slot, target, values, into, select, p2, parkedOf);
    QStringList sets;
    for (qsizetype i = 0; i < into.size(); ++i) sets << c.dialect().ident(into[i]) + QStringLiteral(" = ") + select[i];
    p2.insert(p2.end(), parkedQualified.params.begin(), parkedQualified.params.end());
    // Built last because its question marks come last, after those of the SET list and of the
    // slot's condition.
    const QString storedTarget = stored(target + QLatin1Char('.'), p2);
    platform::execute(c,
                      QStringLiteral("UPDATE %1 SET %2 FROM %3 WHERE %4%5 = %1.ID AND %6 AND %7")
                          .arg(target, sets.join(QStringLiteral(", ")), slot.table, parkedOf, kept, parkedQualified.sql,
                               storedTarget),
                      p2);

    // 3. The lines added to the copy (or whose stored line went meanwhile) are inserted.
    QStringList insertInto, insertSelect;
    Params p3;
    // Built anew with plain names, as only the work table is in the outer FROM. The alias "s"
    // keeps the stored lines of the inner SELECT apart from it.
    movedColumns(c, slot, target, values, insertInto, insertSelect, p3);
    p3.insert(p3.end(), parked.params.begin(), parked.params.end());
    const QString storedAgain = stored(QStringLiteral("s."), p3);
    platform::execute(c,
                      QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE %5 AND (%6 IS NULL OR NOT EXISTS "
                                     "(SELECT 1 FROM %1 s WHERE s.ID = %4.%6 AND %7))")
                          .arg(target, insertInto.join(QStringLiteral(", ")), insertSelect.join(QStringLiteral(", ")),
                               slot.table, parked.sql, kept, storedAgain),
                      p3);
    // The slot's lines are the source of all three steps, so they go only now.
    platform::execute(c, QStringLiteral("DELETE FROM ") + slot.table + QStringLiteral(" WHERE ") + parked.sql, parked.params);
    Params p4;
    // Counts what the document holds afterwards, kept and added lines together, rather than how
    // many lines were changed.
    const QString after = stored({}, p4);
    return int(AccLib::NullToNum(platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(target, after), p4)));
}

// Each item and batch pair in the slot once, ordered by item and then batch, however many lines
// carry it.
std::vector<std::pair<QString, QString>> batches(Connection& c, const Slot& slot, const QStringList& kinds) {
    const platform::Condition w = slotCondition(slot, kinds);
    std::vector<std::pair<QString, QString>> out;
    const std::vector<QSqlRecord> rows = platform::select(
        c, QStringLiteral("SELECT DISTINCT ICode, BhNo FROM ") + slot.table + QStringLiteral(" WHERE ") + w.sql + QStringLiteral(" ORDER BY 1, 2"),
        w.params);
    const auto [icode, bhno] = platform::columnPositions(rows, "ICode", "BhNo");
    for (const QSqlRecord& r : rows) out.emplace_back(AccLib::NullToStr(r.value(icode)), AccLib::NullToStr(r.value(bhno)));
    return out;
}

// Null counts as 0 in each part, because a sum with Null is Null and SUM would skip the line.
// Lines of Qnty 10 with Free Null and Qnty 5 with Free 1 give 16; without COALESCE they would give
// 6.
std::vector<BatchQuantity> batchQuantities(Connection& c, const Slot& slot, const QStringList& kinds) {
    const platform::Condition w = slotCondition(slot, kinds);
    std::vector<BatchQuantity> out;
    const std::vector<QSqlRecord> rows = platform::select(
        c,
        QStringLiteral("SELECT ICode, BhNo, Rec_Type, SUM(COALESCE(Qnty,0) + COALESCE(Free,0)) AS Quantity FROM ") + slot.table +
            QStringLiteral(" WHERE ") + w.sql + QStringLiteral(" GROUP BY ICode, BhNo, Rec_Type ORDER BY 1, 2, 3"),
        w.params);
    const auto [icode, bhno, kind, quantity] = platform::columnPositions(rows, "ICode", "BhNo", "Rec_Type", "Quantity");
    for (const QSqlRecord& r : rows)
        out.push_back({AccLib::NullToStr(r.value(icode)), AccLib::NullToStr(r.value(bhno)), AccLib::NullToStr(r.value(kind)),
                       AccLib::NullToNum(r.value(quantity))});
    return out;
}

// Quantity and free quantity of one batch over the slot's lines of a kind, less the line whose ID
// is `except`. That lets a caller check a line's new quantity against the others without counting
// its old one. An ID that no line has leaves nothing out.
double parkedQuantity(Connection& c, const Slot& slot, const QString& kind, const QString& icode, const QString& bhno,
                      qint64 except) {
    platform::Condition w = slotCondition(slot, {kind});
    w.sql += QStringLiteral(" AND ICode = ? AND BhNo = ? AND ID <> ?");
    w.params.insert(w.params.end(), {icode, bhno, except});
    return AccLib::NullToNum(platform::scalar(
        c, QStringLiteral("SELECT SUM(COALESCE(Qnty,0) + COALESCE(Free,0)) FROM ") + slot.table + QStringLiteral(" WHERE ") + w.sql,
        w.params));
}

// Closes the gaps in a kind's numbers: 1, 3 and 4 become 1, 2 and 3. A line's number is the count
// of lines at or before it by SRNO, with ID deciding between equal numbers so that they come
// apart.
void renumber(Connection& c, const Slot& slot, const QString& kind) {
    const platform::InterimWrite interim(c);
    const platform::Condition w = slotCondition(slot, {kind});
    platform::execute(c,
                      QStringLiteral("UPDATE %1 SET SRNO = (SELECT COUNT(*) FROM %1 p WHERE p.COUNTERID = %1.COUNTERID AND "
                                     "p.SLOT = %1.SLOT AND p.Rec_Type = %1.Rec_Type AND (p.SRNO < %1.SRNO OR "
                                     "(p.SRNO = %1.SRNO AND p.ID <= %1.ID))) WHERE ")
                              .arg(slot.table) +
                          w.sql,
                      w.params);
}

// Writes values[k] of each line into columns[k], finding the line by ID within the slot. A column
// in `keptWhenNull` keeps its present value where the new one is Null; the others are set to Null.
void writeLineValues(Connection& c, const Slot& slot, const QStringList& columns, const std::vector<LineValues>& lines,
                     const QStringList& keptWhenNull) {
    if (lines.empty() || columns.isEmpty()) return;
    const platform::InterimWrite interim(c);
    if (lines.size() == 1) {
        // One line (a counter's scan changes one): by its key, in a statement kept from one run to
        // the next, its text put together once for each engine (whose names it quotes its way).
        platform::Condition w = lineCondition(slot, byId(lines.front().id));
        // The quoted names depend on the engine, so it enters the shape, from -3 downwards.
        // `keptWhenNull` is part of the key because it decides which columns get COALESCE.
        const QString sql = keptRead(
            slot.table, columns, -3 - int(c.engine()),
            [&] {
                QStringList sets;
                for (const QString& col : columns) {
                    const QString name = c.dialect().ident(col);
                    sets << name + QStringLiteral(" = ") +
                                (keptWhenNull.contains(col, Qt::CaseInsensitive) ? QStringLiteral("COALESCE(?, %1)").arg(name)
                                                                                  : QStringLiteral("?"));
                }
                return QStringLiteral("UPDATE %1 SET %2 WHERE ").arg(slot.table, sets.join(QStringLiteral(", "))) + w.sql;
            },
            keptWhenNull);
        Params p(lines.front().values.begin(), lines.front().values.end());
        // Makes the number of values fit the question marks: missing ones are bound as Null and
        // surplus ones dropped. The slot's condition would otherwise be bound in the wrong places.
        p.resize(size_t(columns.size()));
        p.insert(p.end(), w.params.begin(), w.params.end());
        platform::execute(c, sql, p);
        return;
    }
    // In pieces well below either engine's limit of bound values.
    const std::size_t piece = std::max<std::size_t>(1, 900 / std::size_t(columns.size() + 1));
    QStringList sets, marks{QStringLiteral("CAST(? AS BIGINT)")};
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString col = c.dialect().ident(columns[i]);
        // The columns of a VALUES list are called column1, column2 and so on. column1 is the
        // line's ID, so the first written column is column2.
        const QString value = QStringLiteral("v.column%1").arg(i + 2);
        sets << col + QStringLiteral(" = ") +
                    (keptWhenNull.contains(columns[i], Qt::CaseInsensitive) ? QStringLiteral("COALESCE(%1, %2)").arg(value, col)
                                                                            : value);
        // The list's values take the type of the first line's (a number, else text).
        const QVariant& first = size_t(i) < lines.front().values.size() ? lines.front().values[size_t(i)] : QVariant();
        const int type = first.metaType().id();
        const bool number = type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong ||
                            type == QMetaType::Float;
        marks << (number ? QStringLiteral("CAST(? AS DOUBLE PRECISION)") : c.dialect().textParameter());
    }
    const QString row = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    const platform::Condition w = slotCondition(slot, {}, slot.table + QLatin1Char('.'));
    for (std::size_t from = 0; from < lines.size(); from += piece) {
        const std::size_t to = std::min(lines.size(), from + piece);
        QStringList rows;
        Params p;
        for (std::size_t i = from; i < to; ++i) {
            // Must match the order of `marks`: the ID, then the columns, with Null for a value the
            // line does not give.
            p.push_back(lines[i].id);
            for (qsizetype k = 0; k < columns.size(); ++k)
                p.push_back(size_t(k) < lines[i].values.size() ? lines[i].values[size_t(k)] : QVariant());
            rows << row;
        }
        p.insert(p.end(), w.params.begin(), w.params.end());
        platform::execute(c,
                          QStringLiteral("UPDATE %1 SET %2 FROM (VALUES %3) v WHERE %1.ID = v.column1 AND ")
                                  .arg(slot.table, sets.join(QStringLiteral(", ")), rows.join(QStringLiteral(", "))) +
                              w.sql,
                          p);
    }
}

// Sets columns by SQL expressions in all lines of the kinds, or of the whole slot when no kind is
// given. The expressions go into the statement as text and see the values from before the update,
// even those of columns set beside them.
void setColumns(Connection& c, const Slot& slot, const QStringList& kinds,
                const std::vector<std::pair<QString, QString>>& expressions, const Params& params) {
    if (expressions.empty()) return;
    const platform::InterimWrite interim(c);
    QStringList sets;
    for (const auto& [column, expression] : expressions) sets << c.dialect().ident(column) + QStringLiteral(" = ") + expression;
    const platform::Condition w = slotCondition(slot, kinds);
    // The values for the expressions come first, in the order of their question marks, as SET
    // stands before WHERE.
    Params p = params;
    p.insert(p.end(), w.params.begin(), w.params.end());
    platform::execute(c, QStringLiteral("UPDATE %1 SET %2 WHERE ").arg(slot.table, sets.join(QStringLiteral(", "))) + w.sql, p);
}

// The column's value in the line with the highest SRNO, then the highest ID, among several slots
// of one counter. Newest thus goes by line number across the slots, not by time of writing. Give
// at least one slot name, or the condition becomes "SLOT IN ()".
QVariant newestValue(Connection& c, const QString& counter, const QStringList& slotNames, const QString& kind,
                     const QString& column, const Row& where, const QString& table) {
    QStringList conditions{QStringLiteral("COUNTERID = ?"), QStringLiteral("Rec_Type = ?")};
    Params p{counter, kind};
    QStringList marks;
    for (const QString& s : slotNames) {
        marks << QStringLiteral("?");
        p.push_back(s);
    }
    conditions << QStringLiteral("SLOT IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    for (const auto& [col, value] : where.values()) {
        conditions << c.dialect().ident(col) + QStringLiteral(" = ?");
        p.push_back(value);
    }
    return platform::scalar(c,
                            QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(c.dialect().ident(column), table) +
                                conditions.join(QStringLiteral(" AND ")) + orderBy(Order::NewestFirst) + c.dialect().limit(1),
                            p);
}

}  // namespace parking
