#pragma once
// The compact window: it offers a backup and ends the program when it closes. Its file choice
// and Start stay disabled, as the window is shipped; CompactSelected is the routine behind Start.
#include "platform/forms.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

class FrmCompactAndRepairDatabase : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "FrmCompactAndRepairDatabase";
    FrmCompactAndRepairDatabase();

    QLabel *Label1, *Label2;
    QPushButton *cmdSelect, *Command2, *Command1;
    QLineEdit* txtDatabase;
    QProgressBar* ProgressBar1;
    QTimer* Timer1;
    QString mFolder;

    void CompactSelected();

public slots:
    void Command1_Click();
    void Timer1_Timer();

protected:
    void Form_Load() override;
    void Form_Unload() override;
};
