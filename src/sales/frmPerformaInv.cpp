/*
 * Runs the proforma screen: it takes an item line from the entry boxes, has proformadocs check it
 * and store it in the counter's slot, and then reads the stored lines back into the list. shown_
 * carries the slot and the document's state between recall, add, remove and save. mLineMode and
 * editId_ together tell the next Add whether it changes a line taken back or enters a new one, so
 * they are reset as a pair. Printing saves first and relies on mPrintBillNo, which is empty unless
 * a save answered with a number.
 */
#include "sales/frmPerformaInv.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <algorithm>

#include "admin/frmRpt.h"
#include "core/accvalues.h"
#include "core/counter.h"
#include "core/export.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/numbering.h"
#include "documents/envelope.h"
#include "documents/kinds.h"
#include "documents/lookups.h"
#include "documents/window/docwindow.h"
#include "masters/frmAccount.h"
#include "masters/frmProduct.h"
#include "picker/frmViewer.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/listfill.h"
#include "platform/refusals.h"
#include "platform/widgets.h"
#include "printing/bills/dispatch.h"
#include "printing/bills/textbills.h"
#include "printing/reports.h"
#include "printing/staging/staging.h"
#include "sales/salescreen.h"
#include "sales/screen.h"

using namespace platform;
namespace pf = proformadocs;

namespace {

namespace msg {
const QString& title = kAppTitle;
const QString caption = QStringLiteral("Performa Invoice");
const QString invalidDate = QStringLiteral("Invalid Date !!");
const QString invalidCustomer = QStringLiteral("Invalid Customer !!");
const QString invalidItem = QStringLiteral("Invalid Item Code !!");
const QString invalidQty = QStringLiteral("Invalid Qty !!");
const QString invalidBatch = QStringLiteral("Invalid Batch !!");
const QString zeroRate = QStringLiteral("Zero Rate !!");
const QString shortStock = QStringLiteral("Not sufficient stock for sale!!");
const QString lineGone = QStringLiteral("The line taken back is no longer on this proforma; nothing was changed.");
const QString invalidBillNo = QStringLiteral("Invalid Billno !!");
}  // namespace msg

QString num(double v) { return AccLib::PlainNumber(v); }
double read(const QString& t) { return AccLib::ReadNumber(t); }

// The invoice's member of the proforma windows: the customer's code before the name, New "&NEW",
// AllowModify locking Edit and Delete only.
constexpr proformawindow::Window::Row kInvoiceWindow{&pf::invoiceMember, returnkit::Screen::Proforma, "&NEW", true, false, 2040};

}  // namespace

// The frames PT1 and Pt2 and the shared boxes come from the base window; this constructor adds the
// invoice's own controls to them. The layout, the column pairs and the bindings take the control
// pointers by value, so they have to follow the code that creates the controls.
frmPerformaInv::frmPerformaInv() : Window(kName, kInvoiceWindow) {
    makeHeader();
    txtSMan = new QComboBox(PT1);
    txtSMan->setEditable(true);
    txtRemark = new QLineEdit(PT1);
    txtID = new QLabel(PT1);
    // Stays hidden because it holds no text for the operator: the layout below pairs it with
    // column 18, the cell that lv1_DblClick reads as the row key.
    txtID->hide();
    // The batch box is created inside a callback because its parent is Pt2, the panel being built
    // by this call. It starts with the text "*", and its text is passed on unchanged to the rate
    // lookup and the stored line.
    makeLinePanel(
        [this] {
            txtBHNo = new QComboBox(Pt2);
            txtBHNo->setEditable(true);
            txtBHNo->setEditText(QStringLiteral("*"));
        },
        {});
    makeListsAndTotals();
    // The buttons are passed by address because this call creates them and fills in the pointers.
    // Until it has run, the places and bindings below would get pointers that were not set.
    makeToolbar({{&cmdNew, "&NEW"}, {&cmdEdit, "&Edit"}, {&cmdDelete, "&Delete"}, {&cmdModify, "&Modify"},
                 {&cmdremove, "&Remove"}, {&cmdRefresh, "Re&fresh"}, {&cmdLogOff, "E&xit"}, {&cmdSavePrint, "&Print"},
                 {&cmdExport, "&Export"}});

    // The menu is never shown: its one item answers F2 wherever the focus is.
    MENU = new QMenu(QStringLiteral("MENU"), this);
    Printf2 = MENU->addAction(QStringLiteral("Print (F2)"));
    Printf2->setShortcut(QKeySequence(Qt::Key_F2));
    Printf2->setShortcutContext(Qt::WindowShortcut);
    // Qt fires an action's shortcut through a widget the action was added to. The menu stays
    // hidden, so without this line F2 would do nothing.
    addAction(Printf2);

    applyPlaces(sharedPlaces());
    // The border frames stand 30 units outside their buttons on each side. cmdNew at 2400, 5160
    // with size 1000 by 400 gets NewSape at 2370, 5130 with size 1060 by 460. A button that is
    // moved or resized needs the same change on its frame, or the red border will miss it.
    applyPlaces({
        {Frame1, 120, 0, 11340, 500},
        {cap(Frame1, "Performa"), 240, 120, 1200, 300}, {cap(Frame1, "Inv"), 1500, 120, 600, 300},
        {PT1, 120, 540, 11340, 780},
        {cap(PT1, "Sr No."), 60, 60, 700, 285},     {txtbillno, 780, 30, 1200, 315},
        {cap(PT1, "Date"), 2080, 60, 500, 285},     {aVdate, 2600, 30, 1200, 315},
        {cap(PT1, "Customer"), 3900, 60, 900, 285}, {txtAcName, 4820, 30, 3000, 315},
        {txtAcNo, 7900, 30, 1200, 315},
        {cap(PT1, "S.Man"), 9200, 60, 600, 285},    {txtSMan, 9820, 30, 1400, 315},
        {cap(PT1, "Address"), 60, 420, 700, 285},   {txtAdd, 780, 390, 4800, 315},
        {cap(PT1, "Remark"), 5700, 420, 700, 285},  {txtRemark, 6420, 390, 4800, 315},
        {Pt2, 120, 1360, 11340, 640},
        {cap(Pt2, "ICode"), 60, 30, 1000, 240},     {txtICode, 60, 270, 1100, 315},
        {cap(Pt2, "Item Name"), 1200, 30, 2800, 240}, {txtIName, 1200, 270, 3300, 315},
        {cap(Pt2, "Batch"), 4550, 30, 1100, 240},   {txtBHNo, 4550, 270, 1200, 315},
        {cap(Pt2, "Qty"), 5800, 30, 800, 240},      {txtQty, 5800, 270, 850, 315},
        {cap(Pt2, "Free"), 6700, 30, 800, 240},     {txtFree, 6700, 270, 800, 315},
        {cap(Pt2, "Rate"), 7550, 30, 900, 240},     {txtRate, 7550, 270, 950, 315},
        {cap(Pt2, "Disc%"), 8550, 30, 700, 240},    {txtDisc, 8550, 270, 700, 315},
        {cap(Pt2, "Total"), 9300, 30, 1000, 240},   {txtTotal, 9300, 270, 1100, 315},
        {cmdAdd, 10450, 240, 800, 375},
        {lv1, 120, 2040, 8300, 3000},
        {lVBatch, 1320, 2040, 9000, 2000},
        {cmdModify, 120, 5160, 1000, 400},   {cmdremove, 1220, 5160, 1000, 400},
        {cmdNew, 2400, 5160, 1000, 400},     {cmdEdit, 3520, 5160, 1000, 400},
        {cmdDelete, 4640, 5160, 1000, 400},  {cmdRefresh, 5760, 5160, 1000, 400},
        {cmdLogOff, 6880, 5160, 1000, 400},  {cmdSavePrint, 8000, 5160, 1000, 400},
        {cmdExport, 9120, 5160, 1000, 400},
        {NewSape, 2370, 5130, 1060, 460},    {EditSape, 3490, 5130, 1060, 460},
        {DeleteSape, 4610, 5130, 1060, 460}, {RefreshSape, 5730, 5130, 1060, 460},
        {exitSape, 6850, 5130, 1060, 460},
    });
    // The list's columns: code, name, batch, qty, free, rate, disc, total, ..., key.
    finishLayout({{0, txtICode}, {1, txtIName}, {2, txtBHNo}, {3, txtQty}, {4, txtFree},
                  {5, txtRate},  {6, txtDisc},  {7, txtTotal}, {18, txtID}});
    // The shared proformawindow functions see the screen through page_, so the two boxes this
    // window adds must be entered there before a document is started, recalled or saved.
    page_.sman = txtSMan;
    page_.remark = txtRemark;
    bindControls();
}

void frmPerformaInv::bindControls() {
    bindCommon(txtSMan);
    onClick(cmdExport, [this] { quietly([this] { ExportExcel(); }); });
    onTriggered(Printf2, [this] { Printf2_Click(); });
    EnterToNext({{txtSMan, txtRemark}, {txtRemark, txtICode}});
    SelectAllOnFocus({txtFree, txtRate, txtDisc});

    // The line.
    onLostFocus(txtICode, [this] { quietly([this] { txtICode_LostFocus(); }); });
    // Not wrapped in quietly as the code box is: this handler guards its steps one by one, and a
    // single wrapper would let the first failure skip the steps after it.
    onLostFocus(txtIName, [this] { txtIName_LostFocus(); });
    docwindow::EntryStrip strip{txtQty, txtFree, txtRate, txtDisc, txtTotal, cmdAdd, St1};
    strip.clear = [this] {
        ClearLine();
        txtICode->setFocus();
    };
    strip.scheme = [this] { Scheme(); };
    // Given as a function rather than as text, so the strip gets the scheme text as it stands when
    // it asks and not as it was at binding time.
    strip.schemeText = [this] { return mSchemeText; };
    docwindow::bindEntryStrip(strip);
    onDblClick(lVBatch, [this] { quietly([this] { lVBatch_DblClick(); }); });
    // Enter takes the highlighted batch just as a double click does. Escape closes the list and
    // leaves the batch box and the line's lot details as they were.
    onKeyDown(lVBatch, [this](int key, int) {
        if (key == vbKeyReturn) quietly([this] { lVBatch_DblClick(); });
        else if (key == vbKeyEscape) lVBatch->hide();
    });

    bindCommonHints(QStringLiteral("Enter Address of Customer  "));
    onGotFocus(cmdRefresh, [this] {
        showHint(St1, QStringLiteral("Refresh Current Entry  "));
        highlight(RefreshSape);
    });
    for (auto [button, border] : {std::pair{cmdNew, NewSape}, std::pair{cmdRefresh, RefreshSape}}) {
        // Qt reports mouse moves over a widget without a pressed button only when tracking is on,
        // so the border would otherwise not follow the pointer.
        button->setMouseTracking(true);
        // The structured binding is copied into a capture of its own because C++17 does not let a
        // lambda capture it directly. Returning false lets the move go on to the button.
        new sales::common::EventTap(button, QEvent::MouseMove, [this, border = border](QEvent*) {
            highlight(border);
            return false;
        });
    }
    setMouseTracking(true);
}

// Restyles all five borders on each call, so at most one is red and no earlier highlight has to be
// remembered. A null argument matches none of them and turns them all black.
void frmPerformaInv::highlight(QFrame* on) {
    for (QFrame* s : {NewSape, EditSape, DeleteSape, exitSape, RefreshSape})
        s->setStyleSheet(s == on ? QStringLiteral("border: 2px solid red;") : QStringLiteral("border: 1px solid black;"));
}

void frmPerformaInv::mouseMoveEvent(QMouseEvent* e) {
    highlight(nullptr);
    Form::mouseMoveEvent(e);
}

// ---- Load, parameters --------------------------------------------------------------------------

void frmPerformaInv::Form_Load() {
    loadCommon([this] { ReadParameters(); });
    SalesmanHelp();
}

// When no settings can be read the members keep what they hold. When they are read, a blank
// setting resets its member to empty or 0, except the negative-stock setting, which leaves
// mNegative at its current value, 0 at first.
void frmPerformaInv::ReadParameters() {
    const auto s = sales::readSaleSettings(AccLib::gMasterConn);
    if (!s) return;
    mPrintFormat = s->perForma.value_or(QString());
    mSaleRate = s->saleRate.value_or(QString());
    mChangeSaleRate = s->changeSaleRate.value_or(0);
    mFocusQty = s->focusQty.value_or(0);
    mAllowModify = s->allowModify.value_or(0);
    mRptPerforma = s->rptPerforma.value_or(QString());
    if (s->negative) mNegative = *s->negative;
}

void frmPerformaInv::SalesmanHelp() {
    quietly([this] { sales::common::fillSalesmen(txtSMan); });
}

void frmPerformaInv::Billno() { proformawindow::billno(page_); }

// ---- New, save, refresh ------------------------------------------------------------------------

void frmPerformaInv::cmdNew_Click() {
    // The caption is the state of this button. While it reads "&NEW" a press starts a proforma;
    // with any other caption the press saves the one on the screen. Code that changes the caption
    // therefore changes what the next press does, and print depends on this too.
    if (cmdNew->text() != QLatin1String("&NEW")) {
        saveShown();
        return;
    }
    mPrintBillNo.clear();  // the proforma saved before is no longer the one shown
    proformawindow::startNew(page_);
}

void frmPerformaInv::saveShown() {
    mPrintBillNo.clear();  // only the number this press saves prints
    mPrintBillNo = proformawindow::saveShown(page_, shown_, saveToken_, AccLib::counterName());
    // An empty answer means that nothing was stored. The remark then stays as typed; after a
    // successful save it becomes a single blank, not an empty text.
    if (mPrintBillNo.isEmpty()) return;
    txtRemark->setText(QStringLiteral(" "));
}

void frmPerformaInv::cmdRefresh_Click() {
    mPrintBillNo.clear();
    // A pending change of a line taken back ends here: its line belongs to the document left.
    mLineMode = QStringLiteral("NEW");
    editId_ = 0;
    // The token goes with the document being left. Clearing it here and in ReadPerforma keeps the
    // next save from being made with the token of another proforma.
    saveToken_.clear();
    proformawindow::refresh(page_, face_, mAllowModify);
}

// ---- Recall, edit, delete ---------------------------------------------------------------------

void frmPerformaInv::ReadPerforma() {
    // Another document on the screen: a line taken back from the one before is no longer pending.
    mLineMode = QStringLiteral("NEW");
    editId_ = 0;
    saveToken_.clear();
    proformawindow::readPerforma(page_, shown_, AccLib::counterName());
    // Has to follow the recall, which fills shown_; copied earlier, the flag would still be that
    // of the document shown before.
    mInclusiveTax = shown_.inclusiveTax;
}

void frmPerformaInv::ReadPerformaLines() {
    proformawindow::showLines(page_, shown_);
    mInclusiveTax = shown_.inclusiveTax;
}

// ---- Line entry ---------------------------------------------------------------------------------

void frmPerformaInv::txtICode_LostFocus() {
    // The typed text is tried as a product code first and as a lot number second. A product code
    // fills name, tax and rate and leaves the quantity to the operator. A lot number fills the
    // whole row from its first batch. Text that matches neither changes nothing and gives no
    // message at this point.
    const QString code = txtICode->text().trimmed();
    if (code.isEmpty()) return;
    if (const auto p = documents::productByCode(AccLib::gConn, txtICode->text())) {
        txtIName->setText(p->iName);
        mLineTax = p->stax;
        txtRate->setText(num(p->sRate));
        return;
    }
    const auto lots = documents::batchesOfLot(AccLib::gConn, txtICode->text(), mNegative == 1);
    if (lots.empty()) return;
    const documents::BatchRow& b = lots.front();
    mLineLotNo = b.lotNo;
    txtIName->setText(b.iName);
    // The operator typed a lot number, so the box is rewritten with the item's own code; the add
    // takes its item code from this box.
    txtICode->setText(b.iCode);
    txtBHNo->setEditText(b.bhNo);
    txtRate->setText(num(b.sRate));
    mLineSize = b.sSize, mLineColour = b.colour, mLineExp = b.exp, mLineMfg = b.mfg;
    if (const auto p = documents::productByCode(AccLib::gConn, b.iCode)) mLineTax = p->stax;
    txtQty->setText(QStringLiteral("1"));
    // A lot counts as one piece: with a rate of 250 the total becomes 1 x 250 = 250. If mFocusQty
    // is 1 the cursor then waits in the quantity box; with any other value the line is added at
    // once, so scanning lots one after another needs no further key.
    txtTotal->setText(num(read(txtQty->Text()) * read(txtRate->Text())));
    if (mFocusQty == 1) txtQty->setFocus();
    else cmdAdd_Click();
}

void frmPerformaInv::txtIName_LostFocus() {
    // Each step's failure is passed over and the next runs.
    std::optional<documents::ProductRow> p;
    quietly([&] { p = documents::productByName(AccLib::gConn, txtIName->text()); });
    if (p) {
        txtICode->setText(p->iCode);
        mLineTax = p->stax;
        // A line taken back for change keeps its quantity as long as its item name is unchanged.
        // Another name means another item, and the quantity starts again at 1.
        if (txtIName->text() != mEditItemName) txtQty->setText(QStringLiteral("1"));
        quietly([&] {
            // The rate follows the mSaleRate setting and may depend on the batch. The tax code and
            // the rate are optional in the answer, and a missing one leaves the value already in
            // place.
            const documents::Priced priced =
                pf::setItemRate(AccLib::gConn, mSaleRate, txtICode->text(), txtBHNo->currentText());
            if (priced.taxCode) mLineTax = *priced.taxCode;
            if (priced.rate) txtRate->setText(num(*priced.rate));
        });
        quietly([&] {
            // Catches a rate that is still not above zero after the lookup. With 0 in the box and
            // a pRate of 80 the line gets 80; if the code finds no product it gets 0, which the
            // add can refuse as a zero rate.
            if (!(read(txtRate->Text()) > 0)) {
                const auto byCode = documents::productByCode(AccLib::gConn, p->iCode);  // the code is the item's key
                txtRate->setText(num(byCode ? byCode->pRate : 0));
            }
        });
    }
    quietly([this] {
        BatchHelp();
        // The list opens from two batches upward, since a single batch leaves nothing to choose.
        if (lVBatch->count() >= 2) {
            lVBatch->show();
            lVBatch->setFocus();
        }
    });
}

void frmPerformaInv::lVBatch_DblClick() {
    if (lVBatch->count() == 0) return;
    // With no row selected the first one is taken, so the index is not negative when the cells are
    // read.
    const int row = std::max(lVBatch->selectedRow(), 0);
    txtBHNo->setEditText(lVBatch->itemText(row, 0));
    mLineLotNo = lVBatch->itemText(row, 6);
    // Colour comes before size in this list, while the list of lines read in lv1_DblClick has size
    // at 14 and colour at 15. The two sets of column numbers must not be exchanged.
    mLineColour = lVBatch->itemText(row, 7);
    mLineSize = lVBatch->itemText(row, 8);
    mLineMfg = lVBatch->itemText(row, 9);
    mLineExp = lVBatch->itemText(row, 10);
    lVBatch->hide();
    txtQty->setFocus();
}

void frmPerformaInv::cmdAdd_Click() {
    if (!shown_.slot) {
        // New has not been pressed: the lines of a new proforma.
        shown_.slot = pf::slotFor(AccLib::counterName(), false);
    }
    // The boxes go over as typed, along with the lot details that have no box. Checking and
    // arithmetic are left to addLine, which answers with an outcome and a total.
    pf::EntryLine e;
    e.dateText = aVdate->Text();
    e.acName = txtAcName->text();
    e.iCode = txtICode->text();
    e.iName = txtIName->text();
    e.bhNo = txtBHNo->currentText();
    e.qty = txtQty->Text();
    e.free = txtFree->Text();
    e.rate = txtRate->Text();
    e.disc = txtDisc->Text();
    e.tax = mLineTax;
    e.lotNo = mLineLotNo;
    e.sSize = mLineSize, e.colour = mLineColour, e.mfg = mLineMfg, e.exp = mLineExp;
    e.edit = mLineMode == QLatin1String("EDIT");
    e.id = editId_;
    guardedAs(
        [&] {
            // The proforma number is passed when the slot holds a recalled document; a new one is
            // passed without a number, whatever the number box shows.
            const pf::AddResult r =
                pf::addLine(AccLib::gConn, *shown_.slot, e, mNegative, recalled() ? txtbillno->text() : QString());
            txtTotal->setText(r.total);
            using O = pf::AddOutcome;
            // Ties an outcome to its message, its icon and the box that needs correcting.
            // PickBatch is not in the table because it asks for a choice instead of refusing, and
            // is handled further down.
            const Refusals<O> refusals{
                {O::BadDate, msg::invalidDate, vbOKOnly, aVdate},
                {O::NoCustomer, msg::invalidCustomer, vbCritical, txtAcName},
                {O::NoItem, msg::invalidItem, vbCritical, txtICode},
                {O::BadQty, msg::invalidQty, vbCritical, txtQty},
                {O::ShortStock,
                 msg::shortStock + QStringLiteral("\rCurrent Qty :") + num(r.curQty) + QStringLiteral("\rSale Qty    :") +
                     txtQty->Text(),
                 vbCritical, txtQty},
                {O::BadBatch, msg::invalidBatch, vbCritical, txtBHNo},
                {O::ZeroRate, msg::zeroRate, vbCritical, txtRate},
                {O::LineGone, msg::lineGone, vbExclamation},
            };
            if (r.outcome == O::ShortStock) mCurQty = r.curQty;
            // The row that was to be changed no longer exists. Falling back to a new line keeps
            // the typed entry usable: the next Add enters it as an additional line instead of
            // looking for the lost key again.
            if (r.outcome == O::LineGone) {
                mLineMode = QStringLiteral("NEW");
                editId_ = 0;
            }
            if (refusals.show(r.outcome)) return;
            if (r.outcome == O::PickBatch) {
                // Nothing has been stored yet. The entry row stays filled, the chosen batch goes
                // into it through lVBatch_DblClick, and the operator presses Add again.
                BatchHelp();
                lVBatch->show();
                lVBatch->setFocus();
                return;
            }
            // Reached when the line was stored. The pending change ends here and not before the
            // checks, so a refused change remains a change when the operator corrects it and tries
            // again.
            mLineMode = QStringLiteral("NEW");
            editId_ = 0;
            ReadPerformaLines();
            ClearLine();
            txtICode->setFocus();
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

void frmPerformaInv::lv1_DblClick() {
    guardedAs(
        [this] {
            const std::optional<QStringList> cells = returnkit::lv1_DblClick(face_);
            if (!cells) return;
            // A row with fewer cells than expected gives empty texts instead of reading past its
            // end. An empty key cell then converts to 0, the value editId_ has when no line is
            // pending.
            auto at = [&](int i) { return i < cells->size() ? (*cells)[i] : QString(); };
            mLineMode = QStringLiteral("EDIT");
            mEditItemName = at(1);
            oldQty_ = read(at(3));
            mLineTax = at(8);
            mLineLotNo = at(10);
            mLineSize = at(14), mLineColour = at(15), mLineMfg = at(16), mLineExp = at(17);
            editId_ = at(18).toLongLong();
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

void frmPerformaInv::cmdModify_Click() {
    mLineMode = QStringLiteral("EDIT");
    lv1_DblClick();
}

void frmPerformaInv::cmdremove_Click() {
    proformawindow::removeChosen(page_, shown_, [this](const pf::ListedLine& l) {
        // A change pending on the removed line has nothing left to change.
        if (editId_ == l.id.toLongLong()) {
            mLineMode = QStringLiteral("NEW");
            editId_ = 0;
        }
    });
}

void frmPerformaInv::ClearLine() {
    for (QLineEdit* b : std::initializer_list<QLineEdit*>{txtICode, txtIName, txtQty, txtRate, txtFree, txtDisc, txtTotal})
        b->clear();
    // These values have no visible box, yet cmdAdd_Click copies them into the next line. Left in
    // place, they would give a newly typed item the tax, lot and dates of the one before.
    mLineTax.clear();
    mLineSize.clear();
    mLineColour.clear();
    mLineMfg.clear();
    mLineExp.clear();
    mLineLotNo.clear();
}

// ---- Printing and export ----------------------------------------------------------------------

void frmPerformaInv::cmdSavePrint_Click() { print(false); }
void frmPerformaInv::Printf2_Click() { print(true); }

// Saves the list if it holds lines, then prints the number that save returned. toPrinter matters
// to the page report alone, where it chooses the printer over the preview; the two text formats
// open in the viewer either way.
void frmPerformaInv::print(bool toPrinter) {
    if (lv1->count() == 0) {
        // Right after a save the list is empty: the proforma that save stored is printed. With
        // nothing saved since the form showed a document, nothing is.
        if (mPrintBillNo.isEmpty() || cmdNew->text() != QLatin1String("&NEW")) return;
    } else {
        // Only the number this press saves prints: a refused save leaves nothing to print.
        mPrintBillNo.clear();
        cmdNew_Click();
        if (mPrintBillNo.isEmpty()) {
            MsgBox(msg::invalidBillNo, vbCritical, msg::title);
            return;
        }
    }
    const QString number = mPrintBillNo;
    guardedAs(
        [&] {
            const printing::BillConnections bc{AccLib::gConn, AccLib::gMasterConn};
            if (mPrintFormat == QLatin1String("PerForma1") || mPrintFormat == QLatin1String("PerForma2")) {
                if (mPrintFormat == QLatin1String("PerForma1")) modTime::PrintProformaFormat1(bc, number);
                else modTime::PrintProformaFormat2(bc, number);
                frmRpt::ShowFile(AccLib::programFile(QStringLiteral("DEV.txt")));
            } else if (mPrintFormat == QLatin1String("RPTFormat")) {
                // Staging comes first because the report job reads its data from the temporary
                // connection, not from the stored proforma. When the report name is blank the
                // proforma is already saved and staged, and only the printing stops.
                modTime::StageProforma({AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn}, number);
                if (mRptPerforma.trimmed().isEmpty()) {
                    MsgBox(printing::invalidReportNameMessage(), vbCritical, msg::title);
                    return;
                }
                printing::ReportJob job;
                job.report = mRptPerforma;
                job.data = &AccLib::gTempConn;
                job.title = msg::caption;
                job.output = toPrinter ? ReportOutput::Printer : ReportOutput::Preview;
                printing::PrintReport(job);
            }
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d, vbOKOnly, msg::title); });
}

void frmPerformaInv::ExportExcel() {
    AccLib::GridTexts grid;
    auto caption = [this](int col) { return lv1->columnHeader(col); };
    // Headings and data rows list the columns in the same order, which is not the order on the
    // screen: batch, column 2, comes after column 10, and free and discount, columns 4 and 6, are
    // left out. UNIT has no list column and gets the fixed text NOS. A change to one row layout
    // must be made in the other.
    grid.push_back({QStringLiteral("BILLNO"), caption(0), caption(1), caption(3), caption(5), caption(7),
                    QStringLiteral("UNIT"), caption(8), caption(9), caption(10), caption(2), caption(11), caption(12),
                    caption(13)});
    grid.push_back({});
    for (int r = 0; r < lv1->count(); ++r)
        grid.push_back({txtbillno->text(), lv1->itemText(r, 0), lv1->itemText(r, 1), lv1->itemText(r, 3),
                        lv1->itemText(r, 5), lv1->itemText(r, 7), QStringLiteral("NOS"), lv1->itemText(r, 8),
                        lv1->itemText(r, 9), lv1->itemText(r, 10), lv1->itemText(r, 2), lv1->itemText(r, 11),
                        lv1->itemText(r, 12), lv1->itemText(r, 13)});
    const AccLib::ExportedWorkbook w = AccLib::ExportGridToExcel(grid, QStringLiteral("Performa"));
    if (w.notOpened) platform::show(*w.notOpened);
}
