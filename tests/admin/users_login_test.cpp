// The login window: right and wrong passwords, the field that takes the focus, the renewal of
// clear passwords, and who may create a user from it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "admin/frmLoging.h"
#include "admin/frmMain.h"
#include "admin/frmUserID.h"
#include "admin/users.h"
#include "core/globals.h"
#include "platform/forms.h"
#include "support/fixture.h"

using namespace AccLib;

namespace {

// Submits ids and passwords through the login window and checks the globals a login sets, the
// windows it opens or closes and the stored password. A successful submit fills gUserName and
// gLoginTime and replaces the login window with the main menu; a failed one leaves gUserName empty
// and the window open. Creating a user from this window takes another path, which asks for a super
// user's id and password in two input boxes and logs nobody in.
const QString kDenied = QStringLiteral("One or more error occured. Invalid User ID or Master Password.");

class UsersLogin : public vt::FormTest<frmLoging> {
protected:
    void SetUp() override {
        vt::FormTest<frmLoging>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // These globals outlive a test, so they are reset here; otherwise a login made by one test
        // would show in the next.
        gUserName.clear();
        gLoginTime.clear();
        gIsAdmin = 0;
        // Deliberately not the format that the login sets, so finding dd/MM/yyyy later proves that
        // the attempt itself changed it.
        gShortDateFormat = QStringLiteral("MM/dd/yyyy");
    }
    // The password goes into the column exactly as given, so the caller decides between a hash and
    // clear text.
    void addUser(const QString& name, const QString& storedPassword, const QString& type = QStringLiteral("1")) {
        master("INSERT INTO USERMASTER (UserCode, UserName1, Password1, UserType, HintQuestion, HintAnswer, ComboList) "
               "VALUES (?, ?, ?, ?, 'q', 'a', '0')",
               {name, name, storedPassword, type});
    }
    QString storedPassword(const QString& name) {
        return platform::scalar(gMasterConn, "SELECT Password1 FROM USERMASTER WHERE UserName1 = ?", {name}).toString();
    }
    frmLoging* login() { return open(); }
};

TEST_P(UsersLogin, WrongPasswordOrUnknownIdIsDeniedWithTheSameWords) {
    addUser("Ravi", admin::MakePasswordHash("ravi123", 4));
    addUser("Mala", admin::MakePasswordHash("mala123", 4));
    frmLoging* f = login();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->lstUserId->count(), 2);

    // Besides a plainly wrong password, the rows try Ravi's password with an unknown id, with a
    // trailing blank, and with Mala's id. The same prompt for all of them means that the window
    // does not tell whether the id exists.
    struct Case {
        const char* user;
        const char* password;
        bool focusOnPassword;
    } cases[] = {{"Ravi", "wrong99", true}, {"Nobody", "ravi123", false}, {"Ravi", "ravi123 ", true}, {"Mala", "ravi123", true}};
    for (const Case& c : cases) {
        dialogs.clear();
        f->lstUserId->setEditText(c.user);
        f->txtMasterPassword->setText(c.password);
        f->cmdSubmit_Click();
        ASSERT_EQ(dialogs.shown().size(), 1u) << c.user;
        EXPECT_EQ(dialogs.shown()[0].prompt, kDenied);
        EXPECT_EQ(dialogs.shown()[0].title, "Access Denied");
        // The mask 0x70 keeps the icon bits of the style, so the buttons do not matter to the
        // comparison.
        EXPECT_EQ(dialogs.shown()[0].style & 0x70, platform::vbCritical);
        EXPECT_TRUE(gUserName.isEmpty());
        EXPECT_EQ(gShortDateFormat, "dd/MM/yyyy");  // set even when the attempt fails
        EXPECT_FALSE(platform::findForm<frmMain>());
        if (c.focusOnPassword) {
            // The whole rejected password is selected, so the next key typed replaces it.
            EXPECT_EQ(f->txtMasterPassword->selectedText(), QString::fromLatin1(c.password));
        }
    }
}

TEST_P(UsersLogin, RightPasswordLogsInWhateverTheCaseOfTheId) {
    addUser("Ravi", admin::MakePasswordHash("ravi123", 4));
    addUser("Mala", admin::MakePasswordHash("mala123", 4), "0");
    frmLoging* f = login();
    f->lstUserId->setEditText("rAVI");
    f->txtMasterPassword->setText("ravi123");
    // A successful submit closes the login window, so f is not used after this call.
    f->cmdSubmit_Click();
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.prompts().join('|').toStdString();
    // The id is kept as typed, not as stored: rAVI, while the row says Ravi. Whatever looks this
    // user up later must ignore case.
    EXPECT_EQ(gUserName, "rAVI");
    EXPECT_FALSE(gLoginTime.isEmpty());
    EXPECT_EQ(gIsAdmin, 1);
    auto* menu = platform::findForm<frmMain>();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_FALSE(platform::findForm<frmLoging>());
}

TEST_P(UsersLogin, ClearPasswordOfOlderDataIsAcceptedOnceAndStoredHashed) {
    addUser("Ravi", "oldpass");
    addUser("Mala", "malapass");
    frmLoging* f = login();
    f->lstUserId->setEditText("Ravi");
    f->txtMasterPassword->setText("oldpass");
    f->cmdSubmit_Click();
    EXPECT_EQ(gUserName, "Ravi");
    // Read after the login, which is the moment the clear value gets replaced; the password itself
    // stays oldpass.
    const QString stored = storedPassword("Ravi");
    EXPECT_TRUE(admin::isPasswordHash(stored)) << stored.toStdString();
    EXPECT_TRUE(admin::CheckPassword("oldpass", stored).match);
    EXPECT_EQ(storedPassword("Mala"), "malapass");  // only the user who logged in
    // The next login goes through the hash.
    EXPECT_EQ(admin::verifyLogin(gMasterConn, "Ravi", "oldpass"), admin::LoginResult::Ok);
    EXPECT_EQ(admin::verifyLogin(gMasterConn, "Ravi", "oldpas"), admin::LoginResult::WrongPassword);
}

TEST_P(UsersLogin, CreateNewUserIdWithoutUsersOpensTheAddOnlyForm) {
    frmLoging* f = login();
    f->cmdCreate_Click();
    // With no users there is nobody to ask for, so the form opens without any input box.
    EXPECT_TRUE(dialogs.shown().empty());
    auto* u = platform::findForm<frmUserID>();
    ASSERT_TRUE(u);
    EXPECT_TRUE(u->addOnly());
    EXPECT_FALSE(u->fraDelete->isEnabled());
}

TEST_P(UsersLogin, CreateNewUserIdWithUsersAsksForASuperUser) {
    addUser("Boss", admin::MakePasswordHash("boss123", 4), "1");
    addUser("Clerk", admin::MakePasswordHash("clerk123", 4), "0");
    frmLoging* f = login();

    // An ordinary user's right password is not enough; neither is a super user's wrong one.
    for (auto [id, pw] : {std::pair{"Clerk", "clerk123"}, std::pair{"Boss", "boss12"}}) {
        dialogs.clear();
        // Answers are used in the order queued: first the id, then the password.
        dialogs.answerText(id);
        dialogs.answerText(pw);
        f->cmdCreate_Click();
        // Two input boxes and then the denial. Both questions are asked before anything is
        // refused.
        ASSERT_EQ(dialogs.shown().size(), 3u);
        EXPECT_EQ(dialogs.shown()[1].kind, platform::ShownDialog::Input);
        EXPECT_EQ(dialogs.shown()[2].prompt, kDenied);
        EXPECT_FALSE(platform::findForm<frmUserID>());
    }
    dialogs.clear();
    dialogs.answerText("boss");
    dialogs.answerText("boss123");
    f->cmdCreate_Click();
    // Only the two input boxes this time. The id boss matches Boss whatever its case.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    auto* u = platform::findForm<frmUserID>();
    ASSERT_TRUE(u);
    EXPECT_TRUE(u->addOnly());
    EXPECT_TRUE(gUserName.isEmpty());  // nobody is logged in by it
}

TEST_P(UsersLogin, EnterInThePasswordBoxLogsIn) {
    addUser("Ravi", admin::MakePasswordHash("ravi123", 4));
    frmLoging* f = login();
    f->lstUserId->setEditText("Ravi");
    f->txtMasterPassword->setText("ravi123");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key directly and returns after it is handled, so the box needs no
    // focus and the result can be checked on the next line.
    QCoreApplication::sendEvent(f->txtMasterPassword, &enter);
    EXPECT_EQ(gUserName, "Ravi");
}

VT_BOTH_ENGINES(UsersLogin);

}  // namespace
