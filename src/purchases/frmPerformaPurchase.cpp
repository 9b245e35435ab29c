/*
 * Runs the window in which a proforma purchase is entered, recalled, imported from a workbook,
 * saved and printed. Lines go through purchases::proforma into a work slot held in shown_, and the
 * list is then read back from there by LoadLines. mLineMode and mLineSrNo say whether the next Add
 * makes a new line or changes one taken back, so each path that leaves a document or finishes a
 * line calls endEdit. New saves as well as starts, depending on its caption, and printing goes
 * through that same button before the saved document is staged for the report.
 */
#include "purchases/frmPerformaPurchase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "documents/envelope.h"
#include "documents/kinds.h"
#include "documents/lookups.h"
#include "documents/window/colours.h"
#include "documents/window/docwindow.h"
#include "masters/frmProduct.h"
#include "platform/behaviours.h"
#include "platform/checkall.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/listfill.h"
#include "platform/refusals.h"
#include "platform/widgets.h"
#include "platform/workbook.h"
#include "printing/reports.h"
#include "printing/staging/staging.h"
#include "purchases/proformapur.h"
#include "purchases/purchasescreen.h"

using namespace platform;
namespace pf = proformadocs;
namespace pp = purchases::proforma;

namespace {

namespace msg {
const QString& title = kAppTitle;
const QString caption = QStringLiteral("Performa Invoice");
const QString invalidRate = QStringLiteral("Invalid Rate !!");
const QString lineGone = QStringLiteral("The line taken back is no longer on this proforma; nothing was changed.");
const QString newBarcode = QStringLiteral("New Barcode Generated this product !! Please Re-Print Barcode ,  ");
const QString invalidBillNo = QStringLiteral("Invalid Billno !!");
const QString invalidParty = QStringLiteral("INVALID PARTY NAME !!");
const QString report = QStringLiteral("PPUR.RPT");
// The dialog's pattern: "*.xls" alone would hide the .xlsx workbooks the reader also takes.
const QString sheetPattern = QStringLiteral("*.xls;*.xlsx");
}  // namespace msg

// Numbers go into the boxes through num and come back through read, so both directions follow the
// AccLib number rules.
QString num(double v) { return AccLib::PlainNumber(v); }
// A masked box's text, empty while nothing is typed into its mask.
QString typed(const MaskedBox* b) {
    // The text of a masked box still holds the mask's own characters when nothing is entered. One
    // letter or digit is enough to count as typed: "03-2027" comes back whole, while a box with
    // only the dash and blanks gives empty text.
    const QString t = b->Text();
    for (QChar ch : t)
        if (ch.isLetterOrNumber()) return t;
    return {};
}
double read(const QString& t) { return AccLib::ReadNumber(t); }

// The purchase's member of the proforma windows: the party's name before its code, New "&New",
// AllowModify locking the number box too.
constexpr proformawindow::Window::Row kPurchaseWindow{&pp::member, returnkit::Screen::ProformaPurchase, "&New", false, true,
                                                      2640};

}  // namespace

// The widgets are made first, then placed, then bound. bindControls comes last because its
// handlers and focus chains take the widget pointers as they are at that moment.
frmPerformaPurchase::frmPerformaPurchase() : Window(kName, kPurchaseWindow) {
    makeHeader();
    // The sale rate box is this window's addition to the shared line panel and a child of Pt2.
    // Qt's default tab order follows creation, so the moment it is made also decides where Tab
    // reaches it.
    makeLinePanel({}, [this] { txtSRate = new MaskedBox(Pt2); });

    Frame5 = new QGroupBox(QStringLiteral("Product Detail"), Frame2);
    txtBHNo = new QLineEdit(Frame5);
    txtSize = new MaskedBox(Frame5);
    txtMRP = new MaskedBox(Frame5);
    txtNRate = new MaskedBox(Frame5);
    txtColour = new QLineEdit(Frame5);
    txtMfgDate = new MaskedBox(Frame5);
    txtMfgDate->setMask(QStringLiteral("##-####"));
    txtExPdate = new MaskedBox(Frame5);
    txtExPdate->setMask(QStringLiteral("##-####"));
    txtLotDisc = new MaskedBox(Frame5);
    // The batch details stay hidden until Enter in the quantity box, or a refused MRP in
    // cmdAdd_Click, brings them up.
    Frame5->hide();

    makeListsAndTotals();
    makeToolbar({{&cmdModify, "&Modify"}, {&cmdremove, "&Remove"}, {&cmdNew, "&New"}, {&cmdEdit, "&Edit"},
                 {&cmdDelete, "&Delete"}, {&cmdRefresh, "Re&fresh"}, {&cmdLogOff, "E&xit"}, {&cmdSavePrint, "&Print"},
                 {&cmdImport, "&Import"}});

    // Over the list while it shows.
    Frame3 = new QGroupBox(QStringLiteral("Import Data"), Frame2);
    Label18 = cap(Frame3, "Select File");
    txtFile = new QLineEdit(Frame3);
    cmdbrowse = new QPushButton(QStringLiteral("Browse"), Frame3);
    cmdShow = new QPushButton(QStringLiteral("&Show"), Frame3);
    LV2 = new ListView(Frame3);
    LV2->setCheckboxes(true);
    chkall = new QCheckBox(QStringLiteral("Select All"), Frame3);
    txtTTqty = new QLabel(Frame3);
    cmdImp = new QPushButton(QStringLiteral("&Import"), Frame3);
    Frame3->hide();

    applyPlaces(sharedPlaces());
    applyPlaces({
        {Frame1, 120, 0, 11340, 450},
        {cap(Frame1, "Purchase"), 240, 120, 1200, 285}, {cap(Frame1, "Performa"), 1500, 120, 1200, 285},
        {PT1, 120, 480, 11340, 780},
        {cap(PT1, "Sr No."), 60, 60, 700, 285},     {txtbillno, 780, 30, 1300, 315},
        {cap(PT1, "Date"), 2180, 60, 500, 285},     {aVdate, 2700, 30, 1200, 315},
        {cap(PT1, "Party"), 4000, 60, 700, 285},    {txtAcName, 4720, 30, 3900, 315},
        {txtAcNo, 8700, 30, 1500, 315},
        {cap(PT1, "Address"), 60, 420, 700, 285},   {txtAdd, 780, 390, 9420, 315},
        {Pt2, 120, 1290, 11340, 640},
        {cap(Pt2, "ICode/Barcode"), 60, 30, 1300, 240}, {txtICode, 60, 270, 1300, 315},
        {cap(Pt2, "Item Name"), 1400, 30, 2800, 240},   {txtIName, 1400, 270, 3000, 315},
        {cap(Pt2, "Qty"), 4450, 30, 800, 240},          {txtQty, 4450, 270, 850, 315},
        {cap(Pt2, "Free"), 5350, 30, 800, 240},         {txtFree, 5350, 270, 800, 315},
        {cap(Pt2, "Rate"), 6200, 30, 900, 240},         {txtRate, 6200, 270, 950, 315},
        {cap(Pt2, "Sale Rate"), 7200, 30, 900, 240},    {txtSRate, 7200, 270, 950, 315},
        {cap(Pt2, "Disc"), 8200, 30, 700, 240},         {txtDisc, 8200, 270, 700, 315},
        {cap(Pt2, "Total"), 8950, 30, 1000, 240},       {txtTotal, 8950, 270, 1300, 315},
        {cmdAdd, 10350, 240, 900, 375},
        // A band of its own under the line panel, the list below it: the frame stays from one
        // line to the next (until Esc) and covers neither the header nor the list's first lines;
        // its captions stand above their boxes.
        {Frame5, 120, 1960, 8300, 800},
        {cap(Frame5, "Batch/Style"), 60, 200, 1200, 225}, {txtBHNo, 60, 430, 1200, 315},
        {cap(Frame5, "Size"), 1310, 200, 800, 225},       {txtSize, 1310, 430, 800, 315},
        {cap(Frame5, "MRP"), 2160, 200, 1000, 225},       {txtMRP, 2160, 430, 1000, 315},
        {cap(Frame5, "NRate"), 3210, 200, 1000, 225},     {txtNRate, 3210, 430, 1000, 315},
        {cap(Frame5, "Colour"), 4260, 200, 1100, 225},    {txtColour, 4260, 430, 1100, 315},
        {cap(Frame5, "Mfg Date"), 5410, 200, 950, 225},   {txtMfgDate, 5410, 430, 950, 315},
        {cap(Frame5, "Exp Date."), 6410, 200, 950, 225},  {txtExPdate, 6410, 430, 950, 315},
        {cap(Frame5, "Disc Rs."), 7410, 200, 800, 225},   {txtLotDisc, 7410, 430, 800, 315},
        {LV1, 120, 2790, 8300, 2270},
        {LVBatch, 1320, 2640, 9000, 2000},
        {cmdModify, 120, 5250, 1100, 400},   {cmdRemove, 1300, 5250, 1100, 400},
        {cmdNew, 2480, 5250, 1100, 400},     {cmdEdit, 3660, 5250, 1100, 400},
        {cmdDelete, 4840, 5250, 1100, 400},  {cmdRefresh, 6020, 5250, 1100, 400},
        {cmdLogOff, 7200, 5250, 1100, 400},  {cmdSavePrint, 8380, 5250, 1100, 400},
        {cmdImport, 9560, 5250, 1100, 400},
        {NewSape, 2450, 5220, 1160, 460},    {EditSape, 3630, 5220, 1160, 460},
        {DeleteSape, 4810, 5220, 1160, 460}, {RefreshSape, 5990, 5220, 1160, 460},
        {exitSape, 7170, 5220, 1160, 460},
        {Label18, 120, 300, 1100, 285},      {txtFile, 1240, 270, 6500, 315},
        {cmdbrowse, 7840, 240, 1100, 375},   {cmdShow, 9040, 240, 1100, 375},
        {LV2, 120, 700, 11100, 2500},
        {chkall, 120, 3300, 1500, 300},      {txtTTqty, 1740, 3300, 6000, 300},
        {cmdImp, 9040, 3260, 1100, 375},
    });
    // The import frame covers the list and the totals below the line panel.
    Frame3->setGeometry(twips(120), twips(2160), twips(11340), twips(5175));
    // The list's columns: code, name, batch, qty, free, rate, disc, total, tax, serial, size,
    // colour, mfg, exp, lot, key.
    finishLayout({{0, txtICode}, {1, txtIName}, {2, txtBHNo}, {3, txtQty},    {4, txtFree},
                  {5, txtRate},  {6, txtDisc},  {7, txtTotal}, {10, txtSize}, {11, txtColour}});
    page_.openedByNew = {cmdImport};
    bindControls();
}

void frmPerformaPurchase::bindControls() {
    bindCommon(txtICode);
    bindLineBoxes();
    bindImport();
    bindCommonHints(QStringLiteral("Enter Address of Suppliers"));
    StatusHint(St1, cmdRefresh, QStringLiteral("Refresh Current Entry  "));
    // New by the mouse, Refresh by the mouse or the focus: the other borders stay black.
    ButtonHighlight(this, {{cmdNew, NewSape}, {cmdRefresh, RefreshSape}});
}

// Wires the boxes of one line: the code box through the shared lot entry, the quantity with its
// keys, the Enter and Esc chain, and the batch list. Handlers that read the database are wrapped
// in quietly, so a failed look-up does not stop the typing.
void frmPerformaPurchase::bindLineBoxes() {
    docwindow::LotEntry lot;
    lot.code = txtICode, lot.name = txtIName, lot.batch = txtBHNo, lot.rate = txtRate, lot.qty = txtQty;
    lot.total = txtTotal;
    lot.saleRate = true;
    // A batch row found from the code box fills the detail boxes, and its lot number is kept in
    // mLotNo, which no box shows but cmdAdd_Click sends with the line.
    lot.details = [this](const documents::BatchRow& b) {
        mLotNo = b.lotNo;
        txtSize->setText(b.sSize);
        txtColour->setText(b.colour);
        txtExPdate->setText(b.exp);
        txtMfgDate->setText(b.mfg);
    };
    lot.setTax = [this](const QString& ptax) { mLineTax = ptax; };
    // mFocusQty is read when a code has been entered, not when the handler is bound, because the
    // settings arrive later, in Form_Load. With 1 the cursor stops at the quantity; with another
    // value the line is added at once.
    lot.add = [this] {
        if (mFocusQty == 1) txtQty->setFocus();
        else cmdAdd_Click();
    };
    // lot is a local of this method, so the handler takes a copy; a reference would dangle by the
    // time the box loses focus.
    onLostFocus(txtICode, [this, lot] { quietly([&] { docwindow::codeLeft(AccLib::gConn, lot); }); });
    onLostFocus(txtIName, [this] { txtIName_LostFocus(); });

    // The quantity: its scheme and hint, Enter into the batch's details, F2 the batch list.
    auto lineTotal = [this] { txtTotal->setText(num(read(txtQty->Text()) * read(txtRate->Text()))); };
    // Scheme runs before the hint is put together, because the hint ends with mSchemeText.
    onGotFocus(txtQty, [this] {
        quietly([this] { Scheme(); });
        showHint(St1, QStringLiteral("Entre Qnty ") + mSchemeText);
        selectAllText(txtQty);
    });
    // The total shown while typing is quantity times rate only: 12 at 45.5 shows 546. cmdAdd_Click
    // later replaces it with the total that addLine returns.
    onLostFocus(txtQty, [this, lineTotal] {
        lineTotal();
        quietly([this] { Scheme(); });
    });
    onLostFocus(txtDisc, lineTotal);
    const EscAction clear = EscAction::call([this] {
        ClearLine();
        txtICode->setFocus();
    });
    // Enter leads into the batch details and not straight on to the free quantity. Frame5 has to
    // be visible before txtBHNo can take the keyboard, hence show and raise before setFocus.
    onKeyDown(txtQty, [this](int key, int) {
        if (key == vbKeyReturn) {
            Frame5->show();
            Frame5->raise();
            txtBHNo->setFocus();
        } else if (key == vbKeyEscape) {
            ClearLine();
            txtICode->setFocus();
        } else if (key == vbKeyF2) {
            showBatchList();
        }
    });
    const EscAction toQty = EscAction::hideFrame(Frame5, txtQty);
    const EscAction hide = EscAction::call([this] { Frame5->hide(); });
    // Enter goes from the batch through the details to the lot discount, then out to Free, Rate,
    // Sale Rate, Disc and the Add button. The Free step tests the rate box at the key press, so a
    // disabled rate is skipped for the discount. Esc clears the line in Free, Rate and Disc; in
    // batch and size it only hides the frame, and from MRP onward it also returns to the quantity.
    EnterToNext({{txtFree, [this] { (txtRate->isEnabled() ? static_cast<QWidget*>(txtRate) : txtDisc)->setFocus(); }, clear},
                 {txtRate, txtSRate, clear},
                 {txtSRate, txtDisc},
                 {txtDisc, cmdAdd, clear},
                 {txtBHNo, txtSize, hide},
                 {txtSize, txtMRP, hide},
                 {txtMRP, txtNRate, toQty},
                 {txtNRate, txtColour, toQty},
                 {txtColour, txtMfgDate, toQty},
                 {txtMfgDate, txtExPdate, toQty},
                 {txtExPdate, txtLotDisc, toQty},
                 {txtLotDisc, txtFree, toQty}});
    SelectAllOnFocus({txtFree, txtRate, txtSRate, txtDisc, txtMRP, txtNRate, txtMfgDate, txtExPdate});
    onLostFocus(txtBHNo, [this] { quietly([this] { txtBHNo_LostFocus(); }); });
    // Not wrapped in quietly like the batch box: this handler only reads and writes boxes and
    // makes no database call.
    onLostFocus(txtExPdate, [this] { txtExPdate_LostFocus(); });
    onDblClick(LVBatch, [this] { quietly([this] { LVBatch_DblClick(); }); });
    // Enter picks a batch exactly as a double click does, and Esc closes the list without touching
    // the line.
    onKeyDown(LVBatch, [this](int key, int) {
        if (key == vbKeyReturn) quietly([this] { LVBatch_DblClick(); });
        else if (key == vbKeyEscape) LVBatch->hide();
    });
}

void frmPerformaPurchase::bindImport() {
    onClick(cmdImport, [this] { cmdImport_Click(); });
    onClick(cmdbrowse, [this] { cmdbrowse_Click(); });
    onClick(cmdShow, [this] { cmdShow_Click(); });
    onClick(cmdImp, [this] { cmdImp_Click(); });
    // clicked comes from the user's own click only; setting the box from code does not emit it, so
    // the ticks of the rows would stay as they are.
    QObject::connect(chkall, &QCheckBox::clicked, this, [this](bool on) { tickAllRows(LV2, on); });
}

// ---- Load, parameters --------------------------------------------------------------------------

void frmPerformaPurchase::Form_Load() { loadCommon([this] { ReadParameters(); }); }

// The three members are assigned after the whole read has succeeded, so a failed read leaves all
// of them as they were and the window still opens.
void frmPerformaPurchase::ReadParameters() {
    quietly([this] {
        const pp::WindowSettings s = pp::readWindowSettings(AccLib::gMasterConn);
        mChangeSaleRate = s.changeSaleRate;
        mFocusQty = s.focusQty;
        mAllowModify = s.allowModify;
    });
}

// ---- New, save, refresh, close ------------------------------------------------------------------

void frmPerformaPurchase::cmdNew_Click() {
    mPrintBillNo.clear();  // only the number this press saves prints
    // The caption is the state: "&New" means no document is open for saving, and with another
    // caption the press saves. Changing the caption text elsewhere without this test would turn
    // saves into new documents.
    if (cmdNew->text() != QLatin1String("&New")) {
        // An empty number means nothing was saved. A pending line change is then kept, so the user
        // can correct the document and press again.
        mPrintBillNo = proformawindow::saveShown(page_, shown_, saveToken_, AccLib::counterName());
        if (!mPrintBillNo.isEmpty()) endEdit();
        return;
    }
    proformawindow::startNew(page_);
}

void frmPerformaPurchase::cmdRefresh_Click() {
    mPrintBillNo.clear();
    // A pending change of a line taken back ends here: its line belongs to the document left.
    endEdit();
    // The token is handed to saveShown with the document on the screen, so it is dropped when that
    // document is left and the next save does not carry it.
    saveToken_.clear();
    proformawindow::refresh(page_, face_, mAllowModify);
}

// Back to adding: the next cmdAdd_Click sends edit as false and line number 0. Setting both
// together keeps a stale line number from going along with a later edit.
void frmPerformaPurchase::endEdit() {
    mLineMode = QStringLiteral("NEW");
    mLineSrNo = 0;
}

// ---- Recall, edit, delete, print ----------------------------------------------------------------

void frmPerformaPurchase::ReadPerforma() {
    // Another document on the screen: a line taken back from the one before is no longer pending.
    endEdit();
    saveToken_.clear();
    proformawindow::readPerforma(page_, shown_, AccLib::counterName());
    // Copied after the call, because readPerforma works on shown_; LoadLines and cmdremove_Click
    // take the flag over again in the same way.
    mInclusiveTax = shown_.inclusiveTax;
}

// Lists the lines of the slot afresh; called after each change made through Add or Import, so the
// list shows what the slot holds and not what the boxes held.
void frmPerformaPurchase::LoadLines() {
    guarded([this] { proformawindow::showLines(page_, shown_); });
    mInclusiveTax = shown_.inclusiveTax;
}

// Saving goes through cmdNew_Click, so print and New share one save path and its checks. That
// press clears mPrintBillNo and fills it only on success, which is how savedBy can tell the number
// this press saved. An empty list ends the call before anything is saved.
void frmPerformaPurchase::cmdSavePrint_Click() {
    if (LV1->count() == 0) return;
    docwindow::SaveAndPrint s;
    s.save = [this] { return docwindow::savedBy(mPrintBillNo, [this] { cmdNew_Click(); }); };
    // Looks for the header in the company data, so a number is judged by what is stored and not by
    // what the box shows.
    s.stored = [](const QString& number) {
        return pf::readHeader(AccLib::gConn, number, pp::member()).has_value();
    };
    s.invalid = msg::invalidBillNo;
    s.print = [this](const QString& number) { printSaved(number); };
    docwindow::saveAndPrint(s);
}

// Staging must finish before the report opens, because the report reads its rows from the same
// gTempConn that the staging just filled. An error in either step ends in the message box, and a
// failed staging opens no preview.
void frmPerformaPurchase::printSaved(const QString& number) {
    mPrintBillNo = number;
    guardedAs(
        [&] {
            modTime::StageProformaPurchase({AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn}, number);
            printing::ReportJob job;
            job.report = msg::report;
            job.data = &AccLib::gTempConn;
            job.title = msg::caption;
            job.output = ReportOutput::Preview;
            if (QWidget* w = printing::PrintReport(job)) w->showMaximized();
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d, vbOKOnly, msg::title); });
}

// ---- Line entry ---------------------------------------------------------------------------------

// Each step's failure is passed over and the next runs.
void frmPerformaPurchase::txtIName_LostFocus() {
    // A name that matches no product changes nothing. Otherwise the code and tax come from the
    // product, a known batch may then replace the tax and the rate, and the product's rate is the
    // last resort.
    std::optional<documents::ProductRow> p;
    quietly([&] { p = documents::productByName(AccLib::gConn, txtIName->text()); });
    if (!p) return;
    txtICode->setText(p->iCode);
    mLineTax = p->ptax;
    // ReadBatch: a batch number already in the box gives its purchase rate.
    quietly([&] {
        // The code box was filled just above, so the batch is looked up under the product now
        // named. The tax follows the product that the batch row itself points to.
        const auto b = documents::batchOf(AccLib::gConn, txtICode->text(), txtBHNo->text(), false);
        if (!b) return;
        if (const auto bp = documents::productByCode(AccLib::gConn, b->iCode)) mLineTax = bp->ptax;
        txtRate->setText(num(b->pRate));
    });
    // Fills only a rate that is not above zero. With a product rate of 40 and a batch rate of 42
    // the box shows 42; with no batch, an empty box gets 40 and a typed 45 stays.
    if (!(read(txtRate->Text()) > 0)) txtRate->setText(num(p->pRate));
}

// The batch's details as the purchase screens show them from their batch box.
void frmPerformaPurchase::txtBHNo_LostFocus() {
    purchases::screen::showBatchDetails(AccLib::gConn, txtICode->text(), txtBHNo->text(),
                                        {txtSize, txtColour, txtMRP, txtMfgDate, txtExPdate});
}

// Adding "01-" makes a full date of the month and year, so the check covers the month too:
// "03-2027" is read as 01-03-2027 and may become the batch number, while "13-2027" or an unfilled
// mask leaves the batch box alone.
void frmPerformaPurchase::txtExPdate_LostFocus() {
    // A line without a batch number takes its expiry (month and year) as one.
    if (QDate::fromString(QStringLiteral("01-") + txtExPdate->Text(), QStringLiteral("dd-MM-yyyy")).isValid() &&
        txtBHNo->text().trimmed().isEmpty())
        txtBHNo->setText(txtExPdate->Text());
    // An MRP that is missing or not above zero takes the sale rate, so a line without a printed
    // price still has one for addLine to check.
    if (!(read(txtMRP->Text()) > 0)) txtMRP->setText(txtSRate->Text());
}

// Opened by F2 in the quantity box and by an Add that needs a batch chosen. The list appears even
// when BatchHelp fails, since quietly passes the failure over.
void frmPerformaPurchase::showBatchList() {
    quietly([this] { BatchHelp(); });
    LVBatch->show();
    LVBatch->raise();
    LVBatch->setFocus();
}

void frmPerformaPurchase::LVBatch_DblClick() {
    if (LVBatch->count() == 0) return;
    // With no row selected a negative index becomes 0, the first batch; the count test above makes
    // sure that row exists.
    const int row = std::max(LVBatch->selectedRow(), 0);
    // The cells are read by position: batch in 0, lot in 6, then colour, size, manufacture and
    // expiry in 7 to 10. A change to the list's columns must be followed here, or values land in
    // the wrong boxes.
    txtBHNo->setText(LVBatch->itemText(row, 0));
    mPickedLotNo = LVBatch->itemText(row, 6);
    txtColour->setText(LVBatch->itemText(row, 7));
    txtSize->setText(LVBatch->itemText(row, 8));
    txtMfgDate->setText(LVBatch->itemText(row, 9));
    txtExPdate->setText(LVBatch->itemText(row, 10));
    LVBatch->hide();
    txtQty->setFocus();
}

// Gathers the boxes into one entry, lets addLine check and store it, and acts on the outcome. A
// refusal, or No to the MRP question, returns with the line still in the boxes; only a stored line
// reloads the list and clears the entry. Errors are shown and likewise leave the typed line.
void frmPerformaPurchase::cmdAdd_Click() {
    if (!shown_.slot) {
        // New has not been pressed: the lines of a new document.
        shown_.slot = pp::slotFor(AccLib::counterName(), false);
    }
    pp::Entry e;
    e.shownNumber = txtbillno->text();
    e.dateText = aVdate->Text();
    e.acNo = txtAcNo->currentText();
    e.acName = txtAcName->text();
    e.iCode = txtICode->text();
    e.iName = txtIName->text();
    e.bhNo = txtBHNo->text();
    e.size = txtSize->Text();
    e.colour = txtColour->text();
    // The two dates pass through typed, so an untouched mask is sent as empty text and not as a
    // dash with blanks.
    e.mfg = typed(txtMfgDate);
    e.exp = typed(txtExPdate);
    e.disc = txtDisc->Text();
    e.tax = mLineTax;
    e.lotNo = mLotNo;
    e.qty = read(txtQty->Text());
    e.free = read(txtFree->Text());
    e.rate = read(txtRate->Text());
    e.sRate = read(txtSRate->Text());
    e.mrp = read(txtMRP->Text());
    e.lotDisc = read(txtLotDisc->Text());
    e.billDiscRate = read(txtDiscRate->Text());
    // In EDIT mode srNo names the stored line to change; after endEdit it is 0 and edit is false,
    // which makes the entry a new line.
    e.edit = mLineMode == QLatin1String("EDIT");
    e.srNo = mLineSrNo;
    guardedAs(
        [&] {
            using O = pp::AddOutcome;
            pp::AddResult r;
            // Keeps the zero-rate message to one showing when the same entry goes through addLine
            // a second time after the MRP question.
            bool warned = false;
            // Runs again only after Yes to the MRP question, with the acceptance set in the entry.
            // For example, the first pass returns AskMrp, the user agrees, and the second pass
            // goes on with mrpChangeAccepted true.
            for (;;) {
                r = pp::addLine(AccLib::gConn, *shown_.slot, e);
                txtTotal->setText(num(r.total));
                // The defaults and the net rate stand once the Add came that far.
                if (!r.size.isEmpty()) {
                    txtSize->setText(r.size);
                    txtColour->setText(r.colour);
                    txtDisc->setText(r.disc);
                    txtNRate->setText(num(r.net.purchase));
                }
                // A zero rate is a warning and not a refusal: the outcome of the same call still
                // decides whether the line stands.
                if (r.zeroRate && !warned) {
                    MsgBox(msg::invalidRate, vbCritical, msg::title);
                    warned = true;
                }
                if (r.outcome != O::AskMrp) break;
                if (MsgBox(pp::mrpQuestion(r.oldMrp, txtMRP->text()), vbYesNo | vbQuestion, msg::title) != vbYes) {
                    txtBHNo->setFocus();
                    return;
                }
                e.mrpChangeAccepted = true;
            }
            // txtMRP lies inside Frame5, so the frame has to be showing before the refusal can put
            // the cursor there.
            if (r.outcome == O::BadMrp) Frame5->show();
            // One row for each refused outcome: its text, its icon and the box to return to;
            // LineGone has no box. The table is built in full on every Add, so addMessage is also
            // called here for outcomes that are no refusal and must cope with them.
            const Refusals<O> refusals{
                {O::BadDate, pp::addMessage(r), vbOKOnly, aVdate},
                {O::NoParty, pp::addMessage(r), vbCritical, txtAcNo},
                {O::NoItem, pp::addMessage(r), vbCritical, txtICode},
                {O::BadMrp, pp::addMessage(r), vbCritical, txtMRP},
                {O::BadQty, pp::addMessage(r), vbCritical, txtQty},
                {O::OtherSizeColour, pp::addMessage(r), vbCritical, txtBHNo},
                {O::BatchRefused, pp::addMessage(r), vbCritical, txtBHNo},
                {O::UnknownTax, pp::addMessage(r), vbCritical, txtICode},
                {O::LineGone, msg::lineGone, vbExclamation},
            };
            // Done before the refusal returns. Otherwise the window would go on trying to change a
            // line that no longer exists, and each further Add would meet the same answer.
            if (r.outcome == O::LineGone) endEdit();
            if (refusals.show(r.outcome)) return;
            // Kept out of the table because it needs a choice and not a message: the user picks a
            // batch and presses Add again.
            if (r.outcome == O::PickBatch) {
                showBatchList();
                return;
            }
            if (r.newBarcode) MsgBox(msg::newBarcode, vbInformation, msg::title);
            mLotNo = r.lotNo;
            endEdit();
            LoadLines();
            ClearLine();
            txtICode->setFocus();
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

void frmPerformaPurchase::lv1_DblClick() {
    guardedAs(
        [this] {
            // Without a value there is no row to take back, and the mode and line number stay
            // untouched.
            const std::optional<QStringList> cells = returnkit::lv1_DblClick(face_);
            if (!cells) return;
            // A row shorter than the index gives empty text in place of an out-of-range read.
            auto at = [&](int i) { return i < cells->size() ? (*cells)[i] : QString(); };
            // Tax, serial, manufacture, expiry and lot are taken here from columns 8, 9 and 12 to
            // 14, because the column-to-box pairs given to finishLayout do not include them. The
            // serial in column 9 is what ties the next Add to this line.
            mLineMode = QStringLiteral("EDIT");
            mLineTax = at(8);
            mLineSrNo = at(9).toInt();
            mPickedLotNo = at(14);
            mLotNo = at(14);
            // A date box takes only a date of its shape; else it keeps its text.
            for (auto [box, text] : {std::pair{txtMfgDate, at(12)}, std::pair{txtExPdate, at(13)}})
                if (QDate::fromString(QStringLiteral("01-") + text, QStringLiteral("dd-MM-yyyy")).isValid()) box->setText(text);
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

void frmPerformaPurchase::cmdModify_Click() {
    mLineMode = QStringLiteral("EDIT");
    lv1_DblClick();
}

void frmPerformaPurchase::cmdremove_Click() {
    proformawindow::removeChosen(page_, shown_, [this](const pf::ListedLine& l) {
        // A change pending on the removed line has nothing left to change.
        if (mLineMode == QLatin1String("EDIT") && mLineSrNo == l.srNo.toInt()) endEdit();
    });
    mInclusiveTax = shown_.inclusiveTax;
}

// Empties the main boxes and the colour. The batch, size, sale rate, MRP and date boxes are not in
// the list and keep their text for the next line.
void frmPerformaPurchase::ClearLine() {
    for (QLineEdit* b : std::initializer_list<QLineEdit*>{txtICode, txtIName, txtQty, txtRate, txtFree, txtDisc, txtTotal,
                                                          txtColour})
        b->clear();
    // Tax and lot belong to the product just cleared and show in no box, so they must go with it
    // or they would be sent with the next product.
    mLineTax.clear();
    mLotNo.clear();
    // An edit ends with the entry it was made in.
    endEdit();
}

// ---- Import -------------------------------------------------------------------------------------

void frmPerformaPurchase::cmdImport_Click() {
    if (txtAcNo->currentText().isEmpty()) {
        MsgBox(msg::invalidParty, vbYesNo | vbCritical, versionCompany());
        txtAcName->setFocus();
        return;
    }
    // The button is a toggle: a second press closes the frame and leaves the sheet read so far in
    // place.
    if (Frame3->isVisible()) {
        Frame3->hide();
        return;
    }
    // Top and height are set again on each opening, while the left edge and width stay as they
    // are.
    Frame3->setGeometry(Frame3->x(), twips(2160), Frame3->width(), twips(5175));
    Frame3->show();
    Frame3->raise();
}

void frmPerformaPurchase::cmdbrowse_Click() { browseInto(txtFile, msg::sheetPattern); }

void frmPerformaPurchase::cmdShow_Click() {
    guardedAs(
        [this] {
            // The sheet is kept in the window because cmdImp_Click imports from it and not from
            // the list. If reading fails, the assignment does not take place, and the earlier
            // sheet and its list stay together.
            sheet_ = pp::readSheet(txtFile->text());
            QStringList captions;
            std::vector<int> widths;
            for (const pp::ListColumn& c : pp::sheetListColumns()) {
                captions << QString::fromLatin1(c.caption);
                widths.push_back(c.twips);
            }
            std::vector<QStringList> rows;
            rows.reserve(sheet_.rows.size());
            // List row i is sheet row i. cmdImp_Click matches ticks to rows by this position, so
            // the rows must go in unsorted and unfiltered.
            for (const pp::SheetRow& r : sheet_.rows) rows.push_back(pp::listCells(r));
            fillListView(LV2, captions, widths, rows);
            LV2->finishFilling();
            txtTTqty->setText(sheet_.summary);
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d, vbOKOnly, msg::title); });
}

// Imports the ticked rows into the same slot that Add uses, making the slot first when New has not
// been pressed.
void frmPerformaPurchase::cmdImp_Click() {
    if (!shown_.slot) shown_.slot = pp::slotFor(AccLib::counterName(), false);
    std::vector<bool> ticked;
    // One flag for each list row in list order: with the first and third of three rows ticked, the
    // flags are true, false, true, and chosenRows applies them to the sheet's rows.
    for (int i = 0; i < LV2->count(); ++i) ticked.push_back(LV2->isChecked(i));
    const std::vector<pp::SheetRow> rows = pp::chosenRows(sheet_.rows, ticked);
    pp::ImportTarget t{*shown_.slot, txtbillno->text(), aVdate->Text(), txtAcNo->currentText(), txtAcName->text(),
                       read(txtDiscRate->Text())};
    guardedAs(
        [&] {
            // importRows asks its questions while it runs, through this callback; only Yes counts
            // as consent.
            const pp::ImportResult r = pp::importRows(AccLib::gConn, t, rows, [](const QString& question) {
                return MsgBox(question, vbYesNo | vbCritical, msg::title) == vbYes;
            });
            // A refusal ends the call with the frame open, so the ticks and the file can be
            // changed and tried again. Messages, by contrast, are shown one after another, and
            // then the frame closes and the list is reloaded.
            if (!r.refusal.isEmpty()) {
                MsgBox(r.refusal, vbCritical, msg::title);
                return;
            }
            for (const QString& m : r.messages) MsgBox(m, vbOKOnly, msg::title);
            Frame3->hide();
            LoadLines();
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}
