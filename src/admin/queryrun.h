#pragma once
// The query window's run: text typed by a super user goes to the company database as one
// command, on a connection of its own, after an audit row has recorded it.
#include <QString>

#include "platform/db.h"

namespace admin {

inline const QString kQueryCaption = QStringLiteral("Query Analyzer");

// The prepared list of column-type changes (25 lines, each ended by CR LF).
const QString& preparedAlterList();

enum class QueryOutcome {
    Executed,
    Empty,            // nothing typed: nothing runs
    NotAllowed,       // not a super user
    SeveralCommands,  // embedded engine: more than one statement in the text; nothing runs
};
// Runs `text` unchanged as one command on a new connection to `company` (closed after the run,
// so that a transaction the text leaves open never reaches the counter's saves); rows are
// dropped. An audit row naming the user, "Query Analyzer" and the statement is written first:
// text that could not be logged is not run. Throws DbError when the database rejects it.
QueryOutcome runQuery(const platform::ConnectionSettings& company, platform::Connection& master, const QString& text);

}  // namespace admin
