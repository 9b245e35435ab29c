#include "admin/frmAutoBackup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/backup.h"
#include "admin/frmBackup.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/program.h"
#include "posting/stock.h"

using namespace platform;

namespace {
namespace msg {
const QString caption = QStringLiteral("Backup");
}  // namespace msg

// The place that holds the program folder: the deepest drive it lies below.
int currentDrive(const QStringList& drives) {
    int best = -1;
    for (int i = 0; i < drives.size(); ++i) {
        const QString d = drives[i].endsWith(QLatin1Char('/')) ? drives[i] : drives[i] + QLatin1Char('/');
        if ((AccLib::gProgramFolder + QLatin1Char('/')).startsWith(d) && (best < 0 || drives[i].size() > drives[best].size())) best = i;
    }
    return best < 0 ? 0 : best;
}
}  // namespace

frmAutoBackup::frmAutoBackup() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    setTwipsSize(5700, 3000);
    Label1 = new QLabel(QStringLiteral("Select Drive"), this);
    Label2 = new QLabel(QStringLiteral("Path:"), this);
    aDrive = new QComboBox(this);
    aBackDrive = new QLineEdit(this);
    Check1 = new QCheckBox(QStringLiteral("Send Email (Today sale  && Purchase)"), this);
    chkftp = new QCheckBox(QStringLiteral(" Data Export to  FTP Server"), this);
    cmdBackup = new QPushButton(QStringLiteral("&Backup"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    applyPlaces({
        {Label1, 240, 300, 1300, 300},
        {aDrive, 1560, 240, 3900, 330},
        {Label2, 240, 780, 1300, 300},
        {aBackDrive, 1560, 720, 3900, 330},
        {Check1, 1560, 1200, 3900, 300},
        {chkftp, 1560, 1560, 3900, 300},
        {cmdBackup, 1560, 2100, 1700, 420},
        {cmdCancel, 3400, 2100, 1700, 420},
    });
    onClick(cmdBackup, [this] { cmdBackup_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
    connect(aDrive, &QComboBox::currentTextChanged, this, guard([this] { aDrive_Change(); }));
    onGotFocus(aDrive, [this] { aDrive_Change(); });
    onLostFocus(aDrive, [this] { aDrive_Change(); });
}

void frmAutoBackup::ReadBackupPath() { mBackupPath = admin::readBackupPath(AccLib::gMasterConn); }

void frmAutoBackup::Form_Load() {
    const QStringList drives = admin::backupDrives();
    {
        const QSignalBlocker quiet(aDrive);
        aDrive->addItems(drives);
        aDrive->setCurrentIndex(admin::kLeaveBackup.currentDrive ? currentDrive(drives) : -1);
    }
    Check1->setChecked(true);
    chkftp->setChecked(true);
    guarded([this] { ReadBackupPath(); });
    aDrive->setEnabled(!admin::kLeaveBackup.parameterPlace || mBackupPath.isEmpty());
    aBackDrive->setText(admin::leavingLocation(mBackupPath, aDrive->currentText(), QDate::currentDate()));
}

void frmAutoBackup::aDrive_Change() {
    if (!aDrive->isEnabled()) return;
    aBackDrive->setText(admin::driveLocation(aDrive->currentText(), QDate::currentDate()));
}

void frmAutoBackup::cmdBackup_Click() {
    const QString made = admin::runBackupWindow(admin::kLeaveBackup, aDrive->currentText(), aBackDrive->text(),
                                                Check1->isChecked(), aDrive);
    if (made.isEmpty()) return;
    // The synchronisation program is not part of this system: the box starts nothing.
    ending_ = admin::kLeaveBackup.endsProgram;
    if (ending_) endProgram(0);
    else Unload();
}

void frmAutoBackup::cmdCancel_Click() {
    ending_ = true;
    endProgram(0);
}

void frmAutoBackup::Form_Unload() {
    if (ending_ || !AccLib::sqlMode()) return;
    guarded([] { modTime::RecalcAllBatchStock(AccLib::gConn); });
}
