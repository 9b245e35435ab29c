#pragma once
// Label staging: one LOCALSLD row (staging database) for every label of a purchase bill or of one
// batch, every value as text, for the label report and the label-design document. Blank rows
// come first (only Billno and SRno 1, 2, ...), so that a run starts further along a sheet.
//
// Each call empties LOCALSLD and stages in one transaction on the staging database: when a read
// or a write fails, the previous run stays whole and the error goes to the caller.
#include <QString>
#include <QVariant>

namespace printing::labels {

struct LabelRun {
    int blanks = 0;         // blank rows before the labels
    int srnoOffset = 0;     // a label's Srno is its number within the line plus this
    bool billRow = false;   // a last row with only Billno and SRno "1" (the label-design document)
};

// The run of a start position typed by the operator: start n gives n - 1 blank rows and the first
// label at position n; empty, 0, 1 or a text that is no number gives none.
LabelRun runFromStart(const QString& start);

// The labels side by side on one row of the label stock (PMETER.BARC, read on the master
// connection): 0 without a parameter row; empty, 0 or below counts as 1; otherwise the nearest
// whole number (a half to the even one).
double labelsAcross();
// The same rule for a BARC value read by the caller (haveRow false: no parameter row).
double labelsAcrossOf(bool haveRow, const QVariant& barc);

}  // namespace printing::labels

namespace QelLib {

// Every purchase line (SLD, Rec_Type "P") of the bill in line-number order: its quantity plus
// free quantity in labels (2.5 gives 2). Returns the label rows staged.
int StagePurchaseLabels(const QString& billNo, const printing::labels::LabelRun& run);
// `count` labels of the batch of the item, batch number and MRP; none when there is no such
// batch (then only the blank rows). Returns the label rows staged.
int StageItemLabels(const QString& icode, const QString& bhno, double mrp, double count,
                    const printing::labels::LabelRun& run);

}  // namespace QelLib
