/*
 * Runs a sale order entry window: the constructor builds the controls and their key handling, and
 * bindFrame hands the document's steps to frame_ as callbacks. Order lines do not live in the
 * window but are parked in the database under a slot made of the counter's name and a box number;
 * lv1 and the totals are read back from there after a change. A change in the number box recalls a
 * stored order into a box of its own, and mRecalled decides which box slot() names, so the order
 * in which that flag, the slot box and the number box are written matters throughout. Saving
 * copies the boxes into an order::Document and lets the order module accept or refuse it. Both
 * saving and deleting end in a refresh that rereads the settings and takes a new number.
 */
#include "sales/frmSaleOrder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>

#include "admin/computerseries.h"
#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/parking.h"
#include "documents/envelope.h"
#include "documents/lines.h"
#include "masters/lists.h"
#include "platform/behaviours.h"
#include "printing/bills/dispatch.h"
#include "printing/reports.h"
#include "printing/staging/staging.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/refusals.h"
#include "platform/rows.h"
#include "platform/widgets.h"
#include "picker/frmViewer.h"
#include "documents/lookups.h"
#include "masters/picklists.h"
#include "sales/credit.h"
#include "sales/customers.h"
#include "sales/recall.h"
#include "sales/saleorder.h"
#include "sales/salescreen.h"
#include "sales/screen.h"

using namespace platform;
namespace order = sales::order;

namespace msg {
const QString title = kAppTitle;
const QString invalidOrderRef = QStringLiteral("INVALID P.O. NO.!!");
const QString invalidStore = QStringLiteral("INVALID ASSIGN TO.!!");
const QString invalidSchedule = QStringLiteral("INVALID DELIVERY SCHEDULE !!");
const QString invalidCustomer = QStringLiteral("Invalid Customer !!");
const QString invalidDate = QStringLiteral("Invalid Date !!");
// Only the beginning of the message: saveOrder appends "Balance  : " and the detail that came back
// with the refusal.
const QString creditShort = QStringLiteral("Bill Can't Accept !! Your Credit Balance Only  ");
const QString noRecords = QStringLiteral("No Records For Save !! ");
const QString invalidMobile = QStringLiteral("Invalid Mobile No ");
const QString invalidItem = QStringLiteral("Invalid Item Code !!");
const QString invalidQty = QStringLiteral("Invalid Qty !!");
const QString zeroRate = QStringLiteral("Zero Rate !!");
const QString removeLine = QStringLiteral("Do you want to delete this entry ?");
const QString orderGone = QStringLiteral("This order was deleted at another counter; nothing was saved !!");
const QString lineGone = QStringLiteral("This line is no longer on the order !!");
inline QString savedAs(const QString& no) { return QStringLiteral("Saved as Order No ") + no + QStringLiteral(" !!"); }
inline QString deleteQuestion(const QString& no) {
    return QStringLiteral("Are you sure to delete    ") + QChar(13) + QStringLiteral("This Entry  &") + no;
}
}  // namespace msg

namespace {

// The new control belongs to its parent, and Qt deletes it with the parent, so the member pointers
// filled from here are never deleted by hand.
template <class W>
W* make(QWidget* parent) { return new W(parent); }
// Text for the number cells of lv1. Taking a line back reads these same cells through ReadNumber,
// so a change of the pattern must stay readable for it.
QString twoDecimals(double v) { return AccLib::FormatNumber(v, QStringLiteral("#0.00")); }

// The line list: its captions and widths (twips), and which columns are right-aligned.
struct Column {
    const char* caption;
    int width;
};
// The order is a contract with two places in bindFrame: fillList writes the cells by position and
// takeBack reads them by number. Counted from 0, the batch number stands in column 2 and again in
// 11, the row key in 9 and the remark in 12; the last column is left empty. A column put in the
// middle shifts the numbers in takeBack and kIdColumn as well.
constexpr Column kLineColumns[] = {{"Code", 2540},  {"Name", 5292},  {"BHNo", 1764},   {"Qty", 1764},    {"Free", 1764},
                                   {"Rate", 1940},  {"Disc", 1411},  {"Total", 2540},  {"Tax", 1764},    {"Srno", 1411},
                                   {"Extra1", 2540}, {"BhNo", 2540}, {"Remark", 2540}, {"", 2540}};
// The cell under the caption "Srno" holds the ID of the parked line, not a running number.
// Removal, take-back and lineOfRow turn it back into the key, so it has to stay a plain integer
// text.
constexpr int kIdColumn = 9;

}  // namespace

// Controls come first, then their places, then the handlers, because both later steps use the
// pointers made before. Qt's default tab order is the order of creation, and Form_KeyDown moves by
// tab order, so moving a creation line can also move where Enter goes. The lists and start values
// are filled later, in Form_Load.
frmSaleOrder::frmSaleOrder() : Form(QString::fromLatin1(kName)) {
    // Has to come first: Frame2 is the parent of nearly every control made below.
    sales::common::startScreen(*this, Frame2, {"Sale Order Entry", true});
    // The order's header, customer and order panels need more room than a bill's.
    setTwipsSize(14200, 8200);
    for (QLineEdit** e : {&txtbillno, &txtSr, &txtCounter, &txtUserName, &txtLogTime, &txtAcNo, &txtAcName, &txtPONO,
                          &txtRemark, &txtICode})
        *e = make<QLineEdit>(Frame2);
    cmdPerv = new QPushButton(QStringLiteral("<"), Frame2);
    cmdNExt = new QPushButton(QStringLiteral(">"), Frame2);
    txtUserName->setEnabled(false);
    txtLogTime->setEnabled(false);
    for (MaskedBox** b : {&aVdate, &txtPODATE, &txtDDate}) {
        *b = make<MaskedBox>(Frame2);
        (*b)->setMask(QStringLiteral("##/##/####"));
    }
    // Editable, so text outside the list is accepted too: the save reads currentText, and a
    // recalled order puts its stored text in with setEditText even if the list no longer offers
    // it.
    for (QComboBox** c : {&txtPOBy, &txtTime, &txtBranch, &txtSMan}) {
        *c = make<QComboBox>(Frame2);
        (*c)->setEditable(true);
    }
    txtPOBy->addItems({QStringLiteral("Online"), QStringLiteral("Phone"), QStringLiteral("Counter")});
    ChkSMS = new QCheckBox(QStringLiteral("SMS"), Frame2);
    ChkSMSVender = new QCheckBox(QStringLiteral("SMS Assign to"), Frame2);
    // The three tender buttons share this frame as their parent, which makes Qt treat them as one
    // exclusive group: checking one unchecks the other two. Another radio button placed in this
    // frame would join the group.
    Picture1 = make<QFrame>(Frame2);
    OpCash = new QRadioButton(QStringLiteral("Cash"), Picture1);
    OpCredit = new QRadioButton(QStringLiteral("Credit"), Picture1);
    OpCreditCard = new QRadioButton(QStringLiteral("Credit Card"), Picture1);
    ListofCustomer = make<PickList>(Frame2);
    ListofCustomer->hide();
    FCard = new QGroupBox(QStringLiteral("Credit Card/Debit Card Detail"), Frame2);
    for (QLineEdit** e : {&txtCardNo, &txtCardExpiry, &txtBank}) *e = make<QLineEdit>(FCard);
    FCard->hide();
    PT1 = make<QFrame>(Frame2);
    for (QLineEdit** e : {&txtCustomerName, &txtMobile, &txtEmail, &txtAdd1, &txtAdd2, &txtadd3, &txtArea, &txtCity, &txtPIN})
        *e = make<QLineEdit>(PT1);
    LVCustomer = make<ListView>(Frame2);
    for (auto [caption, width] : {std::pair{"Mobile", 1500}, std::pair{"Customer", 2500}, std::pair{"email", 2500},
                                  std::pair{"Address", 2500}})
        LVCustomer->addColumn(QString::fromLatin1(caption), width);
    LVCustomer->hide();
    Pt2 = make<QFrame>(Frame2);
    txtIName = make<QLineEdit>(Pt2);
    txtBHNo = make<QLineEdit>(Pt2);
    txtIremark = make<QLineEdit>(Pt2);
    for (MaskedBox** b : {&txtQty, &txtFree, &txtRate, &txtDisc, &txtTotal}) *b = make<MaskedBox>(Pt2);
    // The MRP is shown for the operator to quote; the order writes no MRP, so it is not typed into.
    txtMRP = make<QLineEdit>(Pt2);
    txtMRP->setReadOnly(true);
    txtMRP->setFocusPolicy(Qt::NoFocus);
    cmdAdd = new QPushButton(QStringLiteral("&Add"), Pt2);
    aExtra = make<QLabel>(Pt2);
    Extra_pt = make<QFrame>(Frame2);
    Extra_pt->setFrameShape(QFrame::StyledPanel);
    txtExtra = make<QLineEdit>(Extra_pt);
    Extra_pt->hide();
    txtBillingRate = sales::common::makeRateChoice(Frame2);
    ListofItem = make<ListView>(Frame2);
    ListofItem->hide();
    lVBatch = make<ListView>(Frame2);
    lVBatch->hide();
    lv1 = make<ListView>(Frame2);
    for (const Column& c : kLineColumns) lv1->addColumn(QString::fromLatin1(c.caption), c.width);
    Frame3 = make<QGroupBox>(Frame2);
    for (MaskedBox** b : {&txtSAmt, &txtDiscRate, &txtDiscAmt, &txtTaxAmt, &txtAddCharge, &txtRecAmt, &txtDiscRs, &txtBamt})
        *b = make<MaskedBox>(Frame3);
    QFont big = txtBamt->font();
    big.setPointSize(28);
    txtBamt->setFont(big);
    txtTotalQty = make<QLabel>(Frame3);
    txtRefund = make<QLabel>(Frame3);
    // The net purchase rate is the shop's cost: kept for the lines, never shown to the customer.
    for (MaskedBox** b : {&txtINCDiscount, &txtReturnAmt, &txtNRate, &txtPNRate}) {
        *b = make<MaskedBox>(Frame2);
        (*b)->hide();
    }
    // Go by the captions, not the member names: cmdNew is the Save button, cmdEdit opens the list
    // of stored orders, and cmdModify takes the selected line back for change.
    for (auto [b, text] : {std::pair{&cmdNew, "&Save"}, std::pair{&cmdEdit, "&List of Orders"}, std::pair{&cmdDelete, "&Delete"},
                           std::pair{&cmdRefresh, "Re&fresh"}, std::pair{&cmdLogOff, "E&xit"}, std::pair{&cmdModify, "&Modify"},
                           std::pair{&cmdremove, "&Remove"}, std::pair{&cmdSavePrint, "&Print"}})
        *b = new QPushButton(QString::fromLatin1(text), Frame2);
    St1 = new StatusBar(1, this);
    cmdSchedule = new QPushButton(QStringLiteral("Add Schedule"), Frame2);
    // A child of the window and not of Frame2, so that raise() can lift it above Frame2 with
    // everything in it; raise() only reorders children of the same parent.
    Frame1 = new QGroupBox(QStringLiteral("Delivery Schedule"), this);
    txtSchedule = make<QLineEdit>(Frame1);
    txtINDEX = make<QLineEdit>(Frame1);
    txtID = make<QLabel>(Frame1);
    MSGrid1 = new FlexGrid(Frame1);
    for (auto [b, text] : {std::pair{&Command1, "Save"}, std::pair{&Command2, "Edit"}, std::pair{&Command3, "Delete"},
                           std::pair{&Command4, "Close"}})
        *b = new QPushButton(QString::fromLatin1(text), Frame1);

    // The captions that act when clicked: "Disc%" moves to the percent, "Assign to:" and "Area:"
    // show or hide the customer list.
    QLabel* Label16 = cap(Frame3, "Disc%");
    QLabel* Label17 = cap(Frame2, "Assign to:");
    QLabel* Label26 = cap(PT1, "Area:");
    // Each entry is a control with left, top, width and height in twips, counted from its own
    // parent. At 96 dots per inch 15 twips make a pixel, so a box 315 high is 21 pixels. The cap()
    // calls create their labels while the table is being built. Neighbours fit closely: FCard ends
    // at 440 + 450 = 890 and PT1 starts at 900, so a taller card frame would run into the customer
    // panel.
    applyPlaces({
        {Frame2, 60, 60, 14000, 7600},
        {cap(Frame2, "Order No"), 120, 150, 900, 285}, {txtSr, 1040, 120, 500, 315}, {txtbillno, 1560, 120, 1500, 315},
        {cap(Frame2, "Date"), 3200, 150, 450, 285},    {aVdate, 3660, 120, 1200, 315},
        {cap(Frame2, "Slot"), 5000, 150, 450, 285},    {cmdPerv, 5460, 120, 315, 315}, {txtCounter, 5790, 120, 400, 315},
        {cmdNExt, 6200, 120, 315, 315},
        {cap(Frame2, "User"), 6700, 150, 500, 285},    {txtUserName, 7220, 120, 1500, 315}, {txtLogTime, 8740, 120, 1500, 315},
        {cap(Frame2, "Account:*"), 120, 540, 900, 285}, {txtAcNo, 1040, 510, 900, 315}, {txtAcName, 1960, 510, 3000, 315},
        {Picture1, 5000, 480, 3400, 380},              {OpCash, 60, 60, 800, 285}, {OpCredit, 900, 60, 900, 285},
        {OpCreditCard, 1850, 60, 1400, 285},
        {ListofCustomer, 1960, 875, 3000, 1900},
        {FCard, 8450, 440, 5450, 450},
        {cap(FCard, "Card No."), 60, 190, 700, 240},   {txtCardNo, 760, 160, 1800, 270},
        {cap(FCard, "Exp"), 2600, 190, 350, 240},      {txtCardExpiry, 2960, 160, 800, 270},
        {cap(FCard, "Bank"), 3800, 190, 450, 240},     {txtBank, 4260, 160, 1100, 270},
        {cap(Frame2, "Rate by:"), 10400, 150, 800, 285}, {txtBillingRate, 11220, 120, 1500, 315},
        {PT1, 120, 900, 13700, 760},
        {cap(PT1, "Customer"), 30, 60, 800, 285},      {txtCustomerName, 840, 30, 2400, 315},
        {cap(PT1, "Mobile"), 3300, 60, 600, 285},      {txtMobile, 3920, 30, 1400, 315},
        {cap(PT1, "Email"), 5400, 60, 600, 285},       {txtEmail, 6020, 30, 2200, 315},
        {cap(PT1, "Address"), 8300, 60, 700, 285},     {txtAdd1, 9020, 30, 2300, 315}, {txtAdd2, 11340, 30, 2300, 315},
        {txtadd3, 840, 400, 2400, 315},                {Label26, 3300, 430, 600, 285}, {txtArea, 3920, 400, 1400, 315},
        {cap(PT1, "City"), 5400, 430, 600, 285},       {txtCity, 6020, 400, 2200, 315},
        {cap(PT1, "PIN"), 8300, 430, 700, 285},        {txtPIN, 9020, 400, 1200, 315},
        {cap(Frame2, "P.O. No"), 120, 1730, 800, 285}, {txtPONO, 940, 1700, 1500, 315}, {txtPODATE, 2460, 1700, 1200, 315},
        {cap(Frame2, "Order by"), 3800, 1730, 800, 285}, {txtPOBy, 4620, 1700, 1300, 315},
        {cap(Frame2, "Ship date"), 6000, 1730, 900, 285}, {txtDDate, 6920, 1700, 1200, 315},
        {cap(Frame2, "Schedule"), 8200, 1730, 900, 285}, {txtTime, 9120, 1700, 1500, 315},
        {Label17, 10700, 1730, 900, 285}, {txtBranch, 11620, 1700, 1300, 315},
        {cap(Frame2, "Salesman"), 120, 2110, 900, 285}, {txtSMan, 1040, 2080, 1800, 315},
        {cap(Frame2, "Remark"), 3000, 2110, 700, 285}, {txtRemark, 3720, 2080, 5000, 315},
        {ChkSMS, 8900, 2080, 900, 315},                {ChkSMSVender, 9900, 2080, 1800, 315},
        {cap(Frame2, "ICode/BarCode"), 120, 2470, 1500, 240}, {txtICode, 120, 2710, 1500, 330},
        {Pt2, 1650, 2440, 12200, 650},
        {cap(Pt2, "Item Name"), 0, 30, 1200, 240},     {txtIName, 0, 270, 3100, 330}, {txtBHNo, 3130, 270, 1100, 330},
        {cap(Pt2, "Qty"), 4260, 30, 600, 240},         {txtQty, 4260, 270, 700, 330},
        {cap(Pt2, "Free"), 4990, 30, 600, 240},        {txtFree, 4990, 270, 600, 330},
        {cap(Pt2, "Rate"), 5620, 30, 600, 240},        {txtRate, 5620, 270, 900, 330},
        {cap(Pt2, "MRP"), 6550, 30, 600, 240},         {txtMRP, 6550, 270, 800, 330},
        {cap(Pt2, "Disc%"), 7380, 30, 650, 240},       {txtDisc, 7380, 270, 650, 330},
        {cap(Pt2, "Total"), 8060, 30, 600, 240},       {txtTotal, 8060, 270, 1000, 330},
        {cap(Pt2, "Remark"), 9090, 30, 800, 240},      {txtIremark, 9090, 270, 1580, 330},
        {cmdAdd, 10700, 270, 900, 330},               {aExtra, 11650, 270, 500, 330},
        {Extra_pt, 1650, 3090, 4500, 600},            {txtExtra, 60, 120, 4380, 330},
        {lv1, 120, 3150, 13700, 2300},
        {LVCustomer, 1040, 1230, 9000, 2000},
        {ListofItem, 1650, 3090, 10000, 2300},
        {lVBatch, 1650, 3090, 10000, 2300},
        {Frame3, 120, 5500, 13700, 1000},
        {cap(Frame3, "Sub Total"), 60, 150, 900, 285}, {txtSAmt, 1000, 120, 1200, 315},
        {Label16, 2300, 150, 600, 285},   {txtDiscRate, 2920, 120, 600, 315}, {txtDiscAmt, 3550, 120, 1100, 315},
        {cap(Frame3, "Tax Amt"), 4750, 150, 800, 285}, {txtTaxAmt, 5570, 120, 1000, 315},
        {cap(Frame3, "Add Amt"), 6650, 150, 800, 285}, {txtAddCharge, 7470, 120, 1000, 315},
        {cap(Frame3, "Rec Amt"), 60, 560, 900, 285},   {txtRecAmt, 1000, 530, 1200, 315},
        {txtTotalQty, 2300, 560, 1500, 285},
        {cap(Frame3, "Change of."), 4750, 560, 900, 285}, {txtRefund, 5670, 560, 1500, 285},
        {cap(Frame3, "Disc Rs"), 7250, 560, 700, 285}, {txtDiscRs, 7970, 530, 900, 315},
        {txtBamt, 9000, 120, 4500, 800},
        {cmdRefresh, 120, 6600, 1500, 420}, {cmdDelete, 1700, 6600, 1500, 420}, {cmdEdit, 3280, 6600, 1700, 420},
        {cmdNew, 5060, 6600, 1500, 420},    {cmdModify, 6640, 6600, 1500, 420}, {cmdremove, 8220, 6600, 1500, 420},
        {cmdLogOff, 9800, 6600, 1500, 420}, {cmdSavePrint, 11380, 6600, 1500, 420},
        {St1, 0, 7700, 14100, 420},
        {cmdSchedule, 11700, 2080, 1400, 315},
        {Frame1, 4000, 2400, 4200, 3300},
        {cap(Frame1, "Schedule:"), 120, 330, 900, 285}, {txtSchedule, 1050, 300, 2000, 315},
        {cap(Frame1, "Index:"), 120, 700, 900, 285},    {txtINDEX, 1050, 670, 800, 315}, {txtID, 2000, 700, 800, 285},
        {MSGrid1, 120, 1100, 3900, 1600},
        {Command1, 120, 2800, 900, 360}, {Command2, 1080, 2800, 900, 360}, {Command3, 2040, 2800, 900, 360},
        {Command4, 3000, 2800, 900, 360},
    });
    Frame1->hide();
    onClickOf(Label16, [this] { txtDiscRate->setFocus(); });
    for (QLabel* l : {Label17, Label26})
        onClickOf(l, [this] {
            if (isShown(LVCustomer)) hideList(LVCustomer);
            else showList(LVCustomer);
        });
    // The number box: Enter to the date, F8 into the series, Esc to Refresh; the date on to the
    // account.
    onKeyDown(txtbillno, [this](int key, int) {
        if (key == vbKeyReturn) {
            aVdate->setFocus();
        } else if (key == vbKeyF8) {
            // Enabled before the focus is set, since Qt gives no focus to a disabled box.
            txtSr->setEnabled(true);
            txtSr->setFocus();
        } else if (key == vbKeyEscape) {
            cmdRefresh->setFocus();
        }
    });
    EnterToNext(aVdate, txtAcName, EscAction::focus(cmdRefresh));
    onClick(cmdSchedule, [this] {
        Frame1->show();
        Frame1->raise();
    });
    onClick(Command4, [this] { Frame1->hide(); });
    onClick(Command1, [this] { saveSchedule(); });
    onClick(Command2, [this] { takeSchedule(); });
    onClick(Command3, [this] { deleteSchedule(); });
    onDblClick(MSGrid1, [this] { takeSchedule(); });
    // The sale screens' menu; "New Add" does nothing here. The right button on the form or the line
    // list opens it.
    const sales::common::MenuEntries menu = sales::common::makeMenu(this);
    // The menu's actions are kept in members. Both save entries lead to cmdNew_Click, the same
    // path as the Save button, so no way of saving bypasses the frame's steps.
    Menu = menu.popup;
    cmdBillPrint = menu.billPrint;
    cmdScreenPrint = menu.screenPrint;
    cmdave = menu.save5;
    cmdNewAdd = menu.newAdd;
    cmdDiscount = menu.discount;
    cmdCustomerDetail = menu.customerDetail;
    cmdSave = menu.save;
    connect(cmdBillPrint, &QAction::triggered, this, [this] { cmdBillPrint_Click(); });
    connect(cmdScreenPrint, &QAction::triggered, this, [this] { cmdScreenPrint_Click(); });
    for (QAction* a : {cmdave, cmdSave}) connect(a, &QAction::triggered, this, [this] { cmdNew_Click(); });
    connect(cmdDiscount, &QAction::triggered, this, [this] { txtDiscRate->setFocus(); });
    connect(cmdCustomerDetail, &QAction::triggered, this, [this] { txtMobile->setFocus(); });
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(lv1)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        // The signal gives the point in the coordinates of the widget clicked, while popup() wants
        // screen coordinates, hence mapToGlobal on that same widget. w is captured by value
        // because the loop variable is gone by the time the menu is asked for.
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& at) { Menu->popup(w->mapToGlobal(at)); });
    }
    // Placed after the controls are made, because bindFrame copies their pointers at once.
    bindFrame();
    onClick(cmdLogOff, [this] { cmdLogOff_Click(); });
    onClick(cmdEdit, [this] { guarded([this] { cmdEdit_Click(); }); });
    onClick(cmdModify, [this] { lv1_DblClick(); });
    onDblClick(lv1, [this] { lv1_DblClick(); });
    SelectAllOnFocus({txtSr, txtRecAmt, aVdate, txtQty, txtFree, txtRate, txtDiscRate, txtDiscAmt, txtAddCharge});
    // Enter moves on through the header while the form previews keys; the account, the mobile and
    // the entry row take Enter themselves until the e-mail or the order type is entered (or a save ends).
    for (QWidget* w : std::initializer_list<QWidget*>{txtAcName, txtMobile, txtICode, txtIName, txtQty, txtRate, txtDisc})
        onGotFocus(w, [this] { setKeyPreview(false); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtEmail, txtPOBy}) onGotFocus(w, [this] { setKeyPreview(true); });
    // The account: picked by name from the list of every account, or typed by number.
    sales::common::AccountBoxes acc;
    // The helper gets the boxes and the steps that differ for an order: after a pick the entry
    // goes on to the order type, a chosen entry is taken by ListofCustomer_DblClick, and an
    // account that was found passes through accountFound, which fills in the contact boxes. Typing
    // in the name also moves the list to the matching entry.
    acc.acNo = txtAcNo;
    acc.acName = txtAcName;
    acc.list = ListofCustomer;
    acc.escapeTo = cmdNew;
    acc.afterPick = [this]() -> QWidget* { return txtPOBy; };
    acc.takeFromList = [this] { ListofCustomer_DblClick(); };
    acc.nameChanged = [this] { sales::common::positionOnName(ListofCustomer, txtAcName->text()); };
    acc.found = [this](const sales::Account& a) { accountFound(a); };
    acc.warnBlocked = true;
    sales::common::bindAccountBoxes(acc);
    // toggled also fires when the code changes the button, so recalling a card order shows the
    // card frame and recalling a cash order over it hides the frame again.
    connect(OpCreditCard, &QRadioButton::toggled, this, [this](bool on) { FCard->setVisible(on); });
    // Enter goes on to the name (leaving the code looks the item up), Esc to the save.
    onKeyDown(txtICode, [this](int key, int) {
        // Enter does no lookup itself. It moves the focus, and losing the focus runs
        // txtICode_LostFocus, so leaving the box with the mouse or Tab takes the same path.
        if (key == vbKeyReturn) txtIName->setFocus();
        else if (key == vbKeyEscape) cmdNew->setFocus();
    });
    onLostFocus(txtICode, [this] { txtICode_LostFocus(); });
    // The item by name: typing refills the list, which Enter on an empty name or F4 shows.
    onChange(txtIName, [this] { quietly([this] { ItemHelp(); }); });
    onKeyDown(txtIName, [this](int key, int) {
        // Made anew at each key press from the boxes of the entry row; pickFromList goes through
        // ListofItem_DblClick, so a choice made with the keyboard and one made with the mouse end
        // alike.
        sales::common::ItemEntry e;
        e.code = txtICode;
        e.name = txtIName;
        e.list = ListofItem;
        e.qty = txtQty;
        e.rate = txtRate;
        e.total = txtTotal;
        e.fillList = [this] { quietly([this] { ItemHelp(); }); };
        e.pickFromList = [this] { ListofItem_DblClick(); };
        sales::common::itemNameKeyDown(e, key);
    });
    onLostFocus(txtIName, [this] {
        // Built when the box is left, not once at the start: takenBackName has to be the name of
        // the line being changed at that moment, and batchEntry() looks at whether a line is under
        // change.
        sales::common::NameLookup l;
        l.remarkFrame = Extra_pt;
        l.takenBackName = mEditItemName;
        l.setTax = [this](const QString& tax) { mLineTax = tax; };
        l.fillBatches = [this] { BatchHelp(); };
        l.batchInRowStays = true;
        quietly([&] { sales::common::itemNameLeft(batchEntry(), l); });
    });
    // The entry row, keyboard first: Enter moves on, Esc empties the row and ends a change, F6 in
    // the quantity shows the batches; leaving the quantity prices its batch.
    docwindow::EntryStrip strip;
    strip.qty = txtQty, strip.free = txtFree, strip.rate = txtRate, strip.disc = txtDisc, strip.total = txtTotal;
    // The strip's last step leads to the remark box, not to the Add button; the remark box's own
    // Enter handler further down then moves to cmdAdd. Esc runs the same frame_.escape() from
    // both.
    strip.add = txtIremark;
    strip.clear = [this] { frame_.escape(); };
    strip.number = &documents::numberText;
    strip.batches = [this] {
        showList(lVBatch);
        lVBatch->setFocus();
    };
    // Leaving the quantity can therefore replace the rate in the box with the one SetItemRate
    // finds for the batch.
    strip.priced = [this] { SetItemRate(); };
    docwindow::bindEntryStrip(strip);
    onKeyDown(txtExtra, [this](int key, int) {
        if (key == vbKeyReturn) txtQty->setFocus();
    });
    // Enter in the extra box only moves the focus to the quantity; this handler then copies the
    // text to the aExtra label and closes the panel. writeLine reads txtExtra itself, so the label
    // is for display.
    onLostFocus(txtExtra, [this] {
        aExtra->setText(txtExtra->text());
        Extra_pt->hide();
    });
    // The batch list: Enter or a double click takes the chosen batch, Esc hides the list.
    onDblClick(lVBatch, [this] { lVBatch_DblClick(); });
    onKeyDown(lVBatch, [this](int key, int) {
        if (key == vbKeyReturn) lVBatch_DblClick();
        else if (key == vbKeyEscape) hideList(lVBatch);
    });
    onKeyDown(txtIremark, [this](int key, int) {
        if (key == vbKeyReturn) cmdAdd->setFocus();
        else if (key == vbKeyEscape) frame_.escape();
    });
    onDblClick(ListofItem, [this] { ListofItem_DblClick(); });
    onGotFocus(txtIName, [this] {
        // The panel opens when the name box gets the focus, and only with the setting mExtra at 1,
        // which ReadParameters reads.
        if (mExtra == 1) {
            Extra_pt->show();
            Extra_pt->raise();
        }
    });

    onKeyDown(ListofItem, [this](int key, int) {
        if (key == vbKeyReturn) {
            ListofItem_DblClick();
        } else if (key == vbKeyEscape) {
            hideList(ListofItem);
            txtIName->setFocus();
        }
    });
    // The walk-in customer by mobile: the list follows the typing while shown; Enter on an empty
    // box shows it, Esc hides it, Down goes into it; leaving the box takes the stored customer.
    onChange(txtMobile, [this] {
        if (txtMobile->text().isEmpty()) {
            hideList(LVCustomer);
            // Filled while hidden: Enter on the empty box merely shows the list, so the rows of
            // the search without a text have to be there already.
            CustomerHelp();
        } else if (LVCustomer->isVisible()) {
            CustomerHelp();
        }
    });
    onKeyDown(txtMobile, [this](int key, int) {
        if (key == vbKeyReturn) {
            if (txtMobile->text().trimmed().isEmpty()) {
                showList(LVCustomer);
                return;
            }
            // The pick comes before the move to the e-mail, because LVCustomer_DblClick ends by
            // putting the focus back on the mobile box; the other way round the operator would
            // stay there. With no row selected the pick does nothing and the typed number goes on
            // as it is.
            if (LVCustomer->isVisible()) LVCustomer_DblClick();
            txtEmail->setFocus();
        } else if (key == vbKeyEscape) {
            hideList(LVCustomer);
        } else if (key == vbKeyDown && LVCustomer->isVisible()) {
            LVCustomer->setFocus();
        }
    });
    onDblClick(LVCustomer, [this] { LVCustomer_DblClick(); });
    onKeyDown(LVCustomer, [this](int key, int) {
        if (key == vbKeyReturn) LVCustomer_DblClick();
        else if (key == vbKeyEscape) hideList(LVCustomer);
    });
    onLostFocus(txtMobile, [this] { guarded([this] { txtMobile_LostFocus(); }); });
    // The figure stays until the box is left again: still due when positive, change when negative.
    onLostFocus(txtRecAmt, [this] {
        // With a bill of 500 and 600 received the label shows -100, the change to hand back; with
        // 300 received it shows 200, still to pay.
        txtRefund->setText(documents::numberText(AccLib::ReadNumber(txtBamt->Text()) - AccLib::ReadNumber(txtRecAmt->Text())));
    });
    onKeyDown(txtRecAmt, [this](int key, int) {
        if (key == vbKeyReturn) cmdNew->setFocus();
    });
    for (MaskedBox* b : {txtDiscRate, txtAddCharge})
        onLostFocus(b, [this] { guarded([this] { CalcTotals(); }); });
    // The discount in money becomes the percent of the sub total less the line discounts.
    onLostFocus(txtDiscRs, [this] {
        // mLineDiscTotal is the figure of the last CalcTotals. The percent box is written only if
        // a percent came back; the recalculation below runs in either case and works out the
        // discount amount from whatever percent then stands in the box.
        quietly([this] {
            if (auto p = documents::discountFromMoney(documents::SaleForm::Sale1, txtSAmt->Text(), txtDiscRs->Text(),
                                                      mLineDiscTotal))
                txtDiscRate->setText(*p);
        });
        guarded([this] { CalcTotals(); });
    });
}

QString frmSaleOrder::counter() const { return AccLib::counterName(); }

void frmSaleOrder::takeCounterAccount() {
    // The number is written first because the lookup reads it from the box. If no such account is
    // found, the name box keeps its text. Called at load and again after a save, whose refresh has
    // emptied the number.
    txtAcNo->setText(QStringLiteral("CSALE"));
    quietly([this] {
        if (auto a = sales::accountByNo(AccLib::gConn, txtAcNo->text())) txtAcName->setText(a->acName);
    });
}

parking::Slot frmSaleOrder::slot() const {
    // Worked out anew at each call, so changing mRecalled or the slot box redirects every later
    // read and write of lines. While an order is recalled the flag wins over the box: with "3" in
    // the box and no recall the slot is box 3, with a recall it is kRecalledBox whatever the box
    // shows.
    return order::slotFor(counter(), mRecalled ? order::kRecalledBox : txtCounter->text());
}

void frmSaleOrder::Form_Load() {
    AccLib::gConn.ensureOpen();
    txtUserName->setText(AccLib::gUserName);
    txtLogTime->setText(AccLib::gLoginTime);
    // The series has to stand in its box before Billno runs below, since the number is taken
    // within that series.
    txtSr->setText(admin::documentSeries(admin::SeriesDocument::SaleOrder,
                                         admin::seriesOfComputer(AccLib::gConn, AccLib::gComputerName)));
    txtCounter->setText(QStringLiteral("1"));
    takeCounterAccount();
    // The lists: the salesmen (the first chosen), the stores (none chosen), the schedules.
    quietly([this] {
        sales::common::fillSalesmen(txtSMan);
        if (txtSMan->count() > 0) txtSMan->setCurrentIndex(0);
    });
    quietly([this] {
        txtBranch->clear();
        txtBranch->addItems(lists::storeCodes(AccLib::gConn, true));
        // No store is preselected: the box reads back as empty text until the operator chooses
        // one, and saveOrder has a refusal that leads back to this box.
        txtBranch->setCurrentIndex(-1);
        txtBranch->setEditText(QString());
    });
    quietly([this] { ScheduleHelp(); });
    ReadParameters();
    quietly([this] { AccountHelp(); });
    // A setting of 1 switches the order list and the deletion off; any other value leaves them on.
    // The refresh repeats these two lines after rereading the settings, so a changed setting takes
    // effect without opening the window again.
    cmdEdit->setEnabled(mAllowModify != 1);
    cmdDelete->setEnabled(mAllowModify != 1);
    aVdate->setText(AccLib::DisplayDate(QDate::currentDate()));
    OpCash->setChecked(true);
    mLineMode = QStringLiteral("New");
    // Comes after ReadParameters on purpose. Writing the number changes the number box, which runs
    // ReadOrder and with it the totals, and those use the rounding and the additional charge just
    // read.
    Billno();
    txtPODATE->setText(AccLib::DisplayDate(QDate::currentDate()));
    txtDDate->setText(AccLib::DisplayDate(QDate::currentDate()));
    // A start value for the first order only: refreshWindow empties this box, and saveOrder has a
    // refusal for a missing reference, so for later orders the operator enters it.
    txtPONO->setText(QStringLiteral("by Phone"));
}

void frmSaleOrder::ReadParameters() {
    // With no settings found, everything stays as it is. With settings found, a field that is
    // absent keeps the member's present value, with two exceptions: an absent sale rate empties
    // the rate choice, and an absent changeSaleRate counts as 0 and locks the rate box, which only
    // the value 1 opens. The refresh calls this again, so it must stay repeatable.
    const std::optional<sales::SaleSettings> s = sales::readSaleSettings(AccLib::gMasterConn);
    if (!s) return;
    mAllowModify = s->allowModify.value_or(mAllowModify);
    mRoundf = s->roundf.value_or(mRoundf);
    mCLimit = s->cLimit.value_or(mCLimit);
    txtBillingRate->setEditText(s->saleRate.value_or(QString()));
    mNegative = s->negative.value_or(mNegative);
    mFocusQty = s->focusQty.value_or(mFocusQty);
    mExtra = s->extra.value_or(mExtra);
    mSaleBillFormat = s->saleBillFormat.value_or(mSaleBillFormat);
    mRptSale = s->rptSale.value_or(mRptSale);
    txtRate->setEnabled(s->changeSaleRate.value_or(0) == 1);
    // The default charge goes into the order's own box, so each refresh puts it back for the next
    // order. Without such a setting the box is left alone.
    if (s->addCharge) txtAddCharge->setText(documents::numberText(AccLib::ReadNumber(*s->addCharge)));
}

// ---- The document ----------------------------------------------------------------------------------

void frmSaleOrder::Billno() {
    // Remembered so that leaving the series box can tell a changed series from one merely passed
    // through. It is set before the number is written, because that write runs ReadOrder at once.
    mNumberedSeries = txtSr->text();
    txtbillno->setText(order::nextNumber(AccLib::gConn, mNumberedSeries));
}

void frmSaleOrder::ReadOrder() {
    // A change of number ends the change of a line taken back, and a recalled order's copy; the
    // slot box leaves "B" with it.
    frame_.endEdit();
    // Kept aside because the flag is cleared two lines on, while the old state is still needed
    // twice: for the box handed to recall, and to move the slot box back to "1" if the new number
    // belongs to no stored order.
    const bool wasRecalled = mRecalled;
    // The copy of the order recalled before goes first. The next recall uses the same box, and
    // lines left in it would mix with the new order's lines.
    if (mRecalled) parking::emptySlot(AccLib::gConn, order::slotFor(counter(), order::kRecalledBox));
    mRecalled = false;
    // If an order was recalled until now, the slot box still shows kRecalledBox, so "1" is passed
    // instead; otherwise the box on screen is the one in use.
    const order::Recalled r =
        order::recall(AccLib::gConn, counter(), txtSr->text(), txtbillno->text(), wasRecalled ? QStringLiteral("1") : txtCounter->text());
    if (r.header) {
        const order::Header& h = *r.header;
        mRecalled = true;
        aVdate->setText(h.dateText);
        for (auto [box, text] : {std::pair{txtAcNo, h.acNo}, std::pair{txtAcName, h.acName}, std::pair{txtMobile, h.mobile},
                                 std::pair{txtCustomerName, h.customerName}, std::pair{txtAdd1, h.add1},
                                 std::pair{txtAdd2, h.add2}, std::pair{txtEmail, h.email}})
            if (!text.isEmpty()) box->setText(text);
        // The percent and the charge have to be in their boxes before the slot box is written
        // below, because that write reloads the lines and CalcTotals reads both.
        txtDiscRate->setText(h.discRate);
        txtAddCharge->setText(h.addCharge);
        txtRecAmt->setText(h.recAmt);
        txtRemark->setText(h.remark);
        txtPONO->setText(h.poNo);
        txtPODATE->setText(AccLib::DisplayDate(h.poDate));
        txtDDate->setText(AccLib::DisplayDate(h.deliveryDate));
        txtPOBy->setEditText(h.poBy);
        txtBranch->setEditText(h.store);
        txtTime->setEditText(h.schedule);
        // Only the call with true has an effect: Qt ignores unchecking the checked button of an
        // exclusive group. With Cash on screen and a stored Credit, the first line does nothing
        // and the second checks Credit, which unchecks Cash.
        OpCash->setChecked(h.payment == order::Payment::Cash);
        OpCredit->setChecked(h.payment == order::Payment::Credit);
        OpCreditCard->setChecked(h.payment == order::Payment::CreditCard);
        // mRecalled is already true here and the text is kRecalledBox, so the slot box's handler
        // just reloads the lines. Any other text at this point would make that handler empty the
        // copy and drop the recall.
        txtCounter->setText(order::kRecalledBox);
    } else if (wasRecalled) {
        // mRecalled is false by now, so the slot box's handler only shows the lines of box 1. Were
        // it still true, the handler would call Billno and replace the number the operator has
        // just typed.
        txtCounter->setText(QStringLiteral("1"));
    }
    // Needed in addition to the writes of the slot box: if that box keeps its text, as with a new
    // number typed while slot 2 is in use, no change is reported and the list and totals would
    // stay as they were.
    ReadOrderLines();
}

// The list and the totals are refilled by the fillList and totals callbacks given in bindFrame,
// both working on the slot that slot() names at that moment.
void frmSaleOrder::ReadOrderLines() { frame_.reload(); }

void frmSaleOrder::CalcTotals() {
    // The sums come from the parked lines of the slot, not from lv1; the screen adds the percent,
    // the charge, the return amount and the rounding setting. The discount amount is a result
    // here: money is entered in the Disc Rs box, which turns it into a percent first. Lines must
    // therefore be written to the slot before this runs.
    documents::BillInputs in;
    in.discRate = txtDiscRate->Text();
    in.addCharge = txtAddCharge->Text();
    in.returnAmt = txtReturnAmt->Text();
    in.roundf = mRoundf;
    const documents::BillTotals t = order::totals(AccLib::gConn, slot(), in);
    txtSAmt->setText(t.sAmt);
    txtDiscAmt->setText(t.discAmt);
    txtTaxAmt->setText(t.taxAmt);
    txtINCDiscount->setText(t.incDiscount);
    txtBamt->setText(t.bAmt);
    // An empty result leaves the previous net rate in its hidden box.
    if (!t.nRate.isEmpty()) txtNRate->setText(t.nRate);
    // The rounding has no box of its own and waits in this member until saveOrder puts it in the
    // header; the line discount total is kept for the Disc Rs box.
    mRoundOff = t.roundOff;
    mLineDiscTotal = t.lineDiscTotal;
}

// The frame calls saveOrder and, if the reply says saved, goes on to the saved callback that
// empties the window. Direct calls to saveOrder would leave the finished order on screen.
void frmSaleOrder::cmdNew_Click() { frame_.save(); }

docwindow::SaveReply frmSaleOrder::saveOrder() {
    // A snapshot of the screen; nothing is stored while it is being filled. The lines are not in
    // it, only the slot they are parked in, so the counter and the box must name the same slot as
    // slot() does.
    order::Document d;
    d.counter = counter();
    d.slotBox = mRecalled ? order::kRecalledBox : txtCounter->text();
    d.cLimit = mCLimit;
    d.sms = ChkSMS->isChecked();
    d.smsStore = ChkSMSVender->isChecked();
    // Built by fillList while it loads the line list, so these texts describe the lines as last
    // listed.
    d.smsItemNames = mSmsItemNames;
    d.smsItemCodes = mSmsItemCodes;
    order::Header& h = d.header;
    h.series = txtSr->text();
    h.billNo = txtbillno->text();
    h.dateText = aVdate->Text();
    h.acNo = txtAcNo->text();
    h.acName = txtAcName->text();
    h.poNo = txtPONO->text();
    h.poBy = txtPOBy->currentText();
    h.poDate = AccLib::ParseDate(txtPODATE->Text());
    h.deliveryDate = AccLib::ParseDate(txtDDate->Text());
    h.store = txtBranch->currentText();
    h.schedule = txtTime->currentText();
    // Credit and card are tested and everything else is cash, so an order always carries a payment
    // kind even if neither of the two is checked.
    h.payment = OpCredit->isChecked() ? order::Payment::Credit
                : OpCreditCard->isChecked() ? order::Payment::CreditCard
                                            : order::Payment::Cash;
    h.cardNo = txtCardNo->text();
    h.cardExpiry = txtCardExpiry->text();
    h.mobile = txtMobile->text();
    h.email = txtEmail->text();
    h.customerName = txtCustomerName->text();
    h.add1 = txtAdd1->text();
    h.add2 = txtAdd2->text();
    h.add3 = txtadd3->text();
    h.area = txtArea->text();
    h.city = txtCity->text();
    h.pin = txtPIN->text();
    h.sman = txtSMan->currentText();
    h.remark = txtRemark->text();
    h.userName = txtUserName->text();
    // The amounts are taken as they stand in the boxes, that is, as CalcTotals last wrote them.
    // Code that changes a line, the percent or the charge has to recalculate before the save.
    h.sAmt = txtSAmt->Text();
    h.discRate = txtDiscRate->Text();
    h.discAmt = txtDiscAmt->Text();
    h.incDiscount = txtINCDiscount->Text();
    h.taxAmt = txtTaxAmt->Text();
    h.addCharge = txtAddCharge->Text();
    h.bAmt = txtBamt->Text();
    h.recAmt = txtRecAmt->Text();
    h.returnAmt = txtReturnAmt->Text();
    h.roundOff = mRoundOff;
    // The lambda limits the life of the token guard to the save call: it is set up over the
    // frame's token and the document's before saveOrder runs, and ends once the result is there,
    // before a message box can hold things up. It also lets r be const.
    const order::SaveResult r = [&] {
        const documents::TokenKept token(frame_.token(), d.saveToken);
        return order::saveOrder(d, AccLib::gConn, AccLib::gMasterConn);
    }();
    using O = order::SaveOutcome;
    // Ties each refusal to its text, its icon and, where there is one, the box to correct. An
    // outcome that is not in this table falls through to the lines below and is reported as saved,
    // so a new kind of refusal has to be added here.
    const Refusals<O> refusals{
        {O::NoOrderRef, msg::invalidOrderRef, vbCritical, txtPONO},
        {O::NoStore, msg::invalidStore, vbCritical, txtBranch},
        {O::NoSchedule, msg::invalidSchedule, vbCritical, txtTime},
        {O::NoAccount, msg::invalidCustomer, vbCritical, txtAcName},
        {O::BadDate, msg::invalidDate, vbOKOnly, aVdate},
        {O::CreditShort, msg::creditShort + QStringLiteral("Balance  : ") + r.detail, vbInformation, lv1},
        {O::NoLines, msg::noRecords, vbInformation},
        {O::BadMobile, msg::invalidMobile, vbCritical, txtMobile},
        {O::ModifyNotAllowed, sales::kModifyNotAllowed, vbExclamation},
        {O::Gone, msg::orderGone, vbCritical},
        {O::NumbersExhausted, r.detail, vbCritical},
        {O::Failed, QStringLiteral("Error :") + r.detail, vbOKOnly},
    };
    if (refusals.show(r.outcome)) {
        // The order no longer exists, so the window is refreshed for a new one. After the other
        // refusals the boxes stay filled for correction.
        if (r.outcome == O::Gone) cmdRefresh_Click();
        return {};
    }
    // Kept for cmdBillPrint_Click, which reads the number after the save; printSaved clears it
    // once it has finished.
    mPrintBillNo = r.number;
    docwindow::SaveReply reply;
    reply.saved = true;
    reply.number = r.number;
    // Tells the operator only when a new order got another number than the one on screen: with 101
    // shown and 102 stored, the message names 102. Saving a recalled order again gives no such
    // message.
    if (r.created && r.number != d.header.billNo) reply.savedAs = msg::savedAs(r.number);
    reply.after = r.notices;
    return reply;
}

void frmSaleOrder::cmdDelete_Click() { frame_.deleteDocument(); }

void frmSaleOrder::cmdEdit_Click() {
    // The order chosen in the list goes into the series and number boxes, and it is the change of
    // the number that recalls it through ReadOrder.
    picker::frmViewer::open(this, QStringLiteral("SORD"), picker::writeInto(txtSr, txtbillno, txtbillno), txtSr->text());
}

// The frame saves first and then passes the number to its print callback, printSaved. The menu's
// screen print takes this same path.
void frmSaleOrder::cmdSavePrint_Click() { frame_.saveAndPrint(); }

void frmSaleOrder::cmdScreenPrint_Click() { cmdSavePrint_Click(); }

void frmSaleOrder::printSaved(const QString& number) {
    guardedAs(
        [&] {
            // The order is copied to the temporary database before the report opens, because the
            // report reads its data from gTempConn and not from the live tables.
            QelLib::StageSaleOrder({AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn}, number, txtSr->text());
            if (mSaleBillFormat == QLatin1String("RPTFormat")) {
                // A blank report name keeps the number for a later print.
                if (mRptSale.trimmed().isEmpty()) {
                    MsgBox(printing::invalidReportNameMessage(), vbCritical, msg::title);
                    return;
                }
                printing::ReportJob job;
                job.report = QStringLiteral("SORD.RPT");
                job.data = &AccLib::gTempConn;
                job.title = QStringLiteral("Sale Invoice");
                job.output = ReportOutput::Preview;
                // PrintReport can come back without a window, hence the test.
                if (QWidget* w = printing::PrintReport(job)) w->showMaximized();
            }
            mPrintBillNo.clear();
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

void frmSaleOrder::cmdBillPrint_Click() {
    // Only the order this press saved prints; a refused save prints nothing.
    const QString number = docwindow::savedBy(mPrintBillNo, [this] { cmdNew_Click(); });
    if (number.isEmpty()) return;
    bool stored = false;
    // The header is read again from the database before printing. stored starts as false, so an
    // order that cannot be found, or a read that fails, prints nothing.
    guarded([&] { stored = order::readHeader(AccLib::gConn, txtSr->text(), number).has_value(); });
    if (stored) sales::common::printSavedBill(number, printing::members::kSaleOrderPrinter, mSaleBillFormat, mRptSale);
}

void frmSaleOrder::cmdRefresh_Click() { frame_.refresh(); }

void frmSaleOrder::cmdLogOff_Click() { Unload(); }

bool frmSaleOrder::Form_QueryUnload() { return frame_.keepOpen(); }

// Only while the form previews keys: Enter moves to the next box in tab order.
bool frmSaleOrder::Form_KeyDown(QKeyEvent* event) { return EnterSendsTab(event); }

void frmSaleOrder::bindFrame() {
    // The whole life of the document is described here: how lines are read, written, taken back
    // and removed, and what saving, deleting, refreshing and closing mean for an order. The
    // controls are copied as pointers now, but the lambdas capture this and read the flags and
    // boxes when they run, so they see the state of that moment.
    const auto errorBox = [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); };
    docwindow::Frame::Row f;
    // Leaving the series box renumbers only when the series changed, and never over a stored order.
    f.numberBox = {txtbillno, txtSr, nullptr,
                   [this, errorBox] {
                       // mNumberedSeries holds the series Billno last used. Going through the box
                       // without a change must not take a new number, because that would run
                       // ReadOrder and end a line change in progress.
                       if (mRecalled || txtSr->text() == mNumberedSeries) return;
                       guardedAs([this] { Billno(); }, errorBox);
                   },
                   [this, errorBox] { guardedAs([this] { ReadOrder(); }, errorBox); }};
    // Every step of the slot box reloads its lines; leaving a recalled order returns it to "1".
    f.slotBox = {txtCounter, cmdNExt, cmdPerv, 5, [this, errorBox] {
                     guardedAs(
                         [this] {
                             // True when the operator steps away from a recalled order. The flag
                             // is cleared before Billno because the new number runs ReadOrder,
                             // which would otherwise still see a recalled order and write the slot
                             // box again from within its own change. ReadOrder also reloads the
                             // lines, so this branch can return.
                             if (mRecalled && txtCounter->text() != order::kRecalledBox) {
                                 parking::emptySlot(AccLib::gConn, order::slotFor(counter(), order::kRecalledBox));
                                 mRecalled = false;
                                 Billno();
                                 return;
                             }
                             ReadOrderLines();
                         },
                         errorBox);
                 }};
    f.code = txtICode;
    f.add = cmdAdd;
    f.words = {&mLineMode, QStringLiteral("New"), QStringLiteral("Edit"), {}};
    f.writeLine = [this](qint64 takenBack) { return writeLine(takenBack); };
    f.clearLine = [this] { ClearLine(); };
    f.takeBack = [this]() -> std::optional<qint64> {
        // Copies the selected row into the entry boxes and returns the key of its parked line, by
        // which writeLine later names the line to replace. Without a selected row it returns
        // nothing and the boxes stay untouched. The line remains in the slot while it is being
        // changed, so giving up the change loses nothing.
        const int row = lv1->selectedRow();
        if (row < 0) return std::nullopt;
        txtICode->setText(lv1->itemText(row, 0));
        txtIName->setText(lv1->itemText(row, 1));
        // Remembered for the moment the name box is left: itemNameLeft gets it as the name that
        // was taken back.
        mEditItemName = txtIName->text();
        txtBHNo->setText(lv1->itemText(row, 2));
        txtQty->setText(documents::numberText(AccLib::ReadNumber(lv1->itemText(row, 3))));
        txtFree->setText(documents::numberText(AccLib::ReadNumber(lv1->itemText(row, 4))));
        txtRate->setText(documents::numberText(AccLib::ReadNumber(lv1->itemText(row, 5))));
        txtDisc->setText(documents::numberText(AccLib::ReadNumber(lv1->itemText(row, 6))));
        txtTotal->setText(documents::numberText(AccLib::ReadNumber(lv1->itemText(row, 7))));
        mLineTax = lv1->itemText(row, 8);
        txtExtra->setText(lv1->itemText(row, 10));
        aExtra->setText(txtExtra->text());
        txtIremark->setText(lv1->itemText(row, 12));
        return lv1->itemText(row, kIdColumn).toLongLong();
    };
    f.lines = lv1;
    f.remove = cmdremove;
    f.fillList = [this] {
        lv1->clear();
        // Both texts are built by appending below, so they must start empty or each reload would
        // repeat the items in the message.
        mSmsItemNames.clear();
        mSmsItemCodes.clear();
        double qty = 0;
        const QStringList columns{QStringLiteral("ICode"), QStringLiteral("IName"), QStringLiteral("BhNo"), QStringLiteral("Qnty"),
                                  QStringLiteral("Free"),  QStringLiteral("Rate"),  QStringLiteral("Disc"), QStringLiteral("Total"),
                                  QStringLiteral("Tax"),   QStringLiteral("ID"),    QStringLiteral("Extra1"), QStringLiteral("REMARK")};
        // The positions are looked up by name once, before the loop, so the rows are then read by
        // number. A column used here must also be in the list above.
        const platform::ColumnPositions at(columns);
        const int iCode = at["ICode"], iName = at["IName"], bhNo = at["BhNo"], qnty = at["Qnty"], free = at["Free"],
                  rate = at["Rate"], disc = at["Disc"], total = at["Total"], tax = at["Tax"], id = at["ID"], extra = at["Extra1"],
                  remark = at["REMARK"];
        parking::eachLine(AccLib::gConn, slot(), {order::kLineKind}, columns, parking::Order::NewestFirst, [&](const Query& q) {
            auto t = [&q](int i) { return AccLib::NullToStr(q.value(i)); };
            auto n = [&q](int i) { return AccLib::NullToNum(q.value(i)); };
            lv1->addItem(t(iCode), {t(iName), t(bhNo), twoDecimals(n(qnty)), twoDecimals(n(free)), twoDecimals(n(rate)),
                                    twoDecimals(n(disc)), twoDecimals(n(total)), t(tax), t(id), t(extra), t(bhNo), t(remark), {}});
            // The total counts free pieces as well: lines of 10 + 2 free and 3 + 0 free show 15.
            // The message texts below carry the quantity without the free pieces, so the first of
            // them reads " name : 10,".
            qty += n(qnty) + n(free);
            mSmsItemNames += QStringLiteral(" %1 : %2,").arg(t(iName), t(qnty));
            mSmsItemCodes += QStringLiteral(" %1 : %2,").arg(t(iCode), t(qnty));
        });
        txtTotalQty->setText(documents::numberText(qty));
    };
    f.totals = [this] { CalcTotals(); };
    f.removal.question = msg::removeLine;
    f.removal.remove = [this](int row) {
        // The line is removed by the key in its row, not by its position, so the newest-first
        // order of the list does not matter.
        parking::removeLine(AccLib::gConn, slot(), parking::byId(lv1->itemText(row, kIdColumn).toLongLong()));
    };
    f.lineOfRow = [this](int row) { return lv1->itemText(row, kIdColumn).toLongLong(); };
    f.save = cmdNew;
    f.savePrint = cmdSavePrint;
    f.isStored = [this](const QString& number) { return order::readHeader(AccLib::gConn, txtSr->text(), number).has_value(); };
    f.print = [this](const QString& number) { printSaved(number); };
    f.del = cmdDelete;
    f.refresh = cmdRefresh;
    f.saveDocument = [this] { return saveOrder(); };
    f.saved = [this](const docwindow::SaveReply&) {
        for (QLineEdit* e : {txtCardNo, txtCardExpiry, txtCustomerName, txtAdd1, txtAdd2, txtMobile, txtEmail, txtRemark})
            e->clear();
        FCard->hide();
        for (MaskedBox* b : {txtBamt, txtSAmt, txtTaxAmt, txtDiscRate, txtDiscAmt, txtDiscRs, txtRecAmt, txtReturnAmt})
            b->setText(QString());
        lv1->clear();
        // The working copy went into the stored order: the next order is entered in slot "1".
        if (mRecalled) txtCounter->setText(QStringLiteral("1"));
        mRecalled = false;
        cmdRefresh_Click();
        // The refresh empties the account number: the next order starts on the counter's account,
        // not on the name of the customer just served.
        takeCounterAccount();
        txtPOBy->setFocus();
        // The focus handler of txtPOBy does this too, but a box that already has the focus gets no
        // new focus event.
        setKeyPreview(true);
    };
    f.deleteQuestion = [this]() -> std::optional<QString> { return msg::deleteQuestion(txtbillno->text()); };
    f.deleteDocument = [this] {
        // Takes the slot as well as the number, because the entry has parked lines besides its
        // stored record. The other values are those on the screen.
        const order::DeleteOutcome r = order::deleteOrder(
            AccLib::gConn, AccLib::gMasterConn,
            {counter(), mRecalled ? order::kRecalledBox : txtCounter->text(), txtSr->text(), txtbillno->text(), aVdate->Text(),
             txtAcName->text(), txtMobile->text(), AccLib::ReadNumber(txtBamt->Text())});
        using O = order::DeleteOutcome;
        if (r == O::NotAllowed) MsgBox(sales::kModifyNotAllowed, vbExclamation, msg::title);
        else if (r == O::Gone) MsgBox(msg::orderGone, vbCritical, msg::title);
        else if (r == O::Failed) MsgBox(QStringLiteral("Error  "));
        // Deleted and Discarded both mean that the entry is gone. After any other outcome
        // mRecalled stays as it is, so a recalled order remains on the screen with its working
        // copy.
        const bool gone = r == O::Deleted || r == O::Discarded;
        // Cleared before afterDelete sets the slot box back to "1", so that the slot box's handler
        // simply reloads and does not treat it as the operator leaving a recalled order.
        if (gone) mRecalled = false;
        return docwindow::DeleteReply{gone, {}};
    };
    f.afterDelete = [this](bool) {
        // Emptying the number box first matters for the refresh below: if the next free number is
        // the one just deleted, writing it over itself would be no change for Qt, and ReadOrder
        // would not run.
        for (QWidget* w : std::initializer_list<QWidget*>{txtbillno, txtAcName, txtAcNo, txtSAmt, txtBamt, txtTaxAmt, txtDiscAmt,
                                                          txtRecAmt})
            setFieldText(w, QString());
        if (txtCounter->text() == order::kRecalledBox) txtCounter->setText(QStringLiteral("1"));
        cmdRefresh_Click();
    };
    f.refreshWindow = [this] {
        // Empties only the display; the lines parked in the slot are not touched. Billno stands
        // last because its new number starts ReadOrder, which needs the settings read just before.
        lv1->clear();
        ClearLine();
        for (QWidget* w : std::initializer_list<QWidget*>{txtBamt, txtSAmt, txtTaxAmt, txtDiscRate, txtDiscAmt, txtAcNo, txtPONO})
            setFieldText(w, QString());
        ReadParameters();
        cmdEdit->setEnabled(mAllowModify != 1);
        cmdDelete->setEnabled(mAllowModify != 1);
        Billno();
    };
    f.close.number = txtbillno;
    f.close.focus = cmdNew;
    // Asks the slot and not lv1 whether lines are still waiting, since the parked lines are what
    // would be left behind when the window closes.
    f.close.pending = [this] { return parking::hasLines(AccLib::gConn, slot(), {order::kLineKind}) ? 1 : 0; };
    // f is moved away here, so anything the frame should know has to be set above this line.
    frame_.bind(std::move(f));
}

// ---- The item ------------------------------------------------------------------------------------

void frmSaleOrder::txtICode_LostFocus() {
    sales::common::CodeLookup l;
    l.setTax = [this](const QString& tax) { mLineTax = tax; };
    l.itemRateIfNone = true;
    // A setting of 1 limits the lookup to lots with stock; any other value lets lots without stock
    // through. BatchHelp hands on the same test, so a scanned code and the batch list offer the
    // same lots.
    l.lotsInStock = mNegative == 1;
    l.fillBatches = [this] { BatchHelp(); };
    l.fromLot = [this](const std::vector<documents::BatchRow>& lots, const std::vector<documents::BatchRow>&) {
        FillLineFromLot(lots);
    };
    guardedAs([&] { sales::common::itemCodeLeft(batchEntry(), l); },
              [](const QString& d) { MsgBox(QStringLiteral("Error:") + d, vbOKOnly); });
}

void frmSaleOrder::FillLineFromLot(const std::vector<documents::BatchRow>& lots) {
    // Nothing found leaves the entry row as it is. Of several lots the first one is taken, so the
    // order in which the lookup delivers them decides.
    if (lots.empty()) return;
    // A scanned lot starts its line at quantity 1, also while a line is taken back.
    sales::common::BatchEntry e = batchEntry();
    e.end = sales::common::BatchLineEnd::QuantityOne;
    sales::common::takeLotBatch(e, lots.front());
    // Has to stand between the two calls: the price is looked up by the batch number that
    // takeLotBatch has just put into its box, and finishBatchLine completes the line with the rate
    // found here.
    SetItemRate();
    sales::common::finishBatchLine(e, lots.front().iCode);
}

void frmSaleOrder::ItemHelp() {
    masters::FillItemList(AccLib::gConn, ListofItem, txtIName->text(), masters::ItemMatch::NameContains,
                          masters::kEntryItemWidths);
}

void frmSaleOrder::ListofItem_DblClick() {
    // Also reached from the keyboard handlers, so a hidden list must not write an old selection
    // into the row.
    if (!isShown(ListofItem)) return;
    const int r = ListofItem->selectedRow();
    if (r < 0) return;
    // Both texts are copied before a box is written: changing txtIName runs ItemHelp, which
    // refills this list, and the selected row would be gone before its name was read.
    const QString code = ListofItem->itemText(r, 0), name = ListofItem->itemText(r, 1);
    txtICode->setText(code);
    txtIName->setText(name);
    hideList(ListofItem);
    txtIName->setFocus();
}

void frmSaleOrder::BatchHelp() {
    quietly([this] { sales::common::fillBatchList({false}, lVBatch, txtICode, txtIName, QString(), mNegative == 1); });
}

sales::common::BatchEntry frmSaleOrder::batchEntry() {
    // Describes the entry row to the shared batch functions. Boxes, pointers and lambdas reach the
    // live fields, but focusQty and end are copied as they are now, so make a new one for each use
    // and do not keep it.
    sales::common::BatchEntry e;
    e.list = lVBatch;
    e.showList = [this] { showList(lVBatch); };
    e.hideList = [this] { hideList(lVBatch); };
    e.code = txtICode;
    e.name = txtIName;
    e.batch = [this] { return txtBHNo->text(); };
    e.setBatch = [this](const QString& bh) { txtBHNo->setText(bh); };
    e.qty = txtQty, e.rate = txtRate, e.total = txtTotal, e.pnRate = txtPNRate;
    // These five have no box on screen. The batch functions write them through the pointers, and
    // writeLine stores them with the line.
    e.lotNo = &mLotNo, e.sSize = &mSSize, e.colour = &mColour, e.expiry = &mExp, e.mfg = &mMfg;
    e.showMrp = [this](double mrp) { txtMRP->setText(documents::numberText(mrp)); };
    e.price = [this] { SetItemRate(); };
    // An order applies no quantity scheme and reserves no stock: a batch is taken whatever it
    // holds, and a line taken back keeps its quantity until the operator adds it.
    e.add = [this] { cmdAdd_Click(); };
    e.focusQty = mFocusQty;
    e.pickInStock = false;
    e.end = frame_.editing() ? sales::common::BatchLineEnd::WaitForQuantity : sales::common::BatchLineEnd::QuantityOne;
    return e;
}

void frmSaleOrder::lVBatch_DblClick() { sales::common::pickBatch(batchEntry()); }

void frmSaleOrder::SetItemRate() {
    // Needs the code and the batch number in their boxes. If no batch matches, the rate and the
    // tax stay as they are, so a typed rate survives. The product is looked up by the batch's own
    // item code, because the code box also takes bar codes.
    const auto b = documents::batchOf(AccLib::gConn, txtICode->text(), txtBHNo->text(), false);
    if (!b) return;
    const documents::Priced priced =
        documents::rateByChoice(AccLib::gConn, txtBillingRate->currentText(), *b,
                                documents::productByCode(AccLib::gConn, b->iCode), documents::kSaleOrderRateWords);
    // Rate and tax code come back independently: a part that is absent leaves the present value in
    // place.
    if (priced.rate) txtRate->setText(documents::numberText(*priced.rate));
    if (priced.taxCode) mLineTax = *priced.taxCode;
}

// ---- The account ---------------------------------------------------------------------------------

void frmSaleOrder::AccountHelp() {
    ListofCustomer->Clear();
    for (const QString& n : lists::accountNames(AccLib::gConn)) ListofCustomer->AddItem(n);
}

void frmSaleOrder::ListofCustomer_DblClick() {
    if (!isShown(ListofCustomer)) return;
    // No entry chosen (nothing begins with the typed name): the typed name stays.
    if (ListofCustomer->ListIndex() >= 0) txtAcName->setText(ListofCustomer->Text());
    hideList(ListofCustomer);
    txtAcName->setFocus();
}

void frmSaleOrder::accountFound(const sales::Account& a) {
    // The account's own address and contact, only where the order's boxes are still empty.
    for (auto [box, text] : {std::pair{txtAdd1, a.add1}, std::pair{txtAdd2, a.add2}, std::pair{txtadd3, a.add3},
                             std::pair{txtPIN, a.pin}, std::pair{txtMobile, a.mobile}, std::pair{txtEmail, a.email},
                             std::pair{txtCustomerName, a.contactName}})
        if (box->text().isEmpty()) box->setText(text);
}

// ---- The walk-in customer ------------------------------------------------------------------------

void frmSaleOrder::CustomerHelp() {
    // Filled from the text in the mobile box, which is searched for in any field, so a part of a
    // name finds a customer too.
    LVCustomer->clear();
    const auto rows = sales::searchCustomers(AccLib::gConn, txtMobile->text(), sales::CustomerSearch::AnyField);
    // Without a match the list disappears. As typing refills it only while it is visible, it then
    // stays away until something shows it again, such as Enter in the emptied mobile box.
    if (rows.empty()) {
        hideList(LVCustomer);
        return;
    }
    for (const sales::Customer& c : rows) LVCustomer->addItem(c.mobile, {c.name, c.email, c.add1});
}

void frmSaleOrder::LVCustomer_DblClick() {
    const int r = LVCustomer->selectedRow();
    if (LVCustomer->count() == 0 || r < 0) return;
    // Every box from the chosen entry: writing the mobile refills the list under it.
    const QString texts[] = {LVCustomer->itemText(r, 0), LVCustomer->itemText(r, 1), LVCustomer->itemText(r, 2),
                             LVCustomer->itemText(r, 3)};
    QLineEdit* boxes[] = {txtMobile, txtCustomerName, txtEmail, txtAdd1};
    for (int i = 0; i < 4; ++i) boxes[i]->setText(texts[i]);
    hideList(LVCustomer);
    txtMobile->setFocus();
}

void frmSaleOrder::txtMobile_LostFocus() {
    const sales::CustomerLookup l = sales::lookUpCustomer(AccLib::gConn, txtMobile->text());
    // An unknown number leaves all boxes as typed. A known one overwrites them all, even with
    // empty texts, unlike accountFound, which fills only boxes that are still empty.
    if (!l.found) return;
    const sales::Customer& c = *l.found;
    for (auto [box, text] : {std::pair{txtCustomerName, c.name}, std::pair{txtEmail, c.email}, std::pair{txtAdd1, c.add1},
                             std::pair{txtAdd2, c.add2}, std::pair{txtadd3, c.add3}, std::pair{txtArea, c.area},
                             std::pair{txtCity, c.city}})
        box->setText(text);
    // A stored discount of 5 puts 5 in the percent box, while 0 or less leaves the present
    // percent. The totals are called by hand because writing the box from code does not run its
    // handler for losing the focus.
    if (AccLib::ReadNumber(c.disc) > 0) {
        txtDiscRate->setText(documents::numberText(AccLib::ReadNumber(c.disc)));
        CalcTotals();
    }
}

// ---- Delivery schedules -----------------------------------------------------------------------------

void frmSaleOrder::ScheduleHelp() {
    txtTime->clear();
    MSGrid1->Clear();
    // Row 0 holds the headings and row 1 is a blank one, so the grid has a row even without
    // schedules. The loop keeps one blank row at the end: after three schedules there are 5 rows,
    // the headings, rows 1 to 3 and the blank row 4.
    MSGrid1->setRows(2);
    MSGrid1->setCols(3);
    const std::pair<const char*, int> columns[] = {{"ID", 500}, {"Index", 800}, {"Schedule", 2200}};
    for (int c = 0; c < 3; ++c) {
        MSGrid1->setTextMatrix(0, c, QString::fromLatin1(columns[c].first));
        MSGrid1->setColWidth(c, columns[c].second);
    }
    int row = 0;
    for (const order::Schedule& s : order::schedules(AccLib::gConn)) {
        ++row;
        MSGrid1->setRows(row + 2);
        MSGrid1->setTextMatrix(row, 0, QString::number(s.id));
        MSGrid1->setTextMatrix(row, 1, QString::number(s.index));
        MSGrid1->setTextMatrix(row, 2, s.name);
        // Overwritten in each round, so the value left is the last listed index plus one, a
        // proposal for the next schedule: after an index of 3 the box shows 4.
        txtINDEX->setText(QString::number(s.index + 1));
        txtTime->addItem(s.name);
    }
}

void frmSaleOrder::saveSchedule() {
    guarded([this] {
        // txtID is filled only by takeSchedule. For a new schedule it is empty, and toLongLong
        // turns that into 0.
        const order::ScheduleOutcome r = order::saveSchedule(AccLib::gConn, txtID->text().toLongLong(), txtSchedule->text(),
                                                             int(AccLib::ReadNumber(txtINDEX->text())));
        if (r == order::ScheduleOutcome::NoName) {
            MsgBox(QStringLiteral("Invalid Schedule "), vbCritical, versionCompany());
            txtSchedule->setFocus();
            return;
        }
        // Cleared so that the next save does not go to the same schedule again. ScheduleHelp comes
        // last because it puts the proposed index back into the box emptied here. A missing name
        // returns before this, so the input stays for correction.
        txtID->clear();
        txtSchedule->clear();
        txtINDEX->clear();
        ScheduleHelp();
    });
}

void frmSaleOrder::takeSchedule() {
    const int row = MSGrid1->Row();
    // Row 0 is the heading line, and the blank last row has no ID; neither is a schedule.
    if (row < 1 || MSGrid1->TextMatrix(row, 0).isEmpty()) return;
    txtID->setText(MSGrid1->TextMatrix(row, 0));
    txtINDEX->setText(MSGrid1->TextMatrix(row, 1));
    txtSchedule->setText(MSGrid1->TextMatrix(row, 2));
}

void frmSaleOrder::deleteSchedule() {
    const int row = MSGrid1->Row();
    if (row < 1 || MSGrid1->TextMatrix(row, 0).isEmpty()) return;
    if (MsgBox(msg::removeLine, vbYesNo | vbCritical, msg::title) != vbYes) return;
    // The ID is copied into the lambda, since ScheduleHelp rebuilds the grid it came from. The
    // edit boxes are emptied as well, because they might hold the schedule just deleted.
    guarded([this, id = MSGrid1->TextMatrix(row, 0).toLongLong()] {
        order::deleteSchedule(AccLib::gConn, id);
        txtID->clear();
        txtSchedule->clear();
        ScheduleHelp();
    });
}

// ---- The lines -------------------------------------------------------------------------------------

void frmSaleOrder::ClearLine() {
    for (QWidget* w : std::initializer_list<QWidget*>{txtICode, txtIName, txtBHNo, txtQty, txtRate, txtFree, txtDisc, txtTotal,
                                                      txtExtra, txtIremark})
        setFieldText(w, QString());
    aExtra->clear();
    Extra_pt->hide();
    // These belong to the batch last taken and are not visible. If they stayed, writeLine would
    // store them with the next item, even one entered without a batch.
    for (QString* t : {&mLotNo, &mSSize, &mColour, &mExp, &mMfg}) t->clear();
    hideList(lVBatch);
}

void frmSaleOrder::cmdAdd_Click() { frame_.add(); }

void frmSaleOrder::cmdremove_Click() { frame_.remove(); }

// The frame runs the takeBack callback and remembers the key it returns; the next Add then hands
// that key to writeLine.
void frmSaleOrder::lv1_DblClick() { frame_.takeBack(); }

bool frmSaleOrder::writeLine(qint64 takenBack) {
    // Called by the frame for an Add. It returns true only when the line has been parked; after
    // false the entry row is still filled for correction.
    order::AddRequest r;
    r.row.iCode = txtICode->text();
    r.row.iName = txtIName->text();
    r.row.bhNo = txtBHNo->text();
    r.row.qty = AccLib::ReadNumber(txtQty->Text());
    r.row.free = AccLib::ReadNumber(txtFree->Text());
    r.row.rate = AccLib::ReadNumber(txtRate->Text());
    r.row.disc = AccLib::ReadNumber(txtDisc->Text());
    // The bill's percent goes along with the line as it stands now, next to the line's own
    // discount.
    r.row.billDisc = AccLib::ReadNumber(txtDiscRate->Text());
    r.row.taxCode = mLineTax;
    r.row.remark = txtIremark->text();
    r.row.extra = txtExtra->text();
    r.row.lotNo = mLotNo;
    r.row.sSize = mSSize;
    r.row.colour = mColour;
    r.row.exp = mExp;
    r.row.mfg = mMfg;
    r.row.pnRate = AccLib::ReadNumber(txtPNRate->Text());
    r.dateText = aVdate->Text();
    r.acNo = txtAcNo->text();
    r.acName = txtAcName->text();
    r.sman = txtSMan->currentText();
    // The key of the line being changed, by which addLine knows which parked line the entry is
    // meant for.
    r.takenBack = takenBack;
    const order::AddResult a = order::addLine(AccLib::gConn, slot(), r);
    // The total is a result: the text in its box is not sent with the request but replaced by the
    // computed value, and this happens before the refusals are looked at.
    txtTotal->setText(documents::numberText(a.total));
    if (a.pnRate) txtPNRate->setText(documents::numberText(*a.pnRate));
    using O = order::AddOutcome;
    // As in saveOrder, an outcome that is not listed here counts as success, so the frame would
    // take the line as parked.
    const Refusals<O> refusals{
        {O::BadDate, msg::invalidDate, vbOKOnly, aVdate},
        {O::NoItem, msg::invalidItem, vbCritical, txtICode},
        {O::BadQty, msg::invalidQty, vbCritical, txtQty},
        {O::UnknownTax, documents::unknownTaxCodeMessage(r.row.taxCode), vbCritical, txtICode},
        {O::LineGone, msg::lineGone, vbExclamation},
    };
    if (refusals.show(a.outcome)) return false;
    // A notice and not a refusal: the line is already parked when the message appears, and the
    // result stays true.
    if (a.zeroRate) MsgBox(msg::zeroRate, vbInformation, msg::title);
    return true;
}
