#include "branch/registers.h"

#include "core/accvalues.h"
#include "core/listwriters.h"
#include "core/numberformat.h"

namespace branch {

const QStringList& registerCaptions() {
    static const QStringList captions{"Entry no", "Date", "LOTNO", "CODE", "Name", "Batch", "Style", "Colour",
                                      "Size",     "Company", "Fit", "MRP", "Qty", "Rate", "Total", "Unit",
                                      "Tax",      "Exp.", "Mfg.", "Srno", "ID", "BranchID"};
    return captions;
}

platform::ListRows registerRows(platform::Connection& c, const TransferTwin& t, const QDate& from, const QDate& upto,
                                const QString& filter) {
    platform::ListRows rows(22);
    thread_local const auto writers = [] {
        const auto plain = [](double v) { return AccLib::PlainNumber(v); };
        const auto money = [](double v) { return AccLib::FixedNumber(v, 2); };
        return platform::ListRows::writers({{1, AccLib::ListDate(true)},  // a text that is no date shows as stored
                                            {11, AccLib::ListNumber(plain)},
                                            {19, AccLib::ListNumber(plain)},
                                            {20, AccLib::ListNumber(plain)},
                                            {12, AccLib::ListNumber(plain, true)},
                                            {13, AccLib::ListNumber(money)},
                                            {14, AccLib::ListNumber(money)}});
    }();
    rows.setWriters(writers);
    if (!from.isValid() || !upto.isValid() || from > upto) return rows;
    // The period on the kind and date index, its last day whole (bound as the day after).
    QString sql = QStringLiteral(
        "SELECT BillNo, VDate, LotNo, ICode, IName, BhNo, STYLE, Colour, SSize, Company, FIT, Mrp, Qnty, Rate, Total, UNIT, Tax, "
        "Exp, Mfg, SRNO, ID, GODOWN FROM SLD WHERE Rec_Type = ? AND VDate >= ? AND VDate < ?");
    platform::Params p{t.letter(), AccLib::DbDate(from), AccLib::DbDate(upto.addDays(1))};
    if (!filter.isEmpty()) {
        const QString begins = platform::likeLiteral(filter) + QLatin1Char('%');
        sql += QStringLiteral(" AND (") + c.dialect().likeEscaped(QStringLiteral("IName")) + QStringLiteral(" OR ") +
               c.dialect().likeEscaped(QStringLiteral("GODOWN")) + QLatin1Char(')');
        p.push_back(begins);
        p.push_back(begins);
    }
    platform::Query q(c, sql + QStringLiteral(" ORDER BY VDate, BillNo, ID"), p);
    q.exec();
    // A day's thousands of lines, as fetched: the list writes the cells it shows.
    while (q.next()) rows.addRow(q);
    return rows;
}

std::vector<QStringList> registerLines(platform::Connection& c, const TransferTwin& t, const QDate& from, const QDate& upto,
                                       const QString& filter) {
    return registerRows(c, t, from, upto, filter).toStrings();
}

}  // namespace branch
