#pragma once
// Sale, purchase and return values over a period: one row per product, or one row per day with
// a purchase and a sale column per category or per maker. A line's value is its total after the
// line discount, the bill's discount (from the header of its kind, found by bill number) and the
// further discount, with its tax rate added on top; a line without its header or tax row, or
// with an empty figure, is worth nothing. One statement for each level.
#include <QDate>
#include <QString>
#include <memory>

#include "platform/db.h"
#include "reports/kit/definition.h"

namespace reports::stock {

struct ValueQuery {
    QDate from, upto;  // both days in
    QString filter;    // products: start of name, category or maker; groups: start of the name
};

// "Please Select maximum 31 day period" holds when Upto is more than 31 days after From.
bool periodTooLong(const QDate& from, const QDate& upto);

// The product level's twelve columns (column 0 hidden) and its totals row: the sums of the shown
// texts of columns 5 to 10 in plain form, none when no product is listed; in (255, 255, 100),
// bold, size 10, as the day levels' totals row.
Definition productValueDefinition();

// Products with values above 0 in the period, by name: code, name, category, maker, an empty
// "OPQTY", purchase, purchase return, sale, sale return ("#0.00"), an empty "CLOSING". Read whole.
std::shared_ptr<Fill> Stock_Detail_Level1(platform::Connection& c, const ValueQuery& q);

enum class ValueGroup { Category, Company };
// The grid's headings: "DATE", "DAYS" and each group's name over its purchase column; its first
// line the "PURCHASE" and "SALE" captions; then a line per day from From to Upto ("DD-MMM-YYYY",
// the weekday), each group's net purchase and net sale ("#0.00", empty when 0); then the totals
// row (columns 3 on, the shown texts summed, plain). 2n + 4 columns for n groups, 12 without any.
// Read whole.
std::shared_ptr<Fill> groupValues(platform::Connection& c, const ValueQuery& q, ValueGroup by);
inline std::shared_ptr<Fill> Stock_Detail_Category(platform::Connection& c, const ValueQuery& q) {
    return groupValues(c, q, ValueGroup::Category);
}
inline std::shared_ptr<Fill> Stock_Detail_Company(platform::Connection& c, const ValueQuery& q) {
    return groupValues(c, q, ValueGroup::Company);
}

}  // namespace reports::stock
