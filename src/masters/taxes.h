#pragma once
// Tax types (TAX) and the rules by which every part of the system taxes a line: the meaning of
// the flags OnInclusive, OnMrp and OnDiscount lives here and nowhere else.
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db.h"
#include "platform/rows.h"

namespace taxes {

// A flag column is set when its text, read as a number, is 1; empty, missing or other is unset.
bool flagSet(const QVariant& value);
// The number a text begins with ("12.5%" gives 12.5, "1,234.50" 1234.5), 0 when it begins with none.
double leadingNumber(const QString& text);
// A double as its full decimal text, 15 significant digits ("11.1111111111111").
QString fullDecimal(double value);
// A double cut to 15 significant digits, as stored line figures are kept.
double round15(double value);

// One TAX row as stored.
struct TaxRow {
    QString code, name, type;  // type: "Sale" or "Purchase"
    double rate = 0, stax = 0, cst = 0;
    QString acNo, acName;
    QString onMrp, onDiscount, onInclusive;  // "1" / "0"
    // Which columns were empty (NULL) in the stored row.
    bool rateEmpty = true, typeEmpty = true, cstEmpty = true, staxEmpty = true, acNoEmpty = true,
         acNameEmpty = true, onMrpEmpty = true, onDiscountEmpty = true, onInclusiveEmpty = true;
};

// The pricing rules of a tax code, as the entry forms and the posting read them.
struct TaxRules {
    double rate = 0;   // TaxRate, percent of the taxable value
    double stax = 0;   // STax, percent of an inclusive price that is tax
    bool inclusive = false, onMrp = false, onDiscount = false;
};
TaxRules rulesOf(const TaxRow& row);
// Rules of a stored code; nothing when no TAX row has it.
std::optional<TaxRules> taxRules(platform::Connection& c, const QString& code);

// Net (taxable) rate of an inclusive rate: Rate - Rate x STax x 0.01 (not Rate / (1 + TaxRate/100)).
double inclusiveNetRate(double rate, double stax);
// The STax proposed for an inclusive tax of this rate: rate x 100 / (rate + 100).
double proposedSTax(double taxRate);

// The tax of one line.
struct LineTax {
    double taxable = 0;  // the value the tax is worked on
    double tax = 0;
    double netRate = 0;  // the line's net rate (IRate under an inclusive tax, else the rate)
};
// rate and qty of the line, its discount as an amount, and the item's MRP.
// The base is the line value (rate x qty), less the discount when OnDiscount is set, or MRP x qty
// when OnMrp is set; an inclusive tax takes STax percent out of the base before TaxRate applies.
LineTax lineTax(const TaxRules& rules, double rate, double qty, double discount, double mrp);

// Table access.
std::vector<TaxRow> allTaxes(platform::Connection& c);  // table order
std::optional<TaxRow> findTax(platform::Connection& c, const QString& code);

// A tax as the form reads it, a row of TAX by column name: TaxCode, TaxName, TaxType, TaxRate,
// STax and Cst (as typed), AcNo, AcName, OnMrp, OnDiscount and OnInclusive (ticked or not).
// What a save needs before it writes: a name, a code and a typed rate.
enum class TaxCheck { Ok, NoName, NoCode, NoRate };
TaxCheck checkTax(const platform::Row& tax);
// The row as stored: each figure the number its text begins with, each flag "1" or "0".
platform::Row storedTax(const platform::Row& tax);
// Inserts the tax. A text longer than its column is refused (platform::TextTooLong) before
// anything is written, here and in updateTax.
void insertTax(platform::Connection& c, const platform::Row& tax);
// Updates every row of the code; with `rerate` the stored lines of the code are re-rated by the
// new STax (rerateTaxLines) in the same transaction. Returns the rows changed.
int updateTax(platform::Connection& c, const platform::Row& tax, bool rerate,
              const std::function<void(int done, int total)>& progress = {});
// Sets IRate = Rate - STax x Rate x 0.01 (lines with a rate above 0) and IDisc = STax on every
// SLD line of the code; `progress` is called after each line. Returns the lines rewritten.
int rerateTaxLines(platform::Connection& c, const QString& code, double stax,
                   const std::function<void(int done, int total)>& progress = {});
// Every stored line, of any tax (the re-rating's progress runs over this many).
int storedLineCount(platform::Connection& c);
// The products whose sale or purchase tax is the code.
int productsUsingTax(platform::Connection& c, const QString& code);
int deleteTax(platform::Connection& c, const QString& code);
// AcNo of the first HEAD row of that name (by AcName), "" when none.
QString accountNumberOf(platform::Connection& c, const QString& acName);

}  // namespace taxes
