#pragma once
// The raw engines for the benchmarks' side-by-side figures: the same statements on the same
// database through the engine's own C interface (sqlite3, libpq), each prepared once.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db.h"
#include "platform/lettercase.h"
#include "platform/statementrecord.h"

namespace rawdb {

class Sqlite {
public:
    explicit Sqlite(const QString& file) {
        // Without the connection's mutex, as QtSql's driver opens the program's connections (each
        // is used on one thread): a serialized connection locks it at every step and every value.
        if (sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        // The functions the file's own triggers call (the product name's text index folds letters
        // as the server does), which every connection to it needs.
        if (platform::registerLetterCase(db_) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
        // The settings the program's connections use.
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
        exec("PRAGMA busy_timeout=15000");
    }
    ~Sqlite() {
        for (sqlite3_stmt* s : stmts_) sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    void exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::string e = err ? err : "sqlite3_exec failed";
            sqlite3_free(err);
            throw std::runtime_error(e);
        }
    }

    // A prepared statement run with text and number parameters.
    class Stmt {
    public:
        Stmt(sqlite3* db, sqlite3_stmt* s) : db_(db), s_(s) {}
        Stmt& text(int i, const std::string& v) {
            sqlite3_bind_text(s_, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
            return *this;
        }
        Stmt& number(int i, double v) {
            sqlite3_bind_double(s_, i, v);
            return *this;
        }
        Stmt& integer(int i, long long v) {
            sqlite3_bind_int64(s_, i, v);
            return *this;
        }
        void null(int i) { sqlite3_bind_null(s_, i); }
        // A text that stays where it is until the statement has run.
        void staticText(int i, const QByteArray& utf8) { sqlite3_bind_text(s_, i, utf8.constData(), int(utf8.size()), SQLITE_STATIC); }
        // Steps to the first row (true) or the end; the row stays readable until reset().
        bool step() {
            const int rc = sqlite3_step(s_);
            if (rc == SQLITE_ROW) return true;
            if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
            return false;
        }
        std::string column(int i) const {
            const auto* t = sqlite3_column_text(s_, i);
            return t ? reinterpret_cast<const char*>(t) : std::string();
        }
        double columnNumber(int i) const { return sqlite3_column_double(s_, i); }
        // A column of the current row by its name (letter case ignored).
        std::string column(const char* name) const {
            for (int i = 0; i < sqlite3_column_count(s_); ++i)
                if (sqlite3_stricmp(sqlite3_column_name(s_, i), name) == 0) return column(i);
            return {};
        }
        int columns() const { return sqlite3_column_count(s_); }
        void reset() {
            sqlite3_reset(s_);
            sqlite3_clear_bindings(s_);
        }
        // Runs to the end reading every column of every row, as the program reads what it
        // selects, and resets; returns the rows seen.
        int fetch() {
            int n = 0;
            while (step()) {
                ++n;
                for (int i = 0; i < sqlite3_column_count(s_); ++i) {
                    if (sqlite3_column_type(s_, i) == SQLITE_TEXT) sink_ += sqlite3_column_bytes(s_, i) + *sqlite3_column_text(s_, i);
                    else sink_ += sqlite3_column_double(s_, i);
                }
            }
            reset();
            return n;
        }
        // Runs to the end reading every value of every row as cheaply as the interface allows
        // (each cell looked up once, its text's bytes or its number taken), and resets; returns
        // the rows seen.
        int read() {
            int n = 0;
            while (step()) {
                ++n;
                for (int i = 0; i < sqlite3_column_count(s_); ++i) {
                    sqlite3_value* v = sqlite3_column_value(s_, i);
                    switch (sqlite3_value_type(v)) {
                    case SQLITE_TEXT: {
                        const unsigned char* t = sqlite3_value_text(v);
                        sink_ += sqlite3_value_bytes(v) + *t;
                        break;
                    }
                    case SQLITE_NULL: break;
                    default: sink_ += sqlite3_value_double(v);
                    }
                }
            }
            reset();
            return n;
        }
        // Runs to the end and resets; returns the rows seen.
        int run() {
            int n = 0;
            while (step()) ++n;
            reset();
            return n;
        }
    private:
        sqlite3* db_;
        sqlite3_stmt* s_;
        double sink_ = 0;
    };

    Stmt prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
        stmts_.push_back(s);
        return Stmt(db_, s);
    }
private:
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> stmts_;
};

class Postgres {
public:
    explicit Postgres(const platform::ConnectionSettings& s) {
        const std::string info = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
                                     .arg(s.host, QString::number(s.port), s.database, s.user)
                                     .toStdString();
        pg_ = PQconnectdb(info.c_str());
        if (PQstatus(pg_) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(pg_));
        exec("SET client_min_messages TO warning");
    }
    ~Postgres() { PQfinish(pg_); }
    Postgres(const Postgres&) = delete;
    Postgres& operator=(const Postgres&) = delete;

    void exec(const char* sql) {
        PGresult* r = PQexec(pg_, sql);
        const auto st = PQresultStatus(r);
        PQclear(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) throw std::runtime_error(PQerrorMessage(pg_));
    }
    // Prepares a statement under a name ($1, $2, ... parameters).
    void prepare(const char* name, const char* sql, int params) {
        PGresult* r = PQprepare(pg_, name, sql, params, nullptr);
        const auto st = PQresultStatus(r);
        PQclear(r);
        if (st != PGRES_COMMAND_OK) throw std::runtime_error(PQerrorMessage(pg_));
    }
    // Runs a prepared statement with text parameters; returns the first column of the first row.
    std::string run(const char* name, const std::vector<std::string>& params, int* rows = nullptr) {
        std::vector<const char*> values;
        for (const auto& p : params) values.push_back(p.c_str());
        PGresult* r = PQexecPrepared(pg_, name, int(values.size()), values.data(), nullptr, nullptr, 0);
        const auto st = PQresultStatus(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            PQclear(r);
            throw std::runtime_error(PQerrorMessage(pg_));
        }
        std::string first = PQntuples(r) > 0 && PQnfields(r) > 0 ? PQgetvalue(r, 0, 0) : "";
        if (rows) *rows = PQntuples(r);
        PQclear(r);
        return first;
    }
private:
    PGconn* pg_ = nullptr;
};

}  // namespace rawdb

namespace rawdb {

// Runs statements that the program ran (recorded on its connection, '?' parameters with their
// values) again through the engine's own C interface, each prepared once and stepped to its end.
// A read's rows are stepped through and left unconverted.
class SqliteReplay {
public:
    explicit SqliteReplay(const QString& file) : db_(file) {}
    // Texts are bound from their UTF-8 form without a further copy (as a C program binds the
    // texts it holds), and a Null text binds as NULL, as the program binds it.
    void run(const std::vector<platform::RecordedStatement>& statements) {
        for (const auto& s : statements) {
            auto it = prepared_.find(s.sql);
            if (it == prepared_.end()) it = prepared_.insert(s.sql, db_.prepare(s.sql.toUtf8().constData()));
            Sqlite::Stmt& st = it.value();
            for (size_t i = 0; i < s.params.size(); ++i) bind(st, int(i) + 1, s.params[i]);
            if (readValues_) st.read();
            else st.run();
            texts_.clear();
        }
    }
    // Each read's every value is read as well (its text bytes or its number), as the least a
    // program showing the rows must do: the floor of a list's cost beside the bare steps.
    void readEveryValue() { readValues_ = true; }
    Sqlite& db() { return db_; }
private:
    bool readValues_ = false;
    void bind(Sqlite::Stmt& st, int i, const QVariant& v) {
        if (v.isNull()) return st.null(i);
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong: st.integer(i, v.toLongLong()); return;
        case QMetaType::Double: st.number(i, v.toDouble()); return;
        case QMetaType::QString: {
            const auto* t = static_cast<const QString*>(v.constData());
            if (t->isNull()) return st.null(i);
            texts_.push_back(t->toUtf8());
            return st.staticText(i, texts_.back());
        }
        default: texts_.push_back(v.toString().toUtf8()); return st.staticText(i, texts_.back());
        }
    }
    Sqlite db_;
    QHash<QString, Sqlite::Stmt> prepared_;
    std::vector<QByteArray> texts_;  // the texts bound to the statement being run
};

class PostgresReplay {
public:
    explicit PostgresReplay(const platform::ConnectionSettings& s) {
        const std::string info = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
                                     .arg(s.host, QString::number(s.port), s.database, s.user)
                                     .toStdString();
        pg_ = PQconnectdb(info.c_str());
        if (PQstatus(pg_) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(pg_));
    }
    ~PostgresReplay() { PQfinish(pg_); }
    PostgresReplay(const PostgresReplay&) = delete;
    PostgresReplay& operator=(const PostgresReplay&) = delete;

    void run(const std::vector<platform::RecordedStatement>& statements) {
        for (const auto& s : statements) {
            std::vector<std::string> values(s.params.size());
            std::vector<const char*> pointers(s.params.size());
            for (size_t i = 0; i < s.params.size(); ++i) {
                const QVariant& v = s.params[i];
                if (v.isNull()) {
                    pointers[i] = nullptr;
                    continue;
                }
                values[i] = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17).toStdString()
                            : v.typeId() == QMetaType::Bool  ? std::string(v.toBool() ? "true" : "false")
                                                             : v.toString().toStdString();
                pointers[i] = values[i].c_str();
            }
            PGresult* r;
            if (s.params.empty() && control(s.sql)) {
                r = PQexec(pg_, s.sql.toUtf8().constData());
            } else if (literals_) {
                r = PQexec(pg_, inlined(s.sql, pointers).c_str());
            } else if (unnamed_) {
                r = PQexecParams(pg_, dollars(s.sql).c_str(), int(pointers.size()), nullptr, pointers.data(), nullptr,
                                 nullptr, 0);
            } else {
                auto it = names_.find(s.sql.toStdString());
                if (it == names_.end()) {
                    const std::string name = "r" + std::to_string(names_.size());
                    PGresult* p = PQprepare(pg_, name.c_str(), dollars(s.sql).c_str(), int(s.params.size()), nullptr);
                    check(p, s.sql);
                    it = names_.emplace(s.sql.toStdString(), name).first;
                }
                r = PQexecPrepared(pg_, it->second.c_str(), int(pointers.size()), pointers.data(), nullptr, nullptr, 0);
            }
            if (readValues_ && PQresultStatus(r) == PGRES_TUPLES_OK) read(r);
            check(r, s.sql);
            if (trace_) {
                const auto now = std::chrono::steady_clock::now();
                const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
                if (ms > 2) std::fprintf(stderr, "%8.2f ms  %s\n", ms, s.sql.left(160).toUtf8().constData());
                last_ = now;
            }
        }
    }
    // Each read's every value is taken from the result (its text and length), as the least a
    // program showing the rows must do beside receiving them.
    void readEveryValue() { readValues_ = true; }
    // Each statement planned afresh with its values (PQexecParams) instead of prepared once.
    void planEachRun() { unnamed_ = true; }
    // Each statement sent as one text with its values written in as quoted literals.
    void valuesAsLiterals() { literals_ = true; }
    void startTrace() {
        trace_ = true;
        last_ = std::chrono::steady_clock::now();
    }
private:
    void read(const PGresult* r) {
        const int rows = PQntuples(r), columns = PQnfields(r);
        for (int i = 0; i < rows; ++i)
            for (int k = 0; k < columns; ++k)
                if (!PQgetisnull(r, i, k)) sink_ += PQgetlength(r, i, k) + *PQgetvalue(r, i, k);
    }
    bool readValues_ = false;
    double sink_ = 0;
    bool trace_ = false;
    bool unnamed_ = false;
    bool literals_ = false;
    std::string inlined(const QString& sql, const std::vector<const char*>& values) {
        std::string out;
        bool quoted = false;
        size_t n = 0;
        for (const char ch : sql.toStdString()) {
            if (ch == '\'') quoted = !quoted;
            if (ch == '?' && !quoted) {
                const char* v = values[n++];
                if (!v) {
                    out += "NULL";
                } else {
                    char* lit = PQescapeLiteral(pg_, v, std::strlen(v));
                    out += lit;
                    PQfreemem(lit);
                }
            } else {
                out += ch;
            }
        }
        return out;
    }
    std::chrono::steady_clock::time_point last_;
    static bool control(const QString& sql) {
        for (const char* w : {"BEGIN", "COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE"})
            if (sql.startsWith(QLatin1String(w), Qt::CaseInsensitive)) return true;
        return false;
    }
    // '?' outside quoted texts becomes $1, $2, ...
    static std::string dollars(const QString& sql) {
        std::string out;
        bool quoted = false;
        int n = 0;
        for (const char ch : sql.toStdString()) {
            if (ch == '\'') quoted = !quoted;
            if (ch == '?' && !quoted) out += "$" + std::to_string(++n);
            else out += ch;
        }
        return out;
    }
    void check(PGresult* r, const QString& sql) {
        const auto st = PQresultStatus(r);
        PQclear(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
            throw std::runtime_error(std::string(PQerrorMessage(pg_)) + " in " + sql.toStdString());
    }
    PGconn* pg_ = nullptr;
    std::map<std::string, std::string> names_;
};

// The replay of one database, on the raw interface of the engine its settings name.
// `readValues`: each read's every value is read as well (SqliteReplay/PostgresReplay::readEveryValue),
// the raw side of a case that shows the rows it reads.
class Replay {
public:
    explicit Replay(const platform::ConnectionSettings& s, bool readValues = false) {
        if (s.engine == platform::Engine::PostgreSQL) pg_ = std::make_unique<PostgresReplay>(s);
        else lite_ = std::make_unique<SqliteReplay>(s.file);
        if (readValues && pg_) pg_->readEveryValue();
        if (readValues && lite_) lite_->readEveryValue();
    }
    void run(const std::vector<platform::RecordedStatement>& statements) {
        if (pg_) pg_->run(statements);
        else lite_->run(statements);
    }
    // Each read's every value is read as well, as a list showing them must.
    void readEveryValue() {
        if (lite_) lite_->readEveryValue();
        if (pg_) pg_->readEveryValue();
    }

private:
    std::unique_ptr<SqliteReplay> lite_;
    std::unique_ptr<PostgresReplay> pg_;
};

// The statements `work` runs on `c`, recorded inside a transaction that is then rolled back (so
// that the raw engine finds the database as the call found it); the call's own transaction (a
// savepoint in there) becomes the raw engine's transaction again.
inline std::vector<platform::RecordedStatement> recordRolledBack(platform::Connection& c, const std::function<void()>& work) {
    std::vector<platform::RecordedStatement> statements;
    {
        platform::Transaction outer(c);
        platform::recordStatements(c, &statements);
        work();
        platform::recordStatements(c, nullptr);
    }
    for (platform::RecordedStatement& st : statements) {
        if (st.sql == QLatin1String("SAVEPOINT vsp1")) st.sql = c.dialect().beginWrite();
        else if (st.sql == QLatin1String("RELEASE SAVEPOINT vsp1")) st.sql = QStringLiteral("COMMIT");
    }
    return statements;
}

// A case's raw side: the statements its own run recorded, replayed once per iteration through the
// raw interface of the engine the company is on; `between`, where given, runs before each
// iteration outside the timing. A list's raw side reads every value (`readValues`).
inline void replayEachIteration(benchmark::State& state, platform::Connection& c,
                                const std::vector<platform::RecordedStatement>& statements,
                                const std::function<void(platform::Connection&)>& between = {}, bool readValues = false) {
    Replay raw(c.settings(), readValues);
    for (auto _ : state) {
        if (between) {
            state.PauseTiming();
            between(c);
            state.ResumeTiming();
        }
        raw.run(statements);
    }
}

// The statements `work` runs on each of `connections`, recorded one list per connection in the
// order given.
inline std::vector<std::vector<platform::RecordedStatement>> recordOn(const std::vector<platform::Connection*>& connections,
                                                                       const std::function<void()>& work) {
    std::vector<std::vector<platform::RecordedStatement>> out(connections.size());
    for (size_t i = 0; i < connections.size(); ++i) platform::recordStatements(*connections[i], &out[i]);
    work();
    for (platform::Connection* c : connections) platform::recordStatements(*c, nullptr);
    return out;
}

// The statements `work` runs on each of `connections`, recorded inside a transaction on each that
// is then rolled back, so that the raw engine finds the databases as `work` found them; `work`'s
// own transactions (savepoints in there) become the raw engine's transactions again.
inline std::vector<std::vector<platform::RecordedStatement>> recordRolledBack(
    const std::vector<platform::Connection*>& connections, const std::function<void()>& work) {
    std::vector<std::vector<platform::RecordedStatement>> out;
    {
        std::vector<std::unique_ptr<platform::Transaction>> outer;
        for (platform::Connection* c : connections) outer.push_back(std::make_unique<platform::Transaction>(*c));
        out = recordOn(connections, work);
    }
    for (size_t i = 0; i < connections.size(); ++i)
        for (platform::RecordedStatement& s : out[i]) {
            if (s.sql == QLatin1String("SAVEPOINT vsp1")) s.sql = connections[i]->dialect().beginWrite();
            else if (s.sql == QLatin1String("RELEASE SAVEPOINT vsp1")) s.sql = QStringLiteral("COMMIT");
            else if (s.sql == QLatin1String("ROLLBACK TO SAVEPOINT vsp1")) s.sql = QStringLiteral("ROLLBACK");
        }
    return out;
}

// A run's statements with when each began (from the first) and how long it took, on standard
// error, to see where a run spends its time (the benchmarks list one when VT_BENCH_LIST is set).
inline void listStatements(const std::vector<platform::RecordedStatement>& statements) {
    if (statements.empty()) return;
    const auto origin = statements.front().started;
    for (const platform::RecordedStatement& s : statements)
        std::fprintf(stderr, "%7.3f %6.3f ms  %s\n", std::chrono::duration<double, std::milli>(s.started - origin).count(),
                     std::chrono::duration<double, std::milli>(s.finished - s.started).count(), qPrintable(s.sql.left(150)));
}

// How the engine runs each of a run's statements (EXPLAIN QUERY PLAN on SQLite, EXPLAIN on the
// server, with the recorded values), on standard error: the benchmarks show one when VT_BENCH_PLAN
// is set, to see which index a statement takes.
inline void listPlans(platform::Connection& c, const std::vector<platform::RecordedStatement>& statements) {
    const bool lite = c.engine() == platform::Engine::SQLite;
    for (const platform::RecordedStatement& s : statements) {
        const QString verb = s.sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
        if (verb != QLatin1String("SELECT") && verb != QLatin1String("UPDATE") && verb != QLatin1String("DELETE") &&
            verb != QLatin1String("INSERT") && verb != QLatin1String("WITH"))
            continue;
        std::fprintf(stderr, "%s\n", qPrintable(s.sql));
        platform::Query q(c, (lite ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + s.sql, s.params);
        q.exec();
        while (q.next()) std::fprintf(stderr, "    %s\n", qPrintable(q.value(lite ? 3 : 0).toString()));
    }
}

// The staging database's side of a print staging that leaves its connection closed, as the sale
// bill's does: each run opens the file afresh (the settings the program's connection takes),
// prepares and runs the statements, and closes it with the engine's statistics pass, as the
// program's connection closes.
inline void replayOnFreshConnection(const QString& file, const std::vector<platform::RecordedStatement>& statements) {
    SqliteReplay st(file);
    st.run(statements);
    st.db().exec("PRAGMA optimize");
}

// A report's raw side: the report run once on its company with its statements recorded, those
// statements then replayed once per iteration (with `readValues`, every value of their rows read,
// as a list that shows them must); the label names the report and the statements. VT_BENCH_LIST
// lists the recorded statements with their times, VT_BENCH_PLAN how the engine runs them.
inline void replayReport(benchmark::State& state, platform::Connection* c,
                         const std::function<void(platform::Connection&)>& report, const char* name,
                         const std::function<void(platform::Connection&)>& between = {}, bool readValues = false) {
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    std::vector<platform::RecordedStatement> statements;
    platform::recordStatements(*c, &statements);
    report(*c);
    platform::recordStatements(*c, nullptr);
    if (qEnvironmentVariableIsSet("VT_BENCH_LIST")) listStatements(statements);
    if (qEnvironmentVariableIsSet("VT_BENCH_PLAN")) listPlans(*c, statements);
    replayEachIteration(state, *c, statements, between, readValues);
    state.SetLabel(QStringLiteral("%1: %2 statements").arg(QString::fromLatin1(name)).arg(statements.size()).toStdString());
}

}  // namespace rawdb
