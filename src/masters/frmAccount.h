#pragma once
// Account Entry: the account heads of the company (ledger accounts, customers, suppliers), one
// at a time, with the list narrowed by group and name and its export.
#include "platform/entrymode.h"
#include "platform/fieldmap.h"
#include "platform/forms.h"

class QLineEdit;
class QComboBox;
class QCheckBox;
class QPushButton;
namespace platform { class ListView; class MaskedBox; }

class frmAccount : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmAccount";
    frmAccount();

    QComboBox *txtGroup, *txtACType;
    QLineEdit *txtName, *txtCode, *txtAdd1, *txtAdd2, *txtAdd3, *txtPIN, *txtArea, *txtPHNo, *txtMobile, *txtEmail,
        *txtDOb, *txtDOA, *txtVATNo, *txtCSTNo, *txtPAnNo, *txtContactPer, *txtFilter, *Text1;
    platform::MaskedBox *txtOpBalDr, *txtOpBalCr;
    QCheckBox* chkBlocked;
    platform::ListView* lv1;
    QPushButton *cmdAdd, *cmdNew, *cmdEdit, *cmdDelete, *CMDexit, *Command1;
    // Idle until New or a first save; New after them; Edit after an account is loaded.
    platform::EntryModes mode;

    // Shown for a new supplier (F10 in a purchase screen's supplier box): the type box on "S",
    // the type the purchase screens' supplier lists take.
    void openForSupplier();

    void FillGroups();
    void LoadAccountList();
    void ExportAccounts();

    void cmdAdd_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void CMDexit_Click();
    void txtName_LostFocus();

protected:
    void Form_Load() override;
    bool Form_KeyDown(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    platform::FieldMap fields_;
    QString refusedName_;  // a duplicate name is refused once on leaving; the save refuses it again
};
