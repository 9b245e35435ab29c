#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/startup.h"
#include "core/globals.h"
#include "core/session.h"
#include "platform/forms.h"
#include "platform/program.h"
#include "schema/builder.h"
#include "support/fixture.h"

using namespace platform;

namespace {

const QString kQuestion = QStringLiteral(
    "You database file not found , may be application Run first time or you database deleted  !! Do you want to create a new database file ?");

class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        vt::ensureApp();
        setDialogScript(&dialogs);
        resetProgramEnded();
        AccLib::gUserCount = 0;
    }
    void TearDown() override {
        vt::deleteWindows();
        setDialogScript(nullptr);
        AccLib::releaseConnections();
    }
    int start() { return app::start({QStringLiteral("vantrel"), QStringLiteral("--folder"), dir.path()}); }
    QString file(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    bool shown(const char* form) const {
        Form* f = FormRegistry::instance().find(QString::fromLatin1(form));
        return f && f->isVisible();
    }

    QTemporaryDir dir;
    DialogScript dialogs;
};

TEST_F(StartUp, NoToTheCreationQuestionEndsWithoutACompanyFile) {
    dialogs.answer(vbNo);
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(dialogs.prompts(), QStringList{kQuestion});
    EXPECT_FALSE(QFile::exists(file("Fenwarp.mdb")));
    // The master and staging files are laid down as an installer would.
    EXPECT_TRUE(QFile::exists(file("MComp.mdb")));
    EXPECT_TRUE(QFile::exists(file("tempTbl.mdb")));
}

// Yes creates the file, runs the schema build, reports completion and ends; the next start
// opens the company record form, since MCOMP has no row.
TEST_F(StartUp, NewCompanyFileIsBuiltThenCompanyFormOpens) {
    dialogs.answer(vbYes);
    start();
    EXPECT_TRUE(programEnded());
    EXPECT_EQ(dialogs.prompts(), (QStringList{kQuestion, QStringLiteral("Process Complete ")}));
    AccLib::releaseConnections();

    Connection c;
    ConnectionSettings s;
    s.file = file("Fenwarp.mdb");
    c.setSettings(s);
    c.open();
    EXPECT_TRUE(tableExists(c, QStringLiteral("ADV")));
    EXPECT_TRUE(tableExists(c, QStringLiteral("SLD")));
    EXPECT_TRUE(tableExists(c, QStringLiteral("SORD")));
    c.close();

    dialogs.clear();
    resetProgramEnded();
    EXPECT_EQ(start(), app::kRunEventLoop);
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    EXPECT_TRUE(shown("frmCompanyCreation"));
}

// An old master file lacking the columns start-up adds gets them; nothing else is asked.
TEST_F(StartUp, OldMasterGainsStartUpColumns) {
    dialogs.answer(vbYes);
    start();
    AccLib::releaseConnections();
    {
        Connection m;
        ConnectionSettings s;
        s.file = file("MComp.mdb");
        m.setSettings(s);
        m.open();
        execute(m, QStringLiteral("DROP TABLE MCOMP"));
        execute(m, QStringLiteral("CREATE TABLE MCOMP (Company TEXT, OrgName TEXT)"));
        execute(m, QStringLiteral("INSERT INTO MCOMP (Company, OrgName) VALUES ('Shop', 'Lan Ver')"));
        execute(m, QStringLiteral("DROP TABLE SMS"));
        m.close();
    }
    dialogs.clear();
    resetProgramEnded();
    EXPECT_EQ(start(), app::kRunEventLoop);
    for (const char* col : {"STOREID", "DEVICEID", "BRANCHID"})
        EXPECT_TRUE(columnExists(AccLib::gMasterConn, QStringLiteral("MCOMP"), QString::fromLatin1(col))) << col;
    EXPECT_TRUE(tableExists(AccLib::gMasterConn, QStringLiteral("SMS")));
    EXPECT_EQ(AccLib::gCompanyName, QStringLiteral("Shop"));
    EXPECT_EQ(AccLib::gOrgName, QStringLiteral("Lan Ver"));
    EXPECT_EQ(AccLib::gPhones, QStringLiteral(","));
}

// Server mode: the six lines of "Sql.txt" choose the databases; any stored user means a login.
TEST_F(StartUp, ServerModeOpensConnectionsAndAsksForLogin) {
    VT_REQUIRE_PG();
    const QString company = vt::createPgDatabase();
    const QString master = vt::createPgDatabase();
    {
        Connection m;
        m.setSettings(vt::pgSettings(master));
        m.open();
        schema::buildDatabase(m, schema::Db::Master);
        execute(m, QStringLiteral("DROP TABLE SMS"));
        execute(m, QStringLiteral("INSERT INTO MCOMP (Company, FromDate) VALUES ('Shop', ?)"), {QDate(2026, 4, 1)});
        execute(m, QStringLiteral("INSERT INTO USERMASTER (USERNAME1) VALUES ('anna')"));
        m.close();
    }
    const ConnectionSettings s = vt::pgSettings(company);
    vt::writeFile(file("Sql.txt"), QStringLiteral("%1:%2\r\n%3\r\n%4\r\n\r\nServer\r\n%5\r\n")
                                       .arg(s.host).arg(s.port).arg(company, s.user, master).toLatin1());
    EXPECT_EQ(start(), app::kRunEventLoop);
    EXPECT_EQ(AccLib::gSqlMode, QStringLiteral("YES"));
    EXPECT_TRUE(AccLib::gConn.isOpen());
    EXPECT_TRUE(AccLib::gConn5.isOpen());
    EXPECT_TRUE(AccLib::gTempConn.isOpen());
    EXPECT_EQ(AccLib::gConn.engine(), Engine::PostgreSQL);
    EXPECT_TRUE(tableExists(AccLib::gMasterConn, QStringLiteral("SMS")));
    EXPECT_EQ(AccLib::gUserCount, 1);
    EXPECT_EQ(AccLib::gFromDate, QDate(2026, 4, 1));
    EXPECT_FALSE(AccLib::gMasterConnStr.contains(s.password.isEmpty() ? QStringLiteral("\x01") : s.password));
    EXPECT_TRUE(shown("frmLoging"));
    EXPECT_FALSE(QFile::exists(file("Fenwarp.mdb")));
}

// A server that refuses: a message naming what failed and how to fix it, and a clean exit.
TEST_F(StartUp, RefusingServerGivesClearMessage) {
    vt::writeFile(file("Sql.txt"), "127.0.0.1:1\r\ncompany\r\nu\r\np\r\nServer\r\nmaster\r\n");
    EXPECT_EQ(start(), 1);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.prompts().first().contains(QStringLiteral("Sql.txt")));
    EXPECT_EQ(dialogs.shown().front().style & 0x70, int(vbCritical));
}

// Line 5 decides the login kind, exactly and case-sensitively.
TEST_F(StartUp, SqlTxtLinesAreTakenAsTheyStand) {
    vt::writeFile(file("Sql.txt"), "db.example:6543\r\nco\r\nuser\r\nsecret\r\nserver \r\nma\r\n");
    AccLib::gSqlCfg = {};
    AccLib::ReadSqlConfig(file("Sql.txt"));
    EXPECT_EQ(AccLib::gSqlCfg[1], QStringLiteral("db.example:6543"));
    EXPECT_EQ(AccLib::gSqlCfg[5], QStringLiteral("server "));
    EXPECT_EQ(AccLib::gSqlCfg[6], QStringLiteral("ma"));
    EXPECT_EQ(AccLib::gSqlMode, QStringLiteral("YES"));
}

}  // namespace
