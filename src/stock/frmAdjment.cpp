/*
 * Runs the stock adjustment screen: the user picks an item and batch, enters the counted stock,
 * and the difference becomes a line waiting in the counter's slot. Control follows the focus:
 * leaving the name, batch and quantity boxes fills in others, and leaving the remark parks the
 * line. lv1 shows the waiting lines and LV2 the stored ones; Modify copies a stored adjustment
 * into a second slot, and Yes saves the current slot. mReopened ties this together, since it
 * selects the slot, affects the stock shown and names the adjustment that the save replaces.
 */
#include "stock/frmAdjment.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <memory>

#include "admin/formguard.h"
#include "core/accvalues.h"
#include "core/counter.h"
#include "core/export.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "documents/envelope.h"
#include "documents/lookups.h"
#include "masters/frmProduct.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/gridlayout.h"
#include "platform/guard.h"
#include "platform/refusals.h"
#include "platform/rows.h"
#include "platform/widgets.h"
#include "posting/stock.h"
#include "reports/kit/staging.h"
#include "stock/adjustment.h"
#include "stock/openingstock.h"

using namespace platform;

namespace {
namespace msg {
const QString caption = QStringLiteral("Stock Adjustments");
const QString& title = kAppTitle;
const QString invalidProduct = QStringLiteral("Invalid Product !! ");
const QString invalidBatch = QStringLiteral("Invalid Batch !!");
const QString invalidEntry = QStringLiteral("Invalid Entry !!");
const QString invalidDate = QStringLiteral("Invalid Date !!");
const QString askDeleteLine = QStringLiteral("Do you want to delete this entry ?");
const QString askRemove = QStringLiteral("Do you want to Delete This entry  ?");
const QString removedMeanwhile = QStringLiteral("This adjustment was removed at another counter: nothing was saved.");
}  // namespace msg

// lv1 and LV2: heading and width in twips.
using platform::GridColumn;
// The order is the one in which LoadAdjustmentLines fills the cells, and cmdPrint_Click passes the
// cells on in the same order.
const GridColumn kLineColumns[] = {{"INAME", 4000}, {"ICODE", 1440}, {"Batch", 1440}, {"Cur QTY", 1440}, {"ADJ QTY", 1550},
                                   {"RATE", 1200},  {"TOTAL", 1200}, {"SRNO", 1440},  {"Remark", 3000}};
// Column 0 must stay the adjustment number, since Modify and Remove read it from there.
// LoadAdjustmentBills supplies eleven cells a row in this order, and the export takes the first
// nine, so a column added or moved here affects those too.
const GridColumn kBillColumns[] = {{"SrNo", 950},    {"Date", 1200},    {"INAME", 3500}, {"ICODE", 1000},
                                   {"Batch", 1000},  {"Cur QTY", 1000}, {"ADJ QTY", 1000}, {"RATE", 1200},
                                   {"TOTAL", 1200},  {"SRNO", 1440},    {"REMARK", 4000}};
// The stored lines shown at once in LV2.
constexpr int kBillFirstPage = 400, kBillPage = 2000;  // LV2's pages of stored lines

QString plain(double v) { return AccLib::PlainNumber(v); }
double num(const QWidget* w) { return AccLib::ReadNumber(fieldText(w)); }

}  // namespace

frmAdjment::frmAdjment() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    auto label = [](QWidget* p, const char* text) { return new QLabel(QString::fromLatin1(text), p); };
    auto edit = [](QWidget* p) { return new QLineEdit(p); };
    auto button = [](QWidget* p, const char* text) { return new QPushButton(QString::fromLatin1(text), p); };

    Frame2 = new QFrame(this);
    txtVdate = new MaskedBox(Frame2);
    txtVdate->setMask(QStringLiteral("##/##/####"));
    txtONRate = new QComboBox(Frame2);
    // Form_Load selects by index (1 is PRate) and leaving aBHNo compares the text, so both the
    // order and the wording matter.
    txtONRate->addItems({QStringLiteral("SRate"), QStringLiteral("PRate")});
    txtSrNo = edit(Frame2);
    txtSrNo->setReadOnly(true);  // the number is the program's: drawn at the save
    txtSrNo->setFocusPolicy(Qt::NoFocus);
    aRate = edit(Frame2);
    txtBarcode = edit(Frame2);

    // Qt's default tab order follows creation, so moving these lines can change where a Tab, or an
    // Enter turned into one, goes next.
    PT1 = new QFrame(this);
    aIName = edit(PT1);
    aICode = edit(PT1);
    aICode->hide();
    aBHNo = edit(PT1);
    bcap = label(PT1, "Batch");
    aMax = edit(PT1);
    aMin = edit(PT1);
    txtCqty = edit(PT1);
    txtActQty = edit(PT1);
    txtAdjStk = edit(PT1);
    txtValues = edit(PT1);
    txtRemark = edit(PT1);
    txtTotalValue = edit(this);
    txtTotalValue->setReadOnly(true);

    lv1 = new ListView(this);
    for (const GridColumn& c : kLineColumns) lv1->addColumn(c.heading, c.width);
    LV2 = new ListView(this);
    for (const GridColumn& c : kBillColumns) LV2->addColumn(c.heading, c.width);
    cmdAdd = button(this, "&Add");
    cmdDelete = button(this, "&Delete");
    cmdModify = button(this, "&Modify");
    cmdremove = button(this, "Remove");
    cmdYes = button(this, "&Yes");
    cmdNo = button(this, "&No");
    cmdExport = button(this, "Export");
    cmdPrint = button(this, "&Print");

    // Made after PT1 and lv1 because Qt stacks later siblings on top: the pick lists open over the
    // grid below the entry boxes.
    ListofItem = new ListView(this);
    lVBatch = new ListView(this);

    // Positions count from the parent's corner, so the boxes in Frame2 and PT1 use frame
    // coordinates. The two pick lists belong to the form and add the frame's offset themselves:
    // the top of ListofItem is 920 + 300 + 285 + 50 = 1555, just under aIName.
    applyPlaces({
        {Frame2, 120, 60, 14000, 800},
        {label(Frame2, "Date"), 60, 80, 500, 285}, {txtVdate, 600, 80, 1300, 285},
        {label(Frame2, "Values By"), 2000, 80, 900, 285}, {txtONRate, 2900, 80, 1200, 285},
        {label(Frame2, "Barcode:"), 4300, 80, 800, 285}, {txtBarcode, 5100, 80, 2000, 285},
        {label(Frame2, "Sr.No"), 7300, 80, 600, 285}, {txtSrNo, 7900, 80, 1500, 285},
        {aRate, 9600, 80, 1200, 285},
        {PT1, 120, 920, 14000, 800},
        {label(PT1, "Item Name"), 60, 40, 3200, 240}, {aIName, 60, 300, 3200, 285},
        {bcap, 3300, 40, 1400, 240}, {aBHNo, 3300, 300, 1400, 285}, {aICode, 3300, 300, 1400, 285},
        {label(PT1, "Max"), 4750, 40, 700, 240}, {aMax, 4750, 300, 700, 285},
        {label(PT1, "Min"), 5500, 40, 700, 240}, {aMin, 5500, 300, 700, 285},
        {label(PT1, "C.Qnty"), 6250, 40, 1000, 240}, {txtCqty, 6250, 300, 1000, 285},
        {label(PT1, "Act. Stock"), 7300, 40, 1000, 240}, {txtActQty, 7300, 300, 1000, 285},
        {label(PT1, "Adj"), 8350, 40, 1000, 240}, {txtAdjStk, 8350, 300, 1000, 285},
        {label(PT1, "Value"), 9400, 40, 1200, 240}, {txtValues, 9400, 300, 1200, 285},
        {label(PT1, "Remarks:"), 10650, 40, 3200, 240}, {txtRemark, 10650, 300, 3200, 285},
        {lv1, 120, 1800, 14000, 2600},
        {label(this, "Total Value"), 10800, 4450, 1200, 285}, {txtTotalValue, 12000, 4450, 2100, 285},
        {LV2, 120, 4800, 14000, 2600},
        {cmdAdd, 120, 7500, 1100, 400}, {cmdDelete, 1300, 7500, 1100, 400}, {cmdModify, 2480, 7500, 1100, 400},
        {cmdremove, 3660, 7500, 1100, 400}, {cmdYes, 4840, 7500, 1100, 400}, {cmdNo, 6020, 7500, 1100, 400},
        {cmdExport, 7200, 7500, 1100, 400}, {cmdPrint, 8380, 7500, 1100, 400},
        // The pick lists under their boxes: 50 and 60 twips below.
        {ListofItem, 120 + 60, 920 + 300 + 285 + 50, stock::kProductListWidth, stock::kProductListHeight},
        {lVBatch, 120 + 3300, 920 + 300 + 285 + 60, stock::kBatchListWidth, stock::kBatchListHeight},
    });
    setTwipsSize(14400, 8200);

    // The name: a type-ahead pick list; F10 opens the product master.
    picks_ = {aIName, aICode, ListofItem, aBHNo, lVBatch, aBHNo, txtActQty, stock::kAdjustedItem};
    // picks_ has to be complete by now: it gathers widgets created above, and the later calls that
    // fill and pick use the same set.
    stock::bindPickPair(picks_, [this](bool on) { setKeyPreview(on); }, [] { admin::openWindow<frmProduct>(); });
    EnterToNext(txtBarcode, aIName);

    // Key preview: Enter moves on by a Tab from the quantity boxes; the fields with lists of
    // their own take Enter themselves.
    onGotFocus(aICode, [this] { setKeyPreview(false); });
    onGotFocus(txtActQty, [this] { setKeyPreview(true); });
    SelectAllOnFocus(txtVdate);

    onLostFocus(txtBarcode, [this] {
        if (txtBarcode->text().trimmed().isEmpty()) return;
        // The stock is looked up by aICode and aBHNo, so the barcode has to be resolved first. One
        // that is not taken leaves txtCqty as it was.
        if (!stock::takeBarcode(picks_, AccLib::gConn, txtBarcode->text())) return;
        txtCqty->setText(plain(stock::adjustmentCurrentStock(AccLib::gConn, slot(), aICode->text(), aBHNo->text(), mReopened)));
        hideList(ListofItem);
    });
    // A product column that is NULL leaves its target as it was, so mItemSTax may still hold the
    // code of an earlier product. The stored spelling of the name replaces the typed one.
    onLostFocus(aIName, [this] {
        if (const auto p = stock::productByName(AccLib::gConn, aIName->text())) {
            aICode->setText(p->text(QStringLiteral("Icode")));
            aIName->setText(p->text(QStringLiteral("IName")));
            if (!p->value(QStringLiteral("STax")).isNull()) mItemSTax = p->text(QStringLiteral("STax"));
            if (!p->value(QStringLiteral("MinQty")).isNull()) aMin->setText(p->text(QStringLiteral("MinQty")));
            if (!p->value(QStringLiteral("MaxQty")).isNull()) aMax->setText(p->text(QStringLiteral("MaxQty")));
        }
        LoadBatchPicker();
        setKeyPreview(true);
    });
    onLostFocus(aBHNo, [this] {
        // The batch's stock is recalculated before it is read, because txtCqty starts from it.
        // With 50 in stock and a waiting line of +5, a second line of the batch shows 55. An
        // unknown batch leaves quantity and rate untouched.
        modTime::RecalcBatchStock(aICode->text(), aBHNo->text(), AccLib::gConn);
        const std::optional<QSqlRecord> b = documents::batchRecord(AccLib::gConn, aICode->text(), aBHNo->text());
        if (!b) return;
        txtCqty->setText(plain(stock::adjustmentCurrentStock(AccLib::gConn, slot(), aICode->text(), aBHNo->text(), mReopened)));
        aRate->setText(plain(AccLib::NullToNum(
            b->value(txtONRate->currentText() == QLatin1String("PRate") ? QStringLiteral("PRate") : QStringLiteral("SRate")))));
    });
    onLostFocus(txtActQty, [this] {
        if (!txtActQty->text().trimmed().isEmpty()) CalcAdjustment();
    });
    // Leaving the remark is what parks the line; cmdAdd merely puts the focus on the name to begin
    // one.
    onLostFocus(txtRemark, [this] { SaveAdjustmentLine(); });

    onClick(cmdAdd, [this] { aIName->setFocus(Qt::OtherFocusReason); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    onClick(cmdModify, [this] { cmdModify_Click(); });
    onClick(cmdremove, [this] { cmdremove_Click(); });
    onClick(cmdYes, [this] { cmdYes_Click(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    ExportButton(cmdExport, [this] { ExportToExcel(); }, ExportErrors::Ignore);
    CloseForm(cmdNo, this);
}

// An empty mReopened means the new adjustment's slot. Code that must reach the reopened copy
// whatever the state spells that slot out instead.
parking::Slot frmAdjment::slot() const {
    return {AccLib::counterName(), mReopened.isEmpty() ? stock::kAdjustmentSlot : stock::kReopenedAdjustmentSlot};
}

// The connection is opened first, since later steps read the database. Emptying the reopened slot
// leaves the lines of an unsaved new adjustment in place, and they are shown again.
void frmAdjment::Form_Load() {
    guarded([] { AccLib::gConn.ensureOpen(); });
    move(twips(10), twips(10));
    // A reopened adjustment's working copy does not outlive the screen; new lines wait for "&Yes".
    guarded([this] { parking::emptySlot(AccLib::gConn, {AccLib::counterName(), stock::kReopenedAdjustmentSlot}); });
    guarded([this] { Billno(); });
    txtVdate->setText(QDate::currentDate().toString(AccLib::gShortDateFormat));
    txtONRate->setCurrentIndex(1);
    guarded([this] { INAME_LIST(); });
    guarded([this] { LoadAdjustmentLines(); });
    guarded([this] { LoadAdjustmentBills(); });
}

// Enter is turned into a Tab while key preview is on; with it off this handler leaves the key
// alone.
bool frmAdjment::Form_KeyDown(QKeyEvent* event) { return keyPreview() && EnterSendsTab(event); }

// Returns the screen to a new adjustment. mReopened is cleared first because LoadAdjustmentLines
// asks slot() which lines to show.
void frmAdjment::Billno() {
    mReopened.clear();
    txtSrNo->setText(stock::nextAdjustmentNumber(AccLib::gConn));
    LoadAdjustmentLines();
}

void frmAdjment::INAME_LIST() { stock::fillProducts(picks_); }

void frmAdjment::lVBatch_DblClick() { stock::pickBatch(picks_); }

void frmAdjment::LoadBatchPicker() { stock::fillBatches(picks_); }

void frmAdjment::LoadAdjustmentLines() {
    lv1->clear();
    double total = 0;
    for (const stock::AdjustmentRow& r : stock::slotAdjustmentLines(AccLib::gConn, slot())) {
        platform::ListItem it = lv1->addItem(r.iname, {r.icode, r.bhno, r.curQty, plain(r.adj), plain(r.rate), plain(r.total),
                                                     QString::number(r.srNo), r.remark});
        // The row key travels with the item so that cmdDelete_Click removes this very line,
        // whatever its place in the grid.
        it->setData(0, Qt::UserRole, r.id);
        total += r.total;
    }
    // Lines of 150 and -30.5 show 119.50. An empty grid gives a blank box, which sets it apart
    // from lines that cancel out to 0.00.
    txtTotalValue->setText(lv1->count() ? AccLib::FormatNumber(total, QStringLiteral("#0.00")) : QString());
}

void frmAdjment::LoadAdjustmentBills() {
    txtTotalValue->clear();
    // Every stored line, by number and serial: the first page now, the following ones between
    // events, each read from where the last one ended.
    struct After {
        QString number;
        int srNo = 0;
    };
    // The position is shared because the callback outlives this function and carries on from it at
    // each page. Number and serial together mark the place: a page may end in the middle of an
    // adjustment, and the next starts at its following serial.
    auto after = std::make_shared<After>();
    LV2->fillInBatches(
        [after](int n) {
            platform::ListRows items(11);
            for (const stock::AdjustmentRow& r : stock::storedAdjustmentLines(AccLib::gConn, after->number, after->srNo, n)) {
                items.addRow(QStringList{r.number, r.vdate, r.iname, r.icode, r.bhno, r.curQty, plain(r.adj), plain(r.rate),
                                         plain(r.total), QString::number(r.srNo), r.remark});
                // After the loop these hold the page's last line; a page without lines leaves them
                // alone.
                after->number = r.number;
                after->srNo = r.srNo;
            }
            return items;
        },
        kBillFirstPage, kBillPage);
}

// The value is worked out from the text just put into txtAdjStk, so the two steps keep this order.
// Counting 48 where 50 is shown, at rate 12.5, gives -2 and -25.
void frmAdjment::CalcAdjustment() {
    txtAdjStk->setText(plain(num(txtActQty) - num(txtCqty)));
    txtValues->setText(plain(num(txtAdjStk) * num(aRate)));
}

// Parks what the boxes hold. The adjustment and value boxes are not passed on: addAdjustmentLine
// returns its own figures, which then go into the boxes. A refusal returns with the entry still in
// place for correction.
void frmAdjment::SaveAdjustmentLine() {
    if (!txtActQty->text().trimmed().isEmpty()) CalcAdjustment();
    stock::AdjustmentEntry e;
    e.iname = aIName->text();
    e.icode = aICode->text();
    e.bhno = aBHNo->text();
    e.curQty = txtCqty->text();
    e.actQty = txtActQty->text();
    e.rate = num(aRate);
    e.remark = txtRemark->text();
    e.vdate = txtVdate->Text();
    e.stax = mItemSTax;
    const stock::AdjustmentLineOutcome o = stock::addAdjustmentLine(AccLib::gConn, slot(), e);
    const Refusals<stock::AdjustmentCheck> refusals{
        {stock::AdjustmentCheck::Product, msg::invalidProduct, vbCritical, aIName},
        {stock::AdjustmentCheck::Batch, msg::invalidBatch, vbCritical, aBHNo},
        {stock::AdjustmentCheck::Entry, msg::invalidEntry, vbCritical, txtActQty},
        {stock::AdjustmentCheck::Date, msg::invalidDate, vbCritical, txtVdate},
    };
    if (refusals.show(o.check)) return;
    txtAdjStk->setText(plain(o.adj));
    txtValues->setText(plain(o.value));
    // txtCqty and aRate are not cleared; leaving aBHNo with a known batch writes both anew.
    ClearEntryFields({aIName, aICode, aBHNo, txtActQty, aMin, aMax, txtAdjStk, txtValues, txtRemark});
    LoadAdjustmentLines();
    setKeyPreview(false);
    hideList(ListofItem);
    aIName->setFocus(Qt::OtherFocusReason);
}

// Takes the line out of the slot by its key. When a stored adjustment is open for change, its
// stored line stays until the save.
void frmAdjment::cmdDelete_Click() {
    if (MsgBox(msg::askDeleteLine, vbCritical | vbYesNo, msg::title) != vbYes) return;
    platform::ListItem it = lv1->selectedItem();
    if (!it) return;
    parking::removeLine(AccLib::gConn, slot(), parking::byId(it->data(0, Qt::UserRole).toLongLong()));
    LoadAdjustmentLines();
}

void frmAdjment::cmdModify_Click() {
    const int row = LV2->selectedRow();
    if (LV2->count() == 0 || row < 0) return;
    const QString number = LV2->itemText(row, 0);
    // Choosing the adjustment that is already open keeps its working copy, with the changes made
    // in it, instead of copying the stored lines again.
    if (number == mReopened) return;
    // The slot is named outright because slot() still follows the old mReopened. That member
    // changes after the copy, so an exception here leaves the screen on the adjustment it was
    // showing.
    stock::reopenAdjustment(AccLib::gConn, {AccLib::counterName(), stock::kReopenedAdjustmentSlot}, number);
    mReopened = number;
    // A token left by an unanswered save belongs to another adjustment and must not go along with
    // this one.
    mSaveToken.clear();
    txtSrNo->setText(number);
    LoadAdjustmentLines();
}

void frmAdjment::cmdYes_Click() {
    stock::AdjustmentDocument d{slot(), mReopened, {}};
    // The document is local, so its token has to be tied to the member to last from one attempt to
    // the next. Declared after `d`, this object is destroyed first, while d.saveToken still
    // exists.
    const documents::TokenKept token(mSaveToken, d.saveToken);
    const stock::AdjustmentSave s = stock::saveAdjustment(AccLib::gConn, d);
    if (s.result == stock::AdjustmentSave::Result::Removed) MsgBox(msg::removedMeanwhile, vbCritical, msg::title);
    // Nothing was written, so the working copy is of no more use and is thrown away here.
    if (s.result == stock::AdjustmentSave::Result::Removed)
        parking::emptySlot(AccLib::gConn, {AccLib::counterName(), stock::kReopenedAdjustmentSlot});
    // Whatever the result, the screen goes on to a new adjustment and reads the stored lines
    // again. An exception from the save skips this and leaves mReopened as it was.
    Billno();
    LoadAdjustmentBills();
}

void frmAdjment::cmdremove_Click() {
    if (LV2->count() == 0) return;
    if (MsgBox(msg::askRemove, vbCritical | vbYesNo, msg::title) == vbYes) {
        const int row = std::max(LV2->selectedRow(), 0);
        const QString number = LV2->itemText(row, 0);
        // A row stands for one line, but its number removes the whole adjustment and moves the
        // stock back. If another counter removed it first, nothing is deleted and the reload below
        // shows it gone.
        stock::removeAdjustment(AccLib::gConn, number);
        // The working copy would otherwise remain for an adjustment that no longer exists.
        if (number == mReopened)
            parking::emptySlot(AccLib::gConn, {AccLib::counterName(), stock::kReopenedAdjustmentSlot});
    }
    Billno();
    LoadAdjustmentBills();
}

// Prints the lines waiting in lv1, not the stored ones, so a new adjustment carries the
// provisional number from txtSrNo. `extra` goes by position: the date, then the number.
void frmAdjment::cmdPrint_Click() {
    reports::TempRepInput in;
    for (int r = 0; r < lv1->count(); ++r) {
        QStringList cells;
        for (int c = 0; c < lv1->columnCount(); ++c) cells << lv1->itemText(r, c);
        in.grid.push_back(cells);
    }
    in.extra = {txtVdate->Text(), txtSrNo->text()};
    reports::printStaged(reports::tempRepMember("frmAdjment"), in);
}

// Exports the stored lines of LV2 without their last two columns, SRNO and REMARK.
void frmAdjment::ExportToExcel() {
    // Row 1 the first nine captions, row 2 empty, the lines from row 3.
    AccLib::GridTexts grid;
    QStringList captions;
    for (int c = 0; c < 9; ++c) captions << LV2->columnHeader(c);
    grid.push_back(captions);
    grid.push_back({});
    // LV2 fills page by page between events, so the remaining pages are brought in before
    // counting. Without this, an export soon after opening could stop at the first 400 lines.
    LV2->finishFilling();
    for (int r = 0; r < LV2->count(); ++r) {
        QStringList cells;
        for (int c = 0; c < 9; ++c) cells << LV2->itemText(r, c);
        grid.push_back(cells);
    }
    const AccLib::ExportedWorkbook w = AccLib::ExportGridToExcel(grid, QStringLiteral("StockAdjustments"));
    if (w.notOpened) platform::show(*w.notOpened);
}
