#pragma once
// A PostgreSQL server of a test's own (tests/pgcluster.sh in a folder of its own, on a port of its
// own), so that stopping or restarting it drops no other test's connections.
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "platform/db.h"

namespace vt {

class OwnServer {
public:
    OwnServer();
    ~OwnServer();
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;
    // Restarts the server: every client's connection drops. False when it did not come back.
    bool restart();
    // Runs `work` while its first insert into `table` (of the database `c` is on) is held up by a
    // trigger, and restarts the server once it is held, however long the work took to get there;
    // then `c` is opened again and the trigger dropped. False when the server did not restart.
    bool restartWhileHeld(platform::Connection& c, const QString& table, const std::function<void()>& work);
    // Stops the server (every connection drops) and starts it again later: started, it either
    // serves again, or stays in its start-up, refusing every connection as a server starting up
    // does, until it is stopped. False when the server did not do so.
    bool stop();
    bool start();
    bool holdStarting();
    // Settings of a database on this server (the test user, 127.0.0.1).
    platform::ConnectionSettings settings(const QString& database) const;
    // Creates an empty database on this server.
    void createDatabase(const QString& name);
    // A company of the program on this server: the databases "vt_company" and "vt_master" made
    // and built, opened on gConn and gMasterConn, and a staging file in `folder` ("tempTbl.mdb")
    // on gTempConn. Answers the staging file's settings.
    platform::ConnectionSettings buildCompany(const QString& folder);
    // The same, with the program's folder `folder` and its server mode set, as a counter of a
    // server company runs.
    platform::ConnectionSettings buildProgramCompany(const QString& folder);
    // A login role that must give its password over TCP (scram), while every other role keeps
    // logging in without one.
    void addPasswordRole(const QString& role, const QString& password);
    int port = 0;

private:
    QString run(const QString& verb, bool status = false);
    QTemporaryDir dir_;
    QProcessEnvironment env_;
};

}  // namespace vt
