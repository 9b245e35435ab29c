#include "platform/db.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QUuid>

namespace platform {

DbError::DbError(const QString& what, QString statement, QString engineText)
    : std::runtime_error(what.toStdString()),
      statement_(std::move(statement)),
      engineText_(std::move(engineText)) {}

QString Dialect::ident(const QString& name) const { return name; }

namespace {

QString containsPattern(const QString& text) { return QLatin1Char('%') + likeLiteral(text) + QLatin1Char('%'); }

QStringList column0(Connection& c, const QString& sql, const Params& p = {}) {
    QStringList out;
    Query q(c, sql, p);
    q.exec();
    while (q.next()) out << q.value(0).toString();
    return out;
}

class SqliteDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::SQLite; }
    QString name() const override { return QStringLiteral("SQLite"); }
    QString textType(int width) const override {
        return width > 0 ? QStringLiteral("VARCHAR(%1) COLLATE NOCASE").arg(width)
                         : QStringLiteral("TEXT COLLATE NOCASE");
    }
    QString memoType() const override { return QStringLiteral("TEXT COLLATE NOCASE"); }
    QString intType() const override { return QStringLiteral("INTEGER"); }
    QString bigIntType() const override { return QStringLiteral("INTEGER"); }
    QString doubleType() const override { return QStringLiteral("REAL"); }
    QString moneyType() const override { return QStringLiteral("REAL"); }
    // ISO-8601 text; the declared names keep the meaning visible in the catalog.
    QString dateType() const override { return QStringLiteral("DATE"); }
    QString dateTimeType() const override { return QStringLiteral("DATETIME"); }
    QString timeOfDayType() const override { return QStringLiteral("TEXT"); }
    // Columns hold any value: the times written as text stay as they are.
    QStringList timeOfDayConversion(Connection&, const QString&, const QString&) const override { return {}; }
    QString blobType() const override { return QStringLiteral("BLOB"); }
    QString identityType() const override { return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"); }
    bool canAddIdentityColumn() const override { return false; }
    QString beginWrite() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    void lockKey(Connection&, const QString&) const override {}  // BEGIN IMMEDIATE holds the file's write lock
    bool tryLockKey(Connection&, const QString&) const override { return true; }
    QStringList tables(Connection& c) const override {
        // The text indexes' virtual tables and their shadow tables are index structures.
        return column0(c, QStringLiteral(
            "SELECT name FROM sqlite_master t WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
            "AND NOT EXISTS (SELECT 1 FROM sqlite_master v WHERE v.type='table' AND v.sql LIKE 'CREATE VIRTUAL TABLE%' "
            "AND (t.name = v.name OR t.name LIKE v.name || '\\_%' ESCAPE '\\')) ORDER BY name"));
    }
    QStringList columns(Connection& c, const QString& table) const override {
        return column0(c, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
    }
    // A contains index is an external-content FTS5 table of trigrams kept by triggers; the table's
    // rowid ties it to the rows. A search re-checks with LIKE, so the result is exactly LIKE's.
    QStringList containsIndexStatements(const QString& name, const QString& table, const QString& column) const override {
        return {
            QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%3, content='%2', content_rowid='rowid', tokenize='trigram')")
                .arg(name, table, column),
            QStringLiteral("CREATE TRIGGER %1_AI AFTER INSERT ON %2 BEGIN "
                           "INSERT INTO %1 (rowid, %3) VALUES (new.rowid, new.%3); END").arg(name, table, column),
            QStringLiteral("CREATE TRIGGER %1_AD AFTER DELETE ON %2 BEGIN "
                           "INSERT INTO %1 (%1, rowid, %3) VALUES ('delete', old.rowid, old.%3); END").arg(name, table, column),
            QStringLiteral("CREATE TRIGGER %1_AU AFTER UPDATE OF %3 ON %2 BEGIN "
                           "INSERT INTO %1 (%1, rowid, %3) VALUES ('delete', old.rowid, old.%3); "
                           "INSERT INTO %1 (rowid, %3) VALUES (new.rowid, new.%3); END").arg(name, table, column),
            QStringLiteral("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(name),
        };
    }
    bool hasContainsIndex(Connection& c, const QString& name, const QString&) const override {
        return !column0(c, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"), {name}).isEmpty();
    }
    Condition containsText(const QString& index, const QString& column, const QString& text) const override {
        const Condition like{column + QStringLiteral(" LIKE ? ESCAPE '\\'"), {containsPattern(text)}};
        if (text.toUcs4().size() < 3) return like;  // shorter than a trigram: the index cannot answer
        QString phrase = text;
        phrase.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return {QStringLiteral("(rowid IN (SELECT rowid FROM %1 WHERE %1 MATCH ?) AND %2)").arg(index, like.sql),
                {QLatin1Char('"') + phrase + QLatin1Char('"'), like.params.front()}};
    }
    QStringList prefixIndexStatements(const QString& name, const QString& table, const QString& column) const override {
        return {QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(name, table, column)};  // the column's NOCASE order
    }
    Condition startsWithText(const QString& column, const QString& text) const override {
        return {column + QStringLiteral(" LIKE ? ESCAPE '\\'"), {likeLiteral(text) + QLatin1Char('%')}};
    }
    QStringList indexes(Connection& c, const QString& table) const override {
        return column0(c, QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=? COLLATE NOCASE"), {table});
    }
    QString concat(const QStringList& parts) const override { return parts.join(QStringLiteral(" || ")); }
    QString likeEscaped(const QString& column) const override {
        return column + QStringLiteral(" LIKE ? ESCAPE '\\'");
    }
    QString frequent(const QString& condition) const override { return QStringLiteral("likely(%1)").arg(condition); }
    QString ident(const QString& name) const override {
        static const QSet<QString> reserved = {
            "ABORT", "ACTION", "ADD", "ALL", "ALTER", "AND", "AS", "ASC", "BETWEEN", "BY", "CASE", "CHECK",
            "COLLATE", "COLUMN", "COMMIT", "CONSTRAINT", "CREATE", "CROSS", "DEFAULT", "DELETE", "DESC",
            "DISTINCT", "DROP", "ELSE", "END", "ESCAPE", "EXCEPT", "EXISTS", "FOREIGN", "FROM", "FULL", "GROUP",
            "HAVING", "IN", "INDEX", "INNER", "INSERT", "INTERSECT", "INTO", "IS", "ISNULL", "JOIN", "LEFT",
            "LIMIT", "NATURAL", "NOT", "NOTNULL", "NULL", "ON", "OR", "ORDER", "OUTER", "PRIMARY", "REFERENCES",
            "RIGHT", "SELECT", "SET", "TABLE", "THEN", "TO", "TRANSACTION", "UNION", "UNIQUE", "UPDATE", "USING",
            "VALUES", "WHEN", "WHERE"};
        return reserved.contains(name.toUpper()) ? QLatin1Char('"') + name + QLatin1Char('"') : name;
    }
};

class PostgresDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::PostgreSQL; }
    QString name() const override { return QStringLiteral("PostgreSQL"); }
    QString textType(int) const override { return QStringLiteral("citext"); }
    QString memoType() const override { return QStringLiteral("citext"); }
    QString intType() const override { return QStringLiteral("integer"); }
    QString bigIntType() const override { return QStringLiteral("bigint"); }
    QString doubleType() const override { return QStringLiteral("double precision"); }
    QString moneyType() const override { return QStringLiteral("numeric(19,4)"); }
    QString dateType() const override { return QStringLiteral("date"); }
    QString dateTimeType() const override { return QStringLiteral("timestamp"); }
    QString timeOfDayType() const override { return QStringLiteral("time"); }
    QStringList timeOfDayConversion(Connection& c, const QString& table, const QString& column) const override {
        Query q(c, QStringLiteral("SELECT data_type FROM information_schema.columns WHERE table_schema = current_schema() "
                                  "AND lower(table_name) = lower(?) AND lower(column_name) = lower(?)"),
                {table, column});
        q.exec();
        if (!q.next() || q.value(0).toString().startsWith(QLatin1String("time without"))) return {};
        const QString col = ident(column);
        return {QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE time USING (CASE WHEN %2::text ~ "
                               "'^([01]?[0-9]|2[0-3]):[0-5][0-9](:[0-5][0-9](\\.[0-9]+)?)?( ?[AaPp][Mm])?$' "
                               "THEN %2::text::time END)")
                    .arg(table, col)};
    }
    QString blobType() const override { return QStringLiteral("bytea"); }
    QString identityType() const override { return QStringLiteral("integer GENERATED BY DEFAULT AS IDENTITY"); }
    bool canAddIdentityColumn() const override { return true; }
    QString beginWrite() const override { return QStringLiteral("BEGIN"); }
    void lockKey(Connection& c, const QString& key) const override {
        Query q(c, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"), {key});
        q.exec();
    }
    bool tryLockKey(Connection& c, const QString& key) const override {
        Query q(c, QStringLiteral("SELECT pg_try_advisory_xact_lock(hashtext(?))"), {key});
        q.exec();
        return q.next() && q.value(0).toBool();
    }
    QStringList tables(Connection& c) const override {
        return column0(c, QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' ORDER BY table_name"));
    }
    QStringList columns(Connection& c, const QString& table) const override {
        return column0(c, QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() AND lower(table_name) = lower(?) ORDER BY ordinal_position"), {table});
    }
    QStringList indexes(Connection& c, const QString& table) const override {
        return column0(c, QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() AND lower(tablename) = lower(?)"), {table});
    }
    QString concat(const QStringList& parts) const override { return parts.join(QStringLiteral(" || ")); }
    QString likeEscaped(const QString& column) const override {
        return column + QStringLiteral(" LIKE ? ESCAPE '\\'");  // citext: LIKE ignores letter case
    }
    // Text indexes work on the lower-case text of the column, which is how citext compares.
    static QString lowered(const QString& column) { return QStringLiteral("lower(CAST(%1 AS text))").arg(column); }
    QStringList containsIndexStatements(const QString& name, const QString& table, const QString& column) const override {
        return {QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"),
                QStringLiteral("CREATE INDEX %1 ON %2 USING gin (%3 gin_trgm_ops)").arg(name, table, lowered(column))};
    }
    bool hasContainsIndex(Connection& c, const QString& name, const QString& table) const override {
        for (const QString& n : indexes(c, table))
            if (n.compare(name, Qt::CaseInsensitive) == 0) return true;
        return false;
    }
    Condition containsText(const QString&, const QString& column, const QString& text) const override {
        return {lowered(column) + QStringLiteral(" LIKE lower(CAST(? AS text)) ESCAPE '\\'"), {containsPattern(text)}};
    }
    QStringList prefixIndexStatements(const QString& name, const QString& table, const QString& column) const override {
        return {QStringLiteral("CREATE INDEX %1 ON %2 (%3 text_pattern_ops)").arg(name, table, lowered(column))};
    }
    Condition startsWithText(const QString& column, const QString& text) const override {
        return {lowered(column) + QStringLiteral(" LIKE lower(CAST(? AS text)) ESCAPE '\\'"),
                {likeLiteral(text) + QLatin1Char('%')}};
    }
    QString ident(const QString& name) const override {
        static const QSet<QString> reserved = {
            "ALL", "ANALYSE", "ANALYZE", "AND", "ANY", "ARRAY", "AS", "ASC", "ASYMMETRIC", "AUTHORIZATION",
            "BINARY", "BOTH", "CASE", "CAST", "CHECK", "COLLATE", "COLLATION", "COLUMN", "CONCURRENTLY",
            "CONSTRAINT", "CREATE", "CROSS", "CURRENT_CATALOG", "CURRENT_DATE", "CURRENT_ROLE",
            "CURRENT_SCHEMA", "CURRENT_TIME", "CURRENT_TIMESTAMP", "CURRENT_USER", "DEFAULT", "DEFERRABLE",
            "DESC", "DISTINCT", "DO", "ELSE", "END", "EXCEPT", "FALSE", "FETCH", "FOR", "FOREIGN", "FREEZE",
            "FROM", "FULL", "GRANT", "GROUP", "HAVING", "ILIKE", "IN", "INITIALLY", "INNER", "INTERSECT",
            "INTO", "IS", "ISNULL", "JOIN", "LATERAL", "LEADING", "LEFT", "LIKE", "LIMIT", "LOCALTIME",
            "LOCALTIMESTAMP", "NATURAL", "NOT", "NOTNULL", "NULL", "OFFSET", "ON", "ONLY", "OR", "ORDER",
            "OUTER", "OVERLAPS", "PLACING", "PRIMARY", "REFERENCES", "RETURNING", "RIGHT", "SELECT",
            "SESSION_USER", "SIMILAR", "SOME", "SYMMETRIC", "TABLE", "TABLESAMPLE", "THEN", "TO", "TRAILING",
            "TRUE", "UNION", "UNIQUE", "USER", "USING", "VARIADIC", "VERBOSE", "WHEN", "WHERE", "WINDOW",
            "WITH"};
        // Quoted names are case-sensitive in PostgreSQL; unquoted ones fold to lower case.
        return reserved.contains(name.toUpper()) ? QLatin1Char('"') + name.toLower() + QLatin1Char('"') : name;
    }
};

QString describeTarget(const ConnectionSettings& s) {
    if (s.engine == Engine::SQLite) return s.file;
    return QStringLiteral("%1 on %2:%3").arg(s.database, s.host.isEmpty() ? QStringLiteral("local socket") : s.host).arg(s.port);
}

}  // namespace

const Dialect& sqliteDialect() { static SqliteDialect d; return d; }
const Dialect& postgresDialect() { static PostgresDialect d; return d; }

namespace {
bool gShutDown = false;
QSet<QString>& liveNames() {
    static QSet<QString>* names = new QSet<QString>;  // never destroyed: read by late destructors
    return *names;
}
}  // namespace

void shutdownDatabases() {
    for (const QString& n : liveNames()) {
        if (!QSqlDatabase::contains(n)) continue;
        { QSqlDatabase d = QSqlDatabase::database(n, false); d.close(); }
        QSqlDatabase::removeDatabase(n);
    }
    liveNames().clear();
    gShutDown = true;
}

Connection::Connection(QString name) : name_(std::move(name)) {}

Connection::~Connection() {
    if (name_.isEmpty() || gShutDown) return;
    liveNames().remove(name_);
    if (QSqlDatabase::contains(name_)) {
        { QSqlDatabase d = QSqlDatabase::database(name_, false); d.close(); }
        QSqlDatabase::removeDatabase(name_);
    }
}

void Connection::setSettings(const ConnectionSettings& s) {
    if (name_.isEmpty()) name_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (QSqlDatabase::contains(name_)) {
        { QSqlDatabase d = QSqlDatabase::database(name_, false); d.close(); }
        QSqlDatabase::removeDatabase(name_);
    }
    settings_ = s;
    configured_ = true;
    liveNames().insert(name_);
    depth = 0;
    QSqlDatabase d = QSqlDatabase::addDatabase(
        s.engine == Engine::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name_);
    if (s.engine == Engine::SQLite) {
        d.setDatabaseName(s.file);
        d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
    } else {
        d.setDatabaseName(s.database);
        if (!s.host.isEmpty()) d.setHostName(s.host);
        d.setPort(s.port);
        if (!s.osLogin) {
            d.setUserName(s.user);
            d.setPassword(s.password);
        } else if (!s.user.isEmpty()) {
            d.setUserName(s.user);
        }
        d.setConnectOptions(QStringLiteral("connect_timeout=10"));
    }
    d.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
}

void Connection::open() {
    if (!configured_) throw DbError(QStringLiteral("Connection %1 has no settings").arg(name_), {}, {});
    if (isOpen()) return;
    if (settings_.engine == Engine::SQLite && !settings_.createIfMissing && !QFileInfo::exists(settings_.file))
        throw DbError(QStringLiteral("Database file not found: %1").arg(settings_.file), {}, {});
    QSqlDatabase d = db();
    if (!d.open()) {
        const QString err = d.lastError().text();
        throw DbError(QStringLiteral("Cannot open database %1: %2").arg(describeTarget(settings_), err), {}, err);
    }
    depth = 0;
    if (settings_.engine == Engine::SQLite) {
        // A saved bill must survive a power cut, and two counters on one file wait for each other.
        for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA busy_timeout=15000"}) {
            QSqlQuery q(d);
            q.exec(QString::fromLatin1(pragma));
        }
    } else {
        QSqlQuery q(d);
        q.exec(QStringLiteral("SET client_min_messages TO warning"));
        q.exec(QStringLiteral("SET DateStyle TO ISO, YMD"));
    }
}

void Connection::close() {
    if (!configured_ || !QSqlDatabase::contains(name_)) return;
    QSqlDatabase d = QSqlDatabase::database(name_, false);
    d.close();
    depth = 0;
}

bool Connection::isOpen() const {
    return configured_ && QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen();
}

const Dialect& Connection::dialect() const {
    return settings_.engine == Engine::SQLite ? sqliteDialect() : postgresDialect();
}

QSqlDatabase Connection::db() const { return QSqlDatabase::database(name_, false); }

Query::Query(Connection& c, const QString& sql, const Params& params)
    : c_(c), sql_(sql), params_(params), q_(c.db()) {}

void Query::exec() {
    c_.ensureOpen();
    q_ = QSqlQuery(c_.db());
    q_.setForwardOnly(true);
    bool ok;
    if (params_.empty()) {
        ok = q_.exec(sql_);
    } else {
        ok = q_.prepare(sql_);
        if (ok) {
            for (const QVariant& v : params_) q_.addBindValue(v);
            ok = q_.exec();
        }
    }
    if (!ok) {
        const QString err = q_.lastError().text();
        throw DbError(QStringLiteral("%1 error: %2 [%3]").arg(c_.dialect().name(), err, sql_), sql_, err);
    }
}

QVariant Query::value(const QString& column) const {
    const int i = q_.record().indexOf(column);  // QSqlRecord ignores letter case
    return i < 0 ? QVariant() : q_.value(i);
}

int execute(Connection& c, const QString& sql, const Params& params) {
    Query q(c, sql, params);
    q.exec();
    return q.rowsAffected();
}

QVariant scalar(Connection& c, const QString& sql, const Params& params) {
    Query q(c, sql, params);
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

std::vector<QSqlRecord> select(Connection& c, const QString& sql, const Params& params) {
    Query q(c, sql, params);
    q.exec();
    std::vector<QSqlRecord> rows;
    while (q.next()) rows.push_back(q.record());
    return rows;
}

Transaction::Transaction(Connection& c, Mode mode) : c_(c), level_(c.depth) {
    c_.ensureOpen();
    if (level_ == 0) {
        const QString begin = mode == Mode::Write ? c_.dialect().beginWrite()
                                                  : (c_.engine() == Engine::SQLite ? QStringLiteral("BEGIN DEFERRED")
                                                                                   : QStringLiteral("BEGIN"));
        execute(c_, begin);
    } else {
        execute(c_, QStringLiteral("SAVEPOINT vsp%1").arg(level_));
    }
    ++c_.depth;
}

void Transaction::commit() {
    if (done_) return;
    execute(c_, level_ == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE SAVEPOINT vsp%1").arg(level_));
    done_ = true;
    --c_.depth;
}

Transaction::~Transaction() {
    if (done_) return;
    --c_.depth;
    if (!c_.isOpen()) return;
    QSqlQuery q(c_.db());
    if (level_ == 0) {
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT vsp%1").arg(level_));
        q.exec(QStringLiteral("RELEASE SAVEPOINT vsp%1").arg(level_));
    }
}

bool tableExists(Connection& c, const QString& table) {
    for (const QString& t : c.dialect().tables(c))
        if (t.compare(table, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool columnExists(Connection& c, const QString& table, const QString& column) {
    for (const QString& col : c.dialect().columns(c, table))
        if (col.compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString likeLiteral(const QString& text) {
    QString out;
    out.reserve(text.size() + 4);
    for (QChar ch : text) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_')) out += QLatin1Char('\\');
        out += ch;
    }
    return out;
}

}  // namespace platform
