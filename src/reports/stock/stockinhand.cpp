#include "reports/stock/stockinhand.h"

#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "picker/pages.h"
#include "picker/stocksearch.h"
#include "platform/literals.h"
#include "platform/rows.h"
#include "posting/stock.h"

using platform::Connection;

namespace reports::stock {

namespace {

using platform::literals::s;
using platform::literals::text;
using platform::literals::num;
constexpr int L = platform::flex::LeftCenter;

// A batch's line: its stock and its values at the two rates (an empty rate is worth nothing),
// each value with the figure its text reads back as, which the totals add.
Line batchLine(const QString& bhno, const QString& icode, const QString& iname, double qty, const QVariant& prate,
               const QVariant& srate) {
    const double cost = qty * num(prate), selling = qty * num(srate);
    Line l;
    l.cells.reserve(7);
    l.cells << QString() << bhno << icode << iname << AccLib::PlainNumber(qty) << AccLib::FixedNumber(cost, 2)
            << AccLib::FixedNumber(selling, 2);
    l.values[5] = AccLib::ShownValue(cost, l.cells[5]);
    l.values[6] = AccLib::ShownValue(selling, l.cells[6]);
    return l;
}

// Every batch in name order a page at a time, each with its stock as on the date (one look into
// its own lines by the batch's index); the batches at 0 are left out.
platform::Condition asOnSelect(const platform::Dialect& d, const QDate& upto) {
    const platform::Condition move = modTime::stockMoveOnOrBefore(d, upto);
    return {s("SELECT Bhno, ICode, IName, PRate, SRate, COALESCE(OpQty,0) + COALESCE((SELECT SUM(") + move.sql +
                s(") FROM SLD s WHERE s.ICode = BATCH.ICode AND s.BhNo = BATCH.Bhno),0) AS STK FROM BATCH"),
            move.params};
}

}  // namespace

Definition stockInHandDefinition(bool asOn) {
    Definition d;
    d.caption = s("Stock In Hand");
    d.cols = asOn ? 10 : 7;
    d.columns = {{0, {QString(), 1}},
                 {1, {s("Batch"), 1500, L}},
                 {2, {s("ICode"), 1500, L}},
                 {3, {s("IName"), asOn ? 5000 : 4500, L}},
                 {4, {asOn ? s("Stock in Hand") : s("Stock In Hand"), asOn ? 1000 : 1500}},
                 {5, {s("Total Cost Amt"), 2100}},
                 {6, {s("Total Selling Amt"), 2100}}};
    d.labelColumn = 3;
    d.label = s("Total :");
    d.totals = {{5, TotalOf::ShownTexts, Format::Fixed2}, {6, TotalOf::ShownTexts, Format::Fixed2}};
    d.totalsStyle.back = platform::rgb(100, 600, 300);
    d.totalsStyle.bold = true;
    d.totalsStyle.italic = true;
    d.styleFrom = 1;
    d.styleTo = 6;
    return d;
}

std::shared_ptr<Fill> stockInHandFill(Connection& c, const QString& search) {
    c.ensureOpen();
    platform::Condition part{s("CurQty > 0"), {}};
    if (!search.trimmed().isEmpty()) {
        const platform::Condition name = c.dialect().startsWithText(s("IName"), search);
        part = {name.sql + s(" AND CurQty > 0"), name.params};
    }
    auto pages = std::make_shared<picker::KeysetPages>(c, s("SELECT Bhno, ICode, IName, CurQty, PRate, SRate FROM BATCH"),
                                                       QStringList{s("IName"), s("ICode"), s("Bhno")},
                                                       std::vector<platform::Condition>{part});
    return std::make_shared<Fill>(stockInHandDefinition(false), Fill::Lines([pages](int n) {
        const std::vector<platform::ResultRow> rows = pages->nextRows(n);
        std::vector<Line> out;
        out.reserve(rows.size());
        const auto [bhno, icode, iname, curQty, pRate, sRate] =
            platform::columnPositions(rows, "Bhno", "ICode", "IName", "CurQty", "PRate", "SRate");
        for (const platform::ResultRow& r : rows)
            out.push_back(batchLine(text(r.value(bhno)), text(r.value(icode)), text(r.value(iname)), num(r.value(curQty)),
                                    r.value(pRate), r.value(sRate)));
        return out;
    }));
}

std::shared_ptr<Fill> stockAsOnFill(Connection& c, const QDate& upto) {
    c.ensureOpen();
    auto pages = std::make_shared<picker::KeysetPages>(c, asOnSelect(c.dialect(), upto),
                                                       QStringList{s("IName"), s("ICode"), s("Bhno")},
                                                       std::vector<platform::Condition>{});
    return std::make_shared<Fill>(stockInHandDefinition(true), Fill::Lines([pages](int n) {
        std::vector<Line> out;
        while (int(out.size()) < n) {
            const std::vector<QSqlRecord> page = pages->next(n);
            if (page.empty()) break;
            const auto [bhno, icode, iname, pRate, sRate, stk] =
                platform::columnPositions(page, "Bhno", "ICode", "IName", "PRate", "SRate", "STK");
            for (const QSqlRecord& r : page) {
                const double qty = num(r.value(stk));
                if (qty == 0) continue;
                out.push_back(batchLine(text(r.value(bhno)), text(r.value(icode)), text(r.value(iname)), qty, r.value(pRate),
                                        r.value(sRate)));
            }
        }
        return out;
    }));
}

int asOnProgressMaximum(Connection& c) {
    c.ensureOpen();
    const int n = platform::scalar(c, s("SELECT COUNT(*) FROM BATCH")).toInt();
    return n > 0 ? n : 2;
}

void refreshAllStock(Connection& c, const std::function<void(int, int)>& progress) {
    c.ensureOpen();
    platform::Transaction tx(c);
    // Every batch's figures are computed again from its lines: no save may lock or write a batch until this
    // transaction ends, and one that holds its batches already is waited for (its items follow
    // its batches, as in every save, so nobody waits in a circle). The items' stock is summed
    // from batches nobody else can change meanwhile.
    const QString lock = c.dialect().tableWriteLock(s("BATCH"));
    if (!lock.isEmpty()) platform::execute(c, lock);
    picker::UpdateBatchStock(c, progress);
    tx.commit();
}

QString asOnPeriod(const QDate& shown) {
    return s("As On Date : ") + AccLib::DisplayDate(shown.isValid() ? shown : QDate::currentDate());
}

}  // namespace reports::stock
