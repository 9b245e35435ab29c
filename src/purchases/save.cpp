/*
 * Saves and deletes a purchase bill by handing the document envelope a set of step callbacks and
 * the refusal codes it is to answer with. The save's checks also parse the two dates that later
 * steps write, and the steps share the series, the header row, the prepared posting and the
 * debit-note flag through captured locals, so a later step relies on what an earlier one has set.
 * Two helpers work inside those steps: one remakes missing batches from the parked lines, the
 * other stores each line's tax figures under the bill's number. Deleting a bill that was never
 * stored only empties its slot.
 */
#include "purchases/save.h"

#include <QDateTime>
#include <QSqlRecord>
#include <array>
#include <optional>
#include <set>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "core/parking.h"
#include "documents/auditlog.h"
#include "documents/envelope.h"
#include "documents/linetax.h"
#include "documents/purchasetotals.h"
#include "platform/log.h"
#include "platform/rows.h"
#include "posting/documentsave.h"
#include "posting/posting.h"
#include "posting/stock.h"
#include "purchases/inbillreturn.h"
#include "purchases/purreturn.h"
#include "purchases/totals.h"

namespace purchases {

namespace {

using Batches = std::vector<std::pair<QString, QString>>;

// The lines carry the taxable value and tax the bill total counted for each (a line without a
// tax row none), so that the tax reports sum what the bill was saved and posted with.
void storeLineTax(platform::Connection& c, const BillRef& bill, double discRate) {
    std::vector<documents::LineFigures> figures;
    for (const documents::PurchaseTotalsLine& l : documents::purchaseBillLines(c, bill.series, bill.billNo)) {
        // A line for which no tax is found is still pushed, with value 0 and tax 0, so the figures
        // handed over cover every line of the bill.
        const std::optional<documents::PurchaseLineTax> t = documents::purchaseLineTax(l, discRate);
        figures.push_back({l.id, t ? t->value : 0.0, t ? t->tax : 0.0, std::nullopt, std::nullopt});
    }
    documents::storeLineFigures(c, figures, documents::FigureWrite::Replace);
}

// Batches of the slot's purchase lines that no BATCH row holds (one deleted meanwhile) are made
// again from their lines, with the line's lot number unless another batch holds it now.
void remakeMissingBatches(platform::Connection& c, const Slot& slot, const QString& series, const QString& billNo,
                          const QString& acNo) {
    // Copies of what a new BATCH row needs, since the query's row is gone once the reading moves
    // on. The QVariant members go into the row as they were read or through NullToNum.
    struct Missing {
        QString icode, bhno, lot;
        QVariant iname, mrp, rate, netRate, size, colour, exp, mfg, style, company, fit;
        int srNo = 0;
    };
    // Gathered first and written after the reading has ended, because the second loop changes the
    // same parked lines that eachLine is reading.
    std::vector<Missing> missing;
    std::optional<std::array<int, 16>> at;  // found from the first row's columns
    parking::eachLine(c, slot, {kPurchaseLine},
                      {"ICode", "BhNo", "IName", "Mrp", "Rate", "NetPRate", "LotNo", "SSize", "Colour", "Exp", "Mfg", "STYLE",
                       "COMPANY", "FIT", "SRNO", "BATCH.ID"},
                      parking::Order::BySrNo, parking::LineJoin{QStringLiteral("BATCH"), {"ICode", "BhNo"}},
                      [&](const platform::Query& q) {
                          // The batch's ID comes as "ID", the lines' own columns as they are named.
                          if (!at)
                              at = platform::columnPositions(q, "ICode", "BhNo", "IName", "Mrp", "Rate", "NetPRate", "LotNo", "SSize",
                                                             "Colour", "Exp", "Mfg", "STYLE", "COMPANY", "FIT", "SRNO", "ID");
                          // The names here follow the order of the columnPositions call above one
                          // for one; a column added to one must be added at the same place in the
                          // other, and the array's size of 16 changed with it.
                          const auto& [iCode, bhNo, iName, mrp, rate, netPRate, lotNo, sSize, colour, exp, mfg, style, company, fit,
                                       srNo, batchId] = *at;
                          // The join leaves the batch's ID Null when no BATCH row has the line's
                          // item code and batch number; a line that has its batch needs nothing.
                          if (!q.value(batchId).isNull()) return;
                          missing.push_back({AccLib::NullToStr(q.value(iCode)), AccLib::NullToStr(q.value(bhNo)),
                                             AccLib::NullToStr(q.value(lotNo)), q.value(iName), q.value(mrp), q.value(rate),
                                             q.value(netPRate), q.value(sSize), q.value(colour), q.value(exp), q.value(mfg),
                                             q.value(style), q.value(company), q.value(fit), int(AccLib::NullToNum(q.value(srNo)))});
                      });
    // Batches already made in this call, keyed in upper case. With two lines of the same missing
    // batch, say "ab1" and "AB1" of one item, the first inserts the row and the second only takes
    // over its lot number.
    std::set<std::pair<QString, QString>> made;
    for (const Missing& r : missing) {
        QString lot = r.lot;
        if (!made.count({r.icode.toUpper(), r.bhno.toUpper()})) {
            // A lot number counts as taken when it is blank, when a batch of another item has it,
            // or when it is 8 characters long and any batch has it, even one of the same item. A
            // shorter lot number such as "1234" may therefore be shared by several batches of one
            // item, while "12345678" may not.
            const bool held =
                lot.trimmed().isEmpty() ||
                platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM BATCH WHERE LotNo = ? AND (ICode <> ? OR "
                                                   "LENGTH(LotNo) = 8)"),
                                 {lot, r.icode})
                        .toLongLong() > 0;
            if (held) lot = AccLib::drawLotNumber(c);
            // The tax code and the selling rate are not on the purchase line, so they come from
            // the item; an item no longer in PRODUCT gives an empty tax code and a rate of 0.
            const auto item = platform::select(c, QStringLiteral("SELECT STax, SRate FROM PRODUCT WHERE Icode = ?"), {r.icode});
            // Both quantities start at 0: the line's quantity is not put in here, as the stock of
            // the bill's batches is moved by the save itself. The batch gets the number the bill
            // is saved under, so this runs only once that number is known.
            platform::insertRow(
                c, QStringLiteral("BATCH"),
                platform::Row{{"ICode", r.icode},
                              {"Bhno", r.bhno},
                              {"IName", r.iname},
                              {"Mrp", AccLib::NullToNum(r.mrp)},
                              {"SRate", item.empty() ? 0.0 : AccLib::NullToNum(item.front().value(QStringLiteral("SRate")))},
                              {"PRate", AccLib::NullToNum(r.rate)},
                              {"NRate", AccLib::NullToNum(r.netRate)},
                              {"OpQty", 0.0},
                              {"CurQty", 0.0},
                              {"LotNo", lot},
                              {"STax", item.empty() ? QString() : AccLib::NullToStr(item.front().value(QStringLiteral("STax")))},
                              {"SR", series},
                              {"PCode", acNo},
                              {"BillNo", billNo},
                              {"SSize", r.size},
                              {"Colour", r.colour},
                              {"EXP", r.exp},
                              {"MFG", r.mfg},
                              {"STYLE", r.style},
                              {"COMPANY", r.company},
                              {"FIT", r.fit}});
            made.insert({r.icode.toUpper(), r.bhno.toUpper()});
        }
        // The line carries its batch's lot number.
        const QVariant batchLot = platform::scalar(
            c, QStringLiteral("SELECT LotNo FROM BATCH WHERE ICode = ? AND Bhno = ? ORDER BY ID") + c.dialect().limit(1),
            {r.icode, r.bhno});
        // Written for every gathered line, also when the batch was made for an earlier one,
        // because the lot number may have been drawn anew and differ from what the line held. The
        // line is found by its SRNO within the slot.
        parking::replaceLine(c, slot, parking::bySrNo(kPurchaseLine, r.srNo), platform::Row{{"LotNo", batchLot}});
    }
}

}  // namespace

QString refusalMessage(SaveRefusal r) {
    switch (r) {
    case SaveRefusal::None: return {};
    case SaveRefusal::NoSupplierBill: return kNoSupplierBillMessage;
    case SaveRefusal::NoPartyHead: return kNoPartyHeadMessage;
    case SaveRefusal::BadDate: return QStringLiteral("Invalid Date !!");
    case SaveRefusal::NoLines: return kNoLinesMessage;
    case SaveRefusal::ModifyNotAllowed: return QStringLiteral("Modification Not Allowed !!");
    case SaveRefusal::BillGone:
        return QStringLiteral("This Bill has been Deleted or Moved on another Counter !! Nothing Saved");
    case SaveRefusal::DebitNoteExceeded:
        return QStringLiteral("DR Note Amount is more than the Return's open Amount !!");
    case SaveRefusal::NumbersExhausted: return QStringLiteral("Bill numbers are exhausted");
    // An empty text here tells the caller to show refusalText, which names the account or the
    // batch in question.
    case SaveRefusal::AccountMissing:
    case SaveRefusal::ShortStock: return {};  // their own message, in refusalText
    }
    return {};
}

// Both parts are in upper case so that "a00012" and "A00012" give one key: series A and bill
// A00012 make "PURBILL A A00012". The series move builds the same text itself, so a change of the
// format must be made in both places or the two no longer exclude each other.
void lockStoredBill(platform::Connection& c, const BillRef& bill) {
    c.dialect().lockKey(c, QStringLiteral("PURBILL ") + bill.series.toUpper() + QLatin1Char(' ') + bill.billNo.toUpper());
}

// The steps below are lambdas that capture this function's locals by reference, so those locals
// must outlive the call of saveParked. A refusal found within a step is thrown as
// documents::Refused, while one found by the checks is returned.
SaveOutcome savePurchase(platform::Connection& c, platform::Connection& master, PurchaseBill& bill) {
    using documents::refusal;
    const bool stored = !bill.recalled.empty();
    QDate vdate, pdate;
    // Every check before anything is written.
    const std::vector<documents::Check> checks = {[&]() -> std::optional<documents::Refusal> {
        if (bill.pBillNo.isEmpty()) return refusal(SaveRefusal::NoSupplierBill);
        if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM HEAD WHERE AcNo = ?"), {bill.acNo}).toLongLong() == 0)
            return refusal(SaveRefusal::NoPartyHead);
        // Set here and used by the header and the line values later; the steps count on both dates
        // being valid.
        vdate = AccLib::ParseDate(bill.vdate);
        pdate = AccLib::ParseDate(bill.pdate);
        if (!vdate.isValid() || !pdate.isValid()) return refusal(SaveRefusal::BadDate);
        if (!parking::hasLines(c, bill.slot, {kPurchaseLine})) return refusal(SaveRefusal::NoLines);
        if (stored && bill.allowModify == 1) return refusal(SaveRefusal::ModifyNotAllowed);
        return std::nullopt;
    }};
    // A stored bill stays in the series it was saved in, whatever the series box shows now.
    const QString series = stored ? bill.recalled.series : bill.series;
    // Decided in the first step and read when the header is built, where it settles whether DRCRNO
    // names the note.
    bool fromNote = false;
    // Filled in beforeNumber and dereferenced in post, so the posting step must not run without
    // the other.
    std::optional<QelLib::PreparedPosting> posting;
    platform::Row header;
    documents::Steps steps;
    // The series move's key comes before the header row that an edit or a delete at another
    // counter locks too.
    steps.ahead = [&](documents::Writing&) { lockStoredBill(c, bill.recalled); };
    steps.first = [&](documents::Writing&) {
        // The deduction is the in-bill return lines' net when they have one; only a deduction
        // taken from a chosen note spends that note.
        fromNote = !bill.debitNoteNo.isEmpty() && bill.debitNote > 0 && billReturnTotals(c, bill.slot, bill.discRate).net == 0;
        if (!fromNote) return;
        // The voucher is locked before its open amount is read, so that two counters cannot both
        // spend the same remainder.
        lockReturnVoucher(c, bill.debitNoteNo);
        const auto open = debitNoteOpen(c, bill.acNo, bill.debitNoteNo, stored ? bill.recalled : BillRef{});
        // Half a paisa of tolerance absorbs rounding in the doubles: with 100.00 open a deduction
        // of 100.004 passes and one of 100.01 is refused. A note for which no open amount is found
        // is refused too.
        if (!open || bill.debitNote > *open + 0.005) throw documents::Refused(SaveRefusal::DebitNoteExceeded);
    };
    steps.beforeNumber = [&](documents::Writing& w) {
        // The return lines may not take a batch below nothing, the bill's own purchase lines of it
        // counted (parked, in place of the stored ones).
        if (bill.negative == 1)
            if (const std::optional<modTime::ShortBatch> s = w.moves.firstShort(c))
                throw documents::Refused(SaveRefusal::ShortStock, shortStockText(*s));
        // The header without its key columns, so that the same row serves an update, where the
        // number and series are the condition, and an insert, which adds them. A cash bill of 500
        // has RECAMT 500 and BALAMT 0, a credit bill the reverse. DRCR keeps the deduction even
        // when it comes from return lines, and DRCRNO is then empty.
        header = platform::Row{
            {"VDate", AccLib::DbDate(vdate)},
            {"PBillNo", bill.pBillNo},
            {"PDate", pdate.toString(Qt::ISODate)},
            {"AcNo", bill.acNo},
            {"AcName", bill.acName},
            {"SAmt", bill.sAmt},
            {"DiscAmt", bill.discAmt},
            {"TaxAmt", bill.taxAmt},
            {"BAmt", bill.bamt},
            {"Pamt_Type", bill.cash ? QStringLiteral("Cash") : QStringLiteral("Credit")},
            {"InvUser", AccLib::gUserName},
            {"RECAMT", bill.cash ? bill.bamt : 0.0},
            {"BALAMT", bill.cash ? 0.0 : bill.bamt},
            {"DiscRate", bill.discRate},
            {"IDiscAmt", plainNumber(bill.incDiscount)},
            {"Other", bill.other},
            {"DRCR", bill.debitNote},
            {"DRCRNO", fromNote ? bill.debitNoteNo : QString()},
            {"Fright", bill.freight},
            {"Packingcharge", bill.packing},
        };
        // The posting built and checked on the header before the number: under the number lock
        // only the writes remain.
        platform::Row posted = header;
        // The poster needs the series, which the header leaves out; it is set on a copy so that
        // the header stays as the update uses it.
        posted.set(QStringLiteral("Sr"), series);
        posting.emplace(QelLib::purchasePoster(), posted, c, master);
        w.auditAmount = bill.bamt;
    };
    steps.numbered = [&](documents::Writing& w) { remakeMissingBatches(c, bill.slot, series, w.number, bill.acNo); };
    // The values that each line gets from the bill as a whole, with the series in both Sr and
    // AcType.
    steps.lineValues = [&](documents::Writing& w) {
        return platform::Row{{"Billno", w.number}, {"Sr", series},          {"AcType", series},
                             {"VDate", AccLib::DbDate(vdate)}, {"AcNo", bill.acNo}, {"AcName", bill.acName}};
    };
    steps.write = [&](documents::Writing& w) {
        // Works by series and number, so the lines must already be stored under the bill's own
        // number; the EXISTS on SLD below needs the same.
        storeLineTax(c, BillRef{series, w.number}, bill.discRate);
        // The batches the Adds made or refreshed under the number the screen showed take the bill's own.
        if (w.created && bill.shownNo != w.number)
            platform::execute(c,
                              QStringLiteral("UPDATE BATCH SET BillNo = ? WHERE BillNo = ? AND EXISTS (SELECT 1 FROM SLD s "
                                             "WHERE s.Billno = ? AND s.Sr = ? AND s.ICode = BATCH.ICode AND s.BhNo = BATCH.Bhno)"),
                              {w.number, bill.shownNo, w.number, series});
        if (!w.created) {
            // Exactly one row must match. Any other count means the header is not the one that was
            // locked, and the exception keeps the save from going on with lines that have no
            // header of their own.
            if (platform::updateRows(c, QStringLiteral("PUR"), header, platform::Row{{"Billno", w.number}, {"Sr", series}}) != 1)
                throw std::logic_error("the locked purchase header was not there to update");
        } else {
            // InvTime is set only for a new bill, so a later edit leaves the time of the first
            // save.
            platform::Row row = header;
            row.set(QStringLiteral("Billno"), w.number)
                .set(QStringLiteral("Sr"), series)
                .set(QStringLiteral("InvTime"), QTime::currentTime().toString(QStringLiteral("hh:mm:ss AP")));
            documents::writeHeaders(w.kind, c, {row});
        }
    };
    steps.post = [&](documents::Writing& w) { posting->write(w.number, c, w.missing); };
    // The envelope knows refusals only as ints, so each enum value is cast here and turned back by
    // reply. An empty recalled number marks a new bill.
    const documents::Save save{.kind = documents::purchase(), .c = c, .master = master, .token = bill.saveToken,
                               .slot = bill.slot, .series = series, .recalled = stored ? bill.recalled.billNo : QString(),
                               .dateText = bill.vdate,
                               .refusals = {.gone = int(SaveRefusal::BillGone),
                                            .exhausted = int(SaveRefusal::NumbersExhausted),
                                            .partyMissing = int(SaveRefusal::NoPartyHead),
                                            .accountMissing = int(SaveRefusal::AccountMissing)},
                               .throwFailures = true};
    const auto r = documents::reply(documents::saveParked(save, checks, steps), SaveRefusal::None, SaveRefusal::None);
    return {.refusal = r.outcome, .refusalText = r.detail, .billNo = r.number, .created = r.created, .missing = r.missing,
            .auditMissing = r.auditMissing, .stored = r.lostReply};
}

// A bill never saved has nothing in the tables but its parked lines, so it is discarded before
// AllowModify is looked at; the parameter guards stored bills only.
DeleteOutcome deletePurchase(platform::Connection& c, platform::Connection& master, const PurchaseBill& bill) {
    DeleteOutcome out;
    if (bill.recalled.empty()) {
        parking::emptySlot(c, bill.slot);
        out.result = DeleteResult::Discarded;
        return out;
    }
    if (bill.allowModify == 1) {
        out.result = DeleteResult::ModifyNotAllowed;
        return out;
    }
    const QDate vdate = AccLib::ParseDate(bill.vdate);
    documents::DeleteSteps steps;
    // The same key as the save and the series move take, so none of them can work on this bill
    // while another does.
    steps.ahead = [&](documents::Writing&) { lockStoredBill(c, bill.recalled); };
    // Its return lines go with it: no line is left without its bill.
    const documents::Delete del{.kind = documents::purchase(), .c = c, .master = master, .series = bill.recalled.series,
                                .number = bill.recalled.billNo, .recalledSlot = bill.slot,
                                .dateText = vdate.isValid() ? vdate.toString(Qt::ISODate) : bill.vdate, .amount = bill.bamt,
                                .refusals = {.gone = int(DeleteResult::BillGone)}, .throwFailures = true};
    const auto r = documents::reply(documents::deleteStored(del, {}, steps), DeleteResult::Deleted, DeleteResult::BillGone);
    return {.result = r.outcome, .missing = r.missing, .auditMissing = r.auditMissing};
}

}  // namespace purchases
