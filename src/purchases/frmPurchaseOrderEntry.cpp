/*
 * Runs the purchase order entry window on top of the shared purchase screen. Most of the control
 * flow belongs to frame_: bindFrame hands it callbacks for adding, taking back, removing, saving,
 * printing, deleting and closing, and the click methods here mostly call the frame, which calls
 * back. Order lines are parked in a database slot as they are added, and the list shows that slot.
 * Whether recalled_ is set decides which slot is in use, so it has to be right before slot() is
 * called. The caption of cmdNew is state too: "&New" starts an order, anything else saves the one
 * on the screen.
 */
#include "purchases/frmPurchaseOrderEntry.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "admin/computerseries.h"
#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/parking.h"
#include "documents/envelope.h"
#include "documents/kinds.h"
#include "documents/window/docwindow.h"
#include "documents/window/frame.h"
#include "masters/accounts.h"
#include "masters/frmAccount.h"
#include "masters/frmProduct.h"
#include "masters/frmSSize.h"
#include "picker/frmViewer.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/gridedit.h"
#include "platform/guard.h"
#include "platform/notice.h"
#include "platform/widgets.h"
#include "printing/reports.h"
#include "printing/staging/staging.h"
#include "documents/batchrule.h"
#include "purchases/entrytexts.h"
#include "purchases/lines.h"
#include "purchases/lookups.h"
#include "purchases/order.h"
#include "purchases/purchasescreen.h"
#include "purchases/sizegrid.h"
#include "purchases/totals.h"

using namespace platform;
using namespace purchases;
namespace ps = purchases::screen;

namespace {
namespace msg {
using namespace purchases::entrytexts;
const QString caption = QStringLiteral("Purchase Order Entry");
const QString invalidPurRate = QStringLiteral("Invalid PORD  Rate !!");
const QString auditMissing = QStringLiteral("The order is saved; its audit row could not be written.");
const QString savedAs = QStringLiteral("Saved as Order No ");
const QString reportFile = QStringLiteral("PORD.RPT");
const QString reportTitle = QStringLiteral("Purchase Order");
}  // namespace msg

// Works on any widget that fieldText can read, so plain edits and masked boxes go through the same
// number parsing.
double num(const QWidget* w) { return AccLib::ReadNumber(fieldText(w)); }

}  // namespace

// Works in a fixed order: create the widgets, place them, then bind events. Qt's default tab order
// follows creation order, so moving a line that creates a field also changes where Tab and Enter
// lead. The detail and size frames are built by inherited helpers, which return places to be
// applied along with the others.
frmPurchaseOrderEntry::frmPurchaseOrderEntry() : PurchaseScreen(kName) {
    setCaption(msg::caption);
    auto edit = [](QWidget* p) { return new QLineEdit(p); };
    auto box = [](QWidget* p, const char* format = "#,##0.00") {
        auto* b = new MaskedBox(p);
        // An empty format means none is set; dateBox passes one because its boxes work with a mask
        // instead.
        if (*format) b->setFormat(QString::fromLatin1(format));
        return b;
    };
    auto dateBox = [&box](QWidget* p, const char* mask) {
        MaskedBox* b = box(p, "");
        b->setMask(QString::fromLatin1(mask));
        return b;
    };
    auto label = [](QWidget* p, const char* text) { return new QLabel(QString::fromLatin1(text), p); };
    auto button = [](QWidget* p, const char* text) { return new QPushButton(QString::fromLatin1(text), p); };
    auto combo = [](QWidget* p) {
        auto* c = new QComboBox(p);
        c->setEditable(true);
        return c;
    };

    Frame6 = new QFrame(this);
    PT1 = new QFrame(Frame6);
    Frame1 = new QGroupBox(Frame6);
    Frame5 = new QGroupBox(QStringLiteral("Product Detail"), Frame6);
    Frame3 = new QGroupBox(Frame6);
    Frame2 = new QGroupBox(Frame6);
    FrameOrderLevel = new QGroupBox(QStringLiteral("Order Level"), Frame6);

    // The header, in its entry order.
    txtS = edit(PT1);
    txtS->setMaxLength(1);
    // A starting value, replaced in Form_Load by the series of this computer. The box is disabled,
    // yet numbering, recall and save all read the series from it.
    txtS->setText(QStringLiteral("P"));
    txtS->setEnabled(false);
    txtSrNo = edit(PT1);
    aVdate = dateBox(PT1, "##/##/####");
    txtAcName = edit(PT1);
    txtAcNo = edit(PT1);
    txtbillno = edit(PT1);
    txtbillno->setMaxLength(20);
    aVPdate = dateBox(PT1, "##/##/####");
    OptionCash = new QRadioButton(QStringLiteral("&Cash"), PT1);
    OptionCredit = new QRadioButton(QStringLiteral("C&redit"), PT1);
    txtDiscRate = box(PT1);
    Command2 = button(PT1, "&Check Order Level");

    // The entry row.
    txtBarcode = edit(Frame1);
    txtBarcode->setMaxLength(50);
    txtICode = edit(Frame1);
    txtICode->setMaxLength(13);
    txtIName = edit(Frame1);
    txtQty = box(Frame1);
    txtFree = box(Frame1);
    txtRate = box(Frame1, "#0.00");
    txtDisc = box(Frame1);
    txtTotal = box(Frame1);
    txtSRate = box(Frame1);
    cmdAdd = button(Frame1, "&Add");
    txtCqty = label(Frame1, "");
    txtMargin = label(Frame1, "");
    Margin = label(Frame1, "");


    // The line's details directly above the entry row from 8880 (in Frame6).
    const int row1Top = 2000, row1Left = 60, freeLeft = 5820, frame5Height = 1650;
    // A top of 2000 - 1650 = 350 lets a frame 1650 twips high end exactly where the entry row
    // begins.
    const std::vector<Place> detailPlaces =
        buildDetailFrame(txtSSizeCap1, txtColourCap2, {"NRate", "Mfg Date"}, 8880 - 6000, row1Top - frame5Height);

    // The lines and totals.
    lv1 = new ListView(Frame3);
    txtSAmt = box(Frame3);
    txtTaxAmt = box(Frame3);
    txtDiscAmt = box(Frame3);
    txtOther = box(Frame3);
    txtDRcrNoteNo = combo(Frame3);
    // Stays hidden until an order with a debit note is recalled; ReadOrder then shows it.
    txtDRcrNoteNo->hide();
    txtDRCr = box(Frame3);
    txtBamt = box(Frame3);
    txtINCDiscount = box(Frame3);
    txtTQty = label(Frame3, "");
    cmdModify = button(Frame3, "&Modify");
    cmdremove = button(Frame3, "&Remove");

    Check1 = new QCheckBox(QStringLiteral("Set Multiple Size"), Frame2);


    // The size grid at the entry row's top, from the free quantity's left.
    Frame7 = new QGroupBox(QStringLiteral("Size Details"), Frame6);
    // The left edge is 60 + 5820 = 5880 in Frame6. The free quantity box has 5820 inside Frame1,
    // which itself starts at 60, so the two edges line up.
    const std::vector<Place> sizePlaces = buildSizeFrame(txtColourcap1, row1Left + freeLeft, row1Top);
    ListofSupp = new PickList(Frame6);
    ListofItem = new PickList(Frame6);
    lVBatch = new ListView(Frame6);
    cmdNew = button(Frame6, "&New");
    cmdSavePrint = button(Frame6, "&Print");
    cmdEdit = button(Frame6, "&Edit");
    cmdDelete = button(Frame6, "&Delete");
    cmdRefresh = button(Frame6, "&Refresh");
    cmdLogOff = button(Frame6, "E&xit");
    St1 = new StatusBar(2, this);
    St1->setAlignBottom(true);  // the main frame moves to the middle of a larger window
    for (QWidget* w : std::initializer_list<QWidget*>{ListofSupp, ListofItem, lVBatch, FrameOrderLevel})
        w->hide();

    // Geometry in twips, one block per parent.
    std::vector<Place> places = {
        {Frame6, 0, 0, 12200, 6900},
        // The header.
        {PT1, 60, 60, 12060, 1300},
        {label(PT1, "Sr No."), 60, 60, 700, 285}, {txtS, 800, 60, 300, 285}, {txtSrNo, 1120, 60, 1200, 285},
        {label(PT1, "Date"), 2450, 60, 500, 285}, {aVdate, 3000, 60, 1200, 285},
        {label(PT1, "Party"), 60, 420, 700, 285}, {txtAcName, 800, 420, 3400, 285}, {txtAcNo, 4250, 420, 1000, 285},
        {label(PT1, "Ref. No."), 5400, 420, 700, 285}, {txtbillno, 6100, 420, 1400, 285},
        {label(PT1, "Date"), 7600, 420, 800, 285}, {aVPdate, 8450, 420, 1200, 285},
        {OptionCash, 9800, 420, 900, 285}, {OptionCredit, 10750, 420, 1000, 285},
        {label(PT1, "Disc @"), 60, 800, 700, 285}, {txtDiscRate, 800, 800, 900, 285},
        {Command2, 1850, 780, 2000, 330},
        // The entry row.
        {Frame1, row1Left, row1Top, 12060, 900},
        {label(Frame1, "Barcode"), 60, 120, 1100, 240}, {txtBarcode, 60, 360, 1100, 285},
        {label(Frame1, "Code"), 1200, 120, 900, 240}, {txtICode, 1200, 360, 900, 285},
        {label(Frame1, "Item Name"), 2140, 120, 2800, 240}, {txtIName, 2140, 360, 2800, 285},
        {label(Frame1, "Qty"), 4980, 120, 800, 240}, {txtQty, 4980, 360, 800, 285},
        {label(Frame1, "Free"), freeLeft, 120, 700, 240}, {txtFree, freeLeft, 360, 700, 285},
        {label(Frame1, "Rate"), 6560, 120, 900, 240}, {txtRate, 6560, 360, 900, 285},
        {label(Frame1, "Disc %"), 7500, 120, 700, 240}, {txtDisc, 7500, 360, 700, 285},
        {label(Frame1, "Total"), 8240, 120, 1100, 240}, {txtTotal, 8240, 360, 1100, 285},
        {label(Frame1, "Last Pur. Rate"), 9380, 120, 1100, 240}, {txtSRate, 9380, 360, 1000, 285},
        {cmdAdd, 10500, 300, 900, 360},
        {txtMargin, 60, 660, 2500, 220}, {Margin, 2600, 660, 2500, 220}, {txtCqty, 5200, 660, 3000, 220},
        // The lines and totals.
        {Frame3, 60, 2950, 12060, 3300},
        {lv1, 60, 120, 8800, 2300},
        {label(Frame3, "Total Amt"), 8950, 120, 1100, 240}, {txtSAmt, 10100, 120, 1800, 285},
        {label(Frame3, "Tax Amt"), 8950, 440, 1100, 240}, {txtTaxAmt, 10100, 440, 1800, 285},
        {label(Frame3, "Disc Amt"), 8950, 760, 1100, 240}, {txtDiscAmt, 10100, 760, 1800, 285},
        {label(Frame3, "Other(+/-)"), 8950, 1080, 1100, 240}, {txtOther, 10100, 1080, 1800, 285},
        {label(Frame3, "DR/CR"), 8950, 1400, 1100, 240}, {txtDRcrNoteNo, 10100, 1400, 900, 285},
        {txtDRCr, 11050, 1400, 850, 285},
        {label(Frame3, "Order Amt"), 8950, 1720, 1100, 240}, {txtBamt, 10100, 1720, 1800, 285},
        {txtINCDiscount, 10100, 2040, 1800, 285},
        {txtTQty, 60, 2480, 2500, 240}, {cmdModify, 2700, 2450, 1000, 330}, {cmdremove, 3800, 2450, 1000, 330},
        // Options.
        {Frame2, 60, 1400, 6000, 550}, {Check1, 100, 180, 2500, 285}, {label(Frame2, "Purchase"), 3200, 180, 1200, 285},
        {label(Frame2, "Order"), 4500, 180, 1200, 285},
        {FrameOrderLevel, 60, 60 + 1300 + 50, 6000, 1500},
        // The pick lists 50 twips below their name boxes.
        {ListofSupp, 60 + 800, 60 + 420 + 285 + 50, 3400, 2000},
        {ListofItem, row1Left + 2140, row1Top + 360 + 285 + 50, 2800, 2000},
        {lVBatch, 1200, 1800, 9500, 2500},
        {cmdNew, 60, 6350, 1100, 400}, {cmdSavePrint, 1260, 6350, 1100, 400}, {cmdEdit, 2460, 6350, 1100, 400},
        {cmdDelete, 3660, 6350, 1100, 400}, {cmdRefresh, 4860, 6350, 1100, 400}, {cmdLogOff, 6060, 6350, 1100, 400},
        {St1, 0, 6990, 12300, 300},
    };
    // Each rectangle counts from its own parent. The pick lists belong to Frame6 while the boxes
    // they serve sit in inner frames, so the offsets are added up: the supplier list gets left 60
    // + 800 = 860 and top 60 + 420 + 285 + 50 = 815. Moving PT1 or Frame1 means adjusting these
    // sums.
    applyPlaces(places);
    applyPlaces(detailPlaces);
    applyPlaces(sizePlaces);
    setTwipsSize(12315, 7410);

    // Keys, pick lists, look-ups and hints as the purchase screen has them.
    bindEntryRow(EscAction::call([this] { askCancel(); }), txtBarcode, QStringLiteral("Order"));
    onLostFocus(txtAcNo, [this] { txtAcNo_LostFocus(); });
    onLostFocus(txtDRcrNoteNo, [this] { txtDRcrNoteNo_LostFocus(); });
    // Picking a note from the list must bring in its amount at once, without waiting for the focus
    // to leave the box.
    connect(txtDRcrNoteNo, &QComboBox::activated, this, guard([this] { txtDRcrNoteNo_LostFocus(); }));
    StatusHint(St1, txtAcNo, QStringLiteral("Enter Party Code "));

    bindFrame();
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(Command2, [this] { Command2_Click(); });
    CloseForm(cmdLogOff, this);
    onDblClick(lv1, [this] { lv1_DblClick(); });
    onKeyDown(lv1, [this](int key, int) {
        if (key == vbKeyDelete) lv1_Delete();
        else if (key == vbKeyReturn) lv1_DblClick();
    });
    // Sends the quantity box's events through eventFilter, where the shared entry handling sees
    // them before the box does.
    txtQty->installEventFilter(this);

    // The size grid: a shared box refills its column only when its text changes, so leaving it
    // keeps what the cell editor wrote.
    sizeEditor = bindSizeGrid(false);
    connect(Check1, &QCheckBox::toggled, this, guard([this] { Check1_Click(); }));
    connect(Check2, &QCheckBox::toggled, this, guard([this] { Check2_Click(); }));
    onClick(Command1, [this] { Command1_Click(); });
    onDblClick(lVBatch, [this] { lVBatch_DblClick(); });
    onKeyDown(lVBatch, [this](int key, int) {
        if (key == vbKeyReturn) lVBatch_DblClick();
        else if (key == vbKeyEscape) lVBatch->hide();
    });
}

// ---- Lifecycle ----

// The frame's row: the order's number box, line in hand, list, save, print, delete, close guard.
void frmPurchaseOrderEntry::bindFrame() {
    // The callbacks capture this and are moved into frame_ at the end, so they may use members but
    // no locals of this method.
    docwindow::Frame::Row f;
    // F2 in the number box and the order date opens the series; a change of number recalls.
    f.numberBox = {txtSrNo, txtS, aVdate, [this] { Billno(); }, [this] { ReadOrder(); }, true};
    f.code = txtICode;
    f.codeFocusWhenShown = true;
    f.add = cmdAdd;
    // The frame keeps the line mode in mLineMode under these two words and reports the number of
    // the line in hand. writeLine later passes that number on from mLineSrNo.
    f.words = {&mLineMode, QStringLiteral("NEW"), QStringLiteral("EDIT"), [this](qint64 n) { mLineSrNo = int(n); }};
    f.writeLine = [this](qint64 takenBack) { return writeLine(takenBack); };
    f.afterAdd = [this] { Frame5->hide(); };
    f.clearLine = [this] { clearEntryRow(); };
    // This calls the inherited takeBack, which gives no value when no line was taken. In that case
    // neither the focus nor the totals change.
    f.takeBack = [this]() -> std::optional<qint64> {
        const std::optional<qint64> line = takeBack();
        if (!line) return std::nullopt;
        docwindow::focus(txtICode);
        CalcTotals();
        return line;
    };
    f.lines = lv1;
    f.modify = cmdModify;
    f.remove = cmdremove;
    f.fillList = [this] {
        ps::fillLineList(AccLib::gConn, lv1, txtTQty, slot(), kOrderLine, !txtSrNo->text().isEmpty(), mCapSSize, mCapColour);
    };
    f.totals = [this] { CalcTotals(); };
    f.removal.question = msg::askRemove;
    f.removal.askWhenEmpty = f.removal.chosenOnly = f.removal.reloadOnNo = true;
    // Column 9 of the list holds the line's serial number, the key under which it is parked.
    // Removal here, lineOfRow below and lv1_Delete all depend on that column, so a change to the
    // list's columns has to reach all three.
    f.removal.remove = [this](int row) {
        parking::removeLine(AccLib::gConn, slot(), parking::bySrNo(kOrderLine, int(AccLib::ReadNumber(lv1->itemText(row, 9)))));
    };
    f.lineOfRow = [this](int row) { return qint64(AccLib::ReadNumber(lv1->itemText(row, 9))); };
    f.save = cmdNew;
    f.savePrint = cmdSavePrint;
    f.del = cmdDelete;
    f.refresh = cmdRefresh;
    f.saveDocument = [this] { return saveOrderOnScreen(); };
    f.saved = [this](const docwindow::SaveReply&) { clearAfterSave(); };
    // Print prints what this very press saved, or, pressed on an idle screen, the order saved last.
    f.printNumber = [this] { return printable_; };
    f.isStored = [](const QString& no) { return orderNumberStored(AccLib::gConn, no); };
    f.invalidPrint = msg::invalidPrintBill;
    // The number travels through mSavedNo because printSavedOrder takes no argument and stages the
    // order named there.
    f.print = [this](const QString& no) {
        mSavedNo = no;
        printSavedOrder();
    };
    f.deleteQuestion = [this]() -> std::optional<QString> {
        return msg::askDelete + QLatin1Char('\r') + QStringLiteral("This Entry  &") + txtSrNo->text();
    };
    f.deleteDocument = [this] { return deleteOrderOnScreen(); };
    // Refreshed whatever the answer.
    f.afterDelete = [this](bool) { frame_.refresh(); };
    f.refreshWindow = [this] { refreshWindow(); };
    f.close.number = txtSrNo;
    f.close.saveFirst = msg::saveFirst;
    // Answers how much unsaved work a close would lose: 0 for an empty slot or a recalled order
    // whose parked lines equal the stored ones, 1 otherwise. A new order with a single parked line
    // therefore counts as pending.
    f.close.pending = [this] {
        if (!parking::hasLines(AccLib::gConn, slot())) return 0;
        // A recalled order left as it was stored closes without the question; its working copy goes.
        if (!recalled_.empty() &&
            parking::sameAsStored(AccLib::gConn, slot(), QStringLiteral("RSLD"),
                                  {{"BillNo", recalled_.billNo}, {"SR", recalled_.series}}, {kOrderLine})) {
            // The slot is emptied before 0 is returned, since a copy left behind would still be
            // parked under this counter.
            quietly([this] { parking::emptySlot(AccLib::gConn, slot()); });
            return 0;
        }
        return 1;
    };
    frame_.bind(std::move(f));
}

// A counter has one slot for a new order and another for the working copy of a recalled one.
// Setting or clearing recalled_ thus switches the slot for each later call, and code that changes
// it has to watch the order of its steps.
Slot frmPurchaseOrderEntry::slot() const { return documents::purchaseOrder().slot(AccLib::counterName(), !recalled_.empty()); }

void frmPurchaseOrderEntry::Form_Load() {
    // Each step has its own guarded call, which keeps them separate: trouble with one help list is
    // not tied to reading the parameters.
    guarded([] { AccLib::gConn.ensureOpen(); });
    frame_.endEdit();
    guarded([this] { TaxHelp(); });
    guarded([this] { SupplierHelp(); });
    guarded([this] { CompanyHelp(); });
    guarded([this] { ReadParameters(); });
    aVdate->setText(AccLib::DisplayDate(QDate::currentDate()));
    aVPdate->setText(AccLib::DisplayDate(QDate::currentDate()));
    // The fields stay closed until New or Edit opens them.
    enableEntry(false);
    OptionCash->setChecked(true);
    // Comes after ReadParameters, which sets the size and colour captions and the rate rule for
    // the screen.
    guarded([this] { ps::buildSizeGrid(AccLib::gConn, MSGRID); });
    guarded([this] {
        txtS->setText(admin::documentSeries(admin::SeriesDocument::Purchase,
                                            admin::seriesOfComputer(AccLib::gConn, AccLib::counterName())));
    });
}

void frmPurchaseOrderEntry::Form_Resize() {
    // Centres the frame and lifts it by 400 twips, but never past the top or left edge. In a
    // window 1000 pixels wide an 800 pixel frame starts at 100; in one 700 wide it starts at 0.
    Frame6->move(std::max(0, (width() - Frame6->width()) / 2), std::max(0, (height() - Frame6->height()) / 2 - twips(400)));
}

void frmPurchaseOrderEntry::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    // Suppliers and parameters are read again when the user comes back to this window, as they may
    // have changed in another one. The isLoaded test keeps this from running before the form has
    // been loaded.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isLoaded()) {
        guarded([this] { SupplierHelp(); });
        guarded([this] { ReadParameters(); });
    }
}

// The frame decides by the close row set in bindFrame, above all by its pending callback.
bool frmPurchaseOrderEntry::Form_QueryUnload() { return frame_.keepOpen(); }

// Escape is used up here and asks about cancelling; other keys go to the shared handling that lets
// Enter act as Tab.
bool frmPurchaseOrderEntry::Form_KeyDown(QKeyEvent* e) {
    if (keyCode(e) == vbKeyEscape) {
        askCancel();
        return true;
    }
    return EnterSendsTab(e);
}

void frmPurchaseOrderEntry::askCancel() {
    if (MsgBox(msg::cancel, vbYesNo | vbQuestion, msg::caption) != vbYes) return;
    // Clearing the number counts as a change of number. When that reaches ReadOrder, the empty
    // number matches no order, so the working copy of a recalled order is dropped and recalled_ is
    // reset.
    ClearOrder();
    endLineEdit();
    cmdAdd->setText(QStringLiteral("&Add"));
    applyAllowModify();
}

void frmPurchaseOrderEntry::applyAllowModify() {
    // The value 1 locks both buttons; any other value leaves them usable.
    cmdEdit->setEnabled(mAllowModify != 1);
    cmdDelete->setEnabled(mAllowModify != 1);
}

void frmPurchaseOrderEntry::enableEntry(bool on) {
    // Disabling a frame disables the fields inside it. The buttons for New, Edit and Exit sit
    // directly in Frame6, so they can still be reached while entry is closed.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, PT1, Frame3}) w->setEnabled(on);
}

void frmPurchaseOrderEntry::ReadParameters() {
    const ps::PurchaseParameters p = ps::readPurchaseParameters(AccLib::gMasterConn);
    // When no parameter row is found, the values read earlier stay in force. The rate box and the
    // buttons below are set from the members either way.
    if (p.found) {
        mChangePurRate = p.changePurRate;
        mAllowModify = p.allowModify;
        mReportFile = p.rptPur;
        mParamSRate = p.sRate;
        mCapColour = p.capColour;
        mCapSSize = p.capSSize;
        mBarGen = p.barGen;
        txtColourcap1->setText(mCapColour);
        txtColourCap2->setText(mCapColour);
        txtSSizeCap1->setText(mCapSSize);
    }
    txtRate->setEnabled(mChangePurRate == 1);
    applyAllowModify();
}

void frmPurchaseOrderEntry::ClearOrder() {
    // Empties the supplier, number and amount boxes. The dates and the cash or credit choice stay,
    // and this method does not itself remove parked lines.
    ClearEntryFields({txtAcNo, txtSrNo, txtAcName, txtbillno, txtBamt, txtTaxAmt, txtDiscRate, txtDiscAmt, txtSAmt,
                      txtOther, txtBarcode, txtDRCr});
}

void frmPurchaseOrderEntry::Billno() {
    // The next number depends on the series, so txtS has to hold the right letter before this is
    // called.
    guarded([this] { txtSrNo->setText(nextOrderNumber(AccLib::gConn, txtS->text())); });
}

// ---- Recall ----

void frmPurchaseOrderEntry::ReadOrder() {
    // Runs on a change of number and handles three cases. A stored order is copied into the
    // recalled slot and its header shown. An unknown number is treated as a new order and its
    // fields are left alone. An empty number is not looked up at all. Going from recalled order 12
    // to an unused 13 empties the recalled slot, clears recalled_ and lists the lines of the
    // new-order slot.
    guarded([this] {
        const QString series = orderSeries(txtS->text()), number = txtSrNo->text();
        const std::optional<StoredOrder> o =
            number.isEmpty() ? std::nullopt : readOrderHeader(AccLib::gConn, series, number);
        // Leaving a recalled order drops its working copy; another order on the screen is another save.
        if (!recalled_.empty() && (!o || recalled_.billNo != number || recalled_.series != series))
            parking::emptySlot(AccLib::gConn, documents::purchaseOrder().slot(AccLib::counterName(), true));
        // Reset only after the check above, which needs the old value to know whether a working
        // copy is being left behind.
        recalled_ = {};
        frame_.forgetToken();
        endLineEdit();
        if (o) {
            // Has to come before the copy: slot() looks at recalled_, and with it still empty the
            // stored lines would land in the new-order slot.
            recalled_ = {series, number};
            copyOrderLines(AccLib::gConn, slot(), series, number);
            aVdate->setText(o->vdate);
            txtAcName->setText(o->acName);
            txtAcNo->setText(o->acNo);
            (o->cash ? OptionCash : OptionCredit)->setChecked(true);
            txtbillno->setText(o->refNo);
            aVPdate->setText(o->pdate);
            txtSAmt->setText(plainNumber(o->sAmt));
            txtDiscRate->setText(plainNumber(o->discRate));
            txtDiscAmt->setText(plainNumber(o->discAmt));
            txtTaxAmt->setText(plainNumber(o->taxAmt));
            txtOther->setText(plainNumber(o->other));
            txtBamt->setText(o->bamt);
            txtDRCr->setText(plainNumber(o->debitNote));
            txtDRcrNoteNo->setEditText(o->debitNoteNo);
            if (!o->debitNoteNo.isEmpty()) txtDRcrNoteNo->show();
            // Edit and Delete stay disabled under AllowModify 1 whatever the recall.
            cmdEdit->setEnabled(false);
            cmdDelete->setEnabled(mAllowModify != 1);
            // With this caption the next press of the button takes the save branch of
            // saveOrderOnScreen; with "&New" it would start a fresh order instead.
            cmdNew->setText(QStringLiteral("&Save"));
        }
        // Runs whether or not an order was found, because the slot may have changed in both cases
        // and the list must show the current one.
        LoadLines();
    });
}

// ---- Lines ----

void frmPurchaseOrderEntry::LoadLines() { frame_.reload(); }

void frmPurchaseOrderEntry::CalcTotals() {
    // These three amounts come from boxes the user can fill; the shared screen combines them with
    // the parked lines and shows the result.
    documents::PurchaseTotalsOptions o;
    o.discRate = num(txtDiscRate);
    o.other = num(txtOther);
    o.debitNote = num(txtDRCr);
    showTotals(o);
}

void frmPurchaseOrderEntry::CalcLineMargin() { showLineMargin(mParamSRate); }

void frmPurchaseOrderEntry::cmdAdd_Click() { addLine(); }

// Goes through the frame, which calls writeLine. The Add button and the size grid share this path,
// so the same checks apply to both.
bool frmPurchaseOrderEntry::addLine() { return frame_.add(); }

bool frmPurchaseOrderEntry::writeLine(qint64 takenBack) {
    // A refused line returns false before anything is written or changed on the screen.
    if (!checkLine([this] { cmdRefresh_Click(); }, txtAcNo)) return false;
    const OrderLineKey key =
        orderBatchKey(AccLib::gConn, mBarGen, lineEntry(), txtSrNo->text(), txtAcNo->text(), mLotNo);
    // Set before lineEntry() is read a second time below, so the parked line carries the batch
    // number just worked out.
    txtBHNo->setText(key.bhno);
    mLotNo = key.lotNo;
    putOrderLine(AccLib::gConn, slot(), lineEntry(), orderSeries(txtS->text()), mLotNo, mInclusiveSTax,
                 takenBack ? std::optional<int>(int(takenBack)) : std::nullopt, mLineSrNo);
    return true;
}

void frmPurchaseOrderEntry::clearEntryRow() {
    ClearEntryFields({txtICode, txtIName, txtDisc, txtQty, txtRate, txtTotal, txtFree, txtBHNo, txtSize, txtSRate,
                      txtColour, txtMRP, txtNRate, txtLotDisc, txtBarcode, txtFit});
    // These members belong to the line just entered. A lot number left behind would be handed to
    // orderBatchKey for the next item.
    mEditItemName.clear();
    mLotNo.clear();
    mInclusiveSTax = 0;
}

// Esc, Refresh and a recall end a take-back: the next Add inserts a line.
void frmPurchaseOrderEntry::endLineEdit() {
    frame_.endEdit();
    mLotNo.clear();
    mInclusiveSTax = 0;
}

void frmPurchaseOrderEntry::lv1_DblClick() { frame_.takeBack(); }

// The Delete key: the chosen line out of this order's slot by its key, the list read again.
void frmPurchaseOrderEntry::lv1_Delete() {
    docwindow::LineRemoval r;
    r.lines = lv1;
    r.question = msg::askRemove;
    r.chosenOnly = true;
    r.remove = [this](int row) {
        parking::removeLine(AccLib::gConn, slot(), parking::bySrNo(kOrderLine, int(AccLib::ReadNumber(lv1->itemText(row, 9)))));
        // If the deleted line is the one in hand, the edit ends with it; otherwise the next Add
        // would write to a line that is gone. Column 9 is read here while the row is still in the
        // list, as the reload follows later.
        if (frame_.editing() && frame_.takenBack() == qint64(AccLib::ReadNumber(lv1->itemText(row, 9)))) endLineEdit();
    };
    r.reload = [this] { LoadLines(); };
    docwindow::removeLine(r);
}

void frmPurchaseOrderEntry::cmdremove_Click() { frame_.remove(); }

// ---- Look-ups ----

void frmPurchaseOrderEntry::txtICode_LostFocus() { codeLeft(); }

void frmPurchaseOrderEntry::txtAcNo_LostFocus() {
    // A number without an account leaves the name as it stands.
    if (const auto account = masters::accountOfNo(AccLib::gConn, txtAcNo->text())) txtAcName->setText(account->acName);
}

void frmPurchaseOrderEntry::txtIName_LostFocus() {
    // The stock look-up reads the code box after nameLeft has dealt with the name, so the order of
    // these two calls matters. They are wrapped separately, which keeps the second from depending
    // on the first.
    quietly([this] { nameLeft(AccLib::counterName()); });
    quietly([this] { txtCqty->setText(currentStockText(AccLib::gConn, txtICode->text())); });
    txttempPrate->setText(txtRate->Text());
}

// A batch's lot number first (its purchase rate shown beside the rate, its lot kept for the
// line), then the item barcode table; elsewhere the focus goes to the code box.
void frmPurchaseOrderEntry::txtBarcode_Lookup() {
    AccLib::gConn.ensureOpen();
    const std::optional<BarcodeBatch> b = batchOfLotNo(AccLib::gConn, txtBarcode->text());
    if (!b) {
        itemBarcodeLeft();
        return;
    }
    txtTax->setEditText(b->ptax);
    txtIName->setText(b->iname);
    txtICode->setText(b->icode);
    txtBHNo->setText(b->bhno);
    txtNRate->setText(plainNumber(b->nrate));
    // The batch's purchase rate goes into the box labelled "Last Pur. Rate" for comparison;
    // txtRate is not filled here.
    txtSRate->setText(plainNumber(b->prate));
    txtMRP->setText(plainNumber(b->mrp));
    // Kept until the line is written, where orderBatchKey receives it.
    mLotNo = b->lotNo;
    txtSize->setText(b->size);
    txtColour->setText(b->colour);
    txtExPdate->setText(b->exp);
    txtMfgDate->setText(b->mfg);
    txtBatchStyle->setText(b->style);
    txtFit->setText(b->fit);
    txtBrand->setEditText(b->company);
    docwindow::focus(txtQty);
}

void frmPurchaseOrderEntry::BatchHelp() { ps::fillBatchList(AccLib::gConn, lVBatch, txtICode->text()); }

void frmPurchaseOrderEntry::lVBatch_DblClick() {
    const int r = lVBatch->selectedRow();
    // With no row selected the list just closes and the fields keep their values.
    if (r >= 0) {
        batchIntoRow(r);
        // Columns 0 and 2 of the batch list hold the batch number and the rate. They are written
        // after batchIntoRow, so they have the last word in these two boxes.
        txtBHNo->setText(lVBatch->itemText(r, 0));
        txtRate->setText(lVBatch->itemText(r, 2));
    }
    lVBatch->hide();
    docwindow::focus(txtBatchStyle);
}

bool frmPurchaseOrderEntry::eventFilter(QObject* watched, QEvent* event) {
    // Returning true stops the event here, so a key the shared entry handling has dealt with does
    // not reach the field as well.
    if (entryEvent(watched, event)) return true;
    return Form::eventFilter(watched, event);
}

// ---- Size grid and order level ----

void frmPurchaseOrderEntry::Command1_Click() {
    // Lines from the size grid go in through the same addLine as the Add button. A size that is
    // refused is skipped and does not end the run.
    acceptSizeGrid([this] { return addLine(); }, msg::invalidPurRate, RefusedSize::Skip);
}

void frmPurchaseOrderEntry::Command2_Click() {
    if (FrameOrderLevel->isVisible()) {
        FrameOrderLevel->hide();
        return;
    }
    // Placed afresh before each showing: 60 + 1300 + 50 = 1410 twips, just under the header. It
    // covers the options and part of the entry row, which is why it is raised.
    FrameOrderLevel->move(PT1->x(), PT1->y() + PT1->height() + twips(50));
    FrameOrderLevel->show();
    FrameOrderLevel->raise();
}

// With several sizes per item the details come from the size grid, so the single-line detail frame
// is locked.
void frmPurchaseOrderEntry::Check1_Click() { Frame5->setEnabled(!Check1->isChecked()); }

void frmPurchaseOrderEntry::Check2_Click() {
    if (Check2->isChecked()) Frame7->hide();
}

// ---- Debit note ----

void frmPurchaseOrderEntry::txtDRcrNoteNo_LostFocus() {
    // Passing recalled_ tells the look-up which stored order is on the screen. No open note gives
    // an empty amount, and the totals are worked out again in both cases so they never keep the
    // amount of an earlier note.
    const auto open =
        debitNoteOpen(AccLib::gConn, txtAcNo->text(), txtDRcrNoteNo->currentText(), recalled_, DebitNoteAgainst::Orders);
    txtDRCr->setText(open ? plainNumber(*open) : QString());
    CalcTotals();
}

// ---- New, save, print, edit, delete ----

void frmPurchaseOrderEntry::cmdNew_Click() { frame_.save(); }

docwindow::SaveReply frmPurchaseOrderEntry::saveOrderOnScreen() {
    // Emptied first, so a refused save leaves no number from an earlier order for Print to pick
    // up.
    printable_.clear();
    // One button does two jobs, told apart by its caption. On "&New" this opens the screen for an
    // order and returns an empty reply, as nothing has been saved; otherwise it goes on to save.
    if (cmdNew->text() == QLatin1String("&New")) {
        printable_ = mSavedNo;  // nothing on the screen: Print prints the order saved last
        frame_.forgetToken();  // a new order is a new save
        Billno();
        enableEntry(true);
        cmdEdit->setEnabled(false);
        cmdDelete->setEnabled(false);
        // Works only after enableEntry(true), since a disabled field cannot take the focus.
        docwindow::focus(txtAcName);
        cmdNew->setText(QStringLiteral("&Save"));
        return {};
    }
    PurchaseOrder o;
    // The lines are not copied from the list on the screen; the save gets the slot where they are
    // parked.
    o.slot = slot();
    // The number shown is not handed over. A recalled order is known by this key, and the number
    // of the saved order comes back in out.orderNo.
    o.recalled = recalled_;
    o.series = txtS->text();
    o.vdate = aVdate->Text();
    o.pdate = aVPdate->Text();
    o.acNo = txtAcNo->text();
    o.acName = txtAcName->text();
    o.refNo = txtbillno->text();
    o.cash = OptionCash->isChecked();
    o.sAmt = num(txtSAmt);
    o.discRate = num(txtDiscRate);
    o.discAmt = num(txtDiscAmt);
    o.taxAmt = num(txtTaxAmt);
    o.other = num(txtOther);
    o.bamt = num(txtBamt);
    o.incDiscount = num(txtINCDiscount);
    o.debitNote = num(txtDRCr);
    o.debitNoteNo = txtDRcrNoteNo->currentText();
    o.allowModify = mAllowModify;
    // The lambda limits the guard's life to the save call: it is gone before the outcome is
    // examined or a message box opens.
    const OrderSaveOutcome out = [&] {
        const documents::TokenKept token(frame_.token(), o.saveToken);
        return saveOrder(AccLib::gConn, AccLib::gMasterConn, o);
    }();
    if (!out.saved()) {
        // A refused save changes nothing on the screen.
        QWidget* to = out.refusal == OrderRefusal::NoRefNo       ? static_cast<QWidget*>(txtbillno)
                      : out.refusal == OrderRefusal::NoPartyHead ? static_cast<QWidget*>(txtAcNo)
                      : out.refusal == OrderRefusal::BadDate     ? static_cast<QWidget*>(aVdate)
                                                                 : nullptr;
        // A failure brings its own text from the save; the other refusals have fixed messages, and
        // three of them also name a field for the focus.
        const QString text = out.refusal == OrderRefusal::Failed ? QStringLiteral("Error :") + out.text
                                                                 : orderRefusalMessage(out.refusal);
        MsgBox(text, vbOKOnly | vbCritical, msg::title);
        docwindow::focus(to);
        return {};
    }
    // Both are set: printable_ serves this very press, mSavedNo lets a later press on an idle
    // screen print the same order.
    mSavedNo = printable_ = out.orderNo;
    docwindow::SaveReply reply{true, out.orderNo, out.stored};
    // Another counter saved under the number shown meanwhile: say which number the order got.
    if (out.created && out.orderNo != txtSrNo->text()) reply.savedAs = msg::savedAs + out.orderNo + QStringLiteral(" !!");
    // A missing audit row does not undo the save, so the reply stays a success and the notice is
    // shown after it.
    if (out.auditMissing) reply.after.push_back({msg::auditMissing, vbOKOnly | vbExclamation, msg::title});
    return reply;
}

// The screen after a save: idle, the entry and list empty.
void frmPurchaseOrderEntry::clearAfterSave() {
    // Cleared before ClearOrder, so that a recall set off by the emptied number box finds no
    // recalled order and leaves the slots alone.
    recalled_ = {};
    lv1->clear();
    ClearOrder();
    cmdNew->setText(QStringLiteral("&New"));
    applyAllowModify();
    enableEntry(false);
}

void frmPurchaseOrderEntry::cmdSavePrint_Click() { frame_.saveAndPrint(); }

// The order the last save stored: staged, then shown through "PORD.RPT" in a preview window.
// An order has no text form, so it prints whatever the purchase bill's format is.
void frmPurchaseOrderEntry::printSavedOrder() {
    guardedAs(
        [this] {
            mReportFile = msg::reportFile;
            const printing::StagingConnections c{AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn};
            // Fills the temporary database that the report reads through job.data, so it has to
            // finish before PrintReport runs.
            modTime::StagePurchaseOrder(c, mSavedNo);
            printing::ReportJob job;
            job.report = mReportFile;
            job.data = &AccLib::gTempConn;
            job.title = msg::reportTitle;
            job.output = platform::ReportOutput::Preview;
            printing::PrintReport(job);
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

void frmPurchaseOrderEntry::cmdEdit_Click() {
    // The fields are opened before the picker, since the chosen order is written into boxes inside
    // PT1.
    enableEntry(true);
    AccLib::gCallerMode = documents::purchaseOrder().pickerMode;
    // The choice writes the series letter before the number, so the number's change recalls it.
    guardedAs(
        [this] {
            picker::frmViewer::open(this, documents::purchaseOrder().pickerMode, picker::writeInto(txtS, txtSrNo, txtAcName));
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

void frmPurchaseOrderEntry::cmdDelete_Click() { frame_.deleteDocument(); }

docwindow::DeleteReply frmPurchaseOrderEntry::deleteOrderOnScreen() {
    PurchaseOrder o;
    o.slot = slot();
    // Identifies the stored order to delete, while the slot names its working copy.
    o.recalled = recalled_;
    o.vdate = aVdate->Text();
    o.bamt = num(txtBamt);
    o.allowModify = mAllowModify;
    const OrderDeleteOutcome out = deleteOrder(AccLib::gConn, AccLib::gMasterConn, o);
    docwindow::DeleteReply reply;
    if (out.result == OrderDeleteResult::Failed) {
        MsgBox(QStringLiteral("Error  ") + out.text, vbOKOnly, msg::title);
    } else if (out.result == OrderDeleteResult::ModifyNotAllowed || out.result == OrderDeleteResult::OrderGone) {
        MsgBox(orderRefusalMessage(out.result == OrderDeleteResult::OrderGone ? OrderRefusal::OrderGone
                                                                              : OrderRefusal::ModifyNotAllowed),
               vbOKOnly | vbCritical, msg::title);
    } else if (out.result == OrderDeleteResult::Deleted) {
        // Reset on a successful delete alone, so after a refusal the order stays recalled and can
        // still be saved. From here on slot() means the new-order slot again.
        recalled_ = {};
        reply.deleted = true;
        if (out.auditMissing) reply.after.push_back({msg::auditMissing, vbOKOnly | vbExclamation, msg::title});
    }
    return reply;
}

void frmPurchaseOrderEntry::cmdRefresh_Click() { frame_.refresh(); }

// Refresh: Edit and Delete by AllowModify, New again, the entry and list empty, the focus on New.
void frmPurchaseOrderEntry::refreshWindow() {
    applyAllowModify();
    cmdNew->setEnabled(true);
    cmdNew->setText(QStringLiteral("&New"));
    ClearOrder();
    // The lot and the tax flag belong to a half-entered line and must not pass to the first line
    // of the next order.
    mLotNo.clear();
    mInclusiveSTax = 0;
    lv1->clear();
    // Comes last, once the button has been enabled and carries "&New", so that pressing it starts
    // an order.
    docwindow::focus(cmdNew);
}
