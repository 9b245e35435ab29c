#pragma once
// The batch-key rule of an entry line: which batch of its item the line belongs to, made from
// the parts the shop's rule (parameter BARGEN) names, and the batch's lot number (the barcode on
// its labels). One routine for every rule and every screen that keys batches; the rules and the
// screens' differences are rows of data.
#include <QString>
#include <vector>

#include "platform/db.h"

namespace documents {

// The entry row of a line that keys a batch (a purchase line, an opening-stock batch, a packed
// item, a received lot), texts as typed, numbers as the boxes' values.
struct LineEntry {
    QString icode, iname, barcode, bhno, tax, size, colour, style, brand, fit, mfg, exp;
    double qty = 0, free = 0, rate = 0, disc = 0, total = 0, srate = 0, mrp = 0, nrate = 0, lotDisc = 0;
};

enum class BatchRuleKind {
    Composed,     // the batch number is made of the rule's parts
    SingleBatch,  // one batch "*" per item
    LotNumber,    // the batch number is a lot number, typed or drawn
};
enum class BatchPart { ICode, MrpWhole, MrpCents, Size, Colour, Style, Expiry, BillNo, Supplier };

struct BatchRule {
    const char* name;  // as the parameter names it, upper case
    BatchRuleKind kind;
    std::vector<BatchPart> parts;
    bool updatesCompanyFit;   // an existing batch takes the line's brand and fit too
    bool blankBarcodeDraws;   // a blank stored extra barcode gives a drawn number (else it counts as none)
};
// The seven rules, in the order a parameter is compared with them.
const std::vector<BatchRule>& batchRules();
// The rule the parameter names (trimmed, upper-cased); nullptr for none.
const BatchRule* findBatchRule(const QString& parameter);
// The rule of one item: "SINGLE-BATCH" for an item sold by weight, else the parameter's.
const BatchRule* ruleForItem(platform::Connection& c, const QString& icode, const QString& parameter);

// What tells the screens that key batches apart (the purchase line, the opening stock). Under
// every rule and for every member a new batch may take a barcode of its item (the item's own, an
// EAN-8 or EAN-13, or an extra one): shared by that item's batches, never by another item's; a
// number of the drawn shape ("9" and seven digits) that a batch holds already gives way.
struct BatchMember {
    const char* name;
    bool composeEveryLine;   // the batch number is composed at every line (else only when none is typed)
    bool extraBarcodes;      // a barcode typed on the line is first looked up among the item's extra barcodes
    bool billColumns;        // writes the bill's series, number and fit, and the colour on update
    bool openingQuantity;    // writes the line's quantity as the batch's opening quantity, also on update,
                             // and the brand on update under every rule
    bool numberAsGiven = false;  // no rule: the batch number is the line's, trimmed
    bool sizeStyleOnUpdate = true;  // an existing batch takes the line's size and style
    bool documentNumber = false;    // writes the document's series (on a new batch) and number (always)
    // The line's barcode is the lot number of a new batch, which takes the line's fit too; a batch
    // of the item with that number is taken as it stands. The caller has found, under the lot
    // numbers' lock, that no batch holds the barcode.
    bool lotAsGiven = false;
    // The document's series and number go onto a new batch only; an existing one keeps its own.
    bool documentOnInsertOnly = false;
    // A new batch takes the line's barcode as its lot number when one is given (a sheet row's
    // lot), ahead of the item's own.
    bool lotFromLine = false;
};
namespace batchmembers {
extern const BatchMember kPurchase;      // a purchase line (frmPurchase)
extern const BatchMember kOpeningStock;  // an opening-stock batch (frmStockEntry)
extern const BatchMember kPackedItem;    // the packed item of a stock conversion (frmStockConversion)
extern const BatchMember kTransferIn;    // a lot received from a branch that no batch holds (frmStockInwordfromBranch)
extern const BatchMember kProformaPurchase;  // a proforma purchase line (frmPerformaPurchase)
}  // namespace batchmembers

// The bill the line is entered on, as the batch rule reads it.
struct BatchContext {
    QString series;
    QString billNo;    // the number the screen shows (the rules with the bill number take it)
    QString acNo;      // the supplier (the opening stock: the purchase code typed), the batch's PCode
    QString itemSTax;  // the batch's sale tax code
};

// The batch number a composed rule makes of the line.
QString composeBatchNo(const BatchRule& rule, const LineEntry& line, const BatchContext& ctx);

enum class BatchStatus {
    Ok,
    UnknownRule,     // "INVALID ENTRY  !!"
    BatchNoTooLong,  // longer than the 50 characters of Bhno
    NoLotNumber,     // "INVALID ENTRY  !!"
};
struct BatchResult {
    BatchStatus status = BatchStatus::Ok;
    QString bhno;             // the line's batch number
    QString lotNo;            // the line's lot number
    bool created = false;     // a new BATCH row was made
    bool newBarcode = false;  // a batch without a lot number was given one: its labels must be printed again
};

// Finds, updates or makes the line's batch, in one short transaction under the lot-number lock
// (a savepoint inside the caller's transaction), so that two counters making the same batch get
// one batch and never share a drawn lot number. The batch number is settled once, trimmed, and
// the lookup, the lot number and the write act on that one batch. A batch holds no stock of its
// own making: its current quantity follows only from its opening quantity and the stored lines.
BatchResult makeBatch(platform::Connection& c, const QString& ruleParameter, const LineEntry& line,
                      const BatchContext& ctx, const BatchMember& member = batchmembers::kPurchase);

// The lowest thirteen-digit code from "9000000000001" upward that no batch holds as its lot number.
QString BARCODEGEN13(platform::Connection& c);

inline const QString kNewBarcodeMessage =
    QStringLiteral("New Barcode Generated this product !! Please Re-Print Barcode ,  ");
constexpr int kBhnoWidth = 50;  // the width of BATCH.Bhno
inline const QString kInvalidEntryMessage = QStringLiteral("INVALID ENTRY  !!");
inline const QString kBatchNoTooLongMessage = QStringLiteral("Batch No. is longer than 50 characters !!");

}  // namespace documents
