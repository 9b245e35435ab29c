// The main menu window and its commands: panels, mode words, opener disabling, the status bar,
// the caption and what closing it does.
#include <gtest/gtest.h>

#include <QCheckBox>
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
#include "support/fixture.h"
#include "menu_support.h"

using namespace admin;

namespace {

// A stand-in for a form another module has not registered: it notes the mode words it sees
// when it loads.
class Probe : public platform::Form {
public:
    explicit Probe(const QString& name) : platform::Form(name) {}
    QString callerMode, bookMode;
protected:
    void Form_Load() override {
        callerMode = AccLib::gCallerMode;
        bookMode = AccLib::gBookMode;
    }
};

// Registers a probe under `name` unless the real form is there; answers whether it did.
bool probe(const QString& name) {
    auto& forms = platform::FormRegistry::instance();
    if (forms.has(name)) return false;
    forms.add(name, [name] { return new Probe(name); });
    return true;
}

class MenuCommands : public vt::CompanyTest {
protected:
    void TearDown() override {
        menutest::deleteForms();
        vt::CompanyTest::TearDown();
    }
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
    for (const Case& c : cases) probe(QString::fromLatin1(c.form));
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
        }
    }
    // Pressed again while open: the same window, not loaded again.
    platform::Form* before = forms.find(QStringLiteral("frmItemWiseSale"));
    m.cmdItemWiseSale_Click();
    EXPECT_EQ(forms.find(QStringLiteral("frmItemWiseSale")), before);
    EXPECT_EQ(AccLib::gBookMode, QStringLiteral("SALE"));
    if (auto* p = dynamic_cast<Probe*>(before)) {
        EXPECT_EQ(p->bookMode, QStringLiteral("PURCHASE"));
    }
}

TEST_P(MenuCommands, SaleEntryAndDatabaseIndexChooseTheirForm) {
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
    probe(QStringLiteral("frmMonthlySale"));
    probe(QStringLiteral("frmFastMoving"));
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
    auto& forms = platform::FormRegistry::instance();
    dialogs.answer(platform::vbNo);
    frmMain& m = menu();
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().style, platform::vbYesNo | platform::vbQuestion);
    EXPECT_EQ(forms.find(QStringLiteral("frmUserID")), nullptr);
    dialogs.answer(platform::vbYes);
    m.offerFirstUser();
    auto* user = dynamic_cast<frmUserID*>(forms.find(QStringLiteral("frmUserID")));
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

VT_BOTH_ENGINES(MenuCommands);

}  // namespace
