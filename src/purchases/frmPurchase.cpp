/*
 * Runs the purchase bill window: it builds the controls, takes the bill line by line and stores,
 * recalls, deletes and prints it. Added lines are parked in a slot of this counter, and slot()
 * picks that slot by whether recalled_ names a bill, so a change to recalled_ also changes which
 * lines the list, the removal and the save work on. The button handlers mostly pass to frame_,
 * which calls back the functions given to it in bindFrame(). Amounts travel through the text
 * boxes: the totals are shown there first and saveBill() reads them back.
 */
#include "purchases/frmPurchase.h"

#include <algorithm>

#include <QApplication>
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
#include <QSqlRecord>
#include <QTableWidgetItem>

#include "admin/computerseries.h"
#include "admin/formguard.h"
#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "documents/kinds.h"
#include "core/parking.h"
#include "documents/envelope.h"
#include "documents/purchasetotals.h"
#include "documents/window/docwindow.h"
#include "documents/window/frame.h"
#include "masters/batches.h"
#include "masters/frmAccount.h"
#include "masters/frmProduct.h"
#include "masters/frmSSize.h"
#include "picker/frmViewer.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/gridedit.h"
#include "platform/guard.h"
#include "platform/notice.h"
#include "platform/rows.h"
#include "platform/widgets.h"
#include "posting/documentsave.h"
#include "printing/bills/dispatch.h"
#include "printing/labels/dispatch.h"
#include "printing/reports.h"
#include "printing/staging/staging.h"
#include "core/linelist.h"
#include "platform/listfill.h"
#include "documents/batchrule.h"
#include "purchases/entrytexts.h"
#include "purchases/inbillreturn.h"
#include "purchases/lines.h"
#include "purchases/lookups.h"
#include "purchases/purchasescreen.h"
#include "purchases/purreturn.h"
#include "documents/lookups.h"
#include "purchases/save.h"
#include "purchases/sizegrid.h"
#include "purchases/totals.h"

using namespace platform;
using namespace purchases;
namespace screen = purchases::screen;

namespace {
namespace msg {
using namespace purchases::entrytexts;
const QString caption = QStringLiteral("Purchase Entry.  .  .  .");
const QString changeSaleRate = QStringLiteral("Do you want to Change Sale Rate !!     ");
const QString auditMissing = QStringLiteral("The bill is saved; its audit row could not be written.");
const QString savedAs = QStringLiteral("Saved as Bill No ");
}  // namespace msg

// Reads a box's text as a number. The window keeps no separate amounts, so the totals, the line
// checks and the save all start from what the boxes show.
double num(const QWidget* w) { return AccLib::ReadNumber(fieldText(w)); }
QString plain(double v) { return plainNumber(v); }

}  // namespace

// The order of the constructor matters: the controls are made first, then placed, then bound,
// because the places and handlers use the member pointers as they stand at that moment. A control
// created after bindFrame() would reach the frame as an unset pointer.
frmPurchase::frmPurchase() : PurchaseScreen(kName) {
    setCaption(msg::caption);
    auto edit = [](QWidget* p) { return new QLineEdit(p); };
    // An empty format string leaves the box without a number format. The two date boxes use this,
    // since they get a date mask instead.
    auto box = [](QWidget* p, const char* format = "#,##0.00") {
        auto* b = new MaskedBox(p);
        if (*format) b->setFormat(QString::fromLatin1(format));
        return b;
    };
    auto label = [](QWidget* p, const char* text) { return new QLabel(QString::fromLatin1(text), p); };
    auto button = [](QWidget* p, const char* text) { return new QPushButton(QString::fromLatin1(text), p); };

    Frame6 = new QFrame(this);
    PT1 = new QFrame(Frame6);
    Frame1 = new QGroupBox(Frame6);
    Frame5 = new QGroupBox(QStringLiteral("Product Detail"), Frame6);
    Frame3 = new QGroupBox(Frame6);
    Frame2 = new QGroupBox(Frame6);
    fm5 = new QGroupBox(QStringLiteral("BarCode"), Frame3);

    txtS = edit(PT1);
    txtS->setMaxLength(1);
    // A starting value only: Form_Load() replaces it with the series set for this computer. The
    // box is disabled, so the letter changes through code, such as the bill picker, and not by
    // typing.
    txtS->setText(QStringLiteral("P"));
    txtS->setEnabled(false);
    txtSrNo = edit(PT1);
    aVdate = box(PT1, "");
    aVdate->setMask(QStringLiteral("##/##/####"));
    txtAcNo = edit(PT1);
    txtAcNo->setEnabled(false);
    txtAcName = edit(PT1);
    txtbillno = edit(PT1);
    txtbillno->setMaxLength(20);
    aVPdate = box(PT1, "");
    aVPdate->setMask(QStringLiteral("##/##/####"));
    OptionCash = new QRadioButton(QStringLiteral("&Cash"), PT1);
    OptionCredit = new QRadioButton(QStringLiteral("C&redit"), PT1);
    txtDiscRate = box(PT1);
    txtFright = box(PT1);
    txtPackingcharge = box(PT1);
    txtDiscPer = box(PT1);

    txtBarcode = edit(Frame1);
    txtBarcode->setMaxLength(50);
    txtICode = edit(Frame1);
    txtICode->setMaxLength(13);
    txtIName = edit(Frame1);
    txtQty = box(Frame1);
    txtQty->setToolTip(QStringLiteral("Press F2 For MRP/Sale Rate/Net Rate"));
    txtFree = box(Frame1);
    txtRate = box(Frame1, "#0.00");
    txtDisc = box(Frame1);
    txtTotal = box(Frame1);
    txtSRate = box(Frame1);
    cmdAdd = button(Frame1, "&Add");


    // The line's details directly above the entry row from 8880.
    const std::vector<Place> detailPlaces =
        buildDetailFrame(lblSize, lblColour, {"Net Rate", "Mfg"}, 8880 - 6000, 2000 - 1650);
    // The operator does not type here. The number comes from the batch list or from makeBatch()
    // during the Add, and ReadBatch() uses it together with the item code to find the batch.
    txtBHNo->setEnabled(false);
    lv1 = new ListView(Frame3);
    txtSAmt = box(Frame3);
    txtTaxAmt = box(Frame3);
    txtDiscAmt = box(Frame3);
    txtOther = box(Frame3);
    txtBamt = box(Frame3);
    txtINCDiscount = box(Frame3);
    txtDRCr = box(Frame3);
    txtTQty = label(Frame3, "");
    txtMargin = label(Frame1, "");
    Margin = label(Frame1, "");
    Check4 = new QCheckBox(QStringLiteral("DR Note."), Frame3);
    txtDRcrNoteNo = new QComboBox(Frame3);
    txtDRcrNoteNo->setEditable(true);
    // Stays hidden until Check4 is ticked, either by the operator or by ReadBill() for a bill that
    // carries a note number.
    txtDRcrNoteNo->hide();
    cmdModify = button(Frame3, "&Modify");
    cmdremove = button(Frame3, "&Remove");
    cmdBarcode = button(fm5, "&BarCode");
    cmdPrintLabels = button(fm5, "&Print");
    ChkAll = new QCheckBox(QStringLiteral("Print All"), fm5);
    OpPrinter = new QRadioButton(QStringLiteral("Printer"), fm5);
    OpScreen = new QRadioButton(QStringLiteral("Screen"), fm5);
    OpPrinter->setChecked(true);
    txtNoOfLabel = edit(fm5);
    l1 = label(fm5, "\"");
    // Never shown: the label only holds the quote character that printLabels() hands over as
    // r.quote.
    l1->hide();

    Check3 = new QCheckBox(QStringLiteral("Purchase Return / Replacement"), Frame2);
    Check1 = new QCheckBox(QStringLiteral("Set Multiple Size"), Frame2);

    // The size grid at the entry row's top, from the free quantity's left.
    Frame7 = new QGroupBox(QStringLiteral("Size Details"), Frame6);
    // Frame7 is a child of Frame6, not of Frame1, so the offsets are added up: Frame1's left of 60
    // plus the free box's left of 5820 gives 5880, and 2000 is Frame1's top. If the entry row
    // moves, these numbers must move with it.
    const std::vector<Place> sizePlaces = buildSizeFrame(lblTempColour, 60 + 5820, 2000);
    // The two pick lists also lie on Frame6 so that they can open over the other frames. The party
    // list lands at 60 + 800 = 860 across and 60 + 420 + 285 + 50 = 815 down, which is 50 twips
    // below the party name box inside PT1.
    ListofSupp = new PickList(Frame6);
    ListofItem = new PickList(Frame6);
    lVBatch = new ListView(Frame6);
    for (QWidget* w : {static_cast<QWidget*>(ListofSupp), static_cast<QWidget*>(ListofItem),
                       static_cast<QWidget*>(lVBatch), static_cast<QWidget*>(Frame5)})
        w->hide();
    cmdNew = button(Frame6, "&New");
    cmdSavePrint = button(Frame6, "&Print");
    cmdEdit = button(Frame6, "&Edit");
    cmdDelete = button(Frame6, "&Delete");
    cmdRefresh = button(Frame6, "&Refresh");
    cmdLogOff = button(Frame6, "E&xit");
    St1 = new StatusBar(2, this);

    // Geometry in twips, one block per parent.
    std::vector<Place> places = {
        {Frame6, 0, 0, 12200, 6900},
        // The header.
        {PT1, 60, 60, 12060, 1300},
        {label(PT1, "Sr No."), 60, 60, 700, 285}, {txtS, 800, 60, 300, 285}, {txtSrNo, 1120, 60, 1200, 285},
        {label(PT1, "Date"), 2450, 60, 500, 285}, {aVdate, 3000, 60, 1200, 285},
        {label(PT1, "Party"), 60, 420, 700, 285}, {txtAcName, 800, 420, 3400, 285}, {txtAcNo, 4250, 420, 1000, 285},
        {label(PT1, "Billno"), 5400, 420, 600, 285}, {txtbillno, 6000, 420, 1500, 285},
        {label(PT1, "Bill Date"), 7600, 420, 800, 285}, {aVPdate, 8450, 420, 1200, 285},
        {OptionCash, 9800, 420, 900, 285}, {OptionCredit, 10750, 420, 1000, 285},
        {label(PT1, "Disc @"), 60, 800, 700, 285}, {txtDiscRate, 800, 800, 900, 285},
        {label(PT1, "Fright"), 1850, 800, 600, 285}, {txtFright, 2500, 800, 1000, 285},
        {label(PT1, "Packing charge"), 3650, 800, 1300, 285}, {txtPackingcharge, 5000, 800, 1000, 285},
        {txtDiscPer, 6100, 800, 10, 10},
        // The entry row.
        {Frame1, 60, 2000, 12060, 900},
        {label(Frame1, "Barcode"), 60, 120, 1100, 240}, {txtBarcode, 60, 360, 1100, 285},
        {label(Frame1, "Code"), 1200, 120, 900, 240}, {txtICode, 1200, 360, 900, 285},
        {label(Frame1, "Item Name"), 2140, 120, 2800, 240}, {txtIName, 2140, 360, 2800, 285},
        {label(Frame1, "Qty"), 4980, 120, 800, 240}, {txtQty, 4980, 360, 800, 285},
        {label(Frame1, "Free"), 5820, 120, 700, 240}, {txtFree, 5820, 360, 700, 285},
        {label(Frame1, "Rate"), 6560, 120, 900, 240}, {txtRate, 6560, 360, 900, 285},
        {label(Frame1, "Disc %"), 7500, 120, 700, 240}, {txtDisc, 7500, 360, 700, 285},
        {label(Frame1, "Total"), 8240, 120, 1100, 240}, {txtTotal, 8240, 360, 1100, 285},
        {label(Frame1, "Sale Rate"), 9380, 120, 1000, 240}, {txtSRate, 9380, 360, 1000, 285},
        {cmdAdd, 10500, 300, 900, 360},
        {txtMargin, 60, 660, 2500, 220}, {Margin, 2600, 660, 2500, 220},
        // The line's details, directly above the entry row.
        // The lines and totals.
        {Frame3, 60, 2950, 12060, 3300},
        {lv1, 60, 120, 8800, 2300},
        {label(Frame3, "Total Amt"), 8950, 120, 1100, 240}, {txtSAmt, 10100, 120, 1800, 285},
        {label(Frame3, "Tax Amt"), 8950, 440, 1100, 240}, {txtTaxAmt, 10100, 440, 1800, 285},
        {label(Frame3, "Disc Amt"), 8950, 760, 1100, 240}, {txtDiscAmt, 10100, 760, 1800, 285},
        {label(Frame3, "Other(+/-)"), 8950, 1080, 1100, 240}, {txtOther, 10100, 1080, 1800, 285},
        {Check4, 8950, 1400, 1100, 285}, {txtDRcrNoteNo, 10100, 1400, 900, 285}, {txtDRCr, 11050, 1400, 850, 285},
        {label(Frame3, "Bill Amt"), 8950, 1720, 1100, 240}, {txtBamt, 10100, 1720, 1800, 285},
        {txtINCDiscount, 10100, 2040, 1800, 285},
        {txtTQty, 60, 2480, 2500, 240}, {cmdModify, 2700, 2450, 1000, 330}, {cmdremove, 3800, 2450, 1000, 330},
        {fm5, 5000, 2400, 3800, 850}, {ChkAll, 100, 180, 1200, 240}, {OpPrinter, 1400, 180, 1100, 240},
        {OpScreen, 2550, 180, 1100, 240}, {txtNoOfLabel, 100, 480, 900, 285}, {cmdBarcode, 1100, 450, 1200, 330},
        {cmdPrintLabels, 2400, 450, 1200, 330}, {l1, 3650, 480, 100, 240},
        // Options, lists and buttons.
        {Frame2, 60, 1400, 6000, 550}, {Check3, 100, 180, 3000, 285}, {Check1, 3200, 180, 2500, 285},
        // The size grid: at the entry row's top, from the free-quantity box's left.
        {ListofSupp, 60 + 800, 60 + 420 + 285 + 50, 3400, 2000},
        {ListofItem, 60 + 2140, 2000 + 360 + 285 + 50, 2800, 2000},
        {lVBatch, 1200, 1800, 9500, 2500},
        {cmdNew, 60, 6350, 1100, 400}, {cmdSavePrint, 1260, 6350, 1100, 400}, {cmdEdit, 2460, 6350, 1100, 400},
        {cmdDelete, 3660, 6350, 1100, 400}, {cmdRefresh, 4860, 6350, 1100, 400}, {cmdLogOff, 6060, 6350, 1100, 400},
        {St1, 0, 6990, 12300, 300},
    };
    applyPlaces(places);
    applyPlaces(detailPlaces);
    applyPlaces(sizePlaces);
    setTwipsSize(12315, 7410);
    buildReturnPanel();

    // Keys, pick lists, look-ups and hints as the order screen has them; the freight and the
    // packing charge stand between the bill discount and the barcode.
    bindEntryRow(EscAction::call([this] { askCancel(); }), txtFright, QStringLiteral("Invoice"));
    EnterToNext({{txtFright, txtPackingcharge}, {txtPackingcharge, txtBarcode}});
    // Both charges are part of the bill amount, so leaving either box works the totals out again;
    // otherwise the save would read an old amount from the bill box.
    for (QWidget* w : std::initializer_list<QWidget*>{txtFright, txtPackingcharge}) onLostFocus(w, [this] { CalcTotals(); });
    onLostFocus(txtDRcrNoteNo, [this] { txtDRcrNoteNo_LostFocus(); });
    // Choosing a note from the list must show its amount at once, without waiting for the box to
    // lose focus, so both events run the same handler.
    connect(txtDRcrNoteNo, &QComboBox::activated, this, guard([this] { txtDRcrNoteNo_LostFocus(); }));
    connect(Check4, &QCheckBox::clicked, this, guard([this] { Check4_Click(); }));
    SelectAllOnFocus({txtFright, txtPackingcharge});

    bindFrame();
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(cmdBarcode, [this] { cmdBarCode_Click(); });
    onClick(cmdPrintLabels, [this] { printLabels(); });
    CloseForm(cmdLogOff, this);
    onDblClick(lv1, [this] { lv1_DblClick(); });
    // Keyboard forms of the buttons: Delete removes the chosen line and Enter takes it back into
    // the entry row, as a double click does.
    onKeyDown(lv1, [this](int key, int) {
        if (key == vbKeyDelete) cmdremove_Click();
        else if (key == vbKeyReturn) lv1_DblClick();
    });

    // The size grid: a shared box fills its column as it changes and again as it is left.
    sizeEditor = bindSizeGrid(true);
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

Slot frmPurchase::slot() const { return documents::purchase().slot(AccLib::counterName(), !recalled_.empty()); }

void frmPurchase::focus(QWidget* w) { docwindow::focus(w); }

// The connection is opened first because the steps after it read the database. Each step has its
// own guard, so an error caught in one leaves the later ones to run.
void frmPurchase::Form_Load() {
    guarded([this] { AccLib::gConn.ensureOpen(); });
    frame_.endEdit();
    guarded([this] { TaxHelp(); });
    guarded([this] { SupplierHelp(); });
    guarded([this] { CompanyHelp(); });
    guarded([this] { ReadParameters(); });
    aVdate->setText(AccLib::DisplayDate(QDate::currentDate()));
    aVPdate->setText(AccLib::DisplayDate(QDate::currentDate()));
    // Nothing can be entered until cmdNew or cmdEdit enables these three frames again.
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(PT1), static_cast<QWidget*>(Frame3)})
        w->setEnabled(false);
    // This sets only the box's own state. In Qt a child of a disabled parent stays disabled, so it
    // can be used only once Frame3 is enabled.
    txtDRcrNoteNo->setEnabled(true);
    OptionCash->setChecked(true);
    OpPrinter->setChecked(true);
    guarded([this] { BuildSizeGrid(); });
    guarded([this] {
        txtS->setText(admin::documentSeries(admin::SeriesDocument::Purchase,
                                            admin::seriesOfComputer(AccLib::gConn, AccLib::counterName())));
    });
}

// Coming back to the window reads the suppliers and parameters again, so that changes made in
// another window meanwhile are picked up. The isLoaded() test keeps an activation that comes
// before the load from running these queries.
void frmPurchase::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isLoaded()) {
        guarded([this] { SupplierHelp(); });
        guarded([this] { ReadParameters(); });
    }
}

bool frmPurchase::Form_QueryUnload() { return frame_.keepOpen(); }

// The frame's row: the bill's number box, line list, save, delete and print, its close guard.
void frmPurchase::bindFrame() {
    docwindow::Frame::Row f;
    // The series opens with F2 from the date too; a change of number recalls the bill it names.
    f.numberBox = {txtSrNo, txtS, aVdate, [this] { Billno(); }, [this] { ReadBill(); }, true};
    f.code = txtICode;
    f.codeFocusWhenShown = true;
    f.add = cmdAdd;
    // The frame keeps the entry row's state in this window's own members: the mode word goes into
    // mLineMode and the line's serial number into mLineSrNo.
    f.words = {&mLineMode, QStringLiteral("NEW"), QStringLiteral("EDIT"), [this](qint64 n) { mLineSrNo = int(n); }};
    f.writeLine = [this](qint64 takenBack) { return writeLine(takenBack); };
    f.afterAdd = [this] { Frame5->hide(); };
    f.clearLine = [this] { clearEntryRow(); };
    f.takeBack = [this]() -> std::optional<qint64> {
        const std::optional<qint64> line = takeBack();
        if (!line) return std::nullopt;
        // The boxes hold the line only after takeBack() has filled them, so its code and batch
        // number are noted here, before the operator can change them.
        oldICode_ = txtICode->text();
        oldBhno_ = txtBHNo->text();
        focus(txtICode);
        CalcTotals();
        return line;
    };
    f.lines = lv1;
    f.modify = cmdModify;
    f.remove = cmdremove;
    f.fillList = [this] { fillLines(); };
    f.totals = [this] { CalcTotals(); };
    f.removal.question = msg::askRemove;
    f.removal.askWhenEmpty = f.removal.chosenOnly = true;
    f.removal.remove = [this](int row) {
        parking::removeLine(AccLib::gConn, slot(), parking::bySrNo(kPurchaseLine, int(AccLib::ReadNumber(lv1->itemText(row, 9)))));
    };
    f.removeEnds = docwindow::Frame::Row::RemoveEnds::None;
    f.save = cmdNew;
    f.savePrint = cmdSavePrint;
    f.del = cmdDelete;
    f.refresh = cmdRefresh;
    f.saveDocument = [this] { return saveBill(); };
    f.saved = [this](const docwindow::SaveReply&) {
        // Forgetting the recalled bill first brings slot() back to the slot for new bills before
        // the window is cleared for the next one.
        recalled_ = {};
        lv1->clear();
        ClearBill();
        cmdNew->setText(QStringLiteral("&New"));
        // The value 1 is the one that blocks changes: with it Edit stays disabled, with another
        // value both buttons come back. ReadParameters() and the refresh use the same rule.
        if (mAllowModify == 1) {
            cmdEdit->setEnabled(false);
        } else {
            cmdEdit->setEnabled(true);
            cmdDelete->setEnabled(true);
        }
        for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame3), static_cast<QWidget*>(PT1)})
            w->setEnabled(false);
    };
    // A refused save leaves the number of the bill saved before: that bill prints.
    f.printNumber = [this] { return mSavedBillNo; };
    f.isStored = [](const QString& no) { return purchaseNumberStored(AccLib::gConn, no); };
    f.invalidPrint = msg::invalidPrintBill;
    f.print = [this](const QString&) { printSavedBill(); };
    f.deleteQuestion = [this]() -> std::optional<QString> {
        return msg::askDelete + QLatin1Char('\r') + QStringLiteral("This Entry  &") + txtSrNo->text();
    };
    f.deleteDocument = [this] {
        PurchaseBill b;
        b.slot = slot();
        b.recalled = recalled_;
        b.vdate = aVdate->Text();
        b.bamt = num(txtBamt);
        b.allowModify = mAllowModify;
        const DeleteOutcome out = deletePurchase(AccLib::gConn, AccLib::gMasterConn, b);
        // Both refusals show their message and return an empty reply, so the bill stays on the
        // screen as it was.
        if (out.result == DeleteResult::ModifyNotAllowed || out.result == DeleteResult::BillGone) {
            MsgBox(refusalMessage(out.result == DeleteResult::BillGone ? SaveRefusal::BillGone : SaveRefusal::ModifyNotAllowed),
                   vbOKOnly | vbCritical, msg::title);
            return docwindow::DeleteReply{};
        }
        docwindow::DeleteReply reply{true, out.missing.notices()};
        // A missing audit row does not turn the deletion into a failure; the reply still says
        // deleted and the notice is shown afterwards.
        if (out.auditMissing) reply.after.push_back({msg::auditMissing, vbOKOnly | vbExclamation, msg::title});
        return reply;
    };
    f.afterDelete = [this](bool deleted) {
        if (!deleted) return;
        // Must come before the refresh, which would otherwise still work with the slot of the bill
        // just deleted.
        recalled_ = {};
        cmdRefresh_Click();
    };
    f.refreshWindow = [this] {
        cmdEdit->setEnabled(mAllowModify != 1);
        cmdDelete->setEnabled(mAllowModify != 1);
        cmdNew->setEnabled(true);
        cmdNew->setText(QStringLiteral("&New"));
        ClearBill();
        lv1->clear();
        focus(cmdNew);
    };
    f.close.number = txtSrNo;
    f.close.saveFirst = msg::saveFirst;
    // Tells the close guard whether work would be lost: 0 lets the window close, 1 leads to the
    // save question. An empty slot gives 0 at once.
    f.close.pending = [this] {
        if (!parking::hasLines(AccLib::gConn, slot())) return 0;
        // A recalled bill left as it was stored closes without the question; its working copy goes.
        bool unchanged = false;
        // The flag starts as false, so a comparison that fails without an answer counts as changed
        // and the operator is asked. Only a copy known to equal the stored bill is dropped
        // silently.
        if (!recalled_.empty())
            quietly([&] { unchanged = purchases::workingCopyUnchanged(AccLib::gConn, slot(), recalled_.series, recalled_.billNo); });
        if (!unchanged) return 1;
        quietly([&] { parking::emptySlot(AccLib::gConn, slot()); });
        return 0;
    };
    // The row is moved into the frame and must not be used after this. It holds pointers to this
    // window's controls and members, and the handlers that forward to frame_ depend on this call
    // having been made.
    frame_.bind(std::move(f));
}

// Escape is used up here and asks about cancelling; the other keys go on to the rule that lets
// Enter act as Tab.
bool frmPurchase::Form_KeyDown(QKeyEvent* e) {
    if (keyCode(e) == vbKeyEscape) {
        askCancel();
        return true;
    }
    return EnterSendsTab(e);
}

void frmPurchase::askCancel() {
    if (MsgBox(msg::cancel, vbYesNo | vbQuestion, msg::caption) != vbYes) return;
    ClearBill();
    cmdAdd->setText(QStringLiteral("&Add"));
    cmdDelete->setEnabled(true);
    cmdEdit->setEnabled(true);
}

void frmPurchase::ReadParameters() {
    const screen::PurchaseParameters p = screen::readPurchaseParameters(AccLib::gMasterConn);
    // Without a parameter row the members keep their former values, and the controls below are
    // still set from those.
    if (p.found) {
        mBarcode = p.barcode;
        mChangePurRate = p.changePurRate;
        mAllowModify = p.allowModify;
        mBarCodeFormat = p.barCodeFormat;
        mPrinterPort = p.printerPort;
        mBarLebal = p.barLebal;
        mRptBarcode = p.rptBarcode;
        mPurBillFormat = p.purBillFormat;
        mRptPur = p.rptPur;
        mSRate = p.sRate;
        mCapColour = p.capColour;
        mCapSSize = p.capSSize;
        mBarGen = p.barGen;
        // Optional in the parameters: when it is absent, the value held so far stays.
        if (p.negative) mNegative = *p.negative;
        lblColour->setText(mCapColour);
        lblTempColour->setText(mCapColour);
        lblSize->setText(mCapSSize);
    }
    txtRate->setEnabled(mChangePurRate == 1);
    cmdEdit->setEnabled(mAllowModify != 1);
    cmdDelete->setEnabled(mAllowModify != 1);
    fm5->setEnabled(mBarcode == 1);
}

void frmPurchase::ClearBill() {
    ClearEntryFields({txtAcNo, txtSrNo, txtAcName, txtbillno, txtBamt, txtTaxAmt, txtDiscRate, txtDiscAmt, txtSAmt,
                      txtOther, txtBarcode, txtDRCr, txtDRcrNoteNo, txtFright, txtPackingcharge});
    // In Qt, setChecked() does not send clicked(), the signal Check4 is bound to, so the handler
    // is called by hand. Without that call the note box would stay visible and its amount would
    // stay in the totals.
    if (Check4->isChecked()) {
        Check4->setChecked(false);
        Check4_Click();
    }
}

void frmPurchase::Billno() {
    guarded([this] { txtSrNo->setText(documents::purchase().nextNumber(AccLib::gConn, txtS->text())); });
}

// ---- Recall ----

void frmPurchase::ReadBill() {
    guarded([this] {
        // An empty number box, as ClearBill() leaves it, names no bill: the look-up is skipped,
        // and a bill recalled before counts as left. Going from bill 12 to 13 of the same series
        // likewise empties the copy of 12 before 13 is copied in.
        const BillRef wanted{txtS->text(), txtSrNo->text()};
        const std::optional<QSqlRecord> stored =
            wanted.billNo.isEmpty() ? std::nullopt : storedPurchase(AccLib::gConn, wanted.billNo, wanted.series);
        // Leaving a recalled bill drops its working copy.
        if (!recalled_.empty() && (!stored || recalled_.billNo != wanted.billNo || recalled_.series != wanted.series))
            parking::emptySlot(AccLib::gConn, {AccLib::counterName(), kRecallSlot});
        // Reset before the result is looked at, so a number that matches no stored bill leaves
        // slot() on the slot for new bills, and the two loads at the end show that slot's lines.
        recalled_ = {};
        frame_.forgetToken();  // another bill on the screen is another save
        if (stored) {
            const Row h = Row::from(*stored);
            // Taken from the stored row rather than from the boxes. From here on slot() means the
            // recall slot, which is the one filled by the next call.
            recalled_ = {h.text(QStringLiteral("Sr")), h.text(QStringLiteral("Billno"))};
            // Copies the bill's purchase lines and its return lines, matched on both number and
            // series, because the same number can occur in two series. The operator then works on
            // this copy.
            parking::copyIntoSlot(AccLib::gConn, {AccLib::counterName(), kRecallSlot}, QStringLiteral("SLD"),
                                  {{"Billno", recalled_.billNo}, {"Sr", recalled_.series}},
                                  {kPurchaseLine, kReturnLine});
            aVdate->setText(AccLib::DisplayDate(h.value(QStringLiteral("VDate"))));
            txtAcName->setText(h.text(QStringLiteral("AcName")));
            txtAcNo->setText(h.text(QStringLiteral("AcNo")));
            (h.text(QStringLiteral("Pamt_Type")) == QLatin1String("Cash") ? OptionCash : OptionCredit)->setChecked(true);
            txtbillno->setText(h.text(QStringLiteral("PBillNo")));
            aVPdate->setText(AccLib::DisplayDate(h.value(QStringLiteral("PDate"))));
            txtDiscRate->setText(plain(h.number(QStringLiteral("DiscRate"))));
            txtOther->setText(plain(h.number(QStringLiteral("Other"))));
            txtDRCr->setText(plain(h.number(QStringLiteral("DRCR"))));
            txtFright->setText(plain(h.number(QStringLiteral("Fright"))));
            txtPackingcharge->setText(plain(h.number(QStringLiteral("Packingcharge"))));
            const QString note = h.text(QStringLiteral("DRCRNO"));
            // The text is set before DebitNoteHelp() refills the list, since that method carries
            // the current text over. Ticking the box from code does not run its click handler, so
            // the showing and the filling are done here.
            txtDRcrNoteNo->setEditText(note);
            if (!note.isEmpty()) {
                txtDRcrNoteNo->show();
                Check4->setChecked(true);
                DebitNoteHelp();
            }
            cmdEdit->setEnabled(false);
            cmdDelete->setEnabled(true);
            // More than a label: saveBill() reads this caption to decide what the button does.
            // Left at "&New", the next press would start a fresh bill instead of saving the
            // recalled one.
            cmdNew->setText(QStringLiteral("&Save"));
        }
        // Both run even when no bill was found, because the slot in use may have changed above and
        // the lists must follow it.
        LoadReturnLines();
        LoadLines();
    });
}

// ---- Lines ----

void frmPurchase::LoadLines() { frame_.reload(); }

void frmPurchase::fillLines() {
    screen::fillLineList(AccLib::gConn, lv1, txtTQty, slot(), kPurchaseLine, !txtSrNo->text().isEmpty(), mCapSSize, mCapColour);
}

// Gathers the header charges and passes them on to be combined with the lines. A changed charge or
// debit note has to come through here before the save, because saveBill() takes the amounts from
// the boxes as shown.
void frmPurchase::CalcTotals() {
    documents::PurchaseTotalsOptions o;
    o.discRate = num(txtDiscRate);
    o.other = num(txtOther);
    o.freight = num(txtFright);
    o.packing = num(txtPackingcharge);
    o.debitNote = num(txtDRCr);
    showTotals(o);
}

void frmPurchase::CalcLineMargin() { showLineMargin(mSRate); }

LineEntry frmPurchase::entry() const { return lineEntry(); }

void frmPurchase::cmdAdd_Click() { addLine(); }

// The result tells whether the line was really added. The size grid adds one line per size through
// this method and relies on it to stop at the first refusal.
bool frmPurchase::addLine() { return frame_.add(); }

// A takenBack of 0 or none means a new line; another value is the serial number of the line being
// changed. Returning false tells the frame that nothing was written, so the entry must not be
// treated as added.
bool frmPurchase::writeLine(qint64 takenBack) {
    auto stop = [this](const QString& text, QWidget* to) {
        MsgBox(text, vbOKOnly | vbCritical, msg::title);
        focus(to);
        return false;
    };
    // The item's row, read once: its name now, its sale rate for the question after the line.
    const std::optional<CheckedItem> item = checkLine([this] { cmdRefresh_Click(); }, txtAcName);
    if (!item) return false;

    // The batch and the line are written together, in one short transaction; what the Add has
    // to say is said after it, with no lock held.
    documents::BatchResult b;
    {
        Transaction tx(AccLib::gConn);
        // mItemSTax is not read from a box: it is the value left by the last code, name or barcode
        // look-up that found an item.
        b = documents::makeBatch(AccLib::gConn, mBarGen, entry(), {txtS->text(), txtSrNo->text(), txtAcNo->text(), mItemSTax});
        if (b.status == documents::BatchStatus::Ok && !b.lotNo.isEmpty()) {
            // The batch number goes into its box before entry() is called a second time for the
            // line, so that the line is built from the batch just made and not from the number
            // shown before.
            txtBHNo->setText(b.bhno);
            mLotNo = b.lotNo;
            const Slot s = slot();
            mLineSrNo = takenBack ? int(takenBack) : parking::nextSrNo(AccLib::gConn, s, kPurchaseLine);
            const Row line = purchaseLineRow(entry(), txtS->text(), mLotNo, mLineSrNo, mInclusiveSTax);
            if (!takenBack) parking::addLine(AccLib::gConn, s, line);
            else parking::replaceLine(AccLib::gConn, s, parking::bySrNo(kPurchaseLine, mLineSrNo), line);
            tx.commit();
        }
    }
    if (b.status == documents::BatchStatus::BatchNoTooLong) return stop(documents::kBatchNoTooLongMessage, txtBatchStyle);
    // An Ok status without a lot number is refused as well, since a line must name the lot it
    // belongs to.
    if (b.status != documents::BatchStatus::Ok || b.lotNo.isEmpty()) {
        MsgBox(documents::kInvalidEntryMessage, vbOKOnly | vbCritical,
               QCoreApplication::organizationName().isEmpty() ? msg::title : QCoreApplication::organizationName());
        return false;
    }
    if (b.newBarcode) MsgBox(documents::kNewBarcodeMessage, vbOKOnly | vbInformation, msg::title);

    // Asked only after the line is stored, so answering No keeps the line with its typed rate and
    // leaves the product alone. With a stored rate of 120 and 125 typed, Yes writes 125 as the
    // sale rate and the line's purchase rate along with it. A product whose rate is null is
    // compared as 0.
    if (AccLib::NullToNum(item->srate) != num(txtSRate)) {
        const QString q = msg::changeSaleRate + QLatin1Char('\r') + QStringLiteral("Old Sale Rate : ") +
                          AccLib::NullToStr(item->srate) + QLatin1Char('\r') +
                          QStringLiteral("New Sale Rate : ") + txtSRate->Text();
        if (MsgBox(q, vbYesNo | vbQuestion, msg::title) == vbYes) {
            batches::updateProductRates(AccLib::gConn, txtICode->text(), num(txtRate), num(txtSRate));
        }
    }
    return true;
}

void frmPurchase::clearEntryRow() {
    ClearEntryFields({txtICode, txtIName, txtDisc, txtQty, txtRate, txtTotal, txtFree, txtBHNo, txtSize, txtSRate,
                      txtColour, txtMRP, txtNRate, txtLotDisc, txtBarcode, txtFit});
    mEditItemName.clear();
}

void frmPurchase::lv1_DblClick() { frame_.takeBack(); }

void frmPurchase::cmdremove_Click() { frame_.remove(); }

void frmPurchase::cmdRefresh_Click() { frame_.refresh(); }

// ---- Look-ups ----

void frmPurchase::txtICode_LostFocus() {
    // An empty result leaves the former tax value in place; the name and barcode look-ups do the
    // same.
    if (const std::optional<QString> stax = codeLeft()) mItemSTax = *stax;
}

void frmPurchase::txtIName_LostFocus() {
    if (const std::optional<QString> stax = nameLeft(AccLib::counterName())) mItemSTax = *stax;
}

void frmPurchase::txtBarcode_Lookup() {
    if (const std::optional<QString> stax = itemBarcodeLeft()) mItemSTax = *stax;
}

void frmPurchase::BatchHelp() {
    // One batch list serves both the entry row and the return panel, so the item code comes from
    // whichever is in use. lVBatch_DblClick() makes the same test when the choice is written back.
    screen::fillBatchList(AccLib::gConn, lVBatch, returnPanelShown() ? txtRICODE->text() : txtICode->text());
}

bool frmPurchase::eventFilter(QObject* watched, QEvent* event) {
    // The entry row sees the event first. Once it reports the event as handled, the form's own
    // filter is not run.
    if (entryEvent(watched, event)) return true;
    return Form::eventFilter(watched, event);
}

void frmPurchase::lVBatch_DblClick() {
    const int r = lVBatch->selectedRow();
    // With no row chosen the list is just closed and the boxes keep their contents.
    if (r >= 0) {
        batchIntoRow(r);
        auto cell = [this, r](int c) { return lVBatch->itemText(r, c); };
        if (returnPanelShown()) {
            TXTRBhno->setText(cell(0));
            TXTRRATE->setText(cell(2));
            // The panel shows the batch number from column 0, while the lot number from column 9
            // has no box and is kept in this member. The entry row needs no such step, because
            // makeBatch() gives the lot when the line is added.
            mReturnLotNo = cell(9);
        } else {
            txtBHNo->setText(cell(0));
            txtRate->setText(cell(2));
        }
    }
    lVBatch->hide();
    focus(returnPanelShown() ? static_cast<QWidget*>(TXTRBhno) : txtBatchStyle);
}

// The batch the line names: its MRP (for the size set too), net rate and style.
void frmPurchase::ReadBatch() {
    const std::optional<QSqlRecord> batch = documents::batchRecord(AccLib::gConn, txtICode->text(), txtBHNo->text());
    if (!batch) return;
    const QSqlRecord& b = *batch;
    const QVariant mrp = b.value(QStringLiteral("Mrp")), nRate = b.value(QStringLiteral("NRate")), style = b.value(QStringLiteral("STYLE"));
    // A null column leaves the box as it is, while a stored zero is written into it.
    if (!mrp.isNull()) {
        txtMRP->setText(plain(AccLib::NullToNum(mrp)));
        txttempmrp->setText(plain(AccLib::NullToNum(mrp)));
    }
    if (!nRate.isNull()) txtNRate->setText(plain(AccLib::NullToNum(nRate)));
    if (!style.isNull()) txtBatchStyle->setText(AccLib::NullToStr(style));
}

// ---- Size grid ----

void frmPurchase::BuildSizeGrid() { screen::buildSizeGrid(AccLib::gConn, MSGRID); }

void frmPurchase::move_textbox() { sizeEditor->moveTextbox(); }

// While several sizes are entered through the grid, the detail frame for a single batch is locked;
// clearing the tick unlocks it.
void frmPurchase::Check1_Click() { Frame5->setEnabled(!Check1->isChecked()); }

void frmPurchase::Check2_Click() {
    if (Check2->isChecked()) Frame7->hide();
}

void frmPurchase::Label50_Click() { admin::openWindow<frmSSize>(); }

// One purchase line per size that has a quantity. Every row is checked before the first line is
// added; a line Add that stops halfway leaves the rows already added out of the grid, so that the
// next press adds only the rest, and the line quantity shows what the grid still holds.
void frmPurchase::Command1_Click() {
    acceptSizeGrid([this] { return addLine(); }, kSizeInvalidPurRateMessage, RefusedSize::Stop);
}

// ---- Debit note ----

void frmPurchase::DebitNoteHelp() {
    // The text is saved because refilling changes it: clear() empties the box, and in Qt the first
    // item added to an empty combo box becomes the current one. Without the restore, the first
    // open note would replace the one typed or recalled.
    const QString keep = txtDRcrNoteNo->currentText();
    txtDRcrNoteNo->clear();
    txtDRcrNoteNo->addItems(debitNotes(AccLib::gConn, txtAcNo->text(), recalled_));
    txtDRcrNoteNo->setEditText(keep);
}

void frmPurchase::txtDRcrNoteNo_LostFocus() {
    const auto open = debitNoteOpen(AccLib::gConn, txtAcNo->text(), txtDRcrNoteNo->currentText(), recalled_);
    // A note that is not open for this party empties the amount, so the totals no longer deduct
    // what an earlier note had put there.
    txtDRCr->setText(open ? plain(*open) : QString());
    CalcTotals();
}

void frmPurchase::Check4_Click() {
    if (Check4->isChecked()) {
        txtDRcrNoteNo->show();
        DebitNoteHelp();
        return;
    }
    // Unticking undoes the whole choice: list, typed text and amount go, and the totals are worked
    // out again without the note.
    txtDRcrNoteNo->hide();
    txtDRcrNoteNo->clear();
    txtDRcrNoteNo->setEditText(QString());
    txtDRCr->setText(QString());
    CalcTotals();
}

// ---- New, save, print, edit, delete ----

void frmPurchase::cmdNew_Click() { frame_.save(); }

docwindow::SaveReply frmPurchase::saveBill() {
    // One button does two jobs, told apart by its caption. The first press only prepares a bill
    // and returns an empty reply, so the frame sees no save; the next press goes on to store it.
    if (cmdNew->text() == QLatin1String("&New")) {
        frame_.forgetToken();  // a new bill is a new save
        Billno();
        for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame3), static_cast<QWidget*>(PT1)})
            w->setEnabled(true);
        cmdEdit->setEnabled(false);
        cmdDelete->setEnabled(false);
        // A disabled widget cannot take the focus, so this has to follow the loop that enables the
        // frames.
        focus(txtAcName);
        cmdNew->setText(QStringLiteral("&Save"));
        return {};
    }
    PurchaseBill b;
    b.slot = slot();
    b.recalled = recalled_;
    b.series = txtS->text();
    b.shownNo = txtSrNo->text();
    b.vdate = aVdate->Text();
    b.pdate = aVPdate->Text();
    b.acNo = txtAcNo->text();
    b.acName = txtAcName->text();
    b.pBillNo = txtbillno->text();
    b.cash = OptionCash->isChecked();
    b.discRate = num(txtDiscRate);
    b.other = num(txtOther);
    b.freight = num(txtFright);
    b.packing = num(txtPackingcharge);
    b.debitNote = num(txtDRCr);
    // The number is sent only while the box is ticked, so text left in the combo box cannot attach
    // a note to the bill.
    b.debitNoteNo = Check4->isChecked() ? txtDRcrNoteNo->currentText() : QString();
    b.sAmt = num(txtSAmt);
    b.discAmt = num(txtDiscAmt);
    b.taxAmt = num(txtTaxAmt);
    b.bamt = num(txtBamt);
    b.incDiscount = num(txtINCDiscount);
    b.allowModify = mAllowModify;
    b.negative = int(mNegative);
    // The lambda limits the token's holder to the savePurchase() call, so it is gone before any
    // message waits for an answer. A later save counts as a different one once forgetToken() has
    // been called.
    const SaveOutcome out = [&] {
        const documents::TokenKept token(frame_.token(), b.saveToken);
        return savePurchase(AccLib::gConn, AccLib::gMasterConn, b);
    }();
    if (out.refusal != SaveRefusal::None) {
        QWidget* to = out.refusal == SaveRefusal::NoSupplierBill ? static_cast<QWidget*>(txtbillno)
                      : out.refusal == SaveRefusal::NoPartyHead  ? static_cast<QWidget*>(txtAcName)
                      : out.refusal == SaveRefusal::BadDate      ? static_cast<QWidget*>(aVdate)
                                                                 : nullptr;
        // These two refusals bring their own text, because it depends on the bill at hand; the
        // others use a fixed message. The lines stay parked, so the operator can correct the bill
        // and save again.
        MsgBox(out.refusal == SaveRefusal::AccountMissing || out.refusal == SaveRefusal::ShortStock
                   ? out.refusalText
                   : refusalMessage(out.refusal),
               vbOKOnly | vbCritical, msg::title);
        focus(to);
        return {};
    }
    // Kept apart from the number box, which is cleared after the save. The print that follows
    // takes its bill number from here.
    mSavedBillNo = out.billNo;
    docwindow::SaveReply reply;
    reply.saved = true;
    reply.number = out.billNo;
    reply.stored = out.stored;
    // Another counter saved under the number shown meanwhile: say which number the bill got.
    if (out.billNo != b.shownNo) reply.savedAs = msg::savedAs + out.billNo + QStringLiteral(" !!");
    reply.after = out.missing.notices();
    // The bill is already stored at this point, so a missing audit row is reported as a notice and
    // not as a failed save.
    if (out.auditMissing) reply.after.push_back({msg::auditMissing, vbOKOnly | vbExclamation, msg::title});
    return reply;
}

void frmPurchase::cmdSavePrint_Click() { frame_.saveAndPrint(); }

void frmPurchase::cmdEdit_Click() {
    for (QWidget* w : {static_cast<QWidget*>(PT1), static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame3)})
        w->setEnabled(true);
    // Set before the picker opens, and to the same mode that openBillPicker() passes to it.
    AccLib::gCallerMode = documents::purchase().pickerMode;
    openBillPicker();
}

void frmPurchase::cmdDelete_Click() { frame_.deleteDocument(); }

void frmPurchase::openBillPicker() {
    // The choice writes the series letter before the number, so the number's change recalls it.
    guardedAs(
        [this] { picker::frmViewer::open(this, documents::purchase().pickerMode, picker::writeInto(txtS, txtSrNo, txtSrNo)); },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

// The bill the last save stored: staged whatever the print format, then shown through the
// purchase bill's page report in a preview window.
void frmPurchase::printSavedBill() {
    guardedAs(
        [this] {
            const printing::StagingConnections c{AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn};
            // Must run first: it fills the temporary database, which is the only connection the
            // report below is given. With another bill format the method stops after this step and
            // shows no preview.
            modTime::StagePurchase(c, mSavedBillNo);
            if (mPurBillFormat != QLatin1String("RPTFormat")) return;
            if (mRptPur.trimmed().isEmpty()) {
                MsgBox(printing::invalidReportNameMessage(), vbOKOnly | vbCritical, msg::title);
                return;
            }
            printing::ReportJob job;
            job.report = mRptPur;
            job.data = &AccLib::gTempConn;
            job.title = QStringLiteral("Purchase Invoice");
            job.output = platform::ReportOutput::Preview;
            printing::PrintReport(job);
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

// The label print is built with its own window; until then it says so.
// ---- Labels ----

void frmPurchase::cmdBarCode_Click() {
    if (lv1->count() == 0) return;
    // Proposes column 2 of the chosen line as the number of labels. With no line chosen,
    // selectedRow() is below zero and std::max turns it into row 0, the first line.
    txtNoOfLabel->setText(lv1->itemText(std::max(lv1->selectedRow(), 0), 2));
}

// The label job of the purchase member; its failures reach the click's guard.
void frmPurchase::printLabels() {
    if (lv1->count() == 0) return;
    printing::labels::LabelRequest r;
    for (int i = 0; i < lv1->count(); ++i)
        r.lines.push_back({lv1->itemText(i, 0), lv1->itemText(i, 2), lv1->itemText(i, 10), lv1->itemText(i, 11),
                           lv1->itemText(i, 14)});
    // All the lines are handed over along with the chosen one, and printAll says which are wanted.
    // As above, no choice means the first line.
    r.selected = std::max(lv1->selectedRow(), 0);
    r.countText = txtNoOfLabel->text();
    r.printAll = ChkAll->isChecked();
    r.toScreen = OpScreen->isChecked();
    r.billNo = txtSrNo->text();
    r.supplierCode = txtAcNo->text();
    r.caption = mBarLebal;
    r.quote = l1->text();
    r.format = mBarCodeFormat;
    r.reportName = mRptBarcode;
    printing::labels::PrintBarcodeLabels(printing::labels::members::kPurchase, r);
}
