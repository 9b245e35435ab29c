/*
 * Turns the typed cells of a size grid into row totals, sums and an average rate, and tests them
 * before they become purchase lines. The quantity test comes first and runs the totals itself,
 * then the prices are tested row by row. Nothing is kept between calls, and only the size list
 * reads the database.
 */
#include "purchases/sizegrid.h"

#include <QSqlRecord>
#include <cmath>

#include "core/accvalues.h"
#include "platform/rows.h"
#include "purchases/totals.h"

namespace purchases {

QStringList gridSizes(platform::Connection& c) {
    QStringList out;
    platform::Query q(c, QStringLiteral("SELECT SSize FROM SSIZE ORDER BY SRNO"));
    q.exec();
    const auto [sSize] = platform::columnPositions(q, "SSize");
    while (q.next()) out << AccLib::NullToStr(q.value(sSize));
    return out;
}

SizeTotals sizeGridTotals(const std::vector<SizeRow>& rows) {
    SizeTotals t;
    for (const SizeRow& r : rows) {
        // A row without a size still adds an entry, so rowTotals keeps the same indexes as rows.
        if (r.size.isEmpty()) {
            t.rowTotals.push_back(r.total);
            continue;
        }
        const double qty = AccLib::ReadNumber(r.qty);
        const double total = qty * AccLib::ReadNumber(r.prate);
        t.qty += qty;
        t.amount += total;
        t.rowTotals.push_back(plainNumber(total));
    }
    // Weighted by quantity: 2 at 100 and 3 at 150 give 650 / 5 = 130, not 125.
    if (t.qty > 0 && t.amount > 0) t.avgRate = t.amount / t.qty;
    return t;
}

bool rowTaken(const SizeRow& r) { return !r.size.isEmpty() && !r.qty.isEmpty(); }

SizeCheckResult checkSizeRows(double lineQty, const std::vector<SizeRow>& rows) {
    SizeCheckResult out;
    // The tolerance absorbs binary rounding, as when 0.1 and 0.2 are summed against 0.3.
    if (std::fabs(lineQty - sizeGridTotals(rows).qty) > 1e-9) {
        out.check = SizeCheck::QtyNotMatch;
        return out;
    }
    for (int i = 0; i < int(rows.size()); ++i) {
        const SizeRow& r = rows[size_t(i)];
        // A quantity text of "0" is taken, so that row still needs its three prices.
        if (!rowTaken(r)) continue;
        SizeCheck c = SizeCheck::Ok;
        if (AccLib::ReadNumber(r.mrp) <= 0) c = SizeCheck::InvalidMrp;
        else if (AccLib::ReadNumber(r.srate) <= 0) c = SizeCheck::InvalidSaleRate;
        else if (AccLib::ReadNumber(r.prate) <= 0) c = SizeCheck::InvalidPurRate;
        if (c != SizeCheck::Ok) {
            out.check = c;
            out.row = i;
            return out;
        }
    }
    return out;
}

QString sizeBatchNo(const QString& style, const QString& size, const QString& colour) {
    return style + QLatin1Char('-') + size + QLatin1Char('-') + colour;
}

}  // namespace purchases
