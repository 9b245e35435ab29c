// Statements on the server run on its client library's own interface, under QtSql's connection:
// a kept statement is prepared once and then sent with its values as texts, each of which the
// server reads in the type it took the parameter for. (QtSql's driver sends every run as an
// EXECUTE statement with the values written in, which the server must parse and plan as a
// statement of its own: on a sale screen's scan that costs more than the statements' own work.)
// Values go in and come out as QtSql's driver gives and takes them, so that no caller can tell
// the two ways apart.
#include "platform/dbcache.h"
#include "platform/listrows.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlField>
#include <QStringEncoder>
#include <QTime>
#include <charconv>
#include <cmath>
#include <cstring>
#include <libpq-fe.h>

namespace platform {

namespace {

// The server's type numbers for its built-in types (pg_type.oid).
enum : Oid {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23,
    kFloat4 = 700, kFloat8 = 701, kAbsTime = 702, kRelTime = 703, kDate = 1082, kTime = 1083, kTimestamp = 1114,
    kTimestampTz = 1184, kTimeTz = 1266, kNumeric = 1700,
};

// The value type QtSql's driver gives a column of the server's type.
QMetaType::Type typeOfColumn(Oid t) {
    switch (t) {
    case kBool: return QMetaType::Bool;
    case kInt8: return QMetaType::LongLong;
    case kInt2: case kInt4: return QMetaType::Int;
    case kNumeric: case kFloat4: case kFloat8: return QMetaType::Double;
    case kAbsTime: case kRelTime: case kDate: return QMetaType::QDate;
    case kTime: case kTimeTz: return QMetaType::QTime;
    case kTimestamp: case kTimestampTz: return QMetaType::QDateTime;
    case kBytea: return QMetaType::QByteArray;
    default: return QMetaType::QString;
    }
}

bool integerType(Oid t) { return t == kInt2 || t == kInt4 || t == kInt8; }

// A number as the server writes it ("NaN", "Infinity"), read without regard to the locale.
std::optional<double> readDouble(const char* text, int length) {
    double d = 0;
    const auto [end, ec] = std::from_chars(text, text + length, d);
    if (ec == std::errc() && end == text + length) return d;
    if (qstricmp(text, "NaN") == 0) return std::nan("");
    if (qstricmp(text, "Infinity") == 0) return HUGE_VAL;
    if (qstricmp(text, "-Infinity") == 0) return -HUGE_VAL;
    if (ec == std::errc::result_out_of_range) return std::strtod(text, nullptr);
    return std::nullopt;
}

// Cell i of a one-row result as QtSql's driver gives it.
QVariant cellOf(const PGresult* r, int i) {
    const Oid oid = PQftype(r, i);
    const QMetaType::Type type = typeOfColumn(oid);
    if (PQgetisnull(r, 0, i)) return QVariant(QMetaType(type));
    const char* v = PQgetvalue(r, 0, i);
    const int n = PQgetlength(r, 0, i);
    switch (type) {
    case QMetaType::Bool: return QVariant(v[0] == 't');
    case QMetaType::LongLong:
        if (v[0] == '-') return QVariant(QByteArray::fromRawData(v, n).toLongLong());
        return QVariant(QByteArray::fromRawData(v, n).toULongLong());
    case QMetaType::Int: return QVariant(std::atoi(v));
    case QMetaType::Double: {
        const std::optional<double> d = readDouble(v, n);
        return d ? QVariant(*d) : QVariant();
    }
    case QMetaType::QDate: return QVariant(QDate::fromString(QString::fromLatin1(v, n), Qt::ISODate));
    case QMetaType::QTime: return QVariant(QTime::fromString(QString::fromLatin1(v, n), Qt::ISODate));
    case QMetaType::QDateTime: {
        // In coordinated time, the session's zone. (QtSql's driver reads a moment written with its
        // zone, "…+00", as no time at all; it is read here as the moment it is.)
        QString text = QString::fromLatin1(v, n);
        if (text.endsWith(QLatin1String("+00"))) text.chop(3);
        if (!text.endsWith(QLatin1Char('Z'))) text.append(QLatin1Char('Z'));
        return QVariant(QDateTime::fromString(text, Qt::ISODate));
    }
    case QMetaType::QByteArray: {
        size_t length = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &length);
        QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(length));
        PQfreemem(bytes);
        return QVariant(out);
    }
    default: return QVariant(QString::fromUtf8(v, n));
    }
}

bool numberType(Oid t) { return integerType(t) || t == kFloat4 || t == kFloat8 || t == kNumeric; }

// A real as QtSql's driver writes it: the shortest decimal that reads back the same, which the
// server reads in the parameter's type (a whole-number parameter rounds a fraction half away
// from zero; any other type takes the decimal's own text, in plain digits).
template <typename Real>
void appendNumber(QByteArray& out, Real d, Oid type) {
    if (std::isnan(d)) return void(out += "NaN");
    if (std::isinf(d)) return void(out += d > 0 ? "Infinity" : "-Infinity");
    char buffer[400];
    std::to_chars_result r;
    if (integerType(type)) {
        r = std::to_chars(buffer, buffer + sizeof buffer, std::round(double(d)), std::chars_format::fixed);
    } else if (numberType(type)) {
        r = std::to_chars(buffer, buffer + sizeof buffer, d);
    } else {
        if (d == 0) return void(out += '0');
        r = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed);
    }
    out.append(buffer, r.ptr - buffer);
}

// Appends the value as the server reads it in the parameter's type; false for NULL.
bool appendValue(QByteArray& out, const QVariant& v, Oid type, QStringEncoder& utf8) {
    if (boundAsNull(v)) return false;
    switch (v.typeId()) {
    case QMetaType::QString: {
        const auto* t = static_cast<const QString*>(v.constData());
        const qsizetype at = out.size();
        out.resize(at + t->size() * 3);
        char* end = utf8.appendToBuffer(out.data() + at, *t);
        out.resize(end - out.constData());
        if (out.indexOf('\0', at) >= 0) {  // neither engine stores a NUL character
            QByteArray tail = out.mid(at);
            tail.replace('\0', QByteArray());
            out.truncate(at);
            out += tail;
        }
        return true;
    }
    case QMetaType::Bool: out += v.toBool() ? "true" : "false"; return true;
    case QMetaType::Int: case QMetaType::Short: case QMetaType::Char: case QMetaType::SChar: case QMetaType::Long:
    case QMetaType::LongLong: out += QByteArray::number(v.toLongLong()); return true;
    case QMetaType::UInt: case QMetaType::UShort: case QMetaType::UChar: case QMetaType::ULong:
    case QMetaType::ULongLong: out += QByteArray::number(v.toULongLong()); return true;
    case QMetaType::Double: appendNumber(out, *static_cast<const double*>(v.constData()), type); return true;
    case QMetaType::Float: appendNumber(out, *static_cast<const float*>(v.constData()), type); return true;
    case QMetaType::QDate: out += v.toDate().toString(Qt::ISODate).toLatin1(); return true;
    case QMetaType::QTime: out += v.toTime().toString(u"hh:mm:ss.zzz").toLatin1(); return true;
    case QMetaType::QDateTime: {
        // A moment, in coordinated time as the server writes one (the session's zone is UTC), which
        // a column of any type reads as it would read the moment QtSql's driver writes.
        const QDateTime t = v.toDateTime().toUTC();
        QByteArray ms = QByteArray::number(t.time().msec()).rightJustified(3, '0');
        while (ms.endsWith('0')) ms.chop(1);
        out += QLocale::c().toString(t, u"yyyy-MM-dd hh:mm:ss").toLatin1();
        if (!ms.isEmpty()) out += '.' + ms;
        out += "+00";
        return true;
    }
    case QMetaType::QByteArray: out += "\\x" + static_cast<const QByteArray*>(v.constData())->toHex(); return true;
    default: out += v.toString().toUtf8(); return true;
    }
}

// '?' outside quoted texts and names becomes $1, $2, ...
QByteArray withNumberedParameters(const QString& sql, int* count) {
    QByteArray out;
    const QByteArray in = sql.toUtf8();
    out.reserve(in.size() + 16);
    char quote = 0;
    int n = 0;
    for (const char ch : in) {
        if (quote) {
            if (ch == quote) quote = 0;
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
        } else if (ch == '?') {
            out += '$' + QByteArray::number(++n);
            continue;
        }
        out += ch;
    }
    *count = n;
    return out;
}

// The server's message as QtSql words a failed statement (QSqlError::text()): its words, the
// failure's code, and what failed.
QString failureText(PGconn* conn, const PGresult* r) {
    QString out = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn));
    if (out.isEmpty() && conn) out = QString::fromUtf8(PQerrorMessage(conn));
    if (const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr)
        out += QLatin1Char('(') + QString::fromLatin1(state) + QLatin1Char(')');
    if (!out.isEmpty() && !out.endsWith(QLatin1Char('\n'))) out += QLatin1Char(' ');
    return out + QLatin1String("QPSQL: Unable to create query");
}

QString stateOf(const PGresult* r) {
    const char* s = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return s ? QString::fromLatin1(s) : QString();
}

bool failed(const PGresult* r) {
    const ExecStatusType st = PQresultStatus(r);
    return st == PGRES_BAD_RESPONSE || st == PGRES_FATAL_ERROR || st == PGRES_NONFATAL_ERROR;
}

// Reads what is left of the results on the connection: the rows into `into`, and the first
// failure with them. Without `into` the rows are dropped and the first failure is kept on `keep`
// (when given) for the next statement, under `statement`. A connection that closed without a
// word from the server is a failure all the same.
void takeRest(PGconn* conn, ServerRows* into, ServerSession* keep = nullptr, const QString& statement = {}) {
    bool failure = false;
    auto take = [&](PGresult* r) {
        failure = true;
        if (into && !into->failure) return void(into->failure = r);
        if (!into && keep && !keep->failure) keep->failure = ServerFailure{statement, failureText(conn, r), stateOf(r)};
        PQclear(r);
    };
    while (PGresult* r = PQgetResult(conn)) {
        if (into && PQresultStatus(r) == PGRES_SINGLE_TUPLE) {
            into->taken.push_back(r);
        } else if (failed(r)) {
            take(r);
        } else {
            PQclear(r);
        }
        if (PQstatus(conn) == CONNECTION_BAD) break;
    }
    if (!failure && PQstatus(conn) == CONNECTION_BAD) take(PQmakeEmptyPGresult(conn, PGRES_FATAL_ERROR));
    if (into) into->arriving = false;
}

// The types the server took the parameters of the prepared statement `name` for. Its description
// carries four bytes a parameter, and some versions of the client library take no description of
// more than 30,000 bytes (they count the connection lost): the types of a statement of more
// parameters come as a row of the server's list of prepared statements instead, which any version
// takes. Null, or the server's failure.
PGresult* describeParameters(PGconn* conn, const QByteArray& name, int count, std::vector<Oid>& types) {
    if (std::size_t(count) <= kMostValuesPerStatement) {
        PGresult* r = PQdescribePrepared(conn, name.constData());
        if (!r) return PQmakeEmptyPGresult(conn, PGRES_FATAL_ERROR);
        if (failed(r)) return r;
        for (int i = 0; i < PQnparams(r); ++i) types.push_back(PQparamtype(r, i));
        PQclear(r);
        return nullptr;
    }
    const char* values[] = {name.constData()};
    PGresult* r = PQexecParams(conn, "SELECT CAST(parameter_types AS oid[]) FROM pg_prepared_statements WHERE name = $1", 1,
                               nullptr, values, nullptr, nullptr, 0);
    if (!r) return PQmakeEmptyPGresult(conn, PGRES_FATAL_ERROR);
    if (failed(r)) return r;
    // "{23,1700,25}"
    const QByteArray list = PQntuples(r) == 1 ? QByteArray(PQgetvalue(r, 0, 0), PQgetlength(r, 0, 0)) : QByteArray("{}");
    PQclear(r);
    for (const QByteArray& t : list.mid(1, list.size() - 2).split(','))
        if (!t.isEmpty()) types.push_back(Oid(t.toUInt()));
    return nullptr;
}

PGconn* serverHandle(const Connection& c) {
    const QVariant h = c.db().driver() ? c.db().driver()->handle() : QVariant();
    // Qt names the handle's type after the struct behind libpq's typedef.
    if (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0) return nullptr;
    return *static_cast<PGconn* const*>(h.data());
}

}  // namespace

void ServerRows::clear() {
    if (current && current != columns) PQclear(current);
    if (columns) PQclear(columns);
    for (PGresult* r : taken) PQclear(r);
    if (failure) PQclear(failure);
    current = columns = failure = nullptr;
    taken.clear();
    arriving = false;
    affected.clear();
    oid = 0;
}

CachedStatement::~CachedStatement() {
    finalizeNative();
    if (!session) return;
    if (session->pending == this) {
        if (session->conn) takeRest(session->conn, nullptr, session.get(), QString::fromUtf8(serverText));
        session->pending = nullptr;
    }
    if (session->conn && !serverName.isEmpty()) session->stale.push_back(serverName);
}

void StatementCache::endServerSession() {
    if (!server) return;
    if (server->pending) {
        if (server->conn) takeRest(server->conn, nullptr);
        server->pending->rows.arriving = false;
        server->pending = nullptr;
    }
    server->conn = nullptr;
    server->stale.clear();
    server.reset();
}

PGconn* settledServerConnection(Connection& c) {
    StatementCache& cache = c.statements();
    if (!cache.server || !cache.server->conn) {
        cache.endServerSession();
        PGconn* conn = serverHandle(c);
        if (!conn) return nullptr;
        cache.server = std::make_shared<ServerSession>();
        cache.server->conn = conn;
    }
    ServerSession& s = *cache.server;
    if (s.pending) {
        takeRest(s.conn, &s.pending->rows);
        s.pending = nullptr;
    }
    if (!s.stale.empty()) {
        const PGTransactionStatusType t = PQtransactionStatus(s.conn);
        if (t == PQTRANS_IDLE || t == PQTRANS_INTRANS) {
            for (const QByteArray& name : s.stale) PQclear(PQexec(s.conn, "DEALLOCATE " + name));
            s.stale.clear();
        }
    }
    return s.conn;
}

void raiseKeptFailure(Connection& c) {
    StatementCache& cache = c.statements();
    if (!cache.server || !cache.server->failure) return;
    const ServerFailure f = std::move(*cache.server->failure);
    cache.server->failure.reset();
    throwFailure(c, f.statement, f.text, f.state);
}

// A server statement fails: its rows go, the connection is closed where the server is gone,
// and the caller gets the server's words.
void Query::failOnServer(PGresult* r, bool reused) {
    StatementCache& cache = c_.statements();
    PGconn* conn = cache.server ? cache.server->conn : nullptr;
    const QString err = failureText(conn, r);
    const QString state = stateOf(r);
    if (r) PQclear(r);
    if (conn) takeRest(conn, nullptr);
    if (cached_) {
        if (cache.byText.value(sql_) == cached_) cache.byText.remove(sql_);
        cached_->rows.clear();
        cached_->busy = false;
        cached_.reset();
    }
    server_ = false;
    active_ = false;
    at_ = Position::None;
    if (c_.droppedAfterFailure(state)) throw ConnectionLost(sql_, err);
    // The server refuses a kept statement whose table another counter has changed since
    // ("cached plan must not change result type"); outside a transaction it is prepared anew.
    if (reused && state == QLatin1String("0A000") && c_.depth == 0) return exec();
    throwFailure(c_, sql_, err, state);
}

constexpr unsigned long kFirstPreparationRuns = 64;

// Every statement on the server runs here unless the connection runs them through QtSql.
void Query::execServer() {
    PGconn* conn = settledServerConnection(c_);
    if (!conn) throwStatementError(c_, sql_, QStringLiteral("no server connection"));
    StatementCache& cache = c_.statements();
    if (params_.empty() && controlStatement(sql_, true)) {
        PGresult* r = PQexec(conn, sql_.toUtf8().constData());
        if (!r || failed(r)) return failOnServer(r, false);
        PQclear(r);
        active_ = true;
        at_ = Position::AfterLast;
        return;
    }
    bool reused = false;
    auto it = cache.byText.constFind(sql_);
    // The server keeps one plan for a prepared statement once its first runs cost no less, made on
    // the tables as they were then: a session opened on a new company (or a new year's) would
    // read its grown tables all day the way it read them empty (a whole scan under the number
    // lock where the key now answers). A kept statement is prepared anew after 64 runs, then
    // after twice as many each time, so that its plan follows the tables at a cost of one
    // preparation in thousands of runs.
    unsigned long runs = 0, prepareAgainAfter = kFirstPreparationRuns;
    if (it != cache.byText.cend() && !it.value()->busy && !it.value()->serverName.isEmpty() &&
        ++it.value()->runs > it.value()->prepareAgainAfter) {
        runs = it.value()->runs;
        prepareAgainAfter = it.value()->prepareAgainAfter * 2;
        cache.byText.erase(it);
        it = cache.byText.constFind(sql_);
    }
    if (it != cache.byText.cend() && !it.value()->busy) {
        cached_ = it.value();
        reused = true;
    } else {
        // A statement seen for the first time, or one an enclosing loop is still reading (this run
        // gets its own, unnamed), or one that is not kept.
        const bool keep = it == cache.byText.cend() && !cache.unkept.contains(sql_) && reusable(sql_, c_.engine());
        if (it == cache.byText.cend() && !keep && !cache.unkept.contains(sql_)) {
            if (cache.unkept.size() >= kMaxKeptStatements) cache.unkept.clear();
            cache.unkept.insert(sql_);
        }
        auto fresh = std::make_shared<CachedStatement>();
        fresh->session = cache.server;
        int count = 0;
        if (it != cache.byText.cend()) {
            fresh->serverText = it.value()->serverText;
            fresh->parameterTypes = it.value()->parameterTypes;
            count = int(fresh->parameterTypes.size());
        } else {
            fresh->serverText = withNumberedParameters(sql_, &count);
        }
        if (count != int(params_.size()))
            throwStatementError(c_, sql_, QStringLiteral("Parameter count mismatch"));
        if (keep) {
            const QByteArray name = "vt" + QByteArray::number(++cache.serverNamed);
            PGresult* r = PQprepare(conn, name.constData(), fresh->serverText.constData(), count, nullptr);
            if (!r || failed(r)) return failOnServer(r, false);
            PQclear(r);
            fresh->serverName = name;  // from here on let go of when no longer kept
            fresh->runs = runs;
            fresh->prepareAgainAfter = prepareAgainAfter;
            r = describeParameters(conn, name, count, fresh->parameterTypes);
            if (r) return failOnServer(r, false);
            if (cache.byText.size() >= kMaxKeptStatements) cache.byText.clear();
            cache.byText.insert(sql_, fresh);
        }
        cached_ = std::move(fresh);
    }
    server_ = true;
    CachedStatement& cs = *cached_;
    cs.busy = true;
    cs.rows.clear();
    const int n = int(params_.size());
    if (n != int(cs.parameterTypes.size()) && !cs.serverName.isEmpty())
        throwStatementError(c_, sql_, QStringLiteral("Parameter count mismatch"));
    // The values' texts, in one buffer that lives with the Query.
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    utf8_.clear();
    std::vector<int> ends(size_t(n), -1);
    for (int i = 0; i < n; ++i) {
        const Oid type = i < int(cs.parameterTypes.size()) ? cs.parameterTypes[size_t(i)] : 0;
        if (appendValue(utf8_, params_[size_t(i)], type, utf8)) {
            utf8_ += '\0';
            ends[size_t(i)] = int(utf8_.size());
        }
    }
    std::vector<const char*> values(size_t(n), nullptr);
    int from = 0;
    for (int i = 0; i < n; ++i) {
        if (ends[size_t(i)] < 0) continue;
        values[size_t(i)] = utf8_.constData() + from;
        from = ends[size_t(i)];
    }
    int sent;
    if (!cs.serverName.isEmpty())
        sent = PQsendQueryPrepared(conn, cs.serverName.constData(), n, values.data(), nullptr, nullptr, 0);
    else if (n == 0 && it == cache.byText.cend())
        sent = PQsendQuery(conn, cs.serverText.constData());  // settings and definitions, as they come
    else
        sent = PQsendQueryParams(conn, cs.serverText.constData(), n, nullptr, values.data(), nullptr, nullptr, 0);
    if (!sent) return failOnServer(nullptr, false);
    PQsetSingleRowMode(conn);
    ServerRows& rows = cs.rows;
    PGresult* r = PQgetResult(conn);
    if (!r) return failOnServer(nullptr, reused);
    if (failed(r)) return failOnServer(r, reused);
    if (PQresultStatus(r) == PGRES_SINGLE_TUPLE) {
        rows.columns = rows.current = r;
        rows.arriving = true;
        cache.server->pending = &cs;
        at_ = Position::BeforeFirst;
    } else {
        // No rows: a write, a definition or an empty result (its columns kept). A text of several
        // statements answers for the last.
        for (;;) {
            if (PQresultStatus(r) == PGRES_TUPLES_OK) {
                if (rows.columns) PQclear(rows.columns);
                rows.columns = r;
            } else {
                rows.affected = PQcmdTuples(r);
                rows.oid = PQoidValue(r);
                PQclear(r);
            }
            r = PQgetResult(conn);
            if (!r) break;
            if (failed(r)) return failOnServer(r, reused);
        }
        at_ = Position::AfterLast;
    }
    if (changesDefinitions(sql_)) {
        // The kept statements are prepared anew; the server lets go of the old ones.
        cache.byText.clear();
        cache.unkept.clear();
    }
    active_ = true;
}

// The next row of the server statement: true on one. A failure the server sends between rows
// is thrown with its words.
bool Query::stepServer() {
    ServerRows& rows = cached_->rows;
    if (rows.current && rows.current != rows.columns) PQclear(rows.current);
    rows.current = nullptr;
    if (!rows.taken.empty()) {
        rows.current = rows.taken.front();
        rows.taken.pop_front();
        return true;
    }
    ServerSession* s = cached_->session.get();
    PGresult* failure = rows.failure;
    rows.failure = nullptr;
    if (!failure && rows.arriving) {
        if (!s || !s->conn) {
            rows.arriving = false;  // the connection closed under the read
            return false;
        }
        PGresult* r = PQgetResult(s->conn);
        if (r && PQresultStatus(r) == PGRES_SINGLE_TUPLE) {
            rows.current = r;
            return true;
        }
        if (r && failed(r)) {
            failure = r;
        } else if (r) {
            PQclear(r);
        } else if (PQstatus(s->conn) == CONNECTION_BAD) {
            failure = PQmakeEmptyPGresult(s->conn, PGRES_FATAL_ERROR);  // closed without a word
        }
        takeRest(s->conn, nullptr, failure ? nullptr : s, sql_);
        rows.arriving = false;
        if (s->pending == cached_.get()) s->pending = nullptr;
    }
    if (!failure) return false;
    at_ = Position::AfterLast;
    PGconn* conn = s ? s->conn : nullptr;
    const QString err = failureText(conn, failure);
    const QString state = stateOf(failure);
    PQclear(failure);
    throwFailure(c_, sql_, err, state);
}

// Ends the read of a server statement: the rows still arriving are read and dropped, so that the
// connection is free for the next statement.
void Query::releaseServer() {
    ServerSession* s = cached_->session.get();
    ServerRows& rows = cached_->rows;
    if (rows.arriving && s && s->conn) takeRest(s->conn, nullptr, s, sql_);
    // A failure taken in with the rows and not read yet goes to the next statement, as one that
    // was still arriving does.
    if (rows.failure && s && s->conn && !s->failure) {
        PGconn* conn = s->conn;
        s->failure = ServerFailure{sql_, failureText(conn, rows.failure), stateOf(rows.failure)};
    }
    if (s && s->pending == cached_.get()) s->pending = nullptr;
    rows.clear();
    server_ = false;
}

const PGresult* Query::serverRow() const {
    return server_ && cached_ && at_ == Position::OnRow ? cached_->rows.current : nullptr;
}

QVariant Query::serverValue(int i) const {
    const PGresult* r = serverRow();
    if (!r || i < 0 || i >= PQnfields(r)) return {};
    return cellOf(r, i);
}

std::optional<QString> Query::serverText(int i, TextPool* pool) const {
    const PGresult* r = serverRow();
    if (!r || i < 0 || i >= PQnfields(r)) return std::nullopt;
    if (PQgetisnull(r, 0, i)) return QString();
    if (typeOfColumn(PQftype(r, i)) != QMetaType::QString) return std::nullopt;
    const std::string_view utf8(PQgetvalue(r, 0, i), size_t(PQgetlength(r, 0, i)));
    return pool ? pool->text(utf8) : QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::optional<Query::Number> Query::serverNumber(int i) const {
    const PGresult* r = serverRow();
    if (!r || i < 0 || i >= PQnfields(r)) return std::nullopt;
    if (PQgetisnull(r, 0, i)) return Number();
    const QMetaType::Type type = typeOfColumn(PQftype(r, i));
    if (type != QMetaType::Double && type != QMetaType::Int && type != QMetaType::LongLong) return std::nullopt;
    const char* v = PQgetvalue(r, 0, i);
    const int n = PQgetlength(r, 0, i);
    if (type == QMetaType::Double) {
        const std::optional<double> d = readDouble(v, n);
        return d ? std::optional<Number>(Number(*d)) : std::nullopt;
    }
    if (type == QMetaType::Int) return Number(qlonglong(std::atoi(v)));
    // A whole number beyond 32 bits comes as QtSql's driver gives it: unsigned when not negative.
    if (v[0] != '-') return std::nullopt;
    return Number(qlonglong(QByteArray::fromRawData(v, n).toLongLong()));
}

void Query::serverAddTo(ListRows& rows, int i) const {
    const PGresult* r = serverRow();
    if (!r || i < 0 || i >= PQnfields(r) || PQgetisnull(r, 0, i)) return rows.addNull();
    const Oid type = PQftype(r, i);
    const char* v = PQgetvalue(r, 0, i);
    const int n = PQgetlength(r, 0, i);
    switch (typeOfColumn(type)) {
    case QMetaType::QString: return rows.addBytes(std::string_view(v, size_t(n)));
    case QMetaType::Int: return rows.addInteger(qlonglong(std::atoi(v)));
    case QMetaType::LongLong: return rows.addInteger(QByteArray::fromRawData(v, n).toLongLong());
    case QMetaType::Double:
        if (const std::optional<double> d = readDouble(v, n)) return rows.addNumber(*d);
        return rows.addNull();
    default: return rows.addVariant(cellOf(r, i));
    }
}

const QSqlRecord& Query::serverShape() const {
    if (shape_) return *shape_;
    static const QSqlRecord none;
    if (!server_ || !cached_ || !cached_->rows.columns) return none;
    CachedStatement& cs = *cached_;
    const PGresult* r = cs.rows.columns;
    const int n = PQnfields(r);
    bool same = cs.shape && int(cs.shapeNames.size()) == n;
    for (int i = 0; same && i < n; ++i)
        same = cs.shapeNames[size_t(i)] == PQfname(r, i) && cs.shape->field(i).metaType().id() == typeOfColumn(PQftype(r, i));
    if (same) return *(shape_ = &*cs.shape);
    cs.shape.emplace();
    cs.shapeNames.clear();
    for (int i = 0; i < n; ++i) {
        cs.shapeNames.emplace_back(PQfname(r, i));
        QSqlField f(QString::fromUtf8(cs.shapeNames.back()), QMetaType(typeOfColumn(PQftype(r, i))));
        f.setSqlType(int(PQftype(r, i)));
        cs.shape->append(f);
    }
    return *(shape_ = &*cs.shape);
}

int Query::serverRowsAffected() const {
    if (!active_ || !cached_) return -1;
    return cached_->rows.affected.toInt();
}

QVariant Query::serverInsertId() const {
    if (!active_ || !cached_ || cached_->rows.oid == InvalidOid) return {};
    return QVariant(uint(cached_->rows.oid));
}

}  // namespace platform
