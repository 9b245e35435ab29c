// frmSale2's totals over this counter's slot of the work table: the boxes, and the net and tax
// values written back to the slot's sale lines only, in both engines.
#include <gtest/gtest.h>

#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "documents/totals.h"
#include "support/fixture.h"

using namespace documents;

namespace {

// Parks lines in the work table and lets the totals routines read them back through the database,
// so the choice of lines, the tax and batch lookups and the write-back are tested together with
// the arithmetic. Each test parks its lines with park(), runs CalcBillTotal on one counter and
// slot, and checks the boxes returned; the first also reads the stored columns back through
// values(). SetUp must put in the tax rules and the one batch first, since the parked lines carry
// only codes. Lines outside the chosen slot are there to show that they stay untouched.
class SlotTotals : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that function, so it has
        // to be asked for here; otherwise the inserts below would run without a company to run on.
        if (HasFatalFailure() || IsSkipped()) return;
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnInclusive, OnMrp) VALUES ('EX12', 12.5, 0, '0', '0')");
        // The flag is stored with a leading space and must still count as set: the line using this
        // code is expected to have an inclusive part of 8.55.
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnInclusive, OnMrp) VALUES ('IN10', 10, 10, ' 1', '0')");
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnInclusive, OnMrp) VALUES ('MRP5', 5, 0, '0', '1')");
        // Were this row to win, the first line's tax would be 99 % of 171, which is 169.29, and
        // not the 21.375 expected below.
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnInclusive, OnMrp) VALUES ('EX12', 99, 0, '0', '0')");  // not the first
        // The parked line has no MRP of its own; it is found by item and batch, and only the line
        // taxed on the MRP needs such a row here.
        company("INSERT INTO BATCH (ICode, BhNo, MRP) VALUES ('I3', 'B3', 120)");
    }
    void park(const char* counter, const char* slot, const char* kind, int srno, const char* icode, const char* bhno,
              const char* tax, double qnty, double rate, double disc, double idisc) {
        // BillNo and Sr are the same on every parked line, so only the counter, slot, kind and
        // serial tell lines apart. Total is the gross amount, before any discount.
        company("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, Srno, BillNo, Sr, ICode, BhNo, Tax, Qnty, Free, Rate, "
                "Total, Disc, IDisc) VALUES (?, ?, ?, ?, '1', 'S', ?, ?, ?, ?, 0, ?, ?, ?, ?)",
                {QString::fromLatin1(counter), QString::fromLatin1(slot), QString::fromLatin1(kind), srno,
                 QString::fromLatin1(icode), QString::fromLatin1(bhno), QString::fromLatin1(tax), qnty, rate, qnty * rate,
                 disc, idisc});
    }
    // NetSRate|NetSAmt|TaxValue|TaxAmt of a parked line.
    QString values(const char* counter, const char* slot, const char* kind, int srno) {
        const auto rows = platform::select(
            AccLib::gConn,
            QStringLiteral("SELECT NetSRate, NetSAmt, TaxValue, TaxAmt FROM SLDPARK WHERE COUNTERID = ? AND SLOT = ? "
                           "AND Rec_Type = ? AND Srno = ?"),
            {QString::fromLatin1(counter), QString::fromLatin1(slot), QString::fromLatin1(kind), srno});
        if (rows.empty()) return QStringLiteral("none");
        QStringList f;
        // A null shows as a dash and not as 0, so that a line never written can be told from one
        // written with zeros.
        for (int i = 0; i < 4; ++i)
            f << (rows.front().value(i).isNull() ? QStringLiteral("-") : AccLib::PlainNumber(AccLib::NullToNum(rows.front().value(i))));
        return f.join(QLatin1Char('|'));
    }
};

}  // namespace

TEST_P(SlotTotals, TotalsAndLineValuesOfTheCountersSlot) {
    park("TILL1", "1", "S", 1, "I1", "B1", "EX12", 2, 100, 10, 0);
    park("TILL1", "1", "S", 2, "I2", "B2", "IN10", 1, 100, 10, 10);
    // Taxed on 2 × 120 = 240 whatever its discounts, so its tax is 12, while its net rate still
    // falls to 85.5.
    park("TILL1", "1", "S", 3, "I3", "B3", "MRP5", 2, 100, 10, 0);
    park("TILL1", "1", "L", 1, "I1", "B1", "EX12", 1, 100, 0, 0);   // a line taken back, same serial
    park("TILL2", "1", "S", 1, "I1", "B1", "EX12", 5, 100, 0, 0);   // another counter's slot 1
    park("TILL1", "2", "S", 1, "I1", "B1", "EX12", 7, 100, 0, 0);   // another slot of this counter
    // The saved bill of the same number keeps its stored lines.
    company("INSERT INTO SLD (BillNo, Sr, CounterNo, Rec_Type, Srno, ICode, Tax, Qnty, Rate, Total, Disc, NetSRate) "
            "VALUES ('1', 'S', 'B', 'S', 1, 'I1', 'EX12', 2, 100, 200, 10, 55)");

    BillInputs in;
    in.discRate = QStringLiteral("5");
    in.roundf = 1;
    in.billMode = QStringLiteral("NEW");
    in.defaultCash = 1;
    const BillTotals t = CalcBillTotal(AccLib::gConn, {QStringLiteral("TILL1"), QStringLiteral("1")}, in);
    // Sub total 200 + 100 + 200; line discounts 20 + 10 + 20 and 5 % of 500; tax 21.375 + 7.695 + 12.
    EXPECT_EQ(t.sAmt, QStringLiteral("500"));
    // The bill's 5 % is taken on the gross 500, giving 25 beside the 50 of line discounts. The net
    // rates below chain the two instead: 100 less 10 % less 5 % is 85.5. The lines' net amounts
    // and taxes therefore do not add up to the bill amount.
    EXPECT_EQ(t.discAmt, QStringLiteral("75"));
    EXPECT_EQ(t.taxAmt, QStringLiteral("41.07"));
    // Only the inclusive line has this part: 10 % of 85.5, its amount after both discounts.
    EXPECT_EQ(t.incDiscount, QStringLiteral("8.55"));
    EXPECT_EQ(t.bAmt, QStringLiteral("458"));  // 500 + 41.07 - (8.55 + 75) = 457.52
    EXPECT_EQ(t.cashAmt, std::optional<QString>(QStringLiteral("458")));
    EXPECT_EQ(AccLib::PlainNumber(t.roundOff), QStringLiteral("0.48"));

    EXPECT_EQ(values("TILL1", "1", "S", 1), QStringLiteral("85.5|171|171|21.375"));
    // The net rate takes the line and item discounts together, 100 - 10 - 10 = 80, then 5 % off:
    // 76. The taxable value takes them in turn, 85.5 - 8.55 = 76.95, so the two columns differ on
    // purpose.
    EXPECT_EQ(values("TILL1", "1", "S", 2), QStringLiteral("76|76|76.95|7.695"));
    EXPECT_EQ(values("TILL1", "1", "S", 3), QStringLiteral("85.5|171|240|12"));  // the value and tax the bill counted
    EXPECT_EQ(values("TILL1", "1", "L", 1), QStringLiteral("-|-|-|-"));
    EXPECT_EQ(values("TILL2", "1", "S", 1), QStringLiteral("-|-|-|-"));
    EXPECT_EQ(values("TILL1", "2", "S", 1), QStringLiteral("-|-|-|-"));
    EXPECT_EQ(vt::one("SELECT NetSRate FROM SLD WHERE BillNo = '1'"), QStringLiteral("55"));

    // The lines taken back of the slot.
    const ReturnTotal r = CalcReturnTotal(AccLib::gConn, {QStringLiteral("TILL1"), QStringLiteral("1")}, 0);
    // One piece at 100 plus 12.5 % tax; the bill's 5 % has no part in a return.
    EXPECT_EQ(r.returnAmt, QStringLiteral("112.5"));
}

TEST_P(SlotTotals, ManyLinesInOneRun) {
    // More lines than one write statement carries.
    for (int i = 1; i <= 230; ++i) park("TILL1", "3", "S", i, "I1", "B1", "EX12", 1, 10, 0, 0);
    BillInputs in;
    const BillTotals t = CalcBillTotal(AccLib::gConn, {QStringLiteral("TILL1"), QStringLiteral("3")}, in);
    EXPECT_EQ(t.sAmt, QStringLiteral("2300"));
    EXPECT_EQ(t.taxAmt, QStringLiteral("287.5"));
    // Counts the rows in the table and not the lines returned, so a batch of writes left out would
    // show here even with the boxes right. Each line of 10 bears 1.25 tax, and 230 of them make
    // the 287.5 above.
    EXPECT_EQ(vt::count("SLDPARK", "SLOT = '3' AND TaxAmt = 1.25 AND NetSAmt = 10"), 230);
}

TEST_P(SlotTotals, AnEmptySlotWritesNothing) {
    BillInputs in;
    in.addCharge = QStringLiteral("10");
    const BillTotals t = CalcBillTotal(AccLib::gConn, {QStringLiteral("TILL1"), QStringLiteral("4")}, in);
    // With no lines the sub total box stays empty and does not show 0, yet the additional charge
    // still reaches the bill amount.
    EXPECT_EQ(t.sAmt, QString());
    EXPECT_EQ(t.bAmt, QStringLiteral("10"));
    EXPECT_TRUE(t.lines.empty());
}

VT_BOTH_ENGINES(SlotTotals);
