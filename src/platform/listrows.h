#pragma once
// The rows of a list as its statement fetched them: each value kept as the engine gave it (a
// text's UTF-8 bytes, a whole number, a real, a Null) or as a text given, and written in the
// text the list shows only when that cell is shown or read. A list of many rows then costs what
// reading its values costs, not the making of a text for every cell: a list view shows a few
// dozen rows at a time. Each column may have a writer that turns its values into the shown text
// (an amount in its pattern, a stored date in the short-date format). The rows are read on the
// thread that shows them.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Query;

class ListRows {
public:
    // One value of a row.
    class Value {
    public:
        bool isNull() const { return cell_.kind == Kind::Null; }
        // A whole number or a real, as the engine gave it.
        bool isNumber() const { return cell_.kind == Kind::Integer || cell_.kind == Kind::Real; }
        bool isText() const { return cell_.kind == Kind::Bytes || cell_.kind == Kind::Text; }
        // A number as it is; a text read as the boxes read a typed number; 0 for anything else.
        double number() const;
        // The text form a stored value takes in a list as it stands: a text unchanged, "" for
        // Null, a number or any other value as the program writes a value it shows unformatted.
        QString text() const;
        // The value as a statement gives it (a text as QString, a whole number as qlonglong, a
        // real as double, Null as a null QString).
        QVariant variant() const;
        // The bytes of a text as fetched (UTF-8); empty for any other value.
        std::string_view utf8() const;

    private:
        friend class ListRows;
        enum class Kind : unsigned char { Null, Integer, Real, Bytes, Text, Variant };
        struct Cell {
            union {
                double real;
                qlonglong integer;
                struct {
                    unsigned at, size;
                } bytes;
                unsigned index;  // of a text or variant given
            };
            Kind kind;
            Cell() : integer(0), kind(Kind::Null) {}
        };
        Value() = default;
        Value(const ListRows* rows, const Cell& cell) : rows_(rows), cell_(cell) {}
        const ListRows* rows_ = nullptr;
        Cell cell_;
    };
    // The text of a column's value as shown.
    using Writer = std::function<QString(const Value&)>;

    ListRows() = default;
    explicit ListRows(int columns) : columns_(std::max(columns, 0)) {}

    int rowCount() const { return columns_ ? int((cells_.size() + size_t(columns_) - 1) / size_t(columns_)) : 0; }
    int columnCount() const { return columns_; }
    bool empty() const { return rowCount() == 0; }
    void reserve(int rows) { cells_.reserve(size_t(std::max(rows, 0)) * size_t(columns_)); }

    // A row is written cell by cell, in column order: the cell after the last column starts the
    // next row.
    // Column i of the query's current row, as the engine holds it.
    void add(const Query& q, int i);
    void addText(const QString& text);
    void addNumber(double value);
    void addInteger(qlonglong value);
    void addNull();
    void addVariant(const QVariant& value);  // a Null variant adds Null
    // Every column of the query's current row, in order (a list of as many columns).
    void addRow(const Query& q);
    // A row of texts: the first text is the row's own; a row wider than the list widens it.
    void addRow(const QStringList& texts);
    // Row `row` written anew from the query's current row (its key forgotten).
    void replaceRow(int row, const Query& q);

    // The rows of `more` after these (the columns and writers stay these rows', or are those of
    // `more` when there were no rows).
    void append(ListRows&& more);

    // A row's key, the value it is found by (a line's number in its slot); invalid when not set.
    void setKey(int row, const QVariant& key);
    QVariant key(int row) const;

    void setWriter(int column, Writer writer);
    const Writer* writer(int column) const;
    // The writers of every column at once (by column; an empty one leaves its column's values
    // as they are), shared with every list given them: a list read again and again makes its
    // writers once.
    using Writers = std::vector<Writer>;
    void setWriters(std::shared_ptr<const Writers> writers) { writers_ = std::move(writers); }
    static std::shared_ptr<const Writers> writers(std::initializer_list<std::pair<int, Writer>> columns);

    Value value(int row, int column) const;  // Null outside the rows or the columns
    // The text shown in a cell: a text given (addText, addRow of texts, setText) as it stands;
    // any other value through its column's writer, or as its own text.
    QString text(int row, int column) const;
    QStringList texts(int row) const;
    std::vector<QStringList> toStrings() const;
    // A cell's shown text replaced by a text given.
    void setText(int row, int column, const QString& text);
    // Makes the list `columns` wide (new cells Null, cut cells gone).
    void setColumnCount(int columns);
    // The rows in this order of their indexes (each index once).
    void reorder(const std::vector<int>& order);
    // The first `rows` rows kept, the rest gone.
    void truncate(int rows);
    void clear();

    // How a value shows that no writer turns into text (a real, a date of the server); installed
    // by the shared services, so that a list writes a number as every other list does.
    using PlainText = QString (*)(const QVariant&);
    static void setPlainText(PlainText text);

private:
    friend class Query;
    using Cell = Value::Cell;
    using Kind = Value::Kind;
    void push(const Cell& c);
    void addBytes(std::string_view utf8);
    void endRows();  // the last row filled to the width with Nulls
    int columns_ = 0;
    std::vector<Cell> cells_;  // row after row
    std::string bytes_;
    std::vector<QString> texts_;
    std::vector<QVariant> variants_;
    std::vector<QVariant> keys_;
    // Per column, the last text made of fetched bytes (where the bytes lie, and the text).
    struct Shown {
        unsigned at = 0, size = 0;
        QString text;
        bool made = false;
    };
    mutable std::vector<Shown> shown_;
    std::shared_ptr<const Writers> writers_;
};

}  // namespace platform
