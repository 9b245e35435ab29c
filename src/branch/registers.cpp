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
    // text met again in its column (an entry's number, a name, a store) shared, each day's text
    // made once.
    std::vector<platform::TextPool> pools;
    pools.reserve(22);
    for (int i = 0; i < 22; ++i) pools.emplace_back(2);
    const auto text = [&](int i) { return AccLib::NullToStrAt(q, i, pools[size_t(i)]); };
    // The lot, item and batch differ from line to line: read as they come.
    const auto own = [&](int i) { return AccLib::NullToStrAt(q, i); };
    const auto isNull = [&](int i) {
        const std::optional<platform::Query::Number> n = q.number(i);
        return n ? std::holds_alternative<std::monostate>(*n) : q.value(i).isNull();
    };
    const auto number = [&](int i) { return isNull(i) ? QString() : AccLib::PlainNumber(AccLib::NullToNumAt(q, i)); };
    const auto money = [&](int i) { return isNull(i) ? QString() : AccLib::FixedNumber(AccLib::NullToNumAt(q, i), 2); };
    QString lastDate;
    QString lastShown;
    bool shown = false;
    while (q.next()) {
        QStringList r;
        r.reserve(22);
        r << text(0);
        // The embedded engine's dates are their text, a server's a date.
        const std::optional<QString> stored = q.text(1, pools[1]);
        if (!stored || !shown || *stored != lastDate) {
            const QVariant date = q.value(1);
            lastDate = stored.value_or(QString());
            lastShown = AccLib::DisplayDate(date);
            if (lastShown.isEmpty()) lastShown = AccLib::NullToStr(date);  // a text that is no date, as stored
            shown = stored.has_value();
        }
        r << lastShown;
        r << own(2) << own(3) << text(4) << own(5);
        for (int i = 6; i <= 10; ++i) r << text(i);
        r << number(11) << AccLib::PlainNumber(AccLib::NullToNumAt(q, 12)) << money(13) << money(14);
        for (int i = 15; i <= 18; ++i) r << text(i);
        r << number(19) << number(20) << text(21);
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace branch
