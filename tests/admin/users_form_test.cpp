// The user master: its checks in order, create and update, the add-only mode of the login
// window, the delete (which takes the user's rights rows along), and who may open it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>

#include "admin/frmUserID.h"
#include "admin/mainmenu.h"
#include "admin/users.h"
#include "core/globals.h"
#include "platform/forms.h"
#include "platform/rows.h"
#include "platform/widgets.h"
#include "support/fixture.h"

using namespace AccLib;

namespace {

// Runs the user form through its click handlers and checks both the dialogs and the rows left in
// USERMASTER and USERRIGHT. What the form allows depends on three things the tests vary:
// gUserName, whether the table already has users, and whether the form was opened in the add-only
// mode of the login window. Each test therefore seeds its users and sets the login first, then
// opens the form, fills it and presses a button.
class UsersForm : public vt::FormTest<frmUserID> {
protected:
    void SetUp() override {
        vt::FormTest<frmUserID>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Nobody is logged in by default. The form still opens for nobody while USERMASTER is
        // empty, but refuses once users exist, so a test that seeds users must log one in or use
        // openForLogin.
        gUserName.clear();
    }
    // Inserts by SQL, so none of the form's own checks or trimming apply. The name fills both
    // UserCode and UserName1.
    void addUser(const QString& name, const QString& password, const QString& type) {
        master("INSERT INTO USERMASTER (UserCode, UserName1, Password1, UserType, HintQuestion, HintAnswer, ComboList) "
               "VALUES (?, ?, ?, ?, 'q', 'a', '1')",
               {name, name, admin::MakePasswordHash(password, 4), type});
    }
    // Sets the five text boxes only; the super user box keeps its state, so a test that needs it
    // ticks it separately.
    void fill(frmUserID* f, const char* id, const char* p1, const char* p2, const char* q, const char* a) {
        f->txtUserID->setText(id);
        f->txtMasterPassword1->setText(p1);
        f->txtMasterPassword2->setText(p2);
        f->txtQuestion->setText(q);
        f->txtAnswer->setText(a);
    }
    int count(const char* sql, const platform::Params& p = {}) { return platform::scalar(gMasterConn, sql, p).toInt(); }
};

TEST_P(UsersForm, ChecksComeInOrderAndStopTheSave) {
    frmUserID* f = open();
    // The second row breaks two rules at once, an empty password and a confirmation that differs,
    // and so shows that the missing password is reported first. In the fourth, " abcde " agrees
    // with "abcde" once trimmed and then fails on length: 7 characters typed, 5 left, 6 needed.
    struct Case {
        const char *id, *p1, *p2, *q, *a;
        const char *message, *title;
    } cases[] = {
        {"  ", "secret1", "secret1", "q", "a", "Please choose a User ID.", "Invalid User ID"},
        {"ravi", "", "secret1", "q", "a", "Please choose a Master Password to protect your data.", "QEL Vantrel"},
        {"ravi", "secret1", "secret2", "q", "a", "Please make sure that you've confirmed your Master Password correctly!",
         "Master Password NOT confirmed"},
        {"ravi", " abcde ", "abcde", "q", "a", "Master Password should consist of 6 characters at least.",
         "Invalid Master Password"},
        {"ravi", "secret1", "secret1", "  ", "a", "Incomplete information.", "User ID settings"},
        {"ravi", "secret1", "secret1", "q", " ", "Incomplete information.", "User ID settings"},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        fill(f, c.id, c.p1, c.p2, c.q, c.a);
        f->cmdOk_Click();
        ASSERT_EQ(dialogs.shown().size(), 1u) << c.message;
        EXPECT_EQ(dialogs.shown()[0].prompt, c.message);
        EXPECT_EQ(dialogs.shown()[0].title, c.title);
        // Checked after every row, so a message that is shown while the record is saved anyway is
        // caught at the case that did it.
        EXPECT_EQ(count("SELECT COUNT(*) FROM USERMASTER"), 0);
    }
}

TEST_P(UsersForm, CreatesTrimmedUserWithHashedPasswordThenUpdatesKeepingIt) {
    frmUserID* f = open();
    // Every text has blanks around it. The password is 8 characters as typed and 6 after trimming,
    // just the minimum. The password change form differs here: it keeps the blanks.
    fill(f, "  Ravi  ", " secre1 ", "secre1", " Pet? ", " Tom ");
    f->chkSupperUser->setChecked(true);
    f->cmdOk_Click();
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.prompts().join('|').toStdString();
    auto u = admin::findUser(gMasterConn, "ravi");
    // The result is dereferenced below, so a user that was not found must end the test here.
    ASSERT_TRUE(u);
    EXPECT_EQ(u->userName, "Ravi");
    EXPECT_EQ(u->userType.toString(), "1");
    EXPECT_EQ(u->hintQuestion.toString(), "Pet?");
    EXPECT_EQ(u->hintAnswer.toString(), "Tom");
    EXPECT_TRUE(admin::CheckPassword("secre1", u->password).match);
    // CheckPassword does not trim, so this fails only if the form hashed the text with its blanks.
    EXPECT_FALSE(admin::CheckPassword(" secre1 ", u->password).match);
    EXPECT_EQ(f->lv1->count(), 1);
    EXPECT_TRUE(f->txtUserID->text().isEmpty());

    // Log in as him, then edit: both password boxes empty keep the password.
    gUserName = "Ravi";
    f->lv1->setSelectedRow(0);
    f->lv1_DblClick();
    EXPECT_EQ(f->txtUserID->text(), "Ravi");
    // The stored hash cannot be turned back into a password, so a loaded user shows empty boxes,
    // and saving them empty must mean "keep" and not "too short".
    EXPECT_TRUE(f->txtMasterPassword1->text().isEmpty());
    EXPECT_TRUE(f->chkSupperUser->isChecked());
    f->txtQuestion->setText("Car?");
    f->cmdOk_Click();
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.prompts().join('|').toStdString();
    u = admin::findUser(gMasterConn, "Ravi");
    EXPECT_EQ(u->hintQuestion.toString(), "Car?");
    EXPECT_TRUE(admin::CheckPassword("secre1", u->password).match);
    // Still one row: the second save updated Ravi and did not insert him again.
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERMASTER"), 1);
}

TEST_P(UsersForm, AddOnlyModeRefusesAnExistingId) {
    addUser("Ravi", "ravi123", "1");
    // gUserName is still empty and a user exists, so the right to add comes from the argument
    // alone; with false the form adds only while the table is empty.
    frmUserID* f = frmUserID::openForLogin(true);
    ASSERT_TRUE(f->addOnly());
    // RAVI against the stored Ravi: an id that differs only in case counts as taken.
    fill(f, "RAVI", "newpass1", "newpass1", "q", "a");
    f->cmdOk_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt,
              "The User ID you've chossen already exists in our database. Please choose another.");
    // The refused save must not have replaced the existing user's password with newpass1.
    EXPECT_TRUE(admin::CheckPassword("ravi123", admin::findUser(gMasterConn, "Ravi")->password).match);
    // A double click loads nobody, the delete does nothing.
    f->lv1->setSelectedRow(0);
    // Empties the boxes left over from the refused save, so that an empty id after the double
    // click proves that nothing was loaded.
    fill(f, "", "", "", "", "");
    f->lv1_DblClick();
    EXPECT_TRUE(f->txtUserID->text().isEmpty());
    f->cmdDeleteUserID_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERMASTER"), 1);
    // A new id is added.
    fill(f, "Mala", "mala123", "mala123", "q", "a");
    f->cmdOk_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERMASTER"), 2);
}

TEST_P(UsersForm, AddOnlyWithoutSuperUserMakesOnlyTheFirstUser) {
    frmUserID* f = frmUserID::openForLogin(false);
    fill(f, "First", "first12", "first12", "q", "a");
    f->cmdOk_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERMASTER"), 1);
    // The form stays open between the two saves, so the right to add has to be checked at each
    // save and not just at opening.
    fill(f, "Second", "second1", "second1", "q", "a");
    f->cmdOk_Click();
    // This is the first prompt of the whole test, which also shows that saving the first user
    // raised no message.
    EXPECT_EQ(dialogs.prompts().value(0), admin::kNoRightText);
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERMASTER"), 1);
}

TEST_P(UsersForm, DeleteAsksThenRemovesTheUserAndHisRights) {
    addUser("Ravi", "ravi123", "1");
    addUser("Mala", "mala123", "0");
    admin::writeRights(gMasterConn, "Mala", {{"MASTER", 0, 1}, {"REPORT", 3, 1}});
    // Ravi gets a row too, so that the delete can be shown to remove Mala's rights and leave his.
    admin::writeRights(gMasterConn, "Ravi", {{"MASTER", 1, 1}});
    gUserName = "Ravi";
    frmUserID* f = open();
    ASSERT_EQ(f->lv1->count(), 2);
    // Finds Mala's row instead of relying on the order of the list.
    const int mala = f->lv1->itemText(0, 0) == "Mala" ? 0 : 1;

    f->lv1->setSelectedRow(mala);
    // The answer is queued before the click because the question is asked and answered inside the
    // handler.
    dialogs.answer(platform::vbNo);
    f->cmdDeleteUserID_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt,
              "Warning: You are about to Delete the User ID Mala. \nDeleting the User ID will remove all the user's data.\n"
              "Do you wish to delete this User ID?");
    EXPECT_EQ(dialogs.shown()[0].style, platform::vbYesNo | platform::vbQuestion);
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERMASTER"), 2);

    dialogs.clear();
    // Selected again, so the second attempt does not depend on what the refused one left selected.
    f->lv1->setSelectedRow(mala);
    dialogs.answer(platform::vbYes);
    f->cmdDeleteUserID_Click();
    EXPECT_FALSE(admin::IsValidUserID(gMasterConn, "mala"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERRIGHT WHERE USERNAME1 = ?", {"Mala"}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERRIGHT WHERE USERNAME1 = ?", {"Ravi"}), 1);
    EXPECT_EQ(f->lv1->count(), 1);
}

TEST_P(UsersForm, OrdinaryOrAbsentUserCannotOpenIt) {
    addUser("Ravi", "ravi123", "1");
    addUser("Clerk", "clerk12", "0");
    // Two ways to lack the right: a user of type 0, and no login while users exist.
    for (const char* who : {"Clerk", ""}) {
        dialogs.clear();
        gUserName = who;
        // The refused form is still returned, and its handlers can be called until events are
        // processed. The lines below use that to try making Clerk a super user through it.
        frmUserID* f = platform::showForm<frmUserID>();  // refused: it never becomes the active window
        ASSERT_FALSE(dialogs.shown().empty()) << who;
        EXPECT_EQ(dialogs.shown()[0].prompt, admin::kNoRightText);
        fill(f, "Clerk", "hacked1", "hacked1", "q", "a");
        f->chkSupperUser->setChecked(true);
        f->cmdOk_Click();
        // Lets the refused form go away; f must not be used after this.
        QCoreApplication::processEvents();
        EXPECT_FALSE(platform::findForm<frmUserID>()) << who;
        EXPECT_FALSE(admin::isSuperUser(gMasterConn, "Clerk"));
    }
}

// The boxes take at most what their columns hold, and the writer refuses a longer text before
// anything is written.
TEST_P(UsersForm, TextLongerThanItsColumnIsRefused) {
    frmUserID* f = open();
    const int idWidth = platform::columnWidth("USERMASTER", "UserName1");
    ASSERT_EQ(idWidth, 50);
    EXPECT_EQ(f->txtUserID->maxLength(), idWidth);
    EXPECT_EQ(f->txtAnswer->maxLength(), platform::columnWidth("USERMASTER", "HintAnswer"));
    // Typed as input of 300 characters, of which the box keeps the first 50.
    vt::type(f->txtUserID, QString(300, QLatin1Char('u')));
    EXPECT_EQ(f->txtUserID->text().size(), idWidth);

    // Goes past the form's boxes straight to the writer, with an answer of 51 characters, so the
    // limit has to hold without maxLength.
    const platform::Row user{{"UserName1", "Ravi"}, {"HintQuestion", "q"}, {"HintAnswer", QString(51, QLatin1Char('a'))},
                             {"UserType", 0}, {"ComboList", 0}};
    EXPECT_THROW(admin::saveUser(gMasterConn, user, "ravi123", false), platform::TextTooLong);
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERMASTER"), 0);
}

VT_BOTH_ENGINES(UsersForm);

}  // namespace
