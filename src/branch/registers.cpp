#include "branch/registers.h"

#include "core/accvalues.h"
#include "core/numberformat.h"

namespace branch {

const QStringList& registerCaptions() {
    static const QStringList captions{"Entry no", "Date", "LOTNO", "CODE", "Name", "Batch", "Style", "Colour",
                                      "Size",     "Company", "Fit", "MRP", "Qty", "Rate", "Total", "Unit",
                                      "Tax",      "Exp.", "Mfg.", "Srno", "ID", "BranchID"};
    return captions;
}

std::vector<QStringList> registerLines(platform::Connection& c, const TransferTwin& t, const QDate& from, const QDate& upto,
                                       const QString& filter) {
    std::vector<QStringList> out;
    if (!from.isValid() || !upto.isValid() || from > upto) return out;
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
    const auto text = [&](int i) { return AccLib::NullToStr(q.value(i)); };
    const auto number = [&](int i) {
        const QVariant v = q.value(i);
        return v.isNull() ? QString() : AccLib::PlainNumber(AccLib::NullToNum(v));
    };
    const auto money = [&](int i) {
        const QVariant v = q.value(i);
        return v.isNull() ? QString() : AccLib::FormatNumber(AccLib::NullToNum(v), QStringLiteral("#0.00"));
    };
    while (q.next()) {
        QStringList r;
        r.reserve(22);
        r << text(0);
        const QVariant date = q.value(1);
        const QString shown = AccLib::DisplayDate(date);
        r << (shown.isEmpty() ? text(1) : shown);
        for (int i = 2; i <= 10; ++i) r << text(i);
        r << number(11) << AccLib::PlainNumber(AccLib::NullToNum(q.value(12))) << money(13) << money(14);
        for (int i = 15; i <= 18; ++i) r << text(i);
        r << number(19) << number(20) << text(21);
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace branch
