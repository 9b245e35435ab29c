/*
 * Builds the purchase return screen and drives it from entry to save, recall, print and delete.
 * The lines of a voucher wait in a working slot in the database, and slot() picks that slot from
 * recalled_: one for a new voucher, another for a stored voucher called back. The shared
 * docwindow::Frame runs the add, take back, save, print and delete flows through the callbacks
 * bound in bindFrame, so many click handlers here only forward to it. The caption of cmdNew is
 * state too: "&New" means no voucher is being entered, and a press on any other caption saves.
 */
#include "purchases/frmpurreturn.h"

#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>

#include "admin/formguard.h"
#include "admin/parameters.h"
#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/linelist.h"
#include "core/numbering.h"
#include "core/parking.h"
#include "documents/envelope.h"
#include "documents/kinds.h"
#include "documents/lookups.h"
#include "documents/purchasetotals.h"
#include "documents/window/docwindow.h"
#include "documents/window/frame.h"
#include "masters/accounts.h"
#include "masters/frmAccount.h"
#include "masters/frmProduct.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/listfill.h"
#include "platform/notice.h"
#include "platform/refusals.h"
#include "platform/rows.h"
#include "purchases/purchasescreen.h"
#include "platform/widgets.h"
#include "posting/documentsave.h"
#include "printing/bills/dispatch.h"
#include "printing/reports.h"
#include "printing/staging/staging.h"
#include "purchases/lines.h"
#include "purchases/purreturn.h"
#include "purchases/totals.h"

using namespace platform;
using namespace purchases;

namespace {
namespace msg {
const QString caption = QStringLiteral("Purchase Return");
const QString& title = kAppTitle;
const QString saveFirst = QStringLiteral("Please Save your records !!");
const QString invalidParty = QStringLiteral("Invalid Party Code !!");
const QString invalidItem = QStringLiteral("Invalid Item !!");
const QString invalidQty = QStringLiteral("Invalid Qty !!");
const QString invalidRate = QStringLiteral("Invalid Rate !!");
const QString invalidBatch = QStringLiteral("Invalid Batch !!");
const QString askRemove = QStringLiteral("Are you sure to delete this entry ?");
const QString invalidPrint = QStringLiteral("Invalid Bill No !!");
const QString auditMissing = QStringLiteral("The voucher is saved; its audit row could not be written.");
const QString savedAs = QStringLiteral("Saved as Voucher No ");
QString askDelete(const QString& no) {
    return QStringLiteral("Are you sure delete    ? ") + QLatin1Char('\r') + QStringLiteral("Purchase Return     :     ") + no +
           QStringLiteral("    ");
}
}  // namespace msg

double num(const QWidget* w) { return AccLib::ReadNumber(fieldText(w)); }
QString plain(double v) { return plainNumber(v); }

}  // namespace

frmpurreturn::frmpurreturn() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    auto edit = [](QWidget* p) { return new QLineEdit(p); };
    // An empty format string leaves the box without a number format. The two date boxes get a mask
    // instead, and the totals are filled with text already formed by plain().
    auto box = [](QWidget* p, const char* format = "#0.00") {
        auto* b = new MaskedBox(p);
        if (*format) b->setFormat(QString::fromLatin1(format));
        return b;
    };
    auto label = [](QWidget* p, const char* text) { return new QLabel(QString::fromLatin1(text), p); };
    auto button = [](QWidget* p, const char* text) { return new QPushButton(QString::fromLatin1(text), p); };

    Frame2 = new QFrame(this);
    Frame2->setAutoFillBackground(true);
    txtS = edit(Frame2);
    txtS->setMaxLength(1);
    txtS->setText(kReturnSeries);
    txtS->setEnabled(false);
    txtSrNo = edit(Frame2);
    txtSrNo->setReadOnly(true);  // the number comes from New, Edit and the series
    aVdate = box(Frame2, "");
    aVdate->setMask(QStringLiteral("##/##/####"));
    txtRefNo = edit(Frame2);
    aRefDate = box(Frame2, "");
    aRefDate->setMask(QStringLiteral("##/##/####"));
    txtAcNo = edit(Frame2);
    txtAcName = edit(Frame2);
    Frame1 = new QGroupBox(Frame2);
    txtCash = new QRadioButton(QStringLiteral("Cash"), Frame1);
    txtCredit = new QRadioButton(QStringLiteral("Credit"), Frame1);

    PT1 = new QFrame(Frame2);
    txtICode = edit(PT1);
    txtIName = edit(PT1);
    txtQty = box(PT1);
    txtRate = box(PT1);
    txtDisc = box(PT1);
    txtTotal = box(PT1);
    cmdAdd = button(PT1, "Add");
    // The batch number of the line being entered is kept in this hidden box. Choosing a batch,
    // taking a line back or copying a purchase line fills it, and an empty box beside a filled
    // item code is what makes leaving txtQty open the batch list.
    txtBHNo = edit(this);
    txtBHNo->hide();

    lv1 = new ListView(Frame2);
    cmdModify = button(Frame2, "&Modify");
    cmdremove = button(Frame2, "&Remove");
    txtSAmt = box(Frame2, "");
    txtOther = box(Frame2, "");
    txtTaxAmt = box(Frame2, "");
    txtBamt = box(Frame2, "");
    txtDiscRate = box(Frame2, "");
    txtNRate = edit(Frame2);
    txtNRate->hide();
    for (MaskedBox* b : {txtSAmt, txtOther, txtTaxAmt, txtBamt}) b->setReadOnly(true);
    LV2 = new ListView(Frame2);
    LV2->setColumns({QStringLiteral("Srno."), QStringLiteral("Date"), QStringLiteral("Party Code"),
                     QStringLiteral("Party Name"), QStringLiteral("Ref. No"), QStringLiteral("Ref. Date"),
                     QStringLiteral("Samt"), QStringLiteral("Other"), QStringLiteral("Bamt"), QString()});
    {
        const int widths[] = {2117, 2540, 1764, 5292, 2117, 2540, 2117, 2117, 2540, 2540};
        for (int i = 0; i < 10; ++i) LV2->setColumnWidth(i, twips(widths[i]));
        for (int i = 6; i < 9; ++i) LV2->headerItem()->setTextAlignment(i, Qt::AlignRight);
        for (int i = 6; i < 9; ++i) LV2->setColumnAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (QFrame** f : {&NewShape, &EditShape, &DeleteShape, &RefreshShape, &ExitShape}) *f = shape(Frame2);
    cmdNew = button(Frame2, "&New");
    cmdEdit = button(Frame2, "&Edit");
    cmdDelete = button(Frame2, "&Delete");
    cmdRefresh = button(Frame2, "&Refresh");
    cmdLogOff = button(Frame2, "&Close");
    cmdSavePrint = button(Frame2, "&Print");
    Command1 = button(Frame2, "Get");
    Frame3 = new QGroupBox(Frame2);
    Frame3->setAutoFillBackground(true);
    txtFilter = edit(Frame3);
    LVPUR = new ListView(Frame3);
    Command2 = button(Frame3, "Add");
    Command3 = button(Frame3, "Close");
    Frame3->hide();

    ListofSupp = new PickList(Frame2);
    ListofItem = new PickList(Frame2);
    lVBatch = new ListView(Frame2);
    for (QWidget* w : {static_cast<QWidget*>(ListofSupp), static_cast<QWidget*>(ListofItem), static_cast<QWidget*>(lVBatch)})
        w->hide();

    // Places are left, top, width and height in twips, relative to the widget's own parent. The
    // pick lists belong to Frame2 while txtIName sits in PT1, so the item list adds both offsets:
    // left 60 + 1400 = 1460, top 820 + 300 + 285 (box height) + 50 (gap) = 1455. If PT1 or the
    // name box moves, these sums must follow. Each highlight shape lies 40 twips outside its
    // button on every side.
    std::vector<Place> places = {
        {Frame2, 0, 0, 12000, 8400},
        {label(Frame2, "Sr No."), 60, 60, 700, 285}, {txtS, 800, 60, 300, 285}, {txtSrNo, 1120, 60, 1200, 285},
        {label(Frame2, "Date"), 2450, 60, 500, 285}, {aVdate, 3000, 60, 1200, 285},
        {label(Frame2, "Ref No."), 4350, 60, 800, 285}, {txtRefNo, 5200, 60, 1400, 285},
        {label(Frame2, "Ref. Date"), 6700, 60, 900, 285}, {aRefDate, 7650, 60, 1200, 285},
        {label(Frame2, "Party"), 60, 420, 700, 285}, {txtAcNo, 800, 420, 1000, 285}, {txtAcName, 1850, 420, 3600, 285},
        {Frame1, 5600, 330, 2400, 420}, {txtCash, 100, 100, 1000, 285}, {txtCredit, 1200, 100, 1100, 285},
        {Command1, 8100, 400, 900, 330},
        {PT1, 60, 820, 11880, 660},
        {label(PT1, "Code/BarCode"), 60, 40, 1300, 240}, {txtICode, 60, 300, 1300, 285},
        {label(PT1, "Item Name"), 1400, 40, 3400, 240}, {txtIName, 1400, 300, 3400, 285},
        {label(PT1, "Qnty"), 4850, 40, 900, 240}, {txtQty, 4850, 300, 900, 285},
        {label(PT1, "Rate"), 5800, 40, 1000, 240}, {txtRate, 5800, 300, 1000, 285},
        {label(PT1, "Disc"), 6850, 40, 800, 240}, {txtDisc, 6850, 300, 800, 285},
        {label(PT1, "Total"), 7700, 40, 1200, 240}, {txtTotal, 7700, 300, 1200, 285},
        {cmdAdd, 9000, 260, 900, 360},
        {lv1, 60, 1540, 11880, 2600},
        {cmdModify, 60, 4200, 1100, 360}, {cmdremove, 1260, 4200, 1100, 360},
        {label(Frame2, "Disc @"), 2500, 4230, 700, 285}, {txtDiscRate, 3250, 4230, 800, 285},
        {label(Frame2, "Total :"), 4200, 4230, 700, 285}, {txtSAmt, 4950, 4230, 1200, 285},
        {label(Frame2, "Discount :"), 6250, 4230, 900, 285}, {txtOther, 7200, 4230, 1000, 285},
        {label(Frame2, "Tax Amt :"), 8300, 4230, 900, 285}, {txtTaxAmt, 9250, 4230, 900, 285},
        {label(Frame2, "Return. Amt :"), 8300, 4560, 1200, 285}, {txtBamt, 9550, 4560, 1200, 285},
        {txtNRate, 10800, 4560, 10, 10},
        {LV2, 60, 4950, 11880, 2700},
        {cmdNew, 60, 7800, 1100, 400}, {cmdSavePrint, 1260, 7800, 1100, 400}, {cmdEdit, 2460, 7800, 1100, 400},
        {cmdDelete, 3660, 7800, 1100, 400}, {cmdRefresh, 4860, 7800, 1100, 400}, {cmdLogOff, 6060, 7800, 1100, 400},
        {NewShape, 20, 7760, 1180, 480}, {EditShape, 2420, 7760, 1180, 480}, {DeleteShape, 3620, 7760, 1180, 480},
        {RefreshShape, 4820, 7760, 1180, 480}, {ExitShape, 6020, 7760, 1180, 480},
        // The supplier's bill lines, over the line list.
        {Frame3, 60, 1540, 11880, 3000},
        {label(Frame3, "Filter:"), 100, 200, 700, 285}, {txtFilter, 850, 200, 3000, 285},
        {Command2, 4000, 170, 900, 330}, {Command3, 5000, 170, 900, 330}, {LVPUR, 100, 560, 11680, 2340},
        {ListofSupp, 1850, 420 + 285 + 50, 3600, 2000},
        {ListofItem, 60 + 1400, 820 + 300 + 285 + 50, 3400, 2000},
        {lVBatch, 1400, 1500, 9500, 2500},
    };
    applyPlaces(places);
    setTwipsSize(12100, 8500);

    EnterToNext({
        {txtRefNo, aRefDate},
        {aRefDate, txtCredit},
        {txtCash, txtICode},
        {txtICode, txtIName},
        {txtQty, txtRate},
        {txtRate, txtDisc},
        {txtDisc, txtTotal},
        {txtTotal, cmdAdd},
    });
    onKeyDown(txtAcNo, [this](int key, int) {
        if (key == vbKeyReturn) focus(txtAcName);
    });
    onLostFocus(txtAcNo, [this] { txtAcNo_LostFocus(); });
    // txtCredit has its own handler instead of a pair in EnterToNext because the entry panel may
    // still be disabled here. PT1 has to be enabled first: a child of a disabled widget cannot
    // take the focus, so the jump to txtICode would fail.
    onKeyDown(txtCredit, [this](int key, int) {
        PT1->setEnabled(true);
        if (key == vbKeyReturn) focus(txtICode);
    });
    // Without a party number the focus is sent back to txtAcNo, so the party comes before the
    // reference number. Command1's list of purchase lines is later read by both values.
    onGotFocus(txtRefNo, [this] {
        if (txtAcNo->text().isEmpty()) focus(txtAcNo);
    });
    // The supplier: the list offers suppliers, those beginning with the text typed; the look-ups
    // take any account.
    onChange(txtAcName, [this] {
        const QString t = txtAcName->text();
        // A text that is already the full name of an account leaves the list as it stands, so
        // setting the box to a picked name does not rebuild the list under the user.
        if (t.isEmpty() || masters::accountOfName(AccLib::gConn, t)) return;
        ListofSupp->clear();
        ListofSupp->addItems(supplierNamesBeginning(AccLib::gConn, t));
    });
    onKeyDown(txtAcName, [this](int key, int) {
        if (key == vbKeyReturn && txtAcName->text().isEmpty()) SUPP_NAME();
    });
    TypeAheadFilter(AccLib::gConn, txtAcName, ListofSupp, {QStringLiteral("HEAD"), QStringLiteral("AcName")});
    PickFromList(ListofSupp, txtAcName);
    ListKeyDown(ListofSupp, txtAcName);
    ListOnDownKey(txtAcName, ListofSupp, txtRefNo, DownKeys{{}, {}, [] {
        if (auto* a = admin::openWindow<frmAccount>()) a->openForSupplier();
    }, false, false, true});
    onLostFocus(txtAcName, [this] { txtAcName_LostFocus(); });
    // The item: names beginning with the typed text, read through the name index.
    screen::bindItemNameBox(txtIName, ListofItem, txtQty, EscAction::focus(txtOther));
    onLostFocus(txtICode, [this] { txtICode_LostFocus(); });
    onLostFocus(txtIName, [this] { txtIName_LostFocus(); });
    onGotFocus(txtQty, [this] {
        if (txtICode->text().isEmpty()) focus(txtICode);
    });
    auto openBatches = [this] {
        BatchHelp();
        showList(lVBatch);
        focus(lVBatch);
    };
    onKeyDown(txtQty, [openBatches](int key, int) {
        if (key == vbKeyF2) openBatches();
    });
    // Leaving the quantity with an item but no batch opens the batch list. lVBatch_DblClick fills
    // txtBHNo before it returns the focus to txtQty, so the next time the box is left the list
    // stays closed.
    onLostFocus(txtQty, [this, openBatches] {
        if (txtBHNo->text().isEmpty() && !txtICode->text().isEmpty()) openBatches();
    });
    // The line total is quantity times rate, before the discount: 3 at 250 gives 750 whatever
    // txtDisc holds. It is worked out here when the rate box is left, which also replaces a total
    // typed earlier.
    onLostFocus(txtRate, [this] { txtTotal->setText(plain(num(txtQty) * num(txtRate))); });
    onLostFocus(txtDiscRate, [this] { CalcTotals(); });
    onDblClick(lVBatch, [this] { lVBatch_DblClick(); });
    onKeyDown(lVBatch, [this](int key, int) {
        if (key == vbKeyReturn) lVBatch_DblClick();
        else if (key == vbKeyEscape) lVBatch->hide();
    });
    onDblClick(lv1, [this] { lv1_DblClick(); });
    onKeyDown(lv1, [this](int key, int) {
        if (key == vbKeyDelete) cmdremove_Click();
        else if (key == vbKeyReturn) lv1_DblClick();
    });
    for (QWidget* w : {static_cast<QWidget*>(txtQty), static_cast<QWidget*>(txtRate), static_cast<QWidget*>(txtDisc),
                       static_cast<QWidget*>(txtTotal)})
        onKeyDown(w, [this](int key, int) {
            if (key == vbKeyDown) focus(lv1);
        });
    onChange(txtFilter, [this] { PurchaseLinesHelp(); });
    SelectAllOnFocus({aVdate, aRefDate, txtDisc, txtQty, txtRate});

    onKeyDown(cmdAdd, [this](int key, int) {
        if (key == vbKeyReturn) focus(txtICode);
    });
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(Command1, [this] { Command1_Click(); });
    onClick(Command2, [this] { Command2_Click(); });
    onClick(Command3, [this] { Command3_Click(); });
    CloseForm(cmdLogOff, this);
    ButtonHighlight(this, {{cmdNew, NewShape},
                           {cmdEdit, EditShape},
                           {cmdDelete, DeleteShape},
                           {cmdRefresh, RefreshShape},
                           {cmdLogOff, ExitShape}});

    kit_.screen = returnkit::Screen::PurchaseReturn;
    kit_.form = this;
    kit_.lines = lv1;
    kit_.batches = lVBatch;
    // Each pair is a column of lv1 and the box it goes back to. Column 6 (tax), column 7 (the
    // line's number) and columns 9 to 16 have no box and are read in the frame's takeBack
    // callback, so a change to the column order of the line list must be made in both places.
    kit_.takeBack = {{0, txtICode}, {1, txtIName}, {2, txtQty}, {3, txtRate}, {4, txtDisc}, {5, txtTotal}, {8, txtBHNo}};
    kit_.takeBackFocus = txtICode;
    // Refresh: the buttons open again, the lines and the voucher's boxes emptied; New gives the
    // next number.
    kit_.numberBox = txtSrNo;
    kit_.newButton = cmdNew;
    kit_.editButton = cmdEdit;
    kit_.deleteButton = cmdDelete;
    kit_.exitButton = cmdLogOff;
    kit_.refreshEmptied = {txtAcNo, txtAcName, txtRefNo, txtBamt, txtTaxAmt, txtOther, txtSAmt};
    bindFrame();
}

// The frame's row: the voucher's line list, its save, delete and print, its close guard.
void frmpurreturn::bindFrame() {
    // The row stores pointers to the widgets, so bindFrame has to run after the constructor has
    // created them. That is why it is the constructor's last call.
    docwindow::Frame::Row f;
    // ReadReturn keeps its own guard against a recall inside a recall: the Refresh of a refused
    // voucher empties the number and is read again.
    f.numberBox = {txtSrNo, txtS, nullptr, [this] { Billno(); }, [this] { ReadReturn(); }};
    f.code = txtICode;
    f.codeFocusWhenShown = true;
    f.add = cmdAdd;
    f.words = {&mLineMode, QStringLiteral("NEW"), QStringLiteral("EDIT"), [this](qint64 n) { mLineSrNo = int(n); }};
    f.writeLine = [this](qint64 takenBack) { return writeLine(takenBack); };
    f.clearLine = [this] { clearEntryLine(); };
    // Brings a line back for editing and returns its number from column 7, or nothing when the
    // list is empty or no line was taken. The panel is enabled first so that its boxes can take
    // the focus. The values without a box go into the mLine members; if one were left out here,
    // writeLine would store the line with whatever that member held before.
    f.takeBack = [this]() -> std::optional<qint64> {
        if (lv1->count() == 0) return std::nullopt;
        PT1->setEnabled(true);
        const std::optional<QStringList> cells = returnkit::lv1_DblClick(kit_);
        if (!cells) return std::nullopt;
        // A row with fewer cells than the full list gives an empty text for the missing ones
        // instead of reading past the end.
        auto cell = [&cells](int c) { return c < cells->size() ? cells->at(c) : QString(); };
        mLineTax = cell(6);
        mLineLotNo = cell(9);
        mLineSize = cell(10);
        mLineColour = cell(11);
        mLineExp = cell(12);
        mLineMfg = cell(13);
        mLineStyle = cell(14);
        mLineCompany = cell(15);
        mLineFit = cell(16);
        return cell(7).toInt();
    };
    f.lines = lv1;
    f.modify = cmdModify;
    f.remove = cmdremove;
    // With no voucher number in the box the list shows its headings only and the slot is not read.
    // Lines that still wait in the slot therefore stay out of sight until a number is shown.
    f.fillList = [this] {
        const linelist::ListCopy& copy = linelist::voucherReturnList();
        fillListView(lv1, linelist::captions(copy), linelist::widths(copy),
                     txtSrNo->text().isEmpty() ? std::vector<QStringList>{}
                                               : linelist::lineTexts(AccLib::gConn, slot(), copy));
    };
    f.totals = [this] { CalcTotals(); };
    f.removal.question = msg::askRemove;
    f.removal.askWhenEmpty = f.removal.chosenOnly = f.removal.reloadOnNo = true;
    f.removal.remove = [this](int row) { removeReturnLine(AccLib::gConn, slot(), lv1->itemText(row, 7).toInt()); };
    f.lineOfRow = [this](int row) { return qint64(lv1->itemText(row, 7).toInt()); };
    f.save = cmdNew;
    f.savePrint = cmdSavePrint;
    f.del = cmdDelete;
    f.refresh = cmdRefresh;
    f.saveDocument = [this] { return saveVoucher(); };
    // Puts the screen back to its resting state after a save. recalled_ is emptied first so that
    // slot() points to the new voucher's slot from here on. The caption goes back to "&New", so
    // the next press starts a voucher instead of saving one, and the entry panel closes until a
    // party is chosen.
    f.saved = [this](const docwindow::SaveReply&) {
        recalled_ = {};  // the working copy went into the stock with the save
        cmdNew->setText(QStringLiteral("&New"));
        PT1->setEnabled(false);
        lv1->clear();
        CLRTXT();
        cmdEdit->setEnabled(true);
        cmdDelete->setEnabled(true);
        loadPurr();
    };
    // The number passed in is not used. printed_ holds the series as well as the number of the
    // last voucher saved, and the voucher is looked up by both.
    f.isStored = [this](const QString&) { return readReturn(AccLib::gConn, printed_).has_value(); };
    f.invalidPrint = msg::invalidPrint;
    f.print = [this](const QString& no) {
        // The print data is staged before the format is tested, so a format other than "RPTFormat"
        // still stages the voucher and then stops without a preview. The report reads gTempConn,
        // which is why staging has to come first. A blank report name ends with a message instead
        // of a preview, and an exception from staging or printing is shown with its text.
        guardedAs(
            [&] {
                const printing::StagingConnections c{AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn};
                modTime::StagePurchaseReturn(c, no);
                if (mPurReturnFormat != QLatin1String("RPTFormat")) return;
                if (mRptPurR.trimmed().isEmpty()) {
                    MsgBox(printing::invalidReportNameMessage(), vbOKOnly | vbCritical, msg::title);
                    return;
                }
                printing::ReportJob job;
                job.report = mRptPurR;
                job.data = &AccLib::gTempConn;
                job.title = QStringLiteral("Sale Invoice");
                job.output = platform::ReportOutput::Preview;
                if (QWidget* w = printing::PrintReport(job)) w->showMaximized();
            },
            [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
    };
    // Delete: the voucher chosen in the list of vouchers.
    f.deleteQuestion = [this]() -> std::optional<QString> {
        const int r = LV2->selectedRow();
        if (LV2->count() == 0 || r < 0) return std::nullopt;
        const QString no = LV2->itemText(r, 0);
        // The series goes in before the number, because the number box is the one tied to
        // ReadReturn and that method reads both boxes. In the other order the new number could be
        // looked up under the old series.
        txtS->setText(LV2->itemText(r, kVoucherSeriesColumn));
        txtSrNo->setText(no);
        // The number can be empty although a row was chosen: ReadReturn may have refused the
        // voucher as adjusted and refreshed the screen, which empties the box. The delete then
        // ends here without a second message.
        if (txtSrNo->text().isEmpty()) return std::nullopt;
        const auto adjusted = adjustments(AccLib::gConn, no);
        if (!adjusted.empty()) {
            showAdjusted(adjustedDeleteNotice(adjusted));
            return std::nullopt;
        }
        // The three buttons are shut while the question and the delete run. afterDelete opens them
        // again whatever flag it is given.
        for (QWidget* w : {cmdEdit, cmdDelete, cmdNew}) w->setEnabled(false);
        return msg::askDelete(no);
    };
    f.deleteDocument = [this] {
        const BillRef voucher{txtS->text(), txtSrNo->text()};
        // slot() must be read while recalled_ is still set, because it has to name the working
        // copy of the recalled voucher. Emptying recalled_ before this call would hand over the
        // new voucher's slot instead.
        const ReturnDeleteOutcome out = deleteReturn(AccLib::gConn, AccLib::gMasterConn, voucher, slot(), aVdate->Text());
        recalled_ = {};
        if (out.result == ReturnDeleteResult::Adjusted)
            MsgBox(adjustedDeleteNotice(out.adjustedBy), vbOKOnly | vbCritical, msg::title);
        else if (out.result == ReturnDeleteResult::Gone)
            MsgBox(returnRefusalMessage(ReturnRefusal::VoucherGone), vbOKOnly | vbCritical, msg::title);
        // Only a Deleted result counts as success. A missing audit row does not turn a finished
        // delete into a failure; it adds a notice to be shown afterwards.
        docwindow::DeleteReply reply{out.result == ReturnDeleteResult::Deleted, out.missing.notices()};
        if (out.auditMissing) reply.after.push_back({msg::auditMissing, vbOKOnly | vbExclamation, msg::title});
        return reply;
    };
    f.afterDelete = [this](bool) {
        for (QWidget* w : {cmdEdit, cmdDelete, cmdNew}) w->setEnabled(true);
        cmdNew->setText(QStringLiteral("&New"));
        loadPurr();
        lv1->clear();
        CLRTXT();
    };
    f.refreshWindow = [this] {
        returnkit::cmdRefresh_Click(kit_, 0);
        cmdNew->setText(QStringLiteral("&New"));
    };
    f.close.number = txtSrNo;
    // The close guard looks at the slot in use, not at the boxes: one waiting line is enough for
    // the "save first" message, while a header typed without lines does not count.
    f.close.pending = [this] { return parking::hasLines(AccLib::gConn, slot(), {kReturnLine}) ? 1 : 0; };
    f.close.saveFirst = msg::saveFirst;
    f.close.focus = cmdNew;
    frame_.bind(std::move(f));
}

void frmpurreturn::focus(QWidget* w) { docwindow::focus(w); }

purchases::Slot frmpurreturn::slot() const {
    // A non-empty recalled_ selects the recall slot of this counter, an empty one the slot for new
    // vouchers. Lines, totals, save and delete all go through this choice, so the moment at which
    // recalled_ is set or emptied decides which lines they touch.
    return documents::purchaseReturn().slot(AccLib::counterName(), !recalled_.empty());
}

void frmpurreturn::Form_Load() {
    move(twips(10), twips(10));
    // The connection is opened before the parameters, suppliers and vouchers are read. Each of
    // these steps is guarded on its own.
    guarded([this] { AccLib::gConn.ensureOpen(); });
    guarded([this] { ReadParameters(); });
    aVdate->setText(AccLib::DisplayDate(QDate::currentDate()));
    aRefDate->setText(AccLib::DisplayDate(QDate::currentDate()));
    guarded([this] { SUPP_NAME(); });
    frame_.endEdit();
    txtCredit->setChecked(true);
    // Line entry stays shut until there is a party. Leaving txtAcName with a party number present
    // opens it, as do a key press in txtCredit, taking a line back and copying a purchase line.
    PT1->setEnabled(false);
    guarded([this] { loadPurr(); });
}

// The frame centred across, its top 400 twips above the middle.
void frmpurreturn::Form_Resize() {
    // The lower limit of 0 keeps the left and top edges in view when the window is smaller than
    // the frame: a width of 1000 against 1200 would give -100 and is set to 0.
    Frame2->move(std::max(0, (width() - Frame2->width()) / 2), std::max(0, (height() - Frame2->height()) / 2 - twips(400)));
}

bool frmpurreturn::Form_QueryUnload() { return frame_.keepOpen(); }

void frmpurreturn::ReadParameters() {
    const std::optional<QSqlRecord> stored = admin::readPmeter(AccLib::gMasterConn);
    // Without a parameter row the members keep the values they already have. The same holds for
    // mNegative when its stored field is null; otherwise the text is read as a number and rounded
    // to a whole one.
    if (!stored) return;
    const Row p = Row::from(*stored);
    mPurReturnFormat = p.text(QStringLiteral("PurReturnFormat"));
    mRptPurR = p.text(QStringLiteral("RPTPurR"));
    mCapSSize = p.text(QStringLiteral("CAP_SSIZE"));
    mCapColour = p.text(QStringLiteral("CAP_COLOUR"));
    if (!p.value(QStringLiteral("Negative")).isNull())
        mNegative = int(std::lround(AccLib::ReadNumber(p.text(QStringLiteral("Negative")))));
}

void frmpurreturn::SUPP_NAME() {
    ListofSupp->clear();
    ListofSupp->addItems(supplierNamesBeginning(AccLib::gConn, QString()));
}

void frmpurreturn::Billno() {
    // The number shown is only a proposal, and nothing here reserves it. saveReturn reports in
    // numberChanged when the voucher was stored under another one.
    guardedAs([this] { txtSrNo->setText(nextReturnNo(AccLib::gConn, txtS->text())); },
              [](const QString& d) { MsgBox(d, vbOKOnly | vbCritical, msg::title); });
}

void frmpurreturn::showAdjusted(const QString& notice) {
    // The message comes before the refresh, so the user still sees the voucher it speaks of. The
    // refresh then empties the number and drops the voucher from the screen.
    MsgBox(notice, vbOKOnly | vbCritical, msg::title);
    cmdRefresh_Click();
}

// ---- Recall ----

void frmpurreturn::ReadReturn() {
    // Filling the screen can change the number box and call this method again; reading_ turns such
    // a nested call away. It must be set back to false on every way out, or no later voucher could
    // be recalled.
    if (reading_) return;
    reading_ = true;
    guarded([this] {
        const BillRef wanted{txtS->text(), txtSrNo->text()};
        // Leaving a recalled voucher drops its working copy.
        if (!recalled_.empty() && (recalled_.billNo != wanted.billNo || recalled_.series != wanted.series)) {
            parking::emptySlot(AccLib::gConn, {AccLib::counterName(), kReturnRecallSlot});
            recalled_ = {};
        }
        frame_.forgetToken();
        // An empty number finds nothing, and neither does a number that New has just proposed. In
        // both cases the header boxes are left as they are and LoadLines shows what the current
        // slot holds.
        const auto h = wanted.billNo.isEmpty() ? std::nullopt : readReturn(AccLib::gConn, wanted);
        if (h) {
            const auto adjusted = adjustments(AccLib::gConn, h->billNo);
            if (!adjusted.empty()) {
                // The guard is lifted before showAdjusted because its refresh empties the number,
                // and that change has to be read in full so that the lines are reloaded for an
                // empty screen. The return then skips the LoadLines below, which the nested read
                // has already done.
                reading_ = false;
                showAdjusted(adjustedNotice(adjusted));
                return;
            }
            aVdate->setText(h->vdate);
            aRefDate->setText(h->refDate);
            txtAcNo->setText(h->acNo);
            txtAcName->setText(h->acName);
            txtRefNo->setText(h->refNo);
            txtDiscRate->setText(plain(h->discRate));
            (h->credit ? txtCredit : txtCash)->setChecked(true);
            // The stored lines are copied into the slot only on the first read of a voucher.
            // Reading voucher 12 again while 12 is held fills the header anew but keeps the edited
            // lines. recalled_ is set before slot() is called, since otherwise the lines would
            // land in the new voucher's slot.
            if (recalled_.empty()) {
                recalled_ = wanted;
                recallIntoSlot(AccLib::gConn, slot(), recalled_);
            }
        }
        LoadLines();
    });
    reading_ = false;
}

void frmpurreturn::loadPurr() {
    LV2->clear();
    // A page at a time in number order, the next page from the last number shown.
    auto last = std::make_shared<BillRef>();
    // last and done are shared pointers because the list may call the filler after loadPurr has
    // returned, when plain locals would be gone. A page shorter than asked for ends the list: 30
    // rows for a request of 50 sets done. Exactly 50 rows lead to one more request, which comes
    // back empty and ends it.
    auto done = std::make_shared<bool>(false);
    LV2->fillInBatches([last, done](int n) {
        if (*done) return platform::ListRows();
        VoucherPage page = voucherPage(AccLib::gConn, *last, std::max(n, 1));
        if (page.rows.empty() || page.rows.rowCount() < n) *done = true;
        if (!page.rows.empty()) *last = page.last;
        return std::move(page.rows);
    }, kVoucherPage, kVoucherPage);
}

void frmpurreturn::CLRTXT() {
    // The dates, the discount rate and the cash or credit choice are not emptied here, so this
    // call carries them over to the next voucher.
    ClearEntryFields({txtAcNo, txtSrNo, txtAcName, txtRefNo, txtBamt, txtTaxAmt, txtOther, txtSAmt});
}

// ---- Lines and totals ----

void frmpurreturn::LoadLines() { frame_.reload(); }

void frmpurreturn::CalcTotals() {
    // Without a number the totals are not worked out and the boxes keep their contents. Further
    // down the two optional results differ: a missing tax amount empties its box, while a missing
    // nRate leaves the earlier value in place.
    if (txtSrNo->text().isEmpty()) return;
    const documents::PurchaseReturnTotals t = voucherTotals(AccLib::gConn, slot(), num(txtDiscRate));
    txtSAmt->setText(plain(t.sAmt));
    txtOther->setText(plain(t.other));
    txtTaxAmt->setText(t.taxAmt ? plain(*t.taxAmt) : QString());
    txtBamt->setText(plain(t.bamt));
    if (t.nRate) txtNRate->setText(plain(*t.nRate));
}

// ---- Line entry ----

void frmpurreturn::clearEntryLine() {
    // The batch number goes together with the visible boxes. If it stayed, the next item would
    // start with the batch of the previous one, and leaving the quantity would not offer the batch
    // list.
    ClearEntryFields({txtICode, txtIName, txtQty, txtDisc, txtRate, txtTotal, txtBHNo});
    for (QString* s : {&mLineLotNo, &mLineExp, &mLineMfg, &mLineColour, &mLineSize, &mLineStyle, &mLineCompany, &mLineFit})
        s->clear();
}

void frmpurreturn::cmdAdd_Click() { frame_.add(); }

// Collects the header and the entry row and lets addReturnLine check and store them in the slot.
// takenBack carries the number of a line being edited. True is returned only when the line was
// stored; each refusal returns false after moving the focus, showing a message or reloading the
// lines.
bool frmpurreturn::writeLine(qint64 takenBack) {
    VoucherEntry v;
    v.slot = slot();
    v.recalled = recalled_;
    v.series = txtS->text();
    v.acNo = txtAcNo->text();
    v.acName = txtAcName->text();
    // The button caption tells whether a voucher is open. While it reads "&New", the add is
    // refused as NotEntering and the focus goes to cmdNew.
    v.entering = cmdNew->text() != QLatin1String("&New");
    v.negative = mNegative;
    ReturnLine l;
    l.icode = txtICode->text();
    l.iname = txtIName->text();
    l.bhno = txtBHNo->text();
    l.tax = mLineTax;
    l.lotNo = mLineLotNo;
    l.size = mLineSize;
    l.colour = mLineColour;
    l.mfg = mLineMfg;
    l.exp = mLineExp;
    l.style = mLineStyle;
    l.company = mLineCompany;
    l.fit = mLineFit;
    l.qty = num(txtQty);
    l.rate = num(txtRate);
    l.disc = num(txtDisc);
    const ReturnAddOutcome out = addReturnLine(AccLib::gConn, v, l, int(takenBack));
    const Refusals<ReturnAddCheck> refusals{
        {ReturnAddCheck::NoParty, msg::invalidParty, vbCritical, txtAcNo},
        {ReturnAddCheck::NoItem, msg::invalidItem, vbCritical, txtICode},
        {ReturnAddCheck::BadQty, msg::invalidQty, vbCritical, txtQty},
        {ReturnAddCheck::BadRate, msg::invalidRate, vbCritical, txtRate},
    };
    // Results that need more than a message are handled here one by one; the others fall through
    // to the refusals table, which pairs each with its text and the box to correct. A case added
    // to ReturnAddCheck needs an entry in one of the two.
    switch (out.check) {
    case ReturnAddCheck::Ok: return true;
    case ReturnAddCheck::NotEntering: focus(cmdNew); return false;
    case ReturnAddCheck::NoBatchChosen:
        BatchHelp();
        showList(lVBatch);
        focus(lVBatch);
        return false;
    case ReturnAddCheck::NoSuchBatch:
        // The batch box is not on the screen: its list is where another batch is chosen.
        MsgBox(msg::invalidBatch, vbOKOnly | vbCritical, msg::title);
        BatchHelp();
        showList(lVBatch);
        focus(lVBatch);
        return false;
    case ReturnAddCheck::ShortStock:
        MsgBox(shortStockMessage(out.available, txtQty->Text()), vbOKOnly | vbCritical, msg::title);
        focus(txtQty);
        return false;
    case ReturnAddCheck::LineGone:
        // The line under edit no longer exists in the slot, so the edit is ended and the list read
        // again. Without endEdit the frame would go on treating the entry row as a change to that
        // line.
        frame_.endEdit();
        LoadLines();
        return false;
    default: refusals.show(out.check); return false;
    }
}

void frmpurreturn::txtICode_LostFocus() { docwindow::codeLeft(AccLib::gConn, lotRow()); }

void frmpurreturn::FillLineFromLot() { docwindow::takeLot(AccLib::gConn, lotRow()); }

// Bundles the entry boxes for the shared item and batch look-up, so the code box here behaves as
// the frame defines it. Values without a box come back through the details and setTax callbacks
// into the mLine members. The style, company and fit are not among them; those come from a line
// taken back or a copied purchase line.
docwindow::LotEntry frmpurreturn::lotRow() {
    docwindow::LotEntry e;
    e.code = txtICode;
    e.name = txtIName;
    e.batch = txtBHNo;
    e.rate = txtRate;
    e.qty = txtQty;
    e.total = txtTotal;
    e.negative = mNegative == 1;
    e.number = &plainNumber;
    e.details = [this](const documents::BatchRow& b) {
        mLineLotNo = b.lotNo;
        mLineSize = b.sSize;
        mLineColour = b.colour;
        mLineExp = b.exp;
        mLineMfg = b.mfg;
    };
    e.setTax = [this](const QString& tax) { mLineTax = tax; };
    e.add = [this] { cmdAdd_Click(); };
    return e;
}

void frmpurreturn::txtIName_LostFocus() {
    if (const auto p = documents::productByName(AccLib::gConn, txtIName->text())) {
        txtICode->setText(p->iCode);
        mLineTax = p->ptax;
        // The batch is read before the product's own rate is considered, so a batch rate wins. If
        // the batch gives 120, 120 stays; the product's pRate is used only when the rate box is
        // still empty, zero or negative.
        ReadBatch();
        if (!(num(txtRate) > 0)) txtRate->setText(plain(p->pRate));
    }
    BatchHelp();
    // The list opens by itself only when there is a choice to make, from two batches up. With one
    // or none the user goes on, and leaving the quantity without a batch opens the list then.
    if (lVBatch->count() >= 2) {
        showList(lVBatch);
        focus(lVBatch);
    }
}

void frmpurreturn::ReadBatch() {
    const auto b = documents::batchOf(AccLib::gConn, txtICode->text(), txtBHNo->text(), false);
    // An unknown batch changes nothing, so a rate and tax already filled in stay. For a known one
    // the rate comes from the batch but the tax from its product.
    if (!b) return;
    if (const auto p = documents::productByCode(AccLib::gConn, b->iCode)) mLineTax = p->ptax;
    txtRate->setText(plain(b->pRate));
}

void frmpurreturn::BatchHelp() {
    returnkit::BatchHelp(kit_, AccLib::gConn, txtICode->text());
    // The first row is selected so that Enter in the list works at once: lVBatch_DblClick does
    // nothing without a selected row.
    if (lVBatch->count()) lVBatch->setSelectedRow(0);
}

void frmpurreturn::lVBatch_DblClick() {
    const int r = lVBatch->selectedRow();
    if (lVBatch->count() == 0 || r < 0) return;
    auto cell = [this, r](int c) { return lVBatch->itemText(r, c); };
    // Column 0 is the batch number and columns 6 to 10 are details without a box on the screen.
    // They must match the column order that returnkit::BatchHelp fills.
    txtBHNo->setText(cell(0));
    mLineLotNo = cell(6);
    mLineColour = cell(7);
    mLineSize = cell(8);
    mLineMfg = cell(9);
    mLineExp = cell(10);
    lVBatch->hide();
    focus(txtQty);
}

void frmpurreturn::lv1_DblClick() { frame_.takeBack(); }

void frmpurreturn::cmdremove_Click() { frame_.remove(); }

// ---- Supplier ----

void frmpurreturn::txtAcName_LostFocus() {
    // An unknown name leaves the earlier party number in its box, and the panel opens on that
    // number, not on the name. txtAcNo_LostFocus works the other way round and fills the name from
    // the number.
    if (const auto account = masters::accountOfName(AccLib::gConn, txtAcName->text())) txtAcNo->setText(account->acNo);
    PT1->setEnabled(!txtAcNo->text().trimmed().isEmpty());
}

void frmpurreturn::txtAcNo_LostFocus() {
    if (const auto account = masters::accountOfNo(AccLib::gConn, txtAcNo->text())) txtAcName->setText(account->acName);
}

// ---- New, save, print, edit, delete, refresh ----

void frmpurreturn::cmdNew_Click() { frame_.save(); }

docwindow::SaveReply frmpurreturn::saveVoucher() {
    // One button has two jobs. On "&New" it only opens a voucher: a fresh save token, a proposed
    // number and the caption "&Save"; the empty reply tells the frame that nothing was stored. On
    // any other caption the code below saves.
    if (cmdNew->text() == QLatin1String("&New")) {
        frame_.forgetToken();
        Billno();
        cmdEdit->setEnabled(false);
        cmdDelete->setEnabled(false);
        focus(txtAcName);
        cmdNew->setText(QStringLiteral("&Save"));
        loadPurr();
        return {};
    }
    ReturnVoucher v;
    v.slot = slot();
    v.recalled = recalled_;
    v.series = txtS->text();
    v.shownNo = txtSrNo->text();
    v.vdate = aVdate->Text();
    v.refDate = aRefDate->Text();
    v.refNo = txtRefNo->text();
    v.acNo = txtAcNo->text();
    v.acName = txtAcName->text();
    v.cash = txtCash->isChecked();
    v.discRate = num(txtDiscRate);
    v.negative = mNegative;
    // The block keeps the token object alive just for the call to saveReturn, so it is finished
    // before the messages and the refresh that may follow. The token is forgotten at New and when
    // a voucher is read, not after a refusal here, so a corrected retry belongs to the same save.
    const ReturnSaveOutcome out = [&] {
        const documents::TokenKept token(frame_.token(), v.saveToken);
        return saveReturn(AccLib::gConn, AccLib::gMasterConn, v);
    }();
    if (out.refusal != ReturnRefusal::None) {
        // These three refusals bring their own text in refusalText; the others have a fixed
        // message looked up by kind.
        const bool own = out.refusal == ReturnRefusal::Adjusted || out.refusal == ReturnRefusal::ShortStock ||
                         out.refusal == ReturnRefusal::AccountMissing;
        MsgBox(own ? out.refusalText : returnRefusalMessage(out.refusal), vbOKOnly | vbCritical, msg::title);
        focus(out.refusal == ReturnRefusal::NoRefNo      ? static_cast<QWidget*>(txtRefNo)
              : out.refusal == ReturnRefusal::NoSupplier ? static_cast<QWidget*>(txtAcNo)
              : out.refusal == ReturnRefusal::BadDate    ? static_cast<QWidget*>(aVdate)
                                                         : nullptr);
        // A voucher that was adjusted or has gone cannot be saved by correcting a box, so the
        // screen is refreshed. After the other refusals the entries stay for another try.
        if (out.refusal == ReturnRefusal::Adjusted || out.refusal == ReturnRefusal::VoucherGone) cmdRefresh_Click();
        return {};
    }
    // Noted now because the frame's saved callback empties both recalled_ and the boxes, while
    // printing still needs the voucher. A recalled voucher keeps its own series, whatever the
    // series box shows.
    printed_ = {txtS->text(), out.billNo};
    if (!recalled_.empty()) printed_.series = recalled_.series;
    docwindow::SaveReply reply;
    reply.saved = true;
    reply.number = out.billNo;
    reply.stored = out.stored;
    // Shown only when the stored number differs from the proposed one: if the screen showed 15 and
    // the voucher was stored as 16, the text reads "Saved as Voucher No 16 !!".
    if (out.numberChanged) reply.savedAs = msg::savedAs + out.billNo + QStringLiteral(" !!");
    reply.after = out.missing.notices();
    if (out.auditMissing) reply.after.push_back({msg::auditMissing, vbOKOnly | vbExclamation, msg::title});
    return reply;
}

void frmpurreturn::cmdSavePrint_Click() { frame_.saveAndPrint(); }

void frmpurreturn::cmdEdit_Click() {
    const int r = LV2->selectedRow();
    if (LV2->count() == 0 || r < 0) return;
    const QString no = LV2->itemText(r, 0);
    txtS->setText(LV2->itemText(r, kVoucherSeriesColumn));
    // Setting the number is what recalls the voucher: there is no direct call to ReadReturn here,
    // as the frame ties it to this box. If the recall refused the voucher, the refresh has emptied
    // the box and the next line stops before the buttons are changed.
    txtSrNo->setText(no);
    if (txtSrNo->text().isEmpty()) return;
    const auto adjusted = adjustments(AccLib::gConn, no);
    if (!adjusted.empty()) {
        showAdjusted(adjustedNotice(adjusted));
        return;
    }
    cmdEdit->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdNew->setEnabled(true);
    // The caption makes the next press of cmdNew save the recalled voucher, and it also lets
    // writeLine accept changed lines.
    cmdNew->setText(QStringLiteral("&Save"));
}

void frmpurreturn::cmdDelete_Click() { frame_.deleteDocument(); }

void frmpurreturn::cmdRefresh_Click() { frame_.refresh(); }

// ---- Lines of the supplier's bill ----

void frmpurreturn::Command1_Click() {
    Frame3->show();
    Frame3->raise();
    // The list is read each time the panel opens, since the reference number or the party may have
    // changed. While the panel is open, each change of the filter text reads it again.
    PurchaseLinesHelp();
}

void frmpurreturn::PurchaseLinesHelp() {
    // The position of each caption is the column number that Command2_Click reads: BHNO is 10,
    // LOTNO 11, the two parameter captions 12 and 13, Fit Type 20. A new column in the middle
    // would shift those numbers, and the rows from purchaseLinesOf must follow the same order.
    // Widths are given for the first nine columns only.
    QStringList captions{QStringLiteral("CODE"), QStringLiteral("NAME"), QStringLiteral("QTY"), QStringLiteral("RATE"),
                         QStringLiteral("TOTAL"), QStringLiteral("DISC%"), QStringLiteral("NTOTAL"), QStringLiteral("TAX"),
                         QStringLiteral("FREE"), QStringLiteral("SRNO"), QStringLiteral("BHNO"), QStringLiteral("LOTNO"),
                         mCapSSize, mCapColour, QStringLiteral("MRP"), QStringLiteral("EXP"), QStringLiteral("MFG"),
                         QStringLiteral("DISC RS"), QStringLiteral("Style"), QStringLiteral("Brand/Company"),
                         QStringLiteral("Fit Type")};
    fillListView(LVPUR, captions, {1000, 3000, 1000, 1000, 1000, 1000, 1200, 800, 800},
                 purchaseLinesOf(AccLib::gConn, txtRefNo->text(), txtAcNo->text(), txtFilter->text()));
}

void frmpurreturn::Command2_Click() {
    const int r = LVPUR->selectedRow();
    if (LVPUR->count() == 0 || r < 0) return;
    auto cell = [this, r](int c) { return LVPUR->itemText(r, c); };
    // Copies the purchase line into the entry row but does not store it; the user can lower the
    // quantity and then press Add. The code must be filled before the focus moves to txtQty,
    // because that box sends the focus to txtICode while the code is empty.
    txtICode->setText(cell(0));
    txtIName->setText(cell(1));
    txtQty->setText(cell(2));
    txtRate->setText(cell(3));
    txtTotal->setText(cell(4));
    txtDisc->setText(cell(5));
    mLineTax = cell(7);
    txtBHNo->setText(cell(10));
    mLineLotNo = cell(11);
    mLineSize = cell(12);
    mLineColour = cell(13);
    mLineExp = cell(15);
    mLineMfg = cell(16);
    mLineStyle = cell(18);
    mLineCompany = cell(19);
    mLineFit = cell(20);
    // The voucher's discount rate follows the purchase bill named by the reference number. If none
    // is found, the rate already in the box stays.
    if (const auto dr = purchaseDiscRate(AccLib::gConn, txtRefNo->text())) txtDiscRate->setText(plain(*dr));
    PT1->setEnabled(true);
    focus(txtQty);
    Frame3->hide();
}

void frmpurreturn::Command3_Click() { Frame3->hide(); }
