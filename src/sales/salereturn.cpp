/*
 * Carries a sale return from line entry to storage, deletion and print. Entered lines live in a
 * work slot chosen by counter and by whether the return is recalled; adding, removing and
 * totalling change that slot alone. Saving and deleting hand the shared documents code a list of
 * checks and a set of step lambdas, which tie the return's own rules into the common sequence.
 * Before changing a stored return, both take the credit note's lock and only then look for sales
 * that spent it. The stored lines, the slot's lines and their comparison are filtered by one
 * record kind.
 */
#include "sales/salereturn.h"

#include <QDateTime>
#include <QSqlRecord>
#include <algorithm>
#include <stdexcept>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/numbering.h"
#include "documents/auditlog.h"
#include "documents/envelope.h"
#include "documents/lookups.h"
#include "platform/log.h"
#include "platform/rows.h"
#include "posting/documentsave.h"
#include "posting/ledger.h"
#include "posting/posting.h"
#include "posting/stock.h"
#include "printing/bills/textbills.h"
#include "printing/reports.h"
#include "sales/credit.h"

namespace salereturn {

namespace {

using platform::Row;
using documents::BillLine;

// The record kind used for the slot's lines and matched against Rec_Type in SLD. It is the front
// of a list, so the sale return's definition must name at least one kind.
const QString kKind = documents::saleReturn().lines.kinds.front();

double num(const QString& text) { return AccLib::ReadNumber(text); }
QString twoDecimals(double v) { return QString::number(v, 'f', 2); }


// ALLOWMODIFY works opposite to how it reads: the value 1 locks stored returns, any other number
// leaves them open. An empty PMETER table also means not locked. Both the save of a recalled
// return and the delete ask here.
bool modifyLocked(platform::Connection& master) {
    master.ensureOpen();
    const auto rows =
        platform::select(master, QStringLiteral("SELECT ALLOWMODIFY FROM PMETER") + master.dialect().limit(1));
    return !rows.empty() && AccLib::NullToNum(rows.front().value(QStringLiteral("ALLOWMODIFY"))) == 1;
}

// What a line of the list holds, as one text, to tell a working copy from its stored lines.
QStringList lineTexts(platform::Connection& c, const QString& sql, const platform::Params& p) {
    QStringList out;
    for (const QSqlRecord& r : platform::select(c, sql, p)) {
        QStringList cells;
        for (int i = 0; i < r.count(); ++i) cells << AccLib::NullToStr(r.value(i));
        // Character 31 keeps neighbouring cells apart, so "AB" next to "C" does not give the same
        // text as "A" next to "BC". unsavedWork builds its side with the same separator and null
        // conversion; the two must stay alike.
        out << cells.join(QChar(31));
    }
    // Sorting makes the comparison ignore row order, while two identical lines still count as two.
    out.sort();
    return out;
}
// Used as SQL text and also split on comma plus space into column names, so the separator must
// stay exactly that. Both sides of the comparison take their column order from it. TaxValue and
// TaxAmt are left out, so totals written back by calcTotals to those two do not by themselves
// count as unsaved work.
const QString kCompared = QStringLiteral("ICode, IName, BhNo, Qnty, Free, Rate, Disc, Total, Tax, Extra1");

}  // namespace

parking::Slot slotOf(const QString& counter, bool recalled) { return documents::saleReturn().slot(counter, recalled); }

QString nextNumber(platform::Connection& c, const QString& series) {
    c.ensureOpen();
    return documents::saleReturn().nextNumber(c, series);
}

QString provisionalNumber(platform::Connection& c, const QString& series, QString& exhausted) {
    // Cleared first, so a text left from an earlier call cannot be taken for a new exhaustion.
    // Only NumbersExhausted is caught; other failures still reach the caller.
    exhausted.clear();
    try {
        return nextNumber(c, series);
    } catch (const AccLib::NumbersExhausted& e) {
        exhausted = QString::fromUtf8(e.what());
        return {};
    }
}

// Matches by note number alone, without the series. An empty number finds nothing, because the
// second term of the condition excludes it.
std::vector<NoteUse> salesUsingNote(platform::Connection& c, const QString& noteNo) {
    std::vector<NoteUse> out;
    // The term on an empty number lets the key of the bills that spent a note answer it.
    const std::vector<QSqlRecord> rows = platform::select(
        c, QStringLiteral("SELECT BillNo, DrCr FROM SALE WHERE DRCRNO = ? AND DRCRNO <> '' ORDER BY BillNo"), {noteNo});
    const auto [billNo, drCr] = platform::columnPositions(rows, "BillNo", "DrCr");
    for (const QSqlRecord& r : rows) out.push_back({AccLib::NullToStr(r.value(billNo)), AccLib::NullToNum(r.value(drCr))});
    return out;
}

// An empty list with firstOnly set gives the lead text with no bill. Otherwise each bill gets its
// own stretch with the amount taken, opened and closed by a carriage return.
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

// The header decides first, then the note's use, and the copy comes last. A missing or spent
// return therefore leaves by an early return before its lines are put into the recalled slot, and
// a spent one carries the list of bills but no header.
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

// The cell holding l.id is the key that addLine takes as takenBack and removeLine takes as id, so
// its position matters to whoever reads the list.
QStringList listCells(const documents::BillLine& l) {
    return {l.iCode, l.iName, l.bhNo, documents::numberText(l.qty), documents::numberText(l.free), twoDecimals(l.rate),
            twoDecimals(l.disc), twoDecimals(l.total), l.tax, QString::number(l.id), l.extra, l.bhNo};
}

// Nothing is written until prepareLine accepts the entry. Then one of three ways applies: a line
// taken back is rewritten, an entry matching a stored line is merged into it, and the rest is
// appended. The rewrite is tested first, so a line taken back stays a line of its own even when
// another has the same item and batch.
AddResult addLine(platform::Connection& c, const parking::Slot& slot, const AddRequest& r) {
    c.ensureOpen();
    AddResult out;
    documents::EntryRow row = r.row;
    row.isReturn = true;
    const QDate date = AccLib::ParseDate(r.dateText);
    // The date's validity travels with the entry row, so prepareLine reports a bad date along with
    // its other checks.
    row.dateValid = date.isValid();
    const documents::PreparedLine p = documents::prepareLine(c, row, 0, {}, documents::kSaleReturnAdd);
    // Set before the outcome is examined, so a refused entry also hands back the total prepareLine
    // gave.
    out.total = p.total;
    switch (p.outcome) {
    case documents::AddCheck::BadDate: out.outcome = AddOutcome::BadDate; return out;
    case documents::AddCheck::NoItem: out.outcome = AddOutcome::NoItem; return out;
    case documents::AddCheck::BadQty: out.outcome = AddOutcome::BadQty; return out;
    case documents::AddCheck::UnknownTax: out.outcome = AddOutcome::UnknownTax; return out;
    case documents::AddCheck::AskBatch: out.outcome = AddOutcome::AskBatch; return out;
    case documents::AddCheck::BadBatch: out.outcome = AddOutcome::BadBatch; return out;
    default: break;
    }
    out.zeroRate = p.zeroRate;
    // A typed null, which stores NULL in the tax columns rather than a zero.
    const QVariant noValue(QMetaType(QMetaType::Double));
    // Shared by all three ways of writing. Date and account come from the current request, so a
    // merged or rewritten line takes on those of the latest entry.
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
        // A false result means the row is no longer in the slot. The entry is then reported as
        // gone and not appended as a new line.
        if (!parking::replaceLine(c, slot, parking::byId(r.takenBack), cols)) {
            out.outcome = AddOutcome::LineGone;
            return out;
        }
        out.outcome = AddOutcome::Rewritten;
        return out;
    }
    for (const documents::BillLine& stored : documents::slotBillLines(c, slot, kKind)) {
        // Item and batch alone decide a match, compared exactly; a differing rate or discount does
        // not prevent the merge. The first match ends the search.
        if (stored.iCode != p.line.iCode || stored.bhNo != p.line.bhNo) continue;
        documents::BillLine m = documents::mergedLine(stored, p.line);
        m.stkOut = p.line.qty + p.line.free;
        // The caller is shown the merged line's total, not that of the entry just made.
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
    // The comparison is case-sensitive, so "mrp" gives an empty result just as an unknown word
    // does, before the batch is read.
    if (!kWords.contains(word, Qt::CaseSensitive)) return {};
    const std::optional<documents::BatchRow> b = documents::batchOf(c, iCode, bhNo, false);
    if (!b) return {};
    // The product is looked up by the item code on the batch row found, not by the code passed in.
    return documents::rateByChoice(c, word, *b, documents::productByCode(c, b->iCode));
}

bool removeLine(platform::Connection& c, const parking::Slot& slot, qint64 id) {
    c.ensureOpen();
    return parking::removeLine(c, slot, parking::byId(id));
}

// Reading the rules and lines, computing, and writing back share one transaction, so a failure
// before the commit leaves the slot's values as they were.
documents::SaleReturnTotals calcTotals(platform::Connection& c, const parking::Slot& slot, const QString& discRate,
                                       int roundf) {
    c.ensureOpen();
    platform::Transaction tx(c);
    const documents::TaxRules rules = documents::readTaxRules(c);
    const std::vector<documents::TotalsLine> lines = documents::slotLines(c, slot, kKind);
    std::vector<documents::LineValues> values;
    const documents::SaleReturnTotals out = documents::computeSaleReturnTotals(lines, rules, discRate, roundf, &values);
    std::vector<documents::LineValues> changed;
    // values[i] belongs to lines[i], so computeSaleReturnTotals must keep the order of the lines.
    // Only lines whose stored values differ are collected: if one line of three changed, one is
    // written.
    for (size_t i = 0; i < values.size(); ++i)
        if (!documents::lineHolds(lines[i], values[i])) changed.push_back(values[i]);
    documents::writeParkedLineValues(c, slot, changed);
    tx.commit();
    return out;
}

SaveResult saveReturn(ReturnDocument& d, platform::Connection& c, platform::Connection& master) {
    using documents::refusal;
    const parking::Slot slot = slotOf(d.counter, d.recalled);
    // Filled by the check below and read by the lineValues and header steps through their
    // captures, so the checks have to run before the steps.
    QDate date;
    const std::vector<documents::Check> checks = {
        [&]() -> std::optional<documents::Refusal> {
            // The order settles which refusal is reported when several apply: lines, account,
            // date, then the modify lock. The lock concerns recalled returns only, so a new one
            // can be saved while it is on.
            if (!parking::hasLines(c, slot, {kKind})) return refusal(SaveOutcome::NoLines);
            if (d.acName.trimmed().isEmpty()) return refusal(SaveOutcome::NoAccount);
            date = AccLib::ParseDate(d.dateText);
            if (!date.isValid()) return refusal(SaveOutcome::BadDate);
            if (d.recalled && modifyLocked(master)) return refusal(SaveOutcome::ModifyNotAllowed);
            return std::nullopt;
        },
    };
    documents::Steps steps;
    steps.first = [&](documents::Writing& w) {
        // A sale at another counter that spends the recalled return takes its note's lock first:
        // the one that comes second finds the return spent, or whole.
        if (w.created) return;
        // The lock must come before the query. Asked the other way round, a sale could spend the
        // note between the answer and the lock.
        w.locks.documentKey(sales::creditNoteKey(w.number));
        const std::vector<NoteUse> uses = salesUsingNote(c, w.number);
        // Thrown because a step has no refusal to return; the message lists every bill that took
        // the note.
        if (!uses.empty()) throw documents::Refused(SaveOutcome::UsedAsPayment, usedNoteMessage(uses));
    };
    steps.accounts = [&](documents::Writing&) { return QStringList{d.acNo}; };
    steps.lineValues = [&](documents::Writing& w) {
        return Row{{"BillNo", w.number}, {"Sr", d.series}, {"VDate", AccLib::DbDate(date)}, {"AcNo", d.acNo}, {"AcName", d.acName}};
    };
    steps.header = [&](documents::Writing& w) {
        // The form's amounts arrive as text and are parsed here; they are not recomputed from the
        // lines. The balance is the bill less what was received: 500 with 200 received stores 300.
        // The same bill amount goes to the audit.
        const double bAmt = num(d.bAmt);
        w.auditAmount = bAmt;
        return documents::HeaderValues{
            .values = {{"VDate", AccLib::DbDate(date)},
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
                       {"IDiscamt", num(d.incDiscount)}},
            .onCreate = {{"InvTime", QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))},
                         {"CardNo", QString()},
                         {"CardExpiry", QString()}},
        };
    };
    // An empty recalled number marks the save as that of a new return. The refusals translate the
    // shared code's cases into this form's outcomes; a missing posting account becomes Failed,
    // while a missing party becomes NoAccount.
    const documents::Save save{.kind = documents::saleReturn(), .c = c, .master = master, .token = d.saveToken, .slot = slot,
                               .series = d.series, .recalled = d.recalled ? d.shownNumber : QString(), .dateText = d.dateText,
                               .refusals = {.gone = int(SaveOutcome::ReturnGone),
                                            .exhausted = int(SaveOutcome::NumbersExhausted),
                                            .partyMissing = int(SaveOutcome::NoAccount),
                                            .accountMissing = int(SaveOutcome::Failed)}};
    return documents::reply(documents::saveParked(save, checks, steps), SaveOutcome::Saved, SaveOutcome::Failed);
}

// A number that is not stored is settled first, without asking the modify lock, so unsaved lines
// can be dropped even when stored returns are locked. For a stored return the lock check and then
// the note check come before deletion.
DeleteResult deleteReturn(platform::Connection& c, platform::Connection& master, const QString& counter,
                          const QString& series, const QString& number, const QString& dateText, double bAmt) {
    DeleteResult res;
    try {
        // This part runs ahead of deleteStored, so its failures are caught here and turned into a
        // Failed result with the notice's text.
        posting::reopenIfDropped(c);
        if (!isStored(c, series, number)) {
            // A number never saved holds nothing but this counter's lines.
            parking::emptySlot(c, slotOf(counter, false));
            res.outcome = DeleteOutcome::Discarded;
            return res;
        }
    } catch (const std::exception& e) {
        res.outcome = DeleteOutcome::Failed;
        res.detail = platform::errorNotice(e).text;
        return res;
    }
    const std::vector<documents::Check> checks = {[&]() -> std::optional<documents::Refusal> {
        if (modifyLocked(master)) return documents::refusal(DeleteOutcome::ModifyNotAllowed);
        return std::nullopt;
    }};
    documents::DeleteSteps steps;
    steps.first = [&](documents::Writing& w) {
        // Taken before the query for the same reason as in the save: no sale may spend the note
        // between the look and the delete.
        w.locks.documentKey(sales::creditNoteKey(number));
        const std::vector<NoteUse> uses = salesUsingNote(c, number);
        if (!uses.empty()) throw documents::Refused(DeleteOutcome::UsedAsPayment, usedNoteMessage(uses, true));
    };
    // Deleted at another counter meanwhile: there is nothing left to delete.
    const documents::Delete del{.kind = documents::saleReturn(), .c = c, .master = master, .series = series, .number = number,
                                .recalledSlot = slotOf(counter, true), .dateText = dateText, .amount = bAmt,
                                .refusals = {.gone = int(DeleteOutcome::Discarded)}};
    return documents::reply(documents::deleteStored(del, checks, steps), DeleteOutcome::Deleted, DeleteOutcome::Failed);
}

bool unsavedWork(platform::Connection& c, const QString& counter, const QString& series, const QString& number,
                 bool recalled) {
    c.ensureOpen();
    // For a new return the presence of a single line is enough; there is nothing stored to compare
    // with.
    if (!recalled) return parking::hasLines(c, slotOf(counter, false), {kKind});
    const parking::Slot slot = slotOf(counter, true);
    const QStringList stored = lineTexts(
        c, QStringLiteral("SELECT %1 FROM SLD WHERE BillNo = ? AND Sr = ? AND Rec_Type = ?").arg(kCompared),
        {number, series, kKind});
    QStringList copy;
    for (const std::vector<QVariant>& r : parking::lines(c, slot, {kKind}, kCompared.split(QStringLiteral(", ")))) {
        QStringList cells;
        for (const QVariant& v : r) cells << AccLib::NullToStr(v);
        copy << cells.join(QChar(31));
    }
    copy.sort();
    // Stored lines X and Y equal a copy holding Y and X, but changing a quantity from 2 to 3, or
    // removing a line, makes the lists differ. Header fields such as the customer are not
    // compared.
    return stored != copy;
}

void dropWorkingCopy(platform::Connection& c, const QString& counter) {
    c.ensureOpen();
    // Empties the recalled slot only; lines of a new return waiting at the same counter stay.
    parking::emptySlot(c, slotOf(counter, true));
}

bool isStored(platform::Connection& c, const QString& series, const QString& number) {
    c.ensureOpen();
    // The constant 1 is never NULL, so a valid value means a row was found.
    return platform::scalar(c, QStringLiteral("SELECT 1 FROM SALR WHERE Sr = ? AND BillNo = ?") + c.dialect().limit(1),
                            {series, number})
        .isValid();
}

// The list is built once and lives as long as the program, so callers may keep the reference. Two
// rows leave the report name blank: RPTFormat takes it from the caller's parameter, and SRFormat1
// prints no page report.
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
    // Staging comes before the key is looked up, so it also happens for an unknown key, which then
    // returns NothingPrinted.
    modTime::StageSaleReturn(c, number);
    const auto& keys = returnPrintKeys();
    const auto k = std::find_if(keys.begin(), keys.end(), [&](const ReturnPrintKey& r) { return key == QLatin1String(r.key); });
    if (k == keys.end()) return out;
    // The text note returns here, so the report name, title and output of its row are not used.
    if (k->source == ReturnPrintSource::TextNote) {
        AccLib::PrintSaleReturnBill({c.company, c.master}, number);
        out.status = ReturnPrintStatus::NoteWritten;
        return out;
    }
    printing::ReportJob job;
    job.report = k->source == ReturnPrintSource::BundledReport ? QString::fromLatin1(k->report) : rptSalR;
    // Catches a parameter made up of blanks as well as an empty one, before a print job is
    // started.
    if (job.report.trimmed().isEmpty()) {
        out.status = ReturnPrintStatus::NoReportName;
        return out;
    }
    // The job holds a pointer to the caller's staging connection, not a copy, so that connection
    // must outlive the job's use of it.
    job.data = &c.staging;
    job.title = QString::fromLatin1(k->title);
    job.output = k->output;
    out.preview = printing::PrintReport(job);
    out.status = k->output == platform::ReportOutput::Printer ? ReturnPrintStatus::Printed : ReturnPrintStatus::Shown;
    return out;
}

}  // namespace salereturn
