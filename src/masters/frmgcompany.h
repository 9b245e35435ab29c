#pragma once
// Company Entry: the manufacturing companies (makers) that products name.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/entrymode.h"
#include "platform/fieldmap.h"
#include "platform/forms.h"
#include "platform/widgets.h"

class frmgcompany : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmgcompany";
    frmgcompany();

    QLineEdit* aName;
    QLineEdit* acode;
    QLineEdit* add1;
    QLineEdit* add2;
    QLineEdit* astate;
    QLineEdit* aPhone;
    QLineEdit* aFAX;
    QLineEdit* aEmail;
    QLineEdit* amargin;
    QLineEdit* Asname;
    QComboBox* aacno;
    QComboBox* aAcName;
    QGroupBox* fraSave;
    QPushButton* cmdYes;
    QPushButton* cmdNo;
    QPushButton* cmdModify;
    QPushButton* cmdRemove;
    platform::ListView* LV1;

    // New when the form opens and after every save; Edit once Modify shows a stored company.
    platform::EntryModes mode;
    QString mOldName;

    void NEW_WRITE();
    void LoadCompanyList();
    void ShowCompany();
    void AACNO_CALL();
    void AACNAME_CALL();
    void CODEGEN();
    void ClearEntryFields();

    void cmdYes_Click();
    void cmdNo_Click();
    void cmdModify_Click();
    void cmdremove_Click();
    void aName_LostFocus();
    void aAcName_LostFocus();
    void astate_GotFocus();

protected:
    void Form_Load() override;

private:
    platform::FieldMap fields_;
};
