// Line tax filling: the lines lacking figures take their book's rule, lines holding figures keep
// them whatever the tax codes and discount rates say now, parked lines are left alone, a header's
// inclusive total is filled only where it lacks one, and a run with nothing to fill writes nothing.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "documents/linetax.h"
#include "support/fixture.h"

using namespace platform;

namespace {

class LineTax : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnInclusive) VALUES ('INC5', 5, 5, '1')");
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnInclusive) VALUES ('EX5', 5, 0, '0')");
    }
    void line(const char* kind, const char* bill, const char* counter, const char* tax, double total, double disc,
              double idisc, double rate, double qnty, int srno, double lotDisc = 0) {
        company("INSERT INTO SLD (Rec_Type, BillNo, Sr, CounterNo, Tax, Total, Disc, IDisc, Rate, Qnty, Srno, LotDisc) "
                "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                {QString::fromLatin1(kind), QString::fromLatin1(bill), QStringLiteral("S"),
                 counter ? QVariant(QString::fromLatin1(counter)) : QVariant(), QString::fromLatin1(tax), total, disc, idisc,
                 rate, qnty, srno, lotDisc});
    }
    QSqlRecord lineRow(const char* kind, int srno, const char* counter = "B") {
        auto r = select(AccLib::gConn,
                        QStringLiteral("SELECT NetSRate, NetSAmt, TaxValue, TaxAmt FROM SLD WHERE Rec_Type = ? AND Srno = ? "
                                       "AND COALESCE(CounterNo, '') = ?"),
                        {QString::fromLatin1(kind), srno, QString::fromLatin1(counter ? counter : "")});
        EXPECT_EQ(r.size(), 1u);
        return r.empty() ? QSqlRecord() : r.front();
    }
    double number(const QString& sql) { return scalar(AccLib::gConn, sql).toDouble(); }
    // Every later update of a line or a header is noted in WRITES.
    void noteWrites() {
        company("CREATE TABLE WRITES (N INTEGER)");
        for (const char* table : {"SLD", "SALE", "PUR", "SALR", "PURR"}) {
            const QString t = QString::fromLatin1(table);
            if (server()) {
                company("CREATE OR REPLACE FUNCTION note_write() RETURNS trigger AS $$ BEGIN INSERT INTO WRITES VALUES (1); "
                        "RETURN NULL; END $$ LANGUAGE plpgsql");
                company(QStringLiteral("CREATE TRIGGER w_%1 AFTER UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION note_write()").arg(t));
            } else {
                company(QStringLiteral("CREATE TRIGGER w_%1 AFTER UPDATE ON %1 BEGIN INSERT INTO WRITES VALUES (1); END").arg(t));
            }
        }
    }
};

TEST_P(LineTax, SaleLinesLackingFiguresTakeTheSaleRule) {
    company("INSERT INTO SALE (BillNo, Sr, DiscRate, IDiscAmt) VALUES ('S1', 'S', 10, NULL)");
    company("INSERT INTO SALE (BillNo, Sr, DiscRate, IDiscAmt) VALUES ('S2', 'S', 0, 77)");
    line("S", "S1", "B", "INC5", 200, 10, 5, 50, 4, 1);    // inclusive
    line("S", "S1", "B", "EX5", 200, 10, 0, 50, 4, 2);     // exclusive
    line("S", "S1", "B", "EX5", 200, 10, 4, 50, 4, 3);     // exclusive with an inclusive share on its rate
    line("S", "S1", "B", "NONE", 100, 0, 0, 0, 0, 4);      // no tax code row, rate 0
    line("S", "S1", "3", "INC5", 1000, 0, 5, 1000, 1, 5);  // parked in slot 3
    line("L", "S1", "B", "INC5", 500, 0, 5, 500, 1, 1);    // taken back: not a sale line
    line("S", "S2", "B", "EX5", 300, 0, 0, 100, 3, 6);     // billed and saved with its figures
    company("UPDATE SLD SET NetSRate = 99, NetSAmt = 297, TaxValue = 300, TaxAmt = 36 WHERE Srno = 6");

    auto expectLine = [&](int srno, double netRate, double netAmt, double value, double tax) {
        SCOPED_TRACE(srno);
        const QSqlRecord r = lineRow("S", srno);
        EXPECT_NEAR(r.value(0).toDouble(), netRate, 1e-9);
        EXPECT_NEAR(r.value(1).toDouble(), netAmt, 1e-9);
        EXPECT_FALSE(r.isNull(2) || r.isNull(3));
        EXPECT_NEAR(r.value(2).toDouble(), value, 1e-9);
        EXPECT_NEAR(r.value(3).toDouble(), tax, 1e-9);
    };
    auto expectAll = [&] {
        expectLine(1, 38.25, 153, 153.9, 7.695);
        expectLine(2, 40.5, 162, 162.0, 8.1);
        expectLine(3, 38.7, 154.8, 162.0, 8.1);
        expectLine(4, 0, 0, 0, 0);
        expectLine(6, 99, 297, 300, 36);
        const QSqlRecord parked = lineRow("S", 5, "3");
        EXPECT_TRUE(parked.isNull(0) && parked.isNull(2));
        EXPECT_TRUE(lineRow("L", 1).isNull(2));
        // The bill total's inclusive part: 5 % of the inclusive line after its own discount.
        EXPECT_NEAR(number(QStringLiteral("SELECT IDiscAmt FROM SALE WHERE BillNo = 'S1'")), 9, 1e-9);
        EXPECT_EQ(number(QStringLiteral("SELECT IDiscAmt FROM SALE WHERE BillNo = 'S2'")), 77.0);
    };
    documents::RecalcSaleTax(AccLib::gConn);
    expectAll();

    // Later tax codes and discount rates leave the figures a line holds alone.
    company("UPDATE TAX SET TaxRate = 12, STax = 9");
    company("UPDATE SALE SET DiscRate = 0");
    noteWrites();
    documents::RecalcSaleTax(AccLib::gConn);
    expectAll();
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM WRITES")), 0.0);

    // A line saved later without figures takes the rule as it stands now.
    line("S", "S2", "B", "EX5", 100, 0, 0, 100, 1, 7);
    documents::RecalcSaleTax(AccLib::gConn);
    expectLine(7, 100, 100, 100, 12);
    expectLine(6, 99, 297, 300, 36);
}

// A header holding no inclusive total (Null, or the 0 of a bill totalled without one) takes the
// sum its filled lines give: 200 less 10 % is 180, of which 5 % is the tax it contains.
TEST_P(LineTax, HeaderWithoutInclusiveTotalTakesItsLinesSum) {
    for (const QVariant& held : {QVariant(), QVariant(0.0)}) {
        SCOPED_TRACE(held.isNull() ? "Null" : "0");
        company("DELETE FROM SALE");
        company("DELETE FROM SLD");
        company("INSERT INTO SALE (BillNo, Sr, DiscRate, IDiscAmt) VALUES ('S1', 'S', 10, ?)", {held});
        line("S", "S1", "B", "INC5", 200, 10, 0, 50, 4, 1);
        documents::RecalcSaleTax(AccLib::gConn);
        const QSqlRecord r = lineRow("S", 1);
        EXPECT_NEAR(r.value(2).toDouble(), 153.9, 1e-9);
        EXPECT_NEAR(r.value(3).toDouble(), 7.695, 1e-9);
        EXPECT_NEAR(number(QStringLiteral("SELECT IDiscAmt FROM SALE")), 9, 1e-9);
    }
}

TEST_P(LineTax, PurchaseAndReturnLines) {
    company("INSERT INTO PUR (Billno, Sr, DiscRate, IDiscAmt) VALUES ('P1', 'S', 10, NULL)");
    company("INSERT INTO PURR (BillNo, Sr) VALUES ('R1', 'S')");
    company("INSERT INTO SALR (BillNo, Sr, DiscRate) VALUES ('L1', 'S', 0)");
    // The purchase total takes the lot discount off before the inclusive part and the bill discount.
    line("P", "P1", nullptr, "INC5", 1000, 0, 7, 100, 10, 1, 50);
    company("UPDATE SLD SET NetPRate = 91, NetPAmt = 910");
    line("R", "R1", nullptr, "EX5", 300, 0, 0, 100, 3, 1);
    line("L", "L1", nullptr, "INC5", 100, 0, 5, 100, 1, 1);
    documents::RecalcPurchaseTax(AccLib::gConn);
    documents::RecalcPurchaseReturnTax(AccLib::gConn);
    documents::RecalcSaleReturnTax(AccLib::gConn);
    const QSqlRecord p = lineRow("P", 1, nullptr);
    EXPECT_NEAR(p.value(2).toDouble(), 812.25, 1e-9);  // (950 - 47.5) less 10 %
    EXPECT_NEAR(p.value(3).toDouble(), 40.6125, 1e-9);
    EXPECT_EQ(number(QStringLiteral("SELECT NetPRate FROM SLD WHERE Rec_Type = 'P'")), 91.0);
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT IDiscAmt FROM PUR")).toString(), QStringLiteral("47.5"));
    EXPECT_NEAR(lineRow("R", 1, nullptr).value(3).toDouble(), 15, 1e-9);
    EXPECT_NEAR(lineRow("L", 1, nullptr).value(2).toDouble(), 95, 1e-9);
    EXPECT_NEAR(lineRow("L", 1, nullptr).value(3).toDouble(), 4.75, 1e-9);
    EXPECT_NEAR(number(QStringLiteral("SELECT IDiscAmt FROM SALR")), 5, 1e-9);
}

// A line taxed on its MRP takes the value and the tax its bill counted: MRP x quantity, taxed
// whatever the discounts, so that the lines' tax adds up to the bills'.
TEST_P(LineTax, LinesTaxedOnTheirMrp) {
    company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnInclusive, OnMrp) VALUES ('MRP5', 5, 0, '0', '1')");
    company("INSERT INTO BATCH (ICode, BhNo, MRP) VALUES ('I1', 'B1', 120)");
    company("INSERT INTO SALE (BillNo, Sr, DiscRate) VALUES ('S1', 'S', 5)");
    company("INSERT INTO SLD (Rec_Type, BillNo, Sr, CounterNo, ICode, BhNo, Tax, Total, Disc, IDisc, Rate, Qnty, Srno) "
            "VALUES ('S', 'S1', 'S', 'B', 'I1', 'B1', 'MRP5', 200, 10, 0, 100, 2, 1)");
    // The sale rule finds its code in any letters; the purchase rule takes the batch's MRP before
    // the line's own.
    company("INSERT INTO SLD (Rec_Type, BillNo, Sr, CounterNo, ICode, BhNo, Tax, Total, Disc, IDisc, Rate, Qnty, Srno) "
            "VALUES ('S', 'S1', 'S', 'B', 'I1', 'B1', 'mrp5', 100, 0, 0, 100, 1, 2)");
    company("INSERT INTO PUR (Billno, Sr, DiscRate) VALUES ('P1', 'S', 0)");
    company("INSERT INTO SLD (Rec_Type, BillNo, Sr, ICode, BhNo, Tax, Total, Disc, Rate, Qnty, Srno, Mrp) "
            "VALUES ('P', 'P1', 'S', 'I1', 'B1', 'MRP5', 160, 0, 80, 2, 1, 999)");
    documents::RecalcSaleTax(AccLib::gConn);
    documents::RecalcPurchaseTax(AccLib::gConn);
    const QSqlRecord r = lineRow("S", 1);
    EXPECT_NEAR(r.value(1).toDouble(), 171, 1e-9);
    EXPECT_NEAR(r.value(2).toDouble(), 240, 1e-9);
    EXPECT_NEAR(r.value(3).toDouble(), 12, 1e-9);
    EXPECT_NEAR(lineRow("S", 2).value(2).toDouble(), 120, 1e-9);
    EXPECT_NEAR(lineRow("S", 2).value(3).toDouble(), 6, 1e-9);
    EXPECT_NEAR(lineRow("P", 1, nullptr).value(2).toDouble(), 240, 1e-9);
    EXPECT_NEAR(lineRow("P", 1, nullptr).value(3).toDouble(), 12, 1e-9);
}

VT_BOTH_ENGINES(LineTax);

}  // namespace
