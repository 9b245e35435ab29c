#pragma once
// Checks of an embedded database file before and after a connection opens it. Damage is found
// by reading only, so that a damaged file stays byte for byte as it was, for its backup.
#include <QString>

namespace platform {

class Connection;

// What is wrong, for the operator: `what` names the file and what was found, `fix` says what
// to do. Both empty when nothing is wrong.
struct DbProblem {
    QString what;
    QString fix;
    bool ok() const { return what.isEmpty(); }
};

// An embedded database file that holds nothing: zero bytes, with no write-ahead journal beside
// it that could hold its pages. A missing file is not empty.
bool databaseFileIsEmpty(const QString& path);

// Reads the embedded database file at `path` without writing to it: its header, its length
// against the pages its header declares, and, where opening it could write to it, its table
// list (else checkOpenedConnection reads that after the open). An empty file is a problem here
// (callers that lay empty files down anew ask databaseFileIsEmpty first); a missing one is not.
DbProblem checkDatabaseFile(const QString& path);

// After open: the connection reads, and the settings that make saves safe took (the
// write-ahead journal and full synchronisation of an embedded file).
DbProblem checkOpenedConnection(Connection& c);

}  // namespace platform
