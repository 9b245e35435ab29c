/*
 * Keeps the salesmen: a list of the stored ones, an entry frame for one record, and the printing
 * of a salesman's card. The entry mode decides what can be used: New and Edit open the frame,
 * while saving or Refresh returns to Idle and reloads the list. Records pass between the frame and
 * the domain functions through one field map. The barcode has no box of its own; it is held in
 * mBarCode, which leaving the name box in New mode and printing a card both set.
 */
#include "masters/frmSaleMan.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/formguard.h"
#include "admin/frmRpt.h"
#include "core/globals.h"
#include "masters/accounts.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/printer.h"
#include "platform/refusals.h"
#include "platform/widgets.h"

using namespace platform;

namespace {
namespace msg {
const QString caption = QStringLiteral("Sales Man Entry");
const QString invalidName = QStringLiteral("Invalid Item Name ");
const QString invalidCode = QStringLiteral("Invalid Item Code");
const QString codeExists = QStringLiteral("Code Already Exist !!");
const QString inUse = QStringLiteral("Transaction  exist in this Sales Man !! Can't Delete");
const QString deleted = QStringLiteral("Sales Man deleted.");
const QString nothingToDelete = QStringLiteral("No Sales Man to delete.");
const QString askCancel = QStringLiteral("Do you want to Cancel This Entry  ?");
QString askDelete(const QString& code, const QString& name) {
    return QStringLiteral("Sales Man Code: ") + code + QChar(13) + QStringLiteral("Sales Man Name: ") + name + QChar(13) +
           QStringLiteral("Are you sure you want to Delete this Code ?");
}
}  // namespace msg

// The text viewer of the print subsystem shows the card; it is opened once that form is built.
}  // namespace

frmSaleMan::frmSaleMan() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    LV1 = new ListView(this);
    LV1->setColumns({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Address"), QStringLiteral("Address1"),
                     QStringLiteral("Phone"), QStringLiteral("Mobile"), QStringLiteral("Traget"), QStringLiteral("BarCode")});
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::StyledPanel);
    // The boxes and the Save button are children of Frame1, so disabling the frame disables them
    // all at once.
    auto edit = [this] { return new QLineEdit(Frame1); };
    txtName = edit(); txtCode = edit(); txtAdd1 = edit(); txtAdd2 = edit(); txtPhone = edit(); txtMobile = edit();
    txtTarget = new MaskedBox(Frame1);
    txtTarget->setFormat(QStringLiteral("#,##0.00"));
    cmdSave = new QPushButton(QStringLiteral("&Save"), Frame1);
    cmdNew = new QPushButton(QStringLiteral("&New"), this);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), this);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdRefresh = new QPushButton(QStringLiteral("&Refresh"), this);
    cmdCard = new QPushButton(QStringLiteral("PrintCard"), this);
    CMDexit = new QPushButton(QStringLiteral("E&xit"), this);
    std::vector<Place> places = {{LV1, 240, 240, 11000, 3600}, {Frame1, 240, 3960, 11000, 3000}};
    const struct { const char* label; QWidget* w; int top; int width; } fields[] = {
        {"Name", txtName, 120, 4000}, {"Code", txtCode, 520, 1600}, {"Address", txtAdd1, 920, 4000},
        {"", txtAdd2, 1320, 4000}, {"Phone", txtPhone, 1720, 2000}, {"Mobile", txtMobile, 2120, 2000},
        {"Target", txtTarget, 2520, 1600}};
    // Tops step by 400 to give one row per box. The second address line has an empty label, so it
    // gets a box but no caption.
    for (const auto& f : fields) {
        if (*f.label) places.push_back({new QLabel(QString::fromLatin1(f.label), Frame1), 120, f.top, 1100, 300});
        places.push_back({f.w, 1320, f.top, f.width, 315});
    }
    places.push_back({cmdSave, 6000, 2400, 1100, 400});
    int x = 240;
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete, cmdRefresh, cmdCard, CMDexit}) {
        places.push_back({b, x, 7200, 1200, 400});
        // A step of 1300 leaves a gap of 100 between buttons 1200 wide: they stand at 240, 1540,
        // 2840 and so on up to 6740.
        x += 1300;
    }
    applyPlaces(places);
    setKeyPreview(true);

    // The salesman's record; the barcode of a new salesman is the form's last proposal.
    fields_ = FieldMap(QStringLiteral("SMAN"), {
        {txtName, QStringLiteral("SName")},
        {txtCode, QStringLiteral("SCode")},
        {txtAdd1, QStringLiteral("Add1")},
        {txtAdd2, QStringLiteral("Add2")},
        {txtPhone, QStringLiteral("Phone")},
        {txtMobile, QStringLiteral("Mobile")},
        {txtTarget, QStringLiteral("Target"), FieldKind::Number},
    });
    // Refresh, PrintCard and Exit are not in this table, so the mode does not switch them off.
    // Refresh is thereby the way back to Idle without saving.
    mode.enable(Frame1, {EntryMode::New, EntryMode::Edit})
        .enable(cmdSave, {EntryMode::New, EntryMode::Edit})
        .enable(cmdNew, {EntryMode::Idle})
        .enable(cmdEdit, {EntryMode::Idle})
        .enable(cmdDelete, {EntryMode::Idle});

    onClick(cmdNew, [this] { cmdNew_Click(); });
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    onClick(cmdRefresh, [this] { cmdRefresh_Click(); });
    onClick(cmdCard, [this] { cmdCard_Click(); });
    onLostFocus(txtName, [this] { txtName_LostFocus(); });
    onLostFocus(txtCode, [this] { txtCode_LostFocus(); });
    CloseForm(CMDexit);
}

void frmSaleMan::Form_Load() {
    ClearFields();
    admin::disableMainMenuWhileOpen(this);
    setTwipsSize(11700, 8820);
    mode.set(EntryMode::Idle);
    guarded([this] { LoadList(); });
}

void frmSaleMan::ClearFields() { fields_.clear(); }

void frmSaleMan::LoadList() {
    LV1->clear();
    // The column order is relied on elsewhere: the other methods read the code from column 0, the
    // name from column 1 and the barcode from column 7.
    for (const auto& s : masters::listSalesmen(AccLib::gConn))
        LV1->addItem(s.code, {s.name, s.add1, s.add2, s.phone, s.mobile, QString::number(s.target), s.barCode});
}

// With no selection in a filled list the first row counts as selected. The result is negative only
// when the list is empty, which callers must rule out before they use it as a row.
int frmSaleMan::selectedRow() const { return LV1->selectedRow() < 0 && LV1->count() > 0 ? 0 : LV1->selectedRow(); }

void frmSaleMan::ShowSelected() {
    const int row = selectedRow();
    if (row < 0) return;
    // The record is read again from the database by its code. If it is no longer there, the boxes
    // stay as they were.
    if (const auto s = masters::loadSalesman(AccLib::gConn, LV1->itemText(row, 0))) fields_.fill(*s);
}

void frmSaleMan::cmdNew_Click() {
    // The mode comes first because it enables the frame, and a box in a disabled frame cannot take
    // the focus given below.
    mode.set(EntryMode::New);
    ClearFields();
    refusedCode_.clear();
    txtName->setFocus();
}

void frmSaleMan::cmdEdit_Click() {
    mode.set(EntryMode::Edit);
    if (LV1->count() > 0) {
        ShowSelected();
        txtName->selectAll();
    } else {
        // This must follow the mode change, which would otherwise leave the frame enabled.
        Frame1->setEnabled(false);  // nothing to edit: only the buttons change
    }
    txtName->setFocus();
}

void frmSaleMan::txtName_LostFocus() {
    txtName->setText(txtName->text().toUpper());
    // The upper-casing above applies in any mode, but a code is proposed only for a new salesman,
    // so correcting a name in Edit leaves the code alone. In New, each time the name box is left a
    // fresh proposal replaces the text of the code box.
    if (!mode.is(EntryMode::New)) return;
    mBarCode = masters::proposeSalesmanCode(AccLib::gConn, txtName->text());
    txtCode->setText(mBarCode);
}

void frmSaleMan::txtCode_LostFocus() {
    if (!mode.is(EntryMode::New)) return;
    // Leaving for Exit, or a second time with a code already said to be taken, does not hold
    // the focus: a save with that code changes the stored salesman.
    if (QApplication::focusWidget() == CMDexit || txtCode->text() == refusedCode_) return;
    if (masters::salesmanCodeExists(AccLib::gConn, txtCode->text())) {
        // If "A12" is taken, the first attempt to leave shows the message and returns the focus,
        // and the second passes the test above. Leaving with a free code such as "A13" clears the
        // memory, so "A12" would be reported again.
        refusedCode_ = txtCode->text();
        MsgBox(msg::codeExists, vbCritical, kAppTitle);
        txtCode->setFocus();
        return;
    }
    refusedCode_.clear();
}

void frmSaleMan::cmdSave_Click() {
    const Refusals<masters::SalesmanCheck> refusals{
        {masters::SalesmanCheck::NoName, msg::invalidName, vbInformation, txtName},
        {masters::SalesmanCheck::NoCode, msg::invalidCode, vbInformation, txtCode},
    };
    Row salesman = fields_.read();
    // A refusal ends the save before anything is written, with the mode and the typed text
    // unchanged.
    if (refusals.show(masters::checkSalesman(salesman))) return;
    salesman.set(QStringLiteral("BarCode"), mBarCode);
    masters::saveSalesman(AccLib::gConn, salesman);
    ClearFields();
    // Refresh sets the mode to Idle, which enables New again; only then can that button take the
    // focus.
    cmdRefresh_Click();
    cmdNew->setFocus();
}

void frmSaleMan::cmdDelete_Click() {
    if (LV1->count() > 0) {
        // Use in transactions is tested before the question, so the user is not asked to confirm a
        // deletion that would be refused.
        if (!masters::salesmanUsedBy(AccLib::gConn, LV1->itemText(selectedRow(), 0)).isEmpty()) {
            MsgBox(msg::inUse, vbCritical, kAppTitle);
            return;
        }
        ShowSelected();
    }
    // The code box serves as the test for a loaded record: ShowSelected has just filled it from
    // the selected row.
    if (txtCode->text().isEmpty()) {
        MsgBox(msg::nothingToDelete, vbInformation, kAppTitle);
        return;
    }
    const int row = selectedRow();
    const QString code = LV1->itemText(row, 0), name = LV1->itemText(row, 1);
    if (MsgBox(msg::askDelete(code, name), vbYesNo | vbQuestion, kAppTitle) != vbYes) return;
    masters::deleteSalesman(AccLib::gConn, code);
    ClearFields();
    LoadList();
    MsgBox(msg::deleted, vbInformation, kAppTitle);
}

void frmSaleMan::cmdRefresh_Click() {
    // Text typed but not saved is dropped here without a question.
    mode.set(EntryMode::Idle);
    ClearFields();
    LoadList();
}

bool frmSaleMan::Form_KeyDown(QKeyEvent* e) {
    if (keyCode(e) == vbKeyEscape) {
        if (MsgBox(msg::askCancel, vbYesNo | vbInformation, kAppTitle) == vbYes) ClearFields();
        // Escape counts as handled whichever answer is given, so it goes no further. Other keys go
        // on to the Enter-as-Tab handling.
        return true;
    }
    return EnterSendsTab(e);
}

void frmSaleMan::ZebraSMan(const QString& barCode, const QString& caption) {
    // The card goes to "DEV.txt" whether or not an earlier print left one there.
    TextPrintFile file;
    file.open(AccLib::programFile(QStringLiteral("DEV.txt")));
    for (const QString& line : masters::salesmanCardLines(AccLib::gConn, barCode, caption)) file.writeLine(line);
    // The file must be closed before returning, because cmdCard_Click opens the same file in the
    // viewer next.
    file.close();
}

void frmSaleMan::cmdCard_Click() {
    if (LV1->count() == 0) return;
    const QString caption = masters::labelCaption(AccLib::gMasterConn);
    const int row = selectedRow();
    mBarCode = LV1->itemText(row, 7);
    // A salesman without a barcode gets one proposed from his name, and it is stored before the
    // card is written, so the printed code is also the one on record.
    if (mBarCode.isEmpty()) {
        mBarCode = masters::proposeSalesmanBarcode(AccLib::gConn, LV1->itemText(row, 1));
        masters::setSalesmanBarcode(AccLib::gConn, LV1->itemText(row, 0), mBarCode);
    }
    ZebraSMan(mBarCode, caption);
    frmRpt::ShowFile(AccLib::programFile(QStringLiteral("DEV.txt")));
}
