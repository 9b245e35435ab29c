#include "sales/frmSale2.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidgetItem>
#include <algorithm>

#include "admin/computerseries.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "core/session.h"
#include "masters/frmProduct.h"
#include "masters/picklists.h"
#include "picker/frmViewer.h"
#include "printing/bills/dispatch.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "sales/lookups.h"
#include "sales/recall.h"
#include "sales/saveforms.h"
#include "sales/screen.h"
#include "sales/slots.h"
#include "sales/settlement.h"

using namespace platform;

namespace {

namespace msg {
const QString caption = QStringLiteral("Sale Billing Entry ");
}  // namespace msg

QLabel* cap(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }
QFrame* shape(QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::Box);
    return f;
}

}  // namespace

frmSale2::frmSale2() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    setTwipsSize(11700, 6600);
    setKeyPreview(true);

    Frame2 = new QFrame(this);
    Frame2->setFrameShape(QFrame::StyledPanel);
    txtSr = new QLineEdit(QStringLiteral("S"), Frame2);
    txtSr->setEnabled(false);  // F8 in the number box opens it
    txtbillno = new QLineEdit(Frame2);
    txtCounter = new QLineEdit(QStringLiteral("1"), Frame2);
    cmdPerv = new QPushButton(QStringLiteral("<"), Frame2);
    cmdNExt = new QPushButton(QStringLiteral(">"), Frame2);
    aVdate = new MaskedBox(Frame2);
    aVdate->setMask(QStringLiteral("##/##/####"));
    txtSMan = new QComboBox(Frame2);
    txtBillingRate = new QComboBox(Frame2);
    txtBillingRate->setEditable(true);
    txtBillingRate->addItems({QStringLiteral("SRate"), QStringLiteral("SRate2"), QStringLiteral("SRate+Tax"),
                              QStringLiteral("MRP"), QStringLiteral("Net Rate"), QStringLiteral("User Define")});
    txtAcName = new QLineEdit(Frame2);
    txtAcNo = new QLineEdit(Frame2);
    ListofCustomer = new PickList(Frame2);
    ListofCustomer->hide();
    txtUserName = new QLineEdit(Frame2);
    txtLogTime = new QLineEdit(Frame2);
    chkCustomer = new QCheckBox(QStringLiteral("Customer Detail"), Frame2);
    txtDateTime = new QLabel(Frame2);
    txtICode = new QLineEdit(Frame2);

    Pt2 = new QFrame(Frame2);
    txtIName = new QLineEdit(Pt2);
    txtBHNo = new QComboBox(Pt2);
    txtBHNo->setEditable(true);
    txtQty = new MaskedBox(Pt2);
    txtFree = new MaskedBox(Pt2);
    txtRate = new MaskedBox(Pt2);
    txtDisc = new MaskedBox(Pt2);
    txtTotal = new MaskedBox(Pt2);
    cmdAdd = new QPushButton(QStringLiteral("&Add"), Pt2);
    aExtra = new QLabel(Pt2);

    ChkReturn = new QCheckBox(QStringLiteral("Sale Return"), Frame2);
    Check1 = new QCheckBox(QStringLiteral("Select Invoice"), Frame2);
    txtPAcnoCap = new QLabel(QStringLiteral("Vender"), Frame2);
    txtPAcNo = new QComboBox(Frame2);
    ChkSMSVender = new QCheckBox(QStringLiteral("SMS to Vender"), Frame2);

    lv1 = new ListView(Frame2);
    LV2 = new ListView(Frame2);
    ListofItem = new ListView(Frame2);
    ListofItem->hide();

    Frame3 = new QGroupBox(Frame2);
    txtSAmt = new MaskedBox(Frame3);
    txtDiscRate = new MaskedBox(Frame3);
    txtDiscRs = new MaskedBox(Frame3);
    txtDiscAmt = new MaskedBox(Frame3);
    txtTaxAmt = new MaskedBox(Frame3);
    txtAddCharge = new MaskedBox(Frame3);
    txtReturnAmt = new MaskedBox(Frame3);
    txtRecAmt = new MaskedBox(Frame3);
    lblDiscountAt = cap(Frame3, "Discount @");
    lblSalesReturn = cap(Frame3, "Sales return:");

    Picture1 = new QFrame(Frame2);
    OpCash = new QRadioButton(QStringLiteral("Cash"), Picture1);
    OpCredit = new QRadioButton(QStringLiteral("Credit"), Picture1);
    OpCreditCard = new QRadioButton(QStringLiteral("Credit Card"), Picture1);
    txtVoucher = new QLineEdit(Picture1);
    txtCreditAmt = new QLineEdit(Picture1);
    txtCardAmt = new QLineEdit(Picture1);
    txtCashAmt = new QLineEdit(Picture1);

    Frame6 = new QGroupBox(QStringLiteral("Credit Note"), Frame2);
    txtByCreditNoteno = new QComboBox(Frame6);
    txtByCreditNoteno->setEditable(true);
    Frame4 = new QGroupBox(Frame2);
    TotalPurchase = new QLabel(QStringLiteral("Purchase :"), Frame4);
    BALLIMIT = new QLabel(QStringLiteral("Balance"), Frame4);
    CLimit = new QLabel(QStringLiteral("Credit Limit"), Frame4);

    txtRemark = new QLineEdit(Frame2);
    txtTotalQty = new QLabel(QStringLiteral("Total Qty:"), Frame2);
    ChkSMS = new QCheckBox(QStringLiteral("SMS"), Frame2);
    txtLoyaltyID = new QLabel(Frame2);
    txtRefund = new QLabel(Frame2);
    txtMessage = new QLineEdit(Frame2);
    Frame1 = new QGroupBox(Frame2);
    txtBamt = new MaskedBox(Frame1);
    txtBamt->setFormat(QStringLiteral("0.00"));
    txtNRate = new MaskedBox(Frame2);
    txtPNRate = new MaskedBox(Frame2);
    txtINCDiscount = new MaskedBox(Frame2);
    for (QWidget* w : std::initializer_list<QWidget*>{txtNRate, txtPNRate, txtINCDiscount}) w->hide();

    cmdModify = new QPushButton(QStringLiteral("&Modify"), Frame2);
    cmdremove = new QPushButton(QStringLiteral("&Remove"), Frame2);
    cmdNew = new QPushButton(QStringLiteral("&Save F5"), Frame2);
    cmdSavePrint = new QPushButton(QStringLiteral("&Print"), Frame2);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), Frame2);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), Frame2);
    cmdRefresh = new QPushButton(QStringLiteral("Re&fresh"), Frame2);
    cmdLogOff = new QPushButton(QStringLiteral("E&xit"), Frame2);
    Command1 = new QPushButton(QStringLiteral("Import from Order"), Frame2);
    Command1->setEnabled(false);  // until the pending-order list registers itself
    Shape1 = shape(Frame2);
    Shape2 = shape(Frame2);
    NewSape = shape(Frame2);
    EditSape = shape(Frame2);
    DeleteSape = shape(Frame2);
    RefreshSape = shape(Frame2);
    exitSape = shape(Frame2);
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);

    // Batch pick list under the entry row.
    LVBATCHFRAME = new QGroupBox(Frame2);
    txtBatchFilter = new QLineEdit(LVBATCHFRAME);
    lVBatch = new ListView(LVBATCHFRAME);
    LVBATCHFRAME->hide();

    // Walk-in customer panel.
    PT1 = new QFrame(Frame2);
    PT1->setFrameShape(QFrame::StyledPanel);
    txtCustomerName = new QLineEdit(PT1);
    txtMobile = new QLineEdit(PT1);
    txtAdd1 = new QLineEdit(PT1);
    txtAdd2 = new QLineEdit(PT1);
    txtEmail = new QLineEdit(PT1);
    txtCity = new QLineEdit(PT1);
    txtArea = new QLineEdit(PT1);
    txtadd3 = new QLineEdit(PT1);
    txtCDisc = new QLineEdit(PT1);
    txtOpPoint = new QLineEdit(PT1);
    txtFrom = new MaskedBox(PT1);
    txtFrom->setMask(QStringLiteral("##/##/####"));
    txtUpto = new MaskedBox(PT1);
    txtUpto->setMask(QStringLiteral("##/##/####"));
    Command6 = new QPushButton(QStringLiteral("Update"), PT1);
    Command5 = new QPushButton(QStringLiteral("Redeem points"), PT1);
    Command4 = new QPushButton(QStringLiteral("Close"), PT1);
    Command7 = new QPushButton(QStringLiteral("Filter"), PT1);
    MSGridCustomerSale = new FlexGrid(PT1);
    txtPoints = new QLabel(QStringLiteral("Points:"), PT1);
    lblMobile = cap(PT1, "Mobile*");
    lblEmail = cap(PT1, "Email*");
    LVCustomer = new ListView(PT1);
    LVCustomer->hide();
    PT1->hide();
    PT1->setEnabled(false);

    FCard = new QGroupBox(QStringLiteral("Credit Card/Debit Card Detail"), this);
    txtCardExpiry = new QLineEdit(FCard);
    txtCardNo = new QLineEdit(FCard);
    txtBank = new QLineEdit(FCard);
    FCard->hide();

    fmSalesReturn = new QGroupBox(this);
    Command3 = new QPushButton(QStringLiteral("Add"), fmSalesReturn);
    Command2 = new QPushButton(QStringLiteral("Filter"), fmSalesReturn);
    txtSearch = new QLineEdit(fmSalesReturn);
    Frame5 = new QGroupBox(QStringLiteral("Find Details by"), fmSalesReturn);
    OpbyItems = new QRadioButton(QStringLiteral("by Item / Barcode"), Frame5);
    OpbyMobile = new QRadioButton(QStringLiteral("by Mobile"), Frame5);
    OpbyBill = new QRadioButton(QStringLiteral("by Billno"), Frame5);
    MSGRID = new FlexGrid(fmSalesReturn);
    fmSalesReturn->hide();

    St1 = new StatusBar(5, this);
    Extra_pt = new QFrame(this);
    txtExtra = new QLineEdit(Extra_pt);
    Extra_pt->hide();
    txtl = new QLabel(QStringLiteral("\""), this);
    txtl->hide();

    applyPlaces({
        {Frame2, 60, 60, 11580, 5960},
        {cap(Frame2, "Invoice No"), 120, 150, 950, 285},
        {txtSr, 1080, 120, 450, 315},             {txtbillno, 1560, 120, 1500, 315},
        {txtCounter, 3090, 120, 350, 315},        {cmdPerv, 3470, 120, 350, 315},
        {cmdNExt, 3850, 120, 350, 315},
        {cap(Frame2, "Date"), 4300, 150, 450, 285}, {aVdate, 4760, 120, 1200, 315},
        {cap(Frame2, "S. Man"), 6060, 150, 650, 285}, {txtSMan, 6720, 120, 1300, 315},
        {cap(Frame2, "Billing Rate:"), 8100, 150, 1150, 285}, {txtBillingRate, 9260, 120, 1400, 315},
        {cap(Frame2, "A/C Name"), 120, 540, 900, 285}, {txtAcName, 1030, 510, 2400, 315},
        {txtAcNo, 3460, 510, 900, 315},
        {ListofCustomer, 1030, 875, 3400, 1900},
        {cap(Frame2, "User Name"), 4400, 540, 950, 285}, {txtUserName, 5360, 510, 1100, 315},
        {cap(Frame2, "Log Time"), 6500, 540, 850, 285}, {txtLogTime, 7360, 510, 1300, 315},
        {chkCustomer, 8700, 540, 1650, 285},
        {txtDateTime, 10400, 540, 1100, 285},
        {cap(Frame2, "ICode/BarCode"), 120, 930, 1500, 240}, {txtICode, 120, 1170, 1500, 330},
        {Pt2, 1650, 900, 9840, 660},
        {cap(Pt2, "Item Name"), 0, 30, 1200, 240},  {txtIName, 0, 270, 3100, 330},
        {txtBHNo, 3130, 270, 1100, 330},
        {cap(Pt2, "Qty"), 4260, 30, 600, 240},      {txtQty, 4260, 270, 700, 330},
        {cap(Pt2, "Free"), 4990, 30, 600, 240},     {txtFree, 4990, 270, 600, 330},
        {cap(Pt2, "Rate"), 5620, 30, 600, 240},     {txtRate, 5620, 270, 900, 330},
        {cap(Pt2, "Disc%"), 6550, 30, 650, 240},    {txtDisc, 6550, 270, 650, 330},
        {cap(Pt2, "Total"), 7230, 30, 600, 240},    {txtTotal, 7230, 270, 1000, 330},
        {cmdAdd, 8260, 240, 720, 390},
        {aExtra, 9000, 30, 800, 240},
        {ListofItem, 1650, 1500, 8000, 2400},
        {LVBATCHFRAME, 2150, 1660, 8400, 2500},
        {txtBatchFilter, 120, 240, 3000, 315},     {lVBatch, 120, 600, 8160, 1800},
        {ChkReturn, 120, 1620, 1400, 285},  {Check1, 1550, 1620, 1600, 285},
        {txtPAcnoCap, 3200, 1620, 700, 285}, {txtPAcNo, 3900, 1590, 1800, 315},
        {ChkSMSVender, 5750, 1620, 1750, 285},
        {lv1, 120, 1900, 6200, 1800},
        {LV2, 120, 3740, 6200, 620},
        {Frame6, 120, 4400, 3000, 640},
        {cap(Frame6, "Credit note no:"), 120, 270, 1350, 285}, {txtByCreditNoteno, 1500, 240, 1400, 315},
        {Frame4, 3200, 4400, 3120, 640},
        {TotalPurchase, 120, 270, 1000, 285}, {BALLIMIT, 1150, 270, 850, 285}, {CLimit, 2030, 270, 1050, 285},
        {Frame3, 6400, 1880, 2500, 2700},
        {cap(Frame3, "Sub Total"), 90, 270, 1150, 285},      {txtSAmt, 1250, 240, 1150, 315},
        {lblDiscountAt, 90, 570, 1150, 285},                 {txtDiscRate, 1250, 540, 1150, 315},
        {txtDiscRs, 1250, 870, 1150, 315},
        {cap(Frame3, "Discount"), 90, 1170, 1150, 285},      {txtDiscAmt, 1250, 1140, 1150, 315},
        {cap(Frame3, "Tax Amt"), 90, 1470, 1150, 285},       {txtTaxAmt, 1250, 1440, 1150, 315},
        {cap(Frame3, "Add Amt"), 90, 1770, 1150, 285},       {txtAddCharge, 1250, 1740, 1150, 315},
        {lblSalesReturn, 90, 2070, 1150, 285},               {txtReturnAmt, 1250, 2040, 1150, 315},
        {cap(Frame3, "Rec Amt"), 90, 2370, 1150, 285},       {txtRecAmt, 1250, 2340, 1150, 315},
        {Picture1, 9000, 1880, 2500, 3150},
        {cap(Picture1, "Payment Option"), 60, 30, 2000, 285},
        {OpCash, 60, 330, 900, 285}, {OpCredit, 1000, 330, 1000, 285}, {OpCreditCard, 60, 630, 1600, 285},
        {cap(Picture1, "Voucher Amount:"), 60, 930, 2380, 240},        {txtVoucher, 60, 1170, 2380, 300},
        {cap(Picture1, "Credit Amount:"), 60, 1470, 2380, 240},        {txtCreditAmt, 60, 1710, 2380, 300},
        {cap(Picture1, "Card (Debit / Credit):"), 60, 2010, 2380, 240}, {txtCardAmt, 60, 2250, 2380, 300},
        {cap(Picture1, "Cash Amount :"), 60, 2550, 2380, 240},         {txtCashAmt, 60, 2790, 2380, 300},
        {cap(Frame2, "Remark"), 120, 5110, 700, 285}, {txtRemark, 830, 5080, 2200, 315},
        {txtTotalQty, 3100, 5110, 1400, 285}, {ChkSMS, 4550, 5110, 800, 285},
        {txtLoyaltyID, 5400, 5110, 1000, 285}, {txtRefund, 6450, 5110, 1400, 285},
        {txtMessage, 7900, 5080, 1400, 315},
        {Frame1, 9400, 5060, 2060, 860},      {cap(Frame1, "Bill Total"), 60, 60, 1000, 240},
        {txtBamt, 60, 300, 1940, 500},
        {cmdModify, 120, 5480, 900, 400},     {cmdremove, 1050, 5480, 900, 400},
        {cmdNew, 1980, 5480, 1000, 400},      {cmdSavePrint, 3010, 5480, 900, 400},
        {cmdEdit, 3940, 5480, 900, 400},      {cmdDelete, 4870, 5480, 900, 400},
        {cmdRefresh, 5800, 5480, 900, 400},   {cmdLogOff, 6730, 5480, 900, 400},
        {Command1, 7660, 5480, 1700, 400},
        {NewSape, 1950, 5450, 1060, 460},     {EditSape, 3910, 5450, 960, 460},
        {DeleteSape, 4840, 5450, 960, 460},   {RefreshSape, 5770, 5450, 960, 460},
        {exitSape, 6700, 5450, 960, 460},     {Shape1, 8970, 1850, 2560, 3210},
        {Shape2, 90, 1870, 6260, 2520},
        {txtNRate, 0, 0, 0, 0}, {txtPNRate, 0, 0, 0, 0}, {txtINCDiscount, 0, 0, 0, 0},

        {PT1, 300, 900, 11000, 4900},
        {cap(PT1, "Customer Details"), 120, 60, 2000, 285},
        {cap(PT1, "Customer*"), 120, 420, 1150, 285}, {txtCustomerName, 1300, 390, 3900, 315},
        {lblMobile, 120, 780, 1150, 285},            {txtMobile, 1300, 750, 1800, 315},
        {lblEmail, 3200, 780, 800, 285},             {txtEmail, 4000, 750, 2200, 315},
        {cap(PT1, "Address"), 120, 1140, 1150, 285}, {txtAdd1, 1300, 1110, 4900, 315},
        {txtAdd2, 1300, 1470, 4900, 315},
        {cap(PT1, "Land Mark:"), 120, 1860, 1150, 285}, {txtadd3, 1300, 1830, 4900, 315},
        {cap(PT1, "Area:"), 120, 2220, 1150, 285},   {txtArea, 1300, 2190, 1800, 315},
        {cap(PT1, "City"), 3200, 2220, 800, 285},    {txtCity, 4000, 2190, 2200, 315},
        {cap(PT1, "Disc%"), 120, 2580, 1150, 285},   {txtCDisc, 1300, 2550, 800, 315},
        {cap(PT1, "Op. Points:"), 2900, 2580, 1100, 285}, {txtOpPoint, 4000, 2550, 1000, 315},
        {txtPoints, 120, 2940, 3000, 285},
        {LVCustomer, 1300, 1080, 5000, 2000},
        {Command6, 120, 3360, 1200, 390},  {Command5, 1380, 3360, 1600, 390}, {Command4, 3040, 3360, 1200, 390},
        {cap(PT1, "From:"), 6400, 420, 600, 285},  {txtFrom, 7000, 390, 1200, 315},
        {cap(PT1, "Upto:"), 8300, 420, 600, 285},  {txtUpto, 8900, 390, 1200, 315},
        {Command7, 10150, 390, 750, 315},
        {MSGridCustomerSale, 6400, 800, 4500, 3900},

        {FCard, 3000, 2000, 5200, 1400},
        {cap(FCard, "Bank"), 120, 330, 1000, 285},     {txtBank, 1200, 300, 3800, 315},
        {cap(FCard, "Card No."), 120, 690, 1000, 285}, {txtCardNo, 1200, 660, 3800, 315},
        {cap(FCard, "Exp"), 120, 1050, 1000, 285},     {txtCardExpiry, 1200, 1020, 1500, 315},

        {fmSalesReturn, 60, 1900, 11580, 3500},
        {cap(fmSalesReturn, "Search:"), 120, 330, 800, 285}, {txtSearch, 930, 300, 3000, 315},
        {Command2, 4000, 270, 1000, 390}, {Command3, 5050, 270, 1000, 390},
        {Frame5, 6200, 120, 5200, 600},
        {OpbyItems, 120, 270, 1900, 285}, {OpbyMobile, 2100, 270, 1300, 285}, {OpbyBill, 3500, 270, 1300, 285},
        {MSGRID, 120, 800, 11340, 2600},

        {St1, 0, 6180, 11700, 420},
        {Extra_pt, 3000, 2500, 4500, 600}, {txtExtra, 60, 120, 4380, 330},
        {txtl, 11400, 6000, 150, 240},
    });

    addMenu();
    bindControls();
}

void frmSale2::addMenu() {
    Popup = new QMenu(QStringLiteral("Menu"), this);
    auto entry = [this](const char* caption, const QKeySequence& key) {
        QAction* a = Popup->addAction(QString::fromUtf8(caption));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    cmdBillPrint = entry("Print(Printer)", QKeySequence(Qt::Key_F2));
    cmdScreenPrint = entry("Print(Screen)", QKeySequence(Qt::Key_F3));
    cmdave = entry("Save", QKeySequence(Qt::Key_F5));
    cmdNewAdd = entry("New Add", QKeySequence(Qt::CTRL | Qt::Key_A));
    cmdDiscount = entry("Discount", QKeySequence(Qt::CTRL | Qt::Key_D));
    cmdCustomerDetail = entry("Customer Detail", QKeySequence(Qt::CTRL | Qt::Key_C));
    cmdSave = entry("&Save", QKeySequence(Qt::CTRL | Qt::Key_S));
}

sales::SlotKey frmSale2::slot() const {
    return {sales::counterId(), recalled_ ? sales::kRecalledSlot : txtCounter->text().trimmed()};
}

void frmSale2::bindControls() {
    onClick(cmdAdd, [this] { cmdAdd_Click(); });
    onClick(cmdModify, [this] { cmdModify_Click(); });
    onClick(cmdremove, [this] { cmdremove_Click(); });
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    onClick(cmdRefresh, [this] { cmdRefresh_Click(); });
    onClick(cmdNExt, [this] { txtCounter->setText(sales::nextSlot(txtCounter->text())); });
    onClick(cmdPerv, [this] { txtCounter->setText(sales::previousSlot(txtCounter->text())); });
    onClick(cmdNew, [this] { cmdNew_Click(); });
    onClick(cmdSavePrint, [this] { cmdSavePrint_Click(); });
    CloseForm(cmdLogOff, this);
    onTriggered(cmdBillPrint, [this] { cmdBillPrint_Click(); });
    onTriggered(cmdScreenPrint, [this] { cmdScreenPrint_Click(); });
    onTriggered(cmdave, [this] { cmdSave_Click(); });
    onTriggered(cmdSave, [this] { cmdNew_Click(); });
    onTriggered(cmdDiscount, [this] { txtDiscRate->setFocus(); });
    onTriggered(cmdCustomerDetail, [this] { txtMobile->setFocus(); });
    onChange(txtbillno, [this] { ReadSale(); });
    onChange(txtCounter, [this] { txtCounter_Change(); });
    onLostFocus(txtSr, [this] { txtSr_LostFocus(); });
    onDblClick(lv1, [this] { lv1_DblClick(); });
    onDblClick(LV2, [this] { LV2_DblClick(); });
    sales::bindSettlement(*this);
    connect(Timer1, &QTimer::timeout, this, guard([this] {
                txtDateTime->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
                if (mRefundTicks > 50) txtRefund->clear();
                ++mRefundTicks;
            }));

    StatusHint(St1, {
        {aVdate, QStringLiteral("Entre Invoice Date")},
        {cmdDelete, QStringLiteral("Press Entre For Delete Invoice ")},
        {cmdEdit, QStringLiteral("Press Entre and Select Invoice for Edit")},
        {cmdLogOff, QStringLiteral("Press Enter for Exit Sale Invoice")},
        {cmdSavePrint, QStringLiteral("Press Enter for Save & Print  ")},
        {cmdAdd, QStringLiteral("Press Entre for Add Record")},
        {cmdModify, QStringLiteral("Selected Record And Press Entre for Modify  ")},
        {cmdremove, QStringLiteral("Press Edit Button and Select Invoice Then Press Delete Button For Delete  ")},
        {cmdNew, QStringLiteral("Add New Sale Invoices ")},
        {cmdRefresh, QStringLiteral("Refresh Current Entry  ")},
        {txtbillno, QStringLiteral("Enter Bill No")},
        {txtICode, QStringLiteral("Enter Item Code or BarCode")},
        {txtIName, QStringLiteral("Entre Item Name , Press F10 for New Item Entry, Press F4 for Select Item From List")},
        {txtFree, QStringLiteral("Enter Free Qty")},
        {txtRate, QStringLiteral("Enter Rate")},
        {txtDisc, QStringLiteral("Enter Discount for This Item")},
        {txtTotal, QStringLiteral("Total Amount ")},
        {txtAcName, QStringLiteral("Entre Customer Name , Press F10 for New Customer, Press F4 for Select Customer")},
    });
    SelectAllOnFocus(aVdate);
    EnterToNext(aVdate, txtAcName, EscAction::focus(cmdRefresh));

    // The entry row, keyboard first: Enter moves on, Esc empties the row.
    auto clearRow = [this] {
        ClearEntryFields();
        txtICode->setFocus();
    };
    onKeyDown(txtICode, [this](int key, int) {
        if (key == vbKeyReturn) txtIName->setFocus();
        else if (key == vbKeyEscape) cmdNew->setFocus();
    });
    onLostFocus(txtICode, [this] { txtICode_LostFocus(); });
    onGotFocus(txtIName, [this] {
        if (mExtra == 1) Extra_pt->show();
    });
    onKeyDown(txtIName, [this](int key, int) { quietly([&] { txtIName_KeyDown(key); }); });
    onChange(txtIName, [this] {
        if (txtIName->hasFocus()) quietly([this] { FillItemList(); });
    });
    onLostFocus(txtIName, [this] { txtIName_LostFocus(); });
    onDblClick(ListofItem, [this] { ListofItem_Pick(); });
    onKeyDown(ListofItem, [this](int key, int) {
        if (key == vbKeyReturn) ListofItem_Pick();
        else if (key == vbKeyEscape) {
            hideList(ListofItem);
            txtIName->setFocus();
        }
    });
    onKeyDown(txtExtra, [this](int key, int) {
        if (key == vbKeyReturn) txtQty->setFocus();
    });
    onLostFocus(txtExtra, [this] {
        aExtra->setText(txtExtra->text());
        Extra_pt->hide();
    });
    onGotFocus(txtQty, [this] {
        selectAllText(txtQty);
        quietly([this] { Scheme(); });
        showHint(St1, QStringLiteral("Entre Qnty ") + mSchemeText);
    });
    onKeyDown(txtQty, [this, clearRow](int key, int) {
        if (key == vbKeyReturn) txtFree->setFocus();
        else if (key == vbKeyEscape) clearRow();
        else if (key == vbKeyF6) {
            LVBATCHFRAME->show();
            lVBatch->setFocus();
        }
    });
    onLostFocus(txtQty, [this] {
        quietly([this] { PriceFromBatch(); });
        txtTotal->setText(sales::numberText(sales::leadingNumber(txtRate->Text()) * sales::leadingNumber(txtQty->Text())));
        quietly([this] { Scheme(); });
    });
    onGotFocus(txtFree, [this] { txtFree_GotFocus(); });
    onKeyDown(txtFree, [this, clearRow](int key, int) {
        if (key == vbKeyReturn) (txtRate->isEnabled() ? static_cast<QWidget*>(txtRate) : txtDisc)->setFocus();
        else if (key == vbKeyEscape) clearRow();
    });
    SelectAllOnFocus({txtRate, txtDisc});
    onKeyDown(txtRate, [this, clearRow](int key, int) {
        if (key == vbKeyReturn) txtDisc->setFocus();
        else if (key == vbKeyEscape) clearRow();
    });
    onKeyDown(txtDisc, [this, clearRow](int key, int) {
        if (key == vbKeyReturn) cmdAdd->setFocus();
        else if (key == vbKeyEscape) clearRow();
    });
    onLostFocus(txtDisc, [this] {
        txtTotal->setText(sales::numberText(sales::leadingNumber(txtQty->Text()) * sales::leadingNumber(txtRate->Text())));
    });
    onDblClick(lVBatch, [this] { lVBatch_Pick(); });
    onKeyDown(lVBatch, [this](int key, int) {
        if (key == vbKeyReturn) lVBatch_Pick();
        else if (key == vbKeyEscape) LVBATCHFRAME->hide();
    });
    onChange(txtBatchFilter, [this] { quietly([this] { FillBatchList(); }); });
    onKeyDown(txtBatchFilter, [this](int key, int) {
        if (key == vbKeyDown) lVBatch->setFocus();
        else if (key == vbKeyEscape) LVBATCHFRAME->hide();
    });
    onClick(ChkReturn, [this] { ChkReturn_Click(); });
    onClick(Check1, [this] { Check1_Click(); });
    onClick(Command2, [this] { LoadSaledetails(); });
    onClick(Command3, [this] { Command3_Click(); });
    OpbyItems->setChecked(true);
    onKeyDown(txtbillno, [this](int key, int) {
        if (key == vbKeyReturn) aVdate->setFocus();
        else if (key == vbKeyEscape) cmdRefresh->setFocus();
        else if (key == vbKeyF8) {
            txtSr->setEnabled(true);
            txtSr->setFocus();
        }
    });
    LV2->hide();
    Check1->hide();
    const QStringList listCaptions = {QStringLiteral("Item Code"), QStringLiteral("Item Name"), QStringLiteral("Batch"),
                                      QStringLiteral("Qty"),       QStringLiteral("Free"),      QStringLiteral("Rate"),
                                      QStringLiteral("Disc"),      QStringLiteral("Total"),     QStringLiteral("Tax"),
                                      QStringLiteral("Srno"),      QStringLiteral("Remark")};
    lv1->setColumns(listCaptions + QStringList{QStringLiteral("BHNO"), QString(), QStringLiteral("Lotno")});
    LV2->setColumns(listCaptions + QStringList{QStringLiteral("BhNo")});
}

void frmSale2::Form_Load() {
    guarded([] { AccLib::gConn.ensureOpen(); });
    txtUserName->setText(AccLib::gUserName);
    txtLogTime->setText(AccLib::gLoginTime);
    AccLib::GetUserAndComputer();
    std::optional<QString> sr;
    quietly([&] { sr = admin::seriesOfComputer(AccLib::gConn, AccLib::gComputerName); });
    txtSr->setText(sr ? *sr : QStringLiteral("S"));
    mBillMode = QStringLiteral("NEW");
    FillSalesmen();
    quietly([this] { FillItemList(); });
    ReadParameters();
    ApplyColours();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdEdit, cmdDelete, txtbillno}) w->setEnabled(mAllowModify != 1);
    txtRate->setEnabled(mChangeSaleRate == 1);
    aVdate->setText(AccLib::DisplayDate(QDate::currentDate()));
    OpCash->setChecked(true);
    FCard->hide();
    txtAcNo->setText(QStringLiteral("CSALE"));
    mLineMode = QStringLiteral("New");
    Billno();
    setTwipsSize(11700, 6600);
    txtFrom->setText(AccLib::DisplayDate(QDate::currentDate()));
    txtUpto->setText(AccLib::DisplayDate(QDate::currentDate()));
    Pt2->setEnabled(true);
    PT1->setEnabled(true);
    cmdNew->setText(QStringLiteral("&Save F5"));
    cmdSavePrint->setEnabled(true);
    Timer1->start();
    sales::loadSettlement(*this);
}

void frmSale2::Form_Activate() {
    quietly([this] { FillItemList(); });
    ApplyColours();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdEdit, cmdDelete, txtbillno}) w->setEnabled(mAllowModify != 1);
    txtRate->setEnabled(mChangeSaleRate == 1);
}

void frmSale2::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isLoaded()) Form_Activate();
}

void frmSale2::Form_Resize() {
    quietly([this] {
        Frame2->move((width() - Frame2->width()) / 2, std::max(0, (height() - Frame2->height()) / 2 - twips(500)));
        fmSalesReturn->setGeometry(Frame2->x(), Frame2->y() + Check1->y() + twips(350), Frame2->width(),
                                   fmSalesReturn->height());
    });
}


void frmSale2::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) Popup->popup(e->globalPosition().toPoint());
    Form::mousePressEvent(e);
}

void frmSale2::mouseMoveEvent(QMouseEvent* e) {
    for (QFrame* s : {NewSape, EditSape, DeleteSape, exitSape, RefreshSape}) s->setStyleSheet(QStringLiteral("color: black"));
    Form::mouseMoveEvent(e);
}

// ---- Parameters, colours and lists ------------------------------------------------------------

void frmSale2::ReadParameters() {
    const auto s = sales::readSaleSettings(AccLib::gMasterConn);
    if (!s) return;
    if (s->saleBillFormat) mSaleBillFormat = *s->saleBillFormat;
    txtBillingRate->setEditText(s->saleRate.value_or(QString()));
    if (s->changeSaleRate) mChangeSaleRate = *s->changeSaleRate;
    if (s->focusQty) mFocusQty = *s->focusQty;
    if (s->negative) mNegative = *s->negative;
    if (s->roundf) mRoundf = *s->roundf;
    if (s->allowModify) mAllowModify = *s->allowModify;
    if (s->extra) mExtra = *s->extra;
    if (s->sms) {
        ChkSMS->setChecked(*s->sms == 1);
        ChkSMSVender->setChecked(*s->sms == 1);
    }
    if (s->rptSale) mRptSale = *s->rptSale;
    if (s->cLimit) mCLimit = *s->cLimit;
    if (s->addCharge) txtAddCharge->setText(*s->addCharge);
    if (s->autoPurchase) mAutoPurchase = *s->autoPurchase;
    if (s->sPrefix) mSPrefix = *s->sPrefix;
    if (s->iCodeLenth) mICodeLenth = *s->iCodeLenth;
    if (s->weightLenth) mWeightLenth = *s->weightLenth;
    if (s->defaultCash) mDefaultCash = *s->defaultCash;
    for (QWidget* w : std::initializer_list<QWidget*>{txtPAcNo, txtPAcnoCap, ChkSMSVender}) w->setVisible(mAutoPurchase == 1);
    mNoofCopy = s->noofCopy;
}

void frmSale2::ApplyColours() {
    const auto c = sales::readSaleColours(AccLib::gMasterConn);
    if (!c) return;
    auto paint = [](QWidget* w, const std::optional<QColor>& colour) {
        if (!colour) return;
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(w->backgroundRole(), *colour);
        p.setColor(QPalette::Button, *colour);
        w->setPalette(p);
    };
    paint(PT1, c->pict);
    paint(Pt2, c->pict);
    paint(this, c->form);
    paint(Frame1, c->frame);
    for (QWidget* b : std::initializer_list<QWidget*>{cmdAdd, cmdModify, cmdremove, cmdNew, cmdEdit, cmdDelete, cmdRefresh,
                                                      cmdLogOff, cmdSavePrint})
        paint(b, c->button);
    paint(ListofCustomer, c->helpList);
    paint(ListofItem, c->helpList);
    paint(lv1, c->report);
}

void frmSale2::FillSalesmen() {
    txtSMan->clear();
    FillListFromQuery(AccLib::gConn, txtSMan, QStringLiteral("Select * From SMan Order by SCode"), {},
                      QStringLiteral("Scode"), {true});
}

void frmSale2::FillItemList() {
    masters::FillItemList(AccLib::gConn, ListofItem, txtIName->text(), masters::ItemMatch::NameContains,
                          masters::kEntryItemWidths);
}

void frmSale2::Billno() {
    QString next;
    if (!guarded([&] { next = AccLib::NextSaleBillNo(AccLib::gConn, txtSr->text()); })) return;
    txtbillno->setText(next);
}

void frmSale2::txtSr_LostFocus() {
    txtSr->setText(txtSr->text().toUpper());
    Billno();
}

// ---- Lines of the slot -----------------------------------------------------------------------

namespace {

QString fixed2(double v) { return QString::number(v, 'f', 2); }

QTreeWidgetItem* addLineItem(ListView* list, const sales::BillLine& l, bool withId) {
    QStringList cells = {l.iName, l.bhNo, sales::numberText(l.qty), sales::numberText(l.free), fixed2(l.rate),
                         fixed2(l.disc), fixed2(l.total), l.tax, QString::number(l.srNo), l.extra, l.bhNo};
    if (withId) cells << QString::number(l.id) << l.lotNo;
    QTreeWidgetItem* item = list->addItem(l.iCode, cells);
    item->setData(0, Qt::UserRole, l.id);  // the row key, also of return lines
    return item;
}

}  // namespace

void frmSale2::LoadSaleLines() {
    txtTotalQty->clear();
    mSmsItemCodes.clear();
    mSmsItemNames.clear();
    lv1->clear();
    double totalQty = 0;
    std::vector<sales::BillLine> lines = sales::parkedLines(AccLib::gConn, slot(), sales::kSaleLine);
    std::reverse(lines.begin(), lines.end());  // newest first
    for (const sales::BillLine& l : lines) {
        addLineItem(lv1, l, true);
        totalQty += l.qty + l.free;
        mSmsItemCodes += QLatin1Char(' ') + l.iCode + QStringLiteral(" : ") + sales::numberText(l.qty) + QLatin1Char(',');
        mSmsItemNames += QLatin1Char(' ') + l.iName + QStringLiteral(" : ") + sales::numberText(l.qty) + QLatin1Char(',');
    }
    if (!lines.empty()) txtTotalQty->setText(sales::numberText(totalQty));
    LoadReturnLines();
    CalcBillTotal();
}

void frmSale2::LoadReturnLines() {
    LV2->clear();
    for (const sales::BillLine& l : sales::parkedLines(AccLib::gConn, slot(), sales::kReturnLine)) addLineItem(LV2, l, false);
    CalcReturnTotal();
}

// ---- The entry row -----------------------------------------------------------------------------

void frmSale2::ClearEntryFields() {
    platform::ClearEntryFields({txtICode, txtIName, txtBHNo, txtQty, txtRate, txtFree, txtDisc, txtTotal, txtExtra});
    aExtra->clear();
    mColour.clear();
    mSSize.clear();
    mExpiry.clear();
    mMfg.clear();
    Extra_pt->hide();
    // The row holds a new line again: a new item never overwrites the line taken back.
    mLineMode = QStringLiteral("New");
    mLineId = 0;
    txtBatchFilter->clear();
}

sales::EntryRow frmSale2::entryRow() const {
    sales::EntryRow r;
    r.dateValid = QDate::fromString(aVdate->Text(), AccLib::gShortDateFormat.isEmpty() ? QStringLiteral("dd/MM/yyyy")
                                                                                      : AccLib::gShortDateFormat)
                      .isValid();
    r.isReturn = ChkReturn->isChecked();
    r.iCode = txtICode->text();
    r.iName = txtIName->text();
    r.bhNo = txtBHNo->currentText();
    r.qty = sales::leadingNumber(txtQty->Text());
    r.free = sales::leadingNumber(txtFree->Text());
    r.rate = sales::leadingNumber(txtRate->Text());
    r.disc = sales::leadingNumber(txtDisc->Text());
    r.billDisc = sales::leadingNumber(txtDiscRate->Text());
    r.pnRate = sales::leadingNumber(txtPNRate->Text());
    r.extra = txtExtra->text();
    r.taxCode = mTaxCode;
    r.lotNo = mLotNo;
    r.sSize = mSSize;
    r.colour = mColour;
    r.mfg = mMfg;
    r.exp = mExpiry;
    return r;
}

sales::StockContext frmSale2::stockContext() const {
    sales::StockContext ctx;
    if (recalled_) {
        ctx.savedBillNo = txtbillno->text();
        ctx.savedSeries = txtSr->text();
    }
    for (sales::BillLine& l : sales::parkedLines(AccLib::gConn, slot(), sales::kSaleLine))
        if (!(mLineMode.toUpper() == QLatin1String("EDIT") && l.id == mLineId)) ctx.otherLines.push_back(std::move(l));
    return ctx;
}

void frmSale2::showShortStock(double available) {
    MsgBox(QStringLiteral("Not sufficient stock for sale !!") + QChar(13) + QStringLiteral("Current Qty :") +
               sales::numberText(available) + QChar(13) + QStringLiteral("Sale Qty    :") + txtQty->Text(),
           vbCritical, kAppTitle);
    txtQty->setFocus();
}

void frmSale2::cmdAdd_Click() {
    const sales::EntryRow row = entryRow();
    const sales::PreparedLine p = sales::prepareLine(AccLib::gConn, row, mNegative, stockContext());
    txtTotal->setText(sales::numberText(p.total));
    switch (p.outcome) {
    case sales::AddCheck::BadDate:
        MsgBox(QStringLiteral("Invalid Date !!"));
        aVdate->setFocus();
        return;
    case sales::AddCheck::NoItem:
        MsgBox(QStringLiteral("Invalid Item Code !!"), vbCritical, kAppTitle);
        txtICode->setFocus();
        return;
    default: break;
    }
    txtBHNo->setEditText(p.bhNo);
    if (p.pnRate) txtPNRate->setText(sales::numberText(*p.pnRate));
    txtNRate->setText(sales::numberText(p.nRate));
    if (p.outcome == sales::AddCheck::BadQty) {
        MsgBox(QStringLiteral("Invalid Qty !!"), vbCritical, kAppTitle);
        txtQty->setFocus();
        return;
    }
    if (p.outcome == sales::AddCheck::ShortStock) return showShortStock(p.available);
    if (p.zeroRate) MsgBox(QStringLiteral("Zero Rate !!"), vbInformation, kAppTitle);
    mIRate = p.line.iRate;
    mITotal = p.line.iTotal;
    mIDisc = p.line.iDisc;

    const sales::SlotKey key = slot();
    platform::Transaction written(AccLib::gConn);  // the line and the totals it changes: one commit
    sales::BillLine line = p.line;
    line.acType = mAcType;
    if (mLineMode.toUpper() == QLatin1String("EDIT")) {
        line.id = mLineId;
        line.srNo = mLineSrNo;
        line.extra = p.extraTyped;
        sales::updateSlotLine(AccLib::gConn, key, line);
    } else {
        std::optional<sales::BillLine> match;
        for (const sales::BillLine& l : sales::parkedLines(AccLib::gConn, key, line.recType))
            if (sales::sameLineKey(l, line)) {
                match = l;
                break;
            }
        if (match) {
            line.extra = p.extraTyped;
            const sales::BillLine merged = sales::mergedLine(*match, line);
            txtTotal->setText(sales::numberText(merged.total));
            sales::updateSlotLine(AccLib::gConn, key, merged);
        } else {
            line.srNo = sales::nextSrNo(AccLib::gConn, key, line.recType);
            mLineSrNo = line.srNo;
            sales::addSlotLine(AccLib::gConn, key, line);
        }
    }
    mLineMode = QStringLiteral("New");
    LoadSaleLines();
    written.commit();
    ClearEntryFields();
    txtICode->setFocus();
}

// Takes the selected line of a list back into the entry row.
static bool takeBack(frmSale2& f, ListView* list) {
    QTreeWidgetItem* item = list->selectedItem();
    if (!item && list->count() > 0) item = list->item(0);
    if (!item) return false;
    f.mLineMode = QStringLiteral("Edit");
    f.mLineId = item->data(0, Qt::UserRole).toLongLong();
    f.txtICode->setText(item->text(0));
    f.txtIName->setText(item->text(1));
    f.txtBHNo->setEditText(item->text(2));
    f.txtQty->setText(item->text(3));
    f.txtFree->setText(item->text(4));
    f.txtRate->setText(item->text(5));
    f.txtDisc->setText(item->text(6));
    f.txtTotal->setText(item->text(7));
    f.mTaxCode = item->text(8);
    f.mLineSrNo = item->text(9).toInt();
    f.txtExtra->setText(item->text(10));
    f.aExtra->setText(item->text(10));
    f.mEntryItemName = item->text(1);
    // The batch's details come back with the line.
    for (const sales::BillLine& l : sales::parkedLines(AccLib::gConn, f.slot(), list == f.LV2 ? sales::kReturnLine
                                                                                              : sales::kSaleLine))
        if (l.id == f.mLineId) {
            f.mLotNo = l.lotNo;
            f.mSSize = l.sSize;
            f.mColour = l.colour;
            f.mMfg = l.mfg;
            f.mExpiry = l.exp;
            f.txtPNRate->setText(sales::numberText(l.netPRate));
        }
    f.txtICode->setEnabled(true);
    f.txtICode->setFocus();
    return true;
}

void frmSale2::lv1_DblClick() { takeBack(*this, lv1); }
void frmSale2::LV2_DblClick() { takeBack(*this, LV2); }

void frmSale2::cmdModify_Click() {
    // An empty list takes nothing back and the row stays a new line.
    if (ChkReturn->isChecked()) LV2_DblClick();
    else lv1_DblClick();
}

void frmSale2::cmdremove_Click() {
    ListView* list = ChkReturn->isChecked() ? LV2 : lv1;
    QTreeWidgetItem* item = list->selectedItem();
    if (!item) return;
    sales::removeSlotLine(AccLib::gConn, slot(), item->data(0, Qt::UserRole).toLongLong());
    ClearEntryFields();
    LoadSaleLines();
}

void frmSale2::ChkReturn_Click() {
    const bool ret = ChkReturn->isChecked();
    Check1->setVisible(ret);
    LV2->setVisible(ret);
    lv1->setVisible(!ret);
}

void frmSale2::Check1_Click() { fmSalesReturn->setVisible(Check1->isChecked()); }

// ---- Item capture ------------------------------------------------------------------------------

void frmSale2::txtICode_LostFocus() {
    const QString t = txtICode->text();
    if (t.trimmed().isEmpty()) return;
    Connection& c = AccLib::gConn;
    c.ensureOpen();
    if (auto label = sales::splitScaleLabel(t, {mSPrefix, mICodeLenth, mWeightLenth})) {
        const auto product = sales::productByCode(c, label->code);
        if (!product) return;
        if (auto b = mNegative == 1 ? sales::firstBatchOfItem(c, product->iCode, true)
                                    : sales::firstBatchOfItem(c, product->iCode, false)) {
            txtBHNo->setEditText(b->bhNo);
            txtPNRate->setText(sales::numberText(b->nRate));
            mLotNo = b->lotNo;
            mSSize = b->sSize;
            mColour = b->colour;
            mExpiry = b->exp;
            mMfg = b->mfg;
        }
        txtIName->setText(product->iName);
        mTaxCode = product->stax;
        txtRate->setText(sales::numberText(product->sRate));
        const double qty = sales::scaleQuantity(label->weight, product->packing);
        txtQty->setText(sales::numberText(qty));
        txtICode->setText(label->code);
        txtTotal->setText(sales::numberText(product->sRate * qty));
        cmdAdd_Click();
        return;
    }
    if (auto product = sales::productByCode(c, t)) {
        txtIName->setText(product->iName);
        mTaxCode = product->stax;
        return;
    }
    const bool stockOnly = !ChkReturn->isChecked() && mNegative == 1;
    const auto lots = sales::batchesOfLot(c, t, stockOnly);
    if (lots.size() > 1) {
        FillBatchList();
        if (lVBatch->count() > 1) {
            LVBATCHFRAME->show();
            lVBatch->setFocus();
            lVBatch->setSelectedRow(0);
        }
        return;
    }
    FillLineFromLot();
}

void frmSale2::txtIName_LostFocus() {
    if (txtIName->text().trimmed().isEmpty()) return;
    if (!guardedAs(
            [this] {
                const auto product = sales::productByName(AccLib::gConn, txtIName->text());
                if (!product) {
                    Extra_pt->hide();
                    return;
                }
                txtICode->setText(product->iCode);
                mTaxCode = product->stax;
                if (txtIName->text() != mEntryItemName) {
                    txtQty->setText(QStringLiteral("1"));
                    txtRate->setText(QString());
                }
                if (!(sales::leadingNumber(txtRate->Text()) > 0)) txtRate->setText(sales::numberText(product->sRate));
                FillBatchList();
                if (lVBatch->count() > 1) {
                    LVBATCHFRAME->show();
                    lVBatch->setFocus();
                    lVBatch->setSelectedRow(0);
                }
                PriceFromBatch();
            },
            [](const QString& d) { MsgBox(QStringLiteral("Error:") + d); }))
        return;
}

void frmSale2::txtIName_KeyDown(int keyCode) {
    switch (keyCode) {
    case vbKeyReturn:
        if (txtIName->text().trimmed().isEmpty()) {
            showList(ListofItem);
            return;
        }
        if (isShown(ListofItem)) ListofItem_Pick();
        if (isShown(Extra_pt)) txtExtra->setFocus();
        else txtQty->setFocus();
        return;
    case vbKeyEscape:
        hideList(ListofItem);
        txtICode->setFocus();
        return;
    case vbKeyDown:
        if (isShown(ListofItem)) ListofItem->setFocus();
        return;
    case vbKeyF4: showList(ListofItem); return;
    case vbKeyF10: platform::showForm<frmProduct>(); return;
    default: return;
    }
}

void frmSale2::ListofItem_Pick() {
    if (!isShown(ListofItem)) return;
    QTreeWidgetItem* item = ListofItem->selectedItem();
    if (!item) return;
    txtICode->setText(item->text(0));
    txtIName->setText(item->text(1));
    txtRate->setText(item->text(5));
    hideList(ListofItem);
    txtIName->setFocus();
}

void frmSale2::txtFree_GotFocus() {
    showHint(St1, QStringLiteral("Enter Free Qty"));
    if (txtBHNo->currentText().trimmed().isEmpty() && lVBatch->count() > 1) {
        LVBATCHFRAME->show();
        lVBatch->setFocus();
        return;
    }
    if (mNegative == 1) {
        bool shown = false;
        quietly([&] {
            QString bh = txtBHNo->currentText();
            const auto s = sales::CheckStk(AccLib::gConn, txtICode->text(), bh, sales::leadingNumber(txtQty->Text()),
                                           stockContext());
            if (!s.enough) {
                showShortStock(s.available);
                shown = true;
            }
        });
        if (shown) return;
    }
    selectAllText(txtFree);
}

void frmSale2::FillBatchList() {
    lVBatch->clear();
    lVBatch->setColumns({QStringLiteral("BHNO"), QStringLiteral("CURQTY"), QStringLiteral("SRATE"), QStringLiteral("MRP"),
                         QStringLiteral("SSIZE"), QStringLiteral("COLOUR"), QStringLiteral("MFG"), QStringLiteral("EXP"),
                         QStringLiteral("LOTNO"), QStringLiteral("PRATE"), QStringLiteral("NRATE"),
                         QStringLiteral("Brand/Company"), QStringLiteral("Style")});
    const auto rows = sales::batchList(AccLib::gConn, txtICode->text(), txtBatchFilter->text(), mNegative == 1);
    if (rows.empty()) return;
    txtICode->setText(rows.front().iCode);
    txtIName->setText(rows.front().iName);
    for (const sales::BatchRow& b : rows)
        lVBatch->addItem(b.bhNo, {sales::numberText(b.curQty), sales::numberText(b.sRate), sales::numberText(b.mrp), b.sSize,
                                  b.colour, b.mfg, b.exp, b.lotNo, sales::numberText(b.pRate), sales::numberText(b.nRate),
                                  b.company, b.style});
}

void frmSale2::lVBatch_Pick() {
    if (lVBatch->count() == 0) return;
    QTreeWidgetItem* item = lVBatch->selectedItem();
    if (!item) item = lVBatch->item(0);
    txtBHNo->setEditText(item->text(0));
    LVBATCHFRAME->hide();
    PriceFromBatchPick();
}

void frmSale2::PriceFromBatch() {
    mLotNo.clear();
    const auto b = sales::batchOf(AccLib::gConn, txtICode->text(), txtBHNo->currentText(), false);
    if (!b) return;
    txtPNRate->setText(sales::numberText(b->nRate));
    mLotNo = b->lotNo;
    mSSize = b->sSize;
    mColour = b->colour;
    mExpiry = b->exp;
    mMfg = b->mfg;
    const auto priced = sales::rateByChoice(AccLib::gConn, txtBillingRate->currentText(), *b,
                                            sales::productByCode(AccLib::gConn, b->iCode));
    if (priced.rate) txtRate->setText(sales::numberText(*priced.rate));
    if (priced.taxCode) mTaxCode = *priced.taxCode;
}

void frmSale2::PriceFromLot() {
    const auto lots = sales::batchesOfLot(AccLib::gConn, txtICode->text(), false);
    if (lots.empty()) return;
    const auto priced = sales::rateByChoice(AccLib::gConn, txtBillingRate->currentText(), lots.front(),
                                            sales::productByCode(AccLib::gConn, lots.front().iCode));
    if (priced.rate) txtRate->setText(sales::numberText(*priced.rate));
    if (priced.taxCode) mTaxCode = *priced.taxCode;
}

void frmSale2::FillLineFromLot() {
    mLotNo.clear();
    AccLib::gConn.ensureOpen();
    const auto lots = sales::batchesOfLot(AccLib::gConn, txtICode->text(), !ChkReturn->isChecked() && mNegative == 1);
    if (lots.empty()) return;
    PriceFromLot();
    const sales::BatchRow& b = lots.front();
    txtIName->setText(b.iName);
    txtICode->setText(b.iCode);
    txtBHNo->setEditText(b.bhNo);
    txtPNRate->setText(sales::numberText(b.nRate));
    mLotNo = b.lotNo;
    mSSize = b.sSize;
    mColour = b.colour;
    mExpiry = b.exp;
    mMfg = b.mfg;
    if (sales::leadingNumber(txtRate->Text()) == 0)
        if (auto p = sales::productByCode(AccLib::gConn, b.iCode)) txtRate->setText(sales::numberText(p->sRate));
    txtQty->setText(QStringLiteral("1"));
    Scheme();
    txtTotal->setText(sales::numberText(sales::leadingNumber(txtRate->Text()) * sales::leadingNumber(txtQty->Text())));
    if (mFocusQty == 1) {
        txtQty->setFocus();
        selectAllText(txtQty);
    } else {
        cmdAdd_Click();
    }
}

void frmSale2::PriceFromBatchPick() {
    AccLib::gConn.ensureOpen();
    const auto b = sales::batchOf(AccLib::gConn, txtICode->text(), txtBHNo->currentText(), true);
    if (!b) return;
    txtPNRate->setText(sales::numberText(b->nRate));
    mLotNo = b->lotNo;
    mSSize = b->sSize;
    mColour = b->colour;
    mExpiry = b->exp;
    mMfg = b->mfg;
    PriceFromBatch();
    if (sales::leadingNumber(txtRate->Text()) == 0)
        if (auto p = sales::productByCode(AccLib::gConn, txtICode->text())) txtRate->setText(sales::numberText(p->sRate));
    txtQty->setText(QStringLiteral("1"));
    Scheme();
    txtTotal->setText(sales::numberText(sales::leadingNumber(txtQty->Text()) * sales::leadingNumber(txtRate->Text())));
    if (mFocusQty == 1) {
        txtQty->setFocus();
        selectAllText(txtQty);
    } else {
        cmdAdd_Click();
    }
}

// ---- Recall, edit and delete --------------------------------------------------------------------

namespace {

// A column into its box only when it is not null.
void putGuarded(QWidget* box, const platform::Row& h, const char* column) {
    const QVariant v = h.value(QString::fromLatin1(column));
    if (v.isValid() && !v.isNull()) setFieldText(box, AccLib::NullToStr(v));
}

}  // namespace

void frmSale2::backToNewBill() {
    // A number that finds no bill leaves a new bill: nothing of the earlier one stays.
    mBillMode = QStringLiteral("NEW");
    mRsBill.reset();
    OpCash->setChecked(true);
    FCard->hide();
    txtAcName->clear();
    txtAcNo->setText(QStringLiteral("CSALE"));
    platform::ClearEntryFields({txtMobile, txtCustomerName, txtAdd1, txtAdd2, txtEmail, txtCity, txtArea, txtadd3,
                                txtCDisc, txtOpPoint, txtCashAmt, txtCardAmt, txtCreditAmt, txtVoucher, txtRecAmt,
                                txtReturnAmt, txtDiscRate, txtDiscAmt, txtRemark, txtByCreditNoteno});
    txtLoyaltyID->clear();
}

void frmSale2::ReadSale() {
    Connection& c = AccLib::gConn;
    c.ensureOpen();
    const sales::SlotKey copy{sales::counterId(), sales::kRecalledSlot};
    // Another number drops the working copy of the bill recalled before; the bill stays stored.
    const bool wasRecalled = recalled_;
    if (recalled_) sales::clearSlot(c, copy);
    recalled_ = false;
    const auto h = sales::readSaleHeader(c, txtbillno->text(), txtSr->text());
    if (h) {
        cmdNew->setText(QStringLiteral("&Save F5"));
        aVdate->setText(AccLib::DisplayDate(h->value(QStringLiteral("VDate"))));
        putGuarded(txtAcNo, *h, "ACNO");
        putGuarded(txtSMan, *h, "SMAN");
        putGuarded(txtMobile, *h, "MOBILE");
        putGuarded(txtCustomerName, *h, "CUSTNAME");
        putGuarded(txtAdd1, *h, "ADD1");
        putGuarded(txtAdd2, *h, "ADD2");
        putGuarded(txtAcName, *h, "ACNAME");
        putGuarded(txtEmail, *h, "EMAIL");
        putGuarded(txtSAmt, *h, "SAmt");
        putGuarded(txtTaxAmt, *h, "TaxAmt");
        putGuarded(txtDiscRate, *h, "DiscRate");
        putGuarded(txtDiscAmt, *h, "Discount");
        putGuarded(txtBamt, *h, "BAmt");
        putGuarded(txtCashAmt, *h, "CASHAMT");
        putGuarded(txtCardAmt, *h, "CARDAMT");
        putGuarded(txtCreditAmt, *h, "CREDTAMT");
        putGuarded(txtRecAmt, *h, "RecAmt");
        txtAddCharge->setText(sales::numberText(h->number(QStringLiteral("AddAmt"))));
        txtRemark->setText(h->text(QStringLiteral("REMARK")));
        setFieldText(txtPAcNo, h->text(QStringLiteral("VACNO")));
        putGuarded(txtVoucher, *h, "VDISC");
        putGuarded(txtByCreditNoteno, *h, "DRCRNO");
        txtReturnAmt->setText(sales::numberText(h->number(QStringLiteral("DrCr"))));
        txtLoyaltyID->setText(sales::numberText(h->number(QStringLiteral("LoyaltyID"))));
        mBillMode = QStringLiteral("EDIT");
        mRsBill = h;
        const QString pay = h->text(QStringLiteral("Pamt_Type"));
        if (pay == QLatin1String("Cash")) OpCash->setChecked(true);
        else if (pay == QLatin1String("Credit")) OpCredit->setChecked(true);
        else if (pay == QLatin1String("CreditCard")) OpCreditCard->setChecked(true);
        // Changes work on a copy of the bill's lines in slot "B"; the bill changes only by its save.
        sales::copyBillToSlot(c, copy, txtbillno->text(), txtSr->text());
        recalled_ = true;
    } else if (wasRecalled || mBillMode == QLatin1String("EDIT")) {
        backToNewBill();
    }
    LoadSaleLines();
}

void frmSale2::txtCounter_Change() {
    // A step to a slot leaves the recalled bill as stored.
    if (recalled_) {
        sales::clearSlot(AccLib::gConn, {sales::counterId(), sales::kRecalledSlot});
        recalled_ = false;
        backToNewBill();
    }
    LoadSaleLines();
}

void frmSale2::cmdEdit_Click() {
    AccLib::gCallerMode = QStringLiteral("Sale2");
    openPicker();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdEdit, cmdDelete}) w->setEnabled(mAllowModify != 1);
    cmdNew->setText(QStringLiteral("&Save F5"));
    cmdSavePrint->setEnabled(true);
}

void frmSale2::cmdDelete_Click() {
    const QString question = QStringLiteral("Are you sure to delete    ") + QChar(13) + QStringLiteral("This Entry  &") +
                             txtbillno->text();
    if (MsgBox(question, vbYesNo | vbCritical, kAppTitle) != vbYes) return;  // No changes nothing
    guardedAs(
        [this] {
            if (!recalled_) {
                // A bill not saved yet: its number is provisional; only this counter's lines go.
                sales::clearSlot(AccLib::gConn, slot());
            } else {
                posting::MissingAccounts missing;
                sales::DeleteRequest r{txtbillno->text(), txtSr->text(), aVdate->Text(),
                                       sales::leadingNumber(txtBamt->Text()), false, mAllowModify};
                if (sales::deleteSaleBill(AccLib::gConn, AccLib::gMasterConn, r, missing) ==
                    sales::DeleteOutcome::NotAllowed) {
                    MsgBox(sales::kModifyNotAllowed, vbExclamation, kAppTitle);
                    return;
                }
                for (const platform::Notice& n : missing.notices()) MsgBox(n.text, vbInformation, kAppTitle);
            }
            ClearEntryFields();
            txtbillno->clear();  // the number is written anew, so the screen reloads
            Billno();
            cmdRefresh_Click();
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error  ") + d); });
}

bool frmSale2::Form_QueryUnload() {
    if (txtbillno->text().trimmed().isEmpty()) return false;
    bool keep = false;
    const bool ran = guardedAs([&] { keep = sales::slotHasLines(AccLib::gConn, slot(), sales::kSaleLine); },
                               [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
    if (!ran) return true;  // a failed check keeps the form open
    if (keep) {
        MsgBox(QStringLiteral("Please Save Data !!"), vbInformation, kAppTitle);
        cmdNew->setFocus();
    }
    return keep;
}

// ---- Sales-return search ------------------------------------------------------------------------

void frmSale2::LoadSaledetails() {
    static const std::vector<std::pair<const char*, int>> cols = {
        {"", 1},           {"BillNo", 1200}, {"Date", 1200},     {"Barcode", 1200},     {"ICODE", 1000},
        {"IName", 4000},   {"Batch/Style", 1200}, {"Colour", -1}, {"Size", -1},          {"CUSTOMER", 1500},
        {"Mobile", 1500},  {"EMAIL", 1500},  {"Qty", 800},       {"free", 800},         {"Rate", 1200},
        {"Item Disc%", 1200}, {"On Bill Disc%", 1200}, {"Amount", 1650}};
    MSGRID->Clear();
    MSGRID->setCols(int(cols.size()));
    MSGRID->setRows(2);
    for (int c = 0; c < int(cols.size()); ++c) {
        MSGRID->setTextMatrix(0, c, QString::fromLatin1(cols[size_t(c)].first));
        if (cols[size_t(c)].second >= 0) MSGRID->setColWidth(c, cols[size_t(c)].second);
    }
    const sales::SoldLineSearch by = OpbyMobile->isChecked() ? sales::SoldLineSearch::ByMobile
                                     : OpbyBill->isChecked() ? sales::SoldLineSearch::ByBill
                                                             : sales::SoldLineSearch::ByItem;
    const auto lines = sales::soldLines(AccLib::gConn, by, txtSearch->text());
    double qty = 0, amount = 0;
    int row = 1;
    for (const sales::SoldLine& l : lines) {
        MSGRID->setRows(row + 1);
        const QStringList cells = {QString(), l.billNo, l.date, l.barcode, l.iCode, l.iName, l.bhNo, l.colour, l.sSize,
                                   l.customer, l.mobile, l.email, sales::numberText(l.qty), sales::numberText(l.free),
                                   fixed2(l.rate), sales::numberText(l.disc), sales::numberText(l.billDisc),
                                   fixed2(l.total)};
        for (int c = 0; c < cells.size(); ++c) MSGRID->setTextMatrix(row, c, cells[c]);
        qty += l.qty;
        amount += sales::leadingNumber(fixed2(l.total));
        ++row;
    }
    ++row;  // one empty row before the totals
    MSGRID->setRows(row + 1);
    MSGRID->setTextMatrix(row, 3, QStringLiteral("Total"));
    MSGRID->setTextMatrix(row, 12, sales::numberText(qty));
    MSGRID->setTextMatrix(row, 17, fixed2(amount));
}

void frmSale2::Command3_Click() {
    const int row = MSGRID->Row();
    // The captions, the empty row and the totals row enter nothing.
    if (row < 1 || row >= MSGRID->Rows() || MSGRID->TextMatrix(row, 4).trimmed().isEmpty()) return;
    auto cell = [this, row](int c) { return MSGRID->TextMatrix(row, c); };
    const QString barcode = cell(3).trimmed();
    txtICode->setText(cell(4));
    txtIName->setText(cell(5));
    txtIName_LostFocus();
    hideList(LVBATCHFRAME);
    txtBHNo->setEditText(cell(6));
    // The sold batch, barcode or not, with the sold quantity and rate.
    if (const auto b = sales::batchOf(AccLib::gConn, cell(4), cell(6), false)) {
        mLotNo = b->lotNo;
        mExpiry = b->exp;
        mMfg = b->mfg;
        txtPNRate->setText(sales::numberText(b->nRate));
    } else if (!barcode.isEmpty()) {
        mLotNo = barcode;
    }
    mColour = cell(7);
    mSSize = cell(8);
    txtQty->setText(cell(12));
    txtFree->setText(cell(13));
    txtRate->setText(sales::numberText(sales::leadingNumber(cell(14))));
    txtDisc->setText(sales::numberText(sales::leadingNumber(cell(15)) + sales::leadingNumber(cell(16))));
    cmdAdd_Click();
    Check1->setChecked(false);
    Check1_Click();
}

// ---- Print: save, then print only the bill that save stored ------------------------------------

void frmSale2::cmdBillPrint_Click() {
    mPrintBillNo.clear();
    cmdNew_Click();
    const QString saved = mPrintBillNo;
    mPrintBillNo.clear();
    if (saved.isEmpty()) return;  // the save refused: the bill stays on the screen
    printSavedBill(saved, false);
}

void frmSale2::cmdSavePrint_Click() {
    mPrintBillNo.clear();
    cmdNew_Click();
    const QString saved = mPrintBillNo;
    mPrintBillNo.clear();
    if (saved.isEmpty()) return;
    printSavedBill(saved, true);
}

void frmSale2::cmdScreenPrint_Click() { cmdSavePrint_Click(); }

// ---- Not yet wired (the totals, the scheme, the save and the print pieces fill these in) -------

void frmSale2::CalcBillTotal() { sales::CalcBillTotal(*this); }
void frmSale2::CalcReturnTotal() { sales::CalcReturnTotal(*this); }
void frmSale2::Scheme() { sales::Scheme(*this); }
void frmSale2::cmdRefresh_Click() { sales::refreshSale2(*this); }
void frmSale2::cmdNew_Click() { sales::saveSale2(*this); }
void frmSale2::cmdSave_Click() { cmdNew_Click(); }

void frmSale2::openPicker() {
    // The picker's choice writes the series before the number, so the number's change recalls the
    // bill of the chosen series.
    guardedAs(
        [this] {
            picker::frmViewer::open(this, QStringLiteral("Sale2"),
                                    picker::writeInto(txtSr, txtbillno, txtbillno, {Pt2, PT1}), txtSr->text());
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

void frmSale2::printSavedBill(const QString& billNo, bool toScreen) {
    guardedAs(
        [&] {
            printing::BillPrintRequest r;
            r.billNo = billNo;
            r.format = mSaleBillFormat;
            r.reportName = mRptSale;
            r.reportCopies = mNoofCopy;
            r.quote = txtl->text();
            const printing::StagingConnections c{AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn};
            const printing::BillPrintOutcome out = printing::PrintSaleBill(
                toScreen ? printing::members::kSale2Screen : printing::members::kSale2Printer, c, r);
            if (out.status == printing::BillPrintStatus::NoReportName)
                MsgBox(printing::invalidReportNameMessage(), vbCritical, kAppTitle);
            else if (out.status == printing::BillPrintStatus::DrawnBillFailed)
                MsgBox(out.message, vbOKOnly, kAppTitle);
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}
