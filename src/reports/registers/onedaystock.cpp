/*
 * Builds two item-quantity reports that share one column layout and one line builder. Each runs a
 * single grouped SELECT over the stock lines, with correlated subqueries for the figures of the
 * other kind, then turns each row into a line whose balance is worked out here and not in SQL.
 * They differ in what the current quantity means: the day's purchases in one, the stock carried
 * into the day in the other.
 */
#include "reports/registers/onedaystock.h"

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "platform/literals.h"
#include "platform/rows.h"
#include "posting/stock.h"

using platform::Condition;
using platform::Connection;

namespace reports::registers {

namespace {

using platform::literals::s;

Definition quantityDefinition(const QString& caption) {
    Definition d;
    d.caption = caption;
    d.cols = 7;
    d.columns[1] = {s("DATE"), -1, -1};
    d.columns[2] = {s("ICODE"), -1, platform::flex::LeftCenter};
    d.columns[3] = {s("INAME"), 4500, platform::flex::LeftCenter};
    d.columns[4] = {s("CUR QTY"), -1, -1};
    d.columns[5] = {s("SALE QTY"), -1, -1};
    d.columns[6] = {s("BAL QTY"), -1, -1};
    return d;
}

// The cell positions must agree with quantityDefinition, where column 0 has no heading and stays
// empty. The balance may go below zero: 3 current and 5 sold give -2.
Line quantityLine(const QString& date, const QVariant& code, const QVariant& name, double current, double sold) {
    Line l;
    l.cells = QStringList(7, QString());
    l.cells[1] = date;
    l.cells[2] = AccLib::NullToStr(code);
    l.cells[3] = AccLib::NullToStr(name);
    l.cells[4] = AccLib::PlainNumber(current);
    l.cells[5] = AccLib::PlainNumber(sold);
    l.cells[6] = AccLib::PlainNumber(current - sold);
    return l;
}

}  // namespace

std::shared_ptr<Fill> dailyPurchaseStock(Connection& c, const Period& period) {
    c.ensureOpen();
    const Condition in = periodCondition(s("p.VDate"), period);
    std::vector<Line> lines;
    // Sold is a subquery and not a join because a join would repeat the purchase lines: two
    // purchase lines and three sale lines of an item would count each purchase three times. A day
    // without sales gives Null, read as 0.
    const std::vector<platform::ResultRow> rows = platform::selectValues(
        c,
        QStringLiteral("SELECT p.VDate, p.ICode, p.IName, SUM(p.Qnty) AS Bought, (SELECT SUM(s.Qnty) FROM SLD s WHERE s.Rec_Type = 'S' "
                       "AND s.ICode = p.ICode AND s.VDate = p.VDate) AS Sold FROM SLD p WHERE p.Rec_Type = 'P' AND %1 "
                       "GROUP BY p.VDate, p.ICode, p.IName ORDER BY p.VDate, p.IName, p.ICode")
            .arg(in.sql),
        in.params);
    const auto [vDate, icode, iname, bought, sold] = platform::columnPositions(rows, "VDate", "ICode", "IName", "Bought", "Sold");
    for (const platform::ResultRow& r : rows)
        lines.push_back(quantityLine(formatValue(r.value(vDate), Format::LongDate), r.value(icode), r.value(iname),
                                     AccLib::NullToNum(r.value(bought)), AccLib::NullToNum(r.value(sold))));
    return std::make_shared<Fill>(quantityDefinition(kPurchaseStockReport), std::move(lines));
}

std::shared_ptr<Fill> dailySaleStock(Connection& c, const QDate& day) {
    c.ensureOpen();
    const Condition onDay = periodCondition(s("s.VDate"), {day, day});
    const Condition purchasedOnDay = periodCondition(s("p.VDate"), {day, day});
    // Stops at the previous day so that the day's own sales are not already taken off the stock:
    // for the 15th, movements up to the 14th count.
    const Condition before = modTime::stockLinesOnOrBefore(day.addDays(-1), s("m"));
    // Parameters bind by position, so they are joined in the order their conditions stand in the
    // statement: before, onDay, purchasedOnDay.
    platform::Params p = before.params;
    p.insert(p.end(), onDay.params.begin(), onDay.params.end());
    p.insert(p.end(), purchasedOnDay.params.begin(), purchasedOnDay.params.end());
    std::vector<Line> lines;
    // COALESCE keeps items with no purchase that day: their sum is Null, and Null = 0 would drop
    // the row.
    const std::vector<platform::ResultRow> rows = platform::selectValues(
        c,
        QStringLiteral("SELECT s.VDate, s.ICode, s.IName, SUM(s.Qnty) AS Sold, (SELECT SUM(b.OpQty) FROM BATCH b WHERE b.ICode = s.ICode) "
                       "AS Opening, (SELECT SUM(%1) FROM SLD m WHERE m.ICode = s.ICode AND %2) AS Moved FROM SLD s WHERE "
                       "s.Rec_Type = 'S' AND %3 AND COALESCE((SELECT SUM(p.Qnty) FROM SLD p WHERE p.Rec_Type = 'P' AND "
                       "p.ICode = s.ICode AND %4), 0) = 0 GROUP BY s.VDate, s.ICode, s.IName ORDER BY s.IName, s.ICode")
            .arg(modTime::stockMove(c.dialect(), s("m")), before.sql, onDay.sql, purchasedOnDay.sql),
        p);
    const auto [vDate, icode, iname, sold, opening, moved] =
        platform::columnPositions(rows, "VDate", "ICode", "IName", "Sold", "Opening", "Moved");
    // Stock before the day is the sum of the item's batch openings plus its net movement: 20 and
    // -5 give 15, and 4 sold leave 11. An item without batches or earlier movements starts from 0.
    for (const platform::ResultRow& r : rows)
        lines.push_back(quantityLine(AccLib::DisplayDate(r.value(vDate)), r.value(icode), r.value(iname),
                                     AccLib::NullToNum(r.value(opening)) + AccLib::NullToNum(r.value(moved)),
                                     AccLib::NullToNum(r.value(sold))));
    return std::make_shared<Fill>(quantityDefinition(kSaleStockReport), std::move(lines));
}

}  // namespace reports::registers
