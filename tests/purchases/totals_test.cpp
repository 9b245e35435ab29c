// Line margin, bill totals and the debit note against the figures worked out by hand.
#include "purchase_support.h"

using namespace purchases;

namespace {

// The line margin, the bill totals and the open amount of a debit note are each compared with
// figures worked out by hand. The margin and debit note tests read tax, batch, return and order
// rows from the database, so they use this fixture. The totals formula itself works on plain
// values and is tested without it.
class TotalsTest : public ptest::PurchaseTest {};

// The net rate is (total + tax - discount) / (quantity + free). For V5 that is (1000 + 45 - 100) /
// 12 = 78.75, where the 45 is 5% of the discounted 900.
TEST_P(TotalsTest, LineMarginFollowsTheTaxCode) {
    company("INSERT INTO BATCH (ICode, Bhno, Mrp, LotNo) VALUES ('A1', 'B1', 150, '90000001')");
    // VN sets none of the flags, so its 5% falls on the full 1000. ST adds a second rate of 10%:
    // 1000 x 1.05 x 1.10 = 1155, or 115.5 for each of 10 pieces.
    tax("VN", 5, 0, "0", "0", "0");
    tax("ST", 5, 10, "0", "1", "0");
    struct Case {
        const char* tax;
        const char* bhno;
        double qty, free, disc, lineMrp;
        double nrate;
        // A null here means that the margin text of the case is not checked.
        const char* margin;
    };
    const Case cases[] = {
        {"V5", "B1", 10, 2, 10, 0, 78.75, "Margin :21.250"},           // tax after the discount
        {"VN", "B1", 10, 2, 10, 0, (1000 + 50 - 100) / 12.0, nullptr},  // tax on the undiscounted total
        {"M5", "B1", 10, 2, 10, 0, 81.25, nullptr},                     // tax on the stored batch's MRP
        {"M5", "NEW", 10, 2, 10, 150, 81.25, nullptr},                  // a new batch: the line's MRP
        {"V5", "NEW", 10, 2, 10, 0, 78.75, nullptr},                    // a new batch is taxed all the same
        {"ST", "B1", 10, 0, 0, 0, 115.5, nullptr},                      // the STax share on top
        {"", "B1", 10, 2, 10, 0, 900 / 12.0, nullptr},                  // no tax row
    };
    for (const Case& c : cases) {
        MarginInput in;
        in.qty = c.qty;
        in.free = c.free;
        in.rate = 100;
        in.disc = c.disc;
        in.srate = 100;
        // Matters only for a batch that is not stored. B1 is taxed on its stored MRP of 150
        // although 0 is passed here: 10 x 150 x 5% = 75, so (1000 + 75 - 100) / 12 = 81.25.
        in.lineMrp = c.lineMrp;
        in.taxCode = QString::fromLatin1(c.tax);
        in.icode = QStringLiteral("A1");
        in.bhno = QString::fromLatin1(c.bhno);
        const LineMargin m = computeLineMargin(AccLib::gConn, in);
        ASSERT_TRUE(m.computed);
        EXPECT_DOUBLE_EQ(m.total, 1000.0) << c.tax << c.bhno;
        EXPECT_NEAR(m.nrate, c.nrate, 1e-9) << c.tax << c.bhno;
        if (c.margin) {
            // The margin is the sale rate less the net rate, 100 - 78.75 = 21.25, and the
            // percentage is taken on the sale rate, not on the cost.
            EXPECT_EQ(m.marginText, QString::fromLatin1(c.margin));
            EXPECT_EQ(m.percentText.value_or(QString()), QStringLiteral("Margin % :21.25"));
        }
    }
    MarginInput none;
    EXPECT_FALSE(computeLineMargin(AccLib::gConn, none).computed);
    MarginInput markup;
    markup.qty = 1;
    markup.rate = 50;
    // The markup is a percentage on the rate and yields a sale rate: 50 + 20% = 60.
    markup.markup = 20;
    EXPECT_DOUBLE_EQ(computeLineMargin(AccLib::gConn, markup).srate.value_or(0), 60.0);
    MarginInput noSale;
    noSale.qty = 2;
    noSale.rate = 12.5;
    // With no sale rate the margin is 0 - 12.5, and there is no percentage since there is nothing
    // to divide by.
    const LineMargin neg = computeLineMargin(AccLib::gConn, noSale);
    EXPECT_EQ(neg.marginText, QStringLiteral("Margin :-12.500"));
    EXPECT_FALSE(neg.percentText.has_value());
}

TEST(BillTotals, TableOfBills) {
    auto one = [](double total, double disc, double lot, double rate, double stax, bool mrp, bool incl, double q = 1,
                  double batchMrp = 0) {
        documents::PurchaseTotalsLine l;
        l.total = total;
        l.disc = disc;
        l.lotDisc = lot;
        // A rate of 0 stands for a line whose tax row is missing.
        l.hasTax = rate > 0;
        l.taxRate = rate;
        l.stax = stax;
        l.onMrp = mrp;
        l.onInclusive = incl;
        l.qty = q;
        l.mrp = batchMrp;
        return l;
    };
    struct Case {
        const char* what;
        std::vector<documents::PurchaseTotalsLine> lines;
        documents::PurchaseTotalsOptions o;
        double tax, disc, inc, bamt;
    };
    documents::PurchaseTotalsOptions billDisc;
    // The bill discount is 2% of the goods, 20 on 1000, which with the line's 100 makes 120. The
    // tax base is the discounted 900 less 2%, 882, so the tax is 44.1 and the bill 1000 - 120 +
    // 44.1 = 924.1, rounded to 924.
    billDisc.discRate = 2;
    documents::PurchaseTotalsOptions charges;
    // Other charges may be negative. The charges are added and the debit note is taken off: 1000 -
    // 10 + 25 + 5.5 - 300 = 720.5.
    charges.other = -10;
    charges.freight = 25;
    charges.packing = 5.5;
    charges.debitNote = 300;
    // The lot discount is an amount, not a percentage: 1000 - 50 = 950, tax 47.5, and 997.5 goes
    // to the even 998. The inclusive line first gives up 110, is taxed on the remaining 990 and
    // ends at 1100 - 110 + 99 = 1089. With no lines the charges still count: -279.5 goes to -280.
    const Case cases[] = {
        {"exclusive with bill discount", {one(1000, 10, 0, 5, 0, false, false)}, billDisc, 44.1, 120, 0, 924},
        {"lot discount", {one(1000, 0, 50, 5, 0, false, false)}, {}, 47.5, 50, 0, 998},
        {"inclusive", {one(1100, 0, 0, 10, 10, false, true)}, {}, 99, 0, 110, 1089},
        {"on MRP", {one(1000, 10, 0, 5, 0, true, false, 10, 150)}, {}, 75, 100, 0, 975},
        {"no tax row", {one(1000, 10, 0, 0, 0, false, false)}, {}, 0, 100, 0, 900},
        {"charges and debit note", {one(1000, 0, 0, 0, 0, false, false)}, charges, 0, 0, 0, 720},  // 720.5 to even
        {"no lines", {}, charges, 0, 0, 0, -280},
    };
    for (const Case& c : cases) {
        const documents::PurchaseTotals t = documents::computePurchaseTotals(c.lines, c.o);
        EXPECT_NEAR(t.taxAmt, c.tax, 1e-9) << c.what;
        EXPECT_NEAR(t.discAmt, c.disc, 1e-9) << c.what;
        EXPECT_NEAR(t.incDiscount, c.inc, 1e-9) << c.what;
        EXPECT_DOUBLE_EQ(t.bamt, c.bamt) << c.what;
        // A bill without lines still gets an amount from its charges, so hasLines is what tells
        // the two apart.
        EXPECT_EQ(t.hasLines, !c.lines.empty()) << c.what;
    }
    // Halves go to the even neighbour.
    documents::PurchaseTotalsOptions half;
    half.other = 924.5;
    EXPECT_DOUBLE_EQ(documents::computePurchaseTotals({}, half).bamt, 924.0);
    // The second half goes up where the first went down, which rules out both plain truncation and
    // always rounding up.
    half.other = 925.5;
    EXPECT_DOUBLE_EQ(documents::computePurchaseTotals({}, half).bamt, 926.0);
}

TEST_P(TotalsTest, SlotLinesReadWithTheirTaxAndBatch) {
    add(line("A1", 10, 100, 150, "M5"));
    add(line("C3", 1, 1100, 1200, "I10"));
    // A tax code without a row must not drop the line: it adds 20 to the goods and 2 to the
    // quantity, but no tax.
    add(line("A1", 2, 10, 20, "NOSUCH"));
    const documents::PurchaseTotals t =
        documents::computePurchaseTotals(documents::purchaseSlotLines(AccLib::gConn, newSlot()), {});
    // 75 is 5% of the MRP value 10 x 150, and 99 is 10% of the 990 left of the inclusive line
    // after its 110.
    EXPECT_NEAR(t.taxAmt, 75 + 99, 1e-9);
    EXPECT_NEAR(t.incDiscount, 110, 1e-9);
    // The goods amount takes the inclusive line at its full 1100; the 110 is reported separately.
    EXPECT_DOUBLE_EQ(t.sAmt, 1000 + 1100 + 20);
    EXPECT_DOUBLE_EQ(t.quantity, 13);
    // Another counter's lines are not this bill's.
    EXPECT_TRUE(documents::purchaseSlotLines(AccLib::gConn, newSlot(QStringLiteral("OTHER"))).empty());
}

TEST_P(TotalsTest, DebitNoteOpenAmountLeavesOutTheBillBeingEdited) {
    // Only credit returns of the supplier can be set off: R3 is a cash return and R4 belongs to
    // S002, so neither may be offered.
    company("INSERT INTO PURR (BillNo, AcNo, Pamt_Type, BAmt) VALUES ('R1', 'S001', 'Credit', 500), "
            "('R2', 'S001', 'Credit', 100), ('R3', 'S001', 'Cash', 100), ('R4', 'S002', 'Credit', 100)");
    company("INSERT INTO PUR (Sr, Billno, DRCRNO, DRCR) VALUES ('P', 'P00001', 'R1', 200), ('P', 'P00002', 'R2', 100)");
    EXPECT_EQ(debitNotes(AccLib::gConn, QStringLiteral("S001"), {}), QStringList{QStringLiteral("R1")});
    EXPECT_EQ(debitNoteOpen(AccLib::gConn, QStringLiteral("S001"), QStringLiteral("R1"), {}).value_or(-1), 300.0);
    // A used-up return gives 0, while one that does not qualify gives no value. The -1 keeps the
    // two apart in the check.
    EXPECT_EQ(debitNoteOpen(AccLib::gConn, QStringLiteral("S001"), QStringLiteral("R2"), {}).value_or(-1), 0.0);
    // The bill that uses the return does not shrink its own deduction.
    EXPECT_EQ(debitNoteOpen(AccLib::gConn, QStringLiteral("S001"), QStringLiteral("R1"),
                            {QStringLiteral("P"), QStringLiteral("P00001")})
                  .value_or(-1),
              500.0);
    // With P00002 left out, R2 has its 100 open again and is back in the list.
    EXPECT_EQ(debitNotes(AccLib::gConn, QStringLiteral("S001"), {QStringLiteral("P"), QStringLiteral("P00002")}),
              (QStringList{QStringLiteral("R1"), QStringLiteral("R2")}));
    for (const char* none : {"R3", "R4", "R9"})
        EXPECT_FALSE(debitNoteOpen(AccLib::gConn, QStringLiteral("S001"), QString::fromLatin1(none), {}).has_value());
}

TEST_P(TotalsTest, AnOrderCountsOnlyTheOtherOrdersAgainstItsNote) {
    company("INSERT INTO PURR (BillNo, AcNo, Pamt_Type, BAmt) VALUES ('R1', 'S001', 'Credit', 1000)");
    // An order and a purchase bill both have the number P00001 here, so mixing up the two tables
    // would show in the sums.
    company("INSERT INTO PORD (Sr, Billno, DRCRNO, DRCR) VALUES ('P', 'P00001', 'R1', 300), ('P', 'P00002', 'R1', 50)");
    company("INSERT INTO PUR (Sr, Billno, DRCRNO, DRCR) VALUES ('P', 'P00001', 'R1', 200)");
    const auto open = [](const BillRef& editing, DebitNoteAgainst against) {
        return debitNoteOpen(AccLib::gConn, QStringLiteral("S001"), QStringLiteral("R1"), editing, against).value_or(-1);
    };
    const BillRef order2{QStringLiteral("P"), QStringLiteral("P00002")};
    // Only the orders count, 1000 - 300 - 50; the 200 deducted by the purchase bill is not taken
    // off.
    EXPECT_EQ(open({}, DebitNoteAgainst::Orders), 650.0);
    EXPECT_EQ(open(order2, DebitNoteAgainst::Orders), 700.0);  // 1000 - 300: its own 50 left out
    EXPECT_EQ(open({}, DebitNoteAgainst::Purchases), 800.0);   // the bills do not see the orders
    // The orders now take 950 + 50 = 1000, so nothing is open for a new one. Order P00002, with
    // its own 50 left out, still sees 50 and keeps R1 in its list.
    company("UPDATE PORD SET DRCR = 1000 - 50 WHERE Billno = 'P00001'");
    EXPECT_TRUE(debitNotes(AccLib::gConn, QStringLiteral("S001"), {}, DebitNoteAgainst::Orders).isEmpty());
    EXPECT_EQ(debitNotes(AccLib::gConn, QStringLiteral("S001"), order2, DebitNoteAgainst::Orders), QStringList{"R1"});
}

// The TEST_P cases need a parameter to run with, which is the engine; the plain TEST of the bill
// totals does not depend on it.
VT_BOTH_ENGINES(TotalsTest);

}  // namespace
