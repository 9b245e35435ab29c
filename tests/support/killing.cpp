/*
 * Supports tests that kill a counter process in the middle of its work and then look at what it
 * left behind. A test kills the counter, lets the sessions it had on the server run out, and only
 * then checks the indexes. The last two steps work on the company connection in gConn, so that
 * must be open on the database the counter used.
 */
#include "killing.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <csignal>
#include <sys/types.h>

#include "core/globals.h"
#include "platform/db.h"

namespace vt {

bool killWhileAtWork(QProcess& counter, QRandomGenerator& rnd, int minMs, int maxMs, int startMs) {
    QElapsedTimer waited;
    waited.start();
    bool reported = false;
    while (!reported && counter.state() == QProcess::Running && waited.elapsed() < startMs) {
        // Waiting in slices of 100 ms lets the loop notice an ended process or a spent startMs;
        // only a complete line counts as a report.
        counter.waitForReadyRead(100);
        reported = counter.canReadLine();
    }
    if (!reported || counter.state() != QProcess::Running) return false;
    QThread::msleep(rnd.bounded(minMs, maxMs));
    ::kill(pid_t(counter.processId()), SIGKILL);
    return counter.waitForFinished(30000);
}

void waitUntilServerQuiet() {
    if (!AccLib::gConn.isOpen() || AccLib::gConn.engine() != platform::Engine::PostgreSQL) return;
    QElapsedTimer quiet;
    quiet.start();
    // This query's own session is active while it counts, so without the pid test the count would
    // never reach 0. A session idle inside an open transaction still counts as at work. After 30
    // seconds the wait ends regardless.
    while (quiet.elapsed() < 30000 &&
           platform::scalar(AccLib::gConn, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                                          "AND pid <> pg_backend_pid() AND state <> 'idle'"))
                   .toInt() > 0)
        QThread::msleep(20);
}


void expectIndexesWhole(const QStringList& tables) {
    if (AccLib::gConn.engine() == platform::Engine::SQLite) {
        EXPECT_EQ(platform::scalar(AccLib::gConn, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        return;
    }
    platform::ConnectionSettings s = AccLib::gConn.settings();
    s.user = qEnvironmentVariable("VANTREL_TEST_PGSUPERUSER", "postgres");
    platform::Connection super;
    super.setSettings(s);
    super.open();
    platform::execute(super, QStringLiteral("CREATE EXTENSION IF NOT EXISTS amcheck"));
    QStringList marks;
    platform::Params names;
    // One placeholder per name: two tables give "?, ?", with the names bound in the same order.
    for (const QString& t : tables) {
        marks << QStringLiteral("?");
        names.push_back(t);
    }
    const auto checked = platform::select(
        super,
        QStringLiteral("SELECT bt_index_check(i.indexrelid) FROM pg_index i JOIN pg_class t ON t.oid = i.indrelid "
                       "JOIN pg_am a ON a.oid = (SELECT relam FROM pg_class WHERE oid = i.indexrelid) "
                       "WHERE a.amname = 'btree' AND lower(t.relname) IN (%1)")
            .arg(marks.join(QStringLiteral(", "))),
        names);
    EXPECT_FALSE(checked.empty());
}

}  // namespace vt
