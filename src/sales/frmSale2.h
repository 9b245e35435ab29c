#pragma once
// Sale Billing Entry, the default variant: every line added is parked at once in this counter's
// slot of SLDPARK ("1".."5"; "B" holds the working copy of a recalled saved bill), so bills in
// progress survive a restart; the lists lv1 (sold) and LV2 (taken back) show the slot's lines.
//
// One declaration of the window's controls and state, shared by the item capture, the lines,
// the recall, the totals, the tender and the save. Geometry is one twips table in the source.
#include <QHash>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "documents/lines.h"
#include "documents/lookups.h"
#include "platform/forms.h"
#include "platform/rows.h"
#include "sales/slotkey.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
namespace platform {
class FlexGrid;
class ListView;
class MaskedBox;
class PickList;
class StatusBar;
}  // namespace platform

class frmSale2 : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmSale2";
    frmSale2();

    // ---- Card frame and the invoice search of a return (hidden at start) ----------------------
    QGroupBox* FCard;
    QLineEdit *txtCardExpiry, *txtCardNo, *txtBank;
    QGroupBox* fmSalesReturn;
    QPushButton *Command3, *Command2;
    QLineEdit* txtSearch;
    QGroupBox* Frame5;
    QRadioButton *OpbyItems, *OpbyMobile, *OpbyBill;
    platform::FlexGrid* MSGRID;

    // ---- The bill (Frame2) ----------------------------------------------------------------------
    QFrame* Frame2;
    // Walk-in customer (hidden and disabled at start).
    QFrame* PT1;
    platform::ListView* LVCustomer;
    QPushButton *Command6, *Command5, *Command4, *Command7;
    QLineEdit *txtCustomerName, *txtMobile, *txtAdd1, *txtAdd2, *txtEmail, *txtCity, *txtArea, *txtadd3, *txtCDisc,
        *txtOpPoint;
    platform::MaskedBox *txtFrom, *txtUpto;
    platform::FlexGrid* MSGridCustomerSale;
    QLabel* txtPoints;
    QLabel *lblMobile, *lblEmail;  // "Mobile*", "Email*" (answer a click)
    // Batch pick list (hidden at start).
    QGroupBox* LVBATCHFRAME;
    QLineEdit* txtBatchFilter;
    platform::ListView* lVBatch;

    QGroupBox* Frame1;
    platform::MaskedBox* txtBamt;
    platform::ListView* ListofItem;
    QCheckBox* ChkSMS;
    QPushButton* Command1;  // "Import from Order"
    QCheckBox* chkCustomer;
    QGroupBox* Frame4;
    QLabel *TotalPurchase, *BALLIMIT, *CLimit;
    QLineEdit* txtMessage;
    QComboBox* txtSMan;
    platform::PickList* ListofCustomer;
    platform::MaskedBox* txtNRate;
    QPushButton *cmdPerv, *cmdNExt;
    QLineEdit* txtCounter;
    QTimer* Timer1;
    QLineEdit *txtAcNo, *txtAcName, *txtICode, *txtLogTime, *txtUserName, *txtSr, *txtbillno;
    // Tender.
    QFrame* Picture1;
    platform::MaskedBox *txtVoucher, *txtCreditAmt, *txtCardAmt, *txtCashAmt;
    QRadioButton *OpCreditCard, *OpCredit, *OpCash;
    QPushButton *cmdRefresh, *cmdDelete, *cmdEdit, *cmdNew, *cmdLogOff, *cmdModify, *cmdremove, *cmdSavePrint;
    // The entry row.
    QFrame* Pt2;
    QComboBox* txtBHNo;
    QPushButton* cmdAdd;
    platform::MaskedBox *txtFree, *txtTotal, *txtDisc, *txtRate, *txtQty;
    QLineEdit* txtIName;
    QLabel* aExtra;
    platform::MaskedBox *aVdate, *txtPNRate, *txtINCDiscount;
    platform::ListView *LV2, *lv1;
    QComboBox* txtBillingRate;
    QLineEdit* txtRemark;
    QComboBox* txtPAcNo;
    QLabel* txtPAcnoCap;
    QCheckBox *ChkSMSVender, *ChkReturn, *Check1;
    // Totals.
    QGroupBox* Frame3;
    platform::MaskedBox *txtSAmt, *txtDiscRate, *txtDiscAmt, *txtTaxAmt, *txtRecAmt, *txtDiscRs, *txtAddCharge,
        *txtReturnAmt;
    QLabel *lblDiscountAt, *lblSalesReturn;  // "Discount @", "Sales return:" (answer a click)
    QGroupBox* Frame6;
    QComboBox* txtByCreditNoteno;
    QLabel *txtRefund, *txtLoyaltyID, *txtTotalQty, *txtDateTime;
    QFrame *Shape1, *Shape2, *RefreshSape, *NewSape, *EditSape, *DeleteSape, *exitSape;

    platform::StatusBar* St1;
    QFrame* Extra_pt;
    QLineEdit* txtExtra;
    QLabel* txtl;  // one double-quote character

    // ---- Menu "Menu" ----------------------------------------------------------------------------
    QMenu* Popup;
    QAction *cmdBillPrint, *cmdScreenPrint, *cmdave, *cmdNewAdd, *cmdDiscount, *cmdCustomerDetail, *cmdSave;

    // ---- Form state ------------------------------------------------------------------------------
    std::optional<platform::Row> mRsBill;  // the SALE row of the recalled bill
    QString mLineMode = QStringLiteral("New");
    QString mSchemeText;
    int mNegative = 0, mExtra = 0, mAutoPurchase = 0, mNoofCopy = 0;
    QString mSPrefix;
    // A company without parameters yet takes the bill's amount as its cash ("Default Cash" on).
    double mICodeLenth = 0, mWeightLenth = 0, mDefaultCash = 1;
    int mFocusQty = 0, mRoundf = 0, mChangeSaleRate = 0;
    QString mSaleBillFormat;
    int mAllowModify = 0;
    QString mPrintBillNo;
    double mTaxAccum = 0;
    QString mRptSale;
    double mRoundOff = 0, mCLimit = 0, mCreditBalance = 0;
    int mRefundTicks = 0;
    QString mSmsItemNames, mSmsItemCodes;
    QString mBillMode = QStringLiteral("NEW");
    // The line in the entry row.
    QString mTaxCode;
    int mLineSrNo = 0;
    qint64 mLineId = 0;  // row key of the parked line taken back for change
    double mIRate = 0, mITotal = 0, mIDisc = 0;
    QString mAcType;
    QString mLotNo, mSSize, mColour, mExpiry, mMfg;
    QString mEntryItemName;  // item name of the line last taken back

    // The slot this form's lines are parked in: this counter and txtCounter (or "B" while a
    // saved bill is recalled).
    sales::SlotKey slot() const;

    // ---- Routines --------------------------------------------------------------------------------
    void ReadParameters();
    void ApplyColours();
    void FillSalesmen();
    void FillItemList();
    void Billno();
    // The recall of the number in txtbillno (every change of the box).
    void ReadSale();
    // Reloads lv1 and LV2 from this counter's slot.
    void LoadSaleLines();
    // The same with the slot's sale lines already read (in the slot's order).
    void LoadSaleLines(std::vector<documents::BillLine> lines);
    void ClearEntryFields();
    void LoadReturnLines();
    // The bill's totals over this counter's slot.
    void CalcBillTotal();
    void CalcReturnTotal();

    // Item capture of the entry row.
    void txtICode_LostFocus();
    void txtIName_LostFocus();
    void txtIName_KeyDown(int keyCode);
    void ListofItem_Pick();
    void txtFree_GotFocus();
    void FillBatchList();
    void lVBatch_Pick();
    void PriceFromBatch();
    // The rate from the first of the lot's batches (all of them, whatever their stock).
    void PriceFromLot(const std::vector<documents::BatchRow>& allOfLot);
    void FillLineFromLot();
    // The same with the lot's batches already read for the code box: `lots` as the line takes
    // them (with stock only when stock must be there), `allOfLot` every one.
    void FillLineFromLot(const std::vector<documents::BatchRow>& lots,
                         const std::vector<documents::BatchRow>& allOfLot);
    void PriceFromBatchPick();
    void Scheme();
    void ChkReturn_Click();
    void Check1_Click();
    // The sales-return search: Filter fills MSGRID, Add enters the chosen sold line.
    void LoadSaledetails();
    void Command3_Click();
    // The entry row as the Add reads it, and the bill's other lines for the stock rule.
    documents::EntryRow entryRow() const;
    documents::StockContext stockContext() const;
    // Shows the stock refusal of the Add and of the free box.
    void showShortStock(double available);

    void cmdAdd_Click();
    void cmdModify_Click();
    void cmdremove_Click();
    void lv1_DblClick();
    void LV2_DblClick();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdRefresh_Click();
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdSavePrint_Click();
    void cmdBillPrint_Click();
    void cmdScreenPrint_Click();
    void txtCounter_Change();
    void txtSr_LostFocus();

    // The document picker, reached for Edit.
    void openPicker();
    // Prints the bill the save stored (mPrintBillNo) on the printer or the screen.
    void printSavedBill(const QString& billNo, bool toScreen);

protected:
    void Form_Load() override;
    void Form_Resize() override;
    bool Form_QueryUnload() override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void Form_Activate();
    void backToNewBill();
    void bindControls();
    void addMenu();
    bool recalled_ = false;  // a saved bill is recalled into slot "B"
    // The cells lv1 shows of each line (by row key), with the line they were made from: a reload
    // makes again only those of the lines that changed.
    QHash<qint64, std::pair<documents::BillLine, QStringList>> shownCells_;
};
