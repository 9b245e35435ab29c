#include "masters/frmProduct.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <memory>

#include "core/globals.h"
#include "masters/codegen.h"
#include "masters/frmImgViewer.h"
#include "masters/products.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"

using namespace platform;
using namespace masters;

namespace {

// The form's own texts.
namespace msg {
const QString caption = QStringLiteral("Product Entry");
const QString cancel = QStringLiteral("Do you want to Cancel operation ?");
const QString invalidData = QStringLiteral("Invalid Data");
const QString codeExists = QStringLiteral("Code Already Exist !!");
const QString codeExits = QStringLiteral("Product Code Exits !! Please Type New Product Code !!");
const QString noName = QStringLiteral("Invalid Item Name ");
const QString noCode = QStringLiteral("Invalid Item Code");
const QString noPacking = QStringLiteral("Invalid Item Packing");
const QString noCategory = QStringLiteral("Invalid Item Categry");
const QString badSaleTax = QStringLiteral("Invalid Sale Tax");
const QString badPurTax = QStringLiteral("Invalid Purchase Tax");
const QString barcodeTaken = QStringLiteral("your current barcode already assigned in Product, Code:");
const QString hasLines = QStringLiteral("Transaction  exist in this Product !! Can't Delete");
const QString noProduct = QStringLiteral("No Product to delete.");
const QString deleted = QStringLiteral("Product deleted.");
const QString noSuchCode = QStringLiteral("Product Code not Exist  !!");
const QString deleteBarcode = QStringLiteral("Do you want to Delete ?");
const QString hintNew = QStringLiteral("Click for Add New Product");
const QString hintName = QStringLiteral("Enter Product Name");
const QString hintCode = QStringLiteral("Enter Product Code");
const QString hintCategory = QStringLiteral(
    "Select Category Name Press F4 for Select Category ,Press F10 For Add & Modify Category");
const QString hintPacking = QStringLiteral("Select Packing (Unit of Sale)");
QString deleteQuestion(const QString& code, const QString& name) {
    return QStringLiteral("Product Code: ") + code + QLatin1Char('\n') + QStringLiteral("Producr Name: ") + name +
           QLatin1Char('\n') + QStringLiteral("Are you sure you want to Delete this Code ?");
}
QString barcodeHolder(const QString& code, const QString& name) {
    return barcodeTaken + code + QLatin1Char('\n') + QStringLiteral("Name:") + name;
}
// The barcode clash names the company of the program's version information.
QString versionCompany() {
    const QString org = QCoreApplication::organizationName();
    return org.isEmpty() ? kAppTitle : org;
}
}  // namespace msg

QString description(const DbError& e) {
    return e.engineText().isEmpty() ? QString::fromUtf8(e.what()) : e.engineText();
}

QString valueText(const QSqlRecord& r, const char* col) {
    const QVariant v = r.value(QLatin1String(col));
    return v.isNull() ? QString() : v.toString();
}

QString numberText(const QSqlRecord& r, const char* col) {
    const QVariant v = r.value(QLatin1String(col));
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 15);
}

}  // namespace

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    emit Click();
}

frmProduct::frmProduct() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    setTwipsSize(15360, 10560);
    Frame3 = new QFrame(this);
    Frame1 = new QGroupBox(QStringLiteral("Product Information. . . "), Frame3);
    auto label = [](const QString& t, QWidget* parent) { return new QLabel(t, parent); };
    QLabel* lblName = label(QStringLiteral("Name"), Frame1);
    QLabel* lblCode = label(QStringLiteral("Code"), Frame1);
    QLabel* lblCat = label(QStringLiteral("Category"), Frame1);
    QLabel* lblPack = label(QStringLiteral("Packing "), Frame1);
    QLabel* lblComp = label(QStringLiteral("Company"), Frame1);
    QLabel* lblSTax = label(QStringLiteral("STax"), Frame1);
    QLabel* lblPTax = label(QStringLiteral("PTax"), Frame1);
    QLabel* lblMin = label(QStringLiteral("Min Qty"), Frame1);
    QLabel* lblMax = label(QStringLiteral("Max Qty"), Frame1);
    QLabel* lblSRate = label(QStringLiteral("Sale Rate"), Frame1);
    QLabel* lblINS = label(QStringLiteral("Inclusive Rate."), Frame1);
    QLabel* lblPRate = label(QStringLiteral("Pur Rate"), Frame1);
    QLabel* lblCase = label(QStringLiteral("Case"), Frame1);
    Label9 = new ClickLabel(QStringLiteral("Barcode"), Frame1);
    QLabel* lblDesc = label(QStringLiteral("Description"), Frame1);
    txtName = new QLineEdit(Frame1);
    txtCode = new QLineEdit(Frame1);
    txtCode->setMaxLength(15);
    txtCategry = new QLineEdit(Frame1);
    txtpacking = new QComboBox(Frame1);
    txtpacking->setEditable(true);
    txtCompany = new QLineEdit(Frame1);
    txtStax = new QComboBox(Frame1);
    txtStax->setEditable(true);
    txtPTax = new QComboBox(Frame1);
    txtPTax->setEditable(true);
    txtMin = new QLineEdit(Frame1);
    txtMin->setMaxLength(5);
    txtMAx = new QLineEdit(Frame1);
    txtMAx->setMaxLength(5);
    txtSRate = new MaskedBox(Frame1);
    txtSRate->setFormat(QStringLiteral("#0.00"));
    txtINSRate = new MaskedBox(Frame1);
    txtINSRate->setFormat(QStringLiteral("#,##0.00"));
    txtPRate = new MaskedBox(Frame1);
    txtPRate->setFormat(QStringLiteral("#0.00"));
    txtCase = new QLineEdit(QStringLiteral("1"), Frame1);
    txtCase->setMaxLength(4);
    txtBarcode = new QLineEdit(Frame1);
    txtBarcode->setMaxLength(13);
    txtDescription = new QLineEdit(Frame1);
    txtDescription->setMaxLength(250);
    chkweighingscale = new QCheckBox(QStringLiteral("Weighing scale"), Frame1);
    chkRawItems = new QCheckBox(QStringLiteral("Raw Items"), Frame1);
    Image1 = new ImageBox(Frame1);
    Image1->setFrameShape(QFrame::Box);
    ListofCat = new PickList(Frame1);
    ListofCompany = new PickList(Frame1);
    ListofCat->hide();
    ListofCompany->hide();

    // The opening quantity and the picture path are carried, never shown.
    lblOpnQty = new QLabel(QStringLiteral("Opn Qty"), this);
    txtOpnQty = new QLineEdit(this);
    txtOpnQty->setMaxLength(8);
    lblOpnQty->hide();
    txtOpnQty->hide();
    txtImagePAth = new QLineEdit(this);
    txtImagePAth->hide();

    cmdNew = new QPushButton(QStringLiteral("&New"), Frame3);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), Frame3);
    cmdSave = new QPushButton(QStringLiteral("&Save"), Frame3);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), Frame3);
    cmdRefresh = new QPushButton(QStringLiteral("&Refresh"), Frame3);
    cmdSerch = new QPushButton(QStringLiteral("&Find"), Frame3);
    CMDexit = new QPushButton(QStringLiteral("E&xit"), Frame3);
    cmdImage = new QPushButton(QStringLiteral("&Image"), Frame3);
    Autocode = new QCheckBox(QStringLiteral("Auto Code Gen."), Frame3);
    Autocode->setChecked(true);
    Check1 = new QCheckBox(QStringLiteral("Other Details"), Frame3);

    fraOther = new QGroupBox(QStringLiteral("Other Details"), Frame3);
    QLabel* lblExtra[6];
    for (int i = 0; i < 6; ++i) {
        lblExtra[i] = label(QStringLiteral("Extra%1").arg(i + 1), fraOther);
        txtExtra[i] = new QLineEdit(fraOther);
        txtExtra[i]->setMaxLength(13);
    }
    fraOther->hide();

    lv1 = new ListView(Frame3);
    lv1->setColumns(productListCaptions());
    FindFrame = new QGroupBox(QStringLiteral("Search"), Frame3);
    txtSearch = new QLineEdit(FindFrame);
    byCode = new QRadioButton(QStringLiteral("By Code/Barcode"), FindFrame);
    byName = new QRadioButton(QStringLiteral("By Name"), FindFrame);
    byName->setChecked(true);
    FindFrame->hide();
    txtSearch->hide();

    Frame2 = new QGroupBox(QStringLiteral("Add Multi Bar Code"), Frame3);
    txtLotno = new QLineEdit(Frame2);
    List1 = new PickList(Frame2);
    Command1 = new QPushButton(QStringLiteral("Add"), Frame2);
    Command2 = new QPushButton(QStringLiteral("Del"), Frame2);
    Frame2->hide();

    StBar1 = new StatusBar(1, this);

    // The pick lists lie directly under their fields, 50 twips below the bottom edge.
    applyPlaces({
        {Frame3, 120, 60, 15000, 9960},
        {Frame1, 120, 120, 8400, 5520},
        {lblName, 120, 360, 1200, 285},     {txtName, 1320, 330, 4560, 315},
        {lblCode, 120, 750, 1200, 285},     {txtCode, 1320, 720, 2000, 315},
        {lblCat, 120, 1140, 1200, 285},     {txtCategry, 1320, 1110, 3000, 315},
        {ListofCat, 1320, 1475, 3000, 1800},
        {lblPack, 4440, 1140, 900, 285},    {txtpacking, 5340, 1110, 1500, 315},
        {lblComp, 120, 1530, 1200, 285},    {txtCompany, 1320, 1500, 3000, 315},
        {ListofCompany, 1320, 1865, 3000, 1800},
        {lblSTax, 120, 1920, 1200, 285},    {txtStax, 1320, 1890, 1500, 315},
        {lblPTax, 3000, 1920, 600, 285},    {txtPTax, 3600, 1890, 1500, 315},
        {lblMin, 120, 2310, 1200, 285},     {txtMin, 1320, 2280, 1000, 315},
        {lblMax, 2500, 2310, 900, 285},     {txtMAx, 3400, 2280, 1000, 315},
        {lblSRate, 120, 2700, 1200, 285},   {txtSRate, 1320, 2670, 1200, 315},
        {lblINS, 2700, 2700, 1300, 285},    {txtINSRate, 4000, 2670, 1200, 315},
        {lblPRate, 120, 3090, 1200, 285},   {txtPRate, 1320, 3060, 1200, 315},
        {lblCase, 2700, 3090, 900, 285},    {txtCase, 3600, 3060, 700, 315},
        {Label9, 120, 3480, 1200, 285},     {txtBarcode, 1320, 3450, 2200, 315},
        {lblDesc, 120, 3870, 1200, 285},    {txtDescription, 1320, 3840, 6000, 315},
        {chkweighingscale, 1320, 4260, 2000, 285},
        {chkRawItems, 3500, 4260, 1600, 285},
        {Image1, 6120, 330, 2160, 2400},
        {lblOpnQty, 0, 0, 0, 0},            {txtOpnQty, 0, 0, 0, 0},
        {txtImagePAth, 0, 0, 0, 0},
        {cmdNew, 8640, 180, 1200, 420},     {cmdEdit, 9900, 180, 1200, 420},
        {cmdSave, 11160, 180, 1200, 420},   {cmdDelete, 12420, 180, 1200, 420},
        {cmdRefresh, 8640, 660, 1200, 420}, {cmdSerch, 9900, 660, 1200, 420},
        {CMDexit, 11160, 660, 1200, 420},   {cmdImage, 12420, 660, 1200, 420},
        {Autocode, 8640, 1180, 2000, 285},  {Check1, 10800, 1180, 2000, 285},
        {fraOther, 8640, 1560, 6240, 1440},
        {lblExtra[0], 120, 300, 700, 285},  {txtExtra[0], 840, 270, 1200, 315},
        {lblExtra[1], 2160, 300, 700, 285}, {txtExtra[1], 2880, 270, 1200, 315},
        {lblExtra[2], 4200, 300, 700, 285}, {txtExtra[2], 4920, 270, 1200, 315},
        {lblExtra[3], 120, 780, 700, 285},  {txtExtra[3], 840, 750, 1200, 315},
        {lblExtra[4], 2160, 780, 700, 285}, {txtExtra[4], 2880, 750, 1200, 315},
        {lblExtra[5], 4200, 780, 700, 285}, {txtExtra[5], 4920, 750, 1200, 315},
        {Frame2, 8640, 3120, 3600, 2520},
        {txtLotno, 120, 300, 2160, 315},    {Command1, 2400, 270, 1080, 375},
        {List1, 120, 720, 2160, 1680},      {Command2, 2400, 720, 1080, 375},
        {FindFrame, 120, 5700, 8400, 720},
        {txtSearch, 120, 300, 4200, 315},   {byCode, 4440, 300, 1900, 285},
        {byName, 6400, 300, 1800, 285},
        {lv1, 120, 6480, 14760, 3360},
        {StBar1, 0, 10140, 15360, 420},
    });
    setTabOrder(txtName, txtCode);
    setTabOrder(txtCode, txtCategry);
    setTabOrder(txtCategry, txtpacking);
    setTabOrder(txtpacking, txtCompany);
    setTabOrder(txtCompany, txtStax);
    setTabOrder(txtStax, txtPTax);
    setTabOrder(txtPTax, txtMin);
    setTabOrder(txtMin, txtMAx);
    setTabOrder(txtMAx, txtSRate);
    setTabOrder(txtSRate, txtINSRate);
    setTabOrder(txtINSRate, txtPRate);
    setTabOrder(txtPRate, txtCase);
    setTabOrder(txtCase, txtBarcode);
    setTabOrder(txtBarcode, txtDescription);
    bindFields();
}

void frmProduct::bindFields() {
    Connection& conn = AccLib::gConn;
    // The apostrophe never reaches these fields.
    auto noQuote = [this](QWidget* w) {
        auto* v = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), this);
        if (auto* le = qobject_cast<QLineEdit*>(w)) le->setValidator(v);
        else if (auto* cb = qobject_cast<QComboBox*>(w)) cb->setValidator(v);
    };
    for (QWidget* w : {static_cast<QWidget*>(txtName), static_cast<QWidget*>(txtCode), static_cast<QWidget*>(txtCategry),
                       static_cast<QWidget*>(txtpacking), static_cast<QWidget*>(txtCompany)})
        noQuote(w);

    const EscAction cancel = EscAction::call([this] { CancelEntry(); });
    EnterToNext({
        {txtName, txtCode, cancel},
        {txtCode, txtCategry, cancel},
        {txtpacking, txtCompany, cancel},
        {txtStax, txtPTax},
        {txtPTax, txtMin, cancel},
        {txtMin, txtMAx, cancel},
        {txtMAx, txtSRate, cancel},
        {txtSRate, txtINSRate, cancel},
        {txtINSRate, txtPRate, cancel},
        {txtPRate, txtCase, cancel},
        {txtCase, txtBarcode, cancel},
        {txtBarcode, txtDescription, cancel},
        {txtDescription, cmdSave, EscAction::call([this] { Unload(); })},
        {txtOpnQty, txtDescription, cancel},
    });
    StatusHint(StBar1, {{cmdNew, msg::hintNew}, {txtName, msg::hintName}, {txtCode, msg::hintCode},
                        {txtpacking, msg::hintPacking}});
    SelectAllOnFocus({txtSRate, txtINSRate, txtPRate, txtOpnQty});
    for (QLineEdit* box : {txtMin, txtMAx, static_cast<QLineEdit*>(txtSRate), static_cast<QLineEdit*>(txtPRate), txtCase,
                           txtOpnQty})
        onChange(box, [this, box] { NumericFieldCheck(box); });
    onLostFocus(txtName, [this] { txtName_LostFocus(); });
    onLostFocus(txtCode, [this] { txtCode_LostFocus(); });

    // Category and company: type-ahead over the pick list, F4 shows it, F10 opens the master.
    // Enter keeps a typed name that is itself a stored name instead of the list's selection.
    auto pickUnlessExact = [&conn](QLineEdit* field, PickList* list, const QString& table, const QString& column) {
        return [&conn, field, list, table, column] {
            bool exact = false;
            try {
                exact = rowExists(conn, table, column, field->text());
            } catch (const DbError&) {
            }
            if (exact) hideList(list);
            else pickFromList(list, field);
        };
    };
    onGotFocus(txtCategry, [this] {
        FillCategoryList();
        showHint(StBar1, msg::hintCategory);
    });
    TypeAheadFilter(conn, txtCategry, ListofCat, {QStringLiteral("IGROUP"), QStringLiteral("GName")});
    {
        DownKeys keys;
        keys.pick = pickUnlessExact(txtCategry, ListofCat, QStringLiteral("IGROUP"), QStringLiteral("GName"));
        keys.esc = cancel;
        keys.onF10 = openForm(QStringLiteral("frmCategories"));
        ListOnDownKey(txtCategry, ListofCat, txtpacking, keys);
    }
    onLostFocus(txtCategry, [this] { txtCategry_LostFocus(); });
    PickFromList(ListofCat, txtCategry);
    ListKeyDown(ListofCat, txtCategry, {ListKeys::Esc::Nothing});

    onGotFocus(txtCompany, [this] { FillCompanyList(); });
    TypeAheadFilter(conn, txtCompany, ListofCompany, {QStringLiteral("COMPANY"), QStringLiteral("CompName")});
    {
        DownKeys keys;
        keys.pick = pickUnlessExact(txtCompany, ListofCompany, QStringLiteral("COMPANY"), QStringLiteral("CompName"));
        keys.esc = cancel;
        keys.onF10 = openForm(QStringLiteral("frmgcompany"));
        ListOnDownKey(txtCompany, ListofCompany, txtStax, keys);
    }
    PickFromList(ListofCompany, txtCompany);
    ListKeyDown(ListofCompany, txtCompany, {ListKeys::Esc::Nothing});

    onChange(txtSearch, [this] { txtSearch_Change(); });
    onKeyDown(txtSearch, [this](int key, int) { txtSearch_KeyDown(key); });
    ColumnClickSort(lv1);

    connect(cmdNew, &QPushButton::clicked, this, &frmProduct::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmProduct::cmdEdit_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmProduct::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmProduct::cmdDelete_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmProduct::cmdRefresh_Click);
    connect(cmdSerch, &QPushButton::clicked, this, &frmProduct::cmdSerch_Click);
    connect(cmdImage, &QPushButton::clicked, this, &frmProduct::cmdImage_Click);
    CloseForm(CMDexit, this);
    connect(Check1, &QCheckBox::clicked, this, &frmProduct::Check1_Click);
    connect(Command1, &QPushButton::clicked, this, &frmProduct::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmProduct::Command2_Click);
    connect(Label9, &ClickLabel::Click, this, &frmProduct::Label9_Click);
    connect(Image1, &ImageBox::Click, this, &frmProduct::Image1_Click);
}

// ---- Loading and sizing ---------------------------------------------------------------------

void frmProduct::Form_Load() {
    try {
        AccLib::gMasterConn.ensureOpen();
        const auto company = select(AccLib::gMasterConn, QStringLiteral("SELECT OrgName FROM MCOMP"));
        if (!company.empty())
            chkRawItems->setVisible(company.front().value(0).toString() == QLatin1String("Restaurant"));
    } catch (const DbError&) {
        // Without the company record the box keeps its default.
    }
    try {
        FillUnitList();
        txtpacking->setEditText(QStringLiteral("PCS"));
        cmdSave->setEnabled(false);
        LoadProductList();
        FillCategoryList();
        FillCompanyList();
        FillPurchaseTaxCodes();
        FillSaleTaxCodes();
    } catch (const DbError& e) {
        ShowError(description(e));
    }
    Frame1->setEnabled(false);
}

void frmProduct::Form_Resize() {
    // Centred, 400 twips above the middle.
    const int w = width() * kTwipsPerPixel, h = height() * kTwipsPerPixel;
    const int fw = Frame3->width() * kTwipsPerPixel, fh = Frame3->height() * kTwipsPerPixel;
    Frame3->move(twips(std::max(0, (w - fw) / 2)), twips(std::max(0, (h - fh) / 2 - 400)));
}

void frmProduct::keyPressEvent(QKeyEvent* e) {
    // Only while the form itself has the focus: the fields handle their own Enter and Esc.
    if (QApplication::focusWidget() != this) return Form::keyPressEvent(e);
    const int key = keyCode(e);
    if (key == vbKeyReturn) sendTab();
    else if (key == vbKeyEscape && askCancel(msg::cancel, kAppTitle)) ClearEntryFields();
    else Form::keyPressEvent(e);
}

// ---- Lists ----------------------------------------------------------------------------------

void frmProduct::FillSaleTaxCodes() {
    FillListFromQuery(AccLib::gConn, txtStax, QStringLiteral("SELECT TaxCode FROM TAX WHERE TaxType = ?"),
                      {QStringLiteral("Sale")}, QStringLiteral("TaxCode"));
}

void frmProduct::FillPurchaseTaxCodes() {
    FillListFromQuery(AccLib::gConn, txtPTax, QStringLiteral("SELECT TaxCode FROM TAX WHERE TaxType = ?"),
                      {QStringLiteral("Purchase")}, QStringLiteral("TaxCode"));
}

void frmProduct::FillCategoryList() {
    FillListFromQuery(AccLib::gConn, ListofCat, QStringLiteral("SELECT GName FROM IGROUP ORDER BY GName"), {},
                      QStringLiteral("GName"));
}

void frmProduct::FillUnitList() {
    FillListFromQuery(AccLib::gConn, txtpacking, QStringLiteral("SELECT UName FROM UNIT ORDER BY UName"), {},
                      QStringLiteral("UName"));
}

void frmProduct::FillCompanyList() {
    FillListFromQuery(AccLib::gConn, ListofCompany, QStringLiteral("SELECT CompName FROM COMPANY ORDER BY CompName"),
                      {}, QStringLiteral("CompName"));
}

namespace {

QList<QTreeWidgetItem*> listItems(const std::vector<QStringList>& rows) {
    QList<QTreeWidgetItem*> items;
    items.reserve(int(rows.size()));
    for (const QStringList& cells : rows) {
        auto* it = new QTreeWidgetItem(cells);
        it->setTextAlignment(8, Qt::AlignRight | Qt::AlignVCenter);
        it->setTextAlignment(9, Qt::AlignRight | Qt::AlignVCenter);
        it->setTextAlignment(10, Qt::AlignHCenter | Qt::AlignVCenter);
        items.push_back(it);
    }
    return items;
}

}  // namespace

void frmProduct::fillList(const std::vector<QStringList>& rows) {
    lv1->clear();
    // Built in one go: adding item by item makes the view relayout for every item.
    lv1->addTopLevelItems(listItems(rows));
    if (lv1->Sorted()) lv1->Refresh();
}

// A company may have 100,000 items: the list shows its first page at once and takes the rest
// page by page while the operator works.
void frmProduct::LoadProductList() {
    AccLib::gConn.ensureOpen();
    auto pages = std::make_shared<ProductListPages>(AccLib::gConn);
    lv1->fillInBatches([pages](int n) { return listItems(pages->next(n)); });
    if (lv1->Sorted()) lv1->Refresh();
}

void frmProduct::SearchProductList(const std::vector<QStringList>& rows) { fillList(rows); }

// ---- Fields ---------------------------------------------------------------------------------

void frmProduct::NumericFieldCheck(QLineEdit* box) {
    if (isNumericEntry(fieldText(box))) return;
    MsgBox(msg::invalidData, vbCritical, kAppTitle);
    setFieldText(box, QString());
    box->setFocus();
}

void frmProduct::ClearEntryFields() {
    platform::ClearEntryFields({txtName, txtCode, txtCategry, txtMin, txtMAx, txtSRate, txtPRate, txtOpnQty, txtBarcode,
                                txtCompany, txtDescription, txtExtra[0], txtExtra[1], txtExtra[2], txtExtra[3],
                                txtExtra[4], txtExtra[5]});
    txtCase->setText(QStringLiteral("1"));
    Check1->setChecked(false);
    chkweighingscale->setChecked(false);
    fraOther->hide();
    Image1->setPicture(QPixmap());
    txtImagePAth->clear();
}

void frmProduct::CancelEntry() {
    if (!askCancel(msg::cancel, kAppTitle)) return;
    ClearEntryFields();
    cmdNew->setEnabled(true);
    cmdEdit->setEnabled(true);
    cmdDelete->setEnabled(true);
    Frame1->setEnabled(false);
    cmdNew->setFocus();
}

void frmProduct::txtName_LostFocus() {
    txtName->setText(txtName->text().toUpper());
    if (Autocode->isChecked() && mEntryMode == QLatin1String("NEW")) CODEGEN();
}

void frmProduct::CODEGEN() {
    try {
        txtCode->setText(masters::CODEGEN(AccLib::gConn, masters::kProductCodes, txtName->text()));
    } catch (const DbError&) {
    }
}

void frmProduct::CHKCODE() { txtCode->setText(masters::CHKCODE(txtCode->text(), txtName->text())); }

void frmProduct::txtCode_LostFocus() {
    if (mEntryMode != QLatin1String("NEW")) return;
    bool exists = false;
    try {
        exists = productExists(AccLib::gConn, txtCode->text());
    } catch (const DbError&) {
    }
    if (!exists) return;
    MsgBox(msg::codeExists, vbCritical, kAppTitle);
    txtCode->setFocus();
}

void frmProduct::txtCategry_LostFocus() {
    try {
        if (auto stored = storedCategoryName(AccLib::gConn, txtCategry->text())) txtCategry->setText(*stored);
    } catch (const DbError&) {
    }
}

void frmProduct::Label9_Click() {
    if (isShown(Frame2)) {
        Frame2->hide();
        return;
    }
    try {
        LoadBarcodeList();
    } catch (const DbError& e) {
        ShowError(description(e));
    }
    Frame2->show();
}

void frmProduct::Image1_Click() {
    auto* viewer = static_cast<frmImgViewer*>(FormRegistry::instance().get(QString::fromLatin1(frmImgViewer::kName)));
    if (!viewer) return;
    viewer->Image1->setPicture(Image1->picture());
    viewer->Show();
}

// ---- Record operations ----------------------------------------------------------------------

void frmProduct::ComputeCurrentQty() {
    mNewCurQty = currentQtyFor(AccLib::gConn, txtCode->text(), boxNumber(txtOpnQty->text()));
}

void frmProduct::ShowProduct() {
    if (!currentRow) return;
    const QSqlRecord& r = *currentRow;
    txtName->setText(valueText(r, "IName"));
    txtCode->setText(valueText(r, "ICode"));
    txtpacking->setEditText(valueText(r, "Packing"));
    txtCategry->setText(valueText(r, "IGroup"));
    txtStax->setEditText(valueText(r, "STax"));
    txtPTax->setEditText(valueText(r, "PTax"));
    txtMin->setText(numberText(r, "MinQty"));
    txtMAx->setText(numberText(r, "MaxQty"));
    auto rate = [&](const char* col) {
        const QVariant v = r.value(QLatin1String(col));
        return v.isNull() ? QString() : formatRate(v.toDouble());
    };
    txtSRate->setText(rate("SRate"));
    txtPRate->setText(rate("PRate"));
    txtCase->setText(numberText(r, "BoxSize"));
    txtBarcode->setText(valueText(r, "LotNo"));
    txtOpnQty->setText(numberText(r, "OpQty"));
    txtCompany->setText(valueText(r, "Company"));
    txtDescription->setText(valueText(r, "ItemDisc"));
    for (int i = 0; i < 6; ++i) txtExtra[i]->setText(valueText(r, QStringLiteral("EXTRA%1").arg(i + 1).toLatin1().constData()));
    chkweighingscale->setChecked(r.value(QStringLiteral("Weighingscale")).toInt() == 1);
    const QString path = valueText(r, "IMAGEPATH");
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        txtImagePAth->setText(path);
        Image1->setPicture(QPixmap(path));
    } else {
        Image1->setPicture(QPixmap());
        txtImagePAth->clear();
    }
}

void frmProduct::LoadBarcodeList() {
    List1->clear();
    const QStringList codes = productBarcodes(AccLib::gConn, txtCode->text());
    if (codes.isEmpty()) return;
    txtBarcode->setText(codes.front());
    for (const QString& b : codes) List1->AddItem(b);
}

void frmProduct::RenameProductEverywhere() {
    Transaction tx(AccLib::gConn);
    renameProductEverywhere(AccLib::gConn, txtCode->text(), txtName->text());
    tx.commit();
}

// ---- Commands -------------------------------------------------------------------------------

void frmProduct::setIdleButtons(bool idle) {
    cmdNew->setEnabled(idle);
    cmdEdit->setEnabled(idle);
    cmdDelete->setEnabled(idle);
    cmdSave->setEnabled(!idle);
}

void frmProduct::cmdNew_Click() {
    try {
        mEntryMode = QStringLiteral("NEW");
        ClearEntryFields();
        txtStax->setEditText(QStringLiteral("S0%"));
        txtPTax->setEditText(QStringLiteral("P0%"));
        Frame1->setEnabled(true);
        setIdleButtons(false);
        txtName->setFocus();
    } catch (const DbError& e) {
        ShowError(description(e));
    }
}

void frmProduct::cmdEdit_Click() {
    try {
        Frame1->setEnabled(true);
        mEntryMode = QStringLiteral("EDIT");
        if (lv1->count() > 0) {
            // Before a pick the first listed item is the selected one.
            const int row = lv1->selectedRow() >= 0 ? lv1->selectedRow() : 0;
            currentRow = readProduct(AccLib::gConn, lv1->itemText(row, 0));
            ShowProduct();
            LoadBarcodeList();
            txtName->selectAll();
        }
        setIdleButtons(false);
        txtName->setFocus();
    } catch (const DbError& e) {
        ShowError(description(e));
    }
}

void frmProduct::cmdSave_Click() {
    try {
        ProductRecord p;
        p.ICode = txtCode->text();
        p.IName = txtName->text();
        p.IGroup = txtCategry->text();
        p.Packing = txtpacking->currentText();
        p.STax = txtStax->currentText();
        p.PTax = txtPTax->currentText();
        p.MinQty = boxNumber(txtMin->text());
        p.MaxQty = boxNumber(txtMAx->text());
        p.SRate = boxNumber(txtSRate->Text());
        p.PRate = boxNumber(txtPRate->Text());
        p.BoxSize = boxNumber(txtCase->text());
        p.LotNo = txtBarcode->text();
        p.OpQty = boxNumber(txtOpnQty->text());
        p.Company = txtCompany->text();
        p.ItemDisc = txtDescription->text();
        p.IMAGEPATH = txtImagePAth->text();
        p.Weighingscale = chkweighingscale->isChecked() ? 1 : 0;
        for (int i = 0; i < 6; ++i) p.EXTRA[i] = txtExtra[i]->text();
        const bool newMode = mEntryMode == QLatin1String("NEW");

        struct Refusal { QString text; int icon; QWidget* focus; };
        auto refuse = [](const Refusal& r) {
            MsgBox(r.text, r.icon, kAppTitle);
            r.focus->setFocus();
        };
        switch (checkProduct(AccLib::gConn, p, newMode)) {
        case ProductCheck::Ok: break;
        case ProductCheck::CodeExists: return refuse({msg::codeExits, vbCritical, txtName});
        case ProductCheck::NoName: return refuse({msg::noName, vbInformation, txtName});
        case ProductCheck::NoCode: return refuse({msg::noCode, vbInformation, txtCode});
        case ProductCheck::NoPacking: return refuse({msg::noPacking, vbInformation, txtpacking});
        case ProductCheck::NoCategory: return refuse({msg::noCategory, vbInformation, txtCategry});
        case ProductCheck::BadSaleTax: return refuse({msg::badSaleTax, vbInformation, txtStax});
        case ProductCheck::BadPurchaseTax: return refuse({msg::badPurTax, vbInformation, txtPTax});
        }
        ComputeCurrentQty();
        const ProductSave saved = saveProduct(AccLib::gConn, p, newMode);
        switch (saved.result) {
        case ProductSave::CodeExists: return refuse({msg::codeExits, vbCritical, txtName});
        case ProductSave::BarcodeTaken:
            MsgBox(msg::barcodeHolder(saved.ownerCode, saved.ownerName), vbCritical, msg::versionCompany());
            return;
        case ProductSave::Inserted: ClearEntryFields(); break;
        case ProductSave::Updated:
            ClearEntryFields();
            Frame2->hide();
            break;
        }
        cmdRefresh_Click();
        cmdNew->setFocus();
        mEntryMode = QStringLiteral("NEW");
    } catch (const DbError& e) {
        ShowError(description(e));
    }
}

void frmProduct::cmdDelete_Click() {
    try {
        if (lv1->count() > 0) {
            const int row = lv1->selectedRow() >= 0 ? lv1->selectedRow() : 0;
            const QString code = lv1->itemText(row, 0);
            if (productHasTransactions(AccLib::gConn, code)) {
                MsgBox(msg::hasLines, vbCritical, kAppTitle);
                return;
            }
            currentRow = readProduct(AccLib::gConn, code);
            ShowProduct();
        }
        if (txtCode->text().isEmpty()) {
            MsgBox(msg::noProduct, vbInformation, kAppTitle);
            return;
        }
        if (MsgBox(msg::deleteQuestion(txtCode->text(), txtName->text()), vbYesNo | vbQuestion, kAppTitle) != vbYes)
            return;
        if (deleteProduct(AccLib::gConn, txtCode->text()) == ProductDelete::HasTransactions) {
            MsgBox(msg::hasLines, vbCritical, kAppTitle);  // a line came in meanwhile
            return;
        }
        ClearEntryFields();
        LoadProductList();
        Frame1->setEnabled(false);
        MsgBox(msg::deleted, vbInformation, kAppTitle);
    } catch (const DbError& e) {
        ShowError(description(e));
    }
}

void frmProduct::cmdRefresh_Click() {
    try {
        setIdleButtons(true);
        ClearEntryFields();
        FillCategoryList();
        FillCompanyList();
        FillPurchaseTaxCodes();
        FillSaleTaxCodes();
        Frame1->setEnabled(false);
        txtSearch->hide();
        LoadProductList();
    } catch (const DbError& e) {
        ShowError(description(e));
    }
}

void frmProduct::cmdSerch_Click() {
    FindFrame->show();
    txtSearch->show();
    txtSearch->setFocus();
}

void frmProduct::cmdImage_Click() {
    const QString file = GetOpenFileName(QString(), QStringLiteral("*.*|*.JPG|*.BMP"));
    if (file.isEmpty()) return;
    const QPixmap picture(file);
    if (picture.isNull()) {
        ShowError(QStringLiteral("Invalid picture ") + file);
        return;
    }
    txtImagePAth->setText(file);
    Image1->setPicture(picture);
}

void frmProduct::CMDexit_Click() { Unload(); }

void frmProduct::Check1_Click() { fraOther->setVisible(!isShown(fraOther)); }

// ---- Barcodes -------------------------------------------------------------------------------

void frmProduct::Command1_Click() {
    try {
        const BarcodeAddResult r = addBarcode(AccLib::gConn, txtCode->text(), txtLotno->text());
        if (r.result == BarcodeAdd::NoProduct) {
            MsgBox(msg::noSuchCode, vbCritical, kAppTitle);
            txtName->setFocus();
            return;
        }
        if (r.result == BarcodeAdd::TakenByOther) {
            MsgBox(msg::barcodeHolder(r.owner.code, r.owner.name), vbCritical, msg::versionCompany());
            return;
        }
        txtLotno->clear();
        LoadBarcodeList();
    } catch (const DbError& e) {
        ShowError(description(e));
    }
}

void frmProduct::Command2_Click() {
    if (MsgBox(msg::deleteBarcode, vbYesNo | vbQuestion, kAppTitle) != vbYes) return;
    try {
        removeBarcode(AccLib::gConn, txtCode->text(), List1->Text());
        LoadBarcodeList();
    } catch (const DbError& e) {
        ShowError(description(e));
    }
}

// ---- Search ---------------------------------------------------------------------------------

void frmProduct::txtSearch_Change() {
    try {
        if (txtSearch->text().isEmpty()) {
            LoadProductList();
            return;
        }
        SearchProductList(searchProducts(AccLib::gConn, txtSearch->text(),
                                         byName->isChecked() ? SearchBy::Name : SearchBy::CodeOrBarcode));
    } catch (const DbError& e) {
        ShowError(description(e));
    }
}

void frmProduct::txtSearch_KeyDown(int key) {
    if (key == vbKeyReturn) lv1->setFocus();
    else if (key == vbKeyEscape) FindFrame->hide();
}
