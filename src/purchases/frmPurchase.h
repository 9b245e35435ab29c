#pragma once
// Purchase Entry: a supplier's bill, line by line. The lines of the bill being entered are parked
// under this counter (the new bill's slot, or the working copy of a recalled bill); each Add finds
// or makes its batch at once, so labels print before the save; the save moves the lines into the
// stock in one transaction with the header, the stock of their batches and the posting.
#include <QString>

#include "documents/window/docwindow.h"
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

class frmPurchase : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmPurchase";
    frmPurchase();

    // ---- Areas ----
    QFrame *Frame6, *PT1;
    QGroupBox *Frame1, *Frame5, *Frame3, *fm5, *Frame2;
    // ---- Header ----
    QLineEdit *txtS, *txtSrNo, *txtAcNo, *txtAcName, *txtbillno;
    platform::MaskedBox *aVdate, *aVPdate, *txtDiscRate, *txtFright, *txtPackingcharge, *txtDiscPer;
    QRadioButton *OptionCash, *OptionCredit;
    // ---- Line entry ----
    QLineEdit *txtBarcode, *txtICode, *txtIName;
    platform::MaskedBox *txtQty, *txtFree, *txtRate, *txtDisc, *txtTotal, *txtSRate;
    QPushButton* cmdAdd;
    QLineEdit *txtBatchStyle, *txtBHNo, *txtSize, *txtColour, *txtFit;
    platform::MaskedBox *txtMRP, *txtNRate, *txtMfgDate, *txtExPdate, *txtLotDisc;
    QComboBox *txtTax, *txtBrand;
    QLabel *lblSize, *lblColour, *txtMargin, *Margin, *Label25;
    // ---- Lines and totals ----
    platform::ListView* lv1;
    platform::MaskedBox *txtSAmt, *txtTaxAmt, *txtDiscAmt, *txtOther, *txtBamt, *txtINCDiscount, *txtDRCr;
    QLabel* txtTQty;
    QCheckBox* Check4;
    QComboBox* txtDRcrNoteNo;
    QPushButton *cmdModify, *cmdremove;
    // ---- Labels ----
    QPushButton *cmdBarcode, *cmdPrintLabels;
    QCheckBox* ChkAll;
    QRadioButton *OpPrinter, *OpScreen;
    QLineEdit* txtNoOfLabel;
    QLabel* l1;  // one double quote: the label writers enclose texts in it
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
    QLabel *Label50, *lblTempColour;
    platform::GridCellEditor* sizeEditor;
    // ---- Options, lists, buttons ----
    QCheckBox *Check3, *Check1;
    platform::PickList *ListofSupp, *ListofItem;
    platform::ListView* lVBatch;
    QPushButton *cmdNew, *cmdSavePrint, *cmdEdit, *cmdDelete, *cmdRefresh, *cmdLogOff;
    platform::StatusBar* St1;
    // ---- The in-bill return panel ----
    QGroupBox *FramePurchaseReturn, *Frame8;
    QLineEdit *txtRICODE, *TXTRINAME;
    platform::MaskedBox *TXTRBhno, *TXTRQTY, *TXTRFREE, *TXTRRATE, *txtRDisc, *txtRTotal;
    QPushButton *cmdRAdd, *cmdRModify, *cmdRRemove, *cmdClose;
    platform::PickList* ListofItem1;
    platform::ListView* LVR;
    QLineEdit *txtRStotal, *txtRDiscount, *txtRVATAmt, *txtRNetTotal;

    // ---- Form state ----
    QString mLineMode = QStringLiteral("NEW");
    int mLineSrNo = 0;
    QString mEditItemName, mLotNo, mItemSTax, mSavedBillNo;
    double mInclusiveSTax = 0;
    // The return row keeps its own mode, line number and name, apart from the purchase line's.
    QString mReturnLineMode = QStringLiteral("NEW"), mReturnLotNo, mReturnEditItemName;
    int mReturnLineSrNo = 0;
    // Settings.
    double mBarcode = 0, mChangePurRate = 0, mSRate = 0, mNegative = 0;
    int mAllowModify = 0;
    QString mBarCodeFormat, mPrinterPort, mBarLebal, mRptBarcode, mPurBillFormat, mRptPur, mCapColour, mCapSSize,
        mBarGen;

    // ---- Procedures ----
    void ReadParameters();
    void TaxHelp();
    void SupplierHelp();
    void CompanyHelp();
    void ClearBill();
    void Billno();
    void ReadBill();
    void LoadLines();
    void fillLines();  // the list from the slot (LoadLines: then the totals)
    void CalcTotals();
    void CalcLineMargin();
    void DebitNoteHelp();
    void BatchHelp();
    void Label25_Click();
    void ReadBatch();
    void BuildSizeGrid();
    void SizeGridTotals();
    void move_textbox();
    void Command1_Click();
    void Check1_Click();
    void Check2_Click();
    void Label50_Click();
    // ---- The in-bill return panel ("Purchase Return / Replacement") ----
    void LoadReturnLines();
    void CalcReturnTotals();
    void Check3_Click();
    void cmdRAdd_Click();
    void ReadReturnLotNo();
    void ReadReturnBatch();
    void LVR_DblClick();
    void cmdRRemove_Click();
    void txtRICODE_LostFocus();
    void TXTRINAME_LostFocus();
    void TXTRBhno_GotFocus();

    void cmdAdd_Click();
    void cmdNew_Click();
    void cmdSavePrint_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdRefresh_Click();
    void cmdremove_Click();
    void lv1_DblClick();
    void lVBatch_DblClick();
    void txtAcName_LostFocus();
    void txtICode_LostFocus();
    void txtIName_LostFocus();
    void txtBarcode_Lookup();
    void txtBHNo_LostFocus(bool fromStyle);
    void txtDRcrNoteNo_LostFocus();
    void Check4_Click();

    // The working slot of the bill on the screen.
    purchases::Slot slot() const;
    // The stored bill the screen holds (empty for a new bill).
    const purchases::BillRef& recalled() const { return recalled_; }

    // Left to routines that other parts of the system provide.
    void openBillPicker();
    void printSavedBill();
    void cmdBarCode_Click();
    void printLabels();

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;
    bool Form_KeyDown(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildReturnPanel();
    docwindow::LotEntry returnLotRow();  // the return row as the lot look-up fills it
    bool returnPanelShown() const;
    void askCancel();
    // The line's Add; true when the line was written into the bill.
    bool addLine();
    bool writeLine(qint64 takenBack);  // the entry row into the slot (the frame's Add)
    docwindow::SaveReply saveBill();
    void bindFrame();
    // Copies a set box's text into its column of every size row.
    void copySetValue(int column, const QWidget* box);
    void clearEntryRow();
    void focus(QWidget* w);
    purchases::LineEntry entry() const;
    purchases::BillRef recalled_;
    // The bill's line in hand, its save token (kept through the retries of its save until one
    // is answered), its buttons.
    docwindow::Frame frame_;
    QString oldICode_, oldBhno_;
};
