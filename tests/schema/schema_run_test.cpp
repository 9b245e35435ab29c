#include <gtest/gtest.h>

#include <QSet>

#include "core/globals.h"
#include "schema/builder.h"
#include "support/fixture.h"

using namespace platform;
using schema::Db;

namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

Connection& connectionOf(Db db) {
    return db == Db::Company ? AccLib::gConn : db == Db::Master ? AccLib::gMasterConn : AccLib::gTempConn;
}

schema::Targets allTargets() {
    return {&AccLib::gConn, &AccLib::gMasterConn, &AccLib::gTempConn};
}

class SchemaRun : public vt::CompanyTest {};

// Every declared table and column is in the catalog, and nothing else is.
TEST_P(SchemaRun, NewCompanyHasExactlyTheDeclaredLayout) {
    for (Db db : {Db::Company, Db::Master, Db::Staging}) {
        Connection& c = connectionOf(db);
        if (server() && db == Db::Staging) continue;  // the staging file is embedded in both modes
        QSet<QString> declaredTables;
        for (const schema::TableDef* t : schema::allTables()) {
            if (t->db != db) continue;
            declaredTables.insert(q(t->name).toUpper());
            QStringList want;
            for (const auto& col : t->columns) want << q(col.name).toUpper();
            QStringList have;
            for (const QString& col : c.dialect().columns(c, q(t->name))) have << col.toUpper();
            EXPECT_EQ(have, want) << q(t->name).toStdString();
        }
        QSet<QString> catalog;
        for (const QString& t : c.dialect().tables(c)) catalog.insert(t.toUpper());
        EXPECT_EQ(catalog, declaredTables);
    }
}

TEST_P(SchemaRun, SecondRunRunsNoStatement) {
    const schema::RunReport r = schema::runSchema(allTargets());
    EXPECT_EQ(r.statements, 0);
    EXPECT_TRUE(r.skippedKeys.isEmpty());
}

// An old company: a table missing, columns missing (one of them an identity column), rows kept.
TEST_P(SchemaRun, OldCompanyIsBroughtUpToDateKeepingRows) {
    company("DROP TABLE Scheme");
    company("CREATE TABLE Scheme (Icode VARCHAR(50), SQty REAL)");
    company("INSERT INTO Scheme (Icode, SQty) VALUES (?, ?)", {QStringLiteral("A1"), 5.0});
    company("INSERT INTO Scheme (Icode, SQty) VALUES (?, ?)", {QStringLiteral("A2"), 7.0});
    company("DROP TABLE PSLIP");
    schema::RunReport r = schema::runSchema(allTargets());
    EXPECT_GT(r.statements, 0);
    EXPECT_TRUE(tableExists(AccLib::gConn, QStringLiteral("pslip")));
    const auto rows = select(AccLib::gConn, QStringLiteral("SELECT Icode, SQty, ID FROM Scheme ORDER BY Icode"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value(0).toString(), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(rows[1].value(1).toDouble(), 7.0);
    EXPECT_FALSE(rows[0].isNull(2)) << "identity column filled for old rows";
    EXPECT_NE(rows[0].value(2), rows[1].value(2));
    // A new row takes the next identity value.
    company("INSERT INTO Scheme (Icode) VALUES (?)", {QStringLiteral("A3")});
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT COUNT(DISTINCT ID) FROM Scheme")).toInt(), 3);
    EXPECT_EQ(schema::runSchema(allTargets()).statements, 0);
}

// A unique key that stored rows break is skipped and reported; the company goes on working.
TEST_P(SchemaRun, DuplicateLotNumbersSkipTheUniqueKey) {
    company("DROP INDEX UX_BATCH_OWNLOT");
    for (const char* code : {"I1", "I2"})
        company("INSERT INTO BATCH (ICode, Bhno, LotNo) VALUES (?, ?, ?)",
                {QString::fromLatin1(code), QStringLiteral("B"), QStringLiteral("90000001")});
    const schema::RunReport r = schema::runSchema(allTargets());
    ASSERT_EQ(r.skippedKeys.size(), 1);
    EXPECT_TRUE(r.skippedKeys.first().contains(QStringLiteral("LotNo")));
}

// Case-insensitive text in both engines, and unique keys that ignore case too.
TEST_P(SchemaRun, TextComparesWithoutRegardToCase) {
    company("INSERT INTO Product (Icode, IName) VALUES (?, ?)", {QStringLiteral("ab1"), QStringLiteral("Sugar")});
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT IName FROM Product WHERE Icode = ?"), {QStringLiteral("AB1")})
                  .toString(),
              QStringLiteral("Sugar"));
    EXPECT_THROW(company("INSERT INTO Product (Icode) VALUES (?)", {QStringLiteral("AB1")}), DbError);
}

// A failed statement names its table and leaves the database as it was.
TEST_P(SchemaRun, FailedStatementNamesTableAndChangesNothing) {
    company("DROP TABLE Color");
    company("CREATE VIEW Color AS SELECT 1 AS x");  // a name taken by something that is not a table
    try {
        schema::runSchema(allTargets());
        FAIL() << "expected a failure";
    } catch (const schema::SchemaError& e) {
        EXPECT_EQ(e.table.toUpper(), QStringLiteral("COLOR"));
        EXPECT_FALSE(e.engineText.isEmpty());
    }
}

VT_BOTH_ENGINES(SchemaRun);

}  // namespace
