#include "admin/FrmCompactAndRepairDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "admin/backup.h"
#include "admin/formguard.h"
#include "admin/frmBackup.h"
#include "admin/mainmenu.h"
#include "core/globals.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/program.h"
#include "platform/refusals.h"

using namespace platform;

namespace {
namespace msg {
const QString offer = QStringLiteral("Software Hardly Recommended for Backup!!\rDo your want Continue for Backup ?");
const QString done = QStringLiteral("Process Complete Successfully ..");
const QString noFile = QStringLiteral("Select the database file to compact.");
}  // namespace msg
}  // namespace

FrmCompactAndRepairDatabase::FrmCompactAndRepairDatabase() : Form(QString::fromLatin1(kName)) {
    setCaption(admin::kCompactCaption);
    setTwipsSize(6600, 3300);
    Label1 = new QLabel(QStringLiteral("Compact the Database"), this);
    Label2 = new QLabel(QStringLiteral("NOTE : Before continuing the process close all the activity of the database from all the "
                                       "workstation and server."),
                        this);
    Label2->setWordWrap(true);
    cmdSelect = new QPushButton(QStringLiteral("Select Database"), this);
    txtDatabase = new QLineEdit(this);
    Command2 = new QPushButton(QStringLiteral("&Start"), this);
    Command1 = new QPushButton(QStringLiteral("&Close"), this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setTextVisible(false);
    Timer1 = new QTimer(this);
    Timer1->setInterval(250);
    applyPlaces({
        {Label1, 240, 180, 6000, 300},
        {Label2, 240, 540, 6000, 600},
        {cmdSelect, 240, 1260, 1700, 380},
        {txtDatabase, 2040, 1280, 4300, 330},
        {ProgressBar1, 240, 1860, 6100, 300},
        {Command2, 3000, 2400, 1600, 420},
        {Command1, 4740, 2400, 1600, 420},
    });
    cmdSelect->setEnabled(false);
    txtDatabase->setEnabled(false);
    Command2->setEnabled(false);
    onClick(Command2, [this] { CompactSelected(); });
    onClick(Command1, [this] { Command1_Click(); });
    connect(Timer1, &QTimer::timeout, this, guard([this] { Timer1_Timer(); }));
}

void FrmCompactAndRepairDatabase::Form_Load() {
    admin::disableMainMenuWhileOpen(this);
    if (MsgBox(msg::offer, vbYesNo | vbInformation, kAppTitle) == vbYes) {
        admin::openWindow<frmBackup>();
        admin::enableMainMenu();
    }
    ProgressBar1->setRange(0, 100);
}

void FrmCompactAndRepairDatabase::CompactSelected() {
    ConnectionSettings file = AccLib::gConn.settings();
    if (!AccLib::sqlMode()) file.file = txtDatabase->text();
    const admin::CompactOutcome outcome =
        admin::CompactSelected(file, AccLib::gMasterConn, {&AccLib::gConn, &AccLib::gConn5});
    const Refusals<admin::CompactOutcome> refusals{
        {admin::CompactOutcome::NotAllowed, admin::kNoRightText, vbCritical, nullptr},
        {admin::CompactOutcome::NoFile, msg::noFile, vbExclamation, nullptr},
        {admin::CompactOutcome::InUse, admin::kCompactInUse, vbExclamation, nullptr},
    };
    if (outcome != admin::CompactOutcome::Done) {
        refusals.show(outcome);
        return;
    }
    Timer1->start();
}

void FrmCompactAndRepairDatabase::Timer1_Timer() {
    if (ProgressBar1->value() < 100) {
        ProgressBar1->setValue(std::min(100, ProgressBar1->value() + 10));
        return;
    }
    MsgBox(msg::done, vbInformation, kAppTitle);
    ProgressBar1->setValue(0);
    Timer1->stop();
}

void FrmCompactAndRepairDatabase::Command1_Click() { endProgram(0); }

void FrmCompactAndRepairDatabase::Form_Unload() { endProgram(0); }
