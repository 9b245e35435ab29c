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

#include "admin/computerseries.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "core/session.h"
#include "masters/picklists.h"
#include "core/numbering.h"
#include "sales/screen.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/widgets.h"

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

frmSale1::frmSale1() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    setTwipsSize(11700, 6600);
    setKeyPreview(true);

    // ---- The bill --------------------------------------------------------------------------------
    Frame2 = new QFrame(this);
    Frame2->setFrameShape(QFrame::StyledPanel);
    txtSr = new QLineEdit(QStringLiteral("S"), Frame2);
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
    onClick(cmdAdd, [this] { cmdAdd_Click(); });
    onClick(cmdModify, [this] { cmdModify_Click(); });
    onClick(cmdremove, [this] { cmdremove_Click(); });
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    onClick(cmdRefresh, [this] { cmdRefresh_Click(); });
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
    onGotFocus(txtQty, [this] { showHint(St1, QStringLiteral("Entre Qnty ") + mSchemeText); });
    SelectAllOnFocus(aVdate);
    EnterToNext(aVdate, txtICode, EscAction::focus(cmdRefresh));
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
}

void frmSale1::Form_Resize() {
    quietly([this] {
        Frame2->move((width() - Frame2->width()) / 2, std::max(0, (height() - Frame2->height()) / 2 - twips(500)));
    });
    quietly([this] {
        Frame9->move((width() - Frame9->width()) / 2, std::max(0, (height() - Frame9->height()) / 2 - twips(200)));
    });
}

bool frmSale1::Form_QueryUnload() { return false; }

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

// ---- Not yet wired (filled in by the item capture, recall and print pieces) --------------------

void frmSale1::txtbillno_Change() {}
void frmSale1::LoadSaleLines() {}
void frmSale1::ClearEntryFields() {}
sales::BillLine frmSale1::entryLine() const { return {}; }
sales::BillLine frmSale1::gridLine(FlexGrid*, int) const { return {}; }
std::vector<sales::BillLine> frmSale1::gridLines(FlexGrid*) const { return {}; }
void frmSale1::writeGridLine(FlexGrid*, int, const sales::BillLine&) {}
void frmSale1::fillEntryRow(const sales::EntryFill&) {}
void frmSale1::txtICode_KeyDown(int) {}
void frmSale1::txtIName_KeyDown(int) {}
void frmSale1::lVBatch_Pick() {}
void frmSale1::cmdAdd_Click() {}
void frmSale1::cmdModify_Click() {}
void frmSale1::cmdremove_Click() {}
void frmSale1::MSGRID_DblClick() {}
void frmSale1::cmdEdit_Click() { openPicker(); }
void frmSale1::cmdDelete_Click() {}
void frmSale1::cmdRefresh_Click() {}
void frmSale1::cmdNew_Click() {}
void frmSale1::cmdSavePrint_Click() {}
void frmSale1::cmdBillPrint_Click() {}
void frmSale1::cmdScreenPrint_Click() {}
void frmSale1::cmdave_Click() {
    if (isShown(Frame9)) cmdNew_Click();
    else Command1_Click();
}
void frmSale1::Command1_Click() {}

void frmSale1::openPicker() { MsgBox(QStringLiteral("Document picker is not available yet."), vbInformation); }

void frmSale1::printSavedBill(const QString&, bool) {
    // the print dispatch is called here
}
