/*
 * Runs the window on which a customer's returned goods are entered, stored, recalled, printed and
 * deleted. The constructor builds the widgets, fills face_ for the shared returnkit routines and
 * connects the events; bindFrame gives frame_ the callbacks through which it lists, adds, removes,
 * saves and deletes. The lines live in a database slot chosen by the counter and mRecalled, and
 * the list and totals are read back from there. mRecalled must therefore be right before a line is
 * read or written. Leaving the code or name box fills the entry row, and writeLine stores that row
 * in the slot.
 */
#include "sales/frmSaleReturn.h"

#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "admin/computerseries.h"
#include "admin/formguard.h"
#include "masters/frmAccount.h"
#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "masters/frmProduct.h"
#include "masters/lists.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/refusals.h"
#include "platform/rows.h"
#include "platform/widgets.h"
#include "printing/bills/dispatch.h"
#include "admin/frmRpt.h"
#include "sales/credit.h"
#include "documents/envelope.h"
#include "documents/lookups.h"
#include "documents/window/docwindow.h"
#include "documents/window/frame.h"
#include "sales/recall.h"
#include "sales/salereturn.h"
#include "sales/salescreen.h"
#include "sales/saveforms.h"
#include "documents/schemes.h"
#include "sales/screen.h"

using namespace platform;

namespace msg {
const QString title = kAppTitle;
const QString noRecords = QStringLiteral("No Records For Save !! ");
const QString invalidCustomer = QStringLiteral("Invalid Customer !!");
const QString invalidDate = QStringLiteral("Invalid Date !!");
const QString invalidItem = QStringLiteral("Invalid Item Code !!");
const QString invalidQty = QStringLiteral("Invalid Qty !!");
const QString invalidBatch = QStringLiteral("Invalid Batch !!");
const QString zeroRate = QStringLiteral("Zero Rate !!");
const QString lineGone = QStringLiteral("This line is no longer on the return !!");
const QString returnGone = QStringLiteral("This return was deleted at another counter !!");
const QString removeLine = QStringLiteral("Do you want to delete this entry ?");
const QString invalidBillNo = QStringLiteral("Invalid Bill No !!");
// Tells the operator that the stored number is not the one shown: with 41 on the screen and 42
// stored, the text is "Saved as Return No 42 !!".
inline QString savedAs(const QString& no) { return QStringLiteral("Saved as Return No ") + no + QStringLiteral(" !!"); }
inline QString deleteQuestion(const QString& no) {
    return QStringLiteral("Are you sure to delete    ") + QChar(13) + QStringLiteral("This Entry  &") + no;
}
}  // namespace msg

namespace {

template <class W>
W* make(QWidget* parent) { return new W(parent); }
// The hex value has its bytes in the order blue, green, red, while QColor takes red first: C0, E0,
// FF becomes 255, 224, 192.
const QColor kCodeFocus(255, 224, 192);  // &HC0E0FF

}  // namespace

// Works in a fixed order: widgets, positions, face_, events. The later steps copy the widget
// pointers as they stand, so a widget created after them would be passed on unset.
frmSaleReturn::frmSaleReturn() : Form(QString::fromLatin1(kName)) {
    sales::common::startScreen(*this, Frame2, sales::common::kSaleReturnScreenStart);
    for (QLineEdit** e : {&txtbillno, &txtSr, &txtRefNo, &txtUserName, &txtLogTime, &txtCounter, &txtAcNo, &txtAcName,
                          &txtICode})
        *e = make<QLineEdit>(Frame2);
    txtCounter->hide();
    txtUserName->setEnabled(false);
    txtLogTime->setEnabled(false);
    aVdate = make<MaskedBox>(Frame2);
    aVdate->setMask(QStringLiteral("##/##/####"));
    txtRefDate = make<MaskedBox>(Frame2);
    txtRefDate->setMask(QStringLiteral("##/##/####"));
    txtDateTime = make<QLabel>(Frame2);
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    Picture1 = make<QFrame>(Frame2);
    OpCash = new QRadioButton(QStringLiteral("Cash"), Picture1);
    OpCredit = new QRadioButton(QStringLiteral("Credit"), Picture1);
    PT1 = make<QFrame>(Frame2);
    for (QLineEdit** e : {&txtCustomerName, &txtMobile, &txtAdd1, &txtAdd2}) *e = make<QLineEdit>(PT1);
    Pt2 = make<QFrame>(Frame2);
    txtIName = make<QLineEdit>(Pt2);
    txtBHNo = make<QLineEdit>(Pt2);
    for (MaskedBox** b : {&txtQty, &txtFree, &txtRate, &txtDisc, &txtTotal}) *b = make<MaskedBox>(Pt2);
    aExtra = make<QLabel>(Pt2);
    cmdAdd = new QPushButton(QStringLiteral("&Add"), Pt2);
    lv1 = make<ListView>(Frame2);
    // The column positions are a contract, because lines are read back by number: 7 is the total,
    // 8 the tax code, 9 the line's Srno and 10 the remark. Moving a column means changing
    // face_.takeBack, face_.totalPosition, the callbacks in bindFrame and the cells from
    // salereturn::listCells together.
    lv1->setColumns({QStringLiteral("Item Code"), QStringLiteral("Item Name"), QStringLiteral("Batch"), QStringLiteral("Qty"),
                     QStringLiteral("Free"), QStringLiteral("Rate"), QStringLiteral("Disc"), QStringLiteral("Total"),
                     QStringLiteral("Tax"), QStringLiteral("Srno"), QStringLiteral("Remark"), QStringLiteral("bHnO")});
    lVBatch = make<ListView>(Frame2);
    lVBatch->hide();
    Frame3 = make<QGroupBox>(Frame2);
    for (MaskedBox** b : {&txtSAmt, &txtDiscRate, &txtDiscAmt, &txtTaxAmt, &txtRecAmt}) *b = make<MaskedBox>(Frame3);
    Label16 = cap(Frame3, "Discount @");
    Frame1 = make<QGroupBox>(Frame2);
    txtBamt = make<MaskedBox>(Frame1);
    txtINCDiscount = make<MaskedBox>(Frame2);
    txtNRate = make<MaskedBox>(Frame2);
    // These hidden boxes still carry values: CalcTotals writes both, and saveReturn sends
    // txtINCDiscount with the document.
    txtINCDiscount->hide();
    txtNRate->hide();
    ListofCustomer = make<PickList>(Frame2);
    ListofCustomer->hide();
    ListofItem = make<PickList>(Frame2);
    ListofItem->hide();
    for (auto [b, text] : {std::pair{&cmdRefresh, "Re&fresh"}, std::pair{&cmdDelete, "&Delete"}, std::pair{&cmdEdit, "&Edit"},
                           std::pair{&cmdNew, "&Save"}, std::pair{&cmdLogOff, "E&xit"}, std::pair{&cmdModify, "&Modify"},
                           std::pair{&cmdremove, "&Remove"}, std::pair{&cmdSavePrint, "&Print"}})
        *b = new QPushButton(QString::fromLatin1(text), Frame2);
    St1 = new StatusBar(1, this);
    // The frame is a child of the form, not of Frame2, and is created later, so Qt stacks it above
    // Frame2 and it can appear over the line list.
    Extra_pt = make<QFrame>(this);
    Extra_pt->setFrameShape(QFrame::StyledPanel);
    txtExtra = make<QLineEdit>(Extra_pt);
    Extra_pt->hide();

    // Each position is relative to the widget's own parent. The drop-down lists belong to Frame2
    // while the boxes they serve belong to Pt2, so the offsets add up: the batch box is at 3130
    // inside Pt2, which is at 1650, and 1650 + 3130 = 4780 is the left edge of lVBatch. Moving Pt2
    // means moving ListofItem and lVBatch too.
    applyPlaces({
        {Frame2, 60, 60, 11580, 5960},
        {cap(Frame2, "Return No"), 120, 150, 950, 285}, {txtSr, 1080, 120, 450, 315}, {txtbillno, 1560, 120, 1500, 315},
        {cap(Frame2, "Date"), 3200, 150, 450, 285},     {aVdate, 3660, 120, 1200, 315},
        {cap(Frame2, "Ref No."), 5000, 150, 700, 285},  {txtRefNo, 5720, 120, 1100, 315}, {txtRefDate, 6850, 120, 1100, 315},
        {txtDateTime, 8100, 150, 2000, 285},
        {cap(Frame2, "User Name"), 120, 540, 950, 285}, {txtUserName, 1080, 510, 1200, 315},
        {cap(Frame2, "Log Time"), 2380, 540, 800, 285}, {txtLogTime, 3190, 510, 1780, 315},
        {cap(Frame2, "A/C Name"), 5000, 540, 900, 285}, {txtAcNo, 5900, 510, 900, 315}, {txtAcName, 6830, 510, 2600, 315},
        {Picture1, 9500, 480, 1900, 380},                {OpCash, 60, 60, 800, 285}, {OpCredit, 900, 60, 900, 285},
        {ListofCustomer, 6830, 875, 2600, 1800},
        {PT1, 120, 900, 11300, 380},
        {cap(PT1, "Customer"), 30, 60, 800, 285},       {txtCustomerName, 840, 30, 2200, 315},
        {cap(PT1, "Mobile"), 3100, 60, 600, 285},       {txtMobile, 3720, 30, 1400, 315},
        {cap(PT1, "Address"), 5200, 60, 700, 285},      {txtAdd1, 5920, 30, 2500, 315}, {txtAdd2, 8450, 30, 2700, 315},
        {cap(Frame2, "ICode/BarCode"), 120, 1320, 1500, 240}, {txtICode, 120, 1560, 1500, 330},
        {Pt2, 1650, 1290, 9800, 650},
        {cap(Pt2, "Item Name"), 0, 30, 1200, 240},      {txtIName, 0, 270, 3100, 330}, {txtBHNo, 3130, 270, 1100, 330},
        {cap(Pt2, "Qty"), 4260, 30, 600, 240},          {txtQty, 4260, 270, 700, 330},
        {cap(Pt2, "Free"), 4990, 30, 600, 240},         {txtFree, 4990, 270, 600, 330},
        {cap(Pt2, "Rate"), 5620, 30, 600, 240},         {txtRate, 5620, 270, 900, 330},
        {cap(Pt2, "Disc%"), 6550, 30, 650, 240},        {txtDisc, 6550, 270, 650, 330},
        {cap(Pt2, "Total"), 7230, 30, 600, 240},        {txtTotal, 7230, 270, 1000, 330},
        {aExtra, 8260, 30, 800, 240},                   {cmdAdd, 8260, 270, 900, 330},
        {ListofItem, 1650, 1975, 3100, 1800},
        {lVBatch, 4780, 1975, 5500, 1500},
        {lv1, 120, 2000, 11300, 2300},
        {Frame3, 120, 4350, 8000, 900},
        {cap(Frame3, "Sub Total"), 60, 150, 900, 285},  {txtSAmt, 1000, 120, 1200, 315},
        {Label16, 2300, 150, 900, 285},                 {txtDiscRate, 3220, 120, 600, 315}, {txtDiscAmt, 3850, 120, 1100, 315},
        {cap(Frame3, "Tax Amt"), 5050, 150, 800, 285},  {txtTaxAmt, 5870, 120, 1000, 315},
        {cap(Frame3, "Rec Amt"), 60, 520, 900, 285},    {txtRecAmt, 1000, 490, 1200, 315},
        {Frame1, 8200, 4350, 3220, 900},
        {cap(Frame1, "Return Amount"), 60, 150, 1400, 285}, {txtBamt, 60, 450, 3000, 375},
        {cmdRefresh, 120, 5350, 1300, 420}, {cmdDelete, 1500, 5350, 1300, 420}, {cmdEdit, 2880, 5350, 1300, 420},
        {cmdNew, 4260, 5350, 1300, 420},    {cmdSavePrint, 5640, 5350, 1300, 420}, {cmdModify, 7020, 5350, 1300, 420},
        {cmdremove, 8400, 5350, 1300, 420}, {cmdLogOff, 9780, 5350, 1300, 420},
        {St1, 0, 6180, 11700, 420},
        {Extra_pt, 3000, 2500, 4500, 600}, {txtExtra, 60, 120, 4380, 330},
    });

    // face_ describes this window to the returnkit routines, which work through these pointers and
    // callbacks. A widget replaced later would have to be set here again.
    face_.screen = returnkit::Screen::SaleReturn;
    face_.form = this;
    face_.lines = lv1;
    face_.batches = lVBatch;
    face_.numberBox = txtbillno;
    face_.seriesBox = txtSr;
    face_.newButton = cmdNew;
    face_.editButton = cmdEdit;
    face_.deleteButton = cmdDelete;
    face_.exitButton = cmdLogOff;
    face_.printButton = cmdSavePrint;
    face_.entryAreas = {Pt2, PT1};
    face_.refreshEmptied = {txtBamt, txtSAmt, txtTaxAmt, txtDiscRate, txtDiscAmt};
    face_.pickedFocus = txtRefNo;
    face_.clearLine = [this] { ClearLine(); };
    face_.nextNumber = [this] { Billno(); };
    // Each pair names a list column and the widget that receives its cell when a line is taken
    // back. Column 10 appears twice because the remark goes both to the edit box and to the label
    // that displays it. Columns 8 and 9 have no widget; the takeBack callback in bindFrame reads
    // them.
    face_.takeBack = {{0, txtICode}, {1, txtIName}, {2, txtBHNo}, {3, txtQty},   {4, txtFree},
                      {5, txtRate},  {6, txtDisc},  {7, txtTotal}, {10, txtExtra}, {10, aExtra}};
    face_.totalPosition = 7;
    face_.subTotal = txtSAmt;
    face_.takeBackFocus = txtICode;
    bindControls();
}

QString frmSaleReturn::counter() const { return AccLib::counterName(); }

// Connects the keys, focus changes and clicks. The add, remove, save, print, delete and refresh
// buttons get no click handler here, because bindFrame hands them to frame_.
void frmSaleReturn::bindControls() {
    const auto errorBox = [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); };
    bindFrame();
    onClick(cmdModify, [this] { cmdModify_Click(); });
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(cmdLogOff, [this] { cmdLogOff_Click(); });
    onDblClick(lv1, [this, errorBox] { guardedAs([this] { lv1_DblClick(); }, errorBox); });

    // Hints.
    StatusHint(St1, {{cmdNew, QStringLiteral("Add New Sale Return")},
                     {cmdDelete, QStringLiteral("Press Entre For Delete Invoice ")},
                     {cmdModify, QStringLiteral("Selected Record And Press Entre for Modify  ")},
                     {cmdLogOff, QStringLiteral("Press Enter for Exit Sale Return")},
                     {cmdEdit, QStringLiteral("Press Entre and Select Invoice for Edit")},
                     {cmdSavePrint, QStringLiteral("Press Enter for Save & Print  ")},
                     {cmdRefresh, QStringLiteral("Refresh Current Entry  ")},
                     {txtAcName, QStringLiteral("Entre Customer Name , Press F10 for New Customer, Press F4 for Select Customer")},
                     {aVdate, QStringLiteral("Entre Invoice Date")},
                     {txtIName, QStringLiteral("Entre Item Name , Press F10 for New Item Entry, Press F4 for Select Item From List")},
                     {txtFree, QStringLiteral("Enter Free Qty")},
                     {cmdAdd, QStringLiteral("Press Entre for Add Record")},
                     {cmdremove, QStringLiteral("Press Edit Button and Select Invoice Then Press Delete Button For Delete  ")},
                     {txtbillno, QStringLiteral("Enter Bill No")},
                     {txtRate, QStringLiteral("Enter Rate")},
                     {txtDisc, QStringLiteral("Enter Discount for This Item")},
                     {txtTotal, QStringLiteral("Total Amount ")}});
    SelectAllOnFocus({aVdate, txtFree, txtRate, txtDisc, txtDiscRate, txtDiscAmt, txtSr});

    // The header.
    onKeyDown(txtbillno, [this](int key, int) {
        if (key == vbKeyReturn) aVdate->setFocus();
        else if (key == vbKeyEscape) cmdRefresh->setFocus();
    });
    onKeyDown(aVdate, [this](int key, int) {
        if (key == vbKeyReturn) txtAcName->setFocus();
        else if (key == vbKeyEscape) cmdRefresh->setFocus();
    });
    onClick(OpCash, [this] { txtAcNo->setText(QStringLiteral("CASH")); });
    connect(Timer1, &QTimer::timeout, this,
            [this] { txtDateTime->setText(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat)); });

    // The account.
    onKeyDown(txtAcName, [this](int key, int) { txtAcName_KeyDown(key); });
    // While the account list is open, typing moves its selection to the first name that starts
    // with the text, ignoring case. No match gives index -1, which pickAccount and the Return key
    // treat as no choice, so the typed text stays.
    onChange(txtAcName, [this] {
        const QString t = txtAcName->text().trimmed();
        if (t.isEmpty() || !isShown(ListofCustomer)) return;
        int found = -1;
        for (int i = 0; i < ListofCustomer->count() && found < 0; ++i)
            if (ListofCustomer->List(i).startsWith(t, Qt::CaseInsensitive)) found = i;
        ListofCustomer->setListIndex(found);
    });
    // The name and number boxes fill each other when they are left. Setting a text does not move
    // the focus, so one lookup does not set off the other.
    onLostFocus(txtAcName, [this] {
        quietly([this] {
            if (auto a = sales::accountByName(AccLib::gConn, txtAcName->text())) txtAcNo->setText(a->acNo);
        });
    });
    onLostFocus(txtAcNo, [this] {
        quietly([this] {
            if (auto a = sales::accountByNo(AccLib::gConn, txtAcNo->text())) txtAcName->setText(a->acName);
        });
    });
    onKeyDown(txtAcNo, [this](int key, int) {
        if (key == vbKeyReturn) txtAcName->setFocus();
        else if (key == vbKeyEscape) cmdNew->setFocus();
    });
    auto pickAccount = [this] {
        if (!isShown(ListofCustomer)) return;
        if (ListofCustomer->ListIndex() >= 0) txtAcName->setText(ListofCustomer->Text());
        hideList(ListofCustomer);
        txtAcName->setFocus();
    };
    onDblClick(ListofCustomer, pickAccount);
    onKeyDown(ListofCustomer, [this, pickAccount](int key, int) {
        if (key == vbKeyReturn) pickAccount();
        else if (key == vbKeyEscape) hideList(ListofCustomer);
    });

    // The entry row.
    onGotFocus(txtICode, [this] {
        showHint(St1, QStringLiteral("Enter Item Code or BarCode"));
        QPalette p = txtICode->palette();
        p.setColor(QPalette::Base, kCodeFocus);
        txtICode->setPalette(p);
    });
    // Return only moves the focus on. The lookup runs from the loss of focus that follows, so a
    // code is handled the same way whether the operator leaves by key or by mouse.
    onKeyDown(txtICode, [this](int key, int) {
        if (key == vbKeyReturn) txtIName->setFocus();
        else if (key == vbKeyEscape) cmdNew->setFocus();
    });
    // The palette is reset after the lookup, which takes away the tint given on focus wherever the
    // lookup has sent the focus.
    onLostFocus(txtICode, [this, errorBox] {
        guardedAs([this] { txtICode_LostFocus(); }, errorBox);
        txtICode->setPalette(QPalette());
    });
    onGotFocus(txtIName, [this] {
        if (mExtra == 1) Extra_pt->show();
    });
    onKeyDown(txtIName, [this](int key, int) { txtIName_KeyDown(key); });
    // The focus test keeps the list from opening when code sets the name, as a lookup by code or
    // lot does. An exact product name leaves the list as it is; other text opens it at the first
    // name with that beginning, or with nothing selected.
    onChange(txtIName, [this] {
        const QString t = txtIName->text();
        if (t.isEmpty() || !txtIName->hasFocus()) return;
        quietly([this, t] {
            if (documents::productByName(AccLib::gConn, t)) return;
            showList(ListofItem);
            int found = -1;
            for (int i = 0; i < ListofItem->count() && found < 0; ++i)
                if (ListofItem->List(i).startsWith(t, Qt::CaseInsensitive)) found = i;
            ListofItem->setListIndex(found);
        });
    });
    onLostFocus(txtIName, [this] { quietly([this] { txtIName_LostFocus(); }); });
    // The pick only writes the name. Putting the focus back in the name box means that leaving it
    // runs txtIName_LostFocus, which finds the code, tax code and rate.
    auto pickItem = [this] {
        if (!isShown(ListofItem)) return;
        ListofItem_Pick();
        txtIName->setFocus();
    };
    onDblClick(ListofItem, pickItem);
    onKeyDown(ListofItem, [this, pickItem](int key, int) {
        if (key == vbKeyReturn) pickItem();
        else if (key == vbKeyEscape) {
            hideList(ListofItem);
            txtIName->setFocus();
        }
    });
    auto takeBatch = [this] {
        if (auto b = returnkit::chosenBatch(face_)) {
            txtBHNo->setText(*b);
            lVBatch->hide();
            txtQty->setFocus();
        }
    };
    onDblClick(lVBatch, takeBatch);
    onKeyDown(lVBatch, [this, takeBatch](int key, int) {
        if (key == vbKeyReturn) takeBatch();
        else if (key == vbKeyEscape) lVBatch->hide();
    });
    onKeyDown(txtExtra, [this](int key, int) {
        if (key == vbKeyReturn) txtQty->setFocus();
    });
    // The text is copied to the label before the frame is hidden, so the extra value stays visible
    // while the rest of the line is typed.
    onLostFocus(txtExtra, [this] {
        aExtra->setText(txtExtra->text());
        Extra_pt->hide();
    });
    // The members are set by position. The first five are all MaskedBox pointers, so two of them
    // swapped by mistake would still compile.
    docwindow::EntryStrip strip{txtQty, txtFree, txtRate, txtDisc, txtTotal, cmdAdd, St1};
    // Esc empties the row and ends the change of a line taken back.
    strip.clear = [this] { frame_.escape(); };
    strip.scheme = [this] { Scheme(); };
    // Read through a callback and not copied, because Scheme() sets mSchemeText again each time it
    // runs.
    strip.schemeText = [this] { return mSchemeText; };
    strip.number = &documents::numberText;
    docwindow::bindEntryStrip(strip);

    // The totals.
    onChange(txtDiscAmt, [this] {
        // Only the operator's typing: the totals' own writes hold the line discounts too.
        if (!txtDiscAmt->hasFocus()) return;
        // The typed amount is turned into a rate because CalcTotals reads only the rate box.
        // Without this step, leaving the amount box would replace the typed amount with one worked
        // out from the old rate.
        if (auto rate =
                documents::discountFromMoney(documents::SaleForm::Sale2, txtSAmt->Text(), txtDiscAmt->Text(), 0))
            txtDiscRate->setText(*rate);
    });
    for (QWidget* w : std::initializer_list<QWidget*>{txtDiscAmt, txtDiscRate})
        onLostFocus(w, [this, errorBox] { guardedAs([this] { CalcTotals(); }, errorBox); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtDiscRate, txtRecAmt})
        onKeyDown(w, [this](int key, int) {
            if (key == vbKeyReturn) cmdNew->setFocus();
        });
}

// ---- Opening, activation, parameters -------------------------------------------------------------

void frmSaleReturn::Form_Load() {
    txtUserName->setText(AccLib::gUserName);
    txtLogTime->setText(AccLib::gLoginTime);
    txtAcName->setText(QStringLiteral("CASH IN HAND"));
    txtAcNo->setText(QStringLiteral("CASH"));
    guardedAs(
        [this] {
            // The series must be in txtSr before Billno runs further down, because the number is
            // drawn for the series in that box.
            txtSr->setText(admin::documentSeries(admin::SeriesDocument::SaleReturn,
                                                 admin::seriesOfComputer(AccLib::gConn, AccLib::gComputerName)));
            AccountHelp();
            ItemHelp();
            ReadParameters();
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
    applyRecallLock();
    move(twips(10), twips(10));
    aVdate->setText(QDate::currentDate().toString(AccLib::gShortDateFormat));
    OpCash->setChecked(true);
    txtAcNo->setText(QStringLiteral("CASH"));
    frame_.endEdit();
    guardedAs([this] { Billno(); }, [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
    Pt2->setEnabled(true);
    PT1->setEnabled(true);
    cmdNew->setText(QStringLiteral("&Save"));
    cmdSavePrint->setEnabled(true);
    Timer1->start();
}

// Qt sends ActivationChange both when a window gains and when it loses activation; isActiveWindow
// picks out the gain, and isLoaded keeps out an activation that comes before the form has loaded.
void frmSaleReturn::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isLoaded()) Form_Activate();
}

// Reads the names and parameters again each time the window becomes active, so an account or
// product added in another window can be picked on return. The rights are applied last because
// ReadParameters may have changed them.
void frmSaleReturn::Form_Activate() {
    quietly([this] {
        AccountHelp();
        ItemHelp();
        ReadParameters();
    });
    applyRecallLock();
}

// Centres Frame2 and then lifts it by 500 twips, but not above the top edge. A form 1040 twips
// taller than the frame puts it at 520 - 500 = 20; one only 540 taller would give 270 - 500, which
// is held at 0.
void frmSaleReturn::Form_Resize() {
    Frame2->move((width() - Frame2->width()) / 2, std::max(0, (height() - Frame2->height()) / 2 - twips(500)));
}

// Without a settings record the values already held stay. With one, a missing value becomes empty
// text or 0, so an option emptied in the settings is also switched off here at the next
// activation.
void frmSaleReturn::ReadParameters() {
    const std::optional<sales::SaleSettings> s = sales::readSaleSettings(AccLib::gMasterConn);
    if (!s) return;
    mSaleReturnFormat = s->saleReturnFormat.value_or(QString());
    mRptSalR = s->rptSalR.value_or(QString());
    mSaleRate = s->saleRate.value_or(QString());
    mSPrefix = s->sPrefix.value_or(QString());
    mChangeSaleRate = s->changeSaleRate.value_or(0);
    mFocusQty = s->focusQty.value_or(0);
    mRoundf = s->roundf.value_or(0);
    mAllowModify = s->allowModify.value_or(0);
    mExtra = s->extra.value_or(0);
    mICodeLenth = s->iCodeLenth.value_or(0);
    mWeightLenth = s->weightLenth.value_or(0);
}

void frmSaleReturn::applyRecallLock() {
    sales::common::applyModifyRights({txtbillno, cmdEdit, cmdDelete}, mAllowModify, txtRate, mChangeSaleRate);
}

void frmSaleReturn::AccountHelp() {
    // The list is emptied first, otherwise each activation would append all the names once more.
    ListofCustomer->Clear();
    for (const QString& n : lists::accountNames(AccLib::gConn)) ListofCustomer->AddItem(n);
}

void frmSaleReturn::ItemHelp() {
    ListofItem->Clear();
    for (const QString& n : lists::productNames(AccLib::gConn)) ListofItem->AddItem(n);
}

// ---- The document ------------------------------------------------------------------------------------

void frmSaleReturn::Billno() {
    // The number is only provisional; saveReturn compares it with the one actually stored. When
    // the call fills exhausted, that text is shown, and the box still takes the returned value.
    QString exhausted;
    const QString next = salereturn::provisionalNumber(AccLib::gConn, txtSr->text(), exhausted);
    if (!exhausted.isEmpty()) MsgBox(exhausted, vbCritical, msg::title);
    txtbillno->setText(next);
    txtCounter->clear();
}

void frmSaleReturn::ReadReturn() {
    // A change of number ends the change of a line taken back, and a recalled return's copy.
    frame_.endEdit();
    // Must come before the flag is cleared and before loadReturn, so that the copy of the previous
    // return is gone when the next one is loaded for the same counter.
    if (mRecalled) salereturn::dropWorkingCopy(AccLib::gConn, counter());
    mRecalled = false;
    const salereturn::Loaded l = salereturn::loadReturn(AccLib::gConn, counter(), txtSr->text(), txtbillno->text());
    // A return already taken as payment in a sale is not opened: the message reports the uses and
    // the screen is refreshed. mRecalled is still false here, so the refresh drops no copy.
    if (l.kind == salereturn::LoadKind::UsedAsPayment) {
        MsgBox(salereturn::usedNoteMessage(l.uses), vbCritical, msg::title);
        cmdRefresh_Click();
        return;
    }
    if (l.kind == salereturn::LoadKind::Stored) {
        // Set before ReadReturnLines, because the slot that the lines and totals come from depends
        // on it. When no stored return was found the flag stays false, and the counter's own slot
        // is listed.
        mRecalled = true;
        const Row& h = l.header;
        aVdate->setText(AccLib::DisplayDate(h.value(QStringLiteral("VDate"))));
        const std::pair<QWidget*, const char*> boxes[] = {
            {txtAcNo, "ACNO"},     {txtMobile, "MOBILE"}, {txtCustomerName, "CUSTNAME"}, {txtAdd1, "ADD1"},
            {txtAdd2, "ADD2"},     {txtAcName, "ACNAME"}, {txtSAmt, "SAmt"},             {txtTaxAmt, "TaxAmt"},
            {txtDiscAmt, "Discount"}, {txtBamt, "BAmt"}, {txtRecAmt, "RecAmt"}};
        for (const auto& [box, column] : boxes) {
            const QVariant v = h.value(QString::fromLatin1(column));
            if (v.isValid() && !v.isNull()) setFieldText(box, AccLib::NullToStr(v));
        }
        txtDiscRate->setText(documents::numberText(h.number(QStringLiteral("DiscRate"))));
        const QString pay = h.text(QStringLiteral("Pamt_Type"));
        if (pay == QLatin1String("Cash")) OpCash->setChecked(true);
        else if (pay == QLatin1String("Credit")) OpCredit->setChecked(true);
        txtCounter->setText(salereturn::kSavedMark);
    }
    ReadReturnLines();
}

void frmSaleReturn::ReadReturnLines() { frame_.reload(); }

// Works from the lines in the slot and the discount rate box, not from the rows on the screen. It
// also writes txtDiscAmt; the focus test in that box's change handler keeps this write from
// altering the rate that the amount was worked out from.
void frmSaleReturn::CalcTotals() {
    const documents::SaleReturnTotals t =
        salereturn::calcTotals(AccLib::gConn, salereturn::slotOf(counter(), mRecalled), txtDiscRate->Text(), mRoundf);
    txtSAmt->setText(t.boxes.sAmt);
    txtDiscAmt->setText(t.boxes.discAmt);
    txtTaxAmt->setText(t.boxes.taxAmt);
    txtINCDiscount->setText(t.boxes.incDiscount);
    txtBamt->setText(t.boxes.returnAmt);
    if (!t.nRate.isEmpty()) txtNRate->setText(t.nRate);
}

void frmSaleReturn::cmdNew_Click() { frame_.save(); }

// Gathers the screen into one document, has it stored and turns the outcome into a reply for
// frame_. A refusal returns an empty reply before the running total and the print number are
// touched.
docwindow::SaveReply frmSaleReturn::saveReturn() {
    if (OpCash->isChecked()) mPayType = QStringLiteral("Cash");
    else if (OpCredit->isChecked()) mPayType = QStringLiteral("Credit");
    salereturn::ReturnDocument d;
    d.counter = counter();
    d.series = txtSr->text();
    d.shownNumber = txtbillno->text();
    d.recalled = mRecalled;
    d.dateText = aVdate->Text();
    d.acNo = txtAcNo->text();
    d.acName = txtAcName->text();
    d.payType = mPayType;
    d.mobile = txtMobile->text();
    d.custName = txtCustomerName->text();
    d.add1 = txtAdd1->text();
    d.add2 = txtAdd2->text();
    d.sAmt = txtSAmt->Text();
    d.discAmt = txtDiscAmt->Text();
    d.discRate = txtDiscRate->Text();
    d.taxAmt = txtTaxAmt->Text();
    d.bAmt = txtBamt->Text();
    d.recAmt = txtRecAmt->Text();
    d.incDiscount = txtINCDiscount->Text();
    // The lambda limits the life of token to the save itself: its destructor has run before a
    // refusal can call cmdRefresh_Click, which goes through the same frame_.
    const salereturn::SaveResult r = [&] {
        const documents::TokenKept token(frame_.token(), d.saveToken);
        return salereturn::saveReturn(d, AccLib::gConn, AccLib::gMasterConn);
    }();
    using O = salereturn::SaveOutcome;
    // Pairs each refusal with its message, icon and, for some, the control concerned. An outcome
    // for which show returns false is handled as a completed save, so a new failure value must be
    // added to this table.
    const Refusals<O> refusals{
        {O::NoLines, msg::noRecords, vbInformation},
        {O::NoAccount, msg::invalidCustomer, vbCritical, txtAcName},
        {O::BadDate, msg::invalidDate, vbOKOnly, aVdate},
        {O::ModifyNotAllowed, sales::kModifyNotAllowed, vbExclamation},
        {O::ReturnGone, msg::returnGone, vbCritical},
        {O::UsedAsPayment, r.detail, vbCritical},
        {O::NumbersExhausted, r.detail, vbCritical},
        {O::Failed, QStringLiteral("Error :") + r.detail, vbOKOnly},
    };
    if (refusals.show(r.outcome)) {
        // The return is no longer what the screen shows.
        if (r.outcome == O::ReturnGone || r.outcome == O::UsedAsPayment) cmdRefresh_Click();
        return {};
    }
    sales::addToRunningTotal(AccLib::ReadNumber(d.bAmt));
    // The number and series are kept apart from the boxes because the refresh after a save resets
    // the screen, while the isStored callback still needs the series the return was saved in.
    mPrintBillNo = r.number;
    mPrintSeries = d.series;
    docwindow::SaveReply reply;
    reply.saved = true;
    reply.number = r.number;
    if (r.created && r.number != d.shownNumber) reply.savedAs = msg::savedAs(r.number);
    reply.after = r.notices;
    return reply;
}

void frmSaleReturn::cmdDelete_Click() { frame_.deleteDocument(); }

void frmSaleReturn::cmdRefresh_Click() { frame_.refresh(); }

void frmSaleReturn::cmdEdit_Click() {
    guardedAs([this] { returnkit::cmdEdit_Click(face_, mAllowModify); },
              [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

void frmSaleReturn::cmdSavePrint_Click() { frame_.saveAndPrint(); }

// The frame's row: the return's line list, its save, delete and print, its close guard.
void frmSaleReturn::bindFrame() {
    const auto errorBox = [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); };
    docwindow::Frame::Row f;
    f.numberBox = {txtbillno, txtSr, nullptr, [this, errorBox] { guardedAs([this] { Billno(); }, errorBox); },
                   [this, errorBox] { guardedAs([this] { ReadReturn(); }, errorBox); }};
    f.code = txtICode;
    f.add = cmdAdd;
    f.writeLine = [this](qint64 takenBack) { return writeLine(takenBack); };
    f.clearLine = [this] { ClearLine(); };
    // returnkit fills the entry row through face_.takeBack, and the two cells without a widget are
    // read here. Cell 8 is the tax code; cell 9 is the Srno that identifies the stored line and
    // reaches writeLine as takenBack. With no line to take back, the callback returns nothing.
    f.takeBack = [this]() -> std::optional<qint64> {
        const std::optional<QStringList> cells = returnkit::lv1_DblClick(face_);
        if (!cells) return std::nullopt;
        mTaxCode = cells->value(8);
        return cells->value(9).toLongLong();
    };
    f.lines = lv1;
    f.remove = cmdremove;
    // The rows are read afresh from the slot on each call. addItem takes the first cell apart from
    // the rest, so front() is the item code and mid(1) holds the other columns in the order of
    // lv1.
    f.fillList = [this] {
        lv1->clear();
        for (const documents::BillLine& l : salereturn::lines(AccLib::gConn, salereturn::slotOf(counter(), mRecalled))) {
            const QStringList cells = salereturn::listCells(l);
            lv1->addItem(cells.front(), cells.mid(1));
        }
    };
    f.totals = [this] { CalcTotals(); };
    f.removal.question = msg::removeLine;
    // The line is removed by the Srno in column 9, not by its row: a line with Srno 7 shown in the
    // third row is removed as 7.
    f.removal.remove = [this](int row) {
        salereturn::removeLine(AccLib::gConn, salereturn::slotOf(counter(), mRecalled), lv1->itemText(row, 9).toLongLong());
    };
    f.removeEnds = docwindow::Frame::Row::RemoveEnds::AnyLine;
    f.save = cmdNew;
    f.savePrint = cmdSavePrint;
    f.del = cmdDelete;
    f.refresh = cmdRefresh;
    f.saveDocument = [this] { return saveReturn(); };
    // The flag is cleared before the refresh, because refreshWindow drops the working copy
    // whenever it is set. txtRecAmt is emptied here as well, as it is not among
    // face_.refreshEmptied.
    f.saved = [this](const docwindow::SaveReply&) {
        for (MaskedBox* b : {txtBamt, txtSAmt, txtTaxAmt, txtDiscRate, txtDiscAmt, txtRecAmt}) b->setText(QString());
        lv1->clear();
        mRecalled = false;  // the working copy went into the stored return
        cmdRefresh_Click();
        ListofCustomer->hide();
    };
    f.isStored = [this](const QString& no) { return salereturn::isStored(AccLib::gConn, mPrintSeries, no); };
    f.invalidPrint = msg::invalidBillNo;
    f.print = [this](const QString& no) {
        guardedAs(
            [&] {
                const auto out = salereturn::printSaleReturn({AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn},
                                                             mSaleReturnFormat, mRptSalR, no);
                if (out.status == salereturn::ReturnPrintStatus::NoReportName)
                    MsgBox(printing::invalidReportNameMessage(), vbCritical, msg::title);
                else if (out.status == salereturn::ReturnPrintStatus::NoteWritten)
                    frmRpt::ShowFile(AccLib::programFile(QStringLiteral("DEV.txt")));
            },
            [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
    };
    // Returning nothing ends the delete before the question is asked. Only a stored return is
    // checked for sales that took its note as payment; for one not yet stored the question comes
    // straight away.
    f.deleteQuestion = [this]() -> std::optional<QString> {
        const QString no = txtbillno->text();
        if (salereturn::isStored(AccLib::gConn, txtSr->text(), no)) {
            const std::vector<salereturn::NoteUse> uses = salereturn::salesUsingNote(AccLib::gConn, no);
            if (!uses.empty()) {
                MsgBox(salereturn::usedNoteMessage(uses, true), vbCritical, msg::title);
                cmdRefresh_Click();
                return std::nullopt;
            }
        }
        return msg::deleteQuestion(no);
    };
    // deleteReturn can still refuse after the question has passed, for instance when the note has
    // been used at another counter while the question was open.
    f.deleteDocument = [this] {
        const salereturn::DeleteResult r =
            salereturn::deleteReturn(AccLib::gConn, AccLib::gMasterConn, counter(), txtSr->text(), txtbillno->text(),
                                     aVdate->Text(), AccLib::ReadNumber(txtBamt->Text()));
        using O = salereturn::DeleteOutcome;
        if (r.outcome == O::UsedAsPayment) MsgBox(r.detail, vbCritical, msg::title);
        else if (r.outcome == O::ModifyNotAllowed) MsgBox(sales::kModifyNotAllowed, vbExclamation, msg::title);
        else if (r.outcome == O::Failed) MsgBox(QStringLiteral("Error  ") + r.detail);
        // Cleared only on success. After a refusal the flag stays set, so a later refresh still
        // drops the working copy.
        if (r.outcome == O::Deleted) mRecalled = false;
        return docwindow::DeleteReply{r.outcome == O::Deleted, r.notices};
    };
    f.afterDelete = [this](bool) {
        for (QWidget* w : std::initializer_list<QWidget*>{txtbillno, txtAcName, txtAcNo, txtSAmt, txtBamt, txtTaxAmt,
                                                          txtDiscAmt, txtRecAmt})
            setFieldText(w, QString());
        cmdRefresh_Click();
    };
    f.refreshWindow = [this] {
        if (mRecalled) salereturn::dropWorkingCopy(AccLib::gConn, counter());
        mRecalled = false;
        returnkit::cmdRefresh_Click(face_, mAllowModify);
    };
    f.close.number = txtbillno;
    f.close.focus = cmdNew;
    // Answers 1 for unsaved work and 0 for none. The working copy is dropped only after the check,
    // since dropping it first could remove the very changes being looked for.
    f.close.pending = [this] {
        if (salereturn::unsavedWork(AccLib::gConn, counter(), txtSr->text(), txtbillno->text(), mRecalled)) return 1;
        // A recalled return left unchanged: its working copy goes with the screen.
        if (mRecalled) quietly([this] { salereturn::dropWorkingCopy(AccLib::gConn, counter()); });
        return 0;
    };
    frame_.bind(std::move(f));
}

void frmSaleReturn::cmdLogOff_Click() { Unload(); }

bool frmSaleReturn::Form_QueryUnload() { return frame_.keepOpen(); }

// ---- The lines ----------------------------------------------------------------------------------

void frmSaleReturn::ClearLine() {
    for (QWidget* w : std::initializer_list<QWidget*>{txtICode, txtBHNo, txtIName, txtQty, txtRate, txtFree, txtDisc, txtTotal,
                                                      txtExtra, aExtra})
        setFieldText(w, QString());
    Extra_pt->hide();
}

void frmSaleReturn::cmdAdd_Click() { frame_.add(); }

// Stores the entry row in the slot; takenBack is the Srno of the line being changed. True means
// the line was accepted. False leaves the typed values in the row, so the operator can correct
// them and add again.
bool frmSaleReturn::writeLine(qint64 takenBack) {
    salereturn::AddRequest r;
    r.row.iCode = txtICode->text();
    r.row.iName = txtIName->text();
    r.row.bhNo = txtBHNo->text();
    r.row.qty = AccLib::ReadNumber(txtQty->Text());
    r.row.free = AccLib::ReadNumber(txtFree->Text());
    r.row.rate = AccLib::ReadNumber(txtRate->Text());
    r.row.disc = AccLib::ReadNumber(txtDisc->Text());
    r.row.extra = txtExtra->text();
    r.row.taxCode = mTaxCode;
    r.dateText = aVdate->Text();
    r.acNo = txtAcNo->text();
    r.acName = txtAcName->text();
    r.takenBack = takenBack;
    const salereturn::AddResult a = salereturn::addLine(AccLib::gConn, salereturn::slotOf(counter(), mRecalled), r);
    txtTotal->setText(documents::numberText(a.total));
    using O = salereturn::AddOutcome;
    const Refusals<O> refusals{
        {O::BadDate, msg::invalidDate, vbOKOnly, aVdate},      {O::NoItem, msg::invalidItem, vbCritical, txtICode},
        {O::BadQty, msg::invalidQty, vbCritical, txtQty},       {O::BadBatch, msg::invalidBatch, vbCritical, txtBHNo},
        {O::UnknownTax, documents::unknownTaxCodeMessage(r.row.taxCode), vbCritical, txtICode},
        {O::LineGone, msg::lineGone, vbExclamation},
    };
    if (refusals.show(a.outcome)) return false;
    // Not an error: the item needs a batch chosen first. The list takes the focus, takeBatch then
    // fills the batch box and moves to the quantity, and the operator adds the line again from
    // there.
    if (a.outcome == O::AskBatch) {
        BatchHelp();
        lVBatch->show();
        lVBatch->raise();
        lVBatch->setFocus();
        return false;
    }
    // A zero rate is only pointed out. The line has been accepted by then, so the result is still
    // true.
    if (a.zeroRate) MsgBox(msg::zeroRate, vbInformation, msg::title);
    return true;
}

void frmSaleReturn::cmdremove_Click() { frame_.remove(); }

void frmSaleReturn::lv1_DblClick() { frame_.takeBack(); }

void frmSaleReturn::cmdModify_Click() {
    guardedAs([this] { lv1_DblClick(); }, [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

void frmSaleReturn::BatchHelp() { returnkit::BatchHelp(face_, AccLib::gConn, txtICode->text()); }

// Prices the row's item and batch by the mSaleRate setting. The tax code and the rate are separate
// optional results, and a missing one leaves the present value in place.
void frmSaleReturn::SetItemRate() {
    const documents::Priced p = salereturn::itemRate(AccLib::gConn, mSaleRate, txtICode->text(), txtBHNo->text());
    if (p.taxCode) mTaxCode = *p.taxCode;
    if (p.rate) txtRate->setText(documents::numberText(*p.rate));
}

void frmSaleReturn::Scheme() {
    const documents::SchemeResult s = documents::Scheme(AccLib::gConn, txtICode->text(), txtQty->Text(),
                                                AccLib::ParseDate(aVdate->Text()), 0, documents::kSaleReturnScheme);
    // The hint names the scheme of the item in the row, none when it has none.
    mSchemeText = s.applies ? s.schemeText : QString();
    // Free quantity and discount are overwritten only when the scheme supplies them; otherwise
    // what the operator typed stays.
    if (s.free) txtFree->setText(*s.free);
    if (s.disc) txtDisc->setText(*s.disc);
}

// Tries three readings of the text in turn: a scale label, an item code, then a lot. The first
// match ends the search, so a text that is both an item code and a lot is taken as the item code.
// A blank box changes nothing, which lets the operator start from the item name.
void frmSaleReturn::txtICode_LostFocus() {
    const QString text = txtICode->text();
    if (text.trimmed().isEmpty()) return;
    if (sales::common::takeScaleLabel(itemEntry(), text)) return;
    if (const std::optional<documents::ProductRow> p = documents::productByCode(AccLib::gConn, text)) {
        txtIName->setText(p->iName);
        mTaxCode = p->stax;
        return;
    }
    FillLineFromLot();
}

void frmSaleReturn::FillLineFromLot() {
    const std::vector<documents::BatchRow> lot = documents::batchesOfLot(AccLib::gConn, txtICode->text(), false);
    if (lot.empty()) return;
    const documents::BatchRow& b = lot.front();
    txtIName->setText(b.iName);
    txtICode->setText(b.iCode);
    if (const auto p = documents::productByCode(AccLib::gConn, b.iCode)) mTaxCode = p->stax;
    bool several = false;
    // Only batches of the first row's item count. Rows A/B1 and A/B2 open the batch list; rows
    // A/B1 and C/B9 do not, and A/B1 is used.
    for (const documents::BatchRow& o : lot) several = several || (o.iCode == b.iCode && o.bhNo != b.bhNo);
    if (several) {
        // The lot is on several batches of the item: the operator picks one.
        BatchHelp();
        lVBatch->show();
        lVBatch->raise();
        lVBatch->setFocus();
        return;
    }
    txtBHNo->setText(b.bhNo);
    txtRate->setText(documents::numberText(b.sRate));
    // The row starts with one piece, so its total equals the rate: a batch with a sale rate of 250
    // shows 250.
    txtQty->setText(QStringLiteral("1"));
    txtTotal->setText(documents::numberText(b.sRate));
    // With mFocusQty at 1 the cursor waits in the quantity box; with another value the line is
    // added at once, so lots can be scanned one after another without a key between them.
    if (mFocusQty == 1) txtQty->setFocus();
    else cmdAdd_Click();
}

void frmSaleReturn::txtIName_LostFocus() {
    const std::optional<documents::ProductRow> p = documents::productByName(AccLib::gConn, txtIName->text());
    if (!p) {
        Extra_pt->hide();
    } else {
        txtICode->setText(p->iCode);
        mTaxCode = p->stax;
        SetItemRate();
        // The product's own sale rate is the fallback, used when the box holds no positive rate
        // after SetItemRate. Written as "not greater than zero", the test covers a negative rate
        // as well as zero.
        if (!(AccLib::ReadNumber(txtRate->Text()) > 0)) txtRate->setText(documents::numberText(p->sRate));
    }
    // The list must be refilled before its rows are counted. It opens only for two or more
    // batches; with a single one the batch box is left as it is.
    BatchHelp();
    if (lVBatch->count() > 1) {
        lVBatch->show();
        lVBatch->raise();
        lVBatch->setFocus();
    }
}

void frmSaleReturn::txtIName_KeyDown(int key) { sales::common::itemNameKeyDown(itemEntry(), key); }

// The item capture as the routines shared with the sale screens take it: a scale label takes the
// item's first batch whatever its stock, into the plain batch box, and no batch details.
sales::common::ItemEntry frmSaleReturn::itemEntry() {
    // Built anew for each use, so the scale settings in it are those last read by ReadParameters.
    sales::common::ItemEntry e;
    e.code = txtICode;
    e.name = txtIName;
    e.list = ListofItem;
    e.remarkFrame = Extra_pt;
    e.remark = txtExtra;
    e.qty = txtQty;
    e.rate = txtRate;
    e.total = txtTotal;
    e.scale = {mSPrefix, mICodeLenth, mWeightLenth};
    e.fillList = [this] { FillItemList(); };
    e.pickFromList = [this] { ListofItem_Pick(); };
    e.add = [this] { cmdAdd_Click(); };
    e.setTax = [this](const QString& stax) { mTaxCode = stax; };
    e.takeBatch = [this](const documents::BatchRow& b) { txtBHNo->setText(b.bhNo); };
    return e;
}

void frmSaleReturn::FillItemList() { ItemHelp(); }

void frmSaleReturn::ListofItem_Pick() {
    if (ListofItem->ListIndex() >= 0) txtIName->setText(ListofItem->Text());
    hideList(ListofItem);
}

// Return depends on the box: empty, it opens the account list; filled, it takes the highlighted
// name if the list is open, closes the list and goes on to the item code. Leaving the box then
// looks up the account number. With no highlighted name the typed text is kept.
void frmSaleReturn::txtAcName_KeyDown(int key) {
    if (key == vbKeyReturn) {
        if (!txtAcName->text().trimmed().isEmpty()) {
            if (isShown(ListofCustomer)) {
                if (ListofCustomer->ListIndex() >= 0) txtAcName->setText(ListofCustomer->Text());
                hideList(ListofCustomer);
            }
            if (txtICode->isEnabled()) txtICode->setFocus();
        } else {
            showList(ListofCustomer);
        }
    } else if (key == vbKeyEscape) {
        hideList(ListofCustomer);
    } else if (key == vbKeyDown) {
        if (isShown(ListofCustomer)) ListofCustomer->setFocus();
    } else if (key == vbKeyF4) {
        showList(ListofCustomer);
    } else if (key == vbKeyF10) {
        admin::openWindow<frmAccount>();
    }
}
