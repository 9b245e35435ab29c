#pragma once
// A record of the statements a connection runs, with their values, in order: the benchmarks run
// the same statements again through the engine's own interface to show the engine's own cost.
#include <QString>
#include <chrono>
#include <vector>

#include "platform/db.h"

namespace platform {

struct RecordedStatement {
    QString sql;
    Params params;
    // When its run began and ended (a benchmark's figures of how long a lock was held).
    std::chrono::steady_clock::time_point started{}, finished{};
};
// Every statement run on `c` from now on is appended to `into`; nullptr ends the record.
void recordStatements(Connection& c, std::vector<RecordedStatement>* into);

}  // namespace platform
