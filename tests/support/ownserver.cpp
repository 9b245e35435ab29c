/*
 * Runs a private PostgreSQL server in a temporary folder, for tests that stop, restart or
 * reconfigure a server. The constructor starts it through the cluster script and learns its port
 * from the script's output; each later control call runs the same script with the same
 * environment, so it reaches the same server. A port of 0 means that no server came up, and then
 * the control calls do nothing and return false. The build methods create databases on it and
 * point the program's global connections at them.
 */
#include "support/ownserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <chrono>
#include <thread>

#include "core/globals.h"
#include "schema/builder.h"
#include "support/fixture.h"

namespace vt {

OwnServer::OwnServer() {
    // The server runs as the postgres user where the tests run as root: it must enter the folder.
    QFile::setPermissions(dir_.path(), QFile::permissions(dir_.path()) | QFile::ReadGroup | QFile::ExeGroup |
                                           QFile::ReadOther | QFile::ExeOther);
    env_ = QProcessEnvironment::systemEnvironment();
    // The cluster lives in "pg" under the temporary folder; addPasswordRole finds pg_hba.conf by
    // the same path.
    env_.insert(QStringLiteral("VANTREL_PG_DIR"), QDir(dir_.path()).filePath(QStringLiteral("pg")));
    // Never the test command's own server: that one serves the other tests.
    env_.remove(QStringLiteral("VANTREL_PG_PORT"));
    env_.remove(QStringLiteral("VANTREL_TEST_PGDIR"));
    const QString out = run(QStringLiteral("start"));
    const int at = out.indexOf(QStringLiteral("VANTREL_TEST_PGPORT="));
    // The marker is 20 characters long, and the port runs from there to the next space:
    // "VANTREL_TEST_PGPORT=54321 X=1" gives 54321. Without the marker, port is left as it was.
    if (at >= 0) port = out.mid(at + 20).section(QLatin1Char(' '), 0, 0).toInt();
}

OwnServer::~OwnServer() {
    if (port) run(QStringLiteral("stop"));
}

bool OwnServer::restart() { return port && run(QStringLiteral("restart"), true) == QStringLiteral("ok"); }
// Restarts the server while an insert of `work` is in progress. The trigger makes each inserted
// row sleep 60 seconds, and a second thread restarts the server once it sees a session sleeping.
// `work` must insert into `table` and handle the database error itself: an exception leaving it
// before the join would end the program.
bool OwnServer::restartWhileHeld(platform::Connection& c, const QString& table, const std::function<void()>& work) {
    // OR REPLACE matters because only the trigger is dropped at the end; the function stays for
    // the next call.
    platform::execute(c, QStringLiteral("CREATE OR REPLACE FUNCTION vt_slow() RETURNS trigger AS $$ BEGIN "
                                        "PERFORM pg_sleep(60); RETURN NEW; END $$ LANGUAGE plpgsql"));
    platform::execute(c, QStringLiteral("CREATE TRIGGER vt_slow BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION vt_slow()").arg(table));
    bool restarted = false;
    std::thread stopper([&] {
        // The watcher needs a connection of its own, as `c` may be busy with the held insert.
        platform::Connection watch(QStringLiteral("vt_watch"));
        watch.setSettings(c.settings());
        watch.open();
        // At most 3000 polls 20 ms apart, about 60 seconds; after that the restart goes ahead even
        // if no sleeping session was seen.
        for (int i = 0; i < 3000; ++i) {
            if (platform::scalar(watch, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event = 'PgSleep'")).toInt() > 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        watch.close();
        restarted = restart();
    });
    work();
    // The join must come before `restarted` is read, since the other thread writes it.
    stopper.join();
    // The first statement after the restart opens the connection again.
    try {
        platform::scalar(c, QStringLiteral("SELECT 1"));
    } catch (const platform::DbError&) {
    }
    platform::execute(c, QStringLiteral("DROP TRIGGER vt_slow ON %1").arg(table));
    return restarted;
}

bool OwnServer::stop() { return port && run(QStringLiteral("halt"), true) == QStringLiteral("ok"); }
bool OwnServer::start() { return port && run(QStringLiteral("resume"), true) == QStringLiteral("ok"); }
bool OwnServer::holdStarting() { return port && run(QStringLiteral("starting"), true) == QStringLiteral("ok"); }

// Takes the login from the shared test settings and replaces only host and port, so the same user
// variables serve both servers.
platform::ConnectionSettings OwnServer::settings(const QString& database) const {
    platform::ConnectionSettings s = pgSettings(database);
    s.host = QStringLiteral("127.0.0.1");
    s.port = port;
    return s;
}

// The name goes into the SQL unquoted, where PostgreSQL folds it to lower case, but the connection
// uses it as given: pass a plain lower-case identifier.
void OwnServer::createDatabase(const QString& name) {
    platform::Connection c(QStringLiteral("vt-own-admin"));
    c.setSettings(settings(QStringLiteral("postgres")));
    c.open();
    platform::execute(c, QStringLiteral("CREATE DATABASE %1").arg(name));
    c.close();
    // An extension belongs to one database, so citext needs a second connection, made to the new
    // database.
    platform::Connection d(QStringLiteral("vt-own-db"));
    d.setSettings(settings(name));
    d.open();
    platform::execute(d, QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
    d.close();
}

// The database names are fixed, so this can run only once per server. Company and master go on the
// server, while staging is a file in `folder`, whose settings are returned.
platform::ConnectionSettings OwnServer::buildCompany(const QString& folder) {
    createDatabase(QStringLiteral("vt_company"));
    createDatabase(QStringLiteral("vt_master"));
    openAndBuild(AccLib::gConn, settings(QStringLiteral("vt_company")), schema::Db::Company);
    openAndBuild(AccLib::gMasterConn, settings(QStringLiteral("vt_master")), schema::Db::Master);
    platform::ConnectionSettings staging;
    staging.file = QDir(folder).filePath(QStringLiteral("tempTbl.mdb"));
    staging.createIfMissing = true;
    openAndBuild(AccLib::gTempConn, staging, schema::Db::Staging);
    return staging;
}

platform::ConnectionSettings OwnServer::buildProgramCompany(const QString& folder) {
    // The globals are set before the build, so they are already in place when the connections
    // open.
    AccLib::gProgramFolder = folder;
    AccLib::gSqlMode = QStringLiteral("YES");
    return buildCompany(folder);
}

void OwnServer::addPasswordRole(const QString& role, const QString& password) {
    platform::Connection c(QStringLiteral("vt-own-super"));
    platform::ConnectionSettings su = settings(QStringLiteral("postgres"));
    su.user = qEnvironmentVariable("VANTREL_TEST_PGSUPERUSER", "postgres");
    c.setSettings(su);
    c.open();
    // The password is hashed when the role is created, so this setting has to come first: the
    // scram-sha-256 rule below cannot be met with an MD5 hash.
    platform::execute(c, QStringLiteral("SET password_encryption = 'scram-sha-256'"));
    // Quotes in the password are doubled, so a'b is sent as 'a''b'. Passing both values to one
    // arg() call keeps a "%1" inside the password from being replaced.
    platform::execute(c, QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(role, QString(password).replace('\'', "''")));
    // The server reads its rules top down: this role's line goes first.
    QFile hba(QDir(dir_.path()).filePath(QStringLiteral("pg/data/pg_hba.conf")));
    hba.open(QIODevice::ReadOnly);
    const QByteArray rules = hba.readAll();
    hba.close();
    hba.open(QIODevice::WriteOnly | QIODevice::Truncate);
    hba.write(QStringLiteral("host all %1 127.0.0.1/32 scram-sha-256\n").arg(role).toUtf8() + rules);
    hba.close();
    // The running server keeps its old rules until it is told to reload them.
    platform::execute(c, QStringLiteral("SELECT pg_reload_conf()"));
    c.close();
}

// With `status` the result is "ok" or empty, judged by the exit code; otherwise it is whatever the
// script printed on standard output.
QString OwnServer::run(const QString& verb, bool status) {
    QProcess p;
    p.setProcessEnvironment(env_);
    p.start(QStringLiteral(VANTREL_PGCLUSTER), {verb});
    p.waitForFinished(120000);
    if (status) return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? QStringLiteral("ok") : QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace vt
