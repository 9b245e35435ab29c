#include "purchases/purreturn.h"

#include <QDateTime>
#include <QSqlRecord>
#include <map>
#include <set>

#include "admin/auditlog.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/numbering.h"
#include "core/parking.h"
#include "documents/lines.h"
#include "documents/purchasetotals.h"
#include "documents/totals.h"
#include "platform/log.h"
#include "platform/rows.h"
#include "posting/documentsave.h"
#include "posting/posting.h"
#include "posting/stock.h"
#include "purchases/save.h"

namespace purchases {

namespace {

using Batches = std::vector<std::pair<QString, QString>>;

const posting::HeaderTable& returnHeader() {
    static const posting::HeaderTable t{QStringLiteral("PURR"), QStringLiteral("BillNo"), QStringLiteral("Sr"), {}};
    return t;
}

QString bound(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

QString money(const QVariant& v) {
    return v.isNull() || !v.isValid() ? QString() : AccLib::FormatNumber(AccLib::NullToNum(v), QStringLiteral("#,##0.00"));
}
QString fixed2(const QVariant& v) { return AccLib::FormatNumber(AccLib::NullToNum(v), QStringLiteral("#0.00")); }
QString fixed2OrBlank(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : fixed2(v); }

Batches storedBatches(platform::Connection& c, const BillRef& v) {
    Batches out;
    if (v.empty()) return out;
    for (const QSqlRecord& r : platform::select(
             c, QStringLiteral("SELECT DISTINCT ICode, BhNo FROM SLD WHERE Billno = ? AND Sr = ? AND Rec_Type = 'R'"),
             {v.billNo, v.series}))
        out.emplace_back(AccLib::NullToStr(r.value(0)), AccLib::NullToStr(r.value(1)));
    return out;
}

Batches slotBatches(platform::Connection& c, const Slot& slot) {
    Batches out;
    for (const auto& r : parking::lines(c, slot, {kReturnLine}, {QStringLiteral("ICode"), QStringLiteral("BhNo")}))
        out.emplace_back(AccLib::NullToStr(r[0]), AccLib::NullToStr(r[1]));
    return out;
}

Batches unite(Batches a, const Batches& b) {
    std::set<std::pair<QString, QString>> seen;
    Batches out;
    for (const Batches* list : {static_cast<const Batches*>(&a), &b})
        for (const auto& p : *list)
            if (seen.insert({p.first.toUpper(), p.second.toUpper()}).second) out.push_back(p);
    return out;
}

void writeAudit(platform::Connection& master, const QString& billNo, const QString& date, double amount,
                const QString& action, bool& missing) {
    try {
        admin::writeAuditRow(master, admin::AuditEntry{billNo, date, amount, action, QStringLiteral("Pur Return"), {}, {}});
    } catch (const std::exception& e) {
        platform::logLine(QStringLiteral("purchase return audit row of %1: %2").arg(billNo, QString::fromUtf8(e.what())));
        missing = true;
    }
}

}  // namespace

// ---- Numbering, recall and the voucher list ----

QString nextReturnNo(platform::Connection& c, const QString& series) {
    return AccLib::nextDocumentNumber(c, AccLib::DocumentNumber::PurchaseReturn, series);
}

std::optional<ReturnHeader> readReturn(platform::Connection& c, const BillRef& voucher) {
    const auto rows = platform::select(
        c,
        QStringLiteral("SELECT BillNo, Sr, VDate, RefDate, AcNo, AcName, RefNo, SAmt, Other, TaxAmt, BAmt, DiscRate, "
                       "Pamt_Type FROM PURR WHERE BillNo = ? AND Sr = ?"),
        {voucher.billNo, voucher.series});
    if (rows.empty()) return std::nullopt;
    const QSqlRecord& r = rows.front();
    ReturnHeader h;
    h.billNo = AccLib::NullToStr(r.value(0));
    h.series = AccLib::NullToStr(r.value(1));
    h.vdate = AccLib::DisplayDate(r.value(2));
    h.refDate = AccLib::DisplayDate(r.value(3));
    h.acNo = AccLib::NullToStr(r.value(4));
    h.acName = AccLib::NullToStr(r.value(5));
    h.refNo = AccLib::NullToStr(r.value(6));
    h.sAmt = AccLib::NullToNum(r.value(7));
    h.other = AccLib::NullToNum(r.value(8));
    h.taxAmt = AccLib::NullToNum(r.value(9));
    h.bamt = AccLib::NullToNum(r.value(10));
    h.discRate = AccLib::NullToNum(r.value(11));
    h.credit = AccLib::NullToStr(r.value(12)) == QLatin1String("Credit");
    return h;
}

std::vector<Adjustment> adjustments(platform::Connection& c, const QString& voucherNo) {
    std::vector<Adjustment> out;
    for (const QSqlRecord& r :
         platform::select(c, QStringLiteral("SELECT Billno, DRCR FROM PUR WHERE DRCRNO = ? ORDER BY Billno"), {voucherNo}))
        out.push_back({AccLib::NullToStr(r.value(0)), AccLib::NullToNum(r.value(1))});
    return out;
}

QString adjustedNotice(const std::vector<Adjustment>& a) {
    QString list;
    for (const Adjustment& x : a)
        list += QStringLiteral("\r ") + x.purchaseNo + QStringLiteral(" - ") + AccLib::PlainNumber(x.amount) +
                QStringLiteral(" | \r");
    return QStringLiteral("Credit note adjusted in purchase no.     :     ") + list + QStringLiteral("    ");
}

QString adjustedDeleteNotice(const std::vector<Adjustment>& a) {
    return QStringLiteral("Credit note adjusted in Purchase no.     :     ") + (a.empty() ? QString() : a.front().purchaseNo) +
           QStringLiteral("    ");
}

QStringList supplierNamesBeginning(platform::Connection& c, const QString& text, int limit) {
    QString sql = QStringLiteral("SELECT AcName FROM HEAD WHERE AcType = ?");
    platform::Params p{QStringLiteral("S")};
    if (!text.isEmpty()) {
        const platform::Condition begins = c.dialect().startsWithText(QStringLiteral("AcName"), text);
        sql += QStringLiteral(" AND ") + begins.sql;
        p.insert(p.end(), begins.params.begin(), begins.params.end());
    }
    platform::Query q(c, sql + QStringLiteral(" ORDER BY AcName") + c.dialect().limit(limit), p);
    q.exec();
    QStringList out;
    while (q.next()) out << AccLib::NullToStr(q.value(0));
    return out;
}

int recallIntoSlot(platform::Connection& c, const Slot& slot, const BillRef& voucher) {
    return parking::copyIntoSlot(c, slot, QStringLiteral("SLD"), {{"Billno", voucher.billNo}, {"Sr", voucher.series}},
                                 {kReturnLine});
}

std::vector<VoucherListRow> voucherPage(platform::Connection& c, const BillRef& after, int limit) {
    std::vector<VoucherListRow> out;
    QString sql = QStringLiteral("SELECT BillNo, VDate, AcNo, AcName, RefNo, RefDate, SAmt, Other, BAmt, Sr FROM PURR");
    platform::Params p;
    if (!after.empty()) {
        sql += QStringLiteral(" WHERE BillNo > ?");
        p.push_back(after.billNo);
    }
    platform::Query q(c, sql + QStringLiteral(" ORDER BY BillNo") + c.dialect().limit(limit), p);
    q.exec();
    while (q.next()) {
        VoucherListRow row;
        row.billNo = AccLib::NullToStr(q.value(0));
        row.series = AccLib::NullToStr(q.value(9));
        row.cells = QStringList{row.billNo, AccLib::DisplayDate(q.value(1)), AccLib::NullToStr(q.value(2)),
                                AccLib::NullToStr(q.value(3)), AccLib::NullToStr(q.value(4)),
                                AccLib::DisplayDate(q.value(5)), money(q.value(6)), money(q.value(7)),
                                money(q.value(8)), QString()};
        out.push_back(std::move(row));
    }
    return out;
}

// ---- Line entry ----

QString shortStockMessage(const std::optional<double>& available, const QString& qtyText) {
    return kShortStockReturn + QLatin1Char('\r') + QStringLiteral("Current Qty :") +
           (available ? AccLib::PlainNumber(*available) : QString()) + QLatin1Char('\r') +
           QStringLiteral("Purchase return Qty    :") + qtyText;
}

namespace {

// The slot's other return lines, as the stock rule counts them.
std::vector<documents::BillLine> otherReturnLines(platform::Connection& c, const Slot& slot, int leaveOut) {
    std::vector<documents::BillLine> out;
    for (const auto& r : parking::lines(c, slot, {kReturnLine},
                                        {QStringLiteral("SRNO"), QStringLiteral("ICode"), QStringLiteral("BhNo"),
                                         QStringLiteral("Qnty"), QStringLiteral("Free")})) {
        if (int(AccLib::NullToNum(r[0])) == leaveOut) continue;
        documents::BillLine l;
        l.recType = kReturnLine;
        l.iCode = AccLib::NullToStr(r[1]);
        l.bhNo = AccLib::NullToStr(r[2]);
        l.qty = AccLib::NullToNum(r[3]);
        l.free = AccLib::NullToNum(r[4]);
        out.push_back(l);
    }
    return out;
}

}  // namespace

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
    if (!(line.qty > 0)) return refuse(ReturnAddCheck::BadQty);
    const auto batch = platform::select(
        c, QStringLiteral("SELECT Mrp, LotNo FROM BATCH WHERE ICode = ? AND Bhno = ? ORDER BY ID") + c.dialect().limit(1),
        {line.icode, line.bhno});
    if (batch.empty()) return refuse(ReturnAddCheck::NoSuchBatch);
    if (v.negative == 1) {
        documents::StockContext ctx;
        ctx.savedBillNo = v.recalled.billNo;
        ctx.savedSeries = v.recalled.series;
        ctx.lineKind = kReturnLine;
        ctx.otherLines = otherReturnLines(c, v.slot, editSrNo);
        QString bh = line.bhno;
        const documents::StockAnswer s = documents::CheckStk(c, line.icode, bh, line.qty, ctx);
        if (!s.enough) {
            out.available = s.available;
            return refuse(ReturnAddCheck::ShortStock);
        }
    }
    if (!(line.rate > 0)) return refuse(ReturnAddCheck::BadRate);

    // The line carries its batch's MRP, and its lot unless the entry named one.
    const double mrp = AccLib::NullToNum(batch.front().value(0));
    if (line.lotNo.isEmpty()) line.lotNo = AccLib::NullToStr(batch.front().value(1));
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
        if (!parking::replaceLine(c, v.slot, parking::bySrNo(kReturnLine, editSrNo), row))
            return refuse(ReturnAddCheck::LineGone);
        out.srNo = editSrNo;
    } else {
        out.srNo = parking::nextSrNo(c, v.slot, kReturnLine);
        row.set(QStringLiteral("SRNO"), out.srNo);
        parking::addLine(c, v.slot, row);
    }
    return out;
}

bool removeReturnLine(platform::Connection& c, const Slot& slot, int srNo) {
    return parking::removeLine(c, slot, parking::bySrNo(kReturnLine, srNo));
}

// ---- Totals ----

namespace {

struct StoredValues {
    double netPRate = 0, netPAmt = 0, taxValue = 0, taxAmt = 0;
    bool null = true;
};

// The slot's lines with their tax code's figures (the first TAX row of a code counts) and their
// batch's MRP, and the values each line holds now.
std::vector<documents::PurchaseReturnLine> readTotalsLines(platform::Connection& c, const Slot& slot,
                                                           std::vector<StoredValues>* held) {
    const QString one = c.dialect().limit(1);
    platform::Query q(c,
                      QStringLiteral("SELECT s.ID, s.Qnty, s.Rate, s.Disc, s.Total, "
                                     "(SELECT b.Mrp FROM BATCH b WHERE b.ICode = s.ICode AND b.Bhno = s.BhNo ORDER BY b.ID%1), "
                                     "s.Tax, s.NetPRate, s.NetPAmt, s.TaxValue, s.Taxamt FROM SLDPARK s "
                                     "WHERE s.COUNTERID = ? AND s.SLOT = ? AND s.Rec_Type = 'R' ORDER BY s.SRNO, s.ID")
                          .arg(one),
                      {slot.counter, slot.slot});
    q.exec();
    std::vector<documents::PurchaseReturnLine> out;
    std::vector<QString> codes;
    while (q.next()) {
        documents::PurchaseReturnLine l;
        l.id = q.value(0).toLongLong();
        l.qty = AccLib::NullToNum(q.value(1));
        l.rate = AccLib::NullToNum(q.value(2));
        l.disc = AccLib::NullToNum(q.value(3));
        l.total = AccLib::NullToNum(q.value(4));
        if (!q.value(5).isNull() && q.value(5).isValid()) l.mrp = AccLib::NullToNum(q.value(5));
        codes.push_back(AccLib::NullToStr(q.value(6)));
        if (held)
            held->push_back({AccLib::NullToNum(q.value(7)), AccLib::NullToNum(q.value(8)), AccLib::NullToNum(q.value(9)),
                             AccLib::NullToNum(q.value(10)), q.value(7).isNull()});
        out.push_back(l);
    }
    // The tax codes the lines name, each read once.
    std::map<QString, std::optional<std::pair<double, bool>>> taxes;
    for (size_t i = 0; i < out.size(); ++i) {
        const QString code = codes[i];
        auto it = taxes.find(code.toUpper());
        if (it == taxes.end()) {
            const auto r = platform::select(
                c, QStringLiteral("SELECT TaxRate, OnMrp FROM TAX WHERE TaxCode = ?") + one, {code});
            std::optional<std::pair<double, bool>> t;
            if (!r.empty()) t = std::pair{AccLib::NullToNum(r.front().value(0)), AccLib::NullToNum(r.front().value(1)) == 1.0};
            it = taxes.emplace(code.toUpper(), t).first;
        }
        if (it->second) {
            out[i].hasTax = true;
            out[i].taxRate = it->second->first;
            out[i].onMrp = it->second->second;
        }
    }
    return out;
}

bool same(double a, double b) { return std::abs(a - b) < 1e-9; }

// The lines' net and tax values in one statement per few hundred lines: the values ride in a
// list joined to the slot's rows by their ID.
void writeLineValues(platform::Connection& c, const std::vector<const documents::PurchaseReturnLineValues*>& values) {
    constexpr size_t kPerStatement = 500;  // five values a line, well inside either engine's limit
    const QString row = QStringLiteral("(CAST(? AS BIGINT), CAST(? AS DOUBLE PRECISION), CAST(? AS DOUBLE PRECISION), "
                                       "CAST(? AS DOUBLE PRECISION), CAST(? AS DOUBLE PRECISION))");
    for (size_t from = 0; from < values.size(); from += kPerStatement) {
        const size_t to = std::min(values.size(), from + kPerStatement);
        QStringList rows;
        platform::Params p;
        for (size_t i = from; i < to; ++i) {
            const documents::PurchaseReturnLineValues& v = *values[i];
            rows << row;
            p.insert(p.end(), {v.id, v.netPRate, v.netPAmt, v.taxValue, v.taxAmt});
        }
        platform::execute(c,
                          QStringLiteral("UPDATE SLDPARK SET NetPRate = v.column2, NetPAmt = v.column3, TaxValue = v.column4, "
                                         "Taxamt = v.column5 FROM (VALUES %1) v WHERE SLDPARK.ID = v.column1")
                              .arg(rows.join(QStringLiteral(", "))),
                          p);
    }
}

}  // namespace

std::vector<documents::PurchaseReturnLine> returnTotalsLines(platform::Connection& c, const Slot& slot) {
    return readTotalsLines(c, slot, nullptr);
}

documents::PurchaseReturnTotals voucherTotals(platform::Connection& c, const Slot& slot, double discRate) {
    std::vector<StoredValues> held;
    const std::vector<documents::PurchaseReturnLine> lines = readTotalsLines(c, slot, &held);
    documents::PurchaseReturnTotals t = documents::computePurchaseReturnTotals(lines, discRate);
    std::vector<const documents::PurchaseReturnLineValues*> changed;
    for (size_t i = 0; i < t.lines.size(); ++i) {
        const documents::PurchaseReturnLineValues& v = t.lines[i];
        const StoredValues& h = held[i];
        if (!h.null && same(h.netPRate, v.netPRate) && same(h.netPAmt, v.netPAmt) && same(h.taxValue, v.taxValue) &&
            same(h.taxAmt, v.taxAmt))
            continue;
        changed.push_back(&v);
    }
    writeLineValues(c, changed);
    return t;
}

// ---- Save ----

QString returnRefusalMessage(ReturnRefusal r) {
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
        return QString::fromLatin1(AccLib::numberingMember(AccLib::DocumentNumber::PurchaseReturn).exhausted);
    }
    return {};
}

void lockReturnVoucher(platform::Connection& c, const QString& voucherNo) {
    c.dialect().lockKey(c, QStringLiteral("PURDRCR ") + voucherNo.toUpper());
}

namespace {

// Under Negative 1 the slot's lines may not take a batch below nothing: each batch's stock, plus
// what the recalled voucher's stored lines took of it, against what the slot's lines take.
std::optional<QString> shortBatch(platform::Connection& c, const Slot& slot, const BillRef& recalled) {
    const auto rows = platform::select(
        c,
        QStringLiteral("SELECT s.ICode, s.BhNo, SUM(COALESCE(s.Qnty, 0) + COALESCE(s.Free, 0)), "
                       "(SELECT SUM(b.CurQty) FROM BATCH b WHERE b.ICode = s.ICode AND b.Bhno = s.BhNo), "
                       "(SELECT SUM(COALESCE(d.Qnty, 0) + COALESCE(d.Free, 0)) FROM SLD d WHERE d.Billno = ? AND "
                       "d.Sr = ? AND d.Rec_Type = 'R' AND d.ICode = s.ICode AND d.BhNo = s.BhNo) "
                       "FROM SLDPARK s WHERE s.COUNTERID = ? AND s.SLOT = ? AND s.Rec_Type = 'R' GROUP BY s.ICode, s.BhNo"),
        {bound(recalled.billNo), bound(recalled.series), slot.counter, slot.slot});
    for (const QSqlRecord& r : rows) {
        const double take = AccLib::NullToNum(r.value(2));
        if (r.value(3).isNull()) return shortStockMessage(std::nullopt, AccLib::PlainNumber(take));
        const double available = AccLib::NullToNum(r.value(3)) + AccLib::NullToNum(r.value(4));
        if (available + 1e-9 < take) return shortStockMessage(available, AccLib::PlainNumber(take));
    }
    return std::nullopt;
}

std::optional<posting::SavedDocument> writeReturn(platform::Connection& c, platform::Connection& master,
                                                  const ReturnVoucher& v, const QDate& vdate, const QDate& refDate,
                                                  posting::SaveLocks& locks, ReturnSaveOutcome& out) {
    const bool stored = !v.recalled.empty();
    const QString series = stored ? v.recalled.series : v.series.trimmed().toUpper();
    QString billNo;
    Batches touched;
    if (stored) {
        // The voucher's own lock, which a purchase deducting it takes too, then its header row.
        lockReturnVoucher(c, v.recalled.billNo);
        if (!locks.header(returnHeader(), v.recalled.series, v.recalled.billNo)) {
            out.refusal = ReturnRefusal::VoucherGone;
            return std::nullopt;
        }
        const auto adjusted = adjustments(c, v.recalled.billNo);
        if (!adjusted.empty()) {
            out.refusal = ReturnRefusal::Adjusted;
            out.refusalText = adjustedNotice(adjusted);
            return std::nullopt;
        }
        billNo = v.recalled.billNo;
        touched = storedBatches(c, v.recalled);
    }
    touched = unite(touched, slotBatches(c, v.slot));
    locks.stock(touched);
    if (v.negative == 1)
        if (auto text = shortBatch(c, v.slot, v.recalled)) {
            out.refusal = ReturnRefusal::ShortStock;
            out.refusalText = *text;
            return std::nullopt;
        }
    locks.numbers();
    if (!stored) {
        try {
            billNo = AccLib::drawDocumentNumber(c, AccLib::DocumentNumber::PurchaseReturn, series);
        } catch (const AccLib::NumbersExhausted&) {
            out.refusal = ReturnRefusal::NumbersExhausted;
            return std::nullopt;
        }
        out.numberChanged = billNo != v.shownNo;
    }
    // The totals of the lines as they go into the stock; each line's values written with them.
    out.totals = voucherTotals(c, v.slot, v.discRate);
    const documents::PurchaseReturnTotals& t = out.totals;
    if (stored)
        platform::execute(c, QStringLiteral("DELETE FROM SLD WHERE Billno = ? AND Sr = ? AND Rec_Type = 'R'"),
                          {billNo, series});
    parking::moveSlot(c, v.slot, {kReturnLine}, QStringLiteral("SLD"),
                      platform::Row{{"Billno", billNo},
                                    {"Sr", series},
                                    {"AcType", series},
                                    {"VDate", AccLib::DbDate(vdate)},
                                    {"AcNo", v.acNo},
                                    {"AcName", v.acName}});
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
    if (stored) {
        if (platform::updateRows(c, QStringLiteral("PURR"), header, platform::Row{{"BillNo", billNo}, {"Sr", series}}) != 1)
            throw std::logic_error("the locked purchase return header was not there to update");
    } else {
        header.set(QStringLiteral("BillNo"), billNo)
            .set(QStringLiteral("Sr"), series)
            .set(QStringLiteral("InvTime"), QTime::currentTime().toString(QStringLiteral("hh:mm:ss AP")));
        platform::insertRow(c, QStringLiteral("PURR"), header);
    }
    modTime::RecalcBatchesStock(touched, c, true);
    try {
        QelLib::PostPurchaseReturn(billNo, vdate, c, master, out.missing);
    } catch (const posting::AccountRefused& e) {
        out.refusalText = e.text;
        out.refusal = ReturnRefusal::AccountMissing;
        return std::nullopt;
    }
    parking::emptySlot(c, v.slot);
    return posting::SavedDocument{QStringLiteral("PURR"), series, billNo};
}

}  // namespace

ReturnSaveOutcome saveReturn(platform::Connection& c, platform::Connection& master, const ReturnVoucher& v) {
    ReturnSaveOutcome out;
    auto refuse = [&out](ReturnRefusal r) {
        out.refusal = r;
        return out;
    };
    if (const std::optional<posting::SaveAttempt> done = posting::storedEarlier(c, v.saveToken)) {
        out.billNo = done->document.number;
        out.stored = posting::storedNotice(*done, QStringLiteral("voucher"));
        return out;
    }
    if (v.refNo.trimmed().isEmpty()) return refuse(ReturnRefusal::NoRefNo);
    if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM HEAD WHERE AcNo = ?"), {v.acNo}).toLongLong() == 0)
        return refuse(ReturnRefusal::NoSupplier);
    if (!parking::hasLines(c, v.slot, {kReturnLine})) return refuse(ReturnRefusal::NoLines);
    const QDate vdate = AccLib::ParseDate(v.vdate), refDate = AccLib::ParseDate(v.refDate);
    if (!vdate.isValid() || !refDate.isValid()) return refuse(ReturnRefusal::BadDate);

    QString token = v.saveToken;
    const posting::SaveAttempt attempt = posting::saveDocument(
        c, token, [&](posting::SaveLocks& locks) { return writeReturn(c, master, v, vdate, refDate, locks, out); });
    if (!attempt.stored()) return out;
    out.billNo = attempt.document.number;
    out.created = v.recalled.empty();
    if (attempt.kind == posting::SaveAttempt::Kind::ReplyLost)
        out.stored = posting::storedNotice(attempt, QStringLiteral("voucher"));
    writeAudit(master, out.billNo, v.vdate, out.totals.bamt, out.created ? admin::kAuditCreate : admin::kAuditModify,
               out.auditMissing);
    return out;
}

ReturnDeleteOutcome deleteReturn(platform::Connection& c, platform::Connection& master, const BillRef& voucher,
                                 const Slot& slot, const QString& dateText) {
    ReturnDeleteOutcome out;
    double bamt = 0;
    {
        platform::Transaction tx(c);
        posting::SaveLocks locks(c);
        lockReturnVoucher(c, voucher.billNo);
        if (!locks.header(returnHeader(), voucher.series, voucher.billNo)) {
            out.result = ReturnDeleteResult::Gone;
        } else if (auto adjusted = adjustments(c, voucher.billNo); !adjusted.empty()) {
            out.result = ReturnDeleteResult::Adjusted;
            out.adjustedBy = std::move(adjusted);
        } else {
            const Batches touched = storedBatches(c, voucher);
            locks.stock(touched);
            locks.numbers();
            const auto h = readReturn(c, voucher);
            bamt = h ? h->bamt : 0;
            platform::execute(c, QStringLiteral("DELETE FROM PURR WHERE BillNo = ? AND Sr = ?"),
                              {voucher.billNo, voucher.series});
            platform::execute(c, QStringLiteral("DELETE FROM SLD WHERE Billno = ? AND Sr = ? AND Rec_Type = 'R'"),
                              {voucher.billNo, voucher.series});
            QelLib::PostPurchaseReturn(voucher.billNo, QDate(), c, master, out.missing);
            modTime::RecalcBatchesStock(touched, c, true);
            parking::emptySlot(c, slot);
            tx.commit();
            out.result = ReturnDeleteResult::Deleted;
        }
    }
    if (out.result != ReturnDeleteResult::Deleted) {
        parking::emptySlot(c, slot);
        return out;
    }
    writeAudit(master, voucher.billNo, dateText, bamt, admin::kAuditRemove, out.auditMissing);
    return out;
}

// ---- Lines taken from the supplier's purchase ----

std::vector<QStringList> purchaseLinesOf(platform::Connection& c, const QString& refNo, const QString& acNo,
                                         const QString& filter) {
    QString sql = QStringLiteral(
        "SELECT ICode, IName, Qnty, Rate, Total, Disc, NetSAmt, Tax, Free, SRNO, BhNo, LotNo, SSize, Colour, Mrp, Exp, "
        "Mfg, LotDisc, STYLE, COMPANY, FIT FROM SLD WHERE Billno = ? AND Rec_Type = 'P' AND AcNo = ?");
    platform::Params p{refNo, acNo};
    if (!filter.isEmpty()) {
        QStringList any;
        for (const char* col : {"IName", "STYLE", "SSize", "Colour", "LotNo"}) {
            const platform::Condition begins = c.dialect().startsWithText(QString::fromLatin1(col), filter);
            any << begins.sql;
            p.insert(p.end(), begins.params.begin(), begins.params.end());
        }
        sql += QStringLiteral(" AND (") + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    platform::Query q(c, sql + QStringLiteral(" ORDER BY SRNO DESC"), p);
    q.exec();
    std::vector<QStringList> out;
    while (q.next()) {
        auto t = [&q](int i) { return AccLib::NullToStr(q.value(i)); };
        auto f = [&q](int i) { return fixed2(q.value(i)); };
        auto n = [&q](int i) { return q.value(i).isNull() ? QString() : AccLib::PlainNumber(AccLib::NullToNum(q.value(i))); };
        out.push_back(QStringList{t(0), t(1), f(2), f(3), f(4), f(5), f(6), t(7), n(8), n(9), t(10), t(11), t(12), t(13),
                                  fixed2OrBlank(q.value(14)), t(15), t(16), n(17), t(18), t(19), t(20)});
    }
    return out;
}

std::optional<double> purchaseDiscRate(platform::Connection& c, const QString& refNo) {
    const auto rows = platform::select(c, QStringLiteral("SELECT DiscRate FROM PUR WHERE Billno = ?") + c.dialect().limit(1),
                                       {refNo});
    if (rows.empty()) return std::nullopt;
    return AccLib::NullToNum(rows.front().value(0));
}

}  // namespace purchases
