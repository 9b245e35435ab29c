#include "masters/frmAccountGroup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/globals.h"
#include "masters/accounts.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/refusals.h"
#include "platform/widgets.h"

using namespace platform;

namespace {
namespace msg {
const QString caption = QStringLiteral("Ledger Group Entry");
const QString invalidGroup = QStringLiteral(" Invalid Group !!");
const QString invalidGroupType = QStringLiteral(" Invalid Group Type!!");
const QString askDelete = QStringLiteral("Are you sure to delete this Group ");
}  // namespace msg
}  // namespace

frmAccountGroup::frmAccountGroup() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    auto* l1 = new QLabel(QStringLiteral("Group Name"), this);
    auto* l2 = new QLabel(QStringLiteral("Under Group"), this);
    auto* l3 = new QLabel(QStringLiteral("Type"), this);
    agname = new QLineEdit(this);
    txtType = new QComboBox(this);
    txtType->setEditable(true);
    txtMain = new QComboBox(this);
    txtMain->setEditable(true);
    txtMain->addItems({QStringLiteral("Assets"), QStringLiteral("Expenses"), QStringLiteral("Income"), QStringLiteral("Liabilities")});
    txtMain->setCurrentIndex(-1);
    auto* statement = new QGroupBox(this);
    OpBalanceSheet = new QRadioButton(QStringLiteral("Balance Sheet"), statement);
    OpPL = new QRadioButton(QStringLiteral("P&&L Account"), statement);
    OpTrading = new QRadioButton(QStringLiteral("Trading Account"), statement);
    auto* side = new QGroupBox(this);
    OpDr = new QRadioButton(QStringLiteral("Dr"), side);
    OpCr = new QRadioButton(QStringLiteral("Cr"), side);
    OpPL->setChecked(true);
    OpDr->setChecked(true);
    lv1 = new ListView(this);
    lv1->setColumns({QStringLiteral("Group Name"), QStringLiteral("Group Type"), QStringLiteral("Type"),
                     QStringLiteral("AcType"), QStringLiteral("AcSide")});
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), this);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    CMDexit = new QPushButton(QStringLiteral("E&xit"), this);
    applyPlaces({
        {l1, 240, 240, 1500, 300}, {agname, 1800, 240, 3000, 315},
        {l2, 240, 660, 1500, 300}, {txtType, 1800, 660, 3000, 315},
        {l3, 240, 1080, 1500, 300}, {txtMain, 1800, 1080, 3000, 315},
        {statement, 240, 1500, 4560, 600}, {OpBalanceSheet, 60, 200, 1400, 300}, {OpPL, 1500, 200, 1400, 300},
        {OpTrading, 2950, 200, 1550, 300},
        {side, 240, 2160, 4560, 600}, {OpDr, 60, 200, 1400, 300}, {OpCr, 1500, 200, 1400, 300},
        {lv1, 5040, 240, 5640, 5880},
        {cmdSave, 240, 3000, 1000, 400}, {cmdEdit, 1320, 3000, 1000, 400}, {cmdDelete, 2400, 3000, 1000, 400},
        {CMDexit, 3480, 3000, 1000, 400},
    });
    setTwipsSize(10950, 6975);
    move(twips(10), twips(10));
    setKeyPreview(true);

    // The group's name takes at most 25 characters; the "Type" combo keeps its choice for the
    // next group, as the statement and side options do.
    fields_ = FieldMap(QStringLiteral("GRP"), {
        {agname, QStringLiteral("GNAME"), FieldKind::Text, {}, 25},
        {txtType, QStringLiteral("GTYPE")},
        {txtMain, QStringLiteral("MAINGROUP"), FieldKind::Text, {}, -1, true},
    });

    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    CloseForm(CMDexit);
    ColumnClickSort(lv1);
}

void frmAccountGroup::Form_Load() {
    guarded([this] {
        masters::ensureDefaultGroups(AccLib::gConn);
        FillUnderGroups();
        LoadGroupList();
    });
}

bool frmAccountGroup::Form_KeyDown(QKeyEvent* e) { return EnterSendsTab(e); }

void frmAccountGroup::FillUnderGroups() {
    txtType->clear();
    const auto groups = masters::listGroups(AccLib::gConn);
    if (groups.empty()) return;
    txtType->addItem(QStringLiteral("Main"));
    for (const auto& g : groups) txtType->addItem(g.name);
    txtType->setCurrentIndex(-1);
}

void frmAccountGroup::LoadGroupList() {
    lv1->clear();
    for (const auto& g : masters::listGroups(AccLib::gConn))
        lv1->addItem(g.name, {g.underGroup, g.mainGroup, g.acType, g.acSide});
}

void frmAccountGroup::cmdSave_Click() {
    const Refusals<masters::GroupCheck> refusals{
        {masters::GroupCheck::NoName, msg::invalidGroup, vbCritical, agname},
        {masters::GroupCheck::NoUnderGroup, msg::invalidGroupType, vbCritical, txtType},
    };
    Row group = fields_.read();
    if (refusals.show(masters::checkGroup(group))) return;
    group.set(QStringLiteral("ACTYPE"), OpTrading->isChecked() ? QStringLiteral("TR")
                                        : OpPL->isChecked()    ? QStringLiteral("PL")
                                                               : QStringLiteral("BL"));
    group.set(QStringLiteral("ACSIDE"), OpDr->isChecked() ? QStringLiteral("DR") : QStringLiteral("CR"));
    masters::saveGroup(AccLib::gConn, group, mode.is(EntryMode::Edit) ? editedName_ : QString());
    mode.set(EntryMode::New);
    editedName_.clear();
    fields_.clear();
    agname->setFocus();
    FillUnderGroups();
    LoadGroupList();
}

void frmAccountGroup::cmdEdit_Click() {
    const int row = lv1->selectedRow();
    if (lv1->count() == 0 || row < 0) return;
    fields_.fill({{"GNAME", lv1->itemText(row, 0)}, {"GTYPE", lv1->itemText(row, 1)}, {"MAINGROUP", lv1->itemText(row, 2)}});
    editedName_ = agname->text();
    mode.set(EntryMode::Edit);
    const QString acType = lv1->itemText(row, 3), acSide = lv1->itemText(row, 4);
    if (acType == QLatin1String("PL")) OpPL->setChecked(true);
    else if (acType == QLatin1String("TR")) OpTrading->setChecked(true);
    else if (acType == QLatin1String("BL")) OpBalanceSheet->setChecked(true);
    if (acSide == QLatin1String("DR")) OpDr->setChecked(true);
    else if (acSide == QLatin1String("CR")) OpCr->setChecked(true);
    agname->setFocus();
}

void frmAccountGroup::cmdDelete_Click() {
    const int row = lv1->selectedRow();
    if (lv1->count() == 0 || row < 0) return;
    if (MsgBox(msg::askDelete, vbYesNo | vbCritical, kAppTitle) == vbYes) masters::deleteGroup(AccLib::gConn, lv1->itemText(row, 0));
    LoadGroupList();
}
