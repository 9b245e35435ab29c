/*
 * A form that posts the sale and purchase bills of a date range to the ledger again. Its OK button
 * checks the ticks, then the dates, then asks, and only then runs SaleTrn() and PurchaseTrn().
 * Both read the range into from_ and upto_ and hand their table and posting call to repost(),
 * which walks the bills and moves the progress bar. The form closes after a full run and stays
 * open after a bad date, a refusal or an error.
 */
#include "posting/frmtransfer.h"

#include <QKeyEvent>

#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "posting/posting.h"
#include "posting/values.h"

using namespace platform;

namespace {

// Used both to fill the date boxes and to read them back, so the two must keep sharing it. Without
// a configured format, 5 March 2024 is 05/03/2024.
QString shortDateFormat() {
    return AccLib::gShortDateFormat.isEmpty() ? QStringLiteral("dd/MM/yyyy") : AccLib::gShortDateFormat;
}

}  // namespace

frmtransfer::frmtransfer() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Transfer "));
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

    // These four stay disabled because the OK button acts on the sale and purchase boxes alone.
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
    connect(cmdOk, &QPushButton::clicked, this, &frmtransfer::cmdOk_Click);
    CloseForm(cmdCancel, this);
    SelectAllOnFocus({aFrom, aUpto});
}

QString frmtransfer::confirmText(const QString& from, const QString& upto) {
    // Both texts go in with one arg() call, which replaces the two places in a single pass, so a
    // percent sign typed in the first cannot be taken for a place.
    return QStringLiteral("Re-post the ticked bills dated from %1 to %2 into the ledger ?").arg(from, upto);
}

void frmtransfer::Form_Load() {
    move(twips(300), twips(2000));
    setTwipsSize(4275, 4710);
    // Both ends start as today, so an unchanged form covers one day.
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

// Sets both members even when it returns false, so they may be used only after it returns true. A
// text that does not fit the format gives an invalid date. The order of the dates is not checked:
// with From after UpTo, repost() finds no bill in range.
bool frmtransfer::readRange() {
    from_ = QDate::fromString(aFrom->Text(), shortDateFormat());
    upto_ = QDate::fromString(aUpto->Text(), shortDateFormat());
    return from_.isValid() && upto_.isValid();
}

// The run asks first, since it rewrites the ledger rows of every bill of the range.
void frmtransfer::cmdOk_Click() {
    // With neither box ticked, OK simply closes the form, before the dates are looked at.
    if (!chkSale->isChecked() && !chkPurchase->isChecked()) {
        Unload();
        return;
    }
    if (!readRange()) {
        MsgBox(kInvalidDate, vbExclamation);
        return;
    }
    // Any answer but yes leaves the form open with its entries.
    if (MsgBox(confirmText(aFrom->Text(), aUpto->Text()), vbYesNo | vbQuestion) != vbYes) return;
    try {
        // Sales go first, and an exception there skips the purchases as well.
        if (chkSale->isChecked()) SaleTrn();
        if (chkPurchase->isChecked()) PurchaseTrn();
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    Unload();
}

namespace {

// Posts the bills of one table whose date lies in the range, moving the bar once per bill read.
void repost(QProgressBar* bar, const QString& table, const QDate& from, const QDate& upto,
            const std::function<void(const QString&, const QDate&, posting::MissingAccounts&)>& postOne) {
    AccLib::gConn.ensureOpen();
    bar->setMinimum(0);
    bar->setValue(0);
    const auto rows =
        select(AccLib::gConn, QStringLiteral("SELECT Billno, Vdate FROM %1 ORDER BY Billno").arg(table));
    // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator, so an empty
    // table gets 10 and the bar rests at 0.
    bar->setMaximum(rows.empty() ? 10 : int(rows.size()));
    // One collector serves the whole run, so that missing accounts are shown together after the
    // last bill instead of interrupting at each one. An exception from a posting leaves the loop
    // before they are shown.
    posting::MissingAccounts missing;
    int done = 0;
    for (const QSqlRecord& r : rows) {
        const QDate date = r.value(1).toDate();
        // Both ends count: from 1 to 3 March takes bills of the 1st, 2nd and 3rd. A bill with no
        // readable date is passed over.
        if (date.isValid() && from <= date && date <= upto) postOne(posting::text(r.value(0)), date, missing);
        // Outside the date test, because the maximum is the number of rows in the table: with 40
        // rows and 3 in range, the bar still ends at 40.
        bar->setValue(++done);
    }
    missing.show();
}

}  // namespace

void frmtransfer::SaleTrn() {
    txtC->setText(QStringLiteral("0"));
    // Reads the boxes again, so the method does not depend on its caller having set the range.
    if (!readRange()) return;
    repost(PBar1, QStringLiteral("SALE"), from_, upto_,
           [](const QString& bill, const QDate& d, posting::MissingAccounts& m) {
               QelLib::PostSale(bill, d, AccLib::gConn, &m);
           });
}

void frmtransfer::PurchaseTrn() {
    if (!readRange()) return;
    // The same walk over the PUR table, with its own collector, so missing accounts of purchases
    // are shown apart from those of sales.
    repost(PBar1, QStringLiteral("PUR"), from_, upto_,
           [](const QString& bill, const QDate& d, posting::MissingAccounts& m) {
               QelLib::PostPurchase(bill, d, AccLib::gConn, &m);
           });
}
