/*
 * Runs the tax type form: a list of TAX rows beside a set of entry fields, with buttons to add,
 * change and delete rows. `mode` steers the work: New and Edit open an entry, and Save writes it
 * and goes back to Idle. Values leave the form through rowFromFields, which joins the bound fields
 * to mTaxType and mAcNo, so both members must be current before a write; ShowTax brings a stored
 * row back in. The list holds display text only, so Edit and Delete read the row again by its
 * code. Saving an inclusive tax can also re-rate stored lines, with PB1 showing the progress.
 */
#include "masters/frmTexMaster.h"

#include <QColor>
#include <QEvent>
#include <QKeyEvent>

#include "admin/formguard.h"
#include "core/globals.h"
#include "masters/lists.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/refusals.h"

using namespace platform;

namespace {
namespace msg {
const QString kCaption = QStringLiteral("Tax Type Entry");
const QString kInvalidName = QStringLiteral("Invalid Tax  Name ");
const QString kInvalidCode = QStringLiteral("Invalid tax Code");
const QString kInvalidRate = QStringLiteral("Invalid Rate");
const QString kNothingToDelete = QStringLiteral("No taxtype to delete.");
const QString kDeleted = QStringLiteral("tax type deleted.");
const QString kAskDelete = QStringLiteral("Tax Code: %1\rTax Name: %2\rAre you sure you want to Delete this Code ?");
const QString kInUse = QStringLiteral("Tax Code %1 is used by %2 product(s) and can't be deleted.");
}  // namespace msg

// Fixed two places for the list, with no thousands separator and no use of the user's locale:
// 1234.5 gives "1234.50".
QString twoPlaces(double v) { return QString::number(v, 'f', 2); }
}  // namespace

frmTexMaster::frmTexMaster() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::kCaption);
    Frame2 = new QFrame(this);
    txttaxCode = new QLineEdit(Frame2);
    txttaxName = new QLineEdit(Frame2);
    Frame1 = new QGroupBox(Frame2);
    txtOptionSale = new QRadioButton(QStringLiteral("Sale"), Frame1);
    txtOptionPurchase = new QRadioButton(QStringLiteral("Purchase"), Frame1);
    txtTaxRate = new MaskedBox(Frame2);
    txtTaxRate->setFormat(QStringLiteral("#,##0.00"));
    aAcName = new QComboBox(Frame2);
    aAcName->setEditable(true);
    aAcName->setCompleter(nullptr);  // the box completes nothing by itself
    txtCst = new MaskedBox(Frame2);
    // Mind the names: txtSearch carries the STax column and stands beside the "Discount%(-)"
    // label, while the box labelled "Search" is txtCst with the Cst column.
    txtSearch = new MaskedBox(Frame2);
    txtSearch->setFormat(QStringLiteral("#0.00000"));
    OnMrp = new QCheckBox(QStringLiteral("Tax Calculate On MRP"), Frame2);
    OnDiscount = new QCheckBox(QStringLiteral("Tax Calculate after Discount"), Frame2);
    OnInclusive = new QCheckBox(QStringLiteral("Inclusive Tax Type"), Frame2);
    ChkUpdateNewRate = new QCheckBox(QStringLiteral("UpdateTax Rate"), this);
    PB1 = new QProgressBar(this);
    lv1 = new ListView(this);
    lv1->setColumns({QStringLiteral("Tax code"), QStringLiteral("Tax  disc"), QStringLiteral("Rate "),
                     QStringLiteral("Tax type"), QStringLiteral("Search"), QStringLiteral("Discount%(-)"),
                     QStringLiteral("Account")});
    // The six frames are created before the buttons because Qt stacks later siblings on top. Each
    // frame reaches 20 twips beyond its button on every side (NEWx starts at 100 and is 1460 wide,
    // cmdNew starts at 120 and is 1420 wide), so only its border shows, and that border is the
    // highlight.
    NEWx = new QFrame(this);
    EDIT = new QFrame(this);
    DELETE = new QFrame(this);
    SAVE = new QFrame(this);
    ref = new QFrame(this);
    EXITx = new QFrame(this);
    cmdNew = new QPushButton(QStringLiteral("&New"), this);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), this);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdRefresh = new QPushButton(QStringLiteral("&Refresh"), this);
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    auto* lCode = new QLabel(QStringLiteral("Code"), Frame2);
    auto* lRate = new QLabel(QStringLiteral("Rate"), Frame2);
    auto* lAc = new QLabel(QStringLiteral("Tax Account"), Frame2);
    auto* lCst = new QLabel(QStringLiteral("Search"), Frame2);
    auto* lStax = new QLabel(QStringLiteral("Discount%(-)"), Frame2);

    // Places are in twips and relative to the parent widget: txttaxCode at 1080 inside Frame2 at
    // 120 lies 1200 from the form's left edge. A widget moved to another parent needs new numbers.
    applyPlaces({
        {Frame2, 120, 120, 5000, 4200},
        {lCode, 120, 240, 900, 285},
        {txttaxCode, 1080, 240, 1200, 315},
        {txttaxName, 2400, 240, 2400, 315},
        {Frame1, 1080, 660, 3000, 480},
        {txtOptionSale, 120, 150, 1200, 285},
        {txtOptionPurchase, 1500, 150, 1300, 285},
        {lRate, 120, 1260, 900, 285},
        {txtTaxRate, 1080, 1260, 1200, 315},
        {lAc, 120, 1680, 950, 285},
        {aAcName, 1080, 1680, 3700, 315},
        {lCst, 120, 2100, 900, 285},
        {txtCst, 1080, 2100, 1200, 315},
        {lStax, 2400, 2100, 1100, 285},
        {txtSearch, 3500, 2100, 1300, 315},
        {OnMrp, 1080, 2580, 3500, 285},
        {OnDiscount, 1080, 2940, 3500, 285},
        {OnInclusive, 1080, 3300, 3500, 285},
        {ChkUpdateNewRate, 1200, 4380, 2500, 285},
        {PB1, 120, 4740, 5000, 240},
        {lv1, 5280, 120, 4300, 4860},
        {NEWx, 100, 5180, 1460, 460}, {cmdNew, 120, 5200, 1420, 420},
        {EDIT, 1700, 5180, 1460, 460}, {cmdEdit, 1720, 5200, 1420, 420},
        {DELETE, 3300, 5180, 1460, 460}, {cmdDelete, 3320, 5200, 1420, 420},
        {SAVE, 4900, 5180, 1460, 460}, {cmdSave, 4920, 5200, 1420, 420},
        {ref, 6500, 5180, 1460, 460}, {cmdRefresh, 6520, 5200, 1420, 420},
        {EXITx, 8100, 5180, 1460, 460}, {cmdExit, 8120, 5200, 1420, 420},
    });
    // The tab order Enter follows.
    for (auto [a, b] : std::vector<std::pair<QWidget*, QWidget*>>{
             {cmdSave, lv1}, {lv1, cmdDelete}, {cmdDelete, cmdEdit}, {cmdEdit, cmdNew}, {cmdNew, cmdExit},
             {cmdExit, cmdRefresh}, {cmdRefresh, txtOptionPurchase}, {txtOptionPurchase, txttaxCode},
             {txttaxCode, txttaxName}, {txttaxName, txtOptionSale}, {txtOptionSale, txtTaxRate},
             {txtTaxRate, aAcName}, {aAcName, txtCst}, {txtCst, txtSearch}, {txtSearch, OnMrp},
             {OnMrp, OnDiscount}, {OnDiscount, OnInclusive}, {OnInclusive, ChkUpdateNewRate}})
        setTabOrder(a, b);

    // The record. The figures are read as typed (the save stores the number each begins with);
    // the flags keep their ticks when the fields are emptied.
    fields_ = FieldMap(QStringLiteral("TAX"), {
        {txttaxName, QStringLiteral("TaxName")},
        {txttaxCode, QStringLiteral("TaxCode")},
        {txtTaxRate, QStringLiteral("TaxRate"), FieldKind::Text, {}, 0},
        {txtSearch, QStringLiteral("STax"), FieldKind::Text, {}, 0},
        {txtCst, QStringLiteral("Cst"), FieldKind::Text, {}, 0},
        {aAcName, QStringLiteral("AcName")},
        {OnMrp, QStringLiteral("OnMrp"), FieldKind::Check, {}, -1, true},
        {OnDiscount, QStringLiteral("OnDiscount"), FieldKind::Check, {}, -1, true},
        {OnInclusive, QStringLiteral("OnInclusive"), FieldKind::Check, {}, -1, true},
    });
    // New, Edit and Delete work only in Idle, so a second entry can't be started over an open one;
    // Save works only while an entry is open. Refresh and Exit are not listed, so the mode never
    // switches them.
    mode.enable(cmdNew, {EntryMode::Idle})
        .enable(cmdEdit, {EntryMode::Idle})
        .enable(cmdDelete, {EntryMode::Idle})
        .enable(cmdSave, {EntryMode::New, EntryMode::Edit});

    onClick(cmdNew, [this] { cmdNew_Click(); });
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdRefresh, [this] { cmdRefresh_Click(); });
    onClick(cmdExit, [this] { CMDexit_Click(); });
    onClick(txtOptionSale, [this] { txtOptionSale_Click(); });
    onClick(txtOptionPurchase, [this] { txtOptionPurchase_Click(); });
    // Only the operator's click proposes a share and asks for re-rating; showing a stored row
    // sets the box without either.
    onClick(OnInclusive, [this] { OnInclusive_Click(); });
    // The account number is looked up both when the box loses focus, which covers a typed name,
    // and when a list entry is picked, which covers a choice made without leaving the box.
    onLostFocus(aAcName, [this] { aAcName_LostFocus(); });
    connect(aAcName, &QComboBox::activated, this, guard([this] { aAcName_LostFocus(); }));

    const std::vector<std::pair<QPushButton*, QFrame*>> shapes = {
        {cmdNew, NEWx}, {cmdEdit, EDIT}, {cmdDelete, DELETE}, {cmdSave, SAVE}, {cmdRefresh, ref}, {cmdExit, EXITx}};
    for (auto [button, shape] : shapes) {
        // Without tracking, Qt sends mouse moves only while a mouse button is held down, and
        // eventFilter would miss a plain hover.
        button->setMouseTracking(true);
        button->installEventFilter(this);
        // Delete lights up on a key press, the other five when they get the focus. The `shape =
        // shape` capture is needed because a C++17 lambda can't capture a structured binding by
        // its plain name.
        if (button != cmdDelete) onGotFocus(button, [this, shape = shape] { ButtonHighlight(shape); });
        else onKeyDown(button, [this, shape = shape](int, int) { ButtonHighlight(shape); });
    }
    setMouseTracking(true);
    setKeyPreview(true);
}

void frmTexMaster::Form_Load() {
    admin::disableMainMenuWhileOpen(this);
    // Both colours must be set before the first ButtonHighlight, which turns these texts into
    // numbers. By the formula used there, 255 is full red and 0 is black.
    mHighlightColour = QStringLiteral("255");
    mPlainColour = QStringLiteral("0");
    ButtonHighlight(nullptr);
    mode.set(EntryMode::Idle);
    txtOptionSale->setChecked(true);
    mTaxType = QStringLiteral("Sale");
    move(twips(10), twips(10));
    setTwipsSize(9795, 6885);
    // The entry fields start closed; New, Edit and Delete open them by enabling this frame, which
    // is switched by hand and is not part of the mode table.
    Frame2->setEnabled(false);
    guarded([this] {
        LoadTaxList();
        FillTaxAccounts();
    });
}

void frmTexMaster::Form_Unload() {}

// Repaints all six borders on every call, so at most one frame is lit and no record of the
// previous one is needed. With nullptr no frame matches and all of them go plain.
void frmTexMaster::ButtonHighlight(QFrame* shape) {
    for (QFrame* s : {NEWx, EDIT, DELETE, SAVE, ref, EXITx}) {
        const int colour = (s == shape ? mHighlightColour : mPlainColour).toInt();
        // Colour numbers are red + green x 256 + blue x 65536.
        const QColor c(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
        s->setStyleSheet(QStringLiteral("border: 1px solid %1;").arg(c.name()));
        // Keeps the colour as a number on the frame as well, since the style sheet holds it only
        // as text.
        s->setProperty("BorderColor", colour);
    }
}

void frmTexMaster::Form_MouseMove() { ButtonHighlight(nullptr); }

bool frmTexMaster::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        if (watched == this) Form_MouseMove();
        else if (watched == cmdNew) ButtonHighlight(NEWx);
        else if (watched == cmdEdit) ButtonHighlight(EDIT);
        else if (watched == cmdDelete) ButtonHighlight(DELETE);
        else if (watched == cmdSave) ButtonHighlight(SAVE);
        else if (watched == cmdRefresh) ButtonHighlight(ref);
        else if (watched == cmdExit) ButtonHighlight(EXITx);
    }
    // The event is passed on to the base class whether or not it changed a highlight, so the
    // buttons still react to the mouse as usual.
    return Form::eventFilter(watched, event);
}

// The values must follow the column order given to setColumns, and the code must stay in column 0,
// because selectedTax uses that text as its key. An empty number is shown as a blank, which keeps
// it apart from a stored zero shown as "0.00".
void frmTexMaster::LoadTaxList() {
    lv1->clear();
    for (const taxes::TaxRow& t : taxes::allTaxes(AccLib::gConn)) {
        lv1->addItem(t.code, {t.name, t.rateEmpty ? QString() : twoPlaces(t.rate), t.type,
                              t.cstEmpty ? QString() : twoPlaces(t.cst), t.staxEmpty ? QString() : twoPlaces(t.stax),
                              t.acName});
    }
}

void frmTexMaster::FillTaxAccounts() {
    // Refilling would lose what the operator typed: clearing the box and adding items to it
    // changes the current entry, and with it the edit text. So the text is kept aside, the
    // selection is dropped with -1, and the text is put back last.
    const QString text = aAcName->currentText();
    aAcName->clear();
    aAcName->addItems(lists::accountNames(AccLib::gConn));
    aAcName->setCurrentIndex(-1);
    aAcName->setEditText(text);
}

// The name, code, rate, "Discount%(-)", "Search" and account texts; the options, the flags,
// "UpdateTax Rate" and the account number stay.
void frmTexMaster::ClearEntryFields() { fields_.clear(); }

// The type and the account number have no entry in fields_, so they are added from the members.
// Whoever calls this for a write must have brought mTaxType and mAcNo up to date, as cmdSave_Click
// does.
Row frmTexMaster::rowFromFields() const {
    Row t = fields_.read();
    t.set(QStringLiteral("TaxType"), mTaxType);
    t.set(QStringLiteral("AcNo"), mAcNo);
    return t;
}

void frmTexMaster::InsertTax() { taxes::insertTax(AccLib::gConn, rowFromFields()); }

void frmTexMaster::UpdateTax(bool rerate) {
    // The count of finished lines is capped at the bar's maximum because QProgressBar ignores a
    // value outside its range, which would leave the bar standing still.
    taxes::updateTax(AccLib::gConn, rowFromFields(), rerate,
                     [this](int done, int) { PB1->setValue(std::min(done, PB1->maximum())); });
}

void frmTexMaster::RerateTaxLines() {
    taxes::rerateTaxLines(AccLib::gConn, txttaxCode->text(), taxes::leadingNumber(txtSearch->Text()),
                          [this](int done, int) { PB1->setValue(std::min(done, PB1->maximum())); });
}

void frmTexMaster::ShowTax(const taxes::TaxRow& t) {
    // Each field takes its column only when the column holds something; with no tax type the
    // showing ends after the rate.
    Row shown = fields_.read();
    shown.set(QStringLiteral("TaxName"), t.name);
    shown.set(QStringLiteral("TaxCode"), t.code);
    // The field gets the fullDecimal text, not the two-place text of the list, because a later
    // save reads this field back; a rounded figure here would be written to the table.
    if (!t.rateEmpty) shown.set(QStringLiteral("TaxRate"), taxes::fullDecimal(t.rate));
    if (!t.typeEmpty) {
        // Whatever is not exactly "Sale" is shown as Purchase, and since cmdSave_Click takes the
        // type from these buttons, saving then stores "Purchase".
        if (t.type == QLatin1String("Sale")) txtOptionSale->setChecked(true);
        else txtOptionPurchase->setChecked(true);
        if (!t.cstEmpty) shown.set(QStringLiteral("Cst"), taxes::fullDecimal(t.cst));
        if (!t.staxEmpty) shown.set(QStringLiteral("STax"), taxes::fullDecimal(t.stax));
        if (!t.acNoEmpty) mAcNo = t.acNo;
        if (!t.acNameEmpty) shown.set(QStringLiteral("AcName"), t.acName);
        if (!t.onMrpEmpty) shown.set(QStringLiteral("OnMrp"), taxes::leadingNumber(t.onMrp));
        if (!t.onDiscountEmpty) shown.set(QStringLiteral("OnDiscount"), taxes::leadingNumber(t.onDiscount));
        if (!t.onInclusiveEmpty) shown.set(QStringLiteral("OnInclusive"), taxes::leadingNumber(t.onInclusive));
    }
    fields_.fill(shown);
}

// Ticking does two things: it asks for a re-rate, since cmdSave_Click needs both ticks, and it
// proposes a share worked out from the rate. A rate that is not above 0 leaves the share alone.
// Unticking empties the share but does not touch "UpdateTax Rate".
void frmTexMaster::OnInclusive_Click() {
    if (OnInclusive->isChecked()) {
        ChkUpdateNewRate->setChecked(true);
        const double rate = taxes::leadingNumber(txtTaxRate->Text());
        if (rate > 0) txtSearch->setText(taxes::fullDecimal(taxes::proposedSTax(rate)));
    } else {
        txtSearch->setText(QString());
    }
}

void frmTexMaster::txtOptionSale_Click() { mTaxType = QStringLiteral("Sale"); }
void frmTexMaster::txtOptionPurchase_Click() { mTaxType = QStringLiteral("Purchase"); }

void frmTexMaster::aAcName_LostFocus() {
    // A look-up: one that fails leaves the account number as it is.
    quietly([this] { mAcNo = taxes::accountNumberOf(AccLib::gConn, aAcName->currentText()); });
}

// Reads the row from the table again, so the fields show what is stored now and not the list's
// rounded texts. An empty list gives no row; a selected row of -1 falls back to row 0.
std::optional<taxes::TaxRow> frmTexMaster::selectedTax() {
    if (lv1->count() == 0) return std::nullopt;
    int row = lv1->selectedRow();
    if (row < 0) row = 0;
    return taxes::findTax(AccLib::gConn, lv1->itemText(row, 0));
}

void frmTexMaster::cmdNew_Click() {
    mode.set(EntryMode::New);
    ClearEntryFields();
    // The frame has to be enabled before the focus call, because a widget inside a disabled parent
    // can't take the focus.
    Frame2->setEnabled(true);
    txttaxCode->setFocus();
}

void frmTexMaster::cmdEdit_Click() {
    mode.set(EntryMode::Edit);
    Frame2->setEnabled(true);
    if (auto t = selectedTax()) {
        ShowTax(*t);
        txttaxName->setFocus();
        txttaxName->selectAll();
    }
    txttaxName->setFocus();
}

void frmTexMaster::cmdSave_Click() {
    // Taken from the buttons again, because ShowTax may have changed the option without a click.
    // It must come before rowFromFields below, which copies mTaxType into the row.
    mTaxType = txtOptionSale->isChecked() ? QStringLiteral("Sale") : QStringLiteral("Purchase");
    const Refusals<taxes::TaxCheck> refusals{
        {taxes::TaxCheck::NoName, msg::kInvalidName, vbInformation, txttaxName},
        {taxes::TaxCheck::NoCode, msg::kInvalidCode, vbInformation, txttaxCode},
        {taxes::TaxCheck::NoRate, msg::kInvalidRate, vbInformation, txtTaxRate},
    };
    // A refused entry returns with the mode and the fields untouched, so the operator can correct
    // it and press Save again.
    if (refusals.show(taxes::checkTax(rowFromFields()))) return;
    // The account number always follows the name in the account field.
    mAcNo = aAcName->currentText().isEmpty() ? QString() : taxes::accountNumberOf(AccLib::gConn, aAcName->currentText());
    if (mode.is(EntryMode::New)) {
        InsertTax();
        ClearEntryFields();
    } else if (mode.is(EntryMode::Edit)) {
        // Both ticks are needed: "UpdateTax Rate" alone, on a tax that is not inclusive, saves the
        // row without touching stored lines.
        const bool rerate = OnInclusive->isChecked() && ChkUpdateNewRate->isChecked();
        if (rerate) {
            const int count = taxes::storedLineCount(AccLib::gConn);
            // A count of 0 or 1 gives a maximum of 2, while 250 lines give 250. A maximum of 0
            // would turn the Qt bar into a busy indicator.
            PB1->setMaximum(count <= 1 ? 2 : count);
        }
        // When the update fails, the bar is still reset, but the return below keeps the fields,
        // Edit mode and the re-rate tick, so the same save can be tried again.
        const bool done = guarded([&] { UpdateTax(rerate); });
        PB1->setValue(0);
        if (!done) return;
        // The request is spent: the next edit re-rates only when the operator ticks it again.
        if (rerate) ChkUpdateNewRate->setChecked(false);
        ClearEntryFields();
    }
    LoadTaxList();
    mode.set(EntryMode::Idle);
}

void frmTexMaster::cmdDelete_Click() {
    Frame2->setEnabled(true);
    if (auto t = selectedTax()) ShowTax(*t);
    if (txttaxCode->text().isEmpty()) {
        MsgBox(msg::kNothingToDelete, vbInformation, kAppTitle);
        return;
    }
    const QString code = txttaxCode->text();
    // Use is checked before the question is asked, so the operator never confirms a delete that is
    // then refused. Code T1 with 3 products gives "Tax Code T1 is used by 3 product(s) and can't
    // be deleted."
    if (const int n = taxes::productsUsingTax(AccLib::gConn, code); n > 0) {
        MsgBox(msg::kInUse.arg(code).arg(n), vbInformation, kAppTitle);
        return;
    }
    if (MsgBox(msg::kAskDelete.arg(code, txttaxName->text()), vbYesNo | vbQuestion, kAppTitle) != vbYes) return;
    taxes::deleteTax(AccLib::gConn, code);
    ClearEntryFields();
    LoadTaxList();
    MsgBox(msg::kDeleted, vbInformation, kAppTitle);
}

void frmTexMaster::cmdRefresh_Click() {
    mode.set(EntryMode::Idle);
    LoadTaxList();
}

void frmTexMaster::CMDexit_Click() { Unload(); }

// Returning true marks the key as handled. Esc is handled whatever the answer is; a yes empties
// the fields but leaves the mode as it was.
bool frmTexMaster::Form_KeyDown(QKeyEvent* e) {
    const int key = keyCode(e);
    if (key == vbKeyReturn) return EnterSendsTab(e);
    if (key == vbKeyEscape) {
        if (askCancel(kCancelOperation, kAppTitle)) ClearEntryFields();
        return true;
    }
    return false;
}
