#include "admin/frmGetComputerSR.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/computerseries.h"
#include "admin/formguard.h"
#include "admin/users.h"
#include "core/globals.h"
#include "core/session.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"

using namespace AccLib;
using platform::MsgBox;

namespace {
const QString kInvalidEntry = QStringLiteral("Invalid Entry !!");
const QString kInvalidSr = QStringLiteral("Invalid SR !!");
const QString kDeleteAsk = QStringLiteral("Do you want to Delete ?");
}  // namespace

frmGetComputerSR::frmGetComputerSR() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Get Computer Series"));
    setTwipsSize(6400, 5400);
    lblComputer = new QLabel(QStringLiteral("Computer"), this);
    txtComputerName = new QLineEdit(this);
    txtComputerName->setMaxLength(50);
    lblSeries = new QLabel(QStringLiteral("Series"), this);
    txtSr = new QLineEdit(this);
    txtSr->setMaxLength(1);
    txtSr->setAlignment(Qt::AlignCenter);
    Command1 = new QPushButton(QStringLiteral("Get Computer"), this);
    cmdAdd = new QPushButton(QStringLiteral("&Add"), this);
    cmdDelete = new QPushButton(QStringLiteral("Delete"), this);
    lv1 = new platform::ListView(this);
    lv1->setColumns({QStringLiteral("Computer"), QStringLiteral("Series")});
    platform::applyPlaces({
        {lblComputer, 120, 160, 1000, 300},
        {txtComputerName, 1140, 120, 3000, 330},
        {Command1, 4260, 100, 1900, 380},
        {lblSeries, 120, 600, 1000, 300},
        {txtSr, 1140, 560, 600, 330},
        {cmdAdd, 2400, 540, 1300, 380},
        {cmdDelete, 3800, 540, 1300, 380},
        {lv1, 120, 1040, 6040, 3900},
    });
    connect(Command1, &QPushButton::clicked, this, &frmGetComputerSR::Command1_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmGetComputerSR::cmdAdd_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmGetComputerSR::cmdDelete_Click);
    connect(txtSr, &QLineEdit::textChanged, this, &frmGetComputerSR::txtSr_Change);
}

void frmGetComputerSR::Form_Load() {
    try {
        refused_ = admin::refuseUnlessAdministrator(this, QString::fromLatin1(kName));
        if (refused_) return;
        RefreshList();
    } catch (const std::exception& e) {
        platform::ShowError(QString::fromStdString(e.what()));
    }
}

void frmGetComputerSR::RefreshList() {
    lv1->clear();
    gConn.ensureOpen();
    for (const admin::ComputerSeries& r : admin::computerSeriesList(gConn)) lv1->addItem(r.computerName, {r.series});
}

void frmGetComputerSR::Command1_Click() {
    GetUserAndComputer();
    txtComputerName->setText(gComputerName);
}

void frmGetComputerSR::txtSr_Change() {
    const QString up = txtSr->text().toUpper();
    if (up != txtSr->text()) txtSr->setText(up);
}

void frmGetComputerSR::cmdAdd_Click() {
    if (refused_) return;
    if (txtComputerName->text().trimmed().isEmpty()) {
        MsgBox(kInvalidEntry, platform::vbCritical, platform::kAppTitle);
        txtComputerName->setFocus();
        return;
    }
    if (txtSr->text().trimmed().isEmpty()) {
        MsgBox(kInvalidSr, platform::vbCritical, platform::kAppTitle);
        txtSr->setFocus();
        return;
    }
    try {
        gConn.ensureOpen();
        admin::saveComputerSeries(gConn, txtComputerName->text(), txtSr->text());
    } catch (const std::exception& e) {
        platform::ShowError(QString::fromStdString(e.what()));
        return;
    }
    try {
        RefreshList();
    } catch (const std::exception& e) {
        platform::ShowError(QString::fromStdString(e.what()));
    }
    txtComputerName->clear();
    txtSr->clear();
    txtComputerName->setFocus();
}

void frmGetComputerSR::cmdDelete_Click() {
    if (refused_) return;
    try {
        if (MsgBox(kDeleteAsk, platform::vbYesNo | platform::vbCritical, platform::kAppTitle) == platform::vbYes) {
            if (QTreeWidgetItem* item = lv1->selectedItem()) {
                gConn.ensureOpen();
                admin::deleteComputerSeries(gConn, item->text(0));
            }
        }
        RefreshList();
    } catch (const std::exception& e) {
        platform::ShowError(QString::fromStdString(e.what()));
    }
}
