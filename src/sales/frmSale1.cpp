#include "sales/frmSale1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QCoreApplication>
#include <QTreeWidgetItem>

#include "admin/computerseries.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "core/session.h"
#include "masters/frmProduct.h"
#include "masters/picklists.h"
#include "core/numbering.h"
#include "picker/frmViewer.h"
#include "posting/ledger.h"
#include "printing/bills/dispatch.h"
#include "sales/lookups.h"
#include "sales/park.h"
#include "sales/recall.h"
#include "sales/screen.h"
#include "sales/settlement.h"
#include "sales/slots.h"
#include "sales/saveforms.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/widgets.h"

using namespace platform;

namespace {

namespace msg {
const QString caption = QStringLiteral("Sale Billing Entry ");
}  // namespace msg

// Titles "of the application's version information" name the application's organisation.
QString versionCompany() {
    const QString org = QCoreApplication::organizationName();
    return org.isEmpty() ? kAppTitle : org;
}

QLabel* cap(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }
QFrame* shape(QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::Box);
    return f;
}

}  // namespace

frmSale1::frmSale1() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    setTwipsSize(11700, 6600);
    setKeyPreview(true);

    // ---- The bill --------------------------------------------------------------------------------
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
    txtUserName = new QLineEdit(Frame2);
    txtLogTime = new QLineEdit(Frame2);
    ChkReturn = new QCheckBox(QStringLiteral("Sale Return"), Frame2);
    txtMRP = new QLineEdit(Frame2);
    txtTItems = new QLineEdit(Frame2);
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
    txtTax = new QComboBox(Pt2);
    txtTax->setEditable(true);
    cmdAdd = new QPushButton(QStringLiteral("&Add"), Pt2);
    aExtra = new QLabel(Pt2);

    MSGRID = new FlexGrid(Frame2);
    MsGrid2 = new FlexGrid(Frame2);
    cmdAddNew = new QPushButton(QStringLiteral("Add"), Frame2);
    cmdModify = new QPushButton(QStringLiteral("&Modify"), Frame2);
    cmdremove = new QPushButton(QStringLiteral("&Remove"), Frame2);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), Frame2);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), Frame2);
    cmdRefresh = new QPushButton(QStringLiteral("Re&fresh"), Frame2);
    cmdLogOff = new QPushButton(QStringLiteral("E&xit"), Frame2);
    Command1 = new QPushButton(QStringLiteral("&Tender F5"), Frame2);
    Shape2 = shape(Frame2);
    RefreshSape = shape(Frame2);
    EditSape = shape(Frame2);
    DeleteSape = shape(Frame2);
    exitSape = shape(Frame2);
    Frame1 = new QGroupBox(Frame2);
    txtBamt = new MaskedBox(Frame1);
    txtBamt->setFormat(QStringLiteral("0.00"));
    txtMessage = new QLineEdit(Frame2);
    txtNRate = new MaskedBox(Frame2);
    txtPNRate = new MaskedBox(Frame2);
    txtINCDiscount = new MaskedBox(Frame2);

    ListofItem = new ListView(Frame2);
    ListofItem->hide();
    lVBatch = new ListView(Frame2);
    lVBatch->hide();
    Frame_Offers = new QGroupBox(QStringLiteral("Offiers"), Frame2);
    MSOffers = new FlexGrid(Frame_Offers);
    lblOffersClose = new QLabel(QStringLiteral("X"), Frame_Offers);
    Frame_Offers->hide();
    FCard = new QGroupBox(QStringLiteral("Credit Card/Debit Card Detail"), Frame2);
    txtBank = new QLineEdit(FCard);
    txtCardNo = new QLineEdit(FCard);
    txtCardExpiry = new QLineEdit(FCard);
    FCard->hide();
    Timer1 = new QTimer(this);

    // ---- Tender frame ----------------------------------------------------------------------------
    Frame9 = new QFrame(this);
    Frame9->setFrameShape(QFrame::StyledPanel);
    SSTab1 = new QTabWidget(Frame9);
    FPayment = new QFrame;
    FCUST = new QFrame;
    SSTab1->addTab(FPayment, QStringLiteral("Payment Details"));
    SSTab1->addTab(FCUST, QStringLiteral("Customer Details"));

    Picture1 = new QFrame(FPayment);
    Check3 = new QCheckBox(QStringLiteral("Cash in Hand"), Picture1);
    Check4 = new QCheckBox(QStringLiteral("Visa / Master / debit /Credit cards"), Picture1);
    Check5 = new QCheckBox(QStringLiteral("by Cheque  /  DD"), Picture1);
    Check6 = new QCheckBox(QStringLiteral("On Credit"), Picture1);
    Check1 = new QCheckBox(QStringLiteral("by Credit Note"), Picture1);
    Check7 = new QCheckBox(QStringLiteral("Redim Vouchers(Payment)"), Picture1);
    txtCashinHandAcName = new QComboBox(Picture1);
    txtCardACName = new QComboBox(Picture1);
    txtChequeACName = new QComboBox(Picture1);
    for (QComboBox* c : {txtCashinHandAcName, txtCardACName, txtChequeACName}) {
        c->setEditable(true);
        c->setEditText(QStringLiteral("Combo1"));
    }
    txtByCreditNoteno = new QComboBox(Picture1);
    txtByCreditNoteno->setEditable(true);
    txtCashAmt = new QLineEdit(Picture1);
    txtCardAmt = new QLineEdit(Picture1);
    txtChequeAmt = new QLineEdit(Picture1);
    txtCreditAmt = new QLineEdit(Picture1);
    txtVoucher = new QLineEdit(Picture1);
    txtAcName = new QLineEdit(Picture1);
    txtAcNo = new QLineEdit(FPayment);
    ListofCustomer = new ListView(FPayment);
    ListofCustomer->hide();

    Frame3 = new QGroupBox(FPayment);
    txtSAmt = new MaskedBox(Frame3);
    txtDiscRate = new MaskedBox(Frame3);
    txtDiscRs = new MaskedBox(Frame3);
    txtDiscAmt = new MaskedBox(Frame3);
    txtTaxAmt = new MaskedBox(Frame3);
    txtAddCharge = new MaskedBox(Frame3);
    txtReturnAmt = new MaskedBox(Frame3);
    txtRecAmt = new MaskedBox(Frame3);
    lblDiscountAt = cap(Frame3, "Discount @");

    Frame5 = new QGroupBox(QStringLiteral("by Voucher "), FPayment);
    Option1 = new QRadioButton(QStringLiteral("Sodexo vouchers"), Frame5);
    Option2 = new QRadioButton(QStringLiteral("Quopn"), Frame5);
    Option3 = new QRadioButton(QStringLiteral("Non"), Frame5);
    Option4 = new QRadioButton(QStringLiteral("My Quopns"), Frame5);
    txtLoyaltyID = new QLabel(Frame5);
    cmdNew = new QPushButton(QStringLiteral("&Save F5"), FPayment);
    cmdSavePrint = new QPushButton(QStringLiteral("&Print"), FPayment);
    Command2 = new QPushButton(QStringLiteral("Close"), FPayment);
    Shape1 = shape(FPayment);
    NewSape = shape(FPayment);
    txtRefund = new QLabel(FPayment);
    MSOffer2 = new FlexGrid(FPayment);

    fSodexoVoucher = new QGroupBox(FPayment);
    MSGridSodexoVoucher = new FlexGrid(fSodexoVoucher);
    txtSodexoVoucherCode = new QLineEdit(fSodexoVoucher);
    txtVoucherAmount = new QLineEdit(fSodexoVoucher);
    cmdSodexoDelete = new QPushButton(QStringLiteral("Delete"), fSodexoVoucher);
    cmdSodexoClose = new QPushButton(QStringLiteral("Close"), fSodexoVoucher);
    fSodexoVoucher->hide();

    FCRVNCorvane = new QGroupBox(FPayment);
    Frame6 = new QGroupBox(FCRVNCorvane);
    OpSingle = new QRadioButton(QStringLiteral("Single Quopn"), Frame6);
    OpQupan = new QRadioButton(QStringLiteral("Quopn wallet"), Frame6);
    Frame7 = new QGroupBox(FCRVNCorvane);
    txtUserCodesingle = new QLineEdit(Frame7);
    txtQuopnCodeSingle = new QLineEdit(Frame7);
    Frame8 = new QGroupBox(FCRVNCorvane);
    Walletid = new QLineEdit(Frame8);
    Command3 = new QPushButton(QStringLiteral("Close"), FCRVNCorvane);
    Command4 = new QPushButton(QStringLiteral("Get Discount"), FCRVNCorvane);
    Command5 = new QPushButton(QStringLiteral("Redeem"), FCRVNCorvane);
    Command6 = new QPushButton(QStringLiteral("Cancel"), FCRVNCorvane);
    txtResponse = new QLineEdit(FCRVNCorvane);
    txtCRVNDiscount = new QLineEdit(FCRVNCorvane);
    txtCRVNTRID = new QLineEdit(FCRVNCorvane);
    txtResponse1 = new QLineEdit(FCRVNCorvane);
    QuopnGrid = new FlexGrid(FCRVNCorvane);
    Timer2 = new QTimer(this);
    Timer2->setInterval(100);
    FCRVNCorvane->hide();

    PT1 = new QFrame(FCUST);
    txtCustomerName = new QLineEdit(PT1);
    txtMobile = new QLineEdit(PT1);
    txtPhone = new QLineEdit(PT1);
    txtAdd1 = new QLineEdit(PT1);
    txtAdd2 = new QLineEdit(PT1);
    txtadd3 = new QLineEdit(PT1);
    txtArea = new QLineEdit(PT1);
    txtCity = new QLineEdit(PT1);
    txtEmail = new QLineEdit(PT1);
    txtCDisc = new QLineEdit(PT1);
    txtOpPoint = new QLineEdit(PT1);
    txtFName1 = new QLineEdit(PT1);
    txtFMobile1 = new QLineEdit(PT1);
    txtFName2 = new QLineEdit(PT1);
    txtFmobile2 = new QLineEdit(PT1);
    txtFrom = new MaskedBox(FCUST);
    txtFrom->setMask(QStringLiteral("##/##/####"));
    txtUpto = new MaskedBox(FCUST);
    txtUpto->setMask(QStringLiteral("##/##/####"));
    Command7 = new QPushButton(QStringLiteral("Filter"), FCUST);
    LVCustomer = new ListView(FCUST);
    LVCustomer->hide();
    cmdUpdate = new QPushButton(QStringLiteral("Update"), FCUST);
    chkemail = new QCheckBox(QStringLiteral("Search by Email "), FCUST);
    ChkSMS = new QCheckBox(QStringLiteral("SMS"), FCUST);
    MSGridCustomerSale = new FlexGrid(FCUST);
    Frame4 = new QGroupBox(FCUST);
    CLimit = new QLabel(QStringLiteral("Credit Limit"), Frame4);
    BALLIMIT = new QLabel(QStringLiteral("Balance"), Frame4);
    TotalPurchase = new QLabel(QStringLiteral("Purchase :"), Frame4);
    txtPoints = new QLabel(FCUST);
    Frame9->hide();

    St1 = new StatusBar(5, this);
    Extra_pt = new QFrame(this);
    txtExtra = new QLineEdit(Extra_pt);
    Extra_pt->hide();
    lx = new QLabel(QStringLiteral("\""), this);
    lx->hide();

    // Captions are placed with their boxes; the pick lists lie under their fields.
    applyPlaces({
        {Frame2, 60, 60, 11580, 5960},
        {cap(Frame2, "Invoice No"), 120, 150, 950, 285},
        {txtSr, 1080, 120, 450, 315},             {txtbillno, 1560, 120, 1500, 315},
        {txtCounter, 3090, 120, 350, 315},        {cmdPerv, 3470, 120, 350, 315},
        {cmdNExt, 3850, 120, 350, 315},
        {cap(Frame2, "Date"), 4300, 150, 450, 285}, {aVdate, 4760, 120, 1200, 315},
        {cap(Frame2, "S. Man"), 6060, 150, 650, 285}, {txtSMan, 6720, 120, 1300, 315},
        {cap(Frame2, "Billing Rate:"), 8100, 150, 1150, 285}, {txtBillingRate, 9260, 120, 1400, 315},
        {cap(Frame2, "User Name"), 120, 540, 950, 285}, {txtUserName, 1080, 510, 1300, 315},
        {cap(Frame2, "Log Time"), 2460, 540, 850, 285}, {txtLogTime, 3320, 510, 1500, 315},
        {ChkReturn, 4920, 540, 1500, 285},
        {cap(Frame2, "MRP"), 6500, 540, 450, 285}, {txtMRP, 6960, 510, 900, 315},
        {cap(Frame2, "Total Items"), 7960, 540, 1050, 285}, {txtTItems, 9020, 510, 700, 315},
        {txtDateTime, 9800, 540, 1700, 285},
        {cap(Frame2, "Code / Barcode"), 120, 930, 1500, 240}, {txtICode, 120, 1170, 1500, 330},
        {Pt2, 1650, 900, 9840, 960},
        {cap(Pt2, "Item Name"), 0, 30, 1200, 240},  {txtIName, 0, 270, 3100, 330},
        {txtBHNo, 3130, 270, 1100, 330},
        {cap(Pt2, "Qty"), 4260, 30, 600, 240},      {txtQty, 4260, 270, 700, 330},
        {cap(Pt2, "Free"), 4990, 30, 600, 240},     {txtFree, 4990, 270, 600, 330},
        {cap(Pt2, "Rate"), 5620, 30, 600, 240},     {txtRate, 5620, 270, 900, 330},
        {cap(Pt2, "Disc%"), 6550, 30, 650, 240},    {txtDisc, 6550, 270, 650, 330},
        {cap(Pt2, "Total"), 7230, 30, 600, 240},    {txtTotal, 7230, 270, 1000, 330},
        {cap(Pt2, "STax:"), 8260, 30, 600, 240},    {txtTax, 8260, 270, 800, 330},
        {cmdAdd, 9090, 240, 720, 390},
        {aExtra, 0, 660, 6000, 270},
        {ListofItem, 1650, 1500, 8000, 2400},
        {lVBatch, 3000, 1880, 8000, 2200},
        {MSGRID, 120, 1900, 11340, 2200},
        {MsGrid2, 120, 4140, 11340, 760},
        {cmdAddNew, 120, 4960, 1000, 390},    {cmdModify, 1170, 4960, 1000, 390},
        {cmdremove, 2220, 4960, 1000, 390},   {cmdEdit, 3270, 4960, 1000, 390},
        {cmdDelete, 4320, 4960, 1000, 390},   {cmdRefresh, 5370, 4960, 1000, 390},
        {cmdLogOff, 6420, 4960, 1000, 390},   {Command1, 7470, 4960, 1150, 390},
        {EditSape, 3240, 4930, 1060, 450},    {DeleteSape, 4290, 4930, 1060, 450},
        {RefreshSape, 5340, 4930, 1060, 450}, {exitSape, 6390, 4930, 1060, 450},
        {Shape2, 90, 1870, 11400, 3060},
        {Frame1, 8700, 4900, 2760, 940},      {cap(Frame1, "Bill Total"), 60, 200, 1000, 285},
        {txtBamt, 1060, 180, 1640, 600},
        {txtMessage, 120, 5450, 4500, 315},
        {txtNRate, 4700, 5450, 1000, 315},    {txtPNRate, 5750, 5450, 1000, 315},
        {txtINCDiscount, 6800, 5450, 1000, 315},
        {Frame_Offers, 6000, 1900, 5400, 2600}, {MSOffers, 120, 300, 5160, 2200},
        {lblOffersClose, 5150, 30, 200, 240},
        {FCard, 3000, 2000, 5200, 1400},
        {cap(FCard, "Bank"), 120, 330, 1000, 285},     {txtBank, 1200, 300, 3800, 315},
        {cap(FCard, "Card No."), 120, 690, 1000, 285}, {txtCardNo, 1200, 660, 3800, 315},
        {cap(FCard, "Expiry"), 120, 1050, 1000, 285},  {txtCardExpiry, 1200, 1020, 1500, 315},

        {Frame9, 300, 300, 11100, 5700},
        {SSTab1, 60, 60, 10980, 5580},
        {cap(FPayment, "Payment Details"), 120, 60, 2000, 285},
        {Picture1, 120, 400, 6500, 2800},
        {Check3, 60, 60, 3300, 285},  {txtCashinHandAcName, 3400, 40, 1500, 315}, {txtCashAmt, 4950, 40, 1400, 315},
        {Check4, 60, 440, 3300, 285}, {txtCardACName, 3400, 420, 1500, 315},      {txtCardAmt, 4950, 420, 1400, 315},
        {Check5, 60, 820, 3300, 285}, {txtChequeACName, 3400, 800, 1500, 315},    {txtChequeAmt, 4950, 800, 1400, 315},
        {Check6, 60, 1200, 3300, 285},                                              {txtCreditAmt, 4950, 1180, 1400, 315},
        {Check1, 60, 1580, 3300, 285}, {txtByCreditNoteno, 3400, 1560, 1500, 315},
        {Check7, 60, 1960, 3300, 285},                                              {txtVoucher, 4950, 1940, 1400, 315},
        {cap(Picture1, "A/C Name"), 60, 2360, 1000, 285}, {txtAcName, 1100, 2340, 3800, 315},
        {txtAcNo, 5100, 2740, 1400, 315},
        {ListofCustomer, 1220, 3080, 7000, 1900},
        {Frame3, 6700, 300, 4200, 2700},
        {cap(Frame3, "Sub Total"), 120, 270, 1300, 285},     {txtSAmt, 1450, 240, 1200, 315},
        {lblDiscountAt, 120, 600, 1300, 285},                {txtDiscRate, 1450, 570, 1200, 315},
        {txtDiscRs, 2700, 570, 1300, 315},
        {cap(Frame3, "Discount"), 120, 930, 1300, 285},      {txtDiscAmt, 1450, 900, 1200, 315},
        {cap(Frame3, "Tax Amt"), 120, 1260, 1300, 285},      {txtTaxAmt, 1450, 1230, 1200, 315},
        {cap(Frame3, "Add Amt"), 120, 1590, 1300, 285},      {txtAddCharge, 1450, 1560, 1200, 315},
        {cap(Frame3, "Sale Ret. Amt"), 120, 1920, 1300, 285}, {txtReturnAmt, 1450, 1890, 1200, 315},
        {cap(Frame3, "Rec Amt"), 120, 2250, 1300, 285},      {txtRecAmt, 1450, 2220, 1200, 315},
        {Frame5, 120, 3300, 6500, 700},
        {Option1, 120, 300, 1900, 285}, {Option2, 2050, 300, 1000, 285}, {Option3, 3080, 300, 800, 285},
        {Option4, 3910, 300, 1400, 285}, {txtLoyaltyID, 5350, 300, 1050, 285},
        {cmdNew, 6700, 3150, 1300, 420}, {cmdSavePrint, 8050, 3150, 1300, 420}, {Command2, 9400, 3150, 1300, 420},
        {NewSape, 6670, 3120, 1360, 480}, {Shape1, 60, 360, 6620, 2880},
        {txtRefund, 6700, 3700, 4000, 285},
        {MSOffer2, 120, 4100, 6500, 900},
        {fSodexoVoucher, 120, 400, 6500, 2800},
        {cap(fSodexoVoucher, "Sodexo vochers"), 120, 240, 2000, 285},
        {cap(fSodexoVoucher, "Voucher Code / No"), 120, 600, 1800, 285}, {txtSodexoVoucherCode, 1950, 570, 2000, 315},
        {cap(fSodexoVoucher, "Voucher Amount"), 120, 960, 1800, 285},    {txtVoucherAmount, 1950, 930, 1200, 315},
        {MSGridSodexoVoucher, 120, 1320, 4500, 1350},
        {cmdSodexoDelete, 4800, 1320, 1100, 390}, {cmdSodexoClose, 4800, 1800, 1100, 390},
        {FCRVNCorvane, 120, 400, 6500, 4600},
        {cap(FCRVNCorvane, "Redeem Quopn"), 120, 240, 2000, 285},
        {Frame6, 120, 540, 6200, 600}, {OpSingle, 120, 240, 1800, 285}, {OpQupan, 2100, 240, 1800, 285},
        {Frame7, 120, 1200, 6200, 700},
        {cap(Frame7, "Mobile No."), 120, 300, 1100, 285}, {txtUserCodesingle, 1250, 270, 1700, 315},
        {cap(Frame7, "Quopn Code"), 3050, 300, 1200, 285}, {txtQuopnCodeSingle, 4300, 270, 1700, 315},
        {Frame8, 120, 1960, 6200, 600},
        {cap(Frame8, "Wallet Id / Customer ID:"), 120, 240, 2500, 285}, {Walletid, 2650, 210, 2500, 315},
        {Command3, 120, 2640, 1400, 390}, {Command4, 1560, 2640, 1400, 390},
        {Command5, 3000, 2640, 1400, 390}, {Command6, 4440, 2640, 1400, 390},
        {txtResponse, 120, 3090, 6200, 315},
        {cap(FCRVNCorvane, "Discount:"), 120, 3480, 1400, 285},      {txtCRVNDiscount, 1550, 3450, 1500, 315},
        {cap(FCRVNCorvane, "TransactionId:"), 3150, 3480, 1400, 285}, {txtCRVNTRID, 4580, 3450, 1700, 315},
        {txtResponse1, 120, 3840, 6200, 315},
        {QuopnGrid, 120, 4200, 6200, 360},

        {cap(FCUST, "Customer Details"), 120, 60, 2000, 285},
        {PT1, 120, 400, 6500, 3900},
        {cap(PT1, "Customer"), 60, 60, 1100, 285},   {txtCustomerName, 1200, 30, 5100, 315},
        {cap(PT1, "Mobile"), 60, 420, 1100, 285},    {txtMobile, 1200, 390, 1800, 315},
        {cap(PT1, "Phone."), 3200, 420, 900, 285},   {txtPhone, 4150, 390, 2150, 315},
        {cap(PT1, "Address"), 60, 780, 1100, 285},   {txtAdd1, 1200, 750, 5100, 315},
        {txtAdd2, 1200, 1110, 5100, 315},
        {cap(PT1, "Land Mark."), 60, 1500, 1100, 285}, {txtadd3, 1200, 1470, 5100, 315},
        {cap(PT1, "Area"), 60, 1860, 1100, 285},     {txtArea, 1200, 1830, 1800, 315},
        {cap(PT1, "City"), 3200, 1860, 900, 285},    {txtCity, 4150, 1830, 2150, 315},
        {cap(PT1, "Email"), 60, 2220, 1100, 285},    {txtEmail, 1200, 2190, 5100, 315},
        {cap(PT1, "Disc%"), 60, 2580, 1100, 285},    {txtCDisc, 1200, 2550, 800, 315},
        {cap(PT1, "Op. Points:"), 3000, 2580, 1100, 285}, {txtOpPoint, 4150, 2550, 1000, 315},
        {cap(PT1, "person 1"), 60, 2940, 1100, 285}, {txtFName1, 1200, 2910, 1800, 315},
        {cap(PT1, "Mobile"), 3200, 2940, 900, 285},  {txtFMobile1, 4150, 2910, 2150, 315},
        {cap(PT1, "person 2"), 60, 3300, 1100, 285}, {txtFName2, 1200, 3270, 1800, 315},
        {cap(PT1, "Mobile"), 3200, 3300, 900, 285},  {txtFmobile2, 4150, 3270, 2150, 315},
        {LVCustomer, 1320, 1120, 5000, 2000},
        {cmdUpdate, 120, 4380, 1200, 390}, {chkemail, 1400, 4420, 2000, 285}, {ChkSMS, 3500, 4420, 900, 285},
        {MSGridCustomerSale, 6750, 800, 4100, 3000},
        {cap(FCUST, "From:"), 6700, 420, 550, 285},  {txtFrom, 7260, 390, 1100, 315},
        {cap(FCUST, "Upto:"), 8400, 420, 550, 285},  {txtUpto, 8960, 390, 1100, 315},
        {Command7, 10100, 390, 700, 315},
        {Frame4, 6750, 3900, 4100, 1000},
        {CLimit, 120, 240, 1500, 285}, {BALLIMIT, 120, 600, 1500, 285}, {TotalPurchase, 2000, 240, 1800, 285},
        {txtPoints, 6750, 4950, 4100, 285},

        {St1, 0, 6180, 11700, 420},
        {Extra_pt, 3000, 2500, 4500, 600}, {txtExtra, 60, 120, 4380, 330},
        {lx, 11400, 6000, 150, 240},
    });

    addMenu();
    bindControls();
}

void frmSale1::addMenu() {
    Popup = new QMenu(QStringLiteral("Menu"), this);
    auto entry = [this](const char* caption, const QKeySequence& key) {
        QAction* a = Popup->addAction(QString::fromUtf8(caption));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        addAction(a);  // the shortcut works while the menu is closed
        return a;
    };
    cmdBillPrint = entry("Print(Printer)", QKeySequence(Qt::Key_F2));
    cmdScreenPrint = entry("Print(Screen)", QKeySequence(Qt::Key_F3));
    cmdave = entry("Save", QKeySequence(Qt::Key_F5));
    cmdNewAdd = entry("New Add", QKeySequence(Qt::CTRL | Qt::Key_A));
    cmdDiscount = entry("Discount", QKeySequence(Qt::CTRL | Qt::Key_D));
    cmdCustomerDetail = entry("Customer Detail", QKeySequence(Qt::CTRL | Qt::Key_C));
    Import_From_Order = entry("Import From Order", QKeySequence());
    cmdSave = entry("&Save", QKeySequence(Qt::CTRL | Qt::Key_S));
    // The pending-order list registers itself with a later module.
    Import_From_Order->setEnabled(false);
}

void frmSale1::bindControls() {
    sales::bindSettlement(*this);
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
    onClick(Command1, [this] { Command1_Click(); });
    CloseForm(cmdLogOff, this);
    onTriggered(cmdBillPrint, [this] { cmdBillPrint_Click(); });
    onTriggered(cmdScreenPrint, [this] { cmdScreenPrint_Click(); });
    onTriggered(cmdave, [this] { cmdave_Click(); });
    onTriggered(cmdSave, [this] { cmdNew_Click(); });
    onChange(txtbillno, [this] { txtbillno_Change(); });
    onLostFocus(txtSr, [this] { txtSr_LostFocus(); });
    onDblClick(MSGRID, [this] { MSGRID_DblClick(); });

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
    EnterToNext(aVdate, txtICode, EscAction::focus(cmdRefresh));

    // The entry row, keyboard first: Enter moves on, Esc empties the row.
    auto clearRow = [this] {
        ClearEntryFields();
        txtICode->setFocus();
    };
    onKeyDown(txtICode, [this](int key, int) {
        if (key == vbKeyReturn) txtIName->setFocus();
        else if (key == vbKeyEscape) Command1->setFocus();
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
        else if (key == vbKeyF6 && lVBatch->count() > 0) {
            showList(lVBatch);
            lVBatch->setFocus();
        }
    });
    onLostFocus(txtQty, [this] {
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
        else if (key == vbKeyEscape) hideList(lVBatch);
    });
    onClick(ChkReturn, [this] { ChkReturn_Click(); });
    onClick(cmdAddNew, [this] {
        ClearEntryFields();
        txtICode->setFocus();
    });
    onKeyDown(txtbillno, [this](int key, int) {
        if (key == vbKeyReturn) aVdate->setFocus();
        else if (key == vbKeyEscape) cmdRefresh->setFocus();
        else if (key == vbKeyF8) {
            txtSr->setEnabled(true);
            txtSr->setFocus();
        }
    });
}

void frmSale1::Form_Load() {
    ReadParameters();
    MSGridSodexoVoucher->Clear();
    mBillMode = QStringLiteral("NEW");
    guarded([] { AccLib::gConn.ensureOpen(); });
    txtUserName->setText(AccLib::gUserName);
    txtLogTime->setText(AccLib::gLoginTime);
    AccLib::GetUserAndComputer();
    GridHeader(MSGRID);
    GridHeader(MsGrid2);
    std::optional<QString> sr;
    quietly([&] { sr = admin::seriesOfComputer(AccLib::gConn, AccLib::gComputerName); });
    txtSr->setText(sr ? *sr : QStringLiteral("S"));
    FillSalesmen();
    move(twips(10), twips(10));
    quietly([this] { FillItemList(); });
    quietly([this] { FillTaxCodes(); });
    ApplyColours();
    for (QWidget* w : std::initializer_list<QWidget*>{txtbillno, cmdEdit, cmdDelete}) w->setEnabled(mAllowModify != 1);
    txtRate->setEnabled(mChangeSaleRate == 1);
    setTwipsSize(11700, 6600);
    aVdate->setText(AccLib::DisplayDate(QDate::currentDate()));
    mCustomerSql = QStringLiteral("Select * From Customer order by CName");
    mLineMode = QStringLiteral("NEW");
    Billno();
    txtAcName->setText(QStringLiteral("COUNTER SALE"));
    txtAcNo->setText(QStringLiteral("CSALE"));
    Pt2->setEnabled(true);
    PT1->setEnabled(true);
    mNextSaleRow = mNextReturnRow = mNextVoucherRow = 1;
    cmdNew->setText(QStringLiteral("&Save F5"));
    cmdSavePrint->setEnabled(true);
    sales::loadSettlement(*this);
}

void frmSale1::Form_Resize() {
    quietly([this] {
        Frame2->move((width() - Frame2->width()) / 2, std::max(0, (height() - Frame2->height()) / 2 - twips(500)));
    });
    quietly([this] {
        Frame9->move((width() - Frame9->width()) / 2, std::max(0, (height() - Frame9->height()) / 2 - twips(200)));
    });
}


void frmSale1::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) Popup->popup(e->globalPosition().toPoint());
    Form::mousePressEvent(e);
}

void frmSale1::mouseMoveEvent(QMouseEvent* e) {
    for (QFrame* s : {NewSape, EditSape, DeleteSape, exitSape, RefreshSape}) s->setStyleSheet(QStringLiteral("color: black"));
    Form::mouseMoveEvent(e);
}

// ---- Parameters, colours and lists ------------------------------------------------------------

void frmSale1::ReadParameters() {
    const auto s = sales::readSaleSettings(AccLib::gMasterConn);
    if (!s) return;
    if (s->saleBillFormat) mSaleBillFormat = *s->saleBillFormat;
    if (s->saleRate) txtBillingRate->setEditText(*s->saleRate);
    if (s->changeSaleRate) mChangeSaleRate = *s->changeSaleRate;
    if (s->focusQty) mFocusQty = *s->focusQty;
    if (s->negative) mNegative = *s->negative;
    if (s->roundf) mRoundf = *s->roundf;
    if (s->allowModify) mAllowModify = *s->allowModify;
    if (s->stored) mStored = *s->stored;
    if (s->extra) mExtra = *s->extra;
    if (s->sms) ChkSMS->setChecked(*s->sms == 1);
    if (s->rptSale) mRptSale = *s->rptSale;
    if (s->api1) mApi1 = *s->api1;
    if (s->api2) mApi2 = *s->api2;
    if (s->api3) mApi3 = *s->api3;
    if (s->api4) mApi4 = *s->api4;
    if (s->cLimit) mCLimit = *s->cLimit;
    if (s->addCharge) txtAddCharge->setText(*s->addCharge);
    if (s->sPrefix) mSPrefix = *s->sPrefix;
    if (s->iCodeLenth) mICodeLenth = *s->iCodeLenth;
    if (s->weightLenth) mWeightLenth = *s->weightLenth;
    if (s->defaultCash) mDefaultCash = *s->defaultCash;
    mNoofCopy = s->noofCopy;
}

void frmSale1::ApplyColours() {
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
}

void frmSale1::FillSalesmen() {
    txtSMan->clear();
    FillListFromQuery(AccLib::gConn, txtSMan, QStringLiteral("Select * From SMan Order by SCode"), {},
                      QStringLiteral("Scode"), {true});
}

void frmSale1::FillItemList() {
    txtICode->clear();
    masters::FillItemList(AccLib::gConn, ListofItem, txtIName->text(), masters::ItemMatch::NameCodeGroupCompanyBegin,
                          masters::kEntryItemWidths);
}

void frmSale1::FillTaxCodes() {
    txtTax->clear();
    FillListFromQuery(AccLib::gConn, txtTax, QStringLiteral("SELECT TaxCode FROM TAX WHERE TaxType = ?"),
                      {QStringLiteral("Sale")}, QStringLiteral("TaxCode"));
}

void frmSale1::GridHeader(FlexGrid* grid) {
    const auto& cols = sales::saleGridColumns();
    grid->setCols(sales::kGridColumns);
    if (grid->Rows() < 2) grid->setRows(2);
    for (int c = 0; c < int(cols.size()); ++c) {
        grid->setTextMatrix(0, c, cols[size_t(c)].caption);
        if (cols[size_t(c)].width >= 0) grid->setColWidth(c, cols[size_t(c)].width);
    }
}

void frmSale1::Billno() {
    QString next;
    if (!guarded([&] { next = AccLib::NextSaleBillNo(AccLib::gConn, txtSr->text()); })) return;
    txtCounter->setText(QStringLiteral("1"));
    txtbillno->setText(next);
}

void frmSale1::txtSr_LostFocus() {
    txtSr->setText(txtSr->text().toUpper());
    Billno();
}

// ---- Grids ----------------------------------------------------------------------------------

int frmSale1::lineCount(FlexGrid* grid) const {
    int n = 0;
    for (int r = 1; r < grid->Rows(); ++r)
        if (!grid->TextMatrix(r, sales::gcICode).trimmed().isEmpty()) n = r;
    return n;
}

sales::BillLine frmSale1::gridLine(FlexGrid* grid, int row) const {
    std::vector<QString> cells;
    for (int c = 0; c <= sales::gcExp; ++c) cells.push_back(grid->TextMatrix(row, c));
    sales::BillLine l = sales::lineFromCells(cells);
    l.recType = grid == MsGrid2 ? sales::kReturnLine : sales::kSaleLine;
    return l;
}

std::vector<sales::BillLine> frmSale1::gridLines(FlexGrid* grid) const {
    std::vector<sales::BillLine> out;
    for (int r = 1, n = lineCount(grid); r <= n; ++r) out.push_back(gridLine(grid, r));
    return out;
}

void frmSale1::writeGridLine(FlexGrid* grid, int row, const sales::BillLine& line) {
    const std::vector<QString> cells = sales::gridCells(line, row);
    for (int c = 0; c < int(cells.size()); ++c) grid->setTextMatrix(row, c, cells[size_t(c)]);
}

void frmSale1::setGridLines(FlexGrid* grid, const std::vector<sales::BillLine>& lines) {
    grid->Clear();
    grid->setRows(int(lines.size()) + 2);
    GridHeader(grid);
    for (int i = 0; i < int(lines.size()); ++i) writeGridLine(grid, i + 1, lines[size_t(i)]);
    (grid == MsGrid2 ? mNextReturnRow : mNextSaleRow) = int(lines.size()) + 1;
}

void frmSale1::AddSaleLine(FlexGrid* grid, const sales::BillLine& entry) {
    GridHeader(grid);
    int& next = grid == MsGrid2 ? mNextReturnRow : mNextSaleRow;
    const int editRow = grid == MsGrid2 ? mEditReturnRow : mEditSaleRow;
    if (mLineMode.toUpper() == QLatin1String("EDIT") && editRow > 0 && editRow <= lineCount(grid)) {
        writeGridLine(grid, editRow, entry);
        return;
    }
    // A new line merges into the first line of the same item, batch, size and colour.
    for (int r = 1, n = lineCount(grid); r <= n; ++r) {
        const sales::BillLine l = gridLine(grid, r);
        if (l.iCode.trimmed() == entry.iCode.trimmed() && l.bhNo.trimmed() == entry.bhNo.trimmed() &&
            l.sSize == entry.sSize && l.colour == entry.colour) {
            sales::BillLine stored = l;
            writeGridLine(grid, r, sales::mergedLine(stored, entry));
            return;
        }
    }
    const int row = lineCount(grid) + 1;
    if (grid->Rows() < row + 2) grid->setRows(row + 2);
    writeGridLine(grid, row, entry);
    next = row + 1;
    grid->setTextMatrix(next, sales::gcSr, QString::number(next));
}

void frmSale1::LoadSaleLines() {
    std::vector<sales::BillLine> lines;
    if (mBillMode == QLatin1String("EDIT"))
        lines = sales::savedLines(AccLib::gConn, txtbillno->text(), txtSr->text(), sales::kSaleLine);
    setGridLines(MSGRID, lines);
}

void frmSale1::LoadReturnLines() {
    std::vector<sales::BillLine> lines;
    if (mBillMode == QLatin1String("EDIT"))
        lines = sales::savedLines(AccLib::gConn, txtbillno->text(), txtSr->text(), sales::kReturnLine);
    setGridLines(MsGrid2, lines);
}

// ---- The entry row -----------------------------------------------------------------------------

void frmSale1::ClearEntryFields() {
    platform::ClearEntryFields({txtICode, txtIName, txtBHNo, txtQty, txtRate, txtFree, txtDisc, txtTotal, txtExtra, txtMRP});
    aExtra->clear();
    mSSize.clear();
    mColour.clear();
    mMfg.clear();
    mExpiry.clear();
    Extra_pt->hide();
    mLineMode = QStringLiteral("NEW");
    mEditSaleRow = mEditReturnRow = 0;
}

sales::EntryRow frmSale1::entryRow() const {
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
    r.taxCode = txtTax->currentText();
    r.lotNo = mLotNo;
    r.sSize = mSSize;
    r.colour = mColour;
    r.mfg = mMfg;
    r.exp = mExpiry;
    return r;
}

sales::StockContext frmSale1::stockContext() const {
    sales::StockContext ctx;
    if (mBillMode == QLatin1String("EDIT")) {
        ctx.savedBillNo = txtbillno->text();
        ctx.savedSeries = txtSr->text();
    }
    const int skip = mLineMode.toUpper() == QLatin1String("EDIT") && !ChkReturn->isChecked() ? mEditSaleRow : 0;
    for (int r = 1, n = lineCount(MSGRID); r <= n; ++r)
        if (r != skip) ctx.otherLines.push_back(gridLine(MSGRID, r));
    return ctx;
}

void frmSale1::showShortStock(double available) {
    MsgBox(QStringLiteral("Not sufficient stock for sale !!") + QChar(13) + QStringLiteral("Current Qty :") +
               sales::numberText(available) + QChar(13) + QStringLiteral("Sale Qty    :") + txtQty->Text(),
           vbCritical, kAppTitle);
    txtQty->setFocus();
}

void frmSale1::cmdAdd_Click() {
    const sales::PreparedLine p =
        sales::prepareLine(AccLib::gConn, entryRow(), mNegative, stockContext(), sales::kSale1Add);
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
    case sales::AddCheck::BadTax:
        MsgBox(QStringLiteral("Invalid tax Code !!"), vbCritical, kAppTitle);
        txtTax->setFocus();
        return;
    case sales::AddCheck::NoStockBatch:
        MsgBox(QStringLiteral("Please Chk Stock No Record Found !!"), vbCritical, kAppTitle);
        ClearEntryFields();
        txtICode->setFocus();
        return;
    default: break;
    }
    txtBHNo->setEditText(p.bhNo);
    if (p.pnRate) txtPNRate->setText(sales::numberText(*p.pnRate));
    txtNRate->setText(QString::number(p.nRate, 'f', 2));
    if (p.outcome == sales::AddCheck::BadQty) {
        MsgBox(QStringLiteral("Invalid Qty !!"), vbCritical, kAppTitle);
        txtQty->setFocus();
        return;
    }
    if (p.outcome == sales::AddCheck::ShortStock) return showShortStock(p.available);
    if (p.zeroRate) MsgBox(QStringLiteral("Zero Rate !!"), vbInformation, kAppTitle);
    sales::BillLine line = p.line;
    line.mrp = sales::leadingNumber(txtMRP->text());
    mIRate = line.iRate;
    mITotal = line.iTotal;
    mIDisc = line.iDisc;
    if (ChkReturn->isChecked()) {
        AddSaleLine(MsGrid2, line);
        CalcReturnTotal();
    } else {
        AddSaleLine(MSGRID, line);
        CalcBillTotal();
    }
    ClearEntryFields();
    txtICode->setFocus();
}

void frmSale1::MSGRID_DblClick() { cmdModify_Click(); }

void frmSale1::cmdModify_Click() {
    FlexGrid* grid = ChkReturn->isChecked() ? MsGrid2 : MSGRID;
    const int row = grid->Row();
    // The empty last row and the captions take nothing back.
    if (row < 1 || row > lineCount(grid) || grid->TextMatrix(row, sales::gcICode).trimmed().isEmpty()) return;
    const sales::BillLine l = gridLine(grid, row);
    mLineMode = QStringLiteral("EDIT");
    (grid == MsGrid2 ? mEditReturnRow : mEditSaleRow) = row;
    mModifyItemName = l.iName;
    txtICode->setText(l.iCode);
    txtIName->setText(l.iName);
    txtBHNo->setEditText(l.bhNo);
    txtRate->setText(sales::numberText(l.rate));
    txtQty->setText(sales::numberText(l.qty));
    txtFree->setText(sales::numberText(l.free));
    txtMRP->setText(sales::numberText(l.mrp));
    txtDisc->setText(sales::numberText(l.disc));
    txtTotal->setText(sales::numberText(l.total));
    txtTax->setEditText(l.tax);
    txtExtra->setText(l.extra);
    mLotNo = l.lotNo;
    mSSize = l.sSize;
    mColour = l.colour;
    mMfg = l.mfg;
    mExpiry = l.exp;
    txtPNRate->setText(sales::numberText(l.netPRate));
    mOldQty = mBillMode == QLatin1String("EDIT") ? l.qty : 0;
    txtQty->setFocus();
}

void frmSale1::cmdremove_Click() {
    FlexGrid* grid = ChkReturn->isChecked() ? MsGrid2 : MSGRID;
    const int row = grid->Row();
    const int n = lineCount(grid);
    if (row < 1 || row > n) return;  // the captions and the empty last row stay
    std::vector<sales::BillLine> lines = gridLines(grid);
    lines.erase(lines.begin() + (row - 1));
    setGridLines(grid, lines);
    ClearEntryFields();
    if (grid == MsGrid2) CalcReturnTotal();
    else CalcBillTotal();
}

void frmSale1::ChkReturn_Click() {
    MsGrid2->setVisible(true);
    if (ChkReturn->isChecked()) CalcReturnTotal();
}

// ---- Item capture ------------------------------------------------------------------------------

void frmSale1::txtICode_LostFocus() {
    const QString t = txtICode->text();
    if (t.trimmed().isEmpty()) return;
    Connection& c = AccLib::gConn;
    c.ensureOpen();
    if (auto label = sales::splitScaleLabel(t, {mSPrefix, mICodeLenth, mWeightLenth})) {
        const auto product = sales::productByCode(c, label->code);
        if (!product) return;
        if (auto b = sales::firstBatchOfItem(c, product->iCode, mNegative == 1)) {
            txtBHNo->setEditText(b->bhNo);
            txtMRP->setText(sales::numberText(b->mrp));
            txtPNRate->setText(sales::numberText(b->nRate));
            mLotNo = b->lotNo;
            mSSize = b->sSize;
            mColour = b->colour;
            mExpiry = b->exp;
            mMfg = b->mfg;
        }
        txtIName->setText(product->iName);
        txtTax->setEditText(product->stax);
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
        txtTax->setEditText(product->stax);
        return;
    }
    const auto lots = sales::batchesOfLot(c, t, !ChkReturn->isChecked() && mNegative == 1);
    if (lots.size() > 1) {
        FillBatchList();
        if (lVBatch->count() > 1) {
            showList(lVBatch);
            lVBatch->setSelectedRow(0);
            lVBatch->setFocus();
        }
        return;
    }
    PriceFromLot();
}

void frmSale1::txtIName_LostFocus() {
    if (txtIName->text().trimmed().isEmpty()) return;
    const auto product = sales::productByName(AccLib::gConn, txtIName->text());
    if (!product) return;
    txtICode->setText(product->iCode);
    txtTax->setEditText(product->stax);
    if (mLineMode.toUpper() == QLatin1String("NEW")) {
        txtQty->setText(QStringLiteral("1"));
        txtRate->setText(sales::numberText(product->sRate));
    }
    FillBatchList();
    if (lVBatch->count() > 1) {
        showList(lVBatch);
        lVBatch->setSelectedRow(0);
        lVBatch->setFocus();
    }
    PriceFromBatch();
}

void frmSale1::txtIName_KeyDown(int keyCode) {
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

void frmSale1::ListofItem_Pick() {
    if (!isShown(ListofItem)) return;
    QTreeWidgetItem* item = ListofItem->selectedItem();
    if (!item) return;
    txtICode->setText(item->text(0));
    txtIName->setText(item->text(1));
    txtRate->setText(item->text(5));
    hideList(ListofItem);
    txtIName->setFocus();
}

void frmSale1::txtFree_GotFocus() {
    showHint(St1, QStringLiteral("Enter Free Qty"));
    if (!ChkReturn->isChecked() && mNegative == 1) {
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

void frmSale1::FillBatchList() {
    lVBatch->clear();
    lVBatch->setColumns({QStringLiteral("BHNO"), QStringLiteral("CURQTY"), QStringLiteral("SRATE"), QStringLiteral("MRP"),
                         QStringLiteral("SSIZE"), QStringLiteral("COLOUR"), QStringLiteral("MFG"), QStringLiteral("EXP"),
                         QStringLiteral("LOTON"), QStringLiteral("PRATE"), QStringLiteral("NRATE")});
    const auto rows = sales::batchList(AccLib::gConn, txtICode->text(), QString(), mNegative == 1);
    if (rows.empty()) return;
    txtICode->setText(rows.front().iCode);
    txtIName->setText(rows.front().iName);
    for (const sales::BatchRow& b : rows)
        lVBatch->addItem(b.bhNo, {sales::numberText(b.curQty), sales::numberText(b.sRate), sales::numberText(b.mrp), b.sSize,
                                  b.colour, b.mfg, b.exp, b.lotNo, sales::numberText(b.pRate), sales::numberText(b.nRate)});
}

void frmSale1::PriceFromBatch() {
    Connection& c = AccLib::gConn;
    auto b = sales::batchOf(c, txtICode->text(), txtBHNo->currentText(), mNegative == 1);
    const bool named = b.has_value();
    if (!b) b = sales::firstBatchOfItem(c, txtICode->text(), true);
    if (!b) return;
    const auto product = sales::productByCode(c, b->iCode);
    if (product) txtTax->setEditText(product->stax);
    mLotNo = b->lotNo;
    // Both screens price a batch by one table.
    const auto priced = sales::rateByChoice(c, txtBillingRate->currentText().trimmed(), *b, product);
    if (priced.rate) txtRate->setText(sales::numberText(*priced.rate));
    if (priced.taxCode) txtTax->setEditText(*priced.taxCode);
    if (!named) {
        txtBHNo->setEditText(b->bhNo);
        txtMRP->setText(sales::numberText(b->mrp));
    }
}

// A lot number in the code box fills the whole row.
void frmSale1::PriceFromLot() {
    Connection& c = AccLib::gConn;
    c.ensureOpen();
    const auto lots = sales::batchesOfLot(c, txtICode->text(), !ChkReturn->isChecked() && mNegative == 1);
    if (lots.empty()) {
        MsgBox(QStringLiteral("Invalid Entry !!"), vbCritical, versionCompany());
        txtICode->setFocus();
        txtICode->clear();
        return;
    }
    const sales::BatchRow& b = lots.front();
    const auto product = sales::productByCode(c, b.iCode);
    if (product) txtTax->setEditText(product->stax);
    txtIName->setText(b.iName);
    txtICode->setText(b.iCode);
    txtBHNo->setEditText(b.bhNo);
    txtPNRate->setText(sales::numberText(b.nRate));
    txtMRP->setText(sales::numberText(b.mrp));
    mLotNo = b.lotNo;
    mSSize = b.sSize;
    mColour = b.colour;
    mExpiry = b.exp;
    mMfg = b.mfg;
    const auto priced = sales::rateByChoice(c, txtBillingRate->currentText().trimmed(), b, product);
    if (priced.rate) txtRate->setText(sales::numberText(*priced.rate));
    if (priced.taxCode) txtTax->setEditText(*priced.taxCode);
    if (sales::leadingNumber(txtRate->Text()) == 0 && product) txtRate->setText(sales::numberText(product->sRate));
    if (mLineMode.toUpper() == QLatin1String("NEW")) txtQty->setText(QStringLiteral("1"));
    Scheme();
    txtTotal->setText(sales::numberText(sales::leadingNumber(txtQty->Text()) * sales::leadingNumber(txtRate->Text())));
    if (mFocusQty == 1) {
        txtQty->setFocus();
        selectAllText(txtQty);
    } else {
        cmdAdd_Click();
    }
}

// A batch picked from the list fills the whole row.
void frmSale1::FillLineFromLot() {
    Connection& c = AccLib::gConn;
    c.ensureOpen();
    const auto b = sales::batchOf(c, txtICode->text(), txtBHNo->currentText(), true);
    if (!b) return;
    txtPNRate->setText(sales::numberText(b->nRate));
    txtMRP->setText(sales::numberText(b->mrp));
    mLotNo = b->lotNo;
    mSSize = b->sSize;
    mColour = b->colour;
    mExpiry = b->exp;
    mMfg = b->mfg;
    PriceFromBatch();
    if (sales::leadingNumber(txtRate->Text()) == 0)
        if (auto p = sales::productByCode(c, b->iCode)) txtRate->setText(sales::numberText(p->sRate));
    if (mLineMode.toUpper() == QLatin1String("NEW")) txtQty->setText(QStringLiteral("1"));
    Scheme();
    txtTotal->setText(sales::numberText(sales::leadingNumber(txtQty->Text()) * sales::leadingNumber(txtRate->Text())));
    if (mFocusQty == 1) {
        txtQty->setFocus();
        selectAllText(txtQty);
    } else {
        cmdAdd_Click();
    }
}

void frmSale1::lVBatch_Pick() {
    if (lVBatch->count() == 0) return;
    QTreeWidgetItem* item = lVBatch->selectedItem();
    if (!item) item = lVBatch->item(0);
    txtBHNo->setEditText(item->text(0));
    hideList(lVBatch);
    FillLineFromLot();
}

// ---- Recall, edit and delete --------------------------------------------------------------------

namespace {

void putGuarded(QWidget* box, const platform::Row& h, const char* column) {
    const QVariant v = h.value(QString::fromLatin1(column));
    if (v.isValid() && !v.isNull()) setFieldText(box, AccLib::NullToStr(v));
}

}  // namespace

void frmSale1::backToNewBill() {
    mBillMode = QStringLiteral("NEW");
    mRsBill.reset();
    mOldBillAmount = 0;
    mOldQty = 0;
    mRedemptionData.clear();
    txtAcName->setText(QStringLiteral("COUNTER SALE"));
    txtAcNo->setText(QStringLiteral("CSALE"));
    platform::ClearEntryFields({txtMobile, txtCustomerName, txtAdd1, txtAdd2, txtEmail, txtCashAmt, txtCardAmt,
                                txtChequeAmt, txtCreditAmt, txtVoucher, txtRecAmt, txtReturnAmt, txtDiscRate, txtDiscAmt,
                                txtCRVNDiscount, txtCRVNTRID, Walletid, txtByCreditNoteno});
    txtLoyaltyID->clear();
}

void frmSale1::txtbillno_Change() {
    const bool wasEdit = mBillMode == QLatin1String("EDIT");
    const auto h = sales::readSaleHeader(AccLib::gConn, txtbillno->text(), txtSr->text());
    if (h) {
        mBillMode = QStringLiteral("EDIT");
        mRsBill = h;
        cmdNew->setText(QStringLiteral("&Save F5"));
        aVdate->setText(AccLib::DisplayDate(h->value(QStringLiteral("VDate"))));
        putGuarded(txtAcNo, *h, "ACNO");
        putGuarded(txtSMan, *h, "SMAN");
        putGuarded(txtMobile, *h, "MOBILE");
        putGuarded(txtCustomerName, *h, "CUSTNAME");
        putGuarded(txtAdd1, *h, "ADD1");
        putGuarded(txtAdd2, *h, "ADD2");
        putGuarded(txtEmail, *h, "EMAIL");
        putGuarded(txtAcName, *h, "ACNAME");
        putGuarded(txtSAmt, *h, "SAmt");
        putGuarded(txtTaxAmt, *h, "TaxAmt");
        putGuarded(txtDiscRate, *h, "DiscRate");
        putGuarded(txtDiscAmt, *h, "Discount");
        putGuarded(txtBamt, *h, "BAmt");
        mOldBillAmount = h->number(QStringLiteral("BAmt"));
        putGuarded(txtRecAmt, *h, "RecAmt");
        putGuarded(txtCashAmt, *h, "CASHAMT");
        putGuarded(txtCardAmt, *h, "CARDAMT");
        putGuarded(txtChequeAmt, *h, "CHQAMT");
        putGuarded(txtCreditAmt, *h, "CREDTAMT");
        putGuarded(txtCRVNDiscount, *h, "CRVNDISC");
        putGuarded(txtCRVNTRID, *h, "CRVNID");
        putGuarded(Walletid, *h, "WID");
        if (!h->value(QStringLiteral("CRVNREMARK")).isNull()) mRedemptionData = h->text(QStringLiteral("CRVNREMARK"));
        putGuarded(txtVoucher, *h, "VDISC");
        putGuarded(txtByCreditNoteno, *h, "DRCRNO");
        txtReturnAmt->setText(sales::numberText(h->number(QStringLiteral("DrCr"))));
        txtLoyaltyID->setText(sales::numberText(h->number(QStringLiteral("LoyaltyID"))));
        const QString vt = h->text(QStringLiteral("VOUCHERTYPE"));
        if (vt == QLatin1String("S")) Option1->setChecked(true);
        else if (vt == QLatin1String("Q")) Option2->setChecked(true);
        else if (vt == QLatin1String("N")) Option3->setChecked(true);
        else if (vt == QLatin1String("M")) Option4->setChecked(true);
        if (!h->value(QStringLiteral("QTYPE")).isNull())
            (h->text(QStringLiteral("QTYPE")) == QLatin1String("Single") ? OpSingle : OpQupan)->setChecked(true);
        txtAddCharge->setText(sales::numberText(h->number(QStringLiteral("AddAmt"))));
    } else if (wasEdit) {
        backToNewBill();
    }
    LoadSaleLines();
    LoadReturnLines();
    CalcReturnTotal();
    CalcBillTotal();
}

void frmSale1::cmdEdit_Click() {
    AccLib::gCallerMode = QStringLiteral("Sale2");
    openPicker();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdEdit, cmdDelete}) w->setEnabled(mAllowModify != 1);
    cmdNew->setText(QStringLiteral("&Save F5"));
    cmdSavePrint->setEnabled(true);
}

void frmSale1::cmdDelete_Click() {
    const QString question = QStringLiteral("Are you sure to delete    ") + QChar(13) + QStringLiteral("This Entry  &") +
                             txtbillno->text();
    if (MsgBox(question, vbYesNo | vbCritical, kAppTitle) != vbYes) return;  // No changes nothing
    guardedAs(
        [this] {
            if (mBillMode == QLatin1String("EDIT")) {
                posting::MissingAccounts missing;
                sales::DeleteRequest r{txtbillno->text(), txtSr->text(), aVdate->Text(),
                                       sales::leadingNumber(txtBamt->Text()), true, mAllowModify};
                if (sales::deleteSaleBill(AccLib::gConn, AccLib::gMasterConn, r, missing) ==
                    sales::DeleteOutcome::NotAllowed) {
                    MsgBox(sales::kModifyNotAllowed, vbExclamation, kAppTitle);
                    return;
                }
                for (const platform::Notice& n : missing.notices()) MsgBox(n.text, vbInformation, kAppTitle);
            }
            // A bill not saved yet only leaves the screen: its number is provisional.
            ClearEntryFields();
            backToNewBill();
            txtbillno->clear();  // the number is written anew, so the screen reloads
            Billno();
            cmdRefresh_Click();
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error  ") + d); });
}

bool frmSale1::Form_QueryUnload() {
    if (txtbillno->text().trimmed().isEmpty()) return false;
    // The bill being built lives in the grids until its save.
    if (lineCount(MSGRID) > 0 || lineCount(MsGrid2) > 0) {
        MsgBox(QStringLiteral("Please Save Data !!"), vbInformation, kAppTitle);
        cmdNew->setFocus();
        return true;
    }
    bool vouchers = false;
    const bool ran = guardedAs([&] { vouchers = waitingVouchers(); },
                               [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
    if (!ran) return true;
    if (vouchers) {
        MsgBox(QStringLiteral("Please Save Data !! Vouchers exist"), vbInformation, kAppTitle);
        cmdNew->setFocus();
    }
    return vouchers;
}

bool frmSale1::waitingVouchers() {
    // Vouchers taken for a bill not saved yet wait under this counter.
    if (!platform::tableExists(AccLib::gConn, QStringLiteral("VOUCHERPARK"))) return false;
    return platform::scalar(AccLib::gConn,
                            QStringLiteral("SELECT 1 FROM VOUCHERPARK WHERE COUNTERID = ?") + AccLib::gConn.dialect().limit(1),
                            {sales::counterId()})
        .isValid();
}

// ---- Print: save, then print only the bill that save stored ------------------------------------

void frmSale1::cmdBillPrint_Click() {
    mPrintBillNo.clear();
    cmdNew_Click();
    const QString saved = mPrintBillNo;
    mPrintBillNo.clear();
    if (saved.isEmpty()) return;  // the save refused: the bill stays on the screen
    printSavedBill(saved, false);
}

void frmSale1::cmdSavePrint_Click() {
    mPrintBillNo.clear();
    cmdNew_Click();
    const QString saved = mPrintBillNo;
    mPrintBillNo.clear();
    if (saved.isEmpty()) return;
    // A bill saved by "&Print" leaves the screen for a new one; a failed save keeps it as it was.
    mBillMode = QStringLiteral("NEW");
    printSavedBill(saved, true);
}

void frmSale1::cmdScreenPrint_Click() { cmdSavePrint_Click(); }

// ---- Not yet wired (the totals, the scheme, the save and the print pieces fill these in) -------

void frmSale1::CalcBillTotal() { sales::CalcBillTotal(*this); }
void frmSale1::CalcReturnTotal() { sales::CalcReturnTotal(*this); }
void frmSale1::Scheme() { sales::Scheme(*this); }
void frmSale1::cmdRefresh_Click() { sales::refreshSale1(*this); }
void frmSale1::cmdNew_Click() { sales::saveSale1(*this); }
void frmSale1::cmdave_Click() {
    if (isShown(Frame9)) cmdNew_Click();
    else Command1_Click();
}
void frmSale1::Command1_Click() { sales::Command1_Click(*this); }

void frmSale1::openPicker() {
    // The picker's choice writes the series before the number, so the number's change recalls the
    // bill of the chosen series.
    guardedAs(
        [this] {
            picker::frmViewer::open(this, QStringLiteral("Sale2"),
                                    picker::writeInto(txtSr, txtbillno, txtbillno, {Pt2, PT1}), txtSr->text());
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

void frmSale1::printSavedBill(const QString& billNo, bool toScreen) {
    guardedAs(
        [&] {
            printing::BillPrintRequest r;
            r.billNo = billNo;
            r.format = mSaleBillFormat;
            r.reportName = mRptSale;
            r.reportCopies = mNoofCopy;
            r.stored = mStored == 1;
            r.quote = lx->text();
            const printing::StagingConnections c{AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn};
            const printing::BillPrintOutcome out = printing::PrintSaleBill(
                toScreen ? printing::members::kSale1Screen : printing::members::kSale1Printer, c, r);
            if (out.status == printing::BillPrintStatus::NoReportName)
                MsgBox(printing::invalidReportNameMessage(), vbCritical, kAppTitle);
            else if (out.status == printing::BillPrintStatus::DrawnBillFailed)
                MsgBox(out.message, vbOKOnly, kAppTitle);
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}
