#pragma once
// The delete utility and the change utility: one window, two frames, the mode word of the
// moment it is loaded choosing which one shows.
#include "platform/forms.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace platform {
class PickList;
}

class frmDeleteUtility : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmDeleteUtility";
    frmDeleteUtility();

    // Frame "delete".
    QFrame* deleteFrame;
    QCheckBox *Item, *Company, *Group, *Account, *Inventry, *Customer, *Supplier, *ChkAcHead;
    QPushButton *cmdOk, *cmdCancel;
    // Frame "Change".
    QFrame* Change;
    QLabel *lblSelect, *lblName, *lblOld, *lblNew;
    QComboBox *txtSelect, *aName;
    platform::PickList* ListofItem;
    QLineEdit *aOldCode, *aNewCode;
    QProgressBar* PBar;
    QPushButton *cmdChange, *cmdCanel;

    // The main menu hands the mode word with each opening; the set-up reads gCallerMode only when
    // the window is loaded, so a loaded window keeps its mode.
    void takeMode(const QString& mode);
    void SetUp();
    void LoadNameList();
    void Lookup();

public slots:
    void cmdOk_Click();
    void cmdChange_Click();
    void aName_Change();

protected:
    void Form_Load() override;
};
