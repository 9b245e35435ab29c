/*
 * Ends PostgreSQL sessions from separate superuser connections, so that a connection under test
 * loses its server side. endSession() does so in the calling thread, while SessionEnder uses a
 * thread of its own that first creates a lock conflict. Two promises link that thread to the test:
 * `held` lets the constructor return, and `ended` carries the result.
 */
#include "sessions.h"

#include <QElapsedTimer>
#include <QThread>
#include <optional>

namespace vt {

int sessionOf(platform::Connection& c) { return platform::scalar(c, QStringLiteral("SELECT pg_backend_pid()")).toInt(); }

void endSession(platform::Connection& c) {
    const int pid = sessionOf(c);
    platform::ConnectionSettings s = c.settings();
    s.user = qEnvironmentVariable("VANTREL_TEST_PGSUPERUSER", "postgres");
    s.password.clear();
    platform::Connection super;
    super.setSettings(s);
    super.open();
    platform::scalar(super, QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
    // pg_terminate_backend() only signals the backend, so its row in pg_stat_activity is watched
    // until it goes, for 10 s at most.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000 &&
           platform::scalar(super, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid}).toInt() > 0)
        QThread::msleep(10);
    super.close();
}

SessionEnder::SessionEnder(const platform::ConnectionSettings& like, const QString& lockQuery, const platform::Params& params,
                           int pid) {
    std::promise<bool> ended;
    ended_ = ended.get_future();
    std::promise<void> held;
    std::future<void> locked = held.get_future();
    thread_ = std::thread([like, lockQuery, params, pid, ended = std::move(ended), held = std::move(held)]() mutable {
        bool done = false;
        try {
            platform::Connection holder;
            holder.setSettings(like);
            holder.open();
            // Row locks last as long as their transaction; the optional lets it end before its
            // connection is closed.
            std::optional<platform::Transaction> tx(std::in_place, holder);
            platform::select(holder, lockQuery, params);
            held.set_value();
            platform::ConnectionSettings s = like;
            s.user = qEnvironmentVariable("VANTREL_TEST_PGSUPERUSER", "postgres");
            s.password.clear();
            platform::Connection super;
            super.setSettings(s);
            super.open();
            QElapsedTimer waited;
            waited.start();
            bool waiting = false;
            // The wait may be for any heavyweight lock, not just one on the rows held here.
            while (!waiting && waited.elapsed() < 30000) {
                waiting = platform::scalar(super, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ? "
                                                                 "AND wait_event_type = 'Lock'"),
                                           {pid})
                              .toInt() > 0;
                if (!waiting) QThread::msleep(10);
            }
            // When the 30 s run out nothing is ended, and the result is false.
            done = waiting && platform::scalar(super, QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}).toBool();
            super.close();
            tx.reset();
            holder.close();
        } catch (const std::exception&) {
            // After a failure before the locks were taken, the constructor would wait for ever
            // without this. If `held` was already set, set_value() throws, which is ignored.
            try {
                held.set_value();
            } catch (const std::future_error&) {
            }
        }
        ended.set_value(done);
    });
    locked.wait();
}

SessionEnder::~SessionEnder() {
    // Destroying a std::thread that is still joinable terminates the process.
    if (thread_.joinable()) thread_.join();
}

bool SessionEnder::ended() {
    if (thread_.joinable()) thread_.join();
    // get() empties the future, so the result is given once and a later call answers false.
    return ended_.valid() && ended_.get();
}

}  // namespace vt
