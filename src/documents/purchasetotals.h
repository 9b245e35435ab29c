#pragma once
// The figures of a purchase's lines: the one tax rule of a purchase line, the purchase bill's
// totals over its lines (read from a counter's slot or from a stored bill), and the purchase
// return's totals with each line's net and tax values. The purchase screen, the purchase booked
// from a sale and the filling of stored lines' tax figures all take them from here.
#include <optional>
#include <vector>

#include "core/parking.h"
#include "platform/db.h"

namespace documents {

// ---- The purchase bill ----
// One line as the totals read it, with its tax code's figures and its batch's MRP.
struct PurchaseTotalsLine {
    QVariant id;  // the stored line's ID, when read from a table
    double total = 0, disc = 0, lotDisc = 0, qty = 0, free = 0;
    double mrp = 0;  // the stored batch's MRP, or the line's while its batch is new
    bool hasTax = false;
    double taxRate = 0, stax = 0;
    bool onMrp = false, onInclusive = false;
};
struct PurchaseTotalsOptions {
    double discRate = 0, other = 0, freight = 0, packing = 0, debitNote = 0;
    bool billDiscountInDiscount = true;  // the bill discount joins the discount figure
};
struct PurchaseTotals {
    bool hasLines = false;  // the total box stays empty without lines
    double sAmt = 0, taxAmt = 0, discAmt = 0, incDiscount = 0;
    double amount = 0;      // unrounded
    double bamt = 0;        // rounded to whole units, a half to the even neighbour
    double quantity = 0;    // quantity plus free quantity
};
PurchaseTotals computePurchaseTotals(const std::vector<PurchaseTotalsLine>& lines, const PurchaseTotalsOptions& o);

// The one tax rule of a purchase line, the one the bill total sums: the taxable value (after the
// line's discount, its lot discount, the inclusive part and the bill discount per cent; MRP x
// quantity on MRP), its tax and the inclusive part it holds. None for a line without a tax row.
struct PurchaseLineTax {
    double value = 0, tax = 0, inclusive = 0;
};
std::optional<PurchaseLineTax> purchaseLineTax(const PurchaseTotalsLine& l, double discRate);

// The purchase lines ("P") of a slot, or of a stored bill, with their tax codes and batches, in
// one statement.
std::vector<PurchaseTotalsLine> purchaseSlotLines(platform::Connection& c, const parking::Slot& slot);
std::vector<PurchaseTotalsLine> purchaseBillLines(platform::Connection& c, const QString& series, const QString& billNo);

// ---- The purchase return ----
// One line as the totals read it.
struct PurchaseReturnLine {
    qint64 id = 0;
    double qty = 0, rate = 0, disc = 0, total = 0;
    bool hasTax = false, onMrp = false;
    double taxRate = 0;
    std::optional<double> mrp;  // the batch's MRP; nothing when the batch row is missing
};
struct PurchaseReturnLineValues {
    qint64 id = 0;
    double netPRate = 0, netPAmt = 0, taxValue = 0, taxAmt = 0;
};
struct PurchaseReturnTotals {
    double sAmt = 0, other = 0, bamt = 0;
    std::optional<double> taxAmt;  // empty box while no line has a tax row
    std::optional<double> nRate;   // the net rate of the last line
    std::vector<PurchaseReturnLineValues> lines;
};
PurchaseReturnTotals computePurchaseReturnTotals(const std::vector<PurchaseReturnLine>& lines, double discRate);

}  // namespace documents
