#pragma once
// Rows of one statement in key order, a page at a time, so that a list of a million rows shows
// its first page at once. Each page is its own short statement that continues after the last
// key read; a condition of several parts joined with OR is read part by part, each part through
// its own index, and the parts merged. Rows with a NULL key come first, all in one page.
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db.h"

namespace picker {

// One column of a keyset order, ascending: its expression, and whether it may hold a Null, which
// the order puts after every value (as the server orders them).
struct KeyColumn {
    QString sql;
    bool nullable = false;
};
// The rows after the key `last` (a value for each column) in the order of `key`: for some
// column, the columns before it equal to the last row's and it after the last row's. Columns
// that hold no Null compare as one row of values, which the key's index answers at once.
platform::Condition keysetAfter(const std::vector<KeyColumn>& key, const platform::Params& last);

class KeysetPages {
public:
    // `select` is a statement without WHERE ("SELECT * FROM SALE"); `keys` the order (rows with
    // equal keys are never split between pages); `parts` the OR-ed parts of the condition (none:
    // every row).
    KeysetPages(platform::Connection& c, QString select, QStringList keys, std::vector<platform::Condition> parts);
    // `select` with values of its own (the select list's placeholders, before any of the WHERE).
    KeysetPages(platform::Connection& c, platform::Condition select, QStringList keys, std::vector<platform::Condition> parts);
    // About n more rows; none once every row has been read.
    std::vector<QSqlRecord> next(int n);
    // The same rows by position, without a record each (a list read a page per keystroke).
    std::vector<platform::ResultRow> nextRows(int n);

private:
    std::vector<platform::ResultRow> run(const QString& extra, const platform::Params& extraParams, int limit);
    std::vector<platform::ResultRow> window(const QString& range, const platform::Params& p, int n);
    bool walkFirst();
    static constexpr int kWindowFactor = 50;
    static constexpr int kDense = 1000;
    int walk_ = -1;
    platform::Connection& c_;
    QString select_;
    platform::Params selectParams_;
    QStringList keys_;
    std::vector<platform::Condition> parts_;
    int phase_ = 0;
    bool started_ = false;
    platform::Params last_;
};

}  // namespace picker
