#pragma once
// One list per form binds each entry control to a column of its record, with how the value
// shows and is read back; the same list fills the controls from a row, reads them into a row and
// clears them. Text boxes take at most their column's declared width.
#include <QString>
#include <initializer_list>
#include <vector>

#include "platform/rows.h"

class QWidget;

namespace platform {

enum class FieldKind {
    Text,    // as typed
    Upper,   // read back in capitals
    Trimmed, // read back without blanks at either end
    Number,  // read as a number ("1,000" is 1000; empty is 0); shown in `format` when given
    Check,   // a check box: 1 ticked, 0 not
    Formatted,  // a number the box holds as its `format` text ("1234.50", masked boxes too); read as Number
};

struct Field {
    QWidget* control = nullptr;
    QString column;
    FieldKind kind = FieldKind::Text;
    QString format = {};  // display format of a number ("#0.00"); empty: the plain number
    int width = -1;       // characters a text takes; -1: the column's declared width, 0: unlimited
    bool keep = false;    // keeps its value when the map clears (a choice carried to the next record)
};

class FieldMap {
public:
    FieldMap() = default;
    // `table`: the table whose declaration gives the widths of the text columns.
    FieldMap(QString table, std::initializer_list<Field> fields);

    // Sets each control from the row's column (a column the row lacks empties the control).
    void fill(const Row& row) const;
    // The controls' values by column.
    Row read() const;
    // Empties every control but those marked `keep` (text ""; check boxes unticked), each
    // running its change handling.
    void clear() const;
    // Whether every control that clear() empties is empty: nothing of a record is on the screen.
    bool blank() const;
    // The controls, in list order.
    std::vector<QWidget*> controls() const;
    QWidget* control(const QString& column) const;
    const std::vector<Field>& fields() const { return fields_; }
    const QString& table() const { return table_; }

    // The number reader the Number fields use (the shared routine that reads "1,000" as 1000);
    // installed once by the shared services.
    using NumberReader = double (*)(const QString&);
    static void setNumberReader(NumberReader reader);
    static double readNumber(const QString& text);

private:
    QString table_;
    std::vector<Field> fields_;
};

// The text a number shows in a field of that format.
QString numberText(double value, const QString& format);

}  // namespace platform
