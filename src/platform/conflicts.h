#pragma once
// Work the server undid because another session's crossed it, and running such work again.
#include <QString>
#include <functional>

#include "platform/db.h"

namespace platform {

// The server undid the transaction because another session's work crossed it: it broke a
// deadlock by ending this side (SQLSTATE 40P01), or could not keep the two apart (40001). Nothing
// of the transaction was written, and the same work run again from its start goes through
// (retryConflicts). engineText() is kConflictText; the server's words go with what() to the log.
class Conflict : public DbError {
public:
    Conflict(QString statement, const QString& serverText);
};
extern const QString kConflictText;

// Runs `work`, which holds one whole transaction of `c` (none is open on `c` when it starts), and
// runs it again from its start while the server undoes it as a Conflict: a few times, after a
// short pause that grows each time; the last Conflict is thrown on. Inside a caller's transaction
// nothing can be run again: `work` runs once.
void retryConflicts(Connection& c, const std::function<void()>& work);

}  // namespace platform
