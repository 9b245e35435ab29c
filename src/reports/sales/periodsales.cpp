/*
 * Sales and purchase lists for a period are built here by salesman, product group, product,
 * customer and day. Most functions describe the grid, assemble a statement with its parameters,
 * and hand a reader with a row function to `readerFill`. Line lists and product totals each have
 * one shared builder, to which the callers supply a statement or an extra condition. The daily
 * list differs: it reads its sums at once and walks the calendar, so that days without bills can
 * appear. In each statement the parameters must follow the order of the placeholders in the text,
 * and this order differs between functions.
 */
#include "reports/sales/periodsales.h"

#include <array>
#include <map>

#include "core/accvalues.h"
#include "platform/gridlayout.h"
#include "platform/rows.h"
#include "reports/sales/billlists.h"
#include "reports/sales/rowreader.h"

namespace reports::sales {

namespace {

using platform::Params;
using platform::ResultRow;

// `head` is taken by value, so the caller's list is unchanged. The result holds the head's
// parameters first, and calls can be nested to join three lists in placeholder order.
Params joined(Params head, const Params& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// A bill of one series is joined by its number and series: another series' bill of the same
// number is another bill.
const QString kSameBill = QStringLiteral("L.BillNo = %1.BillNo AND COALESCE(L.Sr, '') = COALESCE(%1.Sr, '')");

Line blankLine(int cols) {
    Line l;
    // Every cell starts as an empty text, so the row functions can assign by index in any order
    // and a cell left out shows blank. `cols` must be greater than the highest index written.
    l.cells = QStringList(cols, QString());
    return l;
}

// "BillNo", "Date", "Product Name", "Qty", "Rate", "Amount": the line views' six columns.
void lineColumns(Definition& d) {
    d.columns = {{1, {QStringLiteral("BillNo"), 1500, -1}},       {2, {QStringLiteral("Date"), 1500, -1}},
                 {3, {QStringLiteral("Product Name"), 4500, -1}}, {4, {QStringLiteral("Qty"), 1200, -1}},
                 {5, {QStringLiteral("Rate"), 1600, -1}},         {6, {QStringLiteral("Amount"), 1650, -1}}};
    d.labelColumn = 3;
    d.label = QStringLiteral("Total");
    // The quantity's total adds the numbers kept in `values`, while the amount's total adds the
    // texts shown in the cells. A row function for these columns therefore has to set value 4 but
    // needs none for column 6.
    d.totals = {{4, TotalOf::Values, Format::Plain}, {6, TotalOf::ShownTexts, Format::Fixed2}};
}

// The line views' select list of a line table `L`.
const QString kLineColumns = QStringLiteral("L.BillNo AS BillNo, L.VDate AS VDate, L.IName AS IName, L.Qnty AS Qnty, L.Rate AS Rate, "
                                            "L.Total AS Total");

// Rows of BillNo, VDate, IName, Qnty, Rate, Total.
std::shared_ptr<Fill> lineFill(platform::Connection& c, Definition d, const QString& sql, const Params& p) {
    // `cols` is copied out before `d` is moved into the fill. The positions are likewise taken
    // from the reader before it is moved.
    const int cols = d.cols;
    auto reader = std::make_unique<RowReader>(c, sql, p, 6);
    const auto [billNo, vDate, iName, qnty, rate, total] = reader->positions("BillNo", "VDate", "IName", "Qnty", "Rate", "Total");
    return readerFill(std::move(d), std::move(reader), [cols, billNo, vDate, iName, qnty, rate, total](RowReader& r) {
        Line l = blankLine(cols);
        l.cells[1] = r.text(billNo);
        l.cells[2] = r.longDate(vDate);
        l.cells[3] = r.text(iName);
        l.cells[4] = r.plain(qnty);
        l.cells[5] = r.fixed2(rate);
        l.cells[6] = r.fixed2(total);
        // A missing quantity counts as 0 in the total, whatever its cell shows.
        l.values[4] = r.numberOr0(qnty);
        return l;
    });
}

// One row per product (code, name, quantity, average rate, amount) of the lines of `kind` in the
// period that `filter` admits, for the products whose quantity is above 0; the totals add the
// rows listed.
std::shared_ptr<Fill> itemTotals(platform::Connection& c, const QString& kind, const Period& p, const platform::Condition& filter,
                                 int cols) {
    // `cols` must be at least 6, as cells 1 to 5 are written.
    Definition d;
    d.cols = cols;
    d.columns = {{1, {QStringLiteral("ICode"), 1800, platform::flex::LeftCenter}},
                 {2, {QStringLiteral("Product Name"), 5500, platform::flex::LeftCenter}},
                 {3, {QStringLiteral("Qty"), 1200, -1}},
                 {4, {QStringLiteral("Avg.Rate"), 1700, -1}},
                 {5, {QStringLiteral("Amount"), 1850, -1}}};
    d.labelColumn = 2;
    d.label = QStringLiteral("Total");
    d.totals = {{3, TotalOf::Values, Format::Plain}, {5, TotalOf::Values, Format::Fixed2}};
    const platform::Condition in = periodCondition(QStringLiteral("L.VDate"), p);
    // The inner join leaves out lines whose code has no product, and the name shown is the
    // product's, not the one stored on the line. `filter` may refer to both L and P. Its text
    // comes without a leading AND, which is added here only if the filter is not empty.
    const QString sql = QStringLiteral("SELECT P.ICode AS ICode, P.IName AS IName, SUM(L.Qnty) AS Qty, SUM(L.Total) AS Amount "
                                       "FROM SLD L JOIN PRODUCT P ON P.ICode = L.ICode "
                                       "WHERE L.Rec_Type = ? AND %1%2 GROUP BY P.ICode, P.IName HAVING SUM(L.Qnty) > 0 "
                                       "ORDER BY P.IName, P.ICode")
                            .arg(in.sql, filter.sql.isEmpty() ? QString() : QStringLiteral(" AND ") + filter.sql);
    // The kind's placeholder comes first in the statement, then the period's, then the filter's.
    auto reader = std::make_unique<RowReader>(c, sql, joined(joined({kind}, in.params), filter.params), 4);
    const auto [iCode, iName, qtyAt, amountAt] = reader->positions("ICode", "IName", "Qty", "Amount");
    return readerFill(std::move(d), std::move(reader),
                      [cols, iCode, iName, qtyAt, amountAt](RowReader& r) {
                          const double qty = r.numberOr0(qtyAt), amount = r.numberOr0(amountAt);
                          Line l = blankLine(cols);
                          l.cells[1] = r.text(iCode);
                          l.cells[2] = r.text(iName);
                          l.cells[3] = formatNumber(qty, Format::Plain);
                          // The average is weighted by quantity: 10 pieces at 20 and 30 at 40 make
                          // 1400 / 40 = 35.00, not 30.00. The division relies on the statement's
                          // HAVING clause, which admits no product with a quantity of 0; loosening
                          // that clause would need a check here.
                          l.cells[4] = formatNumber(amount / qty, Format::Fixed2);
                          l.cells[5] = formatNumber(amount, Format::Fixed2);
                          l.values[3] = qty;
                          l.values[5] = amount;
                          return l;
                      });
}

}  // namespace

// Lists the lines of the period's bills, for one salesman or, if the name is blank, for all. The
// period is tested on the bill's date, though the date shown is the line's own. `cols` must be at
// least 7.
std::shared_ptr<Fill> salesmanLines(platform::Connection& c, const SalesmanChoice& s, int cols) {
    Definition d;
    d.cols = cols;
    lineColumns(d);
    const platform::Condition in = periodCondition(QStringLiteral("S.VDate"), s.period);
    // A name of spaces alone counts as no choice. Trimming is only for this test: the name is
    // bound as it was given.
    const bool one = !s.salesman.trimmed().isEmpty();
    // The kind is a value worked out for each line of the bills, not a condition of the line
    // table's kind index: the bills of the period lead, their lines are found by their number.
    const QString sql = QStringLiteral("SELECT %4 FROM SALE S JOIN SLD L ON %1 "
                                       "AND UPPER(L.Rec_Type) = 'S' WHERE %2%3 ORDER BY S.VDate, S.Sr, S.BillNo, L.VDate, L.ID")
                            .arg(kSameBill.arg(QStringLiteral("S")), in.sql, one ? QStringLiteral(" AND S.SMan = ? AND S.SMan <> ''") : QString(),
                                 kLineColumns);
    // The salesman's placeholder follows the period's, so his name is appended after the period's
    // parameters.
    return lineFill(c, std::move(d), sql, one ? joined(in.params, {s.salesman}) : in.params);
}

// Reads the bills themselves without their lines, so a bill without lines is listed here but not
// by `salesmanLines`.
std::shared_ptr<Fill> salesmanBills(platform::Connection& c, const SalesmanChoice& s) {
    Definition d;
    d.cols = 8;
    d.columns = {{1, {QStringLiteral("BillNo"), 1500, -1}},   {2, {QStringLiteral("Date"), 1500, -1}},
                 {3, {QStringLiteral("Customer"), 3200, -1}}, {4, {QStringLiteral("STotal"), 1200, -1}},
                 {5, {QStringLiteral("Discount"), 1600, -1}}, {6, {QStringLiteral("Tax Amt"), 1650, -1}},
                 {7, {QStringLiteral("Amount"), 1650, -1}}};
    d.labelColumn = 3;
    d.label = QStringLiteral("Total");
    // Sub-total, discount, tax and amount are all totalled from the shown texts, which is why the
    // row function below stores no values.
    for (int col = 4; col <= 7; ++col) d.totals.push_back({col, TotalOf::ShownTexts, Format::Fixed2});
    d.spacerBeforeTotals = true;
    const platform::Condition in = periodCondition(QStringLiteral("VDate"), s.period);
    const bool one = !s.salesman.trimmed().isEmpty();
    auto reader = std::make_unique<RowReader>(
        c,
        QStringLiteral("SELECT BillNo, VDate, AcName, SAmt, Discount, TaxAmt, BAmt FROM SALE WHERE %1%2 ORDER BY VDate, Sr, BillNo")
            .arg(in.sql, one ? QStringLiteral(" AND SMan = ? AND SMan <> ''") : QString()),
        one ? joined(in.params, {s.salesman}) : in.params, 7);
    // The bill's sub-total, discount, tax and amount, in the grid's columns 4 to 7.
    const auto [billNo, vDate, acName] = reader->positions("BillNo", "VDate", "AcName");
    // The order of these names decides which figure lands in which column: entry 0 goes to column
    // 4 and entry 3 to column 7.
    const std::array<int, 4> figures = reader->positions("SAmt", "Discount", "TaxAmt", "BAmt");
    const int cols = d.cols;
    return readerFill(std::move(d), std::move(reader), [cols, billNo, vDate, acName, figures](RowReader& r) {
        Line l = blankLine(cols);
        l.cells[1] = r.text(billNo);
        l.cells[2] = r.longDate(vDate);
        l.cells[3] = r.text(acName);
        for (int i = 0; i < 4; ++i) l.cells[i + 4] = r.fixed2(figures[size_t(i)]);
        return l;
    });
}

namespace {
// The result is spliced into SQL as a column name, which cannot be bound as a parameter. It is one
// of two fixed texts, and the statement using it must have PRODUCT joined as P.
QString groupColumn(Grouping g) { return g == Grouping::Company ? QStringLiteral("P.Company") : QStringLiteral("P.IGroup"); }
}  // namespace

// Lists the sale lines of the period, narrowed to one company or group if `pick` is not blank. The
// grouping changes the grid's column count and the product column compared, while the six line
// columns stay the same.
std::shared_ptr<Fill> groupLines(platform::Connection& c, Grouping g, const Period& p, const QString& pick) {
    Definition d;
    d.cols = g == Grouping::Company ? 9 : 8;
    lineColumns(d);
    d.spacerBeforeTotals = true;
    const platform::Condition in = periodCondition(QStringLiteral("L.VDate"), p);
    const bool one = !pick.trimmed().isEmpty();
    // PRODUCT is joined only when a company or group is picked. Without a pick, lines whose code
    // has no product are therefore listed too; with one, they drop out.
    const QString sql = QStringLiteral("SELECT %3 FROM SLD L%1 WHERE L.Rec_Type = 'S' "
                                       "AND %2 ORDER BY L.VDate, L.ID")
                            .arg(one ? QStringLiteral(" JOIN PRODUCT P ON P.ICode = L.ICode AND %1 = ?").arg(groupColumn(g)) : QString(),
                                 in.sql, kLineColumns);
    // The picked name is tested in the JOIN, ahead of the WHERE clause, so it is bound before the
    // period's parameters. This is the reverse of `salesmanLines`.
    return lineFill(c, std::move(d), sql, one ? joined({pick}, in.params) : in.params);
}

std::shared_ptr<Fill> groupItemTotals(platform::Connection& c, Grouping g, const Period& p, const QString& pick) {
    platform::Condition filter;
    // A blank pick leaves the condition empty, and `itemTotals` then adds nothing to its WHERE
    // clause.
    if (!pick.trimmed().isEmpty()) filter = {groupColumn(g) + QStringLiteral(" = ?"), {pick}};
    return itemTotals(c, QStringLiteral("S"), p, filter, 8);
}

// Works a purchase line from rate to net amount. With q 10, rate 100, disc 10, lotDisc 50,
// billDisc 5 and taxRate 12, the spread is 5, n1 is 100 - (10 + 5) = 85, n2 is 85 - 4.25 = 80.75,
// the value is 807.50, the tax 96.90 and the net 904.40.
PurchaseWorking purchaseWorking(double q, double rate, double disc, double lotDisc, double billDisc, double taxRate) {
    PurchaseWorking w;
    // The lot discount is an amount for the whole line, shared out over its pieces. A quantity of
    // 0 or less gives no share, which also avoids dividing by zero, and a lot discount that is not
    // positive is ignored.
    const double spread = q > 0 && lotDisc > 0 ? lotDisc / q : 0.0;
    // The percentage is taken on the full rate and the share is subtracted beside it, so neither
    // discount reduces the other.
    w.n1 = rate - (rate * disc * 0.01 + spread);
    // The bill's discount applies to what the line's discounts have left, so 10 and 5 percent
    // together take off 14.5 percent, not 15.
    w.n2 = w.n1 - billDisc * w.n1 * 0.01;
    w.value = q * w.n2;
    // The taxable value is the net value as its plain text reads back (15 significant digits).
    const double taxable = QString::number(w.value, 'g', 15).toDouble();
    w.vat = taxable * taxRate * 0.01;
    // The tax comes from the value as read back from text, but it is added to the value as
    // computed, so `value` and `vat` add up to `net`.
    w.net = w.vat + w.value;
    return w;
}

QString discountText(const QVariant& disc, const QVariant& lotDisc) {
    // Without a percentage the whole text is blank, even if there is a lot discount. A percentage
    // of 0 is not blank: it gives "0.00 DiscRs: " followed by the lot discount.
    if (disc.isNull() || !disc.isValid()) return QString();
    return formatValue(disc, Format::Fixed2) + QStringLiteral(" DiscRs: ") + formatValue(lotDisc, Format::Plain);
}

namespace {

Definition productDefinition() {
    Definition d;
    // Fifteen columns leave room for cells 1 to 14, which the purchase list fills; the sale list
    // uses them up to 10.
    d.cols = 15;
    d.labelColumn = 3;
    d.label = QStringLiteral("Total");
    d.spacerBeforeTotals = true;
    return d;
}

platform::Condition productName(const QString& product) {
    // The text returned below brings its own leading AND, so callers insert it directly after the
    // period's condition. A blank name returns an empty text and no parameters, which leaves the
    // statement and its bindings matched. The `filter` of `itemTotals` works the other way and
    // must come without the AND.
    if (product.trimmed().isEmpty()) return {};
    return {QStringLiteral(" AND L.IName = ?"), {product}};
}

}  // namespace

// Lists the sale lines of the period with the customer of their bill. The product is matched by
// the name stored on the line, so lines written under another name are not found, even if they
// carry the same product code.
std::shared_ptr<Fill> productSaleLines(platform::Connection& c, const Period& p, const QString& product) {
    Definition d = productDefinition();
    d.columns = {{1, {QStringLiteral("BillNo"), 1500, -1}},  {2, {QStringLiteral("Date"), 1500, -1}},
                 {3, {QStringLiteral("ICODE"), 1500, -1}},   {4, {QStringLiteral("IName"), 4500, platform::flex::LeftCenter}},
                 {5, {QStringLiteral("Barcode"), 1500, -1}}, {6, {QStringLiteral("CUSTOMER"), 1500, -1}},
                 {7, {QStringLiteral("Mobile"), 1500, -1}},  {8, {QStringLiteral("Qty"), 1200, -1}},
                 {9, {QStringLiteral("Rate"), 1600, -1}},    {10, {QStringLiteral("Amount"), 1650, -1}}};
    d.totals = {{8, TotalOf::Values, Format::Plain}, {10, TotalOf::ShownTexts, Format::Fixed2}};
    const platform::Condition in = periodCondition(QStringLiteral("L.VDate"), p);
    const platform::Condition name = productName(product);
    // The left join keeps a line whose bill is not found, with no customer or mobile from a bill.
    // Number and series are both compared, as the number alone could pair a line with bills of
    // several series and list it more than once.
    const QString sql = QStringLiteral("SELECT L.BillNo AS BillNo, L.VDate AS VDate, L.ICode AS ICode, L.IName AS IName, L.LotNo AS LotNo, "
                                       "S.CustName AS CustName, S.Mobile AS Mobile, L.Qnty AS Qnty, L.Rate AS Rate, L.Total AS Total "
                                       "FROM SLD L LEFT JOIN SALE S ON %1 WHERE L.Rec_Type = 'S' AND %2%3 ORDER BY L.BillNo, L.ID")
                            .arg(kSameBill.arg(QStringLiteral("S")), in.sql, name.sql);
    const int cols = d.cols;
    auto reader = std::make_unique<RowReader>(c, sql, joined(in.params, name.params), 10);
    const auto [billNo, vDate, qnty, rate, total] = reader->positions("BillNo", "VDate", "Qnty", "Rate", "Total");
    // The code, name, batch, customer and mobile, in the grid's columns 3 to 7.
    const std::array<int, 5> texts = reader->positions("ICode", "IName", "LotNo", "CustName", "Mobile");
    return readerFill(std::move(d), std::move(reader), [cols, billNo, vDate, qnty, rate, total, texts](RowReader& r) {
        Line l = blankLine(cols);
        l.cells[1] = r.text(billNo);
        l.cells[2] = r.longDate(vDate);
        for (int i = 0; i < 5; ++i) l.cells[i + 3] = r.text(texts[size_t(i)]);
        l.cells[8] = r.plain(qnty);
        l.cells[9] = r.fixed2(rate);
        l.cells[10] = r.fixed2(total);
        // The quantity is the one total added from values here; the amount's total reads the text
        // of cell 10.
        l.values[8] = r.numberOr0(qnty);
        return l;
    });
}

// Lists the purchase lines of the period with their discounts, tax and net amount. The stored
// figures are shown as read, while columns 11, 13 and 14 are worked out for each row by
// `purchaseWorking`.
std::shared_ptr<Fill> productPurchaseLines(platform::Connection& c, const Period& p, const QString& product) {
    Definition d = productDefinition();
    d.columns = {{1, {QStringLiteral("BillNo"), 1500, -1}},      {2, {QStringLiteral("Date"), 1500, -1}},
                 {3, {QStringLiteral("ICODE"), 1500, -1}},       {4, {QStringLiteral("IName"), 4500, platform::flex::LeftCenter}},
                 {5, {QStringLiteral("BarCode"), 1500, -1}},     {6, {QStringLiteral("Qty"), 1200, -1}},
                 {7, {QStringLiteral("Rate"), 1200, -1}},        {8, {QStringLiteral("Amount"), 1250, -1}},
                 {9, {QStringLiteral("Disc%"), 1150, -1}},       {10, {QStringLiteral("Disc@"), 1050, -1}},
                 {11, {QStringLiteral("NTotal"), 1650, -1}},     {12, {QStringLiteral("VAT%"), 1050, -1}},
                 {13, {QStringLiteral("VAT Amt"), 1350, -1}},    {14, {QStringLiteral("Net Amount"), 1350, -1}}};
    // The worked columns are totalled from unrounded values, so their total can differ in the last
    // digit from the sum of the rows shown: two rows of 0.004 each show 0.00 but add up to 0.008,
    // shown as 0.01. Rates and percentages have no total.
    d.totals = {{6, TotalOf::Values, Format::Plain},  {8, TotalOf::ShownTexts, Format::Fixed2}, {11, TotalOf::Values, Format::Fixed2},
                {13, TotalOf::Values, Format::Fixed2}, {14, TotalOf::Values, Format::Fixed2}};
    const platform::Condition in = periodCondition(QStringLiteral("L.VDate"), p);
    const platform::Condition name = productName(product);
    // The tax rate comes from a subquery with MAX, which gives one rate per line even if a tax
    // code has several rows; joining TAX instead would repeat the line for each of them. The left
    // join keeps lines whose purchase bill is not found.
    const QString sql =
        QStringLiteral("SELECT L.BillNo AS BillNo, L.VDate AS VDate, L.ICode AS ICode, L.IName AS IName, L.LotNo AS LotNo, "
                       "L.Qnty AS Qnty, L.Rate AS Rate, L.Total AS Total, L.Disc AS Disc, L.LotDisc AS LotDisc, B.DiscRate AS DiscRate, "
                       "(SELECT MAX(T.TaxRate) FROM TAX T WHERE T.TaxCode = L.Tax) AS TaxRate FROM SLD L LEFT JOIN PUR B ON %1 "
                       "WHERE L.Rec_Type = 'P' AND %2%3 ORDER BY L.BillNo, L.ID")
            .arg(kSameBill.arg(QStringLiteral("B")), in.sql, name.sql);
    const int cols = d.cols;
    auto reader = std::make_unique<RowReader>(c, sql, joined(in.params, name.params), 12);
    // Gathers the column positions under names, so that the row function captures one small value
    // in place of a dozen.
    struct At {
        int billNo, vDate, qnty, rate, total, disc, lotDisc, discRate, taxRate;
        std::array<int, 3> texts;  // the code, name and batch, in the grid's columns 3 to 5
    };
    const std::array<int, 9> f =
        reader->positions("BillNo", "VDate", "Qnty", "Rate", "Total", "Disc", "LotDisc", "DiscRate", "TaxRate");
    // The members are filled by position, so the names looked up above must stay in the order in
    // which the struct declares them. All are integers, and the compiler would not notice a swap.
    const At at{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], reader->positions("ICode", "IName", "LotNo")};
    return readerFill(std::move(d), std::move(reader), [cols, at](RowReader& r) {
        // A line without a tax rate is worked with 0 and shows 0.00 in the VAT columns.
        const double q = r.numberOr0(at.qnty), tax = r.numberOr0(at.taxRate);
        // These two stay optional because an absent discount and one of 0 are shown differently.
        // The calculation takes 0 for both cases.
        const std::optional<double> disc = r.number(at.disc), lot = r.number(at.lotDisc);
        const PurchaseWorking w = purchaseWorking(q, r.numberOr0(at.rate), disc.value_or(0.0), lot.value_or(0.0), r.numberOr0(at.discRate), tax);
        Line l = blankLine(cols);
        l.cells[1] = r.text(at.billNo);
        l.cells[2] = r.longDate(at.vDate);
        for (int i = 0; i < 3; ++i) l.cells[i + 3] = r.text(at.texts[size_t(i)]);
        l.cells[6] = r.plain(at.qnty);
        l.cells[7] = r.fixed2(at.rate);
        l.cells[8] = r.fixed2(at.total);
        // An absent number is passed on as an invalid variant, which `discountText` turns into a
        // blank cell if it is the percentage.
        l.cells[9] = discountText(disc ? QVariant(*disc) : QVariant(), lot ? QVariant(*lot) : QVariant());
        l.cells[10] = r.fixed2(at.discRate);
        l.cells[11] = formatNumber(w.value, Format::Fixed2);
        l.cells[12] = formatNumber(tax, Format::Fixed2);
        l.cells[13] = formatNumber(w.vat, Format::Fixed2);
        l.cells[14] = formatNumber(w.net, Format::Fixed2);
        l.values[6] = q;
        // These values must be the same results that cells 11, 13 and 14 show, or the totals would
        // not belong to the rows above them.
        l.values[11] = w.value;
        l.values[13] = w.vat;
        l.values[14] = w.net;
        return l;
    });
}

// Adds up the lines of one book by product, where `lineKind` supplies the kind to match.
std::shared_ptr<Fill> productItemTotals(platform::Connection& c, Book book, const Period& p, const QString& product) {
    platform::Condition filter;
    // The name is compared with the product's own name, whereas the two line lists compare the
    // name stored on the line. A line written under a different name counts here but is not listed
    // there.
    if (!product.trimmed().isEmpty()) filter = {QStringLiteral("P.IName = ?"), {product}};
    return itemTotals(c, lineKind(book), p, filter, 8);
}

// Shows who bought a product, with sold and free quantities. The date is part of the grouping
// though it has no column, so a customer who bought on three days has three rows, in date order.
std::shared_ptr<Fill> productCustomers(platform::Connection& c, const Period& p, const QString& product) {
    Definition d;
    d.cols = 5;
    d.columns = {{1, {QStringLiteral("CODE"), 1500, -1}},
                 {2, {QStringLiteral("NAME"), 8000, -1}},
                 {3, {QStringLiteral("QTY"), 1500, -1}},
                 {4, {QStringLiteral("FREE"), 1500, -1}}};
    d.labelColumn = 2;
    d.label = QStringLiteral("Total");
    d.totals = {{3, TotalOf::Values, Format::Plain}, {4, TotalOf::Values, Format::Plain}};
    d.spacerBeforeTotals = true;
    // The product is the first of that name; a name no product has finds the lines without a code.
    const QString code = AccLib::NullToStr(platform::scalar(
        c, QStringLiteral("SELECT ICode FROM PRODUCT WHERE IName = ? ORDER BY ICode") + c.dialect().limit(1), {product}));
    const platform::Condition in = periodCondition(QStringLiteral("VDate"), p);
    // The product code's placeholder stands before the period's, so the code is bound first.
    auto reader = std::make_unique<RowReader>(
        c,
        QStringLiteral("SELECT AcNo, AcName, SUM(Qnty) AS SumQty, SUM(Free) AS SumFree FROM SLD WHERE Rec_Type = 'S' AND ICode = ? AND %1 "
                       "GROUP BY AcNo, AcName, VDate ORDER BY AcNo, AcName, VDate")
            .arg(in.sql),
        joined({code}, in.params), 4);
    const auto [acNo, acName, sumQty, sumFree] = reader->positions("AcNo", "AcName", "SumQty", "SumFree");
    const int cols = d.cols;
    return readerFill(std::move(d), std::move(reader), [cols, acNo, acName, sumQty, sumFree](RowReader& r) {
        Line l = blankLine(cols);
        l.cells[1] = r.text(acNo);
        l.cells[2] = r.text(acName);
        l.cells[3] = r.plain(sumQty);
        l.cells[4] = r.plain(sumFree);
        // Sums that are null count as 0 in the totals.
        l.values[3] = r.numberOr0(sumQty);
        l.values[4] = r.numberOr0(sumFree);
        return l;
    });
}

// Finds the account number for a name, taking the lowest number if several accounts share it.
// Callers must keep apart the two kinds of nothing: no result means no such account, while an
// account whose number is null gives a text.
std::optional<QString> customerAccount(platform::Connection& c, const QString& name) {
    const QVariant no =
        platform::scalar(c, QStringLiteral("SELECT AcNo FROM HEAD WHERE AcName = ? ORDER BY AcNo") + c.dialect().limit(1), {name});
    if (!no.isValid()) return std::nullopt;
    return AccLib::NullToStr(no);
}

// Lists the bills of the period for one customer, or for everyone if the name is empty. The
// customer is matched by account number, not by the name stored on the bill. `cols` must be at
// least 6.
std::shared_ptr<Fill> customerBills(platform::Connection& c, const Period& p, const QString& customer, int cols) {
    Definition d;
    d.cols = cols;
    d.columns = {{1, {QStringLiteral("BillNo"), 1500, -1}},   {2, {QStringLiteral("Date"), 1500, -1}},
                 {3, {QStringLiteral("Customer"), 6500, -1}}, {4, {QStringLiteral("Mode"), 1200, -1}},
                 {5, {QStringLiteral("Amount"), 1500, -1}}};
    d.labelColumn = 3;
    d.label = QStringLiteral("Total:");
    d.totals = {{5, TotalOf::ShownTexts, Format::Fixed2}};
    d.totalsStyle.back = platform::rgb(100, 255, 100);
    d.totalsStyle.bold = true;
    d.totalsStyle.italic = true;
    d.styleFrom = 1;
    d.styleTo = 6;
    // Stays empty: it serves only the early return for an unknown customer, while the normal path
    // reads its rows through the reader.
    std::vector<Line> lines;
    platform::Condition in = periodCondition(QStringLiteral("VDate"), p);
    std::optional<QString> account;
    // Only an empty name means every customer. A name of spaces is looked up like any other,
    // unlike in the salesman and product lists.
    if (!customer.isEmpty()) {
        account = customerAccount(c, customer);
        // A name that no account bears is nobody's: it lists no bill (not those without an account).
        if (!account) return pagedFill(std::move(d), std::move(lines));
    }
    // The account's condition is placed ahead of the period's, and the parameters below are joined
    // in that order.
    const QString sql = QStringLiteral("SELECT BillNo, VDate, AcName, Pamt_Type, BAmt FROM SALE WHERE %1%2 ORDER BY VDate, Sr, BillNo")
                            .arg(account ? QStringLiteral("AcNo = ? AND ") : QString(), in.sql);
    auto reader = std::make_unique<RowReader>(c, sql, account ? joined({*account}, in.params) : in.params, 5);
    const auto [billNo, vDate, acName, mode, amount] = reader->positions("BillNo", "VDate", "AcName", "Pamt_Type", "BAmt");
    // One `PayModes` object is kept inside the row function and serves all its rows. The lambda is
    // `mutable` because captured copies are otherwise const within its body.
    return readerFill(std::move(d), std::move(reader),
                      [cols, billNo, vDate, acName, mode, amount, modes = PayModes()](RowReader& r) mutable {
                          Line l = blankLine(cols);
                          l.cells[1] = r.text(billNo);
                          l.cells[2] = r.longDate(vDate);
                          l.cells[3] = r.text(acName);
                          l.cells[4] = modes.of(r.text(mode));
                          l.cells[5] = r.fixed2(amount);
                          return l;
                      });
}

// Totals by product what one customer bought. An empty name does not mean everyone here: it is
// looked up as a name.
std::shared_ptr<Fill> customerItems(platform::Connection& c, const Period& p, const QString& customer, int cols) {
    // A name that no account bears has no lines (not those without an account).
    const std::optional<QString> account = customerAccount(c, customer);
    // For an unknown customer the condition can never hold. The statement still runs and gives no
    // rows, so the grid keeps its columns without a separate path.
    const platform::Condition filter = account ? platform::Condition{QStringLiteral("L.AcNo = ?"), {*account}}
                                               : platform::Condition{QStringLiteral("1 = 0"), {}};
    return itemTotals(c, QStringLiteral("S"), p, filter, cols);
}

// Lists the bill amounts day by day, and also returns the number of days and an upper figure for a
// progress display. With `nilDays` set, days without sales are listed as well.
DateWise dateWiseSale(platform::Connection& c, const Period& p, bool nilDays) {
    Definition d;
    d.cols = 4;
    d.columns = {{1, {QStringLiteral("Date"), 5500, platform::flex::LeftCenter}}, {2, {QStringLiteral("Amount"), 5500, -1}}};
    d.labelColumn = 1;
    d.label = QStringLiteral("Total ");
    d.totals = {{2, TotalOf::Values, Format::Zero2}};
    d.totalsStyle.back = platform::rgb(100, 255, 255);
    d.totalsStyle.bold = true;
    d.totalsStyle.italic = true;
    d.styleFrom = 1;
    d.styleTo = 3;
    DateWise out;
    const qint64 span = p.from.daysTo(p.upto);
    // The span does not count the first day: a period of 30 days has a span of 29 and gives 31.
    // Spans below 2, including the negative one of a reversed period, give 2.
    out.progressMax = span >= 2 ? int(span) + 2 : 2;
    std::map<QDate, double> byDay;
    const platform::Condition in = periodCondition(QStringLiteral("VDate"), p);
    const std::vector<ResultRow> days =
        platform::selectValues(c, QStringLiteral("SELECT VDate, SUM(BAmt) AS DayTotal FROM SALE WHERE %1 GROUP BY VDate").arg(in.sql),
                               in.params);
    const auto [vDate, dayTotal] = platform::columnPositions(days, "VDate", "DayTotal");
    for (const ResultRow& r : days) {
        const QVariant& v = r.value(vDate);
        // A stored date as read back: a date, a date and time, or ISO text.
        const QDate day = v.typeId() == QMetaType::QDate       ? v.toDate()
                          : v.typeId() == QMetaType::QDateTime ? v.toDateTime().date()
                                                               : QDate::fromString(v.toString().left(10), Qt::ISODate);
        // Rows are added, not assigned, as stored values with different times can fall on one day:
        // 100 in the morning and 50 in the evening make 150. A value that reads as no date is left
        // out of every day.
        if (day.isValid()) byDay[day] += AccLib::NullToNum(r.value(dayTotal));
    }
    std::vector<Line> lines;
    // The calendar drives the list, not the rows read, so it comes out in date order although the
    // statement sorts nothing. Both ends of the period are included, and a reversed period gives
    // no lines.
    for (QDate day = p.from; day <= p.upto; day = day.addDays(1)) {
        // Counted before the test below, so `days` is the length of the period and not the number
        // of lines listed.
        ++out.days;
        const auto it = byDay.find(day);
        const double sum = it == byDay.end() ? 0.0 : it->second;
        // Without `nilDays`, a day whose sum is negative is left out along with those at 0, and
        // its amount is missing from the total too.
        if (!nilDays && !(sum > 0)) continue;
        Line l = blankLine(d.cols);
        l.cells[1] = formatValue(day, Format::LongDate);
        l.cells[2] = formatNumber(sum, Format::Zero2);
        l.values[2] = sum;
        lines.push_back(std::move(l));
    }
    // `d` may be moved only here, after the loop, which reads its column count for each line.
    out.fill = pagedFill(std::move(d), std::move(lines));
    return out;
}

QString periodLine(const QString& from, const QString& upto) {
    // The two ends are inserted as given, with no check or formatting: A and B give "( A To B )".
    return QStringLiteral("( ") + from + QStringLiteral(" To ") + upto + QStringLiteral(" )");
}

// The cell numbers refer to the grid of `dateWiseSale`: column 1 is the date and column 2 the
// amount, so a change to those columns must be made here too.
TextLayout dateWiseLayout(const QString& title) { return gridTextLayout(title, 67, 67, {leftCell(1, 30), rightCell(2, 30)}); }

TextLayout itemTotalsLayout() {
    // The five cells follow the grid of `itemTotals`: code, name, quantity, average rate and
    // amount. Text is set left and figures right, and the title is fixed whichever list is
    // printed.
    return gridTextLayout(QStringLiteral("Item Wise Sale"), 77, 77,
                          {leftCell(1, 12), leftCell(2, 31, 30), rightCell(3, 6), rightCell(4, 10), rightCell(5, 12)});
}

}  // namespace reports::sales
