#include "masters/frmLoyaltyprograms.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/export.h"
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
const QString caption = QStringLiteral("Loyalty Programs");
const QString badName = QStringLiteral("Invalid Loyalty Program Name, Please Define Maximum 10 Character !!");
const QString badOffer = QStringLiteral("Invalid Loyalty Offer Name, Please Define Maximum 10 Character !!");
const QString badAmount = QStringLiteral("Invalid Amount !!");
const QString badPoints = QStringLiteral("Invalid Points !!");
const QString askDelete = QStringLiteral("Do you want to delete this record ?");
const QString inUse = QStringLiteral("transition exist cannot delete record");
}  // namespace msg
}  // namespace

frmLoyaltyprograms::frmLoyaltyprograms() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    auto* l1 = new QLabel(QStringLiteral("Loyalty Programs Name:"), this);
    auto* l2 = new QLabel(QStringLiteral("Loyalty Offer :"), this);
    auto* l3 = new QLabel(QStringLiteral("On Sale Amount:"), this);
    auto* l4 = new QLabel(QStringLiteral("Earn Points"), this);
    txtLoyaltyProgram = new QLineEdit(this);
    txtLoyaltyOffer = new QLineEdit(this);
    txtSaleAmount = new QLineEdit(this);
    txtEarnPoints = new QLineEdit(this);
    chkIsDefault = new QCheckBox(QStringLiteral("Default"), this);
    ChkIsActive = new QCheckBox(QStringLiteral("Active"), this);
    txtID = new QLabel(this);
    MSGRID = new FlexGrid(this);
    Command1 = new QPushButton(QStringLiteral("&Save"), this);
    Command2 = new QPushButton(QStringLiteral("&Edit"), this);
    Command3 = new QPushButton(QStringLiteral("&Delete"), this);
    Command4 = new QPushButton(QStringLiteral("Export"), this);
    Command5 = new QPushButton(QStringLiteral("E&xit"), this);
    applyPlaces({
        {l1, 240, 240, 2200, 300}, {txtLoyaltyProgram, 2520, 240, 4000, 315},
        {l2, 240, 660, 2200, 300}, {txtLoyaltyOffer, 2520, 660, 4000, 315},
        {l3, 240, 1080, 2200, 300}, {txtSaleAmount, 2520, 1080, 1800, 315},
        {l4, 240, 1500, 2200, 300}, {txtEarnPoints, 2520, 1500, 1800, 315},
        {chkIsDefault, 4560, 1080, 1500, 300}, {ChkIsActive, 4560, 1500, 1500, 300}, {txtID, 6600, 240, 900, 315},
        {Command1, 240, 1980, 1100, 400}, {Command2, 1440, 1980, 1100, 400}, {Command3, 2640, 1980, 1100, 400},
        {Command4, 3840, 1980, 1100, 400}, {Command5, 5040, 1980, 1100, 400},
        {MSGRID, 240, 2520, 13000, 4200},
    });
    setTwipsSize(13500, 7000);
    setTabOrder(txtLoyaltyProgram, txtLoyaltyOffer);
    setTabOrder(txtLoyaltyOffer, txtSaleAmount);
    setTabOrder(txtSaleAmount, txtEarnPoints);
    setTabOrder(txtEarnPoints, chkIsDefault);
    setTabOrder(chkIsDefault, ChkIsActive);

    // The record; the held id is the caption of txtID (empty for a new program). The two check
    // boxes keep their state for the next program.
    fields_ = FieldMap(QStringLiteral("LOYALTY"), {
        {txtID, QStringLiteral("id"), FieldKind::Number},
        {txtLoyaltyProgram, QStringLiteral("LOYALTYNAME")},
        {txtLoyaltyOffer, QStringLiteral("LOYALTYOFFER")},
        {txtSaleAmount, QStringLiteral("LOYALTYONSALE"), FieldKind::Number},
        {txtEarnPoints, QStringLiteral("EARNPOINT"), FieldKind::Number},
        {chkIsDefault, QStringLiteral("ISDEFAULT"), FieldKind::Check, {}, -1, true},
        {ChkIsActive, QStringLiteral("ISACTIVE"), FieldKind::Check, {}, -1, true},
    });

    onClick(Command1, [this] { Command1_Click(); });
    onClick(Command2, [this] { Command2_Click(); });
    onClick(Command3, [this] { Command3_Click(); });
    ExportButton(Command4, MSGRID, [](const FlexGrid& g) {
        AccLib::GridTexts texts;
        for (int r = 0; r < g.Rows(); ++r) {
            QStringList row;
            for (int c = 0; c < g.Cols(); ++c) row << g.TextMatrix(r, c);
            texts.push_back(row);
        }
        AccLib::ExportGridToExcelDirect(texts, msg::caption);
    });
    CloseForm(Command5);
}

void frmLoyaltyprograms::Form_Load() {
    setMode(EntryMode::New);
    guarded([this] { LoadLoyaltyGrid(); });
}

void frmLoyaltyprograms::setMode(EntryMode m) {
    mode.set(m);
    Command1->setText(m == EntryMode::Edit ? QStringLiteral("&Update") : QStringLiteral("&Save"));
}

void frmLoyaltyprograms::LoadLoyaltyGrid() {
    MSGRID->Clear();
    MSGRID->setRows(2);
    MSGRID->setCols(8);
    MSGRID->setColWidth(0, 3);
    const struct { const char* text; int width; } heads[] = {{"", 3}, {"ID", -1}, {"LOYALTY PROGRAM", 3000},
        {"LOYALTY OFFER", 3000}, {"ON SALE AMOUNT", 2000}, {"EARN POINT", 1500}, {"IS ACTIVE", 1500}, {"IS DEFAULT", 1500}};
    for (int c = 1; c < 8; ++c) {
        MSGRID->setTextMatrix(0, c, QString::fromLatin1(heads[c].text));
        if (heads[c].width > 0) MSGRID->setColWidth(c, heads[c].width);
    }
    int n = 0;
    for (const auto& p : masters::listLoyaltyPrograms(AccLib::gConn)) {
        ++n;
        MSGRID->setRows(n + 2);
        const QStringList cells{QString::number(p.id), p.name, p.offer, QString::number(p.onSale),
                                QString::number(p.earnPoints), p.isActive ? QStringLiteral("true") : QStringLiteral("false"),
                                p.isDefault ? QStringLiteral("true") : QStringLiteral("false")};
        for (int c = 0; c < cells.size(); ++c) MSGRID->setTextMatrix(n, c + 1, cells[c]);
    }
}

void frmLoyaltyprograms::Command1_Click() {
    const Refusals<masters::LoyaltyCheck> refusals{
        {masters::LoyaltyCheck::BadName, msg::badName, vbCritical, txtLoyaltyProgram},
        {masters::LoyaltyCheck::BadOffer, msg::badOffer, vbCritical, txtLoyaltyOffer},
        {masters::LoyaltyCheck::BadAmount, msg::badAmount, vbCritical, txtSaleAmount},
        {masters::LoyaltyCheck::BadPoints, msg::badPoints, vbCritical, txtEarnPoints},
    };
    const Row program = fields_.read();
    if (refusals.show(masters::checkLoyaltyProgram(program))) return;
    masters::saveLoyaltyProgram(AccLib::gConn, program);
    fields_.clear();
    txtLoyaltyProgram->setFocus();
    LoadLoyaltyGrid();
    setMode(EntryMode::New);
}

void frmLoyaltyprograms::Command2_Click() {
    const int id = MSGRID->TextMatrix(MSGRID->Row(), 1).toInt();
    const auto p = masters::loadLoyaltyProgram(AccLib::gConn, id);
    if (!p) return;
    fields_.fill(*p);
    setMode(EntryMode::Edit);
}

void frmLoyaltyprograms::Command3_Click() {
    if (MsgBox(msg::askDelete, vbYesNo | vbCritical, kAppTitle) != vbYes) return;
    const int id = MSGRID->TextMatrix(MSGRID->Row(), 1).toInt();
    if (masters::loyaltyProgramUsed(AccLib::gConn, id)) {
        MsgBox(msg::inUse, vbCritical, kAppTitle);
        return;
    }
    masters::deleteLoyaltyProgram(AccLib::gConn, id);
    LoadLoyaltyGrid();
}
