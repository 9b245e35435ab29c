#pragma once
// Sale Billing Entry, the counter variant: the lines of the bill being built stay in two grids
// (MSGRID sold, MsGrid2 taken back) until the save writes them; the tender frame, the paper
// vouchers, the coupon wallet and the offers live on the same window.
//
// One declaration of the window's controls and state, shared by the item capture, the lines,
// the recall, the totals, the tender and the save; what both sale screens have is the
// SaleScreen's (salescreen.h). Geometry is one twips table in the source.
#include <QLabel>
#include <QString>
#include <optional>
#include <vector>

#include "documents/lines.h"
#include "platform/rows.h"
#include "sales/salescreen.h"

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

class frmSale1 : public sales::SaleScreen {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmSale1";
    frmSale1();

    // ---- Tender frame (hidden at start) -------------------------------------------------------
    QFrame* Frame9;
    QTabWidget* SSTab1;
    QFrame *FPayment, *FCUST;
    // Walk-in customer tab.
    QLineEdit *txtPhone, *txtFName1, *txtFMobile1, *txtFName2, *txtFmobile2;
    QPushButton* cmdUpdate;
    QCheckBox *chkemail, *ChkSMS;
    QGroupBox* Frame4;
    // Payment tab.
    platform::ListView* ListofCustomer;
    QGroupBox* fSodexoVoucher;
    platform::FlexGrid* MSGridSodexoVoucher;
    QLineEdit *txtSodexoVoucherCode, *txtVoucherAmount;
    QPushButton *cmdSodexoDelete, *cmdSodexoClose;
    QPushButton* Command2;
    QGroupBox* Frame5;
    QRadioButton *Option1, *Option2, *Option3, *Option4;
    QGroupBox* FCRVNCorvane;
    QGroupBox *Frame7, *Frame8, *Frame6;
    QLineEdit *txtUserCodesingle, *txtQuopnCodeSingle, *Walletid;
    QRadioButton *OpSingle, *OpQupan;
    QPushButton *Command3, *Command4, *Command5, *Command6;
    QLineEdit *txtResponse, *txtCRVNDiscount, *txtCRVNTRID, *txtResponse1;
    QTimer* Timer2;
    platform::FlexGrid* QuopnGrid;
    QFrame* Picture1;
    QCheckBox *Check1, *Check3, *Check4, *Check5, *Check6, *Check7;
    QComboBox *txtCashinHandAcName, *txtCardACName, *txtChequeACName;
    platform::MaskedBox* txtChequeAmt;
    platform::FlexGrid* MSOffer2;
    QLabel* txtRefund;
    QFrame* Shape1;

    // ---- The bill (Frame2) ----------------------------------------------------------------------
    QGroupBox* Frame_Offers;
    platform::FlexGrid* MSOffers;
    QLabel* lblOffersClose;  // "X"
    QPushButton* Command1;
    QLineEdit *txtUserName, *txtLogTime;
    QGroupBox* FCard;
    QLineEdit *txtBank, *txtCardNo, *txtCardExpiry;
    QLineEdit *txtMRP, *txtTItems;
    QPushButton* cmdAddNew;
    QTimer* Timer1;
    // The entry row.
    QComboBox* txtTax;
    platform::MaskedBox* txtINCDiscount;
    platform::FlexGrid *MSGRID, *MsGrid2;
    QLineEdit* txtMessage;
    QLabel* txtDateTime;
    QFrame* Shape2;

    QLabel* lx;  // one double-quote character

    // ---- Menu "Menu" ----------------------------------------------------------------------------
    QAction* Import_From_Order;

    // ---- Form state ------------------------------------------------------------------------------
    QString mApi1, mApi2, mApi3, mApi4;
    int mCouponTimeoutMs = 15000;  // how long the coupon exchanges wait (PMETER.APITIMEOUT)
    std::optional<platform::Row> mRsBill;  // the SALE row of the recalled bill
    int mStored = 0;
    QString mRedemptionData;
    double mRoundOff = 0;
    double mLineDiscTotal = 0;  // the line discounts of the last totals run
    int mNextSaleRow = 1, mNextReturnRow = 1, mNextVoucherRow = 1;
    double mOldQty = 0, mOldBillAmount = 0;
    // The line in the entry row.
    QString mModifyItemName;
    int mEditSaleRow = 0, mEditReturnRow = 0;
    // Parameters the entry row reads besides those above (billing rate, tax-inclusive codes).
    QString mSaleRate;

    // ---- Routines --------------------------------------------------------------------------------
    void ReadParameters();
    void ApplyColours();
    void FillSalesmen();
    void FillItemList() override;
    void FillTaxCodes();
    void GridHeader(platform::FlexGrid* grid);
    void Billno() override;
    // The recall of the number in txtbillno (every change of the box).
    void txtbillno_Change();
    // Loads the grids from the stored lines of the recalled bill (nothing for a new bill).
    void LoadSaleLines();
    void ClearEntryFields() override;
    // The entry row as a line, and a grid row as a line.
    documents::BillLine gridLine(platform::FlexGrid* grid, int row) const;
    std::vector<documents::BillLine> gridLines(platform::FlexGrid* grid) const;
    void writeGridLine(platform::FlexGrid* grid, int row, const documents::BillLine& line);

    void LoadReturnLines();
    // The bill's totals over the grids.
    void CalcBillTotal() override;
    void CalcReturnTotal() override;
    void txtByCreditNoteno_LostFocus() override;
    void Scheme() override;

    // Item capture of the entry row.
    void txtICode_LostFocus() override;
    void txtIName_LostFocus() override;
    void txtIName_KeyDown(int keyCode) override;
    void ListofItem_Pick() override;
    void txtFree_GotFocus() override;
    void FillBatchList();
    void PriceFromBatch() override;
    void PriceFromLot(const std::vector<documents::BatchRow>& lots);
    void ChkReturn_Click() override;
    void lVBatch_Pick() override;
    documents::EntryRow entryRow() const;
    documents::StockContext stockContext() const override;
    // The grid step of the Add: a new line, a merge or the line taken back.
    void AddSaleLine(platform::FlexGrid* grid, const documents::BillLine& line);
    // Rows holding lines (the empty last row left out).
    int lineCount(platform::FlexGrid* grid) const;
    void setGridLines(platform::FlexGrid* grid, const std::vector<documents::BillLine>& lines);
    void cmdAdd_Click() override;
    // After an order import: the lines the list parked for this counter join the sale grid
    // (merging as an Add does) and the bill is totalled.
    void LoadImportedLines();
    void cmdModify_Click() override;
    void cmdremove_Click() override;
    void MSGRID_DblClick();
    void cmdEdit_Click() override;
    void cmdDelete_Click() override;
    void cmdRefresh_Click() override;
    void cmdNew_Click() override;
    void cmdSavePrint_Click() override;
    void cmdBillPrint_Click() override;
    void cmdScreenPrint_Click() override;
    void cmdave_Click();
    void Command1_Click();
    void txtSr_LostFocus() override;

    QWidget* accountList() const override;
    void showBatchMrp(double mrp) override;
    void showFamily(const sales::Customer& c) override;
    void readFamily(sales::Customer& c) const override;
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
