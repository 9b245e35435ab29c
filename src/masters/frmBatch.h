#pragma once
// Batch: the browser of BATCH with rate corrections, deletes, the duplicate purge, the net-rate
// copy into sale lines, export, lot numbers and labels.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "masters/batches.h"
#include "platform/fieldmap.h"
#include "platform/forms.h"
#include "platform/widgets.h"

class frmBatch : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmBatch";
    frmBatch();

    QFrame* Frame1;
    platform::FlexGrid* MsGrid;
    QComboBox* aOrderBY;
    QLineEdit* txtFilter;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;
    QPushButton* cmdExport;
    QPushButton* cmdChangeBatch;
    QPushButton* cmdUpdateNEtRate;
    QPushButton* Command1;
    QPushButton* cmdFilter;
    QProgressBar* PB1;
    QFrame* f1;
    platform::MaskedBox* amrp;
    platform::MaskedBox* asrate;
    platform::MaskedBox* aprate;
    platform::MaskedBox* anrate;
    QLineEdit* aLotno;
    QLineEdit* aNoLabel;
    QPushButton* cmdUpdate;
    QPushButton* cmdgeneratbarcode;
    QPushButton* cmdPrint;
    QLabel* L1;  // its caption is the quote character of the label commands

    QString mEditICode;
    QString mEditBhNo;
    batches::Totals mTotals;
    // The lot number that Generat Barcode proposed; Update draws the number it stores afresh.
    QString mProposedLot;

    void LoadBatchGrid();
    void UpdateSaleNetRates();

    void aOrderBY_Click();
    void cmdFilter_Click();
    void cmdEdit_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void Command1_Click();
    void cmdUpdateNEtRate_Click();
    void cmdChangeBatch_Click();
    void cmdClose_Click();
    void cmdgeneratbarcode_Click();
    void cmdPrint_Click();

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    QString cell(int row, int col) const;
    void ExportBatches();
    platform::FieldMap fields_;  // the edit frame: the batch's rates and lot number
};
