/*
 * Builds the stock search's lists, its total and its recalculation from one StockQuery. The typed
 * text becomes a set of prefix conditions, which the page functions pass as separate parts to
 * KeysetPages; NamePages wraps that reader and turns each record into thirteen cells through the
 * function it is given. The total and the recalculation join the same parts with OR into one
 * condition, so they cover what the list shows. Cells and column tables are matched by position
 * alone, so a change in one needs the same change in the other.
 */
#include "picker/stocksearch.h"

#include <QSqlRecord>

#include "core/numberformat.h"
#include "picker/documents.h"
#include "picker/pages.h"
#include "platform/literals.h"
#include "posting/stock.h"

using platform::Condition;
using platform::Connection;
using platform::Params;

namespace picker {

namespace {

using platform::literals::s;

// Values are appended in the order of the bracketed parts, because the placeholders are filled by
// position. Parts "a = ?" and "b = ?" give "(a = ?) OR (b = ?)" with a's values first; no parts
// give a condition that every row meets.
Condition orOf(const std::vector<Condition>& parts) {
    Condition out;
    QStringList sql;
    for (const Condition& c : parts) {
        sql << QLatin1Char('(') + c.sql + QLatin1Char(')');
        out.params.insert(out.params.end(), c.params.begin(), c.params.end());
    }
    out.sql = sql.isEmpty() ? s("1=1") : sql.join(s(" OR "));
    return out;
}

// The OR-ed parts of the item-wise condition; none: every product (an empty box).
std::vector<Condition> itemParts(Connection& c, const StockQuery& q) {
    const platform::Dialect& d = c.dialect();
    const QString t = q.text.trimmed();
    // The test is on the untrimmed text, so a box of blanks is still a filter: it gets no code or
    // name part, but is matched as typed against IGroup and Company.
    if (q.text.isEmpty()) return {};
    std::vector<Condition> parts;
    if (!t.isEmpty()) parts.push_back(d.startsWithText(q.by == StockBy::Code ? s("ICode") : s("IName"), t));
    parts.push_back(d.startsWithText(s("IGroup"), q.text));
    parts.push_back(d.startsWithText(s("Company"), q.text));
    return parts;
}

std::vector<Condition> batchParts(Connection& c, const StockQuery& q) {
    const platform::Dialect& d = c.dialect();
    const QString t = q.text.trimmed();
    // Unlike the item-wise parts, blanks count as an empty box here, and each column is matched
    // against the trimmed text.
    if (t.isEmpty()) return {};
    return {d.startsWithText(q.by == StockBy::Code ? s("ICode") : s("IName"), t), d.startsWithText(s("Company"), t),
            d.startsWithText(s("Style"), t)};
}

Condition itemCondition(Connection& c, const StockQuery& q) { return orOf(itemParts(c, q)); }
Condition batchCondition(Connection& c, const StockQuery& q) { return orOf(batchParts(c, q)); }

QString fixed(const QVariant& v, const char* pattern) {
    if (v.isNull() || !v.isValid()) return {};
    return AccLib::FormatNumber(v.toDouble(), s(pattern));
}
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

QStringList itemCells(const QSqlRecord& r) {
    // CQTY is Null for a product without batches, as a sum over no rows is. Its quantity cell is
    // then empty, but the value cell counts it as 0; only a missing PRATE leaves the value cell
    // empty.
    const QVariant cq = r.value(s("CQTY")), pr = r.value(s("PRATE"));
    return {plainText(r.value(s("ICODE"))),  plainText(r.value(s("INAME"))), plainText(r.value(s("IGROUP"))),
            plainText(r.value(s("MinQty"))), plainText(r.value(s("MaxQty"))), fixed(cq, "#0.000"),
            fixed(r.value(s("SRATE")), "#0.00"), fixed(pr, "#0.00"),
            pr.isNull() ? QString() : AccLib::FormatNumber(num(cq) * num(pr), s("#0.00")),
            plainText(r.value(s("COMPANY"))), plainText(r.value(s("LOTNO"))), QString(), QString()};
}

QStringList batchCells(const QSqlRecord& r, StockRate rate) {
    const QVariant cq = r.value(s("CurQty")), pr = r.value(s("PRate")), ar = r.value(s("AvgRate"));
    const double factor = rate == StockRate::Purchase ? num(pr) : num(ar);
    return {plainText(r.value(s("BHNO"))),   plainText(r.value(s("IName"))), fixed(cq, "#0.00"),
            fixed(r.value(s("MRP")), "#0.00"), fixed(r.value(s("SRate")), "#0.00"), fixed(pr, "#0.00"),
            fixed(r.value(s("NRate")), "#0.00"), fixed(ar, "#0.00"),
            pr.isNull() ? QString() : AccLib::FormatNumber(num(cq) * factor, s("#0.00")),
            plainText(r.value(s("PCode"))), plainText(r.value(s("Lotno"))), plainText(r.value(s("Company"))),
            plainText(r.value(s("Style")))};
}

// Rows in name order a page at a time, keyed by the name and the row's key.
class NamePages : public StockPages {
public:
    // KeysetPages keeps a reference to the connection, so the connection must outlive these pages.
    NamePages(Connection& c, const QString& select, QStringList keys, std::vector<Condition> parts,
              std::function<QStringList(const QSqlRecord&)> cells)
        : pages_(c, select, std::move(keys), std::move(parts)), cells_(std::move(cells)) {}
    std::vector<QStringList> next(int n) override {
        std::vector<QStringList> out;
        for (const QSqlRecord& r : pages_.next(n)) out.push_back(cells_(r));
        return out;
    }
private:
    KeysetPages pages_;
    std::function<QStringList(const QSqlRecord&)> cells_;
};

StockColumn col(const char* h, int w, bool right, bool number = false) { return {s(h), w, right, number}; }

}  // namespace

const std::vector<StockColumn>& itemStockColumns() {
    static const std::vector<StockColumn> cols = {
        col("Code", 1200, false),          col("Name", 3800, false),          col("Category", 2000, false),
        col("Min Qty", 1200, true, true),  col("Max Qty", 1200, true, true),  col("Cur Qty", 1200, true, true),
        col("SRate", 1200, true, true),    col("PRate", 1200, true, true),    col("Values", 1200, true, true),
        col("Company", 2200, false),       col("LOTNO", -1, false),           col("", -1, false),
        col("", -1, false)};
    return cols;
}

const std::vector<StockColumn>& batchStockColumns() {
    static const std::vector<StockColumn> cols = {
        col("Batch", 1000, false),        col("Name", 4000, false),         col("Cur Qty", 1000, false, true),
        col("MRP", 1300, true, true),     col("SRate", 1300, true, true),   col("PRate", 1300, true, true),
        col("Net Rate", 1300, true, true), col("Avg Rate", 1300, true, true), col("Values", 1300, true, true),
        col("ACNo", 1300, false),         col("LotNo", 1300, false),        col("Company", 1300, false),
        col("Style", 1300, false)};
    return cols;
}

std::shared_ptr<StockPages> itemStockPages(Connection& c, const StockQuery& q) {
    // The subquery has to stay in the select list, ahead of the outer FROM: KeysetPages takes the
    // text from the last " FROM " on as the table to count and walk.
    const QString select = s("SELECT LOTNO, ICODE, INAME, IGROUP, COMPANY, SRATE, PRATE, MinQty, MaxQty, "
                             "(SELECT SUM(b.CURQTY) FROM BATCH b WHERE b.ICODE = PRODUCT.ICODE) AS CQTY FROM PRODUCT");
    return std::make_shared<NamePages>(c, select, QStringList{s("IName"), s("ICode")}, itemParts(c, q), itemCells);
}

std::shared_ptr<StockPages> batchStockPages(Connection& c, const StockQuery& q) {
    // Copied out of the query so that the cell function, which runs for later pages too, does not
    // refer to a q that may be gone by then.
    const StockRate rate = q.rate;
    return std::make_shared<NamePages>(c, s("SELECT * FROM BATCH"), QStringList{s("IName"), s("ICode"), s("Bhno")},
                                       batchParts(c, q), [rate](const QSqlRecord& r) { return batchCells(r, rate); });
}

double batchStockValue(Connection& c, const StockQuery& q) {
    const Condition w = batchCondition(c, q);
    // The sum uses PRate whatever q.rate says. It is Null when no batch matches, which the return
    // turns into 0.
    const QVariant v = platform::scalar(
        c, s("SELECT SUM(COALESCE(CurQty,0) * COALESCE(PRate,0)) FROM BATCH WHERE ") + w.sql, w.params);
    return v.isNull() ? 0.0 : v.toDouble();
}

QString totalTitle(double total) { return s("Total Stock Values : ") + AccLib::FormatNumber(total, s("#0.00")); }

Condition listedBatches(Connection& c, const StockQuery& q, bool batchWise) {
    if (batchWise) return batchCondition(c, q);
    // The item conditions name columns of PRODUCT, so they go into a subquery and BATCH is tied to
    // it by ICode.
    const Condition items = itemCondition(c, q);
    return {s("ICode IN (SELECT ICode FROM PRODUCT WHERE ") + items.sql + QLatin1Char(')'), items.params};
}

void recomputeListed(Connection& c, const StockQuery& q, bool batchWise) {
    c.ensureOpen();
    modTime::RecalcBatchStockWhere(listedBatches(c, q, batchWise), c);
}

void UpdateBatchStock(Connection& c, const std::function<void(int, int)>& progress) {
    c.ensureOpen();
    const int count = platform::scalar(c, s("SELECT COUNT(*) FROM BATCH")).toInt();
    // An empty table still needs a maximum above 0 for the progress display. With 500 batches the
    // calls are (0, 500), (500, 500), (0, 500); with none, (0, 2) three times. Nothing is reported
    // while the recalculation itself runs.
    const int maximum = count > 0 ? count : 2;
    if (progress) progress(0, maximum);
    modTime::RecalcAllBatchStock(c);
    if (progress) progress(count > 0 ? maximum : 0, maximum);
    if (progress) progress(0, maximum);
}

}  // namespace picker
