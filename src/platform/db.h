#pragma once
// Database access over QtSql: connections, statements with bound values, transactions and the
// catalog. Everything engine-specific sits behind Dialect; statements are written once.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

namespace platform {

enum class Engine { SQLite, PostgreSQL };

// Raised for every failed open or statement; what() names the statement and the engine's text.
class DbError : public std::runtime_error {
public:
    DbError(const QString& what, QString statement, QString engineText);
    const QString& statement() const { return statement_; }
    const QString& engineText() const { return engineText_; }
private:
    QString statement_;
    QString engineText_;
};

class Connection;
using Params = std::vector<QVariant>;

// A piece of a WHERE clause with the values of its '?' placeholders, in order.
struct Condition {
    QString sql;
    Params params;
};

// The SQL pieces that differ between the engines.
class Dialect {
public:
    virtual ~Dialect() = default;
    virtual Engine engine() const = 0;
    virtual QString name() const = 0;
    // Column types. Text compares without regard to letter case in both engines.
    virtual QString textType(int width) const = 0;
    virtual QString memoType() const = 0;
    virtual QString intType() const = 0;
    virtual QString bigIntType() const = 0;
    virtual QString doubleType() const = 0;
    virtual QString moneyType() const = 0;
    virtual QString dateType() const = 0;
    virtual QString dateTimeType() const = 0;
    // A time of day: the engine's time type, or ISO text "HH:MM:SS" where it has none.
    virtual QString timeOfDayType() const = 0;
    // The statements that turn an existing column into timeOfDayType(), keeping the times it
    // holds (a value that is no time becomes Null); none when it is one already.
    virtual QStringList timeOfDayConversion(Connection& c, const QString& table, const QString& column) const = 0;
    virtual QString blobType() const = 0;
    virtual QString identityType() const = 0;  // whole column definition after the name
    virtual bool canAddIdentityColumn() const = 0;
    // " LIMIT n" and friends.
    virtual QString limit(int n) const { return QStringLiteral(" LIMIT %1").arg(n); }
    // Starts a write transaction that holds the engine's write lock where it has one.
    virtual QString beginWrite() const = 0;
    // Serialises writers of one numbering key until the transaction ends.
    virtual void lockKey(Connection& c, const QString& key) const = 0;
    // The same lock without waiting: false while another connection holds it. (Where the write
    // transaction itself is the lock, holding that transaction is holding every key.)
    virtual bool tryLockKey(Connection& c, const QString& key) const = 0;
    // Catalog: the user tables and the columns of one table, as stored.
    virtual QStringList tables(Connection& c) const = 0;
    virtual QStringList columns(Connection& c, const QString& table) const = 0;
    virtual QStringList indexes(Connection& c, const QString& table) const = 0;
    // Text concatenation and case-insensitive LIKE with '\' as the escape character.
    virtual QString concat(const QStringList& parts) const = 0;
    virtual QString likeEscaped(const QString& column) const = 0;
    // Text search that an index answers, without regard to letter case; typed wildcards match
    // literally. "Contains" is column LIKE '%text%', "starts with" is column LIKE 'text%'.
    // The statements build the index `name` on table.column and run in one transaction.
    virtual QStringList containsIndexStatements(const QString& name, const QString& table,
                                                const QString& column) const = 0;
    virtual bool hasContainsIndex(Connection& c, const QString& name, const QString& table) const = 0;
    virtual Condition containsText(const QString& index, const QString& column, const QString& text) const = 0;
    virtual QStringList prefixIndexStatements(const QString& name, const QString& table,
                                              const QString& column) const = 0;
    virtual Condition startsWithText(const QString& column, const QString& text) const = 0;
    // A condition the planner should take as true for most rows, so that it walks the statement's
    // order instead of an index of the condition (a list's first page under a broad search).
    virtual QString frequent(const QString& condition) const { return condition; }
    // Quotes an identifier that is a reserved word in this engine.
    virtual QString ident(const QString& name) const;
};

const Dialect& sqliteDialect();
const Dialect& postgresDialect();

// Where a connection points.
struct ConnectionSettings {
    Engine engine = Engine::SQLite;
    QString file;          // SQLite: path of the database file
    QString host;          // PostgreSQL
    int port = 5432;
    QString database;
    QString user;
    QString password;      // empty with osLogin: peer or trust authentication as the OS user
    bool osLogin = false;
    bool createIfMissing = false;  // SQLite only
};

// A named QtSql connection that can be closed and reopened with its own settings.
class Connection {
public:
    Connection() = default;
    explicit Connection(QString name);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void setSettings(const ConnectionSettings& s);
    const ConnectionSettings& settings() const { return settings_; }
    bool configured() const { return configured_; }
    void open();             // throws DbError
    void close();
    bool isOpen() const;
    void ensureOpen() { if (!isOpen()) open(); }
    const Dialect& dialect() const;
    Engine engine() const { return settings_.engine; }
    QSqlDatabase db() const;
    const QString& name() const { return name_; }

    // Transaction depth, kept so that nested scopes become savepoints.
    int depth = 0;
private:
    QString name_;
    ConnectionSettings settings_;
    bool configured_ = false;
};

// A statement with positional '?' parameters.
class Query {
public:
    Query(Connection& c, const QString& sql, const Params& params = {});
    void exec();                      // throws DbError
    bool next() { return q_.next(); }
    QVariant value(int i) const { return q_.value(i); }
    QVariant value(const QString& column) const;
    QSqlRecord record() const { return q_.record(); }
    int rowsAffected() const { return q_.numRowsAffected(); }
    QVariant lastInsertId() const { return q_.lastInsertId(); }
    QSqlQuery& raw() { return q_; }
private:
    Connection& c_;
    QString sql_;
    Params params_;
    QSqlQuery q_;
};

// Runs a statement; returns the rows affected.
int execute(Connection& c, const QString& sql, const Params& params = {});
// First column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(Connection& c, const QString& sql, const Params& params = {});
// All rows, as records.
std::vector<QSqlRecord> select(Connection& c, const QString& sql, const Params& params = {});

// Owns one transaction: rolls back unless commit() ran. Nested scopes use savepoints.
class Transaction {
public:
    enum class Mode { Write, Read };
    explicit Transaction(Connection& c, Mode mode = Mode::Write);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    Connection& connection() { return c_; }
private:
    Connection& c_;
    int level_;
    bool done_ = false;
};

// Catalog look-ups, comparing names without regard to letter case.
bool tableExists(Connection& c, const QString& table);
bool columnExists(Connection& c, const QString& table, const QString& column);

// Closes and unregisters every connection; called once before the program (or a test program)
// exits, so that no connection outlives the SQL driver's own globals.
void shutdownDatabases();

// Escapes LIKE wildcards so that typed text matches literally (escape character '\').
QString likeLiteral(const QString& text);

}  // namespace platform
