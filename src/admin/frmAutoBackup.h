#pragma once
// The backup offered when the main menu closes: the day's lists mailed, a backup taken, and the
// program ended; or Cancel, which ends it at once.
#include "platform/forms.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmAutoBackup : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmAutoBackup";
    frmAutoBackup();

    QLabel *Label1, *Label2;
    QComboBox* aDrive;
    QLineEdit* aBackDrive;
    QCheckBox *Check1, *chkftp;
    QPushButton *cmdBackup, *cmdCancel;
    QString mBackupPath;

    void ReadBackupPath();

public slots:
    void cmdBackup_Click();
    void cmdCancel_Click();
    void aDrive_Change();

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    bool ending_ = false;  // the program ends without the unload handler
};
