// Rows read by name: a column's position found once from its name, whatever the letter case the
// engine gives names in, and a name the result lacks or holds twice refused with the name.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db.h"
#include "platform/rows.h"
#include "support/fixture.h"

using platform::Connection;
using platform::Engine;

namespace {

class RowsByNameTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        vt::ensureApp();
        if (GetParam() == Engine::PostgreSQL) VT_REQUIRE_PG();
        c.setSettings(vt::scratchSettings(GetParam(), dir.path()));
        c.open();
        const platform::Dialect& d = c.dialect();
        platform::execute(c, QStringLiteral("CREATE TABLE ITEM (ID INTEGER, ICode %1, IName %1)").arg(d.textType(20)));
        platform::execute(c, QStringLiteral("CREATE TABLE BATCH (ID INTEGER, ICode %1, Qty %2)").arg(d.textType(20), d.doubleType()));
        platform::execute(c, QStringLiteral("INSERT INTO ITEM (ID, ICode, IName) VALUES (1, 'A1', 'Apple'), (2, 'B1', 'Bread')"));
        platform::execute(c, QStringLiteral("INSERT INTO BATCH (ID, ICode, Qty) VALUES (10, 'A1', 4), (11, 'A1', 2.5), (12, 'B1', 1)"));
    }
    QTemporaryDir dir;
    Connection c;
};

// One pass, its select list written in two orders (a column renamed by AS, an expression named by
// one): each value lands in its own field. The names are asked for in other letter cases than
// the statement writes them, as the server gives them back in lower case.
TEST_P(RowsByNameTest, PositionsFoundOnceFollowTheirColumns) {
    struct Read {
        QString code, name;
        double qty;
        bool operator==(const Read&) const = default;
    };
    const std::vector<Read> expected{{QStringLiteral("A1"), QStringLiteral("Apple"), 6.5}, {QStringLiteral("B1"), QStringLiteral("Bread"), 1}};
    for (const char* select : {"i.ICode, i.IName AS ItemName, SUM(b.Qty) AS Stock", "SUM(b.Qty) AS Stock, i.IName AS ItemName, i.ICode"}) {
        SCOPED_TRACE(select);
        const QString sql = QStringLiteral("SELECT %1 FROM ITEM i JOIN BATCH b ON b.ICode = i.ICode GROUP BY i.ICode, i.IName ORDER BY i.ICode")
                                .arg(QLatin1String(select));
        platform::Query q(c, sql);
        q.exec();
        const auto [code, name, qty] = platform::columnPositions(q, "icode", "ITEMNAME", QStringLiteral("stock"));
        std::vector<Read> got;
        while (q.next()) {
            got.push_back({q.value(code).toString(), q.value(name).toString(), q.value(qty).toDouble()});
            // The read by name of a statement run once finds the same columns, letter case aside.
            EXPECT_EQ(q.value(QStringLiteral("itemNAME")), q.value(name));
            EXPECT_EQ(q.value(QStringLiteral("STOCK")), q.value(qty));
        }
        EXPECT_EQ(got, expected);
        // The records of a select() share the shape of the first.
        const std::vector<QSqlRecord> rows = platform::select(c, sql);
        ASSERT_EQ(rows.size(), 2u);
        const auto [code2, qty2] = platform::columnPositions(rows.front(), "ICODE", "Stock");
        EXPECT_EQ(rows[1].value(code2).toString(), QStringLiteral("B1"));
        EXPECT_EQ(rows[0].value(qty2).toDouble(), 6.5);
    }
}

// A column the result lacks, and a name two columns of a join share, fail at once with the name;
// aliases make the join's columns readable.
TEST_P(RowsByNameTest, MissingOrSharedNamesFailNamingTheColumn) {
    platform::Query q(c, QStringLiteral("SELECT i.ID, b.ID, i.IName FROM ITEM i JOIN BATCH b ON b.ICode = i.ICode"));
    q.exec();
    const auto failure = [&](const char* name) -> std::string {
        try {
            platform::columnPosition(q.record(), name);
        } catch (const platform::ResultColumnError& e) {
            return e.what();
        }
        return "no failure";
    };
    EXPECT_NE(failure("INames").find("INames"), std::string::npos) << failure("INames");
    EXPECT_NE(failure("id").find("two columns named id"), std::string::npos) << failure("id");
    EXPECT_EQ(platform::columnPosition(q.record(), "iname"), 2);

    platform::Query named(c, QStringLiteral("SELECT i.ID AS ItemID, b.ID AS BatchID FROM ITEM i JOIN BATCH b ON b.ICode = i.ICode "
                                            "WHERE b.ID = ?"),
                          {11});
    named.exec();
    ASSERT_TRUE(named.next());
    const auto [item, batch] = platform::columnPositions(named, "itemid", "BATCHID");
    EXPECT_EQ(named.value(item).toInt(), 1);
    EXPECT_EQ(named.value(batch).toInt(), 11);
}

INSTANTIATE_TEST_SUITE_P(Engines, RowsByNameTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return std::string(vt::engineName(info.param)); });

}  // namespace
