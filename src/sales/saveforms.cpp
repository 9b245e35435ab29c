#include "sales/saveforms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "admin/frmMain.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/log.h"
#include "platform/notice.h"
#include "platform/refusals.h"
#include "platform/widgets.h"
#include "sales/frmSale2.h"
#include "sales/save.h"

namespace sales {

namespace {

// Panel 5 of the main menu keeps the running total of the bills saved.
void addToRunningTotal(double amount) {
    frmMain* m = platform::findForm<frmMain>();
    if (!m || !m->StatusBar) return;
    const double total = AccLib::ReadNumber(m->StatusBar->panelText(5)) + amount;
    m->StatusBar->setPanelText(5, QString::number(total, 'f', 2));
}

QString payType(const frmSale2& f) {
    if (f.OpCredit->isChecked()) return QStringLiteral("Credit");
    if (f.OpCreditCard->isChecked()) return QStringLiteral("CreditCard");
    return QStringLiteral("Cash");
}

SaleBill billOf(const frmSale2& f) {
    SaleBill b;
    b.form = SaleForm::Sale2;
    const SlotKey key = f.slot();
    b.counterId = key.counter;
    b.slot = key.slot;
    b.series = f.txtSr->text();
    b.shownBillNo = f.txtbillno->text();
    b.recalled = f.mBillMode == QStringLiteral("EDIT");
    b.dateText = f.aVdate->Text();
    b.acNo = f.txtAcNo->text();
    b.acName = f.txtAcName->text();
    b.userName = f.txtUserName->text();
    b.sman = f.txtSMan->currentText();
    b.remark = f.txtRemark->text();
    b.email = f.txtEmail->text();
    b.mobile = f.txtMobile->text();
    b.custName = f.txtCustomerName->text();
    b.add1 = f.txtAdd1->text();
    b.add2 = f.txtAdd2->text();
    b.sAmt = f.txtSAmt->Text();
    b.discAmt = f.txtDiscAmt->Text();
    b.discRate = f.txtDiscRate->Text();
    b.taxAmt = f.txtTaxAmt->Text();
    b.bAmt = f.txtBamt->Text();
    b.recAmt = f.txtRecAmt->Text();
    b.incDiscount = f.txtINCDiscount->Text();
    b.addCharge = f.txtAddCharge->Text();
    b.returnAmt = f.txtReturnAmt->Text();
    b.cashAmt = f.txtCashAmt->text();
    b.cardAmt = f.txtCardAmt->text();
    b.creditAmt = f.txtCreditAmt->text();
    b.voucher = f.txtVoucher->text();
    b.cardNo = f.txtCardNo->text();
    b.cardExpiry = f.txtCardExpiry->text();
    b.creditNoteNo = f.txtByCreditNoteno->currentText();
    // Without return lines the deduction is the credit note's own.
    b.deductionFromNote = !b.creditNoteNo.trimmed().isEmpty() && f.LV2->count() == 0;
    b.payType = payType(f);
    b.roundOff = f.mRoundOff;
    b.loyaltyId = f.txtLoyaltyID->text();
    b.creditLimit = f.mCLimit;
    b.customer.keep = f.chkCustomer->isChecked();
    b.customer.mobile = f.txtMobile->text();
    b.customer.email = f.txtEmail->text();
    b.customer.name = f.txtCustomerName->text();
    b.customer.add1 = f.txtAdd1->text();
    b.customer.add2 = f.txtAdd2->text();
    b.customer.add3 = f.txtadd3->text();
    b.customer.area = f.txtArea->text();
    b.customer.city = f.txtCity->text();
    b.sms = f.ChkSMS->isChecked();
    b.smsVendor = f.ChkSMSVender->isChecked();
    b.autoPurchase = f.mAutoPurchase == 1;
    b.vendorAcNo = f.txtPAcNo->currentText();
    b.smsItemNames = f.mSmsItemNames;
    b.smsItemCodes = f.mSmsItemCodes;
    return b;
}

void showRefusal(frmSale2& f, const SaveResult& r, const SaleBill& b) {
    using platform::Refusal;
    const platform::Refusals<SaveOutcome> table{
        {SaveOutcome::TenderMismatch, QStringLiteral("Please Check , Invalid Recived Amount !!"), platform::vbCritical, f.txtCashAmt},
        {SaveOutcome::NoAccount, QStringLiteral("Invalid Customer !!"), platform::vbCritical, f.txtAcName},
        {SaveOutcome::CreditExceeded, QStringLiteral("Bill Can't Accept !! Your Credit Balance Only  ") + r.detail,
         platform::vbInformation, f.lv1},
        {SaveOutcome::NoLines, QStringLiteral("No Records For Save !! "), platform::vbInformation, nullptr},
        {SaveOutcome::BadMobile, QStringLiteral("Invalid Mobile No "), platform::vbCritical, f.txtMobile},
        {SaveOutcome::BadDate, QStringLiteral("Error :The bill date ") + r.detail + QStringLiteral(" is not a date"),
         platform::vbOKOnly, f.aVdate},
        {SaveOutcome::ModifyNotAllowed, QStringLiteral("Saved bills cannot be changed (Allow Modify is set)"),
         platform::vbExclamation, nullptr},
        {SaveOutcome::CreditNoteOverdrawn,
         QStringLiteral("The credit note %1 has only %2 open").arg(b.creditNoteNo, r.detail), platform::vbExclamation,
         f.txtReturnAmt},
        {SaveOutcome::RecalledBillGone,
         QStringLiteral("The bill %1 no longer exists (it was deleted at another counter); nothing was saved")
             .arg(b.shownBillNo),
         platform::vbExclamation, nullptr},
        {SaveOutcome::NumbersExhausted, r.detail, platform::vbCritical, nullptr},
        {SaveOutcome::StockShort, QStringLiteral("Not sufficient stock for sale !!") + QChar(13) + r.detail,
         platform::vbCritical, f.lv1},
        {SaveOutcome::Failed, r.detail + QChar(13) + QStringLiteral("The bill is not saved; it is still on the screen."),
         platform::vbOKOnly, nullptr},
    };
    table.show(r.outcome);
}

}  // namespace

void saveSale2(frmSale2& f) {
    f.mPrintBillNo.clear();
    SaleBill b = billOf(f);
    const SaveResult r = saveSaleBill(b, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn);
    if (!r.acName.isEmpty()) f.txtAcName->setText(r.acName);
    if (r.outcome == SaveOutcome::CreditExceeded) f.BALLIMIT->setText(r.detail);
    if (r.outcome != SaveOutcome::Saved) {
        showRefusal(f, r, b);
        return;
    }
    addToRunningTotal(AccLib::ReadNumber(b.bAmt));
    f.mPrintBillNo = r.billNo;
    platform::show(r.notices);
    for (QLineEdit* e : {f.txtCardNo, f.txtCardExpiry, f.txtCustomerName, f.txtAdd1, f.txtAdd2, f.txtadd3, f.txtArea,
                         f.txtCity, f.txtMobile, f.txtEmail, f.txtRemark, f.txtCardAmt, f.txtCreditAmt, f.txtCashAmt,
                         f.txtVoucher})
        e->clear();
    for (platform::MaskedBox* e : {f.txtBamt, f.txtSAmt, f.txtTaxAmt, f.txtDiscRate, f.txtDiscAmt, f.txtDiscRs,
                                   f.txtRecAmt, f.txtReturnAmt})
        e->setText(QString());
    f.txtLoyaltyID->clear();
    f.txtByCreditNoteno->setCurrentText(QString());
    f.mBillMode = QStringLiteral("NEW");
    f.FCard->hide();
    f.lv1->clear();
    f.cmdRefresh_Click();
    f.CLimit->setText(QStringLiteral("C.Limit : "));
    f.TotalPurchase->setText(QStringLiteral("Purchase : "));
    f.BALLIMIT->setText(QStringLiteral("Balance  : "));
    f.ListofCustomer->hide();
    f.txtICode->setFocus();
}

void refreshSale2(frmSale2& f) {
    // Each step on its own: one that fails does not stop the others.
    auto step = [](auto&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            platform::logLine(QStringLiteral("new-bill reset: %1").arg(QString::fromUtf8(e.what())));
        }
    };
    step([&] { f.cmdNew->setEnabled(true); });
    step([&] { f.lv1->clear(); });
    step([&] { f.ClearEntryFields(); });
    step([&] { f.txtbillno->clear(); });
    step([&] {
        for (platform::MaskedBox* e : {f.txtBamt, f.txtSAmt, f.txtTaxAmt, f.txtDiscRate, f.txtDiscAmt}) e->setText(QString());
    });
    step([&] { f.txtAcNo->setText(QStringLiteral("CSALE")); });
    step([&] { f.ReadParameters(); });
    step([&] {
        const bool modifyOff = f.mAllowModify == 1;
        f.cmdEdit->setEnabled(!modifyOff);
        f.cmdDelete->setEnabled(!modifyOff);
    });
    step([&] { f.cmdLogOff->setEnabled(true); });
    step([&] { f.Billno(); });
}

}  // namespace sales
