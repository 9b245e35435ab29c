#pragma once
// The user master: lists the users, creates one, changes a user's password, hint and flags,
// and deletes a user. Opened from the login window it only adds users.
#include "platform/fieldmap.h"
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

    // How the form is opened: as a super user's window (the main menu's "Create User Master"),
    // or from the login window, where it only adds users, once a super user has given his id
    // and password or, with no user at all, for the first one.
    enum class Opening { Manage, AddOnly, AddOnlyForSuperUser };
    explicit frmUserID(Opening opening = pendingOpening());

    // Opens the form in `opening`; an instance open in another way is closed first.
    static frmUserID* open(Opening opening);
    // The login window's "Create new User ID"; `superUserChecked` when a super user has just
    // given his id and password.
    static frmUserID* openForLogin(bool superUserChecked);

    platform::ListView* lv1;
    QGroupBox *fraLogin, *fraDelete;
    QLineEdit *txtUserID, *txtMasterPassword1, *txtMasterPassword2, *txtQuestion, *txtAnswer;
    QCheckBox *chkDisplay, *chkSupperUser;
    QPushButton *cmdDeleteUserID, *cmdOk, *cmdCancel;
    QLabel *lblUserID, *lblPassword1, *lblPassword2, *lblQuestion, *lblAnswer, *lblOptions, *lblCase, *lblHint, *lblDelete;

    bool addOnly() const { return opening_ != Opening::Manage; }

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
    static Opening pendingOpening();
    // Whether a save may go on now; tells the operator when not.
    bool maySave();
    // After the first user is made from an empty start, the session works as him.
    void startSessionAs(const QString& userName);
    Opening opening_;
    bool refused_ = false;
    // No user existed when the form opened: the first one made here is a super user.
    bool firstUser_ = false;
    platform::FieldMap fields_;
};
