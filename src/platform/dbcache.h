#pragma once
// The statements a connection keeps prepared, on the embedded engine's own interface, on the
// server's client library, or as QtSql's statements. Internal to the platform's database files.
#include "platform/db.h"

#include <QHash>
#include <QSet>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

namespace platform {

struct CachedStatement;

// A statement's failure as the server sent it.
struct ServerFailure {
    QString statement, text, state;
};

// One opening of a server connection as the client library sees it: the statements prepared in
// it live and die with it.
struct ServerSession {
    pg_conn* conn = nullptr;  // QtSql's connection, driven directly; null once it closed
    // The statement whose rows are still arriving: any other statement on the connection first
    // takes the rest of them in (as QtSql's driver does), so that a loop may run statements
    // between the rows it reads.
    CachedStatement* pending = nullptr;
    // Prepared statements no longer kept, let go of on the server before the next statement.
    std::vector<QByteArray> stale;
    // The first failure among the rows of a statement read to their end after its caller let
    // go of them (the rest of a write that returns rows, a read left before its last row): the
    // next statement on the connection fails with it instead of running.
    std::optional<ServerFailure> failure;
};

// The rows of a server statement: each row arrives as a result of its own, as they come.
struct ServerRows {
    pg_result* columns = nullptr;  // the first result: the names and types of the columns
    pg_result* current = nullptr;  // the row being read (columns, when on the first)
    std::deque<pg_result*> taken;  // rows taken in while another statement needed the connection
    pg_result* failure = nullptr;  // a failure the server sent after the rows taken in
    bool arriving = false;         // more rows may still come on the connection
    QByteArray affected;           // the rows a write changed, as the server counted them
    unsigned int oid = 0;          // the row a write inserted, where the table has row ids
    ServerRows() = default;
    ServerRows(const ServerRows&) = delete;
    ServerRows& operator=(const ServerRows&) = delete;
    ~ServerRows() { clear(); }
    void clear();
};

struct CachedStatement {
    QSqlQuery q;
    // On the embedded engine, the statement on the engine's own interface (q stays unused).
    sqlite3_stmt* native = nullptr;
    bool busy = false;
    // The native statement's result columns, and their names as the engine gave them.
    std::optional<QSqlRecord> shape;
    std::vector<QByteArray> shapeNames;
    // On the server, the statement prepared on the client library's own interface: its name
    // there (empty: sent whole with its values each time), the text the server was given, and
    // the types the server took its parameters for.
    std::shared_ptr<ServerSession> session;
    QByteArray serverName;
    QByteArray serverText;
    std::vector<unsigned int> parameterTypes;
    // Its runs so far, and the run after which it is prepared anew (see Query::execServer).
    unsigned long runs = 0, prepareAgainAfter = 0;
    ServerRows rows;
    void finalizeNative();
    CachedStatement() = default;
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;
    ~CachedStatement();
};

struct StatementCache {
    QHash<QString, std::shared_ptr<CachedStatement>> byText;
    QSet<QString> unkept;  // statements run as they come
    // The embedded engine's transaction statements, on its own interface (see Query::exec).
    QHash<QString, sqlite3_stmt*> control;
    // Every statement prepared on the embedded engine's own interface, kept or not: all are
    // finalized before the connection closes (the engine refuses to close under a live one).
    std::vector<std::weak_ptr<CachedStatement>> natives;
    sqlite3* handle = nullptr;  // the embedded engine's connection, looked up once per opening
    std::shared_ptr<ServerSession> server;  // the server connection's, once per opening
    // Statements prepared on the server so far by this connection: each is named after its
    // number, never twice, whatever its session.
    unsigned long long serverNamed = 0;
    void finalizeControl();
    void finalizeNatives();
    void registerNative(const std::shared_ptr<CachedStatement>& s) {
        if (natives.size() >= 1024)
            std::erase_if(natives, [](const std::weak_ptr<CachedStatement>& w) { return w.expired(); });
        natives.push_back(s);
    }
    // The server session ends (the connection closes or is let go): a statement still holding
    // rows reads no further one from it.
    void endServerSession();
    ~StatementCache() {
        byText.clear();
        finalizeNatives();
        finalizeControl();
        endServerSession();
    }
};

constexpr int kMaxKeptStatements = 256;

// Statements that read or write rows are kept prepared, and on the embedded engine (which can
// prepare them) the transaction statements too; anything else (settings, definitions) runs as
// it comes.
bool reusable(const QString& sql, Engine engine);
// A definition changes what the kept statements of the connection would return.
bool changesDefinitions(const QString& sql);
// Whether QtSql binds the value as NULL: a null QString or QByteArray, an invalid date or time.
bool boundAsNull(const QVariant& v);
// BEGIN, ROLLBACK, SAVEPOINT and RELEASE (and COMMIT where `withCommit`).
bool controlStatement(const QString& sql, bool withCommit);
// The server connection of `c` (opened), free for a statement of its own: the rows of a statement
// still arriving taken in. Null when `c` is not on a server.
pg_conn* settledServerConnection(Connection& c);
// Throws the failure kept for the connection's next statement (see ServerSession::failure).
void raiseKeptFailure(Connection& c);
[[noreturn]] void throwStatementError(const Connection& c, const QString& sql, const QString& err);
// A failed statement with the server's SQLSTATE: ConnectionLost where the connection went with
// it, Conflict where the server undid the transaction for another session's, else the statement's
// error.
[[noreturn]] void throwFailure(Connection& c, const QString& sql, const QString& err, const QString& sqlState);

}  // namespace platform
