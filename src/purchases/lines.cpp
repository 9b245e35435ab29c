/*
 * Builds the stored form of a purchase line and answers the questions the entry row asks while one
 * is typed. The functions keep no state and work on the connection they are given. The rate
 * look-up turns to the counter's open slots before the stored bills, and the comparison of a
 * recalled bill covers its purchase and return lines together. Purchase orders use the same row
 * builder for their own parked lines.
 */
#include "purchases/lines.h"

#include "core/accvalues.h"
#include "core/parking.h"
#include "documents/kinds.h"
#include "platform/rows.h"
#include "posting/stock.h"

namespace purchases {

// Free units enter stock but not the amount: 10 bought with 2 free at a net rate of 95 gives StkIn
// 12 and NetPAmt 950. The series fills both Sr and AcType, and IDisc carries the inclusive tax
// passed in.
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
    // An open line whose rate is NULL does not count and the stored lines are asked instead, but
    // an open rate of 0 is returned as it is.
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
    // Sorting comes before the limit, so a cut list holds the first names in order and not an
    // arbitrary selection.
    platform::Query q(c, sql + QStringLiteral(" ORDER BY IName") + c.dialect().limit(limit), p);
    q.exec();
    QStringList out;
    const auto [iName] = platform::columnPositions(q, "IName");
    while (q.next()) out << AccLib::NullToStr(q.value(iName));
    return out;
}

// The bill is found by number and series together, as a number can occur in more than one series.
bool workingCopyUnchanged(platform::Connection& c, const parking::Slot& slot, const QString& series, const QString& billNo) {
    return parking::sameAsStored(c, slot, QStringLiteral("SLD"), {{"Billno", billNo}, {"Sr", series}},
                                 {kPurchaseLine, kReturnLine});
}

}  // namespace purchases
