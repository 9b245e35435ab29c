#pragma once
// Proforma purchases: a supplier's proforma bill, a PERFORMA header of series "P" numbered "K" and
// five digits, and its SLD lines of kind "K" (stock in). It is the proforma invoice's second member
// (documents/proforma.h): the recall, the list, the totals, the save and the delete are that module's,
// called with the purchase member. What is its own is the Add: the line's batch is made or found
// at once (a batch holds no stock until saved lines give it some), and the line waits in this
// counter's slot ("KN" new, "KB" a recalled copy) until the save.
#include <QString>
#include <optional>

#include "core/parking.h"
#include "platform/db.h"
#include "documents/lookups.h"
#include "documents/proforma.h"
#include "platform/rows.h"
#include "documents/batchrule.h"
#include "purchases/entry.h"

namespace purchases::proforma {

inline const proformadocs::Member& member() { return proformadocs::purchaseMember(); }
inline parking::Slot slotFor(const QString& counter, bool recalled) {
    return proformadocs::slotFor(counter, recalled, member());
}

// The settings the window takes from PMETER: ChangeSaleRate (1 opens the rate box), FocusQty (1:
// a lot's line waits in the quantity box) and AllowModify (1 locks the recall); 0 without a row.
struct WindowSettings {
    int changeSaleRate = 0, focusQty = 0, allowModify = 0;
};
WindowSettings readWindowSettings(platform::Connection& master);

// The net rates of a line: the line's N = R - (R·D/100 + L/Q when L > 0), and the purchase net
// rate N - N·B/100 with B the bill discount in percent.
struct NetRates {
    double line = 0;      // NetSRate
    double purchase = 0;  // NetPRate, the box txtNRate and the batch's NRate
};
NetRates netRates(double rate, double disc, double lotDisc, double qty, double billDisc);

// The entry row as the boxes hold it: texts as typed, numbers as the boxes' values.
struct Entry {
    QString shownNumber;  // the number in the number box (the batches made take it)
    QString dateText, acNo, acName;
    QString iCode, iName, bhNo, size, colour, mfg, exp;
    QString disc;  // as typed: an empty text counts as "0"
    QString tax;   // the line's tax code; empty: the item's purchase tax code
    QString lotNo;  // a lot the line brings (a sheet row's): a new batch takes it
    double qty = 0, free = 0, rate = 0, sRate = 0, mrp = 0, lotDisc = 0, billDiscRate = 0;
    bool mrpChangeAccepted = false;  // the MRP question answered Yes
    // A sheet row's own figures: its net rate as given (else the Add works it out), and a new
    // batch's series and dates (else "K" and the line's dates).
    std::optional<double> netRate;
    QString batchSeries, batchExp, batchMfg;
    bool edit = false;               // a taken-back line, rewritten by its serial
    int srNo = 0;
};

enum class AddOutcome {
    Added,
    Updated,
    BadDate,         // "Invalid Date !!"                       focus aVdate
    NoParty,         // "Invalid Party Code !!"                 focus txtAcNo
    NoItem,          // "Invalid Item Code !!"                  focus txtICode
    BadMrp,          // "Invalid MRP !!"                        Frame5, focus txtMRP
    BadQty,          // "Invalid Qty !!"                        focus txtQty
    AskMrp,          // the MRP question (oldMrp): Yes adds again with mrpChangeAccepted
    PickBatch,       // no message: the batch list opens
    OtherSizeColour, // the batch holds another size or colour (detail: the batch's)
    BatchRefused,    // the batch step refused (detail: its message)
    UnknownTax,      // the line's tax code names no tax (detail: the message naming it)
    LineGone,        // the taken-back line is no longer in the slot
};
struct AddResult {
    AddOutcome outcome = AddOutcome::Added;
    double total = 0;         // quantity × rate, set first whatever follows
    bool zeroRate = false;    // "Invalid Rate !!": a warning, the Add went on
    double oldMrp = 0;        // the batch's MRP the question names
    NetRates net;
    QString size, colour, disc;  // the boxes after the defaults ("NILL", "0")
    QString lotNo;
    bool newBarcode = false;  // "New Barcode Generated this product !! Please Re-Print Barcode ,  "
    int srNo = 0;
    QString detail;
};

// The Add's checks in order, then the batch made or refreshed and the line written into the slot
// in one transaction. Nothing reaches SLD or the stock.
AddResult addLine(platform::Connection& c, const parking::Slot& slot, const Entry& e);

// The Add's steps that read nothing, for the import that reads its items and batches for many rows
// at once: the checks and defaults against the line's item (none: not found) and the batch of its
// item and number (none: a new one); Added (or Updated) when the line may be written.
AddResult settle(const Entry& e, const documents::ProductRow* item, const documents::BatchRow* batch);
// The line's batch as the batch step takes it, and the parked line with its batch and lot.
LineEntry batchLine(const Entry& e, const documents::ProductRow& item, const AddResult& settled);
platform::Row parkedLine(const Entry& e, const documents::ProductRow& item, const AddResult& settled,
                         const QString& bhNo, const QString& lotNo);

// The texts of the Add's refusals that have one (the MRP question apart).
QString addMessage(const AddResult& r);
// The four lines of the MRP question: the batch's MRP and the text of the MRP box.
QString mrpQuestion(double oldMrp, const QString& newMrpText);

}  // namespace purchases::proforma
