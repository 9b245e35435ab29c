#pragma once
// The login window: checks a user id and its master password, records the user and the time
// of login, and shows the main menu with that user's rights.
#include "platform/fieldmap.h"
#include "platform/forms.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmLoging : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmLoging";
    frmLoging();

    QComboBox* lstUserId;
    QLineEdit* txtMasterPassword;
    QPushButton *cmdSubmit, *CMDexit, *cmdCreate;
    QLabel *lblWelcome, *lblPlease, *lblUserId, *lblPassword, *lblForgot;

public slots:
    void cmdSubmit_Click();
    void cmdCreate_Click();
    void CMDexit_Click();

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    platform::FieldMap fields_;
};
