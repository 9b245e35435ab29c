#pragma once
// The VAT return of a period: for purchases, purchase returns, sales and sale returns, the
// taxable value and tax of every tax head of the kind with the section's total, then the closing
// block: the four totals and the final figure (S - L) - (P - R), for the value and for the tax.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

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

// The return as grid rows of five cells (column 0 hidden), each with its look.
enum class ReturnRowLook { Plain, SectionHeading, ClosingHeading, Total, Final };
struct ReturnRow {
    QStringList cells;
    ReturnRowLook look = ReturnRowLook::Plain;
};
std::vector<ReturnRow> returnRows(const VatReturn& r, const Period& period);

}  // namespace reports::tax
