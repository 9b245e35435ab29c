#pragma once
// Return and replacement lines inside a purchase bill ("Purchase Return / Replacement"): "R"
// lines parked in the bill's own slot beside its purchase lines, saved with the bill. Their
// rounded net is what the bill deducts.
#include <QString>
#include <optional>
#include <vector>

#include "documents/lines.h"
#include "platform/db.h"
#include "posting/stock.h"
#include "purchases/entry.h"

namespace purchases {

// The panel's entry row with the bill's shared product-detail boxes, numbers as the boxes read.
struct BillReturnLine {
    QString icode, iname, bhno, tax, lotNo, size, colour, mfg, exp;
    double qty = 0, free = 0, rate = 0, disc = 0, mrp = 0, lotDisc = 0;
};

// What the panel reads of the bill.
struct BillReturnContext {
    Slot slot;          // the bill's working slot
    BillRef recalled;   // the stored bill (empty for a new one)
    QString billNo;     // the number box
    QString series;
    QString acNo, acName;
    double discRate = 0;  // the bill's "Disc @"
    int negative = 0;
};

enum class BillReturnCheck {
    Ok,
    NoBill,      // "Invalid Bill No. !!", then the bill's Refresh
    NoParty,     // "Invalid Party Code !!"
    NoItemCode,  // "Invalid Item Code !!"
    NoItemName,  // "Invalid Item Name !!"
    BadMrp,      // "Invalid MRP !!", the product detail shown
    BadQty,      // "Invalid Qty !!"
    NoSuchBatch, // "Invalid Batch !!"
    ShortStock,  // the shortage message
    LineGone,    // the line taken back is no longer in the slot
};

struct BillReturnOutcome {
    BillReturnCheck check = BillReturnCheck::Ok;
    bool zeroRate = false;            // "Invalid Rate !!": a warning, the line is written
    std::optional<double> available;  // the stock of a shortage
    double total = 0;                 // quantity x rate (txtRTotal)
    double netRate = 0;               // the net rate (txtNRate)
    QString size, colour;             // "NILL" for an empty size or colour
    int srNo = 0;
};
// The slot's return lines but the one of serial `leaveOut` (0: none), as the stock check counts
// them beside a line being added; the purchase bill's panel and the purchase return both.
std::vector<documents::BillLine> otherReturnLines(platform::Connection& c, const Slot& slot, int leaveOut);

// The Add's checks in order, then the "R" line into the bill's slot: a new line (`editSrNo` 0)
// under the next number of the slot's return lines, or the line taken back rewritten whole.
BillReturnOutcome addBillReturnLine(platform::Connection& c, const BillReturnContext& b, BillReturnLine line,
                                    int editSrNo = 0);
bool removeBillReturnLine(platform::Connection& c, const Slot& slot, int srNo);

// The panel's totals over the slot's return lines.
struct BillReturnTotalsLine {
    double total = 0, disc = 0, qty = 0;
    bool hasTax = false, onMrp = false, onDiscount = false, onInclusive = false;
    double taxRate = 0, stax = 0;
    std::optional<double> mrp;  // the batch's MRP
};
struct BillReturnTotals {
    bool hasLines = false;
    double sTotal = 0, discount = 0, vat = 0, net = 0;  // net rounded, halves to the even neighbour
};
BillReturnTotals computeBillReturnTotals(const std::vector<BillReturnTotalsLine>& lines, double discRate);
std::vector<BillReturnTotalsLine> billReturnTotalsLines(platform::Connection& c, const Slot& slot);
BillReturnTotals billReturnTotals(platform::Connection& c, const Slot& slot, double discRate);

// Under Negative 1, the first batch the slot's return lines take below nothing, counting the
// bill's own purchase lines of it (parked, in place of the stored ones) and what the stored
// bill's return lines took; its message, or nothing.
std::optional<QString> shortReturnBatch(platform::Connection& c, const Slot& slot, const BillRef& recalled);
// The shortage message of a batch the return lines take below nothing.
QString shortStockText(const modTime::ShortBatch& batch);

}  // namespace purchases
