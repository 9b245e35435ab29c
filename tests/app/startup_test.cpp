#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>

#include "admin/frmLoging.h"
#include "admin/mainmenu.h"
#include "admin/users.h"
#include "app/startup.h"
#include "core/counter.h"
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
    // A folder with the company, master and staging files built, as after the first start.
    void buildFolder() {
        dialogs.answer(vbYes);
        dialogs.answer(vbOK);  // "Process Complete "
        start();
        AccLib::releaseConnections();
        dialogs.clear();
        resetProgramEnded();
    }
    // Runs `fn` on the folder's master file.
    void onMaster(const std::function<void(Connection&)>& fn) {
        Connection m;
        ConnectionSettings s;
        s.file = file("MComp.mdb");
        m.setSettings(s);
        m.open();
        fn(m);
        m.close();
    }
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

// The counter is named before the first question or window: the --counter name, else the
// computer's; every window then reads that one name.
TEST_F(StartUp, TheCounterIsNamedBeforeAnyWindowOpens) {
    const struct {
        QStringList extra;
        QString counter;
    } cases[] = {
        {{}, hostName()},
        {{QStringLiteral("--counter"), QStringLiteral(" TILL-9 ")}, QStringLiteral("TILL-9")},
    };
    for (const auto& c : cases) {
        AccLib::gComputerName.clear();
        AccLib::gCounterName.clear();
        dialogs.clear();
        dialogs.answer(vbNo);
        EXPECT_EQ(app::start(QStringList{QStringLiteral("vantrel"), QStringLiteral("--folder"), dir.path()} + c.extra), 0);
        EXPECT_EQ(dialogs.prompts(), QStringList{kQuestion});
        EXPECT_EQ(AccLib::gComputerName, hostName());
        EXPECT_EQ(AccLib::counterName(), c.counter);
    }
    AccLib::gCounterName.clear();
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

// Server mode: the six lines of "Sql.txt" choose the databases; a user with a password means a
// login.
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
        execute(m, QStringLiteral("INSERT INTO USERMASTER (USERNAME1, PASSWORD1) VALUES ('anna', ?)"),
                {admin::MakePasswordHash(QStringLiteral("anna123"), 4)});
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

// The login window opens while there is someone to check: two users or more, or one with a
// password. The only user without a password has nothing to check: his session opens at once
// at the main menu, under his name.
TEST_F(StartUp, LoginOnlyWhenThereIsAPasswordToCheck) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> users;  // name, password ("" none, nullptr Null)
        const char* opens;
        const char* user;  // the session's user when the main menu opens
    };
    const Case cases[] = {
        {{}, "frmMain", ""},
        {{{"anna", nullptr}}, "frmMain", "anna"},
        {{{"anna", ""}}, "frmMain", "anna"},
        {{{"anna", "anna123"}}, "frmLoging", ""},
        {{{"anna", nullptr}, {"ravi", nullptr}}, "frmLoging", ""},
    };
    buildFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opens) + " " + std::to_string(c.users.size()));
        {
            Connection m;
            ConnectionSettings s;
            s.file = file("MComp.mdb");
            m.setSettings(s);
            m.open();
            execute(m, QStringLiteral("DELETE FROM MCOMP"));
            execute(m, QStringLiteral("INSERT INTO MCOMP (Company) VALUES ('Shop')"));
            execute(m, QStringLiteral("DELETE FROM USERMASTER"));
            for (const auto& [name, password] : c.users)
                execute(m, QStringLiteral("INSERT INTO USERMASTER (USERNAME1, PASSWORD1) VALUES (?, ?)"),
                        {QString::fromLatin1(name),
                         !password ? QVariant() : *password ? QVariant(admin::MakePasswordHash(QString::fromLatin1(password), 4))
                                                            : QVariant(QString())});
            m.close();
        }
        AccLib::gUserName.clear();
        dialogs.clear();
        resetProgramEnded();
        EXPECT_EQ(start(), app::kRunEventLoop);
        EXPECT_TRUE(shown(c.opens));
        EXPECT_FALSE(shown(qstrcmp(c.opens, "frmMain") == 0 ? "frmLoging" : "frmMain"));
        EXPECT_EQ(AccLib::gUserName, QString::fromLatin1(c.user));
        if (qstrcmp(c.user, "") != 0) {
            EXPECT_FALSE(AccLib::gLoginTime.isEmpty());
        }
        vt::deleteWindows();
        AccLib::releaseConnections();
    }
}

// "--verify-records" opens the record verification, "--touch" the touch counter, over the main
// menu: at once without a login, and after the login (the password typed, the submit clicked)
// when one comes first.
TEST_F(StartUp, VerifyRecordsOpensAfterTheLogin) {
    buildFolder();
    const std::pair<const char*, const char*> options[] = {{"--verify-records", "frmVerifyRecords"}, {"--touch", "frmTuch"}};
    for (const auto& [option, window] : options)
    for (const char* password : {"", "anna123"}) {
        SCOPED_TRACE(std::string(option) + " " + password);
        onMaster([&](Connection& m) {
            execute(m, QStringLiteral("DELETE FROM MCOMP"));
            execute(m, QStringLiteral("INSERT INTO MCOMP (Company) VALUES ('Shop')"));
            execute(m, QStringLiteral("DELETE FROM USERMASTER"));
            // A super user: the record verification is hers alone.
            execute(m, QStringLiteral("INSERT INTO USERMASTER (USERNAME1, USERTYPE, PASSWORD1) VALUES ('anna', '1', ?)"),
                    {*password ? QVariant(admin::MakePasswordHash(QString::fromLatin1(password), 4)) : QVariant(QString())});
        });
        AccLib::gUserName.clear();
        dialogs.clear();
        resetProgramEnded();
        EXPECT_EQ(app::start({QStringLiteral("vantrel"), QStringLiteral("--folder"), dir.path(), QString::fromLatin1(option)}),
                  app::kRunEventLoop);
        if (*password) {
            ASSERT_TRUE(shown("frmLoging"));
            EXPECT_FALSE(shown(window));
            auto* login = findForm<frmLoging>();
            vt::waitActive(login);
            login->lstUserId->setCurrentText(QStringLiteral("anna"));
            vt::type(login->txtMasterPassword, QString::fromLatin1(password));
            vt::click(login->cmdSubmit);
            QTest::qWait(10);
        }
        EXPECT_TRUE(shown("frmMain"));
        EXPECT_TRUE(shown(window));
        vt::deleteWindows();
        AccLib::releaseConnections();
    }
    // An ordinary user is refused the record verification: the menu opens, the window does not.
    onMaster([&](Connection& m) {
        execute(m, QStringLiteral("UPDATE USERMASTER SET USERTYPE = '0', PASSWORD1 = ''"));
    });
    AccLib::gUserName.clear();
    dialogs.clear();
    resetProgramEnded();
    dialogs.answer(platform::vbOK);
    EXPECT_EQ(app::start({QStringLiteral("vantrel"), QStringLiteral("--folder"), dir.path(), QStringLiteral("--verify-records")}),
              app::kRunEventLoop);
    EXPECT_TRUE(shown("frmMain"));
    EXPECT_FALSE(shown("frmVerifyRecords"));
    EXPECT_TRUE(dialogs.prompts().contains(admin::kNoRightText)) << dialogs.prompts().join('|').toStdString();
    vt::deleteWindows();
    AccLib::releaseConnections();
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

// A file that is not a database, whole or in part, is reported before anything is written to
// it: one message naming the file and the way back (its backup), no window, a clean exit, and
// the file byte for byte as it was.
TEST_F(StartUp, DamagedFileIsReportedAndLeftUntouched) {
    struct Case {
        const char* file;
        const char* damage;
        const char* says;
    };
    const Case cases[] = {
        {"Fenwarp.mdb", "random", "not a database"},  {"MComp.mdb", "random", "not a database"},
        {"tempTbl.mdb", "random", "not a database"},  {"Fenwarp.mdb", "truncated", "truncated"},
        {"MComp.mdb", "truncated", "truncated"},      {"tempTbl.mdb", "truncated", "truncated"},
        {"Fenwarp.mdb", "short", "truncated"},        {"Fenwarp.mdb", "empty", "empty"},
        {"MComp.mdb", "empty", "empty"},
        {"Fenwarp.mdb", "first page", "cannot be read"}, {"MComp.mdb", "first page", "cannot be read"},
    };
    buildFolder();
    const QString sound = dir.path() + QStringLiteral("-sound");
    QDir().mkpath(sound);
    for (const char* f : {"Fenwarp.mdb", "MComp.mdb", "tempTbl.mdb"})
        ASSERT_TRUE(QFile::copy(file(f), QDir(sound).filePath(QString::fromLatin1(f))));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.damage);
        for (const char* f : {"Fenwarp.mdb", "MComp.mdb", "tempTbl.mdb"}) {
            QFile::remove(file(f));
            ASSERT_TRUE(QFile::copy(QDir(sound).filePath(QString::fromLatin1(f)), file(f)));
        }
        QFile in(file(c.file));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray whole = in.readAll();
        in.close();
        QByteArray bytes;
        if (qstrcmp(c.damage, "random") == 0) {
            QRandomGenerator rng(7);
            bytes.resize(whole.size());
            for (char& b : bytes) b = char(rng.bounded(256));
        } else if (qstrcmp(c.damage, "truncated") == 0) {
            bytes = whole.left(whole.size() / 2 + 100);
        } else if (qstrcmp(c.damage, "short") == 0) {
            bytes = whole.left(60);
        } else if (qstrcmp(c.damage, "first page") == 0) {
            // A whole header, marked for the rollback journal (so that opening it for writing
            // would switch it to the write-ahead journal in the header), over a ruined first page.
            bytes = whole;
            bytes[18] = bytes[19] = 1;
            QRandomGenerator rng(11);
            for (int i = 100; i < 4096; ++i) bytes[i] = char(rng.bounded(256));
        }
        QFile::remove(file(c.file));
        vt::writeFile(file(c.file), bytes);

        dialogs.clear();
        dialogs.answer(vbOK);
        resetProgramEnded();
        EXPECT_EQ(start(), 1);
        ASSERT_EQ(dialogs.shown().size(), 1u) << dialogs.prompts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(dialogs.unexpected().empty());
        const QString message = dialogs.prompts().first();
        EXPECT_TRUE(message.contains(file(c.file))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.says))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("Restore"))) << message.toStdString();
        EXPECT_EQ(dialogs.shown().front().style & 0x70, int(vbCritical));
        EXPECT_FALSE(shown("frmCompanyCreation") || shown("frmMain") || shown("frmLoging"));
        AccLib::releaseConnections();
        QFile out(file(c.file));
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        EXPECT_TRUE(out.readAll() == bytes) << "the damaged file was changed";
        EXPECT_FALSE(QFile::exists(file(c.file) + QStringLiteral("-wal")));
    }
    QDir(sound).removeRecursively();
}

// A missing master file, and a staging file of zero bytes (it holds nothing), are laid down
// anew with their tables, and start-up goes on without a word.
TEST_F(StartUp, MissingMasterOrEmptyStagingFileIsLaidDownAnew) {
    buildFolder();
    for (const char* f : {"MComp.mdb", "tempTbl.mdb"}) {
        SCOPED_TRACE(f);
        QFile::remove(file(f));
        if (qstrcmp(f, "tempTbl.mdb") == 0) vt::writeFile(file(f), {});
        dialogs.clear();
        resetProgramEnded();
        EXPECT_EQ(start(), app::kRunEventLoop);
        EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(shown("frmCompanyCreation"));
        EXPECT_TRUE(tableExists(AccLib::gMasterConn, QStringLiteral("USERMASTER")));
        EXPECT_TRUE(tableExists(AccLib::gTempConn, QStringLiteral("LOCALSALE")));
        EXPECT_GT(QFileInfo(file(f)).size(), 0);
        vt::deleteWindows();
        AccLib::releaseConnections();
    }
}

// A master file of zero bytes once held the users, their rights and the parameters: it is named
// as damaged and left as it is, before the question for a missing company file, which makes
// nothing beside it.
TEST_F(StartUp, EmptyMasterFileIsReportedBeforeTheCompanyQuestion) {
    vt::writeFile(file("MComp.mdb"), {});
    dialogs.answer(vbOK);
    EXPECT_EQ(start(), 1);
    ASSERT_EQ(dialogs.prompts().size(), 1) << dialogs.prompts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(dialogs.unexpected().empty());
    EXPECT_TRUE(dialogs.prompts().first().contains(file("MComp.mdb") + QStringLiteral(" is damaged: it is empty")))
        << dialogs.prompts().first().toStdString();
    EXPECT_FALSE(shown("frmCompanyCreation") || shown("frmMain") || shown("frmLoging"));
    AccLib::releaseConnections();
    EXPECT_EQ(QFileInfo(file("MComp.mdb")).size(), 0);
    EXPECT_FALSE(QFile::exists(file("Fenwarp.mdb")));
}

// "Sql.txt" with fewer than its six lines names the first line it lacks and those after it,
// before any connection is tried; empty lines are settings and count.
TEST_F(StartUp, ShortSqlTxtNamesTheMissingLine) {
    const char* lines[] = {"127.0.0.1:1", "company", "root", "", "Server", "master"};
    const char* named[] = {"line 1 (the server", "line 2 (the company database)", "line 3 (the user name)",
                           "line 4 (the password)", "line 5 (\"Server\"", "line 6 (the master database)"};
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        QByteArray text;
        for (int i = 0; i < n; ++i) text += QByteArray(lines[i]) + "\r\n";
        vt::writeFile(file("Sql.txt"), text);
        dialogs.clear();
        dialogs.answer(vbOK);
        EXPECT_EQ(start(), 1);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_TRUE(dialogs.unexpected().empty());
        const QString message = dialogs.prompts().first();
        EXPECT_TRUE(message.contains(QString::fromLatin1(named[n]))) << message.toStdString();
        for (int i = 0; i < n; ++i) EXPECT_FALSE(message.contains(QString::fromLatin1(named[i]))) << message.toStdString();
        EXPECT_TRUE(message.contains(file("Sql.txt"))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("role"))) << message.toStdString();
    }
}

// The program itself, run where no display exists: commands that open no window work there.
class NoDisplay : public StartUp {
protected:
    // Runs the built program on the test folder with `args`; no display of any kind is reachable.
    int run(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(QString::fromLatin1(v));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VANTREL_BINARY), QStringList{QStringLiteral("--folder"), dir.path()} + args);
        EXPECT_TRUE(p.waitForFinished(180000));
        out = QString::fromLocal8Bit(p.readAllStandardOutput());
        err = QString::fromLocal8Bit(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QString out, err;
};

TEST_F(NoDisplay, PrepareServerBuildsBothDatabases) {
    VT_REQUIRE_PG();
    const QString company = vt::createPgDatabase();
    const QString master = vt::createPgDatabase();
    const ConnectionSettings s = vt::pgSettings(company);
    vt::writeFile(file("Sql.txt"), QStringLiteral("%1:%2\n%3\n%4\n\nServer\n%5\n")
                                       .arg(s.host).arg(s.port).arg(company, s.user, master).toLatin1());
    EXPECT_EQ(run({QStringLiteral("--prepare-server")}), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Server prepared"))) << out.toStdString();
    // The test role owns its databases and is no superuser, as a shop's role: nothing to warn of.
    EXPECT_EQ(err, QString());
    Connection m, c;
    m.setSettings(vt::pgSettings(master));
    c.setSettings(vt::pgSettings(company));
    EXPECT_TRUE(tableExists(m, QStringLiteral("MCOMP")));
    EXPECT_TRUE(tableExists(m, QStringLiteral("USERMASTER")));
    EXPECT_TRUE(tableExists(c, QStringLiteral("SLD")));
}

// The program started on a fresh folder and closed while it asks whether to make the company
// file (by the desktop at log-out, or by Ctrl+C in its terminal): it ends through its own exit,
// every connection let go while the SQL driver is still there, with 0 and nothing made.
TEST_F(StartUp, ProgramClosedOnAFreshFolderEndsWithZero) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        QTemporaryDir fresh;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VANTREL_BINARY), {QStringLiteral("--folder"), fresh.path()});
        ASSERT_TRUE(p.waitForStarted(30000));
        // The staging file is laid down just before the question, and only by this run.
        const QString staging = QDir(fresh.path()).filePath(QStringLiteral("tempTbl.mdb"));
        for (int i = 0; i < 1200 && !QFile::exists(staging) && p.state() == QProcess::Running; ++i) p.waitForFinished(50);
        ASSERT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
        ::kill(pid_t(p.processId()), signal);
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("still in use"))) << err.toStdString();
        EXPECT_FALSE(QFile::exists(QDir(fresh.path()).filePath(QStringLiteral("Fenwarp.mdb"))));
    }
}

TEST_F(NoDisplay, PrepareServerNamesTheMissingLine) {
    vt::writeFile(file("Sql.txt"), "127.0.0.1:1\nco\nuser\npw\nServer\n");
    EXPECT_EQ(run({QStringLiteral("--prepare-server")}), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("line 6 (the master database)"))) << err.toStdString();
}

}  // namespace
