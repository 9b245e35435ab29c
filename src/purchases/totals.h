#pragma once
// The figures of a purchase bill: the line's total, net rate and margin while it is entered, the
// bill totals over its lines, and the open amount of a credit purchase return that a bill may
// deduct (the debit note).
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db.h"
#include "purchases/entry.h"

namespace purchases {

// ---- The line being entered ----
struct MarginInput {
    double qty = 0, free = 0, rate = 0, disc = 0, srate = 0;
    double markup = 0;  // the mark-up setting in percent (0 or less: none)
    double lineMrp = 0; // the MRP typed for the line (taxes on MRP while its batch is new)
    QString taxCode, icode, bhno;
};
struct LineMargin {
    bool computed = false;          // quantity and free quantity add up to more than 0
    double total = 0;               // quantity x rate
    std::optional<double> srate;    // the marked-up sale rate, when a mark-up is set
    double nrate = 0;               // net purchase rate per unit
    QString marginText;             // "Margin :" and the margin in money
    std::optional<QString> percentText;  // "Margin % :" and the percent, when the sale rate is above 0
};
// The tax code applies whether the line's batch is stored or not; tax on MRP takes the stored
// batch's MRP, or the line's own while its batch is new.
LineMargin computeLineMargin(platform::Connection& c, const MarginInput& in);

// ---- The bill ----
// One line as the totals read it, with its tax code's figures and its batch's MRP.
struct TotalsLine {
    QVariant id;  // the stored line's ID, when read from a table
    double total = 0, disc = 0, lotDisc = 0, qty = 0, free = 0;
    double mrp = 0;  // the stored batch's MRP, or the line's while its batch is new
    bool hasTax = false;
    double taxRate = 0, stax = 0;
    bool onMrp = false, onInclusive = false;
};
struct TotalsOptions {
    double discRate = 0, other = 0, freight = 0, packing = 0, debitNote = 0;
    bool billDiscountInDiscount = true;  // the bill discount joins the discount figure
};
struct BillTotals {
    bool hasLines = false;  // the total box stays empty without lines
    double sAmt = 0, taxAmt = 0, discAmt = 0, incDiscount = 0;
    double amount = 0;      // unrounded
    double bamt = 0;        // rounded to whole units, a half to the even neighbour
    double quantity = 0;    // quantity plus free quantity
};
BillTotals computeBillTotals(const std::vector<TotalsLine>& lines, const TotalsOptions& o);

// The one tax rule of a purchase line, the one the bill total sums: the taxable value (after the
// line's discount, its lot discount, the inclusive part and the bill discount per cent; MRP x
// quantity on MRP), its tax and the inclusive part it holds. None for a line without a tax row.
struct LineTax {
    double value = 0, tax = 0, inclusive = 0;
};
std::optional<LineTax> lineTax(const TotalsLine& l, double discRate);

// The purchase lines of a slot, or of a stored bill, with their tax codes and batches, in one statement.
std::vector<TotalsLine> slotTotalsLines(platform::Connection& c, const Slot& slot);
std::vector<TotalsLine> billTotalsLines(platform::Connection& c, const BillRef& bill);

// ---- Debit note ----
// The credit returns of the supplier with an amount still open, leaving out what the bill being
// edited (`editing`, empty for a new bill) deducts itself.
QStringList debitNotes(platform::Connection& c, const QString& acNo, const BillRef& editing);
// The open amount of one credit return of the supplier; nothing when it is no such return.
std::optional<double> debitNoteOpen(platform::Connection& c, const QString& acNo, const QString& noteNo,
                                    const BillRef& editing);

// A number as the screen's boxes take it: plain decimal text of the unrounded value.
QString plainNumber(double v);

}  // namespace purchases
