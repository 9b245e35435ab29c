/*
 * Saves, deletes and recalls purchase orders, whose headers are in PORD and whose lines are in
 * RSLD. While an order is being typed its lines are parked in a slot, where putOrderLine writes
 * them; saveOrder checks the order and hands slot and header to the shared document save.
 * Recalling goes the other way, with the header read into a struct and the lines copied back into
 * a slot. Line numbers change form on the way: digits as text when stored, integers when parked.
 */
#include "purchases/order.h"

#include <QSqlRecord>
#include <QTime>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/parking.h"
#include "documents/envelope.h"
#include "platform/rows.h"
#include "documents/batchrule.h"
#include "purchases/lines.h"
#include "purchases/totals.h"

namespace purchases {

namespace {

const documents::Kind& kind() { return documents::purchaseOrder(); }

// A stored line number is text (the digits); the work table keeps it as a number.
const QString kSrNoAsNumber = QStringLiteral("CAST(CAST(SrNo AS NUMERIC) AS INTEGER)");

// The moved lines' numbers written back as their digits, in one statement.
void srNoAsDigits(platform::Connection& c, const QString& series, const QString& number) {
    // The number passes through NUMERIC and INTEGER before it becomes text, so a 3 held as 3.00 is
    // written as 3. copyOrderLines relies on kSrNoAsNumber to turn it back.
    const platform::Condition w = kind().storedLines(series, number);
    platform::execute(c,
                      QStringLiteral("UPDATE RSLD SET SrNo = CAST(CAST(CAST(SrNo AS NUMERIC) AS INTEGER) AS VARCHAR(50)) WHERE ") +
                          w.sql,
                      w.params);
}

}  // namespace

// Reduces what was typed to one capital letter: " pb" becomes "P". A blank text stays empty, and
// saveOrder then refuses the order.
QString orderSeries(const QString& typed) { return typed.trimmed().left(1).toUpper(); }

// A counter with no series, or with S, numbers its orders under P: "s1" gives "P", while "b2"
// gives "B".
QString orderSeriesOfCounter(const QString& computerSr) {
    const QString s = orderSeries(computerSr);
    return s.isEmpty() || s == QLatin1String("S") ? QStringLiteral("P") : s;
}

QString nextOrderNumber(platform::Connection& c, const QString& series) {
    return kind().nextNumber(c, orderSeries(series));
}

// Failed has no fixed text here; its details travel in the text field of the save's outcome.
QString orderRefusalMessage(OrderRefusal r) {
    switch (r) {
    case OrderRefusal::None:
    case OrderRefusal::Failed: return {};
    case OrderRefusal::NoRefNo: return QStringLiteral("Invalid Billno !!");
    case OrderRefusal::NoPartyHead: return QStringLiteral("Invalid Party Head !!");
    case OrderRefusal::NoLines: return QStringLiteral("No Records For Save !!");
    case OrderRefusal::BadDate: return QStringLiteral("Invalid Date !!");
    case OrderRefusal::ModifyNotAllowed: return QStringLiteral("Modification Not Allowed !!");
    case OrderRefusal::OrderGone:
        return QStringLiteral("This Order has been Deleted or Moved on another Counter !! Nothing Saved");
    case OrderRefusal::NumbersExhausted: return QStringLiteral("Bill numbers are exhausted");
    }
    return {};
}

// Prepares the checks, the header row and the steps, and lets documents::saveParked run them. The
// lambdas capture local variables by reference, so they may be used only within this call.
OrderSaveOutcome saveOrder(platform::Connection& c, platform::Connection& master, PurchaseOrder& order) {
    using documents::refusal;
    const bool stored = !order.recalled.empty();
    // A recalled order keeps its stored series whatever the box now says, because the update finds
    // the header by number and series.
    const QString series = stored ? order.recalled.series : orderSeries(order.series);
    QDate vdate;
    // The first failing test decides the message, so the order of these tests is what the user
    // sees. The list holds one check, which also sets vdate for the steps that follow.
    const std::vector<documents::Check> checks = {[&]() -> std::optional<documents::Refusal> {
        if (order.refNo.isEmpty()) return refusal(OrderRefusal::NoRefNo);
        if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM HEAD WHERE AcNo = ?"), {order.acNo}).toLongLong() == 0)
            return refusal(OrderRefusal::NoPartyHead);
        if (!parking::hasLines(c, order.slot, {kOrderLine})) return refusal(OrderRefusal::NoLines);
        vdate = AccLib::ParseDate(order.vdate);
        // An empty series is answered with the same refusal as an unreadable date.
        if (!vdate.isValid() || series.isEmpty()) return refusal(OrderRefusal::BadDate);
        // The value 1 of allowModify forbids the change, despite the name. It concerns recalled
        // orders only; a new one is saved whatever the flag says.
        if (stored && order.allowModify == 1) return refusal(OrderRefusal::ModifyNotAllowed);
        return std::nullopt;
    }};
    // The reference date is stored as typed, a readable one as ISO text.
    const QDate pdate = AccLib::ParseDate(order.pdate);
    const QString pdateText = pdate.isValid() ? pdate.toString(Qt::ISODate) : order.pdate;
    // A cash order counts as paid in full: for an amount of 500 it stores RECAMT 500 and BALAMT 0,
    // and a credit order stores the reverse.
    platform::Row header{
        {"VDate", AccLib::DbDate(vdate)},
        {"PBillNo", order.refNo},
        {"PDate", pdateText},
        {"AcNo", order.acNo},
        {"AcName", order.acName},
        {"SAmt", order.sAmt},
        {"DiscAmt", order.discAmt},
        {"TaxAmt", order.taxAmt},
        {"BAmt", order.bamt},
        {"Pamt_Type", order.cash ? QStringLiteral("Cash") : QStringLiteral("Credit")},
        {"InvUser", AccLib::gUserName},
        {"RECAMT", order.cash ? order.bamt : 0.0},
        {"BALAMT", order.cash ? 0.0 : order.bamt},
        {"DiscRate", order.discRate},
        {"IDiscAmt", plainNumber(order.incDiscount)},
        {"Other", order.other},
        {"DRCR", order.debitNote},
        {"DRCRNO", order.debitNoteNo},
    };
    documents::Steps steps;
    steps.beforeNumber = [&](documents::Writing& w) {
        // The header row was filled before the checks had run, when vdate was still empty, so the
        // date is set again here. Without this the order would be stored without its date.
        header.set(QStringLiteral("VDate"), AccLib::DbDate(vdate));
        w.auditAmount = order.bamt;
    };
    // Gives every line the number, date and supplier, which the parked rows written by
    // putOrderLine do not contain.
    steps.lineValues = [&](documents::Writing& w) {
        return platform::Row{{"BillNo", w.number}, {"SR", series}, {"VDate", AccLib::DbDate(vdate)},
                             {"AcNo", order.acNo}, {"AcName", order.acName}};
    };
    // The line numbers are rewritten for new and changed orders alike; after that the header is
    // either updated or inserted.
    steps.write = [&](documents::Writing& w) {
        srNoAsDigits(c, series, w.number);
        if (!w.created) {
            // Exactly one header must match. Any other count means the order is not in the state
            // the save assumed, and it stops with an exception.
            if (platform::updateRows(c, QStringLiteral("PORD"), header, platform::Row{{"Billno", w.number}, {"Sr", series}}) != 1)
                throw std::logic_error("the locked order header was not there to update");
            return;
        }
        // InvTime is set only on this path, so a later change to the order keeps the time of its
        // first save.
        platform::Row row = header;
        row.set(QStringLiteral("Billno"), w.number)
            .set(QStringLiteral("Sr"), series)
            .set(QStringLiteral("InvTime"), QTime::currentTime().toString(QStringLiteral("hh:mm:ss AP")));
        platform::insertRow(c, QStringLiteral("PORD"), row);
    };
    // An empty recalled number marks a new order. The refusal codes pass through the shared code
    // as plain integers, and documents::reply below works in terms of OrderRefusal again.
    const documents::Save save{.kind = kind(), .c = c, .master = master, .token = order.saveToken, .slot = order.slot,
                               .series = series, .recalled = stored ? order.recalled.billNo : QString(),
                               .dateText = order.vdate,
                               .refusals = {.gone = int(OrderRefusal::OrderGone),
                                            .exhausted = int(OrderRefusal::NumbersExhausted)}};
    const auto r = documents::reply(documents::saveParked(save, checks, steps), OrderRefusal::None, OrderRefusal::Failed);
    return {.refusal = r.outcome, .text = r.detail, .orderNo = r.number, .created = r.created, .auditMissing = r.auditMissing,
            .stored = r.lostReply};
}

// Deletes only an order that was recalled. Without one the default outcome is returned and the
// database is not touched. As in saveOrder, allowModify 1 forbids the action.
OrderDeleteOutcome deleteOrder(platform::Connection& c, platform::Connection& master, const PurchaseOrder& order) {
    OrderDeleteOutcome out;
    if (order.recalled.empty()) return out;
    if (order.allowModify == 1) {
        out.result = OrderDeleteResult::ModifyNotAllowed;
        return out;
    }
    const documents::Delete del{.kind = kind(), .c = c, .master = master, .series = order.recalled.series,
                                .number = order.recalled.billNo, .recalledSlot = order.slot, .dateText = order.vdate,
                                .amount = order.bamt, .refusals = {.gone = int(OrderDeleteResult::OrderGone)}};
    const auto r = documents::reply(documents::deleteStored(del, {}, {}), OrderDeleteResult::Deleted, OrderDeleteResult::Failed);
    return {.result = r.outcome, .text = r.detail, .auditMissing = r.auditMissing};
}

std::optional<StoredOrder> readOrderHeader(platform::Connection& c, const QString& series, const QString& number) {
    const auto rows = platform::select(
        c,
        QStringLiteral("SELECT VDate, AcName, AcNo, Pamt_Type, PBillNo, PDate, SAmt, DiscRate, DiscAmt, TaxAmt, Other, BAmt, "
                       "DRCR, DRCRNO FROM PORD WHERE Billno = ? AND Sr = ?"),
        {number, series});
    if (rows.empty()) return std::nullopt;
    const QSqlRecord& r = rows.front();
    StoredOrder o;
    // A value that cannot be shown as a date is returned as its raw text, since saveOrder stores
    // an unreadable reference date as typed. Only the order date reports whether it was readable.
    auto dateText = [](const QVariant& v, bool* valid) {
        const QString shown = AccLib::DisplayDate(v);
        if (valid) *valid = !shown.isEmpty();
        return shown.isEmpty() ? AccLib::NullToStr(v) : shown;
    };
    o.vdate = dateText(r.value(QStringLiteral("VDate")), &o.vdateValid);
    o.pdate = dateText(r.value(QStringLiteral("PDate")), nullptr);
    o.acName = AccLib::NullToStr(r.value(QStringLiteral("AcName")));
    o.acNo = AccLib::NullToStr(r.value(QStringLiteral("AcNo")));
    // Only the exact text "Cash" counts as cash; anything else, NULL included, is read as credit.
    o.cash = AccLib::NullToStr(r.value(QStringLiteral("Pamt_Type"))) == QLatin1String("Cash");
    o.refNo = AccLib::NullToStr(r.value(QStringLiteral("PBillNo")));
    o.sAmt = AccLib::NullToNum(r.value(QStringLiteral("SAmt")));
    o.discRate = AccLib::NullToNum(r.value(QStringLiteral("DiscRate")));
    o.discAmt = AccLib::NullToNum(r.value(QStringLiteral("DiscAmt")));
    o.taxAmt = AccLib::NullToNum(r.value(QStringLiteral("TaxAmt")));
    o.other = AccLib::NullToNum(r.value(QStringLiteral("Other")));
    // The bill amount is kept as text, unlike the other amounts of the header.
    o.bamt = AccLib::NullToStr(r.value(QStringLiteral("BAmt")));
    o.debitNote = AccLib::NullToNum(r.value(QStringLiteral("DRCR")));
    o.debitNoteNo = AccLib::NullToStr(r.value(QStringLiteral("DRCRNO")));
    return o;
}

// The serial is converted while copying, because as text "10" would sort before "9".
int copyOrderLines(platform::Connection& c, const Slot& slot, const QString& series, const QString& number) {
    return parking::copyIntoSlot(c, slot, QStringLiteral("RSLD"), platform::Row{{"BillNo", number}, {"SR", series}}, {kOrderLine},
                                 {{QStringLiteral("SRNO"), kSrNoAsNumber}});
}

// Settles the batch number first and the lot number after it. If a batch rule applies to the item,
// the number it composes replaces the typed one. A lot number passed in is kept; an empty one is
// looked up under the final batch number and stays empty if that batch does not exist yet.
OrderLineKey orderBatchKey(platform::Connection& c, const QString& barGen, const LineEntry& line, const QString& orderNo,
                           const QString& acNo, const QString& lotNo) {
    OrderLineKey out{line.bhno, lotNo};
    if (const documents::BatchRule* rule = documents::ruleForItem(c, line.icode.trimmed(), barGen))
        out.bhno = documents::composeBatchNo(*rule, line, documents::BatchContext{{}, orderNo, acNo, {}});
    if (out.lotNo.isEmpty()) {
        const auto rows = platform::select(c, QStringLiteral("SELECT LotNo FROM BATCH WHERE ICode = ? AND Bhno = ?"),
                                           {line.icode.trimmed(), out.bhno});
        if (!rows.empty()) out.lotNo = AccLib::NullToStr(rows.front().value(QStringLiteral("LotNo")));
    }
    return out;
}

int nextOrderLineNumber(platform::Connection& c, const Slot& slot) { return parking::nextSrNo(c, slot, kOrderLine); }

// Adds a line or rewrites the one taken back, which keeps its serial. The next number is read in
// the same transaction that writes the line. srNo is set in both cases, even when the function
// returns false.
bool putOrderLine(platform::Connection& c, const Slot& slot, const LineEntry& line, const QString& series,
                  const QString& lotNo, double inclusiveSTax, std::optional<int> takenBack, int& srNo) {
    platform::Transaction tx(c);
    srNo = takenBack ? *takenBack : nextOrderLineNumber(c, slot);
    const platform::Row row = purchaseLineRow(line, series, lotNo, srNo, inclusiveSTax);
    // Only a rewrite can return false, when the line is no longer in the slot. The comma
    // expression makes the adding branch yield true after addLine has run.
    const bool written = takenBack ? parking::replaceLine(c, slot, parking::bySrNo(kOrderLine, srNo), row)
                                   : (parking::addLine(c, slot, row), true);
    tx.commit();
    return written;
}

QString currentStockText(platform::Connection& c, const QString& icode) {
    // An aggregate without GROUP BY returns a row even if no batch matches, so the count is needed
    // to tell an item without batches, which shows the caption alone, from one whose batches add
    // up to zero.
    const auto rows = platform::select(c, QStringLiteral("SELECT COUNT(*) AS Batches, SUM(CurQty) AS Quantity FROM BATCH WHERE ICode = ?"), {icode});
    const QString caption = QStringLiteral("Current Qty : ");
    if (rows.empty() || rows.front().value(QStringLiteral("Batches")).toLongLong() == 0) return caption;
    return caption + plainNumber(AccLib::NullToNum(rows.front().value(QStringLiteral("Quantity"))));
}

// If several batches carry the same lot number, the one with the lowest ID is taken. The left join
// still finds a batch whose product is missing; its tax code is then empty.
std::optional<BarcodeBatch> batchOfLotNo(platform::Connection& c, const QString& lotNo) {
    const auto rows = platform::select(
        c,
        QStringLiteral("SELECT p.PTax, b.IName, b.ICode, b.Bhno, b.NRate, b.PRate, b.Mrp, b.LotNo, b.SSize, b.Colour, b.EXP, "
                       "b.MFG, b.STYLE, b.FIT, b.COMPANY FROM BATCH b LEFT JOIN PRODUCT p ON p.Icode = b.ICode "
                       "WHERE b.LotNo = ? ORDER BY b.ID") +
            c.dialect().limit(1),
        {lotNo});
    if (rows.empty()) return std::nullopt;
    const QSqlRecord& r = rows.front();
    auto t = [&r](const char* column) { return AccLib::NullToStr(r.value(QLatin1String(column))); };
    BarcodeBatch b;
    b.ptax = t("PTax");
    b.iname = t("IName");
    b.icode = t("ICode");
    b.bhno = t("Bhno");
    b.nrate = AccLib::NullToNum(r.value(QStringLiteral("NRate")));
    b.prate = AccLib::NullToNum(r.value(QStringLiteral("PRate")));
    b.mrp = AccLib::NullToNum(r.value(QStringLiteral("Mrp")));
    b.lotNo = t("LotNo");
    b.size = t("SSize");
    b.colour = t("Colour");
    b.exp = t("EXP");
    b.mfg = t("MFG");
    b.style = t("STYLE");
    b.fit = t("FIT");
    b.company = t("COMPANY");
    return b;
}

}  // namespace purchases
