#pragma once
// The rows of one ordered statement read a page at a time, each cell by position off the
// statement (no record, no variant where the engine gives a text or a number), the statement
// kept open between pages: the register's long lists.
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db.h"
#include "reports/kit/definition.h"

namespace reports::registers {

// One row of the statement, read as a mapper reads it.
class RowAt {
public:
    explicit RowAt(const platform::Query& q, std::array<platform::TextPool, 8>& pools) : q_(q), pools_(pools) {}
    QString text(int i) const;           // Null as empty
    std::optional<double> figure(int i) const;  // none for Null
    double number(int i) const { return figure(i).value_or(0); }
    bool isNull(int i) const;
    QVariant value(int i) const { return q_.value(i); }
    // A date as "DD-MMM-YYYY" (a stored date, or ISO text); empty for Null or a non-date.
    QString longDate(int i) const;
private:
    const platform::Query& q_;
    std::array<platform::TextPool, 8>& pools_;
};

using RowMapper = std::function<Line(const RowAt&)>;

// The fill's lines: `sql` run when the first page is asked for, `map` making each row's line.
Fill::Lines streamedLines(platform::Connection& c, QString sql, platform::Params params, RowMapper map);

}  // namespace reports::registers
