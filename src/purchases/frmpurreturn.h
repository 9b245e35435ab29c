#pragma once
// Purchase Return: goods sent back to a supplier, line by line. The voucher's lines wait in this
// counter's slot ("RN" for a new voucher, the working copy "RB" of a recalled one); the save
// draws the number and moves the lines into the stock in one transaction with the header, the
// stock of their batches and the posting.
#include <QString>

#include "documents/window/docwindow.h"
#include "documents/window/frame.h"
#include "documents/window/returnkit.h"
#include "platform/forms.h"
#include "purchases/entry.h"

class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace platform {
class ListView;
class MaskedBox;
class PickList;
}  // namespace platform

class frmpurreturn : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmpurreturn";
    frmpurreturn();

    QFrame* Frame2;
    QFrame* PT1;
    QGroupBox *Frame1, *Frame3;
    // ---- Header ----
    QLineEdit *txtS, *txtSrNo, *txtRefNo, *txtAcNo, *txtAcName;
    platform::MaskedBox *aVdate, *aRefDate;
    QRadioButton *txtCash, *txtCredit;
    platform::PickList* ListofSupp;
    // ---- Line entry ----
    QLineEdit *txtICode, *txtIName, *txtBHNo;
    platform::MaskedBox *txtQty, *txtRate, *txtDisc, *txtTotal;
    QPushButton* cmdAdd;
    platform::PickList* ListofItem;
    platform::ListView* lVBatch;
    // ---- Lines and totals ----
    platform::ListView* lv1;
    QPushButton *cmdModify, *cmdremove;
    platform::MaskedBox *txtSAmt, *txtOther, *txtTaxAmt, *txtBamt, *txtDiscRate;
    QLineEdit* txtNRate;
    // ---- Vouchers ----
    platform::ListView* LV2;
    QPushButton *cmdNew, *cmdEdit, *cmdDelete, *cmdRefresh, *cmdLogOff, *cmdSavePrint;
    QFrame *NewShape, *EditShape, *DeleteShape, *RefreshShape, *ExitShape;
    // ---- Lines of the supplier's bill ----
    QPushButton *Command1, *Command2, *Command3;
    QLineEdit* txtFilter;
    platform::ListView* LVPUR;

    // ---- Form state ----
    int mNegative = 0;
    QString mPurReturnFormat, mRptPurR, mCapSSize, mCapColour;
    QString mLineMode = QStringLiteral("NEW");
    int mLineSrNo = 0;
    QString mLineTax, mLineLotNo, mLineSize, mLineMfg, mLineColour, mLineExp, mLineStyle, mLineCompany, mLineFit;

    // ---- Procedures ----
    void ReadParameters();
    void SUPP_NAME();
    void Billno();
    void ReadReturn();
    void loadPurr();
    void CLRTXT();
    void LoadLines();
    void CalcTotals();
    void BatchHelp();
    void ReadBatch();
    void FillLineFromLot();
    void PurchaseLinesHelp();

    void cmdNew_Click();
    void cmdSavePrint_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdRefresh_Click();
    void cmdAdd_Click();
    void cmdremove_Click();
    void lv1_DblClick();
    void lVBatch_DblClick();
    void txtAcName_LostFocus();
    void txtAcNo_LostFocus();
    void txtICode_LostFocus();
    void txtIName_LostFocus();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // The working slot of the voucher on the screen.
    purchases::Slot slot() const;
    const purchases::BillRef& recalled() const { return recalled_; }

protected:
    void Form_Load() override;
    void Form_Resize() override;
    bool Form_QueryUnload() override;

private:
    void focus(QWidget* w);
    void clearEntryLine();
    docwindow::LotEntry lotRow();  // the entry row as the lot look-up fills it
    void bindFrame();
    bool writeLine(qint64 takenBack);
    docwindow::SaveReply saveVoucher();
    void showAdjusted(const QString& notice);
    returnkit::Face kit_;  // the document kit's view of this form
    purchases::BillRef recalled_;
    purchases::BillRef printed_;  // the voucher this press of Print saved
    docwindow::Frame frame_;
    bool reading_ = false;
};
