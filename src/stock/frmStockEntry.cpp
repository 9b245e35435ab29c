#include "stock/frmStockEntry.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>

#include "admin/formguard.h"
#include "admin/parameters.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "masters/frmProduct.h"
#include "masters/lists.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/gridlayout.h"
#include "platform/guard.h"
#include "platform/refusals.h"
#include "platform/rows.h"
#include "platform/widgets.h"
#include "printing/labels/dispatch.h"
#include "documents/batchrule.h"
#include "stock/openingstock.h"

using namespace platform;
using namespace stock;

namespace {
namespace msg {
const QString caption = QStringLiteral("Stock Entry");
const QString banner = QStringLiteral("STOCK ENTRY");
const QString& title = kAppTitle;
const QString cancel = QStringLiteral("Do you want Cancel ?");
const QString invalidProduct = QStringLiteral("Invalid Product !!");
const QString invalidStyle = QStringLiteral("Invalid Batch/Style !!");
const QString invalidEntry = QStringLiteral("Invalid Entry !!");
const QString invalidTax = QStringLiteral("Invalid Tax Code !!");
const QString unknownRule =
    QStringLiteral("Invalid Batch Rule !! Please Define Auto Barcode: in System Parameter");
const QString inUse = QStringLiteral("Can't Delete!! Transaction Exist !!");
const QString askDelete = QStringLiteral("Are you sure to delete this entry ?");
}  // namespace msg

// The batch list's columns: the platform's description (heading, width in twips, right-aligned or
// not), in the order of the texts batchListRows gives (kBatchListColumns: what each shows).
struct Column : platform::GridColumn {
    Column(const char* header, int width, bool right)
        : platform::GridColumn{QString::fromLatin1(header), width, right ? platform::flex::RightCenter : -1} {}
    bool right() const { return alignment == platform::flex::RightCenter; }
};
const Column kColumns[] = {
    {"Batch", 2000, false},   {"Op Qty", 1000, true}, {"Cur Qty", 1000, true},  {"Mrp", 1800, true},
    {"Sale Rate", 1800, true}, {"Pur Rate", 1800, true}, {"Net Rate", 1440, true}, {"Tax", 1800, false},
    {"LotNo", 2000, false},   {"PCode", 1440, false}, {"Colour", 1440, false},  {"Size", 1440, false},
    {"MFG", 1440, false},     {"EXP", 1440, false},   {"STYLE", 1440, false},   {"Company/Brand", 1440, false},
    {"Fit Tyle", 1440, false}, {"ID", 1440, false},
};
static_assert(std::size(kColumns) == std::size(kBatchListColumns));
// Columns 11 to 18 before the first load.
const char* const kFirstHeaders[] = {"SSIZE", "", "MFG", "EXP", "Style", "ID", "", ""};
constexpr int kBatchCol = 0, kCurQtyCol = 2, kMrpCol = 3, kLotCol = 8, kPCodeCol = 9;

double num(const QWidget* w) { return AccLib::ReadNumber(fieldText(w)); }

// A stored date text the date boxes take: one that reads as a date.
bool isDateText(const QString& s) {
    for (const char* f : {"dd-MM-yyyy", "MM-dd-yyyy", "dd/MM/yyyy", "yyyy-MM-dd"})
        if (QDate::fromString(s.trimmed(), QString::fromLatin1(f)).isValid()) return true;
    return false;
}

}  // namespace

frmStockEntry::frmStockEntry() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    auto label = [](QWidget* p, const QString& text) { return new QLabel(text, p); };
    auto box = [](QWidget* p, const char* format = "#,##0.00") {
        auto* b = new MaskedBox(p);
        if (*format) b->setFormat(QString::fromLatin1(format));
        return b;
    };
    auto button = [](QWidget* p, const char* text) { return new QPushButton(QString::fromLatin1(text), p); };

    Frame1 = new QFrame(this);
    lblBanner = label(Frame1, msg::banner);
    lblBanner->setAlignment(Qt::AlignCenter);
    lblBanner->setFont(namedFont(QStringLiteral("Verdana"), 12, true));
    aBarCode = new QLineEdit(Frame1);
    txtIName = new DropDownCombo(Frame1);
    txtIName->setEditable(true);
    txtICode = new QComboBox(Frame1);
    txtICode->setEditable(true);
    txtICode->hide();
    txtBrand = new QComboBox(Frame1);
    txtBrand->setEditable(true);
    txtBatchStyle = new QLineEdit(Frame1);
    txtColour = new QLineEdit(Frame1);
    txtSize = box(Frame1, "");
    txtOpQty = box(Frame1, "");
    txtMRP = box(Frame1);
    txtSRate = box(Frame1);
    txtPRate = box(Frame1);
    txtTax = new QComboBox(Frame1);
    txtTax->setEditable(true);
    txtNRate = box(Frame1);
    txtMfgDate = box(Frame1, "");
    txtMfgDate->setMask(QStringLiteral("##-##-####"));
    txtExPdate = box(Frame1, "");
    txtExPdate->setMask(QStringLiteral("##-##-####"));
    txtPCode = new QLineEdit(Frame1);
    cmdAddSave = button(Frame1, "&Save");
    // The batch number of the batch on the screen; it holds a whole composed number.
    txtBHNo = new QLineEdit(Frame1);
    txtBHNo->hide();
    txtID = label(Frame1, QString());
    txtColourcap1 = label(Frame1, QStringLiteral("Colour"));
    txtSsizeCap = label(Frame1, QStringLiteral("Size"));
    LV1 = new ListView(Frame1);
    for (const Column& c : kColumns) LV1->addColumn(c.heading, c.width);
    for (int i = 0; i < 8; ++i) LV1->headerItem()->setText(10 + i, QString::fromLatin1(kFirstHeaders[i]));
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        if (kColumns[i].right()) {
            LV1->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
            LV1->setColumnAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
            LV1->setColumnSort(i, ListView::SortKind::Number);
        }
    cmdAdd = button(Frame1, "&Add");
    cmdEdit = button(Frame1, "&Edit");
    cmdDelete = button(Frame1, "&Delete");
    cmdBarCode = button(Frame1, "&Bar Code");
    Command1 = button(Frame1, "Refresh");
    CMDexit = button(Frame1, "E&xit");
    PtBarcode = new QFrame(Frame1);
    PtBarcode->setFrameShape(QFrame::Box);
    txtQty = new QLineEdit(PtBarcode);
    OpScreen = new QRadioButton(QStringLiteral("Screen"), PtBarcode);
    OpPrinter = new QRadioButton(QStringLiteral("Printer"), PtBarcode);
    cmdPrint = button(PtBarcode, "&Print");
    L1 = label(PtBarcode, QStringLiteral("\""));
    L1->hide();
    PtBarcode->hide();
    ListofItem = new QListView(Frame1);
    names_ = new QStringListModel(this);
    ListofItem->setModel(names_);
    ListofItem->setUniformItemSizes(true);
    ListofItem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListofItem->hide();

    // Geometry in twips, one block per parent.
    applyPlaces({
        {Frame1, 100, 80, 11200, 4000},
        {lblBanner, 60, 40, 11080, 330},
        {label(Frame1, QStringLiteral("BarCode:")), 60, 420, 800, 285}, {aBarCode, 900, 420, 1500, 285},
        {label(Frame1, QStringLiteral("Product")), 2500, 420, 650, 285}, {txtIName, 3200, 420, 3500, 285},
        {label(Frame1, QStringLiteral("Brand / Company:")), 6800, 420, 1450, 285}, {txtBrand, 8300, 420, 2800, 285},
        {label(Frame1, QStringLiteral("Batch/Style")), 60, 800, 1000, 240}, {txtBatchStyle, 60, 1040, 1000, 285},
        {txtColourcap1, 1080, 800, 800, 240}, {txtColour, 1080, 1040, 800, 285},
        {txtSsizeCap, 1900, 800, 700, 240}, {txtSize, 1900, 1040, 700, 285},
        {label(Frame1, QStringLiteral("Op Qty")), 2620, 800, 700, 240}, {txtOpQty, 2620, 1040, 700, 285},
        {label(Frame1, QStringLiteral("Mrp")), 3340, 800, 800, 240}, {txtMRP, 3340, 1040, 800, 285},
        {label(Frame1, QStringLiteral("Sale Rate")), 4160, 800, 800, 240}, {txtSRate, 4160, 1040, 800, 285},
        {label(Frame1, QStringLiteral("Pur Rate")), 4980, 800, 800, 240}, {txtPRate, 4980, 1040, 800, 285},
        {label(Frame1, QStringLiteral("Tax")), 5800, 800, 800, 240}, {txtTax, 5800, 1040, 800, 285},
        {label(Frame1, QStringLiteral("Net Rate")), 6620, 800, 800, 240}, {txtNRate, 6620, 1040, 800, 285},
        {label(Frame1, QStringLiteral("Mfg Date")), 7440, 800, 1000, 240}, {txtMfgDate, 7440, 1040, 1000, 285},
        {label(Frame1, QStringLiteral("Exp Date.")), 8460, 800, 1000, 240}, {txtExPdate, 8460, 1040, 1000, 285},
        {label(Frame1, QStringLiteral("Pur Code.")), 9480, 800, 900, 240}, {txtPCode, 9480, 1040, 900, 285},
        {cmdAddSave, 10400, 1000, 700, 360},
        {txtBHNo, 60, 1360, 10, 10}, {txtICode, 80, 1360, 10, 10},
        {txtID, 60, 1380, 1500, 240},
        {LV1, 60, 1640, 11080, 1800},
        {cmdAdd, 60, 3520, 1000, 360}, {cmdEdit, 1160, 3520, 1000, 360}, {cmdDelete, 2260, 3520, 1000, 360},
        {cmdBarCode, 3360, 3520, 1000, 360}, {Command1, 4460, 3520, 1000, 360}, {CMDexit, 5560, 3520, 1000, 360},
        {PtBarcode, 6700, 3460, 4400, 480},
        {txtQty, 60, 100, 800, 285}, {OpScreen, 900, 100, 1000, 285}, {OpPrinter, 1950, 100, 1000, 285},
        {cmdPrint, 3050, 60, 1200, 360}, {L1, 4300, 100, 60, 240},
        // The pick list under the name box (placed again at load).
        {ListofItem, 3200, 420 + 285 + 50, 3500, 2000},
    });
    setTwipsSize(11430, 5160);

    batchFields_ = FieldMap(QStringLiteral("BATCH"), {
        {txtBHNo, QStringLiteral("Bhno"), FieldKind::Text, {}, 50},
        {txtMRP, QStringLiteral("Mrp"), FieldKind::Number},
        {txtOpQty, QStringLiteral("OpQty"), FieldKind::Number},
        {txtSRate, QStringLiteral("SRate"), FieldKind::Number},
        {txtPRate, QStringLiteral("PRate"), FieldKind::Number},
        {txtNRate, QStringLiteral("NRate"), FieldKind::Number},
        {txtTax, QStringLiteral("STax"), FieldKind::Text, {}, 0, true},
    });
    valueFields_ = FieldMap(QStringLiteral("BATCH"), {
        {txtPCode, QStringLiteral("PCode"), FieldKind::Text, {}, 15},
        {txtColour, QStringLiteral("Colour"), FieldKind::Text, {}, 50},
        {txtSize, QStringLiteral("SSize"), FieldKind::Text, {}, 0},
        {txtBatchStyle, QStringLiteral("Style"), FieldKind::Text, {}, 25},
        {txtBrand, QStringLiteral("Company"), FieldKind::Text, {}, 0},
        {txtID, QStringLiteral("ID"), FieldKind::Text, {}, 0},
        {txtMfgDate, QStringLiteral("MFG"), FieldKind::Text, {}, 0},
        {txtExPdate, QStringLiteral("EXP"), FieldKind::Text, {}, 0},
    });

    // Keys: the Enter chain and Esc. The batch-number box is not shown: where the focus would
    // go there, it goes to Batch/Style.
    auto cancel = EscAction::call([this] { AskCancelEntry(); });
    EnterToNext({
        {aBarCode, txtBatchStyle},
        {txtBatchStyle, txtColour, EscAction::focus(aBarCode)},
        {txtBHNo, txtColour, cancel},
        {txtColour, txtSize},
        {txtSize, txtOpQty},
        {txtOpQty, txtMRP, cancel},
        {txtMRP, txtSRate, cancel},
        {txtSRate, txtPRate, cancel},
        {txtPRate, txtTax, cancel},
        {txtTax, txtNRate, cancel},
        {txtNRate, txtMfgDate, cancel},
        {txtMfgDate, txtExPdate, cancel},
        {txtExPdate, txtPCode, cancel},
        {txtPCode, cmdAddSave, cancel},
    });
    SelectAllOnFocus({txtOpQty, txtMRP, txtSRate, txtPRate, txtNRate, txtMfgDate, txtExPdate});

    // The product by name: the pick list under the box.
    TypeAheadFilter(AccLib::gConn, txtIName, ListofItem, {QStringLiteral("PRODUCT"), QStringLiteral("IName")});
    PickFromList(ListofItem, txtIName);
    ListKeyDown(ListofItem, txtIName, ListKeys{ListKeys::Esc::HideAndFocusField});
    ListOnDownKey(txtIName, ListofItem, txtBatchStyle,
                  DownKeys{{}, {}, [] { admin::openWindow<frmProduct>(); }, false, false, false});
    connect(txtIName, &DropDownCombo::DropDown, this, guard([this] { showList(ListofItem); }));
    onLostFocus(txtIName, [this] { txtIName_LostFocus(); });
    onLostFocus(aBarCode, [this] { aBarCode_LostFocus(); });
    onLostFocus(txtBHNo, [this] { ShowBatch(); });
    onLostFocus(txtPRate, [this] { CalcNetRate(); });
    onLostFocus(txtTax, [this] { CalcNetRate(); });

    onClick(cmdAddSave, [this] { cmdAddSave_Click(); });
    onClick(cmdAdd, [this] { cmdAdd_Click(); });
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    onClick(cmdBarCode, [this] { cmdBarCode_Click(); });
    onClick(Command1, [this] { FillProductNames(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    CloseForm(CMDexit, this);
}

// ---- Lifecycle ----

void frmStockEntry::Form_Load() {
    guarded([this] { AccLib::gConn.ensureOpen(); });
    setTwipsSize(11430, 5160);
    ListofItem->move(txtIName->x(), txtIName->y() + txtIName->height() + twips(50));
    guarded([this] { FillProductNames(); });
    guarded([this] { FillTaxCodes(); });
    guarded([this] { ReadStockEntrySettings(); });
    guarded([this] { FillBrands(); });
    OpScreen->setChecked(true);
    txtIName->setFocus(Qt::OtherFocusReason);
}

void frmStockEntry::Form_Resize() {
    // Centred across, 500 twips above the middle.
    Frame1->move((width() - Frame1->width()) / 2, (height() - Frame1->height()) / 2 - twips(500));
}

void frmStockEntry::focus(QWidget* w) {
    if (w && w->isEnabled() && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
}

int frmStockEntry::currentRow() const { return std::max(LV1->selectedRow(), 0); }

void frmStockEntry::ReadStockEntrySettings() {
    const auto p = admin::readPmeter(AccLib::gMasterConn);
    if (!p) return;
    const Row r = Row::from(*p);
    mBarCodeFormat = r.text(QStringLiteral("BarCodeformat"));
    mRptBarcode = r.text(QStringLiteral("RPTBARCODE"));
    mPrinterPort = r.text(QStringLiteral("PrinterPort"));
    mBarLebal = r.text(QStringLiteral("BarLebal"));
    mBarGen = r.text(QStringLiteral("BARGEN"));
    txtColourcap1->setText(r.text(QStringLiteral("CAP_COLOUR")));
    txtSsizeCap->setText(r.text(QStringLiteral("CAP_SSIZE")));
}

void frmStockEntry::FillProductNames() { names_->setStringList(productNames(AccLib::gConn)); }

void frmStockEntry::FillTaxCodes() {
    platform::fillList(txtTax, [] { return lists::taxCodes(AccLib::gConn, lists::kSaleTax); });
}

void frmStockEntry::FillBrands() {
    platform::fillList(txtBrand, [] { return lists::companyNames(AccLib::gConn); });
}

// ---- The product ----

void frmStockEntry::txtIName_LostFocus() {
    if (const auto p = productByName(AccLib::gConn, txtIName->currentText())) {
        setFieldText(txtICode, p->text(QStringLiteral("Icode")));
        setFieldText(txtTax, p->text(QStringLiteral("STax")));
        setFieldText(txtBrand, p->text(QStringLiteral("Company")));
    }
    LoadBatchList();
}

void frmStockEntry::aBarCode_LostFocus() {
    if (aBarCode->text().trimmed().isEmpty()) return;
    if (const auto p = productByBarcode(AccLib::gConn, aBarCode->text())) {
        setFieldText(txtICode, p->text(QStringLiteral("Icode")));
        setFieldText(txtIName, p->text(QStringLiteral("IName")));
        hideList(ListofItem);
        setFieldText(txtTax, p->text(QStringLiteral("STax")));
        focus(txtBatchStyle);
    }
    LoadBatchList();
}

// ---- The batches ----

void frmStockEntry::LoadBatchList() {
    LV1->clear();
    const QString headers[] = {txtColourcap1->text(), txtSsizeCap->text(), QStringLiteral("MFG"), QStringLiteral("EXP"),
                               QStringLiteral("STYLE"), QStringLiteral("Company/Brand"), QStringLiteral("Fit Tyle"),
                               QStringLiteral("ID")};
    for (int i = 0; i < 8; ++i) LV1->headerItem()->setText(10 + i, headers[i]);
    LV1->setRows(batchListRows(AccLib::gConn, txtICode->currentText()));
    if (LV1->Sorted()) LV1->Refresh();
}

void frmStockEntry::ShowBatch() {
    const auto b = batchOf(AccLib::gConn, txtICode->currentText(), txtBHNo->text());
    if (!b) return;
    batchFields_.fill(*b);
    for (const Field& f : valueFields_.fields()) {
        if (f.control == txtBatchStyle || f.control == txtBrand) continue;
        const QVariant v = b->value(f.column);
        if (v.isNull()) continue;
        if ((f.control == txtMfgDate || f.control == txtExPdate) && !isDateText(v.toString())) continue;
        setFieldText(f.control, v.toString());
    }
}

void frmStockEntry::CalcNetRate() {
    txtNRate->setText(QString::number(netRate(AccLib::gConn, txtTax->currentText(), num(txtPRate), num(txtMRP)), 'g', 15));
}

void frmStockEntry::ClearBatchFields() {
    batchFields_.clear();
    txtID->clear();
}

void frmStockEntry::AskCancelEntry() {
    if (MsgBox(msg::cancel, vbYesNo | vbInformation, msg::title) != vbYes) return;
    ClearBatchFields();
    focus(txtBatchStyle);
}

// ---- Commands ----

void frmStockEntry::cmdAddSave_Click() {
    OpeningEntry e;
    e.icode = txtICode->currentText();
    e.iname = txtIName->currentText();
    e.bhno = txtBHNo->text();
    e.style = txtBatchStyle->text();
    e.colour = txtColour->text();
    e.size = txtSize->Text();
    e.opQty = num(txtOpQty);
    e.mrp = num(txtMRP);
    e.srate = num(txtSRate);
    e.prate = num(txtPRate);
    e.nrate = num(txtNRate);
    e.tax = txtTax->currentText();
    e.mfg = txtMfgDate->Text();
    e.exp = txtExPdate->Text();
    e.pcode = txtPCode->text();
    e.brand = txtBrand->currentText();

    const EntryCheck check = checkOpeningEntry(AccLib::gConn, e);
    if (txtSize->Text() != e.size) txtSize->setText(e.size);
    if (txtColour->text() != e.colour) txtColour->setText(e.colour);
    const Refusals<EntryCheck> refusals{
        {EntryCheck::InvalidProduct, msg::invalidProduct, vbCritical, txtIName, msg::title},
        {EntryCheck::InvalidStyle, msg::invalidStyle, vbCritical, txtBatchStyle, msg::title},
        {EntryCheck::InvalidPurchaseCode, msg::invalidEntry, vbCritical, txtPCode, msg::title},
        {EntryCheck::InvalidTaxCode, msg::invalidTax, vbCritical, txtTax, msg::title},
    };
    if (refusals.show(check)) return;

    const OpeningResult r = saveOpeningBatch(AccLib::gConn, mBarGen, e);
    const Refusals<OpeningSave> saveRefusals{
        {OpeningSave::UnknownRule, msg::unknownRule, vbCritical, nullptr, msg::title},
        {OpeningSave::BatchNoTooLong, documents::kBatchNoTooLongMessage, vbCritical, txtBatchStyle, msg::title},
    };
    if (saveRefusals.show(r.status)) return;
    if (r.newBarcode) MsgBox(documents::kNewBarcodeMessage, vbOKOnly | vbInformation, msg::title);
    LoadBatchList();
    ClearBatchFields();
    focus(txtBatchStyle);
}

void frmStockEntry::cmdAdd_Click() {
    ClearBatchFields();
    ClearEntryFields({txtIName, aBarCode, txtICode});
    hideList(ListofItem);
    focus(aBarCode);
}

void frmStockEntry::cmdEdit_Click() {
    if (LV1->count() == 0) return;
    if (const auto b = batchOf(AccLib::gConn, txtICode->currentText(), LV1->itemText(currentRow(), kBatchCol))) {
        batchFields_.fill(*b);
        for (const Field& f : valueFields_.fields()) {
            const QVariant v = b->value(f.column);
            if (v.isNull()) continue;
            if ((f.control == txtMfgDate || f.control == txtExPdate) && !isDateText(v.toString())) continue;
            setFieldText(f.control, v.toString());
        }
    }
    focus(txtBatchStyle);
    LoadBatchList();
}

void frmStockEntry::cmdDelete_Click() {
    if (LV1->count() == 0) return;
    const int row = currentRow();
    const QString icode = txtICode->currentText();
    const QString bhno = LV1->itemText(row, kBatchCol);
    const QString pcode = LV1->itemText(row, kPCodeCol);
    if (batchHasTransactions(AccLib::gConn, icode, bhno)) {
        MsgBox(msg::inUse, vbOKOnly | vbCritical, msg::title);
        return;
    }
    if (MsgBox(msg::askDelete, vbYesNo | vbCritical, msg::title) == vbYes &&
        deleteOpeningBatch(AccLib::gConn, icode, bhno, pcode) == OpeningDelete::HasTransactions)
        MsgBox(msg::inUse, vbOKOnly | vbCritical, msg::title);
    LoadBatchList();
}

void frmStockEntry::cmdBarCode_Click() {
    if (LV1->count() == 0) return;
    PtBarcode->show();
    txtQty->setText(LV1->itemText(currentRow(), kCurQtyCol));
}

// The label job of the opening-stock member; its failures reach the click's guard and leave the
// frame open.
void frmStockEntry::cmdPrint_Click() {
    if (LV1->count() == 0) return;
    printing::labels::LabelRequest r;
    const int row = currentRow();
    const QString icode = txtICode->currentText();
    for (int i = 0; i < LV1->count(); ++i)
        r.lines.push_back({icode, LV1->itemText(i, kCurQtyCol), LV1->itemText(i, kBatchCol), LV1->itemText(i, kLotCol),
                           LV1->itemText(i, kMrpCol)});
    r.selected = row;
    r.countText = txtQty->text();
    r.toScreen = OpScreen->isChecked();
    r.supplierCode = LV1->itemText(row, kPCodeCol);
    r.caption = mBarLebal;
    r.quote = L1->text();
    r.format = mBarCodeFormat;
    r.reportName = mRptBarcode;
    r.queue = mPrinterPort.trimmed();
    const auto out = printing::labels::PrintBarcodeLabels(printing::labels::members::kStockEntry, r);
    if (!out.stoppedEarly) PtBarcode->hide();
}
