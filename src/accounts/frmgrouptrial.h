#pragma once
// Trial Balance / Group Trial Balance: the balances as on a date of one group, of every group in
// summary, or of every group with its accounts, written into "DEV.txt" and then shown in the text
// viewer, sent to the counter's text printer or saved as rich text, as the output choice says.
#include "platform/forms.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
namespace platform { class DateBox; }

class frmgrouptrial : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmgrouptrial";
    frmgrouptrial();

    platform::DateBox* UPTO;
    QComboBox* agroup;
    QGroupBox* Frame1_0;
    QGroupBox* Frame1_1;
    QCheckBox *aSummary, *Check1;
    QRadioButton *screen, *printer, *file;
    QPushButton *cmdOk, *cmdCancel;

    // The main menu's mode word: "GROUPTRIAL" disables the summary choices; "TRIALBAL" leaves them.
    void takeMode(const QString& mode);
    void cmdOk_Click();

protected:
    void Form_Load() override;
};
