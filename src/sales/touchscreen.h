#pragma once
// What the touch counter (frmTuch) does below its window and has no family among the sale
// screens: its held slots, the group and item buttons' rules, the batch an item press takes, the
// scan, and the press itself (the line and the totals it changes, one commit). The line, totals,
// look-up, customer and save routines are the sale screens' own, called with the touch rows
// (kTouchAdd, MergeKey::ItemAndBatch, SaleForm::Touch, kTouchScaleLayout, CustomerSearch::Touch).
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/parking.h"
#include "documents/lines.h"
#include "documents/lookups.h"
#include "documents/totals.h"
#include "platform/db.h"

namespace sales::touchscreen {

// ---- The held slots ----------------------------------------------------------------------------

// The touch counter's five bills are slots "T1".."T5" of this counter in the work table, so that
// a keyboard sale screen of the same counter never shows them; txtCounter shows "1".."5".
inline constexpr int kSlots = 5;
// "1".."5" -> "T1".."T5" (anything else -> "T1").
QString slotName(const QString& shown);
// "T1".."T5" -> "1".."5".
QString shownSlot(const QString& slotName);
// The slot of this counter (AccLib::counterName()) that txtCounter shows.
parking::Slot slotOf(const QString& shown);
parking::Slot slotOf(const QString& counter, const QString& shown);

// One row of the release list MSGRel: the slot shown ("1".."5"), its number of sale lines and
// the sum of their Total ("#0.00").
struct HeldBill {
    QString slot;
    int items = 0;
    QString amount;
};
// The counter's touch slots that hold lines (the current one too), in slot order.
std::vector<HeldBill> heldBills(platform::Connection& c, const QString& counter);

// ---- Group and item buttons --------------------------------------------------------------------

// The group names (IGROUP.GNAME) in name order.
QStringList itemGroups(platform::Connection& c);
struct GroupItem {
    QString iCode, iName;
};
// The group's items by item code (PRODUCT (IGroup, Icode) index); at most `limit`.
std::vector<GroupItem> groupItems(platform::Connection& c, const QString& group, int limit = 5000);
// Items fill MSGITEM down its four rows, column by column.
inline constexpr int kItemRows = 4;
// The item grid's column count after `items` items were laid out on a grid of `shown` columns:
// each full column leaves one empty column after it; fewer than four items keep the count.
int itemGridColumns(int items, int shown);
// Widths (twips) of a group column ((grid width / 6) + 50) and of an item column ((grid width /
// 7) + 20), rounded to whole numbers.
int groupColumnWidth(int gridWidth);
int itemColumnWidth(int gridWidth);

// ---- The batch a press or a scan takes ---------------------------------------------------------

// ReadItemBatch: the previous line's batch (`previousBhNo`) when it is the item's (under Negative
// 1 only with stock); else the item's first batch in stock by row key; else its first batch
// whatever its stock (firstBatchOfItem); none for an item without batches (the line's batch
// fields are then empty).
std::optional<documents::BatchRow> itemBatch(platform::Connection& c, const QString& iCode,
                                             const QString& previousBhNo, int negative);

// The line being entered: Frame5's labels and boxes and the batch variables.
struct Entry {
    QString iCode, iName;  // txtICode, txtIName
    QString tax;           // mStax
    double qty = 1;        // Qnty: a new line's quantity, what a merge adds (1, or a weight)
    QString bhNo, lotNo, sSize, colour, mfg, exp;  // mBhno, mLotNo, mSSize, mColour, mMfg, mExp
    double nRate = 0;                              // mNRate
    // The bill's boxes the line carries.
    QString acNo, acName, dateText;
};
// The entry filled from a product (code, name, tax, quantity 1) and the batch itemBatch chose
// (its fields; empty ones without a batch).
Entry entryOf(const documents::ProductRow& p, const std::optional<documents::BatchRow>& b);

// ---- The scan ----------------------------------------------------------------------------------

enum class ScanKind {
    Blank,     // nothing to read
    Scale,     // a scale label: product by PDID, quantity from the label; enter the line
    ItemCode,  // an item code: code, name and quantity 1 into the entry; no line
    Lot,       // a lot number: enter the first batch (stock only under Negative 1)
    Nothing,   // no product and no batch: nothing said
};
struct Scan {
    ScanKind kind = ScanKind::Blank;
    std::optional<Entry> entry;                 // Scale, ItemCode, Lot
    QString qtyText;                            // Scale: "1.250" for txtQty
    std::vector<documents::BatchRow> lotBatches;  // Lot: the batches of the lot (LVBatch when several)
};
// Reads the scan box: a scale label by the touch layout (kTouchScaleLayout), else an item code,
// else a lot number. `previousBhNo` is the batch variable a scale label without a batch in stock
// keeps.
Scan readScan(platform::Connection& c, const QString& text, const documents::ScaleSettings& scale, int negative,
              const QString& previousBhNo = {});

// ---- The press: the line and the totals it changes, one commit ---------------------------------

// The bill boxes the totals read (txtDiscRate, txtAddCharge; mRoundf is always 1).
documents::BillInputs billInputs(const QString& discRate, const QString& addCharge);

// What the grid and the totals show after a change.
struct Shown {
    std::vector<documents::BillLine> lines;  // the slot's sale lines, newest first (MSGrid1)
    documents::BillTotals totals;
    QString qtySum, totalSum;  // txtQty1, txtTotal1 of the grid's load ("0" without lines)
};
// Enter (cmdEnter_Click): the item by its code (none: AddCheck::NoItem, "INVALID ITEM !!",
// nothing written); its master SRate; the same item and batch on the slot adds `qty` (a press, a
// scale label's weight) and its amounts follow; else a new line numbered by nextSrNo. The line,
// the totals' write-back and the reload in one transaction.
struct Pressed {
    documents::AddCheck outcome = documents::AddCheck::Ok;
    bool merged = false;
    qint64 lineId = 0;
    Shown shown;
};
Pressed enterLine(platform::Connection& c, const parking::Slot& slot, const Entry& e, const documents::BillInputs& in);

// The grid's load (LOADSLD) with the totals.
Shown reload(platform::Connection& c, const parking::Slot& slot, const documents::BillInputs& in);
// The editor's Enter on RATE: the line with that row key gets Qnty and Rate (read from the texts
// by the leading-number rule), and every value that follows them (documents::atQuantity); then
// the reload. False: no such line.
bool editLine(platform::Connection& c, const parking::Slot& slot, qint64 id, const QString& qty, const QString& rate);
// "CLEAR SELECTION" removes the line with that key; "CLEAR" and "CANCEL BILL" empty the slot
// (parking::removeLine, parking::emptySlot).

// Texts of the touch counter.
extern const char* const kInvalidItem;         // "INVALID ITEM !!"
extern const char* const kDeleteLineQuestion;  // "DO YOU WANT TO DELETE THIS RECORD ?"
extern const char* const kDeleteAllQuestion;   // "DO YOU WANT TO DELETE ALL RECORDS ?"
extern const char* const kCancelBillQuestion;  // "DO YOU WANT TO CANCEL THIS BILL "
extern const char* const kInvalidBillAmount;   // "Invalid Bill amount !!"

// The tender check's message: "Received  amount not match with bill amount ", CR, "BILL AMT  : "
// and the amount as shown, CR, "RECEIVED AMT : " and the plain sum.
QString tenderMismatchMessage(const QString& billAmtShown, double received);

}  // namespace sales::touchscreen
