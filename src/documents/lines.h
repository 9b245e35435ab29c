#pragma once
// The lines of the documents: the line as the sale screens, the returns and the proforma hold it,
// the checks of the entry row, the one stock rule every document's lines take their batch's stock
// by (the purchase returns too), and the merge, modify and remove of lines (in frmSale1's grids or
// in this counter's parked slot).
#include <QSqlRecord>
#include <QString>
#include <optional>
#include <vector>

#include "core/parking.h"
#include "platform/db.h"
#include "platform/gridlayout.h"
#include "platform/rows.h"

namespace documents {

// Kinds of line, as stored in Rec_Type.
inline const QString kSaleLine = QStringLiteral("S");
inline const QString kReturnLine = QStringLiteral("L");

// One bill line, as the grids, the parked slot and SLD carry it.
struct BillLine {
    qint64 id = 0;  // row key in the parked slot (0: not stored)
    QString recType = kSaleLine;
    int srNo = 0;
    QString iCode, iName, bhNo;
    double rate = 0, qty = 0, free = 0, mrp = 0, disc = 0, total = 0;
    QString tax, extra;
    double netSRate = 0, netPRate = 0, netSAmt = 0, netPAmt = 0, iRate = 0, iTotal = 0;
    QString lotNo;
    double iDisc = 0;
    QString sSize, colour, mfg, exp, remark;
    double stkIn = 0, stkOut = 0;
    QString acType;
    // The order line a sale line was imported from (its row key, 0: none) and that order's number.
    qint64 poid = 0;
    QString poNo;
    bool imported() const { return poid != 0; }
};

// What a look-up puts into the entry row.
struct EntryFill {
    QString iCode, iName, bhNo;
    double rate = 0, mrp = 0, nRate = 0, pnRate = 0;
    QString tax, lotNo, sSize, colour, mfg, exp;
    std::optional<double> qty;  // set by a scale label or a direct lot/batch pick
    bool addNow = false;        // the look-up completes the line by itself
};

// ---- The stock rule (one routine for both screens) ----------------------------------------------

// What the bill being built already holds beside the entry row.
struct StockContext {
    // The recalled saved bill whose lines the entry changes (empty for a new bill): its stored
    // lines of a batch were taken off the batch's stock and come back to it.
    QString savedBillNo, savedSeries;
    // The saved document's lines carry no series (a proforma's): its lines of the number count whatever their Sr.
    bool anySeries = false;
    // The bill's other lines (grid rows or the slot's lines), the line being changed left out.
    std::vector<BillLine> otherLines;
    // The kind of the document's lines that take stock (Rec_Type): the saved document's lines of
    // it give their batch back, the other lines of it take from it. A sale counts its sale lines,
    // a purchase return its "R" lines, a proforma its "M" lines.
    QString lineKind = kSaleLine;
    // Stock the document brings into the batch before it is saved (a purchase bill's own parked
    // purchase lines, for a return on the same bill); the caller works it out for the batch.
    double incoming = 0;
};
struct StockAnswer {
    bool enough = false;
    double available = 0;  // the figure "Current Qty :" shows
};
// CheckStk: available = the batch's CurQty + what the saved bill's lines of the context's kind
// take of it + what the document brings in − what the bill's other lines of that kind take of it. An empty batch takes the item's first batch (and hands it back).
// No such batch: not enough, available 0.
StockAnswer CheckStk(platform::Connection& c, const QString& iCode, QString& bhNo, double qty, const StockContext& ctx);
// What the lines of `kind` take of one batch (quantity and free).
double batchTake(const std::vector<BillLine>& lines, const QString& iCode, const QString& bhNo,
                 const QString& kind = kSaleLine);

// One batch as a document entered in a slot meets it, for the checks made while its lines are
// entered (the stock moves only when the document is saved).
struct SlotBatch {
    parking::Slot slot;
    QString kind;  // the Rec_Type of the document's lines on the batch
    QString icode, bhno;
    // The stored document whose lines the slot's stand in for (empty: a new document), and its
    // series (empty: the number alone finds its lines).
    QString storedNumber, storedSeries;
    qint64 except = 0;  // a parked line left out (its row key; 0: none): the line being changed
};
// What the slot's lines of the kind hold on the batch (Qnty + Free) less what the stored
// document's lines of that kind held, which the batch's stock already counts.
double slotChange(platform::Connection& c, const SlotBatch& b);
// The batch's stock (its first row's CurQty; 0 when there is none).
double batchStock(platform::Connection& c, const QString& icode, const QString& bhno);

// ---- The entry row and the Add -----------------------------------------------------------------

// The entry row as the screen holds it, numbers read from their boxes.
struct EntryRow {
    bool dateValid = true;
    bool isReturn = false;
    QString iCode, iName, bhNo;
    double qty = 0, free = 0, rate = 0, disc = 0;
    double billDisc = 0;  // txtDiscRate
    double pnRate = 0;    // txtPNRate
    QString extra;        // the remark
    QString taxCode, lotNo, sSize, colour, mfg, exp;
    QString remark;       // the line's own remark (REMARK), where the screen has one
};

// UnknownTax: the line's tax code names no tax (unknownTaxCodeMessage of PreparedLine::taxCode).
enum class AddCheck { Ok, BadDate, NoItem, BadTax, NoStockBatch, BadQty, ShortStock, AskBatch, BadBatch, UnknownTax };

// How the two screens' Adds differ (a row of data per screen).
struct AddRules {
    bool checkTaxCode = false;      // the tax code must be a sale tax code ("Invalid tax Code !!")
    bool blankBatchNeedsStock = false;  // a blank batch takes the first batch with stock, none refuses
    bool roundNetRate = false;      // the net sale rate is worked in two decimals
    // The sale return: the quantity is checked before the batch; an empty batch asks for the
    // batch list (AskBatch) and a batch the item does not have is refused (BadBatch).
    bool batchChosen = false;
    bool netOfAnyTax = false;       // IRate net of the Stax of any TAX row, IDisc that Stax
    bool remarkAsTyped = false;     // Extra1 keeps the remark's text
    bool batchLotAndSeries = false; // LotNo and AcType are the batch's barcode and series
    // The touch counter: the rate is the item's master SRate whatever was typed, no stock check
    // at the entry (the save checks), IRate, ITotal, IDisc and Extra1 stay 0, and an item without
    // batches takes empty batch fields (not "*").
    bool touchLine = false;
    // The sale order: its lines are of kind "O" and move no stock (no stock check at the entry),
    // and the line's remark is written.
    bool orderLine = false;
};
inline constexpr AddRules kSale2Add{false, false, false};
inline constexpr AddRules kTouchAdd{false, false, false, false, false, false, false, true};
inline constexpr AddRules kSale1Add{true, true, true};
inline constexpr AddRules kSaleReturnAdd{false, false, false, true, true, true, true};
inline constexpr AddRules kSaleOrderAdd{.orderLine = true};
struct PreparedLine {
    AddCheck outcome = AddCheck::Ok;
    bool zeroRate = false;     // "Zero Rate !!": shown, the line is still added
    double available = 0;      // the stock figure of a ShortStock refusal
    QString bhNo;              // the batch after the default (written back to the batch box)
    std::optional<double> pnRate;  // the batch's net rate, when the batch was found
    double nRate = 0;          // the net sale rate (txtNRate)
    double total = 0;          // quantity × rate (txtTotal)
    BillLine line;             // the line to write (srNo and id are the caller's)
    QString extraTyped;        // the remark as typed: a merge or an edit stores it so
    QString taxCode;           // the row's tax code
};
// Every check of the Add, in order, and the line's values. `negative` is the Negative setting;
// the stock rule runs for sale lines only then.
PreparedLine prepareLine(platform::Connection& c, const EntryRow& row, int negative, const StockContext& ctx,
                         const AddRules& rules = kSale2Add);

// The line key of a merge: item, batch, size, colour, kind and rate (the keyboard screens), or
// item and batch of a sale line (the touch counter: its rate is always the master's). A line
// imported from an order is never merged (its quantity is what it takes of that order line).
enum class MergeKey { Full, ItemAndBatch };
bool sameLineKey(const BillLine& a, const BillLine& b, MergeKey key = MergeKey::Full);
// The entry merged into a stored line: quantities add up, the entry's free quantity replaces the
// stored one, and the amounts follow the merged quantity. With MergeKey::ItemAndBatch (the touch
// counter) the stored line keeps its rate and everything else, and takes the entry's quantity
// besides its own, its amounts following.
BillLine mergedLine(const BillLine& stored, const BillLine& entry, MergeKey key = MergeKey::Full);
// The line at another quantity: every value that follows the quantity is figured again (its
// total at its rate, the stock it takes with its free quantity, its net sale, net purchase and
// inclusive amounts), whichever way the quantity changed.
BillLine atQuantity(BillLine line, double qty);
// Those values of a line as columns, with its rate, for a write over a parked line that changes
// its quantity (or its rate).
platform::Row quantityColumns(const BillLine& line);

// ---- Grid layout of frmSale1 (MSGRID, MsGrid2) -------------------------------------------------

// The grids' 30 columns: the captions of 0..24, the widths (twips) of 0..9, the alignment of 0..3.
inline constexpr int kGridColumns = 30;
enum GridCol : int {
    gcSr, gcICode, gcIName, gcBHNo, gcRate, gcQty, gcFree, gcMRP, gcDisc, gcTotal, gcTax, gcExtra, gcNetSRate,
    gcNetPRate, gcNetSAmt, gcNetPAmt, gcIRate, gcITotal, gcLotNo, gcIDisc, gcBatch, gcSize, gcColour, gcMfg, gcExp,
    // Hidden: the order line an imported line names, and its order's reference.
    gcPOID, gcPONO,
};
// The platform's column description: heading, width in twips (-1 the grid's default), flex code.
using GridColumn = platform::GridColumn;
const std::vector<GridColumn>& saleGridColumns();

// The cells of a grid row for a line, columns 0..gcPONO (the Sr cell is the row's index).
std::vector<QString> gridCells(const BillLine& line, int row);
// A line from the cells of a grid row (columns 0..gcPONO).
BillLine lineFromCells(const std::vector<QString>& cells);

// ---- A line as the tables store it (SLD, and the counter's parked slots) ----------------------

// The line's columns by name, as parked and stored.
platform::Row lineColumns(const BillLine& line);
BillLine lineFromRecord(const QSqlRecord& r);
// The slot's lines of one kind, in line-number order (then as added).
std::vector<BillLine> slotBillLines(platform::Connection& c, const parking::Slot& key, const QString& recType);
// The slot's line with that row key, as slotBillLines reads it; none when the slot has no such line.
std::optional<BillLine> slotBillLine(platform::Connection& c, const parking::Slot& key, qint64 id);
// The slot's lines of one kind once the line with row key `writtenId` was written: `before` holds
// them as read before the write (the written one left out, or as it was), and only the written
// line is read back, into its place. The kind is read whole again when that place is not certain
// (a line without a serial number, or one of another kind).
std::vector<BillLine> linesAfterWrite(platform::Connection& c, const parking::Slot& key, const QString& recType,
                                      std::vector<BillLine> before, qint64 writtenId);

// Numbers as the screens write them: at most 15 significant digits, no grouping, no trailing
// zeros.
QString numberText(double v);
// The leading number of a box or cell text, 0 when it has none.
double leadingNumber(const QString& text);

}  // namespace documents
