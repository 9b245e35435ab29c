#pragma once
// Rows written by name: a row is a list of column-value pairs, and one routine turns it into the
// insert or update statement. No statement keeps a column list beside a parallel list of values.
// Each named column is checked against the table's declaration (when the schema has installed
// its catalog): a column the table does not declare is a programming slip and fails at once; a
// text longer than its column is refused before anything is written, in both engines alike.
#include <QAnyStringView>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/db.h"

namespace platform {

class Row {
public:
    using Value = std::pair<QString, QVariant>;
    Row() = default;
    Row(std::initializer_list<Value> values);
    // Every column of a record read from the database.
    static Row from(const QSqlRecord& r);
    // The columns named in order with their values, read by position (names taken as they stand,
    // none twice): a list of rows need not make a record for each.
    static Row from(const QStringList& columns, std::vector<QVariant> values);

    // Sets a column (names compare without regard to letter case; a set column keeps its place).
    Row& set(const QString& column, const QVariant& value);
    Row& remove(const QString& column);
    bool has(const QString& column) const;
    // The value, or an invalid QVariant when the row has no such column.
    QVariant value(const QString& column) const;
    // "" for a missing or NULL value.
    QString text(const QString& column) const;
    // 0 for a missing or NULL value.
    double number(const QString& column) const;
    const std::vector<Value>& values() const { return values_; }
    bool empty() const { return values_.empty(); }
    int size() const { return int(values_.size()); }
    bool operator==(const Row& o) const;

private:
    std::vector<Value> values_;
};

// Where named columns stand in the rows of one pass (the column list a read was given, or a
// result's columns), found once from their names: a pass over many rows then reads by position,
// and a reordered select cannot shift a value silently. Letter case is ignored; a name the columns
// lack is a slip of the caller's and fails at once.
class ColumnPositions {
public:
    explicit ColumnPositions(QStringList columns) : columns_(std::move(columns)) {}
    explicit ColumnPositions(const QSqlRecord& columns);
    int operator[](const QString& column) const;
    int operator[](const char* column) const { return (*this)[QString::fromLatin1(column)]; }

private:
    QStringList columns_;
};

// What the schema knows of one column.
struct ColumnInfo {
    bool text = false;     // a text column of limited width
    int width = 0;         // its width in characters (0: not limited)
    bool notText = false;  // declared as a number, a date, a time or a blob
    // A number column: the magnitude its numbers stay below in both engines (infinity for any
    // finite number); 0 for a column of another kind.
    double below = 0;
};
// Answers for a table and column: nullopt when the table is declared but lacks the column; a
// table the schema does not declare answers ColumnInfo{} for every column (nothing to check).
using ColumnCatalog = std::function<std::optional<ColumnInfo>(const QString& table, const QString& column)>;
void setColumnCatalog(ColumnCatalog catalog);
// The declared width of a text column; 0 when not limited or not known.
int columnWidth(const QString& table, const QString& column);
// Whether a number column holds the value in both engines (a money column's fifteen digits
// before the point on the server, a double any finite value, an integer 32 bits); any value for
// a column of another kind or one the schema does not know.
bool numberFits(const QString& table, const QString& column, double value);

// A column the table's declaration does not have.
class UnknownColumn : public std::logic_error {
public:
    UnknownColumn(const QString& table, const QString& column);
};
// A text longer than its column: nothing was written.
class TextTooLong : public std::runtime_error {
public:
    TextTooLong(QString table, QString column, int width);
    QString table, column;
    int width;
};

// What a row stores for a value: a text given as a null QString (a box never filled, a value read
// from a missing row) is empty text, as the documents store it, never Null; a deliberate Null is a
// value of no type, QVariant(). A column declared as a number or a date keeps the Null, which
// empty text could not stand for. The row writers below apply it to every value they write.
QVariant storedValue(const QString& table, const QString& column, const QVariant& value);

// Checks every column of the row against the declaration of `table`; throws as above.
void checkRow(const QString& table, const Row& row);

// INSERT INTO table (the row's columns) VALUES (its values). Returns the rows affected.
int insertRow(Connection& c, const QString& table, const Row& row);
// The rows, each as insertRow writes it, several to a statement (rows of one set of columns in one
// order go together; a row of other columns starts a statement of its own). Each row is checked
// before its statement runs; a failing statement is thrown on (the caller's transaction keeps the
// rows written before it or drops them). Returns the rows affected.
int insertRows(Connection& c, const QString& table, const std::vector<Row>& rows);
// A key's text values compare as the dialect's sameText compares names (all letters without
// regard to case, in both engines alike).
// Each column of `key` equal to its value (IS NULL for a null), joined by AND.
Condition keyCondition(const Connection& c, const Row& key);
// UPDATE table SET (the row's columns) WHERE each column of `key` equals its value.
int updateRows(Connection& c, const QString& table, const Row& row, const Row& key);
// UPDATE with any condition.
int updateRows(Connection& c, const QString& table, const Row& row, const Condition& where);
// DELETE FROM table WHERE each column of `key` equals its value.
int deleteRows(Connection& c, const QString& table, const Row& key);
// The rows of table whose `key` columns equal their values (every column), in `orderBy` order.
std::vector<Row> selectRows(Connection& c, const QString& table, const Row& key, const QString& orderBy = {});
std::optional<Row> selectRow(Connection& c, const QString& table, const Row& key);

// Rows read by name. A statement run once or per line reads its columns by name
// (Query::value(name), QSqlRecord::value(name)); a pass over many rows finds the position of each
// column it reads once, from its name, and reads every row by position: as cheap as a positional
// read, and a select list written in another order still gives each value its column. Names
// compare without regard to letter case (the server gives unquoted names in lower case).
// A name the result lacks, or has twice (a join's columns of one name, which want aliases), is a
// programming slip: it throws at the first run, naming the column, rather than read another.
class ResultColumnError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
// The position of the column `name` among the result's columns.
int columnPosition(const QSqlRecord& columns, QAnyStringView name);
// The text of a setting row's column `name`: empty where the row lacks the column (a settings
// table of an older company) or holds Null.
QString optionalText(const QSqlRecord& row, const char* name);
// The positions of the `count` names, written to `into` in the order named.
void findColumns(const QSqlRecord& columns, const QAnyStringView* names, std::size_t count, int* into);
// The positions of the columns named, in the order named:
//   const auto [code, name] = platform::columnPositions(q, "ICode", "IName");
template <typename... Names>
std::array<int, sizeof...(Names)> columnPositions(const QSqlRecord& columns, const Names&... names) {
    const QAnyStringView list[] = {QAnyStringView(names)...};
    std::array<int, sizeof...(Names)> at;
    findColumns(columns, list, sizeof...(Names), at.data());
    return at;
}
// Of a query's result (run, on a row or before the first).
template <typename... Names>
std::array<int, sizeof...(Names)> columnPositions(const Query& q, const Names&... names) {
    return columnPositions(q.columns(), names...);
}
// Of the rows select() gave, from the first (none to read where there are none).
template <typename... Names>
std::array<int, sizeof...(Names)> columnPositions(const std::vector<QSqlRecord>& rows, const Names&... names) {
    if (rows.empty()) return {(void(names), -1)...};
    return columnPositions(rows.front(), names...);
}
// Of the rows selectValues() gave, from the first.
template <typename... Names>
std::array<int, sizeof...(Names)> columnPositions(const std::vector<ResultRow>& rows, const Names&... names) {
    if (rows.empty()) return {(void(names), -1)...};
    return columnPositions(rows.front().record(), names...);
}

}  // namespace platform
