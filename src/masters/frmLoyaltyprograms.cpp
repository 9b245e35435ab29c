#include "masters/frmLoyaltyprograms.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/accvalues.h"
#include "core/export.h"
#include "core/globals.h"
#include "masters/accounts.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"

using namespace platform;

namespace {
const QString kBadName = QStringLiteral("Invalid Loyalty Program Name, Please Define Maximum 10 Character !!");
const QString kBadOffer = QStringLiteral("Invalid Loyalty Offer Name, Please Define Maximum 10 Character !!");
const QString kBadAmount = QStringLiteral("Invalid Amount !!");
const QString kBadPoints = QStringLiteral("Invalid Points !!");
const QString kAskDelete = QStringLiteral("Do you want to delete this record ?");
const QString kInUse = QStringLiteral("transition exist cannot delete record");
constexpr int kNameWidth = 100, kOfferWidth = 150;

// A name or offer is refused when it is blank or longer than its column.
bool fits(const QString& text, int width) { return !text.trimmed().isEmpty() && text.size() <= width; }
}  // namespace

frmLoyaltyprograms::frmLoyaltyprograms() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Loyalty Programs"));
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
    connect(Command1, &QPushButton::clicked, this, &frmLoyaltyprograms::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmLoyaltyprograms::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmLoyaltyprograms::Command3_Click);
    ExportButton(Command4, MSGRID, [](const FlexGrid& g) {
        AccLib::GridTexts texts;
        for (int r = 0; r < g.Rows(); ++r) {
            QStringList row;
            for (int c = 0; c < g.Cols(); ++c) row << g.TextMatrix(r, c);
            texts.push_back(row);
        }
        AccLib::ExportGridToExcelDirect(texts);
    });
    CloseForm(Command5);
}

void frmLoyaltyprograms::Form_Load() { LoadLoyaltyGrid(); }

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
    auto refuse = [](const QString& msg, QWidget* focus) {
        MsgBox(msg, vbCritical, kAppTitle);
        focus->setFocus();
    };
    if (!fits(txtLoyaltyProgram->text(), kNameWidth)) return refuse(kBadName, txtLoyaltyProgram);
    if (!fits(txtLoyaltyOffer->text(), kOfferWidth)) return refuse(kBadOffer, txtLoyaltyOffer);
    const double amount = AccLib::ReadNumber(txtSaleAmount->text());
    if (!(amount > 0)) return refuse(kBadAmount, txtSaleAmount);
    const double points = AccLib::ReadNumber(txtEarnPoints->text());
    if (!(points > 0)) return refuse(kBadPoints, txtEarnPoints);
    masters::LoyaltyProgram p{txtID->text().toInt(), txtLoyaltyProgram->text(), txtLoyaltyOffer->text(), amount, points,
                              chkIsDefault->isChecked(), ChkIsActive->isChecked()};
    try {
        masters::saveLoyaltyProgram(AccLib::gConn, p);
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
        return;
    }
    ClearEntryFields({txtLoyaltyProgram, txtLoyaltyOffer, txtSaleAmount, txtEarnPoints});
    txtID->clear();
    txtLoyaltyProgram->setFocus();
    LoadLoyaltyGrid();
    Command1->setText(QStringLiteral("&Save"));
}

void frmLoyaltyprograms::Command2_Click() {
    const int id = MSGRID->TextMatrix(MSGRID->Row(), 1).toInt();
    const auto p = masters::loadLoyaltyProgram(AccLib::gConn, id);
    if (!p) return;
    txtID->setText(QString::number(p->id));
    txtLoyaltyProgram->setText(p->name);
    txtLoyaltyOffer->setText(p->offer);
    txtSaleAmount->setText(QString::number(p->onSale));
    txtEarnPoints->setText(QString::number(p->earnPoints));
    chkIsDefault->setChecked(p->isDefault);
    ChkIsActive->setChecked(p->isActive);
    Command1->setText(QStringLiteral("&Update"));
}

void frmLoyaltyprograms::Command3_Click() {
    if (MsgBox(kAskDelete, vbYesNo | vbCritical, kAppTitle) != vbYes) return;
    const int id = MSGRID->TextMatrix(MSGRID->Row(), 1).toInt();
    try {
        if (masters::loyaltyProgramUsed(AccLib::gConn, id)) {
            MsgBox(kInUse, vbCritical, kAppTitle);
            return;
        }
        masters::deleteLoyaltyProgram(AccLib::gConn, id);
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
        return;
    }
    LoadLoyaltyGrid();
}
