#include "masters/frmUnitMaster.h"

#include <QKeyEvent>
#include <QLabel>

#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"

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
const QString kTitle = QStringLiteral("QEL Vantrel");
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
    connect(cmdAdd, &QPushButton::clicked, this, &frmUnitMaster::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmUnitMaster::cmdEdit_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmUnitMaster::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmUnitMaster::cmdDelete_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmUnitMaster::cmdRefresh_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmUnitMaster::cmdClose_Click);
    connect(txtSearch, &QLineEdit::textChanged, this, &frmUnitMaster::txtSearch_Change);
    onLostFocus(txtCategoryName, [this] { txtCategoryName_LostFocus(); });
    // Enter moves along the tab order and Esc cancels an add.
    setKeyPreview(true);
}

void frmUnitMaster::Form_Load() {
    move(twips(200), twips(200));
    setWindowState(Qt::WindowNoState);
    Frame1->setEnabled(false);
    try {
        listAll();
    } catch (const DbError& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
    cmdAdd->setFocus();
}

void frmUnitMaster::listAll() { LoadUnitList(units::allUnits(AccLib::gConn)); }

void frmUnitMaster::LoadUnitList(const std::vector<units::Unit>& rows) {
    lv1->clear();
    for (const units::Unit& u : rows) lv1->addItem(u.code, {u.name});
}

void frmUnitMaster::ClearEntryFields() { platform::ClearEntryFields({txtCategoryName, txtCategoryID, txtSearch}); }

void frmUnitMaster::InsertUnit() {
    txtCategoryID->setText(units::insertUnit(AccLib::gConn, txtCategoryName->text(), txtCategoryID->text()));
}

void frmUnitMaster::ShowUnit(const units::Unit& u) {
    txtCategoryID->setText(u.code);
    txtCategoryName->setText(u.name);
    mOldName = u.name;
}

void frmUnitMaster::UpdateUnit() {
    units::renameUnit(AccLib::gConn, txtCategoryID->text(), txtCategoryName->text(), mOldName);
}

void frmUnitMaster::CODEGEN() { txtCategoryID->setText(units::proposeCode(AccLib::gConn, txtCategoryName->text())); }

void frmUnitMaster::txtCategoryName_LostFocus() {
    if (!cmdAdd->isEnabled() || !mAddMode) return;
    try {
        CODEGEN();
    } catch (const DbError& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
}

void frmUnitMaster::txtSearch_Change() {
    try {
        LoadUnitList(units::searchUnits(AccLib::gConn, txtSearch->text()));
    } catch (const DbError& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
}

std::vector<units::Unit> frmUnitMaster::selectedUnit() {
    if (lv1->count() == 0) return {};
    const int row = lv1->selectedRow() < 0 ? 0 : lv1->selectedRow();
    return units::unitsByCode(AccLib::gConn, lv1->itemText(row, 0));
}

void frmUnitMaster::cmdAdd_Click() {
    if (!mAddMode) {
        Frame1->setEnabled(true);
        cmdDelete->setEnabled(false);
        cmdUpdate->setEnabled(false);
        cmdEdit->setEnabled(false);
        ClearEntryFields();
        txtCategoryName->setFocus();
        cmdAdd->setText(QStringLiteral("&Save"));
        mAddMode = true;
        return;
    }
    // Leaving the name box by clicking Save proposes the code first.
    if (txtCategoryID->text().isEmpty() && !txtCategoryName->text().isEmpty()) txtCategoryName_LostFocus();
    if (txtCategoryName->text().isEmpty() || txtCategoryID->text().isEmpty()) {
        MsgBox(msg::kFillUp, vbInformation, msg::kCaption);
        return;
    }
    try {
        InsertUnit();
        listAll();
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vbInformation, msg::kCaption);
        return;
    }
    MsgBox(msg::kAdded, vbInformation, msg::kCaption);
    ClearEntryFields();
    cmdAdd->setText(QStringLiteral("&Add"));
    Frame1->setEnabled(false);
    cmdDelete->setEnabled(true);
    cmdEdit->setEnabled(true);
    mAddMode = false;
}

void frmUnitMaster::cmdEdit_Click() {
    if (lv1->count() == 0) return;
    try {
        const auto rows = selectedUnit();
        if (rows.empty()) return;
        ShowUnit(rows.front());
    } catch (const DbError& e) {
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    Frame1->setEnabled(true);
    cmdDelete->setEnabled(false);
    cmdEdit->setEnabled(false);
    cmdUpdate->setEnabled(true);
    txtCategoryName->setFocus();
    txtCategoryName->selectAll();
    cmdAdd->setEnabled(false);
}

void frmUnitMaster::cmdUpdate_Click() {
    if (txtCategoryName->text().isEmpty() || txtCategoryID->text().isEmpty()) {
        MsgBox(msg::kFillUp, vbInformation, msg::kCaption);
        return;
    }
    try {
        UpdateUnit();
        Frame1->setEnabled(false);
        cmdAdd->setEnabled(true);
        cmdEdit->setEnabled(true);
        cmdDelete->setEnabled(true);
        cmdUpdate->setEnabled(false);
        ClearEntryFields();
        listAll();
    } catch (const DbError& e) {
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    MsgBox(msg::kUpdated, vbInformation, msg::kCaption);
}

void frmUnitMaster::cmdDelete_Click() {
    try {
        if (lv1->count() > 0) {
            const auto rows = selectedUnit();
            if (!rows.empty()) ShowUnit(rows.front());
        }
        if (txtCategoryID->text().isEmpty()) {
            MsgBox(msg::kNothingToDelete, vbInformation, msg::kTitle);
            return;
        }
        const QString code = txtCategoryID->text(), name = txtCategoryName->text();
        if (const int n = units::productsOfUnit(AccLib::gConn, name); n > 0) {
            MsgBox(msg::kInUse.arg(name).arg(n), vbInformation, msg::kTitle);
            return;
        }
        if (MsgBox(msg::kAskDelete.arg(code, name), vbQuestion | vbYesNo, msg::kTitle) != vbYes) return;
        units::deleteUnit(AccLib::gConn, code);
        ClearEntryFields();
        listAll();
        Frame1->setEnabled(false);
    } catch (const DbError& e) {
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    MsgBox(msg::kDeleted, vbInformation, msg::kTitle);
}

void frmUnitMaster::cmdRefresh_Click() { txtSearch->setText(QString()); }

void frmUnitMaster::cmdClose_Click() { Unload(); }

bool frmUnitMaster::Form_KeyDown(QKeyEvent* e) {
    const int key = keyCode(e);
    if (key == vbKeyReturn) {
        // Enter on a button presses it, as the buttons expect.
        if (qobject_cast<QPushButton*>(focusWidget())) return false;
        return EnterSendsTab(e);
    }
    if (key == vbKeyEscape && mAddMode) {
        if (askCancel(msg::kCancel, msg::kCaption)) {
            ClearEntryFields();
            cmdAdd->setText(QStringLiteral("&Add"));
            Frame1->setEnabled(false);
            cmdDelete->setEnabled(true);
            cmdUpdate->setEnabled(true);
            mAddMode = false;
        }
        return true;
    }
    return false;
}
