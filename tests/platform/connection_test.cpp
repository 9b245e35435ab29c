// Connections: statements kept prepared and reused, text without NUL characters in both engines,
// and a server connection that drops between two statements.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/db.h"
#include "support/fixture.h"
#include "support/ownserver.h"

using platform::Connection;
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
    // So does it when another counter's program changes the table. (Qt's SQLite driver cannot
    // take a "*" that grows under a statement prepared before the change, kept or not.)
    if (GetParam() == Engine::PostgreSQL) {
        Connection other;
        other.setSettings(c.settings());
        platform::execute(other, QStringLiteral("ALTER TABLE T ADD COLUMN LATER INTEGER"));
        other.close();
        EXPECT_EQ(platform::select(c, star, {1}).front().count(), 4);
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

INSTANTIATE_TEST_SUITE_P(Engines, ConnectionTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return std::string(vt::engineName(info.param)); });

using vt::OwnServer;

TEST(ServerConnection, DropIsReportedAndTheNextStatementReconnects) {
    VT_REQUIRE_PG();
    vt::ensureApp();
    OwnServer server;
    ASSERT_NE(server.port, 0) << "the test's own server did not start";
    Connection c;
    c.setSettings(server.settings(QStringLiteral("postgres")));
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

}  // namespace
