#pragma once
// Account heads: ledger accounts, customers and suppliers.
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
    QString mMode;

    void FillGroups();
    void LoadAccountList();
    void ExportAccounts();

public slots:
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
};
