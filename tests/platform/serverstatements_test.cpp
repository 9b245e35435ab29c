// Statements on the server through its client library: every value stored and read as QtSql's
// driver stores and reads it, rows read while other statements run between them, and failures
// between rows, in transactions and after a read left unfinished; a session ended inside a
// transaction scope.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTime>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/db.h"
#include "support/fixture.h"
#include "support/sessions.h"

using platform::Connection;
using platform::Engine;
using platform::Params;

namespace {

class ServerStatementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        vt::ensureApp();
        VT_REQUIRE_PG();
        settings = vt::scratchSettings(Engine::PostgreSQL, dir.path());
        ours.setSettings(settings);
        ours.open();
        driver.setSettings(settings);
        driver.setDriverStatements(true);
        driver.open();
    }
    QTemporaryDir dir;
    platform::ConnectionSettings settings;
    Connection ours, driver;
};

// Two values alike: the same type, both Null or neither, and equal (reals to the bit).
::testing::AssertionResult alike(const QVariant& a, const QVariant& b) {
    if (a.metaType() != b.metaType())
        return ::testing::AssertionFailure() << "types " << a.metaType().name() << " and " << b.metaType().name();
    if (a.isNull() != b.isNull()) return ::testing::AssertionFailure() << "one is Null";
    if (a.typeId() == QMetaType::Double) {
        const double x = a.toDouble(), y = b.toDouble();
        if (std::memcmp(&x, &y, sizeof x) != 0 && !(std::isnan(x) && std::isnan(y)))
            return ::testing::AssertionFailure() << x << " and " << y;
        return ::testing::AssertionSuccess();
    }
    if (a != b) return ::testing::AssertionFailure() << a.toString().toStdString() << " and " << b.toString().toStdString();
    return ::testing::AssertionSuccess();
}

struct Attempt {
    bool ok = false;
    QString state;  // the failure's text, for the message
    std::vector<QVariant> values;
    std::vector<QString> names;
    int affected = -2;
};

Attempt run(Connection& c, const QString& sql, const Params& params) {
    Attempt a;
    try {
        platform::Query q(c, sql, params);
        q.exec();
        a.affected = q.rowsAffected();
        while (q.next()) {
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i) {
                a.values.push_back(q.value(i));
                a.names.push_back(r.fieldName(i));
                EXPECT_TRUE(alike(r.value(i), q.value(i))) << sql.toStdString();
            }
        }
        a.ok = true;
    } catch (const platform::DbError& e) {
        a.state = e.engineText();
    }
    return a;
}

// Every column type of the schema, and what a counter binds to them: stored through either way,
// the rows hold the same; read through either way, the same values of the same types.
TEST_F(ServerStatementsTest, ValuesGoInAndComeOutAsTheDriverGivesThem) {
    const QStringList types = {QStringLiteral("citext"), QStringLiteral("text"), QStringLiteral("varchar(20)"),
                               QStringLiteral("integer"), QStringLiteral("bigint"), QStringLiteral("smallint"),
                               QStringLiteral("double precision"), QStringLiteral("numeric(19,4)"),
                               QStringLiteral("numeric"), QStringLiteral("date"), QStringLiteral("timestamp"),
                               QStringLiteral("time"), QStringLiteral("bytea"), QStringLiteral("boolean")};
    const Params values = {42, -7, qlonglong(1) << 40, qulonglong(7), 2.5, -2.5, 0.1, 1.0 / 3, 112.0 * 12 / 112,
                           10.7142857142857, 1e20, -0.0, 3.0, true, false, QStringLiteral("café ✓ 'q' \\ \"d\""),
                           QStringLiteral("12"), QStringLiteral("2026-03-05"), QStringLiteral("t"), QString(),
                           QString(""), QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QByteArray("\0b\xff", 3),
                           QByteArray(), QDate(2026, 3, 5), QDate(),
                           QDateTime(QDate(2026, 3, 5), QTime(10, 11, 12, 13)),
                           QDateTime(QDate(2026, 3, 5), QTime(23, 30, 0), Qt::UTC), QTime(9, 8, 7, 6), QTime(),
                           QVariant(), 1.5f, std::nan(""), HUGE_VAL};
    int compared = 0;
    for (int t = 0; t < types.size(); ++t) {
        const QString table = QStringLiteral("v%1").arg(t);
        platform::execute(ours, QStringLiteral("CREATE TABLE %1 (k integer, x %2)").arg(table, types[t]));
        const QString insert = QStringLiteral("INSERT INTO %1 (k, x) VALUES (?, ?)").arg(table);
        for (int i = 0; i < int(values.size()); ++i) {
            const QVariant& v = values[size_t(i)];
            const Attempt a = run(ours, insert, {i, v}), b = run(driver, insert, {1000 + i, v});
            const std::string what = types[t].toStdString() + " value " + std::to_string(i) + " (" + v.toString().toStdString() + ")";
            // Whatever the driver stores is stored; a value it refuses for the column's type (a
            // number for bytes, say) may be read in that type's own way.
            ASSERT_TRUE(a.ok || !b.ok) << what << ": " << a.state.toStdString();
            if (a.ok && b.ok) {
                EXPECT_EQ(a.affected, b.affected) << what;
            } else if (a.ok) {
                platform::execute(ours, QStringLiteral("DELETE FROM %1 WHERE k = ?").arg(table), {i});
            }
        }
        // Stored alike, compared on the server.
        EXPECT_EQ(platform::scalar(ours, QStringLiteral("SELECT count(*) FROM (SELECT * FROM %1 WHERE k < 1000) a FULL JOIN "
                                                        "(SELECT * FROM %1 WHERE k >= 1000) b ON b.k = a.k + 1000 "
                                                        "WHERE a.k IS NULL OR b.k IS NULL OR a.x IS DISTINCT FROM b.x")
                                             .arg(table))
                      .toInt(),
                  0)
            << types[t].toStdString() << ": "
            << platform::scalar(ours, QStringLiteral("SELECT string_agg(coalesce(a.k, -1) || '=' || coalesce(a.x::text, 'NULL') || ' / ' || coalesce(b.x::text, 'NULL'), '; ') "
                                                     "FROM (SELECT * FROM %1 WHERE k < 1000) a FULL JOIN (SELECT * FROM %1 WHERE k >= 1000) b "
                                                     "ON b.k = a.k + 1000 WHERE a.k IS NULL OR b.k IS NULL OR a.x IS DISTINCT FROM b.x").arg(table))
                   .toString().toStdString();
        // Read alike.
        const QString read = QStringLiteral("SELECT k, x, x AS again FROM %1 WHERE k < ? ORDER BY k").arg(table);
        const Attempt a = run(ours, read, {1000}), b = run(driver, read, {1000});
        ASSERT_TRUE(a.ok && b.ok) << a.state.toStdString() << b.state.toStdString();
        ASSERT_EQ(a.values.size(), b.values.size());
        for (size_t i = 0; i < a.values.size(); ++i, ++compared) {
            EXPECT_TRUE(alike(a.values[i], b.values[i])) << types[t].toStdString() << " cell " << i;
            EXPECT_EQ(a.names[i], b.names[i]);
        }
    }
    EXPECT_GT(compared, 300);
    // Values worked out on the server, and parameters whose type the statement alone decides.
    const std::vector<std::pair<QString, Params>> expressions = {
        {QStringLiteral("SELECT ?, ? + 1, ? || 'x', CAST(? AS integer), CAST(? AS numeric(19,4))"), {7, 2.5, QStringLiteral("a"), 2.5, 1.0 / 3}},
        {QStringLiteral("SELECT count(*), sum(g), avg(g), sum(g * 0.5), max(g)::smallint, min(g)::bigint FROM generate_series(1, ?) g"), {10}},
        {QStringLiteral("SELECT TIMESTAMP WITH TIME ZONE '2026-01-02 03:04:05.5+05:30', TIMESTAMP '2026-01-02 03:04:05', "
                        "DATE '2026-01-02', TIME '03:04:05', TIME WITH TIME ZONE '03:04:05+01', -9000000000::bigint, 9000000000::bigint, "
                        "true, 'NaN'::float8, '-Infinity'::numeric, 12.34::real, 'abc'::name, 'x'::char(3), oid(5)"), {}},
        {QStringLiteral("SELECT CAST(? AS timestamp), CAST(? AS date), CAST(? AS text), CAST(? AS boolean)"),
         {QDateTime(QDate(2026, 3, 5), QTime(10, 11, 12, 13)), QDate(2026, 3, 5), 2.5, true}},
        {QStringLiteral("SELECT ? WHERE ? > 0"), {QVariant(), 1}},
        {QStringLiteral("SELECT x FROM v0 WHERE x = ? AND k < 1000"), {QStringLiteral("CAFÉ ✓ 'Q' \\ \"D\"")}},
        {QStringLiteral("SELECT 1/(k - 3) FROM v3 ORDER BY k"), {}},
        {QStringLiteral("SELECT nosuch FROM v0"), {}},
    };
    for (const auto& [sql, params] : expressions) {
        const Attempt a = run(ours, sql, params), b = run(driver, sql, params);
        ASSERT_EQ(a.ok, b.ok) << sql.toStdString() << ": " << a.state.toStdString() << " / " << b.state.toStdString();
        if (!a.ok) {
            // The server's words and the failure's code (the driver's text names its own statement).
            const auto code = [](const QString& t) { return t.mid(t.lastIndexOf(QLatin1Char('(')), 7); };
            EXPECT_EQ(a.state.section(QLatin1Char('\n'), 0, 0), b.state.section(QLatin1Char('\n'), 0, 0)) << sql.toStdString();
            EXPECT_EQ(code(a.state), code(b.state)) << a.state.toStdString();
            continue;
        }
        ASSERT_EQ(a.values.size(), b.values.size()) << sql.toStdString();
        for (size_t i = 0; i < a.values.size(); ++i) {
            if (a.values[i].typeId() == QMetaType::QDateTime && !b.values[i].toDateTime().isValid()) {
                // The driver reads a moment with its zone as no time; it is read as the moment.
                EXPECT_EQ(a.values[i].toDateTime(), QDateTime(QDate(2026, 1, 1), QTime(21, 34, 5, 500), Qt::UTC));
                continue;
            }
            EXPECT_TRUE(alike(a.values[i], b.values[i])) << sql.toStdString() << " column " << i;
            EXPECT_EQ(a.names[i], b.names[i]) << sql.toStdString();
        }
    }
    // A failure carries the server's words as the driver gives them.
    platform::execute(ours, QStringLiteral("CREATE UNIQUE INDEX v3_k ON v3 (k)"));
    const QString twice = QStringLiteral("INSERT INTO v3 (k, x) VALUES (?, ?)");
    const Attempt a = run(ours, twice, {1, 1}), b = run(driver, twice, {1, 1});
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.state, b.state);
    EXPECT_TRUE(a.state.contains(QStringLiteral("duplicate key"))) << a.state.toStdString();
}

// A loop reads a long result while other statements run between its rows (the same statement
// among them): every row arrives, in order, and so do the others' answers.
TEST_F(ServerStatementsTest, RowsArriveWhileOtherStatementsRun) {
    platform::execute(ours, QStringLiteral("CREATE TABLE n (k integer PRIMARY KEY, x citext)"));
    platform::execute(ours, QStringLiteral("INSERT INTO n SELECT g, 'n' || g FROM generate_series(1, 3000) g"));
    const QString all = QStringLiteral("SELECT k, x FROM n WHERE k > ? ORDER BY k");
    const QString one = QStringLiteral("SELECT x FROM n WHERE k = ?");
    platform::Query outer(ours, all, {0});
    outer.exec();
    int k = 0;
    while (outer.next()) {
        ++k;
        ASSERT_EQ(outer.value(0).toInt(), k);
        if (k % 500 == 0) {
            EXPECT_EQ(platform::scalar(ours, one, {k}).toString(), QStringLiteral("n%1").arg(k));
            // The same statement again, while this loop still reads it.
            platform::Query inner(ours, all, {2990});
            inner.exec();
            int rows = 0;
            while (inner.next()) ++rows;
            EXPECT_EQ(rows, 10);
            EXPECT_EQ(platform::execute(ours, QStringLiteral("UPDATE n SET x = x WHERE k = ?"), {k}), 1);
        }
    }
    EXPECT_EQ(k, 3000);
    // A read left after its first row: the connection goes on with the next statement.
    {
        platform::Query first(ours, all, {0});
        first.exec();
        ASSERT_TRUE(first.next());
    }
    EXPECT_EQ(platform::scalar(ours, QStringLiteral("SELECT count(*) FROM n")).toInt(), 3000);
    platform::Query finished(ours, all, {0});
    finished.exec();
    ASSERT_TRUE(finished.next());
    finished.finish();
    EXPECT_EQ(platform::scalar(ours, one, {7}).toString(), QStringLiteral("n7"));
    // The connection closed under a read: the read ends, and the connection opened again serves.
    platform::Query cut(ours, all, {0});
    cut.exec();
    ASSERT_TRUE(cut.next());
    ours.close();
    EXPECT_FALSE(cut.next());
    ours.open();
    EXPECT_EQ(platform::scalar(ours, one, {8}).toString(), QStringLiteral("n8"));
}

// A failure the server sends after some rows stops the read there, inside a transaction as
// outside it; the transaction rolls back whole and the connection serves the next statement.
TEST_F(ServerStatementsTest, FailuresBetweenRowsAndInTransactions) {
    platform::execute(ours, QStringLiteral("CREATE TABLE d (k integer PRIMARY KEY)"));
    const QString risky = QStringLiteral("SELECT 100 / (? - g) FROM generate_series(1, 1000) g");
    for (const bool inTransaction : {false, true}) {
        std::optional<platform::Transaction> tx;
        if (inTransaction) {
            tx.emplace(ours);
            platform::execute(ours, QStringLiteral("INSERT INTO d (k) VALUES (?)"), {1});
        }
        platform::Query q(ours, risky, {500});
        int rows = 0;
        try {
            q.exec();
            while (q.next()) ++rows;
            ADD_FAILURE() << "no failure";
        } catch (const platform::DbError& e) {
            EXPECT_TRUE(e.engineText().contains(QStringLiteral("division by zero"))) << e.engineText().toStdString();
        }
        EXPECT_LT(rows, 500);
        if (inTransaction) {
            EXPECT_THROW(platform::execute(ours, QStringLiteral("INSERT INTO d (k) VALUES (?)"), {2}), platform::DbError);
            tx.reset();  // rolls back
        }
        EXPECT_EQ(platform::scalar(ours, QStringLiteral("SELECT count(*) FROM d")).toInt(), 0);
        EXPECT_EQ(platform::scalar(ours, risky + QStringLiteral(" LIMIT 1"), {5000}).toInt(), 0);
    }
    // A committed transaction keeps what it wrote; a savepoint undoes its own part only.
    {
        platform::Transaction tx(ours);
        platform::execute(ours, QStringLiteral("INSERT INTO d (k) VALUES (?)"), {1});
        {
            platform::Transaction inner(ours);
            platform::execute(ours, QStringLiteral("INSERT INTO d (k) VALUES (?)"), {2});
        }
        tx.commit();
    }
    EXPECT_EQ(platform::scalar(driver, QStringLiteral("SELECT string_agg(k::text, ',') FROM d")).toString(), QStringLiteral("1"));
}

// A failure among rows nobody reads (the rows of a row lock that execute() runs, the rest of a
// read let go of at its first row) reaches the caller at the latest with the next statement,
// inside a transaction scope as outside it.
TEST_F(ServerStatementsTest, FailuresAmongUnreadRowsReachTheCaller) {
    platform::execute(ours, QStringLiteral("CREATE TABLE r (k integer PRIMARY KEY)"));
    const QString risky = QStringLiteral("SELECT 100 / (? - g) FROM generate_series(1, 1000) g");
    const QString insert = QStringLiteral("INSERT INTO r (k) VALUES (?)");
    auto divisionByZero = [](const std::function<void()>& statement) {
        try {
            statement();
        } catch (const platform::DbError& e) {
            return e.engineText().contains(QStringLiteral("division by zero"));
        }
        return false;
    };
    auto letGoAtFirstRow = [&] {
        platform::Query q(ours, risky, {500});
        q.exec();
        ASSERT_TRUE(q.next());
    };
    {
        platform::Transaction tx(ours);
        platform::execute(ours, insert, {1});
        EXPECT_TRUE(divisionByZero([&] { platform::execute(ours, risky, {500}); }));
    }
    {
        platform::Transaction tx(ours);
        platform::execute(ours, insert, {1});
        letGoAtFirstRow();
        EXPECT_TRUE(divisionByZero([&] { platform::execute(ours, insert, {2}); }));
    }
    letGoAtFirstRow();
    EXPECT_TRUE(divisionByZero([&] { platform::scalar(ours, QStringLiteral("SELECT 1")); }));
    // Told once; a scope that ends in a rollback takes what failed in it along.
    EXPECT_EQ(platform::scalar(ours, QStringLiteral("SELECT count(*) FROM r")).toInt(), 0);
    {
        platform::Transaction tx(ours);
        letGoAtFirstRow();
    }
    EXPECT_EQ(platform::scalar(ours, QStringLiteral("SELECT count(*) FROM r")).toInt(), 0);
}

// The session ended (by the server's superuser) while a row lock of a transaction scope waited,
// after the rows it had locked were sent: that statement fails with the lost connection, and so
// does every later statement of the scope, a nested scope, an explicit open and the commit; none
// runs in a new session committing by itself. A connection closed inside a scope is the same.
// After the scope the connection opens again.
TEST_F(ServerStatementsTest, ASessionEndedInsideAScopeFailsTheRestOfIt) {
    platform::execute(ours, QStringLiteral("CREATE TABLE r (k integer PRIMARY KEY)"));
    platform::execute(ours, QStringLiteral("INSERT INTO r SELECT g FROM generate_series(1, 3) g"));
    const QString insert = QStringLiteral("INSERT INTO r (k) VALUES (?)");
    auto stored = [&] { return platform::scalar(driver, QStringLiteral("SELECT count(*) FROM r")).toInt(); };
    {
        platform::Transaction tx(ours);
        platform::execute(ours, insert, {10});
        vt::SessionEnder ender(settings, QStringLiteral("SELECT k FROM r WHERE k = 2 FOR UPDATE"), {}, vt::sessionOf(ours));
        try {
            platform::execute(ours, QStringLiteral("SELECT k FROM r WHERE k IN (1, 2) ORDER BY k FOR UPDATE"));
            ADD_FAILURE() << "the row lock ran on";
        } catch (const platform::ConnectionLost& e) {
            EXPECT_EQ(e.engineText(), platform::kConnectionLostText);
        }
        ASSERT_TRUE(ender.ended());
        EXPECT_THROW(platform::execute(ours, insert, {11}), platform::ConnectionLost);
        EXPECT_THROW(platform::Transaction inner(ours), platform::ConnectionLost);
        EXPECT_THROW(ours.ensureOpen(), platform::ConnectionLost);
        EXPECT_THROW(platform::execute(ours, insert, {12}), platform::ConnectionLost);
        EXPECT_THROW(tx.commit(), platform::ConnectionLost);
    }
    EXPECT_EQ(stored(), 3);
    {
        platform::Transaction tx(ours);
        platform::execute(ours, insert, {20});
        ours.close();
        EXPECT_THROW(platform::execute(ours, insert, {21}), platform::ConnectionLost);
        EXPECT_THROW(tx.commit(), platform::ConnectionLost);
    }
    EXPECT_EQ(stored(), 3);
    EXPECT_EQ(platform::scalar(ours, QStringLiteral("SELECT count(*) FROM r")).toInt(), 3);
    {
        platform::Transaction tx(ours);
        platform::execute(ours, insert, {30});
        tx.commit();
    }
    EXPECT_EQ(stored(), 4);
}

// Statements no longer kept are let go of on the server, so that a long session does not pile
// them up there; a table changed under a kept statement has it prepared anew.
TEST_F(ServerStatementsTest, KeptStatementsAreLetGoOfOnTheServer) {
    platform::execute(ours, QStringLiteral("CREATE TABLE s (k integer, x integer)"));
    for (int i = 0; i < 700; ++i)
        platform::scalar(ours, QStringLiteral("SELECT count(*) + %1 FROM s WHERE k = ?").arg(i), {i});
    const int held = platform::scalar(ours, QStringLiteral("SELECT count(*) FROM pg_prepared_statements")).toInt();
    EXPECT_LE(held, 260);
    EXPECT_GT(held, 0);
    const QString read = QStringLiteral("SELECT * FROM s");
    platform::execute(ours, QStringLiteral("INSERT INTO s VALUES (1, 2)"));
    EXPECT_EQ(platform::selectValues(ours, read).at(0).count(), 2);
    platform::execute(driver, QStringLiteral("ALTER TABLE s ADD COLUMN y integer"));
    EXPECT_EQ(platform::selectValues(ours, read).at(0).count(), 3);
}

// A kept statement follows its table as it grows: one prepared and run while its table stood
// empty (a new company's first bills) reads the table by its key once thousands of rows stand
// there, where the server would keep the whole scan it planned for the empty table all session.
TEST_F(ServerStatementsTest, KeptStatementsFollowTheirTableAsItGrows) {
    platform::execute(ours, QStringLiteral("CREATE TABLE g (sr text, no text)"));
    platform::execute(ours, QStringLiteral("CREATE UNIQUE INDEX g_no ON g (sr, no)"));
    platform::execute(ours, QStringLiteral("ANALYZE g"));
    const QString top = QStringLiteral("SELECT no FROM g WHERE sr = ? ORDER BY no DESC LIMIT 1");
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(platform::scalar(ours, top, {QStringLiteral("S")}).isValid());
    platform::execute(ours, QStringLiteral("INSERT INTO g SELECT 'S', lpad(n::text, 9, '0') FROM generate_series(1, 20000) n"));
    for (int i = 0; i < 100; ++i) EXPECT_EQ(platform::scalar(ours, top, {QStringLiteral("S")}).toString(), QStringLiteral("000020000"));
    // The plan the session runs it with now.
    const QString name = platform::scalar(ours, QStringLiteral("SELECT name FROM pg_prepared_statements WHERE statement = ?"),
                                          {QStringLiteral("SELECT no FROM g WHERE sr = $1 ORDER BY no DESC LIMIT 1")})
                             .toString();
    ASSERT_FALSE(name.isEmpty());
    QStringList plan;
    for (const auto& row : platform::selectValues(ours, QStringLiteral("EXPLAIN EXECUTE %1('S')").arg(name)))
        plan << row.value(0).toString();
    EXPECT_TRUE(plan.join(QLatin1Char('\n')).contains(QLatin1String("Index"))) << plan.join(QLatin1Char('\n')).toStdString();
}

// A statement of thousands of values, more than the description of its parameters can carry in
// one message for some versions of the client library, is kept like any other: stored as the
// driver stores it (a real into a whole-number column rounded by the parameter's type, which only
// a known type does), run again as prepared, and the connection stays sound.
TEST_F(ServerStatementsTest, AStatementOfThousandsOfValuesIsKeptAndStoresAsTheDriver) {
    platform::execute(ours, QStringLiteral("CREATE TABLE m (k integer, n integer, r numeric(19,4), t citext, d date)"));
    constexpr int kRows = 1700;  // 8,500 values
    const QString insert = QStringLiteral("INSERT INTO m (k, n, r, t, d) VALUES ") +
                           QStringList(kRows, QStringLiteral("(?, ?, ?, ?, ?)")).join(QLatin1Char(','));
    auto values = [](int first) {
        Params p;
        for (int i = 0; i < kRows; ++i)
            p.insert(p.end(), {first + i, i + 0.5, i / 3.0, QStringLiteral("it's %1").arg(i), QDate(2026, 3, 1).addDays(i % 30)});
        return p;
    };
    for (const int first : {0, 10000}) EXPECT_EQ(platform::execute(ours, insert, values(first)), kRows);
    EXPECT_EQ(platform::execute(driver, insert, values(20000)), kRows);
    EXPECT_EQ(platform::scalar(ours, QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE statement LIKE 'INSERT INTO m %'"))
                  .toInt(),
              1);
    // Each run's rows alike, compared on the server.
    for (const int first : {10000, 20000})
        EXPECT_EQ(platform::scalar(ours, QStringLiteral("SELECT count(*) FROM m a LEFT JOIN (SELECT * FROM m WHERE k >= ? AND k < ?) b "
                                                        "ON b.k = a.k + ? WHERE a.k < ? AND (b.k IS NULL OR (a.n, a.r, a.t, a.d) "
                                                        "IS DISTINCT FROM (b.n, b.r, b.t, b.d))"),
                                   {first, first + kRows, first, kRows})
                      .toInt(),
                  0)
            << first;
    EXPECT_EQ(platform::scalar(ours, QStringLiteral("SELECT n FROM m WHERE k = 2")).toInt(), 3);
    EXPECT_EQ(platform::scalar(ours, QStringLiteral("SELECT count(*) FROM m")).toInt(), 3 * kRows);
}

}  // namespace
