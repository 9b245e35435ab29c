#pragma once
// Sale Billing Entry, the counter variant: the lines of the bill being built stay in two grids
// (MSGRID sold, MsGrid2 taken back) until the save writes them; the tender frame, the paper
// vouchers, the coupon wallet and the offers live on the same window.
//
// One declaration of the window's controls and state, shared by the item capture, the lines,
// the recall, the totals, the tender and the save. Geometry is one twips table in the source.
#include <QLabel>
#include <QString>
#include <optional>
#include <vector>

#include "documents/lines.h"
#include "platform/forms.h"
#include "platform/rows.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
namespace platform {
class FlexGrid;
class ListView;
class MaskedBox;
class StatusBar;
}  // namespace platform

class frmSale1 : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmSale1";
    frmSale1();

    // ---- Tender frame (hidden at start) -------------------------------------------------------
    QFrame* Frame9;
    QTabWidget* SSTab1;
    QFrame *FPayment, *FCUST;
    // Walk-in customer tab.
    platform::ListView* LVCustomer;
    QFrame* PT1;
    QLineEdit *txtCustomerName, *txtMobile, *txtPhone, *txtAdd1, *txtAdd2, *txtadd3, *txtArea, *txtCity, *txtEmail,
        *txtCDisc, *txtOpPoint, *txtFName1, *txtFMobile1, *txtFName2, *txtFmobile2;
    platform::MaskedBox *txtFrom, *txtUpto;
    QPushButton *Command7, *cmdUpdate;
    QCheckBox *chkemail, *ChkSMS;
    platform::FlexGrid* MSGridCustomerSale;
    QGroupBox* Frame4;
    QLabel *CLimit, *BALLIMIT, *TotalPurchase, *txtPoints;
    // Payment tab.
    platform::ListView* ListofCustomer;
    QGroupBox* fSodexoVoucher;
    platform::FlexGrid* MSGridSodexoVoucher;
    QLineEdit *txtSodexoVoucherCode, *txtVoucherAmount;
    QPushButton *cmdSodexoDelete, *cmdSodexoClose;
    QPushButton *Command2, *cmdSavePrint, *cmdNew;
    QLineEdit* txtAcNo;
    QGroupBox* Frame5;
    QRadioButton *Option1, *Option2, *Option3, *Option4;
    QLabel* txtLoyaltyID;
    QGroupBox* FCRVNCorvane;
    QGroupBox *Frame7, *Frame8, *Frame6;
    QLineEdit *txtUserCodesingle, *txtQuopnCodeSingle, *Walletid;
    QRadioButton *OpSingle, *OpQupan;
    QPushButton *Command3, *Command4, *Command5, *Command6;
    QLineEdit *txtResponse, *txtCRVNDiscount, *txtCRVNTRID, *txtResponse1;
    QTimer* Timer2;
    platform::FlexGrid* QuopnGrid;
    QGroupBox* Frame3;
    platform::MaskedBox *txtSAmt, *txtDiscRate, *txtDiscAmt, *txtTaxAmt, *txtRecAmt, *txtDiscRs, *txtAddCharge,
        *txtReturnAmt;
    QLabel* lblDiscountAt;  // "Discount @" (answers a click)
    QFrame* Picture1;
    QCheckBox *Check1, *Check3, *Check4, *Check5, *Check6, *Check7;
    QComboBox *txtByCreditNoteno, *txtCashinHandAcName, *txtCardACName, *txtChequeACName;
    platform::MaskedBox *txtCashAmt, *txtCardAmt, *txtChequeAmt, *txtCreditAmt, *txtVoucher;
    QLineEdit* txtAcName;
    platform::FlexGrid* MSOffer2;
    QLabel* txtRefund;
    QFrame *Shape1, *NewSape;

    // ---- The bill (Frame2) ----------------------------------------------------------------------
    QFrame* Frame2;
    platform::ListView* ListofItem;
    QGroupBox* Frame_Offers;
    platform::FlexGrid* MSOffers;
    QLabel* lblOffersClose;  // "X"
    QLineEdit* txtICode;
    platform::ListView* lVBatch;
    QCheckBox* ChkReturn;
    QComboBox* txtBillingRate;
    QPushButton* Command1;
    QLineEdit *txtUserName, *txtLogTime;
    QGroupBox* FCard;
    QLineEdit *txtBank, *txtCardNo, *txtCardExpiry;
    QLineEdit *txtMRP, *txtTItems;
    QPushButton* cmdAddNew;
    QComboBox* txtSMan;
    platform::MaskedBox* txtNRate;
    QPushButton *cmdPerv, *cmdNExt;
    QLineEdit* txtCounter;
    QTimer* Timer1;
    QLineEdit *txtSr, *txtbillno;
    QGroupBox* Frame1;
    platform::MaskedBox* txtBamt;
    QPushButton *cmdRefresh, *cmdDelete, *cmdEdit, *cmdLogOff, *cmdModify, *cmdremove;
    // The entry row.
    QFrame* Pt2;
    QComboBox *txtTax, *txtBHNo;
    QPushButton* cmdAdd;
    platform::MaskedBox *txtFree, *txtTotal, *txtDisc, *txtRate, *txtQty;
    QLineEdit* txtIName;
    QLabel* aExtra;
    platform::MaskedBox *aVdate, *txtPNRate, *txtINCDiscount;
    platform::FlexGrid *MSGRID, *MsGrid2;
    QLineEdit* txtMessage;
    QLabel* txtDateTime;
    QFrame *Shape2, *RefreshSape, *EditSape, *DeleteSape, *exitSape;

    platform::StatusBar* St1;
    QFrame* Extra_pt;
    QLineEdit* txtExtra;
    QLabel* lx;  // one double-quote character

    // ---- Menu "Menu" ----------------------------------------------------------------------------
    QMenu* Popup;
    QAction *cmdBillPrint, *cmdScreenPrint, *cmdave, *cmdNewAdd, *cmdDiscount, *cmdCustomerDetail,
        *Import_From_Order, *cmdSave;

    // ---- Form state ------------------------------------------------------------------------------
    QString mApi1, mApi2, mApi3, mApi4;
    int mCouponTimeoutMs = 15000;  // how long the coupon exchanges wait (PMETER.APITIMEOUT)
    std::optional<platform::Row> mRsBill;  // the SALE row of the recalled bill
    QString mLineMode = QStringLiteral("NEW");
    QString mSchemeText;
    int mNegative = 0, mExtra = 0, mNoofCopy = 0, mStored = 0;
    QString mRedemptionData, mSPrefix;
    // A company without parameters yet takes the bill's amount as its cash ("Default Cash" on).
    double mICodeLenth = 0, mWeightLenth = 0, mDefaultCash = 1;
    int mFocusQty = 0, mRoundf = 0, mChangeSaleRate = 0;
    QString mSaleBillFormat;
    int mAllowModify = 0;
    QString mPrintBillNo, mRptSale;
    double mRoundOff = 0, mCLimit = 0, mCreditBalance = 0;
    double mLineDiscTotal = 0;  // the line discounts of the last totals run
    int mNextSaleRow = 1, mNextReturnRow = 1, mNextVoucherRow = 1;
    double mOldQty = 0, mOldBillAmount = 0;
    QString mBillMode = QStringLiteral("NEW");
    QString mCustomerSql = QStringLiteral("Select * From Customer order by CName");
    // The line in the entry row.
    QString mLotNo, mSSize, mColour, mExpiry, mMfg, mModifyItemName;
    double mIRate = 0, mITotal = 0, mIDisc = 0;
    int mEditSaleRow = 0, mEditReturnRow = 0;
    // Parameters the entry row reads besides those above (billing rate, tax-inclusive codes).
    QString mSaleRate;

    // ---- Routines --------------------------------------------------------------------------------
    void ReadParameters();
    void ApplyColours();
    void FillSalesmen();
    void FillItemList();
    void FillTaxCodes();
    void GridHeader(platform::FlexGrid* grid);
    void Billno();
    // The recall of the number in txtbillno (every change of the box).
    void txtbillno_Change();
    // Loads the grids from the stored lines of the recalled bill (nothing for a new bill).
    void LoadSaleLines();
    void ClearEntryFields();
    // The entry row as a line, and a grid row as a line.
    documents::BillLine gridLine(platform::FlexGrid* grid, int row) const;
    std::vector<documents::BillLine> gridLines(platform::FlexGrid* grid) const;
    void writeGridLine(platform::FlexGrid* grid, int row, const documents::BillLine& line);

    void LoadReturnLines();
    // The bill's totals over the grids.
    void CalcBillTotal();
    void CalcReturnTotal();
    void Scheme();

    // Item capture of the entry row.
    void txtICode_LostFocus();
    void txtIName_LostFocus();
    void txtIName_KeyDown(int keyCode);
    void ListofItem_Pick();
    void txtFree_GotFocus();
    void FillBatchList();
    void PriceFromBatch();
    void PriceFromLot();
    void FillLineFromLot();
    void ChkReturn_Click();
    void lVBatch_Pick();
    documents::EntryRow entryRow() const;
    documents::StockContext stockContext() const;
    void showShortStock(double available);
    // The grid step of the Add: a new line, a merge or the line taken back.
    void AddSaleLine(platform::FlexGrid* grid, const documents::BillLine& line);
    // Rows holding lines (the empty last row left out).
    int lineCount(platform::FlexGrid* grid) const;
    void setGridLines(platform::FlexGrid* grid, const std::vector<documents::BillLine>& lines);
    void cmdAdd_Click();
    // After an order import: the lines the list parked for this counter join the sale grid
    // (merging as an Add does) and the bill is totalled.
    void LoadImportedLines();
    void cmdModify_Click();
    void cmdremove_Click();
    void MSGRID_DblClick();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdRefresh_Click();
    void cmdNew_Click();
    void cmdSavePrint_Click();
    void cmdBillPrint_Click();
    void cmdScreenPrint_Click();
    void cmdave_Click();
    void Command1_Click();
    void txtSr_LostFocus();

    // The document picker, reached for Edit.
    void openPicker();
    // Prints the bill the save stored (mPrintBillNo) on the printer or the screen.
    void printSavedBill(const QString& billNo, bool toScreen);

protected:
    void Form_Load() override;
    void Form_Resize() override;
    bool Form_QueryUnload() override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void bindControls();
    void backToNewBill();
    bool waitingVouchers();
    void addMenu();
    bool recalling_ = false;
};
