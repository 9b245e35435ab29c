/*
 * Keeps purchase returns, from typing a line to deleting a stored voucher. addReturnLine checks a
 * line and parks it in the voucher's slot, voucherTotals works out the amounts from the slot and
 * writes the net and tax values back onto its lines, and saveReturn hands checks and steps to
 * documents::saveParked, which calls back here for the PURR header. recallIntoSlot brings stored
 * lines back into a slot, so an edited voucher goes through the same add, totals and save as a new
 * one. A voucher that a purchase has deducted as a credit note may be neither changed nor deleted:
 * both paths take the lock of lockReturnVoucher first and then ask adjustments. The remaining
 * functions read pages, names and purchase lines for the screen.
 */
#include "purchases/purreturn.h"

#include <QDateTime>
#include <QSqlRecord>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/listwriters.h"
#include "core/numberformat.h"
#include "core/numbering.h"
#include "core/parking.h"
#include "documents/auditlog.h"
#include "documents/envelope.h"
#include "documents/kinds.h"
#include "documents/lines.h"
#include "documents/purchasetotals.h"
#include "documents/totals.h"
#include "platform/log.h"
#include "platform/rows.h"
#include "posting/documentsave.h"
#include "posting/posting.h"
#include "posting/stock.h"
#include "purchases/inbillreturn.h"
#include "purchases/save.h"

namespace purchases {

namespace {

using Batches = std::vector<std::pair<QString, QString>>;

// Groups thousands, which the bill's pattern below does not: 1234.5 is written 1,234.50 here and
// 1234.50 there.
const QString kMoney = QStringLiteral("#,##0.00");

// The bill's amounts as the return's list shows them.
const QString kBillLineAmount = QStringLiteral("#0.00");

}  // namespace

// ---- Numbering, recall and the voucher list ----

QString nextReturnNo(platform::Connection& c, const QString& series) {
    // The number comes from the same document kind that saveReturn passes to the save, so both
    // follow one numbering rule.
    return documents::purchaseReturn().nextNumber(c, series);
}

// Number and series together name a voucher. Nothing is returned when there is no such header; in
// one that is found, Null texts come back empty, Null amounts as 0 and the dates as display text.
std::optional<ReturnHeader> readReturn(platform::Connection& c, const BillRef& voucher) {
    const auto rows = platform::select(
        c,
        QStringLiteral("SELECT BillNo, Sr, VDate, RefDate, AcNo, AcName, RefNo, SAmt, Other, TaxAmt, BAmt, DiscRate, "
                       "Pamt_Type FROM PURR WHERE BillNo = ? AND Sr = ?"),
        {voucher.billNo, voucher.series});
    if (rows.empty()) return std::nullopt;
    const QSqlRecord& r = rows.front();
    ReturnHeader h;
    h.billNo = AccLib::NullToStr(r.value(QStringLiteral("BillNo")));
    h.series = AccLib::NullToStr(r.value(QStringLiteral("Sr")));
    h.vdate = AccLib::DisplayDate(r.value(QStringLiteral("VDate")));
    h.refDate = AccLib::DisplayDate(r.value(QStringLiteral("RefDate")));
    h.acNo = AccLib::NullToStr(r.value(QStringLiteral("AcNo")));
    h.acName = AccLib::NullToStr(r.value(QStringLiteral("AcName")));
    h.refNo = AccLib::NullToStr(r.value(QStringLiteral("RefNo")));
    h.sAmt = AccLib::NullToNum(r.value(QStringLiteral("SAmt")));
    h.other = AccLib::NullToNum(r.value(QStringLiteral("Other")));
    h.taxAmt = AccLib::NullToNum(r.value(QStringLiteral("TaxAmt")));
    h.bamt = AccLib::NullToNum(r.value(QStringLiteral("BAmt")));
    h.discRate = AccLib::NullToNum(r.value(QStringLiteral("DiscRate")));
    // Only the exact text "Credit" makes a credit voucher; a Null or any other text reads as cash.
    h.credit = AccLib::NullToStr(r.value(QStringLiteral("Pamt_Type"))) == QLatin1String("Credit");
    return h;
}

// Finds the purchases that deducted this voucher, by its number alone, in purchase number order.
// The test against the empty text matters when voucherNo is empty: without it, each purchase whose
// DRCRNO is empty would count as an adjustment.
std::vector<Adjustment> adjustments(platform::Connection& c, const QString& voucherNo) {
    std::vector<Adjustment> out;
    const std::vector<QSqlRecord> rows =
        platform::select(c, QStringLiteral("SELECT Billno, DRCR FROM PUR WHERE DRCRNO = ? AND DRCRNO <> '' ORDER BY Billno"), {voucherNo});
    const auto [billNo, drCr] = platform::columnPositions(rows, "Billno", "DRCR");
    for (const QSqlRecord& r : rows) out.push_back({AccLib::NullToStr(r.value(billNo)), AccLib::NullToNum(r.value(drCr))});
    return out;
}

// Each purchase is put between two carriage returns, so two neighbours are parted by an empty
// line.
QString adjustedNotice(const std::vector<Adjustment>& a) {
    QString list;
    for (const Adjustment& x : a)
        list += QStringLiteral("\r ") + x.purchaseNo + QStringLiteral(" - ") + AccLib::PlainNumber(x.amount) +
                QStringLiteral(" | \r");
    return QStringLiteral("Credit note adjusted in purchase no.     :     ") + list + QStringLiteral("    ");
}

// Names just the first purchase, which is the lowest number because adjustments sorts by it; an
// empty list leaves the number blank.
QString adjustedDeleteNotice(const std::vector<Adjustment>& a) {
    return QStringLiteral("Credit note adjusted in Purchase no.     :     ") + (a.empty() ? QString() : a.front().purchaseNo) +
           QStringLiteral("    ");
}

// With an empty text no name condition is added, so the first `limit` suppliers in name order come
// back.
QStringList supplierNamesBeginning(platform::Connection& c, const QString& text, int limit) {
    QString sql = QStringLiteral("SELECT AcName FROM HEAD WHERE AcType = ?");
    platform::Params p{QStringLiteral("S")};
    if (!text.isEmpty()) {
        // The dialect writes the prefix test and brings its own parameters. They must follow the
        // account type already in the list, since the placeholders are filled by position.
        const platform::Condition begins = c.dialect().startsWithText(QStringLiteral("AcName"), text);
        sql += QStringLiteral(" AND ") + begins.sql;
        p.insert(p.end(), begins.params.begin(), begins.params.end());
    }
    platform::Query q(c, sql + QStringLiteral(" ORDER BY AcName") + c.dialect().limit(limit), p);
    q.exec();
    QStringList out;
    const auto [acName] = platform::columnPositions(q, "AcName");
    while (q.next()) out << AccLib::NullToStr(q.value(acName));
    return out;
}

// SLD holds the lines of purchases as well as returns, so the copy is held to kReturnLine besides
// the number and series.
int recallIntoSlot(platform::Connection& c, const Slot& slot, const BillRef& voucher) {
    return parking::copyIntoSlot(c, slot, QStringLiteral("SLD"), {{"Billno", voucher.billNo}, {"Sr", voucher.series}},
                                 {kReturnLine});
}

// Reads the list a page at a time in number order: pass the `last` of one page as `after` to get
// the next, or an empty one to start at the first voucher.
VoucherPage voucherPage(platform::Connection& c, const BillRef& after, int limit) {
    VoucherPage out;
    QString sql = QStringLiteral("SELECT BillNo, VDate, AcNo, AcName, RefNo, RefDate, SAmt, Other, BAmt, Sr FROM PURR");
    platform::Params p;
    if (!after.empty()) {
        sql += QStringLiteral(" WHERE BillNo > ?");
        p.push_back(after.billNo);
    }
    platform::Query q(c, sql + QStringLiteral(" ORDER BY BillNo") + c.dialect().limit(limit), p);
    q.exec();
    // The rows as fetched; the dates and amounts are written when shown.
    platform::ListRows& rows = out.rows = platform::ListRows(kVoucherSeriesColumn + 1);
    // A negative limit would turn into a huge unsigned size here, so it is raised to 0.
    rows.reserve(std::max(limit, 0));
    // Built once per thread and keyed by column position in the SELECT: 1 and 5 are the two dates,
    // 6 to 8 are SAmt, Other and BAmt. A column moved in the SELECT has to be moved here too.
    thread_local const auto writers = platform::ListRows::writers({{1, AccLib::ListDate()},
                                                                   {5, AccLib::ListDate()},
                                                                   {6, AccLib::ListNumber(kMoney)},
                                                                   {7, AccLib::ListNumber(kMoney)},
                                                                   {8, AccLib::ListNumber(kMoney)}});
    rows.setWriters(writers);
    // The list shows the columns before the series as they are read; the series follows a blank.
    const auto [sr] = platform::columnPositions(q, "Sr");
    while (q.next()) {
        // Sr is the tenth column read, so `sr` is 9: columns 0 to 8 are copied, the blank takes 9
        // and the series lands in 10. That has to equal kVoucherSeriesColumn, which also sets the
        // width of the row.
        for (int i = 0; i < sr; ++i) rows.add(q, i);
        rows.addNull();
        rows.add(q, sr);
    }
    // The series goes in first and the number second. An empty page leaves `last` as it was made,
    // so there is nothing to continue from.
    if (!rows.empty()) out.last = {rows.text(rows.rowCount() - 1, kVoucherSeriesColumn), rows.text(rows.rowCount() - 1, 0)};
    return out;
}

// ---- Line entry ----

QString shortStockMessage(const std::optional<double>& available, const QString& qtyText) {
    // The stock figure stays blank when `available` holds nothing, and the return quantity is
    // shown as the text handed in, not reformatted.
    return kShortStockReturn + QLatin1Char('\r') + QStringLiteral("Current Qty :") +
           (available ? AccLib::PlainNumber(*available) : QString()) + QLatin1Char('\r') +
           QStringLiteral("Purchase return Qty    :") + qtyText;
}

// The checks run in a fixed order and the first that fails ends the call with nothing written, so
// short stock is reported before a bad rate. An editSrNo above 0 replaces that line of the slot;
// otherwise the line is added under a new number. `line` is taken by value because its lot may be
// filled in below.
ReturnAddOutcome addReturnLine(platform::Connection& c, const VoucherEntry& v, ReturnLine line, int editSrNo) {
    ReturnAddOutcome out;
    auto refuse = [&out](ReturnAddCheck r) {
        out.check = r;
        return out;
    };
    if (!v.entering) return refuse(ReturnAddCheck::NotEntering);
    if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM HEAD WHERE AcNo = ?"), {v.acNo}).toLongLong() == 0)
        return refuse(ReturnAddCheck::NoParty);
    if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM PRODUCT WHERE ICode = ?"), {line.icode}).toLongLong() == 0)
        return refuse(ReturnAddCheck::NoItem);
    if (line.bhno.isEmpty()) return refuse(ReturnAddCheck::NoBatchChosen);
    // Written as "not above 0" so that a quantity that is not a number is refused as well; the
    // rate is tested the same way.
    if (!(line.qty > 0)) return refuse(ReturnAddCheck::BadQty);
    // When a batch has several rows the lowest ID counts. readTotalsLines picks the batch's MRP by
    // the same order, so the MRP stored on the line and the one the totals use come from the same
    // row.
    const auto batch = platform::select(
        c, QStringLiteral("SELECT Mrp, LotNo FROM BATCH WHERE ICode = ? AND Bhno = ? ORDER BY ID") + c.dialect().limit(1),
        {line.icode, line.bhno});
    if (batch.empty()) return refuse(ReturnAddCheck::NoSuchBatch);
    // Stock is tested only when Negative is 1. The test is given the recalled voucher and the
    // slot's other lines as well as this quantity. saveReturn tests the batches again, because
    // stock can move on another counter between the add and the save.
    if (v.negative == 1) {
        documents::StockContext ctx;
        ctx.savedBillNo = v.recalled.billNo;
        ctx.savedSeries = v.recalled.series;
        ctx.lineKind = kReturnLine;
        ctx.otherLines = otherReturnLines(c, v.slot, editSrNo);
        // A copy is handed over, so the batch number written to the row stays as entered whatever
        // the check does with its argument.
        QString bh = line.bhno;
        const documents::StockAnswer s = documents::CheckStk(c, line.icode, bh, line.qty, ctx);
        if (!s.enough) {
            // Has to be set before refuse is called, because refuse returns a copy of `out` as it
            // stands at that moment.
            out.available = s.available;
            return refuse(ReturnAddCheck::ShortStock);
        }
    }
    if (!(line.rate > 0)) return refuse(ReturnAddCheck::BadRate);

    // The line carries its batch's MRP, and its lot unless the entry named one.
    const double mrp = AccLib::NullToNum(batch.front().value(QStringLiteral("Mrp")));
    if (line.lotNo.isEmpty()) line.lotNo = AccLib::NullToStr(batch.front().value(QStringLiteral("LotNo")));
    // Total is the gross amount, with the discount only noted beside it: 3 pieces at 100 with a
    // Disc of 10 give a Total of 300. The quantity goes into STKOut with STKIn at 0, since a
    // return takes goods out of stock. The net and tax columns are not set here; voucherTotals
    // works them out.
    platform::Row row{{"Rec_Type", kReturnLine},
                      {"ICode", line.icode},
                      {"IName", line.iname},
                      {"BhNo", line.bhno},
                      {"AcNo", v.acNo},
                      {"AcName", v.acName},
                      {"Qnty", line.qty},
                      {"Free", 0.0},
                      {"Rate", line.rate},
                      {"Disc", line.disc},
                      {"Total", line.qty * line.rate},
                      {"Tax", line.tax},
                      {"STKIn", 0.0},
                      {"STKOut", line.qty},
                      {"Sr", v.series},
                      {"AcType", v.series},
                      {"LotNo", line.lotNo},
                      {"Mrp", mrp},
                      {"SSize", line.size},
                      {"Colour", line.colour},
                      {"Mfg", line.mfg},
                      {"Exp", line.exp},
                      {"STYLE", line.style},
                      {"COMPANY", line.company},
                      {"FIT", line.fit}};
    if (editSrNo > 0) {
        // The row carries no SRNO, as the line is found by the number it already has. A false
        // answer means the slot no longer holds that line, and the caller is told so instead of
        // getting a second copy of it.
        if (!parking::replaceLine(c, v.slot, parking::bySrNo(kReturnLine, editSrNo), row))
            return refuse(ReturnAddCheck::LineGone);
        out.srNo = editSrNo;
    } else {
        // The next number is asked for within this slot and this line kind, and is put into the
        // row before the line is added.
        out.srNo = parking::nextSrNo(c, v.slot, kReturnLine);
        row.set(QStringLiteral("SRNO"), out.srNo);
        parking::addLine(c, v.slot, row);
    }
    return out;
}

// Takes out the one line and leaves the totals alone; they follow the next time voucherTotals
// reads the slot.
bool removeReturnLine(platform::Connection& c, const Slot& slot, int srNo) {
    return parking::removeLine(c, slot, parking::bySrNo(kReturnLine, srNo));
}

// ---- Totals ----

namespace {

// What a line holds in its four computed columns before the totals run. `null` tells a NetPRate
// that was never written from a stored 0, because both read as 0 once turned into a number.
struct StoredValues {
    double netPRate = 0, netPAmt = 0, taxValue = 0, taxAmt = 0;
    bool null = true;
};

// The slot's lines with their tax code's figures (the first TAX row of a code counts) and their
// batch's MRP, and the values each line holds now.
std::vector<documents::PurchaseReturnLine> readTotalsLines(platform::Connection& c, const Slot& slot,
                                                           std::vector<StoredValues>* held) {
    const QString one = c.dialect().limit(1);
    std::vector<documents::PurchaseReturnLine> out;
    // Runs in step with `out`: codes[i] is the tax code of out[i], and the loop after the read
    // relies on that. `held` is filled in the same order.
    std::vector<QString> codes;
    // The batch's MRP under a name of its own, so that it is read as the batch's.
    const QStringList columns{QStringLiteral("ID"), QStringLiteral("Qnty"), QStringLiteral("Rate"), QStringLiteral("Disc"), QStringLiteral("Total"),
         QStringLiteral("(SELECT b.Mrp FROM BATCH b WHERE b.ICode = l.ICode AND b.Bhno = l.BhNo ORDER BY b.ID%1) AS BatchMrp").arg(one),
         QStringLiteral("Tax"), QStringLiteral("NetPRate"), QStringLiteral("NetPAmt"), QStringLiteral("TaxValue"),
         QStringLiteral("Taxamt")};
    std::optional<std::array<int, 11>> at;  // found from the first row's columns
    parking::eachLine(
        c, slot, {kReturnLine}, columns,
        parking::Order::BySrNo, [&](const platform::Query& q) {
            if (!at)
                at = platform::columnPositions(q, "ID", "Qnty", "Rate", "Disc", "Total", "BatchMrp", "Tax", "NetPRate", "NetPAmt",
                                               "TaxValue", "Taxamt");
            const auto& [id, qnty, rate, disc, total, mrp, tax, netPRate, netPAmt, taxValue, taxAmt] = *at;
            documents::PurchaseReturnLine l;
            l.id = q.value(id).toLongLong();
            l.qty = AccLib::NullToNum(q.value(qnty));
            l.rate = AccLib::NullToNum(q.value(rate));
            l.disc = AccLib::NullToNum(q.value(disc));
            l.total = AccLib::NullToNum(q.value(total));
            // A line whose batch is missing or has no MRP keeps the field as it was made, so the
            // calculation can tell "no MRP" from an MRP of 0.
            if (!q.value(mrp).isNull() && q.value(mrp).isValid()) l.mrp = AccLib::NullToNum(q.value(mrp));
            codes.push_back(AccLib::NullToStr(q.value(tax)));
            // Callers that only want the lines pass no `held`, and the stored values are then not
            // collected.
            if (held)
                held->push_back({AccLib::NullToNum(q.value(netPRate)), AccLib::NullToNum(q.value(netPAmt)),
                                 AccLib::NullToNum(q.value(taxValue)), AccLib::NullToNum(q.value(taxAmt)), q.value(netPRate).isNull()});
            out.push_back(l);
        });
    // The tax codes the lines name, each read once.
    std::map<QString, std::optional<std::pair<double, bool>>> taxes;
    for (size_t i = 0; i < out.size(); ++i) {
        const QString code = codes[i];
        // The key is upper-cased, so "a1" and "A1" share one read. A code that TAX does not have
        // is kept as an empty entry, which saves asking for it again on the next line with the
        // same code.
        auto it = taxes.find(code.toUpper());
        if (it == taxes.end()) {
            const auto r = platform::select(
                c, QStringLiteral("SELECT TaxRate, OnMrp FROM TAX WHERE TaxCode = ?") + one, {code});
            std::optional<std::pair<double, bool>> t;
            if (!r.empty())
                t = std::pair{AccLib::NullToNum(r.front().value(QStringLiteral("TaxRate"))),
                              AccLib::NullToNum(r.front().value(QStringLiteral("OnMrp"))) == 1.0};
            it = taxes.emplace(code.toUpper(), t).first;
        }
        // A line whose code was not found keeps hasTax as it was made and gets no rate, rather
        // than a rate of 0 that would look like a real tax code.
        if (it->second) {
            out[i].hasTax = true;
            out[i].taxRate = it->second->first;
            out[i].onMrp = it->second->second;
        }
    }
    return out;
}

// Stored and freshly computed doubles can differ in their last bits, so equality allows a tiny
// gap; a difference of 0.01 still counts as a change.
bool same(double a, double b) { return std::abs(a - b) < 1e-9; }

// The lines' net and tax values, through the parking module (one statement per few hundred lines).
void writeLineValues(platform::Connection& c, const Slot& slot, const std::vector<const documents::PurchaseReturnLineValues*>& values) {
    std::vector<parking::LineValues> lines;
    // The four values must stand in the same order as the column names below, because they are
    // matched by position.
    for (const documents::PurchaseReturnLineValues* v : values) lines.push_back({v->id, {v->netPRate, v->netPAmt, v->taxValue, v->taxAmt}});
    static const QStringList columns = {QStringLiteral("NetPRate"), QStringLiteral("NetPAmt"), QStringLiteral("TaxValue"),
                                        QStringLiteral("Taxamt")};
    parking::writeLineValues(c, slot, columns, lines);
}

}  // namespace

// Reads the lines as the calculation takes them without computing or writing anything, unlike
// voucherTotals.
std::vector<documents::PurchaseReturnLine> returnTotalsLines(platform::Connection& c, const Slot& slot) {
    return readTotalsLines(c, slot, nullptr);
}

// Computes the voucher's totals and also updates the slot: lines whose net or tax values changed
// are written back, the others left alone. If one line of 300 differs, one line is written.
documents::PurchaseReturnTotals voucherTotals(platform::Connection& c, const Slot& slot, double discRate) {
    std::vector<StoredValues> held;
    const std::vector<documents::PurchaseReturnLine> lines = readTotalsLines(c, slot, &held);
    documents::PurchaseReturnTotals t = documents::computePurchaseReturnTotals(lines, discRate);
    // Holds pointers into t.lines, so `t` must not be changed until writeLineValues is done.
    std::vector<const documents::PurchaseReturnLineValues*> changed;
    for (size_t i = 0; i < t.lines.size(); ++i) {
        const documents::PurchaseReturnLineValues& v = t.lines[i];
        const StoredValues& h = held[i];
        // A line with a Null NetPRate is written even when its computed values are all 0;
        // otherwise the Null would stay in the slot.
        if (!h.null && same(h.netPRate, v.netPRate) && same(h.netPAmt, v.netPAmt) && same(h.taxValue, v.taxValue) &&
            same(h.taxAmt, v.taxAmt))
            continue;
        changed.push_back(&v);
    }
    writeLineValues(c, slot, changed);
    return t;
}

// ---- Save ----

QString returnRefusalMessage(ReturnRefusal r) {
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a refusal is added. The return after the switch serves a value outside the enumeration.
    switch (r) {
    case ReturnRefusal::None: return {};
    case ReturnRefusal::NoRefNo: return QStringLiteral("Invalid Ref No. !!");
    case ReturnRefusal::NoSupplier: return QStringLiteral("Invalid Supp Name !!");
    case ReturnRefusal::NoLines: return kNoLinesMessage;
    case ReturnRefusal::BadDate: return QStringLiteral("Invalid Date !!");
    case ReturnRefusal::VoucherGone:
        return QStringLiteral("This Voucher has been Deleted on another Counter !! Nothing Saved");
    case ReturnRefusal::Adjusted:
    case ReturnRefusal::ShortStock:
    case ReturnRefusal::AccountMissing: return {};  // their own text, in refusalText
    case ReturnRefusal::NumbersExhausted:
        return QString::fromLatin1(documents::purchaseReturn().numbering->exhausted);
    }
    return {};
}

// The key is upper-cased so that two spellings of a number meet in one lock, and it leaves out the
// series just as adjustments does. Code that deducts a return has to build the very same key, or
// the two will not wait for each other.
void lockReturnVoucher(platform::Connection& c, const QString& voucherNo) {
    c.dialect().lockKey(c, QStringLiteral("PURDRCR ") + voucherNo.toUpper());
}

// Saves a new voucher or a recalled one. The lambdas below share `out`, `series` and the two dates
// by reference: the checks fill the dates, beforeNumber fills out.totals, and lineValues and write
// use them, so that order must hold.
ReturnSaveOutcome saveReturn(platform::Connection& c, platform::Connection& master, ReturnVoucher& v) {
    using documents::refusal;
    ReturnSaveOutcome out;
    const bool stored = !v.recalled.empty();
    // Declared outside the checks because the steps need the parsed dates later; they are filled
    // by the last check.
    QDate vdate, refDate;
    const std::vector<documents::Check> checks = {[&]() -> std::optional<documents::Refusal> {
        // A reference number of blanks only is refused, though the header keeps the text untrimmed
        // when it is accepted.
        if (v.refNo.trimmed().isEmpty()) return refusal(ReturnRefusal::NoRefNo);
        if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM HEAD WHERE AcNo = ?"), {v.acNo}).toLongLong() == 0)
            return refusal(ReturnRefusal::NoSupplier);
        if (!parking::hasLines(c, v.slot, {kReturnLine})) return refusal(ReturnRefusal::NoLines);
        vdate = AccLib::ParseDate(v.vdate);
        refDate = AccLib::ParseDate(v.refDate);
        if (!vdate.isValid() || !refDate.isValid()) return refusal(ReturnRefusal::BadDate);
        return std::nullopt;
    }};
    // A recalled voucher keeps the series it was stored under, since its header is found by number
    // and series. For a new one the typed series is tidied: " a " becomes "A".
    const QString series = stored ? v.recalled.series : v.series.trimmed().toUpper();
    documents::Steps steps;
    steps.first = [&](documents::Writing& w) {
        // A voucher created by this save cannot have been deducted by a purchase yet, so only an
        // existing one is locked and tested.
        if (w.created) return;
        // The voucher's own lock, which a purchase deducting it takes too.
        lockReturnVoucher(c, w.number);
        // Read after the lock is taken; read before it, a purchase could deduct the voucher
        // between this test and the change.
        const auto adjusted = adjustments(c, w.number);
        if (!adjusted.empty()) throw documents::Refused(ReturnRefusal::Adjusted, adjustedNotice(adjusted));
    };
    // The stock test comes before the totals, so a voucher refused for short stock gets no new
    // line values. out.totals must be filled here because the header is written from it.
    steps.beforeNumber = [&](documents::Writing& w) {
        // Under Negative 1 the slot's lines may not take a batch below nothing: each batch's
        // stock, plus what the recalled voucher's stored lines took of it.
        if (v.negative == 1)
            if (const std::optional<modTime::ShortBatch> s = w.moves.firstShort(c))
                throw documents::Refused(ReturnRefusal::ShortStock, shortStockText(*s));
        // The totals of the lines as they go into the stock; each line's values written with them.
        out.totals = voucherTotals(c, v.slot, v.discRate);
        w.auditAmount = out.totals.bamt;
    };
    // Puts the final number, series, date and supplier on the lines. They were parked with the
    // supplier chosen at the time of each add, which may have been changed since.
    steps.lineValues = [&](documents::Writing& w) {
        return platform::Row{{"Billno", w.number}, {"Sr", series},          {"AcType", series},
                             {"VDate", AccLib::DbDate(vdate)}, {"AcNo", v.acNo}, {"AcName", v.acName}};
    };
    steps.write = [&](documents::Writing& w) {
        const documents::PurchaseReturnTotals& t = out.totals;
        // A cash return counts as settled at once and a credit one as open: with a BAmt of 1000,
        // cash stores RecAmt 1000 and BalAmt 0, credit stores RecAmt 0 and BalAmt 1000. Tax that
        // the totals leave unset is stored as 0.
        platform::Row header{{"VDate", AccLib::DbDate(vdate)},
                             {"AcNo", v.acNo},
                             {"AcName", v.acName},
                             {"SAmt", t.sAmt},
                             {"Other", t.other},
                             {"BAmt", t.bamt},
                             {"Pamt_Type", v.cash ? QStringLiteral("Cash") : QStringLiteral("Credit")},
                             {"InvUser", AccLib::gUserName},
                             {"RefNo", v.refNo},
                             {"RefDate", AccLib::DbDate(refDate)},
                             {"TaxAmt", t.taxAmt.value_or(0)},
                             {"BalAmt", v.cash ? 0.0 : t.bamt},
                             {"RecAmt", v.cash ? t.bamt : 0.0},
                             {"DiscRate", v.discRate}};
        if (!w.created) {
            // Exactly one header must be changed. Any other count means that the voucher found
            // earlier is not the one being written, and the exception stops the save instead of
            // leaving lines without their header.
            if (platform::updateRows(c, QStringLiteral("PURR"), header, platform::Row{{"BillNo", w.number}, {"Sr", series}}) != 1)
                throw std::logic_error("the locked purchase return header was not there to update");
        } else {
            // The time is set only on creation, so an edit leaves the first one in place, while
            // InvUser above becomes whoever saved last.
            header.set(QStringLiteral("BillNo"), w.number)
                .set(QStringLiteral("Sr"), series)
                .set(QStringLiteral("InvTime"), QTime::currentTime().toString(QStringLiteral("hh:mm:ss AP")));
            platform::insertRow(c, QStringLiteral("PURR"), header);
        }
    };
    // Passes this module's refusal codes as plain numbers so that the shared save can report in
    // them; a missing party and a missing posting account both come back as AccountMissing. An
    // empty `recalled` marks a new voucher.
    const documents::Save save{.kind = documents::purchaseReturn(), .c = c, .master = master, .token = v.saveToken,
                               .slot = v.slot, .series = series, .recalled = stored ? v.recalled.billNo : QString(),
                               .dateText = v.vdate,
                               .refusals = {.gone = int(ReturnRefusal::VoucherGone),
                                            .exhausted = int(ReturnRefusal::NumbersExhausted),
                                            .partyMissing = int(ReturnRefusal::AccountMissing),
                                            .accountMissing = int(ReturnRefusal::AccountMissing)},
                               .throwFailures = true};
    const auto r = documents::reply(documents::saveParked(save, checks, steps), ReturnRefusal::None, ReturnRefusal::None);
    out.refusal = r.outcome;
    out.refusalText = r.detail;
    out.billNo = r.number;
    out.created = r.created;
    // Only a new voucher can get another number than the screen showed: shown as 41 but saved as
    // 42, the flag is set and the user can be told.
    out.numberChanged = r.created && r.number != v.shownNo;
    out.missing = r.missing;
    out.auditMissing = r.auditMissing;
    out.stored = r.lostReply;
    return out;
}

// Follows the same rule as the save: lock, then look for purchases that deducted the voucher, then
// delete. When there are some, they are returned in adjustedBy for the caller's notice.
ReturnDeleteOutcome deleteReturn(platform::Connection& c, platform::Connection& master, const BillRef& voucher,
                                 const Slot& slot, const QString& dateText) {
    ReturnDeleteOutcome out;
    documents::DeleteSteps steps;
    steps.first = [&](documents::Writing& w) {
        lockReturnVoucher(c, voucher.billNo);
        if (auto adjusted = adjustments(c, voucher.billNo); !adjusted.empty()) {
            // Moved out before the throw, because the refusal itself carries only the result code
            // and not the list.
            out.adjustedBy = std::move(adjusted);
            throw documents::Refused(ReturnDeleteResult::Adjusted);
        }
        // The header is read in this first step, while it is still there, to give the audit log
        // the voucher's amount; without a header the amount is 0.
        const auto h = readReturn(c, voucher);
        w.auditAmount = h ? h->bamt : 0;
    };
    const documents::Delete del{.kind = documents::purchaseReturn(), .c = c, .master = master, .series = voucher.series,
                                .number = voucher.billNo, .recalledSlot = slot, .dateText = dateText,
                                .refusals = {.gone = int(ReturnDeleteResult::Gone)}, .throwFailures = true};
    const auto r = documents::reply(documents::deleteStored(del, {}, steps), ReturnDeleteResult::Deleted, ReturnDeleteResult::Gone);
    // A completed delete was given the slot as recalledSlot, so it is emptied separately here only
    // for the other results, a refusal over an adjustment among them.
    out.result = r.outcome;
    // The slot goes whatever the delete found.
    if (out.result != ReturnDeleteResult::Deleted) parking::emptySlot(c, slot);
    out.missing = r.missing;
    out.auditMissing = r.auditMissing;
    return out;
}

// ---- Lines taken from the supplier's purchase ----

std::vector<QStringList> purchaseLinesOf(platform::Connection& c, const QString& refNo, const QString& acNo,
                                         const QString& filter) {
    // Number and supplier must both match, so the same bill number of another supplier brings
    // nothing. Kind P keeps out the lines that other documents store in SLD.
    QString sql = QStringLiteral(
        "SELECT ICode, IName, Qnty, Rate, Total, Disc, NetSAmt, Tax, Free, SRNO, BhNo, LotNo, SSize, Colour, Mrp, Exp, "
        "Mfg, LotDisc, STYLE, COMPANY, FIT FROM SLD WHERE Billno = ? AND Rec_Type = 'P' AND AcNo = ?");
    platform::Params p{refNo, acNo};
    if (!filter.isEmpty()) {
        QStringList any;
        // Each column adds one condition and its parameters in the same pass, which keeps the
        // parameters in the order of the placeholders.
        for (const char* col : {"IName", "STYLE", "SSize", "Colour", "LotNo"}) {
            const platform::Condition begins = c.dialect().startsWithText(QString::fromLatin1(col), filter);
            any << begins.sql;
            p.insert(p.end(), begins.params.begin(), begins.params.end());
        }
        // The brackets are needed: without them the OR would let in lines of other bills and
        // suppliers that match the filter.
        sql += QStringLiteral(" AND (") + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    platform::Query q(c, sql + QStringLiteral(" ORDER BY SRNO DESC"), p);
    q.exec();
    std::vector<QStringList> out;
    const auto [iCode, iName, qnty, rate, total, disc, netSAmt, tax, free, srNo, bhNo, lotNo, sSize, colour, mrp, exp, mfg, lotDisc,
                style, company, fit] =
        platform::columnPositions(q, "ICode", "IName", "Qnty", "Rate", "Total", "Disc", "NetSAmt", "Tax", "Free", "SRNO", "BhNo",
                                  "LotNo", "SSize", "Colour", "Mrp", "Exp", "Mfg", "LotDisc", "STYLE", "COMPANY", "FIT");
    // Each cell read by place without a variant where it holds a text or a number; each amount
    // column written in its pattern read once, a value equal to the row before's sharing its text
    // (a bill's lines repeat their rates and quantities); a Null amount of the MRP shows blank.
    AccLib::NumberColumn qntyText(kBillLineAmount), rateText(kBillLineAmount), totalText(kBillLineAmount),
        discText(kBillLineAmount), netText(kBillLineAmount), mrpText(kBillLineAmount);
    // Tries the direct number read first, where the empty alternative stands for Null; a cell that
    // cannot be read that way is tested through its variant.
    const auto blank = [&q](int i) {
        const std::optional<platform::Query::Number> v = q.number(i);
        return v ? std::holds_alternative<std::monostate>(*v) : q.value(i).isNull();
    };
    while (q.next()) {
        auto t = [&q](int i) { return AccLib::NullToStrAt(q, i); };
        // Null is shown in two ways: amounts written by `f` show 0.00, while Free, SRNO and
        // LotDisc, written by `n`, stay empty.
        auto f = [&q](AccLib::NumberColumn& column, int i) { return column(AccLib::NullToNumAt(q, i)); };
        auto n = [&](int i) { return blank(i) ? QString() : AccLib::PlainNumber(AccLib::NullToNumAt(q, i)); };
        // The 21 cells stand in the order of the SELECT and carry no names, so the caller knows
        // them by position; a new column belongs at the end or has to be matched there.
        out.push_back(QStringList{t(iCode), t(iName), f(qntyText, qnty), f(rateText, rate), f(totalText, total), f(discText, disc),
                                  f(netText, netSAmt), t(tax), n(free), n(srNo), t(bhNo), t(lotNo), t(sSize), t(colour),
                                  blank(mrp) ? QString() : f(mrpText, mrp), t(exp), t(mfg), n(lotDisc), t(style), t(company),
                                  t(fit)});
    }
    return out;
}

// Nothing means that there is no such purchase; a purchase with a Null DiscRate gives 0.
std::optional<double> purchaseDiscRate(platform::Connection& c, const QString& refNo) {
    const auto rows = platform::select(c, QStringLiteral("SELECT DiscRate FROM PUR WHERE Billno = ?") + c.dialect().limit(1),
                                       {refNo});
    if (rows.empty()) return std::nullopt;
    return AccLib::NullToNum(rows.front().value(QStringLiteral("DiscRate")));
}

}  // namespace purchases
