/*
 * Holds what the purchase windows share: the entry row, its detail and size frames, the pick
 * lists, and the steps that bring a line from the boxes to the point where it can be added. The
 * widgets are the state: lookups fill the boxes, lineEntry and checkLine read them back, and
 * takeBack refills them from a listed line. The functions in screen take their connection or
 * widgets as arguments, while the class's methods read through AccLib::gConn. Both frames must be
 * built before bindEntryRow, bindSizeGrid or CompanyHelp runs, because these use the boxes that
 * buildDetailFrame and buildSizeFrame create.
 */
#include "purchases/purchasescreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableWidgetItem>

#include "admin/formguard.h"
#include "admin/parameters.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "documents/lookups.h"
#include "documents/window/docwindow.h"
#include "masters/frmAccount.h"
#include "masters/frmProduct.h"
#include "masters/frmSSize.h"
#include "masters/lists.h"
#include "masters/makers.h"
#include "platform/dialogs.h"
#include "platform/gridedit.h"
#include "platform/guard.h"
#include "platform/listfill.h"
#include "platform/rows.h"
#include "purchases/entrytexts.h"
#include "purchases/lines.h"
#include "purchases/lookups.h"
#include "purchases/totals.h"

namespace purchases {

namespace {

// A single row's columns by name, as the screens show them (NULL as empty text or 0).
QString textOf(const QSqlRecord& r, const char* column) { return AccLib::NullToStr(r.value(QLatin1String(column))); }
double numberOf(const QSqlRecord& r, const char* column) { return AccLib::NullToNum(r.value(QLatin1String(column))); }
// Lets a caller tell a column without a value from a stored 0 or empty text, which textOf and
// numberOf show alike.
bool nullIn(const QSqlRecord& r, const char* column) { return r.value(QLatin1String(column)).isNull(); }

}  // namespace

namespace screen {

// Without a PMETER row the result keeps its declared defaults and found stays false, so a caller
// can tell "no settings" from settings that are all 0. The numbers are read as text first and then
// turned into numbers by ReadNumber.
PurchaseParameters readPurchaseParameters(platform::Connection& master) {
    PurchaseParameters out;
    const std::optional<QSqlRecord> stored = admin::readPmeter(master);
    if (!stored) return out;
    out.found = true;
    const platform::Row p = platform::Row::from(*stored);
    auto text = [&p](const char* k) { return p.text(QString::fromLatin1(k)); };
    auto number = [&p](const char* k) { return AccLib::ReadNumber(p.text(QString::fromLatin1(k))); };
    out.barcode = number("Barcode");
    out.changePurRate = number("ChangePurRate");
    out.allowModify = int(number("AllowModify"));
    out.barCodeFormat = text("BarCodeformat");
    out.printerPort = text("PrinterPort");
    out.barLebal = text("BarLebal");
    out.rptBarcode = text("RPTBARCODE");
    out.purBillFormat = text("PurBillFormat");
    out.rptPur = text("RPTPur");
    out.sRate = number("SRate");
    out.capColour = text("CAP_COLOUR");
    out.capSSize = text("CAP_SSIZE");
    out.barGen = text("BARGEN");
    // A NULL here keeps the default declared in PurchaseParameters instead of turning into 0, so
    // an unset value and a stored 0 stay different.
    if (!p.value(QStringLiteral("Negative")).isNull()) out.negative = number("Negative");
    return out;
}

namespace {
// NULL shows as an empty cell and a stored 0 as "0.00"; 12.5 shows as "12.50".
QString fmt2(const QVariant& v) { return v.isNull() ? QString() : QString::number(AccLib::NullToNum(v), 'f', 2); }
}  // namespace

// Ties the item name box to its pick list. The refill is connected before TypeAheadFilter, and
// that order matters: the type-ahead has to search the names just read, not those of the previous
// text. The next widget and the Esc action come from the window, since the name box sits in a
// different place in each focus chain.
void bindItemNameBox(QLineEdit* name, platform::PickList* list, QWidget* next, const platform::EscAction& esc) {
    using namespace platform;
    // The list holds the names that begin with the typed text (a row-limited read of the name
    // index), refilled before the type-ahead places it; an exact name leaves it as it is.
    onChange(name, [name, list] {
        const QString t = name->text();
        // An emptied box does not refill the list here; the Enter handler below does that. An
        // exact product name also stops here, so the list stays in place when a picked name lands
        // in the box.
        if (t.isEmpty() || documents::productByName(AccLib::gConn, t)) return;
        list->clear();
        list->addItems(itemNamesBeginning(AccLib::gConn, t));
    });
    // Enter in an empty box loads the names that begin with the empty text, so the user can browse
    // without typing a letter. Enter with text in the box does nothing here.
    onKeyDown(name, [name, list](int key, int) {
        if (key != vbKeyReturn || !name->text().isEmpty()) return;
        list->clear();
        list->addItems(itemNamesBeginning(AccLib::gConn, QString()));
    });
    TypeAheadFilter(AccLib::gConn, name, list, {QStringLiteral("PRODUCT"), QStringLiteral("IName")});
    PickFromList(list, name);
    ListKeyDown(list, name);
    ListOnDownKey(name, list, next, DownKeys{{}, esc, [] { admin::openWindow<frmProduct>(); }, false, false, true});
}

// Copies a known batch's details into the boxes, replacing what was typed. When the item has no
// such batch the boxes stay untouched, so the details typed for a new batch survive leaving the
// number box. The brand and fit boxes may be null, and are then skipped; the others must exist.
void showBatchDetails(platform::Connection& c, const QString& icode, const QString& bhno, const DetailBoxes& boxes) {
    const std::optional<QSqlRecord> batch = documents::batchRecord(c, icode, bhno);
    if (!batch) return;
    const QSqlRecord& b = *batch;
    boxes.size->setText(textOf(b, "SSize"));
    boxes.colour->setText(textOf(b, "Colour"));
    if (boxes.brand) boxes.brand->setEditText(textOf(b, "COMPANY"));
    if (boxes.fit) boxes.fit->setText(textOf(b, "FIT"));
    boxes.mrp->setText(plainNumber(numberOf(b, "Mrp")));
    boxes.mfg->setText(textOf(b, "MFG"));
    boxes.exp->setText(textOf(b, "EXP"));
}

namespace {

// lv1's columns: heading, width (twips; 0 the list's own), the line's column and how its cell
// shows it. The size and colour headings are the shop's (CAP_SSIZE, CAP_COLOUR).
enum class Cell { Text, TwoDecimals, Number };
// A null heading marks a column whose caption comes from the shop's settings; fillLineList tells
// the two apart by the column name.
struct ListColumn {
    const char* heading;
    int width;
    const char* column;
    Cell cell;
};
// The order of these entries is a contract with PurchaseScreen::takeBack, which reads the cells by
// number: 9 is SRNO, 10 BhNo, 12 SSize, 17 LotDisc, 18 STYLE. A column inserted in the middle
// shifts every later number there, so add new ones at the end or change both together.
constexpr ListColumn kLineList[] = {
    {"CODE", 1000, "ICode", Cell::Text},        {"NAME", 3000, "IName", Cell::Text},
    {"QTY", 1000, "Qnty", Cell::TwoDecimals},   {"RATE", 1000, "Rate", Cell::TwoDecimals},
    {"TOTAL", 1000, "Total", Cell::TwoDecimals}, {"DISC%", 1000, "Disc", Cell::TwoDecimals},
    {"NTOTAL", 1200, "NetSAmt", Cell::TwoDecimals}, {"TAX", 800, "Tax", Cell::Text},
    {"FREE", 800, "Free", Cell::Number},        {"SRNO", 0, "SRNO", Cell::Number},
    {"BHNO", 0, "BhNo", Cell::Text},            {"LOTNO", 0, "LotNo", Cell::Text},
    {nullptr, 0, "SSize", Cell::Text},          {nullptr, 0, "Colour", Cell::Text},
    {"MRP", 0, "Mrp", Cell::TwoDecimals},       {"EXP", 0, "Exp", Cell::Text},
    {"MFG", 0, "Mfg", Cell::Text},              {"DISC RS", 0, "LotDisc", Cell::Number},
    {"Style", 0, "STYLE", Cell::Text},          {"Brand/Company", 0, "COMPANY", Cell::Text},
    {"Fit Type", 0, "FIT", Cell::Text},
};

// Text and Number turn NULL into empty text or 0, while TwoDecimals leaves a NULL cell empty
// through fmt2. The return after the switch is there for a value outside the enumerators.
QString cellText(const QVariant& v, Cell cell) {
    switch (cell) {
    case Cell::Text: return AccLib::NullToStr(v);
    case Cell::TwoDecimals: return fmt2(v);
    case Cell::Number: return plainNumber(AccLib::NullToNum(v));
    }
    return {};
}

}  // namespace

// Rebuilds the list of waiting lines from the counter's slot, limited to one kind and with the
// newest first. Without a bill number the slot is not read: the list gets its headings and stays
// empty.
void fillLineList(platform::Connection& c, platform::ListView* lv1, QLabel* totalQty, const parking::Slot& slot,
                  const QString& kind, bool hasNumber, const QString& capSSize, const QString& capColour) {
    totalQty->clear();
    lv1->clear();
    QStringList headings;
    for (const ListColumn& l : kLineList) {
        if (l.heading) headings << QString::fromLatin1(l.heading);
        else headings << (qstrcmp(l.column, "SSize") == 0 ? capSSize : capColour);
    }
    lv1->setColumns(headings);
    // Width 0 in the table means no call at all, which leaves the list's own width for that
    // column.
    for (int i = 0; i < int(std::size(kLineList)); ++i)
        if (kLineList[i].width) lv1->setColumnWidth(i, platform::twips(kLineList[i].width));
    double qty = 0;
    if (hasNumber) {
        // Each column's place in the read, found once from its name; the rows go into the list in
        // one step.
        const platform::ColumnPositions at(kListColumns);
        std::vector<size_t> positions;
        // Every column named in kLineList must also be in kListColumns, because its position there
        // is used directly as an index into each row read below.
        for (const ListColumn& l : kLineList) positions.push_back(size_t(at[l.column]));
        const size_t qnty = size_t(at["Qnty"]), free = size_t(at["Free"]);
        platform::ListRows items(lv1->columnCount());
        for (const std::vector<QVariant>& r : parking::lines(c, slot, {kind}, kListColumns, parking::Order::NewestFirst)) {
            QStringList cells;
            for (size_t i = 0; i < positions.size(); ++i) cells << cellText(r[positions[i]], kLineList[i].cell);
            items.addRow(cells);
            // Free goods count towards the total. Two lines of 10 + 2 free and 5 + 0 free give 17.
            qty += AccLib::NullToNum(r[qnty]) + AccLib::NullToNum(r[free]);
        }
        lv1->setRows(std::move(items));  // the first row current, as the lists show it
    }
    // An empty list shows the label without a figure rather than a 0.
    totalQty->setText(QStringLiteral("Total Qty: ") + (lv1->count() ? plainNumber(qty) : QString()));
}

// Lists the item's batches in bill order. The first cell is the batch number and the cell numbers
// after it follow kColumns, which PurchaseScreen::batchIntoRow relies on: 1 is MRP, 3 NRATE, 4
// SRATE, 5 the size, 6 the colour, 7 EXP and 8 MFG.
void fillBatchList(platform::Connection& c, platform::ListView* lVBatch, const QString& iCode) {
    lVBatch->clear();
    // The list's headings beside the batch's columns they show.
    static const std::pair<const char*, const char*> kColumns[] = {
        {"BHNO", "Bhno"},    {"MRP", "Mrp"},     {"PRATE", "PRate"}, {"NRATE", "NRate"},        {"SRATE", "SRate"},
        {"SSZIE", "SSize"},  {"COLOUR", "Colour"}, {"EXP", "EXP"},   {"MFG", "MFG"},            {"LOTNO", "LotNo"},
        {"Style", "STYLE"},  {"Brand/Company", "COMPANY"},             {"Fit Type", "FIT"},
    };
    QStringList headings;
    for (const auto& [heading, column] : kColumns) headings << QString::fromLatin1(heading);
    lVBatch->setColumns(headings);
    lVBatch->setColumnWidth(0, platform::twips(3000));
    // The 13 is the number of entries in kColumns; a column added there needs this bound raised to
    // get its width.
    for (int col = 1; col < 13; ++col) lVBatch->setColumnWidth(col, platform::twips(1200));
    QStringList columns;
    for (const auto& [heading, column] : kColumns) columns << QString::fromLatin1(column);
    const auto rows = documents::stockBatchRecords(c, iCode, columns, documents::BatchOrder::ByBill);
    // The headings are already set, so an item without batches shows an empty list with captions.
    // The return is also needed for the next line, which takes the column positions from the first
    // record.
    if (rows.empty()) return;
    const platform::ColumnPositions at(rows.front());
    std::vector<int> positions;
    for (const auto& [heading, column] : kColumns) positions.push_back(at[column]);
    for (const QSqlRecord& r : rows) {
        QStringList cells;
        // Starts at 1 because the batch number, position 0, goes in as the row's own text in the
        // addItem call.
        for (size_t i = 1; i < positions.size(); ++i) cells << AccLib::NullToStr(r.value(positions[i]));
        lVBatch->addItem(AccLib::NullToStr(r.value(positions[0])), cells);
    }
}

// Empties the size grid and lays it out again with one row for each size read by gridSizes. Column
// 0 is a hidden row number; 1 is the size, 2 the quantity, 3 the MRP, 4 the purchase rate, 5 the
// sale rate and 6 the total. sizeRows, copySetValue and the grid editor use the same numbers.
// Anything typed in the grid before is lost.
void buildSizeGrid(platform::Connection& c, platform::FlexGrid* grid) {
    grid->Clear();
    grid->setCols(7);
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setColWidth(0, 0);
    grid->setColumnHidden(0, true);
    for (int col = 1; col <= 6; ++col) grid->setColWidth(col, 1100);
    const QStringList sizes = gridSizes(c);
    grid->setRows(1 + int(sizes.size()));
    const char* captions[] = {"Size", "Qty", "MRP", "Pur Rate", "Sale Rate", "Total"};
    for (int col = 1; col <= 6; ++col) grid->setTextMatrix(0, col, QString::fromLatin1(captions[col - 1]));
    for (int r = 1; r <= int(sizes.size()); ++r) {
        grid->setTextMatrix(r, 0, QString::number(r));
        grid->setTextMatrix(r, 1, sizes[r - 1]);
        if (QTableWidgetItem* it = grid->item(r, 1)) it->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // With no sizes there is only the heading row, and no cell to stand on. Otherwise the cursor
    // starts in the first size's quantity.
    if (grid->Rows() > 1) {
        grid->setRow(1);
        grid->setCol(2);
    }
}

// Takes every row under the heading, also those without a quantity, so that entry i always belongs
// to grid row i + 1. SizeGridTotals and acceptSizeGrid write back by that rule, so rows must not
// be filtered out here.
std::vector<SizeRow> sizeRows(const platform::FlexGrid* g) {
    std::vector<SizeRow> rows;
    for (int r = 1; r < g->Rows(); ++r)
        rows.push_back({g->TextMatrix(r, 1), g->TextMatrix(r, 2), g->TextMatrix(r, 3), g->TextMatrix(r, 4),
                        g->TextMatrix(r, 5), g->TextMatrix(r, 6)});
    return rows;
}

}  // namespace screen

PurchaseScreen::PurchaseScreen(const char* name) : Form(QString::fromLatin1(name)) {}

void PurchaseScreen::TaxHelp() {
    platform::fillList(txtTax, [] { return lists::taxCodes(AccLib::gConn, lists::kPurchaseTax); });
}

void PurchaseScreen::SupplierHelp() {
    platform::fillList(ListofSupp, [] { return lists::accountNamesOfType(AccLib::gConn, lists::kSuppliers); });
}

// Fills the brand boxes of both frames from the same names, since acceptSizeGrid copies the size
// frame's brand into the line's.
void PurchaseScreen::CompanyHelp() {
    for (QComboBox* brand : {txtBrand, txtTempBrand})
        platform::fillList(brand, [] { return lists::companyNames(AccLib::gConn); });
}

// Takes a snapshot of the boxes without checking or reading anything else. The defaults that
// checkLine puts in, such as "NILL" for an empty size, are in it only when checkLine ran first.
LineEntry PurchaseScreen::lineEntry() const {
    auto num = [](const QWidget* w) { return AccLib::ReadNumber(platform::fieldText(w)); };
    LineEntry l;
    l.icode = txtICode->text();
    l.iname = txtIName->text();
    l.barcode = txtBarcode->text();
    l.bhno = txtBHNo->text();
    l.tax = txtTax->currentText();
    l.size = txtSize->text();
    l.colour = txtColour->text();
    l.style = txtBatchStyle->text();
    l.brand = txtBrand->currentText();
    l.fit = txtFit->text();
    l.mfg = txtMfgDate->Text();
    l.exp = txtExPdate->Text();
    l.qty = num(txtQty);
    l.free = num(txtFree);
    l.rate = num(txtRate);
    l.disc = num(txtDisc);
    l.total = num(txtTotal);
    l.srate = num(txtSRate);
    l.mrp = num(txtMRP);
    l.nrate = num(txtNRate);
    l.lotDisc = num(txtLotDisc);
    return l;
}

// Works out the line's figures from the boxes and writes them back. All input is read before the
// first box is written, so the order of the writes cannot affect the result. The markup comes from
// the caller.
void PurchaseScreen::showLineMargin(double markup) {
    const LineEntry l = lineEntry();
    MarginInput in;
    in.qty = l.qty;
    in.free = l.free;
    in.rate = l.rate;
    in.disc = l.disc;
    in.srate = l.srate;
    in.markup = markup;
    in.lineMrp = l.mrp;
    in.taxCode = l.tax;
    in.icode = l.icode;
    in.bhno = l.bhno;
    const LineMargin m = computeLineMargin(AccLib::gConn, in);
    // When nothing could be computed the boxes keep their last figures. The sale rate and the
    // percentage are likewise replaced only when the result brings one, so a typed sale rate
    // stands otherwise.
    if (!m.computed) return;
    txtTotal->setText(plainNumber(m.total));
    if (m.srate) txtSRate->setText(plainNumber(*m.srate));
    txtNRate->setText(plainNumber(m.nrate));
    txtMargin->setText(m.marginText);
    if (m.percentText) Margin->setText(*m.percentText);
}

// Adds up the lines waiting in the slot, not the rows shown in lv1, so it is right even before the
// list is refilled. An empty number box counts as a bill without lines and the slot is not read.
void PurchaseScreen::showTotals(const documents::PurchaseTotalsOptions& o) {
    const std::vector<documents::PurchaseTotalsLine> lines =
        txtSrNo->text().isEmpty() ? std::vector<documents::PurchaseTotalsLine>{}
                                     : documents::purchaseSlotLines(AccLib::gConn, slot());
    const documents::PurchaseTotals t = documents::computePurchaseTotals(lines, o);
    // Without lines the amount is blank rather than 0, and the included discount below is blank
    // whenever it is 0. The other three boxes always get a figure.
    txtSAmt->setText(t.hasLines ? plainNumber(t.sAmt) : QString());
    txtTaxAmt->setText(plainNumber(t.taxAmt));
    txtDiscAmt->setText(plainNumber(t.discAmt));
    txtINCDiscount->setText(t.incDiscount != 0 ? plainNumber(t.incDiscount) : QString());
    txtBamt->setText(plainNumber(t.bamt));
}

// Puts the selected line back into the entry boxes and returns its serial number, by which the
// caller can find the line again; nothing comes back when no row is selected. The cell numbers are
// the positions in kLineList. The slot is not changed here: the line still waits there.
std::optional<qint64> PurchaseScreen::takeBack() {
    if (lv1->count() == 0 || lv1->selectedRow() < 0) return std::nullopt;
    const int r = lv1->selectedRow();
    auto cell = [this, r](int c) { return lv1->itemText(r, c); };
    txtICode->setText(cell(0));
    txtIName->setText(cell(1));
    // Remembers the name so that leaving the name box does not overwrite the line: nameLeft skips
    // the item's brand, barcode, tax code and purchase rate while the name is still this one.
    mEditItemName = cell(1);
    txtQty->setText(cell(2));
    txtFree->setText(cell(8));
    txtRate->setText(cell(3));
    txtTotal->setText(cell(4));
    txtDisc->setText(cell(5));
    txtTax->setEditText(cell(7));
    txtBHNo->setText(cell(10));
    txtSize->setText(cell(12));
    txtColour->setText(cell(13));
    txtMRP->setText(cell(14));
    // Blank dates are not copied, so the two date boxes keep what they show when the line has
    // none.
    if (!cell(15).trimmed().isEmpty()) txtExPdate->setText(cell(15));
    if (!cell(16).trimmed().isEmpty()) txtMfgDate->setText(cell(16));
    txtLotDisc->setText(cell(17));
    txtBatchStyle->setText(cell(18));
    // The multiple size tick has to go, or Enter in the quantity box would open the size frame for
    // a line that is a single size.
    Check1->setChecked(false);
    return qint64(AccLib::ReadNumber(cell(9)));
}

// Takes a row of the batch list into the boxes by the column order of fillBatchList. The purchase
// rate in column 2 is passed over, so the rate typed for this bill stays.
void PurchaseScreen::batchIntoRow(int r) {
    auto cell = [this, r](int c) { return lVBatch->itemText(r, c); };
    txtMRP->setText(cell(1));
    txtNRate->setText(cell(3));
    txtSRate->setText(cell(4));
    txtSize->setText(cell(5));
    txtColour->setText(cell(6));
    txtExPdate->setText(cell(7));
    txtMfgDate->setText(cell(8));
}

void PurchaseScreen::txtAcName_LostFocus() {
    if (const std::optional<QString> no = makers::accountNoByName(AccLib::gConn, txtAcName->text())) txtAcNo->setText(*no);
}

// Fills the row from the typed item code and returns the item's STax for the window to use. An
// empty code returns nothing and leaves the focus alone; an unknown one moves to the name box, so
// the item can be looked for by name.
std::optional<QString> PurchaseScreen::codeLeft() {
    if (txtICode->text().isEmpty()) return std::nullopt;
    const std::optional<QSqlRecord> item = itemOfCode(AccLib::gConn, txtICode->text());
    if (!item) {
        docwindow::focus(txtIName);
        return std::nullopt;
    }
    const QSqlRecord& p = *item;
    txtIName->setText(textOf(p, "IName"));
    if (!nullIn(p, "PTax")) txtTax->setEditText(textOf(p, "PTax"));
    // The item's sale rate fills both the sale rate and the MRP, replacing what was there: an item
    // at 250 puts 250 in both. An item without a sale rate leaves both boxes as they are.
    if (!nullIn(p, "SRate")) {
        txtSRate->setText(plainNumber(numberOf(p, "SRate")));
        txtMRP->setText(plainNumber(numberOf(p, "SRate")));
    }
    if (!nullIn(p, "LotNo")) txtBarcode->setText(textOf(p, "LotNo"));
    docwindow::focus(txtQty);
    return textOf(p, "STax");
}

// Fills the row from the item name. The code, the sale rate and the returned STax follow the name
// each time; the rest depends on whether the name is that of the line taken back. An empty or
// unknown name returns nothing and leaves the item boxes as they are.
std::optional<QString> PurchaseScreen::nameLeft(const QString& counter) {
    std::optional<QString> stax;
    if (!txtIName->text().isEmpty()) {
        if (const std::optional<QSqlRecord> item = itemOfName(AccLib::gConn, txtIName->text())) {
            const QSqlRecord& p = *item;
            txtICode->setText(textOf(p, "Icode"));
            stax = textOf(p, "STax");
            const QString srate = plainNumber(numberOf(p, "SRate"));
            txtSRate->setText(srate);
            // Unlike codeLeft, an MRP above 0 is kept, since the user or a taken-back line may
            // have set it.
            if (AccLib::ReadNumber(txtMRP->Text()) <= 0) txtMRP->setText(srate);
            // True for a newly chosen item. For the line taken back these boxes already hold the
            // line's own values, and the item's would overwrite them.
            if (txtIName->text() != mEditItemName) {
                txtBrand->setEditText(textOf(p, "Company"));
                txtTempBrand->setEditText(textOf(p, "Company"));
                txtBarcode->setText(textOf(p, "LotNo"));
                txtTax->setEditText(textOf(p, "PTax"));
                // The rate comes from the last purchase when there is one, else the box is
                // cleared. If the box then holds nothing above 0, the item's PRate takes its
                // place: a last rate of 0 with a PRate of 180 gives 180.
                const QVariant last = lastPurchaseRate(AccLib::gConn, counter, txtICode->text());
                txtRate->setText(last.isValid() ? plainNumber(last.toDouble()) : QString());
                if (AccLib::ReadNumber(txtRate->Text()) <= 0) txtRate->setText(plainNumber(numberOf(p, "PRate")));
            }
        }
    }
    // Done whatever was found, so the size frame always opens with the same purchase rate as the
    // row.
    txttempPrate->setText(txtRate->Text());
    return stax;
}

// Fills the row from the barcode and returns the item's STax. The sale rate and MRP are replaced
// without a check for earlier values, and the purchase rate is not touched. An unknown barcode
// moves to the code box and returns nothing.
std::optional<QString> PurchaseScreen::itemBarcodeLeft() {
    const std::optional<QSqlRecord> item = itemOfBarcode(AccLib::gConn, txtBarcode->text());
    if (!item) {
        docwindow::focus(txtICode);
        return std::nullopt;
    }
    const QSqlRecord& p = *item;
    txtIName->setText(textOf(p, "IName"));
    txtICode->setText(textOf(p, "Icode"));
    txtBrand->setEditText(textOf(p, "Company"));
    txtTempBrand->setEditText(textOf(p, "Company"));
    txtTax->setEditText(textOf(p, "PTax"));
    txtSRate->setText(plainNumber(numberOf(p, "SRate")));
    txtMRP->setText(plainNumber(numberOf(p, "SRate")));
    docwindow::focus(txtQty);
    return textOf(p, "STax");
}

// Serves both the style box and the batch box. The lookup uses txtBHNo in both cases; the
// difference is that brand and fit are refreshed only when coming from the style box, and null
// pointers keep them out otherwise.
void PurchaseScreen::txtBHNo_LostFocus(bool fromStyle) {
    screen::showBatchDetails(AccLib::gConn, txtICode->text(), txtBHNo->text(),
                             {txtSize, txtColour, txtMRP, txtMfgDate, txtExPdate, fromStyle ? txtBrand : nullptr,
                              fromStyle ? txtFit : nullptr});
}

// Creates the line's detail boxes as children of Frame5, which must exist, and returns where each
// one goes. left and top place the frame itself; the other positions count from the frame's
// corner. The two caption labels are handed back so that the window can put the shop's own words
// for size and colour on them.
std::vector<platform::Place> PurchaseScreen::buildDetailFrame(QLabel*& sizeCaption, QLabel*& colourCaption, const DetailCaptions& captions, int left, int top) {
    using platform::MaskedBox;
    auto label = [](QWidget* p, const char* text) { return new QLabel(QString::fromLatin1(text), p); };
    auto combo = [](QWidget* p) {
        auto* c = new QComboBox(p);
        c->setEditable(true);
        return c;
    };
    // A box given a mask is for a date; one without gets the amount format.
    auto box = [](QWidget* p, const char* mask = nullptr) {
        auto* b = new MaskedBox(p);
        if (mask) b->setMask(QString::fromLatin1(mask));
        else b->setFormat(QStringLiteral("#,##0.00"));
        return b;
    };
    QGroupBox* fr = Frame5;
    txtBatchStyle = new QLineEdit(fr);
    txtBHNo = new QLineEdit(fr);
    txtSize = new QLineEdit(fr);
    txtMRP = box(fr);
    txtNRate = box(fr);
    txtColour = new QLineEdit(fr);
    txtMfgDate = box(fr, "##-##-####");
    txtExPdate = box(fr, "##-##-####");
    txtLotDisc = box(fr);
    txtTax = combo(fr);
    txtFit = new QLineEdit(fr);
    txtBrand = combo(fr);
    sizeCaption = label(fr, "Size");
    colourCaption = label(fr, "Colour");
    Label25 = label(fr, "Style");
    // Hidden until the quantity box, or a missing MRP in checkLine, brings it up.
    fr->hide();
    return {
        {fr, left, top, 9180, 1650},
        {Label25, 60, 200, 900, 240}, {txtBatchStyle, 1000, 200, 1500, 285},
        {label(fr, "Batch"), 2600, 200, 600, 240}, {txtBHNo, 3250, 200, 2200, 285},
        {sizeCaption, 5500, 200, 700, 240}, {txtSize, 6250, 200, 900, 285},
        {label(fr, "MRP"), 7200, 200, 500, 240}, {txtMRP, 7750, 200, 1300, 285},
        {label(fr, captions.netRate), 60, 560, 900, 240}, {txtNRate, 1000, 560, 1500, 285},
        {colourCaption, 2600, 560, 600, 240}, {txtColour, 3250, 560, 950, 285},
        {label(fr, captions.mfg), 4230, 560, 600, 240}, {txtMfgDate, 4850, 560, 1050, 285},
        {label(fr, "Exp"), 5930, 560, 400, 240}, {txtExPdate, 6350, 560, 1100, 285},
        {label(fr, "Disc Rs."), 7500, 560, 700, 240}, {txtLotDisc, 8250, 560, 800, 285},
        {label(fr, "Tax"), 60, 920, 900, 240}, {txtTax, 1000, 920, 1500, 285},
        {label(fr, "Fit Type"), 2600, 920, 700, 240}, {txtFit, 3350, 920, 1200, 285},
        {label(fr, "Brand"), 4650, 920, 600, 240}, {txtBrand, 5300, 920, 2000, 285},
    };
}

// Creates the boxes and grid of the size frame as children of Frame7, which must exist, and
// returns their places in the manner of buildDetailFrame. The grid is created bare here: its
// columns and sizes come from screen::buildSizeGrid.
std::vector<platform::Place> PurchaseScreen::buildSizeFrame(QLabel*& colourCaption, int left, int top) {
    using platform::MaskedBox;
    auto label = [](QWidget* p, const char* text) { return new QLabel(QString::fromLatin1(text), p); };
    auto box = [](QWidget* p, const char* mask = nullptr) {
        auto* b = new MaskedBox(p);
        if (mask) b->setMask(QString::fromLatin1(mask));
        else b->setFormat(QStringLiteral("#,##0.00"));
        return b;
    };
    QGroupBox* fr = Frame7;
    txttempbhno = new QLineEdit(fr);
    txttempColour = new QLineEdit(fr);
    txttempmfgcode = box(fr, "##-##-####");
    txttempexpcode = box(fr, "##-##-####");
    txttempmrp = box(fr);
    txttempqty = box(fr);
    txttempPrate = box(fr);
    txtTempSRate = box(fr);
    txtTempBrand = new QComboBox(fr);
    txtTempBrand->setEditable(true);
    txttempFit = new QLineEdit(fr);
    txtDisc1 = box(fr);
    MSGRID = new platform::FlexGrid(fr);
    // The grid's cell editor types into this box; bindSizeGrid hands it over, so it gets no place
    // of its own in the list below.
    Text1 = new QLineEdit(fr);
    ChkbyRow = new QCheckBox(QStringLiteral("By Row"), fr);
    ChkbyRow->setChecked(true);
    Check2 = new QCheckBox(QStringLiteral("Hide"), fr);
    txtTotalQty = new QLineEdit(fr);
    txttotalAmount = new QLineEdit(fr);
    txtAvgRate = new QLineEdit(fr);
    // These three show results that SizeGridTotals writes, so the user may not type in them.
    for (QLineEdit* e : {txtTotalQty, txttotalAmount, txtAvgRate}) e->setReadOnly(true);
    Command1 = new QPushButton(QStringLiteral("&Add"), fr);
    Label50 = label(fr, "Add New Size");
    colourCaption = label(fr, "Colour");
    fr->hide();
    QWidget* order[] = {txttempbhno, txttempColour, txttempmfgcode, txttempexpcode, txttempmrp, txttempqty,
                        txttempPrate, txtTempSRate, txtTempBrand, txttempFit, txtDisc1, MSGRID};
    // Qt sets the tab order pair by pair, and each call builds on the one before, so the pairs
    // have to run from first to last.
    for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    return {
        {fr, left, top, 6260, 4300},
        {label(fr, "Batch/Style"), 100, 240, 1000, 240}, {txttempbhno, 1120, 240, 1500, 285},
        {colourCaption, 100, 570, 1000, 240}, {txttempColour, 1120, 570, 1500, 285},
        {label(fr, "Mfg Date"), 100, 900, 1000, 240}, {txttempmfgcode, 1120, 900, 1500, 285},
        {label(fr, "Exp Date."), 100, 1230, 1000, 240}, {txttempexpcode, 1120, 1230, 1500, 285},
        {label(fr, "MRP"), 100, 1560, 1000, 240}, {txttempmrp, 1120, 1560, 1500, 285},
        {label(fr, "Qty SET"), 100, 1890, 1000, 240}, {txttempqty, 1120, 1890, 1500, 285},
        {label(fr, "Prate"), 100, 2220, 1000, 240}, {txttempPrate, 1120, 2220, 1500, 285},
        {label(fr, "SRate"), 100, 2550, 1000, 240}, {txtTempSRate, 1120, 2550, 1500, 285},
        {label(fr, "Brand"), 100, 2880, 1000, 240}, {txtTempBrand, 1120, 2880, 1500, 285},
        {label(fr, "Fit Type"), 100, 3210, 1000, 240}, {txttempFit, 1120, 3210, 1500, 285},
        {label(fr, "Disc%"), 100, 3540, 1000, 240}, {txtDisc1, 1120, 3540, 1500, 285},
        {Command1, 1120, 3880, 1500, 330},
        {MSGRID, 2750, 240, 3400, 2900},
        {ChkbyRow, 2750, 3200, 1100, 240}, {Check2, 3900, 3200, 800, 240}, {Label50, 4750, 3200, 1400, 240},
        {label(fr, "Total Qty"), 2750, 3540, 1100, 240}, {txtTotalQty, 2750, 3800, 1100, 285},
        {label(fr, "Total Amt"), 3900, 3540, 1100, 240}, {txttotalAmount, 3900, 3800, 1100, 285},
        {label(fr, "Avg Rate"), 5050, 3540, 1100, 240}, {txtAvgRate, 5050, 3800, 1100, 285},
    };
}

// Connects the keyboard path through the entry row, the lists, the recalculations on leaving a box
// and the status hints. It is meant to run once, after both frames are built, as a second run
// would connect the handlers again. The cancel action, the widget after the discount box and the
// word for the document differ from window to window.
void PurchaseScreen::bindEntryRow(const platform::EscAction& cancel, QWidget* afterDiscRate, const QString& document) {
    using namespace platform;
    // Esc inside the detail frame closes only the frame. The first form also returns to the
    // quantity box; the second names no widget to go to.
    auto hide5 = EscAction::hideFrame(Frame5, txtQty);
    auto hide5Only = EscAction::hideFrame(Frame5, nullptr);
    EnterToNext({
        {txtS, aVdate},
        {aVdate, txtAcName, cancel},
        {txtbillno, aVPdate, cancel},
        {aVPdate,
         Next([this] { docwindow::focus(OptionCredit->isChecked() ? static_cast<QWidget*>(OptionCredit) : OptionCash); }),
         cancel},
        {OptionCash, txtDiscRate},
        {OptionCredit, txtDiscRate, cancel},
        {txtDiscRate, afterDiscRate},
        {txtICode, txtIName},
        {txtSize, txtMRP, hide5Only},
        {txtMRP, txtNRate, hide5},
        {txtNRate, txtColour, hide5},
        {txtColour, txtMfgDate, hide5},
        {txtMfgDate, txtExPdate, hide5},
        {txtExPdate, txtLotDisc, hide5},
        {txtLotDisc, txtTax, hide5},
        {txtTax, txtFit, hide5},
        {txtFit, txtBrand, hide5},
        {txtBrand, txtFree, hide5},
        {txtBatchStyle, txtSize, hide5Only},
        {txtBHNo, txtSize, hide5Only},
        {txtFree, Next([this] { docwindow::focus(txtRate->isEnabled() ? static_cast<QWidget*>(txtRate) : txtDisc); })},
        {txtRate, txtSRate},
        {txtSRate, txtDisc},
        {txtDisc, cmdAdd},
        {txtOther, cmdNew},
    });
    onKeyDown(txtSrNo, [this](int key, int) {
        if (key == vbKeyReturn) docwindow::focus(aVdate);
    });
    // Enter with "Set Multiple Size" ticked opens the size frame: see entryEvent.
    onKeyDown(txtQty, [this](int key, int) {
        // With several sizes ticked, Enter must not also open the detail frame on top of the size
        // frame.
        if (key == vbKeyReturn && Check1->isChecked()) return;
        if (key == vbKeyReturn) {
            Frame5->show();
            docwindow::focus(txtBatchStyle);
        } else if (key == vbKeyF2) {
            Frame5->show();
            docwindow::focus(txtSize);
        }
    });
    // The lookup runs on Enter and again on leaving a filled box, so one barcode can reach it
    // twice and txtBarcode_Lookup has to bear being repeated.
    onKeyDown(txtBarcode, [this](int key, int) {
        if (key != vbKeyReturn) return;
        if (txtBarcode->text().isEmpty()) docwindow::focus(txtICode);
        else txtBarcode_Lookup();
    });
    ListofSupp->setEmptyText(entrytexts::noSuppliers);
    TypeAheadFilter(AccLib::gConn, txtAcName, ListofSupp, {QStringLiteral("HEAD"), QStringLiteral("AcName")});
    PickFromList(ListofSupp, txtAcName);
    ListKeyDown(ListofSupp, txtAcName);
    ListOnDownKey(txtAcName, ListofSupp, txtbillno, DownKeys{{}, cancel, [] {
        // F10 makes a new supplier: the account form opens on the type the supplier list takes.
        if (auto* a = admin::openWindow<frmAccount>()) a->openForSupplier();
    }, false, false, true});
    screen::bindItemNameBox(txtIName, ListofItem, txtQty, {});
    onGotFocus(txtAcName, [this] { setKeyPreview(false); });
    onLostFocus(txtAcName, [this] { txtAcName_LostFocus(); });
    onLostFocus(txtICode, [this] { txtICode_LostFocus(); });
    onLostFocus(txtIName, [this] { txtIName_LostFocus(); });
    onLostFocus(txtBarcode, [this] {
        if (!txtBarcode->text().isEmpty()) txtBarcode_Lookup();
    });
    auto num = [](const QWidget* w) { return AccLib::ReadNumber(fieldText(w)); };
    // The total is quantity times rate without the free goods: 10 + 2 free at 50 gives 500. It is
    // set before CalcLineMargin, which may then refine the figures.
    onLostFocus(txtRate, [this, num] {
        txtTotal->setText(plainNumber(num(txtQty) * num(txtRate)));
        CalcLineMargin();
    });
    onLostFocus(txtDisc, [this, num] {
        if (num(txtQty) + num(txtFree) >= 1) CalcLineMargin();
    });
    // A line needs an MRP above 0 to pass checkLine, so a missing one takes the sale rate here. A
    // typed MRP is left alone.
    onLostFocus(txtExPdate, [this, num] {
        if (num(txtMRP) <= 0) txtMRP->setText(txtSRate->Text());
    });
    onLostFocus(txtBatchStyle, [this] { txtBHNo_LostFocus(true); });
    onLostFocus(txtBHNo, [this] { txtBHNo_LostFocus(false); });
    // The element type is spelled out because the boxes are of different classes, and a plain
    // braced list would not give the loop one common type.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDiscRate, txtOther, txtDRCr})
        onLostFocus(w, [this] { CalcTotals(); });
    SelectAllOnFocus({aVdate, aVPdate, txtDiscRate, txtQty, txtMRP, txtNRate, txtMfgDate, txtExPdate,
                      txtFree, txtRate, txtSRate, txtDisc, txtOther, txtTotal});
    StatusHint(St1, {
        {aVPdate, QStringLiteral("Entre Bill Date ")},
        {cmdAdd, QStringLiteral("Press Enter for Add Record")},
        {cmdDelete, QStringLiteral("Press Entre For Delete ") + document + QLatin1Char(' ')},
        {cmdEdit, QStringLiteral("Press Entre and Select ") + document + QStringLiteral(" for Edit")},
        {cmdLogOff, QStringLiteral("Press Enter for Exit Purchase ") + document},
        {cmdModify, QStringLiteral("Selected Record And Press Entre for Modify  ")},
        {cmdNew, QStringLiteral("Add New Purchase ") + document + QStringLiteral("s ")},
        {cmdRefresh, QStringLiteral("Refresh Current Entry  ")},
        {cmdremove, QStringLiteral("Press Edit Button and Select ") + document +
                        QStringLiteral(" Then Press Delete Button For Delete  ")},
        {OptionCash, QStringLiteral("Payment Mode Cash/Credit ")},
        {OptionCredit, QStringLiteral("Payment Mode Cash/Credit ")},
        {txtAcName, QStringLiteral("Entre Party Name , Press F10 for New Supp, Press F4 for Select Supp")},
        {txtbillno, QStringLiteral("Entre Bill No ")},
        {txtDiscRate, QStringLiteral("Entre Discount(%) on Bill Amount")},
        {txtICode, QStringLiteral("Enter Item Code or BarCode")},
        {txtIName, QStringLiteral("Entre Item Name , Press F10 for New Item Entry, Press F4 for Select Item From List")},
        {txtQty, QStringLiteral("Entre Qnty ")},
        {txtFree, QStringLiteral("Entre Free ")},
        {txtRate, QStringLiteral("Entre Rate ")},
        {txtDisc, QStringLiteral("Entre Discount(%) ")},
        {txtTotal, QStringLiteral("Total Amount ")},
    });
    // A QLabel has no click signal, so presses on these two are caught by an event filter and
    // acted on in entryEvent.
    Label25->installEventFilter(this);
    Label50->installEventFilter(this);
}

// Handles the events that need a filter and returns true when it has used one up; false leaves the
// event to its normal path. The label branches react to a mouse press.
bool PurchaseScreen::entryEvent(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (watched == Label25 && press) {
        platform::guarded([this] { Label25_Click(); });
        return true;
    }
    if (watched == Label50 && press) {
        platform::guarded([] { admin::openWindow<frmSSize>(); });
        return true;
    }
    // Takes Enter only while several sizes are ticked. Without the tick the event goes on to the
    // quantity handler set in bindEntryRow, which opens the detail frame.
    if (watched == txtQty && event->type() == QEvent::KeyPress && Check1->isChecked() &&
        platform::keyCode(static_cast<QKeyEvent*>(event)) == platform::vbKeyReturn) {
        platform::guarded([this] {
            Frame7->show();
            Frame7->raise();
            docwindow::focus(txttempbhno);
        });
        return true;
    }
    return false;
}

// A click on the label shows the batch list or hides it again. The list is refilled before it is
// shown, so it does not stand there with the batches of an earlier item.
void PurchaseScreen::Label25_Click() {
    if (lVBatch->isVisible()) {
        lVBatch->hide();
        return;
    }
    BatchHelp();
    platform::showList(lVBatch);
}

// Checks the row before it is added and brings the boxes to their final state. The checks stop at
// the first failure with a message, move the focus to the box concerned and return nothing. On
// success the result holds the item's name and sale rate as stored. No line is written here; that
// is left to the caller.
std::optional<PurchaseScreen::CheckedItem> PurchaseScreen::checkLine(const std::function<void()>& refresh, QWidget* partyFocus) {
    using namespace platform;
    auto num = [](const QWidget* w) { return AccLib::ReadNumber(fieldText(w)); };
    auto stop = [](const QString& text, QWidget* to) {
        MsgBox(text, vbOKOnly | vbCritical, entrytexts::title);
        docwindow::focus(to);
        return std::nullopt;
    };
    // A missing bill number is not something to correct in a box, so the window's refresh is run
    // instead of moving the focus.
    if (txtSrNo->text().trimmed().isEmpty()) {
        MsgBox(entrytexts::invalidBillNo, vbOKOnly | vbCritical, entrytexts::title);
        refresh();
        return std::nullopt;
    }
    if (txtAcNo->text().isEmpty()) return stop(entrytexts::invalidPartyCode, partyFocus);
    const std::optional<QSqlRecord> item = itemOfCode(AccLib::gConn, txtICode->text());  // the code is the item's key
    if (!item) return stop(entrytexts::invalidItem, txtICode);
    // The sale rate is kept as the raw value, so the caller can still tell an item without one
    // from an item at 0.
    const CheckedItem checked{textOf(*item, "IName"), item->value(QStringLiteral("SRate"))};
    // The code decides the item, so a name typed differently is replaced by the stored one before
    // the line is taken.
    txtIName->setText(checked.iname);
    // The line is taxed by its code: a code the tax master lacks would tax it at nothing.
    if (documents::unknownTaxCode(AccLib::gConn, txtTax->currentText()))
        return stop(documents::unknownTaxCodeMessage(txtTax->currentText()), txtTax);
    if (num(txtMRP) <= 0) {
        MsgBox(entrytexts::invalidMrp, vbOKOnly | vbCritical, entrytexts::title);
        Frame5->show();
        docwindow::focus(txtMRP);
        return std::nullopt;
    }
    // Free goods alone are enough: quantity 0 with 2 free passes, 0 with 0 is refused.
    if (num(txtQty) + num(txtFree) <= 0) return stop(entrytexts::invalidQty, txtQty);
    // This one only warns. A line at rate 0 goes on, unlike a missing MRP or quantity.
    if (num(txtRate) <= 0) MsgBox(entrytexts::invalidRate, vbOKOnly | vbCritical, entrytexts::title);
    // A new batch has no MRP to differ from and asks nothing. For a known one at 500 with 550 in
    // the box the user is asked: No stops and goes to the style box, Yes goes on with 550.
    const std::optional<QSqlRecord> batch = documents::batchRecord(AccLib::gConn, txtICode->text(), txtBHNo->text());
    if (batch && numberOf(*batch, "Mrp") != num(txtMRP)) {
        const QString q = entrytexts::changeMrp + QLatin1Char('\r') + QStringLiteral("Old MRP : ") +
                          textOf(*batch, "Mrp") + QLatin1Char('\r') + QStringLiteral("New MRP : ") +
                          txtMRP->Text() + QLatin1Char('\r') + entrytexts::mrpAdvice;
        if (MsgBox(q, vbYesNo | vbQuestion, entrytexts::title) != vbYes) {
            docwindow::focus(txtBatchStyle);
            return std::nullopt;
        }
    }
    // The inclusive tax belongs to this line: a line under another code carries none.
    mInclusiveSTax = 0;
    // Works from the tax code already checked above. A rate of 0 leaves the figure at 0, as there
    // is no price for the tax to be part of.
    if (num(txtRate) > 0) mInclusiveSTax = inclusiveSaleTax(AccLib::gConn, txtTax->currentText());
    if (txtSize->text().trimmed().isEmpty()) txtSize->setText(QStringLiteral("NILL"));
    if (txtColour->text().trimmed().isEmpty()) txtColour->setText(QStringLiteral("NILL"));
    if (txtDisc->Text().isEmpty()) txtDisc->setText(QStringLiteral("0"));
    // Comes last, so that the margin rests on the inclusive tax and the defaults set just above,
    // not on those of the previous line.
    CalcLineMargin();
    return checked;
}

// Recalculates the grid's row totals and the three sums below it. rowTotals has one entry for each
// size, so grid row r takes entry r - 1. Without an average the box keeps its last figure.
void PurchaseScreen::SizeGridTotals() {
    const SizeTotals t = sizeGridTotals(screen::sizeRows(MSGRID));
    for (int r = 1; r < MSGRID->Rows(); ++r) MSGRID->setTextMatrix(r, 6, t.rowTotals[size_t(r - 1)]);
    txtTotalQty->setText(plainNumber(t.qty));
    txttotalAmount->setText(plainNumber(t.amount));
    if (t.avgRate) txtAvgRate->setText(plainNumber(*t.avgRate));
}

// Puts one value in a column for all sizes, also over cells typed one by one. The totals are not
// worked out here; that waits for the next committed cell or for acceptSizeGrid.
void PurchaseScreen::copySetValue(int column, const QWidget* box) {
    const QString text = platform::fieldText(box);
    for (int r = 1; r < MSGRID->Rows(); ++r) MSGRID->setTextMatrix(r, column, text);
}

// Makes the size grid editable through Text1 and links the set boxes to their columns. The editor
// belongs to this window, which deletes it with itself; the returned pointer is for further
// binding.
platform::GridCellEditor* PurchaseScreen::bindSizeGrid(bool refillOnLeave) {
    auto* editor = new platform::GridCellEditor(MSGRID, Text1, this);
    editor->setByRow([this] { return ChkbyRow->isChecked(); });
    // The size in column 1 is fixed and the total in column 6 is calculated, so typing is limited
    // to the quantity, the MRP and the two rates.
    editor->setEditable([](int, int col) { return col >= 2 && col <= 5; });
    // Where the cursor goes after a cell. With By Row ticked it moves down the same column and
    // stays on the last size. Otherwise it moves right up to column 5 and then to the quantity of
    // the next size: from row 2, column 5 to row 3, column 2.
    editor->setAdvance([this] {
        platform::FlexGrid* g = MSGRID;
        const int row = g->Row(), col = g->Col(), last = g->Rows() - 1;
        if (ChkbyRow->isChecked()) {
            if (row < last) g->setRow(row + 1);
        } else if (col < 5) {
            g->setCol(col + 1);
        } else if (row < last) {
            g->setRow(row + 1);
            g->setCol(2);
        }
        return true;
    });
    editor->setOnCommit([this](int, int, const QString&) { SizeGridTotals(); });
    // The set boxes move on with Enter through the form's own key handling, which they switch on;
    // the grid switches it off so that Enter and Esc reach the grid and its editor.
    platform::onGotFocus(MSGRID, [this] { setKeyPreview(false); });
    for (QWidget* w : {static_cast<QWidget*>(txttempbhno), static_cast<QWidget*>(txttempmrp),
                       static_cast<QWidget*>(txttempPrate)})
        platform::onGotFocus(w, [this] { setKeyPreview(true); });
    platform::EnterToNext(txtDisc1, MSGRID);
    const std::pair<int, QWidget*> boxes[] = {{2, txttempqty}, {3, txttempmrp}, {4, txttempPrate}, {5, txtTempSRate}};
    for (auto [column, box] : boxes) platform::onChange(box, [this, column, box] { copySetValue(column, box); });
    // Some windows also refill on leaving a box, which overwrites cells changed since, even if the
    // box itself was not. The quantity column is left out, so quantities typed for single sizes
    // survive passing through its set box.
    if (refillOnLeave)
        for (auto [column, box] : boxes)
            if (column != 2) platform::onLostFocus(box, [this, column, box] { copySetValue(column, box); });
    return editor;
}

// Turns the size grid into bill lines: the whole grid is checked first, then each taken size is
// put in the entry boxes and added through the window's own addLine. The refused argument decides
// what a failed size does: with Stop the run ends there and the rest stays in the grid, else the
// next size is tried.
void PurchaseScreen::acceptSizeGrid(const std::function<bool()>& addLine, const QString& invalidPurRate, RefusedSize refused) {
    using platform::MsgBox;
    // The totals have to be current before the rows are read, since each row's total goes into the
    // line and set values may have changed cells without a recalculation.
    SizeGridTotals();
    const std::vector<SizeRow> rows = screen::sizeRows(MSGRID);
    // Checks all sizes against each other and the quantity box before the first one is added, so a
    // bad figure in the last size does not leave half a set on the bill.
    const SizeCheckResult check = checkSizeRows(AccLib::ReadNumber(txtQty->Text()), rows);
    auto refuse = [](const QString& text, QWidget* to) {
        MsgBox(text, platform::vbOKOnly | platform::vbCritical, entrytexts::title);
        docwindow::focus(to);
    };
    switch (check.check) {
    case SizeCheck::Ok: break;
    case SizeCheck::QtyNotMatch: return refuse(kQtyNotMatchMessage, nullptr);
    case SizeCheck::InvalidMrp: return refuse(kSizeInvalidMrpMessage, txttempmrp);
    case SizeCheck::InvalidSaleRate: return refuse(kSizeInvalidSaleRateMessage, txtTempSRate);
    case SizeCheck::InvalidPurRate: return refuse(invalidPurRate, txttempPrate);
    }
    // Kept because addLine works on the same boxes and may clear them; both are put back after
    // each size so that the next one finds its item.
    const QString icode = txtICode->text(), iname = txtIName->text();
    if (txttempColour->text().isEmpty()) txttempColour->setText(kNoColour);
    const QString style = txttempbhno->text(), colour = txttempColour->text();
    for (int i = 0; i < int(rows.size()); ++i) {
        const SizeRow& r = rows[size_t(i)];
        if (!rowTaken(r)) continue;
        // The size and colour are part of the number, so that the sizes of one style go to batches
        // of their own.
        txtBHNo->setText(sizeBatchNo(style, r.size, colour));
        txtBatchStyle->setText(style);
        txtColour->setText(colour);
        txtBrand->setEditText(txtTempBrand->currentText());
        txtFit->setText(txttempFit->text());
        txtDisc->setText(txtDisc1->Text());
        txtExPdate->setText(txttempexpcode->Text());
        txtMfgDate->setText(txttempmfgcode->Text());
        txtQty->setText(r.qty);
        txtSize->setText(r.size);
        txtMRP->setText(r.mrp);
        txtRate->setText(r.prate);
        txtSRate->setText(r.srate);
        txtTotal->setText(r.total);
        const bool added = addLine();
        // Sizes already added have lost their quantity below, so the new total is what is still
        // open, and the quantity box must match it for the next attempt. With 10, 5 and 5 and the
        // second refused, grid and box both stand at 10.
        if (!added && refused == RefusedSize::Stop) {
            SizeGridTotals();
            txtQty->setText(txtTotalQty->text());
            return;
        }
        // Blanking the quantity keeps this size from being added again when the user retries after
        // a later refusal. The + 1 steps over the heading row.
        if (added && refused == RefusedSize::Stop) MSGRID->setTextMatrix(i + 1, 2, QString());  // a line of the bill now
        txtICode->setText(icode);
        txtIName->setText(iname);
    }
    txtICode->clear();
    txtIName->clear();
    Frame7->hide();
    docwindow::focus(txtIName);
    // Lays the grid out afresh, so the quantities of this item are gone before the next one is
    // entered.
    screen::buildSizeGrid(AccLib::gConn, MSGRID);
}

}  // namespace purchases
