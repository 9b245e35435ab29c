#pragma once
// The user master: lists the users, creates one, changes a user's password, hint and flags,
// and deletes a user. Opened from the login window it only adds users.
#include "platform/forms.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class ListView;
}

class frmUserID : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmUserID";
    frmUserID();

    // Opens the form in the mode that only adds users (the login window's "Create new User ID");
    // `superUserChecked` when a super user has just given his id and password.
    static frmUserID* openForLogin(bool superUserChecked);

    platform::ListView* lv1;
    QGroupBox *fraLogin, *fraDelete;
    QLineEdit *txtUserID, *txtMasterPassword1, *txtMasterPassword2, *txtQuestion, *txtAnswer;
    QCheckBox *chkDisplay, *chkSupperUser;
    QPushButton *cmdDeleteUserID, *cmdOk, *cmdCancel;
    QLabel *lblUserID, *lblPassword1, *lblPassword2, *lblQuestion, *lblAnswer, *lblOptions, *lblCase, *lblHint, *lblDelete;

    bool addOnly() const { return addOnly_; }

    void LoadUserList();
    void ShowSelectedUser();
    void ClearUserFields();

public slots:
    void cmdOk_Click();
    void cmdDeleteUserID_Click();
    void cmdCancel_Click();
    void lv1_DblClick();

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    // Whether a save may go on now; tells the operator when not.
    bool maySave();
    bool addOnly_ = false;
    bool superUserChecked_ = false;
    bool refused_ = false;
};
