/*
 * Carries a bill from either sale screen to saveSaleBill and brings the screen back to an empty
 * bill. A billOf overload copies the form's boxes into a SaleBill, the save answers with a
 * SaveResult, and a refusal ends in showRefusal with the bill still on the screen. After a saved
 * bill the running total and mPrintBillNo are set, the boxes are emptied and cmdRefresh_Click
 * starts the new-bill reset. State that must survive between two presses sits on the form:
 * mSaveToken and, on frmSale1, two dynamic properties. The reset clears mSaveToken, so it belongs
 * after a finished save and not between attempts.
 */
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
#include "core/counter.h"
#include "core/globals.h"
#include "documents/envelope.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/log.h"
#include "platform/notice.h"
#include "platform/refusals.h"
#include "platform/widgets.h"
#include "sales/coupons.h"
#include "sales/frmSale1.h"
#include "sales/frmSale2.h"
#include "admin/computerseries.h"
#include "sales/credit.h"
#include "sales/save.h"
#include "sales/settlement.h"
#include "sales/vouchers.h"

namespace sales {

// The panel's text is itself the stored total: it is read back as a number, increased and written
// with two decimals. With 1250.00 shown, an amount of 99.5 gives 1349.50, and a negative amount
// lowers the total. Without an open frmMain or its status bar the amount is dropped silently and
// the caller goes on.
void addToRunningTotal(double amount) {
    frmMain* m = platform::findForm<frmMain>();
    if (!m || !m->StatusBar) return;
    const double total = AccLib::ReadNumber(m->StatusBar->panelText(5)) + amount;
    m->StatusBar->setPanelText(5, QString::number(total, 'f', 2));
}

namespace {

// An imported line takes more of its order line than is left (another counter imported it
// meanwhile): nothing was saved.
QString orderLineShort(const QString& item) {
    return QStringLiteral("The order of %1 has less left than this bill takes (it was imported at another counter); "
                          "nothing was saved")
        .arg(item);
}

// The number the save drew differs from the one the screen showed (another counter saved under
// it meanwhile): the clerk is told which number the bill got.
void showSavedNumber(const SaleBill& b, const SaveResult& r) {
    if (r.billNo != b.shownBillNo)
        platform::MsgBox(QStringLiteral("Saved as Bill No ") + r.billNo + QStringLiteral(" !!"), platform::vbInformation,
                         platform::kAppTitle);
}

// Cash is the fallback: a form with neither OpCredit nor OpCreditCard checked is saved as a cash
// bill, whether or not OpCash is checked.
QString payType(const frmSale2& f) {
    if (f.OpCredit->isChecked()) return QStringLiteral("Credit");
    if (f.OpCreditCard->isChecked()) return QStringLiteral("CreditCard");
    return QStringLiteral("Cash");
}

// The boxes both sale screens carry under the same names, as the save takes them.
template <class Screen>
void readBoxes(SaleBill& b, const Screen& f) {
    // The amounts are copied as the boxes' text, with no number parsing here. Being a template,
    // this compiles against frmSale1 and frmSale2 alike, so a box renamed on one screen breaks the
    // build instead of being left out of the bill.
    b.series = f.txtSr->text();
    b.shownBillNo = f.txtbillno->text();
    b.dateText = f.aVdate->Text();
    b.acNo = f.txtAcNo->text();
    b.acName = f.txtAcName->text();
    b.userName = f.txtUserName->text();
    b.sman = f.txtSMan->currentText();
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
    b.cashAmt = f.txtCashAmt->Text();
    b.cardAmt = f.txtCardAmt->Text();
    b.creditAmt = f.txtCreditAmt->Text();
    b.voucher = f.txtVoucher->Text();
    b.cardNo = f.txtCardNo->text();
    b.cardExpiry = f.txtCardExpiry->text();
    b.creditNoteNo = f.txtByCreditNoteno->currentText();
    // This comes from no box: it is what the screen's last CalcBillTotal or CalcReturnTotal left
    // in mRoundOff, so it matches the amounts above as long as a total ran after the last change.
    b.roundOff = f.mRoundOff;
    b.loyaltyId = f.txtLoyaltyID->text();
    b.creditLimit = f.mCLimit;
    b.sms = f.ChkSMS->isChecked();
}

// The sold lines are not copied: the bill names its counter and slot, the same key under which
// this screen's CalcBillTotal finds the lines. The frmSale1 overload copies its grids instead.
SaleBill billOf(const frmSale2& f) {
    SaleBill b;
    b.form = documents::SaleForm::Sale2;
    const SlotKey key = f.slot();
    b.counterId = key.counter;
    b.slot = key.slot;
    b.recalled = f.mBillMode == QStringLiteral("EDIT");
    readBoxes(b, f);
    b.remark = f.txtRemark->text();
    // Without return lines the deduction is the credit note's own.
    b.deductionFromNote = !b.creditNoteNo.trimmed().isEmpty() && f.LV2->count() == 0;
    b.payType = payType(f);
    b.customer.keep = f.chkCustomer->isChecked();
    b.customer.mobile = f.txtMobile->text();
    b.customer.email = f.txtEmail->text();
    b.customer.name = f.txtCustomerName->text();
    b.customer.add1 = f.txtAdd1->text();
    b.customer.add2 = f.txtAdd2->text();
    b.customer.add3 = f.txtadd3->text();
    b.customer.area = f.txtArea->text();
    b.customer.city = f.txtCity->text();
    b.smsVendor = f.ChkSMSVender->isChecked();
    b.autoPurchase = f.mAutoPurchase == 1;
    b.vendorAcNo = f.txtPAcNo->currentText();
    b.smsItemNames = f.smsItemNames();
    b.smsItemCodes = f.smsItemCodes();
    return b;
}

// Row 0 is the heading, and a row counts when its column 1 holds text, so a blank row at the
// grid's end is left out: four rows with text in rows 1 and 2 give 2. A grid narrower than two
// columns gives 0.
int lineCountOf(const platform::FlexGrid* g) {
    int n = 0;
    for (int r = 1; r < g->Rows(); ++r)
        if (g->Cols() > 1 && !g->TextMatrix(r, 1).isEmpty()) ++n;
    return n;
}

// Each row pairs an outcome with its message, its icon and the widget that gets the focus, or
// nullptr for none. All texts are built before show picks by r.outcome, so r.detail is also set
// into rows it was not written for. The bill is passed for the note and bill numbers in two of the
// messages.
void showRefusal(frmSale2& f, const SaveResult& r, const SaleBill& b) {
    using platform::Refusal;
    const platform::Refusals<SaveOutcome> table{
        {SaveOutcome::TenderMismatch, QStringLiteral("Please Check , Invalid Recived Amount !!"), platform::vbCritical, f.txtCashAmt},
        {SaveOutcome::CreditWithoutAmount, QStringLiteral("Please Check , Credit Amount is empty for a Credit bill !!"),
         platform::vbCritical, f.txtCreditAmt},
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
        {SaveOutcome::OrderLineShort, orderLineShort(r.detail), platform::vbExclamation, f.lv1},
        {SaveOutcome::PackedBeyond, r.detail, platform::vbExclamation, f.lv1},
        {SaveOutcome::AccountMissing, r.detail, platform::vbCritical, nullptr},
        {SaveOutcome::Failed, r.detail + QChar(13) + QStringLiteral("The bill is not saved; it is still on the screen."),
         platform::vbOKOnly, nullptr},
    };
    table.show(r.outcome);
}

// The options are tested in order and the first checked one wins. With none checked the caller's
// previous letter comes back, which is empty on a form that has built no bill yet.
QString voucherLetter(const frmSale1& f, const QString& previous) {
    if (f.Option1->isChecked()) return QStringLiteral("S");
    if (f.Option2->isChecked()) return QStringLiteral("Q");
    if (f.Option3->isChecked()) return QStringLiteral("N");
    if (f.Option4->isChecked()) return QStringLiteral("M");
    return previous;
}

// A cell of the grid, "" beyond its columns.
QString cell(const platform::FlexGrid* g, int r, int c) { return c < g->Cols() ? g->TextMatrix(r, c) : QString(); }

// Each row below the heading becomes a GridLine, blank rows included, with its grid row number
// beside the cells. cell() fills columns the grid lacks with empty text, so the list has gcPONO +
// 1 entries for any grid and a column keeps its index.
std::vector<GridLine> linesOf(const platform::FlexGrid* g) {
    std::vector<GridLine> out;
    for (int r = 1; r < g->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c <= documents::gcPONO; ++c) cells << cell(g, r, c);
        out.push_back(gridLineFromCells(r, cells));
    }
    return out;
}

// Takes the form as non-const because it stores the voucher letter there as a property for the
// next call, even if the save is then refused. Unlike the frmSale2 overload it copies both grids
// into the bill, so the lines saved are those on the screen at this moment.
SaleBill billOf(frmSale1& f) {
    SaleBill b;
    b.form = documents::SaleForm::Sale1;
    b.counterId = AccLib::counterName();
    b.slot = f.txtCounter->text();
    // Either sign is enough: a record still held in mRsBill marks the bill as recalled even if the
    // mode text does not say EDIT.
    b.recalled = f.mRsBill.has_value() || f.mBillMode == QStringLiteral("EDIT");
    readBoxes(b, f);
    b.chequeAmt = f.txtChequeAmt->Text();
    b.deductionFromNote = f.Check1->isChecked() && lineCountOf(f.MsGrid2) == 0;
    // With no option chosen the letter stays as this form's previous save left it.
    b.voucherType = voucherLetter(f, f.property("vtVoucherType").toString());
    f.setProperty("vtVoucherType", b.voucherType);
    b.myQuopns = f.Option4->isChecked();
    b.cashAcName = f.txtCashinHandAcName->currentText();
    b.cardAcName = f.txtCardACName->currentText();
    b.chequeAcName = f.txtChequeACName->currentText();
    b.soldLines = linesOf(f.MSGRID);
    b.returnLines = linesOf(f.MsGrid2);
    CouponWallet& w = b.coupon;
    w.quopn = f.Option2->isChecked();
    w.wallet = f.OpQupan->isChecked();
    w.single = f.OpSingle->isChecked();
    w.walletId = f.Walletid->text();
    w.transactionId = f.txtCRVNTRID->text();
    w.discount = f.txtCRVNDiscount->text();
    w.redemptionData = f.mRedemptionData;
    w.optionCaption = f.Option2->text();
    // The grid keeps a blank row below its items, and this loop takes it along: two coupon items
    // leave four rows and give three pairs, the last one empty.
    for (int r = 1; r < f.QuopnGrid->Rows(); ++r) w.grid.emplace_back(cell(f.QuopnGrid, r, 1), cell(f.QuopnGrid, r, 2));
    const QString api = f.mApi3;
    frmSale1* form = &f;
    // Stored for a call after billOf has returned. The endpoint setting is copied, but the form is
    // held by a plain pointer and its wallet and transaction boxes are read at the time of the
    // call: the form must outlive the bill, and those boxes must not be emptied before the save
    // ends.
    w.confirm = [api, form](const QString& status) {
        const EndpointCheck e = endpointOf(api);
        if (!e.endpoint) return CouponReply{CouponReply::Kind::Refused, e.message};
        const QByteArray request = requestText(
            *e.endpoint, confirmBody(form->Walletid->text(), AccLib::gStoreId, AccLib::gDeviceId,
                                     form->txtCRVNTRID->text(), status));
        const Exchange x = CouponExchange::run(*e.endpoint, request, form->mCouponTimeoutMs);
        const QString text = QString::fromLatin1(request) + NormalizeNewlines(QString::fromUtf8(x.reply));
        form->txtResponse1->setText(text);
        // A timeout is kept apart from a failure, because a request without an answer may still
        // have been carried out by the service.
        if (x.end == Exchange::End::TimedOut) return CouponReply{CouponReply::Kind::TimedOut, x.message()};
        if (x.end == Exchange::End::Failed) return CouponReply{CouponReply::Kind::Refused, x.message()};
        return CouponReply{CouponReply::Kind::Answered, text};
    };
    return b;
}

void showRefusal(frmSale1& f, const SaveResult& r) {
    const platform::Refusals<SaveOutcome> table{
        {SaveOutcome::TenderMismatch, QStringLiteral("Please Check , Invalid Recived Amount !!"), platform::vbCritical, f.txtCashAmt},
        {SaveOutcome::NoAccount, QStringLiteral("Invalid Customer !!"), platform::vbCritical, f.txtAcName},
        {SaveOutcome::CreditExceeded, QStringLiteral("Bill Can't Accept !! Your Credit Balance Only  ") + r.detail,
         platform::vbInformation, f.MSGRID},
        {SaveOutcome::NoLines, QStringLiteral("No Records For Save !! "), platform::vbInformation, nullptr},
        {SaveOutcome::BadDate, QStringLiteral("Error :The bill date ") + r.detail + QStringLiteral(" is not a date"),
         platform::vbOKOnly, f.aVdate},
        {SaveOutcome::ModifyNotAllowed, QStringLiteral("Saved bills cannot be changed (Allow Modify is set)"),
         platform::vbExclamation, nullptr},
        {SaveOutcome::CreditNoteOverdrawn, QStringLiteral("The credit note has only %1 open").arg(r.detail),
         platform::vbExclamation, f.txtReturnAmt},
        {SaveOutcome::RecalledBillGone,
         QStringLiteral("The bill %1 no longer exists (it was deleted at another counter); nothing was saved")
             .arg(f.txtbillno->text()),
         platform::vbExclamation, nullptr},
        {SaveOutcome::NumbersExhausted, r.detail, platform::vbCritical, nullptr},
        {SaveOutcome::StockShort, QStringLiteral("Not sufficient stock for sale !!") + QChar(13) + r.detail,
         platform::vbCritical, f.MSGRID},
        {SaveOutcome::OrderLineShort, orderLineShort(r.detail), platform::vbExclamation, f.MSGRID},
        {SaveOutcome::PackedBeyond, r.detail, platform::vbExclamation, f.MSGRID},
        {SaveOutcome::CouponRefused, r.detail, platform::vbCritical, nullptr, AccLib::gCompanyName},
        {SaveOutcome::CouponUnreachable, r.detail + QChar(13) + QStringLiteral("The bill is not saved."),
         platform::vbExclamation, nullptr},
        {SaveOutcome::AccountMissing, r.detail, platform::vbCritical, nullptr},
        {SaveOutcome::Failed, r.detail + QChar(13) + QStringLiteral("The bill is not saved; it is still on the screen."),
         platform::vbOKOnly, nullptr},
    };
    table.show(r.outcome);
}

}  // namespace

void saveSale1(frmSale1& f) {
    // Emptied first, so that a refusal or an exception from the save leaves no earlier bill's
    // number behind.
    f.mPrintBillNo.clear();
    SaleBill b = billOf(f);
    // The coupon confirmation of this bill is kept on the screen between attempts.
    b.coupon.confirmed = f.property("vtCouponConfirmed").toString() == f.txtCRVNTRID->text() &&
                         !f.txtCRVNTRID->text().isEmpty();
    // The token object lives only inside this lambda, so its destructor runs before the result is
    // acted on. In the function's own scope it would run at the very end, after cmdRefresh_Click
    // has had mSaveToken cleared for the next bill.
    const SaveResult r = [&] {
        const documents::TokenKept token(f.mSaveToken, b.saveToken);
        return saveSaleBill(b, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn);
    }();
    // Kept by transaction id, and before a refusal can return: if transaction T1 was confirmed and
    // the bill then refused, the next attempt starts as confirmed while the box still says T1.
    // Another id, or an empty box, starts unconfirmed.
    f.setProperty("vtCouponConfirmed", b.coupon.confirmed ? f.txtCRVNTRID->text() : QString());
    if (!r.voucherCapped.isEmpty()) {
        f.txtVoucher->setText(r.voucherCapped);
        f.txtCRVNDiscount->setText(r.voucherCapped);
        // Has to come after txtVoucher: that box's change makes the cash box follow the tender,
        // and the figure the save left in the bill is the one that must stay.
        f.txtCashAmt->setText(b.cashAmt);
    }
    if (!r.acName.isEmpty()) f.txtAcName->setText(r.acName);
    if (r.outcome != SaveOutcome::Saved) {
        // The refusal sends the focus to txtCashAmt in the tender frame, and a widget inside a
        // hidden frame cannot take it.
        if (r.outcome == SaveOutcome::TenderMismatch) f.Frame9->show();
        showRefusal(f, r);
        return;
    }
    f.setProperty("vtCouponConfirmed", QString());
    addToRunningTotal(AccLib::ReadNumber(b.bAmt));
    f.mPrintBillNo = r.billNo;
    showSavedNumber(b, r);
    platform::show(r.notices);
    // Goes first among the cleared boxes: emptying txtVoucher below makes the cash box recompute,
    // and that reads the bill amount from here.
    f.txtBamt->setText(QString());
    f.aVdate->setText(QDate::currentDate().toString(AccLib::gShortDateFormat));
    for (platform::MaskedBox* e : {f.txtSAmt, f.txtTaxAmt, f.txtDiscRate, f.txtDiscAmt, f.txtRecAmt, f.txtReturnAmt})
        e->setText(QString());
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{
             f.txtCardNo, f.txtCardExpiry, f.txtCustomerName, f.txtAdd1, f.txtAdd2, f.txtMobile, f.txtEmail, f.txtCardAmt,
             f.txtCashAmt, f.txtCreditAmt, f.txtChequeAmt, f.txtVoucher, f.txtCRVNTRID, f.txtCRVNDiscount, f.Walletid,
             f.txtUserCodesingle, f.txtQuopnCodeSingle})
        e->clear();
    f.Check1->setChecked(false);
    // The ticks beside the tender rows belong to the bill just saved, not to the next one.
    for (QCheckBox* tick : {f.Check3, f.Check4, f.Check5, f.Check6}) tick->setChecked(false);
    f.txtByCreditNoteno->setCurrentText(QString());
    f.Option3->setChecked(true);
    f.txtLoyaltyID->clear();
    f.Frame_Offers->hide();
    f.QuopnGrid->setRows(1);
    f.MSGridSodexoVoucher->setRows(1);
    f.mRedemptionData.clear();
    f.FCard->hide();
    f.mBillMode = QStringLiteral("NEW");
    f.cmdRefresh_Click();
    // These captions follow the refresh, which ends by loading the customer history; set earlier,
    // they could be overwritten by it.
    f.CLimit->setText(QStringLiteral("C.Limit : "));
    f.TotalPurchase->setText(QStringLiteral("Purchase : "));
    f.BALLIMIT->setText(QStringLiteral("Balance  : "));
    f.ListofCustomer->hide();
    f.Frame9->hide();
    f.txtICode->setFocus();
}

namespace {
// A step of the new-bill reset: one that fails is logged and the reset goes on.
template <class Fn>
void step(Fn&& fn) {
    // Standard exceptions alone are caught; anything else thrown still breaks off the reset.
    try {
        fn();
    } catch (const std::exception& e) {
        platform::logLine(QStringLiteral("new-bill reset: %1").arg(QString::fromUtf8(e.what())));
    }
}
}  // namespace

// The steps run in a fixed order: the series box is filled before Billno, and the counter-sale
// account is set before the customer history is loaded. As each step is guarded by itself, a
// database error costs that step, and the later ones work with what the boxes then hold.
void refreshSale1(frmSale1& f) {
    f.mSaveToken.clear();  // a new bill is a new save
    step([&] {
        f.cmdNew->setEnabled(true);
        f.mBillMode = QStringLiteral("NEW");
        f.ClearEntryFields();
        f.mOldQty = 0;
    });
    step([&] { f.txtbillno->clear(); });
    step([&] {
        f.aVdate->setText(QDate::currentDate().toString(AccLib::gShortDateFormat));
        for (platform::MaskedBox* e : {f.txtBamt, f.txtSAmt, f.txtTaxAmt, f.txtDiscRate, f.txtDiscAmt}) e->setText(QString());
    });
    step([&] {
        f.txtAcName->setText(QStringLiteral("COUNTER SALE"));
        f.txtAcNo->setText(QStringLiteral("CSALE"));
    });
    step([&] {
        // A stored 1 locks changes and any other value allows them, although the field's name
        // reads the other way round.
        const bool modifyOff = f.mAllowModify == 1;
        f.txtbillno->setEnabled(!modifyOff);
        f.cmdEdit->setEnabled(!modifyOff);
        f.cmdDelete->setEnabled(!modifyOff);
        f.cmdLogOff->setEnabled(true);
    });
    step([&] {
        f.txtSr->setText(admin::seriesOfComputer(AccLib::gConn, AccLib::counterName()).value_or(QStringLiteral("S")));
    });
    step([&] { f.Billno(); });
    // Vouchers waiting under this counter's slot from a bill given up.
    step([&] {
        const SlotKey key{AccLib::counterName(), f.txtCounter->text()};
        if (!slotHasVouchers(AccLib::gConn, key)) return;
        if (platform::MsgBox(QStringLiteral("Vouchers exist in this billno ! Do you want to delete "),
                             platform::vbYesNo | platform::vbCritical, platform::kAppTitle) == platform::vbYes)
            clearSlotVouchers(AccLib::gConn, key);
    });
    step([&] { LoadCustomerHistory(f); });
}

void saveSale2(frmSale2& f) {
    f.mPrintBillNo.clear();
    SaleBill b = billOf(f);
    const SaveResult r = [&] {
        const documents::TokenKept token(f.mSaveToken, b.saveToken);
        return saveSaleBill(b, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn);
    }();
    if (!r.acName.isEmpty()) f.txtAcName->setText(r.acName);
    // For this outcome the detail is the open credit balance, so it also replaces the text of the
    // balance label until a saved bill restores the caption.
    if (r.outcome == SaveOutcome::CreditExceeded) f.BALLIMIT->setText(r.detail);
    if (r.outcome != SaveOutcome::Saved) {
        showRefusal(f, r, b);
        return;
    }
    addToRunningTotal(AccLib::ReadNumber(b.bAmt));
    f.mPrintBillNo = r.billNo;
    showSavedNumber(b, r);
    platform::show(r.notices);
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{f.txtCardNo, f.txtCardExpiry, f.txtCustomerName, f.txtAdd1,
                                                          f.txtAdd2, f.txtadd3, f.txtArea, f.txtCity, f.txtMobile, f.txtEmail,
                                                          f.txtRemark, f.txtCardAmt, f.txtCreditAmt, f.txtCashAmt, f.txtVoucher})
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
    f.mSaveToken.clear();  // a new bill is a new save
    // Each step on its own: one that fails does not stop the others.
    step([&] { f.cmdNew->setEnabled(true); });
    step([&] { f.lv1->clear(); });
    step([&] { f.ClearEntryFields(); });
    step([&] { f.txtbillno->clear(); });
    step([&] {
        for (platform::MaskedBox* e : {f.txtBamt, f.txtSAmt, f.txtTaxAmt, f.txtDiscRate, f.txtDiscAmt}) e->setText(QString());
    });
    step([&] {
        // The next bill is a cash bill again, whatever the last one was paid with.
        f.OpCash->setChecked(true);
        // Checking OpCash writes the account number through its toggled handler, but a button that
        // was already checked emits nothing; writing CSALE here covers that case.
        f.txtAcNo->setText(QStringLiteral("CSALE"));
        // Writing the text the box already holds raises no change: look the name up once more.
        if (auto a = accountByNo(AccLib::gConn, f.txtAcNo->text())) f.txtAcName->setText(a->acName);
    });
    step([&] { f.ReadParameters(); });
    step([&] {
        const bool modifyOff = f.mAllowModify == 1;
        f.cmdEdit->setEnabled(!modifyOff);
        f.cmdDelete->setEnabled(!modifyOff);
    });
    step([&] { f.cmdLogOff->setEnabled(true); });
    step([&] { f.Billno(); });
    step([&] { LoadCustomerHistory(f); });
}

}  // namespace sales
