#pragma once
// The stock conversion: one packed item made from others. A conversion is the SLD rows of its
// number ("PKT" and five digits): one inward row "K" for the packed item and one outward row
// "M" per consumed line. The consumed lines wait in this counter's slot "KV" of the work table
// until the save moves them; the packed item's batch is made or found through the batch rule's
// packed member; the stock of every batch the conversion touches is moved by its lines.
#include <QString>
#include <optional>
#include <vector>

#include "core/parking.h"
#include "documents/kinds.h"
#include "platform/db.h"

namespace stock {

// The conversion's row of the documents' table names its slot and its line kinds.
inline const QString kConversionSlot = documents::stockConversion().newSlots.front();
inline const QString kPackedLine = documents::stockConversion().lines.kinds.at(0);
inline const QString kConsumedLine = documents::stockConversion().lines.kinds.at(1);

// The next conversion number, provisional: the save draws its own.
QString nextConversionNumber(platform::Connection& c);

// A consumed line as the entry strip holds it.
struct ConsumedLine {
    QString icode, iname, bhno, lotNo, size, colour, mfg, exp;
    double perUnit = 0;  // pieces per packed unit
    double rate = 0, mrp = 0;
};

// What the strip's Add is told, in the order it is checked.
enum class ConsumedCheck {
    Ok,
    PackedProduct,  // "Invalid Product !! " (txtFIName)
    PackedQty,      // "Invalid Qty !!" (txtFQty)
    Product,        // "Invalid Product !! " (aIName)
    Batch,          // "Invalid Batch !!" (aBHNo)
    SameItem,       // "INVALID ITEM CODE !!" (aIName)
    Stock,          // "INVALID QTY  !!  CURRENT STOCK " and the stock left (txtQty)
    Qty,            // "INVALID QTY !!" (txtQty)
};
struct ConsumedOutcome {
    ConsumedCheck check = ConsumedCheck::Ok;
    double stockLeft = 0;  // the batch's stock less this slot's other lines of it
};
// Checks a consumed line for `packedQty` units of the packed item (name and code as the boxes
// hold them). The stock test compares the line's whole quantity (per unit x packed quantity) with
// the batch's stock less what this slot's other lines (all but `replacing`) take of it.
ConsumedOutcome checkConsumedLine(platform::Connection& c, const parking::Slot& slot, const QString& packedName,
                                  const QString& packedCode, double packedQty, const ConsumedLine& line,
                                  qint64 replacing = 0);

// The batch's stock less what the slot's lines (all but `except`) take of it.
double stockLeftForSlot(platform::Connection& c, const parking::Slot& slot, const QString& icode, const QString& bhno,
                        qint64 except = 0);

// Parks the line for `packedQty` units (a new line at the end, or over the line `replacing`).
// Returns the line's row key.
qint64 parkConsumedLine(platform::Connection& c, const parking::Slot& slot, const ConsumedLine& line, double packedQty,
                        qint64 replacing = 0);

// One row of the consumed grid, as the slot holds it.
struct ConsumedRow {
    qint64 id = 0;
    ConsumedLine line;
    double amountPerUnit = 0, totalQty = 0, totalValue = 0;
};
std::vector<ConsumedRow> consumedLines(platform::Connection& c, const parking::Slot& slot);
// The slot's totals for a new packed quantity, in one statement.
void scaleSlotByQty(platform::Connection& c, const parking::Slot& slot, double packedQty);
// The packed unit's cost: the sum of the lines' amounts per unit.
double packedRate(platform::Connection& c, const parking::Slot& slot);

// The packed item's boxes.
struct PackedEntry {
    QString vdate;  // the date box's text
    QString icode, iname, bhno, exp, remark;
    double qty = 0, mrp = 0, srate = 0, prate = 0;
    // The conversion's save token (posting/documentsave.h), made by the first attempt of its save
    // and emptied once the save is answered.
    QString saveToken{};
};

// The save's checks, in order.
enum class ConversionCheck {
    Ok,
    Batch,     // "Invalid Batch !!" (txtFBhno)
    Mrp,       // "Invalid MRP !!" (txtFMRP)
    SaleRate,  // "Invalid SALE RATE !!" (txtFSRATE)
    CostRate,  // "Invalid COST RATE !!" (txtFPRate)
    Product,   // "Invalid Product !! " (txtFIName): no product of that name, or of another code
    Qty,       // "Invalid Qty !!" (txtFQty)
    Date,      // "Invalid Date !!" (txtVdate)
    Stock,     // a consumed batch no longer holds its lines: "INVALID QTY  !!  CURRENT STOCK " and its stock
};
ConversionCheck checkConversion(platform::Connection& c, const PackedEntry& e);

struct ConversionSave {
    ConversionCheck check = ConversionCheck::Ok;
    bool saved = false;
    QString number;           // the number drawn
    QString lotNo;            // the packed batch's barcode
    bool newBarcode = false;  // an existing batch without a barcode was given one: its labels are printed again
    // The consumed batch whose stock no longer covers the lines (another counter sold from it meanwhile).
    QString shortItem, shortBatch;
    double shortStock = 0;
};
// Checks, then one transaction through the document envelope: the consumed batches' stock tested
// again, the number drawn (and kept in the table of drawn numbers), the packed batch made or
// found, the packed row and the slot's lines (SRNO 1..n in grid order) written, and the stock of
// every batch touched moved by them, with its item.
ConversionSave saveConversion(platform::Connection& c, const parking::Slot& slot, PackedEntry& e);

// A packed row of the list of packings.
struct PackingRow {
    qint64 id = 0;
    QString number, vdate, icode, iname, bhno, lotNo;
    double qty = 0, rate = 0, total = 0, mrp = 0;
};
// The packings dated `from` to `upto`, both included, in number order.
std::vector<PackingRow> packingList(platform::Connection& c, const QDate& from, const QDate& upto);
// Deletes a conversion's rows (and its drawn number) and moves its batches' stock back, in one
// transaction. False when no row has that number.
bool deleteConversion(platform::Connection& c, const QString& number);

}  // namespace stock
