/*
 * Runs a counter sale on which the bill being built lives in two grids, sold lines in MSGRID and
 * returned lines in MsGrid2, until it is saved. An entry goes from the boxes through prepareLine
 * and acceptLine to AddSaleLine, and the totals are worked out again after it. mBillMode tells a
 * new bill from a recalled one, and mLineMode with the edit rows tells a new line from one taken
 * back. A change in the bill number box drives recall. Totals, scheme, tender and save are
 * functions in sales that work on the form passed to them.
 */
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

#include "admin/computerseries.h"
#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/parking.h"
#include "core/session.h"
#include "masters/frmProduct.h"
#include "masters/lists.h"
#include "masters/picklists.h"
#include "core/numbering.h"
#include "picker/frmViewer.h"
#include "posting/ledger.h"
#include "printing/bills/dispatch.h"
#include "documents/lookups.h"
#include "sales/customers.h"
#include "sales/orderimport.h"
#include "sales/recall.h"
#include "sales/screen.h"
#include "sales/salescreen.h"
#include "sales/settlement.h"
#include "sales/tender.h"
#include "sales/slots.h"
#include "sales/vouchers.h"
#include "sales/saveforms.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/widgets.h"

using namespace platform;

namespace {

using sales::common::cap;
using sales::common::shape;
using sales::common::versionCompany;

}  // namespace

// Builds from the outside in: a frame has to exist before the controls that name it as parent.
// Places, menu and bindings come last because they use the finished pointers.
frmSale1::frmSale1() : SaleScreen(kName, sales::kSale1Screen) {

    // ---- The bill --------------------------------------------------------------------------------
    makeBillHeader(Frame2);
    sales::common::make<QLineEdit>(Frame2, {&txtUserName, &txtLogTime});
    ChkReturn = new QCheckBox(QStringLiteral("Sale Return"), Frame2);
    sales::common::make<QLineEdit>(Frame2, {&txtMRP, &txtTItems});
    txtDateTime = new QLabel(Frame2);
    txtICode = new QLineEdit(Frame2);

    Pt2 = new QFrame(Frame2);
    makeEntryRow();
    txtTax = new QComboBox(Pt2);
    txtTax->setEditable(true);
    cmdAdd = new QPushButton(QStringLiteral("&Add"), Pt2);
    aExtra = new QLabel(Pt2);

    sales::common::make<FlexGrid>(Frame2, {&MSGRID, &MsGrid2});
    sales::common::make<QPushButton>(Frame2, {{&cmdAddNew, "Add"},
                                             {&cmdModify, "&Modify"},
                                             {&cmdremove, "&Remove"},
                                             {&cmdEdit, "&Edit"},
                                             {&cmdDelete, "&Delete"},
                                             {&cmdRefresh, "Re&fresh"},
                                             {&cmdLogOff, "E&xit"},
                                             {&Command1, "&Tender F5"}});
    sales::common::makeShapes(Frame2, {&Shape2, &RefreshSape, &EditSape, &DeleteSape, &exitSape});
    Frame1 = new QGroupBox(Frame2);
    txtBamt = new MaskedBox(Frame1);
    txtMessage = new QLineEdit(Frame2);
    sales::common::make<MaskedBox>(Frame2, {&txtNRate, &txtPNRate, &txtINCDiscount});

    ListofItem = new ListView(Frame2);
    // The pick lists and the offer, card, voucher and coupon frames lie over other controls, so
    // they start hidden and are opened when needed.
    ListofItem->hide();
    lVBatch = new ListView(Frame2);
    lVBatch->hide();
    Frame_Offers = new QGroupBox(QStringLiteral("Offiers"), Frame2);
    MSOffers = new FlexGrid(Frame_Offers);
    lblOffersClose = new QLabel(QStringLiteral("X"), Frame_Offers);
    Frame_Offers->hide();
    FCard = new QGroupBox(QStringLiteral("Credit Card/Debit Card Detail"), Frame2);
    sales::common::make<QLineEdit>(FCard, {&txtBank, &txtCardNo, &txtCardExpiry});
    FCard->hide();
    Timer1 = new QTimer(this);

    // ---- Tender frame ----------------------------------------------------------------------------
    Frame9 = new QFrame(this);
    // Frame9 belongs to the form and not to Frame2, so it can lie over the whole bill while
    // payment is taken. That is also why Form_Resize centres the two frames separately.
    Frame9->setFrameShape(QFrame::StyledPanel);
    SSTab1 = new QTabWidget(Frame9);
    // The two pages are created without a parent; addTab gives them to the tab widget, which owns
    // them from then on.
    FPayment = new QFrame;
    FCUST = new QFrame;
    SSTab1->addTab(FPayment, QStringLiteral("Payment Details"));
    SSTab1->addTab(FCUST, QStringLiteral("Customer Details"));

    Picture1 = new QFrame(FPayment);
    sales::common::make<QCheckBox>(Picture1, {{&Check3, "Cash in Hand"},
                                             {&Check4, "Visa / Master / debit /Credit cards"},
                                             {&Check5, "by Cheque  /  DD"},
                                             {&Check6, "On Credit"},
                                             {&Check1, "by Credit Note"},
                                             {&Check7, "Redim Vouchers(Payment)"}});
    sales::common::make<QComboBox>(Picture1, {&txtCashinHandAcName, &txtCardACName, &txtChequeACName});
    for (QComboBox* c : {txtCashinHandAcName, txtCardACName, txtChequeACName}) {
        c->setEditable(true);
        c->setEditText(QStringLiteral("Combo1"));
    }
    txtByCreditNoteno = new QComboBox(Picture1);
    txtByCreditNoteno->setEditable(true);
    sales::common::make<MaskedBox>(Picture1, {&txtCashAmt, &txtCardAmt, &txtChequeAmt, &txtCreditAmt, &txtVoucher});
    txtAcName = new QLineEdit(Picture1);
    txtAcNo = new QLineEdit(FPayment);
    ListofCustomer = new ListView(FPayment);
    ListofCustomer->hide();

    Frame3 = new QGroupBox(FPayment);
    // Has to run before the two loops below, which read the pointers of the totals boxes to set
    // their formats.
    makeTotalsBoxes();
    // The money boxes show two decimals, their text staying as written; the sub total and the
    // tax without groups of three.
    for (MaskedBox* b : {txtDiscAmt, txtDiscRs, txtAddCharge, txtReturnAmt, txtRecAmt, txtBamt, txtCashAmt, txtCardAmt,
                         txtChequeAmt, txtCreditAmt, txtVoucher})
        b->setFormat(sales::kMoneyFormat);
    // With this format 1234.5 is shown as 1234.50, without a comma after the thousands.
    for (MaskedBox* b : {txtSAmt, txtTaxAmt}) b->setFormat(QStringLiteral("#0.00"));

    Frame5 = new QGroupBox(QStringLiteral("by Voucher "), FPayment);
    sales::common::make<QRadioButton>(
        Frame5, {{&Option1, "Sodexo vouchers"}, {&Option2, "Quopn"}, {&Option3, "Non"}, {&Option4, "My Quopns"}});
    txtLoyaltyID = new QLabel(Frame5);
    sales::common::make<QPushButton>(FPayment, {{&cmdNew, "&Save F5"}, {&cmdSavePrint, "&Print"}, {&Command2, "Close"}});
    sales::common::makeShapes(FPayment, {&Shape1, &NewSape});
    txtRefund = new QLabel(FPayment);
    MSOffer2 = new FlexGrid(FPayment);

    fSodexoVoucher = new QGroupBox(FPayment);
    MSGridSodexoVoucher = new FlexGrid(fSodexoVoucher);
    sales::common::make<QLineEdit>(fSodexoVoucher, {&txtSodexoVoucherCode, &txtVoucherAmount});
    sales::common::make<QPushButton>(fSodexoVoucher, {{&cmdSodexoDelete, "Delete"}, {&cmdSodexoClose, "Close"}});
    fSodexoVoucher->hide();

    FCRVNCorvane = new QGroupBox(FPayment);
    Frame6 = new QGroupBox(FCRVNCorvane);
    sales::common::make<QRadioButton>(Frame6, {{&OpSingle, "Single Quopn"}, {&OpQupan, "Quopn wallet"}});
    Frame7 = new QGroupBox(FCRVNCorvane);
    sales::common::make<QLineEdit>(Frame7, {&txtUserCodesingle, &txtQuopnCodeSingle});
    Frame8 = new QGroupBox(FCRVNCorvane);
    Walletid = new QLineEdit(Frame8);
    sales::common::make<QPushButton>(
        FCRVNCorvane,
        {{&Command3, "Close"}, {&Command4, "Get Discount"}, {&Command5, "Redeem"}, {&Command6, "Cancel"}});
    sales::common::make<QLineEdit>(FCRVNCorvane, {&txtResponse, &txtCRVNDiscount, &txtCRVNTRID, &txtResponse1});
    QuopnGrid = new FlexGrid(FCRVNCorvane);
    Timer2 = new QTimer(this);
    // Sets a tick of 100 milliseconds; creating the timer and giving it an interval does not start
    // it.
    Timer2->setInterval(100);
    FCRVNCorvane->hide();

    PT1 = new QFrame(FCUST);
    sales::common::make<QLineEdit>(
        PT1, {&txtCustomerName, &txtMobile, &txtPhone, &txtAdd1, &txtAdd2, &txtadd3, &txtArea, &txtCity, &txtEmail,
              &txtCDisc, &txtOpPoint, &txtFName1, &txtFMobile1, &txtFName2, &txtFmobile2});
    txtFrom = new MaskedBox(FCUST);
    txtFrom->setMask(QStringLiteral("##/##/####"));
    txtUpto = new MaskedBox(FCUST);
    txtUpto->setMask(QStringLiteral("##/##/####"));
    Command7 = new QPushButton(QStringLiteral("Filter"), FCUST);
    LVCustomer = new ListView(FCUST);
    LVCustomer->hide();
    cmdUpdate = new QPushButton(QStringLiteral("Update"), FCUST);
    sales::common::make<QCheckBox>(FCUST, {{&chkemail, "Search by Email "}, {&ChkSMS, "SMS"}});
    MSGridCustomerSale = new FlexGrid(FCUST);
    Frame4 = new QGroupBox(FCUST);
    sales::common::make<QLabel>(Frame4,
                               {{&CLimit, "Credit Limit"}, {&BALLIMIT, "Balance"}, {&TotalPurchase, "Purchase :"}});
    txtPoints = new QLabel(FCUST);
    Frame9->hide();

    makeFooter(lx);

    // Captions are placed with their boxes; the pick lists lie under their fields.
    applyPlaces(sharedPlaces(lx));
    // Positions count from the parent's corner, so a list that belongs to another parent than its
    // field needs the offsets added. txtAcName ends at 400 + 2340 + 315 = 3055 within FPayment,
    // and ListofCustomer starts 50 lower at 3105; its left edge is 120 + 1100 = 1220. The border
    // frames stand 30 outside their buttons: cmdEdit at 3270, 4960 has EditSape at 3240, 4930,
    // which is 60 wider and 60 higher.
    applyPlaces({
        {cap(Frame2, "User Name"), 120, 540, 950, 285}, {txtUserName, 1080, 510, 1300, 315},
        {cap(Frame2, "Log Time"), 2460, 540, 850, 285}, {txtLogTime, 3320, 510, 1800, 315},
        {ChkReturn, 5200, 540, 1250, 285},
        {cap(Frame2, "MRP"), 6500, 540, 450, 285}, {txtMRP, 6960, 510, 900, 315},
        {cap(Frame2, "Total Items"), 7960, 540, 1050, 285}, {txtTItems, 9020, 510, 700, 315},
        {txtDateTime, 9800, 540, 1700, 285},
        {cap(Frame2, "Code / Barcode"), 120, 930, 1500, 240},
        {Pt2, 1650, 900, 9840, 960},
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
        {ListofCustomer, 1220, 3105, 7000, 1900},  // 50 twips under the name box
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

    });

    // The menu and the bindings wait until the controls exist and are placed, because the handlers
    // connected here can reach nearly any box on the form.
    addMenu();
    bindControls();
}

void frmSale1::addMenu() {
    makeMenu(&Import_From_Order);
    // Disabled until the pending-order list registers itself.
    Import_From_Order->setEnabled(sales::orderImportAvailable());
    // The import is given this counter's import slot to put the order lines in, and a callback
    // that moves them from there into the sale grid.
    onTriggered(Import_From_Order, [this] {
        importFromOrder({AccLib::counterName(), sales::kImportSlot},
                                       [this] { LoadImportedLines(); });
    });
}

void frmSale1::LoadImportedLines() {
    const sales::SlotKey key{AccLib::counterName(), sales::kImportSlot};
    const QString mode = mLineMode;
    // AddSaleLine writes over the row being changed while the mode is EDIT. Without the switch to
    // NEW, imported lines could replace a line the operator has taken back. The old mode is put
    // back after the loop, so that change is still pending.
    mLineMode = QStringLiteral("NEW");
    for (const documents::BillLine& l : documents::slotBillLines(AccLib::gConn, key, documents::kSaleLine))
        AddSaleLine(MSGRID, l);
    mLineMode = mode;
    // Emptied once the lines are in the grid; lines left in the slot would come in a second time
    // with the next import.
    parking::emptySlot(AccLib::gConn, key);
    CalcBillTotal();
}

void frmSale1::bindControls() {
    sales::bindSettlement(*this, sales::settlementFace(*this));
    sales::bindCounterTender(*this);
    // The toolbar's save goes through cmdave_Click, which opens the tender frame first if it is
    // not showing yet.
    bindToolbar([this] { cmdave_Click(); });
    onClick(Command1, [this] { Command1_Click(); });
    // Recall hangs on this binding: a new text in the number box looks the bill up and reloads
    // both grids.
    onChange(txtbillno, [this] { txtbillno_Change(); });
    onDblClick(MSGRID, [this] { MSGRID_DblClick(); });

    bindHints();
    SelectAllOnFocus(aVdate);
    EnterToNext(aVdate, txtICode, EscAction::focus(cmdRefresh));
    bindEntryRow({Command1,
                                       [this] {
                                           // With no batches the key does nothing, and the cursor
                                           // is not moved into an empty list.
                                           if (lVBatch->count() == 0) return;
                                           showList(lVBatch);
                                           lVBatch->setFocus();
                                       },
                                       [this] { hideList(lVBatch); }, false});
    // Clearing the row also forgets which line was taken back, so this button abandons a pending
    // change as well as the typed text.
    onClick(cmdAddNew, [this] {
        ClearEntryFields();
        txtICode->setFocus();
    });
}

void frmSale1::Form_Load() {
    // The settings come first because later steps use them, among them the billing rate, the
    // colours and the modify rights.
    ReadParameters();
    MSGridSodexoVoucher->Clear();
    mBillMode = QStringLiteral("NEW");
    guarded([] { AccLib::gConn.ensureOpen(); });
    txtUserName->setText(AccLib::gUserName);
    txtLogTime->setText(AccLib::gLoginTime);
    GridHeader(MSGRID);
    GridHeader(MsGrid2);
    std::optional<QString> sr;
    quietly([&] { sr = admin::seriesOfComputer(AccLib::gConn, AccLib::counterName()); });
    // A computer without a series of its own, or a lookup that fails, gets the series "S". This
    // has to be settled before Billno, since the next number is asked for with the series box
    // already filled.
    txtSr->setText(sr ? *sr : QStringLiteral("S"));
    FillSalesmen();
    move(twips(10), twips(10));
    quietly([this] { FillItemList(); });
    quietly([this] { FillTaxCodes(); });
    ApplyColours();
    applyModifyRights();
    setTwipsSize(11700, 6600);
    aVdate->setText(AccLib::DisplayDate(QDate::currentDate()));
    mLineMode = QStringLiteral("NEW");
    Billno();
    // The walk-in customer is the starting account. backToNewBill writes the same name and code,
    // so a change to one place must be made in the other.
    txtAcName->setText(QStringLiteral("COUNTER SALE"));
    txtAcNo->setText(QStringLiteral("CSALE"));
    Pt2->setEnabled(true);
    PT1->setEnabled(true);
    // Row 0 of a grid holds the captions, so the first line goes into row 1.
    mNextSaleRow = mNextReturnRow = mNextVoucherRow = 1;
    cmdNew->setText(QStringLiteral("&Save F5"));
    cmdSavePrint->setEnabled(true);
    sales::loadSettlement(*this);
}

void frmSale1::Form_Resize() {
    quietly([this] {
        // Centres the bill and lifts it a little above the middle. If the frame is taller than the
        // form, the difference is negative, and the lower bound of 0 keeps the top of the bill in
        // view. The horizontal position has no such bound.
        Frame2->move((width() - Frame2->width()) / 2, std::max(0, (height() - Frame2->height()) / 2 - twips(500)));
    });
    quietly([this] {
        Frame9->move((width() - Frame9->width()) / 2, std::max(0, (height() - Frame9->height()) / 2 - twips(200)));
    });
}


void frmSale1::mousePressEvent(QMouseEvent* e) {
    formMousePress(e);
    Form::mousePressEvent(e);
}

void frmSale1::mouseMoveEvent(QMouseEvent* e) {
    formMouseMove();
    Form::mouseMoveEvent(e);
}

// ---- Parameters, colours and lists ------------------------------------------------------------

void frmSale1::ReadParameters() {
    const auto s = sales::readSaleSettings(AccLib::gMasterConn);
    if (!s) return;
    // The settings shared by the sale screens are applied by the base; those that follow belong to
    // this screen. A missing value leaves the member or box as it was, apart from the coupon
    // timeout, which is copied as it comes.
    applySettings(*s);
    // The billing rate box starts with the configured choice. Its current text is what
    // PriceFromBatch and PriceFromLot use to pick a rate, so the operator can still change it for
    // the items that follow.
    if (s->saleRate) txtBillingRate->setEditText(*s->saleRate);
    if (s->stored) mStored = *s->stored;
    if (s->sms) ChkSMS->setChecked(*s->sms == 1);
    if (s->api1) mApi1 = *s->api1;
    if (s->api2) mApi2 = *s->api2;
    if (s->api3) mApi3 = *s->api3;
    if (s->api4) mApi4 = *s->api4;
    mCouponTimeoutMs = s->couponTimeoutMs;
}

void frmSale1::ApplyColours() { applyColours(nullptr); }

void frmSale1::FillSalesmen() { sales::common::fillSalesmen(txtSMan); }

void frmSale1::FillItemList() {
    // The list is filled by the text in the name box, and a code left from an earlier item would
    // no longer belong to it.
    txtICode->clear();
    masters::FillItemList(AccLib::gConn, ListofItem, txtIName->text(), masters::ItemMatch::NameCodeGroupCompanyBegin,
                          masters::kEntryItemWidths);
}

void frmSale1::FillTaxCodes() {
    txtTax->clear();
    platform::fillList(txtTax, [] { return lists::taxCodes(AccLib::gConn, lists::kSaleTax, lists::Order::AsStored); });
}

void frmSale1::GridHeader(FlexGrid* grid) {
    const auto& cols = documents::saleGridColumns();
    grid->setCols(documents::kGridColumns);
    // Keeps at least the caption row and one empty line, even for a grid without entries.
    if (grid->Rows() < 2) grid->setRows(2);
    for (int c = 0; c < int(cols.size()); ++c) {
        grid->setTextMatrix(0, c, cols[size_t(c)].heading);
        // A negative width in the column table means that the grid keeps the width it has.
        if (cols[size_t(c)].width >= 0) grid->setColWidth(c, cols[size_t(c)].width);
    }
    // The two order columns are hidden by zero width and not removed, because gridLine still reads
    // their cells when it turns a row back into a line.
    grid->setColWidth(documents::gcPOID, 0);
    grid->setColWidth(documents::gcPONO, 0);
}

void frmSale1::Billno() { showNextBillNo(); }

void frmSale1::txtSr_LostFocus() { seriesLeft(); }

// ---- Grids ----------------------------------------------------------------------------------

int frmSale1::lineCount(FlexGrid* grid) const {
    // The result is the number of the last row with an item code, not a count of filled rows:
    // codes in rows 1, 2 and 4 give 4. An empty grid gives 0, and the blank row kept at the end is
    // not counted although its serial number is filled in.
    int n = 0;
    for (int r = 1; r < grid->Rows(); ++r)
        if (!grid->TextMatrix(r, documents::gcICode).trimmed().isEmpty()) n = r;
    return n;
}

documents::BillLine frmSale1::gridLine(FlexGrid* grid, int row) const {
    std::vector<QString> cells;
    // Reads up to and including the last order column. The cells go to lineFromCells by position,
    // so their order must stay that of the grid.
    for (int c = 0; c <= documents::gcPONO; ++c) cells.push_back(grid->TextMatrix(row, c));
    documents::BillLine l = documents::lineFromCells(cells);
    // Whether a line is sold or returned is not written in its cells; it follows from the grid
    // that holds it. A line moved to the other grid changes its kind.
    l.recType = grid == MsGrid2 ? documents::kReturnLine : documents::kSaleLine;
    return l;
}

std::vector<documents::BillLine> frmSale1::gridLines(FlexGrid* grid) const {
    std::vector<documents::BillLine> out;
    for (int r = 1, n = lineCount(grid); r <= n; ++r) out.push_back(gridLine(grid, r));
    return out;
}

void frmSale1::writeGridLine(FlexGrid* grid, int row, const documents::BillLine& line) {
    // The row number is passed with the line, so a line written to another row is numbered anew.
    const std::vector<QString> cells = documents::gridCells(line, row);
    for (int c = 0; c < int(cells.size()); ++c) grid->setTextMatrix(row, c, cells[size_t(c)]);
}

void frmSale1::setGridLines(FlexGrid* grid, const std::vector<documents::BillLine>& lines) {
    grid->Clear();
    // Leaves room for the captions and one blank row: three lines make five rows, numbered 0 to 4,
    // and the next free row is 4. The captions are written again because the grid was cleared just
    // before.
    grid->setRows(int(lines.size()) + 2);
    GridHeader(grid);
    for (int i = 0; i < int(lines.size()); ++i) writeGridLine(grid, i + 1, lines[size_t(i)]);
    (grid == MsGrid2 ? mNextReturnRow : mNextSaleRow) = int(lines.size()) + 1;
}

void frmSale1::AddSaleLine(FlexGrid* grid, const documents::BillLine& entry) {
    GridHeader(grid);
    // A reference, so that the assignment at the end advances the counter of the grid being
    // written and not a copy.
    int& next = grid == MsGrid2 ? mNextReturnRow : mNextSaleRow;
    const int editRow = grid == MsGrid2 ? mEditReturnRow : mEditSaleRow;
    // A change needs both the EDIT mode and a row that still holds a line. With the row at 0 or
    // past the last line, the entry is treated as a new one even if the mode still says EDIT. A
    // changed line goes back to its own row and is not merged with others.
    if (mLineMode.toUpper() == QLatin1String("EDIT") && editRow > 0 && editRow <= lineCount(grid)) {
        writeGridLine(grid, editRow, entry);
        return;
    }
    // A new line merges into the first line of the same item, batch, size and colour; a line
    // imported from an order never merges.
    for (int r = 1, n = lineCount(grid); r <= n; ++r) {
        const documents::BillLine l = gridLine(grid, r);
        // Item code and batch are compared without surrounding blanks, size and colour exactly as
        // stored. The comparison stops at the first match, and its row takes the merged line.
        if (!l.imported() && !entry.imported() && l.iCode.trimmed() == entry.iCode.trimmed() && l.bhNo.trimmed() == entry.bhNo.trimmed() &&
            l.sSize == entry.sSize && l.colour == entry.colour) {
            documents::BillLine stored = l;
            writeGridLine(grid, r, documents::mergedLine(stored, entry));
            return;
        }
    }
    // Appends below the last line and keeps a blank row after it. With three lines present the new
    // one goes into row 4, the grid grows to at least six rows, and row 5 gets its serial number
    // in advance.
    const int row = lineCount(grid) + 1;
    if (grid->Rows() < row + 2) grid->setRows(row + 2);
    writeGridLine(grid, row, entry);
    next = row + 1;
    grid->setTextMatrix(next, documents::gcSr, QString::number(next));
}

void frmSale1::LoadSaleLines() {
    std::vector<documents::BillLine> lines;
    // Outside EDIT the list of lines stays empty, and setting it clears the grid. A number that
    // belongs to no saved bill therefore leaves no lines of the bill shown before.
    if (mBillMode == QLatin1String("EDIT"))
        lines = sales::savedLines(AccLib::gConn, txtbillno->text(), txtSr->text(), documents::kSaleLine);
    setGridLines(MSGRID, lines);
}

void frmSale1::LoadReturnLines() {
    std::vector<documents::BillLine> lines;
    if (mBillMode == QLatin1String("EDIT"))
        lines = sales::savedLines(AccLib::gConn, txtbillno->text(), txtSr->text(), documents::kReturnLine);
    setGridLines(MsGrid2, lines);
}

// ---- The entry row -----------------------------------------------------------------------------

void frmSale1::ClearEntryFields() {
    clearEntryRow({txtICode, txtIName, txtBHNo, txtQty, txtRate, txtFree, txtDisc, txtTotal, txtExtra, txtMRP});
    // Zero means that no line is taken back. AddSaleLine then appends or merges the next entry
    // instead of writing over a row.
    mEditSaleRow = mEditReturnRow = 0;
}

documents::EntryRow frmSale1::entryRow() const { return entryRowOf(txtTax->currentText()); }

documents::StockContext frmSale1::stockContext() const {
    documents::StockContext ctx;
    // A recalled bill is named to the stock check by number and series; for a new bill both stay
    // empty because nothing of it is stored yet.
    if (mBillMode == QLatin1String("EDIT")) {
        ctx.savedBillNo = txtbillno->text();
        ctx.savedSeries = txtSr->text();
    }
    // Leaves out the line being changed, which would otherwise count against its own replacement.
    // If row 2 holds 5 pieces and is being changed to 6, the check gets the other rows and the new
    // 6, not 11. In return mode no sale row is being replaced, so all sale rows are passed.
    const int skip = mLineMode.toUpper() == QLatin1String("EDIT") && !ChkReturn->isChecked() ? mEditSaleRow : 0;
    for (int r = 1, n = lineCount(MSGRID); r <= n; ++r)
        if (r != skip) ctx.otherLines.push_back(gridLine(MSGRID, r));
    return ctx;
}

void frmSale1::cmdAdd_Click() {
    const documents::PreparedLine p =
        documents::prepareLine(AccLib::gConn, entryRow(), mNegative, stockContext(), documents::kSale1Add);
    // A refused line ends the add here. The grids are untouched, and the entry row is not cleared,
    // so it can be corrected.
    if (!acceptLine(p, txtTax)) return;
    documents::BillLine line = p.line;
    // The MRP box is this screen's own and is not part of the prepared line's input, so its figure
    // is put in after the checks.
    line.mrp = documents::leadingNumber(txtMRP->text());
    // The Sale Return box decides at this moment which grid gets the line and which total is
    // worked out again.
    if (ChkReturn->isChecked()) {
        AddSaleLine(MsGrid2, line);
        CalcReturnTotal();
    } else {
        AddSaleLine(MSGRID, line);
        CalcBillTotal();
    }
    // Must come after AddSaleLine: it sets the edit rows to zero, and a change cleared too early
    // would be added as a second line.
    ClearEntryFields();
    txtICode->setFocus();
}

void frmSale1::MSGRID_DblClick() { cmdModify_Click(); }

void frmSale1::cmdModify_Click() {
    // The Sale Return box also decides which grid Modify works on, so the row chosen in the other
    // grid is ignored.
    FlexGrid* grid = ChkReturn->isChecked() ? MsGrid2 : MSGRID;
    const int row = grid->Row();
    // The empty last row and the captions take nothing back.
    if (row < 1 || row > lineCount(grid) || grid->TextMatrix(row, documents::gcICode).trimmed().isEmpty()) return;
    const documents::BillLine l = gridLine(grid, row);
    // The line stays in its grid while it is being changed. The mode and the row number tell the
    // next Add to write over it, and each grid has its own edit row so that the two cannot be
    // confused.
    mLineMode = QStringLiteral("EDIT");
    (grid == MsGrid2 ? mEditReturnRow : mEditSaleRow) = row;
    // Remembered so that leaving the name box can recognise the line's own item, which
    // txtIName_LostFocus passes on as the name taken back.
    mModifyItemName = l.iName;
    txtICode->setText(l.iCode);
    txtIName->setText(l.iName);
    txtBHNo->setEditText(l.bhNo);
    txtRate->setText(documents::numberText(l.rate));
    txtQty->setText(documents::numberText(l.qty));
    txtFree->setText(documents::numberText(l.free));
    txtMRP->setText(documents::numberText(l.mrp));
    txtDisc->setText(documents::numberText(l.disc));
    txtTotal->setText(documents::numberText(l.total));
    txtTax->setEditText(l.tax);
    txtExtra->setText(l.extra);
    // Lot, size, colour and the two dates have no box in the entry row. They are held in members
    // and have to be loaded here, or the changed line would carry those of another item.
    mLotNo = l.lotNo;
    mSSize = l.sSize;
    mColour = l.colour;
    mMfg = l.mfg;
    mExpiry = l.exp;
    txtPNRate->setText(documents::numberText(l.netPRate));
    // A quantity saved earlier exists for a recalled bill alone. A line of 4 taken back there
    // gives 4; on a bill not saved yet the old quantity is 0.
    mOldQty = mBillMode == QLatin1String("EDIT") ? l.qty : 0;
    txtQty->setFocus();
}

void frmSale1::cmdremove_Click() {
    FlexGrid* grid = ChkReturn->isChecked() ? MsGrid2 : MSGRID;
    const int row = grid->Row();
    const int n = lineCount(grid);
    if (row < 1 || row > n) return;  // the captions and the empty last row stay
    std::vector<documents::BillLine> lines = gridLines(grid);
    // Grid rows start at 1 and the vector at 0, hence the minus one. Writing the remaining lines
    // back closes the gap and renumbers them: after removing row 2 of 3, the former row 3 becomes
    // row 2 and the next free row is 3.
    lines.erase(lines.begin() + (row - 1));
    setGridLines(grid, lines);
    // A change may have been pending, and the removal shifts the rows below it. Clearing the entry
    // row drops the old row number, so Add cannot write over a neighbouring line.
    ClearEntryFields();
    if (grid == MsGrid2) CalcReturnTotal();
    else CalcBillTotal();
}

void frmSale1::ChkReturn_Click() {
    // The return grid is shown whichever way the box is switched, so returned lines stay visible
    // after going back to sales. Removing the tick leaves the total alone, because no line has
    // changed.
    MsGrid2->setVisible(true);
    if (ChkReturn->isChecked()) CalcReturnTotal();
}

// ---- Item capture ------------------------------------------------------------------------------

void frmSale1::txtICode_LostFocus() {
    const auto setTax = [this](const QString& tax) { txtTax->setEditText(tax); };
    sales::common::CodeLookup l;
    l.scaleLabel = [this, setTax](const QString& t) { return takeScaleLabel(t, setTax); };
    l.setTax = setTax;
    // Limits the lots to those in stock for a sale when mNegative is 1. A return is not limited,
    // since the lot coming back may have been sold out.
    l.lotsInStock = !ChkReturn->isChecked() && mNegative == 1;
    l.fillBatches = [this] { FillBatchList(); };
    // The shared lookup hands over two lists of batches; this screen prices from the first and
    // ignores the second.
    l.fromLot = [this](const std::vector<documents::BatchRow>& lots, const std::vector<documents::BatchRow>&) {
        PriceFromLot(lots);
    };
    sales::common::itemCodeLeft(batchEntry(), l);
}

void frmSale1::txtIName_LostFocus() {
    sales::common::NameLookup l;
    l.remarkFrame = Extra_pt;
    // Lets the shared lookup tell a line taken back under its own name from a newly chosen item.
    l.takenBackName = mModifyItemName;
    l.setTax = [this](const QString& tax) { txtTax->setEditText(tax); };
    l.fillBatches = [this] { FillBatchList(); };
    sales::common::itemNameLeft(batchEntry(), l);
}

void frmSale1::txtIName_KeyDown(int keyCode) { itemNameKeyDown(keyCode); }

void frmSale1::ListofItem_Pick() { pickItem(); }

void frmSale1::txtFree_GotFocus() {
    showHint(St1, QStringLiteral("Enter Free Qty"));
    // For a sale under the stock check a shortage ends the step before the text is selected. A
    // return skips the check, as it does for the lots.
    if (!ChkReturn->isChecked() && mNegative == 1 && freeBoxShortStock()) return;
    selectAllText(txtFree);
}

void frmSale1::FillBatchList() { fillBatchList(QString()); }

void frmSale1::PriceFromBatch() {
    Connection& c = AccLib::gConn;
    auto b = documents::batchOf(c, txtICode->text(), txtBHNo->currentText(), mNegative == 1);
    // Noted before the fallback below, which fills b as well. Afterwards b alone could not tell a
    // batch the operator named from one chosen for him.
    const bool named = b.has_value();
    if (!b) b = documents::firstBatchOfItem(c, txtICode->text(), true);
    if (!b) return;
    const auto product = documents::productByCode(c, b->iCode);
    // The product's tax code is the default. The rate table may bring a tax code of its own, which
    // is written later and so takes precedence.
    if (product) txtTax->setEditText(product->stax);
    mLotNo = b->lotNo;
    // Both screens price a batch by one table.
    const auto priced = documents::rateByChoice(c, txtBillingRate->currentText().trimmed(), *b, product);
    if (priced.rate) txtRate->setText(documents::numberText(*priced.rate));
    if (priced.taxCode) txtTax->setEditText(*priced.taxCode);
    // When the batch typed was found, its box and the MRP are left as they are. When the first
    // batch of the item was used instead, both are filled, so the row shows the batch that the
    // rate and lot number came from.
    if (!named) {
        txtBHNo->setEditText(b->bhNo);
        txtMRP->setText(documents::numberText(b->mrp));
    }
}

// A lot number in the code box fills the whole row from the first of its batches.
void frmSale1::PriceFromLot(const std::vector<documents::BatchRow>& lots) {
    Connection& c = AccLib::gConn;
    // An unknown lot is reported and the code box emptied with the cursor in it, ready for the
    // next attempt.
    if (lots.empty()) {
        MsgBox(QStringLiteral("Invalid Entry !!"), vbCritical, versionCompany());
        txtICode->setFocus();
        txtICode->clear();
        return;
    }
    const documents::BatchRow& b = lots.front();
    const auto product = documents::productByCode(c, b.iCode);
    if (product) txtTax->setEditText(product->stax);
    const sales::common::BatchEntry e = batchEntry();
    // Fills the row from the batch before the rate is looked up, so a rate or tax code found by
    // the billing choice replaces what the batch brought.
    sales::common::takeLotBatch(e, b);
    showBatchMrp(b.mrp);
    const auto priced = documents::rateByChoice(c, txtBillingRate->currentText().trimmed(), b, product);
    if (priced.rate) txtRate->setText(documents::numberText(*priced.rate));
    if (priced.taxCode) txtTax->setEditText(*priced.taxCode);
    // Comes last because it completes the line, which needs code, batch, tax and rate in place.
    sales::common::finishBatchLine(e, b.iCode);
}

// A batch picked from the list fills the whole row.
void frmSale1::lVBatch_Pick() { pickBatch(); }

// ---- Recall, edit and delete --------------------------------------------------------------------

using sales::common::putGuarded;

void frmSale1::backToNewBill() {
    // The mode comes first, since other routines decide by it whether a saved bill is on the
    // screen. The grids are not touched here; txtbillno_Change reloads them after this call and
    // finds the mode already set to NEW.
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
    // Read before the lookup can change the mode. There are three cases: a saved bill is found and
    // shown; none is found after a recalled one, and the screen goes back to a new bill; none is
    // found while a new bill is being entered, and the customer and payment boxes stay as typed.
    const bool wasEdit = mBillMode == QLatin1String("EDIT");
    const auto h = sales::readSaleHeader(AccLib::gConn, txtbillno->text(), txtSr->text());
    if (h) {
        mBillMode = QStringLiteral("EDIT");
        mRsBill = h;
        showRecalledHeader(*h);
        // Keeps the amount as it was saved, because the total boxes are worked out again from the
        // lines further down.
        mOldBillAmount = h->number(QStringLiteral("BAmt"));
        putGuarded(txtChequeAmt, *h, "CHQAMT");
        putGuarded(txtCRVNDiscount, *h, "CRVNDISC");
        putGuarded(txtCRVNTRID, *h, "CRVNID");
        putGuarded(Walletid, *h, "WID");
        if (!h->value(QStringLiteral("CRVNREMARK")).isNull()) mRedemptionData = h->text(QStringLiteral("CRVNREMARK"));
        const QString vt = h->text(QStringLiteral("VOUCHERTYPE"));
        // The stored letter selects the voucher option; an empty or unknown letter leaves the
        // present choice standing.
        if (vt == QLatin1String("S")) Option1->setChecked(true);
        else if (vt == QLatin1String("Q")) Option2->setChecked(true);
        else if (vt == QLatin1String("N")) Option3->setChecked(true);
        else if (vt == QLatin1String("M")) Option4->setChecked(true);
        // A missing type leaves both buttons alone. Of the stored texts "Single" selects the
        // single coupon, and any other selects the wallet.
        if (!h->value(QStringLiteral("QTYPE")).isNull())
            (h->text(QStringLiteral("QTYPE")) == QLatin1String("Single") ? OpSingle : OpQupan)->setChecked(true);
    } else if (wasEdit) {
        backToNewBill();
    }
    // The lines are loaded once the mode is settled, because LoadSaleLines and LoadReturnLines
    // read saved lines in EDIT mode and empty their grids otherwise. The totals follow, as they
    // depend on the lines.
    LoadSaleLines();
    LoadReturnLines();
    CalcReturnTotal();
    CalcBillTotal();
}

void frmSale1::cmdEdit_Click() { editBill(); }

void frmSale1::cmdDelete_Click() {
    // Taken before the delete and captured by value, because backToNewBill sets the mode to NEW
    // and the difference between a saved and an unsaved bill would be lost.
    const bool saved = mBillMode == QLatin1String("EDIT");
    deleteBill(saved, [this, saved] {
        // A bill not saved yet takes its waiting vouchers with it.
        if (!saved) sales::clearSlotVouchers(AccLib::gConn, {AccLib::counterName(), QStringLiteral("1")});
        backToNewBill();
    });
}

bool frmSale1::Form_QueryUnload() {
    // The bill being built lives in the grids until its save; its vouchers wait under this counter.
    return keepOpen([this] {
            // The answer is 1 for lines in either grid, 2 for vouchers alone and 0 when nothing is
            // pending. The grids are looked at first, so the database is asked about vouchers only
            // when both are empty.
            if (lineCount(MSGRID) > 0 || lineCount(MsGrid2) > 0) return 1;
            return waitingVouchers() ? 2 : 0;
        },
        QStringLiteral("Please Save Data !! Vouchers exist"));
}

bool frmSale1::waitingVouchers() {
    return sales::counterHasVouchers(AccLib::gConn, AccLib::counterName());
}

// ---- Print: save, then print only the bill that save stored ------------------------------------

void frmSale1::cmdBillPrint_Click() {
    // Takes the number from the save and not from the number box, which may already show another
    // bill by then. This route uses the printer layout, while cmdSavePrint_Click uses the screen
    // layout.
    const QString saved = saveForPrint();
    if (!saved.isEmpty()) printSavedBill(saved, false);  // a refused save prints nothing
}

void frmSale1::cmdSavePrint_Click() {
    const QString saved = saveForPrint();
    if (saved.isEmpty()) return;
    // A bill saved by "&Print" leaves the screen for a new one; a failed save keeps it as it was.
    mBillMode = QStringLiteral("NEW");
    printSavedBill(saved, true);
}

void frmSale1::cmdScreenPrint_Click() { cmdSavePrint_Click(); }

// ---- Not yet wired (the totals, the scheme, the save and the print pieces fill these in) -------

void frmSale1::CalcBillTotal() { sales::CalcBillTotal(*this); }
void frmSale1::CalcReturnTotal() { sales::CalcReturnTotal(*this); }
void frmSale1::txtByCreditNoteno_LostFocus() { sales::txtByCreditNoteno_LostFocus(*this); }
void frmSale1::Scheme() { sales::Scheme(*this); }
void frmSale1::cmdRefresh_Click() { sales::refreshSale1(*this); }
void frmSale1::cmdNew_Click() { sales::saveSale1(*this); }
void frmSale1::cmdave_Click() {
    // One button serves two steps. With the tender frame hidden it opens the payment details, and
    // with the frame showing it saves, so a bill normally takes two presses.
    if (isShown(Frame9)) cmdNew_Click();
    else Command1_Click();
}
void frmSale1::Command1_Click() { sales::Command1_Click(*this); }


void frmSale1::printSavedBill(const QString& billNo, bool toScreen) {
    // Both print routes end here and differ in the layout alone. The mStored setting is passed on
    // as a yes or no, and a value other than 1 counts as no.
    printStoredBill(billNo, toScreen ? printing::members::kSale1Screen : printing::members::kSale1Printer, mStored == 1,
                    lx->text());
}

QWidget* frmSale1::accountList() const { return ListofCustomer; }

void frmSale1::showBatchMrp(double mrp) { txtMRP->setText(documents::numberText(mrp)); }

// Shows the two additional persons of a customer. readFamily collects the same four boxes, so a
// field added to one of the two must be added to the other, or it would be shown and not kept, or
// kept and not shown.
void frmSale1::showFamily(const sales::Customer& c) {
    txtFName1->setText(c.fname1);
    txtFMobile1->setText(c.fmobile1);
    txtFName2->setText(c.fname2);
    txtFmobile2->setText(c.fmobile2);
}

// Overwrites the four fields with the boxes as they stand, so an emptied box empties its field;
// the customer's other fields are left as they were passed in.
void frmSale1::readFamily(sales::Customer& c) const {
    c.fname1 = txtFName1->text();
    c.fmobile1 = txtFMobile1->text();
    c.fname2 = txtFName2->text();
    c.fmobile2 = txtFmobile2->text();
}
