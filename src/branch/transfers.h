#pragma once
// Branch stock transfers: stock received from a branch or store (kind "X",
// frmStockInwordfromBranch) and stock sent to one (kind "Y", frmstockoutwordtoBranch). An entry
// has no header: it is its lines, each naming the other store in Godown. While it is entered its
// lines wait in this counter's slot of the work table ("XN"/"YN" for a new entry, "XB"/"YB" for
// the working copy of a stored one), a scan of a lot already there adding to its line; only the
// save (transfersave.h) numbers them and stores them with their stock.
//
// The two entries are twins: each routine is written once, and what tells them apart is a row of
// TransferTwin.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/parking.h"
#include "documents/kinds.h"
#include "documents/lookups.h"
#include "platform/db.h"
#include "platform/listrows.h"

namespace branch {

// How the inward and the outward entry differ.
struct TransferTwin {
    const documents::Kind& (*document)();
    const char* form;           // the entry form's name
    const char* caption;
    const char* storeLabel;     // the label of the store field
    bool inward;                // a lot no batch holds gets a batch at the save; a lot of another product is refused
    const char* stockColumn;    // the line column that carries its quantity (the other one holds 0)
    const char* otherColumn;
    int listWidths[10];         // twips of the list's columns 1 to 10; -1 keeps the designed width
    const char* registerForm;   // the daily register of the kind
    const char* registerCaption;

    const documents::Kind& kind() const { return document(); }
    // The kind letter: Rec_Type, SR and ACType of its lines, the prefix of its numbers.
    QString letter() const { return document().lines.kinds.front(); }
    // This counter's slot of a new entry or of a stored entry's working copy.
    parking::Slot slot(const QString& counter, bool recalled) const { return document().slot(counter, recalled); }
};
const TransferTwin& inward();
const TransferTwin& outward();

// The refusal of an inward lot whose batch belongs to another product: its first line, as the
// head-office exchange refuses such a lot too; then the batch's item code, name and number.
inline const QString kLotOfOtherProduct = QStringLiteral("INVALID BARCODE !! BARCODE EXIST FOR OTHER PRODUCT ");
struct LotHolder {
    QString icode, iname, bhno;
};
QString lotOfOtherProductText(const LotHolder& h);
// The batch that holds `lot` when it is of another item code and another batch number than the
// line's (the first batch of the lot that the engine returns); nothing when the lot is free or
// the line's own.
std::optional<LotHolder> lotOfOtherProduct(platform::Connection& c, const QString& lot, const QString& icode,
                                           const QString& bhno);

// The next entry number of the twin's kind, provisional: the save draws its own.
QString nextEntryNumber(platform::Connection& c, const TransferTwin& t);

// The item row of the entry form as the capture fills it and the Add reads it: box texts, and
// the captured batch's rates and party code.
struct ItemRow {
    QString barcode, icode, iname, bhno, size, colour, brand, style, fit, unit, tax, mfg, exp;
    QString qty, rate, total, mrp;
    double batchNRate = 0, batchSRate = 0;
    QString batchPCode;
};

// A barcode read off the box: a weighing-scale label, or else a lot number.
struct Captured {
    enum class Result {
        Nothing,     // blank; or a label whose code names no product, or whose product has no batch
        Filled,      // `row` filled: its line is to be added
        UnknownLot,  // "Invalid Barcode !!"
    } result = Result::Nothing;
    ItemRow row;
    // What the road leaves as the box has it: the scale road keeps the unit; a batch date that is
    // no date keeps the box's.
    bool setsUnit = false, setsMfg = false, setsExp = false;
};
// The capture of the text left in the barcode box. The scale road: the label's product and its
// first batch, the product's sale rate, the weight as the quantity (grams after "KGS"), the
// batch's lot in place of the label. The lot road: the lot's first batch with its product, the
// batch's purchase rate above 0 or else the product's, quantity 1. Each capture takes all three
// batch values from its own batch. Throws std::runtime_error for a value the row requires that
// the rows hold as Null (the batch's name, code, number or tax code, the rate to take).
Captured captureBarcode(platform::Connection& c, const QString& text, const documents::ScaleSettings& scale);

// The line amount of a quantity and a rate as the boxes hold them, as plain number text.
QString lineAmount(const QString& qty, const QString& rate);

// Whether the store field names a store: a code of GND, or the recalled entry's own store.
bool validStore(platform::Connection& c, const QString& store, const QString& recalledStore);

// The Add: the store, the product, the lot, in that order; then the lot's line of the slot takes
// the quantity, or a new line is parked.
enum class AddCheck {
    Ok,
    Store,              // "Invalid Store / Branch !!" (txtFrom)
    Product,            // "Invalid Product !!" (txtBarcode)
    UnknownLot,         // outward: "Invalid Barcode !!" (txtBarcode)
    LotOfOtherProduct,  // inward: the four lines (txtBarcode)
};
struct AddOutcome {
    AddCheck check = AddCheck::Ok;
    LotHolder holder;  // LotOfOtherProduct: the batch that holds the lot
    bool merged = false;
    QString total;     // the line's amount after the Add (the merged quantity times the rate)
};
// A recalled entry's own store (`recalledStore`, the head office's "MAIN" say) stays valid for it
// though no store of this shop has that code.
AddOutcome addTransferLine(platform::Connection& c, const TransferTwin& t, const parking::Slot& slot, const QString& store,
                           const QString& dateText, const ItemRow& row, const QString& recalledStore = {});

// The list of the entry's lines (lv1) and its totals.
struct EntryLine {
    qint64 id = 0;       // its row key in the slot
    QStringList cells;   // the 19 captioned columns
};
struct EntryList {
    std::vector<EntryLine> lines;
    QString totalQty, totalAmount;  // plain number text; empty for an entry without lines
};
EntryList entryLines(platform::Connection& c, const TransferTwin& t, const parking::Slot& slot);
// The same lines as the list draws them: the rows as fetched (each row's key its line's id), the
// texts made as they are shown.
struct EntryRows {
    platform::ListRows rows;
    QString totalQty, totalAmount;
};
EntryRows entryRows(platform::Connection& c, const TransferTwin& t, const parking::Slot& slot);
// The list's column captions, 1 to 19.
const QStringList& entryListCaptions();

// "Qty (+ )" and "Qty ( - )" on the line `id` of the slot: the quantity one up or down (never
// below 1), the amount the rate times it, the twin's stock column the quantity. The new amount,
// or nothing when the line is not there or stays as it is.
enum class QtyStep { Up, Down };
std::optional<double> stepQuantity(platform::Connection& c, const TransferTwin& t, const parking::Slot& slot, qint64 id,
                                   QtyStep step);

// A stored entry of the twin's kind copied into the recalled slot for a change (the slot emptied
// first), with the store and the date its lines hold. Nothing (and the slot left as it was) when
// no line of the kind has that number.
struct RecalledEntry {
    QString store;
    QDate date;
    int lines = 0;
};
std::optional<RecalledEntry> recallEntry(platform::Connection& c, const TransferTwin& t, const parking::Slot& recalledSlot,
                                         const QString& number);

}  // namespace branch
