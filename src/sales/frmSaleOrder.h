#pragma once
// Sale Order Entry: a customer's order taken at the counter. Its lines wait in this counter's
// slots of the order screen ("1".."5" in the slot box, "B" the working copy of a recalled order)
// until the save, which draws the number and writes the whole order in one transaction
// (saleorder.h). The window is the document window frame with the order's layout, the reading of
// its boxes into the order's entry, and its rows.
#include <QString>
#include <vector>

#include "documents/window/frame.h"
#include "platform/forms.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QAction;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace platform {
class FlexGrid;
class ListView;
class MaskedBox;
class PickList;
class StatusBar;
}  // namespace platform
namespace parking {
struct Slot;
}
namespace documents {
struct BatchRow;
}
namespace sales::common {
struct BatchEntry;
}
namespace sales {
struct Account;
}

class frmSaleOrder : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmSaleOrder";
    frmSaleOrder();

    QFrame* Frame2;
    // Header.
    QLineEdit *txtbillno, *txtSr, *txtCounter, *txtUserName, *txtLogTime;
    QPushButton *cmdPerv, *cmdNExt;
    platform::MaskedBox* aVdate;
    // Account and payment.
    QLineEdit *txtAcNo, *txtAcName;
    platform::PickList* ListofCustomer;  // every account's name
    QFrame* Picture1;
    QRadioButton *OpCash, *OpCredit, *OpCreditCard;
    QGroupBox* FCard;  // "Credit Card/Debit Card Detail", shown for "Credit Card" only
    QLineEdit *txtCardNo, *txtCardExpiry, *txtBank;
    // The walk-in customer.
    QFrame* PT1;
    QLineEdit *txtCustomerName, *txtMobile, *txtEmail, *txtAdd1, *txtAdd2, *txtadd3, *txtArea, *txtCity, *txtPIN;
    platform::ListView* LVCustomer;  // the customers found by the mobile box's text
    // The order's details.
    QLineEdit* txtPONO;
    platform::MaskedBox *txtPODATE, *txtDDate;
    QComboBox *txtPOBy, *txtTime, *txtBranch, *txtSMan;
    QLineEdit* txtRemark;
    QCheckBox *ChkSMS, *ChkSMSVender;
    // The delivery schedules' frame.
    QPushButton* cmdSchedule;  // "Add Schedule"
    QGroupBox* Frame1;
    QLineEdit *txtSchedule, *txtINDEX;
    QLabel* txtID;
    platform::FlexGrid* MSGrid1;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    // The entry row.
    QLineEdit* txtICode;
    QFrame* Pt2;
    QLineEdit *txtIName, *txtBHNo, *txtIremark;
    QFrame* Extra_pt;   // the line's extra value, shown from the name box under the Extra setting
    QLineEdit* txtExtra;
    QLabel* aExtra;     // shows the extra value once typed
    platform::MaskedBox *txtQty, *txtFree, *txtRate, *txtDisc, *txtTotal;
    QLineEdit* txtMRP;              // the picked batch's MRP, shown beside the rate
    platform::MaskedBox* txtPNRate;  // the batch's net purchase rate, kept hidden: the lines' purchase value
    QPushButton* cmdAdd;
    QComboBox* txtBillingRate;       // "Rate by:"
    platform::ListView* ListofItem;  // the items whose name contains the name box's text
    platform::ListView* lVBatch;     // the batches of the item or lot in the code box
    // Lines and totals.
    platform::ListView* lv1;
    QGroupBox* Frame3;
    platform::MaskedBox *txtSAmt, *txtDiscRate, *txtDiscRs, *txtDiscAmt, *txtTaxAmt, *txtINCDiscount, *txtAddCharge, *txtReturnAmt,
        *txtRecAmt, *txtBamt, *txtNRate;
    QLabel* txtTotalQty;
    QLabel* txtRefund;  // "Change of.": the bill amount less the received amount
    QPushButton *cmdNew, *cmdEdit, *cmdDelete, *cmdRefresh, *cmdLogOff, *cmdModify, *cmdremove, *cmdSavePrint;
    // The popup menu.
    QMenu* Menu;
    QAction *cmdBillPrint, *cmdScreenPrint, *cmdave, *cmdNewAdd, *cmdDiscount, *cmdCustomerDetail, *cmdSave;
    platform::StatusBar* St1;

    // Parameters.
    int mAllowModify = 0, mRoundf = 0;
    QString mSaleBillFormat, mRptSale;
    int mNegative = 0, mFocusQty = 0, mExtra = 0;
    double mLineDiscTotal = 0;  // the line and item discounts of the last totals run
    // The chosen batch's lot, size, colour, expiry and manufacture texts.
    QString mLotNo, mSSize, mColour, mExp, mMfg;
    QString mEditItemName;  // the item of the line last taken back: it keeps its quantity and rate
    double mCLimit = 0;
    // The document and the line in the entry row.
    QString mLineMode = QStringLiteral("New");
    QString mLineTax;
    QString mPrintBillNo;  // the number the last save stored
    double mRoundOff = 0;
    QString mNumberedSeries;  // the series the shown number was drawn in
    bool mRecalled = false;  // a stored order is on the screen (its copy in the recalled slot)
    // Per listed line a blank, the item's name (code), " : ", its quantity and ",": the store SMS's.
    QString mSmsItemNames, mSmsItemCodes;

    void ReadParameters();
    void Billno();
    void ScheduleHelp();
    void CustomerHelp();          // the customer list by the mobile box's text
    void LVCustomer_DblClick();   // the chosen customer into the boxes
    void txtMobile_LostFocus();   // the stored customer of the mobile
    void saveSchedule();    // the frame's Save
    void takeSchedule();    // the frame's Edit: the grid's row into the boxes
    void deleteSchedule();  // the frame's Delete
    void ReadOrder();
    void ReadOrderLines();
    void CalcTotals();
    void txtICode_LostFocus();  // the item by code, else the batches of that lot
    void FillLineFromLot(const std::vector<documents::BatchRow>& lots);  // the row from the lot's first batch
    void ItemHelp();             // refills the item list
    void ListofItem_DblClick();  // the chosen item into the entry row
    void BatchHelp();            // the batch list of the code box's item or lot
    void lVBatch_DblClick();     // the chosen batch fills the entry row; a new line is added at once
    void SetItemRate();         // the rate and tax code of the entry row's batch by the "Rate by:" choice
    void AccountHelp();             // every account's name into the account list
    void ListofCustomer_DblClick(); // the chosen account's name into the name box
    void ClearLine();
    void cmdAdd_Click();
    void cmdremove_Click();
    void lv1_DblClick();
    void cmdNew_Click();
    void cmdDelete_Click();
    void cmdEdit_Click();  // "&List of Orders": the picker of the stored orders, the choice recalled
    void cmdSavePrint_Click();    // the save, then the order in the report's preview
    void cmdScreenPrint_Click();  // F3
    void cmdBillPrint_Click();    // F2: the save, then the order on this counter's page printer
    void cmdRefresh_Click();
    void cmdLogOff_Click();

    const docwindow::Frame& frame() const { return frame_; }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;
    bool Form_KeyDown(QKeyEvent* event) override;

private:
    QString counter() const;
    parking::Slot slot() const;
    bool writeLine(qint64 takenBack);
    docwindow::SaveReply saveOrder();
    void bindFrame();
    // The batch handling the order shares with the sale screens.
    sales::common::BatchEntry batchEntry();
    void printSaved(const QString& number);
    void accountFound(const sales::Account& a);
    // The account an order starts on: "CSALE" with its name from HEAD.
    void takeCounterAccount();
    docwindow::Frame frame_;
};
