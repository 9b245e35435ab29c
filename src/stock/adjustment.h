#pragma once
// The stock adjustment: signed lines of kind "A" in SLD under a number ("A" and five digits)
// that bring batches to a counted stock. Lines wait in this counter's slot "AN" (a new
// adjustment) or "AB" (a stored one reopened, copied there with its serials) until "&Yes" saves
// them in one transaction; the stock of every batch the old and new lines name moves by them.
#include <QString>
#include <vector>

#include "core/parking.h"
#include "documents/kinds.h"
#include "platform/db.h"

namespace stock {

// The adjustment's row of the documents' table names its slots and its line kind.
inline const QString kAdjustmentSlot = documents::stockAdjustment().newSlots.front();
inline const QString kReopenedAdjustmentSlot = documents::stockAdjustment().recalledSlot;
inline const QString kAdjustmentLine = documents::stockAdjustment().lines.kinds.front();

// The next adjustment number, provisional: the save draws its own.
QString nextAdjustmentNumber(platform::Connection& c);

// The stock the screen shows for a batch: its stock, plus what this slot's lines add to it, less
// what the reopened adjustment (`reopened`, empty for a new one) stores of it, so that a second
// line of a batch counts from where the first left it.
double adjustmentCurrentStock(platform::Connection& c, const parking::Slot& slot, const QString& icode,
                              const QString& bhno, const QString& reopened);

// A line as the entry boxes hold it.
struct AdjustmentEntry {
    QString iname, icode, bhno;
    QString curQty;  // the stock shown (txtCqty), stored as the line's Extra2
    QString actQty;  // the stock counted (txtActQty)
    double rate = 0;
    QString remark, vdate;
    QString stax;  // the tax code of the product last found (kept when this one has none)
};
enum class AdjustmentCheck {
    Ok,
    Product,  // "Invalid Product !! " (aIName)
    Batch,    // "Invalid Batch !!" (aBHNo)
    Entry,    // "Invalid Entry !!" (txtActQty)
    Date,     // "Invalid Date !!" (txtVdate)
};
struct AdjustmentLineOutcome {
    AdjustmentCheck check = AdjustmentCheck::Ok;
    qint64 id = 0;
    double adj = 0, value = 0;  // every decimal kept
};
// The adjustment and its value for the entry: counted minus shown, times the rate.
double adjustmentOf(const AdjustmentEntry& e);
// Checks the entry and parks it with the slot's next serial and the date box's date.
AdjustmentLineOutcome addAdjustmentLine(platform::Connection& c, const parking::Slot& slot, const AdjustmentEntry& e);

// A stored adjustment copied into the slot (serials kept) for a change; returns the lines copied.
int reopenAdjustment(platform::Connection& c, const parking::Slot& slot, const QString& number);

struct AdjustmentRow {
    qint64 id = 0;
    QString number, vdate, iname, icode, bhno, curQty, remark;
    double adj = 0, rate = 0, total = 0;
    int srNo = 0;
};
// The slot's lines (lv1), by serial.
std::vector<AdjustmentRow> slotAdjustmentLines(platform::Connection& c, const parking::Slot& slot);
// A page of the stored adjustment lines (LV2), by number and serial, after the line (number,
// serial) given (from the start when the number is empty).
std::vector<AdjustmentRow> storedAdjustmentLines(platform::Connection& c, const QString& afterNumber, int afterSrNo,
                                                 int limit);

struct AdjustmentSave {
    enum class Result {
        Saved,
        NothingToSave,  // a new adjustment without lines: the number stays free
        Removed,        // the reopened adjustment was removed meanwhile: nothing written
    } result = Result::NothingToSave;
    QString number;
};
// The adjustment being saved: where its lines wait, the stored adjustment reopened (empty for a
// new one), and its save token (posting/documentsave.h), made by the first attempt and emptied
// once the save is answered.
struct AdjustmentDocument {
    parking::Slot slot;
    QString reopened;
    QString saveToken;
};
// Saves the slot's lines through the document envelope: as a new adjustment (its number drawn and
// kept in the table of drawn numbers) or in place of the reopened adjustment's stored lines
// (locked first). One transaction; the stock moved by the lines; the slot is emptied.
AdjustmentSave saveAdjustment(platform::Connection& c, AdjustmentDocument& d);

// Deletes a stored adjustment (its lines and its drawn number) and moves its batches' stock back,
// in one transaction. False when it has no line (removed meanwhile, or never stored).
bool removeAdjustment(platform::Connection& c, const QString& number);

}  // namespace stock
