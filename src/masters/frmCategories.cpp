#include "masters/frmCategories.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/globals.h"
#include "masters/codegen.h"
#include "masters/products.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"

using namespace platform;

namespace {
namespace msg {
const QString caption = QStringLiteral("Categories");
const QString add = QStringLiteral("&Add");
const QString save = QStringLiteral("&Save");
const QString required = QStringLiteral("Fill up all the required fields.");
const QString added = QStringLiteral("New category has been added.");
const QString updated = QStringLiteral("Category updated");
const QString noCategory = QStringLiteral("No Category to delete.");
const QString deleted = QStringLiteral("Category deleted.");
const QString inUse = QStringLiteral("Products exist in this Category !! Can't Delete");
const QString codeExists = QStringLiteral("Code Already Exist !!");
const QString cancel = QStringLiteral("Cancel operation?");
QString deleteQuestion(const QString& code, const QString& name) {
    return QStringLiteral("Category ID: ") + code + QLatin1Char('\n') + QStringLiteral("Category Name: ") + name +
           QLatin1Char('\n') + QStringLiteral("Are you sure you want to Delete this category?");
}
}  // namespace msg

QString description(const DbError& e) {
    return e.engineText().isEmpty() ? QString::fromUtf8(e.what()) : e.engineText();
}
}  // namespace

frmCategories::frmCategories() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    setTwipsSize(7800, 6600);
    setKeyPreview(true);
    Frame1 = new QGroupBox(this);
    auto* lblName = new QLabel(QStringLiteral("Name:"), Frame1);
    auto* lblCode = new QLabel(QStringLiteral("Code:"), Frame1);
    txtCategoryName = new QLineEdit(Frame1);
    txtCategoryID = new QLineEdit(Frame1);
    txtCategoryID->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
    auto* lblSearch = new QLabel(QStringLiteral("Search "), this);
    txtSearch = new QLineEdit(this);
    lv1 = new ListView(this);
    lv1->setColumns({QStringLiteral("Category ID"), QStringLiteral("Category Name")});
    cmdAdd = new QPushButton(msg::add, this);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), this);
    cmdUpdate = new QPushButton(QStringLiteral("&Update"), this);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdRefresh = new QPushButton(QStringLiteral("&Refresh"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    applyPlaces({
        {Frame1, 120, 60, 7560, 1200},
        {lblName, 120, 300, 900, 285},     {txtCategoryName, 1080, 270, 4200, 315},
        {lblCode, 120, 720, 900, 285},     {txtCategoryID, 1080, 690, 1800, 315},
        {lblSearch, 120, 1380, 900, 285},  {txtSearch, 1080, 1350, 4200, 315},
        {lv1, 120, 1800, 7560, 3900},
        {cmdAdd, 120, 5880, 1140, 420},    {cmdEdit, 1380, 5880, 1140, 420},
        {cmdUpdate, 2640, 5880, 1140, 420}, {cmdDelete, 3900, 5880, 1140, 420},
        {cmdRefresh, 5160, 5880, 1140, 420}, {cmdClose, 6420, 5880, 1140, 420},
    });
    connect(cmdAdd, &QPushButton::clicked, this, &frmCategories::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmCategories::cmdEdit_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmCategories::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmCategories::cmdDelete_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmCategories::cmdRefresh_Click);
    CloseForm(cmdClose, this);
    onChange(txtSearch, [this] { txtSearch_Change(); });
    onLostFocus(txtCategoryName, [this] { txtCategoryName_LostFocus(); });
}

void frmCategories::Form_Load() {
    setWindowState(Qt::WindowNoState);
    move(twips(200), twips(200));
    cmdUpdate->setEnabled(false);
    Frame1->setEnabled(false);
    try {
        LoadList();
    } catch (const DbError& e) {
        MsgBox(description(e), vbInformation, msg::caption);
    }
}

bool frmCategories::Form_KeyDown(QKeyEvent* e) {
    // Enter and Esc are used up here: a key the focused box leaves alone travels on to its
    // parents, and this handler must not act on it a second time.
    const int key = keyCode(e);
    if (key == vbKeyReturn) {
        EnterSendsTab(e);
        return true;
    }
    if (key == vbKeyEscape) {
        if (adding == 1) CancelEntry();
        return true;
    }
    return false;
}

void frmCategories::fill(const std::vector<std::pair<QString, QString>>& rows) {
    lv1->clear();
    for (const auto& [code, name] : rows) lv1->addItem(code, {name});
}

void frmCategories::LoadList() {
    std::vector<std::pair<QString, QString>> rows;
    for (const masters::Category& c : masters::allCategories(AccLib::gConn)) rows.emplace_back(c.code, c.name);
    fill(rows);
}

void frmCategories::txtSearch_Change() {
    try {
        std::vector<std::pair<QString, QString>> rows;
        for (const masters::Category& c : masters::categoriesStartingWith(AccLib::gConn, txtSearch->text()))
            rows.emplace_back(c.code, c.name);
        fill(rows);
    } catch (const DbError& e) {
        MsgBox(description(e), vbInformation, msg::caption);
    }
}

void frmCategories::txtCategoryName_LostFocus() {
    if (cmdAdd->isEnabled()) CODEGEN();
}

void frmCategories::CODEGEN() {
    try {
        txtCategoryID->setText(masters::CODEGEN(AccLib::gConn, masters::kCategoryCodes, txtCategoryName->text()));
    } catch (const DbError& e) {
        MsgBox(description(e), vbInformation, msg::caption);
    }
}

void frmCategories::clearBoxes() {
    ClearEntryFields({txtCategoryName, txtCategoryID, txtSearch});
}

void frmCategories::cmdAdd_Click() {
    if (cmdAdd->text() == msg::add) {
        Frame1->setEnabled(true);
        cmdDelete->setEnabled(false);
        cmdUpdate->setEnabled(false);
        cmdEdit->setEnabled(false);
        clearBoxes();
        txtCategoryName->setFocus();
        cmdAdd->setText(msg::save);
        adding = 1;
        return;
    }
    if (txtCategoryName->text().isEmpty() || txtCategoryID->text().isEmpty()) {
        MsgBox(msg::required, vbInformation, msg::caption);
        return;
    }
    try {
        if (masters::addCategory(AccLib::gConn, txtCategoryID->text(), txtCategoryName->text()) ==
            masters::CategoryAdd::CodeTaken) {
            // Another counter stored this code first: say so and offer the next free one.
            MsgBox(msg::codeExists, vbInformation, msg::caption);
            CODEGEN();
            return;
        }
        LoadList();
        MsgBox(msg::added, vbInformation, msg::caption);
        clearBoxes();
        cmdAdd->setText(msg::add);
        Frame1->setEnabled(false);
        cmdDelete->setEnabled(true);
        cmdEdit->setEnabled(true);
        adding = 0;
    } catch (const DbError& e) {
        MsgBox(description(e), vbInformation, msg::caption);
    }
}

bool frmCategories::showSelected() {
    if (lv1->count() == 0) return false;
    const int row = lv1->selectedRow() >= 0 ? lv1->selectedRow() : 0;
    const auto cat = masters::readCategory(AccLib::gConn, lv1->itemText(row, 0));
    if (!cat) return false;
    txtCategoryID->setText(cat->code);
    txtCategoryName->setText(cat->name);
    oldName = cat->name;
    return true;
}

void frmCategories::cmdEdit_Click() {
    try {
        if (lv1->count() == 0) return;
        showSelected();
        Frame1->setEnabled(true);
        cmdDelete->setEnabled(false);
        cmdEdit->setEnabled(false);
        cmdAdd->setEnabled(false);
        cmdUpdate->setEnabled(true);
        txtCategoryName->setFocus();
        txtCategoryName->selectAll();
    } catch (const DbError& e) {
        MsgBox(description(e), vbInformation, msg::caption);
    }
}

void frmCategories::cmdUpdate_Click() {
    if (txtCategoryName->text().isEmpty() || txtCategoryID->text().isEmpty()) {
        MsgBox(msg::required, vbInformation, msg::caption);
        return;
    }
    try {
        masters::updateCategory(AccLib::gConn, txtCategoryID->text(), txtCategoryName->text(), oldName);
        Frame1->setEnabled(false);
        cmdAdd->setEnabled(true);
        cmdEdit->setEnabled(true);
        cmdDelete->setEnabled(true);
        cmdUpdate->setEnabled(false);
        clearBoxes();
        LoadList();
        MsgBox(msg::updated, vbInformation, msg::caption);
    } catch (const DbError& e) {
        MsgBox(description(e), vbInformation, msg::caption);
    }
}

void frmCategories::cmdDelete_Click() {
    try {
        showSelected();
        if (txtCategoryID->text().isEmpty()) {
            MsgBox(msg::noCategory, vbInformation, kAppTitle);
            return;
        }
        if (MsgBox(msg::deleteQuestion(txtCategoryID->text(), txtCategoryName->text()), vbYesNo | vbQuestion,
                   kAppTitle) != vbYes)
            return;
        if (masters::deleteCategory(AccLib::gConn, txtCategoryID->text()) == masters::CategoryDelete::InUse) {
            MsgBox(msg::inUse, vbCritical, kAppTitle);
            return;
        }
        clearBoxes();
        LoadList();
        Frame1->setEnabled(false);
        MsgBox(msg::deleted, vbInformation, kAppTitle);
    } catch (const DbError& e) {
        MsgBox(description(e), vbInformation, msg::caption);
    }
}

void frmCategories::cmdRefresh_Click() {
    if (txtSearch->text().isEmpty()) txtSearch_Change();  // the change would not fire
    else txtSearch->setText(QString());
}

void frmCategories::CancelEntry() {
    if (!askCancel(msg::cancel, msg::caption)) return;
    clearBoxes();
    cmdAdd->setText(msg::add);
    Frame1->setEnabled(false);
    cmdDelete->setEnabled(true);
    cmdEdit->setEnabled(true);
    adding = 0;
}
