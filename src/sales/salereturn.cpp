#include "sales/salereturn.h"

#include <QDateTime>
#include <QSqlRecord>
#include <algorithm>
#include <stdexcept>

#include "admin/auditlog.h"
#include "core/accvalues.h"
#include "core/numberformat.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "platform/log.h"
#include "posting/documentsave.h"
#include "posting/ledger.h"
#include "posting/posting.h"
#include "posting/stock.h"
#include "printing/bills/textbills.h"
#include "printing/reports.h"
#include "sales/credit.h"
#include "documents/lookups.h"

namespace salereturn {

namespace {

using platform::Row;
using documents::BillLine;

const QString kKind = documents::kReturnLine;

const posting::HeaderTable& returnHeader() {
    static const posting::HeaderTable t{QStringLiteral("SALR"), QStringLiteral("BillNo"), QStringLiteral("Sr"), {}};
    return t;
}

double num(const QString& text) { return AccLib::ReadNumber(text); }
QString twoDecimals(double v) { return QString::number(v, 'f', 2); }

// A refusal found inside a transaction: everything it wrote is rolled back.
struct Refusal : std::runtime_error {
    Refusal(SaveOutcome o, QString d = {}) : std::runtime_error("refused"), outcome(o), detail(std::move(d)) {}
    SaveOutcome outcome;
    QString detail;
};

void appendBatches(std::vector<modTime::BatchKey>& out, platform::Connection& c, const QString& sql,
                   const platform::Params& params) {
    for (const QSqlRecord& r : platform::select(c, sql, params))
        out.emplace_back(AccLib::NullToStr(r.value(0)), AccLib::NullToStr(r.value(1)));
}

const QString kStoredBatches =
    QStringLiteral("SELECT DISTINCT ICode, BhNo FROM SLD WHERE BillNo = ? AND Sr = ? AND Rec_Type = ?");
const QString kParkedBatches =
    QStringLiteral("SELECT DISTINCT ICode, BhNo FROM SLDPARK WHERE COUNTERID = ? AND SLOT = ? AND Rec_Type = ?");

bool modifyLocked(platform::Connection& master) {
    master.ensureOpen();
    const auto rows =
        platform::select(master, QStringLiteral("SELECT ALLOWMODIFY FROM PMETER") + master.dialect().limit(1));
    return !rows.empty() && AccLib::NullToNum(rows.front().value(0)) == 1;
}

// What a line of the list holds, as one text, to tell a working copy from its stored lines.
QStringList lineTexts(platform::Connection& c, const QString& sql, const platform::Params& p) {
    QStringList out;
    for (const QSqlRecord& r : platform::select(c, sql, p)) {
        QStringList cells;
        for (int i = 0; i < r.count(); ++i) cells << AccLib::NullToStr(r.value(i));
        out << cells.join(QChar(31));
    }
    out.sort();
    return out;
}
const QString kCompared = QStringLiteral("ICode, IName, BhNo, Qnty, Free, Rate, Disc, Total, Tax, Extra1");

}  // namespace

parking::Slot slotOf(const QString& counter, bool recalled) { return {counter, recalled ? kRecalledSlot : kNewSlot}; }

QString nextNumber(platform::Connection& c, const QString& series) {
    c.ensureOpen();
    return AccLib::nextDocumentNumber(c, AccLib::DocumentNumber::SaleReturn, series);
}

QString provisionalNumber(platform::Connection& c, const QString& series, QString& exhausted) {
    exhausted.clear();
    try {
        return nextNumber(c, series);
    } catch (const AccLib::NumbersExhausted& e) {
        exhausted = QString::fromUtf8(e.what());
        return {};
    }
}

std::vector<NoteUse> salesUsingNote(platform::Connection& c, const QString& noteNo) {
    std::vector<NoteUse> out;
    for (const QSqlRecord& r : platform::select(
             c, QStringLiteral("SELECT BillNo, DrCr FROM SALE WHERE DRCRNO = ? ORDER BY BillNo"), {noteNo}))
        out.push_back({AccLib::NullToStr(r.value(0)), AccLib::NullToNum(r.value(1))});
    return out;
}

QString usedNoteMessage(const std::vector<NoteUse>& uses, bool firstOnly) {
    QString text = QStringLiteral("Credit note adjusted in sale no.     :     ");
    if (firstOnly) {
        if (!uses.empty()) text += uses.front().billNo;
    } else {
        for (const NoteUse& u : uses)
            text += QChar(13) + QStringLiteral(" ") + u.billNo + QStringLiteral(" - ") + documents::numberText(u.drCr) +
                    QStringLiteral(" | ") + QChar(13);
    }
    return text + QStringLiteral("    ");
}

Loaded loadReturn(platform::Connection& c, const QString& counter, const QString& series, const QString& number) {
    c.ensureOpen();
    Loaded out;
    const std::optional<Row> h = platform::selectRow(c, QStringLiteral("SALR"), Row{{"BillNo", number}, {"Sr", series}});
    if (!h) return out;
    out.uses = salesUsingNote(c, number);
    if (!out.uses.empty()) {
        out.kind = LoadKind::UsedAsPayment;
        return out;
    }
    out.kind = LoadKind::Stored;
    out.header = *h;
    parking::copyIntoSlot(c, slotOf(counter, true), QStringLiteral("SLD"), Row{{"BillNo", number}, {"Sr", series}},
                          {kKind});
    return out;
}

std::vector<documents::BillLine> lines(platform::Connection& c, const parking::Slot& slot) {
    c.ensureOpen();
    return documents::slotBillLines(c, slot, kKind);
}

QStringList listCells(const documents::BillLine& l) {
    return {l.iCode, l.iName, l.bhNo, documents::numberText(l.qty), documents::numberText(l.free), twoDecimals(l.rate),
            twoDecimals(l.disc), twoDecimals(l.total), l.tax, QString::number(l.id), l.extra, l.bhNo};
}

AddResult addLine(platform::Connection& c, const parking::Slot& slot, const AddRequest& r) {
    c.ensureOpen();
    AddResult out;
    documents::EntryRow row = r.row;
    row.isReturn = true;
    const QDate date = AccLib::ParseDate(r.dateText);
    row.dateValid = date.isValid();
    const documents::PreparedLine p = documents::prepareLine(c, row, 0, {}, documents::kSaleReturnAdd);
    out.total = p.total;
    switch (p.outcome) {
    case documents::AddCheck::BadDate: out.outcome = AddOutcome::BadDate; return out;
    case documents::AddCheck::NoItem: out.outcome = AddOutcome::NoItem; return out;
    case documents::AddCheck::BadQty: out.outcome = AddOutcome::BadQty; return out;
    case documents::AddCheck::AskBatch: out.outcome = AddOutcome::AskBatch; return out;
    case documents::AddCheck::BadBatch: out.outcome = AddOutcome::BadBatch; return out;
    default: break;
    }
    out.zeroRate = p.zeroRate;
    const QVariant noValue(QMetaType(QMetaType::Double));
    auto columns = [&](const documents::BillLine& l) {
        Row cols = documents::lineColumns(l);
        cols.set(QStringLiteral("VDate"), AccLib::DbDate(date))
            .set(QStringLiteral("AcNo"), r.acNo)
            .set(QStringLiteral("AcName"), r.acName)
            // The totals give the line its tax values afresh.
            .set(QStringLiteral("TaxValue"), noValue)
            .set(QStringLiteral("TaxAmt"), noValue);
        return cols;
    };
    if (r.takenBack > 0) {
        // The line taken back keeps its serial and counter mark.
        Row cols = columns(p.line);
        cols.remove(QStringLiteral("SRNO"));
        if (!parking::replaceLine(c, slot, parking::byId(r.takenBack), cols)) {
            out.outcome = AddOutcome::LineGone;
            return out;
        }
        out.outcome = AddOutcome::Rewritten;
        return out;
    }
    for (const documents::BillLine& stored : documents::slotBillLines(c, slot, kKind)) {
        if (stored.iCode != p.line.iCode || stored.bhNo != p.line.bhNo) continue;
        documents::BillLine m = documents::mergedLine(stored, p.line);
        m.stkOut = p.line.qty + p.line.free;
        out.total = m.total;
        Row cols = columns(m);
        cols.remove(QStringLiteral("SRNO"));
        parking::replaceLine(c, slot, parking::byId(stored.id), cols);
        out.outcome = AddOutcome::Merged;
        return out;
    }
    Row cols = columns(p.line);
    cols.set(QStringLiteral("CounterNo"), slot.slot == kRecalledSlot ? kSavedMark : QString());
    parking::addLine(c, slot, cols);
    out.outcome = AddOutcome::Added;
    return out;
}

documents::Priced itemRate(platform::Connection& c, const QString& word, const QString& iCode, const QString& bhNo) {
    static const QStringList kWords = {QStringLiteral("MRP"),  QStringLiteral("SRate"),   QStringLiteral("PRate"),
                                       QStringLiteral("NRate"), QStringLiteral("MRP+Tax"), QStringLiteral("SRate+Tax")};
    c.ensureOpen();
    if (!kWords.contains(word, Qt::CaseSensitive)) return {};
    const std::optional<documents::BatchRow> b = documents::batchOf(c, iCode, bhNo, false);
    if (!b) return {};
    return documents::rateByChoice(c, word, *b, documents::productByCode(c, b->iCode));
}

bool removeLine(platform::Connection& c, const parking::Slot& slot, qint64 id) {
    c.ensureOpen();
    return parking::removeLine(c, slot, parking::byId(id));
}

documents::SaleReturnTotals calcTotals(platform::Connection& c, const parking::Slot& slot, const QString& discRate,
                                       int roundf) {
    c.ensureOpen();
    platform::Transaction tx(c);
    const documents::TaxRules rules = documents::readTaxRules(c);
    const std::vector<documents::TotalsLine> lines = documents::slotLines(c, slot, kKind);
    std::vector<documents::LineValues> values;
    const documents::SaleReturnTotals out = documents::computeSaleReturnTotals(lines, rules, discRate, roundf, &values);
    std::vector<documents::LineValues> changed;
    for (size_t i = 0; i < values.size(); ++i)
        if (!documents::lineHolds(lines[i], values[i])) changed.push_back(values[i]);
    documents::writeParkedLineValues(c, changed);
    tx.commit();
    return out;
}

SaveResult saveReturn(ReturnDocument& d, platform::Connection& c, platform::Connection& master) {
    SaveResult res;
    const parking::Slot slot = slotOf(d.counter, d.recalled);
    QDate date;
    try {
        posting::reopenIfDropped(c);
        posting::reopenIfDropped(master);
        if (const std::optional<posting::SaveAttempt> done = posting::storedEarlier(c, d.saveToken)) {
            res.outcome = SaveOutcome::Saved;
            res.number = done->document.number;
            res.notices.push_back(posting::storedNotice(*done, QStringLiteral("return")));
            d.saveToken.clear();
            return res;
        }
        if (!parking::hasLines(c, slot, {kKind})) {
            res.outcome = SaveOutcome::NoLines;
            return res;
        }
        if (d.acName.trimmed().isEmpty()) {
            res.outcome = SaveOutcome::NoAccount;
            return res;
        }
        date = AccLib::ParseDate(d.dateText);
        if (!date.isValid()) {
            res.outcome = SaveOutcome::BadDate;
            return res;
        }
        if (d.recalled && modifyLocked(master)) {
            res.outcome = SaveOutcome::ModifyNotAllowed;
            return res;
        }
    } catch (const std::exception& e) {
        res.outcome = SaveOutcome::Failed;
        res.detail = platform::errorNotice(e).text;
        return res;
    }

    posting::MissingAccounts missing;
    QString number;
    bool created = false;
    try {
        const posting::SaveAttempt attempt = posting::saveDocument(c, d.saveToken, [&](posting::SaveLocks& locks) {
            std::vector<modTime::BatchKey> batches;
            created = false;
            if (d.recalled) {
                // A delete or a sale at another counter takes the same locks first: the one that
                // comes second finds the return gone, or spent, or whole.
                if (!locks.header(returnHeader(), d.series, d.shownNumber)) throw Refusal(SaveOutcome::ReturnGone, d.shownNumber);
                locks.documentKey(sales::creditNoteKey(d.shownNumber));
                const std::vector<NoteUse> uses = salesUsingNote(c, d.shownNumber);
                if (!uses.empty()) throw Refusal(SaveOutcome::UsedAsPayment, usedNoteMessage(uses));
                appendBatches(batches, c, kStoredBatches, {d.shownNumber, d.series, kKind});
            }
            appendBatches(batches, c, kParkedBatches, {slot.counter, slot.slot, kKind});
            locks.stock(batches);
            locks.accounts({d.acNo});
            locks.numbers();
            if (d.recalled) {
                number = d.shownNumber;
                platform::execute(c, QStringLiteral("DELETE FROM SLD WHERE BillNo = ? AND Sr = ? AND Rec_Type = ?"),
                                  {number, d.series, kKind});
            } else {
                number = AccLib::drawDocumentNumber(c, AccLib::DocumentNumber::SaleReturn, d.series);
                created = true;
            }
            const int moved = parking::moveSlot(c, slot, {kKind}, QStringLiteral("SLD"),
                                                Row{{"BillNo", number},
                                                    {"Sr", d.series},
                                                    {"VDate", AccLib::DbDate(date)},
                                                    {"AcNo", d.acNo},
                                                    {"AcName", d.acName}});
            if (moved == 0) throw Refusal(SaveOutcome::NoLines);

            const double bAmt = num(d.bAmt);
            Row h{{"VDate", AccLib::DbDate(date)},
                  {"AcNo", d.acNo},
                  {"AcName", d.acName},
                  {"SAmt", num(d.sAmt)},
                  {"Discount", num(d.discAmt)},
                  {"TaxAmt", num(d.taxAmt)},
                  {"BAmt", bAmt},
                  {"InvUser", AccLib::gUserName},
                  {"RecAmt", num(d.recAmt)},
                  {"BalAmt", bAmt - num(d.recAmt)},
                  {"DiscRate", num(d.discRate)},
                  {"Pamt_Type", d.payType},
                  {"CounterNo", kSavedMark},
                  {"Mobile", d.mobile},
                  {"CustName", d.custName},
                  {"Add1", d.add1},
                  {"Add2", d.add2},
                  {"IDiscamt", num(d.incDiscount)}};
            if (created) {
                h.set(QStringLiteral("BillNo"), number)
                    .set(QStringLiteral("Sr"), d.series)
                    .set(QStringLiteral("InvTime"), QTime::currentTime().toString(QStringLiteral("HH:mm:ss")))
                    .set(QStringLiteral("CardNo"), QString())
                    .set(QStringLiteral("CardExpiry"), QString());
                platform::insertRow(c, QStringLiteral("SALR"), h);
            } else if (platform::updateRows(c, QStringLiteral("SALR"), h, Row{{"BillNo", number}, {"Sr", d.series}}) != 1) {
                throw Refusal(SaveOutcome::ReturnGone, number);
            }
            modTime::RecalcBatchesStock(batches, c, true);
            QelLib::PostSaleReturn(number, date, c, master, missing);
            return std::optional(posting::SavedDocument{QStringLiteral("SALR"), d.series, number});
        });
        if (attempt.kind == posting::SaveAttempt::Kind::ReplyLost) {
            number = attempt.document.number;
            created = !d.recalled;
            res.notices.push_back(posting::storedNotice(attempt, QStringLiteral("return")));
        }
    } catch (const Refusal& r) {
        res.outcome = r.outcome;
        res.detail = r.detail;
        return res;
    } catch (const AccLib::NumbersExhausted& e) {
        res.outcome = SaveOutcome::NumbersExhausted;
        res.detail = QString::fromUtf8(e.what());
        return res;
    } catch (const posting::AccountRefused& e) {
        res.outcome = e.party ? SaveOutcome::NoAccount : SaveOutcome::Failed;
        res.detail = e.text;
        return res;
    } catch (const std::exception& e) {
        res.outcome = SaveOutcome::Failed;
        res.detail = platform::errorNotice(e).text;
        return res;
    }
    res.outcome = SaveOutcome::Saved;
    res.number = number;
    res.created = created;
    d.saveToken.clear();
    try {
        master.ensureOpen();
        admin::writeAuditRow(master, {number, d.dateText, num(d.bAmt), created ? admin::kAuditCreate : admin::kAuditModify,
                                      QStringLiteral("Sale Return"), {}, {}});
    } catch (const std::exception& ex) {
        platform::logLine(QStringLiteral("audit row of %1: %2").arg(number, QString::fromUtf8(ex.what())));
        res.notices.push_back({QStringLiteral("The return %1 is saved; its audit row could not be written.").arg(number),
                               platform::vbExclamation});
    }
    for (const platform::Notice& n : missing.notices()) res.notices.push_back(n);
    return res;
}

DeleteResult deleteReturn(platform::Connection& c, platform::Connection& master, const QString& counter,
                          const QString& series, const QString& number, const QString& dateText, double bAmt) {
    DeleteResult res;
    posting::MissingAccounts missing;
    try {
        posting::reopenIfDropped(c);
        if (!isStored(c, series, number)) {
            // A number never saved holds nothing but this counter's lines.
            parking::emptySlot(c, slotOf(counter, false));
            res.outcome = DeleteOutcome::Discarded;
            return res;
        }
        if (modifyLocked(master)) {
            res.outcome = DeleteOutcome::ModifyNotAllowed;
            return res;
        }
        platform::Transaction tx(c);
        posting::SaveLocks locks(c);
        if (!locks.header(returnHeader(), series, number)) {
            res.outcome = DeleteOutcome::Discarded;  // deleted at another counter meanwhile
            return res;
        }
        locks.documentKey(sales::creditNoteKey(number));
        const std::vector<NoteUse> uses = salesUsingNote(c, number);
        if (!uses.empty()) {
            res.outcome = DeleteOutcome::UsedAsPayment;
            res.detail = usedNoteMessage(uses, true);
            return res;
        }
        std::vector<modTime::BatchKey> batches;
        appendBatches(batches, c, kStoredBatches, {number, series, kKind});
        locks.stock(batches);
        locks.numbers();
        platform::execute(c, QStringLiteral("DELETE FROM SLD WHERE BillNo = ? AND Sr = ? AND Rec_Type = ?"),
                          {number, series, kKind});
        platform::deleteRows(c, QStringLiteral("SALR"), Row{{"BillNo", number}, {"Sr", series}});
        // Without its header the poster only takes the return's ledger rows away.
        QelLib::PostSaleReturn(number, AccLib::ParseDate(dateText), c, master, missing);
        modTime::RecalcBatchesStock(batches, c, true);
        parking::emptySlot(c, slotOf(counter, true));
        tx.commit();
    } catch (const std::exception& e) {
        res.outcome = DeleteOutcome::Failed;
        res.detail = platform::errorNotice(e).text;
        return res;
    }
    res.outcome = DeleteOutcome::Deleted;
    try {
        master.ensureOpen();
        admin::writeAuditRow(master, {number, dateText, bAmt, admin::kAuditRemove, QStringLiteral("Sale Return"), {}, {}});
    } catch (const std::exception& ex) {
        platform::logLine(QStringLiteral("audit row of %1: %2").arg(number, QString::fromUtf8(ex.what())));
        res.notices.push_back({QStringLiteral("The return %1 is deleted; its audit row could not be written.").arg(number),
                               platform::vbExclamation});
    }
    return res;
}

bool unsavedWork(platform::Connection& c, const QString& counter, const QString& series, const QString& number,
                 bool recalled) {
    c.ensureOpen();
    if (!recalled) return parking::hasLines(c, slotOf(counter, false), {kKind});
    const parking::Slot slot = slotOf(counter, true);
    const QStringList stored = lineTexts(
        c, QStringLiteral("SELECT %1 FROM SLD WHERE BillNo = ? AND Sr = ? AND Rec_Type = ?").arg(kCompared),
        {number, series, kKind});
    const QStringList copy = lineTexts(
        c, QStringLiteral("SELECT %1 FROM SLDPARK WHERE COUNTERID = ? AND SLOT = ? AND Rec_Type = ?").arg(kCompared),
        {slot.counter, slot.slot, kKind});
    return stored != copy;
}

void dropWorkingCopy(platform::Connection& c, const QString& counter) {
    c.ensureOpen();
    parking::emptySlot(c, slotOf(counter, true));
}

bool isStored(platform::Connection& c, const QString& series, const QString& number) {
    c.ensureOpen();
    return platform::scalar(c, QStringLiteral("SELECT 1 FROM SALR WHERE Sr = ? AND BillNo = ?") + c.dialect().limit(1),
                            {series, number})
        .isValid();
}

const std::vector<ReturnPrintKey>& returnPrintKeys() {
    using platform::ReportOutput;
    // The windowed keys show the return in the bundled credit-note layout: "WFormat1" in a
    // preview window, "WFormat2" straight on this counter's page printer.
    static const std::vector<ReturnPrintKey> keys = {
        {"RPTFormat", ReturnPrintSource::ParameterReport, "", ReportOutput::Preview, "Sale Invoice"},
        {"WFormat1", ReturnPrintSource::BundledReport, "SALR.RPT", ReportOutput::Preview, "Sale Return"},
        {"WFormat2", ReturnPrintSource::BundledReport, "SALR.RPT", ReportOutput::Printer, "Sale Return"},
        {"SRFormat1", ReturnPrintSource::TextNote, "", ReportOutput::Preview, ""},
    };
    return keys;
}

ReturnPrintOutcome printSaleReturn(const printing::StagingConnections& c, const QString& key, const QString& rptSalR,
                                   const QString& number) {
    ReturnPrintOutcome out;
    modTime::StageSaleReturn(c, number);
    const auto& keys = returnPrintKeys();
    const auto k = std::find_if(keys.begin(), keys.end(), [&](const ReturnPrintKey& r) { return key == QLatin1String(r.key); });
    if (k == keys.end()) return out;
    if (k->source == ReturnPrintSource::TextNote) {
        AccLib::PrintSaleReturnBill({c.company, c.master}, number);
        out.status = ReturnPrintStatus::NoteWritten;
        return out;
    }
    printing::ReportJob job;
    job.report = k->source == ReturnPrintSource::BundledReport ? QString::fromLatin1(k->report) : rptSalR;
    if (job.report.trimmed().isEmpty()) {
        out.status = ReturnPrintStatus::NoReportName;
        return out;
    }
    job.data = &c.staging;
    job.title = QString::fromLatin1(k->title);
    job.output = k->output;
    out.preview = printing::PrintReport(job);
    out.status = k->output == platform::ReportOutput::Printer ? ReturnPrintStatus::Printed : ReturnPrintStatus::Shown;
    return out;
}

}  // namespace salereturn
