#pragma once
// Server sessions beside the program's own, for the tests of a session ended under a statement:
// a second session holding rows' locks, and the cluster's superuser ending the program's session
// once it waits for them.
#include <future>
#include <thread>

#include "platform/db.h"

namespace vt {

// The server session (backend process id) of an open connection.
int sessionOf(platform::Connection& c);

// Ends the server session of the open connection `c` from a session of the cluster's superuser,
// as a server restarting does, while `c` stands idle; returns once the session is gone. `c`
// still counts itself open: its next statement finds the session gone.
void endSession(platform::Connection& c);

// On a thread of its own, on the database of `like`: a second session locks the rows `lockQuery`
// selects (a SELECT … FOR UPDATE of its values); once session `pid` waits for a lock, a session
// of the cluster's superuser (VANTREL_TEST_PGSUPERUSER) ends it, and the second session lets go
// of its rows. The constructor returns once the rows are locked.
class SessionEnder {
public:
    SessionEnder(const platform::ConnectionSettings& like, const QString& lockQuery, const platform::Params& params, int pid);
    ~SessionEnder();
    SessionEnder(const SessionEnder&) = delete;
    SessionEnder& operator=(const SessionEnder&) = delete;
    // Waits for the thread: true when session `pid` waited (within 30 s) and was ended.
    bool ended();

private:
    std::future<bool> ended_;
    std::thread thread_;
};

}  // namespace vt
