// The main menu's rights: the user type, the rights rows and the check every opening makes.
#include <gtest/gtest.h>

#include <QPushButton>

#include "admin/frmMain.h"
#include "admin/mainmenu.h"
#include "core/globals.h"
#include "menu_support.h"
#include "platform/forms.h"
#include "support/fixture.h"
#include "support/texts.h"

using namespace admin;

namespace {

// Every row of the rights table: group, index and the button it governs.
struct RightCase {
    const char* group;
    int index;
    const char* button;
};
const RightCase kRightsTable[] = {
    {"MASTER", 0, "cmdAccountGroup"},        {"MASTER", 1, "cmdAccounthead"},       {"MASTER", 2, "cmdCategory"},
    {"MASTER", 3, "cmdCompany"},             {"MASTER", 4, "cmdBarCodeFormat"},     {"MASTER", 5, "cmdProduct"},
    {"MASTER", 6, "cmdTaxTypeEntry"},        {"MASTER", 7, "cmdSalesMan"},          {"MASTER", 8, "cmdStockEntry"},
    {"MASTER", 9, "cmdStkAdj"},              {"MASTER", 10, "cmdScheme"},           {"MASTER", 11, "cmdAccount"},
    {"MASTER", 12, "cmdReport"},             {"MASTER", 13, "Command10"},           {"MASTER", 14, "Command3"},
    {"INVERNTORY", 0, "cmdPurchase"},        {"INVERNTORY", 1, "cmdPurchaseReturn"}, {"INVERNTORY", 2, "cmdPerformaPurchase"},
    {"INVERNTORY", 3, "cmdPurchaseOrder"},   {"INVERNTORY", 4, "cmdSaleEntry"},     {"INVERNTORY", 5, "cmdSaleReturn"},
    {"INVERNTORY", 6, "cmdPerformaInvoice"}, {"INVERNTORY", 7, "cmdSaleOrder"},     {"INVERNTORY", 8, "Command6"},
    {"INVERNTORY", 9, "Command5"},           {"INVERNTORY", 10, "cmdBatchList"},    {"INVERNTORY", 11, "cmdStock"},
    {"INVERNTORY", 12, "cmdStkSearch"},      {"INVERNTORY", 13, "cmdMonthlyStock"}, {"INVERNTORY", 14, "cmdPrintBills"},
    {"INVERNTORY", 15, "Command7"},          {"REPORT", 0, "cmdDailySalePurchase"}, {"REPORT", 1, "cmdSaleSheet"},
    {"REPORT", 2, "cmdItemWiseSale"},        {"REPORT", 3, "cmdPurchasesheet"},     {"REPORT", 4, "cmdItemWisePurchase"},
    {"REPORT", 5, "cmdProfitReport"},        {"REPORT", 6, "cmdFastMoving"},        {"REPORT", 7, "cmdDumpItems"},
    {"REPORT", 8, "cmdTaxReport"},           {"REPORT", 9, "cmdPerformaSale"},      {"REPORT", 10, "cmdPurPerforma"},
    {"REPORT", 11, "cmdImport"},             {"SUBREPORT", 0, "cmdProductList"},    {"SUBREPORT", 1, "cmdItemDatewiseSale"},
    {"SUBREPORT", 2, "cmdCompanywiseSale"},  {"SUBREPORT", 3, "cmdSalemanWiseSale"}, {"SUBREPORT", 4, "cmdPurSaleReport"},
    {"SUBREPORT", 5, "Command4"},            {"SUBREPORT", 6, "cmdBillWiseProfit"}, {"SUBREPORT", 7, "cmdStockInHand"},
    {"SUBREPORT", 8, "cmdCustomerwiseSale"}, {"SUBREPORT", 9, "cmdDatewiseSale"},   {"SUBREPORT", 10, "Command1"},
    {"SUBREPORT", 11, "cmdProductQuery"},    {"SUBREPORT", 12, "cmdCustomizeReports"}, {"SUBREPORT", 13, "frmLoyalityReport"},
    {"ACCOUNT", 0, "cmdCashReceipt"},        {"ACCOUNT", 1, "cmdCashPayment"},      {"ACCOUNT", 2, "cmdBankDeposit"},
    {"ACCOUNT", 3, "cmdWithdrawal"},         {"ACCOUNT", 4, "cmdLeger"},            {"ACCOUNT", 5, "cmdTrialBalance"},
    {"ACCOUNT", 6, "cmdGroupTrialBalance"},
};

const char* const kTypeButtons[] = {"cmdDelete", "cmdSystemParameter", "cmdChangePassword",
                                    "cmdCompanyInformation", "cmdUserRight", "cmdStock"};
const char* const kOffAtStart[] = {"cmdSaleOrder", "Command6", "cmdMonthlyStock"};
// Buttons of forms only a super user opens, beyond the six of the user type.
const char* const kAdminButtons[] = {"cmdCreateUser", "cmdCounter", "cmdDataBaseIndex", "cmdQuery", "cmdDatabaseRepair", "cmdViewLog",
                                     "Command14"};
class MenuRights : public vt::CompanyTest {
protected:
    void addUser(const QString& name, const QVariant& type) {
        master("INSERT INTO USERMASTER (USERNAME1, USERTYPE) VALUES (?, ?)", {name, type});
    }
    void addRight(const QString& user, const QVariant& group, const QVariant& index, const QVariant& status) {
        master("INSERT INTO USERRIGHT (USERNAME1, MENUNAME, MENUINDEX, MENUSTATUS) VALUES (?, ?, ?, ?)",
               {user, group, index, status});
    }
    frmMain& menu() { return platform::formInstance<frmMain>(); }
};

// Every rights row bars or allows its one button, both ways, for either user type: odd rows
// bar the button of a super user and allow it to an ordinary one, even rows the other way round.
TEST_P(MenuRights, RowsOfTheRightsTableGovernTheirButtonsForEitherUserType) {
    addUser(QStringLiteral("boss"), QStringLiteral("1"));
    addUser(QStringLiteral("o'neil"), QStringLiteral(" 0 "));  // an apostrophe and blanks
    int i = 0;
    for (const RightCase& c : kRightsTable) {
        addRight(QStringLiteral("boss"), s(c.group), c.index, i % 2 ? 1 : 0);
        addRight(QStringLiteral("o'neil"), s(c.group), c.index, i % 2 ? 0 : 1);
        ++i;
    }
    for (const QString& user : {QStringLiteral("boss"), QStringLiteral("o'neil")}) {
        SCOPED_TRACE(user.toStdString());
        const bool super = user == QLatin1String("boss");
        AccLib::gUserName = user;
        frmMain& m = menu();  // a fresh load per login
        EXPECT_EQ(AccLib::gIsAdmin, super ? 1 : 0);
        EXPECT_EQ(m.cmdViewLog->isVisibleTo(&m), super);
        i = 0;
        for (const RightCase& c : kRightsTable) {
            const bool barred = super ? i % 2 == 1 : i % 2 == 0;
            EXPECT_EQ(m.rights().at(s(c.button)), !barred) << c.group << " " << c.index << " " << c.button;
            ++i;
        }
        // The five type buttons no row governs follow the type; "Stocks Report" followed its row.
        for (const char* b : kTypeButtons) {
            if (QLatin1String(b) == QLatin1String("cmdStock")) continue;
            EXPECT_EQ(m.rights().at(s(b)), super) << b;
        }
        for (const char* b : kAdminButtons) EXPECT_EQ(m.rights().at(s(b)), super) << b;
        EXPECT_TRUE(m.rights().at(QStringLiteral("cmdChangeLoging")));
        m.Unload();
    }
}

// Without a login nothing is found: the type buttons keep their design state and only rows
// could enable the three that start disabled.
TEST_P(MenuRights, NoLoginKeepsTheDesignStates) {
    frmMain& m = menu();
    EXPECT_EQ(AccLib::gIsAdmin, 0);
    EXPECT_FALSE(m.cmdViewLog->isVisibleTo(&m));
    EXPECT_EQ(m.rights(), designStates());
    for (const char* b : kTypeButtons) EXPECT_TRUE(m.rights().at(s(b))) << b;
    for (const char* b : kOffAtStart) EXPECT_FALSE(m.rights().at(s(b))) << b;
    EXPECT_TRUE(m.windowTitle().startsWith(QStringLiteral("QEL-Roveza ")));
}

// Rows apply after the type; odd indexes, statuses and groups.
TEST_P(MenuRights, RowEdgeCases) {
    addUser(QStringLiteral("clerk"), QStringLiteral("0"));
    addRight(QStringLiteral("clerk"), QStringLiteral("INVERNTORY"), 11, 0);        // enables "Stocks Report"
    addRight(QStringLiteral("clerk"), QStringLiteral("INVERNTORY"), 7, 2);         // status 2 allows "Sale Order"
    addRight(QStringLiteral("clerk"), QStringLiteral("INVERNTORY"), 13, QVariant());  // Null status allows
    addRight(QStringLiteral("clerk"), QStringLiteral("MASTER"), QVariant(), 1);    // Null index is index 0
    addRight(QStringLiteral("clerk"), QStringLiteral("SUBREPORT"), 14, 1);         // no such button
    addRight(QStringLiteral("clerk"), QStringLiteral("ACCOUNT"), 7, 1);
    addRight(QStringLiteral("clerk"), QStringLiteral("REPORT"), 3, 1);             // the last of two rows decides
    addRight(QStringLiteral("clerk"), QStringLiteral("REPORT"), 3, 0);
    addRight(QStringLiteral("someone"), QStringLiteral("REPORT"), 0, 1);           // another user's row
    AccLib::gUserName = QStringLiteral("CLERK");                                   // names compare without case
    frmMain& m = menu();
    EXPECT_TRUE(m.rights().at(QStringLiteral("cmdStock")));
    EXPECT_TRUE(m.rights().at(QStringLiteral("cmdSaleOrder")));
    EXPECT_TRUE(m.rights().at(QStringLiteral("cmdMonthlyStock")));
    EXPECT_FALSE(m.rights().at(QStringLiteral("Command6")));
    EXPECT_FALSE(m.rights().at(QStringLiteral("cmdAccountGroup")));
    EXPECT_TRUE(m.rights().at(QStringLiteral("cmdPurchasesheet")));
    EXPECT_TRUE(m.rights().at(QStringLiteral("cmdDailySalePurchase")));
    EXPECT_TRUE(m.rights().at(QStringLiteral("cmdProductList")));
    EXPECT_TRUE(m.rights().at(QStringLiteral("cmdBack")));
    EXPECT_FALSE(m.rights().at(QStringLiteral("cmdDelete")));
}

// Rights that cannot be read grant nothing, and say why.
TEST_P(MenuRights, UnreadableRightsDisableTheGovernedButtons) {
    addUser(QStringLiteral("boss"), QStringLiteral("1"));
    master("DROP TABLE USERRIGHT");
    AccLib::gUserName = QStringLiteral("boss");
    dialogs.expectError();
    frmMain& m = menu();
    ASSERT_FALSE(dialogs.prompts().isEmpty());
    EXPECT_TRUE(dialogs.prompts().front().startsWith(QStringLiteral("Error :")));
    EXPECT_FALSE(m.rights().at(QStringLiteral("cmdProduct")));
    EXPECT_FALSE(m.rights().at(QStringLiteral("cmdUserRight")));
    EXPECT_TRUE(m.rights().at(QStringLiteral("cmdChangeLoging")));
    EXPECT_EQ(AccLib::gIsAdmin, 0);
}

// A button is enabled only when its rights allow it and its form is registered.
TEST_P(MenuRights, ButtonsOfFormsNotThereAreDisabled) {
    frmMain& m = menu();
    auto& forms = platform::FormRegistry::instance();
    for (const MenuCommand& c : menuCommands()) {
        const QString target = targetForm(c, AccLib::gOrgName, sqlTxtPresent());
        const bool there = !opensForm(c) || forms.has(target);
        EXPECT_EQ(m.button(s(c.button))->isEnabledTo(&m), m.rights().at(s(c.button)) && there) << c.button;
    }
    EXPECT_TRUE(m.cmdCompanyInformation->isEnabledTo(&m));  // this module's own form is there
}

// mayOpen answers from the database for the person at the keyboard.
TEST_P(MenuRights, MayOpenFollowsLoginTypeAndRows) {
    // Forms other modules will write, on their buttons.
    menutest::probe("cmdSaleOrder", "frmSaleOrder");
    menutest::probe("cmdDelete", "frmDeleteUtility");
    menutest::probe("Command9", "frmDeleteUtility");
    menutest::probe("cmdQuery", "frmqueryAnalyzer");
    auto mayOpen = [](const QString& form) { return admin::mayOpen(AccLib::gMasterConn, AccLib::gUserName, form); };
    EXPECT_TRUE(mayOpen(QStringLiteral("frmUserID")));  // no user yet: the first one can be made
    EXPECT_TRUE(mayOpen(QStringLiteral("frmMain")));
    addUser(QStringLiteral("boss"), QStringLiteral("1"));
    addUser(QStringLiteral("clerk"), QStringLiteral("0"));
    addRight(QStringLiteral("clerk"), QStringLiteral("MASTER"), 5, 1);
    struct Case {
        const char* user;
        const char* form;
        bool may;
    } cases[] = {
        {"", "frmLoging", true},          {"", "frmMain", false},          {"", "frmUserID", false},
        {"", "frmProduct", false},        {"ghost", "frmMain", false},     {"boss", "frmUserID", true},
        {"boss", "frmViewLog", true},     {"boss", "frmqueryAnalyzer", true}, {"boss", "frmSaleOrder", false},
        {"clerk", "frmUserID", false},    {"clerk", "frmUserRights", false}, {"clerk", "frmParameter", false},
        {"clerk", "frmGetComputerSR", false}, {"clerk", "frmViewLog", false}, {"clerk", "frmReIndexing", false},
        {"clerk", "frmqueryAnalyzer", false},
        {"clerk", "frmReIndexingSql", false}, {"clerk", "frmCompanyCreation", false},
        {"clerk", "frmChangePassword", false}, {"clerk", "frmProduct", false}, {"clerk", "frmCategories", true},
        {"clerk", "frmDeleteUtility", false},  // both its buttons are for super users
        {"clerk", "frmRpt", true},            // not on the menu, not administrative
        {"clerk", "frmLoging", true},
    };
    for (const Case& c : cases) {
        AccLib::gUserName = s(c.user);
        EXPECT_EQ(mayOpen(s(c.form)), c.may) << c.user << " " << c.form;
    }
}

// The main menu's opening path refuses what the rights refuse, whoever pressed.
TEST_P(MenuRights, OpeningARefusedFormShowsTheRefusal) {
    addUser(QStringLiteral("clerk"), QStringLiteral("0"));
    AccLib::gUserName = QStringLiteral("clerk");
    frmMain& m = menu();
    dialogs.clear();
    EXPECT_EQ(m.openForm(QStringLiteral("frmCompanyCreation")), nullptr);
    EXPECT_EQ(dialogs.prompts(), QStringList{kNoRightText});
    EXPECT_EQ(platform::FormRegistry::instance().find(QStringLiteral("frmCompanyCreation")), nullptr);
    dialogs.clear();
    m.cmdCompanyInformation_Click();  // disabled for this user: nothing happens
    EXPECT_TRUE(dialogs.prompts().isEmpty());
}

VT_BOTH_ENGINES(MenuRights);

// The rights step as a pure function: unusual user types.
TEST(MenuRightsPure, UserTypeReading) {
    struct Case {
        QVariant type;
        bool super;
    } cases[] = {{QStringLiteral("1"), true}, {QStringLiteral(" 1 "), true}, {QStringLiteral("2"), true},
                 {QStringLiteral("0"), false}, {QStringLiteral("00"), false}, {QVariant(), false},
                 {QStringLiteral(""), false}, {QStringLiteral("admin"), false}};
    for (const Case& c : cases) {
        EXPECT_EQ(isSuperUserType(c.type), c.super) << c.type.toString().toStdString();
        UserAccess a;
        a.anyUser = a.found = true;
        a.userType = c.type;
        ButtonStates st = designStates();
        int isAdmin = 7;
        applyRights(st, isAdmin, a);
        EXPECT_EQ(isAdmin, c.super ? 1 : 0);
        EXPECT_EQ(st.at(QStringLiteral("cmdUserRight")), c.super);
    }
}

}  // namespace
