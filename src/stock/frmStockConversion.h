#pragma once
// Stock conversion: one packed item made from consumed ones. The consumed lines wait at this
// counter (an unsaved conversion comes back when the screen opens) until "&Yes" saves the
// conversion under the next free number; "List of Packed Products" lists, exports and deletes
// saved packings.
#include <QString>
#include <vector>

#include "platform/forms.h"
#include "stock/pickpair.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class FlexGrid;
class ListView;
class MaskedBox;
}  // namespace platform

class frmStockConversion : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmStockConversion";
    frmStockConversion();

    QFrame *F1, *PT1, *Frame1;
    QLineEdit *txtSrNo, *txtFBarcode, *txtFICode, *txtFIName, *txtFQty, *txtRemark, *txtFBhno, *txtFMRP, *txtFSRATE,
        *txtFPRate, *txtCqty;
    platform::MaskedBox *txtVdate, *txtFExp, *txtFrom, *txtUpto;
    QLineEdit *txtBarcode, *aICode, *aIName, *aBHNo, *txtMRP, *txtPRate, *txtQty, *txtITotal, *txtTQty, *txtTotal;
    QLabel* bcap;
    platform::FlexGrid *MSGRID, *MSGrid1;
    platform::ListView *ListofItem, *lVBatch, *ListofItemF, *LvBatchF;
    QPushButton *cmdAdd, *Command1, *cmdDelete, *cmdYes, *cmdNo, *cmdremove, *cmdShow, *Command3, *Command4, *Command2;

    // The strip's mode: a new line, or the grid row "&Edit" took back.
    bool mEditing = false;
    int mEditRow = 0;
    QString mSSize, mColour, mMfg, mExp;
    QString mSaveToken;

    void Billno();
    void INAME_LIST();
    void INAME_LISTF();
    void LoadSourceBatchList();
    void LoadPackedBatchList();
    void lVBatch_DblClick();
    void LvBatchF_DblClick();
    void GridHeader();
    void ShowConversion();
    void SumPackedRate();
    void CalcLineAmounts();
    void cmdAdd_Click();
    void Command1_Click();
    void cmdDelete_Click();
    void ScaleGridByQty();
    void cmdYes_Click();
    void cmdremove_Click();
    void LoadConversionList();
    void Command4_Click();
    void ExportList();

protected:
    void Form_Load() override;
    bool Form_KeyDown(QKeyEvent* event) override;

private:
    stock::PickPair picks_, picksF_;  // the consumed item's lists, the packed item's
    std::vector<qint64> rowIds_;  // the parked line of each grid row from 1
};
