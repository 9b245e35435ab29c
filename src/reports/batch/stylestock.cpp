/*
 * Turns a chosen view into a Fill: a column definition paired with a statement and a function that
 * makes a row's cells. Sale and purchase run through one builder, lines, where a flag adds the
 * batch columns and their join; the stock view takes its statement and figures from the shared
 * batch code. The mappers place cells by position, so a column added to a definition needs its
 * cell at the same place in the mapper. Statement text and parameters grow side by side and must
 * stay in the same order.
 */
#include "reports/batch/stylestock.h"

#include <memory>
#include <optional>

#include "core/accvalues.h"
#include "platform/gridlayout.h"
#include "platform/literals.h"
#include "platform/rows.h"
#include "reports/batch/batchfigures.h"
#include "reports/kit/periods.h"

namespace reports::batch {

namespace {
using platform::literals::s;

constexpr int kLeft = platform::flex::LeftCenter;

Definition linesDefinition(bool sale) {
    Definition d;
    d.caption = s("Style / Size / Colour Wise Reports");
    // One spare column stands at the right: the mapper gives 16 cells for a sale and 14 for a
    // purchase, and Fill::next pads the row.
    d.cols = sale ? 17 : 15;
    d.columns = {
        {0, {QString(), 1}},
        {1, {s("BillNo"), 1500}},
        {2, {s("Date"), 1500}},
        {3, {s("ICODE"), 1000, kLeft}},
        {4, {s("IName"), 3000, kLeft}},
        {5, {s("BarCode"), 1200, kLeft}},
        {6, {s("Batch/Style"), 1100, kLeft}},
        {7, {s("Colour"), 1000}},
        {8, {s("Size"), 1000}},
        {9, {s("Qty"), 1100}},
        {10, {s("Rate"), 1200}},
        {11, {s("Amount"), 1250}},
        {12, {s("Mfg"), 1050}},
        {13, {s("Exp"), 1050}},
    };
    if (sale) {
        d.columns[14] = {s("PARTY CODE"), 1050};
        d.columns[15] = {s("PUR BILLNO"), 1050};
    }
    d.labelColumn = 3;
    d.label = s("Total");
    // The sums follow the figures shown: three amounts of 0.333 show as 0.33 and total 0.99, where
    // the raw values would round to 1.00.
    d.totals = {{9, TotalOf::ShownTexts, Format::Plain}, {11, TotalOf::ShownTexts, Format::Fixed2}};
    d.spacerBeforeTotals = true;
    return d;
}

std::shared_ptr<Fill> lines(platform::Connection& c, const StyleLines& q, bool sale) {
    c.ensureOpen();
    // The kind and the period hold for most lines: read without their indexes, so that the bill
    // index is walked and the first rows come at once, where an index of the period would sort
    // every line of it first.
    const platform::Dialect& d = c.dialect();
    // Decides three things that belong together: the two key columns in the select list, the
    // longer ORDER BY and the row key.
    const bool paged = d.firstPageApart();
    const platform::Condition period = periodCondition(d.withoutIndex(s("s.VDate")), {q.from, q.upto});
    QString sql = s("SELECT s.BillNo, s.VDate, s.ICode, s.IName, s.LotNo, s.BhNo, s.Colour, s.SSize, s.Qnty, s.Rate, "
                    "s.Total, s.Mfg, s.Exp");
    if (sale) sql += s(", b.PCode, b.BillNo AS PBILLNO");
    // A server's pages follow each other by the order's key (see statementLines).
    if (paged) sql += s(", s.Rec_Type AS KREC, s.ID AS KID");
    // Both forms give a sale line at most one batch row, so a repeated item and batch cannot
    // double it: with IDs 7 and 12 matching, 7 is taken. LEFT JOIN keeps a line that has no batch
    // row, its two columns null.
    if (sale && d.lateralJoins())
        // The first batch row of the line's item and batch, one look per line shown.
        sql += s(" FROM SLD s LEFT JOIN LATERAL (SELECT x.PCode, x.BillNo FROM BATCH x "
                 "WHERE x.ICode = s.ICode AND x.Bhno = s.BhNo ORDER BY x.ID LIMIT 1) b ON TRUE");
    else if (sale)
        sql += s(" FROM SLD s LEFT JOIN BATCH b ON b.ID = "
                 "(SELECT MIN(x.ID) FROM BATCH x WHERE x.ICode = s.ICode AND x.Bhno = s.BhNo)");
    else
        sql += s(" FROM SLD s");
    // The kind is written in as a literal, so the first placeholders are the period's.
    sql += s(" WHERE ") + d.withoutIndex(s("s.Rec_Type")) + s(" = '") + (sale ? s("S") : s("P")) + s("' AND ") + period.sql;
    platform::Params params = period.params;
    if (!q.filter.trimmed().isEmpty()) {
        QStringList cols{s("s.IName"), s("s.AcName"), s("s.BhNo")};
        if (!sale) cols << s("s.SSize") << s("s.Colour");
        // In brackets, as one condition beside kind and period; without them an OR inside would
        // let in other kinds and days. Its values go after the period's.
        const platform::Condition f = anyStartsWith(c, cols, q.filter);
        sql += s(" AND (") + f.sql + s(")");
        params.insert(params.end(), f.params.begin(), f.params.end());
    }
    // By bill number alone, as the bill index gives them: the first rows come without a sort. A
    // server reads them a page at a time, which needs each line's place fixed: the line number
    // after the bill index's keys (the kind is one here), so that only each bill's lines sort.
    QString order = s(" ORDER BY s.BillNo");
    std::vector<RowKey> key;
    if (paged) {
        order += s(", s.Rec_Type, s.ID");
        // The same columns in the same sequence as the ORDER BY, the last two under the aliases
        // added to the select list above; a change to one needs the others changed too. Unpaged,
        // the key stays empty.
        key = {{{s("s.BillNo"), true}, "BillNo"}, {{s("s.Rec_Type"), true}, "KREC"}, {{s("s.ID"), false}, "KID"}};
    }
    // Where each column stands, found from its name at the first row the statement gives.
    struct Columns {
        // The last two stay -1 for purchases, whose statement does not select them.
        int billNo, vDate, icode, iname, lotNo, bhNo, colour, size, qnty, rate, total, mfg, exp, pCode = -1, pBillNo = -1;
    };
    // Behind a shared pointer because the lambda's captures are const: the pointer cannot change,
    // what it points at can, and later rows reuse it.
    auto columns = std::make_shared<std::optional<Columns>>();
    RowLine map = [sale, columns](const platform::Query& r) {
        if (!*columns) {
            // Names and bindings match by position, and the struct below takes them in that order
            // again; swapping one alone would put figures under the wrong heading.
            const auto [billNo, vDate, icode, iname, lotNo, bhNo, colour, size, qnty, rate, total, mfg, exp] = platform::columnPositions(
                r, "BillNo", "VDate", "ICode", "IName", "LotNo", "BhNo", "Colour", "SSize", "Qnty", "Rate", "Total", "Mfg", "Exp");
            Columns found{billNo, vDate, icode, iname, lotNo, bhNo, colour, size, qnty, rate, total, mfg, exp};
            if (sale) {
                const auto [pCode, pBillNo] = platform::columnPositions(r, "PCode", "PBILLNO");
                found.pCode = pCode;
                found.pBillNo = pBillNo;
            }
            *columns = found;
        }
        const Columns& at = **columns;
        Line l;
        l.cells = {QString(),
                   cellText(r, at.billNo),
                   formatValue(r.value(at.vDate), Format::LongDate),
                   cellText(r, at.icode),
                   cellText(r, at.iname),
                   cellText(r, at.lotNo),
                   cellText(r, at.bhNo),
                   cellText(r, at.colour),
                   cellText(r, at.size),
                   formatValue(r.value(at.qnty), Format::Plain),
                   formatValue(r.value(at.rate), Format::Fixed2),
                   formatValue(r.value(at.total), Format::Fixed2),
                   cellText(r, at.mfg),
                   cellText(r, at.exp)};
        // Columns 14 and 15, defined for sales alone.
        if (sale) l.cells << cellText(r, at.pCode) << cellText(r, at.pBillNo);
        return l;
    };
    return std::make_shared<Fill>(linesDefinition(sale), statementLines(c, {{sql, params}, {sql, params}, order, key, QString()}, std::move(map)));
}

Definition stockDefinition() {
    Definition d;
    d.caption = s("Style / Size / Colour Wise Reports");
    d.cols = 12;
    d.columns = {
        {0, {QString(), 1}},
        {1, {s("ICode"), 1500}},
        {2, {s("IName"), 3200, kLeft}},
        {3, {s("Batch/Style"), 1100, kLeft}},
        {4, {s("Barcode"), 1100, kLeft}},
        {5, {s("Colour"), 1000}},
        {6, {s("Size"), 1000, kLeft}},
        {7, {s("Qty"), 1100}},
        {8, {s("Amount"), 1250}},
    };
    d.labelColumn = 3;
    d.label = s("Total");
    d.totals = {{7, TotalOf::ShownTexts, Format::Plain}, {8, TotalOf::ShownTexts, Format::Fixed2}};
    d.spacerBeforeTotals = true;
    return d;
}

}  // namespace

Definition styleDefinition(StyleView view) {
    return view == StyleView::Stock ? stockDefinition() : linesDefinition(view == StyleView::Sale);
}

std::shared_ptr<Fill> LoadDateWiseDateSale(platform::Connection& c, const StyleLines& q) { return lines(c, q, true); }
std::shared_ptr<Fill> LoadDateWiseDatePur(platform::Connection& c, const StyleLines& q) { return lines(c, q, false); }

std::shared_ptr<Fill> LoadStyleStock(platform::Connection& c) {
    c.ensureOpen();
    auto columns = std::make_shared<std::optional<BatchColumns>>();
    RowLine map = [columns](const platform::Query& r) {
        if (!*columns) columns->emplace(r);
        const BatchColumns& at = **columns;
        const auto [qty, amount] = batchFigures(r, at);
        Line l;
        // In the order of stockDefinition, which has the batch number before the lot number, the
        // reverse of the sale and purchase rows.
        l.cells = {QString(),
                   cellText(r, at[bICode]),
                   cellText(r, at[bIName]),
                   cellText(r, at[bBhno]),
                   cellText(r, at[bLotNo]),
                   cellText(r, at[bColour]),
                   cellText(r, at[bSSize]),
                   formatNumber(qty, Format::Plain),
                   formatNumber(amount, Format::Fixed2),
                   cellText(r, at[bMfg]),
                   cellText(r, at[bExp])};
        return l;
    };
    // No condition is added: this view has no filter.
    const PagedStatement statement = batchStockStatement(c, LineMatch::ItemBatchColourSize, {});
    return std::make_shared<Fill>(stockDefinition(), statementLines(c, statement, std::move(map)));
}

QString styleTitle(StyleView shown) {
    switch (shown) {
        case StyleView::Sale: return s("Item wise Sale");
        case StyleView::Purchase: return s("Item wise Purchase");
        case StyleView::Stock: break;
    }
    return s("Item wise Stock");
}

const TempRepMember& styleStockMember() { return tempRepMember("frmStyleSizeStockReports", "FillTempRepItemWise"); }

}  // namespace reports::batch
