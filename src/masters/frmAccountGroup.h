#pragma once
// Ledger groups, with the default group list made sure of at every opening.
#include "platform/entrymode.h"
#include "platform/fieldmap.h"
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
    // Save inserts or updates by the typed name; Edit marks the group it loaded, so that a
    // changed name renames that group.
    platform::EntryModes mode;

    void FillUnderGroups();
    void LoadGroupList();

    void cmdSave_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();

protected:
    void Form_Load() override;
    bool Form_KeyDown(QKeyEvent* e) override;

private:
    platform::FieldMap fields_;
    QString editedName_;  // the group loaded by Edit
};
