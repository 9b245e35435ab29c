#pragma once
// Database access over QtSql: connections, statements with bound values, transactions and the
// catalog. Everything engine-specific sits behind Dialect; statements are written once.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_value;
struct pg_result;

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

// The server connection dropped under a statement (the server restarted, the network cut). The
// statement failed and, inside a transaction, nothing of that transaction was written; the next
// statement outside it opens the connection anew. engineText() is kConnectionLostText.
class ConnectionLost : public DbError {
public:
    ConnectionLost(QString statement, const QString& driverText);
protected:
    ConnectionLost(const QString& what, QString statement, const QString& engineText);
};
extern const QString kConnectionLostText;

// A connection could not be opened because the server does not answer: it is stopped, starting
// up or shutting down, or the network does not reach it. The operator reads the program's words
// (engineText() is kServerNotReachedText); the server's text goes with what() to the log. A server
// that answers and refuses (a login, a database it has not) fails with its own words, a DbError.
class ServerNotReached : public ConnectionLost {
public:
    ServerNotReached(const QString& target, const QString& driverText);
};
extern const QString kServerNotReachedText;

class Connection;
class ListRows;
struct ConnectionSettings;
struct StatementCache;
using Params = std::vector<QVariant>;

// A piece of a WHERE clause with the values of its '?' placeholders, in order.
struct Condition {
    QString sql;
    Params params;
};

// The SQL pieces that differ between the engines.
// An update of many rows of one table, each with values of its own (see updateEachRow).
struct RowValue {
    enum class Type { Integer, Double, Text };
    QString name;  // ":name" in the statement
    Type type;     // as the server reads it
};
struct RowsUpdate {
    QString table;
    QString set, where;  // of one row: its values as ":name", the table's columns plainly
    std::vector<RowValue> values;
    std::size_t count = 0;
    std::function<void(std::size_t, Params&)> bind;  // appends row i's values in the order of `values`
};

class Dialect {
public:
    virtual ~Dialect() = default;
    virtual Engine engine() const = 0;
    virtual QString name() const = 0;
    // Column types. Text compares without regard to letter case in both engines: all letters on
    // the server (citext); on the embedded engine NOCASE sees A to Z only, so that statements
    // comparing names go through sameText, startsWithText and LIKE (replaced on each connection).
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
    // " LIMIT n" and friends (the single row of a look-up without formatting a number).
    virtual QString limit(int n) const { return n == 1 ? QStringLiteral(" LIMIT 1") : QStringLiteral(" LIMIT %1").arg(n); }
    // An exact decimal of the given "(precision,scale)", where the engine has one.
    virtual QString numericType(const QString& precisionScale) const = 0;
    // Column declarations, as the schema builder reads them. A column carries two historical
    // type texts, a desktop file's and a server's: an engine takes its type from the one nearer
    // to it, the other filling in where that one has none.
    virtual bool takesDesktopDeclaration() const = 0;
    // The statements that turn existing exact-decimal columns of a table into doubleType(),
    // keeping every value they hold (one statement for all of them, so the table is rewritten
    // once); none for columns that are of another type already.
    virtual QStringList realConversion(Connection& c, const QString& table, const QStringList& columns) const = 0;
    // Starts a write transaction that holds the engine's write lock where it has one.
    virtual QString beginWrite() const = 0;
    // Starts a transaction that only reads: one consistent view, no write lock.
    virtual QString beginRead() const = 0;
    // What a new database needs before its tables are created (extensions), run once.
    virtual void prepareDatabase(Connection& c) const = 0;
    // Refreshes the planner's statistics, bounded in cost at any size.
    virtual void gatherStatistics(Connection& c) const = 0;
    // Written after a table name in a statement that reads the whole table: the hint that a single
    // pass over the table beats walking an index, where the engine needs telling.
    virtual QString wholeTableScan() const = 0;
    // A text column as a key for grouping, joining and ordering whole tables: equal and in the
    // same order exactly where the column compares so, but cheap to compare. On the server the
    // case-blind column lowers both sides at every comparison; its lower-case text is lowered once
    // a row. Not for conditions an index of the column should answer.
    virtual QString wholeTableKey(const QString& column) const { return column; }
    // A one-letter text column (a line's kind) among `letters` (upper-case letters), letter case
    // ignored, as a value worked out for many rows (inside a sum, say). On the server the
    // case-blind column lowers both sides at every comparison, nine times a line for the stock
    // rule; its text against both cases of each letter gives the same answer for a fraction of
    // the cost. Not for conditions an index of the column should answer.
    virtual QString letterIn(const QString& column, const QString& letters) const;
    // A bound value compared with a text column in a range, in the column's own type, so that the
    // column's index answers the range.
    virtual QString textParameter() const = 0;
    // The calendar month (1 to 12), day of the month (1 to 31) and year of a stored date column,
    // as whole numbers; Null for Null.
    virtual QString monthOf(const QString& column) const = 0;
    virtual QString dayOf(const QString& column) const = 0;
    virtual QString yearOf(const QString& column) const = 0;
    // Whether a join may read a subquery once per row of the table before it (LEFT JOIN LATERAL).
    virtual bool lateralJoins() const = 0;
    // Whether a pass over a large share of a table (a year of lines) best finds what another
    // large table holds for each row by hashing that table whole first (the server: a hash of a
    // million rows costs it less than as many probes of an index) rather than by probing that
    // table's key once a row (the embedded engine, whose joins are loops over an index).
    virtual bool hashesWholeTables() const = 0;
    // Whether an open connection can be dropped from the other side (a server restarted, the
    // network cut); an embedded file opened stays open.
    virtual bool connectionCanDrop() const = 0;
    // Whether a statement may begin with a WITH that writes (a DELETE ... RETURNING whose rows
    // the statement goes on to insert elsewhere): two writes in one round trip.
    virtual bool writesInWith() const = 0;
    // Whether a long list's first page is best read by a statement of its own, limited to the
    // page, and the rest after that page's last key by another: the server plans a limited
    // statement for its first rows; the embedded engine walks the order's index and gives the
    // whole list from one statement as it goes.
    virtual bool firstPageApart() const = 0;
    // A column as an operand that the engine reads without the column's index, for a condition
    // that holds for most rows, so that the order's index is walked instead: the embedded
    // engine's planner takes an index for any plain condition (it reads the column through
    // COALESCE, compared in the plain binary order); the server weighs plain conditions by its
    // statistics (the column as it stands).
    virtual QString withoutIndex(const QString& column) const { return column; }
    // Whether a plain index on a text column answers "starts with" (so no separate prefix index).
    virtual bool columnIndexAnswersPrefix() const = 0;
    // Serialises writers of one numbering key until the transaction ends.
    virtual void lockKey(Connection& c, const QString& key) const = 0;
    // The keys locked in their order, in one round trip where the engine allows.
    virtual void lockKeys(Connection& c, const QStringList& keys) const {
        for (const QString& k : keys) lockKey(c, k);
    }
    // The same lock without waiting: false while another connection holds it. (Where the write
    // transaction itself is the lock, holding that transaction is holding every key.)
    virtual bool tryLockKey(Connection& c, const QString& key) const = 0;
    // Locks, until the transaction ends, the rows a query selects, so that a figure recomputed
    // from other rows is never written over by a writer that did not see this one's lines. The
    // embedded engine has one writer at a time and needs none: an empty suffix means no lock.
    virtual QString rowLockSuffix() const = 0;
    // Keeps every other writer and row locker off a whole table until the transaction ends (readers
    // go on): the statement, or none where the write transaction itself is the one write lock. For
    // a pass over every row, where locking each row would cost a write per row.
    virtual QString tableWriteLock(const QString& /*table*/) const { return {}; }
    // Run at the start of a transaction that makes one pass over whole tables of a company, for
    // that transaction only: on the server, room in memory for grouping and joining a million rows
    // without spilling them to disk, and no compiling of the statement (it takes longer than it
    // saves on a statement run once), planned for the values of each run. On the embedded engine, a page cache that holds the keys
    // such a pass probes for each of its rows (the lines' batches), instead of reading their
    // pages from the file again at every probe; it stays with the connection, which has no setting
    // for one transaction.
    virtual QStringList wholeTablePassSettings() const { return {}; }
    // The sum of a quantity or amount (values of at most four decimal places, as the money type
    // keeps them) over a group, of the rows `filter` (a condition; empty: every row) admits; Null
    // where it admits none. The server sums them as whole ten-thousandths, in integer arithmetic:
    // the same exact figure as the decimal sum at a fraction of its cost over a million groups
    // (a single value beyond 922,337,203,685 thousand stops the statement with an error rather
    // than giving a wrong figure).
    virtual QString moneySum(const QString& value, const QString& filter = {}) const {
        return QStringLiteral("SUM(%1)").arg(value) + (filter.isEmpty() ? QString() : QStringLiteral(" FILTER (WHERE %1)").arg(filter));
    }
    // Runs an update of many rows, each with values of its own: one kept statement a row where a
    // statement is cheap (the embedded engine), or a few hundred rows a statement joined to a
    // table of their values where each statement is a round trip (a server).
    virtual void updateEachRow(Connection& c, const RowsUpdate& u) const = 0;
    // Planner statistics on an expression of a table's columns, where the engine keeps such
    // statistics: the statement that makes the statistics `name`, or none where the engine keeps
    // none or already has them.
    virtual QString expressionStatistics(Connection& c, const QString& name, const QString& table,
                                         const QString& expression) const {
        (void)c, (void)name, (void)table, (void)expression;
        return {};
    }
    // The month of a text column in the program's short-date form ("dd/MM/yyyy", digits where
    // digits go) as year * 100 + month, Null for a text that is no such date (a day its month does
    // not have, year 0, too).
    QString shortDateMonth(const QString& column) const;
    // Catalog: the user tables and the columns of one table, as stored.
    virtual QStringList tables(Connection& c) const = 0;
    virtual QStringList columns(Connection& c, const QString& table) const = 0;
    virtual QStringList indexes(Connection& c, const QString& table) const = 0;
    // The statements that leave room on a table's pages for new versions of its rows, where the
    // engine writes an updated row beside the old one: an update of columns no index holds (a
    // batch's stock) then changes no index. None where the engine has no such room or the table
    // has it already.
    virtual QStringList roomForUpdates(Connection& c, const QString& table) const {
        (void)c, (void)table;
        return {};
    }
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
    // A trigram index cannot answer a text of one or two characters: the short index beside the
    // contains index (named shortContainsIndexName(name)) does, so that containsText answers
    // every length from an index. Built by these statements, in one transaction.
    virtual QStringList shortContainsIndexStatements(const QString& name, const QString& table,
                                                     const QString& column) const = 0;
    virtual bool hasShortContainsIndex(Connection& c, const QString& name, const QString& table) const = 0;
    // A statement whose one value counts the rows of `table` that the contains index offers for
    // the text, read from the index and stopping at `cap`: at least the rows containsText admits.
    virtual Condition containsCandidateCount(const QString& index, const QString& table, const QString& column,
                                             const QString& text, int cap) const = 0;
    // The same offer as rows: a SELECT of one column with a row for each row of `table` that the
    // contains index offers for the text (at most `cap` where the offer is an estimate), to stand
    // beside other SELECTs in a UNION ALL whose rows one statement counts.
    virtual Condition containsCandidates(const QString& index, const QString& table, const QString& column,
                                         const QString& text, int cap) const = 0;
    // (`where`, if given: a partial index of the rows it holds for.)
    virtual QStringList prefixIndexStatements(const QString& name, const QString& table, const QString& column,
                                              const QString& where = {}) const = 0;
    virtual Condition startsWithText(const QString& column, const QString& text) const = 0;
    // The same for a column of `table` (the statement's own table, named as it is stored), when
    // the statement lists the column's rows in its order: one ordered range of its index answers
    // a text in ASCII, however many of the server's spellings of it hold letters beyond ASCII
    // ("İ" is "i" to the server), so that the first rows come without reading every match.
    virtual Condition startsWithTextIn(const QString& table, const QString& column, const QString& text) const {
        (void)table;
        return startsWithText(column, text);
    }
    // column = value, without regard to letter case as the server compares names (lower() of
    // each side: "CAFÉ" is "café", "STRASSE" is not "straße"); an index of the column answers it.
    virtual Condition sameText(const QString& column, const QString& value) const = 0;
    // A unique key over a text column of names that people type refuses two names that are one
    // name to sameText. The server's citext index does so by itself. The embedded engine's NOCASE
    // index sees A to Z only; a letter key beside it refuses the rest: the folded form of every
    // stored name holding a character beyond ASCII, kept by triggers made of the engine's
    // built-in functions only (so that the standard shell and plain connections read and write
    // the file), which fold by a table of the letters stored in the file.
    // The statements (with their values) that make that letter table current; none when it is,
    // or when the engine needs none. The letter keys must be built anew after they run.
    virtual std::vector<Condition> letterTableStatements(Connection& c) const = 0;
    // Whether the letter key `name` (beside the unique index of that name) is in place; true
    // where the unique index is all it takes.
    virtual bool hasLetterKey(Connection& c, const QString& name) const = 0;
    // A query that answers a row when the names stored in table.column are not unique in that
    // sense, though they may be under NOCASE (then the letter key cannot be made).
    virtual QString letterKeyDuplicates(const QString& table, const QString& column) const = 0;
    // The statements that lay down the letter key `name` on table.column (whatever of it was
    // there before goes first), in one transaction; and those that take away what there is of it.
    virtual QStringList letterKeyStatements(const QString& name, const QString& table, const QString& column) const = 0;
    virtual QStringList dropLetterKeyStatements(const QString& name) const = 0;
    // A condition the planner should take as true for most rows, so that it walks the statement's
    // order instead of an index of the condition (a list's first page under a broad search).
    virtual QString frequent(const QString& condition) const { return condition; }
    // Quotes an identifier that is a reserved word in this engine.
    virtual QString ident(const QString& name) const;

    // What the domain would otherwise ask the engine for.
    // The text that names where a connection points, kept for display and reuse: the file's
    // "Data Source=" on the embedded engine, the server's host, port and database (and the user
    // of a password login) on a server. It never carries the password.
    virtual QString dataSource(const ConnectionSettings& s) const = 0;
    // Whether two settings of this engine reach one database: the same file (both there), or the
    // same server, port and database.
    virtual bool sameDatabase(const ConnectionSettings& a, const ConnectionSettings& b) const = 0;
    // A statement whose text depends on the dialect, made by `build` (given the dialect) once for
    // each engine and kept, so that a statement on a hot path is not assembled on every run.
    template <typename Build>
    const QString& keptStatement(Build build) const;

protected:
    // Whether a text column is "dd/dd/dddd", digits where the d stand (shortDateMonth's test).
    virtual QString shortDateShape(const QString& column) const = 0;
};

// The name of the short index that answers the contains index `name` for one or two characters.
QString shortContainsIndexName(const QString& name);

const Dialect& sqliteDialect();
const Dialect& postgresDialect();
const Dialect& dialectOf(Engine e);
// Each engine's dialect by its place (0 up to kEngineCount), and a dialect's place: for what is
// made once for each engine and kept in a small array (a staging's statements).
inline constexpr int kEngineCount = 2;
const Dialect& dialectAt(int place);
int placeOf(const Dialect& d);
// Whether two settings reach one database (of one engine, the engine's sameDatabase).
bool sameDatabase(const ConnectionSettings& a, const ConnectionSettings& b);

template <typename Build>
const QString& Dialect::keptStatement(Build build) const {
    static const QString embedded = build(sqliteDialect()), server = build(postgresDialect());
    return engine() == Engine::SQLite ? embedded : server;
}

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
    // Reads only: the embedded file is opened read-only, and every transaction on the server is
    // a read-only one (a write fails, whatever the login may do).
    bool readOnly = false;
};

// A named QtSql connection that can be closed and reopened with its own settings.
class Connection {
public:
    Connection();
    explicit Connection(QString name);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void setSettings(const ConnectionSettings& s);
    const ConnectionSettings& settings() const { return settings_; }
    bool configured() const { return configured_; }
    // Throws DbError; ConnectionLost inside a transaction scope, which a new session would not
    // be part of; ServerNotReached when the server does not answer.
    void open();
    // Closed inside a transaction scope, the rest of that scope fails (lostInTransaction).
    void close();
    bool isOpen() const;
    void ensureOpen() { if (!isOpen()) open(); }
    const Dialect& dialect() const;
    Engine engine() const { return settings_.engine; }
    QSqlDatabase db() const;
    const QString& name() const { return name_; }

    // Transaction depth, kept so that nested scopes become savepoints.
    int depth = 0;
    // The connection dropped inside the open transaction: every statement fails until the
    // outermost transaction scope has ended, and none opens a new session before then.
    bool lostInTransaction() const { return lost_; }

    // Statements on the server run on its client library's own interface; with this set they
    // run as QtSql's driver runs them instead (for comparing the two ways).
    void setDriverStatements(bool on);
    bool driverStatements() const { return driverStatements_; }

    // Prepared statements kept for reuse on this connection (internal to Query).
    StatementCache& statements();
    void forgetStatements();
    // Called by Query when a statement failed: true when the server connection is gone, in which
    // case the connection is closed (and reopened by the next statement outside a transaction).
    bool droppedAfterFailure(const QString& sqlState);
    void endTransactionScope();
    // Lets go of the driver's connection object before it is unregistered.
    void releaseHandle() { handle_.reset(); }
    // The connection is found closed inside a transaction scope: the scope is lost (throws
    // ConnectionLost for `statement`).
    [[noreturn]] void cutOff(const QString& statement);
private:
    QString name_;
    std::unique_ptr<QSqlDatabase> handle_;  // the registered connection, so that a statement need not look it up
    ConnectionSettings settings_;
    bool configured_ = false;
    bool lost_ = false;
    bool driverStatements_ = false;
    std::unique_ptr<StatementCache> cache_;
};

struct CachedStatement;

// One row of a result, read by position: its values in the select list's order, beside the
// result's columns (shared by every row of the result). QSqlRecord makes and copies a field for
// every value set or read; at a page or a hundred thousand rows that costs more than the row.
class ResultRow {
public:
    ResultRow() = default;
    ResultRow(std::shared_ptr<const QSqlRecord> columns, std::vector<QVariant> values)
        : columns_(std::move(columns)), values_(std::move(values)) {}
    int count() const { return int(values_.size()); }
    // The value of column i (an invalid variant past the last); by name as QSqlRecord finds it.
    const QVariant& value(int i) const { return i >= 0 && i < count() ? values_[size_t(i)] : none(); }
    const QVariant& value(const QString& column) const { return value(indexOf(column)); }
    bool isNull(int i) const { return i < 0 || i >= count() || values_[size_t(i)].isNull(); }
    int indexOf(const QString& column) const { return columns_ ? columns_->indexOf(column) : -1; }
    // The row as the record Query::record() gives.
    QSqlRecord record() const;
private:
    static const QVariant& none() {
        static const QVariant invalid;
        return invalid;
    }
    std::shared_ptr<const QSqlRecord> columns_;
    std::vector<QVariant> values_;
};

// The texts of one column read from many rows, equal texts sharing one copy: a long list shows
// the same code, name, colour or size on row after row, and a copy of its own per cell is one
// allocation more. Keeps the last `kept` distinct texts, compared byte for byte (no hashing: a
// hit must cost less than the copy it saves); a column whose texts keep differing (a batch
// number) soon stops being compared, and its texts are read as they come.
class TextPool {
public:
    // Nothing is allocated before the first text: a list keeps a pool for each of its columns.
    explicit TextPool(std::size_t kept = 8) : kept_(std::max<std::size_t>(kept, 1)) {}
    // The text of these UTF-8 bytes, shared with the earlier equal one.
    QString text(std::string_view utf8);
private:
    struct Kept {
        std::string bytes;
        QString text;
    };
    std::vector<Kept> texts_;
    std::size_t kept_, next_ = 0, last_ = 0;
    long long hits_ = 0, misses_ = 0;
    bool off_ = false;
};

// A statement with positional '?' parameters. Statements that read or write rows are prepared
// once per connection and reused while the connection stays open; text values lose any NUL
// character (neither engine may store one: PostgreSQL refuses it). On the embedded engine the
// kept statements run on the engine's own interface, and their values come back as QtSql gives
// them: integer as qlonglong, real as double, text as QString, blob as QByteArray, NULL as a
// null QString variant.
class Query {
public:
    Query(Connection& c, const QString& sql, Params params = {});
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    void exec();                      // throws DbError (ConnectionLost when the server went away)
    bool next();                      // throws DbError when the engine fails between rows
    QVariant value(int i) const;
    QVariant value(const QString& column) const;  // letter case ignored
    // value(i), a text equal to one read before through `pool` sharing its copy (the rows of a
    // list repeat their codes and names).
    QVariant value(int i, TextPool& pool) const;
    // Column i where it holds a text (Null: a null text), by position without a variant, as a
    // long list reads its cells; nullopt for any other value, which value(i) gives.
    std::optional<QString> text(int i) const;
    // The same, a text equal to one read before through `pool` sharing its copy.
    std::optional<QString> text(int i, TextPool& pool) const;
    // Column i where it holds a number or Null, by position without a variant: the integer or
    // the real as value(i) gives it (qlonglong, double), a Null as std::monostate; nullopt for any
    // other value (a text, a blob), which value(i) gives.
    using Number = std::variant<std::monostate, qlonglong, double>;
    std::optional<Number> number(int i) const;
    QSqlRecord record() const;
    // The result's columns (their names and types) without the current row's values, as the
    // statement keeps them: what a read that finds its columns by name looks them up in.
    const QSqlRecord& columns() const;
    // The number of columns of the result (0 before exec()).
    int columnCount() const;
    // The current row by position (Query::value of each column), without a record of its own.
    ResultRow row() const;
    int rowsAffected() const;
    QVariant lastInsertId() const;
    // Ends the read of the result now, so that no snapshot or lock outlives what was read; throws
    // a failure the server sent among the rows left unread. (A Query let go of without finish()
    // leaves such a failure to the next statement on its connection.)
    void finish();
private:
    friend class ListRows;
    enum class Position : unsigned char { None, BeforeFirst, OnRow, AfterLast };
    // Column i of the current row into `rows` as the engine holds it (ListRows::add).
    void addTo(ListRows& rows, int i) const;
    // The first `columns` columns of the current row into `rows` (Null past the result's).
    void addRowTo(ListRows& rows, int columns) const;
    void serverAddTo(ListRows& rows, int i) const;
    bool execNative();
    bool stepNative();
    void execServer();
    bool stepServer();
    void releaseServer();
    void failOnServer(pg_result* r, bool reused);
    const pg_result* serverRow() const;
    QVariant serverValue(int i) const;
    std::optional<QString> serverText(int i, TextPool* pool) const;
    std::optional<Number> serverNumber(int i) const;
    const QSqlRecord& serverShape() const;
    int serverRowsAffected() const;
    QVariant serverInsertId() const;
    std::optional<QString> textOf(int i, TextPool* pool) const;
    sqlite3_value* cell(int i) const;
    const QSqlRecord& shape() const;
    void release();
    Connection& c_;
    QString sql_;
    Params params_;
    // QtSql's statement, made only for a statement that runs through QtSql: an empty QSqlQuery
    // looks up the default connection and makes a result of its driver, which a kept statement
    // of the engine's own interface never uses.
    std::optional<QSqlQuery> own_;
    QSqlQuery* q_ = nullptr;  // own_ or a kept statement's, while one runs through QtSql
    std::shared_ptr<CachedStatement> cached_;
    // The embedded engine's own statement (cached_->native) is in use.
    bool native_ = false;
    // The statement runs on the server's client library (cached_->rows hold its rows).
    bool server_ = false;
    bool active_ = false;
    bool reading_ = false;  // stepped onto a row and not reset since
    Position at_ = Position::None;
    sqlite3* handle_ = nullptr;
    mutable const QSqlRecord* shape_ = nullptr;  // the result's columns, known once asked for
    mutable std::shared_ptr<const QSqlRecord> rowColumns_;  // the same, shared by the rows read
    QByteArray utf8_;  // the texts bound, in the engine's encoding
};

// Text as it may be stored: without NUL characters.
QString storableText(const QString& text);

// Runs a statement; returns the rows affected.
int execute(Connection& c, const QString& sql, Params params = {});
// First column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(Connection& c, const QString& sql, Params params = {});
// All rows, as records.
std::vector<QSqlRecord> select(Connection& c, const QString& sql, Params params = {});
// All rows, by position.
std::vector<ResultRow> selectValues(Connection& c, const QString& sql, Params params = {});
// The most values one statement of many rows binds: well below either engine's limit, and few
// enough that the server's description of a kept statement's parameters (four bytes each) comes
// back in one message that every version of its client library takes (some take no such message
// over 30,000 bytes, and count the connection lost).
constexpr std::size_t kMostValuesPerStatement = 7000;
// How many rows of `valuesPerRow` values each one statement takes: `most`, or fewer where their
// values would pass kMostValuesPerStatement (one at least).
std::size_t rowsPerStatement(std::size_t valuesPerRow, std::size_t most);
// Runs a statement over many rows of values a piece at a time, so that no statement binds more
// than kMostValuesPerStatement values: `statement` holds %1 where the rows go, `row` is one row's
// text ("(?, ?)"), and `bind(i, params)` appends row i's values; `piece` rows at most a statement.
void executeInPieces(Connection& c, const QString& statement, const QString& row, std::size_t count,
                     const std::function<void(std::size_t, Params&)>& bind, std::size_t piece = 400);

// Updates many rows of one table, each with values of its own, in as few round trips as the
// engine allows (Dialect::updateEachRow).
inline void updateEachRow(Connection& c, const RowsUpdate& u) { c.dialect().updateEachRow(c, u); }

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

// A write of work in progress (a counter's parked lines, never a document): on the embedded engine
// it commits without waiting for the disk (synchronous=NORMAL in WAL mode, which never corrupts the
// file; a power cut may lose the last such writes, and the next full commit makes every earlier one
// durable), and the connection is back at synchronous=FULL once the scope ends. Inside a transaction
// scope (a save's) it changes nothing: the save's commit stays full. Nothing changes on the server.
class InterimWrite {
public:
    explicit InterimWrite(Connection& c);
    ~InterimWrite();
    InterimWrite(const InterimWrite&) = delete;
    InterimWrite& operator=(const InterimWrite&) = delete;
private:
    Connection& c_;
    bool lowered_ = false;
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
