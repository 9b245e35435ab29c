/*
 * Converts bill lines to grid rows and back. saleGridColumns lays out the grid, gridCells writes a
 * line's texts in that column order, and lineFromCells reads them by GridCol position, so all
 * three must change together with the enum. Numbers leave through numberText and return through
 * leadingNumber, which limits them to 15 significant digits.
 */
#include "sales/lines.h"

#include "core/accvalues.h"

namespace sales {

QString numberText(double v) {
    // Negative zero also equals 0 here, so it is written as 0 and not as -0.
    if (v == 0) return QStringLiteral("0");
    // Fifteen digits hide binary noise: 0.1 + 0.2 gives 0.3, not 0.30000000000000004.
    return QString::number(v, 'g', 15);
}

double leadingNumber(const QString& text) { return AccLib::ReadNumber(text); }

const std::vector<GridColumn>& saleGridColumns() {
    static const std::vector<GridColumn> cols = {
        {QStringLiteral("Sr"), 600, 3},      {QStringLiteral("ICode"), 1000, 1}, {QStringLiteral("IName"), 4000, 1},
        {QStringLiteral("BHNo"), 1200, 1},   {QStringLiteral("Rate"), 1000},     {QStringLiteral("Qty"), 700},
        {QStringLiteral("Free"), 600},       {QStringLiteral("MRP"), 1000},      {QStringLiteral("Disc"), 500},
        {QStringLiteral("Total"), 1100},     {QStringLiteral("Tax")},            {QStringLiteral("Extra")},
        {QStringLiteral("NetSRate")},        {QStringLiteral("NetPRate")},       {QStringLiteral("NetSAmt")},
        {QStringLiteral("NetPAmt")},         {QStringLiteral("IRate")},          {QStringLiteral("ITotal")},
        {QStringLiteral("LotNo")},           {QStringLiteral("IDisc")},          {QStringLiteral("Batch")},
        {QStringLiteral("Size")},            {QStringLiteral("Colour")},         {QStringLiteral("Mfg")},
        {QStringLiteral("Exp")},
    };
    return cols;
}

// The Batch cell repeats bhNo; the row key, line kind, remark, stock figures and account type get
// no cell.
std::vector<QString> gridCells(const BillLine& l, int row) {
    return {QString::number(row), l.iCode,  l.iName, l.bhNo, numberText(l.rate), numberText(l.qty),
            numberText(l.free),   numberText(l.mrp), numberText(l.disc), numberText(l.total), l.tax, l.extra,
            numberText(l.netSRate), numberText(l.netPRate), numberText(l.netSAmt), numberText(l.netPAmt),
            numberText(l.iRate),  numberText(l.iTotal), l.lotNo, numberText(l.iDisc), l.bhNo, l.sSize, l.colour,
            l.mfg, l.exp};
}

// Fields without a column keep their BillLine defaults, so recType is the sale kind whichever grid
// the row came from.
BillLine lineFromCells(const std::vector<QString>& c) {
    // A row with too few cells gives empty texts and zeros instead of a read past the end.
    auto at = [&c](int i) { return i < int(c.size()) ? c[size_t(i)] : QString(); };
    auto num = [&](int i) { return leadingNumber(at(i)); };
    BillLine l;
    l.srNo = int(num(gcSr));
    l.iCode = at(gcICode);
    l.iName = at(gcIName);
    l.bhNo = at(gcBHNo);
    l.rate = num(gcRate);
    l.qty = num(gcQty);
    l.free = num(gcFree);
    l.mrp = num(gcMRP);
    l.disc = num(gcDisc);
    l.total = num(gcTotal);
    l.tax = at(gcTax);
    l.extra = at(gcExtra);
    l.netSRate = num(gcNetSRate);
    l.netPRate = num(gcNetPRate);
    l.netSAmt = num(gcNetSAmt);
    l.netPAmt = num(gcNetPAmt);
    l.iRate = num(gcIRate);
    l.iTotal = num(gcITotal);
    l.lotNo = at(gcLotNo);
    l.iDisc = num(gcIDisc);
    l.sSize = at(gcSize);
    l.colour = at(gcColour);
    l.mfg = at(gcMfg);
    l.exp = at(gcExp);
    return l;
}

}  // namespace sales
