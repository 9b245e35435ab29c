/*
 * Builds the two views over the batch stock statement: a load opens the connection, makes its
 * condition, and hands the statement, the row mapper and the column definition to a Fill. Both
 * views share one mapper and one column order, so the cells in rowLines and the columns in
 * expiryDefinition have to change together. The views differ in the condition, in how lines are
 * matched to a batch, and in small points of layout.
 */
#include "reports/batch/expiry.h"

#include <array>
#include <memory>
#include <optional>

#include "core/accvalues.h"
#include "platform/gridlayout.h"
#include "platform/literals.h"
#include "reports/batch/batchfigures.h"

namespace reports::batch {

namespace {
using platform::literals::s;
constexpr int L = platform::flex::LeftCenter;
constexpr int G = platform::flex::General;

// Year and month as one number that sorts by time: 15 March 2024 gives 202403, December 2023 gives
// 202312, the smaller.
int monthKey(const QDate& d) { return d.year() * 100 + d.month(); }

// A batch's row; each column's texts through a pool the list's rows share.
RowLine rowLines() {
    using Pools = std::array<platform::TextPool, kBatchColumns>;
    // Held by shared pointer, so that copies of the returned function use the same pools and the
    // same column positions.
    auto pools = std::make_shared<Pools>();
    auto columns = std::make_shared<std::optional<BatchColumns>>();
    return [pools, columns](const platform::Query& r) {
        Pools& p = *pools;
        if (!*columns) columns->emplace(r);
        const BatchColumns& at = **columns;
        const auto [qty, amount] = batchFigures(r, at);
        Line l;
        // Built in place: a list of a million rows makes thirteen texts a row.
        l.cells.reserve(13);
        // Column 0 stays empty; from here on the order of the calls decides the grid column.
        l.cells.emplaceBack();
        for (BatchColumn c : {bICode, bIName, bLotNo, bBhno, bColour, bSSize}) l.cells.emplaceBack(cellText(r, at[c], p[size_t(c)]));
        l.cells.emplaceBack(formatNumber(qty, Format::Plain));
        l.cells.emplaceBack(formatNumber(amount, Format::Fixed2));
        for (BatchColumn c : {bMfg, bExp, bPCode, bBillNo}) l.cells.emplaceBack(cellText(r, at[c], p[size_t(c)]));
        // Keyed by grid column: Totals::add takes these numbers for columns 7 and 8 and so does
        // not parse the cell texts again.
        l.values[7] = AccLib::ShownValue(qty, l.cells[7]);
        l.values[8] = AccLib::ShownValue(amount, l.cells[8]);
        return l;
    };
}

}  // namespace

Definition expiryDefinition(ExpiryView view) {
    const bool stock = view == ExpiryView::BatchStock;
    Definition d;
    d.caption = s("Date wise Expiry Reports");
    d.cols = 13;
    d.columns = {
        {0, {QString(), 1}},
        {1, {s("ICode"), 1500, stock ? G : L}},
        {2, {s("IName"), 3200, L}},
        {3, {s("BarCode"), stock ? 1500 : 1200, L}},
        {4, {s("Batch/Style"), 1100, L}},
        {5, {s("Colour"), 1000, G}},
        {6, {s("Size"), 1000, L}},
        {7, {s("Qty"), 1100, G}},
        {8, {s("Amount"), 1250, G}},
        {9, {s("Mfg"), 1250, G}},
        {10, {s("Exp"), 1250, G}},
        {11, {s("PARTY CODE"), 1250, G}},
        {12, {s("ENTRY NO"), 1250, G}},
    };
    d.labelColumn = stock ? 3 : 4;
    d.label = s("Total");
    d.totals = {{7, TotalOf::ShownTexts, Format::Plain}, {8, TotalOf::ShownTexts, Format::Fixed2}};
    d.spacerBeforeTotals = true;
    return d;
}

std::shared_ptr<Fill> LoadBatchStock(platform::Connection& c, const QString& filter) {
    c.ensureOpen();
    platform::Condition where;
    if (!filter.isEmpty()) where = anyStartsWith(c, {s("b.ICode"), s("b.IName"), s("b.LotNo"), s("b.Bhno")}, filter);
    return std::make_shared<Fill>(expiryDefinition(ExpiryView::BatchStock),
                                  statementLines(c, batchStockStatement(c, LineMatch::ItemAndBatch, where), rowLines()));
}

std::shared_ptr<Fill> LoadExpiry(platform::Connection& c, const QDate& from, const QDate& upto, const QString& filter) {
    c.ensureOpen();
    // The days fall away: 20 March to 5 May 2024 asks for 202403 to 202405, both months whole.
    // With the months the wrong way round BETWEEN matches nothing.
    platform::Condition where{c.dialect().shortDateMonth(s("b.Exp")) + s(" BETWEEN ? AND ?"), {monthKey(from), monthKey(upto)}};
    if (!filter.trimmed().isEmpty()) {
        // Kept in brackets so that the month range holds for whatever the filter matches; its
        // parameters follow the two months, as its placeholders do.
        const platform::Condition f = anyStartsWith(c, {s("b.IName"), s("b.Bhno")}, filter);
        where.sql += s(" AND (") + f.sql + s(")");
        where.params.insert(where.params.end(), f.params.begin(), f.params.end());
    }
    return std::make_shared<Fill>(expiryDefinition(ExpiryView::Expiry),
                                  statementLines(c, batchStockStatement(c, LineMatch::ItemBatchColourSize, where), rowLines()));
}

QString expiryTitle(ExpiryView shown) {
    return shown == ExpiryView::Expiry ? s("Item wise Expiry Report") : s("Batch wise Stock Report");
}

const TempRepMember& expiryMember(ExpiryView shown) {
    return tempRepMember("frmExpiryReports", "FillTempRepItemWise", shown == ExpiryView::Expiry ? "ItemWiseExp.rpt" : "ItemWiseSalepurBhno.rpt");
}

}  // namespace reports::batch
