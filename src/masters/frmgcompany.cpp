#include "masters/frmgcompany.h"

#include <QLabel>

#include "admin/formguard.h"
#include "core/globals.h"
#include "masters/codegen.h"
#include "masters/frmAccount.h"
#include "masters/makers.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/refusals.h"

using namespace platform;

namespace {
namespace msg {
const QString kCaption = QStringLiteral("Company Entry ");
const QString kInvalid = QStringLiteral("Invalid Company !!");
const QString kAskRemove = QStringLiteral("Are you sure to Delete This Company ? \rCompany Name :%1");
const QString kInUse = QStringLiteral("Company %1 is used by %2 product(s) and can't be deleted.");
}  // namespace msg
}  // namespace

frmgcompany::frmgcompany() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::kCaption);
    aName = new QLineEdit(this);
    acode = new QLineEdit(this);
    add1 = new QLineEdit(this);
    add2 = new QLineEdit(this);
    astate = new QLineEdit(this);
    aPhone = new QLineEdit(this);
    aFAX = new QLineEdit(this);
    aEmail = new QLineEdit(this);
    aacno = new QComboBox(this);
    aacno->setEditable(true);
    aacno->setCompleter(nullptr);  // the box completes nothing by itself
    aAcName = new QComboBox(this);
    aAcName->setEditable(true);
    aAcName->setCompleter(nullptr);  // the box completes nothing by itself
    amargin = new QLineEdit(this);
    Asname = new QLineEdit(this);
    fraSave = new QGroupBox(QStringLiteral("Save"), this);
    cmdYes = new QPushButton(QStringLiteral("&Yes"), fraSave);
    cmdNo = new QPushButton(QStringLiteral("&No"), fraSave);
    cmdModify = new QPushButton(QStringLiteral("&Modify"), this);
    cmdRemove = new QPushButton(QStringLiteral("&Remove"), this);
    LV1 = new ListView(this);
    LV1->setColumns({QStringLiteral("Code"), QStringLiteral("Company"), QStringLiteral("Add 1"), QStringLiteral("Add 2"),
                     QStringLiteral("State"), QStringLiteral("Phone"), QStringLiteral("Fax"), QStringLiteral("E-Mail")});
    auto label = [this](const char* t) { return new QLabel(QString::fromLatin1(t), this); };

    applyPlaces({
        {label("Name :"), 120, 120, 1500, 285},       {aName, 1700, 120, 4000, 315},
        {label("Code :"), 120, 500, 1500, 285},       {acode, 1700, 500, 1500, 315},
        {label("Address:"), 120, 880, 1500, 285},     {add1, 1700, 880, 4000, 315},
        {add2, 1700, 1260, 4000, 315},
        {label("State :"), 120, 1640, 1500, 285},     {astate, 1700, 1640, 2500, 315},
        {label("Phone"), 120, 2020, 1500, 285},       {aPhone, 1700, 2020, 2500, 315},
        {label("Fax"), 120, 2400, 1500, 285},         {aFAX, 1700, 2400, 2500, 315},
        {label("E-Mail"), 120, 2780, 1500, 285},      {aEmail, 1700, 2780, 4000, 315},
        {label("Party  :"), 120, 3160, 1500, 285},    {aacno, 1700, 3160, 1400, 315},
        {aAcName, 3200, 3160, 3500, 315},
        {label("Company Mergin :"), 120, 3540, 1500, 285}, {amargin, 1700, 3540, 1200, 315},
        {label("Short Name :"), 120, 3920, 1500, 285}, {Asname, 1700, 3920, 2500, 315},
        {fraSave, 6000, 120, 2900, 900},
        {cmdYes, 120, 300, 1250, 420},                {cmdNo, 1500, 300, 1250, 420},
        {cmdModify, 6120, 1200, 1300, 420},           {cmdRemove, 7500, 1200, 1300, 420},
        {LV1, 120, 4400, 9000, 3900},
    });

    const EscAction toNo = EscAction::focus(cmdNo);
    EnterToNext({
        {aName, acode, toNo, EnterWhen::NotEmpty},
        {acode, add1, toNo, EnterWhen::NotEmpty},
        {add1, add2, toNo},
        {add2, astate, toNo},
        {astate, aPhone, toNo},
        {aPhone, aFAX, toNo},
        {aFAX, aEmail, toNo},
        {aEmail, aacno, toNo},
        {aacno, aAcName, toNo},
        {aAcName, amargin, toNo},
        {amargin, Asname, toNo},
        {Asname, cmdYes, EscAction::focus(cmdYes)},
    });
    for (QWidget* combo : {static_cast<QWidget*>(aacno), static_cast<QWidget*>(aAcName)})
        onKeyDown(combo, [](int key, int) {
            if (key == vbKeyF10) admin::openWindow<frmAccount>();
        });

    // The record. The short name keeps its text for the next company.
    fields_ = FieldMap(makers::kMakerTable, {
        {aName, QStringLiteral("CompName")},  {acode, QStringLiteral("CompCode")},
        {add1, QStringLiteral("Add1")},       {add2, QStringLiteral("Add2")},
        {astate, QStringLiteral("State")},    {aacno, QStringLiteral("AcNo")},
        {aAcName, QStringLiteral("AcName")},  {amargin, QStringLiteral("Margen")},
        {aPhone, QStringLiteral("Phone")},    {aFAX, QStringLiteral("Fax")},
        {aEmail, QStringLiteral("EMail")},
        {Asname, QStringLiteral("SName"), FieldKind::Text, {}, -1, true},
    });

    onLostFocus(aName, [this] { aName_LostFocus(); });
    onLostFocus(aAcName, [this] { aAcName_LostFocus(); });
    connect(aAcName, &QComboBox::activated, this, guard([this] { aAcName_LostFocus(); }));
    onGotFocus(astate, [this] { astate_GotFocus(); });
    onClick(cmdYes, [this] { cmdYes_Click(); });
    onClick(cmdNo, [this] { cmdNo_Click(); });
    onClick(cmdModify, [this] { cmdModify_Click(); });
    onClick(cmdRemove, [this] { cmdremove_Click(); });
}

void frmgcompany::Form_Load() {
    ClearEntryFields();
    guarded([this] { LoadCompanyList(); });
    mode.set(EntryMode::New);
    setTwipsSize(9485, 8989);
    astate->setText(QStringLiteral(" MAHARASTRA"));
    guarded([this] {
        AACNO_CALL();
        AACNAME_CALL();
    });
}

void frmgcompany::ClearEntryFields() { fields_.clear(); }

void frmgcompany::LoadCompanyList() {
    LV1->clear();
    for (const makers::Maker& m : makers::allMakers(AccLib::gConn))
        LV1->addItem(m.code, {m.name, m.add1, m.add2, m.state, m.phone, m.fax, m.email});
}

void frmgcompany::AACNO_CALL() {
    for (const auto& a : makers::supplierAccounts(AccLib::gConn)) aacno->addItem(a.acNo);
    aacno->setCurrentIndex(-1);
}

void frmgcompany::AACNAME_CALL() {
    for (const auto& a : makers::supplierAccounts(AccLib::gConn)) aAcName->addItem(a.acName);
    aAcName->setCurrentIndex(-1);
}

void frmgcompany::CODEGEN() { acode->setText(masters::CODEGEN(AccLib::gConn, masters::kCompanyCodes, aName->text())); }

void frmgcompany::aName_LostFocus() {
    if (mode.is(EntryMode::New)) CODEGEN();
}

void frmgcompany::aAcName_LostFocus() {
    // A look-up: one that fails leaves the account number as it is.
    quietly([this] {
        if (auto no = makers::accountNoByName(AccLib::gConn, aAcName->currentText())) aacno->setEditText(*no);
    });
}

void frmgcompany::astate_GotFocus() { astate->selectAll(); }

void frmgcompany::ShowCompany() {
    const int row = LV1->selectedRow() < 0 ? 0 : LV1->selectedRow();
    const auto m = makers::findMaker(AccLib::gConn, LV1->itemText(row, 0));
    if (!m) return;
    fields_.fill(*m);
    mOldName = m->text(QStringLiteral("CompName"));
    mode.set(EntryMode::Edit);
}

void frmgcompany::cmdModify_Click() {
    if (LV1->count() == 0) return;
    ShowCompany();
}

void frmgcompany::NEW_WRITE() { makers::writeMaker(AccLib::gConn, fields_.read()); }

void frmgcompany::cmdYes_Click() {
    const Refusals<makers::MakerCheck> refusals{{makers::MakerCheck::NoName, msg::kInvalid, vbCritical}};
    if (refusals.show(makers::checkMaker(fields_.read()))) return;
    NEW_WRITE();
    ClearEntryFields();
    mode.set(EntryMode::New);
    aName->setFocus();
    LoadCompanyList();
}

void frmgcompany::cmdremove_Click() {
    if (LV1->count() == 0) return;
    const int row = LV1->selectedRow() < 0 ? 0 : LV1->selectedRow();
    const QString code = LV1->itemText(row, 0);
    const QString name = LV1->itemText(row, 1);
    if (const int n = makers::productsOfMaker(AccLib::gConn, name); n > 0) {
        MsgBox(msg::kInUse.arg(name).arg(n), vbInformation, kAppTitle);
        return;
    }
    if (MsgBox(msg::kAskRemove.arg(name), vbYesNo | vbCritical, kAppTitle) != vbYes) return;
    makers::removeMaker(AccLib::gConn, code);
    LoadCompanyList();
}

void frmgcompany::cmdNo_Click() { Unload(); }
