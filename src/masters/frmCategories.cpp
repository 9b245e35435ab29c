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
#include "platform/guard.h"
#include "platform/refusals.h"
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
    fields_ = FieldMap(QStringLiteral("IGROUP"), {
        {txtCategoryName, QStringLiteral("GName")},
        {txtCategoryID, QStringLiteral("GCode")},
    });
    mode.enable(cmdAdd, {EntryMode::Idle, EntryMode::New})
        .enable(cmdEdit, {EntryMode::Idle})
        .enable(cmdDelete, {EntryMode::Idle})
        .enable(cmdUpdate, {EntryMode::Edit})
        .enable(Frame1, {EntryMode::New, EntryMode::Edit});
    setMode(EntryMode::Idle);

    onClick(cmdAdd, [this] { run([this] { cmdAdd_Click(); }); });
    onClick(cmdEdit, [this] { run([this] { cmdEdit_Click(); }); });
    onClick(cmdUpdate, [this] { run([this] { cmdUpdate_Click(); }); });
    onClick(cmdDelete, [this] { run([this] { cmdDelete_Click(); }); });
    onClick(cmdRefresh, [this] { run([this] { cmdRefresh_Click(); }); });
    CloseForm(cmdClose, this);
    onChange(txtSearch, [this] { run([this] { txtSearch_Change(); }); });
    onLostFocus(txtCategoryName, [this] { run([this] { txtCategoryName_LostFocus(); }); });
}

void frmCategories::run(const std::function<void()>& fn) {
    guardedAs(fn, [](const QString& description) { MsgBox(description, vbInformation, msg::caption); });
}

void frmCategories::setMode(EntryMode m) {
    mode.set(m);
    cmdAdd->setText(m == EntryMode::New ? msg::save : msg::add);
}

void frmCategories::Form_Load() {
    setWindowState(Qt::WindowNoState);
    move(twips(200), twips(200));
    setMode(EntryMode::Idle);
    run([this] { LoadList(); });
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
        if (mode.is(EntryMode::New)) CancelEntry();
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
    std::vector<std::pair<QString, QString>> rows;
    for (const masters::Category& c : masters::categoriesStartingWith(AccLib::gConn, txtSearch->text()))
        rows.emplace_back(c.code, c.name);
    fill(rows);
}

void frmCategories::txtCategoryName_LostFocus() {
    if (mode.is(EntryMode::New)) CODEGEN();
}

void frmCategories::CODEGEN() {
    txtCategoryID->setText(masters::CODEGEN(AccLib::gConn, masters::kCategoryCodes, txtCategoryName->text()));
}

// Every text box of the form, the search box too.
void frmCategories::clearBoxes() {
    fields_.clear();
    ClearEntryFields({txtSearch});
}

void frmCategories::cmdAdd_Click() {
    if (!mode.is(EntryMode::New)) {
        setMode(EntryMode::New);
        clearBoxes();
        txtCategoryName->setFocus();
        return;
    }
    const Row category = fields_.read();
    const Refusals<masters::CategoryCheck> refusals{
        {masters::CategoryCheck::Incomplete, msg::required, vbInformation, nullptr, msg::caption},
    };
    if (refusals.show(masters::checkCategory(category))) return;
    if (masters::addCategory(AccLib::gConn, category.text(QStringLiteral("GCode")), category.text(QStringLiteral("GName"))) ==
        masters::CategoryAdd::CodeTaken) {
        // Another counter stored this code first: say so and offer the next free one.
        MsgBox(msg::codeExists, vbInformation, msg::caption);
        CODEGEN();
        return;
    }
    LoadList();
    MsgBox(msg::added, vbInformation, msg::caption);
    clearBoxes();
    setMode(EntryMode::Idle);
}

bool frmCategories::showSelected() {
    if (lv1->count() == 0) return false;
    const int row = lv1->selectedRow() >= 0 ? lv1->selectedRow() : 0;
    const auto cat = masters::readCategory(AccLib::gConn, lv1->itemText(row, 0));
    if (!cat) return false;
    fields_.fill({{"GCode", cat->code}, {"GName", cat->name}});
    oldName = cat->name;
    return true;
}

void frmCategories::cmdEdit_Click() {
    if (lv1->count() == 0) return;
    showSelected();
    setMode(EntryMode::Edit);
    txtCategoryName->setFocus();
    txtCategoryName->selectAll();
}

void frmCategories::cmdUpdate_Click() {
    const Row category = fields_.read();
    const Refusals<masters::CategoryCheck> refusals{
        {masters::CategoryCheck::Incomplete, msg::required, vbInformation, nullptr, msg::caption},
    };
    if (refusals.show(masters::checkCategory(category))) return;
    masters::updateCategory(AccLib::gConn, category.text(QStringLiteral("GCode")), category.text(QStringLiteral("GName")),
                            oldName);
    setMode(EntryMode::Idle);
    clearBoxes();
    LoadList();
    MsgBox(msg::updated, vbInformation, msg::caption);
}

void frmCategories::cmdDelete_Click() {
    showSelected();
    if (txtCategoryID->text().isEmpty()) {
        MsgBox(msg::noCategory, vbInformation, kAppTitle);
        return;
    }
    if (MsgBox(msg::deleteQuestion(txtCategoryID->text(), txtCategoryName->text()), vbYesNo | vbQuestion, kAppTitle) !=
        vbYes)
        return;
    if (masters::deleteCategory(AccLib::gConn, txtCategoryID->text()) == masters::CategoryDelete::InUse) {
        MsgBox(msg::inUse, vbCritical, kAppTitle);
        return;
    }
    clearBoxes();
    LoadList();
    setMode(EntryMode::Idle);
    MsgBox(msg::deleted, vbInformation, kAppTitle);
}

void frmCategories::cmdRefresh_Click() {
    if (txtSearch->text().isEmpty()) txtSearch_Change();  // the change would not fire
    else txtSearch->setText(QString());
}

void frmCategories::CancelEntry() {
    if (!askCancel(msg::cancel, msg::caption)) return;
    clearBoxes();
    setMode(EntryMode::Idle);
}
