/*
 * Checks one proforma purchase entry, works out its net rates and stores it as a parked line
 * together with its batch. addLine reads the item and batch, has settle judge the entry without
 * touching the database, then makes the batch and parks the line in one transaction. The AddResult
 * filled by settle carries the size, colour, discount and rates that both batchLine and parkedLine
 * take, so those two run only after an Added or Updated outcome. A question or refusal travels
 * back in the same result, and addMessage turns part of the outcomes into text.
 */
#include "purchases/proformapur.h"

#include <QSqlRecord>
#include <cmath>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "documents/lookups.h"
#include "platform/rows.h"
#include "documents/batchrule.h"

using platform::Connection;
using platform::Row;

namespace purchases::proforma {

namespace {

const QString kNill = QStringLiteral("NILL");

// Only the test is trimmed: a text with content comes back with its outer spaces kept, so
// comparisons have to trim again.
QString orNill(const QString& text) { return text.trimmed().isEmpty() ? kNill : text; }

// A batch row without a size or colour stands for "NILL".
bool sameText(const QString& stored, const QString& line) {
    // Only the stored side gets the NILL default; the line's side must already have been through
    // orNill. A stored empty size thus equals a line's "nill", as case is ignored.
    return orNill(stored).trimmed().compare(line.trimmed(), Qt::CaseInsensitive) == 0;
}

}  // namespace

WindowSettings readWindowSettings(Connection& master) {
    WindowSettings s;
    const auto rows = platform::select(master, QStringLiteral("SELECT ChangeSaleRate, FocusQty, AllowModify FROM PMETER") +
                                                   master.dialect().limit(1));
    // Without a PMETER row the struct's own defaults stand.
    if (rows.empty()) return s;
    // Values are read by position, so the indexes below must follow the column order of the
    // SELECT.
    auto setting = [&](int i) { return int(std::lround(AccLib::NullToNum(rows.front().value(i)))); };
    s.changeSaleRate = setting(0), s.focusQty = setting(1), s.allowModify = setting(2);
    return s;
}

// The lot discount is an amount for the whole line, spread over qty, which must not be zero when
// lotDisc is positive; the other two are percentages. Rate 100, disc 10, lotDisc 20, qty 4 and
// billDisc 5 give line = 100 - (10 + 5) = 85 and purchase = 85 - 4.25 = 80.75.
NetRates netRates(double rate, double disc, double lotDisc, double qty, double billDisc) {
    NetRates n;
    n.line = rate - (rate * disc * 0.01 + (lotDisc > 0 ? lotDisc / qty : 0.0));
    n.purchase = n.line - n.line * billDisc * 0.01;
    return n;
}

// A null item is refused; a null batch means none was found, which skips the MRP and size checks.
// The first failing check decides the outcome, and fields set before it stay filled in the refused
// result.
AddResult settle(const Entry& e, const documents::ProductRow* item, const documents::BatchRow* batch) {
    AddResult out;
    out.total = e.qty * e.rate;
    auto refuse = [&](AddOutcome o) {
        out.outcome = o;
        return out;
    };
    if (!AccLib::ParseDate(e.dateText).isValid()) return refuse(AddOutcome::BadDate);
    if (e.acNo.isEmpty()) return refuse(AddOutcome::NoParty);
    if (!item) return refuse(AddOutcome::NoItem);
    if (!(e.mrp > 0)) return refuse(AddOutcome::BadMrp);
    if (!(e.qty > 0)) return refuse(AddOutcome::BadQty);
    // A rate of zero or less is only flagged here and does not stop the entry.
    out.zeroRate = !(e.rate > 0);
    // The comparison is exact. The outcome hands back the old MRP for the question, and the same
    // entry passes here once mrpChangeAccepted is set.
    if (batch && batch->mrp != e.mrp && !e.mrpChangeAccepted) {
        out.oldMrp = batch->mrp;
        return refuse(AddOutcome::AskMrp);
    }
    out.size = orNill(e.size);
    out.colour = orNill(e.colour);
    out.disc = e.disc.isEmpty() ? QStringLiteral("0") : e.disc;
    out.net = netRates(e.rate, AccLib::ReadNumber(out.disc), e.lotDisc, e.qty, e.billDiscRate);
    // A net rate given with the entry replaces only the purchase rate; net.line keeps the computed
    // value.
    if (e.netRate) out.net.purchase = *e.netRate;
    const QString bhNo = e.bhNo.trimmed();
    // Tested after the rates are worked out, so a PickBatch result already carries size, colour
    // and net rates.
    if (bhNo.isEmpty()) return refuse(AddOutcome::PickBatch);
    // As qty is above zero by now, this catches a negative free quantity that cancels it, such as
    // qty 2 with free -2.
    if (!(e.qty + e.free > 0)) return refuse(AddOutcome::BadQty);
    // One batch row per item and batch number: a line of another size or colour would be counted
    // with that batch's stock under the other's name.
    if (batch && (!sameText(batch->sSize, out.size) || !sameText(batch->colour, out.colour))) {
        out.detail = QStringLiteral("The batch %1 is of size %2 and colour %3 !!")
                         .arg(bhNo, orNill(batch->sSize), orNill(batch->colour));
        return refuse(AddOutcome::OtherSizeColour);
    }
    out.outcome = e.edit ? AddOutcome::Updated : AddOutcome::Added;
    return out;
}

LineEntry batchLine(const Entry& e, const documents::ProductRow& item, const AddResult& settled) {
    LineEntry line;
    line.icode = e.iCode;
    line.iname = item.iName;
    line.barcode = e.lotNo;
    line.bhno = e.bhNo.trimmed();
    line.size = settled.size;
    line.colour = settled.colour;
    // The batch's own dates go before the line's here, while parkedLine stores the line's dates.
    line.mfg = e.batchMfg.isEmpty() ? e.mfg : e.batchMfg;
    line.exp = e.batchExp.isEmpty() ? e.exp : e.batchExp;
    line.qty = e.qty;
    line.free = e.free;
    line.rate = e.rate;
    line.disc = AccLib::ReadNumber(settled.disc);
    line.total = settled.total;
    line.srate = e.sRate;
    line.mrp = e.mrp;
    line.nrate = settled.net.purchase;
    line.lotDisc = e.lotDisc;
    return line;
}

// The batch number and lot number are passed in apart from the entry, because makeBatch's result
// decides them. Free goods count as stock but not in the amounts: qty 10 with free 2 gives STKIn
// 12, while NetPAmt and NetSAmt multiply by 10. Rec_Type and SRNO are left to addLine, which sets
// them for a new line only.
Row parkedLine(const Entry& e, const documents::ProductRow& item, const AddResult& settled, const QString& bhNo,
               const QString& lotNo) {
    return Row{{"VDate", AccLib::DbDate(AccLib::ParseDate(e.dateText))},
               {"ICode", e.iCode},
               {"IName", item.iName},
               {"AcNo", e.acNo},
               {"AcName", e.acName},
               {"Qnty", e.qty},
               {"Rate", e.rate},
               {"Disc", AccLib::ReadNumber(settled.disc)},
               {"Total", settled.total},
               {"Tax", e.tax.isEmpty() ? item.ptax : e.tax},
               {"BhNo", bhNo},
               {"Free", e.free},
               {"STKIn", e.qty + e.free},
               {"STKOut", 0},
               {"SR", member().lineKind()},
               {"LotNo", lotNo},
               {"ACType", member().lineKind()},
               {"SSize", settled.size},
               {"MRP", e.mrp},
               {"IDISC", 0},
               {"Colour", settled.colour},
               {"Exp", e.exp},
               {"Mfg", e.mfg},
               {"LOTDISC", e.lotDisc},
               {"NetPRate", settled.net.purchase},
               {"NetPAmt", settled.net.purchase * e.qty},
               {"NetSRate", settled.net.line},
               {"NetSAmt", settled.net.line * e.qty}};
}

AddResult addLine(Connection& c, const parking::Slot& slot, const Entry& e) {
    const std::optional<documents::ProductRow> item = documents::productByCode(c, e.iCode);
    const QString bhNo = e.bhNo.trimmed();
    const std::optional<documents::BatchRow> batch =
        bhNo.isEmpty() || !item ? std::nullopt : documents::batchOf(c, e.iCode, bhNo, false);
    AddResult out = settle(e, item ? &*item : nullptr, batch ? &*batch : nullptr);
    // Past this point item holds a value, since settle refuses an entry without one.
    if (out.outcome != AddOutcome::Added && out.outcome != AddOutcome::Updated) return out;
    auto refuse = [&](AddOutcome o) {
        out.outcome = o;
        return out;
    };
    // The line is taxed by its code: a code the tax master lacks would tax it at nothing.
    if (const QString tax = e.tax.isEmpty() ? item->ptax : e.tax; documents::unknownTaxCode(c, tax)) {
        out.detail = documents::unknownTaxCodeMessage(tax);
        return refuse(AddOutcome::UnknownTax);
    }

    // Batch and line belong together: a refusal below returns before the commit, so neither is
    // committed without the other.
    platform::Transaction tx(c);
    const documents::BatchResult made =
        documents::makeBatch(c, {}, batchLine(e, *item, out),
                  documents::BatchContext{e.batchSeries.isEmpty() ? member().lineKind() : e.batchSeries, e.shownNumber, e.acNo, item->stax},
                  documents::batchmembers::kProformaPurchase);
    if (made.status != documents::BatchStatus::Ok) {
        out.detail = made.status == documents::BatchStatus::BatchNoTooLong ? documents::kBatchNoTooLongMessage : documents::kInvalidEntryMessage;
        return refuse(AddOutcome::BatchRefused);
    }
    out.lotNo = made.lotNo;
    out.newBarcode = made.newBarcode;
    // Built from the batch number and lot that makeBatch returned, not from those typed in the
    // entry.
    Row row = parkedLine(e, *item, out, made.bhno, made.lotNo);
    if (e.edit) {
        // The line is rewritten whole, its batch number too: the save counts the old and the new batch.
        if (!parking::replaceLine(c, slot, parking::bySrNo(member().lineKind(), e.srNo), row))
            return refuse(AddOutcome::LineGone);
        out.srNo = e.srNo;
    } else {
        // The number is taken inside the transaction that also adds the line.
        out.srNo = parking::nextSrNo(c, slot, member().lineKind());
        row.set("Rec_Type", member().lineKind()).set("SRNO", out.srNo);
        parking::addLine(c, slot, row);
    }
    tx.commit();
    return out;
}

// Outcomes such as AskMrp, PickBatch and LineGone give an empty text, so callers must test the
// outcome itself and not take an empty message as success.
QString addMessage(const AddResult& r) {
    switch (r.outcome) {
    case AddOutcome::BadDate: return QStringLiteral("Invalid Date !!");
    case AddOutcome::NoParty: return QStringLiteral("Invalid Party Code !!");
    case AddOutcome::NoItem: return QStringLiteral("Invalid Item Code !!");
    case AddOutcome::BadMrp: return QStringLiteral("Invalid MRP !!");
    case AddOutcome::BadQty: return QStringLiteral("Invalid Qty !!");
    case AddOutcome::OtherSizeColour:
    case AddOutcome::BatchRefused:
    case AddOutcome::UnknownTax: return r.detail;
    default: return {};
    }
}

// The new MRP is shown as the text passed in, while the old one is formatted from its number.
QString mrpQuestion(double oldMrp, const QString& newMrpText) {
    return QStringLiteral("Do you want to Change Mrp !!     \rOld MRP : %1\rNew MRP : %2\r"
                          "recommended by QEL Vantrel  Please create New batch for New MRP other wise all over "
                          "software New MRP Update and your all report changed by New MRP")
        .arg(AccLib::PlainNumber(oldMrp), newMrpText);
}

}  // namespace purchases::proforma
