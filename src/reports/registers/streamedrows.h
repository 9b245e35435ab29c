#pragma once
// The rows of one ordered statement read a page at a time, each cell by position off the
// statement (no record, no variant where the engine gives a text or a number), the statement
// kept open between pages: the register's long lists. The positions are found from the columns'
// names once the statement has run, so that a select list in another order reads the same.
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db.h"
#include "reports/kit/definition.h"

namespace reports::registers {

// One row of the statement, read as a mapper reads it.
// What a stream keeps from row to row: the texts each column repeats, and what each column's
// stored texts were written as (a list in bill order comes back to the few days of its period).
struct StreamMemory {
    static constexpr int kColumns = 24;
    std::array<platform::TextPool, kColumns> pools;
    struct Written {
        QString (*write)(const QVariant&) = nullptr;
        QString last, lastShown;       // the stored text of the row before, what it was written as
        QHash<QString, QString> shown;  // by stored text
    };
    std::array<Written, kColumns> written;
};

class RowAt {
public:
    explicit RowAt(const platform::Query& q, StreamMemory& memory) : q_(q), memory_(memory) {}
    QString text(int i) const;           // Null as empty
    std::optional<double> figure(int i) const;  // none for Null
    double number(int i) const { return figure(i).value_or(0); }
    bool isNull(int i) const;
    QVariant value(int i) const { return q_.value(i); }
    // A date as "DD-MMM-YYYY" (a stored date, or ISO text); empty for Null or a non-date.
    QString longDate(int i) const;
    // A cell written by `write` from the column's text, the last one's writing kept.
    QString written(int i, QString (*write)(const QVariant&)) const;
private:
    const platform::Query& q_;
    StreamMemory& memory_;
};

// Where the columns a mapper reads stand in the statement's rows, in the order it named them.
using Positions = std::vector<int>;
using RowMapper = std::function<Line(const RowAt&, const Positions& at)>;

// The fill's lines: `sql` run when the first page is asked for, the places of `columns` found
// from their names once it has run, `map` making each row's line reading by those places.
Fill::Lines streamedLines(platform::Connection& c, QString sql, platform::Params params, QStringList columns, RowMapper map);

}  // namespace reports::registers
