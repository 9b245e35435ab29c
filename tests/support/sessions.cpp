#include "sessions.h"

#include <QElapsedTimer>
#include <QThread>

namespace vt {

int sessionOf(platform::Connection& c) { return platform::scalar(c, QStringLiteral("SELECT pg_backend_pid()")).toInt(); }

RowLockHolder::RowLockHolder(const platform::ConnectionSettings& like, const QString& lockQuery,
                             const platform::Params& params) {
    c_.setSettings(like);
    c_.open();
    tx_.emplace(c_);
    platform::select(c_, lockQuery, params);
}

RowLockHolder::~RowLockHolder() {
    tx_.reset();
    c_.close();
}

std::future<bool> terminateWhenWaiting(const platform::ConnectionSettings& like, int pid) {
    return std::async(std::launch::async, [like, pid] {
        platform::ConnectionSettings s = like;
        s.user = qEnvironmentVariable("VANTREL_TEST_PGSUPERUSER", "postgres");
        s.password.clear();
        platform::Connection super;
        super.setSettings(s);
        super.open();
        QElapsedTimer waited;
        waited.start();
        bool waiting = false;
        while (!waiting && waited.elapsed() < 30000) {
            waiting = platform::scalar(super, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ? AND wait_event_type = 'Lock'"),
                                       {pid})
                          .toInt() > 0;
            if (!waiting) QThread::msleep(10);
        }
        const bool ended = waiting && platform::scalar(super, QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}).toBool();
        super.close();
        return ended;
    });
}

}  // namespace vt
