// The rights form: a round trip of ticks through USERRIGHT, the clearing of the previous
// user's ticks, the user check, and the agreement of its boxes with the main-menu buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>

#include "admin/frmUserRights.h"
#include "admin/mainmenu.h"
#include "admin/users.h"
#include "core/globals.h"
#include "platform/forms.h"
#include "support/fixture.h"

using namespace AccLib;

namespace {

// Ticks boxes on the rights form, saves and reloads them through USERRIGHT, and checks that group
// and index mean the same thing to the form and to the main menu. A right is identified by its
// group name and its index within the group, and a status of 1 bars the command. The fixture logs
// in Boss, the only super user of three, because the form refuses others. The mapping test at the
// end needs no database and stands outside the fixture.
class UsersRights : public vt::FormTest<frmUserRights> {
protected:
    void SetUp() override {
        vt::FormTest<frmUserRights>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Boss gets type 1 and the other two type 0. Only the columns this form needs are filled;
        // no password is set.
        for (const char* u : {"Boss", "Mala", "Ravi"})
            master("INSERT INTO USERMASTER (UserName1, UserType) VALUES (?, ?)", {u, QString(u == std::string("Boss") ? "1" : "0")});
        gUserName = "Boss";
    }
    // Counts the ticked boxes over all groups, so a tick left in a group that a test does not look
    // at still changes the number.
    int ticked(frmUserRights* f) {
        int n = 0;
        for (const admin::RightGroup& g : admin::kRightGroups)
            for (QCheckBox* b : *f->boxesOf(g.name)) n += b->isChecked();
        return n;
    }
};

TEST_P(UsersRights, UpdateWritesSixtyTwoRowsAndShowReadsThemBack) {
    frmUserRights* f = open();
    ASSERT_EQ(f->txtUserName->count(), 3);
    // Typed in lower case, while the rows are read back below under the stored name Mala.
    f->txtUserName->setEditText("mala");
    f->chkMasters[14]->setChecked(true);
    f->chkInventory[11]->setChecked(true);
    f->chkAccount[0]->setChecked(true);
    f->cmdUpdate_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"RIGHT UPDATE !!"});
    const auto rows = admin::readRights(gMasterConn, "Mala");
    // An update writes a row for each box, ticked or not: three ticks give 62 rows, 59 of them
    // with status 0.
    ASSERT_EQ(rows.size(), 62u);
    int barred = 0;
    for (const auto& r : rows) barred += r.status;
    EXPECT_EQ(barred, 3);
    EXPECT_EQ(platform::scalar(gMasterConn, "SELECT MENUSTATUS FROM USERRIGHT WHERE USERNAME1 = 'Mala' AND MENUNAME = "
                                            "'INVERNTORY' AND MENUINDEX = 11").toInt(), 1);

    // Another user's ticks never linger: Show clears every box first.
    admin::writeRights(gMasterConn, "Ravi", {{"REPORT", 2, 1}, {"SUBREPORT", 13, 1}, {"MASTER", 99, 1}});
    dialogs.clear();
    f->txtUserName->setEditText("Ravi");
    f->cmdShow_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"RIGHT OPEN !!"});
    // Three rows were written for Ravi, but SUBREPORT 13 and MASTER 99 have no box and are passed
    // over, which leaves REPORT 2 as the only tick. Mala's three ticks must be gone as well.
    EXPECT_EQ(ticked(f), 1);
    EXPECT_TRUE(f->chkReport[2]->isChecked());

    f->txtUserName->setEditText("Mala");
    f->cmdShow_Click();
    EXPECT_EQ(ticked(f), 3);
    EXPECT_TRUE(f->chkMasters[14]->isChecked() && f->chkInventory[11]->isChecked() && f->chkAccount[0]->isChecked());

    // A second update replaces, never adds.
    f->chkAccount[0]->setChecked(false);
    f->cmdUpdate_Click();
    EXPECT_EQ(admin::readRights(gMasterConn, "Mala").size(), 62u);
    // Three ticks less the one cleared. Together with the 62 rows above, this shows that the old
    // rows were deleted and not added to.
    EXPECT_EQ(platform::scalar(gMasterConn, "SELECT SUM(MENUSTATUS) FROM USERRIGHT WHERE USERNAME1 = 'Mala'").toInt(), 2);
}

TEST_P(UsersRights, UnknownUserIsRefusedAndNothingWritten) {
    frmUserRights* f = open();
    f->txtUserName->setEditText("Ghost");
    f->cmdUpdate_Click();
    f->cmdShow_Click();
    // One message from each button: Update and Show both check the name before they do anything.
    EXPECT_EQ(dialogs.prompts(), (QStringList{"Invalid User Name !!", "Invalid User Name !!"}));
    EXPECT_EQ(dialogs.shown()[0].style & 0x70, platform::vbCritical);
    EXPECT_EQ(platform::scalar(gMasterConn, "SELECT COUNT(*) FROM USERRIGHT").toInt(), 0);
}

TEST_P(UsersRights, OnlySuperUsersOpenIt) {
    gUserName = "Ravi";
    platform::showForm<frmUserRights>();  // refused: it never becomes the active window
    EXPECT_EQ(dialogs.prompts().value(0), admin::kNoRightText);
    // The refused form goes away only when events are processed, so looking for it earlier could
    // still find it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(platform::findForm<frmUserRights>());
}

VT_BOTH_ENGINES(UsersRights);

// Every box names the main-menu button that its group and index govern.
TEST(UsersRightsMap, EachBoxGovernsItsOwnMenuButton) {
    vt::ensureApp();
    struct Expect {
        const char* group;
        int index;
        const char* button;
    } some[] = {{"MASTER", 0, "cmdAccountGroup"}, {"MASTER", 4, "cmdBarCodeFormat"}, {"MASTER", 14, "Command3"},
                {"INVERNTORY", 11, "cmdStock"},   {"INVERNTORY", 15, "Command7"},    {"REPORT", 11, "cmdImport"},
                {"SUBREPORT", 10, "Command1"},    {"ACCOUNT", 6, "cmdGroupTrialBalance"}};
    for (const admin::RightGroup& g : admin::kRightGroups) {
        const auto& captions = frmUserRights::captionsOf(g.name);
        // A caption's position is the index stored in USERRIGHT, so a list of another length than
        // the group's count would leave boxes without a right or rights without a box.
        ASSERT_EQ(static_cast<int>(captions.size()), g.count) << g.name;
        for (int i = 0; i < g.count; ++i) {
            // Exactly one command must match. With 0 the tick would bar nothing, with 2 it would
            // bar a second button along with its own. Commands may have no group, which is why
            // that is tested before the comparison.
            int governed = 0;
            for (const admin::MenuCommand& c : admin::menuCommands())
                governed += c.group && QString(c.group) == g.name && c.index == i;
            EXPECT_EQ(governed, 1) << g.name << " " << i;
        }
    }
    // The loop above would still pass if two indexes of a group were swapped, so these samples tie
    // certain indexes to named buttons.
    for (const Expect& e : some) {
        const admin::MenuCommand* c = admin::findCommand(e.button);
        ASSERT_TRUE(c) << e.button;
        // Compares the text; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(c->group, e.group);
        EXPECT_EQ(c->index, e.index);
    }
}

}  // namespace
