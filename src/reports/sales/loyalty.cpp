#include "reports/sales/loyalty.h"

#include "core/accvalues.h"
#include "reports/sales/itemwise.h"
#include "reports/sales/rowreader.h"

namespace reports::sales {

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
        in.params.insert(in.params.end(), type.params.begin(), type.params.end());
    }
    auto reader = std::make_unique<RowReader>(
        c,
        QStringLiteral("SELECT V.id, V.BILLNO, V.VDATE, V.VOUCHERTYPE, V.VOUCHERNO, V.VOUCHERNAME, V.VOUCHERAMT, S.AcNo, S.AcName, "
                       "S.Mobile, S.BAmt FROM VOUCHERS V JOIN SALE S ON S.BillNo = V.BILLNO WHERE %1 ORDER BY V.id")
            .arg(in.sql),
        in.params, 11);
    return readerFill(std::move(d), std::move(reader), [cols](RowReader& r) {
        Line l;
        l.cells = QStringList(cols, QString());
        for (int i = 0; i < 11; ++i) l.cells[i + 1] = i == 2 ? r.longDate(i) : i == 0 || i == 6 || i == 10 ? r.plain(i) : r.text(i);
        l.values[7] = r.numberOr0(6);
        l.values[11] = r.numberOr0(10);
        return l;
    });
}

}  // namespace reports::sales
