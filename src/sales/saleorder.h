#pragma once
// Sale orders: a customer's order taken at the counter, an SORD header and SLD lines of kind "O"
// under the order's number and series. While an order is entered its lines wait in this counter's
// slot of the order screen ("O1".."O5" for the slot box's "1".."5", "OR" for the working copy of a
// recalled order), so that two counters never mix their lines and no number is tied to a slot.
// The save draws the number under the numbering lock (a recalled order keeps its own), moves the
// slot's lines under it and writes the header, in one transaction. Orders move no stock and post
// nothing.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "core/parking.h"
#include "documents/kinds.h"
#include "documents/lines.h"
#include "documents/reply.h"
#include "documents/totals.h"
#include "platform/db.h"
#include "platform/notice.h"

namespace sales::order {

inline const QString kLineKind = documents::saleOrder().lines.kinds.front();
// The slot box's text of a recalled order.
inline const QString kRecalledBox = QStringLiteral("B");

// This counter's slot for the slot box's text: "1".."5" a new order's, "B" a recalled one's.
parking::Slot slotFor(const QString& counter, const QString& box);
// The number a new order of the series would get now (provisional: the save draws its own).
QString nextNumber(platform::Connection& c, const QString& series);

// ---- The header ---------------------------------------------------------------------------------

enum class Payment { Cash, Credit, CreditCard };

// The order's header as the screen's boxes hold it (amounts as their texts).
struct Header {
    QString series, billNo, dateText /* short date */, acNo, acName;
    QString poNo, poBy;          // the customer's order reference and how the order came in
    QDate poDate, deliveryDate;
    QString store, schedule;     // GND code and DELIVERYSCH name
    Payment payment = Payment::Cash;
    QString cardNo, cardExpiry;
    QString mobile, email, customerName, add1, add2;
    QString add3, area, city, pin;  // the walk-in customer's row only
    QString sman, remark, userName;
    QString sAmt, discRate, discAmt, incDiscount, taxAmt, addCharge, bAmt, recAmt, returnAmt;
    double roundOff = 0;
    // As stored only.
    QString invTime, deliveryStatus;
};
// The SORD row of that series and number.
std::optional<Header> readHeader(platform::Connection& c, const QString& series, const QString& number);

// What a number written into the number box shows: the stored order when there is one (its lines
// copied into this counter's recalled slot, each keeping its stored values), else the new order of
// the slot box's slot. Nothing for an empty number.
struct Recalled {
    std::optional<Header> header;
    std::optional<parking::Slot> slot;  // the slot whose lines the list shows
};
Recalled recall(platform::Connection& c, const QString& counter, const QString& series, const QString& number,
                const QString& newSlotBox);

// ---- The lines -----------------------------------------------------------------------------------

// The Add: the entry row (its tax code is the line's) written into the slot as a new line, merged
// into the line of the same item, batch, rate, size and colour, or over the line taken back. No
// stock is checked or moved. The line carries the order's date, account and salesman.
struct AddRequest {
    documents::EntryRow row;
    QString dateText, acNo, acName, sman;
    qint64 takenBack = 0;  // the row key of the line taken back for change (0: none)
};
enum class AddOutcome {
    Added,      // a new line, numbered after the slot's last
    Merged,     // added to the line of the same key
    Rewritten,  // the line taken back, rewritten (never merged); its batch details kept where the row has none
    BadDate,    // "Invalid Date !!"       focus aVdate
    NoItem,     // "Invalid Item Code !!"  focus txtICode
    BadQty,     // "Invalid Qty !!"        focus txtQty
    UnknownTax, // documents::unknownTaxCodeMessage of the row's tax code, focus txtICode
    LineGone,   // the line taken back is no longer in the slot: nothing written
};
struct AddResult {
    AddOutcome outcome = AddOutcome::Added;
    bool zeroRate = false;  // "Zero Rate !!" was due: the line is written all the same
    double total = 0;       // what txtTotal shows
    QString bhNo;           // the batch the line took ("*" for an item without batches)
    std::optional<double> pnRate;  // the batch's net purchase rate, when the batch was found
    qint64 id = 0;          // the line written
};
AddResult addLine(platform::Connection& c, const parking::Slot& slot, const AddRequest& r);

// CalcTotals: the order totals of the slot's lines, their net and tax values written back to
// them (the sale screens' totals, the order's member), one read and one write.
documents::BillTotals totals(platform::Connection& c, const parking::Slot& slot, const documents::BillInputs& in);

// ---- Delivery schedules ----------------------------------------------------------------------------

// The schedule names an order's delivery is booked under (DELIVERYSCH), by their index.
struct Schedule {
    qint64 id = 0;
    int index = 0;
    QString name;
};
std::vector<Schedule> schedules(platform::Connection& c);
// A new schedule (id 0, or an id no row has), or the one of that id changed; an empty name is
// refused ("Invalid Schedule ").
enum class ScheduleOutcome { Saved, NoName };
ScheduleOutcome saveSchedule(platform::Connection& c, qint64 id, const QString& name, int index);
void deleteSchedule(platform::Connection& c, qint64 id);

// The card number as stored: its last four characters, the others "X".
QString maskedCard(const QString& cardNo);

// ---- Save -----------------------------------------------------------------------------------------

struct Document {
    QString counter;
    QString slotBox;      // "1".."5", or "B" for a recalled order
    Header header;        // billNo: the provisional number, or the recalled order's
    double cLimit = 0;    // the CLimit setting; 0 or less: no credit test
    QString saveToken;    // kept by the screen through the retries of one save
    // The SMS after the commit: to the customer (ChkSMS) and to the store the order is assigned
    // to (ChkSMSVender), the store's with the lines' names and codes as the list built them.
    bool sms = false, smsStore = false;
    QString smsItemNames, smsItemCodes;
    bool recalled() const { return slotBox == kRecalledBox; }
};
enum class SaveOutcome {
    Saved,
    NoOrderRef,        // "INVALID P.O. NO.!!"                 focus txtPONO
    NoStore,           // "INVALID ASSIGN TO.!!"               focus txtBranch
    NoSchedule,        // "INVALID DELIVERY SCHEDULE !!"       focus txtTime
    NoAccount,         // "Invalid Customer !!"                focus txtAcName
    BadDate,           // "Invalid Date !!"                    focus aVdate
    CreditShort,       // kCreditRefused, "Balance  : " and the balance (detail)   focus lv1
    NoLines,           // "No Records For Save !! "
    BadMobile,         // "Invalid Mobile No "                 focus txtMobile
    ModifyNotAllowed,  // AllowModify 1: a stored order stays as it is
    Gone,              // the recalled order was deleted meanwhile: nothing written
    NumbersExhausted,  // the numbering member's text (detail)
    Failed,            // a statement failed: nothing written (detail)
};
// The number saved, whether a new header ("Create") or rewritten ("Modify"), and after the commit
// a lost reply, an audit row not written, an SMS not sent.
using SaveResult = documents::Reply<SaveOutcome>;
// Every check in order, then one transaction on `c`: the recalled header locked (or the number
// drawn), the stored lines given way to the slot's, the slot's lines moved into SLD with the
// number, series, CounterNo "B" and the order reference, the walk-in customer's row written by
// its mobile, the SORD row inserted or rewritten (its InvTime and DELIVERYSTATUS kept), the slot
// emptied. After the commit the audit row on `master`.
SaveResult saveOrder(Document& d, platform::Connection& c, platform::Connection& master);

// ---- Delete ---------------------------------------------------------------------------------------

enum class DeleteOutcome {
    Nothing,     // no number
    Deleted,     // the stored order and its lines; audit "Remove"
    Discarded,   // a number never saved: this counter's slot emptied, no audit row
    NotAllowed,  // AllowModify 1: a stored order stays
    Gone,        // deleted at another counter meanwhile
    Failed,
};
struct DeleteRequest {
    QString counter, slotBox, series, number, dateText, acName, mobile;
    double amount = 0;
};
DeleteOutcome deleteOrder(platform::Connection& c, platform::Connection& master, const DeleteRequest& r);

}  // namespace sales::order
