#pragma once
// The money totals of the open sale bill, the return lines' amount, and the net and tax values of
// each sale line: the one rule the sale screens, the sale return, the purchase return's line
// values and the tax figures of stored lines all take. The forms hand over what their boxes hold
// (as text) and write back every box of the answer; nothing is kept between runs.
//
// Amounts are carried from step to step through their plain number text (15 significant digits),
// as the boxes that hold them would, so that a total read back from its box and the same total
// computed again agree to the last digit.
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "core/parking.h"  // parking::Slot: this counter's slot of the work table of unsaved lines
#include "platform/db.h"

namespace documents {


// The tax rule of a tax code: its first TAX row.
struct TaxRule {
    bool onMrp = false;      // OnMrp read as a number is exactly 1
    bool inclusive = false;  // OnInclusive read as a number is exactly 1
    double stax = 0;         // per cent of an inclusive amount taken as its tax
    double taxRate = 0;
};
// Keyed by the upper-cased tax code (codes compare without regard to letter case).
using TaxRules = QHash<QString, TaxRule>;
TaxRules readTaxRules(platform::Connection& c);
const TaxRule* findTaxRule(const TaxRules& rules, const QString& code);

// One bill line as the totals see it.
struct TotalsLine {
    QVariant id;  // the stored line's ID (frmSale2); invalid for a grid row
    QString icode, bhno, taxCode;
    double qnty = 0, free = 0, rate = 0, total = 0, disc = 0, idisc = 0;
    std::optional<double> mrp;  // the batch's MRP; none when the batch row or its MRP is missing
    // The net and tax values the stored line holds (none when Null), so that a totals run
    // rewrites only the lines whose values change.
    std::optional<double> storedNetSRate, storedNetSAmt, storedTaxValue, storedTaxAmt;
};

// The lines of the slot, of one kind ("S" sale lines, "L" lines taken back), with their batch's
// MRP: one statement.
std::vector<TotalsLine> slotLines(platform::Connection& c, const parking::Slot& slot, const QString& recType);
// A row of frmSale1's grids from its cells (column 1 item, 3 batch, 4 rate, 5 quantity, 6 free,
// 8 discount, 9 amount, 10 tax code; missing cells read empty).
TotalsLine gridLine(const QStringList& cells);
// Reads the MRP of the batches of grid lines taxed on their MRP.
void attachBatchMrp(platform::Connection& c, std::vector<TotalsLine>& lines, const TaxRules& rules);

// The sale screens: frmSale1 (lines in its grids), frmSale2 and the touch counter frmTuch (lines
// in this counter's parked slots). The touch member takes an inclusive tax's part off the line
// before the bill discount (the keyboard screens after it), shows tax and discount with two
// decimals and reads the bill amount from them, and writes back the net rate and amount only.
// The sale order (frmSaleOrder) totals its slot's "O" lines on frmSale2's road, but takes an
// inclusive tax's part off the line before the bill discount (as the touch counter does) and
// sums its line and item discounts for the discount in money (frmSale1's division).
enum class SaleForm { Sale1, Sale2, Touch, SaleOrder };

// The bill-level boxes and form values the totals read.
struct BillInputs {
    QString discRate;   // txtDiscRate
    QString addCharge;  // txtAddCharge
    QString returnAmt;  // txtReturnAmt
    int roundf = 0;     // mRoundf: 1 rounds the bill amount to a whole number
    double defaultCash = 0;  // mDefaultCash: exactly 1 makes the cash box follow a new bill
    QString billMode;        // "NEW" or "EDIT"
};

// The net and tax values of one stored sale line.
struct LineValues {
    QVariant id;
    double netSRate = 0, netSAmt = 0;
    std::optional<double> taxValue, taxAmt;  // none for a line whose tax code has no rule
};

// Every box the totals write, as its text.
struct BillTotals {
    // frmTuch: sAmt txtTotal1, discAmt and taxAmt "#0.00", bAmt txtTOTALBILL "#0.00".
    QString sAmt, discAmt, taxAmt, incDiscount, bAmt, nRate;
    QString tItems;                 // frmSale1 only
    std::optional<QString> cashAmt;  // set when the cash box follows the bill amount
    double roundOff = 0;            // mRoundOff
    double lineDiscTotal = 0;       // frmSale1, frmTuch and frmSaleOrder: mLineDiscTotal
    std::vector<LineValues> lines;  // frmSale2, frmTuch, frmSaleOrder: what the run writes to the slot's lines
};

// The figures alone (no database): the lines with their batches' MRP, the tax rules, the boxes.
// Throws std::runtime_error for a line taxed on its MRP whose batch or MRP is missing.
BillTotals computeBillTotal(SaleForm form, const std::vector<TotalsLine>& lines, const TaxRules& rules,
                            const BillInputs& in);

// frmSale2, frmTuch and frmSaleOrder (`form`): totals the sale (order) lines of the slot and writes their net (and,
// on frmSale2, tax) values back to the slot's lines by row key (one read, one write, one
// transaction). The stored lines of a saved bill are not touched.
BillTotals CalcBillTotal(platform::Connection& c, const parking::Slot& slot, const BillInputs& in,
                         SaleForm form = SaleForm::Sale2);
// frmSale1: totals the grid rows (the MRP of on-MRP lines is read here).
BillTotals CalcBillTotal(platform::Connection& c, std::vector<TotalsLine> gridLines, const BillInputs& in);

// The amount of the lines taken back (txtReturnAmt) and, on frmSale2, its round-off.
struct ReturnTotal {
    QString returnAmt;
    double roundOff = 0;
    // The boxes of a sale return's screen: sub total (empty without lines), discount amount,
    // tax, and the inclusive part (empty when no line is taxed inclusively).
    QString sAmt, discAmt, taxAmt, incDiscount;
    bool isZero() const;  // the credit note's balance then takes its place
};
// `billDisc` is the sale return's bill discount per cent: it comes off each line's amount (after
// the line's own discount and inclusive part) in the tax, and off the sub total in the discount
// amount. The sale screens' lines taken back have none.
ReturnTotal computeReturnTotal(const std::vector<TotalsLine>& lines, const TaxRules& rules, int roundf,
                               double billDisc = 0);
// A return without lines totals nothing whatever the tax rules: they are read only for lines.
ReturnTotal CalcReturnTotal(platform::Connection& c, const parking::Slot& slot, int roundf);
ReturnTotal CalcReturnTotal(platform::Connection& c, std::vector<TotalsLine> gridLines, int roundf);
// The total of a return without lines, as CalcReturnTotal gives it for a slot that holds none.
ReturnTotal emptyReturnTotal(int roundf);

// The sale return's figures alone: the boxes over the lines with their batches' MRP, the tax
// rules, the bill discount per cent and Roundf; the last line's net rate; and each line's net and
// tax values (a line taxed on its MRP valued at its amount after the discounts).
struct SaleReturnTotals {
    ReturnTotal boxes;  // txtSAmt, txtDiscAmt, txtTaxAmt, txtINCDiscount, txtBamt
    QString nRate;      // txtNRate: the last line's net rate (empty without lines)
};
SaleReturnTotals computeSaleReturnTotals(const std::vector<TotalsLine>& lines, const TaxRules& rules,
                                         const QString& discRate, int roundf,
                                         std::vector<LineValues>* values = nullptr);

// The net and tax values of one line: the spread of the bill discount per cent over the lines,
// and the tax each line carries (a line without a rule keeps its tax values). How a line taxed
// on its MRP carries its taxable value: the sale's MRP x quantity, the return's its amount after
// the discounts; its tax is the MRP's either way, so the lines' taxes add up to the bill's.
enum class MrpLineValue { MrpTimesQty, AmountAfterDiscounts };
LineValues spreadLine(const TotalsLine& l, const TaxRule* rule, double billDisc, double& nRate,
                      MrpLineValue mrpValue = MrpLineValue::MrpTimesQty);
// Whether a parked line already holds the values (so that a run rewrites only what changes).
bool lineHolds(const TotalsLine& l, const LineValues& v);
// Writes the values to their parked lines of the slot (by ID), through the parking module.
void writeParkedLineValues(platform::Connection& c, const parking::Slot& slot, const std::vector<LineValues>& values);
// The line columns that run writes (a recalled bill's working copy may differ from its stored
// lines in them without having been changed).
const QStringList& writtenLineColumns();

// Discount typed as money (txtDiscRs left): the new text of txtDiscRate, or none to keep it.
// frmSale2 divides by the sub total, frmSale1 and frmTuch by the sub total less the line discounts; nothing
// left to divide by keeps the percentage.
std::optional<QString> discountFromMoney(SaleForm form, const QString& sAmt, const QString& discRs,
                                         double lineDiscTotal);

}  // namespace documents
