/*
 * Books the purchase that goes with a sale, as part of the sale's own save. An earlier purchase of
 * the same sale is found and rewritten under its number, otherwise a new number is drawn. The
 * sale's lines are then copied as purchase lines at the product's purchase rate, with missing
 * batches created first. The totals are computed from those copied lines, the header is written
 * from the totals, and the purchase is posted. The caller gets back the number, the amount and the
 * item and batch pairs concerned.
 */
#include "sales/salepurchase.h"

#include <QDateTime>
#include <cmath>
#include <stdexcept>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "documents/kinds.h"
#include "documents/purchasetotals.h"
#include "platform/rows.h"
#include "posting/posting.h"

namespace sales {

namespace {

// Rates can arrive as null here, because the query for missing batches joins PRODUCT loosely and
// an item may have no row there.
double num(const QVariant& v) { return AccLib::NullToNum(v); }

}  // namespace

PurchaseTotals purchaseTotals(platform::Connection& c, const QString& purchaseNo, double billDiscRate) {
    // The purchase bill's own totals: the bill discount lowers only the tax base here.
    documents::PurchaseTotalsOptions o;
    // The discount rate comes from the caller, while the amounts come from the stored lines of
    // kind "P" under this number. The lines must therefore be in SLD before this is called.
    o.discRate = billDiscRate;
    o.billDiscountInDiscount = false;
    const documents::PurchaseTotals b =
        documents::computePurchaseTotals(documents::purchaseBillLines(c, QStringLiteral("P"), purchaseNo), o);
    PurchaseTotals t;
    t.sAmt = b.sAmt;
    t.discAmt = b.discAmt;
    t.taxAmt = b.taxAmt;
    t.incDiscount = b.incDiscount;
    t.bAmt = b.bamt;
    return t;
}

PurchaseBooking bookPurchaseFromSale(platform::Connection& c, platform::Connection& master,
                                     const PurchaseBookingInput& in, posting::MissingAccounts& missing) {
    // The booking deletes and writes in several tables without a transaction of its own. It relies
    // on the caller's, so that a failure halfway takes the purchase back together with the sale.
    if (c.depth == 0) throw std::logic_error("The purchase of a sale is booked inside the sale's transaction");
    PurchaseBooking out;
    // Looks for a purchase that already names this sale, the lowest number first if there are
    // several. Finding one means the sale is being saved again.
    const QVariant booked = platform::scalar(
        c, QStringLiteral("SELECT Billno FROM PUR WHERE SBillno = ? ORDER BY Billno") + c.dialect().limit(1),
        {in.saleNo});
    // No row or a null number means a first booking. Only then is a number drawn, so saving a sale
    // again uses up no further purchase numbers.
    out.created = !booked.isValid() || booked.isNull();
    out.purchaseNo = out.created ? documents::purchaseFromSale().drawNumber(c)
                                 : AccLib::NullToStr(booked);
    const QVariant date = AccLib::DbDate(in.date);
    // The tail of the query for the batch pairs at the end. Its two placeholders take the sale's
    // number and series, in that order.
    const QString saleLines = QStringLiteral(" FROM SLD s WHERE s.BillNo = ? AND s.Sr = ? AND s.Rec_Type = 'S'");

    // The purchase lines are built afresh on every save, so the old ones go first or they would be
    // counted twice. The sale's own lines have kind 'S' and stay. In the new lines, 10 sold with 2
    // free at a purchase rate of 50 give Qnty 10, StkIn 12 and Total 500.
    platform::execute(c, QStringLiteral("DELETE FROM SLD WHERE SBillno = ? AND Rec_Type = 'P'"), {in.saleNo});

    // A batch for each item and batch number the lines name that has none: it takes the line's
    // own batch number, so the purchase line and its batch agree. Its stock is what the sale's
    // save moves on it (the purchase line in, the sale line out).
    const auto absent = platform::select(
        c,
        QStringLiteral("SELECT s.ICode, s.BhNo, MIN(s.IName) AS IName, MIN(s.Rate) AS Rate, "
                       "SUM(COALESCE(s.Qnty,0) + COALESCE(s.Free,0)) AS Quantity, MIN(p.PRate) AS PRate, MIN(p.PTax) AS PTax FROM SLD s LEFT JOIN PRODUCT p ON p.Icode = s.ICode "
                       "WHERE s.BillNo = ? AND s.Sr = ? AND s.Rec_Type = 'S' "
                       "AND NOT EXISTS (SELECT 1 FROM BATCH b WHERE b.ICode = s.ICode AND b.Bhno = s.BhNo) "
                       "GROUP BY s.ICode, s.BhNo"),
        {in.saleNo, in.series});
    // Used for both the expiry and the manufacturing date of a new batch.
    const QString dmy = in.date.toString(QStringLiteral("dd-MM-yyyy"));
    const auto [iCode, bhNo, iName, rate, pRate, pTax] = platform::columnPositions(absent, "ICode", "BhNo", "IName", "Rate", "PRate", "PTax");
    for (const QSqlRecord& r : absent) {
        // Each new batch draws a lot number of its own. The loop runs once per item and batch
        // number, as the query groups by both.
        const QString lot = AccLib::drawLotNumber(c);
        // MRP and SRate both take the lowest sale rate of the group: two lines of one batch at 90
        // and 100 give 90. The purchase rates come from the product. Quantities start at 0, as the
        // stock is moved elsewhere and a figure here would count it twice.
        platform::insertRow(c, QStringLiteral("BATCH"),
                            {{"Icode", r.value(iCode)}, {"Bhno", AccLib::NullToStr(r.value(bhNo))}, {"IName", r.value(iName)},
                             {"MRP", num(r.value(rate))}, {"SRate", num(r.value(rate))}, {"PRate", num(r.value(pRate))},
                             {"NRate", num(r.value(pRate))}, {"OpQty", 0.0}, {"CurQty", 0.0}, {"Lotno", lot},
                             {"Stax", AccLib::NullToStr(r.value(pTax))}, {"SR", QStringLiteral("P")},
                             {"PCODE", in.vendorAcNo}, {"BILLNO", out.purchaseNo}, {"SSize", QStringLiteral("NULL")},
                             {"Colour", QStringLiteral("NULL")}, {"Exp", dmy}, {"Mfg", dmy},
                             {"Style", AccLib::NullToStr(r.value(bhNo))}});
    }

    // One purchase line per sale line, in one statement; an item without a PRODUCT row books
    // rate 0 and no tax code.
    platform::execute(
        c,
        QStringLiteral(
            "INSERT INTO SLD (BillNo, VDate, ICode, IName, AcNo, ACNAME, Qnty, Rate, Disc, Total, Tax, SRNO, Rec_Type, "
            "BhNo, Free, StkIn, StkOut, Sr, LotNo, AcType, SSize, Mrp, IDisc, Colour, Exp, Mfg, LotDisc, NetPRate, "
            "NetPAmt, NetSRate, NetSAmt, SBILLNO) "
            "SELECT ?, s.VDate, s.ICode, s.IName, ?, ?, COALESCE(s.Qnty,0), COALESCE(p.PRate,0), 0, "
            "COALESCE(s.Qnty,0) * COALESCE(p.PRate,0), COALESCE(p.PTax,''), s.SRNO, 'P', s.BhNo, COALESCE(s.Free,0), "
            "COALESCE(s.Qnty,0) + COALESCE(s.Free,0), 0, 'P', s.LotNo, 'P', COALESCE(s.SSize,''), COALESCE(s.Mrp,0), 0, "
            "COALESCE(s.Colour,''), ?, ?, 0, COALESCE(p.PRate,0), COALESCE(p.PRate,0) * COALESCE(s.Qnty,0), "
            "COALESCE(p.PRate,0), COALESCE(p.PRate,0) * COALESCE(s.Qnty,0), ? "
            "FROM SLD s LEFT JOIN PRODUCT p ON p.Icode = s.ICode WHERE s.BillNo = ? AND s.Sr = ? AND s.Rec_Type = 'S'"),
        {out.purchaseNo, in.vendorAcNo, in.vendorName, in.dateText, in.dateText, in.saleNo, in.saleNo, in.series});

    // The totals first, so that the header is written once with its own figures.
    const PurchaseTotals t = purchaseTotals(c, out.purchaseNo, in.billDiscRate);
    // Handed back so that the caller knows the purchase amount without reading the header again.
    out.bAmt = t.bAmt;
    // These columns are written on a first booking and on a rewrite alike, so changes to the
    // sale's vendor, date or amounts reach the purchase header.
    platform::Row header{{"VDate", date},
                         {"PBillNo", in.saleNo},
                         {"PDate", in.date.toString(AccLib::gShortDateFormat)},
                         {"AcNo", in.vendorAcNo},
                         {"AcName", in.vendorName},
                         {"SAmt", t.sAmt},
                         {"DiscAmt", t.discAmt},
                         {"TaxAmt", t.taxAmt},
                         {"BAmt", t.bAmt},
                         {"Pamt_Type", QStringLiteral("C")},
                         {"InvUser", in.userName},
                         // Posted as paid from cash, so recorded as paid.
                         {"RECAMT", t.bAmt},
                         {"BALAMT", 0.0},
                         {"DiscRate", in.billDiscRate},
                         {"IDiscAmt", QStringLiteral("0")},
                         {"Other", 0.0}};
    // Number, time, series and the link to the sale are set once. The link is what the lookup at
    // the top finds on the next save, and a rewrite leaves all four as they were.
    if (out.created) {
        header.set("Billno", out.purchaseNo);
        header.set("InvTime", QTime::currentTime().toString(QStringLiteral("hh:mm:ss AP")));
        header.set("Sr", QStringLiteral("P"));
        header.set("SBILLNO", in.saleNo);
        platform::insertRow(c, QStringLiteral("PUR"), header);
    } else {
        platform::updateRows(c, QStringLiteral("PUR"), header, platform::Row{{"SBILLNO", in.saleNo}});
    }
    // Comes after the lines and the header because it is given only the number and date, not the
    // amounts. Accounts it cannot find are gathered in the caller's missing.
    QelLib::PostPurchase(out.purchaseNo, in.date, c, master, missing);

    // DISTINCT gives each item and batch pair once, even when several sale lines share it, so the
    // caller can go through the batches without repeats.
    const std::vector<QSqlRecord> moved =
        platform::select(c, QStringLiteral("SELECT DISTINCT s.ICode, s.BhNo") + saleLines, {in.saleNo, in.series});
    const auto [movedCode, movedBatch] = platform::columnPositions(moved, "ICode", "BhNo");
    for (const QSqlRecord& r : moved) out.batches.emplace_back(AccLib::NullToStr(r.value(movedCode)), AccLib::NullToStr(r.value(movedBatch)));
    return out;
}

}  // namespace sales
