#include "stock/frmStockchecking.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/accvalues.h"
#include "core/export.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "masters/lists.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "stock/stocktaking.h"

using namespace platform;

namespace {
namespace msg {
const QString caption = QStringLiteral("Stock taking....");
const QString& title = kAppCompany;
const QString wrongCategory = QStringLiteral("INVALID CATEGORY !! PLEASE SELECT PROPER CATEGORY  : ");
const QString askAll = QStringLiteral("DO YOU WANT TO DELETE ALL RECORDS  ?");
const QString askAllAgain = QStringLiteral("ARE YOU SURE TO DELETE ALL RECORDS  ?");
QString rowLines(const QString& first, const QString& name, const QString& batch, const QString& qty) {
    return first + QLatin1Char('\r') + QStringLiteral("ITEM NAME :") + name + QLatin1Char('\r') + QStringLiteral("BATCH : ") +
           batch + QLatin1Char('\r') + QStringLiteral("CURRENT QTY : ") + qty;
}
}  // namespace msg

const char* const kListHeaders[] = {"ID",  "BID", "ICODE", "INAME", "BHNO", "CATEGORY", "CURQTY", "PRATE",
                                    "MRP", "SSIZE", "COLOUR", "MFG", "EXP", "LOTON", "SRATE", "NRATE"};
const char* const kPickHeaders[] = {"BHNO", "CURQTY", "SRATE", "MRP", "SSIZE", "COLOUR",
                                    "MFG",  "EXP",    "LOTON", "PRATE", "NRATE", "ID"};
constexpr int kNameCol = 3, kBatchCol = 4, kQtyCol = 6;

QString plain(double v) { return AccLib::PlainNumber(v); }

}  // namespace

frmStockchecking::frmStockchecking() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    auto label = [](QWidget* p, const char* text) { return new QLabel(QString::fromLatin1(text), p); };
    auto button = [](QWidget* p, const char* text) { return new QPushButton(QString::fromLatin1(text), p); };
    Frame1 = new QFrame(this);
    txtCategory = new QComboBox(Frame1);
    txtCategory->setEditable(true);
    txtBarcode = new QLineEdit(Frame1);
    cmdAdd = button(Frame1, "&Add");
    Command1 = button(Frame1, "-");
    lv1 = new ListView(this);
    lVBatch = new ListView(this);
    lVBatch->hide();
    Frame2 = new QFrame(this);
    txtICode = new QLineEdit(Frame2);
    txtBHNo = new QLineEdit(Frame2);
    txtID = new QLineEdit(Frame2);
    for (QLineEdit* e : {txtICode, txtBHNo, txtID}) e->setEnabled(false);
    cmdCheckStock = button(Frame2, "Taked Stock");
    chkUnstock = new QCheckBox(QStringLiteral("Un Taked Stocks"), Frame2);
    chkUnstock->setEnabled(false);
    cmdExport = button(Frame2, "Export");
    Command2 = button(Frame2, "Delete Record");
    Command3 = button(Frame2, "Truncate Tables");
    CMDexit = button(Frame2, "Exit");
    txtStockValue = new QLineEdit(Frame2);
    txtStockValue->setReadOnly(true);
    for (const char* h : kPickHeaders) lVBatch->addColumn(QString::fromLatin1(h));

    applyPlaces({
        {Frame1, 100, 60, 14000, 600},
        {label(Frame1, "Category:"), 60, 160, 900, 285}, {txtCategory, 960, 160, 3000, 285},
        {label(Frame1, "Barcode:"), 4100, 160, 800, 285}, {txtBarcode, 4900, 160, 2500, 285},
        {cmdAdd, 7500, 120, 1000, 360}, {Command1, 13400, 120, 500, 360},
        {lv1, 100, 720, 14000, 6000},
        {lVBatch, 2000, 900, 10000, 2500},
        {Frame2, 100, 6900, 14000, 600},
        {txtICode, 60, 160, 1200, 285}, {txtBHNo, 1300, 160, 1500, 285}, {txtID, 2850, 160, 900, 285},
        {cmdCheckStock, 3850, 120, 1300, 360}, {chkUnstock, 5250, 160, 1700, 285}, {cmdExport, 7000, 120, 1000, 360},
        {Command2, 8100, 120, 1400, 360}, {Command3, 9600, 120, 1500, 360}, {CMDexit, 11200, 120, 900, 360},
        {txtStockValue, 12300, 160, 1600, 285},
    });
    setTwipsSize(14400, 8000);

    onLostFocus(txtCategory, [this] { LoadScannedStock(); });
    onKeyDown(txtBarcode, [this](int key, int) {
        if (key == 13) LookupScannedBarcode();
    });
    onLostFocus(txtBarcode, [this] { LookupScannedBarcode(); });
    PickFromList(lVBatch, {{0, txtBHNo}, {11, txtID}}, txtBarcode);
    onKeyDown(lVBatch, [this](int key, int) {
        if (key == 27) hideList(lVBatch);
    });
    onClick(cmdAdd, [this] { cmdAdd_Click(); });
    onClick(Command1, [this] { Command1_Click(); });
    onClick(Command2, [this] { Command2_Click(); });
    onClick(Command3, [this] { Command3_Click(); });
    onClick(cmdCheckStock, [this] { LoadTakenStock(); });
    ExportButton(cmdExport, [this] { ExportToExcel(); }, ExportErrors::Ignore);
    CloseForm(CMDexit, this);
}

void frmStockchecking::Form_Load() {
    guarded([] { AccLib::gConn.ensureOpen(); });
    txtCategory->clear();
    platform::fillList(txtCategory, [] { return lists::categoryNames(AccLib::gConn); });
    txtCategory->setEditText(QString());
    Command2->setEnabled(AccLib::gIsAdmin == 1);
    Command3->setEnabled(AccLib::gIsAdmin == 1);
}

void frmStockchecking::Form_Resize() {
    const int w = width(), h = height();
    Frame1->resize(std::max(w - twips(200), 1), Frame1->height());
    lv1->resize(Frame1->width(), std::max(h - (lv1->y() + Frame2->height() + twips(200)), 1));
    Frame2->setGeometry(Frame2->x(), h - (Frame2->height() + twips(200)), Frame1->width(), Frame2->height());
    Command1->move(Frame1->width() - (Command1->width() + twips(50)), Command1->y());
    txtStockValue->move(Frame2->width() - (txtStockValue->width() + twips(50)), txtStockValue->y());
}

void frmStockchecking::LookupScannedBarcode() {
    const stock::ScanOutcome o = stock::scanBarcode(AccLib::gConn, txtBarcode->text(), txtCategory->currentText());
    using R = stock::ScanOutcome::Result;
    if (o.result == R::NotFound) return;
    if (o.result == R::WrongCategory) {
        MsgBox(msg::wrongCategory + o.category, vbCritical, msg::title);
        ClearEntryFields({txtICode, txtBHNo, txtID});
        // With no category chosen yet the barcode goes too, so that the next scan does not run
        // on from it; a barcode of another category stays, to be looked up again once the
        // category is changed.
        if (txtCategory->currentText().trimmed().isEmpty()) txtBarcode->clear();
        txtBarcode->setFocus(Qt::OtherFocusReason);
        return;
    }
    const stock::ScannedBatch& first = o.batches.front();
    txtICode->setText(first.icode);
    txtBHNo->setText(first.bhno);
    txtID->setText(AccLib::NullToStr(first.id));
    if (o.result == R::One) {
        cmdAdd_Click();
        return;
    }
    lVBatch->clear();
    for (const stock::ScannedBatch& b : o.batches)
        lVBatch->addItem(b.bhno, {plain(b.curQty), plain(b.srate), plain(b.mrp), b.size, b.colour, b.mfg, b.exp, b.lotNo,
                                  plain(b.prate), plain(b.nrate), AccLib::NullToStr(b.id)});
    showList(lVBatch);
    lVBatch->setSelectedRow(0);
    lVBatch->setFocus(Qt::OtherFocusReason);
}

void frmStockchecking::cmdAdd_Click() {
    const QString icode = txtICode->text(), bhno = txtBHNo->text();
    const bool counted = stock::countBatch(AccLib::gConn, icode, bhno);
    ClearEntryFields({txtICode, txtID, txtBHNo, txtBarcode});
    if (counted) ShowChangedRow(icode, bhno, 0);
}

void frmStockchecking::Command1_Click() {
    const int row = lv1->selectedRow();
    if (row < 0) return;
    const QString qty = lv1->itemText(row, kQtyCol);
    if (AccLib::ReadNumber(qty) <= 1) return;
    const QString ask = msg::rowLines(QStringLiteral("ARE YOU SURE TO CHANGE YOUR CURRENT QTY WITH  (") + qty +
                                          QStringLiteral(" -1) ? "),
                                      lv1->itemText(row, kNameCol), lv1->itemText(row, kBatchCol), qty);
    if (MsgBox(ask, vbYesNo | vbCritical, msg::title) != vbYes) return;
    const qint64 iid = lv1->itemText(row, 0).toLongLong();
    if (stock::takeOneOff(AccLib::gConn, iid)) ShowChangedRow({}, {}, iid);
}

void frmStockchecking::Command2_Click() {
    const int row = lv1->selectedRow();
    if (row < 0) return;
    const QString qty = lv1->itemText(row, kQtyCol);
    if (AccLib::ReadNumber(qty) <= 1) return;
    const QString ask = msg::rowLines(QStringLiteral("ARE YOU SURE TO DELETE THIS ITEM  "), lv1->itemText(row, kNameCol),
                                      lv1->itemText(row, kBatchCol), qty);
    if (MsgBox(ask, vbYesNo | vbCritical, msg::title) != vbYes) return;
    stock::deleteSheetRow(AccLib::gConn, AccLib::gMasterConn, AccLib::gUserName, lv1->itemText(row, 0).toLongLong());
    LoadScannedStock();
}

void frmStockchecking::Command3_Click() {
    if (MsgBox(msg::askAll, vbYesNo | vbCritical, msg::title) != vbYes) return;
    if (MsgBox(msg::askAllAgain, vbYesNo | vbCritical, msg::title) != vbYes) return;
    stock::emptySheet(AccLib::gConn, AccLib::gMasterConn, AccLib::gUserName);
    LoadScannedStock();
}

namespace {

QStringList cellsOf(const stock::SheetRow& r) {
    return {QString::number(r.iid), AccLib::NullToStr(r.batchId), r.icode, r.iname, r.bhno, r.category,
            plain(r.curQty), plain(r.prate), plain(r.mrp), r.size, r.colour, r.mfg, r.exp,
            r.lotNo, plain(r.srate), plain(r.nrate)};
}

void fill(ListView* lv, QLineEdit* value, QHash<qint64, ListItem>& items, const std::vector<stock::SheetRow>& rows) {
    lv->clear();
    items.clear();
    QStringList headers;
    for (const char* h : kListHeaders) headers << QString::fromLatin1(h);
    lv->setColumns(headers);
    lv->setColumnWidth(kNameCol, twips(4000));
    ListRows texts(int(headers.size()));
    texts.reserve(int(rows.size()));
    for (const stock::SheetRow& r : rows) texts.addRow(cellsOf(r));
    lv->setRows(std::move(texts));
    for (int i = 0; i < int(rows.size()); ++i) items.insert(rows[size_t(i)].iid, lv->item(i));
    value->setText(stock::sheetValue(rows));
}

}  // namespace

void frmStockchecking::LoadScannedStock() {
    mEveryRow = false;
    fill(lv1, txtStockValue, mItems, stock::sheetRows(AccLib::gConn, txtCategory->currentText()));
}

void frmStockchecking::LoadTakenStock() {
    fill(lv1, txtStockValue, mItems, stock::sheetRows(AccLib::gConn, {}, true));
    mEveryRow = true;
}

// A count changes one row of the sheet (or makes it, the newest): on a sheet of a hundred thousand
// rows the list is not read again, only that row, and the value moves by its change.
void frmStockchecking::ShowChangedRow(const QString& icode, const QString& bhno, qint64 iid) {
    if (mEveryRow) return LoadScannedStock();
    const std::optional<stock::SheetRow> row =
        iid ? stock::sheetRowOf(AccLib::gConn, iid) : stock::sheetRowOf(AccLib::gConn, icode, bhno);
    if (!row || row->category != txtCategory->currentText()) return;
    const QStringList cells = cellsOf(*row);
    double before = 0;
    if (platform::ListItem it = mItems.value(row->iid)) {
        before = AccLib::ReadNumber(it->text(kQtyCol));
        for (int c = 0; c < cells.size(); ++c) it->setText(c, cells[c]);
    } else {
        mItems.insert(row->iid, lv1->insertItem(0, cells));
    }
    txtStockValue->setText(AccLib::FormatNumber(
        stock::addToSheetValue(AccLib::ReadNumber(txtStockValue->text()), row->prate, row->curQty - before),
        QStringLiteral("#0.00")));
}

void frmStockchecking::ExportToExcel() {
    // Row 1 the first fifteen headers, row 2 empty, the list from row 3 (without "NRATE").
    AccLib::GridTexts grid;
    QStringList headers;
    for (int c = 0; c < 15; ++c) headers << lv1->columnHeader(c);
    grid.push_back(headers);
    grid.push_back({});
    for (int r = 0; r < lv1->count(); ++r) {
        QStringList cells;
        for (int c = 0; c < 15; ++c) cells << lv1->itemText(r, c);
        grid.push_back(cells);
    }
    const AccLib::ExportedWorkbook w = AccLib::ExportGridToExcel(grid, QStringLiteral("StockTaking"));
    if (w.notOpened) platform::show(*w.notOpened);
}
