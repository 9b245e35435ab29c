#include "purchases/save.h"

#include <QDateTime>
#include <QSqlRecord>
#include <optional>
#include <set>

#include "admin/auditlog.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "core/parking.h"
#include "documents/linetax.h"
#include "documents/purchasetotals.h"
#include "platform/log.h"
#include "platform/rows.h"
#include "posting/documentsave.h"
#include "posting/posting.h"
#include "posting/stock.h"
#include "purchases/inbillreturn.h"
#include "purchases/totals.h"

namespace purchases {

namespace {

using Batches = std::vector<std::pair<QString, QString>>;

// The lines carry the taxable value and tax the bill total counted for each (a line without a
// tax row none), so that the tax reports sum what the bill was saved and posted with.
void storeLineTax(platform::Connection& c, const BillRef& bill, double discRate) {
    std::vector<documents::LineFigures> figures;
    for (const documents::PurchaseTotalsLine& l : documents::purchaseBillLines(c, bill.series, bill.billNo)) {
        const std::optional<documents::PurchaseLineTax> t = documents::purchaseLineTax(l, discRate);
        figures.push_back({l.id, t ? t->value : 0.0, t ? t->tax : 0.0, std::nullopt, std::nullopt});
    }
    documents::storeLineFigures(c, figures, documents::FigureWrite::Replace);
}

// Batches of the slot's purchase lines that no BATCH row holds (one deleted meanwhile) are made
// again from their lines, with the line's lot number unless another batch holds it now.
void remakeMissingBatches(platform::Connection& c, const Slot& slot, const QString& series, const QString& billNo,
                          const QString& acNo) {
    const auto missing = platform::select(
        c, QStringLiteral("SELECT s.ICode, s.BhNo, s.IName, s.Mrp, s.Rate, s.NetPRate, s.LotNo, s.SSize, s.Colour, "
                          "s.Exp, s.Mfg, s.STYLE, s.COMPANY, s.FIT, s.SRNO FROM SLDPARK s WHERE s.COUNTERID = ? AND "
                          "s.SLOT = ? AND s.Rec_Type = 'P' AND NOT EXISTS (SELECT 1 FROM BATCH b WHERE "
                          "b.ICode = s.ICode AND b.Bhno = s.BhNo)"),
        {slot.counter, slot.slot});
    std::set<std::pair<QString, QString>> made;
    for (const QSqlRecord& r : missing) {
        const QString icode = AccLib::NullToStr(r.value(0)), bhno = AccLib::NullToStr(r.value(1));
        QString lot = AccLib::NullToStr(r.value(6));
        if (!made.count({icode.toUpper(), bhno.toUpper()})) {
            const bool held =
                lot.trimmed().isEmpty() ||
                platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM BATCH WHERE LotNo = ? AND (ICode <> ? OR "
                                                   "LENGTH(LotNo) = 8)"),
                                 {lot, icode})
                        .toLongLong() > 0;
            if (held) lot = AccLib::drawLotNumber(c);
            const auto item = platform::select(c, QStringLiteral("SELECT STax, SRate FROM PRODUCT WHERE Icode = ?"), {icode});
            platform::insertRow(
                c, QStringLiteral("BATCH"),
                platform::Row{{"ICode", icode},
                              {"Bhno", bhno},
                              {"IName", r.value(2)},
                              {"Mrp", AccLib::NullToNum(r.value(3))},
                              {"SRate", item.empty() ? 0.0 : AccLib::NullToNum(item.front().value(1))},
                              {"PRate", AccLib::NullToNum(r.value(4))},
                              {"NRate", AccLib::NullToNum(r.value(5))},
                              {"OpQty", 0.0},
                              {"CurQty", 0.0},
                              {"LotNo", lot},
                              {"STax", item.empty() ? QString() : AccLib::NullToStr(item.front().value(0))},
                              {"SR", series},
                              {"PCode", acNo},
                              {"BillNo", billNo},
                              {"SSize", r.value(7)},
                              {"Colour", r.value(8)},
                              {"EXP", r.value(9)},
                              {"MFG", r.value(10)},
                              {"STYLE", r.value(11)},
                              {"COMPANY", r.value(12)},
                              {"FIT", r.value(13)}});
            made.insert({icode.toUpper(), bhno.toUpper()});
        }
        // The line carries its batch's lot number.
        const QVariant batchLot = platform::scalar(
            c, QStringLiteral("SELECT LotNo FROM BATCH WHERE ICode = ? AND Bhno = ? ORDER BY ID") + c.dialect().limit(1),
            {icode, bhno});
        platform::execute(c,
                          QStringLiteral("UPDATE SLDPARK SET LotNo = ? WHERE COUNTERID = ? AND SLOT = ? AND "
                                         "Rec_Type = 'P' AND SRNO = ?"),
                          {batchLot, slot.counter, slot.slot, r.value(14)});
    }
}

// The batches of the slot's lines.
Batches slotBatches(platform::Connection& c, const Slot& slot) {
    Batches out;
    for (const QSqlRecord& r :
         platform::select(c, QStringLiteral("SELECT DISTINCT ICode, BhNo FROM SLDPARK WHERE COUNTERID = ? AND SLOT = ?"),
                          {slot.counter, slot.slot}))
        out.emplace_back(AccLib::NullToStr(r.value(0)), AccLib::NullToStr(r.value(1)));
    return out;
}

Batches unite(Batches a, const Batches& b) {
    std::set<std::pair<QString, QString>> seen;
    for (const auto& p : a) seen.insert({p.first.toUpper(), p.second.toUpper()});
    for (const auto& p : b)
        if (seen.insert({p.first.toUpper(), p.second.toUpper()}).second) a.push_back(p);
    return a;
}

void writeAudit(platform::Connection& master, const QString& billNo, const QString& date, double amount,
                const QString& action, bool& missing) {
    try {
        admin::writeAuditRow(master, admin::AuditEntry{billNo, date, amount, action, QStringLiteral("Purchase"), {}, {}});
    } catch (const std::exception& e) {
        platform::logLine(QStringLiteral("purchase audit row of %1: %2").arg(billNo, QString::fromUtf8(e.what())));
        missing = true;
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
    case SaveRefusal::AccountMissing:
    case SaveRefusal::ShortStock: return {};  // their own message, in refusalText
    }
    return {};
}

void lockStoredBill(platform::Connection& c, const BillRef& bill) {
    c.dialect().lockKey(c, QStringLiteral("PURBILL ") + bill.series.toUpper() + QLatin1Char(' ') + bill.billNo.toUpper());
}

std::vector<std::pair<QString, QString>> billBatches(platform::Connection& c, const BillRef& bill) {
    Batches out;
    for (const QSqlRecord& r : platform::select(
             c, QStringLiteral("SELECT DISTINCT ICode, BhNo FROM SLD WHERE Billno = ? AND Sr = ? AND Rec_Type IN ('P', 'R')"),
             {bill.billNo, bill.series}))
        out.emplace_back(AccLib::NullToStr(r.value(0)), AccLib::NullToStr(r.value(1)));
    return out;
}

void recalcBatches(platform::Connection& c, const std::vector<std::pair<QString, QString>>& batches, bool locked) {
    modTime::RecalcBatchesStock(batches, c, locked);
}

namespace {

// Inside the save's transaction, its locks in the one order (posting/documentsave.h): the stored
// bill's header, the batches and items of its old and new lines; then the number and the writes.
// A refusal is set in `out` and answers nullopt.
std::optional<posting::SavedDocument> writePurchase(platform::Connection& c, platform::Connection& master,
                                                    const PurchaseBill& bill, const QDate& vdate, const QDate& pdate,
                                                    posting::SaveLocks& locks, SaveOutcome& out) {
    const bool stored = !bill.recalled.empty();
    QString billNo;
    const QString series = stored ? bill.recalled.series : bill.series;
    Batches touched;
    if (stored) {
        // The series move's key, then the header row that an edit or a delete at another counter
        // locks too.
        lockStoredBill(c, bill.recalled);
        if (!locks.header(posting::purchaseHeader(), bill.recalled.series, bill.recalled.billNo)) {
            out.refusal = SaveRefusal::BillGone;
            return std::nullopt;
        }
        billNo = bill.recalled.billNo;
        touched = billBatches(c, bill.recalled);
    }
    // The deduction is the in-bill return lines' net when they have one; only a deduction taken
    // from a chosen note spends that note.
    const bool fromNote = !bill.debitNoteNo.isEmpty() && bill.debitNote > 0 &&
                          billReturnTotals(c, bill.slot, bill.discRate).net == 0;
    if (fromNote) {
        c.dialect().lockKey(c, QStringLiteral("PURDRCR ") + bill.debitNoteNo.toUpper());
        const auto open = debitNoteOpen(c, bill.acNo, bill.debitNoteNo, stored ? bill.recalled : BillRef{});
        if (!open || bill.debitNote > *open + 0.005) {
            out.refusal = SaveRefusal::DebitNoteExceeded;
            return std::nullopt;
        }
    }
    locks.stock(unite(touched, slotBatches(c, bill.slot)));
    if (bill.negative == 1)
        if (auto text = shortReturnBatch(c, bill.slot, stored ? bill.recalled : BillRef{})) {
            out.refusal = SaveRefusal::ShortStock;
            out.refusalText = *text;
            return std::nullopt;
        }

    platform::Row header{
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
    // The posting built and checked on the header before the number: under the number lock only
    // the writes remain.
    std::optional<QelLib::PreparedPosting> posting;
    try {
        platform::Row posted = header;
        posted.set(QStringLiteral("Sr"), series);
        posting.emplace(QelLib::PostingKind::Purchase, posted, c, master);
    } catch (const posting::AccountRefused& e) {
        // Nothing of the save stands: the transaction goes back.
        out.refusalText = e.text;
        out.refusal = e.party ? SaveRefusal::NoPartyHead : SaveRefusal::AccountMissing;
        return std::nullopt;
    }

    locks.numbers();
    if (!stored) {
        try {
            billNo = AccLib::drawDocumentNumber(c, AccLib::DocumentNumber::PurchaseBill, bill.series);
        } catch (const AccLib::NumbersExhausted&) {
            out.refusal = SaveRefusal::NumbersExhausted;
            return std::nullopt;
        }
    }
    const BillRef self{series, billNo};

    remakeMissingBatches(c, bill.slot, series, billNo, bill.acNo);
    if (stored)
        platform::execute(c, QStringLiteral("DELETE FROM SLD WHERE Billno = ? AND Sr = ? AND Rec_Type IN ('P', 'R')"),
                          {billNo, series});
    parking::moveSlot(c, bill.slot, {kPurchaseLine, kReturnLine}, QStringLiteral("SLD"),
                      platform::Row{{"Billno", billNo},
                                    {"Sr", series},
                                    {"AcType", series},
                                    {"VDate", AccLib::DbDate(vdate)},
                                    {"AcNo", bill.acNo},
                                    {"AcName", bill.acName}});
    storeLineTax(c, self, bill.discRate);
    // The batches the Adds made or refreshed under the number the screen showed take the bill's own.
    if (!stored && bill.shownNo != billNo)
        platform::execute(c,
                          QStringLiteral("UPDATE BATCH SET BillNo = ? WHERE BillNo = ? AND EXISTS (SELECT 1 FROM SLD s "
                                         "WHERE s.Billno = ? AND s.Sr = ? AND s.ICode = BATCH.ICode AND s.BhNo = BATCH.Bhno)"),
                          {billNo, bill.shownNo, billNo, series});

    if (stored) {
        if (platform::updateRows(c, QStringLiteral("PUR"), header, platform::Row{{"Billno", billNo}, {"Sr", series}}) != 1)
            throw std::logic_error("the locked purchase header was not there to update");
    } else {
        header.set(QStringLiteral("Billno"), billNo)
            .set(QStringLiteral("Sr"), series)
            .set(QStringLiteral("InvTime"), QTime::currentTime().toString(QStringLiteral("hh:mm:ss AP")));
        platform::insertRow(c, QStringLiteral("PUR"), header);
    }
    // The batches locked above, and those the save made.
    recalcBatches(c, unite(touched, billBatches(c, self)), true);
    posting->write(billNo, c, out.missing);
    parking::emptySlot(c, bill.slot);
    return posting::SavedDocument{QStringLiteral("PUR"), series, billNo};
}

}  // namespace

SaveOutcome savePurchase(platform::Connection& c, platform::Connection& master, const PurchaseBill& bill) {
    SaveOutcome out;
    auto refuse = [&out](SaveRefusal r) {
        out.refusal = r;
        return out;
    };
    // A retry of a save whose reply was lost: the bill stands already.
    if (const std::optional<posting::SaveAttempt> done = posting::storedEarlier(c, bill.saveToken)) {
        out.billNo = done->document.number;
        out.stored = posting::storedNotice(*done, QStringLiteral("bill"));
        return out;
    }
    // Every check before anything is written.
    if (bill.pBillNo.isEmpty()) return refuse(SaveRefusal::NoSupplierBill);
    if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM HEAD WHERE AcNo = ?"), {bill.acNo}).toLongLong() == 0)
        return refuse(SaveRefusal::NoPartyHead);
    const QDate vdate = AccLib::ParseDate(bill.vdate), pdate = AccLib::ParseDate(bill.pdate);
    if (!vdate.isValid() || !pdate.isValid()) return refuse(SaveRefusal::BadDate);
    if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM SLDPARK WHERE COUNTERID = ? AND SLOT = ? AND Rec_Type = 'P'"),
                         {bill.slot.counter, bill.slot.slot})
            .toLongLong() == 0)
        return refuse(SaveRefusal::NoLines);
    const bool stored = !bill.recalled.empty();
    if (stored && bill.allowModify == 1) return refuse(SaveRefusal::ModifyNotAllowed);

    QString token = bill.saveToken;
    const posting::DocumentWrite write = [&](posting::SaveLocks& locks) {
        return writePurchase(c, master, bill, vdate, pdate, locks, out);
    };
    const posting::SaveAttempt attempt = posting::saveDocument(c, token, write);
    if (!attempt.stored()) return out;
    out.billNo = attempt.document.number;
    out.created = !stored;
    if (attempt.kind == posting::SaveAttempt::Kind::ReplyLost) out.stored = posting::storedNotice(attempt, QStringLiteral("bill"));
    writeAudit(master, out.billNo, bill.vdate, bill.bamt, stored ? admin::kAuditModify : admin::kAuditCreate,
               out.auditMissing);
    return out;
}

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
    platform::Transaction tx(c);
    // The locks in the order every save takes them: the header row, then the stock of its lines.
    posting::SaveLocks locks(c);
    lockStoredBill(c, bill.recalled);
    if (!locks.header(posting::purchaseHeader(), bill.recalled.series, bill.recalled.billNo)) {
        out.result = DeleteResult::BillGone;
        return out;
    }
    const Batches touched = billBatches(c, bill.recalled);
    locks.stock(touched);
    locks.numbers();
    // Its return lines go with it: no line is left without its bill.
    platform::execute(c, QStringLiteral("DELETE FROM SLD WHERE Billno = ? AND Sr = ? AND Rec_Type IN ('P', 'R')"),
                      {bill.recalled.billNo, bill.recalled.series});
    platform::execute(c, QStringLiteral("DELETE FROM PUR WHERE Billno = ? AND Sr = ?"),
                      {bill.recalled.billNo, bill.recalled.series});
    QelLib::PostPurchase(bill.recalled.billNo, vdate, c, master, out.missing);
    recalcBatches(c, touched, true);
    parking::emptySlot(c, bill.slot);
    tx.commit();
    out.result = DeleteResult::Deleted;
    writeAudit(master, bill.recalled.billNo, vdate.isValid() ? vdate.toString(Qt::ISODate) : bill.vdate, bill.bamt,
               admin::kAuditRemove, out.auditMissing);
    return out;
}

}  // namespace purchases
