#include "reports/registers/onedaystock.h"

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "posting/stock.h"

using platform::Condition;
using platform::Connection;

namespace reports::registers {

namespace {

QString s(const char* t) { return QString::fromLatin1(t); }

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

Line quantityLine(const QString& date, const platform::ResultRow& r, double current, double sold) {
    Line l;
    l.cells = QStringList(7, QString());
    l.cells[1] = date;
    l.cells[2] = AccLib::NullToStr(r.value(1));
    l.cells[3] = AccLib::NullToStr(r.value(2));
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
    for (const platform::ResultRow& r : platform::selectValues(
             c,
             QStringLiteral("SELECT p.VDate, p.ICode, p.IName, SUM(p.Qnty), (SELECT SUM(s.Qnty) FROM SLD s WHERE s.Rec_Type = 'S' "
                            "AND s.ICode = p.ICode AND s.VDate = p.VDate) FROM SLD p WHERE p.Rec_Type = 'P' AND %1 "
                            "GROUP BY p.VDate, p.ICode, p.IName ORDER BY p.VDate, p.IName, p.ICode")
                 .arg(in.sql),
             in.params))
        lines.push_back(quantityLine(formatValue(r.value(0), Format::LongDate), r, AccLib::NullToNum(r.value(3)),
                                     AccLib::NullToNum(r.value(4))));
    return std::make_shared<Fill>(quantityDefinition(kPurchaseStockReport), std::move(lines));
}

std::shared_ptr<Fill> dailySaleStock(Connection& c, const QDate& day) {
    c.ensureOpen();
    const Condition onDay = periodCondition(s("s.VDate"), {day, day});
    const Condition purchasedOnDay = periodCondition(s("p.VDate"), {day, day});
    const Condition before = modTime::stockLinesOnOrBefore(day.addDays(-1), s("m"));
    platform::Params p = before.params;
    p.insert(p.end(), onDay.params.begin(), onDay.params.end());
    p.insert(p.end(), purchasedOnDay.params.begin(), purchasedOnDay.params.end());
    std::vector<Line> lines;
    for (const platform::ResultRow& r : platform::selectValues(
             c,
             QStringLiteral("SELECT s.VDate, s.ICode, s.IName, SUM(s.Qnty), (SELECT SUM(b.OpQty) FROM BATCH b WHERE b.ICode = s.ICode), "
                            "(SELECT SUM(%1) FROM SLD m WHERE m.ICode = s.ICode AND %2) FROM SLD s WHERE s.Rec_Type = 'S' AND %3 "
                            "AND COALESCE((SELECT SUM(p.Qnty) FROM SLD p WHERE p.Rec_Type = 'P' AND p.ICode = s.ICode AND %4), 0) = 0 "
                            "GROUP BY s.VDate, s.ICode, s.IName ORDER BY s.IName, s.ICode")
                 .arg(modTime::stockMove(c.dialect(), s("m")), before.sql, onDay.sql, purchasedOnDay.sql),
             p))
        lines.push_back(quantityLine(AccLib::DisplayDate(r.value(0)), r,
                                     AccLib::NullToNum(r.value(4)) + AccLib::NullToNum(r.value(5)), AccLib::NullToNum(r.value(3))));
    return std::make_shared<Fill>(quantityDefinition(kSaleStockReport), std::move(lines));
}

}  // namespace reports::registers
