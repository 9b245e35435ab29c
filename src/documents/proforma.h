#pragma once
// Proforma invoices (quotations): a PERFORMA header of series "S" numbered "M" and five digits,
// and its SLD lines of kind "M". While a proforma is entered its lines are parked in this
// counter's slot ("MN" for a new proforma, "MB" for the working copy of a recalled one), so that
// nothing reaches SLD or the stock before the save, and two counters never mix their lines. The
// save moves the slot's lines under the number it draws (or the recalled one) in the one
// transaction that writes the header and moves the stock.
//
// A saved proforma's lines count as stock out by the stock rule until it is deleted; a proforma
// is never posted and never turned into a sale.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "core/linelist.h"
#include "core/parking.h"
#include "documents/kinds.h"
#include "documents/lookups.h"
#include "documents/reply.h"
#include "documents/totals.h"
#include "platform/db.h"
#include "platform/notice.h"
#include "posting/documentsave.h"

namespace proformadocs {

// The proforma's row of the documents' table names its line kind, series and slots.
inline const QString kLineKind = documents::proforma().lines.kinds.front();
inline const QString kSeries = documents::proforma().fixedSeries;
inline const QString kNewSlot = documents::proforma().newSlots.front();
inline const QString kRecalledSlot = documents::proforma().recalledSlot;

// The two proforma documents, one PERFORMA table: the invoice (series "S", lines "M", stock out)
// and the purchase (series "P", lines "K", stock in). What tells them apart is data.
struct Member {
    const documents::Kind& (*kind)();
    bool stockOut;      // its lines take stock: under Negative 1 the save tests the batches again
    bool linesKeepAdd;  // a line keeps the date and party its Add gave (else the header's)
    const char* partyType;  // the HEAD AcType of its party pick list: customers or suppliers
    const QString& series() const { return kind().fixedSeries; }
    const QString& lineKind() const { return kind().lines.kinds.front(); }
};
const Member& invoiceMember();
const Member& purchaseMember();

// This counter's slot for a new proforma, or for the working copy of a recalled one.
parking::Slot slotFor(const QString& counter, bool recalled, const Member& m = invoiceMember());

// ---- The header ---------------------------------------------------------------------------------

struct Header {
    QString billNo, date /* short date */, acNo, acName, add1, sman, remark;
    QString sAmt, taxAmt, discRate, discAmt, bAmt, recAmt;
    QString invTime, invUser;
};
// The PERFORMA row of the member's series with that number.
std::optional<Header> readHeader(platform::Connection& c, const QString& number, const Member& m = invoiceMember());

// What a number written into the number box shows: the stored header when there is one (its lines
// copied into the working slot "MB"), else this counter's new proforma "MN"; nothing for an
// empty number.
struct Recalled {
    std::optional<Header> header;
    std::optional<parking::Slot> slot;  // the slot whose lines the list shows; none: the list is empty
};
Recalled recall(platform::Connection& c, const QString& counter, const QString& number, const Member& m = invoiceMember());

// ---- Pick lists ----------------------------------------------------------------------------------

// The customers' names (HEAD of AcType "C") that begin with the typed text (every one for an empty
// text), in name order, at most `limit`; the item names of PRODUCT the same way. Typed text
// matches literally.
QStringList customerNames(platform::Connection& c, const QString& typed, int limit);
// The party names of the member's pick list (its AcType) the same way.
QStringList partyNames(platform::Connection& c, const Member& m, const QString& typed, int limit);
QStringList itemNames(platform::Connection& c, const QString& typed, int limit);

// ---- The line list ------------------------------------------------------------------------------

// One row of the list lv1, as it shows it: quantities and amounts in "#0.00".
struct ListedLine {
    QString iCode, iName, bhNo, qnty, free, rate, disc, total, tax, srNo, lotNo, mrp, sRate, nRate, sSize, colour,
        mfg, exp, id;
    bool batchFound = false;  // the line's batch row exists (its MRP stands in `mrp`)
};
// The slot's lines as the list shows them, joined to their batches in one statement.
std::vector<ListedLine> listLines(platform::Connection& c, const parking::Slot& slot, const Member& m = invoiceMember());
// The list lv1 as a row of the line-list loader: 19 columns in line order, MRP, SRate and NRate
// from the line's batch; the captions and widths are the list's. The member's line kind.
const linelist::ListCopy& proformaList(const Member& m = invoiceMember());
// The cells of a listed line in the list's column order.
QStringList listCells(const ListedLine& l);

// The list lv1 as the member's window shows it: the invoice's 19 columns above, the purchase's 16
// ("Item Code" ... "Lotno", "ID"). The window's take-back reads its cells by these positions.
struct ShownList {
    QStringList captions;
    std::vector<int> widths;
    QStringList (*cells)(const ListedLine&);
};
const ShownList& shownList(const Member& m);

// ---- Totals -------------------------------------------------------------------------------------

// The boxes the totals write, as their texts.
struct DocumentTotals {
    QString sAmt, discAmt, taxAmt, bAmt;
    double inclusiveTax = 0;
};
// The totals of both proforma forms from their listed lines, as the list shows them: tax on MRP ×
// quantity for an on-MRP code, else on the line's total; inclusive codes' tax summed apart and
// kept out of the bill total; line discounts plus the bill discount on the sub total. Nothing is
// rounded. Throws std::runtime_error for an on-MRP line whose batch is missing.
DocumentTotals computeTotals(const std::vector<ListedLine>& lines, const documents::TaxRules& rules,
                             const QString& discRate);

// ---- The entry line: rate, scheme, stock -----------------------------------------------------------

// The rate of the entry line from the batch the batch box names, by the SaleRate word.
documents::Priced setItemRate(platform::Connection& c, const QString& saleRate, const QString& iCode,
                              const QString& bhNo);

struct SchemeFill {
    std::optional<QString> free, disc;
    std::optional<QString> schemeText;  // none: the item has no scheme in force
};
// The item's first scheme row, when the date lies within it: free units from the threshold on and
// the line discount from its quantity on.
SchemeFill scheme(platform::Connection& c, const QString& iCode, const QString& qty, const QDate& date);

// ---- Add ------------------------------------------------------------------------------------------

// The entry line as the strip holds it (texts as typed).
struct EntryLine {
    QString dateText, acName;
    QString iCode, iName, bhNo, qty, free, rate, disc;
    QString tax, lotNo, sSize, colour, mfg, exp;
    bool edit = false;  // a taken-back line: rewritten by its row key
    qint64 id = 0;      // the taken-back line's row key
};
enum class AddOutcome {
    Added,
    Updated,
    BadDate,     // "Invalid Date !!"                     focus aVdate
    NoCustomer,  // "Invalid Customer !!"                 focus txtAcName
    NoItem,      // "Invalid Item Code !!"                focus txtICode
    PickBatch,   // no message: the batch list opens
    BadQty,      // "Invalid Qty !!"                      focus txtQty
    ShortStock,  // "Not sufficient stock for sale!!" ... focus txtQty
    BadBatch,    // "Invalid Batch !!"                    focus txtBHNo
    ZeroRate,    // "Zero Rate !!"                        focus txtRate
    LineGone,    // the taken-back line is no longer in the slot: nothing written
};
struct AddResult {
    AddOutcome outcome = AddOutcome::Added;
    QString total;       // quantity × rate, set first whatever follows
    double curQty = 0;   // the stock figure of a ShortStock refusal
    qint64 id = 0;       // the written line's row key
    int srNo = 0;
};
// Every check of the Add in order, then the line written into the slot (a new line takes the
// slot's next serial; a taken-back line is rewritten by its key, keeping kind, serial and lot).
// `storedNumber`: the recalled proforma whose stored lines the slot replaces (their stock comes
// back to the batches). `negative`: the Negative setting.
AddResult addLine(platform::Connection& c, const parking::Slot& slot, const EntryLine& e, int negative,
                  const QString& storedNumber = {});
// Removes a line of the slot; false when it was not there.
bool removeLine(platform::Connection& c, const parking::Slot& slot, qint64 id);

// ---- Save -----------------------------------------------------------------------------------------

struct Document {
    QString counter;
    bool recalled = false;  // a stored proforma recalled (its lines in "MB")
    QString shownNumber;    // the provisional number of a new proforma, or the recalled one
    QString dateText, acNo, acName, add1, sman, remark;
    QString sAmt, discAmt, taxAmt, bAmt, recAmt, discRate;
    QString userName;
    QString saveToken;  // kept by the form through the retries of one save
    const Member* member = &invoiceMember();
};
enum class SaveOutcome {
    Saved,
    NoLines,           // "No Records For Save !! "
    BadDate,           // "Invalid Date !!"
    ModifyNotAllowed,  // AllowModify 1: a stored proforma stays as it is
    Gone,              // the recalled proforma was deleted meanwhile: nothing written
    StockShort,        // Negative 1 and a batch no longer holds what the lines take (detail: the item)
    NumbersExhausted,  // the numbering member's text (detail)
    Failed,            // a statement failed: nothing written (detail)
};
// The number saved, whether a new header ("Create") or rewritten ("Modify"), and after the commit
// a lost reply, an audit row not written.
using SaveResult = documents::Reply<SaveOutcome>;
// Checks, then one transaction on `c` (the recalled header locked first, the stock rows, then the
// number drawn): the slot's lines moved into SLD under the number, the PERFORMA row written, the
// stock of every batch the old and new lines name moved by them, the slot emptied. After the commit
// the audit row on `master`. The settings AllowModify and Negative are read from `master`.
SaveResult saveProforma(Document& d, platform::Connection& c, platform::Connection& master);

// ---- Delete ---------------------------------------------------------------------------------------

enum class DeleteOutcome {
    Nothing,     // no number
    Deleted,     // the stored proforma, its lines and their stock; audit "Remove"
    Discarded,   // a number never saved: this counter's new lines went, no audit row
    NotAllowed,  // AllowModify 1: a stored proforma stays
};
struct DeleteRequest {
    QString counter, number, dateText;
    double amount = 0;
    const Member* member = &invoiceMember();
};
DeleteOutcome deleteProforma(platform::Connection& c, platform::Connection& master, const DeleteRequest& r);

}  // namespace proformadocs
