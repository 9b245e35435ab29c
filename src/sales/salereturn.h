#pragma once
// The sale return (credit note): goods a customer brings back, priced and taxed as on a sale,
// posted to the ledger and taken into stock. Its lines wait in this counter's slot of the work
// table of unsaved lines ("LN" for a new return, "LB" for the working copy of a recalled one) and
// reach SLD only in the save's one transaction, with the header in SALR, the stock and the
// posting; a return never saved has raised no stock and holds no number.
//
// A return saved as "Credit" is a credit note of its account: a sale that takes it names it in
// SALE.DRCRNO. Such a return is neither changed nor deleted here, and the note's lock
// (creditNoteKey) orders the return's save and delete against every sale that spends it.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/parking.h"
#include "documents/kinds.h"
#include "documents/lines.h"
#include "documents/lookups.h"
#include "documents/reply.h"
#include "documents/totals.h"
#include "platform/db.h"
#include "platform/notice.h"
#include "platform/report.h"
#include "platform/rows.h"
#include "printing/staging/staging.h"

class QWidget;

namespace salereturn {

inline const QString kNewSlot = documents::saleReturn().newSlots.front();
inline const QString kRecalledSlot = documents::saleReturn().recalledSlot;
// The lines' CounterNo: empty while a new return is entered, "B" on a recalled one.
inline const QString kSavedMark = QStringLiteral("B");

// This counter's slot of the return on the screen.
parking::Slot slotOf(const QString& counter, bool recalled);

// The next number of the series: the series and seven digits (L0000001), computed only (the
// save draws it). Throws AccLib::NumbersExhausted after the last one.
QString nextNumber(platform::Connection& c, const QString& series);
// The same for the screen: empty after the last one, with the member's text in `exhausted`.
QString provisionalNumber(platform::Connection& c, const QString& series, QString& exhausted);

// ---- A return taken as payment ---------------------------------------------------------------

struct NoteUse {
    QString billNo;
    double drCr = 0;  // what the sale took of the note
};
// The sale bills that took the note as payment, by bill number.
std::vector<NoteUse> salesUsingNote(platform::Connection& c, const QString& noteNo);
// "Credit note adjusted in sale no.     :     " and the bills (every bill, or the first only,
// as the delete names it).
QString usedNoteMessage(const std::vector<NoteUse>& uses, bool firstOnly = false);

// ---- Loading ---------------------------------------------------------------------------------

enum class LoadKind {
    NotStored,      // no SALR row: this counter's new-return lines ("LN") are the return's
    Stored,         // a saved return, copied into this counter's "LB" slot
    UsedAsPayment,  // a saved return a sale took: nothing is shown of it
};
struct Loaded {
    LoadKind kind = LoadKind::NotStored;
    platform::Row header;  // the SALR row of a stored return
    std::vector<NoteUse> uses;
};
// The return with that number and series.
Loaded loadReturn(platform::Connection& c, const QString& counter, const QString& series, const QString& number);

// The slot's lines in serial order, and their twelve list cells (item code, name, batch,
// quantity, free, rate, discount, total, tax code, row key, remark, batch).
std::vector<documents::BillLine> lines(platform::Connection& c, const parking::Slot& slot);
QStringList listCells(const documents::BillLine& line);

// ---- The lines -------------------------------------------------------------------------------

struct AddRequest {
    documents::EntryRow row;           // the entry row; its tax code is the line's
    QString dateText, acNo, acName;
    qint64 takenBack = 0;          // the row key of the line taken back for change (0: none)
};
enum class AddOutcome {
    Added,      // a new line
    Merged,     // added to the line of the same item and batch
    Rewritten,  // the line taken back, rewritten
    BadDate,    // "Invalid Date !!"             focus aVdate
    NoItem,     // "Invalid Item Code !!"        focus txtICode
    BadQty,     // "Invalid Qty !!"              focus txtQty
    UnknownTax, // documents::unknownTaxCodeMessage of the row's tax code, focus txtICode
    AskBatch,   // no batch: the batch list is shown
    BadBatch,   // "Invalid Batch !!"            focus txtBHNo
    LineGone,   // the line taken back is no longer in the slot: nothing written
};
struct AddResult {
    AddOutcome outcome = AddOutcome::Added;
    bool zeroRate = false;  // "Zero Rate !!" was due: the line is written all the same
    double total = 0;       // what txtTotal shows
};
AddResult addLine(platform::Connection& c, const parking::Slot& slot, const AddRequest& r);
// SetItemRate: the batch's rate by the SaleRate word, and the line's tax code. The return knows
// six words, compared exactly ("MRP", "SRate", "PRate", "NRate", "MRP+Tax", "SRate+Tax"); another
// word, or no such batch, changes nothing.
documents::Priced itemRate(platform::Connection& c, const QString& word, const QString& iCode, const QString& bhNo);
// Removes a line of the slot; false when it is not there.
bool removeLine(platform::Connection& c, const parking::Slot& slot, qint64 id);

// ---- Totals ----------------------------------------------------------------------------------

// Totals the slot's lines and writes their net and tax values back to the slot in one statement.
documents::SaleReturnTotals calcTotals(platform::Connection& c, const parking::Slot& slot, const QString& discRate,
                                       int roundf);

// ---- Save ------------------------------------------------------------------------------------

struct ReturnDocument {
    QString counter;      // AccLib::counterName()
    QString series;       // txtSr
    QString shownNumber;  // txtbillno: provisional for a new return, the recalled number otherwise
    bool recalled = false;
    QString dateText;     // aVdate
    QString acNo, acName, payType /* "Cash" or "Credit" */, mobile, custName, add1, add2;
    QString sAmt, discAmt, discRate, taxAmt, bAmt, recAmt, incDiscount;
    QString saveToken;    // kept by the form through the retries of one save
};
enum class SaveOutcome {
    Saved,
    NoLines,           // "No Records For Save !! "
    NoAccount,         // "Invalid Customer !!"                    focus txtAcName
    BadDate,           // "Invalid Date !!"                        focus aVdate
    ModifyNotAllowed,  // a stored return under AllowModify 1
    ReturnGone,        // the recalled return was deleted meanwhile: nothing written
    UsedAsPayment,     // a sale took the recalled return meanwhile (detail: the message)
    NumbersExhausted,  // detail: the member's text
    Failed,            // a statement failed: nothing written (detail)
};
// The number saved under, and after the commit the posting's messages, an audit row not written.
using SaveResult = documents::Reply<SaveOutcome>;
// Checks, then one transaction (the recalled return and its note locked first; the stock rows;
// the number drawn last): lines moved from the slot, header, stock, posting; then the audit row.
SaveResult saveReturn(ReturnDocument& d, platform::Connection& c, platform::Connection& master);

// ---- Delete ----------------------------------------------------------------------------------

enum class DeleteOutcome {
    Deleted,           // lines, header and ledger rows gone, their stock moved back, audit "Remove"
    Discarded,         // a number never saved: this counter's new-return lines are dropped
    UsedAsPayment,     // detail: the message naming the first bill
    ModifyNotAllowed,  // AllowModify 1
    Failed,
};
using DeleteResult = documents::Reply<DeleteOutcome>;
DeleteResult deleteReturn(platform::Connection& c, platform::Connection& master, const QString& counter,
                          const QString& series, const QString& number, const QString& dateText, double bAmt);

// ---- Screen helpers ----------------------------------------------------------------------------

// Whether the return on the screen holds work not saved: this counter's new-return lines, or a
// recalled return's working copy that differs from its stored lines.
bool unsavedWork(platform::Connection& c, const QString& counter, const QString& series, const QString& number,
                 bool recalled);
// Drops the working copy of a recalled return (the screen moved on).
void dropWorkingCopy(platform::Connection& c, const QString& counter);
// Whether a return with that series and number is stored (what Save & Print prints).
bool isStored(platform::Connection& c, const QString& series, const QString& number);

// ---- Save & Print ------------------------------------------------------------------------------

// The print keys of SaleReturnFormat (compared exactly). Each is a row: what prints and where.
enum class ReturnPrintSource {
    TextNote,         // the text note written into "DEV.txt" for the viewer
    ParameterReport,  // the page report named by RPTSalR
    BundledReport,    // the page report of the fixed name
};
struct ReturnPrintKey {
    const char* key;
    ReturnPrintSource source;
    const char* report;  // BundledReport: the report's name
    platform::ReportOutput output;
    const char* title;
};
const std::vector<ReturnPrintKey>& returnPrintKeys();

enum class ReturnPrintStatus {
    NoteWritten,     // "DEV.txt" holds the note: the form shows it in the viewer
    Shown,           // a preview window (`preview`)
    Printed,         // sent to this counter's page printer
    NoReportName,    // "RPTFormat" with a blank RPTSalR: printing::invalidReportNameMessage()
    NothingPrinted,  // a key that prints nothing
};
struct ReturnPrintOutcome {
    ReturnPrintStatus status = ReturnPrintStatus::NothingPrinted;
    QWidget* preview = nullptr;
};

// Stages the saved return `number` (every key) and prints it by `key`. Failures throw; the
// caller's guard shows them.
ReturnPrintOutcome printSaleReturn(const printing::StagingConnections& c, const QString& key, const QString& rptSalR,
                                   const QString& number);

}  // namespace salereturn
