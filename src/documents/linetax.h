#pragma once
// The taxable value and tax of each stored bill line, filled in before the tax reports sum them
// for the lines that lack them (saved before the saves stored them, or written by other paths).
//
// A line's figures are those of its book's one tax rule, the one its bill total uses: the sale
// screen's totals for sales, the sale return's for sale returns, the purchase bill total (which
// takes the lot discount off) for purchases, the purchase return's for purchase returns. A line
// that holds its figures keeps them: past periods keep the tax they were billed and posted with.
// A header's inclusive-tax total is filled only where it lacks one. Lines of a bill still parked
// in a slot are left alone. One transaction per run, taking each bill's header before its lines;
// a database whose lines all hold their figures is not written at all.
#include <optional>
#include <vector>

#include "platform/db.h"

namespace documents {

void RecalcSaleTax(platform::Connection& c);
void RecalcPurchaseTax(platform::Connection& c);
void RecalcPurchaseReturnTax(platform::Connection& c);
void RecalcSaleReturnTax(platform::Connection& c);

// The figures of one stored line, written by its ID. A net value left empty keeps what the line holds.
struct LineFigures {
    QVariant id;
    double taxValue = 0, taxAmt = 0;
    std::optional<double> netSRate, netSAmt;
};
// Writes the figures to their SLD lines in one batched statement: only the figures a line lacks,
// or (a save) the tax figures whatever the line held.
enum class FigureWrite { FillLacking, Replace };
void storeLineFigures(platform::Connection& c, const std::vector<LineFigures>& lines,
                      FigureWrite how = FigureWrite::FillLacking);

}  // namespace documents
