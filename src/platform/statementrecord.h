#pragma once
// A record of the statements a connection runs, with their values, in order: the benchmarks run
// the same statements again through the engine's own interface to show the engine's own cost.
#include <QString>
#include <vector>

#include "platform/db.h"

namespace platform {

struct RecordedStatement {
    QString sql;
    Params params;
};
// Every statement run on `c` from now on is appended to `into`; nullptr ends the record.
void recordStatements(Connection& c, std::vector<RecordedStatement>* into);

}  // namespace platform
