#pragma once
// Stock Adjustments: lines that bring batches to a counted stock, parked at this counter until
// "&Yes" saves them as one adjustment; a stored adjustment is reopened by "&Modify" or removed
// whole; "&Print" stages the open lines in the report table and shows "StockAdj.rpt".
#include <QString>

#include "core/parking.h"
#include "platform/forms.h"
#include "stock/pickpair.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class ListView;
class MaskedBox;
}  // namespace platform

class frmAdjment : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmAdjment";
    frmAdjment();

    QFrame *Frame2, *PT1;
    platform::MaskedBox* txtVdate;
    QComboBox* txtONRate;
    QLineEdit *txtSrNo, *aRate, *txtBarcode, *aICode, *aIName, *aBHNo, *aMax, *aMin, *txtCqty, *txtActQty, *txtAdjStk,
        *txtValues, *txtRemark, *txtTotalValue;
    QLabel* bcap;
    platform::ListView *ListofItem, *lVBatch, *lv1, *LV2;
    QPushButton *cmdAdd, *cmdDelete, *cmdModify, *cmdremove, *cmdYes, *cmdNo, *cmdExport, *cmdPrint;

    // The reopened adjustment's number; empty while a new one is entered.
    QString mReopened;
    QString mItemSTax;
    QString mSaveToken;

    void Billno();
    void LoadAdjustmentLines();
    void LoadAdjustmentBills();
    void LoadBatchPicker();
    void INAME_LIST();
    void lVBatch_DblClick();
    void CalcAdjustment();
    void SaveAdjustmentLine();
    void cmdDelete_Click();
    void cmdModify_Click();
    void cmdremove_Click();
    void cmdYes_Click();
    void cmdPrint_Click();
    void ExportToExcel();

    parking::Slot slot() const;

protected:
    void Form_Load() override;
    bool Form_KeyDown(QKeyEvent* event) override;

private:
    stock::PickPair picks_;
};
