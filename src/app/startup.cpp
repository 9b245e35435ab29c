#include "app/startup.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QStandardPaths>
#include <QTextStream>
#include <filesystem>
#include <functional>
#include <optional>

#include "accounts/register.h"
#include "admin/backup.h"
#include "admin/formguard.h"
#include "admin/frmCompanyCreation.h"
#include "admin/frmLoging.h"
#include "admin/frmMain.h"
#include "admin/frmReIndexing.h"
#include "admin/frmVerifyRecords.h"
#include "admin/register.h"
#include "admin/users.h"
#include "branch/register.h"
#include "branch/register_headoffice.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/session.h"
#include "documents/auditlog.h"
#include "import/register.h"
#include "masters/register.h"
#include "picker/register.h"
#include "platform/dbcheck.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/log.h"
#include "platform/program.h"
#include "printing/bills/billwise.h"
#include "purchases/register.h"
#include "reports/batch/register.h"
#include "reports/profit/register.h"
#include "reports/registers/register.h"
#include "reports/sales/register.h"
#include "reports/stock/register.h"
#include "reports/stock/register_positions.h"
#include "reports/tax/register.h"
#include "sales/frmTuch.h"
#include "sales/register.h"
#include "schema/builder.h"
#include "stock/register.h"

namespace app {

using namespace AccLib;
using platform::ConnectionSettings;
using platform::Engine;

namespace {

const QString kCreateQuestion = QStringLiteral(
    "You database file not found , may be application Run first time or you database deleted  !! Do you want to create a new database file ?");

ConnectionSettings sqliteFile(const QString& name, bool create = false) {
    ConnectionSettings s;
    s.engine = Engine::SQLite;
    s.file = programFile(name);
    s.createIfMissing = create;
    return s;
}

// Server settings from "Sql.txt": line 1 host[:port], 3 user, 4 password, 5 "Server" for a
// password login (anything else: the operating-system user), `catalog` the database.
ConnectionSettings serverSettings(const QString& catalog) {
    ConnectionSettings s = ServerAt(gSqlCfg[1]);
    s.database = catalog;
    if (gSqlCfg[5] == QLatin1String("Server")) {
        s.user = gSqlCfg[3];
        s.password = gSqlCfg[4];
    } else {
        s.osLogin = true;
    }
    return s;
}

// A connection text for display and reuse; it never carries the password.
QString describe(const ConnectionSettings& s) { return platform::dialectOf(s.engine).dataSource(s); }

// The columns start-up adds to old master databases, declared once with the master layout.
void addMasterColumn(const char* table, const char* column) {
    if (ColumnExists(QString::fromLatin1(table), QString::fromLatin1(column)) != QLatin1String("False")) return;
    const schema::TableDef* t = schema::findTable(table, schema::Db::Master);
    for (const schema::ColumnDef& c : t->columns) {
        if (QString::fromUtf8(c.name.data(), c.name.size()).compare(QLatin1String(column), Qt::CaseInsensitive) == 0) {
            modTime::gDdlSql = schema::addColumnStatement(*t, c, gMasterConn.dialect());
            platform::Transaction tx(gMasterConn);
            platform::execute(gMasterConn, modTime::gDdlSql);
            tx.commit();
            return;
        }
    }
}

void createSmsIfMissing() {
    if (TableExists(QStringLiteral("SMS")) != QLatin1String("False")) return;
    modTime::gDdlSql = schema::createStatement(*schema::findTable("SMS", schema::Db::Master), gMasterConn.dialect());
    platform::execute(gMasterConn, modTime::gDdlSql);
}

// What start-up found wrong before any window opened: shown to the operator, then the program ends.
class StartupProblem : public std::runtime_error {
public:
    explicit StartupProblem(platform::DbProblem p) : std::runtime_error(p.what.toStdString()), problem(std::move(p)) {}
    platform::DbProblem problem;
};

// Opens connections on an embedded file after reading it for damage, then checks that each
// reads and took its settings; a damaged file is reported before anything is written to it.
void openChecked(std::initializer_list<platform::Connection*> conns, const QString& name) {
    if (platform::DbProblem p = platform::checkDatabaseFile(programFile(name)); !p.ok()) throw StartupProblem(p);
    for (platform::Connection* c : conns) {
        c->setSettings(sqliteFile(name));
        c->open();
        if (platform::DbProblem p = platform::checkOpenedConnection(*c); !p.ok()) throw StartupProblem(p);
    }
}

// A missing file is laid down from the bundled definitions, whole or not at all. A staging file
// of zero bytes holds nothing and is laid down anew too; any other existing file is left to the
// check of its opening.
void layDownFile(const QString& name, schema::Db db) {
    const QString path = programFile(name);
    if (QFileInfo::exists(path) && !(db == schema::Db::Staging && platform::databaseFileIsEmpty(path))) return;
    const QString tmp = programFile(name + QStringLiteral(".new"));
    QFile::remove(tmp);
    {
        platform::Connection c;
        ConnectionSettings s = sqliteFile(name + QStringLiteral(".new"), true);
        c.setSettings(s);
        c.open();
        schema::buildDatabase(c, db);
        platform::execute(c, QStringLiteral("PRAGMA journal_mode=DELETE"));
        c.close();
    }
    // Replaces an empty file in one step; a missing one is simply created.
    std::error_code ec;
    std::filesystem::rename(tmp.toStdString(), path.toStdString(), ec);
    if (ec)
        throw std::runtime_error(QStringLiteral("Cannot create %1: %2")
                                     .arg(path, QString::fromStdString(ec.message()))
                                     .toStdString());
}

void openEmbeddedCompany() {
    gDataConnStr = describe(sqliteFile(QStringLiteral("Fenwarp.mdb")));
    gDataConnStr2 = gDataConnStr;
    openChecked({&gConn, &gConn5}, QStringLiteral("Fenwarp.mdb"));
}

// The company file CreateJetDatabase has just made holds no table yet; there is nothing to check.
void openNewCompany() {
    gDataConnStr = describe(sqliteFile(QStringLiteral("Fenwarp.mdb")));
    gDataConnStr2 = gDataConnStr;
    for (platform::Connection* c : {&gConn, &gConn5}) {
        c->setSettings(sqliteFile(QStringLiteral("Fenwarp.mdb")));
        c->open();
    }
}

void openStaging() { openChecked({&gTempConn}, QStringLiteral("tempTbl.mdb")); }

void openEmbeddedMaster() { openChecked({&gMasterConn}, QStringLiteral("MComp.mdb")); }

// A new embedded company: the file with ADV, then the schema run, which ends the program.
int createCompanyFile() {
    CreateJetDatabase(programFile(QStringLiteral("Fenwarp.mdb")));
    openNewCompany();
    platform::execute(gConn, QStringLiteral("Create Table ADV(ADVNAME TEXT(50) NULL)"));
    openEmbeddedMaster();
    openStaging();
    platform::showForm<frmReIndexing>()->cmdStart_Click();
    return platform::programEnded() ? platform::programExitCode() : kRunEventLoop;
}

// What each line of "Sql.txt" holds, for the message that names a missing one.
const char* const kSqlTxtLines[] = {"the server, as host or host:port", "the company database", "the user name",
                                    "the password", "\"Server\" for a password login", "the master database"};

// Reads "Sql.txt"; a file with fewer than its six lines is refused, naming the lines it lacks.
// Empty lines count: an empty password or login kind is a setting.
std::optional<platform::DbProblem> readSqlTxt(const QString& path) {
    const int lines = ReadSqlConfig(path);
    if (lines >= 6) return std::nullopt;
    QStringList missing;
    for (int i = lines; i < 6; ++i)
        missing << QStringLiteral("line %1 (%2)").arg(i + 1).arg(QString::fromLatin1(kSqlTxtLines[i]));
    platform::DbProblem p;
    p.what = QStringLiteral("The server settings file %1 has %2 of its six lines: %3 %4 missing.")
                 .arg(QDir::toNativeSeparators(path))
                 .arg(lines)
                 .arg(missing.join(QStringLiteral(", ")))
                 .arg(missing.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"));
    p.fix = QStringLiteral("Write the six settings in %1, one per line:").arg(QDir::toNativeSeparators(path));
    for (int i = 0; i < 6; ++i) p.fix += QStringLiteral("\n%1. %2").arg(i + 1).arg(QString::fromLatin1(kSqlTxtLines[i]));
    return p;
}

int startupFailed(const QString& what, const QString& fix) {
    platform::MsgBox(what + (fix.isEmpty() ? QString() : QStringLiteral("\n\n") + fix), platform::vbCritical,
                     platform::kAppTitle);
    releaseConnections();
    return 1;
}

}  // namespace

void registerForms() {
    static bool done = false;
    if (done) return;
    done = true;
    schema::installColumnCatalog();
    admin::registerMenuForms();
    admin::registerUserForms();
    masters::registerProductForms();
    masters::registerStockMasterForms();
    masters::registerAccountForms();
    admin::registerPrintForms();
    picker::registerForms();
    sales::registerForms();
    purchases::registerForms();
    accounts::registerForms();
    stock::registerForms();
    branch::registerForms();
    branch::registerHeadOfficeForms();
    dataimport::registerForms();
    // The backup on leaving mails the day's lists, which the printing module writes.
    admin::setDailyListsWriter([](platform::Connection& company) { QelLib::PrintBillwiseSummary(company); });
    reports::stock::registerForms();
    reports::stock::registerPositionForms();
    reports::batch::registerForms();
    reports::tax::registerForms();
    reports::sales::registerForms();
    reports::profit::registerForms();
    reports::registers::registerForms();
}

bool opensNoWindow(const QStringList& args) { return args.contains(QStringLiteral("--prepare-server")); }

QString counterOption(const QStringList& args) {
    const int i = args.indexOf(QStringLiteral("--counter"));
    if (i >= 0 && i + 1 < args.size()) return args[i + 1].trimmed().left(50);
    return {};
}

QString resolveProgramFolder(const QStringList& args) {
    const int i = args.indexOf(QStringLiteral("--folder"));
    if (i >= 0 && i + 1 < args.size()) return QDir(args[i + 1]).absolutePath();
    const QString env = qEnvironmentVariable("VANTREL_HOME");
    if (!env.isEmpty()) return QDir(env).absolutePath();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("vantrel"));
}

namespace {

// Opens a window over the main menu: at once, or, when a login comes first, once the login has
// opened the menu.
void openOverMenu(const std::function<void()>& open) {
    if (platform::findForm<frmMain>()) {
        open();
    } else if (frmLoging* login = platform::findForm<frmLoging>()) {
        QObject::connect(login, &QObject::destroyed, [open] {
            if (platform::findForm<frmMain>()) open();
        });
    }
}

}  // namespace

int start(const QStringList& args) {
    registerForms();
    gProgramFolder = resolveProgramFolder(args);
    // Before any form opens: every reader of the counter's name finds it set.
    nameCounter(counterOption(args));
    platform::setLogFile(programFile(QStringLiteral("vantrel.log")));
    if (!QDir().mkpath(gProgramFolder)) {
        const QString what = QStringLiteral("The program folder %1 cannot be created.").arg(gProgramFolder);
        const QString fix = QStringLiteral("Choose a writable folder with --folder DIR or VANTREL_HOME.");
        if (!opensNoWindow(args)) return startupFailed(what, fix);
        QTextStream(stderr) << what << "\n" << fix << "\n";
        return 1;
    }
    if (args.contains(QStringLiteral("--prepare-server"))) return prepareServer();
    const int rc = Main();
    // The record verification and the touch counter have no menu command: their start options
    // open them over the menu.
    if (args.contains(QStringLiteral("--verify-records"))) openOverMenu([] { admin::openWindow<frmVerifyRecords>(); });
    if (args.contains(QStringLiteral("--touch"))) openOverMenu([] { platform::showForm<frmTuch>(); });
    return rc;
}

int Main() {
    platform::resetProgramEnded();
    const QFileInfo sqlTxt(programFile(QStringLiteral("Sql.txt")));
    try {
        if (!sqlTxt.isFile()) {
            // Embedded mode.
            gSqlMode = QStringLiteral("NO");
            // The master file holds the users, their rights and the parameters: one that exists,
            // even empty, is never laid down again; an empty or damaged one is reported before
            // anything else is asked or written.
            if (platform::DbProblem p = platform::checkDatabaseFile(programFile(QStringLiteral("MComp.mdb"))); !p.ok())
                throw StartupProblem(p);
            layDownFile(QStringLiteral("MComp.mdb"), schema::Db::Master);
            layDownFile(QStringLiteral("tempTbl.mdb"), schema::Db::Staging);
            if (!QFileInfo::exists(programFile(QStringLiteral("Fenwarp.mdb")))) {
                if (platform::MsgBox(kCreateQuestion, platform::vbQuestion | platform::vbYesNo, platform::kAppTitle) !=
                    platform::vbYes)
                    return 0;
                return createCompanyFile();
            }
            openEmbeddedCompany();
            openEmbeddedMaster();
            for (const char* c : {"STOREID", "DEVICEID"}) addMasterColumn("MCOMP", c);
            for (const char* c : {"MENUNAME", "MENUINDEX", "MENUSTATUS", "USERNAME1"}) addMasterColumn("USERRIGHT", c);
            createSmsIfMissing();
            if (QFileInfo::exists(programFile(QStringLiteral("Fenwarp1.mdb")))) {
                openChecked({&gConn2}, QStringLiteral("Fenwarp1.mdb"));
            }
        } else {
            // Server mode.
            if (auto problem = readSqlTxt(sqlTxt.filePath())) throw StartupProblem(*problem);
            gSqlMode = QStringLiteral("YES");
            layDownFile(QStringLiteral("tempTbl.mdb"), schema::Db::Staging);
            const ConnectionSettings master = serverSettings(gSqlCfg[6]);
            gMasterConnStr = describe(master);
            gMasterConn.setSettings(master);
            gMasterConn.open();
            const ConnectionSettings company = serverSettings(gSqlCfg[2]);
            gDataConnStr = describe(company);
            gDataConnStr2 = gDataConnStr;
            gConn.setSettings(company);
            gConn.open();
            gConn5.setSettings(company);
            gConn5.open();
            createSmsIfMissing();
        }
        openStaging();
        for (const char* c : {"STOREID", "DEVICEID", "BRANCHID"}) addMasterColumn("MCOMP", c);
        gSql = QStringLiteral("SeLECT * from MCOMP");
        if (platform::select(gMasterConn, gSql).empty()) {
            platform::showForm<frmCompanyCreation>();
            return kRunEventLoop;
        }
        gUserCount = platform::scalar(gMasterConn, QStringLiteral("SELECT COUNT(*) FROM UserMaster")).toInt();
        if (LoadCompanySession() == FirstWindow::Login) {
            if (const auto user = admin::userWithoutLogin(gMasterConn)) {
                gUserName = *user;
                gLoginTime = documents::generalDateTime(QDateTime::currentDateTime());
                platform::showForm<frmMain>();
            } else {
                platform::showForm<frmLoging>();
            }
        } else {
            platform::showForm<frmMain>();
        }
        return kRunEventLoop;
    } catch (const StartupProblem& e) {
        return startupFailed(e.problem.what, e.problem.fix);
    } catch (const platform::DbError& e) {
        return startupFailed(QStringLiteral("The database could not be opened.\n%1").arg(QString::fromStdString(e.what())),
                             sqlTxt.isFile() ? QStringLiteral("Check the server settings in %1 and that the server is running.").arg(sqlTxt.filePath())
                                             : QStringLiteral("Check that the files in %1 are readable and not damaged.").arg(gProgramFolder));
    } catch (const std::exception& e) {
        return startupFailed(QString::fromStdString(e.what()), {});
    }
}

int prepareServer() {
    const QString path = programFile(QStringLiteral("Sql.txt"));
    try {
        if (auto problem = readSqlTxt(path)) {
            QTextStream(stderr) << problem->what << "\n" << problem->fix << "\n";
            return 1;
        }
        gSqlMode = QStringLiteral("YES");
        gMasterConn.setSettings(serverSettings(gSqlCfg[6]));
        gMasterConn.open();
        platform::execute(gMasterConn, QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
        const schema::RunReport r = schema::buildDatabase(gMasterConn, schema::Db::Master);
        gConn.setSettings(serverSettings(gSqlCfg[2]));
        gConn.open();
        platform::execute(gConn, QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
        const schema::RunReport rc = schema::buildDatabase(gConn, schema::Db::Company);
        QTextStream(stdout) << "Server prepared: " << r.statements + rc.statements << " statements.\n";
        releaseConnections();
        return 0;
    } catch (const std::exception& e) {
        QTextStream(stderr) << "Cannot prepare the server: " << e.what() << "\nCheck " << path << ".\n";
        releaseConnections();
        return 1;
    }
}

void shutdown() {
    releaseConnections();
    platform::shutdownDatabases();
}

}  // namespace app
