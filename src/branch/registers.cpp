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
    // A day's thousands of lines: their cells read without a variant where the engine allows, a
    // name or store met again shared, each day's text made once.
    platform::TextPool pool(32);
    const auto text = [&](int i) { return AccLib::NullToStrAt(q, i, pool); };
    const auto isNull = [&](int i) {
        const std::optional<platform::Query::Number> n = q.number(i);
        return n ? std::holds_alternative<std::monostate>(*n) : q.value(i).isNull();
    };
    const auto number = [&](int i) { return isNull(i) ? QString() : AccLib::PlainNumber(AccLib::NullToNumAt(q, i)); };
    const auto money = [&](int i) { return isNull(i) ? QString() : AccLib::FixedNumber(AccLib::NullToNumAt(q, i), 2); };
    QVariant lastDate;
    QString lastShown;
    while (q.next()) {
        QStringList r;
        r.reserve(22);
        r << text(0);
        const QVariant date = q.value(1);
        if (date != lastDate) {
            lastDate = date;
            lastShown = AccLib::DisplayDate(date);
            if (lastShown.isEmpty()) lastShown = AccLib::NullToStr(date);  // a text that is no date, as stored
        }
        r << lastShown;
        for (int i = 2; i <= 10; ++i) r << text(i);
        r << number(11) << AccLib::PlainNumber(AccLib::NullToNumAt(q, 12)) << money(13) << money(14);
        for (int i = 15; i <= 18; ++i) r << text(i);
        r << number(19) << number(20) << text(21);
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace branch
