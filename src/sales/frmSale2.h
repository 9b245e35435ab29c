#pragma once
// Sale Billing Entry, the default variant: every line added is parked at once in this counter's
// slot of the work table ("1".."5"; "B" holds the working copy of a recalled saved bill), so bills in
// progress survive a restart; the lists lv1 (sold) and LV2 (taken back) show the slot's lines.
//
// One declaration of the window's controls and state, shared by the item capture, the lines,
// the recall, the totals, the tender and the save; what both sale screens have is the
// SaleScreen's (salescreen.h). Geometry is one twips table in the source.
#include <QHash>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "documents/lines.h"
#include "documents/lookups.h"
#include "platform/rows.h"
#include "sales/salescreen.h"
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

class frmSale2 : public sales::SaleScreen {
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
    // Walk-in customer (hidden and disabled at start).
    QPushButton *Command6, *Command5, *Command4;
    QLabel *lblMobile, *lblEmail;  // "Mobile*", "Email*" (answer a click)
    // Batch pick list (hidden at start).
    QGroupBox* LVBATCHFRAME;
    QLineEdit* txtBatchFilter;

    QCheckBox* ChkSMS;
    QPushButton* Command1;  // "Import from Order"
    QCheckBox* chkCustomer;
    QGroupBox* Frame4;
    QLineEdit* txtMessage;
    platform::PickList* ListofCustomer;
    QTimer* Timer1;
    QLineEdit *txtLogTime, *txtUserName;
    // Tender.
    QFrame* Picture1;
    QRadioButton *OpCreditCard, *OpCredit, *OpCash;
    // The entry row.
    platform::MaskedBox* txtINCDiscount;
    platform::ListView *LV2, *lv1;
    QLineEdit* txtRemark;
    QComboBox* txtPAcNo;
    QLabel* txtPAcnoCap;
    QCheckBox *ChkSMSVender, *Check1;
    // Totals.
    QLabel* lblSalesReturn;  // "Sales return:" (answers a click)
    QGroupBox* Frame6;
    QLabel *txtRefund, *txtTotalQty, *txtDateTime;
    QFrame *Shape1, *Shape2;

    QLabel* txtl;  // one double-quote character

    // ---- Menu "Menu" ----------------------------------------------------------------------------

    // ---- Form state ------------------------------------------------------------------------------
    std::optional<platform::Row> mRsBill;  // the SALE row of the recalled bill
    int mAutoPurchase = 0;
    double mTaxAccum = 0;
    double mRoundOff = 0;
    int mRefundTicks = 0;
    // The sale lines shown, newest first, as the SMS of the bill names them: " name : quantity,"
    // each (smsItemCodes: by code), the quantity as the list shows it.
    QString smsItemNames() const;
    QString smsItemCodes() const;
    // The line in the entry row.
    QString mTaxCode;
    int mLineSrNo = 0;
    qint64 mLineId = 0;  // row key of the parked line taken back for change
    QString mAcType;
    QString mEntryItemName;  // item name of the line last taken back

    // The slot this form's lines are parked in: this counter and txtCounter (or "B" while a
    // saved bill is recalled).
    sales::SlotKey slot() const;

    // ---- Routines --------------------------------------------------------------------------------
    void ReadParameters();
    void ApplyColours();
    void FillSalesmen();
    void FillItemList() override;
    void Billno() override;
    // The recall of the number in txtbillno (every change of the box).
    void ReadSale();
    // Reloads lv1 and LV2 from this counter's slot.
    void LoadSaleLines();
    // The same with the slot's sale lines already read (in the slot's order).
    void LoadSaleLines(std::vector<documents::BillLine> lines);
    void ClearEntryFields() override;
    void LoadReturnLines();
    // The bill's totals over this counter's slot.
    void CalcBillTotal() override;
    void CalcReturnTotal() override;
    void txtByCreditNoteno_LostFocus() override;

    // Item capture of the entry row.
    void txtICode_LostFocus() override;
    void txtIName_LostFocus() override;
    void txtIName_KeyDown(int keyCode) override;
    void ListofItem_Pick() override;
    void txtFree_GotFocus() override;
    void FillBatchList();
    // The batch list stands in LVBATCHFRAME with its filter box.
    void showBatchList() override;
    void hideBatchList() override;
    void lVBatch_Pick() override;
    void PriceFromBatch() override;
    // The rate from the first of the lot's batches (all of them, whatever their stock).
    void PriceFromLot(const std::vector<documents::BatchRow>& allOfLot);
    void FillLineFromLot();
    // The same with the lot's batches already read for the code box: `lots` as the line takes
    // them (with stock only when stock must be there), `allOfLot` every one.
    void FillLineFromLot(const std::vector<documents::BatchRow>& lots,
                         const std::vector<documents::BatchRow>& allOfLot);
    void Scheme() override;
    void ChkReturn_Click() override;
    void Check1_Click();
    // The sales-return search: Filter fills MSGRID, Add enters the chosen sold line.
    void LoadSaledetails();
    void Command3_Click();
    // The entry row as the Add reads it, and the bill's other lines for the stock rule.
    documents::EntryRow entryRow() const;
    documents::StockContext stockContext() const override;

    void cmdAdd_Click() override;
    void cmdModify_Click() override;
    void cmdremove_Click() override;
    void lv1_DblClick();
    void LV2_DblClick();
    void cmdEdit_Click() override;
    void cmdDelete_Click() override;
    void cmdRefresh_Click() override;
    void cmdNew_Click() override;
    void cmdSave_Click();
    void cmdSavePrint_Click() override;
    void cmdBillPrint_Click() override;
    void cmdScreenPrint_Click() override;
    void txtCounter_Change();
    void txtSr_LostFocus() override;

    QWidget* accountList() const override;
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
    std::vector<qint64> shownOrder_;  // their row keys, newest first
    QString smsItems(int textColumn) const;
};
