// The main menu window and its commands: panels, mode words, opener disabling, the status bar,
// the caption and what closing it does.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include "admin/frmMain.h"
#include "admin/frmUserID.h"
#include "admin/mainmenu.h"
#include "core/globals.h"
#include "platform/forms.h"
#include "platform/program.h"
#include "admin/users.h"
#include "support/fixture.h"
#include "menu_support.h"

using namespace admin;

namespace {

using menutest::Probe;
using menutest::probe;

class MenuCommands : public vt::CompanyTest {
protected:
    frmMain& menu() { return platform::formInstance<frmMain>(); }
};

TEST_P(MenuCommands, LoadReadsSmsTemplatesAndSetsCaption) {
    AccLib::gSmsSaleText = AccLib::gSmsRepairText = QStringLiteral("old");
    master("INSERT INTO SMS (SMSSALE, SMSRepair) VALUES (?, ?)", {QStringLiteral("Thanks for buying"), QVariant()});
    frmMain& m = menu();
    EXPECT_EQ(AccLib::gSmsSaleText, QStringLiteral("Thanks for buying"));
    EXPECT_EQ(AccLib::gSmsRepairText, QString());  // Null reads as empty
    EXPECT_TRUE(m.windowTitle().startsWith(QStringLiteral("QEL-Roveza ")));
    EXPECT_EQ(menuCaption(2, 0, 15), QStringLiteral("QEL-Roveza 2.0.15"));
}

TEST_P(MenuCommands, NoSmsRowKeepsTheTemplates) {
    AccLib::gSmsSaleText = QStringLiteral("kept");
    menu();
    EXPECT_EQ(AccLib::gSmsSaleText, QStringLiteral("kept"));
}

TEST_P(MenuCommands, PanelsFlipAndComeBackAsTheyWere) {
    frmMain& m = menu();
    m.Show();
    const bool productBefore = m.cmdProduct->isEnabled();
    m.cmdAccount_Click();
    EXPECT_TRUE(m.Frame1->isHidden());
    EXPECT_FALSE(m.Frame2->isHidden());
    m.cmdBack_Click();
    EXPECT_FALSE(m.Frame1->isHidden());
    EXPECT_TRUE(m.Frame2->isHidden());
    m.cmdReport_Click();
    EXPECT_FALSE(m.Frame3->isHidden());
    EXPECT_TRUE(m.Frame1->isHidden());
    m.Command2_Click();
    EXPECT_FALSE(m.Frame1->isHidden());
    EXPECT_TRUE(m.Frame3->isHidden());
    EXPECT_EQ(m.cmdProduct->isEnabled(), productBefore);
}

// Mode words are set before the shared form opens; a second press brings it to the front
// without loading it again, the new word waiting in the global.
TEST_P(MenuCommands, ModeWordsReachTheSharedForms) {
    struct Case {
        const char* button;
        const char* form;
        QString* global;
        const char* word;
    } cases[] = {
        {"cmdDelete", "frmDeleteUtility", &AccLib::gCallerMode, "Delete"},
        {"Command9", "frmDeleteUtility", &AccLib::gCallerMode, "Item"},
        {"cmdItemWiseSale", "frmItemWiseSale", &AccLib::gBookMode, "SALE"},
        {"cmdItemWisePurchase", "frmItemWiseSale", &AccLib::gBookMode, "PURCHASE"},
        {"cmdPerformaSale", "frmPerformaReport", &AccLib::gBookMode, "SALE"},
        {"cmdPurPerforma", "frmPerformaReport", &AccLib::gBookMode, "PURCHASE"},
    };
    for (const Case& c : cases) probe(c.button, c.form);
    auto& forms = platform::FormRegistry::instance();
    frmMain& m = menu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const QString form = QString::fromLatin1(c.form);
        if (platform::Form* open = forms.find(form)) open->Unload();
        AccLib::gCallerMode = AccLib::gBookMode = QStringLiteral("-");
        QMetaObject::invokeMethod(&m, (std::string(c.button) + "_Click").c_str());
        EXPECT_EQ(*c.global, QString::fromLatin1(c.word));
        platform::Form* f = forms.find(form);
        ASSERT_NE(f, nullptr);
        if (auto* p = dynamic_cast<Probe*>(f)) {
            EXPECT_EQ(c.global == &AccLib::gCallerMode ? p->callerMode : p->bookMode, QString::fromLatin1(c.word));
            // The word is also an argument of the opening.
            EXPECT_EQ(p->modes, QStringList{QString::fromLatin1(c.word)});
        }
    }
    // Pressed again while open: the same window, not loaded again.
    platform::Form* before = forms.find(QStringLiteral("frmItemWiseSale"));
    m.cmdItemWiseSale_Click();
    EXPECT_EQ(forms.find(QStringLiteral("frmItemWiseSale")), before);
    EXPECT_EQ(AccLib::gBookMode, QStringLiteral("SALE"));
    if (auto* p = dynamic_cast<Probe*>(before)) {
        EXPECT_EQ(p->bookMode, QStringLiteral("PURCHASE"));
        EXPECT_EQ(p->modes.last(), QStringLiteral("SALE"));
    }
}

// The trial-balance buttons open the one form in their mode, each with its own caption.
TEST_P(MenuCommands, TrialBalancesOpenTheirFormInTheirMode) {
    probe("cmdTrialBalance", "frmgrouptrial");
    probe("cmdGroupTrialBalance", "frmgrouptrial");
    frmMain& m = menu();
    m.cmdTrialBalance_Click();
    platform::Form* f = platform::FormRegistry::instance().find(QStringLiteral("frmgrouptrial"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(AccLib::gCallerMode, QStringLiteral("TRIALBAL"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Trial Balance"));
    m.cmdGroupTrialBalance_Click();
    EXPECT_EQ(platform::FormRegistry::instance().find(QStringLiteral("frmgrouptrial")), f);
    EXPECT_EQ(AccLib::gCallerMode, QStringLiteral("GROUPTRIAL"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Group Trial Balance . . ."));
    if (auto* p = dynamic_cast<Probe*>(f)) {
        EXPECT_EQ(p->modes, (QStringList{QStringLiteral("TRIALBAL"), QStringLiteral("GROUPTRIAL")}));
    }
}

TEST_P(MenuCommands, SaleEntryAndDatabaseIndexChooseTheirForm) {
    probe("cmdSaleEntry", "frmSale2", "frmSale1");
    const MenuCommand& sale = *findCommand(QStringLiteral("cmdSaleEntry"));
    EXPECT_EQ(targetForm(sale, QStringLiteral("Lan Ver"), false), QStringLiteral("frmSale1"));
    for (const char* org : {"lan ver", "Lan Ver ", "Single Ver", ""})
        EXPECT_EQ(targetForm(sale, QString::fromLatin1(org), false), QStringLiteral("frmSale2")) << org;
    const MenuCommand& index = *findCommand(QStringLiteral("cmdDataBaseIndex"));
    // The file decides at the moment of the press, whatever the mode chosen at start.
    const QString sqlTxt = AccLib::programFile(QStringLiteral("Sql.txt"));
    QFile::remove(sqlTxt);
    EXPECT_FALSE(sqlTxtPresent());
    EXPECT_EQ(targetForm(index, {}, sqlTxtPresent()), QStringLiteral("frmReIndexing"));
    vt::writeFile(sqlTxt, "host\r\n");
    EXPECT_TRUE(sqlTxtPresent());
    EXPECT_EQ(targetForm(index, {}, sqlTxtPresent()), QStringLiteral("frmReIndexingSql"));

    // With no user the schema window opens idle from the menu.
    frmMain& m = menu();
    m.cmdDataBaseIndex_Click();
    EXPECT_NE(platform::FormRegistry::instance().find(QStringLiteral("frmReIndexingSql")), nullptr);
    EXPECT_FALSE(platform::programEnded());
}

TEST_P(MenuCommands, NamedFormsDisableTheMenuWhileOpen) {
    probe("cmdSaleSheet", "frmMonthlySale");
    probe("cmdFastMoving", "frmFastMoving");
    frmMain& m = menu();
    m.Show();
    m.cmdFastMoving_Click();
    EXPECT_TRUE(m.isEnabled());  // most forms leave the menu enabled
    m.cmdSaleSheet_Click();
    platform::Form* sheet = platform::FormRegistry::instance().find(QStringLiteral("frmMonthlySale"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(m.isEnabled());
    sheet->Unload();
    EXPECT_TRUE(m.isEnabled());
}

TEST_P(MenuCommands, StatusBarShowsCompanyAndUser) {
    AccLib::gCompanyName = QStringLiteral("Kiran Stores");
    frmMain& m = menu();
    dialogs.answer(platform::vbNo);  // no first user now
    m.Show();
    m.resize(900, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(m.StatusBar->panelCount(), 6);
    EXPECT_EQ(m.StatusBar->panelText(1), QStringLiteral("Kiran Stores"));
    EXPECT_EQ(m.StatusBar->panelText(2), QString());  // no login
    EXPECT_FALSE(m.StatusBar->panelText(5).isEmpty());
    AccLib::gCompanyName.clear();
}

// Closing the main menu hands over to the backup window, or ends the program without one.
TEST_P(MenuCommands, ClosingTheMenuOpensTheBackupOrEnds) {
    frmMain& m = menu();
    m.Show();
    m.Unload();
    auto& forms = platform::FormRegistry::instance();
    if (forms.has(QStringLiteral("frmAutoBackup"))) {
        EXPECT_NE(forms.find(QStringLiteral("frmAutoBackup")), nullptr);
        EXPECT_FALSE(platform::programEnded());
    } else {
        EXPECT_TRUE(platform::programEnded());
    }
}

// "Change Login" closes the menu for the login form; the program goes on.
TEST_P(MenuCommands, ChangeLoginKeepsTheProgramRunning) {
    master("INSERT INTO USERMASTER (USERNAME1, USERTYPE) VALUES (?, ?)", {QStringLiteral("boss"), QStringLiteral("1")});
    AccLib::gUserName = QStringLiteral("boss");
    frmMain& m = menu();
    m.Show();
    m.cmdChangeLoging_Click();
    QCoreApplication::processEvents();
    auto& forms = platform::FormRegistry::instance();
    EXPECT_NE(forms.find(QStringLiteral("frmLoging")), nullptr);
    EXPECT_EQ(forms.find(QStringLiteral("frmMain")), nullptr);
    EXPECT_FALSE(platform::programEnded());
}

// With no user at all the menu offers to make the first one, a super user.
TEST_P(MenuCommands, FirstUserIsOffered) {
    dialogs.answer(platform::vbNo);
    frmMain& m = menu();
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().style, platform::vbYesNo | platform::vbQuestion);
    EXPECT_EQ(platform::findForm<frmUserID>(), nullptr);
    dialogs.answer(platform::vbYes);
    m.offerFirstUser();
    auto* user = platform::findForm<frmUserID>();
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->chkSupperUser->isChecked());
    EXPECT_FALSE(user->chkSupperUser->isEnabled());
    EXPECT_FALSE(m.isEnabled());  // the user form keeps the menu disabled while it is open
    // Once a user exists nothing is offered.
    master("INSERT INTO USERMASTER (USERNAME1, USERTYPE) VALUES (?, ?)", {QStringLiteral("boss"), QStringLiteral("1")});
    dialogs.clear();
    m.offerFirstUser();
    EXPECT_TRUE(dialogs.shown().empty());
}

// From the empty start the first user made is a super user and the session goes on as him: a
// second user is saved in the same window, without a login first.
TEST_P(MenuCommands, FirstUserThenASecondInTheSameWindow) {
    dialogs.answer(platform::vbYes);
    frmMain& m = menu();
    m.Show();
    QCoreApplication::processEvents();  // the offer
    auto* user = platform::findForm<frmUserID>();
    ASSERT_NE(user, nullptr);
    auto enter = [&](const char* id, const char* password) {
        vt::retype(user->txtUserID, QString::fromLatin1(id));
        vt::retype(user->txtMasterPassword1, QString::fromLatin1(password));
        vt::retype(user->txtMasterPassword2, QString::fromLatin1(password));
        vt::retype(user->txtQuestion, QStringLiteral("Town?"));
        vt::retype(user->txtAnswer, QStringLiteral("Pune"));
        user->cmdOk->click();
    };
    enter("Owner", "owner123");
    EXPECT_EQ(AccLib::gUserName, QStringLiteral("Owner"));
    EXPECT_EQ(AccLib::gIsAdmin, 1);
    EXPECT_TRUE(m.rights().at(QStringLiteral("cmdUserRight")));
    EXPECT_TRUE(m.cmdViewLog->isVisibleTo(&m));
    EXPECT_EQ(m.StatusBar->panelText(2), QStringLiteral("Owner"));
    EXPECT_TRUE(admin::isSuperUser(AccLib::gMasterConn, QStringLiteral("Owner")));
    // The next user is whatever the box says.
    EXPECT_TRUE(user->chkSupperUser->isEnabled());
    EXPECT_FALSE(user->chkSupperUser->isChecked());
    enter("Clerk", "clerk123");
    EXPECT_FALSE(dialogs.prompts().contains(admin::kNoRightText)) << dialogs.prompts().join('|').toStdString();
    EXPECT_EQ(dialogs.prompts().size(), 1);  // the offer only
    EXPECT_EQ(admin::userCount(AccLib::gMasterConn), 2);
    EXPECT_FALSE(admin::isSuperUser(AccLib::gMasterConn, QStringLiteral("Clerk")));
    EXPECT_EQ(AccLib::gUserName, QStringLiteral("Owner"));
}

// A disabled button looks disabled whatever its face colour: one neutral grey face and grey
// text, never the enabled colour with black text.
TEST_P(MenuCommands, DisabledButtonsLookDisabledOnEveryFace) {
    frmMain& m = menu();
    m.Show();
    const QColor neutral(212, 208, 200);
    struct Case {
        QPushButton* button;
        QColor enabledFace;  // invalid: the plain button face
    } cases[] = {
        {m.cmdPrintBills, QColor(0, 128, 128)}, {m.cmdStock, QColor(0, 128, 128)},  {m.cmdSaleSheet, QColor(255, 128, 128)},
        {m.cmdImport, QColor(255, 192, 192)},   {m.cmdProduct, QColor(128, 255, 128)}, {m.cmdAccount, QColor(128, 128, 128)},
        {m.cmdCashReceipt, QColor(0, 192, 192)}, {m.cmdAccountGroup, QColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        c.button->setEnabled(true);
        const QImage on = c.button->grab().toImage();
        c.button->setEnabled(false);
        const QImage off = c.button->grab().toImage();
        ASSERT_FALSE(off.isNull());
        const QPoint face(off.width() / 8, 4);
        if (c.enabledFace.isValid()) {
            EXPECT_EQ(on.pixelColor(face), c.enabledFace);
        }
        EXPECT_EQ(off.pixelColor(face), neutral);
        // No dark pixel is left: the caption is greyed with the face.
        int darkest = 255;
        for (int y = 0; y < off.height(); ++y)
            for (int x = 0; x < off.width(); ++x) darkest = std::min(darkest, off.pixelColor(x, y).lightness());
        EXPECT_GE(darkest, 110);
    }
}

VT_BOTH_ENGINES(MenuCommands);

}  // namespace
