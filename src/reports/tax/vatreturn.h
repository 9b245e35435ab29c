#pragma once
// The VAT return of a period: for purchases, purchase returns, sales and sale returns, the
// taxable value and tax of every tax head of the kind with the section's total, then the closing
// block: the four totals and the final figure (S - L) - (P - R), for the value and for the tax.
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "reports/kit/definition.h"
#include "reports/tax/heads.h"

namespace reports::tax {

struct ReturnSection {
    Book book;
    std::vector<std::pair<Head, Sums>> heads;
    Sums total;
};
struct VatReturn {
    std::array<ReturnSection, 4> sections;  // purchase, purchase return, sale, sale return
    Sums final;                              // (S - L) - (P - R)
    long long linesRead = 0;                 // the lines summed, for the progress bar
};
// Sums the stored line figures (fill them first: fillLineTaxes).
VatReturn vatReturn(platform::Connection& c, const Period& period);

// The return as a grid of five columns (column 0 hidden): "TAX HEAD", "ValueOn" and "Tax Amt",
// each section's heading, heads and total, the closing block, and the final figure as its totals
// row in (255, 100, 100), bold, italic, size 11. Each body row has its look.
enum class ReturnRowLook { Plain, SectionHeading, ClosingHeading, Total };
struct ReturnGrid {
    std::shared_ptr<Fill> fill;
    std::vector<ReturnRowLook> looks;  // by body row, as the fill gives them
};
ReturnGrid returnGrid(const VatReturn& r, const Period& period);

}  // namespace reports::tax
