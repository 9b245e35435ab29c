/*
 * Turns stock of several products into one packed product: the upper frame describes the packed
 * item and its batch, the lower one takes the items used up, given per packed unit. Lines added
 * are parked in this counter's conversion slot, and the grid is redrawn from that slot after each
 * change, so the slot and not the grid holds the truth. &Yes saves the packed entry together with
 * the slot's lines and then fetches the next number. A second frame lists stored conversions
 * between two dates, where they can be exported or deleted.
 */
#include "stock/frmStockConversion.h"

#include <QDate>
#include <algorithm>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>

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
#include "documents/batchrule.h"
#include "stock/conversion.h"
#include "stock/openingstock.h"

using namespace platform;

namespace {
namespace msg {
const QString caption = QStringLiteral("Stock conversion");
const QString& title = kAppTitle;
const QString& company = kAppCompany;
const QString invalidProduct = QStringLiteral("Invalid Product !! ");
const QString invalidQty = QStringLiteral("Invalid Qty !!");
const QString invalidBatch = QStringLiteral("Invalid Batch !!");
const QString invalidItemCode = QStringLiteral("INVALID ITEM CODE !!");
// Ends in a space because the stock left is appended to it, both when a line is added and when the
// conversion is saved: 5 left reads "CURRENT STOCK 5".
const QString currentStock = QStringLiteral("INVALID QTY  !!  CURRENT STOCK ");
const QString invalidLineQty = QStringLiteral("INVALID QTY !!");
const QString invalidMrp = QStringLiteral("Invalid MRP !!");
const QString invalidSaleRate = QStringLiteral("Invalid SALE RATE !!");
const QString invalidCostRate = QStringLiteral("Invalid COST RATE !!");
const QString invalidDate = QStringLiteral("Invalid Date !!");
const QString askDelete = QStringLiteral("Do you want to delete this entry ?");
QString savedAs(const QString& number) {
    return QStringLiteral("The number shown was taken at another counter: the conversion is saved as ") + number;
}
}  // namespace msg

// Widths in twips; a column without one keeps the grid's default.
using platform::GridColumn;
// The order is a contract: ShowConversion fills columns 0 to 14 by position, Command1_Click reads
// 1 to 14 back into the boxes, and ScaleGridByQty rewrites 7 and 8. A column moved or inserted
// here must be moved in all three. The last one, without a heading, stays empty.
const GridColumn kGridColumns[] = {{"Sr", 600},      {"ICode", 1000},     {"IName", 4000},  {"BHNo", 1500},
                                   {"Qty/Unit", 1200}, {"Rate", 1200},    {"Amount/Unit", 1500}, {"Total Qty", 1200},
                                   {"Total Value", 1500}, {"MRP", 1000},  {"LotNo"},     {"Size"},
                                   {"Colour"},     {"Mfg"},        {"Exp"},       {""}};
// LoadConversionList fills these by position, and Command4_Click takes the number to delete from
// column 1, so SRNO has to stay there.
const GridColumn kListColumns[] = {{"ID", 1000},   {"SRNO", 1100},  {"DATE", 1200}, {"CODE", 1300},
                                   {"NAME", 5000}, {"BATCH", 1500}, {"QTY", 1000},  {"RATE", 1200},
                                   {"TOTAL", 1500}, {"MRP"},     {"LOTNO"},   {""}};

QString plain(double v) { return AccLib::PlainNumber(v); }
double num(const QWidget* w) { return AccLib::ReadNumber(fieldText(w)); }
QString fmt(double v, const char* pattern) { return AccLib::FormatNumber(v, QString::fromLatin1(pattern)); }

// Built afresh on each call from the counter's name, so nothing about the slot is cached in the
// form. Every query and change of the consumed lines goes through it.
parking::Slot slot() { return {AccLib::counterName(), stock::kConversionSlot}; }

}  // namespace

// Builds the widgets, places them, then connects them. The order matters: the pick pairs store
// widget pointers, so they are filled only once the fields and lists exist. Each widget has a
// parent, so Qt deletes it with the form.
frmStockConversion::frmStockConversion() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    auto label = [](QWidget* p, const char* text) { return new QLabel(QString::fromLatin1(text), p); };
    auto edit = [](QWidget* p) { return new QLineEdit(p); };
    auto button = [](QWidget* p, const char* text) { return new QPushButton(QString::fromLatin1(text), p); };
    auto date = [](QWidget* p) {
        auto* b = new MaskedBox(p);
        b->setMask(QStringLiteral("##/##/####"));
        return b;
    };

    F1 = new QFrame(this);
    txtSrNo = edit(F1);
    txtSrNo->setEnabled(false);
    txtVdate = date(F1);
    txtFBarcode = edit(F1);
    txtFICode = edit(F1);
    txtFIName = edit(F1);
    txtFQty = edit(F1);
    txtRemark = edit(F1);
    txtFBhno = edit(F1);
    txtFMRP = edit(F1);
    txtFSRATE = edit(F1);
    txtFPRate = edit(F1);
    // Left without the date mask the other masked boxes get, so an expiry need not be a full day,
    // month and year.
    txtFExp = new MaskedBox(F1);
    txtCqty = edit(F1);
    // Read-only display. It sits among the packed batch's fields but shows the stock left of the
    // batch being consumed, as set when txtBarcode or aBHNo loses focus.
    txtCqty->setEnabled(false);

    PT1 = new QFrame(this);
    txtBarcode = edit(PT1);
    aICode = edit(PT1);
    aIName = edit(PT1);
    aBHNo = edit(PT1);
    bcap = label(PT1, "Batch");
    txtMRP = edit(PT1);
    txtPRate = edit(PT1);
    txtQty = edit(PT1);
    cmdAdd = button(PT1, "&Add");
    txtITotal = edit(PT1);
    txtTQty = edit(PT1);
    txtTotal = edit(PT1);
    for (QLineEdit* e : {txtITotal, txtTQty}) e->setEnabled(false);
    MSGRID = new FlexGrid(PT1);

    Command1 = button(this, "&Edit");
    cmdDelete = button(this, "&Delete");
    cmdYes = button(this, "&Yes");
    cmdNo = button(this, "&No");
    cmdremove = button(this, "List of Packed Products");

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::Box);
    txtFrom = date(Frame1);
    txtUpto = date(Frame1);
    MSGrid1 = new FlexGrid(Frame1);
    cmdShow = button(Frame1, "&Show");
    Command3 = button(Frame1, "Export");
    Command4 = button(Frame1, "&Delete");
    Command2 = button(Frame1, "&Close");
    Frame1->hide();

    // Places are left, top, width and height in twips, relative to the widget's parent: a field
    // inside F1 or PT1 counts from that frame's corner, not from the window's.
    applyPlaces({
        {F1, 60, 60, 14700, 1500},
        {label(F1, "Sr.No"), 60, 60, 700, 240}, {txtSrNo, 60, 300, 1300, 285},
        {label(F1, "Date"), 1400, 60, 700, 240}, {txtVdate, 1400, 300, 1200, 285},
        {label(F1, "Barcode:"), 2650, 60, 900, 240}, {txtFBarcode, 2650, 300, 1500, 285},
        {label(F1, "ICode:"), 4200, 60, 900, 240}, {txtFICode, 4200, 300, 1200, 285},
        {label(F1, "Item Name"), 5450, 60, 3000, 240}, {txtFIName, 5450, 300, 3500, 285},
        {label(F1, "Qty"), 9000, 60, 800, 240}, {txtFQty, 9000, 300, 800, 285},
        {label(F1, "Remarks:"), 9850, 60, 4700, 240}, {txtRemark, 9850, 300, 4700, 285},
        {label(F1, "Packing Batch Details"), 60, 650, 2500, 240},
        {label(F1, "Batch"), 60, 900, 1500, 240}, {txtFBhno, 60, 1140, 1500, 285},
        {label(F1, "Mrp"), 1600, 900, 1000, 240}, {txtFMRP, 1600, 1140, 1000, 285},
        {label(F1, "Sale Rate"), 2650, 900, 1000, 240}, {txtFSRATE, 2650, 1140, 1000, 285},
        {label(F1, "Pur Rate"), 3700, 900, 1000, 240}, {txtFPRate, 3700, 1140, 1000, 285},
        {label(F1, "Expiry"), 4750, 900, 1000, 240}, {txtFExp, 4750, 1140, 1000, 285},
        {label(F1, "C.Qty"), 5800, 900, 1000, 240}, {txtCqty, 5800, 1140, 1000, 285},
        {PT1, 60, 1620, 14700, 5600},
        {label(PT1, "Barcode:"), 60, 60, 1500, 240}, {txtBarcode, 60, 300, 1500, 285},
        {label(PT1, "Item Name"), 1600, 60, 3500, 240}, {aIName, 1600, 300, 3500, 285},
        {bcap, 5150, 60, 1500, 240}, {aBHNo, 5150, 300, 1500, 285}, {aICode, 5150, 300, 1500, 285},
        {label(PT1, "MRP"), 6700, 60, 900, 240}, {txtMRP, 6700, 300, 900, 285},
        {label(PT1, "PRATE"), 7650, 60, 900, 240}, {txtPRate, 7650, 300, 900, 285},
        {label(PT1, "Qty / Unit"), 8600, 60, 900, 240}, {txtQty, 8600, 300, 900, 285},
        {cmdAdd, 9550, 260, 800, 360},
        {label(PT1, "Amount/Unit"), 10400, 60, 1300, 240}, {txtITotal, 10400, 300, 1300, 285},
        {label(PT1, "Total Qty"), 11750, 60, 1200, 240}, {txtTQty, 11750, 300, 1200, 285},
        {label(PT1, "Total Value"), 13000, 60, 1600, 240}, {txtTotal, 13000, 300, 1600, 285},
        {MSGRID, 60, 700, 14580, 4800},
        {Command1, 60, 7300, 1100, 400}, {cmdDelete, 1250, 7300, 1100, 400}, {cmdYes, 2440, 7300, 1100, 400},
        {cmdNo, 3630, 7300, 1100, 400}, {cmdremove, 5000, 7300, 2500, 400},
        {Frame1, 5000, 2300, 9700, 5000},
        {label(Frame1, "From:"), 60, 100, 600, 285}, {txtFrom, 700, 100, 1200, 285},
        {label(Frame1, "Upto:"), 2000, 100, 600, 285}, {txtUpto, 2600, 100, 1200, 285},
        {cmdShow, 3900, 60, 1000, 360}, {Command3, 5000, 60, 1000, 360}, {Command4, 6100, 60, 1000, 360},
        {Command2, 7200, 60, 1000, 360},
        {MSGrid1, 60, 500, 9580, 4400},
    });
    // Shares its place with aBHNo, so it must not be visible at the same time. It still holds the
    // code of the chosen product, which the stock lookups and cmdAdd_Click read.
    aICode->hide();

    // The pick lists, made after the frames so that they lie over them, just under their fields: a product list 50 twips below
    // its name, a batch list 60 below its batch; the packed batch's list ends where its field
    // does, kept inside the window.
    ListofItem = new ListView(this);
    lVBatch = new ListView(this);
    ListofItemF = new ListView(this);
    LvBatchF = new ListView(this);
    // The lists belong to the window while their fields sit in frames, so each sum adds the
    // frame's offset to the field's. For ListofItem: left 1600 + 60 = 1660; top 300 in the frame,
    // 1620 for PT1, 285 field height and 50 gap = 2255. For LvBatchF the field's right edge is 60
    // + 60 + 1500 = 1620; a list wider than that would start left of the window, hence the max
    // with 0.
    applyPlaces({
        {ListofItem, 1600 + 60, 300 + 1620 + 285 + 50, stock::kProductListWidth, stock::kProductListHeight},
        {lVBatch, 5150 + 60, 300 + 1620 + 285 + 60, stock::kBatchListWidth, stock::kBatchListHeight},
        {ListofItemF, 5450 + 60, 300 + 60 + 285 + 50, stock::kProductListWidth, stock::kProductListHeight},
        {LvBatchF, std::max(0, 60 + 60 + 1500 - stock::kBatchListWidth), 1140 + 60 + 285 + 60, stock::kBatchListWidth,
         stock::kBatchListHeight},
    });
    // One pair serves the consumed item and the other the packed one, so both halves of the screen
    // share the same picking code and differ only in their widgets and the last value.
    picks_ = {aIName, aICode, ListofItem, aBHNo, lVBatch, aBHNo, txtPRate, stock::kConsumedItem};
    picksF_ = {txtFIName, txtFICode, ListofItemF, txtFBhno, LvBatchF, txtFQty, txtFMRP, stock::kPackedItem};
    // The two callbacks let the shared code switch this form's key preview and open the product
    // window without knowing the form itself.
    for (const stock::PickPair& p : {picks_, picksF_})
        stock::bindPickPair(p, [this](bool on) { setKeyPreview(on); }, [] { admin::openWindow<frmProduct>(); });

    // Key preview: Enter is a Tab from the number boxes; the name, batch and barcode fields
    // handle Enter themselves.
    onGotFocus(txtBarcode, [this] { setKeyPreview(false); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtPRate, txtFMRP, txtFQty})
        onGotFocus(w, [this] { setKeyPreview(true); });
    EnterToNext(txtBarcode, aIName);
    SelectAllOnFocus({txtVdate, txtFrom, txtUpto});

    // Leaving an empty barcode changes nothing, so the item can be chosen by name instead. The
    // stock is looked up only after takeBarcode succeeds, because it needs the code and batch now
    // in the boxes.
    onLostFocus(txtBarcode, [this] {
        if (txtBarcode->text().trimmed().isEmpty()) return;
        if (!stock::takeBarcode(picks_, AccLib::gConn, txtBarcode->text())) return;
        // The last argument is the id of the line under edit, the same one cmdAdd_Click will
        // replace, or 0 for a new line. Grid rows start at 1 below the heading while rowIds_
        // starts at 0, so row 3 is rowIds_[2].
        txtCqty->setText(plain(stock::stockLeftForSlot(AccLib::gConn, slot(), aICode->text(), aBHNo->text(),
                                                       mEditing ? rowIds_.at(size_t(mEditRow - 1)) : 0)));
    });
    // A name that matches a product is replaced by its stored spelling and brings its code along.
    // The batch list is loaded after that, so that it is filled for the code just set, and Enter
    // goes back to acting as Tab.
    onLostFocus(aIName, [this] {
        if (const auto p = stock::productByName(AccLib::gConn, aIName->text())) {
            aICode->setText(p->text(QStringLiteral("Icode")));
            aIName->setText(p->text(QStringLiteral("IName")));
        }
        LoadSourceBatchList();
        setKeyPreview(true);
    });
    onLostFocus(aBHNo, [this] {
        // The batch's stock is recalculated before the record and the stock left are read, so that
        // both reflect the current postings.
        modTime::RecalcBatchStock(aICode->text(), aBHNo->text(), AccLib::gConn);
        const std::optional<QSqlRecord> b = documents::batchRecord(AccLib::gConn, aICode->text(), aBHNo->text());
        // An unknown batch leaves the boxes as they are; checkConsumedLine decides at Add whether
        // the line may stand.
        if (!b) return;
        const QSqlRecord& r = *b;
        // Keeps a missing price blank instead of turning it into 0, so that no price and a price
        // of zero look different.
        const auto shown = [&r](const char* column) {
            const QVariant v = r.value(QLatin1String(column));
            return AccLib::NullToStr(v).isEmpty() ? QString() : plain(AccLib::NullToNum(v));
        };
        const auto text = [&r](const char* column) { return AccLib::NullToStr(r.value(QLatin1String(column))); };
        txtMRP->setText(shown("Mrp"));
        txtPRate->setText(shown("PRate"));
        // These four have no box on the screen. They wait in members until cmdAdd_Click puts them
        // into the line, and Command1_Click restores them from the grid when a line is edited.
        mSSize = text("SSize");
        mColour = text("Colour");
        mMfg = text("Mfg");
        mExp = text("Exp");
        txtBarcode->setText(text("LotNo"));
        txtCqty->setText(plain(stock::stockLeftForSlot(AccLib::gConn, slot(), aICode->text(), aBHNo->text(),
                                                       mEditing ? rowIds_.at(size_t(mEditRow - 1)) : 0)));
    });
    onLostFocus(txtPRate, [this] { CalcLineAmounts(); });
    onLostFocus(txtQty, [this] { CalcLineAmounts(); });
    onLostFocus(txtFIName, [this] {
        if (const auto p = stock::productByName(AccLib::gConn, txtFIName->text())) {
            txtFICode->setText(p->text(QStringLiteral("Icode")));
            txtFIName->setText(p->text(QStringLiteral("IName")));
        }
    });
    // A batch that already exists brings its MRP, sale rate and barcode; a new batch number leaves
    // what was typed. The purchase rate is not taken from the batch, because SumPackedRate works
    // it out from the consumed lines.
    onLostFocus(txtFBhno, [this] {
        modTime::RecalcBatchStock(txtFICode->text().trimmed(), txtFBhno->text().trimmed(), AccLib::gConn);
        const std::optional<QSqlRecord> b =
            documents::batchRecord(AccLib::gConn, txtFICode->text().trimmed(), txtFBhno->text().trimmed());
        if (!b) return;
        const QSqlRecord& r = *b;
        txtFMRP->setText(plain(AccLib::NullToNum(r.value(QStringLiteral("Mrp")))));
        txtFSRATE->setText(plain(AccLib::NullToNum(r.value(QStringLiteral("SRate")))));
        txtFBarcode->setText(AccLib::NullToStr(r.value(QStringLiteral("LotNo"))));
    });
    // Totals depend on the number of packed units, so a new quantity has to reach the lines
    // already parked, not just the one being typed.
    onLostFocus(txtFQty, [this] { ScaleGridByQty(); });

    onClick(cmdAdd, [this] { cmdAdd_Click(); });
    onClick(Command1, [this] { Command1_Click(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    onClick(cmdYes, [this] { cmdYes_Click(); });
    onClick(cmdremove, [this] { cmdremove_Click(); });
    onClick(cmdShow, [this] { LoadConversionList(); });
    onClick(Command4, [this] { Command4_Click(); });
    onClick(Command2, [this] { Frame1->hide(); });
    ExportButton(Command3, [this] { ExportList(); }, ExportErrors::Ignore);
    CloseForm(cmdNo, this);
}

// The connection is opened first because the number, the parked lines and the product lists are
// all read through it. Billno also draws the slot, so lines still parked at this counter show up
// again when the window opens.
void frmStockConversion::Form_Load() {
    guarded([] { AccLib::gConn.ensureOpen(); });
    setTwipsSize(14955, 9075);
    move(twips(10), twips(10));
    guarded([this] { Billno(); });
    txtVdate->setText(QDate::currentDate().toString(AccLib::gShortDateFormat));
    mEditing = false;
    guarded([this] { INAME_LIST(); });
    guarded([this] { INAME_LISTF(); });
}

void frmStockConversion::INAME_LIST() { stock::fillProducts(picks_); }
void frmStockConversion::INAME_LISTF() { stock::fillProducts(picksF_); }
void frmStockConversion::LoadSourceBatchList() { stock::fillBatches(picks_); }
void frmStockConversion::LoadPackedBatchList() { stock::fillBatches(picksF_); }
void frmStockConversion::lVBatch_DblClick() { stock::pickBatch(picks_); }
void frmStockConversion::LvBatchF_DblClick() { stock::pickBatch(picksF_); }

// With preview off the key is not handled here and goes on to the focused field, which is how the
// barcode box gets its own Enter.
bool frmStockConversion::Form_KeyDown(QKeyEvent* event) { return keyPreview() && EnterSendsTab(event); }

// The number is only displayed, not reserved: another counter may save under it first, which is
// why cmdYes_Click compares it with the number really used.
void frmStockConversion::Billno() {
    txtSrNo->setText(stock::nextConversionNumber(AccLib::gConn));
    ShowConversion();
}

// Runs after each Clear, so headings and widths are set again with every redraw. The column count
// comes from the table, so a new entry there needs no change here.
void frmStockConversion::GridHeader() {
    MSGRID->setCols(int(std::size(kGridColumns)));
    for (int c = 0; c < MSGRID->Cols(); ++c) {
        MSGRID->setTextMatrix(0, c, kGridColumns[c].heading);
        if (kGridColumns[c].width >= 0) MSGRID->setColWidth(c, kGridColumns[c].width);
    }
}

// The grid is the slot's view: its lines in order, then the empty row where the next goes.
void frmStockConversion::ShowConversion() {
    const std::vector<stock::ConsumedRow> lines = stock::consumedLines(AccLib::gConn, slot());
    MSGRID->Clear();
    // One row for the headings and one for the empty line at the end: 3 parked lines make 5 rows.
    MSGRID->setRows(int(lines.size()) + 2);
    GridHeader();
    // rowIds_ runs parallel to the grid: the line in row r has its id at r - 1. The empty last row
    // has no id, so code that takes the current row must check it against the size first.
    rowIds_.clear();
    int r = 1;
    for (const stock::ConsumedRow& l : lines) {
        const QStringList cells{QString::number(r), l.line.icode, l.line.iname, l.line.bhno, plain(l.line.perUnit),
                                fmt(l.line.rate, "0.00"), fmt(l.amountPerUnit, "0.00"), plain(l.totalQty),
                                fmt(l.totalValue, "0.00"), fmt(l.line.mrp, "#0.00"), l.line.lotNo, l.line.size,
                                l.line.colour, l.line.mfg, l.line.exp};
        for (int c = 0; c < cells.size(); ++c) MSGRID->setTextMatrix(r, c, cells[c]);
        rowIds_.push_back(l.id);
        ++r;
    }
    MSGRID->setTextMatrix(r, 0, QString::number(r));
    SumPackedRate();
}

// Runs with each redraw of the grid and overwrites txtFPRate, so a rate typed there lasts only
// until the lines are next shown or scaled.
void frmStockConversion::SumPackedRate() { txtFPRate->setText(plain(stock::packedRate(AccLib::gConn, slot()))); }

// With 2 per unit at a rate of 15 and 10 units packed: amount per unit 30, total quantity 20,
// total value 300. The total value reads txtTQty back, so that box has to be written first.
void frmStockConversion::CalcLineAmounts() {
    txtITotal->setText(plain(num(txtQty) * num(txtPRate)));
    txtTQty->setText(plain(num(txtQty) * num(txtFQty)));
    txtTotal->setText(plain(num(txtTQty) * num(txtPRate)));
}

void frmStockConversion::cmdAdd_Click() {
    const stock::ConsumedLine line{aICode->text(), aIName->text(), aBHNo->text(), txtBarcode->text(), mSSize, mColour,
                                   mMfg,           mExp,           num(txtQty),   num(txtPRate),     num(txtMRP)};
    // The id of the line to overwrite, or 0 to append a new one. The range check covers a grid
    // that has been redrawn with fewer lines since Edit was pressed.
    const qint64 replacing = mEditing && mEditRow >= 1 && mEditRow <= int(rowIds_.size()) ? rowIds_[size_t(mEditRow - 1)] : 0;
    const stock::ConsumedOutcome o = stock::checkConsumedLine(AccLib::gConn, slot(), txtFIName->text(), txtFICode->text(),
                                                              num(txtFQty), line, replacing);
    // Ties each outcome of the check to its message and to the field that gets attention. The
    // stock message is built from the outcome itself, since only the check knows how much is left.
    const Refusals<stock::ConsumedCheck> refusals{
        {stock::ConsumedCheck::PackedProduct, msg::invalidProduct, vbCritical, txtFIName},
        {stock::ConsumedCheck::PackedQty, msg::invalidQty, vbCritical, txtFQty, msg::company},
        {stock::ConsumedCheck::Product, msg::invalidProduct, vbCritical, aIName},
        {stock::ConsumedCheck::Batch, msg::invalidBatch, vbCritical, aBHNo},
        {stock::ConsumedCheck::SameItem, msg::invalidItemCode, vbCritical, aIName, msg::company},
        {stock::ConsumedCheck::Stock, msg::currentStock + plain(o.stockLeft), vbCritical, txtQty, msg::company},
        {stock::ConsumedCheck::Qty, msg::invalidLineQty, vbCritical, txtQty, msg::company},
    };
    // A refusal leaves the boxes and mEditing untouched, so the user can correct the value and
    // press Add again, still replacing the same line.
    if (refusals.show(o.check)) return;
    CalcLineAmounts();
    stock::parkConsumedLine(AccLib::gConn, slot(), line, num(txtFQty), replacing);
    // Edit mode ends before the boxes are cleared and the focus moves, so the next barcode or
    // batch is treated as a new line.
    mEditing = false;
    ShowConversion();
    // Only the consumed item's boxes are emptied; the packed product and its quantity apply to all
    // lines and stay.
    ClearEntryFields({txtBarcode, aICode, aIName, aBHNo, txtMRP, txtPRate, txtQty, txtITotal, txtTQty, txtTotal, txtCqty});
    txtBarcode->setFocus(Qt::OtherFocusReason);
}

// Copies the chosen line into the boxes. The slot keeps its line until cmdAdd_Click replaces it,
// so an edit that is abandoned loses nothing.
void frmStockConversion::Command1_Click() {
    const int row = MSGRID->Row();
    if (row < 1 || row > int(rowIds_.size()) || MSGRID->TextMatrix(row, 1).trimmed().isEmpty()) return;
    // The order must follow grid columns 1 to 10, from ICode to LotNo, as the loop pairs box c
    // with column c + 1.
    QLineEdit* boxes[] = {aICode, aIName, aBHNo, txtQty, txtPRate, txtITotal, txtTQty, txtTotal, txtMRP, txtBarcode};
    for (int c = 0; c < 10; ++c) boxes[c]->setText(MSGRID->TextMatrix(row, c + 1));
    mSSize = MSGRID->TextMatrix(row, 11);
    mColour = MSGRID->TextMatrix(row, 12);
    mMfg = MSGRID->TextMatrix(row, 13);
    mExp = MSGRID->TextMatrix(row, 14);
    mEditRow = row;
    mEditing = true;
    txtBarcode->setFocus(Qt::OtherFocusReason);
}

void frmStockConversion::cmdDelete_Click() {
    const int row = MSGRID->Row();
    // The row becomes an id before anything is removed, so the right line goes even if positions
    // in the slot differ from those on the screen.
    if (MsgBox(msg::askDelete, vbCritical | vbYesNo, msg::title) == vbYes && row >= 1 && row <= int(rowIds_.size()))
        parking::removeLine(AccLib::gConn, slot(), parking::byId(rowIds_[size_t(row - 1)]));
    // Whatever the answer, a pending Edit ends; the empty last row is never removed.
    mEditing = false;
    ShowConversion();
}

// The slot's totals for the new quantity; in the grid only the two total columns change, in plain
// form, the empty last row showing 0 and 0.
void frmStockConversion::ScaleGridByQty() {
    // The slot is changed first and the grid then filled from it, so the screen shows what will be
    // saved. A line of 2 per unit at 15 goes from 20 and 300 to 24 and 360 when the quantity rises
    // from 10 to 12; its per-unit figures do not change.
    stock::scaleSlotByQty(AccLib::gConn, slot(), num(txtFQty));
    const std::vector<stock::ConsumedRow> lines = stock::consumedLines(AccLib::gConn, slot());
    if (lines.size() + 2 != size_t(MSGRID->Rows())) return ShowConversion();  // another screen of this counter changed it
    for (int r = 1; r < MSGRID->Rows(); ++r) {
        const bool line = r <= int(lines.size());
        MSGRID->setTextMatrix(r, 7, plain(line ? lines[size_t(r - 1)].totalQty : 0));
        MSGRID->setTextMatrix(r, 8, plain(line ? lines[size_t(r - 1)].totalValue : 0));
    }
    SumPackedRate();
}

// Only the packed product is gathered here; the consumed lines are not read from the grid but
// taken from the slot by saveConversion.
void frmStockConversion::cmdYes_Click() {
    stock::PackedEntry e;
    e.vdate = txtVdate->Text();
    e.icode = txtFICode->text();
    e.iname = txtFIName->text();
    e.bhno = txtFBhno->text();
    e.exp = txtFExp->Text();
    e.remark = txtRemark->text();
    e.qty = num(txtFQty);
    e.mrp = num(txtFMRP);
    e.srate = num(txtFSRATE);
    e.prate = num(txtFPRate);
    // Kept now because Billno will overwrite the box, and the number given by the save must be
    // compared with the one the user saw.
    const QString shown = txtSrNo->text();
    // Nothing else here sets e.saveToken, so this object, which ties it to mSaveToken, has to
    // exist before the save reads the entry. As a named local it lives until the function returns.
    const documents::TokenKept token(mSaveToken, e.saveToken);
    const stock::ConversionSave s = stock::saveConversion(AccLib::gConn, slot(), e);
    const Refusals<stock::ConversionCheck> refusals{
        {stock::ConversionCheck::Batch, msg::invalidBatch, vbCritical, txtFBhno, msg::company},
        {stock::ConversionCheck::Mrp, msg::invalidMrp, vbCritical, txtFMRP, msg::company},
        {stock::ConversionCheck::SaleRate, msg::invalidSaleRate, vbCritical, txtFSRATE, msg::company},
        {stock::ConversionCheck::CostRate, msg::invalidCostRate, vbCritical, txtFPRate, msg::company},
        {stock::ConversionCheck::Product, msg::invalidProduct, vbCritical, txtFIName},
        {stock::ConversionCheck::Qty, msg::invalidQty, vbCritical, txtFQty, msg::company},
        {stock::ConversionCheck::Date, msg::invalidDate, vbCritical, txtVdate, msg::company},
        {stock::ConversionCheck::Stock, msg::currentStock + plain(s.shortStock), vbCritical, MSGRID, msg::company},
    };
    if (refusals.show(s.check)) return;
    // A save that fails without a refusal also ends here, with the entry left on the screen.
    if (!s.saved) return;
    if (s.newBarcode) MsgBox(documents::kNewBarcodeMessage, vbInformation, msg::title);
    if (s.number != shown) MsgBox(msg::savedAs(s.number), vbInformation, msg::title);
    Billno();
    // Has to follow Billno, whose redraw writes the packed rate into txtFPRate; cleared earlier,
    // that box would be filled again.
    ClearEntryFields({txtFBarcode, txtFICode, txtFIName, txtFBhno, txtFMRP, txtFPRate, txtFSRATE});
    txtFIName->setFocus(Qt::OtherFocusReason);
}

// The same button opens and closes the list. The frame's bottom edge is put on the button's top
// edge: 7300 - 5000 gives a top of 2300. Each opening sets both dates back to today, so it starts
// with today's conversions.
void frmStockConversion::cmdremove_Click() {
    if (Frame1->isVisible()) {
        Frame1->hide();
        return;
    }
    Frame1->move(cmdremove->x(), cmdremove->y() - Frame1->height());
    const QString today = QDate::currentDate().toString(AccLib::gShortDateFormat);
    txtFrom->setText(today);
    txtUpto->setText(today);
    LoadConversionList();
    Frame1->show();
    Frame1->raise();
}

void frmStockConversion::LoadConversionList() {
    MSGrid1->Clear();
    const std::vector<stock::PackingRow> rows =
        stock::packingList(AccLib::gConn, AccLib::ParseDate(txtFrom->Text()), AccLib::ParseDate(txtUpto->Text()));
    // Headings, the rows found and one empty row, so a period without conversions still gives a
    // grid of 2 rows.
    MSGrid1->setRows(int(rows.size()) + 2);
    MSGrid1->setCols(int(std::size(kListColumns)));
    for (int c = 0; c < MSGrid1->Cols(); ++c) {
        MSGrid1->setTextMatrix(0, c, kListColumns[c].heading);
        if (kListColumns[c].width >= 0) MSGrid1->setColWidth(c, kListColumns[c].width);
    }
    int r = 1;
    for (const stock::PackingRow& p : rows) {
        const QStringList cells{QString::number(p.id), p.number,          p.vdate,        p.icode,
                                p.iname,               p.bhno,            plain(p.qty),   fmt(p.rate, "0.00"),
                                fmt(p.total, "0.00"),  fmt(p.mrp, "#0.00"), p.lotNo};
        for (int c = 0; c < cells.size(); ++c) MSGrid1->setTextMatrix(r, c, cells[c]);
        ++r;
    }
    SumPackedRate();
}

void frmStockConversion::Command4_Click() {
    if (MsgBox(msg::askDelete, vbCritical | vbYesNo, msg::title) != vbYes) return;
    const QString number = MSGrid1->TextMatrix(MSGrid1->Row(), 1);
    // Deletes by conversion number, not by the row's ID. The empty last row has no number, so
    // confirming on it removes nothing.
    if (!number.trimmed().isEmpty()) stock::deleteConversion(AccLib::gConn, number);
    // Reads the list again for the dates still in the boxes, so the period chosen by the user is
    // kept.
    LoadConversionList();
}

// Takes the texts as displayed, headings and empty last row included, so amounts go out in the
// same two-decimal form as on the screen.
void frmStockConversion::ExportList() {
    AccLib::GridTexts grid;
    for (int r = 0; r < MSGrid1->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < MSGrid1->Cols(); ++c) cells << MSGrid1->TextMatrix(r, c);
        grid.push_back(cells);
    }
    const AccLib::ExportedWorkbook w = AccLib::ExportGridToExcel(grid, QStringLiteral("Packings"));
    // The notice is optional and is shown only when the export returned one.
    if (w.notOpened) platform::show(*w.notOpened);
}
