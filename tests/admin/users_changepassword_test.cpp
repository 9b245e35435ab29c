// The password change: the old password as typed, the exact confirmation, the user form's
// minimum length, and an ordinary user limited to his own id.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include <QComboBox>
#include <QLineEdit>

#include "admin/frmChangePassword.h"
#include "admin/mainmenu.h"
#include "admin/users.h"
#include "core/globals.h"
#include "platform/forms.h"
#include "support/fixture.h"

using namespace AccLib;

namespace {

// Drives the password form over a master table seeded with two users, Boss stored hashed and Clerk
// stored clear, then reads Password1 back to see what a change left behind. gUserName stands for
// the logged-in user, so a test that needs someone other than Boss sets it before the form opens.
// The handler is called directly, and its messages are collected in dialogs.
class UsersChangePassword : public vt::FormTest<frmChangePassword> {
protected:
    void SetUp() override {
        vt::FormTest<frmChangePassword>::SetUp();
        // A fatal failure or a skip in the base SetUp only leaves that function, so without this
        // return the inserts below would still run.
        if (HasFatalFailure() || IsSkipped()) return;
        master("INSERT INTO USERMASTER (UserName1, Password1, UserType) VALUES ('Boss', ?, '1')",
               {admin::MakePasswordHash("boss123", 4)});
        master("INSERT INTO USERMASTER (UserName1, Password1, UserType) VALUES ('Clerk', 'clear12', '0')");
        gUserName = "Boss";
    }
    QVariant stored(const char* user) {
        return platform::scalar(gMasterConn, "SELECT Password1 FROM USERMASTER WHERE UserName1 = ?", {user});
    }
};

TEST_P(UsersChangePassword, ChecksThenStoresTheNewPasswordHashed) {
    frmChangePassword* f = open();
    EXPECT_EQ(f->lstUserId->count(), 2);
    // The order of the rows matters: the five refusals must leave clear12 in place, or the last
    // row could not give it as the old password. In the new1 row the confirmation agrees, so only
    // the length, 4 against 6, can refuse it.
    struct Case {
        const char *user, *old, *neu, *conf, *message;
    } cases[] = {
        {"Nobody", "x", "newpass1", "newpass1", "Selected User name is invalid Please select other one"},
        {"Clerk", "clear12 ", "newpass1", "newpass1", "Invalid password Please  enter other one"},
        {"Clerk", "clear12", "newpass1", "newpass2", "Config Password not Match"},
        {"Clerk", "clear12", "new1", "new1", "Master Password should consist of 6 characters at least."},
        {"Clerk", "clear12", "", "", "Master Password should consist of 6 characters at least."},
        {"clerk", "clear12", "newpass1 ", "newpass1 ", "your password Change Successfully"},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        f->lstUserId->setEditText(c.user);
        f->txtOldPassWord->setText(c.old);
        f->txtNewPassword->setText(c.neu);
        f->txtConfigPassword->setText(c.conf);
        f->cmdChange_Click();
        // Fatal, because the next two lines index the first dialog.
        ASSERT_EQ(dialogs.shown().size(), 1u) << c.message;
        EXPECT_EQ(dialogs.shown()[0].prompt, c.message);
        EXPECT_EQ(dialogs.shown()[0].title, "Change Password");
    }
    const QVariant now = stored("Clerk");
    EXPECT_TRUE(admin::isPasswordHash(now.toString()));
    EXPECT_TRUE(admin::CheckPassword("newpass1 ", now).match);  // the blank is kept
    EXPECT_FALSE(admin::CheckPassword("clear12", now).match);
    EXPECT_EQ(admin::verifyLogin(gMasterConn, "Clerk", "newpass1 "), admin::LoginResult::Ok);
}

TEST_P(UsersChangePassword, OrdinaryUserChangesOnlyHisOwn) {
    gUserName = "Clerk";
    frmChangePassword* f = open();
    ASSERT_EQ(f->lstUserId->count(), 1);
    EXPECT_EQ(f->lstUserId->itemText(0), "Clerk");
    // The list does not offer Boss, but the box takes typed text. Boss's real password is given,
    // so the refusal can only come from the limit on the user.
    f->lstUserId->setEditText("Boss");
    f->txtOldPassWord->setText("boss123");
    f->txtNewPassword->setText("taken12");
    f->txtConfigPassword->setText("taken12");
    f->cmdChange_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Selected User name is invalid Please select other one"});
    EXPECT_TRUE(admin::CheckPassword("boss123", stored("Boss")).match);
}

TEST_P(UsersChangePassword, NoLoginNoChange) {
    gUserName.clear();
    platform::showForm<frmChangePassword>();  // refused: it never becomes the active window
    // value(0) gives an empty string when no dialog came up, so a missing message fails the
    // comparison instead of indexing past the end.
    EXPECT_EQ(dialogs.prompts().value(0), admin::kNoRightText);
}

VT_BOTH_ENGINES(UsersChangePassword);

}  // namespace
