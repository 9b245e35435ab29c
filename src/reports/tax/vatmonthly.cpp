/*
 * Reads the stored tax figures of the sale or purchase lines and turns them into three tables: by
 * month, by tax head within a month, and line by line for one code. The query functions return
 * plain rows, the fill functions turn those rows into grid cells, and the layout functions print
 * the same grid as text. Layouts pick cells by column number, so a column moved in a grid must be
 * moved in its layout too. A sum or figure that is absent stays absent through every step and ends
 * as a blank cell, while a stored zero is shown as 0.00.
 */
#include "reports/tax/vatmonthly.h"

#include <QSqlRecord>

#include "core/accvalues.h"
#include "platform/gridlayout.h"
#include "platform/rows.h"

namespace reports::tax {

namespace {

// Only the plain sale or purchase book is asked for, so the return books do not enter the monthly
// figures.
QString lineKind(Kind k) { return recType(k == Kind::Sale ? Book::Sale : Book::Purchase); }

}  // namespace

QString monthlyCaption(Kind kind) {
    return kind == Kind::Sale ? QStringLiteral("MONTHLY VAT REPORT (SALE)") : QStringLiteral("MONTHLY VAT REPORT (PURCHASE)");
}

std::vector<SummaryRow> monthlyVat(platform::Connection& c, Kind kind, const QDate& yearStart) {
    const platform::Condition year = periodCondition(QStringLiteral("VDate"), financialYear(yearStart));
    // Values are bound by position: the record type comes first and the period's values after it,
    // as the question marks stand in the statement.
    platform::Params p{lineKind(kind)};
    p.insert(p.end(), year.params.begin(), year.params.end());
    // The month expression is SQL text that depends on the database, and it goes into both the
    // column list and the GROUP BY so that the two agree.
    const QString month = c.dialect().monthOf(QStringLiteral("VDate"));
    // The statement gives no row for a month without lines, so the results are held by month
    // number and matched to the full list of months below.
    std::map<int, Sums> byMonth;
    const std::vector<QSqlRecord> rows = platform::select(
        c,
        QStringLiteral("SELECT %1 AS MonthNo, SUM(TaxValue) AS SumValue, SUM(TaxAmt) AS SumTax, COUNT(*) AS LineCount FROM SLD "
                       "WHERE Rec_Type = ? AND %2 GROUP BY %1")
            .arg(month, year.sql),
        p);
    const auto [monthNo, sumValue, sumTax, lineCount] = platform::columnPositions(rows, "MonthNo", "SumValue", "SumTax", "LineCount");
    for (const QSqlRecord& r : rows)
        byMonth[r.value(monthNo).toInt()] = {AccLib::NullToNum(r.value(sumValue)), AccLib::NullToNum(r.value(sumTax)),
                                             r.value(lineCount).toLongLong()};
    std::vector<SummaryRow> out;
    for (int m : financialMonthOrder()) {
        // Each month starts without sums and gets them only if the query found lines. A month with
        // no line therefore differs from one whose lines add up to zero.
        SummaryRow row{AccLib::MonthName(m), m, {}, std::nullopt};
        if (const auto it = byMonth.find(m); it != byMonth.end()) row.sums = it->second;
        out.push_back(row);
    }
    return out;
}

std::vector<SummaryRow> monthByHead(platform::Connection& c, Kind kind, const QDate& yearStart, int month) {
    std::map<QString, Sums> sums;
    // A month outside 1 to 12 runs no sum query; the heads are still listed, all without sums.
    if (month >= 1 && month <= 12)
        sums = sumsByCode(c, kind == Kind::Sale ? Book::Sale : Book::Purchase, financialMonth(yearStart, month));
    std::vector<SummaryRow> out;
    for (const Head& h : taxHeads(c, kind)) {
        SummaryRow row{h.name, month, h.code, std::nullopt};
        // The sums are looked up by the upper-case code, so a head stored as "v5" finds the sums
        // under "V5". A code that has sums but no head gets no row, and the head rows can then add
        // up to less than the month's own row.
        if (const auto it = sums.find(h.code.toUpper()); it != sums.end()) row.sums = it->second;
        out.push_back(row);
    }
    return out;
}

Definition summaryDefinition(const QString& caption, const QString& firstHeading, int taxWidth) {
    Definition d;
    d.caption = caption;
    d.cols = 12;
    d.columns[1] = {firstHeading, 4050, platform::flex::LeftCenter};
    d.columns[2] = {QStringLiteral("ValueOn"), 4050, platform::flex::CenterTop};
    d.columns[3] = {QStringLiteral("Tax Amt"), taxWidth, platform::flex::CenterTop};
    d.labelColumn = 1;
    d.label = QStringLiteral("Total :");
    // Both totals add the numbers kept in each line's values, not the rounded texts in its cells,
    // so two values of 0.004 add up as 0.008 before formatting.
    d.totals = {{2, TotalOf::Values, Format::Fixed2}, {3, TotalOf::Values, Format::Fixed2}};
    d.totalsStyle.back = platform::rgb(255, 100, 255);
    d.totalsStyle.bold = true;
    d.styleFrom = 1;
    d.styleTo = 4;
    return d;
}

std::shared_ptr<Fill> summaryFill(const Definition& d, const std::vector<SummaryRow>& rows) {
    std::vector<Line> lines;
    for (const SummaryRow& r : rows) {
        Line l;
        // The list is as long as the grid has columns and is indexed by column number; cell 0 and
        // those after 3 stay empty.
        l.cells = QStringList(d.cols, QString());
        l.cells[1] = r.label;
        // A row without sums gets neither text nor value, so it shows blanks and adds nothing to
        // the totals.
        if (r.sums) {
            l.cells[2] = formatNumber(r.sums->value, Format::Fixed2);
            l.cells[3] = formatNumber(r.sums->tax, Format::Fixed2);
            l.values[2] = r.sums->value;
            l.values[3] = r.sums->tax;
        }
        lines.push_back(std::move(l));
    }
    return std::make_shared<Fill>(d, std::move(lines));
}

TextLayout summaryLayout(const QString& title) {
    TextLayout l;
    l.title = title;
    l.centreWidth = 77;
    l.rule.width = 77;
    l.line.cells = {
        {.column = 1, .width = 25}, {.column = 2, .width = 25, .right = true}, {.column = 3, .width = 25, .right = true}};
    return l;
}

}  // namespace reports::tax

namespace reports::tax {

std::vector<VatLine> vatLines(platform::Connection& c, Kind kind, const QString& code, const Period& period) {
    const platform::Condition in = periodCondition(QStringLiteral("VDate"), period);
    // The order of the bound values follows the statement: record type, tax code, then the period.
    platform::Params p{recType(kind == Kind::Sale ? Book::Sale : Book::Purchase), code};
    p.insert(p.end(), in.params.begin(), in.params.end());
    std::vector<VatLine> out;
    // Keeps a null figure apart from a stored zero, so that the grid can leave the cell blank.
    auto figure = [](const QVariant& v) { return v.isNull() ? std::nullopt : std::optional<double>(AccLib::NullToNum(v)); };
    // Read a column at a time off the statement: a month of a head is thousands of lines.
    platform::Query q(c,
                      QStringLiteral("SELECT BillNo, Sr, VDate, ACNAME, Qnty, Tax, TaxValue, TaxAmt FROM SLD WHERE Rec_Type = ? "
                                     "AND Tax = ? AND %1 ORDER BY VDate, BillNo, SRNO")
                          .arg(in.sql),
                      p);
    q.exec();
    const auto [billNo, sr, vDate, acName, qnty, tax, taxValue, taxAmt] =
        platform::columnPositions(q, "BillNo", "Sr", "VDate", "ACNAME", "Qnty", "Tax", "TaxValue", "TaxAmt");
    // The lines come in date order, and most share their quantity: a date read or a quantity
    // written is kept for the rows that repeat it.
    QVariant lastDay, lastQty;
    QDate day;
    QString qty;
    while (q.next()) {
        const QVariant d = q.value(vDate), n = q.value(qnty);
        // The type and the null state are compared as well as the value, because variants of
        // different types can compare equal and a null number can equal zero. Without these checks
        // a row could take over the date or text of an unlike value before it.
        if (d.typeId() != lastDay.typeId() || d.isNull() != lastDay.isNull() || d != lastDay) day = d.toDate(), lastDay = d;
        // Quantities 1, 1, 2 are formatted twice, not three times; the second row reuses the text
        // of the first.
        if (n.typeId() != lastQty.typeId() || n.isNull() != lastQty.isNull() || n != lastQty) qty = formatValue(n, Format::Plain), lastQty = n;
        out.push_back({AccLib::NullToStr(q.value(billNo)), AccLib::NullToStr(q.value(sr)), day, AccLib::NullToStr(q.value(acName)), qty,
                       AccLib::NullToStr(q.value(tax)), figure(q.value(taxValue)), figure(q.value(taxAmt))});
    }
    return out;
}

// Builds the bill and item grid from lines already read, one row to a line in the given order. The
// line's sr stays in the data and gets no cell here.
std::shared_ptr<Fill> vatLinesFill(const std::vector<VatLine>& lines) {
    Definition d;
    d.caption = kBillItemCaption;
    d.cols = 12;
    const int centred = platform::flex::CenterCenter;
    d.columns = {{1, {QStringLiteral("BillNo"), 1500, -1}},     {2, {QStringLiteral("Date"), 1500, -1}},
                 {3, {QStringLiteral("Customer"), 4500, -1}},   {4, {QStringLiteral("Qty"), 1000, centred}},
                 {5, {QStringLiteral("Tax"), 1200, centred}},   {6, {QStringLiteral("Tax Values"), 1600, -1}},
                 {7, {QStringLiteral("Tax Amt"), 1650, -1}}};
    d.labelColumn = 3;
    d.label = QStringLiteral("Total :");
    d.totals = {{6, TotalOf::Values, Format::Fixed2}, {7, TotalOf::Values, Format::Fixed2}};
    d.totalsStyle.back = platform::rgb(100, 255, 100);
    d.totalsStyle.bold = true;
    d.styleFrom = 1;
    d.styleTo = 11;
    std::vector<Line> rows;
    for (const VatLine& l : lines) {
        Line row;
        row.cells = QStringList(d.cols, QString());
        row.cells[1] = l.billNo;
        row.cells[2] = formatValue(l.date, Format::LongDate);
        row.cells[3] = l.party;
        row.cells[4] = l.qty;
        row.cells[5] = l.code;
        // The text is for display and the value feeds the total; both are set together, so a blank
        // cell is also left out of the sum.
        if (l.value) row.cells[6] = formatNumber(*l.value, Format::Fixed2), row.values[6] = *l.value;
        if (l.tax) row.cells[7] = formatNumber(*l.tax, Format::Fixed2), row.values[7] = *l.tax;
        rows.push_back(std::move(row));
    }
    return std::make_shared<Fill>(std::move(d), std::move(rows));
}

TextLayout vatLinesLayout() {
    TextLayout l;
    l.title = kBillItemCaption;
    l.centreWidth = 77;
    l.rule.width = 87;
    // The seven widths, 11 + 11 + 26 + 5 + 10 + 12 + 12, make 87, the width of the rules. Cutting
    // the party name at 25 in a slot of 26 keeps at least one blank before the quantity.
    l.line.cells = {{.column = 1, .width = 11},
                    {.column = 2, .width = 11},
                    {.column = 3, .cut = 25, .width = 26},
                    {.column = 4, .width = 5, .right = true},
                    {.column = 5, .width = 10, .right = true},
                    {.column = 6, .width = 12, .right = true},
                    {.column = 7, .width = 12, .right = true}};
    return l;
}

}  // namespace reports::tax
