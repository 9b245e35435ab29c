#include "admin/frmBackup.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "admin/formguard.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/notice.h"

using namespace platform;

namespace {
namespace msg {
const QString caption = QStringLiteral("Data Backup . .");
const QString noDrive = QStringLiteral("Choose a Backup Drive first: the backup goes into its Backup folder.");
}  // namespace msg
}  // namespace

namespace admin {

QString runBackupWindow(const BackupKind& kind, const QString& drive, const QString& location, bool mail, QWidget* driveList) {
    QString made;
    guardedAs(
        [&] {
            if (kind.mailFirst && mail) {
                if (const auto notice = mailDailyLists(AccLib::gConn, AccLib::gMasterConn)) platform::show(*notice);
            }
            if (drive.isEmpty()) {
                if (driveList) driveList->setFocus();
                return;
            }
            made = takeBackup(drive, location, backupSet(AccLib::gConn, AccLib::gMasterConn));
            if (!kind.doneMessage.isEmpty()) MsgBox(kind.doneMessage, vbOKOnly, kAppTitle);
        },
        [&](const QString& description) { MsgBox(kind.errorPrefix + description, vbOKOnly, kAppTitle); });
    return made;
}

}  // namespace admin

frmBackup::frmBackup() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    setTwipsSize(5400, 2700);
    Label1 = new QLabel(QStringLiteral("Backup Drive"), this);
    Label2 = new QLabel(QStringLiteral("Backup Location"), this);
    aDrive = new QComboBox(this);
    // The places found are offered; any other folder (a removable disk mounted where the list
    // does not look) is typed in.
    admin::makeEditableCombo(aDrive);
    aBackDrive = new QLineEdit(this);
    PBar = new QProgressBar(this);
    PBar->setRange(0, 100);
    PBar->setTextVisible(false);
    Timer1 = new QTimer(this);
    Timer1->setInterval(10);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    applyPlaces({
        {Label1, 240, 300, 1500, 300},
        {aDrive, 1800, 240, 3300, 330},
        {Label2, 240, 780, 1500, 300},
        {aBackDrive, 1800, 720, 3300, 330},
        {PBar, 240, 1260, 4860, 300},
        {cmdOk, 1800, 1800, 1500, 420},
        {cmdCancel, 3480, 1800, 1500, 420},
    });
    setTabOrder(aBackDrive, aDrive);
    setTabOrder(aDrive, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    onClick(cmdOk, [this] { cmdOk_Click(); });
    CloseForm(cmdCancel, this);
    connect(Timer1, &QTimer::timeout, this, guard([this] { Timer1_Timer(); }));
    // A drive chosen or typed gives the location its dated folder; a location typed afterwards
    // stays as typed, whatever the focus does.
    connect(aDrive, &QComboBox::currentTextChanged, this, guard([this] { aDrive_Change(); }));
}

void frmBackup::Form_Load() {
    aDrive->addItems(admin::backupDrives());
    aDrive->setCurrentIndex(-1);  // kDataBackup opens on no place
    PBar->setMinimum(10);
    PBar->setValue(10);
    aBackDrive->setFocus();
}

void frmBackup::aDrive_Change() { aBackDrive->setText(admin::driveLocation(aDrive->currentText(), QDate::currentDate())); }

void frmBackup::Timer1_Timer() {
    // The bar stops at its end; so does the timer.
    PBar->setValue(std::min(PBar->value() + Timer1->interval(), PBar->maximum()));
    if (PBar->value() >= PBar->maximum()) Timer1->stop();
}

void frmBackup::cmdOk_Click() {
    if (aDrive->currentText().isEmpty()) {
        MsgBox(msg::noDrive, vbExclamation, kAppTitle);
        aDrive->setFocus();
        return;
    }
    Timer1->start();
    Timer1_Timer();
    const QString made = admin::runBackupWindow(admin::kDataBackup, aDrive->currentText(), aBackDrive->text(), false, aDrive);
    if (made.isEmpty()) return;
    Timer1->stop();
    Unload();
}
