#include "app/startup.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QStandardPaths>
#include <QTextStream>

#include "core/globals.h"
#include "core/session.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/log.h"
#include "platform/program.h"
#include "schema/builder.h"
#include "admin/register.h"
#include "masters/register.h"
#include "posting/register.h"
#include "schema/register.h"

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
    ConnectionSettings s;
    s.engine = Engine::PostgreSQL;
    QString host = gSqlCfg[1];
    const int colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon > 0) {
        s.port = host.mid(colon + 1).toInt();
        host = host.left(colon);
    }
    s.host = host;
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
QString describe(const ConnectionSettings& s) {
    if (s.engine == Engine::SQLite) return QStringLiteral("Data Source=") + QDir::toNativeSeparators(s.file);
    return QStringLiteral("host=%1 port=%2 dbname=%3%4")
        .arg(s.host, QString::number(s.port), s.database,
             s.osLogin ? QString() : QStringLiteral(" user=") + s.user);
}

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

// A missing master or staging file is laid down from the bundled definitions, whole or not at all.
void layDownFile(const QString& name, schema::Db db) {
    if (QFileInfo::exists(programFile(name))) return;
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
    if (!QFile::rename(tmp, programFile(name)))
        throw std::runtime_error(QStringLiteral("Cannot create %1").arg(programFile(name)).toStdString());
}

void openEmbeddedCompany() {
    gDataConnStr = describe(sqliteFile(QStringLiteral("Fenwarp.mdb")));
    gDataConnStr2 = gDataConnStr;
    gConn.setSettings(sqliteFile(QStringLiteral("Fenwarp.mdb")));
    gConn.open();
    gConn5.setSettings(sqliteFile(QStringLiteral("Fenwarp.mdb")));
    gConn5.open();
}

void openStaging() {
    gTempConn.setSettings(sqliteFile(QStringLiteral("tempTbl.mdb")));
    gTempConn.open();
}

// A new embedded company: the file with ADV, then the schema run, which ends the program.
int createCompanyFile() {
    CreateJetDatabase(programFile(QStringLiteral("Fenwarp.mdb")));
    openEmbeddedCompany();
    platform::execute(gConn, QStringLiteral("Create Table ADV(ADVNAME TEXT(50) NULL)"));
    gMasterConn.setSettings(sqliteFile(QStringLiteral("MComp.mdb")));
    gMasterConn.open();
    openStaging();
    platform::Form* run = platform::FormRegistry::instance().show(QStringLiteral("frmReIndexing"));
    if (!run) throw std::runtime_error("The schema window is not available");
    QMetaObject::invokeMethod(run, "cmdStart_Click", Qt::DirectConnection);
    return platform::programEnded() ? platform::programExitCode() : kRunEventLoop;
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
    schema::registerForms();
    admin::registerMenuForms();
    admin::registerUserForms();
    masters::registerProductForms();
    masters::registerStockMasterForms();
    masters::registerAccountForms();
    posting::registerForms();
}

QString resolveProgramFolder(const QStringList& args) {
    const int i = args.indexOf(QStringLiteral("--folder"));
    if (i >= 0 && i + 1 < args.size()) return QDir(args[i + 1]).absolutePath();
    const QString env = qEnvironmentVariable("VANTREL_HOME");
    if (!env.isEmpty()) return QDir(env).absolutePath();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("vantrel"));
}

int start(const QStringList& args) {
    registerForms();
    gProgramFolder = resolveProgramFolder(args);
    platform::setLogFile(programFile(QStringLiteral("vantrel.log")));
    if (!QDir().mkpath(gProgramFolder))
        return startupFailed(QStringLiteral("The program folder %1 cannot be created.").arg(gProgramFolder),
                             QStringLiteral("Choose a writable folder with --folder DIR or VANTREL_HOME."));
    if (args.contains(QStringLiteral("--prepare-server"))) return prepareServer();
    return Main();
}

int Main() {
    platform::resetProgramEnded();
    const QFileInfo sqlTxt(programFile(QStringLiteral("Sql.txt")));
    try {
        if (!sqlTxt.isFile()) {
            // Embedded mode.
            gSqlMode = QStringLiteral("NO");
            layDownFile(QStringLiteral("MComp.mdb"), schema::Db::Master);
            layDownFile(QStringLiteral("tempTbl.mdb"), schema::Db::Staging);
            if (!QFileInfo::exists(programFile(QStringLiteral("Fenwarp.mdb")))) {
                if (platform::MsgBox(kCreateQuestion, platform::vbQuestion | platform::vbYesNo, platform::kAppTitle) !=
                    platform::vbYes)
                    return 0;
                return createCompanyFile();
            }
            openEmbeddedCompany();
            gMasterConn.setSettings(sqliteFile(QStringLiteral("MComp.mdb")));
            gMasterConn.open();
            for (const char* c : {"STOREID", "DEVICEID"}) addMasterColumn("MCOMP", c);
            for (const char* c : {"MENUNAME", "MENUINDEX", "MENUSTATUS", "USERNAME1"}) addMasterColumn("USERRIGHT", c);
            createSmsIfMissing();
            if (QFileInfo::exists(programFile(QStringLiteral("Fenwarp1.mdb")))) {
                gConn2.setSettings(sqliteFile(QStringLiteral("Fenwarp1.mdb")));
                gConn2.open();
            }
        } else {
            // Server mode.
            ReadSqlConfig(sqlTxt.filePath());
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
            platform::FormRegistry::instance().show(QStringLiteral("frmCompanyCreation"));
            return kRunEventLoop;
        }
        gUserCount = platform::scalar(gMasterConn, QStringLiteral("SELECT COUNT(*) FROM UserMaster")).toInt();
        LoadCompanySession();
        return kRunEventLoop;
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
        ReadSqlConfig(path);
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
