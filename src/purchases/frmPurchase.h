#pragma once
// Purchase Entry: a supplier's bill, line by line. The lines of the bill being entered are parked
// under this counter (the new bill's slot, or the working copy of a recalled bill); each Add finds
// or makes its batch at once, so labels print before the save; the save moves the lines into the
// stock in one transaction with the header, the stock of their batches and the posting.
#include <QString>

#include "documents/window/docwindow.h"
#include "documents/window/frame.h"
#include "purchases/entry.h"
#include "purchases/purchasescreen.h"

class frmPurchase : public purchases::PurchaseScreen {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmPurchase";
    frmPurchase();

    // ---- What only the purchase has ----
    QGroupBox* fm5;
    platform::MaskedBox *txtFright, *txtPackingcharge, *txtDiscPer;
    QLabel *lblSize, *lblColour, *lblTempColour;
    QCheckBox* Check4;
    // ---- Labels ----
    QPushButton *cmdBarcode, *cmdPrintLabels;
    QCheckBox* ChkAll;
    QRadioButton *OpPrinter, *OpScreen;
    QLineEdit* txtNoOfLabel;
    QLabel* l1;  // one double quote: the label writers enclose texts in it
    QCheckBox* Check3;
    // ---- The in-bill return panel ----
    QGroupBox *FramePurchaseReturn, *Frame8;
    QLineEdit *txtRICODE, *TXTRINAME;
    platform::MaskedBox *TXTRBhno, *TXTRQTY, *TXTRFREE, *TXTRRATE, *txtRDisc, *txtRTotal;
    QPushButton *cmdRAdd, *cmdRModify, *cmdRRemove, *cmdClose;
    platform::PickList* ListofItem1;
    platform::ListView* LVR;
    QLineEdit *txtRStotal, *txtRDiscount, *txtRVATAmt, *txtRNetTotal;

    // ---- Form state ----
    QString mItemSTax, mSavedBillNo;
    // The return row keeps its own mode, line number and name, apart from the purchase line's.
    QString mReturnLineMode = QStringLiteral("NEW"), mReturnLotNo, mReturnEditItemName;
    int mReturnLineSrNo = 0;
    // Settings.
    double mBarcode = 0, mSRate = 0, mNegative = 0;
    QString mBarCodeFormat, mPrinterPort, mBarLebal, mRptBarcode, mPurBillFormat, mRptPur;

    // ---- Procedures ----
    void ReadParameters();
    void ClearBill();
    void Billno();
    void ReadBill();
    void LoadLines();
    void fillLines();  // the list from the slot (LoadLines: then the totals)
    void CalcTotals() override;
    void CalcLineMargin() override;
    void DebitNoteHelp();
    void BatchHelp() override;
    void ReadBatch();
    void BuildSizeGrid();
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
    void txtICode_LostFocus() override;
    void txtIName_LostFocus() override;
    void txtBarcode_Lookup() override;
    void txtDRcrNoteNo_LostFocus();
    void Check4_Click();

    // The working slot of the bill on the screen.
    purchases::Slot slot() const override;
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
    void clearEntryRow();
    void focus(QWidget* w);
    purchases::LineEntry entry() const;
    purchases::BillRef recalled_;
    // The bill's line in hand, its save token (kept through the retries of its save until one
    // is answered), its buttons.
    docwindow::Frame frame_;
    QString oldICode_, oldBhno_;
};
