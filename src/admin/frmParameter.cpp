/*
 * Builds the tabbed window of system parameters and moves their values between the controls and
 * two stored records. The constructor creates the controls page by page, then binds them to
 * columns in two field maps, so a control must exist before its map is built. Form_Load checks the
 * rights, fills the drop-down lists and only then calls ReadParaMeter, because filling a list
 * blanks its box. Apply collects the maps through WriteParaMeter and stores them, while Ok only
 * copies the two margins to the globals and closes. The refused_ flag set at loading stops Apply
 * and the test mail. Parameters go through gMasterConn, account names and lookups through gConn.
 */
#include "admin/frmParameter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QTabWidget>

#include "admin/formguard.h"
#include "admin/frmtransfer.h"
#include "admin/menuforms.h"
#include "admin/parameters.h"
#include "core/companydefaults.h"
#include "core/globals.h"
#include "core/sms.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/rows.h"
#include "platform/widgets.h"

using namespace AccLib;
using platform::MsgBox;

namespace {

namespace msg {
const QString caption = QStringLiteral("System ");
const QString backupMissing = QStringLiteral("Backup path Not Exist");
const QString testMailPrompt = QStringLiteral("E-Mail Address:");
const QString testMailTitle = QStringLiteral("Check email Configration");
const QString testMailText = QStringLiteral("test mail");
}  // namespace msg
const QString kLotNoNote = QStringLiteral(
    "dear customer if you selected \"LOTNO\" then recommended please start you software from Start (first delete your "
    "all previous record and then start)");
const QString kWeightNote = QStringLiteral(
    "Note : if your Product Sale in PCS then  must  Unit Name {PCS}, and if Product  sale in Weight  then {KGS}");
// Shown to the user as a reminder above the message boxes. Nothing in this form replaces these
// marks; the message texts are read and stored with the marks still in them.
const QString kPlaceholders = QStringLiteral("<BILLNO>,<DATE>, <AMOUNT>, <CUSTOMER>,<DDATE>,<ADV>,<ICODE>,<INAME>");

// The secret boxes show every character as "~".
class TildeStyle : public QProxyStyle {
public:
    // Qt asks for the mask character through this hint and expects its code as an int, so '~' goes
    // back as 126. Every other hint must reach the base class, or the boxes would lose the normal
    // look and behaviour of the platform.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* ret) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '~';
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

// Controls of one tab page, each with its caption, placed in twips.
struct Page {
    // The page is only borrowed: controls are created as its children, so Qt deletes them along
    // with it. A Page object itself is a short-lived helper that collects positions until done()
    // applies them.
    QWidget* page;
    std::vector<platform::Place> places;

    // Returns the label so that a caller can go on to set it up, as the long notes do with
    // setWordWrap.
    QLabel* label(const QString& text, int left, int top, int width, int height = 285) {
        auto* l = new QLabel(text, page);
        places.push_back({l, left, top, width, height});
        return l;
    }
    // The caption starts at left and the box at left + labelWidth. "Left Margin" with 120, 120,
    // 1700, 1200 gives a caption at 120, 150 and a box at 1820, 120; the 30 twips lower the
    // caption towards the middle of the taller box. An empty caption creates no label, and a
    // maxLength of 0 keeps Qt's own limit.
    QLineEdit* edit(const QString& caption, int left, int top, int labelWidth, int width, int maxLength = 0) {
        if (!caption.isEmpty()) label(caption, left, top + 30, labelWidth);
        auto* e = new QLineEdit(page);
        if (maxLength > 0) e->setMaxLength(maxLength);
        places.push_back({e, left + labelWidth, top, width, 315});
        return e;
    }
    QComboBox* combo(const QString& caption, int left, int top, int labelWidth, int width, const QStringList& items = {}) {
        if (!caption.isEmpty()) label(caption, left, top + 30, labelWidth);
        auto* c = new QComboBox(page);
        admin::makeEditableCombo(c);
        c->addItems(items);
        // Qt makes the first item current when items enter an empty combo box. Taking the
        // selection and the text away again keeps an untouched box blank, so it does not look like
        // a choice the user made.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
        places.push_back({c, left + labelWidth, top, width, 315});
        return c;
    }
    QCheckBox* check(const QString& caption, int left, int top, int width = 3600) {
        auto* c = new QCheckBox(caption, page);
        places.push_back({c, left, top, width, 285});
        return c;
    }
    QPlainTextEdit* memo(const QString& caption, int left, int top, int labelWidth, int width, int height, int maxLength = 0) {
        label(caption, left, top, labelWidth);
        auto* m = new QPlainTextEdit(page);
        if (maxLength > 0) {
            // QPlainTextEdit has no length limit of its own, so the text is cut after each change.
            // With a limit of 200, a paste that makes 250 characters keeps the first 200.
            // setPlainText raises textChanged again, but by then the size is no longer above the
            // limit, so the handler stops after that second call.
            QObject::connect(m, &QPlainTextEdit::textChanged, m, [m, maxLength] {
                const QString t = m->toPlainText();
                if (t.size() > maxLength) m->setPlainText(t.left(maxLength));
            });
        }
        places.push_back({m, left + labelWidth, top, width, height});
        return m;
    }
    QPushButton* button(const QString& caption, int left, int top, int width, int height = 400) {
        auto* b = new QPushButton(caption, page);
        places.push_back({b, left, top, width, height});
        return b;
    }
    // Call this once the last control has been added. A control put on the page afterwards is only
    // in the list and gets no position.
    void done() { platform::applyPlaces(places); }
};

// Clears first, so a second call replaces the items and does not append them again. The box ends
// blank, which means a stored value has to be put in after this call and not before.
void fill(QComboBox* c, const QStringList& items) {
    c->clear();
    c->addItems(items);
    c->setCurrentIndex(-1);
    c->setEditText(QString());
}

}  // namespace

// Creates the controls, the field maps and the click handlers. Stored values are not read here;
// that waits for Form_Load, after the rights check.
frmParameter::frmParameter() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    setTwipsSize(11000, 8200);
    tab1 = new QTabWidget(this);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdApply = new QPushButton(QStringLiteral("&Apply"), this);
    // Each button is 1600 wide with a gap of 100: 5700 + 1600 + 100 gives 7400, and 7400 + 1600 +
    // 100 gives 9100. The last one ends at 10700, inside the form's width of 11000.
    platform::applyPlaces({
        {tab1, 120, 120, 10740, 7200},
        {cmdOk, 5700, 7440, 1600, 450},
        {cmdCancel, 7400, 7440, 1600, 450},
        {cmdApply, 9100, 7440, 1600, 450},
    });

    // ---- System
    Page sys{new QWidget, {}};
    // The check boxes go down the page in steps of 320 twips, which leaves 35 between one box of
    // height 285 and the next.
    chkBarcode = sys.check(QStringLiteral("BarCode System"), 120, 120);
    ChkNegative = sys.check(QStringLiteral("Negative Stock Not Allow"), 120, 440);
    chkRateChangeSale = sys.check(QStringLiteral("Rate Change Allow in Sale"), 120, 760);
    chkRateChangePurchase = sys.check(QStringLiteral("Rate Change Allow In Purchase"), 120, 1080);
    ChkFocusQty = sys.check(QStringLiteral("Set Focus On Qty"), 120, 1400);
    chkModify = sys.check(QStringLiteral("Allow Modify Security"), 120, 1720);
    ChkRoundf = sys.check(QStringLiteral("Round Inv Amount"), 120, 2040);
    chkViewLog = sys.check(QStringLiteral("Create View Log."), 120, 2360);
    ChkExtra = sys.check(QStringLiteral("Extra Field (Sale)"), 120, 2680);
    chkAutoPurchase = sys.check(QStringLiteral("Auto Purchase  from Sale Invoice"), 120, 3000);
    txtBillingRate = sys.combo(QStringLiteral("Billing Rate"), 4200, 120, 1900, 2600, admin::billingRates());
    txtStockRate = sys.combo(QStringLiteral("Stock on Rate"), 4200, 520, 1900, 2600, admin::stockRates());
    txtAddCharge = sys.edit(QStringLiteral("Add Amt"), 4200, 920, 1900, 2600);
    txtSRate = sys.edit(QStringLiteral("Add % For SRate"), 4200, 1320, 1900, 2600);
    txtCreditLimit = sys.edit(QStringLiteral("Customer Limit"), 4200, 1720, 1900, 2600);
    sys.label(QStringLiteral("Barcode Digit "), 4200, 2150, 1900);
    // Page has no helper for a list, so this one is added to places by hand. Its left edge of 6100
    // is 4200 + 1900, the column where the edit boxes above it begin.
    cmbBarCode = new QListWidget(sys.page);
    cmbBarCode->addItems(admin::barcodeDigits());
    sys.places.push_back({cmbBarCode, 6100, 2120, 1200, 600});
    txtbillmessage = sys.edit(QStringLiteral("Mesage "), 120, 3480, 1000, 9300, 50);
    auto* rateCode = new QGroupBox(sys.page);
    sys.places.push_back({rateCode, 120, 3960, 10400, 900});
    {
        std::vector<platform::Place> p;
        // Addresses of the member pointers, so the loop can both create a box and store it in its
        // member. The order matters: entry i must be the box for digit i, because the label above
        // it shows i.
        QLineEdit** boxes[] = {&A0, &A1, &A2, &A3, &A4, &A5, &A6, &A7, &A8, &A9};
        for (int i = 0; i < 10; ++i) {
            auto* digit = new QLabel(QString::number(i), rateCode);
            digit->setAlignment(Qt::AlignCenter);
            *boxes[i] = new QLineEdit(rateCode);
            (*boxes[i])->setMaxLength(1);
            (*boxes[i])->setAlignment(Qt::AlignCenter);
            // Each digit takes a column of 1000 twips. Digit 3 stands at 240 + 3000 = 3240 and
            // digit 9 at 9240, ending at 9840 within the group's width of 10400.
            p.push_back({digit, 240 + i * 1000, 120, 600, 285});
            p.push_back({*boxes[i], 240 + i * 1000, 450, 600, 315});
        }
        // These controls are children of the group box and Qt measures a child's position from its
        // parent, so they have their own list with coordinates that start at the group's corner.
        platform::applyPlaces(p);
    }
    sys.done();
    // The page was created without a parent. addTab hands it to the tab widget, which from then on
    // deletes it together with its controls.
    tab1->addTab(sys.page, QStringLiteral("System"));

    // ---- Print
    Page pr{new QWidget, {}};
    txtLeftMargin = pr.edit(QStringLiteral("Left Margin"), 120, 120, 1700, 1200);
    txtTopMargin = pr.edit(QStringLiteral("Top Margin"), 120, 520, 1700, 1200);
    txtNoofCopy = pr.edit(QStringLiteral("No of Copy"), 120, 920, 1700, 1200);
    txtBarCodeColumn = pr.edit(QStringLiteral("Column in Label"), 120, 1320, 1700, 1200);
    txtport = pr.edit(QStringLiteral("Port"), 120, 1720, 1700, 1200);
    // This list starts empty, as do the purchase, return and barcode formats below; Form_Load
    // fills them. The Performa list is the exception and gets its items right here.
    txtSaleFormat = pr.combo(QStringLiteral("Sale Bill Format"), 3400, 120, 1800, 2200);
    // No caption and a label width of 0 put the box exactly at 7500. The combo before it ends at
    // 3400 + 1800 + 2200 = 7400, so the two read as one row: the format and, beside it, its RPT
    // value.
    txtRPTBill = pr.edit(QString(), 7500, 120, 0, 2900);
    txtPurchaseFormat = pr.combo(QStringLiteral("Purchase Format"), 3400, 520, 1800, 2200);
    txtRPTPur = pr.edit(QString(), 7500, 520, 0, 2900);
    txtSaleReturn = pr.combo(QStringLiteral("Sale Return"), 3400, 920, 1800, 2200);
    txtRPTSalR = pr.edit(QString(), 7500, 920, 0, 2900);
    txtPurchaseReturn = pr.combo(QStringLiteral("Purchase Return"), 3400, 1320, 1800, 2200);
    txtRPTPurR = pr.edit(QString(), 7500, 1320, 0, 2900);
    txtPerForma = pr.combo(QStringLiteral("Performa Inv"), 3400, 1720, 1800, 2200, admin::performaFormats());
    txtRPTPerforma = pr.edit(QString(), 7500, 1720, 0, 2900);
    txtBarCodeFormat = pr.combo(QStringLiteral("BarCode"), 3400, 2120, 1800, 2200);
    txtRPTBarCode = pr.edit(QString(), 7500, 2120, 0, 2900);
    txtBarLebal = pr.edit(QStringLiteral("Label of BarCode"), 3400, 2520, 1800, 2200, 15);
    txtMfgAdd1 = pr.edit(QStringLiteral("Mfd Address 1"), 120, 3900, 1800, 6000, 150);
    txtMfgAdd2 = pr.edit(QStringLiteral("Mfd Address 2"), 120, 4300, 1800, 6000, 150);
    txtMfgPhone = pr.edit(QStringLiteral("Mfd Phone"), 120, 4700, 1800, 2200, 50);
    txtMfgEmail = pr.edit(QStringLiteral("Mfd E-mail"), 4300, 4700, 1300, 3700, 150);
    txtCareTel = pr.edit(QStringLiteral("Customer Care"), 120, 5100, 1800, 2200, 50);
    Command1 = pr.button(QStringLiteral("Re-Transfer Account Balance"), 120, 3300, 3200);
    Command2 = pr.button(QStringLiteral("Change Pur Series"), 3500, 3300, 2400);
    cmdPrinters = pr.button(QStringLiteral("Printers…"), 6100, 3300, 1800);
    pr.done();
    tab1->addTab(pr.page, QStringLiteral("Print"));

    // ---- Posting A/c
    Page po{new QWidget, {}};
    auto* fraSale = new QGroupBox(QStringLiteral("Sale"), po.page);
    auto* fraPurchase = new QGroupBox(QStringLiteral("Purchase"), po.page);
    po.places.push_back({fraSale, 120, 120, 10400, 2300});
    po.places.push_back({fraPurchase, 120, 2540, 10400, 1900});
    {
        // The same helper works inside a group box: the group becomes the parent, and coordinates
        // count from its corner. The group itself is placed by po.done(), its contents by
        // s.done().
        Page s{fraSale, {}};
        // A row holds an account number and its name. The number box covers 1620 to 3120 and the
        // name starts at 3240. The two are joined by the lookups set up near the end of the
        // constructor.
        txtSDiscAcno = s.edit(QStringLiteral("Discount"), 120, 300, 1500, 1500);
        txtSDiscAcName = s.combo(QString(), 3240, 300, 0, 4200);
        txtSOtherAcNo = s.edit(QStringLiteral("Other"), 120, 700, 1500, 1500);
        txtSOtherAcname = s.combo(QString(), 3240, 700, 0, 4200);
        txtSRoffACno = s.edit(QStringLiteral("Round off"), 120, 1100, 1500, 1500);
        txtSROffAcname = s.combo(QString(), 3240, 1100, 0, 4200);
        txtSRetAcno = s.edit(QStringLiteral("S.Ret Adj."), 120, 1500, 1500, 1500);
        txtSRetAcName = s.combo(QString(), 3240, 1500, 0, 4200);
        txtTaxAcNo = s.edit(QStringLiteral("Tax A/c"), 120, 1900, 1500, 1500);
        txttaxAcName = s.combo(QString(), 3240, 1900, 0, 4200);
        s.done();
        Page p{fraPurchase, {}};
        txtPDiscAcno = p.edit(QStringLiteral("Discount"), 120, 300, 1500, 1500);
        txtPDiscAcName = p.combo(QString(), 3240, 300, 0, 4200);
        txtPOtherAcNo = p.edit(QStringLiteral("Other"), 120, 700, 1500, 1500);
        txtPOtherAcname = p.combo(QString(), 3240, 700, 0, 4200);
        txtPRoffACno = p.edit(QStringLiteral("Round off"), 120, 1100, 1500, 1500);
        txtPROffAcname = p.combo(QString(), 3240, 1100, 0, 4200);
        txtPRetAcno = p.edit(QStringLiteral("S.Ret Adj."), 120, 1500, 1500, 1500);
        txtPRetAcName = p.combo(QString(), 3240, 1500, 0, 4200);
        p.done();
    }
    po.done();
    tab1->addTab(po.page, QStringLiteral("Posting A/c"));

    // ---- Others
    Page ot{new QWidget, {}};
    txtSSize = ot.edit(QStringLiteral("SSize"), 120, 120, 1200, 2000);
    txtColour = ot.edit(QStringLiteral("Colour"), 120, 520, 1200, 2000);
    txtBatch = ot.edit(QStringLiteral("Batch"), 120, 920, 1200, 2000);
    txtSMAN = ot.edit(QStringLiteral("SMan"), 120, 1320, 1200, 2000);
    txtBackupPath = ot.edit(QStringLiteral("Default backup drives"), 3700, 120, 2200, 4400);
    ot.label(QStringLiteral("Ex. :      C:\\dropbox\\backup\\"), 5900, 480, 4400);
    chkweighingscale = ot.check(QStringLiteral("Weighing scale"), 3700, 920);
    txtPrefix = ot.edit(QStringLiteral("Prefix:"), 3700, 1320, 2200, 800, 2);
    // The limit counts characters, so a length entered in digits can be at most 99.
    txtProductLenth = ot.edit(QStringLiteral("Product code Lenth:"), 3700, 1720, 2200, 800, 2);
    txtWeightLenth = ot.edit(QStringLiteral("Weight Lenth:"), 3700, 2120, 2200, 800, 2);
    ot.label(kWeightNote, 3700, 2560, 6700, 600)->setWordWrap(true);
    chkdefaultcash = ot.check(QStringLiteral("Default Cash"), 120, 3300);
    ot.done();
    tab1->addTab(ot.page, QStringLiteral("Others"));

    // ---- SMS
    Page sm{new QWidget, {}};
    txtBarcode = sm.combo(QStringLiteral("Auto Barcode:"), 120, 120, 1500, 4200, admin::barcodeRules());
    sm.label(kLotNoNote, 120, 500, 10200, 500)->setWordWrap(true);
    chkStored = sm.check(QStringLiteral("stored procedure in sql"), 6200, 120, 2600);
    chkSMS = sm.check(QStringLiteral("SMS"), 9000, 120, 1200);
    auto* fraSms = new QGroupBox(QStringLiteral("SMS API Details"), sm.page);
    sm.places.push_back({fraSms, 120, 1080, 10400, 5500});
    {
        Page f{fraSms, {}};
        txtAPI = f.combo(QStringLiteral(" SMS Provider"), 120, 300, 1500, 4000);
        txtDimID = f.edit(QStringLiteral("SENDER DI"), 5800, 300, 1300, 2800, 50);
        txtSMSUserID = f.edit(QStringLiteral("User ID"), 120, 700, 1500, 4000, 100);
        txtSMSPass = f.edit(QStringLiteral("Password/Key"), 5800, 700, 1300, 2800, 50);
        f.label(kPlaceholders, 120, 1100, 10000);
        // The first two messages may be of any length, while Receipt and the vendor message below
        // are cut at 200 characters by the handler in memo().
        txtSale = f.memo(QStringLiteral("Billing"), 120, 1450, 1500, 8600, 900);
        txtOutStanding = f.memo(QStringLiteral("Outstanding."), 120, 2450, 1500, 8600, 900);
        txtReceipt = f.memo(QStringLiteral("Receipt."), 120, 3450, 1500, 8600, 900, 200);
        txtVenderSMS = f.memo(QStringLiteral("SMS For Vender."), 120, 4450, 1500, 8600, 900, 200);
        f.done();
    }
    sm.done();
    tab1->addTab(sm.page, QStringLiteral("SMS"));

    // ---- Quopn
    Page qp{new QWidget, {}};
    txtAPI1 = qp.edit(QStringLiteral("Register Wallet "), 120, 120, 1900, 8400, 250);
    txtAPI2 = qp.edit(QStringLiteral("Redeem Wallet "), 120, 520, 1900, 8400, 250);
    txtAPI3 = qp.edit(QStringLiteral("Redeem Quopn"), 120, 920, 1900, 8400, 250);
    txtAPI4 = qp.edit(QStringLiteral("Single Quopn"), 120, 1320, 1900, 8400, 250);
    txtAPITimeout = qp.edit(QStringLiteral("Wait (seconds)"), 120, 1720, 1900, 900, 50);
    fraManifest = new QGroupBox(QStringLiteral("Courier Manifest"), qp.page);
    qp.places.push_back({fraManifest, 120, 2200, 10400, 2300});
    {
        Page f{fraManifest, {}};
        txtManifestSenderStore = f.edit(QStringLiteral("Sender/Store"), 120, 300, 1700, 3300, 150);
        txtManifestContents = f.edit(QStringLiteral("Contents"), 5300, 300, 1700, 3300, 150);
        txtManifestVendorCode = f.edit(QStringLiteral("Vendor Code"), 120, 700, 1700, 3300, 50);
        txtManifestShipperName = f.edit(QStringLiteral("Shipper Name"), 5300, 700, 1700, 3300, 150);
        txtManifestReturnAddress1 = f.edit(QStringLiteral("Return Address1"), 120, 1100, 1700, 3300, 150);
        txtManifestReturnAddress2 = f.edit(QStringLiteral("Return Address2"), 5300, 1100, 1700, 3300, 150);
        txtManifestReturnAddress3 = f.edit(QStringLiteral("Return Address3"), 120, 1500, 1700, 3300, 150);
        txtManifestReturnPin = f.edit(QStringLiteral("Return Pin"), 5300, 1500, 1700, 3300, 50);
        txtManifestCustomerCode = f.edit(QStringLiteral("Customer Code"), 120, 1900, 1700, 3300, 50);
        f.done();
    }
    qp.done();
    tab1->addTab(qp.page, QStringLiteral("Quopn"));

    // ---- E-Mail
    Page em{new QWidget, {}};
    em.label(QStringLiteral("User Information"), 120, 120, 4000);
    txtYourName = em.edit(QStringLiteral("Your Name:"), 120, 440, 2600, 2400, 250);
    txtEmailId = em.edit(QStringLiteral("E-Mail Address:"), 120, 840, 2600, 2400, 250);
    em.label(QStringLiteral("Server Information"), 120, 1320, 4000);
    // Choosing an entry here overwrites the two server names and the two ports, through
    // txtAccountType_Click.
    txtAccountType = em.combo(QStringLiteral("Account Type:"), 120, 1640, 2600, 2400, admin::mailAccountTypes());
    txtIncomingMailServer = em.edit(QStringLiteral("Incoming Mail server(pop):"), 120, 2040, 2600, 2400, 250);
    txtOutgoingMailServer = em.edit(QStringLiteral("Outgoing mail server (smtp):"), 120, 2440, 2600, 2400, 250);
    em.label(QStringLiteral("Login Information"), 120, 2920, 4000);
    txtUserName = em.edit(QStringLiteral("User Name:"), 120, 3240, 2600, 2400, 250);
    txtUserPassword = em.edit(QStringLiteral("Password:"), 120, 3640, 2600, 2400, 250);
    txtPOP = em.edit(QStringLiteral("(POP3):"), 5600, 2040, 1000, 1200, 250);
    txtSMTP = em.edit(QStringLiteral("(SMTP):"), 5600, 2440, 1000, 1200, 250);
    chkSentAllEmail = em.check(QStringLiteral("Sent All Entry as Email on this id"), 5600, 3240, 4200);
    txtIncomingEmail = em.edit(QStringLiteral("E-Mail Address:"), 5600, 3640, 1600, 3200, 250);
    Command3 = em.button(QStringLiteral("Check email Configration"), 5600, 4300, 3200);
    em.done();
    tab1->addTab(em.page, QStringLiteral("E-Mail"));

    // One style for the program's life: widgets never own their style.
    static TildeStyle* tilde = new TildeStyle;
    // Both parts are needed: Password mode makes the box hide its text, and the style decides
    // which character appears instead. Only the display changes, since text() still returns what
    // was typed and the field maps store that.
    for (QLineEdit* secret : {txtUserPassword, txtSMSPass}) {
        secret->setStyle(tilde);
        secret->setEchoMode(QLineEdit::Password);
    }

    // Tabs count from 0 in the order they were added: System 0, Print 1, Posting A/c 2, Others 3.
    // The form therefore opens on "Others", and a tab inserted before it would shift this number.
    tab1->setCurrentIndex(3);

    // The two records, by column: every control the stored rows fill and Apply reads. Check boxes
    // read 1 or 0; the domain encodes each column as it is stored.
    pmeter_ = platform::FieldMap(QStringLiteral("PMETER"), {
        {chkBarcode, QStringLiteral("BarCode")},
        {ChkNegative, QStringLiteral("Negative")},
        {chkRateChangeSale, QStringLiteral("ChangeSaleRate")},
        {chkRateChangePurchase, QStringLiteral("ChangePurRate")},
        {ChkFocusQty, QStringLiteral("FocusQty")},
        {chkModify, QStringLiteral("AllowModify")},
        {ChkRoundf, QStringLiteral("Roundf")},
        {chkViewLog, QStringLiteral("ViewLog")},
        {txtBillingRate, QStringLiteral("SaleRate")},
        {txtStockRate, QStringLiteral("StockRate")},
        {txtLeftMargin, QStringLiteral("LeftMargin")},
        {txtTopMargin, QStringLiteral("TopMargin")},
        {txtport, QStringLiteral("PrinterPort")},
        {txtSaleFormat, QStringLiteral("SaleBillFormat")},
        {txtPurchaseFormat, QStringLiteral("PurBillFormat")},
        {txtSaleReturn, QStringLiteral("SaleReturnFormat")},
        {txtPurchaseReturn, QStringLiteral("PurReturnFormat")},
        {txtNoofCopy, QStringLiteral("NoofCopy")},
        {A0, QStringLiteral("A0")},
        {A1, QStringLiteral("A1")},
        {A2, QStringLiteral("A2")},
        {A3, QStringLiteral("A3")},
        {A4, QStringLiteral("A4")},
        {A5, QStringLiteral("A5")},
        {A6, QStringLiteral("A6")},
        {A7, QStringLiteral("A7")},
        {A8, QStringLiteral("A8")},
        {A9, QStringLiteral("A9")},
        {txtbillmessage, QStringLiteral("BillMessage")},
        {txtBarCodeFormat, QStringLiteral("BarCodeFormat")},
        {txtBarLebal, QStringLiteral("BarLebal")},
        {txtMfgAdd1, QStringLiteral("MFGADD1")},
        {txtMfgAdd2, QStringLiteral("MFGADD2")},
        {txtMfgPhone, QStringLiteral("MFGPHONE")},
        {txtMfgEmail, QStringLiteral("MFGEMAIL")},
        {txtCareTel, QStringLiteral("CARETEL")},
        {txtSDiscAcno, QStringLiteral("SDiscAcNo")},
        {txtSDiscAcName, QStringLiteral("SdiscAcName")},
        {txtSOtherAcNo, QStringLiteral("SOtherAcno")},
        {txtSOtherAcname, QStringLiteral("SOtherAcName")},
        {txtSRoffACno, QStringLiteral("SROffACno")},
        {txtSROffAcname, QStringLiteral("SROffAcName")},
        {txtSRetAcno, QStringLiteral("SRetAcno")},
        {txtSRetAcName, QStringLiteral("SRetAcName")},
        {txtPDiscAcno, QStringLiteral("PDiscAcNo")},
        {txtPDiscAcName, QStringLiteral("PDiscAcName")},
        {txtPOtherAcNo, QStringLiteral("POtherAcno")},
        {txtPOtherAcname, QStringLiteral("POtherAcName")},
        {txtPRoffACno, QStringLiteral("PROffACno")},
        {txtPROffAcname, QStringLiteral("PROffAcName")},
        {txtPRetAcno, QStringLiteral("PRetAcno")},
        {txtPRetAcName, QStringLiteral("PRetAcName")},
        {txtPerForma, QStringLiteral("PerForma")},
        {ChkExtra, QStringLiteral("Extra")},
        {txtTaxAcNo, QStringLiteral("TaxAcNo")},
        {txttaxAcName, QStringLiteral("TaxAcName")},
        {txtRPTBill, QStringLiteral("RPTSale")},
        {txtRPTPur, QStringLiteral("RPTPur")},
        {txtRPTSalR, QStringLiteral("RPTSalR")},
        {txtRPTPurR, QStringLiteral("RPTPurR")},
        {txtRPTPerforma, QStringLiteral("RPTPerforma")},
        {txtRPTBarCode, QStringLiteral("RPTBarCode")},
        {cmbBarCode, QStringLiteral("BarcodeDigit")},
        {txtCreditLimit, QStringLiteral("CLimit")},
        {txtSRate, QStringLiteral("SRate")},
        {txtAddCharge, QStringLiteral("AddCharge")},
        {txtSSize, QStringLiteral("CAP_SSIZE")},
        {txtColour, QStringLiteral("CAP_COLOUR")},
        {txtBatch, QStringLiteral("CAP_BATCH")},
        {txtSMAN, QStringLiteral("CAP_SMAN")},
        {txtBarCodeColumn, QStringLiteral("BARC")},
        {txtBarcode, QStringLiteral("BARGEN")},
        {chkStored, QStringLiteral("STORED")},
        {txtAPI1, QStringLiteral("API1")},
        {txtAPI2, QStringLiteral("API2")},
        {txtAPI3, QStringLiteral("API3")},
        {txtAPI4, QStringLiteral("API4")},
        {txtAPITimeout, QStringLiteral("APITIMEOUT")},
        {txtManifestSenderStore, QStringLiteral("ManifestSenderStore")},
        {txtManifestContents, QStringLiteral("ManifestContents")},
        {txtManifestVendorCode, QStringLiteral("ManifestVendorCode")},
        {txtManifestShipperName, QStringLiteral("ManifestShipperName")},
        {txtManifestReturnAddress1, QStringLiteral("ManifestReturnAddress1")},
        {txtManifestReturnAddress2, QStringLiteral("ManifestReturnAddress2")},
        {txtManifestReturnAddress3, QStringLiteral("ManifestReturnAddress3")},
        {txtManifestReturnPin, QStringLiteral("ManifestReturnPin")},
        {txtManifestCustomerCode, QStringLiteral("ManifestCustomerCode")},
        {chkSMS, QStringLiteral("SMS")},
        {chkAutoPurchase, QStringLiteral("AutoPurchase")},
        {txtYourName, QStringLiteral("Email_YourName")},
        {txtEmailId, QStringLiteral("Email_Id")},
        {txtAccountType, QStringLiteral("Email_AccountType")},
        {txtIncomingMailServer, QStringLiteral("email_incomingServer")},
        {txtOutgoingMailServer, QStringLiteral("email_outgoingserver")},
        {txtUserName, QStringLiteral("Email_UserId")},
        {txtUserPassword, QStringLiteral("Email_Password")},
        {txtPOP, QStringLiteral("Email_Pop")},
        {txtSMTP, QStringLiteral("Email_smtp")},
        {txtIncomingEmail, QStringLiteral("IncomingEmail")},
        {chkSentAllEmail, QStringLiteral("SentEmail")},
        {txtBackupPath, QStringLiteral("AutoBackup")},
        {txtPrefix, QStringLiteral("sPrefix")},
        {txtProductLenth, QStringLiteral("ICodeLenth")},
        {txtWeightLenth, QStringLiteral("WeightLenth")},
        {chkweighingscale, QStringLiteral("WS")},
        {chkdefaultcash, QStringLiteral("DefaultCash")},
    });
    // The map receives the control pointers as they stand at this moment, so it must come after
    // the tabs are built. The check box bound to the column "SMS" belongs to the PMETER map above;
    // this map is a separate record that happens to have the same name.
    sms_ = platform::FieldMap(QStringLiteral("SMS"), {
        {txtAPI, QStringLiteral("SMSAPI")},
        {txtSMSUserID, QStringLiteral("SMSID")},
        {txtSMSPass, QStringLiteral("SMSPASSWORD")},
        {txtDimID, QStringLiteral("DIMID")},
        {txtSale, QStringLiteral("SMSSALE")},
        {txtOutStanding, QStringLiteral("SMSBALANCE")},
        {txtReceipt, QStringLiteral("SMSRECEIPT")},
        {txtVenderSMS, QStringLiteral("SMSRepair")},
    });

    platform::onClick(cmdOk, [this] { cmdOk_Click(); });
    platform::onClick(cmdApply, [this] { cmdApply_Click(); });
    platform::CloseForm(cmdCancel, this);
    platform::onClick(Command1, [this] { Command1_Click(); });
    platform::onClick(Command2, [this] { Command2_Click(); });
    // The form is looked up by name in the registry, so this file needs no header for it. If the
    // name is not registered, the click does nothing.
    platform::onClick(cmdPrinters, [] {
        // Each counter keeps its own printers, outside the company's parameters.
        const QString printers = admin::linkedForm(admin::LinkedForm::PrinterSettings);
        auto& forms = platform::FormRegistry::instance();
        if (forms.has(printers)) forms.show(printers);
    });
    platform::onClick(Command3, [this] { Command3_Click(); });
    // Qt sends activated only when the user picks an entry, not when code sets the box. Loading a
    // stored account type therefore leaves the stored servers and ports alone; a signal such as
    // currentTextChanged would replace them with the preset.
    connect(txtAccountType, &QComboBox::activated, this, platform::guard([this] { txtAccountType_Click(); }));

    // Posting accounts: leaving a box completes its partner from HEAD.
    struct L {
        // Leaving field searches the HEAD column named by match for its content, and the value of
        // column copy goes into partner. The first row below finds an AcName and puts its AcNo
        // into the number box; the second starts from the number and fills in the name.
        QWidget* field;
        const char* match;
        QWidget* partner;
        const char* copy;
    };
    const L lookups[] = {
        {txtSDiscAcName, "AcName", txtSDiscAcno, "AcNo"},     {txtSDiscAcno, "AcNo", txtSDiscAcName, "ACNAME"},
        {txtSOtherAcname, "AcName", txtSOtherAcNo, "AcNo"},   {txtSOtherAcNo, "AcNo", txtSOtherAcname, "ACNAME"},
        {txtSROffAcname, "AcName", txtSRoffACno, "AcNo"},     {txtSRoffACno, "AcNo", txtSROffAcname, "ACNAME"},
        {txtSRetAcName, "AcName", txtSRetAcno, "AcNo"},       {txtSRetAcno, "AcNo", txtSRetAcName, "ACNAME"},
        {txttaxAcName, "AcName", txtTaxAcNo, "AcNo"},         {txtPDiscAcName, "AcName", txtPDiscAcno, "AcNo"},
        {txtPDiscAcno, "AcNo", txtPDiscAcName, "ACNAME"},     {txtPOtherAcname, "AcName", txtPOtherAcNo, "AcNo"},
        {txtPOtherAcNo, "AcNo", txtPOtherAcname, "ACNAME"},   {txtPROffAcname, "AcName", txtPRoffACno, "AcNo"},
        {txtPRoffACno, "AcNo", txtPROffAcname, "ACNAME"},     {txtPRetAcName, "AcName", txtPRetAcno, "AcNo"},
        {txtPRetAcno, "AcNo", txtPRetAcName, "ACNAME"},
    };
    // The table itself is gone when the constructor returns, so the strings are converted to
    // QString and the widget pointers passed by value. The lookups run on gConn, the connection
    // that also supplies the account names.
    for (const L& l : lookups)
        platform::LookupOnLeave(gConn, l.field,
                                {QStringLiteral("HEAD"), QString::fromLatin1(l.match), QString::fromLatin1(l.copy), QString()},
                                l.partner);
    // Goes with Form_KeyDown, which passes key presses to EnterSendsTab.
    setKeyPreview(true);
}

// Finds the control bound to a column. PMETER is asked first, so if a column name were ever added
// to both maps, its PMETER control would be the one returned. The answer for a name unknown to
// PMETER is whatever the SMS map gives.
QWidget* frmParameter::controlOf(const QString& column) const {
    if (QWidget* w = pmeter_.control(column)) return w;
    return sms_.control(column);
}

// Each of these five methods replaces the items and leaves its box blank. Calling one after
// ReadParaMeter would wipe the stored format from the screen, and the next Apply would store the
// blank.
void frmParameter::FillSaleFormats() { fill(txtSaleFormat, admin::saleBillFormats()); }
void frmParameter::FillPurchaseFormats() { fill(txtPurchaseFormat, admin::purchaseBillFormats()); }
void frmParameter::FillSaleReturnFormats() { fill(txtSaleReturn, admin::saleReturnFormats()); }
void frmParameter::FillPurchaseReturnFormats() { fill(txtPurchaseReturn, admin::purchaseReturnFormats()); }
void frmParameter::FillBarcodeFormats() { fill(txtBarCodeFormat, admin::barcodeFormats()); }

void frmParameter::FillAccountNameLists() {
    // Lists that cannot be read stay empty; the form says nothing about it.
    platform::quietly([this] {
        gConn.ensureOpen();
        // The names are read once, before the first box is touched. If opening or reading throws,
        // the nine boxes all stay as they were, and none is left filled while others are empty.
        const QStringList names = admin::accountNames(gConn);
        for (QComboBox* c : {txtSDiscAcName, txtSOtherAcname, txtSROffAcname, txtSRetAcName, txttaxAcName, txtPDiscAcName,
                             txtPOtherAcname, txtPROffAcname, txtPRetAcName}) {
            // Items are appended without clearing, so this counts on running once per form, on the
            // empty lists the constructor made. A second run would show each name twice.
            c->addItems(names);
            c->setCurrentIndex(-1);
            c->setEditText(QString());
        }
    });
}

void frmParameter::Form_Load() {
    // The result is kept in refused_ because Apply and the test mail look at it later. On refusal
    // nothing is loaded, so the controls hold blanks that must not be written over the stored
    // parameters.
    refused_ = admin::refuseUnlessAllowed(this);
    if (refused_) return;
    FillAccountNameLists();
    FillSaleFormats();
    FillPurchaseFormats();
    FillSaleReturnFormats();
    FillPurchaseReturnFormats();
    FillBarcodeFormats();
    {
        QStringList providers;
        // Collects distinct provider names in the order they are read, ten at most. Names A,
        // blank, B, A give A and B; the blank and the repeat do not count towards the ten. The
        // comparison respects case, so "Abc" and "ABC" would both be listed.
        for (const AccLib::SmsGateway& g : AccLib::ReadSmsGateways())
            if (!g.provider.isEmpty() && !providers.contains(g.provider) && providers.size() < 10) providers << g.provider;
        fill(txtAPI, providers);
    }
    // Comes after the lists are filled, since fill() empties the text of a box and would remove a
    // value that was already loaded.
    platform::guarded([this] { ReadParaMeter(); });
    // Stands last, so a form that was refused above never disables the menu. Form_Unload is the
    // counterpart that enables it again.
    admin::disableMainMenuWhileOpen(this);
}

// Does not look at refused_, so the call is also made for a form that returned early from
// Form_Load and never disabled the menu.
void frmParameter::Form_Unload() { admin::enableMainMenu(); }

bool frmParameter::Form_KeyDown(QKeyEvent* e) { return platform::EnterSendsTab(e); }

void frmParameter::ReadParaMeter() {
    // Either record may be absent. The branch below supplies a parameter row when there is none,
    // and the code after it relies on that when it dereferences rows.pmeter without another test.
    admin::ParameterRows rows = admin::loadParameters(gMasterConn);
    if (!rows.pmeter) {
        // Until parameters are stored the form shows the defaults a new company starts with, the
        // account boxes proposing the company's default posting accounts it holds (the lists of an
        // unreadable company stay empty, and so do these boxes). An SMS row without parameters is
        // not shown.
        platform::Row accounts;
        // Reads the proposed accounts from gConn while the parameters come from gMasterConn. The
        // row is declared outside the lambda, so if the read fails it goes on empty and the
        // remaining defaults are still shown.
        platform::quietly([&] {
            gConn.ensureOpen();
            accounts = AccLib::proposedPostingAccounts(gConn);
        });
        // This assignment replaces both records, including an SMS row that was loaded without
        // parameters. The reset then drops the SMS row the defaults may bring, so the SMS boxes
        // are left untouched below.
        rows = admin::defaultParameters(accounts);
        rows.sms.reset();
    }
    pmeter_.fill(*rows.pmeter);
    // The digit list shows its stored entry selected, and none for any other value.
    const auto found = cmbBarCode->findItems(rows.pmeter->text(QStringLiteral("BarcodeDigit")), Qt::MatchExactly);
    // Selection and current row are separate things in a QListWidget, and both are cleared so that
    // an earlier choice cannot survive. WriteParaMeter reads the selection, so a leftover would be
    // stored as if it had been chosen.
    cmbBarCode->clearSelection();
    cmbBarCode->setCurrentRow(-1);
    // The test on found matters because front() on an empty list is undefined. A stored digit that
    // the list does not offer therefore ends with nothing selected.
    if (!rows.pmeter->text(QStringLiteral("BarcodeDigit")).isEmpty() && !found.isEmpty()) cmbBarCode->setCurrentItem(found.front());
    // Without an SMS row these boxes keep what they have, which on first loading is blank.
    if (rows.sms) sms_.fill(*rows.sms);
}

void frmParameter::WriteParaMeter() {
    // The label needs at least one column, so an entry whose leading number is below 1, such as 0,
    // becomes "1", while 3 stays. This has to happen before the controls are read: the corrected
    // value then shows on the screen and is also the one stored.
    if (admin::leadingNumber(txtBarCodeColumn->text()) < 1) txtBarCodeColumn->setText(QStringLiteral("1"));
    platform::Row pmeter = pmeter_.read();
    // The digit is the selected entry of its list.
    const auto digit = cmbBarCode->selectedItems();
    // Overrides whatever the map read for the list. With nothing selected an empty string is
    // stored, and ReadParaMeter turns that back into no selection, so the two methods agree.
    pmeter.set(QStringLiteral("BarcodeDigit"), digit.isEmpty() ? QString() : digit.front()->text());
    // Both records go in a single call, so the SMS settings are passed along even when only a
    // parameter has changed.
    admin::applyParameters(gMasterConn, pmeter, sms_.read());
}

// Stores the controls and leaves the form open. The refusal test comes first because a refused
// form was never loaded, and its blanks would replace the stored values.
void frmParameter::cmdApply_Click() {
    if (refused_) return;
    const QString backup = txtBackupPath->text();
    // A missing folder only brings up a message; the path is stored all the same, so a drive that
    // is not connected now can still be set. A blank path is not checked. A relative path is
    // judged from the program's current directory.
    if (!backup.isEmpty() && !QDir(backup).exists()) MsgBox(msg::backupMissing, platform::vbOKOnly, platform::kAppTitle);
    WriteParaMeter();
}

// Takes the margins from the boxes into the globals for the running program and closes. It does
// not call WriteParaMeter, so edits reach the stored records only through Apply.
void frmParameter::cmdOk_Click() {
    gLeftMargin = admin::marginFromText(txtLeftMargin->text());
    gTopMargin = admin::marginFromText(txtTopMargin->text());
    // Unload comes last, so the margin boxes are read while the form is still open.
    Unload();
}

void frmParameter::cmdCancel_Click() { Unload(); }

// Opens its window by type, which is why this file includes the header of frmtransfer. Command2
// goes by a registered name and needs no such header.
void frmParameter::Command1_Click() { admin::openWindow<frmtransfer>(); }

void frmParameter::Command2_Click() {
    const QString series = admin::linkedForm(admin::LinkedForm::ChangePurchaseSeries);
    auto& forms = platform::FormRegistry::instance();
    // Asking the registry first makes the button do nothing when that form is not registered.
    if (forms.has(series)) forms.show(series);
}

void frmParameter::Command3_Click() {
    // Keeps a form that was refused from sending mail.
    if (refused_) return;
    // The operator names the mailbox the test goes to; the stored settings send it.
    const QString to = platform::InputBox(msg::testMailPrompt, msg::testMailTitle).trimmed();
    // The input is trimmed beforehand, so an answer of nothing but spaces counts as empty and
    // sends nothing.
    if (to.isEmpty()) return;
    // No server, user or password is passed from the boxes. Changes made on the E-Mail tab
    // therefore have to be applied before the test can show their effect.
    admin::sendMail(to, msg::testMailText, msg::testMailText, QString());
}

// Copies the preset of the chosen account type into the boxes, replacing servers and ports typed
// by hand. User name and password are left as they are, and nothing is stored until Apply.
void frmParameter::txtAccountType_Click() {
    const auto preset = admin::mailPreset(txtAccountType->currentText());
    // A type without a preset, for instance one typed freely, leaves the four boxes unchanged. The
    // test must stay ahead of the lines below, which dereference the result.
    if (!preset) return;
    txtIncomingMailServer->setText(preset->incoming);
    txtOutgoingMailServer->setText(preset->outgoing);
    txtSMTP->setText(preset->smtpPort);
    txtPOP->setText(preset->popPort);
}
