/*
 * Runs the product entry screen, keeping one item's boxes, its extra barcodes and a searchable
 * item list in step with the database behind AccLib::gConn. The constructor builds the widgets,
 * maps boxes to columns in fields_, sets which controls each EntryMode enables, and ends in
 * bindFields, which ties events to the handlers; Form_Load then fills the lists. A record travels
 * from the row picked in lv1 through readProduct into currentRow, and ShowProduct puts it in the
 * boxes. Saving goes back through fields_.read, checkProduct and saveProduct. The mode tells a
 * save whether the item is new, and a completed save, refresh or delete returns it to Idle.
 */
#include "masters/frmProduct.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardPaths>
#include <memory>

#include "admin/formguard.h"
#include "core/globals.h"
#include "masters/codegen.h"
#include "masters/frmCategories.h"
#include "masters/frmImgViewer.h"
#include "masters/frmgcompany.h"
#include "masters/lists.h"
#include "masters/products.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/refusals.h"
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
const QString invalidPicture = QStringLiteral("Invalid picture ");
const QString pictureFilter = QStringLiteral("*.*|*.JPG|*.BMP");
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
// Names the product that already holds a barcode. For code A1 and name Soap the text ends in
// "Code:A1", then "Name:Soap" on its own line. Both the save and the Add button of the barcode
// panel use it.
QString barcodeHolder(const QString& code, const QString& name) {
    return barcodeTaken + code + QLatin1Char('\n') + QStringLiteral("Name:") + name;
}
}  // namespace msg

}  // namespace

// QLabel has no click signal of its own, so a mouse release is turned into one. The base class
// handles the event first; the button and the pointer position are not looked at.
void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    emit Click();
}

// Every widget gets a parent here, so Qt deletes it with the form and the labels can live in local
// pointers. The order matters: widgets first, then their places, the field map and the mode rules,
// and bindFields last.
frmProduct::frmProduct() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    // Sizes and places are in twips. At 15 twips to a pixel the form is 1024 by 704 pixels, and
    // the status bar placed at 10140 with height 420 ends exactly on the bottom edge, 10560.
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
    // The packing and tax combos must be editable before bindFields and Form_Load run: on a combo
    // without an edit line, Qt ignores both setEditText, which supplies the defaults, and
    // setValidator.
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
    chkweighingscale = new QCheckBox(QStringLiteral("Weighing scale"), Frame1);
    chkRawItems = new QCheckBox(QStringLiteral("Raw Items"), Frame1);
    Image1 = new ImageBox(Frame1);
    Image1->setFrameShape(QFrame::Box);
    // The two pick lists are created after the entry boxes because Qt stacks later siblings on
    // top. An open category list reaches from 1475 to 3275 twips and has to cover the company,
    // tax, quantity and rate rows.
    ListofCat = new PickList(Frame1);
    ListofCompany = new PickList(Frame1);
    ListofCat->hide();
    ListofCompany->hide();

    // The opening quantity and the picture path are carried, never shown.
    lblOpnQty = new QLabel(QStringLiteral("Opn Qty"), this);
    // These boxes are hidden rather than left out because fields_ maps them. An edit reads OpQty
    // and IMAGEPATH into them, and the save reads them back, so the values survive an edit that
    // never shows them.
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
    // The captions count from 1 and the array from 0: txtExtra[0] is labelled Extra1 and is mapped
    // to the column EXTRA1, and so on up to txtExtra[5] and EXTRA6.
    for (int i = 0; i < 6; ++i) {
        lblExtra[i] = label(QStringLiteral("Extra%1").arg(i + 1), fraOther);
        txtExtra[i] = new QLineEdit(fraOther);
        txtExtra[i]->setMaxLength(13);
    }
    fraOther->hide();

    lv1 = new ListView(Frame3);
    // listItems sizes its rows from the same captions, so list and data agree on the number of
    // columns. Column 0 has to stay the product code, since cmdEdit_Click and cmdDelete_Click read
    // it from there.
    lv1->setColumns(productListCaptions());
    lv1->setColumnAlignment(8, Qt::AlignRight | Qt::AlignVCenter);
    lv1->setColumnAlignment(9, Qt::AlignRight | Qt::AlignVCenter);
    lv1->setColumnAlignment(10, Qt::AlignHCenter | Qt::AlignVCenter);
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
    StBar1->setAlignBottom(true);  // below the centred frame of a maximised window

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
        // Below the packing box, whose drop-down arrow it would cover, beside the rates.
        {Image1, 6120, 1500, 2160, 2250},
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
    // Each call puts its second widget directly after its first, so a field added in the middle
    // needs two calls to keep the chain whole. The order for Enter is held separately in
    // bindFields and has to be changed along with this one.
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

    // The record: each box with its column and how it shows. Packing and the tax codes carry
    // over to the next item; the picture path is kept whole (a cut path would name another
    // file) and the save refuses one longer than its column.
    fields_ = FieldMap(kProductTable, {
        {txtCode, QStringLiteral("ICode")},
        {txtName, QStringLiteral("IName")},
        {txtCategry, QStringLiteral("IGroup")},
        {txtpacking, QStringLiteral("Packing"), FieldKind::Text, {}, -1, true},
        {txtStax, QStringLiteral("STax"), FieldKind::Text, {}, -1, true},
        {txtPTax, QStringLiteral("PTax"), FieldKind::Text, {}, -1, true},
        {txtMin, QStringLiteral("MinQty"), FieldKind::Number},
        {txtMAx, QStringLiteral("MaxQty"), FieldKind::Number},
        {txtSRate, QStringLiteral("SRate"), FieldKind::Formatted, QStringLiteral("#0.00")},
        {txtPRate, QStringLiteral("PRate"), FieldKind::Formatted, QStringLiteral("#0.00")},
        {txtCase, QStringLiteral("BoxSize"), FieldKind::Number},
        {txtBarcode, QStringLiteral("LotNo")},
        {txtOpnQty, QStringLiteral("OpQty"), FieldKind::Number},
        {txtCompany, QStringLiteral("Company")},
        {txtDescription, QStringLiteral("ItemDisc")},
        {txtImagePAth, QStringLiteral("IMAGEPATH"), FieldKind::Text, {}, 0},
        {chkweighingscale, QStringLiteral("Weighingscale"), FieldKind::Check},
        {txtExtra[0], QStringLiteral("EXTRA1")}, {txtExtra[1], QStringLiteral("EXTRA2")},
        {txtExtra[2], QStringLiteral("EXTRA3")}, {txtExtra[3], QStringLiteral("EXTRA4")},
        {txtExtra[4], QStringLiteral("EXTRA5")}, {txtExtra[5], QStringLiteral("EXTRA6")},
    });
    // Idle allows New, Edit and Delete and locks Frame1 and Save; New and Edit do the reverse.
    // Frame1 is the parent of the entry boxes, the picture and the barcode label, so disabling it
    // disables them too. Find, Refresh, Image and Exit are not listed and so do not follow the
    // mode.
    mode.enable(cmdNew, {EntryMode::Idle})
        .enable(cmdEdit, {EntryMode::Idle})
        .enable(cmdDelete, {EntryMode::Idle})
        .enable(cmdSave, {EntryMode::New, EntryMode::Edit})
        .enable(Frame1, {EntryMode::New, EntryMode::Edit});
    mode.set(EntryMode::Idle);
    // Called last because the handlers capture the widget pointers by value or use them through
    // this; each pointer must already be set when it is captured.
    bindFields();
}

// Ties the widgets to their handlers, once per form. Lambdas that outlive this call may hold conn
// by reference, because it refers to the global connection and not to a local object.
void frmProduct::bindFields() {
    Connection& conn = AccLib::gConn;
    // The apostrophe never reaches these fields.
    auto noQuote = [this](QWidget* w) {
        // The pattern has to match the whole text, so typing Kid's gives Kids: the apostrophe key
        // is refused and the rest goes in. A validator checks what the operator enters, not text
        // set by setText.
        auto* v = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), this);
        if (auto* le = qobject_cast<QLineEdit*>(w)) le->setValidator(v);
        else if (auto* cb = qobject_cast<QComboBox*>(w)) cb->setValidator(v);
    };
    // The casts give the braced list one element type; the loop could not deduce it from a mix of
    // line edit and combo pointers.
    for (QWidget* w : {static_cast<QWidget*>(txtName), static_cast<QWidget*>(txtCode), static_cast<QWidget*>(txtCategry),
                       static_cast<QWidget*>(txtpacking), static_cast<QWidget*>(txtCompany)})
        noQuote(w);

    const EscAction cancel = EscAction::call([this] { CancelEntry(); });
    // Each row names a field, the field that Enter moves to and what Esc does. Esc in the
    // description closes the form instead of cancelling the entry. Category and company are absent
    // because ListOnDownKey handles their keys and is given their next field.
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
    // box is copied into the handler, since the loop variable is gone by the time the text
    // changes. The check runs on each change, so a bad character is caught while typing and not at
    // the save.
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
            // Without this test, Enter on a complete name could swap it for the row selected in
            // the list. If Tea is stored and typed, the list just closes and Tea stays; if only Te
            // is typed and is no stored name, the list's selection is taken.
            quietly([&] { exact = rowExists(conn, table, column, field->text()); });  // a failed look-up picks
            if (exact) hideList(list);
            else pickFromList(list, field);
        };
    };
    // Filled again whenever the field gets the focus, so a category added in the window that F10
    // opens can appear on return. The hint is shown here because StatusHint's table has no row for
    // this field.
    onGotFocus(txtCategry, [this] {
        FillCategoryList();
        showHint(StBar1, msg::hintCategory);
    });
    TypeAheadFilter(conn, txtCategry, ListofCat, {QStringLiteral("IGROUP"), QStringLiteral("GName")});
    {
        // The block keeps this DownKeys apart from the one for the company below, so a key set for
        // one field cannot carry over to the other.
        DownKeys keys;
        keys.pick = pickUnlessExact(txtCategry, ListofCat, QStringLiteral("IGROUP"), QStringLiteral("GName"));
        keys.esc = cancel;
        keys.onF10 = [] { admin::openWindow<frmCategories>(); };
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
        keys.onF10 = [] { admin::openWindow<frmgcompany>(); };
        ListOnDownKey(txtCompany, ListofCompany, txtStax, keys);
    }
    PickFromList(ListofCompany, txtCompany);
    ListKeyDown(ListofCompany, txtCompany, {ListKeys::Esc::Nothing});

    onChange(txtSearch, [this] { txtSearch_Change(); });
    onKeyDown(txtSearch, [this](int key, int) { txtSearch_KeyDown(key); });
    ColumnClickSort(lv1);

    onClick(cmdNew, [this] { cmdNew_Click(); });
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    onClick(cmdRefresh, [this] { cmdRefresh_Click(); });
    onClick(cmdSerch, [this] { cmdSerch_Click(); });
    onClick(cmdImage, [this] { cmdImage_Click(); });
    CloseForm(CMDexit, this);
    onClick(Check1, [this] { Check1_Click(); });
    onClick(Command1, [this] { Command1_Click(); });
    onClick(Command2, [this] { Command2_Click(); });
    connect(Label9, &ClickLabel::Click, this, guard([this] { Label9_Click(); }));
    connect(Image1, &ImageBox::Click, this, guard([this] { Image1_Click(); }));
}

// ---- Loading and sizing ---------------------------------------------------------------------

void frmProduct::Form_Load() {
    // Without the company record the "Raw Items" box keeps its default.
    quietly([this] {
        // The box is shown only when the organisation is exactly "Restaurant"; the comparison is
        // case-sensitive, so "restaurant" hides it. The value is read through the master
        // connection, not the one used for products.
        if (auto kind = companyOrganisation(AccLib::gMasterConn)) chkRawItems->setVisible(*kind == QLatin1String("Restaurant"));
    });
    guarded([this] {
        FillUnitList();
        // Set after FillUnitList, so that filling the combo cannot replace it. Packing is one of
        // the carried fields, so PCS outlasts ClearEntryFields and stays the default until another
        // packing is typed or a product is loaded.
        txtpacking->setEditText(QStringLiteral("PCS"));
        LoadProductList();
        FillCategoryList();
        FillCompanyList();
        FillPurchaseTaxCodes();
        FillSaleTaxCodes();
    });
    // Stands outside the guarded block so that a list that fails to load does not keep the form
    // from starting in Idle.
    mode.set(EntryMode::Idle);
}

void frmProduct::Form_Resize() {
    // Centred, 400 twips above the middle.
    const int w = width() * kTwipsPerPixel, h = height() * kTwipsPerPixel;
    const int fw = Frame3->width() * kTwipsPerPixel, fh = Frame3->height() * kTwipsPerPixel;
    // The clamp keeps the frame's top left corner on the form. At the design height of 10560
    // twips, half the spare room is (10560 - 9960) / 2 = 300; less 400 that is -100, so the frame
    // goes to 0.
    Frame3->move(twips(std::max(0, (w - fw) / 2)), twips(std::max(0, (h - fh) / 2 - 400)));
}

// Enter moves on as Tab does. A confirmed Esc clears the boxes but leaves the mode as it is,
// unlike CancelEntry. An Esc answered with No goes on to the base class, as other keys do.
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
    // The platform:: prefix is required in these list methods: the class has its own fillList, and
    // the bare name would find that member and not the free function.
    platform::fillList(txtStax, [] { return lists::taxCodes(AccLib::gConn, lists::kSaleTax, lists::Order::AsStored); });
}

void frmProduct::FillPurchaseTaxCodes() {
    platform::fillList(txtPTax, [] { return lists::taxCodes(AccLib::gConn, lists::kPurchaseTax, lists::Order::AsStored); });
}

void frmProduct::FillCategoryList() {
    platform::fillList(ListofCat, [] { return lists::categoryNames(AccLib::gConn); });
}

void frmProduct::FillUnitList() {
    platform::fillList(txtpacking, [] { return lists::unitNames(AccLib::gConn); });
}

void frmProduct::FillCompanyList() {
    platform::fillList(ListofCompany, [] { return lists::companyNames(AccLib::gConn); });
}

namespace {

// Both ways of filling lv1 go through here, the complete set in fillList and the pages in
// showPages, so their rows have the same width. An empty input gives an empty set of rows.
platform::ListRows listItems(const std::vector<QStringList>& rows) {
    platform::ListRows items(int(productListCaptions().size()));
    items.reserve(int(rows.size()));
    for (const QStringList& cells : rows) items.addRow(cells);
    return items;
}

}  // namespace

void frmProduct::fillList(const std::vector<QStringList>& rows) {
    // Built in one go: adding row by row makes the view relayout for every row.
    lv1->setRows(listItems(rows));
    // The new rows arrive in the order of the query. When the operator has sorted the list by a
    // column, Refresh puts them into that order again.
    if (lv1->Sorted()) lv1->Refresh();
}

// A company may have 100,000 items: the list shows its first page at once and takes the rest
// page by page while the operator works.
void frmProduct::LoadProductList() {
    // The connection has to be open before the pages are made, because they go on reading through
    // it after this method has returned.
    AccLib::gConn.ensureOpen();
    showPages(ProductListPages(AccLib::gConn));
}

void frmProduct::showPages(ProductListPages pages) {
    // The list asks for further batches after showPages has returned, so the page reader cannot
    // stay a local. Shared ownership keeps it alive as long as the callback, and copies of the
    // callback advance the same reader, so no page is delivered twice.
    auto shared = std::make_shared<ProductListPages>(std::move(pages));
    lv1->fillInBatches([shared](int n) { return listItems(shared->next(n)); }, masters::kSearchFirstPage);
    if (lv1->Sorted()) lv1->Refresh();
}

void frmProduct::SearchProductList(const std::vector<QStringList>& rows) { fillList(rows); }

// ---- Fields ---------------------------------------------------------------------------------

void frmProduct::NumericFieldCheck(QLineEdit* box) {
    // A bad character costs the whole entry, not just itself: typing 12a into the minimum quantity
    // shows the message, empties the box and returns the focus to it.
    if (isNumericEntry(fieldText(box))) return;
    MsgBox(msg::invalidData, vbCritical, kAppTitle);
    setFieldText(box, QString());
    box->setFocus();
}

// Empties the entry without touching the mode. The fields marked as carried in the map keep their
// text, here packing and both tax codes. The case size is set after the clear, which would wipe
// it. The picture needs its own line because the map holds only its path.
void frmProduct::ClearEntryFields() {
    fields_.clear();
    txtCase->setText(QStringLiteral("1"));
    Check1->setChecked(false);
    fraOther->hide();
    Image1->setPicture(QPixmap());
}

void frmProduct::CancelEntry() {
    if (!askCancel(msg::cancel, kAppTitle)) return;
    ClearEntryFields();
    mode.set(EntryMode::Idle);
    // The mode has to be Idle by now: the New button is disabled in the other modes, and Qt gives
    // no focus to a disabled widget.
    cmdNew->setFocus();
}

void frmProduct::txtName_LostFocus() {
    // Upper-cased first, so the code is proposed from the name as it will be stored. The proposal
    // is made only for a new item, as an edited one already has its code, and it is made again
    // each time the name is left.
    txtName->setText(txtName->text().toUpper());
    if (Autocode->isChecked() && mode.is(EntryMode::New)) CODEGEN();
}

// The proposal, the duplicate-code warning and the stored category name are look-ups: one that
// fails leaves the fields as they are and says nothing.
void frmProduct::CODEGEN() {
    // The masters:: prefix is needed, since the bare name would find this member and call it
    // without end. The look-up finishes before setText starts, so a failure cannot leave a
    // half-changed code.
    quietly([this] { txtCode->setText(masters::CODEGEN(AccLib::gConn, masters::kProductCodes, txtName->text())); });
}

void frmProduct::CHKCODE() { txtCode->setText(masters::CHKCODE(txtCode->text(), txtName->text())); }

void frmProduct::txtCode_LostFocus() {
    // In Edit the code belongs to the product on screen and is bound to exist, so only a new item
    // is tested. This is an early warning: a failed look-up counts as not found here, and
    // cmdSave_Click checks the code again.
    if (!mode.is(EntryMode::New)) return;
    bool exists = false;
    quietly([&] { exists = productExists(AccLib::gConn, txtCode->text()); });
    if (!exists) return;
    MsgBox(msg::codeExists, vbCritical, kAppTitle);
    txtCode->setFocus();
}

void frmProduct::txtCategry_LostFocus() {
    quietly([this] {
        // Replaces what was typed with the spelling held in the database. A name that is not found
        // stays as typed.
        if (auto stored = storedCategoryName(AccLib::gConn, txtCategry->text())) txtCategry->setText(*stored);
    });
}

void frmProduct::Label9_Click() {
    if (isShown(Frame2)) {
        Frame2->hide();
        return;
    }
    // Loaded before the panel is shown, so it opens with the barcodes of the code now in txtCode,
    // and a look-up that throws leaves it hidden.
    LoadBarcodeList();
    Frame2->show();
}

void frmProduct::Image1_Click() { formInstance<frmImgViewer>().showPicture(Image1->picture()); }

// ---- Record operations ----------------------------------------------------------------------

void frmProduct::ShowProduct() {
    // With no row read, the boxes and the picture keep what they had.
    if (!currentRow) return;
    fields_.fill(*currentRow);
    // The picture comes from the stored path while that file exists; otherwise neither shows.
    const QString path = currentRow->text(QStringLiteral("IMAGEPATH"));
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        Image1->setPicture(QPixmap(path));
    } else {
        Image1->setPicture(QPixmap());
        // fields_ maps this box, so if the edit is then saved, the product is stored with an empty
        // picture path.
        txtImagePAth->clear();
    }
}

// The first barcode found replaces the text of the barcode box: for 111 and 222 the box shows 111
// and the list both. With no barcodes the list is emptied and the box is left alone, so it keeps
// the LotNo that ShowProduct put there. ShowProduct therefore has to run first.
void frmProduct::LoadBarcodeList() {
    List1->clear();
    const QStringList codes = productBarcodes(AccLib::gConn, txtCode->text());
    if (codes.isEmpty()) return;
    txtBarcode->setText(codes.front());
    for (const QString& b : codes) List1->AddItem(b);
}

// ---- Commands -------------------------------------------------------------------------------

void frmProduct::cmdNew_Click() {
    // The mode comes first because it enables Frame1; until then the name box could not take the
    // focus at the end.
    mode.set(EntryMode::New);
    ClearEntryFields();
    // Tax codes outlast ClearEntryFields, so a new item would start with those of the last one.
    // They are reset here; packing is not, and carries over on purpose of the field map.
    txtStax->setEditText(QStringLiteral("S0%"));
    txtPTax->setEditText(QStringLiteral("P0%"));
    txtName->setFocus();
}

void frmProduct::cmdEdit_Click() {
    mode.set(EntryMode::Edit);
    if (lv1->count() > 0) {
        // Before a pick the first listed item is the selected one.
        const int row = lv1->selectedRow() >= 0 ? lv1->selectedRow() : 0;
        // The product is read again by its code instead of being taken from the list cells, so the
        // boxes get the stored record with columns the list need not have.
        currentRow = readProduct(AccLib::gConn, lv1->itemText(row, 0));
        ShowProduct();
        LoadBarcodeList();
        txtName->selectAll();
    }
    txtName->setFocus();
}

void frmProduct::cmdSave_Click() {
    // Read once, so the check and the save work on the same values. A refusal by either returns
    // before anything is cleared, and the operator can correct the entry and save again.
    const Row product = fields_.read();
    const bool newMode = mode.is(EntryMode::New);
    const Refusals<ProductCheck> refusals{
        {ProductCheck::CodeExists, msg::codeExits, vbCritical, txtName},
        {ProductCheck::NoName, msg::noName, vbInformation, txtName},
        {ProductCheck::NoCode, msg::noCode, vbInformation, txtCode},
        {ProductCheck::NoPacking, msg::noPacking, vbInformation, txtpacking},
        {ProductCheck::NoCategory, msg::noCategory, vbInformation, txtCategry},
        {ProductCheck::BadSaleTax, msg::badSaleTax, vbInformation, txtStax},
        {ProductCheck::BadPurchaseTax, msg::badPurTax, vbInformation, txtPTax},
    };
    if (refusals.show(checkProduct(AccLib::gConn, product, newMode))) return;

    const ProductSave saved = saveProduct(AccLib::gConn, product, newMode);
    // Built after the save because the barcode message needs the owner that saveProduct reports.
    // The code is listed here again since another user may have stored it after checkProduct
    // passed.
    const Refusals<ProductSave::Result> saveRefusals{
        {ProductSave::CodeExists, msg::codeExits, vbCritical, txtName},
        {ProductSave::BarcodeTaken, msg::barcodeHolder(saved.ownerCode, saved.ownerName), vbCritical, nullptr,
         versionCompany()},
    };
    if (saveRefusals.show(saved.result)) return;
    ClearEntryFields();
    // Only an update closes the barcode panel; after a new item has been saved it stays as it was.
    if (saved.result == ProductSave::Updated) Frame2->hide();
    // Puts the mode back to Idle and reloads the list so that it shows the saved item. It has to
    // come before the focus goes to New, which is disabled until then.
    cmdRefresh_Click();
    cmdNew->setFocus();
}

void frmProduct::cmdDelete_Click() {
    if (lv1->count() > 0) {
        const int row = lv1->selectedRow() >= 0 ? lv1->selectedRow() : 0;
        const QString code = lv1->itemText(row, 0);
        // Asked before the question, so the operator is not made to confirm a deletion that would
        // be refused.
        if (productHasTransactions(AccLib::gConn, code)) {
            MsgBox(msg::hasLines, vbCritical, kAppTitle);
            return;
        }
        currentRow = readProduct(AccLib::gConn, code);
        ShowProduct();
    }
    // Reached with an empty code when the list had no rows and no product is in the boxes. From
    // here on the boxes decide: the question and deleteProduct both use txtCode, so what is
    // deleted is the code the operator confirmed.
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
    mode.set(EntryMode::Idle);
    MsgBox(msg::deleted, vbInformation, kAppTitle);
}

// Drops the current entry without asking. Units are not filled again here, only in Form_Load. The
// list goes back to all products, whatever the search box still holds.
void frmProduct::cmdRefresh_Click() {
    mode.set(EntryMode::Idle);
    ClearEntryFields();
    FillCategoryList();
    FillCompanyList();
    FillPurchaseTaxCodes();
    FillSaleTaxCodes();
    txtSearch->hide();
    LoadProductList();
}

void frmProduct::cmdSerch_Click() {
    // Both are shown because they are hidden separately: Refresh hides the search box and Esc
    // hides the frame around it.
    FindFrame->show();
    txtSearch->show();
    txtSearch->setFocus();
}

// Picks where the file dialog opens: the folder of the current picture while that file exists,
// else the user's pictures folder, else the home folder. Qt can name a pictures folder that does
// not exist, hence the isDir test.
QString frmProduct::pictureFolder() const {
    const QFileInfo current(txtImagePAth->text());
    if (!txtImagePAth->text().isEmpty() && current.exists()) return current.absolutePath();
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

void frmProduct::cmdImage_Click() {
    const QString file = GetOpenFileName(QString(), msg::pictureFilter, pictureFolder());
    if (file.isEmpty()) return;
    const QPixmap picture(file);
    // The file is loaded before anything is stored, so a file Qt cannot read as a picture changes
    // neither the path nor the image. Both are then set together, and only the path goes into the
    // record.
    if (picture.isNull()) {
        ShowError(msg::invalidPicture + file);
        return;
    }
    txtImagePAth->setText(file);
    Image1->setPicture(picture);
}

void frmProduct::CMDexit_Click() { Unload(); }

// Goes by whether the frame is shown, not by the tick. The two stay in step because
// ClearEntryFields unticks the box and hides the frame together.
void frmProduct::Check1_Click() { fraOther->setVisible(!isShown(fraOther)); }

// ---- Barcodes -------------------------------------------------------------------------------

void frmProduct::Command1_Click() {
    // The barcode is added to the database at once and does not wait for Save, so the product must
    // already be stored: a code that is not there is refused as NoProduct. On a refusal the typed
    // barcode stays in its box.
    const BarcodeAddResult r = addBarcode(AccLib::gConn, txtCode->text(), txtLotno->text());
    const Refusals<BarcodeAdd> refusals{
        {BarcodeAdd::NoProduct, msg::noSuchCode, vbCritical, txtName},
        {BarcodeAdd::TakenByOther, msg::barcodeHolder(r.owner.code, r.owner.name), vbCritical, nullptr,
         versionCompany()},
    };
    if (refusals.show(r.result)) return;
    txtLotno->clear();
    LoadBarcodeList();
}

void frmProduct::Command2_Click() {
    if (MsgBox(msg::deleteBarcode, vbYesNo | vbQuestion, kAppTitle) != vbYes) return;
    // Like adding, this takes effect at once and cancelling the entry does not bring the barcode
    // back. The reload then moves the first remaining barcode into the barcode box.
    removeBarcode(AccLib::gConn, txtCode->text(), List1->Text());
    LoadBarcodeList();
}

// ---- Search ---------------------------------------------------------------------------------

void frmProduct::txtSearch_Change() {
    // An empty box means the whole list, not a search for nothing. The search runs only when the
    // text changes, so switching between name and code takes effect with the next character typed.
    if (txtSearch->text().isEmpty()) {
        LoadProductList();
        return;
    }
    // The first rows at once, the rest between events, as the whole list loads.
    showPages(searchProductPages(AccLib::gConn, txtSearch->text(),
                                 byName->isChecked() ? SearchBy::Name : SearchBy::CodeOrBarcode));
}

void frmProduct::txtSearch_KeyDown(int key) {
    // The search has already run while typing, so Enter only moves to the list to pick a row for
    // Edit or Delete. Esc hides the search frame and leaves the found rows in the list.
    if (key == vbKeyReturn) lv1->setFocus();
    else if (key == vbKeyEscape) FindFrame->hide();
}
