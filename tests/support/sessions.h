#pragma once
// Server sessions beside the program's own, for the tests of a session ended under a statement:
// one that holds rows' locks, and the cluster's superuser ending another session once it waits.
#include <future>
#include <optional>

#include "platform/db.h"

namespace vt {

// The server session (backend process id) of an open connection.
int sessionOf(platform::Connection& c);

// A second session on the database of `like` that locks the rows `lockQuery` selects (a
// SELECT … FOR UPDATE of its values) and holds them until it is destroyed (rolled back).
class RowLockHolder {
public:
    RowLockHolder(const platform::ConnectionSettings& like, const QString& lockQuery, const platform::Params& params);
    ~RowLockHolder();
    RowLockHolder(const RowLockHolder&) = delete;
    RowLockHolder& operator=(const RowLockHolder&) = delete;

private:
    platform::Connection c_;
    std::optional<platform::Transaction> tx_;
};

// On a thread of its own: waits (up to 30 s) until session `pid` waits for a lock, then ends it
// from a session of the cluster's superuser (VANTREL_TEST_PGSUPERUSER). True when it waited and
// was ended.
std::future<bool> terminateWhenWaiting(const platform::ConnectionSettings& like, int pid);

}  // namespace vt
