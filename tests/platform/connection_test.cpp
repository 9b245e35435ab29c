// Connections: statements kept prepared and reused, text without NUL characters in both engines,
// a server connection that drops between two statements, and work the server undoes to break a
// deadlock, run again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "platform/conflicts.h"
#include "platform/db.h"
#include "platform/guard.h"
#include "platform/statementrecord.h"
#include "support/fixture.h"
#include "support/ownserver.h"

using platform::Connection;
using platform::ConnectionSettings;
using platform::Engine;

namespace {

class ConnectionTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        vt::ensureApp();
        if (GetParam() == Engine::PostgreSQL) VT_REQUIRE_PG();
        c.setSettings(vt::scratchSettings(GetParam(), dir.path()));
        c.open();
        platform::execute(c, QStringLiteral("CREATE TABLE T (ID INTEGER, NAME %1)").arg(c.dialect().textType(50)));
    }
    QTemporaryDir dir;
    Connection c;
};

TEST_P(ConnectionTest, TextReachesTheDatabaseWithoutNul) {
    const QString typed = QStringLiteral("Ra") + QChar(0) + QStringLiteral("vi's");
    platform::execute(c, QStringLiteral("INSERT INTO T (ID, NAME) VALUES (?, ?)"), {1, typed});
    EXPECT_EQ(platform::scalar(c, QStringLiteral("SELECT NAME FROM T WHERE ID = ?"), {1}).toString(), QStringLiteral("Ravi's"));
    // A search or a comparison with the same text finds the row.
    EXPECT_EQ(platform::scalar(c, QStringLiteral("SELECT ID FROM T WHERE NAME = ?"), {typed}).toInt(), 1);
    EXPECT_EQ(platform::scalar(c, QStringLiteral("SELECT ID FROM T WHERE ") + c.dialect().likeEscaped(QStringLiteral("NAME")),
                               {platform::likeLiteral(typed) + QLatin1Char('%')})
                  .toInt(),
              1);
}

TEST_P(ConnectionTest, KeptStatementsServeNestedReadsAndChangedTables) {
    for (int i = 1; i <= 3; ++i)
        platform::execute(c, QStringLiteral("INSERT INTO T (ID, NAME) VALUES (?, ?)"), {i, QStringLiteral("n%1").arg(i)});
    const QString byId = QStringLiteral("SELECT NAME FROM T WHERE ID = ?");
    const QString all = QStringLiteral("SELECT ID FROM T ORDER BY ID");
    // The same statement runs again while a loop still reads it (the server streams a result
    // to its end before the next statement, so only the embedded engine reads two at once).
    if (GetParam() == Engine::SQLite) {
        platform::Query outer(c, all);
        outer.exec();
        QStringList seen;
        while (outer.next()) {
            seen << platform::scalar(c, byId, {outer.value(0)}).toString();
            EXPECT_EQ(platform::select(c, all).size(), 3u);
        }
        EXPECT_EQ(seen, (QStringList{"n1", "n2", "n3"}));
    }
    EXPECT_EQ(platform::select(c, all).size(), 3u);
    EXPECT_EQ(platform::scalar(c, byId, {3}).toString(), QStringLiteral("n3"));
    // A kept "SELECT *" sees a column added afterwards.
    const QString star = QStringLiteral("SELECT * FROM T WHERE ID = ?");
    EXPECT_EQ(platform::select(c, star, {1}).front().count(), 2);
    platform::execute(c, QStringLiteral("ALTER TABLE T ADD COLUMN EXTRA INTEGER"));
    EXPECT_EQ(platform::select(c, star, {1}).front().count(), 3);
    // So does it when another counter's program changes the table.
    {
        Connection other;
        other.setSettings(c.settings());
        platform::execute(other, QStringLiteral("ALTER TABLE T ADD COLUMN LATER INTEGER"));
        other.close();
        const auto rows = platform::select(c, star, {1});
        EXPECT_EQ(rows.front().count(), 4);
        EXPECT_EQ(rows.front().fieldName(3).toUpper(), QStringLiteral("LATER"));
    }
    // A failed statement leaves the connection usable and does not poison the kept one.
    EXPECT_THROW(platform::scalar(c, QStringLiteral("SELECT NOPE FROM T WHERE ID = ?"), {1}), platform::DbError);
    EXPECT_EQ(platform::scalar(c, byId, {2}).toString(), QStringLiteral("n2"));
    // A rolled-back transaction's rows are gone for the kept statements too.
    {
        platform::Transaction tx(c);
        platform::execute(c, QStringLiteral("INSERT INTO T (ID, NAME) VALUES (?, ?)"), {9, QStringLiteral("n9")});
        EXPECT_EQ(platform::scalar(c, byId, {9}).toString(), QStringLiteral("n9"));
    }
    EXPECT_FALSE(platform::scalar(c, byId, {9}).isValid());
}

// The embedded engine's kept statements run on the engine's own interface: they store and read
// every kind of value as QtSql's driver does, so a caller sees no difference.
TEST(EmbeddedStatements, BindAndReadValuesAsQtSqlDoes) {
    vt::ensureApp();
    QTemporaryDir dir;
    Connection c;
    c.setSettings(vt::scratchSettings(Engine::SQLite, dir.path()));
    c.open();
    platform::execute(c, QStringLiteral("CREATE TABLE V (K INTEGER, X)"));
    platform::execute(c, QStringLiteral("CREATE UNIQUE INDEX V_K ON V (K)"));
    const platform::Params values = {42, qlonglong(1) << 40, 2.5, true, QStringLiteral("café ✓"), QString(), QString(""),
                                     QByteArray("\0b", 2), QByteArray(), QDate(2026, 3, 5), QDate(),
                                     QDateTime(QDate(2026, 3, 5), QTime(10, 11, 12, 13)), QTime(9, 8, 7), QTime(),
                                     QVariant(), 1.5f, qulonglong(7), QStringLiteral("a") + QChar(0) + QStringLiteral("b")};
    const QString insert = QStringLiteral("INSERT INTO V (K, X) VALUES (?, ?)");
    for (int i = 0; i < int(values.size()); ++i) {
        platform::Query ours(c, insert, {i, values[size_t(i)]});
        ours.exec();
        EXPECT_EQ(ours.rowsAffected(), 1);
        EXPECT_EQ(ours.lastInsertId().toLongLong(), platform::scalar(c, QStringLiteral("SELECT MAX(rowid) FROM V")).toLongLong());
        QSqlQuery theirs(c.db());
        ASSERT_TRUE(theirs.prepare(insert));
        theirs.addBindValue(100 + i);
        const QVariant& v = values[size_t(i)];
        const bool text = v.typeId() == QMetaType::QString && !v.toString().isNull();
        theirs.addBindValue(text ? QVariant(platform::storableText(v.toString())) : v);
        ASSERT_TRUE(theirs.exec()) << theirs.lastError().text().toStdString();
    }
    // Stored alike: the same value of the same type.
    QSqlQuery stored(c.db());
    ASSERT_TRUE(stored.exec(QStringLiteral(
        "SELECT a.K, a.X IS b.X AND typeof(a.X) = typeof(b.X) FROM V a JOIN V b ON b.K = a.K + 100 ORDER BY a.K")));
    int compared = 0;
    for (; stored.next(); ++compared) EXPECT_EQ(stored.value(1).toInt(), 1) << "value " << stored.value(0).toInt();
    EXPECT_EQ(compared, int(values.size()));
    // Read alike: each value with its type, by position and by name in any letter case.
    QSqlQuery read(c.db());
    ASSERT_TRUE(read.exec(QStringLiteral("SELECT K, X AS Value FROM V WHERE K < 100 ORDER BY K")));
    platform::Query ours(c, QStringLiteral("SELECT K, X AS Value FROM V WHERE K < ? ORDER BY K"), {100});
    ours.exec();
    EXPECT_FALSE(ours.value(0).isValid());  // not on a row yet
    while (read.next()) {
        ASSERT_TRUE(ours.next());
        for (int col = 0; col < 2; ++col) {
            EXPECT_EQ(ours.value(col).metaType(), read.value(col).metaType()) << "row " << read.value(0).toInt();
            EXPECT_EQ(ours.value(col), read.value(col)) << "row " << read.value(0).toInt();
            EXPECT_EQ(ours.value(col).isNull(), read.value(col).isNull()) << "row " << read.value(0).toInt();
        }
        EXPECT_EQ(ours.value(QStringLiteral("vALUE")), read.value(1));
        const QSqlRecord r = ours.record();
        ASSERT_EQ(r.count(), 2);
        EXPECT_EQ(r.fieldName(1), QStringLiteral("Value"));
        EXPECT_EQ(r.value(1), read.value(1));
    }
    EXPECT_FALSE(ours.next());
    EXPECT_FALSE(ours.value(0).isValid());
    // An empty result still names its columns.
    platform::Query none(c, QStringLiteral("SELECT K AS Key, X FROM V WHERE K < ?"), {-1});
    none.exec();
    EXPECT_FALSE(none.next());
    EXPECT_EQ(none.record().fieldName(0), QStringLiteral("Key"));
    // Failures carry the engine's text and leave the kept statement usable.
    try {
        platform::execute(c, insert, {1, 0});
        ADD_FAILURE() << "a second row with the same key was written";
    } catch (const platform::DbError& e) {
        EXPECT_TRUE(e.engineText().startsWith(QStringLiteral("UNIQUE constraint failed: V.K"))) << e.engineText().toStdString();
    }
    EXPECT_THROW(platform::execute(c, insert, {1}), platform::DbError);
    EXPECT_EQ(platform::execute(c, insert, {1000, 0}), 1);
}

// A text column read by position: the text, a Null as a null text; a number, or a column past the
// row's, is no text (the caller reads it as a value).
TEST_P(ConnectionTest, TextByPositionReadsTextsAndNullsOnly) {
    platform::execute(c, QStringLiteral("INSERT INTO T (ID, NAME) VALUES (?, ?)"), {1, QStringLiteral("Ravi")});
    platform::execute(c, QStringLiteral("INSERT INTO T (ID, NAME) VALUES (?, ?)"), {2, QVariant()});
    platform::Query q(c, QStringLiteral("SELECT ID, NAME FROM T ORDER BY ID"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(1), std::optional<QString>(QStringLiteral("Ravi")));
    EXPECT_EQ(q.text(0), std::nullopt);
    EXPECT_EQ(q.text(2), std::nullopt);
    ASSERT_TRUE(q.next());
    ASSERT_TRUE(q.text(1).has_value());
    EXPECT_TRUE(q.text(1)->isNull());
}

// A number read by position: an integer or a real as the engine holds it, a Null of any column
// as Null; a text, or a column past the row's, is no number (the caller reads it as a value).
TEST_P(ConnectionTest, NumberByPositionReadsNumbersAndNullsOnly) {
    platform::execute(c, QStringLiteral("CREATE TABLE N (I %1, R %2, S %3)")
                             .arg(c.dialect().bigIntType(), c.dialect().doubleType(), c.dialect().textType(10)));
    platform::execute(c, QStringLiteral("INSERT INTO N (I, R, S) VALUES (?, ?, ?)"), {qlonglong(-9007199254740993), 2.5, QStringLiteral("7")});
    platform::execute(c, QStringLiteral("INSERT INTO N (I, R, S) VALUES (?, ?, ?)"), {QVariant(), QVariant(), QVariant()});
    platform::Query q(c, QStringLiteral("SELECT I, R, S FROM N ORDER BY I"));
    q.exec();
    using Number = platform::Query::Number;
    std::vector<std::vector<std::optional<Number>>> got;
    while (q.next()) got.push_back({q.number(0), q.number(1), q.number(2), q.number(3)});
    ASSERT_EQ(got.size(), 2u);
    // Nulls sort first on the embedded engine, last on the server.
    const auto& full = c.engine() == Engine::SQLite ? got[1] : got[0];
    const auto& nulls = c.engine() == Engine::SQLite ? got[0] : got[1];
    EXPECT_EQ(full[0], std::optional<Number>(Number(qlonglong(-9007199254740993))));
    EXPECT_EQ(full[1], std::optional<Number>(Number(2.5)));
    EXPECT_EQ(full[2], std::nullopt);
    EXPECT_EQ(full[3], std::nullopt);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(nulls[size_t(i)], std::optional<Number>(Number())) << i;
    EXPECT_EQ(nulls[3], std::nullopt);
}

// Texts read through a pool: the same texts as without one (Nulls, empty, non-ASCII), equal
// texts one copy; a pool that let texts go, and one that stopped comparing, still read every text.
TEST_P(ConnectionTest, TextsThroughAPoolShareEqualCopies) {
    const QString texts[] = {QStringLiteral("Ravi"), QStringLiteral("Ravi"), QString(), QStringLiteral(""),
                             QStringLiteral("Caf\u00e9"), QStringLiteral("Ravi"), QStringLiteral("Caf\u00e9"), QStringLiteral("Ravindra")};
    for (int i = 0; i < 8; ++i)
        platform::execute(c, QStringLiteral("INSERT INTO T (ID, NAME) VALUES (?, ?)"),
                          {i + 1, texts[i].isNull() ? QVariant() : QVariant(texts[i])});
    for (int n = 0; n < 3000; ++n)
        platform::execute(c, QStringLiteral("INSERT INTO T (ID, NAME) VALUES (?, ?)"), {100 + n, QStringLiteral("N%1").arg(n)});
    for (std::size_t limit : {std::size_t(8), std::size_t(2)}) {
        SCOPED_TRACE(limit);
        platform::TextPool pool(limit);
        platform::Query q(c, QStringLiteral("SELECT ID, NAME FROM T ORDER BY ID"));
        q.exec();
        std::vector<QString> got;
        while (q.next()) {
            std::optional<QString> t = q.text(1, pool);
            ASSERT_TRUE(t.has_value());
            EXPECT_EQ(t->isNull(), q.text(1)->isNull());
            got.push_back(*t);
        }
        ASSERT_EQ(got.size(), 3008u);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(got[size_t(i)], texts[i]) << i;
        for (int n = 0; n < 3000; n += 997) EXPECT_EQ(got[size_t(8 + n)], QStringLiteral("N%1").arg(n));
        if (c.engine() == Engine::SQLite) {
            EXPECT_EQ(got[0].constData(), got[1].constData());
            if (limit > 2) {
                EXPECT_EQ(got[4].constData(), got[6].constData());
            }
        }
    }
}

// Closing the connection finalizes the statements still held by a Query, so that the engine's
// connection really closes (its write-ahead log goes with it) and the Query reads no further.
// Rows updated each with values of its own, more rows than one statement takes on a server: the
// values reach their places whatever order the statement names them in, a value named twice is
// bound twice, and a row no key matches is left alone.
TEST_P(ConnectionTest, EachRowUpdatedWithItsOwnValues) {
    platform::execute(c, QStringLiteral("CREATE TABLE U (ID INTEGER, A %1, B %1, N %2)")
                             .arg(c.dialect().textType(50), c.dialect().doubleType()));
    constexpr int kRows = 450;
    platform::Transaction tx(c);
    for (int i = 0; i <= kRows; ++i)
        platform::execute(c, QStringLiteral("INSERT INTO U (ID, A, B, N) VALUES (?, 'a', 'b', 0)"), {i});
    using T = platform::RowValue::Type;
    platform::updateEachRow(c, {QStringLiteral("U"), QStringLiteral("N = :n + ID, B = :text || :text, A = COALESCE(:none, A)"),
                                QStringLiteral("ID = :id"),
                                {{QStringLiteral("id"), T::Integer}, {QStringLiteral("text"), T::Text},
                                 {QStringLiteral("none"), T::Text}, {QStringLiteral("n"), T::Double}},
                                kRows, [](std::size_t i, platform::Params& p) {
                                    p.insert(p.end(), {qlonglong(i), QStringLiteral("x%1").arg(i),
                                                       QVariant(QMetaType(QMetaType::QString)), 0.5});
                                }});
    tx.commit();
    auto row = [&](int id) {
        const QSqlRecord r = platform::select(c, QStringLiteral("SELECT A, B, N FROM U WHERE ID = ?"), {id}).front();
        return QStringLiteral("%1|%2|%3").arg(r.value(0).toString(), r.value(1).toString()).arg(r.value(2).toDouble());
    };
    for (const int i : {0, 399, 400, kRows - 1}) EXPECT_EQ(row(i), QStringLiteral("a|x%1x%1|%2").arg(i).arg(i + 0.5)) << i;
    EXPECT_EQ(row(kRows), QStringLiteral("a|b|0"));
}

TEST(EmbeddedStatements, ClosingEndsQueriesStillReading) {
    vt::ensureApp();
    QTemporaryDir dir;
    Connection c;
    c.setSettings(vt::scratchSettings(Engine::SQLite, dir.path()));
    c.open();
    platform::execute(c, QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    for (int i = 0; i < 3; ++i) platform::execute(c, QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {i});
    platform::Query reading(c, QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    reading.exec();
    ASSERT_TRUE(reading.next());
    const QString wal = c.settings().file + QStringLiteral("-wal");
    EXPECT_TRUE(QFile::exists(wal));
    c.close();
    EXPECT_FALSE(QFile::exists(wal));
    EXPECT_FALSE(reading.next());
    c.open();
    EXPECT_EQ(platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 3);
}

// Counters on threads of their own record their statements at once, each starting and ending
// its record around every save (the several-counter benchmark's profile): each record holds
// exactly its own connection's statements, stamped.
TEST(EmbeddedStatements, CountersOnThreadsRecordTheirOwnStatements) {
    vt::ensureApp();
    QTemporaryDir dir;
    constexpr int kThreads = 8, kRounds = 400;
    std::vector<std::vector<platform::RecordedStatement>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            Connection c(QStringLiteral("recorder%1").arg(t));
            c.setSettings(vt::scratchSettings(Engine::SQLite, dir.path(), QStringLiteral("r%1.db").arg(t)));
            c.open();
            for (int i = 0; i < kRounds; ++i) {
                std::vector<platform::RecordedStatement> one;
                platform::recordStatements(c, &one);
                platform::scalar(c, QStringLiteral("SELECT ?"), {t * kRounds + i});
                platform::recordStatements(c, nullptr);
                kept[size_t(t)].insert(kept[size_t(t)].end(), one.begin(), one.end());
            }
            c.close();
        });
    for (std::thread& t : threads) t.join();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(kept[size_t(t)].size(), size_t(kRounds)) << t;
        for (int i = 0; i < kRounds; ++i) {
            const platform::RecordedStatement& s = kept[size_t(t)][size_t(i)];
            EXPECT_EQ(s.params, (platform::Params{t * kRounds + i}));
            EXPECT_GE(s.finished, s.started);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ConnectionTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return std::string(vt::engineName(info.param)); });

using vt::OwnServer;

TEST(ServerConnection, DropIsReportedAndTheNextStatementReconnects) {
    VT_REQUIRE_PG();
    vt::ensureApp();
    OwnServer server;
    ASSERT_NE(server.port, 0) << "the test's own server did not start";
    // A database of the test role's own: it owns no table of the server's "postgres".
    server.createDatabase(QStringLiteral("vt_drop"));
    Connection c;
    c.setSettings(server.settings(QStringLiteral("vt_drop")));
    c.open();
    platform::execute(c, QStringLiteral("CREATE TABLE T (ID integer)"));
    const QString insert = QStringLiteral("INSERT INTO T (ID) VALUES (?)");
    const QString rows = QStringLiteral("SELECT COUNT(*) FROM T WHERE ID > ?");
    EXPECT_EQ(platform::scalar(c, rows, {0}).toInt(), 0);

    // Inside a transaction: the statement after the drop fails with the lost-connection text, and
    // so does everything after it in that transaction; nothing of it was written.
    {
        platform::Transaction tx(c);
        platform::execute(c, insert, {1});
        ASSERT_TRUE(server.restart());
        try {
            platform::execute(c, insert, {2});
            ADD_FAILURE() << "the statement after the drop ran";
        } catch (const platform::ConnectionLost& e) {
            EXPECT_EQ(e.engineText(), platform::kConnectionLostText);
        }
        EXPECT_THROW(platform::execute(c, insert, {3}), platform::ConnectionLost);
        EXPECT_THROW(tx.commit(), platform::ConnectionLost);
    }
    EXPECT_EQ(platform::scalar(c, rows, {0}).toInt(), 0);

    // Outside a transaction: the statement that meets the drop fails, the next one runs.
    platform::execute(c, insert, {4});
    ASSERT_TRUE(server.restart());
    EXPECT_THROW(platform::scalar(c, rows, {0}), platform::ConnectionLost);
    EXPECT_EQ(platform::scalar(c, rows, {0}).toInt(), 1);
    {
        platform::Transaction tx(c);
        platform::execute(c, insert, {5});
        tx.commit();
    }
    EXPECT_EQ(platform::scalar(c, rows, {0}).toInt(), 2);
    c.close();
}

// Two sessions lock two rows in opposite orders: the server breaks the deadlock by undoing the
// session that waited first. Its work fails as a Conflict, told in the program's words; run
// through retryConflicts it is run again from its start and goes through.
TEST(ServerConnection, ADeadlockBrokenByTheServerIsUndoneAndRunAgain) {
    VT_REQUIRE_PG();
    vt::ensureApp();
    QTemporaryDir dir;
    Connection a(QStringLiteral("vt_deadlock_a"));
    a.setSettings(vt::scratchSettings(Engine::PostgreSQL, dir.path()));
    a.open();
    platform::execute(a, QStringLiteral("CREATE TABLE T (ID integer, N integer)"));
    platform::execute(a, QStringLiteral("INSERT INTO T (ID, N) VALUES (1, 0), (2, 0)"));
    const int pid = platform::scalar(a, QStringLiteral("SELECT pg_backend_pid()")).toInt();
    // The other session: row 2 first (the crossing returns once it holds it), then row 1 once `a`
    // waits for row 2.
    const auto crossing = [&] {
        std::promise<void> held;
        std::future<void> holding = held.get_future();
        std::thread t([settings = a.settings(), pid, held = std::move(held)]() mutable {
            Connection b(QStringLiteral("vt_deadlock_b"));
            b.setSettings(settings);
            b.open();
            try {
                platform::Transaction tx(b);
                platform::execute(b, QStringLiteral("UPDATE T SET N = N + 10 WHERE ID = 2"));
                held.set_value();
                for (int i = 0; i < 1000; ++i) {
                    if (platform::scalar(b, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ? AND wait_event_type = 'Lock'"),
                                         {pid})
                            .toInt() > 0)
                        break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                // The server undoes the session whose wait it checks first, `a`'s, which began
                // waiting well before this one does.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                platform::execute(b, QStringLiteral("UPDATE T SET N = N + 10 WHERE ID = 1"));
                tx.commit();
            } catch (const platform::DbError& e) {
                ADD_FAILURE() << "the other session was undone: " << e.what();
            }
            b.close();
        });
        holding.wait();
        return t;
    };
    int attempts = 0;
    const auto work = [&](std::thread* other) {
        ++attempts;
        platform::Transaction tx(a);
        platform::execute(a, QStringLiteral("UPDATE T SET N = N + 1 WHERE ID = 1"));
        if (other && attempts == 1) *other = crossing();
        platform::execute(a, QStringLiteral("UPDATE T SET N = N + 1 WHERE ID = 2"));
        tx.commit();
    };

    // Alone, the undone work throws, and the operator reads the program's words.
    std::thread other;
    QString told;
    EXPECT_FALSE(platform::guardedAs([&] { work(&other); }, [&](const QString& d) { told = d; }));
    other.join();
    EXPECT_EQ(told, platform::kConflictText);
    EXPECT_EQ(platform::scalar(a, QStringLiteral("SELECT SUM(N) FROM T")).toInt(), 20);

    // Run through retryConflicts, it goes through on its second run.
    attempts = 0;
    platform::retryConflicts(a, [&] { work(&other); });
    other.join();
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(platform::scalar(a, QStringLiteral("SELECT SUM(N) FROM T")).toInt(), 42);
    a.close();
}

// The text kept for display names where a connection points and never carries the password.
TEST(DataSource, NamesTheTargetWithoutThePassword) {
    ConnectionSettings file;
    file.file = QStringLiteral("/shop/Fenwarp.mdb");
    ConnectionSettings server;
    server.engine = Engine::PostgreSQL;
    server.host = QStringLiteral("192.168.1.10");
    server.port = 5433;
    server.database = QStringLiteral("shopdata");
    server.user = QStringLiteral("shop");
    server.password = QStringLiteral("s3cret");
    ConnectionSettings osUser = server;
    osUser.osLogin = true;
    const std::pair<ConnectionSettings, const char*> cases[] = {
        {file, "Data Source=/shop/Fenwarp.mdb"},
        {server, "host=192.168.1.10 port=5433 dbname=shopdata user=shop"},
        {osUser, "host=192.168.1.10 port=5433 dbname=shopdata"},
    };
    for (const auto& [settings, text] : cases)
        EXPECT_EQ(platform::dialectOf(settings.engine).dataSource(settings).toStdString(), text);
}

}  // namespace
