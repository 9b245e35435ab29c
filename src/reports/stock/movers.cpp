/*
 * Turns one SQL pass over the products and their sales into a grid of texts, and pairs that grid
 * with a text layout to write the report. products() builds and runs the statement and hands each
 * row to a callback; the four report functions filter, total and format the rows there, and
 * moversGrid() picks among them. moversLayout() addresses cells by their position in those grid
 * rows, so a report's body rows, totals row and layout have to change together. No results are
 * kept between calls: the request and the connection come in as arguments.
 */
#include "reports/stock/movers.h"

#include <cmath>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "platform/literals.h"
#include "printing/bills/frame.h"
#include "reports/kit/periods.h"

using platform::Condition;
using platform::Connection;
using platform::Params;

namespace reports::stock {

namespace {

using platform::literals::s;
QString two(double v) { return AccLib::FixedNumber(v, 2); }
QString txt(const QVariant& v) { return AccLib::NullToStr(v); }

const QString SI = printing::bills::SI, DC2 = printing::bills::DC2;

// `column` is the position in the grid row whose text fills the cell. Position 0 holds the line
// kind, so the layouts count from 1.
TextCell col(int column, int width, bool right = false, int cut = -1) {
    return {.column = column, .cut = cut, .width = width, .right = right};
}

// The condensed rule of the detail reports.
TextRule condensedRule() {
    TextRule r;
    r.width = 100;
    r.prefix = SI;
    r.suffix = DC2;
    return r;
}

// Headings of the detail reports: item name, batch, then six figures of 10.
std::vector<TextCell> detailHeadings() {
    return {col(1, 25), col(2, 12), col(3, 10, true), col(4, 10, true), col(5, 10, true),
            col(6, 10, true), col(7, 10, true), col(8, 10, true)};
}

// Same order as detailHeadings(), after the empty line kind; a heading added here needs its cell
// there.
QStringList detailHeadingRow() {
    return {QString(), s("Item Name"), s("Batch"), s("MRP"), s("Sale Rate"), s("Pur Rate"), s("Sale Qty"), s("Rate"), s("Total")};
}

// The window's sale quantity and amount of every product, by item code, in one grouped pass over
// the kind-and-date index; the products in name order; `filterColumn` = the box's text when it
// is not blank; `batches`: every batch row of each product in stored order (dump detail), or its
// lowest-numbered one (fast-moving detail).
enum class Batches { None, First, Every };
// The fields of the statement's rows by position, in its select list's order. The rows are read
// as they come, each field only where the member needs it: at a hundred thousand products a
// record made per row, or a name looked up per field, costs more than the row.
enum Field { fICode, fIName, fLotNo, fSRate, fCurQty, fSoldQty, fSoldAmount, fBName, fBhno, fMrp, fBSRate, fBPRate, fNRate, fBCurQty, fBID };
// `each` gets the query standing on the current row, so it reads what it needs before it returns.
// The batch fields, from fBName (position 7) on, are in the select list only when `batches` is not
// None.
template <typename Each>
void products(Connection& c, const MoversRequest& r, const QString& filterColumn, Batches batches, Each each) {
    c.ensureOpen();
    const Condition window = periodCondition(s("s.VDate"), {windowStart(r.today, r.days), r.today});
    QString sql = s("SELECT p.Icode AS ICode, p.IName AS IName, p.LotNo AS LotNo, p.SRate AS SRate, p.CurQty AS CurQty, "
                    "t.Qty AS SoldQty, t.Amount AS SoldAmount");
    // The batch columns go after the first seven, so positions 0 to 6 mean the same in all four
    // reports.
    if (batches != Batches::None)
        sql += s(", b.IName AS BName, b.Bhno AS Bhno, b.Mrp AS Mrp, b.SRate AS BSRate, b.PRate AS BPRate, b.NRate AS NRate, "
                 "b.CurQty AS BCurQty, b.ID AS BID");
    // Grouped, met and ordered on keys the engine compares cheaply (every product is listed).
    const platform::Dialect& d = c.dialect();
    const QString lineKey = d.wholeTableKey(s("s.ICode")), itemKey = d.wholeTableKey(s("p.Icode"));
    // The sales are summed per item before the join, so several batch rows cannot multiply them.
    // The LEFT JOIN keeps products without a sale in the window; their sums are null and the
    // callbacks read them as 0.
    sql += s(" FROM PRODUCT p LEFT JOIN (SELECT ") + lineKey + s(" AS K, SUM(COALESCE(s.Qnty,0)) AS Qty, "
             "SUM(COALESCE(s.Qnty,0) * COALESCE(s.Rate,0)) AS Amount FROM SLD s WHERE s.Rec_Type = 'S' AND ") +
           window.sql + s(" GROUP BY ") + lineKey + s(") t ON t.K = ") + itemKey;
    // The lowest batch ID gives one row per product as long as IDs are unique, so
    // fastMovingDetail() can add the sold quantity without checking for a repeated item.
    if (batches == Batches::First)
        sql += s(" LEFT JOIN BATCH b ON b.ID = (SELECT MIN(f.ID) FROM BATCH f WHERE f.ICode = p.Icode)");
    else if (batches == Batches::Every)
        sql += s(" LEFT JOIN BATCH b ON b.ICode = p.Icode");
    // Parameters bind by position: the window's marks stand in the inner select, ahead of the
    // filter's in the outer WHERE, so its values come first.
    Params p = window.params;
    if (!r.filter.trimmed().isEmpty()) {
        // A column name cannot be a bound parameter, so it is put into the text; the callers pass
        // the fixed names IName and Company. The match is on the whole value, and the filter is
        // trimmed only for the blank test, not for the comparison.
        sql += QStringLiteral(" WHERE p.%1 = ?").arg(filterColumn);
        p.push_back(r.filter);
    }
    // The item key after the name keeps two products of the same name apart, so all batch rows of
    // one item come together. dumpStockDetail() relies on this to notice a new item.
    sql += s(" ORDER BY ") + d.wholeTableKey(s("p.IName")) + s(", ") + itemKey;
    if (batches == Batches::Every) sql += s(", b.ID");
    platform::Query q(c, sql, p);
    q.exec();
    while (q.next()) each(q);
}

bool meetsThreshold(const MoversRequest& r, double qty, double amount) {
    // The limit itself passes: with "5", a quantity of 5 is listed and 4.99 is not. A limit that
    // reads as 0 also lets through products with no sales.
    return r.byAmount ? amount >= AccLib::ReadNumber(r.amount) : qty >= AccLib::ReadNumber(r.quantity);
}

GridTexts fastMoving(Connection& c, const MoversRequest& r) {
    GridTexts g = {{QString(), s("Barcode"), s("ICODE"), s("Item Name"), s("Sale Qty"), s("Total")}};
    double totalQty = 0, totalAmount = 0;
    products(c, r, s("IName"), Batches::None, [&](const platform::Query& p) {
        const double qty = AccLib::NullToNum(p.value(fSoldQty)), amount = AccLib::NullToNum(p.value(fSoldAmount));
        if (meetsThreshold(r, qty, amount))
            g.push_back({QString(), txt(p.value(fLotNo)), txt(p.value(fICode)), txt(p.value(fIName)).left(44),
                         two(qty), two(amount)});
        // Added outside the test: the totals cover every product the filter lets through, listed
        // or not.
        totalQty += qty;
        totalAmount += amount;
    });
    g.push_back({QString(), QString(), QString(), QString(), two(totalQty), two(totalAmount)});
    return g;
}

GridTexts fastMovingDetail(Connection& c, const MoversRequest& r) {
    GridTexts g = {detailHeadingRow()};
    double totalQty = 0, totalValue = 0;
    products(c, r, s("IName"), Batches::First, [&](const platform::Query& p) {
        const double qty = AccLib::NullToNum(p.value(fSoldQty)), amount = AccLib::NullToNum(p.value(fSoldAmount));
        // Added before the early return, so the quantity total also covers products below the
        // limit or without a batch; the value total further down takes only the listed lines.
        totalQty += qty;
        if (!meetsThreshold(r, qty, amount) || p.value(fBID).isNull()) return;
        const double value = AccLib::NullToNum(p.value(fNRate)) * qty;
        // The name is cut to 24 and the batch to 11, one less than their columns of 25 and 12,
        // which leaves a blank between neighbours.
        g.push_back({QString(), txt(p.value(fBName)).left(24), txt(p.value(fBhno)).left(11), two(AccLib::NullToNum(p.value(fMrp))),
                     two(AccLib::NullToNum(p.value(fBSRate))), two(AccLib::NullToNum(p.value(fBPRate))), two(qty), two(AccLib::NullToNum(p.value(fNRate))),
                     two(value)});
        totalValue += value;
    });
    g.push_back({QString(), QString(), QString(), two(totalQty), two(totalValue)});
    return g;
}

// Unsold: the window's sale quantity below 1.
bool unsold(const platform::Query& p) { return AccLib::NullToNum(p.value(fSoldQty)) < 1; }

GridTexts dumpStock(Connection& c, const MoversRequest& r) {
    GridTexts g = {{QString(), s("Item Name"), s("Sale Qty"), s("Rate"), s("Total")}};
    double totalStock = 0, totalValue = 0;
    products(c, r, s("Company"), Batches::None, [&](const platform::Query& p) {
        if (!unsold(p)) return;
        const double stock = AccLib::NullToNum(p.value(fCurQty)), rate = AccLib::NullToNum(p.value(fSRate)), value = stock * rate;
        // With nilStock off, a product at 0 or below is not listed, but it still goes into the
        // totals below.
        if (r.nilStock || stock > 0) g.push_back({QString(), txt(p.value(fIName)).left(37), two(stock), two(rate), two(value)});
        totalStock += stock;
        totalValue += value;
    });
    g.push_back({QString(), QString(), two(totalStock), two(totalValue)});
    return g;
}

GridTexts dumpStockDetail(Connection& c, const MoversRequest& r) {
    GridTexts g = {detailHeadingRow()};
    double totalStock = 0, totalValue = 0;
    QString current;  // the item whose rows are being read (one row per batch)
    // `current` starts empty and would equal an empty item code, so the flag makes the first row
    // count as a new item whatever its code is.
    bool first = true;
    products(c, r, s("Company"), Batches::Every, [&](const platform::Query& p) {
        const QString code = txt(p.value(fICode));
        const bool newItem = first || code != current;
        first = false;
        // Set before any return, so that skipped items are followed too.
        current = code;
        if (!unsold(p)) return;
        const double stock = AccLib::NullToNum(p.value(fCurQty));
        // The product's stock repeats on each of its batch rows: a stock of 10 with three batches
        // adds 10, not 30.
        if (newItem) totalStock += stock;
        if (!(r.nilStock || stock > 0) || p.value(fBID).isNull()) return;
        if (newItem) {
            // The first cell picks the layout of the line: "name" must match the key in
            // moversLayout()'s `kinds`.
            g.push_back({s("name"), txt(p.value(fBName)).left(51)});
            if (!r.nilStock) g.push_back({s("=")});
        }
        // The value is the batch's own quantity at its NRate, while the stock total comes from the
        // product's CurQty.
        const double value = AccLib::NullToNum(p.value(fNRate)) * AccLib::NullToNum(p.value(fBCurQty));
        g.push_back({QString(), txt(p.value(fBhno)).left(11), two(AccLib::NullToNum(p.value(fMrp))), two(AccLib::NullToNum(p.value(fBSRate))),
                     two(AccLib::NullToNum(p.value(fBPRate))), two(AccLib::NullToNum(p.value(fBCurQty))), two(AccLib::NullToNum(p.value(fNRate))), two(value)});
        totalValue += value;
    });
    g.push_back({QString(), QString(), QString(), two(totalStock), two(totalValue)});
    return g;
}

}  // namespace

QDate windowStart(const QDate& today, const QString& days) {
    // Rounds down, also below zero: 7.5 goes back 7 days, and -1.5 becomes -2, which puts the
    // start two days after today.
    return today.addDays(-qint64(std::floor(AccLib::ReadNumber(days))));
}

TextLayout moversLayout(Movers m) {
    TextLayout l;
    l.moversFrame = true;
    const bool fast = m == Movers::FastMoving || m == Movers::FastMovingDetail;
    l.windowLabel = fast ? s("Sold Since Last Days   :") : s("Not Sold Since Last Days   :");
    l.title = fast ? s("Fast Moving Product") : s("Dump Stock  Report");
    l.centreWidth = m == Movers::FastMoving ? 97 : 77;
    switch (m) {
        case Movers::FastMoving:
            l.rule.width = 97;
            l.line.cells = {col(1, 15), col(2, 12), col(3, 45), col(4, 12, true), col(5, 12, true)};
            // 24 + 48 = 72 is the width of the first three body columns (15 + 12 + 45), so the
            // sums stand under Sale Qty and Total.
            l.totals =
                TextLine{.cells = {literal(QString(), 24), literal(s("TOTAL :="), 48), col(4, 12, true), col(5, 12, true)}};
            break;
        case Movers::FastMovingDetail:
            l.rule = condensedRule();
            l.heading = TextLine{.cells = detailHeadings(), .prefix = SI};
            l.line = TextLine{.cells = detailHeadings(), .prefix = SI, .suffix = DC2};
            // Columns 3 and 4 are positions in the shorter totals row, not MRP and Sale Rate. In
            // characters, SI not counted, 47 + 14 + 16 = 77 and 20 more make 97, where Sale Qty
            // and Total end in the body line.
            l.totals = TextLine{
                .cells = {literal(QString(), 47), literal(SI), literal(s("TOTAL :="), 14), col(3, 16, true), col(4, 20, true)},
                .suffix = DC2};
            l.pageBreaks = true;
            break;
        case Movers::DumpStock:
            l.rule.width = 77;
            l.line.cells = {col(1, 38), col(2, 12, true), col(3, 12, true), col(4, 12, true)};
            // 24 + 14 = 38 is the name's width, and the value's 24 spans Rate and Total (12 + 12),
            // so it ends under Total.
            l.totals =
                TextLine{.cells = {literal(QString(), 24), literal(s("TOTAL :="), 14), col(2, 12, true), col(3, 24, true)}};
            l.pageBreaks = true;
            break;
        case Movers::DumpStockDetail:
            l.rule = condensedRule();
            l.heading = TextLine{.cells = detailHeadings(), .prefix = SI};
            // The batch lines stand where the system puts them: from the margin, under no heading.
            l.line = TextLine{.cells = {col(1, 12), col(2, 10, true), col(3, 10, true), col(4, 10, true), col(5, 10, true),
                                        col(6, 10, true), col(7, 10, true)},
                              .prefix = SI,
                              .suffix = DC2};
            l.kinds[s("name")] = TextLine{.cells = {col(1, 60)}};
            l.totals = TextLine{
                .cells = {literal(QString(), 47), literal(SI), literal(s("TOTAL :="), 14), col(3, 16, true), col(4, 20, true)},
                .suffix = DC2};
            break;
    }
    return l;
}

GridTexts moversGrid(Connection& c, Movers m, const MoversRequest& r) {
    switch (m) {
        case Movers::FastMoving: return fastMoving(c, r);
        case Movers::FastMovingDetail: return fastMovingDetail(c, r);
        case Movers::DumpStock: return dumpStock(c, r);
        case Movers::DumpStockDetail: return dumpStockDetail(c, r);
    }
    // Reached only by a value outside the enum; the grid then has not even a heading row.
    return {};
}

void writeMoversReport(Connection& c, Movers m, const MoversRequest& r, int& margin, const QString& company,
                       const QString& address) {
    // Grid and layout are taken for the same `m`, since the layout's positions fit only that
    // member's rows.
    const GridTexts grid = moversGrid(c, m, r);
    TextHead head;
    head.company = company;
    head.address = address;
    head.days = r.days;
    head.filter = r.filter;
    writeTextReport(moversLayout(m), grid, margin, head);
}

}  // namespace reports::stock
