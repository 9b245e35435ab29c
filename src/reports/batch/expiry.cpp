#include "reports/batch/expiry.h"

#include "core/accvalues.h"
#include "platform/gridlayout.h"
#include "reports/batch/batchfigures.h"

namespace reports::batch {

namespace {
QString s(const char* t) { return QString::fromLatin1(t); }
// A column's text: the engines give texts as texts (the common case here), anything else as
// NullToStr writes it.
QString text(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) return *static_cast<const QString*>(v.constData());
    return AccLib::NullToStr(v);
}

constexpr int L = platform::flex::LeftCenter;
constexpr int G = platform::flex::General;

// The month of a stored "dd/MM/yyyy" text as year * 100 + month, Null for a text that is no
// such date (a day the month does not have, too). Each number is read only once the text has
// the shape, so that no engine is asked to read a number out of other text.
QString expiryMonth(const platform::Connection& c, const QString& col) {
    // One pattern test of the shape ("dd/MM/yyyy", digits where digits go) per batch.
    const QString shape = c.engine() == platform::Engine::SQLite
                              ? s("%1 GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'").arg(col)
                              : s("%1 ~ '^[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]$'").arg(col);
    const QString d = s("CAST(SUBSTR(%1, 1, 2) AS INTEGER)").arg(col);
    const QString m = s("CAST(SUBSTR(%1, 4, 2) AS INTEGER)").arg(col);
    const QString y = s("CAST(SUBSTR(%1, 7, 4) AS INTEGER)").arg(col);
    const QString lastDay = s("CASE WHEN %1 IN (4, 6, 9, 11) THEN 30 WHEN %1 = 2 THEN CASE WHEN (%2 % 4 = 0 AND %2 % 100 <> 0) "
                              "OR %2 % 400 = 0 THEN 29 ELSE 28 END ELSE 31 END")
                                .arg(m, y);
    return s("CASE WHEN %1 THEN CASE WHEN %2 BETWEEN 1 AND 12 AND %3 >= 1 AND %4 >= 1 AND %3 <= %5 THEN %4 * 100 + %2 END END")
        .arg(shape, m, d, y, lastDay);
}

int monthKey(const QDate& d) { return d.year() * 100 + d.month(); }

Line rowOf(const platform::Query& r) {
    const auto [qty, amount] = batchFigures(r);
    Line l;
    // Built in place: a list of a million rows makes thirteen texts a row.
    l.cells.reserve(13);
    l.cells.emplaceBack();
    for (int c : {bICode, bIName, bLotNo, bBhno, bColour, bSSize}) l.cells.emplaceBack(text(r.value(c)));
    l.cells.emplaceBack(formatNumber(qty, Format::Plain));
    l.cells.emplaceBack(formatNumber(amount, Format::Fixed2));
    for (int c : {bMfg, bExp, bPCode, bBillNo}) l.cells.emplaceBack(text(r.value(c)));
    return l;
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
                                  statementLines(c, batchStockStatement(c, LineMatch::ItemAndBatch, where), rowOf));
}

std::shared_ptr<Fill> LoadExpiry(platform::Connection& c, const QDate& from, const QDate& upto, const QString& filter) {
    c.ensureOpen();
    platform::Condition where{expiryMonth(c, s("b.Exp")) + s(" BETWEEN ? AND ?"), {monthKey(from), monthKey(upto)}};
    if (!filter.trimmed().isEmpty()) {
        const platform::Condition f = anyStartsWith(c, {s("b.IName"), s("b.Bhno")}, filter);
        where.sql += s(" AND (") + f.sql + s(")");
        where.params.insert(where.params.end(), f.params.begin(), f.params.end());
    }
    return std::make_shared<Fill>(expiryDefinition(ExpiryView::Expiry),
                                  statementLines(c, batchStockStatement(c, LineMatch::ItemBatchColourSize, where), rowOf));
}

QString expiryTitle(ExpiryView shown) {
    return shown == ExpiryView::Expiry ? s("Item wise Expiry Report") : s("Batch wise Stock Report");
}

const TempRepMember& expiryMember(ExpiryView shown) {
    static const TempRepMember exp = itemWiseMember("frmExpiryReports", "ItemWiseExp.rpt");
    static const TempRepMember stock = itemWiseMember("frmExpiryReports", "ItemWiseSalepurBhno.rpt");
    return shown == ExpiryView::Expiry ? exp : stock;
}

}  // namespace reports::batch
