/*
 * Runs the reorder list window: the constructor builds the widgets and ties their events to the
 * methods, and Form_Load fills the lists and sets the first state. Rows reach the grid through
 * showRows, either computed by LoadStockLevels or read back by ReadOrder when the order number
 * changes. From then on the grid itself holds the data: gridRows turns its cells back into
 * ReorderRow values for recalculation and for saving. A save writes the list, prints what was
 * stored, then takes the next number and today's dates.
 */
#include "purchases/frmPurchaseOrder.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/accvalues.h"
#include "core/globals.h"
#include "documents/envelope.h"
#include "masters/lists.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/gridedit.h"
#include "platform/gridlayout.h"
#include "platform/guard.h"
#include "platform/refusals.h"
#include "platform/widgets.h"
#include "admin/frmRpt.h"

using namespace platform;
using purchases::ReorderRefusal;
using purchases::ReorderRow;

namespace {
namespace msg {
const QString caption = QStringLiteral("Purchase Order");
QString savedAs(const QString& number) {
    return QStringLiteral("The number shown was taken at another counter: the order is saved as ") + number;
}
}  // namespace msg

// Headings and widths in twips.
const platform::GridColumn kColumns[] = {{"", 1},           {"ICode", 1200},     {"IName", 4200},  {"Min Qty", 1000}, {"Max Qty", 1000},
                                         {"Cur Qty", 1200}, {"Order Qty", 1200}, {"PRate", 1400}, {"Values", 1400}};
// Indexes into kColumns, so they have to move with it: 0 is the one-twip fixed column, ICode is 1,
// and Order Qty, PRate and Values stand at 6, 7 and 8.
constexpr int kOrderQtyCol = 6, kRateCol = 7, kValuesCol = 8, kCodeCol = 1;

// The order of these texts is the order of the grid columns from 1 on. showRows puts text k into
// column k + 1, so ordQty, the text at 5, lands in column 6, and gridRows reads the columns back
// in the same order.
QStringList cells(const ReorderRow& r) { return {r.icode, r.iname, r.minQty, r.maxQty, r.curQty, r.ordQty, r.rate, r.value}; }

}  // namespace

frmPurchaseOrder::frmPurchaseOrder() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    auto label = [](QWidget* p, const char* text) { return new QLabel(QString::fromLatin1(text), p); };
    auto date = [](QWidget* p) {
        auto* b = new MaskedBox(p);
        b->setMask(QStringLiteral("##/##/####"));
        return b;
    };
    auto combo = [](QWidget* p) {
        auto* c = new QComboBox(p);
        c->setEditable(true);
        // Qt gives an editable combo box a completer of its own; without it the typed text stays
        // exactly as entered.
        c->setCompleter(nullptr);
        return c;
    };
    txtOrderNo = new QLineEdit(this);
    txtVdate = date(this);
    OpMin = new QRadioButton(QStringLiteral("Min Level"), this);
    OpMax = new QRadioButton(QStringLiteral("Max Level"), this);
    OpLastSale = new QRadioButton(QStringLiteral("Last Sale"), this);
    txtLDay = new QLineEdit(this);
    OpCategory = new QRadioButton(QStringLiteral("Category"), this);
    OpCompany = new QRadioButton(QStringLiteral("Company"), this);
    txtCategory = combo(this);
    txtCompany = combo(this);
    cmdShow = new QPushButton(QStringLiteral("&Show"), this);
    cmdPrint = new QPushButton(QStringLiteral("Save"), this);
    MSGRID = new FlexGrid(this);
    Text1 = new QLineEdit(this);
    Frame4 = new QGroupBox(QStringLiteral("Save"), this);
    txtAcNo = new QLineEdit(Frame4);
    txtAcName = combo(Frame4);
    txtDDate = date(Frame4);
    cmdSaveandPrint = new QPushButton(QStringLiteral("Save && Print"), Frame4);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), Frame4);
    // The level and the filter are two separate choices.
    auto* levels = new QButtonGroup(this);
    // Radio buttons under one parent exclude each other by default. Without the two groups,
    // choosing Category would switch off Min Level.
    for (QRadioButton* b : {OpMin, OpMax, OpLastSale}) levels->addButton(b);
    auto* filters = new QButtonGroup(this);
    for (QRadioButton* b : {OpCategory, OpCompany}) filters->addButton(b);

    applyPlaces({
        {label(this, "Order No."), 60, 150, 900, 240}, {txtOrderNo, 1000, 120, 1300, 285},
        {label(this, "Date"), 2450, 150, 500, 240}, {txtVdate, 2950, 120, 1300, 285},
        {OpMin, 4500, 120, 1300, 285}, {OpMax, 5900, 120, 1300, 285}, {OpLastSale, 7300, 120, 1300, 285},
        {txtLDay, 8650, 120, 700, 285},
        {OpCategory, 60, 540, 1200, 285}, {OpCompany, 1350, 540, 1200, 285},
        {txtCategory, 2650, 525, 3000, 315}, {txtCompany, 2650, 525, 3000, 315},
        {cmdShow, 5800, 480, 1300, 400}, {cmdPrint, 7200, 480, 1300, 400},
        {MSGRID, 60, 1020, 13000, 5400},
        {Frame4, 60, 6540, 13000, 1200},
        {label(Frame4, "Supplier Code"), 120, 300, 1300, 240}, {txtAcNo, 120, 600, 1300, 285},
        {label(Frame4, "Supplier Name"), 1550, 300, 2000, 240}, {txtAcName, 1550, 585, 4000, 315},
        {label(Frame4, "Delivery Date"), 5700, 300, 1300, 240}, {txtDDate, 5700, 600, 1300, 285},
        {cmdSaveandPrint, 7200, 540, 1600, 400}, {cmdCancel, 8900, 540, 1300, 400},
    });
    setTwipsSize(13180, 7860);
    // Both filter boxes share one place on the form, so at most one may be visible. They stay
    // hidden until Category or Company is clicked.
    txtCategory->hide();
    txtCompany->hide();
    Frame4->hide();

    editor = new GridCellEditor(MSGRID, Text1, this);
    // Quantity and rate are the two inputs of a row's value; the other columns come from the
    // loaded rows and cannot be typed over.
    editor->setEditable([](int, int col) { return col == kOrderQtyCol || col == kRateCol; });
    editor->setTransform({});  // quantities and rates stand as typed
    editor->setAccept([](const QString& text) { return purchases::readsAsNumber(text); });
    editor->setByRow([] { return true; });
    // A committed cell changes its row's value, so the Values column is worked out again after
    // each commit.
    editor->setOnCommit([this](int, int, const QString&) { RecalcValues(); });
    onKeyDown(MSGRID, [this](int keyCode, int) { MSGRID_KeyDown(keyCode); });
    onChange(txtOrderNo, [this] { ReadOrder(); });
    onClick(cmdShow, [this] { LoadStockLevels(); });
    onClick(OpCategory, [this] { OpCategory_Click(); });
    onClick(OpCompany, [this] { OpCompany_Click(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
    onClick(cmdSaveandPrint, [this] { cmdSaveandPrint_Click(); });
    onLostFocus(txtAcName, [this] { txtAcName_LostFocus(); });
}

void frmPurchaseOrder::Form_Load() {
    guarded([this] {
        platform::fillList(txtCompany, [] { return lists::companyNames(AccLib::gConn); });
        platform::fillList(txtCategory, [] { return lists::categoryNames(AccLib::gConn); });
        platform::fillList(txtAcName, [] { return lists::accountNamesOfType(AccLib::gConn, lists::kSuppliers, lists::Order::AsStored); });
        // Filling an empty combo box makes Qt select its first item. Index -1 undoes that, so no
        // supplier, category or company looks chosen before the user picks one.
        for (QComboBox* c : {txtCompany, txtCategory, txtAcName}) c->setCurrentIndex(-1);
        MSGRID->setRows(2);
        // The columns have to exist before OrderNo sets the number, because a change in that box
        // runs ReadOrder, which writes to the grid.
        GridHeader();
        OrderNo();
        setToday();
        OpMin->setChecked(true);
    });
}

void frmPurchaseOrder::setToday() {
    const QString today = QDate::currentDate().toString(AccLib::gShortDateFormat);
    txtVdate->setText(today);
    txtDDate->setText(today);
}

void frmPurchaseOrder::GridHeader() {
    MSGRID->Clear();
    MSGRID->setCols(int(std::size(kColumns)));
    MSGRID->setFixedRows(1);
    MSGRID->setFixedCols(1);
    for (int c = 0; c < int(std::size(kColumns)); ++c) {
        MSGRID->setColWidth(c, kColumns[c].width);
        MSGRID->setTextMatrix(0, c, kColumns[c].heading);
    }
}

void frmPurchaseOrder::showRows(const std::vector<ReorderRow>& rows) {
    GridHeader();
    if (rows.empty()) return;
    // One row for the heading, one for each line and one blank row at the end. Three lines give
    // five grid rows: 0 is the heading, 1 to 3 hold the lines and 4 is blank.
    MSGRID->setRows(int(rows.size()) + 2);
    for (int k = 1; k <= int(rows.size()); ++k) {
        const QStringList texts = cells(rows[k - 1]);
        for (int c = 0; c < texts.size(); ++c) MSGRID->setTextMatrix(k, c + 1, texts[c]);
    }
}

// Reads each row below the heading, the blank last one included, without skipping any. Entry k
// therefore always belongs to grid row k + 1, which RecalcValues relies on.
std::vector<ReorderRow> frmPurchaseOrder::gridRows() const {
    std::vector<ReorderRow> rows;
    for (int r = 1; r < MSGRID->Rows(); ++r) {
        auto t = [&](int c) { return MSGRID->TextMatrix(r, c); };
        rows.push_back({t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8)});
    }
    return rows;
}

void frmPurchaseOrder::LoadStockLevels() {
    using purchases::ReorderLevel;
    // Min is the fallback when neither Max nor Last Sale is checked. Since the filter buttons
    // exclude each other, at most one of category and company is filled in; with neither checked
    // the filter stays as constructed.
    const ReorderLevel level = OpMax->isChecked()        ? ReorderLevel::Max
                               : OpLastSale->isChecked() ? ReorderLevel::LastSale
                                                         : ReorderLevel::Min;
    purchases::ReorderFilter filter;
    if (OpCategory->isChecked()) filter.category = txtCategory->currentText().trimmed();
    if (OpCompany->isChecked()) filter.company = txtCompany->currentText().trimmed();
    showRows(purchases::loadStockLevels(AccLib::gConn, level, filter));
}

void frmPurchaseOrder::ReadOrder() {
    // The cell editor's box lies over a cell of the old rows, so it is hidden before they are
    // replaced.
    Text1->hide();
    const purchases::StoredReorder stored = purchases::readReorderList(AccLib::gConn, txtOrderNo->text());
    showRows(stored.rows);
    // A number without stored rows leaves an empty grid, while the supplier name and code already
    // on the form are kept.
    if (stored.rows.empty()) return;
    txtAcName->setEditText(stored.acName);
    txtAcNo->setText(stored.acNo);
}

void frmPurchaseOrder::OrderNo() { txtOrderNo->setText(purchases::nextReorderNumber(AccLib::gConn)); }

void frmPurchaseOrder::RecalcValues() {
    std::vector<ReorderRow> rows = gridRows();
    purchases::recalcValues(rows);
    // Writes back the value column alone, so quantities and rates keep the text the user typed.
    // Grid row 1 takes rows[0], row 2 takes rows[1] and so on.
    for (int r = 1; r < MSGRID->Rows(); ++r) MSGRID->setTextMatrix(r, kValuesCol, rows[r - 1].value);
}

void frmPurchaseOrder::move_textbox() { editor->moveTextbox(); }

void frmPurchaseOrder::MSGRID_DblClick() { editor->open(); }

void frmPurchaseOrder::MSGRID_KeyDown(int keyCode) {
    // Blanks the current cell from the item name column onwards. The heading row and the item code
    // are left alone, so a row keeps its identity.
    if (keyCode == vbKeyDelete && MSGRID->Row() >= 1 && MSGRID->Col() > kCodeCol) MSGRID->setText(QString());
}

void frmPurchaseOrder::OpCategory_Click() {
    txtCategory->show();
    txtCompany->hide();
}

void frmPurchaseOrder::OpCompany_Click() {
    txtCompany->show();
    txtCategory->hide();
}

void frmPurchaseOrder::cmdPrint_Click() { Frame4->show(); }

void frmPurchaseOrder::cmdCancel_Click() { Frame4->hide(); }

void frmPurchaseOrder::txtAcName_LostFocus() {
    // A name without a matching account leaves the supplier code as it was.
    if (const auto code = purchases::accountCodeOf(AccLib::gConn, txtAcName->currentText())) txtAcNo->setText(*code);
}

void frmPurchaseOrder::cmdSaveandPrint_Click() {
    purchases::ReorderList list{txtOrderNo->text(), txtAcNo->text(), txtAcName->currentText(), txtVdate->Text(),
                                txtDDate->Text(),   gridRows(),      {}};
    // The number the user sees is copied before the save, to be compared afterwards with the
    // number the save returns.
    const QString shown = list.shownNo;
    // Declared after list and therefore destroyed before it, so the list's token outlives this
    // guard. The guard covers the save and the rest of the method.
    const documents::TokenKept token(saveToken_, list.saveToken);
    const purchases::ReorderSaveOutcome s = purchases::saveReorderList(AccLib::gConn, AccLib::gMasterConn, list);
    auto text = [](ReorderRefusal r) { return purchases::reorderRefusalMessage(r); };
    const Refusals<ReorderRefusal> refusals{
        {ReorderRefusal::NoSupplier, text(ReorderRefusal::NoSupplier), vbCritical, txtAcName},
        {ReorderRefusal::BadOrderDate, text(ReorderRefusal::BadOrderDate), vbCritical, txtVdate},
        {ReorderRefusal::BadDeliveryDate, text(ReorderRefusal::BadDeliveryDate), vbCritical, txtDDate},
        {ReorderRefusal::OrderGone, text(ReorderRefusal::OrderGone), vbCritical, txtOrderNo},
        {ReorderRefusal::NumbersExhausted, text(ReorderRefusal::NumbersExhausted), vbCritical, txtOrderNo},
    };
    // The refusals in the table each name the field to correct. Failed is not among them because
    // its text comes from the save itself and no single field is at fault.
    if (refusals.show(s.refusal)) return;
    if (s.refusal == ReorderRefusal::Failed) {
        if (!s.text.isEmpty()) MsgBox(s.text, vbCritical);
        return;
    }
    // With 12 on the form and 13 returned, the user is told about 13 and the print carries 13. An
    // empty returned number gives no message, and the print falls back to 12.
    if (!s.number.isEmpty() && s.number != shown) MsgBox(msg::savedAs(s.number), vbInformation);
    // The print lists what was stored, under the number it was stored as.
    purchases::writeReorderFile({AccLib::gCompanyName, AccLib::gAdd1, AccLib::gLeftMargin,
                                 s.number.isEmpty() ? shown : s.number, txtVdate->Text(), txtDDate->Text(),
                                 txtAcName->currentText(), s.saved});
    // The text has to be written before the viewer is opened on it.
    frmRpt::ShowFile(AccLib::programFile(QStringLiteral("DEV.txt")));
    activateWindow();
    // Comes after the print, which still needs the supplier and dates of the saved order. Setting
    // the new number also changes the box that ReadOrder listens to.
    OrderNo();
    setToday();
}
