#include "admin/frmDeleteUtility.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "admin/bulkdelete.h"
#include "admin/codechange.h"
#include "admin/formguard.h"
#include "admin/mainmenu.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/refusals.h"
#include "platform/widgets.h"

using namespace platform;

namespace {
namespace msg {
const QString deleteCaption = QStringLiteral("Delete Records");
const QString changeCaption = QStringLiteral("Change Utility");
const QString askDelete = QStringLiteral("Are you Delete Records ?");
const QString askSure = QStringLiteral("Are you sure ?");
const QString invalidCode = QStringLiteral("Invalid Code");
}  // namespace msg
}  // namespace

frmDeleteUtility::frmDeleteUtility() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::deleteCaption);
    setTwipsSize(7665, 4635);
    deleteFrame = new QFrame(this);
    deleteFrame->setObjectName(QStringLiteral("delete"));
    Item = new QCheckBox(QStringLiteral("Remove All Record From Item Master "), deleteFrame);
    Company = new QCheckBox(QStringLiteral("Remove All Record From Company Master"), deleteFrame);
    Group = new QCheckBox(QStringLiteral("Remove All Record From Group Master"), deleteFrame);
    Account = new QCheckBox(QStringLiteral("Remove All Account's Data"), deleteFrame);
    Inventry = new QCheckBox(QStringLiteral("Remove All Inventry Data"), deleteFrame);
    Customer = new QCheckBox(QStringLiteral("Remove All Records From Custome Master"), deleteFrame);
    Supplier = new QCheckBox(QStringLiteral("Remove All Records From Supplier Master"), deleteFrame);
    ChkAcHead = new QCheckBox(QStringLiteral("Remove All Records From Account Head"), deleteFrame);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), deleteFrame);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), deleteFrame);

    Change = new QFrame(this);
    Change->setObjectName(QStringLiteral("Change"));
    lblSelect = new QLabel(QStringLiteral("Select"), Change);
    lblName = new QLabel(QStringLiteral("Name"), Change);
    lblOld = new QLabel(QStringLiteral("Old Code"), Change);
    lblNew = new QLabel(QStringLiteral("New Code"), Change);
    txtSelect = new QComboBox(Change);
    txtSelect->addItems({QStringLiteral("Customer"), QStringLiteral("Supplier"), QStringLiteral("Product"), QStringLiteral("Company")});
    txtSelect->setCurrentIndex(-1);
    aName = new QComboBox(Change);
    admin::makeEditableCombo(aName);
    aOldCode = new QLineEdit(Change);
    aNewCode = new QLineEdit(Change);
    cmdChange = new QPushButton(QStringLiteral("Cha&nge"), Change);
    cmdCanel = new QPushButton(QStringLiteral("&Cancel"), Change);
    PBar = new QProgressBar(Change);
    PBar->setRange(0, 100);
    PBar->setTextVisible(false);
    ListofItem = new PickList(Change);
    ListofItem->hide();

    // Frame "delete", then frame "Change", in the same place.
    applyPlaces({
        {deleteFrame, 120, 60, 7300, 4000},
        {Item, 240, 120, 6600, 300},
        {Company, 240, 480, 6600, 300},
        {Group, 240, 840, 6600, 300},
        {Account, 240, 1200, 6600, 300},
        {Inventry, 240, 1560, 6600, 300},
        {Customer, 240, 1920, 6600, 300},
        {Supplier, 240, 2280, 6600, 300},
        {ChkAcHead, 240, 2640, 6600, 300},
        {cmdOk, 3600, 3240, 1500, 420},
        {cmdCancel, 5280, 3240, 1500, 420},
    });
    applyPlaces({
        {Change, 120, 60, 7300, 4000},
        {lblSelect, 240, 240, 1300, 300},
        {txtSelect, 1600, 180, 3600, 330},
        {lblName, 240, 720, 1300, 300},
        {aName, 1600, 660, 5400, 330},
        {lblOld, 240, 1200, 1300, 300},
        {aOldCode, 1600, 1140, 2400, 330},
        {lblNew, 240, 1680, 1300, 300},
        {aNewCode, 1600, 1620, 2400, 330},
        {cmdChange, 1600, 2280, 1500, 420},
        {cmdCanel, 3300, 2280, 1500, 420},
        {PBar, 240, 3300, 6800, 300},
        {ListofItem, 10, 0, 5400, 2000},
    });
    onClick(cmdOk, [this] { cmdOk_Click(); });
    CloseForm(cmdCancel, this);
    onClick(cmdChange, [this] { cmdChange_Click(); });
    CloseForm(cmdCanel, this);
    connect(txtSelect, &QComboBox::activated, this, guard([this] { LoadNameList(); }));
    connect(aName, &QComboBox::editTextChanged, this, guard([this] { aName_Change(); }));
    onLostFocus(aName, [this] { Lookup(); });
    ListOnDownKey(aName, ListofItem, aNewCode);
    PickFromList(ListofItem, aName);
    ListKeyDown(ListofItem, aName, {ListKeys::Esc::HideAndFocusField});
    EnterToNext(aNewCode, cmdChange, EscAction::focus(cmdCanel));
}

void frmDeleteUtility::takeMode(const QString&) {}

void frmDeleteUtility::Form_Load() { SetUp(); }

void frmDeleteUtility::SetUp() {
    move(twips(100), twips(3000));
    setTwipsSize(7665, 4635);
    ListofItem->move(twips(10), aName->y() + aName->height() + twips(50));
    setCaption(msg::changeCaption);
    const bool deleting = AccLib::gCallerMode == QLatin1String("Delete");
    if (deleting) setCaption(msg::deleteCaption);
    deleteFrame->setVisible(deleting);
    Change->setVisible(!deleting);
    if (!deleting) LoadNameList();
}

void frmDeleteUtility::LoadNameList() {
    const admin::KindRow* kind = admin::findKind(txtSelect->currentText());
    if (!kind) return;
    ListofItem->clear();
    ListofItem->addItems(admin::nameList(AccLib::gConn, *kind));
}

void frmDeleteUtility::Lookup() {
    const admin::KindRow* kind = admin::findKind(txtSelect->currentText());
    if (!kind) return;
    if (const auto code = admin::codeOfName(AccLib::gConn, *kind, aName->currentText())) aOldCode->setText(*code);
}

void frmDeleteUtility::aName_Change() {
    const QString text = aName->currentText();
    if (text.isEmpty()) return;
    bool exact = false;
    for (int i = 0; i < ListofItem->count() && !exact; ++i) exact = ListofItem->item(i)->text() == text;
    if (!exact) {
        showList(ListofItem);
        setListIndex(ListofItem, findString(ListofItem, text));
    }
    Lookup();
}

void frmDeleteUtility::cmdOk_Click() {
    if (MsgBox(msg::askDelete, vbYesNo | vbCritical, kAppTitle) != vbYes) return;
    if (MsgBox(msg::askSure, vbYesNo | vbCritical, kAppTitle) != vbYes) return;
    admin::DeleteChoice choice;
    choice.item = Item->isChecked();
    choice.group = Group->isChecked();
    choice.inventory = Inventry->isChecked();
    choice.account = Account->isChecked();
    choice.accountHeads = ChkAcHead->isChecked();
    if (admin::deleteRecords(AccLib::gConn, AccLib::gMasterConn, choice) == admin::DeleteOutcome::NotAllowed)
        MsgBox(admin::kNoRightText, vbCritical, admin::kNoRightTitle);
}

void frmDeleteUtility::cmdChange_Click() {
    const admin::KindRow* kind = admin::findKind(txtSelect->currentText());
    const QString oldCode = aOldCode->text(), newCode = aNewCode->text();
    const admin::CodeCheck check =
        kind ? admin::checkCodeChange(AccLib::gConn, *kind, oldCode, newCode)
             : (newCode.isEmpty() ? admin::CodeCheck::InvalidCode : admin::CodeCheck::Change);
    if (check == admin::CodeCheck::InvalidCode) {
        MsgBox(msg::invalidCode, vbCritical, kAppTitle);
        aNewCode->setFocus();
        return;
    }
    // After the question, No included, the frame starts again; a change the database refused
    // leaves the boxes as they were, beside its error.
    auto reset = [this] {
        SetUp();
        aName->setEditText(QString());
        aOldCode->clear();
        aNewCode->clear();
        PBar->setValue(0);
        aName->setFocus();
    };
    if (!kind || MsgBox(admin::changeQuestion(*kind, check), vbYesNo | vbQuestion, kAppTitle) != vbYes) {
        reset();
        return;
    }
    const admin::ChangeOutcome outcome = admin::changeCode(AccLib::gConn, AccLib::gMasterConn, *kind, oldCode, newCode);
    if (outcome == admin::ChangeOutcome::NotAllowed) MsgBox(admin::kNoRightText, vbCritical, admin::kNoRightTitle);
    else PBar->setValue(admin::finishedProgress(*kind, check));
    reset();
}
