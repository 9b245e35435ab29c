// Line tax recomputation: worked lines, the line's own rate against a later tax-code change,
// parked lines left alone, one header total per bill, and a second run that changes nothing.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "posting/linetax.h"
#include "support/fixture.h"

using namespace platform;

namespace {

// Fixture for the recalculation tests. The expected figures follow one pattern: Disc and IDisc are
// percentages of the line, added together for the net rate, and the header's DiscRate is then
// taken off the result. Each test gets the two tax codes made in SetUp, one inclusive and one
// exclusive.
class LineTax : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnInclusive) VALUES ('INC5', 5, 5, '1')");
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnInclusive) VALUES ('EX5', 5, 0, '0')");
    }
    // Writes one SLD line. A null counter is stored as SQL NULL, as the purchase and return lines
    // here have it. Sr is 'S' on every line, even where the bill's header carries another series,
    // so the header totals expected below do not depend on the series matching.
    void line(const char* kind, const char* bill, const char* counter, const char* tax, double total, double disc,
              double idisc, double rate, double qnty, int srno) {
        company("INSERT INTO SLD (Rec_Type, BillNo, Sr, CounterNo, Tax, Total, Disc, IDisc, Rate, Qnty, Srno) "
                "VALUES (?,?,?,?,?,?,?,?,?,?,?)",
                {QString::fromLatin1(kind), QString::fromLatin1(bill), QStringLiteral("S"),
                 counter ? QVariant(QString::fromLatin1(counter)) : QVariant(), QString::fromLatin1(tax), total, disc, idisc,
                 rate, qnty, srno});
    }
    // Reads back the four computed columns, which the tests address by position: 0 net rate, 1 net
    // amount, 2 tax value, 3 tax. COALESCE lets a null counter argument find lines whose CounterNo
    // is NULL, which a plain comparison would never match.
    QSqlRecord lineRow(const char* kind, int srno, const char* counter = "B") {
        auto r = select(AccLib::gConn,
                        QStringLiteral("SELECT NetSRate, NetSAmt, TaxValue, TaxAmt FROM SLD WHERE Rec_Type = ? AND Srno = ? "
                                       "AND COALESCE(CounterNo, '') = ?"),
                        {QString::fromLatin1(kind), srno, QString::fromLatin1(counter ? counter : "")});
        EXPECT_EQ(r.size(), 1u);
        return r.empty() ? QSqlRecord() : r.front();
    }
};

TEST_P(LineTax, SaleLines) {
    company("INSERT INTO SALE (BillNo, Sr, DiscRate, IDiscAmt) VALUES ('S1', 'S', 10, 77)");
    company("INSERT INTO SALE (BillNo, Sr, DiscRate, IDiscAmt) VALUES ('S2', 'S', 0, 77)");
    line("S", "S1", "B", "INC5", 200, 10, 5, 50, 4, 1);    // inclusive
    line("S", "S1", "B", "EX5", 200, 10, 0, 50, 4, 2);     // exclusive
    line("S", "S1", "B", "EX5", 200, 10, 4, 50, 4, 3);     // exclusive with an inclusive share on its rate
    line("S", "S1", "B", "NONE", 100, 0, 0, 0, 0, 4);      // no tax code row, rate 0
    line("S", "S1", "3", "INC5", 1000, 0, 5, 1000, 1, 5);  // parked in slot 3
    line("L", "S1", "B", "INC5", 500, 0, 5, 500, 1, 1);    // taken back: not a sale line

    QelLib::RecalcSaleTax(AccLib::gConn);
    // A null value is told apart from 0 for the tax value alone. The tax is compared as a number,
    // so NULL and 0 pass alike there.
    auto expectLine = [&](int srno, double netRate, double netAmt, QVariant value, QVariant tax, const char* counter = "B") {
        SCOPED_TRACE(srno);
        const QSqlRecord r = lineRow("S", srno, counter);
        EXPECT_NEAR(r.value(0).toDouble(), netRate, 1e-9);
        EXPECT_NEAR(r.value(1).toDouble(), netAmt, 1e-9);
        EXPECT_EQ(r.isNull(2), !value.isValid());
        EXPECT_NEAR(r.value(2).toDouble(), value.toDouble(), 1e-9);
        EXPECT_NEAR(r.value(3).toDouble(), tax.toDouble(), 1e-9);
    };
    expectLine(1, 38.25, 153, 153.9, 7.695);
    expectLine(2, 40.5, 162, 162.0, 8.1);
    expectLine(3, 38.7, 154.8, 162.0, 8.1);
    expectLine(4, 0, 0, QVariant(), QVariant());
    const QSqlRecord parked = lineRow("S", 5, "3");
    EXPECT_TRUE(parked.isNull(0) && parked.isNull(2));
    EXPECT_TRUE(lineRow("L", 1).isNull(0));
    // The inclusive line alone counts: 5% of 180, the total after its own discount, is 9. The
    // parked line would have added 50 and the returned one 25. Bill S2 has no lines, so its old 77
    // must become 0.
    EXPECT_NEAR(scalar(AccLib::gConn, QStringLiteral("SELECT IDiscAmt FROM SALE WHERE BillNo = 'S1'")).toDouble(), 9, 1e-9);
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT IDiscAmt FROM SALE WHERE BillNo = 'S2'")).toDouble(), 0.0);

    // A later change of the tax codes leaves the billed tax alone; a new discount rate is followed.
    company("UPDATE TAX SET TaxRate = 12, STax = 9");
    company("UPDATE SALE SET DiscRate = 0 WHERE BillNo = 'S1'");
    QelLib::RecalcSaleTax(AccLib::gConn);
    // Still 5% of the new value 171, not the 12% now in TAX, which would give 20.52.
    expectLine(1, 42.5, 170, 171.0, 8.55);
    expectLine(2, 45, 180, 180.0, 9);
    // A second run over unchanged data writes the same values.
    QelLib::RecalcSaleTax(AccLib::gConn);
    expectLine(1, 42.5, 170, 171.0, 8.55);
    EXPECT_NEAR(scalar(AccLib::gConn, QStringLiteral("SELECT IDiscAmt FROM SALE WHERE BillNo = 'S1'")).toDouble(), 9, 1e-9);
}

TEST_P(LineTax, PurchaseAndReturnLines) {
    company("INSERT INTO PUR (Billno, Sr, DiscRate, IDiscAmt) VALUES ('P1', 'P', NULL, 'x')");
    company("INSERT INTO PURR (BillNo, Sr) VALUES ('R1', 'R')");
    company("INSERT INTO SALR (BillNo, Sr, DiscRate) VALUES ('L1', 'L', 0)");
    line("P", "P1", nullptr, "INC5", 1000, 0, 7, 100, 10, 1);
    // Runs while the purchase line is the only one in SLD, so the missing WHERE touches nothing
    // else. The figures 91 and 910 differ from the computed 93 and 930 to show that the
    // recalculation leaves the NetP columns alone.
    company("UPDATE SLD SET NetPRate = 91, NetPAmt = 910");
    line("R", "R1", nullptr, "EX5", 300, 0, 0, 100, 3, 1);
    line("L", "L1", nullptr, "INC5", 100, 0, 5, 100, 1, 1);
    QelLib::RecalcPurchaseTax(AccLib::gConn);
    QelLib::RecalcPurchaseReturnTax(AccLib::gConn);
    QelLib::RecalcSaleReturnTax(AccLib::gConn);
    const QSqlRecord p = lineRow("P", 1, nullptr);
    // The line's IDisc of 7 decides, not the code's STax of 5: 100 less 7% is 93, the value is 930
    // and the tax 46.5. The header's NULL DiscRate counts as 0, and its unreadable 'x' is replaced
    // by 70.
    EXPECT_NEAR(p.value(0).toDouble(), 93, 1e-9);
    EXPECT_NEAR(p.value(2).toDouble(), 930, 1e-9);
    EXPECT_NEAR(p.value(3).toDouble(), 46.5, 1e-9);
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT NetPRate FROM SLD WHERE Rec_Type = 'P'")).toDouble(), 91.0);
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT IDiscAmt FROM PUR")).toString(), QStringLiteral("70"));
    EXPECT_NEAR(lineRow("R", 1, nullptr).value(3).toDouble(), 15, 1e-9);
    EXPECT_NEAR(lineRow("L", 1, nullptr).value(2).toDouble(), 95, 1e-9);
    EXPECT_NEAR(scalar(AccLib::gConn, QStringLiteral("SELECT IDiscAmt FROM SALR")).toDouble(), 5, 1e-9);
}

// A line taxed on its MRP keeps the value and the tax its bill counted: MRP x quantity, taxed
// whatever the discounts, so that the lines' tax adds up to the bills'.
TEST_P(LineTax, LinesTaxedOnTheirMrp) {
    company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnInclusive, OnMrp) VALUES ('MRP5', 5, 0, '0', '1')");
    company("INSERT INTO BATCH (ICode, BhNo, MRP) VALUES ('I1', 'B1', 120)");
    company("INSERT INTO SALE (BillNo, Sr, DiscRate) VALUES ('S1', 'S', 5)");
    // Written out because line() sets no ICode or BhNo, and those lead to the batch that holds the
    // MRP.
    company("INSERT INTO SLD (Rec_Type, BillNo, Sr, CounterNo, ICode, BhNo, Tax, Total, Disc, IDisc, Rate, Qnty, Srno) "
            "VALUES ('S', 'S1', 'S', 'B', 'I1', 'B1', 'MRP5', 200, 10, 0, 100, 2, 1)");
    QelLib::RecalcSaleTax(AccLib::gConn);
    const QSqlRecord r = lineRow("S", 1);
    // The net amount still follows the discounts: 100 x 0.9 x 0.95 x 2 = 171. The tax value
    // ignores them: 120 x 2 = 240, with 5% tax of 12.
    EXPECT_NEAR(r.value(1).toDouble(), 171, 1e-9);
    EXPECT_NEAR(r.value(2).toDouble(), 240, 1e-9);
    EXPECT_NEAR(r.value(3).toDouble(), 12, 1e-9);
}

VT_BOTH_ENGINES(LineTax);

}  // namespace
