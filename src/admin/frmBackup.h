#pragma once
// Data backup into a dated folder on a place the operator picks from the list or types.
#include "admin/backup.h"
#include "platform/forms.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace admin {
// The one backup routine of both backup windows, run through the guard: the mail first where
// the kind has one and the box is ticked (a failed mail shows its notice and the backup goes
// on), then the backup and the kind's message; a failure shows the kind's "Error :" text (the
// window stays, as both kinds have it). Returns the folder made, or
// an empty text when nothing was made (no drive: the focus goes to `driveList`).
QString runBackupWindow(const BackupKind& kind, const QString& drive, const QString& location, bool mail,
                        QWidget* driveList);
}  // namespace admin

class frmBackup : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmBackup";
    frmBackup();

    QLabel *Label1, *Label2;
    QComboBox* aDrive;
    QLineEdit* aBackDrive;
    QProgressBar* PBar;
    QTimer* Timer1;
    QPushButton *cmdOk, *cmdCancel;

public slots:
    void cmdOk_Click();
    void Timer1_Timer();
    void aDrive_Change();

protected:
    void Form_Load() override;
};
