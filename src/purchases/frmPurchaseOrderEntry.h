#pragma once
// Purchase Order Entry: the goods ordered from a supplier, line by line, on the purchase screen's
// routines (purchasescreen.h) aimed at the order tables. The lines wait in this counter's slot
// (the new order's, or the working copy of a recalled one); the save draws the number and moves
// them into RSLD in one transaction with the PORD row. An order moves no stock and posts nothing.
#include <QString>
#include <optional>

#include "documents/window/frame.h"
#include "platform/forms.h"
#include "purchases/entry.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace platform {
class FlexGrid;
class GridCellEditor;
class ListView;
class MaskedBox;
class PickList;
class StatusBar;
}  // namespace platform

class frmPurchaseOrderEntry : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmPurchaseOrderEntry";
    frmPurchaseOrderEntry();

    // ---- Areas ----
    QFrame *Frame6, *PT1;
    QGroupBox *Frame1, *Frame5, *Frame3, *Frame2, *FrameOrderLevel;
    // ---- Header ----
    QLineEdit *txtS, *txtSrNo, *txtAcNo, *txtAcName, *txtbillno;
    platform::MaskedBox *aVdate, *aVPdate, *txtDiscRate;
    QRadioButton *OptionCash, *OptionCredit;
    QPushButton* Command2;
    // ---- Line entry ----
    QLineEdit *txtBarcode, *txtICode, *txtIName;
    platform::MaskedBox *txtQty, *txtFree, *txtRate, *txtDisc, *txtTotal, *txtSRate;
    QPushButton* cmdAdd;
    QLabel* txtCqty;
    QLineEdit *txtBatchStyle, *txtBHNo, *txtSize, *txtColour, *txtFit;
    platform::MaskedBox *txtMRP, *txtNRate, *txtMfgDate, *txtExPdate, *txtLotDisc;
    QComboBox *txtTax, *txtBrand;
    QLabel *txtSSizeCap1, *txtColourCap2, *txtMargin, *Margin, *Label25;
    // ---- Lines and totals ----
    platform::ListView* lv1;
    platform::MaskedBox *txtSAmt, *txtTaxAmt, *txtDiscAmt, *txtOther, *txtBamt, *txtINCDiscount, *txtDRCr;
    QLabel* txtTQty;
    QComboBox* txtDRcrNoteNo;
    QPushButton *cmdModify, *cmdremove;
    // ---- Size grid ("Size Details") ----
    QGroupBox* Frame7;
    QLineEdit *txttempbhno, *txttempColour, *txttempFit;
    platform::MaskedBox *txttempmfgcode, *txttempexpcode, *txttempmrp, *txttempqty, *txttempPrate, *txtTempSRate,
        *txtDisc1;
    QComboBox* txtTempBrand;
    platform::FlexGrid* MSGRID;
    QLineEdit* Text1;  // the grid's cell editor
    QCheckBox *ChkbyRow, *Check2;
    QLineEdit *txtTotalQty, *txttotalAmount, *txtAvgRate;
    QPushButton* Command1;
    QLabel *Label50, *txtColourcap1;
    platform::GridCellEditor* sizeEditor;
    // ---- Options, lists, buttons ----
    QCheckBox* Check1;
    platform::PickList *ListofSupp, *ListofItem;
    platform::ListView* lVBatch;
    QPushButton *cmdNew, *cmdSavePrint, *cmdEdit, *cmdDelete, *cmdRefresh, *cmdLogOff;
    platform::StatusBar* St1;

    // ---- Form state ----
    QString mLineMode = QStringLiteral("NEW");
    int mLineSrNo = 0;
    // The line being entered: its lot (from a scanned batch) and its inclusive tax, emptied with it.
    QString mEditItemName, mLotNo;
    double mInclusiveSTax = 0;
    int mAllowModify = 0;
    double mChangePurRate = 0, mParamSRate = 0;
    QString mBillFormat, mReportFile, mCapColour, mCapSSize, mBarGen;
    QString mSavedNo;  // the order the last save of this screen stored: Print prints it

    // ---- Procedures ----
    void ReadParameters();
    void ClearOrder();
    void Billno();
    void ReadOrder();
    void LoadLines();
    void CalcTotals();
    void CalcLineMargin();
    void BatchHelp();
    void Label25_Click();
    void Command1_Click();
    void Command2_Click();
    void Check1_Click();
    void Check2_Click();

    void cmdAdd_Click();
    void cmdNew_Click();
    void cmdSavePrint_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdRefresh_Click();
    void cmdremove_Click();
    void lv1_DblClick();
    void lv1_Delete();
    void lVBatch_DblClick();
    void txtAcName_LostFocus();
    void txtAcNo_LostFocus();
    void txtICode_LostFocus();
    void txtBHNo_LostFocus(bool fromStyle);
    void txtIName_LostFocus();
    void txtBarcode_Lookup();
    void txtDRcrNoteNo_LostFocus();

    // The working slot of the order on the screen.
    purchases::Slot slot() const;
    // The stored order the screen holds (empty for a new one).
    const purchases::BillRef& recalled() const { return recalled_; }

protected:
    void Form_Load() override;
    void Form_Resize() override;
    bool Form_QueryUnload() override;
    bool Form_KeyDown(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void askCancel();
    bool addLine();  // the frame's Add; true when the line was written into the order
    bool writeLine(qint64 takenBack);  // the entry row into the slot (the frame's Add)
    docwindow::SaveReply saveOrderOnScreen();
    docwindow::DeleteReply deleteOrderOnScreen();
    void clearAfterSave();
    void refreshWindow();
    void bindFrame();
    void clearEntryRow();
    void endLineEdit();
    void applyAllowModify();
    void enableEntry(bool on);
    void printSavedOrder();
    purchases::BillRef recalled_;
    // The order's line in hand, its save token (kept through the retries of one save), its buttons.
    docwindow::Frame frame_;
};
