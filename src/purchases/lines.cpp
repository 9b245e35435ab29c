#include "purchases/lines.h"

#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/parking.h"
#include "documents/kinds.h"
#include "posting/stock.h"

namespace purchases {

platform::Row purchaseLineRow(const LineEntry& l, const QString& series, const QString& lotNo, int srNo,
                              double inclusiveSTax) {
    return platform::Row{
        {"Sr", series},
        {"ICode", l.icode},
        {"IName", l.iname},
        {"Qnty", l.qty},
        {"Rate", l.rate},
        {"Disc", l.disc},
        {"Total", l.total},
        {"Tax", l.tax},
        {"SRNO", srNo},
        {"Rec_Type", kPurchaseLine},
        {"BhNo", l.bhno},
        {"Free", l.free},
        {"StkIn", l.qty + l.free},
        {"StkOut", 0.0},
        {"LotNo", lotNo},
        {"AcType", series},
        {"SSize", l.size},
        {"Mrp", l.mrp},
        {"IDisc", inclusiveSTax},
        {"Colour", l.colour},
        {"Exp", l.exp},
        {"Mfg", l.mfg},
        {"LotDisc", l.lotDisc},
        {"NetPRate", l.nrate},
        {"NetPAmt", l.nrate * l.qty},
        {"NetSRate", 0.0},
        {"NetSAmt", 0.0},
        {"STYLE", l.style},
        {"COMPANY", l.brand},
        {"FIT", l.fit},
    };
}

QVariant lastPurchaseRate(platform::Connection& c, const QString& counter, const QString& icode) {
    // The open bill's lines are the newest purchase of the item on this counter.
    const documents::Kind& bill = documents::purchase();
    const QVariant open = parking::newestValue(c, counter, bill.allSlots(), kPurchaseLine, QStringLiteral("Rate"),
                                               platform::Row{{"ICode", icode}});
    if (open.isValid() && !open.isNull()) return QVariant(open.toDouble());
    return QelLib::LastPurchaseRate(icode, c);
}

QStringList itemNamesBeginning(platform::Connection& c, const QString& text, int limit) {
    QString sql = QStringLiteral("SELECT IName FROM PRODUCT");
    platform::Params p;
    if (!text.isEmpty()) {
        const platform::Condition begins = c.dialect().startsWithTextIn(QStringLiteral("PRODUCT"), QStringLiteral("IName"), text);
        sql += QStringLiteral(" WHERE ") + begins.sql;
        p = begins.params;
    }
    platform::Query q(c, sql + QStringLiteral(" ORDER BY IName") + c.dialect().limit(limit), p);
    q.exec();
    QStringList out;
    while (q.next()) out << AccLib::NullToStr(q.value(0));
    return out;
}

bool workingCopyUnchanged(platform::Connection& c, const parking::Slot& slot, const QString& series, const QString& billNo) {
    c.ensureOpen();
    const QString cols = parking::sharedColumns(c, QStringLiteral("SLD")).join(QStringLiteral(", "));
    auto texts = [&](const QString& sql, const platform::Params& p) {
        QStringList out;
        for (const QSqlRecord& r : platform::select(c, sql, p)) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i) cells << (r.isNull(i) ? QStringLiteral("\x1") : AccLib::NullToStr(r.value(i)));
            out << cells.join(QChar(31));
        }
        out.sort();
        return out;
    };
    return texts(QStringLiteral("SELECT %1 FROM SLD WHERE Billno = ? AND Sr = ? AND Rec_Type IN (?, ?)").arg(cols),
                 {billNo, series, kPurchaseLine, kReturnLine}) ==
           texts(QStringLiteral("SELECT %1 FROM %2 WHERE COUNTERID = ? AND SLOT = ?").arg(cols, parking::kTable),
                 {slot.counter, slot.slot});
}

}  // namespace purchases
