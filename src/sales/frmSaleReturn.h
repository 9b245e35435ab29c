#pragma once
// Sale Return Entry: the credit note a customer's returned goods make. The lines wait in this
// counter's slot of the work table ("LN" a new return, "LB" the working copy of a recalled one)
// until the save, which writes the whole return in one transaction (salereturn.h).
#include <QString>

#include "documents/window/frame.h"
#include "documents/window/returnkit.h"
#include "platform/forms.h"
#include "sales/salescreen.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
namespace platform {
class ListView;
class MaskedBox;
class PickList;
class StatusBar;
}  // namespace platform

class frmSaleReturn : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmSaleReturn";
    frmSaleReturn();

    QFrame* Frame2;
    // Header.
    QLineEdit *txtbillno, *txtSr, *txtRefNo, *txtUserName, *txtLogTime, *txtCounter;
    platform::MaskedBox *aVdate, *txtRefDate;
    QLabel* txtDateTime;
    QTimer* Timer1;
    // Account.
    QLineEdit *txtAcNo, *txtAcName;
    platform::PickList* ListofCustomer;
    QFrame* Picture1;
    QRadioButton *OpCash, *OpCredit;
    // Customer details.
    QFrame* PT1;
    QLineEdit *txtCustomerName, *txtMobile, *txtAdd1, *txtAdd2;
    // The entry row.
    QLineEdit* txtICode;
    QFrame* Pt2;
    QLineEdit *txtIName, *txtBHNo;
    platform::MaskedBox *txtQty, *txtFree, *txtRate, *txtDisc, *txtTotal;
    QLabel* aExtra;
    QPushButton* cmdAdd;
    platform::PickList* ListofItem;
    platform::ListView* lVBatch;
    QFrame* Extra_pt;
    QLineEdit* txtExtra;
    // Lines and totals.
    platform::ListView* lv1;
    QGroupBox *Frame3, *Frame1;
    platform::MaskedBox *txtSAmt, *txtDiscRate, *txtDiscAmt, *txtTaxAmt, *txtRecAmt, *txtBamt, *txtINCDiscount, *txtNRate;
    QLabel* Label16;
    QPushButton *cmdRefresh, *cmdDelete, *cmdEdit, *cmdNew, *cmdLogOff, *cmdModify, *cmdremove, *cmdSavePrint;
    platform::StatusBar* St1;

    // Parameters.
    QString mSaleReturnFormat, mRptSalR, mSaleRate, mSPrefix;
    int mAllowModify = 0, mChangeSaleRate = 0, mRoundf = 0, mFocusQty = 0, mExtra = 0;
    double mICodeLenth = 0, mWeightLenth = 0;
    // The document and the line in the entry row.
    QString mPayType = QStringLiteral("Cash");
    QString mPrintBillNo;       // the series and number the last save stored
    QString mPrintSeries;
    QString mTaxCode, mSchemeText;
    bool mRecalled = false;     // a stored return is on the screen (its copy in "LB")

    // Routines.
    void ReadParameters();
    void AccountHelp();
    void ItemHelp();
    void Billno();
    void ReadReturn();
    void ReadReturnLines();
    void CalcTotals();
    void ClearLine();
    void BatchHelp();
    void Scheme();
    void SetItemRate();
    void applyRecallLock();

    void cmdAdd_Click();
    void cmdremove_Click();
    void lv1_DblClick();
    void cmdModify_Click();
    void txtICode_LostFocus();
    void txtIName_LostFocus();
    void txtIName_KeyDown(int keyCode);
    void FillItemList();     // the item pick list (the kit's name-box keys refill it)
    void ListofItem_Pick();  // the name chosen in the item pick list
    void txtAcName_KeyDown(int keyCode);
    void FillLineFromLot();
    void cmdNew_Click();
    void cmdDelete_Click();
    void cmdRefresh_Click();
    void cmdEdit_Click();
    void cmdSavePrint_Click();
    void cmdLogOff_Click();

    const returnkit::Face& face() const { return face_; }
    const docwindow::Frame& frame() const { return frame_; }

protected:
    void Form_Load() override;
    void Form_Resize() override;
    bool Form_QueryUnload() override;
    void changeEvent(QEvent* e) override;

private:
    void Form_Activate();
    void bindControls();
    QString counter() const;
    sales::common::ItemEntry itemEntry();
    bool writeLine(qint64 takenBack);
    docwindow::SaveReply saveReturn();
    void bindFrame();
    returnkit::Face face_;
    docwindow::Frame frame_;
};
