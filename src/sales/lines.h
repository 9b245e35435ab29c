#pragma once
// Bill lines of the sale screens: the line as both screens hold it, the checks of the entry row,
// the one stock rule, and the merge, modify and remove of lines (in frmSale1's grids or in this
// counter's parked slot for frmSale2).
#include <QString>
#include <optional>
#include <vector>

namespace sales {

// Kinds of line, as stored in Rec_Type.
inline const QString kSaleLine = QStringLiteral("S");
inline const QString kReturnLine = QStringLiteral("L");

// One bill line, as the grids, the parked slot and SLD carry it.
struct BillLine {
    qint64 id = 0;  // row key in the parked slot (0: not stored)
    QString recType = kSaleLine;
    int srNo = 0;
    QString iCode, iName, bhNo;
    double rate = 0, qty = 0, free = 0, mrp = 0, disc = 0, total = 0;
    QString tax, extra;
    double netSRate = 0, netPRate = 0, netSAmt = 0, netPAmt = 0, iRate = 0, iTotal = 0;
    QString lotNo;
    double iDisc = 0;
    QString sSize, colour, mfg, exp, remark;
    double stkIn = 0, stkOut = 0;
    QString acType;
};

// What a look-up puts into the entry row.
struct EntryFill {
    QString iCode, iName, bhNo;
    double rate = 0, mrp = 0, nRate = 0, pnRate = 0;
    QString tax, lotNo, sSize, colour, mfg, exp;
    std::optional<double> qty;  // set by a scale label or a direct lot/batch pick
    bool addNow = false;        // the look-up completes the line by itself
};

// ---- Grid layout of frmSale1 (MSGRID, MsGrid2) -------------------------------------------------

// The grids' 30 columns: the captions of 0..24, the widths (twips) of 0..9, the alignment of 0..3.
inline constexpr int kGridColumns = 30;
enum GridCol : int {
    gcSr, gcICode, gcIName, gcBHNo, gcRate, gcQty, gcFree, gcMRP, gcDisc, gcTotal, gcTax, gcExtra, gcNetSRate,
    gcNetPRate, gcNetSAmt, gcNetPAmt, gcIRate, gcITotal, gcLotNo, gcIDisc, gcBatch, gcSize, gcColour, gcMfg, gcExp,
};
struct GridColumn {
    QString caption;
    int width = -1;  // twips; -1 keeps the grid's default
    int align = 0;   // 0 default, 1 left, 3 centred
};
const std::vector<GridColumn>& saleGridColumns();

// The cells of a grid row for a line, columns 0..24 (the Sr cell is the row's index).
std::vector<QString> gridCells(const BillLine& line, int row);
// A line from the cells of a grid row (columns 0..24).
BillLine lineFromCells(const std::vector<QString>& cells);

// Numbers as the screens write them: at most 15 significant digits, no grouping, no trailing
// zeros.
QString numberText(double v);
// The leading number of a box or cell text, 0 when it has none.
double leadingNumber(const QString& text);

}  // namespace sales
