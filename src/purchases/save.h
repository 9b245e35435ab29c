#pragma once
// The save and the delete of a purchase bill. Each checks everything first, then writes in one
// transaction (the bill number drawn under the purchase numbering lock, the lines moved from
// this counter's slot into SLD, the header, the stock of every batch the bill's old and new lines
// name, the posting), and says after the commit what the screen is to show.
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/db.h"
#include "platform/notice.h"
#include "posting/ledger.h"
#include "purchases/entry.h"

namespace purchases {

// The bill as the purchase screen holds it.
struct PurchaseBill {
    Slot slot;          // where its lines wait
    BillRef recalled;   // the stored bill being edited; empty for a new bill
    QString series;     // the series box
    QString shownNo;    // the number the screen shows (provisional for a new bill)
    QString vdate, pdate;  // the two date boxes as typed
    QString acNo, acName, pBillNo;
    bool cash = true;
    double discRate = 0, other = 0, freight = 0, packing = 0;
    double debitNote = 0;
    QString debitNoteNo;
    double sAmt = 0, discAmt = 0, taxAmt = 0, bamt = 0, incDiscount = 0;
    int allowModify = 0;  // the parameter AllowModify: 1 forbids changing a stored bill
    int negative = 0;     // the parameter Negative: 1 tests the return lines' batches again
    // Identifies this bill's save across retries (posting/documentsave.h): made by the form for
    // the first attempt and kept with the bill until a save is answered.
    QString saveToken;
};

enum class SaveRefusal {
    None,
    NoSupplierBill,     // "Invalid Billno !!"
    NoPartyHead,        // "Invalid Party Head !!"
    BadDate,            // a date box that is not a date
    NoLines,            // "No Records For Save !!"
    ModifyNotAllowed,   // a stored bill while AllowModify is 1
    BillGone,           // the recalled bill was deleted or moved meanwhile
    DebitNoteExceeded,  // more than the return still has open
    NumbersExhausted,   // "Bill numbers are exhausted"
    AccountMissing,     // the posting names an account without a head (its message in refusalText)
    ShortStock,         // a return line's batch short under Negative 1 (its message in refusalText)
};
QString refusalMessage(SaveRefusal r);

struct SaveOutcome {
    SaveRefusal refusal = SaveRefusal::None;
    QString refusalText;   // what AccountMissing says
    QString billNo;        // the saved number
    bool created = false;  // a new bill (audit "Create"), else "Modify"
    posting::MissingAccounts missing;
    bool auditMissing = false;  // the bill is saved and its audit row could not be written
    // The commit's reply was lost, or an earlier attempt of the token had stored the bill: what
    // the operator is told of the bill stored.
    std::optional<platform::Notice> stored;
};

// The purchase numbering's lock of one stored bill, taken by its save, delete and series move.
void lockStoredBill(platform::Connection& c, const BillRef& bill);

// Through the document envelope: the bill's save token is made when it has none and emptied once
// the save is answered.
SaveOutcome savePurchase(platform::Connection& c, platform::Connection& master, PurchaseBill& bill);
inline SaveOutcome savePurchase(platform::Connection& c, platform::Connection& master, PurchaseBill&& bill) {
    return savePurchase(c, master, bill);
}

enum class DeleteResult { Deleted, Discarded, ModifyNotAllowed, BillGone };
struct DeleteOutcome {
    DeleteResult result = DeleteResult::Deleted;
    posting::MissingAccounts missing;
    bool auditMissing = false;
};
// Deletes the stored bill (its purchase and return lines, header and ledger rows; the stock of its batches
// moved back; the recall slot emptied) or, for a bill never saved, discards this counter's
// new-bill lines only.
DeleteOutcome deletePurchase(platform::Connection& c, platform::Connection& master, const PurchaseBill& bill);


inline const QString kNoSupplierBillMessage = QStringLiteral("Invalid Billno !!");
inline const QString kNoPartyHeadMessage = QStringLiteral("Invalid Party Head !!");
inline const QString kNoLinesMessage = QStringLiteral("No Records For Save !!");

}  // namespace purchases
