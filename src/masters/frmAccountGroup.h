#pragma once
// Ledger groups, with the default group list made sure of at every opening.
#include "platform/forms.h"

class QLineEdit;
class QComboBox;
class QRadioButton;
class QPushButton;
namespace platform { class ListView; }

class frmAccountGroup : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmAccountGroup";
    frmAccountGroup();

    QLineEdit* agname;
    QComboBox* txtType;
    QComboBox* txtMain;
    QRadioButton *OpBalanceSheet, *OpPL, *OpTrading, *OpDr, *OpCr;
    platform::ListView* lv1;
    QPushButton *cmdSave, *cmdEdit, *cmdDelete, *CMDexit;

    void FillUnderGroups();
    void LoadGroupList();

public slots:
    void cmdSave_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();

protected:
    void Form_Load() override;
    bool Form_KeyDown(QKeyEvent* e) override;

private:
    QString editedName_;  // the group loaded by Edit, so that a changed name renames it
};
