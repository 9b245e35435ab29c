/*
 * Builds the transfer entry window and carries one counter's entry from the scanned barcode to the
 * saved and printed note. Leaving the barcode box captures the item into the row of fields, and
 * the frame's add parks it as a line in a slot; the list and its totals are read back from that
 * slot, not kept in the window. mRecalled is the shared state that matters most: slot() uses it to
 * choose between the new entry's lines and the working copy of a stored one, so it has to be right
 * before the lines are loaded, changed or saved. A change of the number box sets or clears it, and
 * clearing up after a save ends by showing the next number, which loads the list again.
 */
#include "branch/transferwindow.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "branch/transfersave.h"
#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "documents/envelope.h"
#include "masters/lists.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/notice.h"
#include "platform/refusals.h"
#include "platform/widgets.h"
#include "printing/reports.h"
#include "printing/staging/staging.h"
#include "sales/screen.h"

using namespace platform;

namespace branch {

namespace {

namespace msg {
const QString& title = kAppTitle;
const QString invalidStore = QStringLiteral("Invalid Store / Branch !!");
const QString invalidProduct = QStringLiteral("Invalid Product !!");
const QString invalidBarcode = QStringLiteral("Invalid Barcode !!");
const QString invalidEntry = QStringLiteral("Invalid Entry !!");
const QString invalidDate = QStringLiteral("Invalid Date !!");
const QString askDelete = QStringLiteral("DO YOU WANT TO DELETE THIS ENTRY !!");
const QString gone = QStringLiteral("This entry was deleted at another counter; nothing was saved.");
const QString noteTitle = QStringLiteral("STOCKS TRANSFER GODOWN TO GODOWN");
const QString noteReport = QStringLiteral("TRAN.RPT");
const QString nothingToPrint = QStringLiteral("Nothing to print: save the entry first, or type the number of a saved entry.");
QString savedAs(const QString& number) {
    return QStringLiteral("The number shown was taken at another counter: the entry is saved as ") + number;
}
}  // namespace msg

// The lines list: 21 columns, the first 19 captioned by the loader; these are its designed widths.
constexpr int kDesignedWidths[21] = {1440, 1440, 1440, 1000, 1200, 1000, 1000, 1440, 1440, 1440, 1440,
                                     1440, 1440, 1440, 1440, 1440, 1440, 1440, 1440, 1440, 1440};

QString plain(double v) { return AccLib::PlainNumber(v); }

QLabel* label(QWidget* parent, const char* text) { return new QLabel(QString::fromLatin1(text), parent); }

// Editable because fillItemRow shows captured values with setEditText, which works on an editable
// combo only and need not find the value in the list.
QComboBox* combo(QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    return c;
}

}  // namespace

// The twin is kept by reference, so the row passed in must outlive the window. The widgets are
// made first, then placed, then wired: the placing, the tab order, picks_ and bindFrame all take
// the pointers as they stand at that moment.
TransferWindow::TransferWindow(const TransferTwin& twin) : Form(QString::fromLatin1(twin.form)), twin_(twin) {
    setCaption(QString::fromLatin1(twin.caption));
    auto edit = [](QWidget* p) { return new QLineEdit(p); };
    auto masked = [](QWidget* p) { return new MaskedBox(p); };
    auto button = [](QWidget* p, const char* text) { return new QPushButton(QString::fromLatin1(text), p); };

    // Made in the entry order, which is the order Tab and Enter follow.
    auto* lblSrNo = label(this, "Entry No.");
    txtSrNo = edit(this);
    txtSrNo->setMaxLength(8);
    auto* lblDate = label(this, "Date.");
    txtVdate = masked(this);
    txtVdate->setMask(QStringLiteral("##/##/####"));
    lblFrom = label(this, twin.storeLabel);
    txtFrom = edit(this);

    // The item boxes are children of this frame, so their places below count from its corner, not
    // the window's.
    Frame2 = new QFrame(this);
    Frame2->setFrameShape(QFrame::StyledPanel);
    txtBarcode = edit(Frame2);
    txtICode = edit(Frame2);
    txtIName = edit(Frame2);
    txtBHNo = edit(Frame2);
    txtSize = combo(Frame2);
    txtColour = combo(Frame2);
    txtQty = masked(Frame2);
    txtRate = masked(Frame2);
    txtRate->setFormat(QStringLiteral("#,##0.00"));
    txtMRP = masked(Frame2);
    txtMfgDate = masked(Frame2);
    txtExPdate = masked(Frame2);
    txtFit = edit(Frame2);
    txtBrand = combo(Frame2);
    txtUnit = combo(Frame2);
    txtTax = combo(Frame2);
    txtTotal = masked(Frame2);
    cmdAdd = button(Frame2, "&Add");
    txtStyle = edit(Frame2);
    // What the capture writes is shown, not typed.
    for (QWidget* w : std::initializer_list<QWidget*>{txtICode, txtIName, txtBHNo, txtFit, txtStyle, txtSize, txtColour, txtBrand,
                                                      txtUnit, txtTax})
        w->setEnabled(false);

    lv1 = new ListView(this);
    // The columns have to exist before the first LoadEntryLines, which only writes captions and
    // widths into them.
    for (int w : kDesignedWidths) lv1->addColumn(QString(), w);
    cmdDelete = button(this, "&Delete");
    Command1 = button(this, "Qty (+ )");
    Command2 = button(this, "Qty ( - )");
    cmdPrint = button(this, "&Print");
    Picture1 = new QFrame(this);
    txtTotalQty = masked(Picture1);
    txtTotalAmount = masked(Picture1);
    // The totals are written by LoadEntryLines alone; without focus they also stay out of the Tab
    // path.
    for (MaskedBox* t : {txtTotalQty, txtTotalAmount}) {
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
    }
    cmdSave = button(Picture1, "&Save");
    cmdCancel = button(Picture1, "&Cancel");

    // Made after Frame2 and lv1 because a later sibling is drawn on top. The store list runs from
    // 485 to 2285 twips down, across the frame (600 to 2000) and into the lines list (from 2100),
    // and would be hidden behind them if it were made earlier.
    ListofFrom = new PickList(this);
    ListofTo = new PickList(this);
    ListofItem = new ListView(this);
    lVBatch = new ListView(this);

    // All places are in twips. Pick lists belong to the window while the fields they hang under
    // belong to Frame2, so the frame's offset is added: the product list starts at 300 + 600 + 315
    // + 60 = 1275 down and 60 + 120 = 180 across. Moving the frame means changing its left edge,
    // 120, in those sums too.
    constexpr int frameTop = 600, fieldTop = 300, secondRow = 940, boxHeight = 315;
    applyPlaces({
        {lblSrNo, 120, 150, 900, 285}, {txtSrNo, 1050, 120, 1400, boxHeight},
        {lblDate, 2600, 150, 600, 285}, {txtVdate, 3200, 120, 1300, boxHeight},
        {lblFrom, 4700, 150, 1900, 285}, {txtFrom, 6650, 120, 2000, boxHeight},
        {Frame2, 120, frameTop, 14700, 1400},
        {label(Frame2, "Barcode"), 60, 60, 1500, 240}, {txtBarcode, 60, fieldTop, 1500, boxHeight},
        {label(Frame2, "Code"), 1620, 60, 1000, 240}, {txtICode, 1620, fieldTop, 1000, boxHeight},
        {label(Frame2, "Name"), 2680, 60, 3000, 240}, {txtIName, 2680, fieldTop, 3000, boxHeight},
        {label(Frame2, "Batch / Style"), 5740, 60, 1200, 240}, {txtBHNo, 5740, fieldTop, 1200, boxHeight},
        {label(Frame2, "Size"), 7000, 60, 900, 240}, {txtSize, 7000, fieldTop, 900, boxHeight},
        {label(Frame2, "Colour"), 7960, 60, 1000, 240}, {txtColour, 7960, fieldTop, 1000, boxHeight},
        {label(Frame2, "Qty"), 9020, 60, 900, 240}, {txtQty, 9020, fieldTop, 900, boxHeight},
        {label(Frame2, "Rate"), 9980, 60, 1100, 240}, {txtRate, 9980, fieldTop, 1100, boxHeight},
        {label(Frame2, "MRP"), 11140, 60, 1000, 240}, {txtMRP, 11140, fieldTop, 1000, boxHeight},
        {label(Frame2, "Mfg. Date"), 60, 700, 1200, 240}, {txtMfgDate, 60, secondRow, 1200, boxHeight},
        {label(Frame2, "Exp. Date"), 1320, 700, 1200, 240}, {txtExPdate, 1320, secondRow, 1200, boxHeight},
        {label(Frame2, "Fit"), 2580, 700, 1000, 240}, {txtFit, 2580, secondRow, 1000, boxHeight},
        {label(Frame2, "Brand"), 3640, 700, 1400, 240}, {txtBrand, 3640, secondRow, 1400, boxHeight},
        {label(Frame2, "Style"), 5100, 700, 1200, 240}, {txtStyle, 5100, secondRow, 1200, boxHeight},
        {label(Frame2, "Unit"), 6360, 700, 1000, 240}, {txtUnit, 6360, secondRow, 1000, boxHeight},
        {label(Frame2, "Tax"), 7420, 700, 1000, 240}, {txtTax, 7420, secondRow, 1000, boxHeight},
        {label(Frame2, "Amount"), 8480, 700, 1200, 240}, {txtTotal, 8480, secondRow, 1200, boxHeight},
        {cmdAdd, 9800, 900, 1000, 380},
        {lv1, 120, 2100, 14700, 5200},
        {cmdDelete, 120, 7450, 1100, 400}, {Command1, 1320, 7450, 1100, 400}, {Command2, 2520, 7450, 1100, 400},
        {cmdPrint, 3720, 7450, 1100, 400},
        {Picture1, 8220, 7400, 6600, 950},
        {label(Picture1, "Total Qty."), 60, 80, 1000, 285}, {txtTotalQty, 1100, 60, 1300, boxHeight},
        {label(Picture1, "Total Amount"), 2500, 80, 1200, 285}, {txtTotalAmount, 3750, 60, 1500, boxHeight},
        {cmdSave, 2500, 480, 1300, 400}, {cmdCancel, 3900, 480, 1300, 400},
        // The pick lists: the stores 50 twips under the store field, the products and the batches
        // 60 twips under the barcode and the batch fields.
        {ListofFrom, 6650, 120 + boxHeight + 50, 2000, 1800}, {ListofTo, 6650, 120 + boxHeight + 50, 2000, 1800},
        {ListofItem, 60 + 120, fieldTop + frameTop + boxHeight + 60, stock::kProductListWidth, stock::kProductListHeight},
        {lVBatch, 5740 + 120, fieldTop + frameTop + boxHeight + 60, stock::kBatchListWidth, stock::kBatchListHeight},
    });
    setTwipsSize(15000, 9000);
    for (QWidget* list : std::initializer_list<QWidget*>{ListofFrom, ListofTo}) list->hide();
    QWidget* const order[] = {txtSrNo, txtVdate, txtFrom,    txtBarcode, txtICode, txtIName, txtBHNo, txtSize,  txtColour, txtQty,
                              txtRate, txtMRP,   txtMfgDate, txtExPdate, txtFit,   txtBrand, txtUnit, txtTax,   txtTotal,  cmdAdd};
    // Starts at 1 because each widget is linked to the one before it. A new entry field needs a
    // place in this array as well as in the creation order.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // Enter moves on while the window previews keys: the store field and the product list take
    // Enter themselves, the barcode and the quantity give it back.
    setKeyPreview(true);
    onChange(txtSrNo, [this] { txtSrNo_Change(); });
    SelectAllOnFocus({txtVdate, txtQty, txtRate});

    onGotFocus(txtFrom, [this] { setKeyPreview(false); });
    TypeAheadFilter(AccLib::gConn, txtFrom, ListofFrom, TypeAhead{QStringLiteral("GND"), QStringLiteral("CODE")});
    DownKeys storeKeys;
    storeKeys.pick = [this] { pickStore(); };
    storeKeys.f4 = false;
    ListOnDownKey(txtFrom, ListofFrom, txtBarcode, storeKeys);
    // A choice made in the list itself replaces whatever was typed, unlike pickStore, which lets a
    // known typed code stand. With the list hidden or nothing selected it does nothing.
    auto pickFromStores = [this] {
        if (!isShown(ListofFrom) || ListofFrom->ListIndex() < 0) return;
        txtFrom->setText(ListofFrom->Text());
        hideList(ListofFrom);
        txtFrom->setFocus(Qt::OtherFocusReason);
    };
    onDblClick(ListofFrom, pickFromStores);
    ListKeyDown(ListofFrom, txtFrom, ListKeys{ListKeys::Esc::Nothing, {}, pickFromStores});

    // The product list under the barcode comes up when the name captured is no product's.
    picks_ = {txtIName, txtICode, ListofItem, txtBHNo, lVBatch, txtQty, txtQty, stock::kTransferItem, QStringLiteral("Batch"),
              txtBarcode};
    // picks_ is filled before it is bound, and INAME_LIST reads the same pair later. The callback
    // lets the product list switch the key preview, so that Enter can choose a product instead of
    // moving to the next field.
    stock::bindPickPair(picks_, [this](bool on) { setKeyPreview(on); }, {});

    onGotFocus(txtBarcode, [this] { setKeyPreview(true); });
    onLostFocus(txtBarcode, [this] { txtBarcode_LostFocus(); });
    onGotFocus(txtQty, [this] { setKeyPreview(true); });
    // The amount is worked out on leaving the quantity or the rate, not on every key. A capture
    // sets the boxes without moving the focus, so it has to bring its own total.
    onLostFocus(txtQty, [this] { CalcLineAmount(); });
    onLostFocus(txtRate, [this] { CalcLineAmount(); });

    // Comes after the widgets are made, since the row copies their pointers.
    bindFrame();
    onClick(Command1, [this] { Command1_Click(); });
    onClick(Command2, [this] { Command2_Click(); });
    CloseForm(cmdCancel, this);
}

// The frame's row: the entry's lines (Delete takes the chosen one out), its save and its note.
void TransferWindow::bindFrame() {
    // The row is a set of callbacks that run long after this method returns. They capture the
    // window and read its fields when called, so they see the entry as it is then, not as it was
    // at binding.
    docwindow::Frame::Row f;
    f.code = txtBarcode;
    f.add = cmdAdd;
    f.writeLine = [this](qint64) {
        // The store, the date and the recalled entry's store go along with the item row, so a line
        // can be refused for its store before the entry is ever saved.
        const AddOutcome o =
            addTransferLine(AccLib::gConn, twin_, slot(), txtFrom->text(), txtVdate->Text(), itemRow(), mRecalledStore);
        // Built after the call because one text names the holder that the outcome carries. An
        // outcome not listed here counts as a line written; a new AddCheck refusal without a row
        // would pass as a success.
        const Refusals<AddCheck> refusals{
            {AddCheck::Store, msg::invalidStore, vbCritical, txtFrom},
            {AddCheck::Product, msg::invalidProduct, vbCritical, txtBarcode},
            {AddCheck::UnknownLot, msg::invalidBarcode, vbCritical, txtBarcode},
            {AddCheck::LotOfOtherProduct, lotOfOtherProductText(o.holder), vbCritical, txtBarcode},
        };
        return !refusals.show(o.check);
    };
    f.clearLine = [this] { ClearItemFields(); };
    f.lines = lv1;
    f.remove = cmdDelete;
    f.fillList = [this] { LoadEntryLines(); };
    f.removal.question = msg::askDelete;
    f.removal.chosenOnly = f.removal.reloadOnNo = true;
    // The line is found by the id kept in the first column's user data, not by its row number: the
    // list can be sorted, so a position on the screen says nothing about the order in the slot.
    f.removal.remove = [this](int row) {
        parking::removeLine(AccLib::gConn, slot(), parking::byId(lv1->item(row)->data(0, Qt::UserRole).toLongLong()));
    };
    f.removeEnds = docwindow::Frame::Row::RemoveEnds::None;
    f.save = cmdSave;
    f.savePrint = cmdPrint;
    f.saveDocument = [this] { return save(); };
    f.saved = [this](const docwindow::SaveReply&) { cleared(); };
    // A refused save prints nothing; the note is the entry just saved, by its number and kind, or,
    // with nothing on the screen to save, the entry saved last in this window.
    f.printNumber = [this] { return printable_; };
    // No lookup is made: printable_ is either empty or a number that a save in this window stored.
    f.isStored = [](const QString&) { return true; };
    f.invalidPrint = msg::nothingToPrint;
    // The staging comes first, as the report reads the temporary database it fills. The kind goes
    // with the number because the number alone does not say which twin's entry is meant.
    f.print = [this](const QString& number) {
        modTime::StageTransfer({AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn}, twin_.kind(), number);
        printing::ReportJob job;
        job.report = msg::noteReport;
        job.data = &AccLib::gTempConn;
        job.selection = number;
        job.title = msg::noteTitle;
        job.output = ReportOutput::Preview;
        if (QWidget* w = printing::PrintReport(job)) w->showMaximized();
    };
    frame_.bind(std::move(f));
}

// Each counter has two slots per twin, so a new entry's lines survive a look at a stored one. With
// three lines waiting, typing a stored number shows that entry's copy; going back to the
// provisional number shows the three lines again.
parking::Slot TransferWindow::slot() const { return twin_.slot(AccLib::counterName(), !mRecalled.isEmpty()); }

void TransferWindow::Form_Load() {
    guarded([] { AccLib::gConn.ensureOpen(); });
    move(twips(10), twips(10));
    // A recalled entry's working copy does not outlive the window; a new entry's lines wait.
    guarded([this] { parking::emptySlot(AccLib::gConn, twin_.slot(AccLib::counterName(), true)); });
    txtVdate->setText(QDate::currentDate().toString(AccLib::gShortDateFormat));
    guarded([this] { Stax(); });
    guarded([this] { UnitHelp(); });
    guarded([this] { INAME_LIST(); });
    guarded([this] { GodownHelp(); });
    // Last, because it also loads the list: the number shown is the provisional one, so nothing is
    // recalled and the lines left waiting in the new entry's slot come up again.
    guarded([this] { EntryNo(); });
    ReadScaleParameters();
}

// While the store field has switched the preview off this returns false at once, and Enter reaches
// the field's own handler.
bool TransferWindow::Form_KeyDown(QKeyEvent* event) {
    // Enter alone: no key asks to cancel or closes the window.
    return keyPreview() && EnterSendsTab(event);
}

// Keeps the totals panel against the right edge. At 15000 twips wide the list gets 14850, and the
// panel of 6600 starts at 14850 + 150 - 6600 = 8400. The width stops at 0 for a window narrower
// than the margin.
void TransferWindow::Form_Resize() {
    lv1->resize(std::max(0, width() - twips(150)), lv1->height());
    Picture1->move(lv1->width() + twips(150) - Picture1->width(), Picture1->y());
}

void TransferWindow::EntryNo() {
    // Set before the box is, because the change handler compares the text with it; the other way
    // round the new number would be looked up as a stored entry. The number is only shown here,
    // and the save may store another.
    mProvisional = nextEntryNumber(AccLib::gConn, twin_);
    // Setting a box to the text it already has raises no change, so the handler is called
    // directly; otherwise the list would keep the lines of the entry just saved.
    if (txtSrNo->text() == mProvisional) txtSrNo_Change();
    else txtSrNo->setText(mProvisional);
}

// Runs on every key, not on leaving the box. Typing 125 tries 1, then 12, then 125, and each
// stored entry met on the way is recalled and dropped again.
void TransferWindow::txtSrNo_Change() {
    const QString number = txtSrNo->text();
    // The recalled number set again must not fetch the entry anew, as that would replace the
    // changes made in its working copy; only the list is reloaded.
    if (number != mRecalled) {
        // Leaving a recalled entry drops its working copy; a stored number typed recalls it.
        if (!mRecalled.isEmpty()) {
            parking::emptySlot(AccLib::gConn, twin_.slot(AccLib::counterName(), true));
            mRecalled.clear();
            mRecalledStore.clear();
            // A token held over from an unanswered save belongs to the entry being left and must
            // not go out with the next one's save.
            frame_.forgetToken();
        }
        if (!number.isEmpty() && number != mProvisional) {
            // An unknown number leaves mRecalled empty: the list then shows the new entry's lines,
            // and the date and the store stay as they were.
            if (const std::optional<RecalledEntry> r =
                    recallEntry(AccLib::gConn, twin_, twin_.slot(AccLib::counterName(), true), number)) {
                mRecalled = number;
                mRecalledStore = r->store;
                frame_.forgetToken();
                // A stored entry without a valid date leaves the box as it is.
                if (r->date.isValid()) txtVdate->setText(AccLib::DisplayDate(r->date));
                txtFrom->setText(r->store);
            }
        }
    }
    LoadEntryLines();
}

void TransferWindow::LoadEntryLines() {
    // Remembered before the clear, which loses the selection; restored below so that repeated
    // quantity steps stay on the same row.
    const int row = lv1->selectedRow();
    lv1->clear();
    txtTotalQty->setText(QString());
    txtTotalAmount->setText(QString());
    const QStringList& captions = entryListCaptions();
    for (int c = 0; c < int(captions.size()); ++c) {
        lv1->headerItem()->setText(c, captions[c]);
        // Only the first ten columns take the twin's widths, and a negative width leaves the
        // column as it is.
        if (c < 10 && twin_.listWidths[c] >= 0) lv1->setColumnWidth(c, twips(twin_.listWidths[c]));
    }
    EntryRows list = entryRows(AccLib::gConn, twin_, slot());
    lv1->setRows(std::move(list.rows));
    // Sorted again before a row is selected, since the selection goes by position on the screen.
    if (lv1->Sorted()) lv1->Refresh();
    txtTotalQty->setText(list.totalQty);
    txtTotalAmount->setText(list.totalAmount);
    // Deleting the last of five lines leaves row 4 remembered and four rows, so row 3 is chosen; a
    // negative row becomes 0. The count is checked first because clamp needs its upper bound no
    // lower than its lower one.
    if (lv1->count() > 0) lv1->setSelectedRow(std::clamp(row, 0, lv1->count() - 1));
}

void TransferWindow::ClearItemFields() {
    // The date boxes too: a batch captured without dates must not show the last item's.
    ClearEntryFields({txtBarcode, txtFit, txtBrand, txtColour, txtSize, txtMRP, txtStyle, txtBHNo, txtICode, txtIName, txtQty,
                      txtRate, txtTotal, txtTax, txtUnit, txtMfgDate, txtExPdate});
    // These three have no box on the screen. Left as they were, itemRow would send the last
    // batch's values with the next item.
    mBatchNRate = 0;
    mBatchSRate = 0;
    mBatchPCode.clear();
}

// The counterpart of fillItemRow: a field added to one is needed in the other, or it is lost
// between the capture and the line.
ItemRow TransferWindow::itemRow() const {
    ItemRow r;
    r.barcode = txtBarcode->text();
    r.icode = txtICode->text();
    r.iname = txtIName->text();
    r.bhno = txtBHNo->text();
    r.size = txtSize->currentText();
    r.colour = txtColour->currentText();
    r.brand = txtBrand->currentText();
    r.style = txtStyle->text();
    r.fit = txtFit->text();
    r.unit = txtUnit->currentText();
    r.tax = txtTax->currentText();
    r.mfg = txtMfgDate->Text();
    r.exp = txtExPdate->Text();
    r.qty = txtQty->Text();
    r.rate = txtRate->Text();
    r.total = txtTotal->Text();
    r.mrp = txtMRP->Text();
    r.batchNRate = mBatchNRate;
    r.batchSRate = mBatchSRate;
    r.batchPCode = mBatchPCode;
    return r;
}

void TransferWindow::cmdAdd_Click() { frame_.add(); }

// Where a flag is false the box keeps what it holds, which is why ClearItemFields empties the unit
// and both dates as well. The barcode box ends up with the captured row's barcode, which may
// differ from the text scanned.
void TransferWindow::fillItemRow(const Captured& c) {
    const ItemRow& r = c.row;
    txtTax->setEditText(r.tax);
    txtIName->setText(r.iname);
    txtICode->setText(r.icode);
    txtBHNo->setText(r.bhno);
    txtMRP->setText(r.mrp);
    mBatchNRate = r.batchNRate;
    mBatchSRate = r.batchSRate;
    txtRate->setText(r.rate);
    mBatchPCode = r.batchPCode;
    if (c.setsUnit) txtUnit->setEditText(r.unit);
    txtSize->setEditText(r.size);
    txtColour->setEditText(r.colour);
    txtFit->setText(r.fit);
    txtStyle->setText(r.style);
    txtBrand->setEditText(r.brand);
    if (c.setsExp) txtExPdate->setText(r.exp);
    if (c.setsMfg) txtMfgDate->setText(r.mfg);
    txtQty->setText(r.qty);
    txtTotal->setText(r.total);
    txtBarcode->setText(r.barcode);
}

// A scan needs no press of Add: a filled capture goes straight on to the line. An unknown lot is
// refused with the focus back in the emptied box, and any other result changes nothing and lets
// the focus move on.
void TransferWindow::txtBarcode_LostFocus() {
    guardedAs(
        [this] {
            const Captured c = captureBarcode(AccLib::gConn, txtBarcode->text(), mScale);
            if (c.result == Captured::Result::UnknownLot) {
                MsgBox(msg::invalidBarcode, vbCritical, versionCompany());
                txtBarcode->setFocus(Qt::OtherFocusReason);
                txtBarcode->clear();
                return;
            }
            if (c.result == Captured::Result::Filled) {
                fillItemRow(c);
                // Goes the same way as the button, so a scanned line meets the same checks as one
                // added by hand.
                cmdAdd_Click();
            }
        },
        [](const QString& description) { MsgBox(QStringLiteral("Error:") + description, vbOKOnly, kAppTitle); });
}

// If A1 is a store and the list has A10 selected, a typed A1 stays; a typed A that is no store
// gives way to A10. With no selection either, the text stays as typed and is left for the checks
// of the add and the save.
void TransferWindow::pickStore() {
    const QString typed = txtFrom->text();
    if (!rowExists(AccLib::gConn, QStringLiteral("GND"), QStringLiteral("CODE"), typed) && isShown(ListofFrom) &&
        ListofFrom->ListIndex() >= 0)
        txtFrom->setText(ListofFrom->Text());
    hideList(ListofFrom);
}

void TransferWindow::GodownHelp() {
    ListofTo->Clear();
    ListofFrom->Clear();
    platform::fillList(ListofFrom, [] { return lists::storeCodes(AccLib::gConn, false); });
}

void TransferWindow::UnitHelp() {
    platform::fillList(txtUnit, [] { return lists::unitCodes(AccLib::gConn); });
}

void TransferWindow::Stax() {
    AccLib::gConn.ensureOpen();
    // The tax master's sale codes (it stores the type as "Sale").
    platform::fillList(txtTax, [] { return lists::taxCodes(AccLib::gConn, lists::kSaleTax); });
}

void TransferWindow::INAME_LIST() {
    // A list nobody sees is not read.
    if (isShown(ListofItem)) stock::fillProducts(picks_);
}

// The result is more than display: itemRow reads this box as the line's total.
void TransferWindow::CalcLineAmount() { txtTotal->setText(lineAmount(txtQty->Text(), txtRate->Text())); }

// Each setting found replaces its default in mScale on its own; a missing row or value leaves the
// default. Captures use mScale to read weighing-scale labels.
void TransferWindow::ReadScaleParameters() {
    quietly([this] {
        const std::optional<sales::SaleSettings> s = sales::readSaleSettings(AccLib::gMasterConn);
        if (!s) return;
        if (s->sPrefix) mScale.prefix = *s->sPrefix;
        if (s->iCodeLenth) mScale.codeLength = *s->iCodeLenth;
        if (s->weightLenth) mScale.weightLength = *s->weightLenth;
    });
}

void TransferWindow::cmdDelete_Click() { frame_.remove(); }

// The inner call names its namespace because this method hides the function of the same name. With
// no row selected nothing is stepped, and with no amount returned the total box keeps its text;
// the list is reloaded in both cases.
void TransferWindow::stepQuantity(QtyStep step) {
    if (lv1->count() == 0) return;
    if (platform::ListItem it = lv1->selectedItem())
        if (const std::optional<double> amount =
                branch::stepQuantity(AccLib::gConn, twin_, slot(), it->data(0, Qt::UserRole).toLongLong(), step))
            txtTotal->setText(plain(*amount));
    LoadEntryLines();
}

void TransferWindow::Command1_Click() { stepQuantity(QtyStep::Up); }
void TransferWindow::Command2_Click() { stepQuantity(QtyStep::Down); }

docwindow::SaveReply TransferWindow::save() {
    // Emptied before anything can be refused, so a Print press after a refused save finds no
    // number.
    printable_.clear();
    // Read before the save, because the box moves on to the next number afterwards; compared below
    // with the number really stored.
    const QString shown = txtSrNo->text();
    const bool recalled = !mRecalled.isEmpty();
    TransferEntry e{twin_, slot(), mRecalled, mRecalledStore, txtFrom->text(), txtVdate->Text()};
    // The lambda gives the token holder a scope of its own: it ends as soon as the save returns or
    // throws, before any message box opens.
    const TransferSave s = [&] {
        const documents::TokenKept token(frame_.token(), e.saveToken);
        return saveTransfer(AccLib::gConn, AccLib::gMasterConn, e);
    }();
    using R = TransferSave::Result;
    // Only the refusals that leave the entry on the screen for correction are listed. Saved,
    // Removed, Gone and NothingToSave pass through to the code below.
    const Refusals<R> refusals{
        {R::Store, msg::invalidEntry, vbCritical, txtFrom},
        {R::Date, msg::invalidDate, vbCritical, txtVdate},
        {R::Exhausted, s.text, vbCritical},
        {R::LotOfOtherProduct, s.text, vbCritical, txtBarcode},
    };
    if (refusals.show(s.result)) return {};
    // Not treated as a refusal: the reply below still says saved, so the window lets go of an
    // entry that is no longer stored.
    if (s.result == R::Gone) MsgBox(msg::gone, vbCritical, msg::title);
    platform::show(s.notices);
    if (s.result == R::NothingToSave) {
        EntryNo();  // nothing drawn: the same number again
        // Print on an empty screen brings out the last entry saved here; before any save this is
        // empty and the frame has its own message for that.
        printable_ = mSavedNo;
        return {};
    }
    docwindow::SaveReply reply;
    reply.saved = true;
    if (s.result == R::Saved) reply.number = mSavedNo = printable_ = s.number;  // an entry gone elsewhere prints nothing
    // If the box showed 125 and another counter took it first, the entry is stored as, say, 126
    // and the user is told. A recalled entry keeps its number, so it is left out.
    if (s.result == R::Saved && !recalled && s.number != shown) reply.savedAs = msg::savedAs(s.number);
    return reply;
}

void TransferWindow::cleared() {
    ClearItemFields();
    // The store and the date stay for the next entry.
    const QString store = txtFrom->text(), date = txtVdate->Text();
    // Done before EntryNo, so that the change of number finds no recalled entry to leave and the
    // list is read from the new entry's slot.
    if (!mRecalled.isEmpty()) {
        parking::emptySlot(AccLib::gConn, twin_.slot(AccLib::counterName(), true));
        mRecalled.clear();
        mRecalledStore.clear();
    }
    EntryNo();
    txtFrom->setText(store);
    txtVdate->setText(date);
}

void TransferWindow::cmdSave_Click() { frame_.save(); }

// Printing goes through save(), so the note shows the stored entry, not unsaved lines on the
// screen.
void TransferWindow::cmdPrint_Click() { frame_.saveAndPrint(); }

}  // namespace branch
