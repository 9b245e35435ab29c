/*
 * Turns rows of named values into parameterised statements, and finds result columns by name. A
 * write goes through writeShape, which checks the row against the installed catalog and hands back
 * cached SQL; pushStored then fills the parameters in the same column order and execute runs the
 * statement. Keys take another path: checkRow, then keyCondition for the WHERE text and its
 * parameters. The catalog is shared by the whole process while the statement cache is per thread;
 * a generation counter ties them, so a new catalog empties a thread's cache at its next write.
 */
#include "platform/rows.h"

#include <QHash>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <QStringList>

namespace platform {

namespace {
// Holds an empty function until setColumnCatalog is called, so users test it before calling it:
// catalog() fetches the function and catalog()(table, column) asks it.
ColumnCatalog& catalog() {
    static ColumnCatalog c;
    return c;
}

// The length test comes first as a cheap way to pass over most names that differ.
bool sameName(const QString& a, const QString& b) { return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0; }
}  // namespace

// Conditions and parameters are gathered in the key's order, since the ? marks are matched by
// position. A key of A = 5 and B = Null gives "A = ? AND B IS NULL" (names as ident writes them)
// with the single parameter 5. An empty key gives empty SQL, which the callers take as no WHERE
// clause.
Condition keyCondition(const Connection& c, const Row& key) {
    Condition w;
    QStringList parts;
    for (const auto& [column, value] : key.values()) {
        // Null needs its own form because "= NULL" is true of no row. In Qt 6 a QVariant holding a
        // null QString is not itself null, so such a value goes to the text branch.
        if (value.isNull()) {
            parts << c.dialect().ident(column) + QStringLiteral(" IS NULL");
        } else if (value.typeId() == QMetaType::QString) {
            // A name matches as the server matches it, whatever the case of its letters.
            const Condition same = c.dialect().sameText(c.dialect().ident(column), value.toString());
            parts << same.sql;
            w.params.insert(w.params.end(), same.params.begin(), same.params.end());
        } else {
            parts << c.dialect().ident(column) + QStringLiteral(" = ?");
            w.params.push_back(value);
        }
    }
    w.sql = parts.join(QStringLiteral(" AND "));
    return w;
}

// Goes through set, so a name given twice leaves one column: {"A", 1}, {"a", 2} becomes A = 2, in
// the first one's place and spelling.
Row::Row(std::initializer_list<Value> values) {
    values_.reserve(values.size());
    for (const Value& v : values) set(v.first, v.second);
}

// Appends without looking for duplicates. If a record has two columns of one name, both are kept
// and value() finds the first.
Row Row::from(const QSqlRecord& r) {
    Row row;
    for (int i = 0; i < r.count(); ++i) row.values_.emplace_back(r.fieldName(i), r.value(i));
    return row;
}

// The number of values decides the row's size: names beyond it are ignored, and a value beyond the
// names gets an empty name, because QStringList::value returns a default past the end.
Row Row::from(const QStringList& columns, std::vector<QVariant> values) {
    Row row;
    row.values_.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) row.values_.emplace_back(columns.value(qsizetype(i)), std::move(values[i]));
    return row;
}

// A replaced value keeps the column's old position and spelling. Order matters to the writers,
// because it is part of what makes a cached statement fit a row.
Row& Row::set(const QString& column, const QVariant& value) {
    for (Value& v : values_) {
        if (sameName(v.first, column)) {
            v.second = value;
            return *this;
        }
    }
    values_.emplace_back(column, value);
    return *this;
}

Row& Row::remove(const QString& column) {
    std::erase_if(values_, [&](const Value& v) { return sameName(v.first, column); });
    return *this;
}

bool Row::has(const QString& column) const {
    for (const Value& v : values_)
        if (sameName(v.first, column)) return true;
    return false;
}

QVariant Row::value(const QString& column) const {
    for (const Value& v : values_)
        if (sameName(v.first, column)) return v.second;
    return {};
}

QString Row::text(const QString& column) const {
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

double Row::number(const QString& column) const {
    const QVariant v = value(column);
    return v.isNull() ? 0.0 : v.toDouble();
}

// Order and letter case of the names do not count. With sizes equal and no name held twice,
// finding each of this row's columns in the other is enough; has() is asked first so that a
// missing column is not taken for an invalid value.
bool Row::operator==(const Row& o) const {
    if (values_.size() != o.values_.size()) return false;
    for (const Value& v : values_)
        if (!o.has(v.first) || o.value(v.first) != v.second) return false;
    return true;
}

namespace {
// The insert or update statement of a table and column list, with what the catalog says of each
// column: a writer of many rows of one shape (the ledger rows of a posting, the lines of a bill,
// a parked line changed at every scan) checks the names and builds the statement once.
enum class WriteKind { Insert, Update };
// names and columns run in parallel with the values of a row that fits, so one index serves for
// all three.
struct WriteShape {
    QString engine;
    WriteKind kind = WriteKind::Insert;
    std::vector<QString> names;  // the row's column names, as given
    QString sql;                 // an update's without its WHERE clause
    std::vector<ColumnInfo> columns;
    // Names are compared exactly and in order, unlike in Row: a row spelling "a" for "A", or
    // listing the same columns in another order, gets a shape of its own. The size test must
    // precede the loop, which indexes both lists.
    bool fits(const QString& e, WriteKind k, const Row& row) const {
        if (kind != k || engine != e || names.size() != row.values().size()) return false;
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] != row.values()[i].first) return false;
        return true;
    }
};
// count is the number of shapes over all tables, and catalogGeneration tells which catalog they
// were checked against. The start value of -1 differs from the global counter's 0, so the first
// use always sets it.
struct WriteShapes {
    QHash<QString, std::vector<WriteShape>> byTable;
    int count = 0;
    int catalogGeneration = -1;
};
int gCatalogGeneration = 0;
}  // namespace

// Raising the counter makes cached shapes stale; without it, writes would go on using the old
// catalog's widths and types.
void setColumnCatalog(ColumnCatalog c) {
    catalog() = std::move(c);
    ++gCatalogGeneration;
}

int columnWidth(const QString& table, const QString& column) {
    if (!catalog()) return 0;
    const auto info = catalog()(table, column);
    return info && info->text ? info->width : 0;
}

// The limit itself is excluded: with below = 100, 99.99 and -99.99 fit but 100 does not. An
// infinite limit admits any finite number and refuses infinity and NaN, for which the comparison
// is false.
bool numberFits(const QString& table, const QString& column, double value) {
    if (!catalog()) return true;
    const auto info = catalog()(table, column);
    return !info || info->below <= 0 || std::fabs(value) < info->below;
}

ColumnPositions::ColumnPositions(const QSqlRecord& columns) {
    for (int i = 0; i < columns.count(); ++i) columns_ << columns.fieldName(i);
}

// Searches the list on each call, so a pass over many rows should fetch its positions before the
// loop. The exception lists the columns there are.
int ColumnPositions::operator[](const QString& column) const {
    for (int i = 0; i < int(columns_.size()); ++i)
        if (columns_[i].compare(column, Qt::CaseInsensitive) == 0) return i;
    throw std::logic_error(("no column " + column + " among " + columns_.join(QLatin1Char(','))).toStdString());
}

UnknownColumn::UnknownColumn(const QString& table, const QString& column)
    : std::logic_error(QStringLiteral("Table %1 has no column %2").arg(table, column).toStdString()) {}

namespace {
// A result's column name against a name the code gives. The code's names are ASCII literals: a
// column of another length is passed over without a look at its letters, and the letters are
// compared as ASCII without making a copy of either name, so that a statement run at every scan
// finds its columns for little more than reading them costs.
class WantedName {
public:
    // Holds only a view and a pointer into the caller's characters, so the name must outlive this
    // object.
    WantedName() = default;
    explicit WantedName(QAnyStringView name) : name_(name) {
        name.visit([this](auto v) {
            // UTF-16 names, and names with a byte of 0x80 or above, leave ascii_ null, and
            // matches() then uses Qt's general comparison.
            if constexpr (!std::is_same_v<decltype(v), QStringView>) {
                const char* bytes = v.data();
                for (qsizetype i = 0; i < v.size(); ++i)
                    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return;
                ascii_ = bytes;
            }
        });
    }
    // The name's length in characters where it is ASCII (a column of another length is no match),
    // -1 otherwise.
    qsizetype length() const { return ascii_ ? name_.size() : -1; }
    bool matches(QStringView column) const {
        if (!ascii_) return QAnyStringView::compare(column, name_, Qt::CaseInsensitive) == 0;
        if (column.size() != name_.size()) return false;
        for (qsizetype i = 0; i < column.size(); ++i) {
            const char16_t a = column[i].unicode();
            const char b = ascii_[i];
            if (a == char16_t(b)) continue;
            // The 0x80 test must come before the narrowing to char: U+0141 would otherwise be cut
            // to 0x41 and pass for "A".
            if (a >= 0x80 || lower(char(a)) != lower(b)) return false;
        }
        return true;
    }
    QString text() const { return name_.toString(); }

private:
    static char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
    QAnyStringView name_;
    const char* ascii_ = nullptr;  // the name's bytes where they are all ASCII
};
}  // namespace

// Makes one pass over the result's columns, testing each against the wanted names, with -1 in into
// marking a name not yet found. The arrays take up to 32 names without a heap allocation. If it
// throws, into may be partly filled and should not be used.
void findColumns(const QSqlRecord& columns, const QAnyStringView* names, std::size_t count, int* into) {
    QVarLengthArray<WantedName, 32> wanted;
    QVarLengthArray<qsizetype, 32> lengths;
    for (std::size_t k = 0; k < count; ++k) {
        wanted.emplace_back(names[k]);
        lengths.push_back(wanted.back().length());
        into[k] = -1;
    }
    const int n = columns.count();
    for (int i = 0; i < n; ++i) {
        const QString column = columns.fieldName(i);
        const qsizetype length = column.size();
        // The loop runs on after a match, so a name asked for twice gets the same position twice.
        // The columns are likewise read to the end, since a second column of a name found early
        // must still be noticed.
        for (std::size_t k = 0; k < count; ++k) {
            const qsizetype l = lengths[qsizetype(k)];
            if ((l >= 0 && l != length) || !wanted[qsizetype(k)].matches(column)) continue;
            if (into[k] >= 0)
                throw ResultColumnError(QStringLiteral("The result has two columns named %1: give them names of their own")
                                            .arg(wanted[qsizetype(k)].text())
                                            .toStdString());
            into[k] = i;
        }
    }
    for (std::size_t k = 0; k < count; ++k) {
        if (into[k] >= 0) continue;
        QStringList all;
        for (int i = 0; i < n; ++i) all << columns.fieldName(i);
        throw ResultColumnError(QStringLiteral("The result has no column %1 (it has %2)")
                                    .arg(wanted[qsizetype(k)].text(), all.join(QStringLiteral(", ")))
                                    .toStdString());
    }
}

// The -1 is never returned: findColumns either sets the position or throws.
int columnPosition(const QSqlRecord& columns, QAnyStringView name) {
    int at = -1;
    findColumns(columns, &name, 1, &at);
    return at;
}

// indexOf gives -1 for a missing column where columnPosition would throw, which is what makes the
// column optional.
QString optionalText(const QSqlRecord& row, const char* name) {
    const int i = row.indexOf(QString::fromLatin1(name));
    if (i < 0 || row.isNull(i)) return QString();
    return row.value(i).toString();
}

// The base class is initialised before the members, so the message reads c before it is moved into
// column.
TextTooLong::TextTooLong(QString t, QString c, int w)
    : std::runtime_error(QStringLiteral("%1 takes at most %2 characters.").arg(c).arg(w).toStdString()),
      table(std::move(t)), column(std::move(c)), width(w) {}

namespace {
// Looks at the string inside the variant, because QVariant::isNull in Qt 6 does not report a null
// QString. The type test guards the cast, and reading through constData avoids a copy.
bool nullText(const QVariant& v) {
    return v.typeId() == QMetaType::QString && static_cast<const QString*>(v.constData())->isNull();
}
const QVariant& emptyText() {
    static const QVariant empty{QStringLiteral("")};
    return empty;
}
}  // namespace

// Only a null QString is ever changed; numbers, dates, other texts and an untyped Null come back
// as given. With no catalog, or a column it does not have, the column is treated as text.
QVariant storedValue(const QString& table, const QString& column, const QVariant& value) {
    if (!nullText(value)) return value;
    const auto info = catalog() ? catalog()(table, column) : std::optional<ColumnInfo>(ColumnInfo{});
    return info && info->notText ? value : emptyText();
}

// Stops at the first offending column. A text exactly as long as the width passes: with a width of
// 10, 10 characters are accepted and 11 throw. Lengths are QString sizes, which count UTF-16
// units.
void checkRow(const QString& table, const Row& row) {
    if (!catalog()) return;
    for (const auto& [column, value] : row.values()) {
        const auto info = catalog()(table, column);
        if (!info) throw UnknownColumn(table, column);
        if (info->text && info->width > 0 && value.typeId() == QMetaType::QString &&
            value.toString().size() > info->width)
            throw TextTooLong(table, column, info->width);
    }
}

namespace {
// The shape of a row written to a table: the first row of a shape has its names and texts
// checked (checkRow), the rows after it only each text's length against its column.
const WriteShape& writeShape(Connection& c, const QString& table, const Row& row, WriteKind kind) {
    // One cache per thread, so the shapes need no lock.
    static thread_local WriteShapes shapes;
    if (shapes.catalogGeneration != gCatalogGeneration) {
        shapes.byTable.clear();
        shapes.count = 0;
        shapes.catalogGeneration = gCatalogGeneration;
    }
    const QString engine = c.dialect().name();
    // This reference into the hash must stay valid to the end, so nothing below inserts into or
    // erases from byTable.
    std::vector<WriteShape>& ofTable = shapes.byTable[table];
    for (const WriteShape& s : ofTable) {
        if (!s.fits(engine, kind, row)) continue;
        // The names are known good: only each text's length is checked against its column.
        int i = 0;
        for (const auto& [column, value] : row.values()) {
            const ColumnInfo& info = s.columns[size_t(i++)];
            if (info.text && info.width > 0 && value.typeId() == QMetaType::QString &&
                static_cast<const QString*>(value.constData())->size() > info.width)
                throw TextTooLong(table, column, info.width);
        }
        return s;
    }
    // Throws before anything is cached, so a stored shape always has names that passed the check.
    checkRow(table, row);
    WriteShape made;
    made.engine = engine;
    made.kind = kind;
    QStringList cols, marks;
    for (const auto& [column, value] : row.values()) {
        made.names.push_back(column);
        cols << c.dialect().ident(column);
        marks << QStringLiteral("?");
        const auto info = catalog() ? catalog()(table, column) : std::optional<ColumnInfo>(ColumnInfo{});
        made.columns.push_back(info.value_or(ColumnInfo{}));
    }
    if (kind == WriteKind::Insert) {
        made.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(QStringLiteral(", ")),
                                                                         marks.join(QStringLiteral(", ")));
    } else {
        // The columns A and B give "UPDATE T SET A = ?, B = ?"; the WHERE clause is left to
        // updateRows because it varies from call to call.
        for (QString& col : cols) col += QStringLiteral(" = ?");
        made.sql = QStringLiteral("UPDATE %1 SET %2").arg(table, cols.join(QStringLiteral(", ")));
    }
    // Keeps the cache from growing without end where many different column lists are written. The
    // other tables' vectors are emptied but their hash entries stay, so ofTable remains valid; its
    // own shapes are kept and become the new count.
    if (shapes.count >= 512) {
        for (auto it = shapes.byTable.begin(); it != shapes.byTable.end(); ++it)
            if (&it.value() != &ofTable) it.value().clear();
        shapes.count = int(ofTable.size());
    }
    ofTable.push_back(std::move(made));
    ++shapes.count;
    // The reference lasts until this thread adds another shape for the table or the cache is
    // emptied, so callers should not store it.
    return ofTable.back();
}
}  // namespace

namespace {
// The row's values as storedValue gives them, from what the shape knows of each column.
void pushStored(Params& p, const WriteShape& shape, const Row& row) {
    size_t i = 0;
    for (const auto& v : row.values()) {
        const bool keep = !nullText(v.second) || shape.columns[i].notText;
        p.push_back(keep ? v.second : emptyText());
        ++i;
    }
}
}  // namespace

int insertRow(Connection& c, const QString& table, const Row& row) {
    const WriteShape& shape = writeShape(c, table, row, WriteKind::Insert);
    Params p;
    p.reserve(row.values().size());
    pushStored(p, shape, row);
    return execute(c, shape.sql, std::move(p));
}

// Takes a run of neighbouring rows of one shape per statement. Rows of two shapes that alternate
// therefore go one to a statement; grouping them beforehand makes fewer statements.
int insertRows(Connection& c, const QString& table, const std::vector<Row>& rows) {
    // Under the engines' least limit of bound values in one statement.
    constexpr std::size_t kValues = 990;
    int affected = 0;
    std::size_t i = 0;
    while (i < rows.size()) {
        const WriteShape& shape = writeShape(c, table, rows[i], WriteKind::Insert);
        // The lower bound of 1 avoids a division by zero here and, on the next line, lets a row
        // wider than 990 go alone. Four columns give 990 / 4 = 247 rows, or 988 values.
        const std::size_t width = std::max<std::size_t>(1, rows[i].values().size());
        const std::size_t most = std::max<std::size_t>(1, kValues / width);
        Params p;
        p.reserve(width * std::min(most, rows.size() - i));
        pushStored(p, shape, rows[i]);
        // Cuts out the bracketed marks, such as "(?, ?)", to repeat them for each further row; 8
        // is the length of " VALUES ".
        const QString one = shape.sql.mid(shape.sql.lastIndexOf(QStringLiteral(" VALUES ")) + 8);
        QString sql = shape.sql;
        std::size_t n = 1;
        for (; n < most && i + n < rows.size(); ++n) {
            const Row& r = rows[i + n];
            if (!shape.fits(c.dialect().name(), WriteKind::Insert, r)) break;
            // Called again for its check of this row's text lengths. As fits() has just passed, it
            // finds a cached shape and adds none, so the reference in shape stays valid.
            pushStored(p, writeShape(c, table, r, WriteKind::Insert), r);
            sql += QStringLiteral(", ") + one;
        }
        affected += execute(c, sql, std::move(p));
        i += n;
    }
    return affected;
}

int updateRows(Connection& c, const QString& table, const Row& row, const Condition& where) {
    // With no columns there is nothing to put after SET, so no statement is run.
    if (row.empty()) return 0;
    const WriteShape& shape = writeShape(c, table, row, WriteKind::Update);
    Params p;
    p.reserve(row.values().size() + where.params.size());
    pushStored(p, shape, row);
    // The SET values must come before the condition's, in the order of their marks in the
    // statement.
    p.insert(p.end(), where.params.begin(), where.params.end());
    // An empty condition updates every row of the table.
    if (where.sql.isEmpty()) return execute(c, shape.sql, std::move(p));
    return execute(c, shape.sql + QStringLiteral(" WHERE ") + where.sql, std::move(p));
}

int updateRows(Connection& c, const QString& table, const Row& row, const Row& key) {
    // Checks only the key; the row's own columns are checked in writeShape. An empty key reaches
    // the other overload as an empty condition.
    checkRow(table, key);
    return updateRows(c, table, row, keyCondition(c, key));
}

int deleteRows(Connection& c, const QString& table, const Row& key) {
    checkRow(table, key);
    const Condition w = keyCondition(c, key);
    QString sql = QStringLiteral("DELETE FROM %1").arg(table);
    // An empty key adds no WHERE, and the statement then deletes every row of the table.
    if (!w.sql.isEmpty()) sql += QStringLiteral(" WHERE ") + w.sql;
    return execute(c, sql, w.params);
}

std::vector<Row> selectRows(Connection& c, const QString& table, const Row& key, const QString& orderBy) {
    checkRow(table, key);
    const Condition w = keyCondition(c, key);
    QString sql = QStringLiteral("SELECT * FROM %1").arg(table);
    if (!w.sql.isEmpty()) sql += QStringLiteral(" WHERE ") + w.sql;
    // orderBy goes in as SQL text, so it may list several columns or a direction, and it is not
    // checked against the catalog.
    if (!orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy;
    std::vector<Row> out;
    for (const QSqlRecord& r : select(c, sql, w.params)) out.push_back(Row::from(r));
    return out;
}

// Reads all matching rows and keeps the first. No order is asked for, so the key should identify a
// single row if it matters which one comes back.
std::optional<Row> selectRow(Connection& c, const QString& table, const Row& key) {
    auto rows = selectRows(c, table, key);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

}  // namespace platform
