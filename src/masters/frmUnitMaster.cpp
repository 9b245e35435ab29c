/*
 * Runs the unit form: a searchable list of units above a name box and a code box, with adding,
 * renaming and deleting. One button both starts and ends an add, and the mode tells the two clicks
 * apart. A rename depends on ShowUnit having run first, since that is where the old name is
 * remembered for UpdateUnit. After each successful write the list is read again from the database.
 * Apart from Close, the button, search and lost-focus handlers go through `run`, which turns a
 * failure into a message.
 */
#include "masters/frmUnitMaster.h"

#include <QKeyEvent>
#include <QLabel>

#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/refusals.h"

using namespace platform;

namespace {
namespace msg {
const QString kFillUp = QStringLiteral("Fill up all the required fields.");
const QString kAdded = QStringLiteral("New category has been added.");
const QString kUpdated = QStringLiteral("Category updated");
const QString kNothingToDelete = QStringLiteral("No Category to delete.");
const QString kAskDelete = QStringLiteral("Category ID: %1\rCategory Name: %2\rAre you sure you want to Delete this category?");
const QString kDeleted = QStringLiteral("Category deleted.");
const QString kInUse = QStringLiteral("Unit %1 is used by %2 product(s) and can't be deleted.");
const QString kCancel = QStringLiteral("Cancel operation?");
const QString kCaption = QStringLiteral("Unit Master");
const QString kAdd = QStringLiteral("&Add");
const QString kSave = QStringLiteral("&Save");
}  // namespace msg
}  // namespace

frmUnitMaster::frmUnitMaster() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::kCaption);
    lv1 = new ListView(this);
    lv1->setColumns({QStringLiteral("Unit ID"), QStringLiteral("Unit Name")});
    txtSearch = new QLineEdit(this);
    Frame1 = new QFrame(this);
    txtCategoryName = new QLineEdit(Frame1);
    txtCategoryID = new QLineEdit(Frame1);
    // The code is never typed: it comes from CODEGEN, from insertUnit or from the stored unit.
    txtCategoryID->setReadOnly(true);
    txtCategoryID->setStyleSheet(QStringLiteral("background-color: #c0c0c0;"));
    cmdAdd = new QPushButton(QStringLiteral("&Add"), this);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), this);
    cmdUpdate = new QPushButton(QStringLiteral("&Update"), this);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdRefresh = new QPushButton(QStringLiteral("&Refresh"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    auto label = [](const char* t, QWidget* parent) { return new QLabel(QString::fromLatin1(t), parent); };
    applyPlaces({
        {label("Search ", this), 120, 120, 800, 285}, {txtSearch, 960, 120, 6000, 315},
        {lv1, 120, 540, 6960, 4500},
        {Frame1, 120, 5160, 6960, 1700},
        {label("Unit Master", Frame1), 120, 60, 3000, 285},
        {label("Name:", Frame1), 120, 480, 900, 285}, {txtCategoryName, 1080, 480, 5600, 315},
        {label("Code:", Frame1), 120, 960, 900, 285}, {txtCategoryID, 1080, 960, 2000, 315},
        {cmdAdd, 120, 7100, 1050, 420},    {cmdEdit, 1280, 7100, 1050, 420},
        {cmdUpdate, 2440, 7100, 1050, 420}, {cmdDelete, 3600, 7100, 1050, 420},
        {cmdRefresh, 4760, 7100, 1050, 420}, {cmdClose, 5920, 7100, 1050, 420},
    });
    setTwipsSize(7215, 8745);
    fields_ = FieldMap(QStringLiteral("UNIT"), {
        {txtCategoryName, QStringLiteral("UName")},
        {txtCategoryID, QStringLiteral("UCode")},
    });
    // Add stays enabled in New because it is then the Save button. Frame1 is closed in Idle, so
    // the name can be changed only during an add or an edit.
    mode.enable(cmdAdd, {EntryMode::Idle, EntryMode::New})
        .enable(cmdEdit, {EntryMode::Idle})
        .enable(cmdDelete, {EntryMode::Idle})
        .enable(cmdUpdate, {EntryMode::Edit})
        .enable(Frame1, {EntryMode::New, EntryMode::Edit});
    onClick(cmdAdd, [this] { run([this] { cmdAdd_Click(); }); });
    onClick(cmdEdit, [this] { run([this] { cmdEdit_Click(); }); });
    onClick(cmdUpdate, [this] { run([this] { cmdUpdate_Click(); }); });
    onClick(cmdDelete, [this] { run([this] { cmdDelete_Click(); }); });
    onClick(cmdRefresh, [this] { run([this] { cmdRefresh_Click(); }); });
    onClick(cmdClose, [this] { cmdClose_Click(); });
    onChange(txtSearch, [this] { run([this] { txtSearch_Change(); }); });
    onLostFocus(txtCategoryName, [this] { run([this] { txtCategoryName_LostFocus(); }); });
    // Enter moves along the tab order and Esc cancels an add.
    setKeyPreview(true);
}

void frmUnitMaster::run(const std::function<void()>& fn) {
    guardedAs(fn, [](const QString& description) { MsgBox(description, vbInformation, msg::kCaption); });
}

// Use this instead of mode.set: the add button's text must change with the mode, or it would offer
// "&Add" while a click saves.
void frmUnitMaster::setMode(EntryMode m) {
    mode.set(m);
    cmdAdd->setText(m == EntryMode::New ? msg::kSave : msg::kAdd);
}

void frmUnitMaster::Form_Load() {
    move(twips(200), twips(200));
    setWindowState(Qt::WindowNoState);
    // Must come before Update is enabled below, because Idle switches that button off. The next
    // setMode applies the table to it again.
    setMode(EntryMode::Idle);
    // The form opens with Update enabled too; over the empty fields it only asks for them.
    cmdUpdate->setEnabled(true);
    run([this] { listAll(); });
    cmdAdd->setFocus();
}

void frmUnitMaster::listAll() { LoadUnitList(units::allUnits(AccLib::gConn)); }

// The code goes in column 0, where selectedUnit looks it up; the name follows under the second
// heading.
void frmUnitMaster::LoadUnitList(const std::vector<units::Unit>& rows) {
    lv1->clear();
    for (const units::Unit& u : rows) lv1->addItem(u.code, {u.name});
}

void frmUnitMaster::ClearEntryFields() {
    fields_.clear();
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // arguments, and hides the platform function.
    platform::ClearEntryFields({txtSearch});
}

void frmUnitMaster::InsertUnit() {
    // The code returned by the insert replaces the proposed one in the box, so the box shows the
    // code insertUnit reports.
    txtCategoryID->setText(units::insertUnit(AccLib::gConn, txtCategoryName->text(), txtCategoryID->text()));
}

void frmUnitMaster::ShowUnit(const units::Unit& u) {
    fields_.fill({{"UCode", u.code}, {"UName", u.name}});
    // Remembered before the operator can type, because the rename needs both names: with BOX
    // stored and CARTON typed, renameUnit gets CARTON and the old name BOX.
    mOldName = u.name;
}

void frmUnitMaster::UpdateUnit() {
    units::renameUnit(AccLib::gConn, txtCategoryID->text(), txtCategoryName->text(), mOldName);
}

void frmUnitMaster::CODEGEN() { txtCategoryID->setText(units::proposeCode(AccLib::gConn, txtCategoryName->text())); }

void frmUnitMaster::txtCategoryName_LostFocus() {
    // Only an add gets a proposed code. During an edit the code identifies the unit being renamed,
    // so leaving the name box must not replace it.
    if (mode.is(EntryMode::New)) CODEGEN();
}

void frmUnitMaster::txtSearch_Change() { LoadUnitList(units::searchUnits(AccLib::gConn, txtSearch->text())); }

// An empty result means either an empty list or no unit found under that code, so callers must
// test for it before using front(). With no row chosen, the first one is taken.
std::vector<units::Unit> frmUnitMaster::selectedUnit() {
    if (lv1->count() == 0) return {};
    const int row = lv1->selectedRow() < 0 ? 0 : lv1->selectedRow();
    return units::unitsByCode(AccLib::gConn, lv1->itemText(row, 0));
}

void frmUnitMaster::cmdAdd_Click() {
    // The first click only opens an empty entry and returns; the checks and the insert below
    // belong to the second click, made while the mode is New.
    if (!mode.is(EntryMode::New)) {
        setMode(EntryMode::New);
        ClearEntryFields();
        txtCategoryName->setFocus();
        return;
    }
    // Leaving the name box by clicking Save proposes the code first.
    if (txtCategoryID->text().isEmpty() && !txtCategoryName->text().isEmpty()) txtCategoryName_LostFocus();
    const Refusals<units::UnitCheck> refusals{
        {units::UnitCheck::Incomplete, msg::kFillUp, vbInformation, nullptr, msg::kCaption},
    };
    if (refusals.show(units::checkUnit(fields_.read()))) return;
    // If the insert fails, the steps below are skipped and `run` shows the message; the mode stays
    // New and the typed name stays in its box for another try.
    InsertUnit();
    listAll();
    MsgBox(msg::kAdded, vbInformation, msg::kCaption);
    ClearEntryFields();
    setMode(EntryMode::Idle);
}

void frmUnitMaster::cmdEdit_Click() {
    if (lv1->count() == 0) return;
    const auto rows = selectedUnit();
    if (rows.empty()) return;
    ShowUnit(rows.front());
    // Edit mode enables Frame1, so it has to be set before the name box can take the focus.
    setMode(EntryMode::Edit);
    txtCategoryName->setFocus();
    txtCategoryName->selectAll();
}

void frmUnitMaster::cmdUpdate_Click() {
    const Refusals<units::UnitCheck> refusals{
        {units::UnitCheck::Incomplete, msg::kFillUp, vbInformation, nullptr, msg::kCaption},
    };
    if (refusals.show(units::checkUnit(fields_.read()))) return;
    // mOldName still holds the name from ShowUnit here. The fields are emptied only after the
    // rename, which reads the code and the new name from them.
    UpdateUnit();
    setMode(EntryMode::Idle);
    ClearEntryFields();
    listAll();
    MsgBox(msg::kUpdated, vbInformation, msg::kCaption);
}

void frmUnitMaster::cmdDelete_Click() {
    if (lv1->count() > 0) {
        const auto rows = selectedUnit();
        if (!rows.empty()) ShowUnit(rows.front());
    }
    if (txtCategoryID->text().isEmpty()) {
        MsgBox(msg::kNothingToDelete, vbInformation, kAppTitle);
        return;
    }
    const QString code = txtCategoryID->text(), name = txtCategoryName->text();
    // Products are counted by the unit's name, not its code. Name BOX with 3 products gives "Unit
    // BOX is used by 3 product(s) and can't be deleted." and the question is never asked.
    if (const int n = units::productsOfUnit(AccLib::gConn, name); n > 0) {
        MsgBox(msg::kInUse.arg(name).arg(n), vbInformation, kAppTitle);
        return;
    }
    if (MsgBox(msg::kAskDelete.arg(code, name), vbQuestion | vbYesNo, kAppTitle) != vbYes) return;
    units::deleteUnit(AccLib::gConn, code);
    ClearEntryFields();
    listAll();
    MsgBox(msg::kDeleted, vbInformation, kAppTitle);
}

void frmUnitMaster::cmdRefresh_Click() { txtSearch->setText(QString()); }

void frmUnitMaster::cmdClose_Click() { Unload(); }

bool frmUnitMaster::Form_KeyDown(QKeyEvent* e) {
    const int key = keyCode(e);
    if (key == vbKeyReturn) return EnterSendsTab(e);  // a focused button is pressed before this
    // Esc matters only during an add; in other modes it is left unhandled. A yes empties the boxes
    // and returns to Idle, which also puts "&Add" back on the button, while a no keeps the entry
    // as it stands.
    if (key == vbKeyEscape && mode.is(EntryMode::New)) {
        if (askCancel(msg::kCancel, msg::kCaption)) {
            ClearEntryFields();
            setMode(EntryMode::Idle);
        }
        return true;
    }
    return false;
}
