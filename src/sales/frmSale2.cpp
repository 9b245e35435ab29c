/*
 * Runs a counter sale screen whose bill lines are kept in the database, in a slot named by the
 * counter and a slot number, rather than in the window. An entered line is checked, written to the
 * slot and shown again from there, and each reload totals the returns and the bill. Recalling a
 * stored bill copies its lines into a separate slot, and recalled_ decides which of the two slots
 * all the line work addresses. That flag must therefore change together with the copy. Settlement,
 * saving and printing are handed to shared sales routines that work on this form.
 */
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
#include <algorithm>
#include <utility>
#include <cstring>

#include "admin/computerseries.h"
#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "core/parking.h"
#include "core/session.h"
#include "masters/frmProduct.h"
#include "masters/picklists.h"
#include "picker/frmViewer.h"
#include "printing/bills/dispatch.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "documents/lookups.h"
#include "sales/orderimport.h"
#include "sales/recall.h"
#include "sales/saveforms.h"
#include "sales/screen.h"
#include "sales/salescreen.h"
#include "sales/slots.h"
#include "sales/settlement.h"
#include "sales/tender.h"

using namespace platform;

namespace {

using sales::common::cap;
using sales::common::shape;

}  // namespace

// Builds in a fixed order: the controls first, then their places, then the menu and the handlers,
// since the place table and bindControls use the control pointers. Each control is given a Qt
// parent, which deletes it with the window. Nothing is read from the database for the bill here;
// Form_Load does that once the handlers are in place.
frmSale2::frmSale2() : SaleScreen(kName, sales::kSale2Screen) {

    makeBillHeader(Frame2);
    sales::common::make<QLineEdit>(Frame2, {&txtAcName, &txtAcNo});
    ListofCustomer = new PickList(Frame2);
    ListofCustomer->hide();
    sales::common::make<QLineEdit>(Frame2, {&txtUserName, &txtLogTime});
    chkCustomer = new QCheckBox(QStringLiteral("Customer Detail"), Frame2);
    txtDateTime = new QLabel(Frame2);
    txtICode = new QLineEdit(Frame2);

    Pt2 = new QFrame(Frame2);
    makeEntryRow();
    cmdAdd = new QPushButton(QStringLiteral("&Add"), Pt2);
    aExtra = new QLabel(Pt2);

    sales::common::make<QCheckBox>(Frame2, {{&ChkReturn, "Sale Return"}, {&Check1, "Select Invoice"}});
    txtPAcnoCap = new QLabel(QStringLiteral("Vender"), Frame2);
    txtPAcNo = new QComboBox(Frame2);
    ChkSMSVender = new QCheckBox(QStringLiteral("SMS to Vender"), Frame2);

    sales::common::make<ListView>(Frame2, {&lv1, &LV2, &ListofItem});
    ListofItem->hide();

    Frame3 = new QGroupBox(Frame2);
    makeTotalsBoxes();
    lblSalesReturn = cap(Frame3, "Sales return:");

    Picture1 = new QFrame(Frame2);
    sales::common::make<QRadioButton>(Picture1,
                                     {{&OpCash, "Cash"}, {&OpCredit, "Credit"}, {&OpCreditCard, "Credit Card"}});
    sales::common::make<MaskedBox>(Picture1, {&txtVoucher, &txtCreditAmt, &txtCardAmt, &txtCashAmt});

    Frame6 = new QGroupBox(QStringLiteral("Credit Note"), Frame2);
    txtByCreditNoteno = new QComboBox(Frame6);
    // An editable box lets a credit note number be typed as well as picked from the list.
    txtByCreditNoteno->setEditable(true);
    Frame4 = new QGroupBox(Frame2);
    sales::common::make<QLabel>(Frame4,
                               {{&TotalPurchase, "Purchase :"}, {&BALLIMIT, "Balance"}, {&CLimit, "Credit Limit"}});

    txtRemark = new QLineEdit(Frame2);
    txtTotalQty = new QLabel(QStringLiteral("Total Qty:"), Frame2);
    ChkSMS = new QCheckBox(QStringLiteral("SMS"), Frame2);
    sales::common::make<QLabel>(Frame2, {&txtLoyaltyID, &txtRefund});
    txtMessage = new QLineEdit(Frame2);
    Frame1 = new QGroupBox(Frame2);
    txtBamt = new MaskedBox(Frame1);
    // The money boxes show two decimals, their text staying as written; the tax without groups.
    for (MaskedBox* b : {txtSAmt, txtDiscAmt, txtDiscRs, txtAddCharge, txtReturnAmt, txtRecAmt, txtBamt, txtVoucher,
                         txtCreditAmt, txtCardAmt, txtCashAmt})
        b->setFormat(sales::kMoneyFormat);
    txtTaxAmt->setFormat(QStringLiteral("#0.00"));
    // The net rates and the inclusive discount are kept hidden, as values only: they show no
    // text, so that writing one lays nothing out.
    sales::common::make<MaskedBox>(Frame2, {&txtNRate, &txtPNRate, &txtINCDiscount});
    for (MaskedBox* b : {txtNRate, txtPNRate, txtINCDiscount}) {
        b->setEchoMode(QLineEdit::NoEcho);
        b->hide();
    }

    sales::common::make<QPushButton>(Frame2, {{&cmdModify, "&Modify"},
                                             {&cmdremove, "&Remove"},
                                             {&cmdNew, "&Save F5"},
                                             {&cmdSavePrint, "&Print"},
                                             {&cmdEdit, "&Edit"},
                                             {&cmdDelete, "&Delete"},
                                             {&cmdRefresh, "Re&fresh"},
                                             {&cmdLogOff, "E&xit"},
                                             {&Command1, "Import from Order"}});
    Command1->setEnabled(sales::orderImportAvailable());  // disabled until the pending-order list registers itself
    sales::common::makeShapes(Frame2, {&Shape1, &Shape2, &NewSape, &EditSape, &DeleteSape, &RefreshSape, &exitSape});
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
    sales::common::make<QLineEdit>(PT1, {&txtCustomerName, &txtMobile, &txtAdd1, &txtAdd2, &txtEmail, &txtCity, &txtArea,
                                        &txtadd3, &txtCDisc, &txtOpPoint});
    txtFrom = new MaskedBox(PT1);
    txtFrom->setMask(QStringLiteral("##/##/####"));
    txtUpto = new MaskedBox(PT1);
    txtUpto->setMask(QStringLiteral("##/##/####"));
    sales::common::make<QPushButton>(
        PT1, {{&Command6, "Update"}, {&Command5, "Redeem points"}, {&Command4, "Close"}, {&Command7, "Filter"}});
    MSGridCustomerSale = new FlexGrid(PT1);
    txtPoints = new QLabel(QStringLiteral("Points:"), PT1);
    lblMobile = cap(PT1, "Mobile*");
    lblEmail = cap(PT1, "Email*");
    LVCustomer = new ListView(PT1);
    LVCustomer->hide();
    PT1->hide();
    PT1->setEnabled(false);

    // This group and fmSalesReturn are children of the window, not of Frame2. They lie over the
    // bill and do not move with Frame2, which is why Form_Resize places the search panel itself.
    FCard = new QGroupBox(QStringLiteral("Credit Card/Debit Card Detail"), this);
    sales::common::make<QLineEdit>(FCard, {&txtCardExpiry, &txtCardNo, &txtBank});
    FCard->hide();

    fmSalesReturn = new QGroupBox(this);
    sales::common::make<QPushButton>(fmSalesReturn, {{&Command3, "Add"}, {&Command2, "Filter"}});
    txtSearch = new QLineEdit(fmSalesReturn);
    Frame5 = new QGroupBox(QStringLiteral("Find Details by"), fmSalesReturn);
    sales::common::make<QRadioButton>(
        Frame5, {{&OpbyItems, "by Item / Barcode"}, {&OpbyMobile, "by Mobile"}, {&OpbyBill, "by Billno"}});
    MSGRID = new FlexGrid(fmSalesReturn);
    fmSalesReturn->hide();

    makeFooter(txtl);

    applyPlaces(sharedPlaces(txtl));
    // Each entry is a control with its left, top, width and height in twips, measured inside the
    // control's own parent. The captions are created in the table as they are placed, so no member
    // points to them. A control moved to another parent needs new figures here.
    applyPlaces({
        {cap(Frame2, "A/C Name"), 120, 540, 900, 285}, {txtAcName, 1030, 510, 1900, 315},
        {txtAcNo, 2960, 510, 800, 315},
        {ListofCustomer, 1030, 875, 3400, 1900},
        {cap(Frame2, "User Name"), 3800, 540, 950, 285}, {txtUserName, 4760, 510, 1000, 315},
        {cap(Frame2, "Log Time"), 5800, 540, 850, 285}, {txtLogTime, 6660, 510, 1800, 315},
        {chkCustomer, 8500, 540, 1500, 285},
        {txtDateTime, 10020, 540, 1500, 285},
        {cap(Frame2, "ICode/BarCode"), 120, 930, 1500, 240},
        {Pt2, 1650, 900, 9840, 660},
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

    });

    addMenu();
    bindControls();
}

void frmSale2::addMenu() { makeMenu(nullptr); }

// Names the slot that holds the lines on the screen. With a bill recalled it is the recalled slot
// whatever txtCounter shows; otherwise it is the trimmed counter text, so " 2 " and "2" name the
// same slot. The adding, removing, listing and closing steps all ask here, and only the steps that
// switch recalled_ name the recalled slot directly.
sales::SlotKey frmSale2::slot() const {
    return {AccLib::counterName(), recalled_ ? sales::kRecalledSlot : txtCounter->text().trimmed()};
}

// Connects the controls to the handlers and sets the starting state of the return controls. It
// must run after the constructor has made every control, because the connections take the pointers
// as they are at that moment.
void frmSale2::bindControls() {
    bindToolbar([this] { cmdSave_Click(); });
    onTriggered(cmdDiscount, [this] { txtDiscRate->setFocus(); });
    onTriggered(cmdCustomerDetail, [this] { txtMobile->setFocus(); });
    // Each change of the number looks a bill up, not only leaving the box. Typing 125 tries 1, 12
    // and then 125, and a copy made for bill 12 is emptied again before 125 is read.
    onChange(txtbillno, [this] { ReadSale(); });
    onChange(txtCounter, [this] { txtCounter_Change(); });
    onDblClick(lv1, [this] { lv1_DblClick(); });
    onDblClick(LV2, [this] { LV2_DblClick(); });
    sales::bindSettlement(*this, sales::settlementFace(*this));
    sales::bindCustomerFrame(*this);
    // The timer ticks every 100 ms and serves two ends: the clock, and the life of the refund
    // text. Counting from zero, the 52nd tick is the first to find mRefundTicks above 50, so the
    // text goes after about 5.2 seconds. It is cleared again on each later tick until the count is
    // set back.
    connect(Timer1, &QTimer::timeout, this, guard([this] {
                txtDateTime->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
                if (mRefundTicks > 50) txtRefund->clear();
                ++mRefundTicks;
            }));

    bindHints();
    SelectAllOnFocus(aVdate);
    EnterToNext(aVdate, txtAcName, EscAction::focus(cmdRefresh));
    bindEntryRow({cmdNew,
                                       [this] {
                                           LVBATCHFRAME->show();
                                           lVBatch->setFocus();
                                       },
                                       [this] { hideBatchList(); }, true});
    // The list is filled again on each change of the filter text. The call is wrapped in quietly
    // so that a failed read while typing does not interrupt the entry.
    onChange(txtBatchFilter, [this] { quietly([this] { FillBatchList(); }); });
    onKeyDown(txtBatchFilter, [this](int key, int) {
        if (key == vbKeyDown) lVBatch->setFocus();
        else if (key == vbKeyEscape) LVBATCHFRAME->hide();
    });
    onClick(Check1, [this] { Check1_Click(); });
    // The imported lines land in the slot on the screen, which is shown again.
    onClick(Command1, [this] { importFromOrder(slot(), [this] { LoadSaleLines(); }); });
    onClick(Command2, [this] { LoadSaledetails(); });
    onClick(Command3, [this] { Command3_Click(); });
    // One search kind is chosen from the start. LoadSaledetails also falls back to the search by
    // item when neither of the other two options is checked.
    OpbyItems->setChecked(true);
    LV2->hide();
    Check1->hide();
    const QStringList listCaptions = {QStringLiteral("Item Code"), QStringLiteral("Item Name"), QStringLiteral("Batch"),
                                      QStringLiteral("Qty"),       QStringLiteral("Free"),      QStringLiteral("Rate"),
                                      QStringLiteral("Disc"),      QStringLiteral("Total"),     QStringLiteral("Tax"),
                                      QStringLiteral("Srno"),      QStringLiteral("Remark")};
    // The captions follow the cell order of lineRow, and takeBack reads the cells by number, so a
    // column inserted here must be inserted in both of those too. The sale list has 14 columns,
    // with the row id in the uncaptioned column 12 and the lot in 13. The return list stops after
    // column 11.
    lv1->setColumns(listCaptions + QStringList{QStringLiteral("BHNO"), QString(), QStringLiteral("Lotno")});
    LV2->setColumns(listCaptions + QStringList{QStringLiteral("BhNo")});
}

// Sets up a new cash bill. The series and the NEW mode are set before Billno asks for a number,
// because a change of txtbillno runs ReadSale, which reads the series and the mode. With NEW and
// nothing recalled, ReadSale only loads the lines waiting in the counter's slot.
void frmSale2::Form_Load() {
    guarded([] { AccLib::gConn.ensureOpen(); });
    txtUserName->setText(AccLib::gUserName);
    txtLogTime->setText(AccLib::gLoginTime);
    std::optional<QString> sr;
    quietly([&] { sr = admin::seriesOfComputer(AccLib::gConn, AccLib::counterName()); });
    // The series stays unset both when the computer has none and when the lookup fails, and "S" is
    // used in either case.
    txtSr->setText(sr ? *sr : QStringLiteral("S"));
    mBillMode = QStringLiteral("NEW");
    FillSalesmen();
    quietly([this] { FillItemList(); });
    ReadParameters();
    ApplyColours();
    applyModifyRights();
    aVdate->setText(AccLib::DisplayDate(QDate::currentDate()));
    OpCash->setChecked(true);
    FCard->hide();
    // Written after the cash option is checked, because the click of a payment option sets or
    // empties the account boxes and would otherwise have the last word.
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

// Runs each time the window becomes the active one, so that items, accounts, colours and rights
// changed elsewhere in the meantime are taken over. The bill's lines are not reloaded here.
void frmSale2::Form_Activate() {
    quietly([this] { FillItemList(); });
    sales::FillAccountPickList(*this);
    ApplyColours();
    applyModifyRights();
}

void frmSale2::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    // Qt sends ActivationChange when the window loses activation as well as when it gains it, so
    // isActiveWindow keeps only the gain. isLoaded holds the refresh back until the form has been
    // loaded.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isLoaded()) Form_Activate();
}

void frmSale2::Form_Resize() {
    quietly([this] {
        // Frame2 is centred, then raised by 500 twips. In a window lower than the frame the
        // difference is negative, and max keeps the top edge at 0 so that the header stays in
        // view.
        Frame2->move((width() - Frame2->width()) / 2, std::max(0, (height() - Frame2->height()) / 2 - twips(500)));
        // Placed after Frame2 has moved, since the panel takes its left edge, top and width from
        // it. It starts just under the Check1 box that opens it and keeps its own height.
        fmSalesReturn->setGeometry(Frame2->x(), Frame2->y() + Check1->y() + twips(350), Frame2->width(),
                                   fmSalesReturn->height());
    });
}


void frmSale2::mousePressEvent(QMouseEvent* e) {
    formMousePress(e);
    Form::mousePressEvent(e);
}

void frmSale2::mouseMoveEvent(QMouseEvent* e) {
    formMouseMove();
    Form::mouseMoveEvent(e);
}

// ---- Parameters, colours and lists ------------------------------------------------------------

void frmSale2::ReadParameters() {
    const auto s = sales::readSaleSettings(AccLib::gMasterConn);
    // Without settings everything below keeps the state it has, the visibility of the vendor
    // controls included.
    if (!s) return;
    applySettings(*s);
    txtBillingRate->setEditText(s->saleRate.value_or(QString()));
    // A setting that is not stored leaves the boxes alone, while a stored one checks them for 1
    // and clears them for any other value.
    if (s->sms) {
        ChkSMS->setChecked(*s->sms == 1);
        ChkSMSVender->setChecked(*s->sms == 1);
    }
    if (s->autoPurchase) mAutoPurchase = *s->autoPurchase;
    // The vendor choice is shown only when mAutoPurchase is 1. This stands outside the test above,
    // so a value kept from before counts as well.
    for (QWidget* w : std::initializer_list<QWidget*>{txtPAcNo, txtPAcnoCap, ChkSMSVender}) w->setVisible(mAutoPurchase == 1);
}

void frmSale2::ApplyColours() { applyColours(lv1); }

void frmSale2::FillSalesmen() { sales::common::fillSalesmen(txtSMan); }

void frmSale2::FillItemList() {
    masters::FillItemList(AccLib::gConn, ListofItem, txtIName->text(), masters::ItemMatch::NameContains,
                          masters::kEntryItemWidths);
}

void frmSale2::Billno() { showNextBillNo(); }

void frmSale2::txtSr_LostFocus() { seriesLeft(); }

// ---- Lines of the slot -----------------------------------------------------------------------

namespace {

QString fixed2(double v) { return QString::number(v, 'f', 2); }

// A line's row of the list, keyed by its row key in the slot (also of return lines).
ListView::KeyedRow lineRow(const documents::BillLine& l, bool withId) {
    // The position of each text is relied on elsewhere: takeBack reads cells 0 to 10 by number,
    // and smsItems reads 0, 1 and 3. The batch stands twice, at 2 and at 11. Rate, discount and
    // total are written with two decimals, while the quantities go through numberText.
    QStringList cells = {l.iCode, l.iName, l.bhNo, documents::numberText(l.qty), documents::numberText(l.free),
                         fixed2(l.rate), fixed2(l.disc), fixed2(l.total), l.tax, QString::number(l.srNo), l.extra,
                         l.bhNo};
    if (withId) cells << QString::number(l.id) << l.lotNo;
    return {QVariant(l.id), std::move(cells)};
}

// Whether two lines make the same row of the list (numbers to the bit: -0 shows apart from 0).
bool sameRow(const documents::BillLine& a, const documents::BillLine& b) {
    auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    // Compares every field that lineRow writes. A field added to the row must be added here too,
    // or the list would go on showing the old text after that field alone had changed.
    return a.id == b.id && a.srNo == b.srNo && same(a.qty, b.qty) && same(a.free, b.free) && same(a.rate, b.rate) &&
           same(a.disc, b.disc) && same(a.total, b.total) && a.iCode == b.iCode && a.iName == b.iName &&
           a.bhNo == b.bhNo && a.tax == b.tax && a.extra == b.extra && a.lotNo == b.lotNo;
}

// Shows the slot's lines taken back; false when it holds none.
bool fillReturnList(ListView* list, const sales::SlotKey& key) {
    std::vector<ListView::KeyedRow> rows;
    for (const documents::BillLine& l : documents::slotBillLines(AccLib::gConn, key, documents::kReturnLine))
        rows.push_back(lineRow(l, false));
    // Shown also when there are no rows, so that lines taken back in a slot shown earlier do not
    // stay in the list.
    list->showRows(rows);
    return !rows.empty();
}

}  // namespace

// Reads the lines of the slot on the screen. The overload below takes lines already at hand, which
// lets cmdAdd_Click show its result without reading the whole slot again.
void frmSale2::LoadSaleLines() { LoadSaleLines(documents::slotBillLines(AccLib::gConn, slot(), documents::kSaleLine)); }

// Shows the lines, the total quantity and the totals. The row texts of the last showing are kept
// by line id in shownCells_, and a line that has not changed uses them again instead of being
// formatted anew.
void frmSale2::LoadSaleLines(std::vector<documents::BillLine> lines) {
    double totalQty = 0;
    std::reverse(lines.begin(), lines.end());  // newest first
    std::vector<ListView::KeyedRow> rows;
    rows.reserve(lines.size());
    QHash<qint64, std::pair<documents::BillLine, QStringList>> cells;
    cells.reserve(qsizetype(lines.size()));
    shownOrder_.clear();
    shownOrder_.reserve(lines.size());
    for (documents::BillLine& l : lines) {
        const auto known = shownCells_.constFind(l.id);
        // The id alone is not enough to use the kept texts, because an edited or merged line keeps
        // its id while its figures change. shownCells_ is still the cache of the last showing here
        // and must not be replaced before the loop ends.
        rows.push_back(known != shownCells_.cend() && sameRow(known->first, l) ? ListView::KeyedRow{QVariant(l.id), known->second}
                                                                                : lineRow(l, true));
        // Free pieces count as pieces: a line of 10 with 2 free adds 12 to the total quantity.
        totalQty += l.qty + l.free;
        shownOrder_.push_back(l.id);
        // The line is moved away last, after its quantities and its row have been taken. After the
        // loop only the size of the vector may be used, not the texts of its lines.
        cells.insert(l.id, {std::move(l), rows.back().texts});
    }
    // The whole cache is replaced, so lines removed from the slot or belonging to another slot
    // drop out of it.
    shownCells_ = std::move(cells);
    lv1->showRows(rows);  // only the line that changed is written
    // Written once, the quantity or nothing, rather than emptied first and written again.
    txtTotalQty->setText(lines.empty() ? QString() : documents::numberText(totalQty));
    // The return is totalled from the slot just read (only this screen writes it): a slot
    // without lines taken back is not read again for them.
    const bool returns = fillReturnList(LV2, slot());
    // A return that totals nothing applies the credit note, which totals the bill already.
    if (!sales::CalcReturnTotal(*this, returns)) CalcBillTotal();
}

// Lists the sale lines for a text message from the rows last shown, newest first, without reading
// the slot. textColumn picks the name (1) or the code (0), and cell 3 is the quantity. Two lines
// give " Soap : 2, Tea : 1,", with the leading space and the closing comma, and no lines give an
// empty text.
QString frmSale2::smsItems(int textColumn) const {
    QString out;
    for (const qint64 id : shownOrder_) {
        const auto shown = shownCells_.constFind(id);
        if (shown == shownCells_.cend()) continue;
        const QStringList& texts = shown->second;
        out.append(QLatin1Char(' ')).append(texts.value(textColumn)).append(QLatin1String(" : ")).append(texts.value(3))
            .append(QLatin1Char(','));
    }
    return out;
}

QString frmSale2::smsItemNames() const { return smsItems(1); }
QString frmSale2::smsItemCodes() const { return smsItems(0); }

void frmSale2::LoadReturnLines() { sales::CalcReturnTotal(*this, fillReturnList(LV2, slot())); }

// ---- The entry row -----------------------------------------------------------------------------

void frmSale2::ClearEntryFields() {
    // The row holds a new line again: a new item never overwrites the line taken back.
    clearEntryRow({txtICode, txtIName, txtBHNo, txtQty, txtRate, txtFree, txtDisc, txtTotal, txtExtra});
    // The id goes with the texts, so that no line of the slot stays tied to an emptied row.
    mLineId = 0;
    txtBatchFilter->clear();
}

documents::EntryRow frmSale2::entryRow() const { return entryRowOf(mTaxCode); }

// Gathers what the stock check must know besides the entry row: the other sale lines of the slot
// and, for a recalled bill, its number and series, under which its lines are already stored.
documents::StockContext frmSale2::stockContext() const {
    documents::StockContext ctx;
    if (recalled_) {
        ctx.savedBillNo = txtbillno->text();
        ctx.savedSeries = txtSr->text();
    }
    ctx.otherLines = documents::slotBillLines(AccLib::gConn, slot(), documents::kSaleLine);
    // The line taken back for change is not one of the others.
    if (mLineMode.toUpper() == QLatin1String("EDIT"))
        std::erase_if(ctx.otherLines, [this](const documents::BillLine& l) { return l.id == mLineId; });
    return ctx;
}

// Writes the entry row to the slot in one of three ways. A line taken back replaces itself, a new
// line whose key is already in the slot is merged into that line, and any other is added with the
// next serial number. The list and the totals are then renewed before the row is emptied for the
// next item.
void frmSale2::cmdAdd_Click() {
    const documents::EntryRow row = entryRow();
    documents::StockContext ctx = stockContext();
    const documents::PreparedLine p = documents::prepareLine(AccLib::gConn, row, mNegative, ctx);
    // A refused line leaves here before the transaction begins, so the slot and the entry row stay
    // as they were.
    if (!acceptLine(p, nullptr)) return;

    const sales::SlotKey key = slot();
    platform::Transaction written(AccLib::gConn);  // the line and the totals it changes: one commit
    documents::BillLine line = p.line;
    line.acType = mAcType;
    qint64 writtenId = 0;
    if (mLineMode.toUpper() == QLatin1String("EDIT")) {
        // The edited line keeps its id and serial number and so its place in the bill. No match is
        // looked for here, so an edit that makes two lines alike leaves them as two lines.
        line.id = mLineId;
        line.srNo = mLineSrNo;
        line.extra = p.extraTyped;
        parking::replaceLine(AccLib::gConn, key, parking::byId(line.id), documents::lineColumns(line));
        writtenId = line.id;
    } else {
        // The slot's sale lines are those the stock check read (a new line leaves none out), and
        // only this screen writes its counter's slot.
        std::vector<documents::BillLine> ofKind;
        if (line.recType != documents::kSaleLine) ofKind = documents::slotBillLines(AccLib::gConn, key, line.recType);
        std::optional<documents::BillLine> match;
        // Both choices are vectors of the same type, so the loop runs over the chosen one without
        // copying it. The match itself is copied, and the first one found wins. That copy matters
        // because ctx.otherLines is moved away further down.
        for (const documents::BillLine& l : line.recType == documents::kSaleLine ? ctx.otherLines : ofKind)
            if (documents::sameLineKey(l, line)) {
                match = l;
                break;
            }
        if (match) {
            // An edit and a merge take the remark as typed, whereas an added line keeps the one
            // prepareLine put into p.line.
            line.extra = p.extraTyped;
            const documents::BillLine merged = documents::mergedLine(*match, line);
            txtTotal->setText(documents::numberText(merged.total));
            parking::replaceLine(AccLib::gConn, key, parking::byId(merged.id), documents::lineColumns(merged));
            writtenId = merged.id;
        } else {
            // Serial numbers are counted for each kind of line, so sales and returns in one slot
            // are numbered apart.
            line.srNo = parking::nextSrNo(AccLib::gConn, key, line.recType);
            mLineSrNo = line.srNo;
            writtenId = parking::addLine(AccLib::gConn, key, documents::lineColumns(line));
        }
    }
    mLineMode = QStringLiteral("New");
    // The stock check read the slot's other sale lines: of a sale line only the written one is
    // read back for the list.
    if (line.recType == documents::kSaleLine)
        LoadSaleLines(
            documents::linesAfterWrite(AccLib::gConn, key, documents::kSaleLine, std::move(ctx.otherLines), writtenId));
    else
        LoadSaleLines();
    // The commit follows the reload, because the reload also runs the totals, and what these write
    // to the slot belongs to the same transaction as the line.
    written.commit();
    ClearEntryFields();
    txtICode->setFocus();
}

// Takes the selected line of a list back into the entry row.
static bool takeBack(frmSale2& f, ListView* list) {
    platform::ListItem item = list->selectedItem();
    // With nothing selected the first row is taken, which in the sale list is the newest line. An
    // empty list returns before the mode or any box is touched.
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
    // Kept so that txtIName_LostFocus can hand over the name the line came with, as takenBackName,
    // when the name box is left.
    f.mEntryItemName = item->text(1);
    // The batch's details come back with the line.
    for (const documents::BillLine& l : documents::slotBillLines(
             AccLib::gConn, f.slot(), list == f.LV2 ? documents::kReturnLine : documents::kSaleLine))
        if (l.id == f.mLineId) {
            // Colour, size, maker's details, expiry and the purchase net rate are not in the list,
            // so they come from the stored line. Without them the replaced line would be written
            // with whatever the item entered before had left in these members.
            f.mLotNo = l.lotNo;
            f.mSSize = l.sSize;
            f.mColour = l.colour;
            f.mMfg = l.mfg;
            f.mExpiry = l.exp;
            f.txtPNRate->setText(documents::numberText(l.netPRate));
        }
    // Qt gives no focus to a disabled box, so the code box is enabled first.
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
    platform::ListItem item = list->selectedItem();
    // Unlike cmdModify_Click, this does not fall back to the first row: a line is removed only
    // when it is selected.
    if (!item) return;
    parking::removeLine(AccLib::gConn, slot(), parking::byId(item->data(0, Qt::UserRole).toLongLong()));
    // The line just removed may be the one taken back into the entry row, so the row is emptied
    // with it.
    ClearEntryFields();
    LoadSaleLines();
}

// One list is seen at a time, and the same check box tells cmdModify_Click and cmdremove_Click
// which of the two they work on. The invoice search is offered for returns only.
void frmSale2::ChkReturn_Click() {
    const bool ret = ChkReturn->isChecked();
    Check1->setVisible(ret);
    LV2->setVisible(ret);
    lv1->setVisible(!ret);
}

void frmSale2::Check1_Click() { fmSalesReturn->setVisible(Check1->isChecked()); }

// ---- Item capture ------------------------------------------------------------------------------

void frmSale2::txtICode_LostFocus() {
    const auto setTax = [this](const QString& tax) { mTaxCode = tax; };
    sales::common::CodeLookup l;
    l.scaleLabel = [this, setTax](const QString& t) { return takeScaleLabel(t, setTax); };
    l.setTax = setTax;
    // The rate is the lot's first batch's, the line takes the first with stock when stock must be
    // there.
    l.lotsInStock = !ChkReturn->isChecked() && mNegative == 1;
    l.fillBatches = [this] { FillBatchList(); };
    l.fromLot = [this](const std::vector<documents::BatchRow>& lots, const std::vector<documents::BatchRow>& all) {
        FillLineFromLot(lots, all);
    };
    sales::common::itemCodeLeft(batchEntry(), l);
}

void frmSale2::txtIName_LostFocus() {
    sales::common::NameLookup l;
    l.remarkFrame = Extra_pt;
    l.takenBackName = mEntryItemName;
    l.setTax = [this](const QString& tax) { mTaxCode = tax; };
    l.fillBatches = [this] { FillBatchList(); };
    guardedAs([&] { sales::common::itemNameLeft(batchEntry(), l); },
              [](const QString& d) { MsgBox(QStringLiteral("Error:") + d); });
}

void frmSale2::txtIName_KeyDown(int keyCode) { itemNameKeyDown(keyCode); }

void frmSale2::ListofItem_Pick() { pickItem(); }

void frmSale2::txtFree_GotFocus() {
    showHint(St1, QStringLiteral("Enter Free Qty"));
    // The batch comes before the stock check: with several batches and none chosen, the list opens
    // and takes the focus. With one batch or none listed there is nothing to choose, and the entry
    // goes on.
    if (txtBHNo->currentText().trimmed().isEmpty() && lVBatch->count() > 1) {
        showBatchList();
        lVBatch->setFocus();
        return;
    }
    if (mNegative == 1 && freeBoxShortStock()) return;
    selectAllText(txtFree);
}

void frmSale2::FillBatchList() { fillBatchList(txtBatchFilter->text()); }

void frmSale2::showBatchList() { LVBATCHFRAME->show(); }

void frmSale2::hideBatchList() { LVBATCHFRAME->hide(); }

void frmSale2::lVBatch_Pick() { pickBatch(); }

void frmSale2::PriceFromBatch() {
    // Emptied before the lookup, so that an unknown batch does not leave the lot of the item
    // entered before.
    mLotNo.clear();
    const auto b = documents::batchOf(AccLib::gConn, txtICode->text(), txtBHNo->currentText(), false);
    if (!b) return;
    sales::common::takeBatchDetails(batchEntry(), *b);
    const auto priced = documents::rateByChoice(AccLib::gConn, txtBillingRate->currentText(), *b,
                                                documents::productByCode(AccLib::gConn, b->iCode));
    // A rate or tax code that the billing rate does not yield leaves the box or the code as it is,
    // rather than writing zero or nothing over it.
    if (priced.rate) txtRate->setText(documents::numberText(*priced.rate));
    if (priced.taxCode) mTaxCode = *priced.taxCode;
}

void frmSale2::PriceFromLot(const std::vector<documents::BatchRow>& lots) {
    if (lots.empty()) return;
    const auto priced = documents::rateByChoice(AccLib::gConn, txtBillingRate->currentText(), lots.front(),
                                                documents::productByCode(AccLib::gConn, lots.front().iCode));
    if (priced.rate) txtRate->setText(documents::numberText(*priced.rate));
    if (priced.taxCode) mTaxCode = *priced.taxCode;
}

void frmSale2::FillLineFromLot() {
    AccLib::gConn.ensureOpen();
    const auto all = documents::batchesOfLot(AccLib::gConn, txtICode->text(), false);
    // For a return, or when stock is not demanded, both arguments are the whole lot, and price and
    // batch then come from the same first batch.
    FillLineFromLot(!ChkReturn->isChecked() && mNegative == 1 ? documents::withStock(all) : all, all);
}

void frmSale2::FillLineFromLot(const std::vector<documents::BatchRow>& lots,
                               const std::vector<documents::BatchRow>& allOfLot) {
    mLotNo.clear();
    if (lots.empty()) return;
    // The price comes from the whole lot and the batch from the filtered list. If batch A has no
    // stock and B has 5, the rate is worked out from A while the line takes B. When no batch is
    // left after the filter, the method has already returned and the rate is untouched.
    PriceFromLot(allOfLot);
    const sales::common::BatchEntry e = batchEntry();
    sales::common::takeLotBatch(e, lots.front());
    sales::common::finishBatchLine(e, lots.front().iCode);
}

// ---- Recall, edit and delete --------------------------------------------------------------------

void frmSale2::backToNewBill() {
    // A number that finds no bill leaves a new bill: nothing of the earlier one stays.
    mBillMode = QStringLiteral("NEW");
    mRsBill.reset();
    // Comes before the account boxes are written below, for the same reason as in Form_Load: the
    // option's click changes them.
    OpCash->setChecked(true);
    FCard->hide();
    txtAcName->clear();
    txtAcNo->setText(QStringLiteral("CSALE"));
    // The cash box last: emptying the card, credit and voucher boxes makes it follow the bill
    // amount still shown, the recalled bill's.
    platform::ClearEntryFields({txtMobile, txtCustomerName, txtAdd1, txtAdd2, txtEmail, txtCity, txtArea, txtadd3,
                                txtCDisc, txtOpPoint, txtCardAmt, txtCreditAmt, txtVoucher, txtCashAmt, txtRecAmt,
                                txtReturnAmt, txtDiscRate, txtDiscAmt, txtRemark, txtByCreditNoteno});
    txtLoyaltyID->clear();
}

// Answers each change of the bill number. A stored bill fills the header and gets a working copy
// of its lines, while a number without a bill returns an earlier recalled one to a new bill.
// Either way the lines of the slot that now applies are shown.
void frmSale2::ReadSale() {
    Connection& c = AccLib::gConn;
    c.ensureOpen();
    const sales::SlotKey copy{AccLib::counterName(), sales::kRecalledSlot};
    // Another number drops the working copy of the bill recalled before; the bill stays stored.
    const bool wasRecalled = recalled_;
    if (recalled_) parking::emptySlot(c, copy);
    recalled_ = false;
    // A bill is found by number and series together, so the same number in another series is
    // another bill.
    const auto h = sales::readSaleHeader(c, txtbillno->text(), txtSr->text());
    if (h) {
        // The payment option first: its click sets or empties the account boxes, which the
        // bill's own account then fills.
        const QString pay = h->text(QStringLiteral("Pamt_Type"));
        // A payment type other than these three changes no option.
        if (pay == QLatin1String("Cash")) OpCash->setChecked(true);
        else if (pay == QLatin1String("Credit")) OpCredit->setChecked(true);
        else if (pay == QLatin1String("CreditCard")) OpCreditCard->setChecked(true);
        showRecalledHeader(*h);
        txtRemark->setText(h->text(QStringLiteral("REMARK")));
        setFieldText(txtPAcNo, h->text(QStringLiteral("VACNO")));
        mBillMode = QStringLiteral("EDIT");
        mRsBill = h;
        // Changes work on a copy of the bill's lines in slot "B"; the bill changes only by its save.
        parking::copyIntoSlot(c, copy, QStringLiteral("SLD"), {{"BillNo", txtbillno->text()}, {"Sr", txtSr->text()}},
                              {documents::kSaleLine, documents::kReturnLine});
        // Set only once the copy is complete. Were it set earlier, slot() would name the recalled
        // slot while its lines were still missing, and a failed copy would leave the screen on it.
        recalled_ = true;
        // With a payment kind stored, the walk-in customer is looked up again (after the copy, so
        // that a customer's discount totals the working copy, never the stored lines).
        if (!h->value(QStringLiteral("Pamt_Type")).isNull()) quietly([this] { sales::txtMobile_LostFocus(*this); });
    } else if (wasRecalled || mBillMode == QLatin1String("EDIT")) {
        // Reached only when a recalled bill has to be cleared away. On a bill that is already new,
        // a changed number leaves the customer and the amounts entered so far in place.
        backToNewBill();
    }
    LoadSaleLines();
}

// Shows the slot whose number has been entered. recalled_ is dropped before the reload, since
// slot() would otherwise go on naming the recalled slot and the new counter text would have no
// effect.
void frmSale2::txtCounter_Change() {
    // A step to a slot leaves the recalled bill as stored.
    if (recalled_) {
        parking::emptySlot(AccLib::gConn, {AccLib::counterName(), sales::kRecalledSlot});
        recalled_ = false;
        backToNewBill();
    }
    LoadSaleLines();
}

void frmSale2::cmdEdit_Click() { editBill(); }

void frmSale2::cmdDelete_Click() {
    // A bill not saved yet: its number is provisional; only this counter's lines go.
    deleteBill(recalled_, [this] {
        // recalled_ is read again when this step runs. For a recalled bill the step does nothing.
        if (!recalled_) parking::emptySlot(AccLib::gConn, slot());
    });
}

// Tells keepOpen whether lines would be left unsaved: 0 for none and 1 for some. Lines of a bill
// not recalled always count as unsaved and stay in their slot.
bool frmSale2::Form_QueryUnload() {
    return keepOpen(
        [this] {
            if (!parking::hasLines(AccLib::gConn, slot(), {documents::kSaleLine})) return 0;
            // A recalled bill left as it is stored has nothing to save: it closes, and its working
            // copy goes with it. The net and tax figures the totals write again do not count.
            if (recalled_ &&
                parking::sameAsStored(AccLib::gConn, slot(), QStringLiteral("SLD"),
                                      {{"BillNo", txtbillno->text()}, {"Sr", txtSr->text()}},
                                      {documents::kSaleLine, documents::kReturnLine}, documents::writtenLineColumns())) {
                // Emptied only after the comparison has found the copy equal to the stored bill,
                // so no change is lost with it. A failure here does not stop the window from
                // closing.
                quietly([this] { parking::emptySlot(AccLib::gConn, slot()); });
                return 0;
            }
            return 1;
        },
        QString());
}

// ---- Sales-return search ------------------------------------------------------------------------

void frmSale2::LoadSaledetails() {
    // Captions and widths of the search grid in column order. Command3_Click reads the cells by
    // these positions, so a column moved here must be moved there. A width of -1 means that none
    // is set for that column.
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
    const documents::SoldLineSearch by = OpbyMobile->isChecked() ? documents::SoldLineSearch::ByMobile
                                     : OpbyBill->isChecked() ? documents::SoldLineSearch::ByBill
                                                             : documents::SoldLineSearch::ByItem;
    const auto lines = documents::soldLines(AccLib::gConn, by, txtSearch->text());
    double qty = 0, amount = 0;
    int row = 1;
    for (const documents::SoldLine& l : lines) {
        MSGRID->setRows(row + 1);
        const QStringList cells = {QString(), l.billNo, l.date, l.barcode, l.iCode, l.iName, l.bhNo, l.colour, l.sSize,
                                   l.customer, l.mobile, l.email, documents::numberText(l.qty),
                                   documents::numberText(l.free), fixed2(l.rate), documents::numberText(l.disc),
                                   documents::numberText(l.billDisc), fixed2(l.total)};
        for (int c = 0; c < cells.size(); ++c) MSGRID->setTextMatrix(row, c, cells[c]);
        qty += l.qty;
        // Adds the amounts as shown, so that the total agrees with the column. Two lines of 10.004
        // show 10.00 each and total 20.00, where the unrounded sum of 20.008 would show 20.01.
        amount += documents::leadingNumber(fixed2(l.total));
        ++row;
    }
    ++row;  // one empty row before the totals
    // Three lines fill rows 1 to 3, row 4 stays empty and the totals stand in row 5, which makes
    // six rows. Without a result row 1 is empty and row 2 holds zero totals.
    MSGRID->setRows(row + 1);
    MSGRID->setTextMatrix(row, 3, QStringLiteral("Total"));
    MSGRID->setTextMatrix(row, 12, documents::numberText(qty));
    MSGRID->setTextMatrix(row, 17, fixed2(amount));
}

// Enters the chosen sold line through the entry row and cmdAdd_Click, so that it passes the same
// checks and the same merging as a typed line.
void frmSale2::Command3_Click() {
    const int row = MSGRID->Row();
    // The captions, the empty row and the totals row enter nothing.
    if (row < 1 || row >= MSGRID->Rows() || MSGRID->TextMatrix(row, 4).trimmed().isEmpty()) return;
    auto cell = [this, row](int c) { return MSGRID->TextMatrix(row, c); };
    const QString barcode = cell(3).trimmed();
    txtICode->setText(cell(4));
    txtIName->setText(cell(5));
    // The name lookup runs before the batch, quantity and rate are written. Whatever it puts into
    // the row is then replaced by the figures of the sale, and the batch list it may have opened
    // is hidden again.
    txtIName_LostFocus();
    hideList(LVBATCHFRAME);
    txtBHNo->setEditText(cell(6));
    // The sold batch, barcode or not, with the sold quantity and rate.
    if (const auto b = documents::batchOf(AccLib::gConn, cell(4), cell(6), false)) {
        mLotNo = b->lotNo;
        mExpiry = b->exp;
        mMfg = b->mfg;
        txtPNRate->setText(documents::numberText(b->nRate));
    } else if (!barcode.isEmpty()) {
        mLotNo = barcode;
    }
    mColour = cell(7);
    mSSize = cell(8);
    txtQty->setText(cell(12));
    txtFree->setText(cell(13));
    txtRate->setText(documents::numberText(documents::leadingNumber(cell(14))));
    // The line's own discount and the bill's discount are added as plain percentages: 5 and 10
    // enter as 15.
    txtDisc->setText(documents::numberText(documents::leadingNumber(cell(15)) + documents::leadingNumber(cell(16))));
    cmdAdd_Click();
    Check1->setChecked(false);
    Check1_Click();
}

// ---- Print: save, then print only the bill that save stored ------------------------------------

void frmSale2::cmdBillPrint_Click() {
    const QString saved = saveForPrint();
    if (!saved.isEmpty()) printSavedBill(saved, false);  // a refused save prints nothing
}

void frmSale2::cmdSavePrint_Click() {
    const QString saved = saveForPrint();
    if (!saved.isEmpty()) printSavedBill(saved, true);
}

void frmSale2::cmdScreenPrint_Click() { cmdSavePrint_Click(); }

// ---- Not yet wired (the totals, the scheme, the save and the print pieces fill these in) -------

void frmSale2::CalcBillTotal() { sales::CalcBillTotal(*this); }
void frmSale2::CalcReturnTotal() { sales::CalcReturnTotal(*this); }
void frmSale2::txtByCreditNoteno_LostFocus() { sales::txtByCreditNoteno_LostFocus(*this); }
void frmSale2::Scheme() { sales::Scheme(*this); }
void frmSale2::cmdRefresh_Click() { sales::refreshSale2(*this); }
// cmdNew carries the caption "&Save F5": its click stores the bill, and the toolbar's save comes
// here through cmdSave_Click.
void frmSale2::cmdNew_Click() { sales::saveSale2(*this); }
void frmSale2::cmdSave_Click() { cmdNew_Click(); }


void frmSale2::printSavedBill(const QString& billNo, bool toScreen) {
    // The flag picks the bill layout for the screen or for the printer. The number comes from the
    // save and not from txtbillno, which may already show another bill by then.
    printStoredBill(billNo, toScreen ? printing::members::kSale2Screen : printing::members::kSale2Printer, false,
                    txtl->text());
}

QWidget* frmSale2::accountList() const { return ListofCustomer; }
