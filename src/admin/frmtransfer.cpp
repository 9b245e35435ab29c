#include "admin/frmtransfer.h"

#include <QKeyEvent>

#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/notice.h"
#include "posting/posting.h"

using namespace platform;

namespace {

namespace msg {
const QString caption = QStringLiteral("Transfer ");
const QString invalidDate = QStringLiteral("Invalid Date !!");
// The run rewrites the ledger rows of every bill of the range, so it asks first.
const QString confirm = QStringLiteral("Re-post the ticked bills dated from %1 to %2 into the ledger ?");
}  // namespace msg

QString shortDateFormat() {
    return AccLib::gShortDateFormat.isEmpty() ? QStringLiteral("dd/MM/yyyy") : AccLib::gShortDateFormat;
}

}  // namespace

frmtransfer::frmtransfer() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    aFrom = new MaskedBox(this);
    aUpto = new MaskedBox(this);
    Label1 = new QLabel(QStringLiteral("From"), this);
    Label2 = new QLabel(QStringLiteral("UpTo"), this);
    chkSale = new QCheckBox(QStringLiteral("Sale Invoice"), this);
    chkPurchase = new QCheckBox(QStringLiteral("Purchase Invoice"), this);
    chkSaleReturn = new QCheckBox(QStringLiteral("Sale Return"), this);
    chkPurchaseReturn = new QCheckBox(QStringLiteral("Purchase Return"), this);
    chkPaymentRecive = new QCheckBox(QStringLiteral("Receive Entry"), this);
    ChkPayment = new QCheckBox(QStringLiteral("Payment Entry"), this);
    cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("E&xit"), this);
    PBar1 = new QProgressBar(this);
    txtC = new QLabel(QStringLiteral("txtC"), this);
    txtMAx = new QLabel(QStringLiteral("Label3"), this);
    T1 = new QLabel(QString(), this);

    for (QCheckBox* box : {chkSaleReturn, chkPurchaseReturn, chkPaymentRecive, ChkPayment}) box->setEnabled(false);
    aFrom->setMask(QStringLiteral("##/##/####"));
    aUpto->setMask(QStringLiteral("##/##/####"));
    PBar1->setTextVisible(false);

    applyPlaces({
        {Label1, 240, 240, 600, 255},
        {aFrom, 960, 200, 1335, 315},
        {Label2, 2400, 240, 500, 255},
        {aUpto, 2880, 200, 1215, 315},
        {chkSale, 360, 720, 1815, 255},
        {chkPurchase, 2280, 720, 1815, 255},
        {chkSaleReturn, 360, 1080, 1815, 255},
        {chkPurchaseReturn, 2280, 1080, 1815, 255},
        {chkPaymentRecive, 360, 1440, 1815, 255},
        {ChkPayment, 2280, 1440, 1815, 255},
        {PBar1, 240, 1920, 3735, 255},
        {txtC, 240, 2280, 1200, 255},
        {txtMAx, 1560, 2280, 1200, 255},
        {T1, 2880, 2280, 1095, 255},
        {cmdOk, 960, 2880, 1095, 375},
        {cmdCancel, 2280, 2880, 1095, 375},
    });
    setKeyPreview(true);
    onClick(cmdOk, [this] { cmdOk_Click(); });
    CloseForm(cmdCancel, this);
    SelectAllOnFocus({aFrom, aUpto});
}

void frmtransfer::Form_Load() {
    move(twips(300), twips(2000));
    setTwipsSize(4275, 4710);
    const QString today = QDate::currentDate().toString(shortDateFormat());
    aFrom->setText(today);
    aUpto->setText(today);
}

bool frmtransfer::Form_KeyDown(QKeyEvent* event) {
    if (keyCode(event) == vbKeyEscape) {
        Unload();
        return true;
    }
    return EnterSendsTab(event);
}

bool frmtransfer::readRange() {
    from_ = QDate::fromString(aFrom->Text(), shortDateFormat());
    upto_ = QDate::fromString(aUpto->Text(), shortDateFormat());
    return from_.isValid() && upto_.isValid();
}

// A failure stops the run where it is and leaves the form open (the guard reports it).
void frmtransfer::cmdOk_Click() {
    if (!chkSale->isChecked() && !chkPurchase->isChecked()) {
        Unload();
        return;
    }
    if (!readRange()) {
        MsgBox(msg::invalidDate, vbExclamation);
        return;
    }
    if (MsgBox(msg::confirm.arg(aFrom->Text(), aUpto->Text()), vbYesNo | vbQuestion) != vbYes) return;
    if (chkSale->isChecked()) SaleTrn();
    if (chkPurchase->isChecked()) PurchaseTrn();
    Unload();
}

namespace {

// Posts the bills of one table whose date lies in the range, moving the bar once per bill read;
// then says once which posting accounts were unset, with their bills.
void repost(QProgressBar* bar, const QString& table, const QDate& from, const QDate& upto, posting::Poster postOne) {
    bar->setMinimum(0);
    bar->setValue(0);
    const std::vector<posting::BillDate> bills = posting::billsInNumberOrder(AccLib::gConn, table);
    bar->setMaximum(bills.empty() ? 10 : int(bills.size()));
    posting::MissingAccounts missing;
    int done = 0;
    for (const posting::BillDate& b : bills) {
        if (b.date.isValid() && from <= b.date && b.date <= upto)
            posting::repostBill(postOne, b.billNo, b.date, AccLib::gConn, AccLib::gMasterConn, missing);
        bar->setValue(++done);
    }
    platform::show(missing.notices());
}

}  // namespace

void frmtransfer::SaleTrn() {
    txtC->setText(QStringLiteral("0"));
    if (!readRange()) return;
    repost(PBar1, QStringLiteral("SALE"), from_, upto_, &QelLib::PostSale);
}

void frmtransfer::PurchaseTrn() {
    if (!readRange()) return;
    repost(PBar1, QStringLiteral("PUR"), from_, upto_, &QelLib::PostPurchase);
}
