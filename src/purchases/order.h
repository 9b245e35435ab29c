#pragma once
// The purchase order: the purchase bill's save, recall and delete aimed at the order tables (PORD,
// its lines in RSLD). An order moves no stock and posts nothing. Its number is drawn at the save
// under the numbering lock; the lines wait in this counter's slots until then.
#include <QString>
#include <optional>

#include "platform/db.h"
#include "platform/notice.h"
#include "purchases/entry.h"

namespace purchases {

inline const QString kOrderLine = documents::purchaseOrder().lines.kinds.at(0);
inline const QString kNewOrderSlot = documents::purchaseOrder().newSlots.front();
inline const QString kOrderRecallSlot = documents::purchaseOrder().recalledSlot;

// The series of the order screen: one letter, upper-cased; the counter's purchase series "S"
// (or none) gives "P".
QString orderSeries(const QString& typed);
QString orderSeriesOfCounter(const QString& computerSr);
// The next order number of the series, provisional (the save draws its own).
QString nextOrderNumber(platform::Connection& c, const QString& series);

struct PurchaseOrder {
    Slot slot;          // where its lines wait
    BillRef recalled;   // the stored order being edited; empty for a new one
    QString series;
    QString vdate, pdate;  // the order and reference dates as typed
    QString acNo, acName, refNo;
    bool cash = false;
    double sAmt = 0, discRate = 0, discAmt = 0, taxAmt = 0, other = 0, bamt = 0, incDiscount = 0, debitNote = 0;
    QString debitNoteNo;
    int allowModify = 0;  // 1: a stored order may not be changed or deleted
    QString saveToken;    // kept through the attempts of one save
};

enum class OrderRefusal {
    None,
    NoRefNo,           // "Invalid Billno !!"
    NoPartyHead,       // "Invalid Party Head !!"
    NoLines,           // "No Records For Save !!"
    BadDate,           // "Invalid Date !!"
    ModifyNotAllowed,  // a stored order under AllowModify 1
    OrderGone,         // the recalled order was deleted meanwhile
    NumbersExhausted,  // "Bill numbers are exhausted"
    Failed,            // a statement failed: nothing written (the text in `text`)
};
QString orderRefusalMessage(OrderRefusal r);

struct OrderSaveOutcome {
    OrderRefusal refusal = OrderRefusal::None;
    QString text;          // a failure's description
    QString orderNo;       // the number saved
    bool created = false;  // "Create" (else "Modify")
    bool auditMissing = false;
    std::optional<platform::Notice> stored;  // stored earlier or with its reply lost
    bool saved() const { return refusal == OrderRefusal::None; }
};
// One transaction: the number drawn (or the recalled order locked), the slot's lines into RSLD with
// the order's number, series, date and supplier, a recalled order's stored lines replaced, the
// PORD row written; after the commit the audit row.
OrderSaveOutcome saveOrder(platform::Connection& c, platform::Connection& master, PurchaseOrder& order);

enum class OrderDeleteResult { Deleted, Nothing, ModifyNotAllowed, OrderGone, Failed };
struct OrderDeleteOutcome {
    OrderDeleteResult result = OrderDeleteResult::Nothing;
    QString text;
    bool auditMissing = false;
};
// The stored order's lines and header in one transaction, its working copy emptied; then the
// "Remove" audit row. An order never saved: nothing.
OrderDeleteOutcome deleteOrder(platform::Connection& c, platform::Connection& master, const PurchaseOrder& order);

// The batch key of an order line and its lot: the batch rule's key (a weighing-scale item "*";
// "LOTNO", an unknown or empty rule: the key typed), and, for a line without a lot, the lot of the
// item's batch with that key. An order writes no batch.
struct OrderLineKey {
    QString bhno, lotNo;
};
OrderLineKey orderBatchKey(platform::Connection& c, const QString& barGen, const LineEntry& line, const QString& orderNo,
                           const QString& acNo, const QString& lotNo);
// The next line number of the order's lines waiting in `slot`: the highest as a number, plus 1.
int nextOrderLineNumber(platform::Connection& c, const Slot& slot);

// The Add of an order line into `slot`: a new line under the next line number (`takenBack` empty),
// or the line taken back rewritten under its number (false, nothing written, when the slot no
// longer holds it). The line number used goes to `srNo`.
bool putOrderLine(platform::Connection& c, const Slot& slot, const LineEntry& line, const QString& series,
                  const QString& lotNo, double inclusiveSTax, std::optional<int> takenBack, int& srNo);

// The caption of the item's stock: "Current Qty : " and the sum over all its batches, or the text
// alone when it has none.
QString currentStockText(platform::Connection& c, const QString& icode);

// The batch a scanned barcode is the lot number of, as the order's entry row takes it (its item's
// purchase tax, empty when the item row is missing).
struct BarcodeBatch {
    QString ptax, iname, icode, bhno, lotNo, size, colour, exp, mfg, style, fit, company;
    double nrate = 0, prate = 0, mrp = 0;
};
std::optional<BarcodeBatch> batchOfLotNo(platform::Connection& c, const QString& lotNo);

// A stored order's header as the recall shows it.
struct StoredOrder {
    QString vdate;   // as the date box shows it, or the stored text when it is no date
    QString pdate;
    bool vdateValid = true;
    QString acNo, acName, refNo;
    bool cash = false;  // exactly "Cash"
    double sAmt = 0, discRate = 0, discAmt = 0, taxAmt = 0, other = 0, debitNote = 0;
    QString bamt;  // as stored
    QString debitNoteNo;
};
std::optional<StoredOrder> readOrderHeader(platform::Connection& c, const QString& series, const QString& number);
// The stored order's lines copied into `slot` (its working copy, replacing what it held); the
// number of lines copied.
int copyOrderLines(platform::Connection& c, const Slot& slot, const QString& series, const QString& number);

}  // namespace purchases
