/*
 * One joined SELECT pairs vouchers with their sale bills, and each result row becomes one grid
 * line. The condition is put together first, from the period and the optional type filter. The
 * reader then runs with it, the column positions are looked up once, and the row function keeps
 * those positions by value. Grid column numbers are shared by the headings, the totals and the row
 * function, so they must change together.
 */
#include "reports/sales/loyalty.h"

#include <array>

#include "core/accvalues.h"
#include "reports/sales/itemwise.h"
#include "reports/sales/rowreader.h"

namespace reports::sales {

// `cols` must be at least 12, because the row function writes cells 1 to 11 of a list of that
// length.
std::shared_ptr<Fill> loyaltyVouchers(platform::Connection& c, const Period& p, const QString& filter, int cols) {
    Definition d;
    d.cols = cols;
    const struct {
        const char* heading;
        int width;
    } columns[] = {{"ID", 800},          {"BILLNO", 1200}, {"DATE", 1200},   {"LOYALTY", 1500},
                   {"LOYALTY NO", 1500}, {"LOYALTY NAME", 2500}, {"LOYALTY AMOUNT", 1500}, {"ACNO", 1500},
                   {"ACNAME", 2500},     {"MOBILE", 1500}, {"BILL AMOUNT", 1500}};
    int col = 1;
    for (const auto& c2 : columns) d.columns[col++] = {QString::fromLatin1(c2.heading), c2.width, -1};
    d.labelColumn = 6;
    d.label = QStringLiteral("TOTAL");
    d.totals = {{7, TotalOf::Values, Format::Fixed2}, {11, TotalOf::Values, Format::Fixed2}};
    platform::Condition in = periodCondition(QStringLiteral("V.VDATE"), p);
    if (!filter.isEmpty()) {
        const platform::Condition type = namePrefix(c, QStringLiteral("V.VOUCHERTYPE"), filter);
        in.sql += QStringLiteral(" AND ") + type.sql;
        // The filter's parameters go after the period's, as its placeholders come later in the
        // statement's text.
        in.params.insert(in.params.end(), type.params.begin(), type.params.end());
    }
    auto reader = std::make_unique<RowReader>(
        c,
        QStringLiteral("SELECT V.id AS id, V.BILLNO AS BILLNO, V.VDATE AS VDATE, V.VOUCHERTYPE AS VOUCHERTYPE, V.VOUCHERNO AS VOUCHERNO, "
                       "V.VOUCHERNAME AS VOUCHERNAME, V.VOUCHERAMT AS VOUCHERAMT, S.AcNo AS AcNo, S.AcName AS AcName, "
                       "S.Mobile AS Mobile, S.BAmt AS BAmt FROM VOUCHERS V JOIN SALE S ON S.BillNo = V.BILLNO WHERE %1 ORDER BY V.id")
            .arg(in.sql),
        in.params, 11);
    // The grid's columns 1 to 11 in order; the first, the voucher's and the bill's amounts are
    // numbers, the third a date.
    const std::array<int, 11> at = reader->positions("id", "BILLNO", "VDATE", "VOUCHERTYPE", "VOUCHERNO", "VOUCHERNAME", "VOUCHERAMT",
                                                     "AcNo", "AcName", "Mobile", "BAmt");
    return readerFill(std::move(d), std::move(reader), [cols, at](RowReader& r) {
        Line l;
        l.cells = QStringList(cols, QString());
        for (int i = 0; i < 11; ++i)
            l.cells[i + 1] = i == 2 ? r.longDate(at[2]) : i == 0 || i == 6 || i == 10 ? r.plain(at[size_t(i)]) : r.text(at[size_t(i)]);
        // The two totalled columns also keep their numbers beside the shown text, with 0 for a
        // missing amount, since their totals add values.
        l.values[7] = r.numberOr0(at[6]);
        l.values[11] = r.numberOr0(at[10]);
        return l;
    });
}

}  // namespace reports::sales
