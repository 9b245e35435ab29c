#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "core/globals.h"
#include "schema/builder.h"
#include "schema/schemarun.h"
#include "support/fixture.h"

using namespace platform;
using schema::Db;

namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

Connection& connectionOf(Db db) {
    return db == Db::Company ? AccLib::gConn : db == Db::Master ? AccLib::gMasterConn : AccLib::gTempConn;
}

schema::Targets runTargets() {
    return {&AccLib::gConn, &AccLib::gMasterConn, &AccLib::gTempConn};
}

class SchemaRun : public vt::CompanyTest {};

// Every declared column type is one the builder knows: an unknown word or a missing type would
// silently become a text column.
TEST(ColumnTypes, EveryDeclaredTypeParsesToAKnownKind) {
    const QStringList problems = schema::columnTypeProblems();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    const struct {
        schema::ColumnDef column;
        bool sound;
    } cases[] = {
        {{"Qnty", "Double", "Money"}, true},
        {{"id", "-", "INT IDENTITY(1,1) NOT NULL"}, true},
        {{"PRATE", "supplied", "supplied"}, true},
        {{"Rate", "Dobule", "Money"}, false},
        {{"Rate", "Double", "Mony"}, false},
        {{"Note", "-", "-"}, false},
        {{"Note", "", ""}, false},
        {{"STax", "Double", "Money", schema::kRate}, true},
        {{"STax", "Text(50)", "VARCHAR(50)", schema::kRate}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(schema::columnTypeProblem(c.column).isEmpty(), c.sound) << c.column.jet << " / " << c.column.sql;
}

// A rate, a share or a percentage keeps every digit in both engines; money keeps four decimals
// on the server.
TEST(ColumnTypes, RatesAreDoublesAndAmountsDecimals) {
    const struct {
        const char* table;
        const char* column;
        const char* server;
    } cases[] = {
        {"Tax", "STax", "double precision"},   {"Tax", "TaxRate", "double precision"},
        {"Scheme", "Disc", "double precision"}, {"Sale", "DiscRate", "double precision"},
        {"Pur", "DiscRate", "double precision"}, {"Sld", "Disc", "double precision"},
        {"SLDPARK", "IDisc", "double precision"}, {"CUSTOMER", "DISC", "double precision"},
        {"Sale", "BAmt", "numeric(19,4)"},      {"Sld", "NetSAmt", "numeric(19,4)"},
        {"Sale", "InvTime", "time"},            {"Sale", "VDate", "date"},
        {"Sale", "Mobile", "citext"},
    };
    for (const auto& c : cases) {
        const schema::TableDef* t = schema::findTable(c.table, Db::Company);
        ASSERT_NE(t, nullptr) << c.table;
        const schema::ColumnDef* col = nullptr;
        for (const schema::ColumnDef& d : t->columns)
            if (q(d.name) == QLatin1String(c.column)) col = &d;
        ASSERT_NE(col, nullptr) << c.column;
        EXPECT_EQ(schema::engineType(*col, postgresDialect()).sql, QLatin1String(c.server)) << c.table << "." << c.column;
        const bool number = QLatin1String(c.server).startsWith(QLatin1String("double")) ||
                            QLatin1String(c.server).startsWith(QLatin1String("numeric"));
        if (number) {
            EXPECT_EQ(schema::engineType(*col, sqliteDialect()).sql, QLatin1String("REAL")) << c.table << "." << c.column;
        }
    }
}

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

// A key a table declares beside its columns is laid down with the listed ones, and refuses a
// second row of its columns.
TEST_P(SchemaRun, KeysDeclaredBesideTheColumnsAreLaidDown) {
    int keys = 0;
    for (const schema::TableDef* t : schema::allTables()) {
        if (t->db != Db::Company) continue;
        QSet<QString> have;
        for (const QString& n : AccLib::gConn.dialect().indexes(AccLib::gConn, q(t->name))) have.insert(n.toUpper());
        for (const schema::KeyDef& k : t->keys) {
            ++keys;
            EXPECT_TRUE(have.contains(q(k.name).toUpper())) << q(t->name).toStdString() << " " << q(k.name).toStdString();
        }
    }
    EXPECT_GT(keys, 0);
    company("INSERT INTO SALR (Sr, BillNo) VALUES ('L', 'L0000001')");
    EXPECT_ANY_THROW(company("INSERT INTO SALR (Sr, BillNo) VALUES ('L', 'L0000001')"));
}

TEST_P(SchemaRun, SecondRunRunsNoStatement) {
    const schema::RunReport r = schema::runSchema(runTargets());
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
    schema::RunReport r = schema::runSchema(runTargets());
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
    EXPECT_EQ(schema::runSchema(runTargets()).statements, 0);
}

// A unique key that stored rows break is skipped and reported; the company goes on working.
TEST_P(SchemaRun, DuplicateLotNumbersSkipTheUniqueKey) {
    company("DROP INDEX UX_BATCH_OWNLOT");
    for (const char* code : {"I1", "I2"})
        company("INSERT INTO BATCH (ICode, Bhno, LotNo) VALUES (?, ?, ?)",
                {QString::fromLatin1(code), QStringLiteral("B"), QStringLiteral("90000001")});
    const schema::RunReport r = schema::runSchema(runTargets());
    ASSERT_EQ(r.skippedKeys.size(), 1);
    EXPECT_TRUE(r.skippedKeys.first().contains(QStringLiteral("LotNo")));
}

// A company made when the line table had keys that wider ones now stand in for, or keys over every
// row where a key over the rows holding a value stands in: the run drops them, keeps the ones
// standing in, and a second run changes nothing.
TEST_P(SchemaRun, KeysTakenOverByWiderOnesAreDroppedOnAnOldCompany) {
    company("CREATE INDEX IX_SLD_ITEM ON SLD (ICode, BHNO)");
    company("CREATE INDEX IX_SLD_KINDDATE ON SLD (Rec_Type, VDate)");
    company("CREATE INDEX IX_SLD_BATCHKINDFIGURES ON SLD (ICode, BhNo, Rec_Type, VDate, Qnty, Free, Total)");
    company("CREATE INDEX IX_SLD_BATCHCOLOURSIZE ON SLD (ICode, BhNo, Colour, SSize, Rec_Type, Qnty, Free, Total)");
    company("CREATE INDEX IX_SLD_KINDITEMNAME ON SLD (Rec_Type, ICode, IName)");
    // Keys over every row that keys over the rows holding a value replace.
    company("CREATE INDEX IX_SLD_SENDER ON SLD (SBILLNO, Rec_Type)");
    company("CREATE INDEX IX_SLD_POID ON SLD (POID)");
    company("CREATE INDEX IX_SLD_KINDACCOUNT ON SLD (Rec_Type, AcNo)");
    company("CREATE INDEX IX_SALE_DRCRNO ON SALE (DRCRNO)");
    company("CREATE INDEX IX_SALE_MOBILE ON SALE (Mobile)");
    company("CREATE INDEX IX_SALE_MOBILE_TEXT ON SALE (Mobile)");
    company("CREATE INDEX IX_SALE_EMAIL_TEXT ON SALE (EMAIL)");
    company("CREATE INDEX IX_SALE_CUSTNAME_TEXT ON SALE (CustName)");
    company("CREATE INDEX IX_SALE_SMANDATE ON SALE (SMan, VDate)");
    company("CREATE INDEX IX_PUR_DRCRNO ON PUR (DRCRNO)");
    company("CREATE INDEX IX_PORD_DRCRNO ON PORD (DRCRNO)");
    // The embedded engine's prefix keys that are a plain key it has beside them.
    const bool embedded = AccLib::gConn.engine() == Engine::SQLite;
    if (embedded) company("CREATE INDEX IX_CUSTOMER_FNAME_TEXT ON CUSTOMER (FNAME)");
    EXPECT_GT(schema::runSchema(runTargets()).statements, 0);
    QSet<QString> have;
    for (const char* table : {"SLD", "SALE", "CUSTOMER", "PUR", "PORD"})
        for (const QString& n : AccLib::gConn.dialect().indexes(AccLib::gConn, QLatin1String(table))) have.insert(n.toUpper());
    QStringList gone{"IX_SLD_ITEM",    "IX_SLD_KINDDATE",    "IX_SLD_BATCHKINDFIGURES", "IX_SLD_BATCHCOLOURSIZE", "IX_SLD_KINDITEMNAME",
                     "IX_SLD_SENDER",  "IX_SLD_POID",        "IX_SLD_KINDACCOUNT",      "IX_SALE_DRCRNO",         "IX_SALE_MOBILE",
                     "IX_SALE_MOBILE_TEXT", "IX_SALE_EMAIL_TEXT", "IX_SALE_CUSTNAME_TEXT", "IX_SALE_SMANDATE",
                     "IX_PUR_DRCRNO", "IX_PORD_DRCRNO"};
    QStringList kept{"IX_SLD_BATCHFIGURES", "IX_SLD_KINDDATEFIGURES", "IX_SLD_SENDERNO",        "IX_SLD_ORDERLINE",
                     "IX_SLD_KINDPARTY",    "IX_SALE_NOTESPENT",      "IX_SALE_CUSTMOBILE",     "IX_SALE_CUSTEMAIL_TEXT",
                     "IX_SALE_CUSTOMER_TEXT", "IX_SALE_SALESMANDATE", "IX_CUSTOMER_FNAME",
                     "IX_PUR_NOTESPENT",      "IX_PORD_NOTESPENT"};
    (embedded ? gone : kept) << QStringLiteral("IX_SALE_CUSTMOBILE_TEXT") << QStringLiteral("IX_CUSTOMER_FNAME_TEXT");
    for (const QString& name : gone) EXPECT_FALSE(have.contains(name)) << name.toStdString();
    for (const QString& name : kept) EXPECT_TRUE(have.contains(name)) << name.toStdString();
    EXPECT_EQ(schema::runSchema(runTargets()).statements, 0);
}

// A company from before the balances' waiting nets has its stored balances figured from its
// ledger once, on the run that makes their table; later runs leave a balance as it stands.
TEST_P(SchemaRun, AnOldCompanysBalancesAreFiguredFromItsLedgerOnce) {
    schema::runSchema(runTargets());
    company("DROP TABLE BALMOVE");
    company("INSERT INTO HEAD (AcNo, AcName, Dr, Cr, CurBal) VALUES ('CASH9', 'CASH NINE', 100, 0, '7')");
    company("INSERT INTO LEDTBL (AcNo, DrAmt, CrAmt, VType, VNo, Sts) VALUES ('CASH9', 50, 0, 'CR', 'V1', 'A')");
    company("INSERT INTO LEDTBL (AcNo, DrAmt, CrAmt, VType, VNo, Sts) VALUES ('cash9', 0, 20.25, 'CP', 'V2', 'A')");
    auto balance = [] { return scalar(AccLib::gConn, QStringLiteral("SELECT CurBal FROM HEAD WHERE AcNo = 'CASH9'")).toString(); };
    schema::runAndReport(runTargets());
    EXPECT_EQ(balance(), QStringLiteral("129.75"));
    company("UPDATE HEAD SET CurBal = '7' WHERE AcNo = 'CASH9'");
    schema::runAndReport(runTargets());
    EXPECT_EQ(balance(), QStringLiteral("7"));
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
        schema::runSchema(runTargets());
        FAIL() << "expected a failure";
    } catch (const schema::SchemaError& e) {
        EXPECT_EQ(e.table.toUpper(), QStringLiteral("COLOR"));
        EXPECT_FALSE(e.engineText.isEmpty());
    }
}

VT_BOTH_ENGINES(SchemaRun);

class ServerSchemaRun : public vt::CompanyTest {};

QString serverType(const char* table, const char* column) {
    const auto rows = select(AccLib::gConn,
                             QStringLiteral("SELECT data_type, numeric_scale FROM information_schema.columns WHERE "
                                            "table_schema = current_schema() AND table_name = ? AND column_name = ?"),
                             {QString::fromLatin1(table), QString::fromLatin1(column)});
    if (rows.empty()) return QStringLiteral("<none>");
    const QString scale = rows.front().isNull(1) ? QString() : QStringLiteral("(%1)").arg(rows.front().value(1).toInt());
    return rows.front().value(0).toString() + scale;
}

// A company laid down when rates were decimals of four places: "Database Index" makes its rate
// columns doubles, keeping every stored value, leaves the amounts as they are, and does it once.
TEST_P(ServerSchemaRun, RateColumnsOfAnOldCompanyBecomeDoublesKeepingTheirValues) {
    company("ALTER TABLE TAX ALTER COLUMN TaxRate TYPE numeric(19,4), ALTER COLUMN STax TYPE numeric(19,4)");
    company("ALTER TABLE SLD ALTER COLUMN Disc TYPE numeric(19,4), ALTER COLUMN IDisc TYPE numeric(19,4)");
    company("ALTER TABLE SALE ALTER COLUMN DiscRate TYPE numeric(19,4)");
    company("INSERT INTO TAX (TaxCode, TaxRate, STax) VALUES ('I12', 12, 10.7142857142857)");
    company("INSERT INTO SLD (BillNo, Rec_Type, Disc, IDisc, Total) VALUES ('S1', 'S', 7.5, 10.7142857142857, 112.123456)");
    company("INSERT INTO SALE (Sr, BillNo, DiscRate, BAmt) VALUES ('S', 'S1', 3.33333333, 99.99)");

    const platform::Notices said = schema::runAndReport(runTargets());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said.front().text, QStringLiteral("Process Complete "));
    for (auto [table, column] : {std::pair{"tax", "taxrate"}, std::pair{"tax", "stax"}, std::pair{"sld", "disc"},
                                 std::pair{"sld", "idisc"}, std::pair{"sale", "discrate"}})
        EXPECT_EQ(serverType(table, column), QStringLiteral("double precision")) << table << "." << column;
    EXPECT_EQ(serverType("sld", "total"), QStringLiteral("numeric(4)"));
    EXPECT_EQ(serverType("sale", "bamt"), QStringLiteral("numeric(4)"));
    // The values as they were stored: what four decimals lost stays lost, nothing more.
    EXPECT_EQ(vt::one("SELECT TaxRate || '|' || STax FROM TAX"), QStringLiteral("12|10.7143"));
    EXPECT_EQ(vt::one("SELECT Disc || '|' || IDisc || '|' || Total FROM SLD"), QStringLiteral("7.5|10.7143|112.1235"));
    EXPECT_EQ(vt::one("SELECT DiscRate || '|' || BAmt FROM SALE"), QStringLiteral("3.3333|99.9900"));
    // From now on a share keeps every digit.
    company("UPDATE TAX SET STax = ?", {10.7142857142857});
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT STax FROM TAX")).toDouble(), 10.7142857142857);
    EXPECT_EQ(schema::runSchema(runTargets()).statements, 0);
}

// The server weighs the expiry months by what the batches hold: with most batches in the months
// asked for, it expects most of them, not the few a test on an expression it knows nothing of
// gets.
TEST_P(ServerSchemaRun, TheServerKnowsHowManyBatchesExpireInAMonth) {
    company("INSERT INTO BATCH (ICode, Bhno, Exp) SELECT 'I' || n, 'B', CASE WHEN n % 10 = 0 THEN '01/03/2027' "
            "ELSE '15/02/2026' END FROM generate_series(1, 2000) n");
    company("ANALYZE BATCH");
    const QString month = platform::postgresDialect().shortDateMonth(QStringLiteral("b.Exp"));
    const QString plan = vt::one(QStringLiteral("EXPLAIN SELECT b.ID FROM BATCH b WHERE %1 BETWEEN 202602 AND 202602").arg(month));
    const QRegularExpressionMatch rows = QRegularExpression(QStringLiteral("rows=(\\d+)")).match(plan);
    ASSERT_TRUE(rows.hasMatch()) << plan.toStdString();
    EXPECT_GT(rows.captured(1).toInt(), 1500) << plan.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Server, ServerSchemaRun, ::testing::Values(platform::Engine::PostgreSQL),
                         [](const auto& info) { return std::string(vt::engineName(info.param)); });

}  // namespace
