// Return lines inside a purchase bill: the Add's checks and the row it parks, the stock rule
// with a replacement on the same bill, the panel's totals worked by hand, and the bill's save and
// delete with its return lines.
#include "purchase_support.h"

#include <functional>

#include "purchases/inbillreturn.h"

using namespace purchases;

namespace {

// Shared ground for the database cases: one batch of A1 with 10 in stock, which rline() matches
// field for field. The expected stock figures below are worked from that 10.
class InBillReturnTest : public ptest::PurchaseTest {
protected:
    void SetUp() override {
        ptest::PurchaseTest::SetUp();
        // A failed ASSERT or a skip in the base SetUp only returns from that function, so it has
        // to be tested here before the insert relies on the company database.
        if (HasFatalFailure() || IsSkipped()) return;
        company("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, PRate, OpQty, CurQty) "
                "VALUES ('A1', 'A1100.00', 'Shirt', '90000050', 100, 60, 10, 10)");
    }
    // A context that passes the checks on bill number and party. Only the Negative setting varies
    // by argument; the slot is newSlot(), the same one the direct checks, removals and saves below
    // look in.
    BillReturnContext context(int negative = 0) {
        BillReturnContext b;
        b.slot = newSlot();
        b.billNo = QStringLiteral("P00001");
        b.series = QStringLiteral("P");
        b.acNo = QStringLiteral("S001");
        b.acName = QStringLiteral("Mehta Traders");
        b.negative = negative;
        return b;
    }
    // Discount, lot discount and free quantity are left at their defaults, so a test that needs
    // them sets them itself. The MRP of 100 belongs to batch A1100.00.
    static BillReturnLine rline(double qty, double rate, const char* tax = "V5") {
        BillReturnLine l;
        l.icode = QStringLiteral("A1");
        l.iname = QStringLiteral("Shirt");
        l.bhno = QStringLiteral("A1100.00");
        l.lotNo = QStringLiteral("90000050");
        l.tax = QString::fromLatin1(tax);
        l.qty = qty;
        l.rate = rate;
        l.mrp = 100;
        return l;
    }
};

// Covers the life of a parked return row: refused, written, rewritten under its number, removed.
TEST_P(InBillReturnTest, AddChecksInOrderAndParksTheLine) {
    struct Case {
        const char* what;
        std::function<void(BillReturnContext&, BillReturnLine&)> change;
        BillReturnCheck check;
    };
    // Each case spoils an otherwise good line of 4, so the result can be traced to that one
    // change. A bill number of one blank counts as none. In the last case the free unit counts
    // too: 10 + 1 = 11 against 10 in stock.
    const std::vector<Case> cases = {
        {"no bill number", [](BillReturnContext& b, BillReturnLine&) { b.billNo = QStringLiteral(" "); }, BillReturnCheck::NoBill},
        {"no party", [](BillReturnContext& b, BillReturnLine&) { b.acNo.clear(); }, BillReturnCheck::NoParty},
        {"no item code", [](BillReturnContext&, BillReturnLine& l) { l.icode.clear(); }, BillReturnCheck::NoItemCode},
        {"no item name", [](BillReturnContext&, BillReturnLine& l) { l.iname.clear(); }, BillReturnCheck::NoItemName},
        {"no MRP", [](BillReturnContext&, BillReturnLine& l) { l.mrp = 0; }, BillReturnCheck::BadMrp},
        {"no quantity", [](BillReturnContext&, BillReturnLine& l) { l.qty = 0; }, BillReturnCheck::BadQty},
        {"no such batch", [](BillReturnContext&, BillReturnLine& l) { l.bhno.clear(); }, BillReturnCheck::NoSuchBatch},
        {"short under Negative 1", [](BillReturnContext& b, BillReturnLine& l) {
             b.negative = 1;
             l.qty = 10;
             l.free = 1;
         }, BillReturnCheck::ShortStock},
    };
    // Context and line are built afresh for each case, so no change carries over. The empty
    // SLDPARK shows that a refusal comes before anything is written.
    for (const Case& c : cases) {
        BillReturnContext b = context();
        BillReturnLine l = rline(4, 100);
        c.change(b, l);
        EXPECT_EQ(addBillReturnLine(AccLib::gConn, b, l).check, c.check) << c.what;
        EXPECT_EQ(vt::count("SLDPARK"), 0) << c.what;
    }
    // Rate 100, 10 % off, a lot discount of 20 on 4, the bill's 5 %: 85 before the bill discount, 80.75 after.
    BillReturnContext b = context();
    b.discRate = 5;
    BillReturnLine l = rline(4, 100, "I10");
    l.disc = 10;
    l.lotDisc = 20;
    // Per unit: 100 less 10 % is 90, less 20 / 4 = 5 of lot discount is 85, less the bill's 5 % is
    // 80.75. Over 4 units that gives NetSAmt 340 and NetPAmt 323, while Total stays at 4 x 100 =
    // 400, before any discount.
    const BillReturnOutcome out = addBillReturnLine(AccLib::gConn, b, l);
    ASSERT_EQ(out.check, BillReturnCheck::Ok);
    EXPECT_FALSE(out.zeroRate);
    EXPECT_EQ(out.srNo, 1);
    EXPECT_EQ(rows("SELECT Rec_Type, SRNO, ICode, BhNo, LotNo, Qnty, Free, Rate, Disc, Total, STKIn, STKOut, Sr, AcType, "
                   "SSize, Colour, Mrp, IDISC, LOTDISC, NetSRate, NetSAmt, NetPRate, NetPAmt FROM SLDPARK"),
              (std::vector<std::string>{"R|1|A1|A1100.00|90000050|4|0|100|10|400|4|0|P|P|NILL|NILL|100|10|20|85|340|80.75|323"}));
    // A zero rate warns and is written; the line numbers run over the slot's return lines only.
    add(line("C3", 5, 20, 30));
    // The purchase line of C3 is already parked in the same slot, yet this return gets number 2
    // and not 3.
    const BillReturnOutcome zero = addBillReturnLine(AccLib::gConn, context(), rline(1, 0));
    EXPECT_TRUE(zero.zeroRate);
    EXPECT_EQ(zero.srNo, 2);
    EXPECT_EQ(text("SELECT IDISC FROM SLDPARK WHERE Rec_Type = 'R' AND SRNO = 2"), QStringLiteral("0"));
    // Taken back and given a free unit: the same row.
    BillReturnLine again = rline(1, 50);
    again.free = 1;
    // The last argument names the return line to rewrite; without it a new number is drawn. STKIn
    // becomes 2, the quantity of 1 plus the free unit.
    EXPECT_EQ(addBillReturnLine(AccLib::gConn, context(), again, 2).srNo, 2);
    EXPECT_EQ(rows("SELECT Rate, Free, STKIn FROM SLDPARK WHERE Rec_Type = 'R' AND SRNO = 2"),
              (std::vector<std::string>{"50|1|2"}));
    // The second removal finds no row and reports false.
    EXPECT_TRUE(removeBillReturnLine(AccLib::gConn, newSlot(), 2));
    EXPECT_FALSE(removeBillReturnLine(AccLib::gConn, newSlot(), 2));
}

TEST_P(InBillReturnTest, TheStockRuleCountsTheBillsOwnLines) {
    // 10 in stock: 10 go back, one more is short; the bill's own purchase of 3 of that batch
    // (a replacement) makes room for 3 more.
    EXPECT_EQ(addBillReturnLine(AccLib::gConn, context(1), rline(10, 60)).check, BillReturnCheck::Ok);
    // The parked lines count as well as the new one: 10 + 1 = 11 is over 10.
    EXPECT_EQ(addBillReturnLine(AccLib::gConn, context(1), rline(1, 60)).check, BillReturnCheck::ShortStock);
    // The limit is now 10 + 3 = 13, which the next return of 3 uses up exactly.
    add(line("A1", 3, 60, 100));
    EXPECT_EQ(addBillReturnLine(AccLib::gConn, context(1), rline(3, 60)).check, BillReturnCheck::Ok);
    // The first line taken back with its own quantity passes; with one more it does not.
    EXPECT_EQ(addBillReturnLine(AccLib::gConn, context(1), rline(10, 60), 1).check, BillReturnCheck::Ok);
    // The rewritten line's old quantity is left out of the sum, otherwise even 10 again would be
    // refused. Here 11 + 3 = 14 is over 13, so the parked row keeps its 10.
    EXPECT_EQ(addBillReturnLine(AccLib::gConn, context(1), rline(11, 60), 1).check, BillReturnCheck::ShortStock);
    EXPECT_FALSE(shortReturnBatch(AccLib::gConn, newSlot(), {}).has_value());
    // Now 9 + 3 = 12 no longer covers the 13 parked, so the same call names a short batch.
    company("UPDATE BATCH SET CurQty = 9 WHERE Bhno = 'A1100.00'");
    EXPECT_TRUE(shortReturnBatch(AccLib::gConn, newSlot(), {}).has_value());
}

// Pure arithmetic on line structs with no database, hence a plain TEST that is not repeated per
// engine.
TEST(InBillReturnTotals, FiguresWorkedByHand) {
    // Arguments in order: total, line discount %, tax rate, surcharge rate, then the flags for tax
    // on MRP, tax after discount and tax included in the price. Quantity and MRP matter to the MRP
    // case alone.
    auto l = [](double T, double d, double r, double s, bool mrp, bool disc, bool incl, double qty = 1,
                std::optional<double> M = std::nullopt) {
        BillReturnTotalsLine x;
        x.total = T;
        x.disc = d;
        x.qty = qty;
        x.hasTax = true;
        x.taxRate = r;
        x.stax = s;
        x.onMrp = mrp;
        x.onDiscount = disc;
        x.onInclusive = incl;
        x.mrp = M;
        return x;
    };
    BillReturnTotalsLine untaxed;
    untaxed.total = 100;
    struct Case {
        const char* what;
        std::vector<BillReturnTotalsLine> lines;
        double dr, sTotal, discount, vat, net;
    };
    // After discount, the line's 10 % and the bill's 5 % are added, not compounded: 5 % of 850 is
    // 42.5. The net takes off the line discount only: 1000 - 100 + 42.5 = 942.5, giving 942. On
    // MRP the tax is 5 % of 2 x 300 = 30. Inclusive tax is reported but not added to the net. With
    // surcharge, each line bears 50 plus 10 % of 1050, which is 155, so two make 310.
    const std::vector<Case> cases = {
        {"taxed after discount", {l(1000, 10, 5, 0, false, true, false)}, 5, 1000, 100, 42.5, 942},
        {"taxed before discount", {l(1000, 10, 5, 0, false, false, false)}, 5, 1000, 100, 50, 950},
        {"on MRP", {l(500, 10, 5, 0, true, false, false, 2, 300)}, 5, 500, 50, 30, 480},
        {"inclusive", {l(1000, 10, 5, 0, false, true, true)}, 5, 1000, 100, 42.5, 900},
        {"no tax row", {untaxed}, 5, 100, 0, 0, 100},
        {"surcharge on each line's own tax",
         {l(1000, 0, 5, 10, false, false, false), l(1000, 0, 5, 10, false, false, false)}, 0, 2000, 0, 310, 2310},
    };
    for (const Case& c : cases) {
        const BillReturnTotals t = computeBillReturnTotals(c.lines, c.dr);
        EXPECT_NEAR(t.sTotal, c.sTotal, 1e-9) << c.what;
        EXPECT_NEAR(t.discount, c.discount, 1e-9) << c.what;
        EXPECT_NEAR(t.vat, c.vat, 1e-9) << c.what;
        // The net is a whole figure and is compared exactly; the others may carry floating-point
        // error.
        EXPECT_EQ(t.net, c.net) << c.what;
    }
    // Two different lines in either order give the same figures.
    const auto a = l(1000, 10, 5, 2, false, true, false), b = l(400, 0, 12, 1, false, false, false);
    const BillReturnTotals ab = computeBillReturnTotals({a, b}, 5), ba = computeBillReturnTotals({b, a}, 5);
    EXPECT_NEAR(ab.vat, ba.vat, 1e-9);
    EXPECT_EQ(ab.net, ba.net);
}

TEST_P(InBillReturnTest, TheBillDeductsItsReturnLinesAndItsDeleteTakesThem) {
    company("INSERT INTO PURR (BillNo, Sr, AcNo, Pamt_Type, BAmt) VALUES ('R1', 'R', 'S001', 'Credit', 50)");
    add(line("C3", 50, 20, 30));
    ASSERT_EQ(addBillReturnLine(AccLib::gConn, context(), rline(2, 100)).check, BillReturnCheck::Ok);
    // Read from the parked rows, so it has to come before the save.
    const BillReturnTotals t = billReturnTotals(AccLib::gConn, newSlot(), 0);
    EXPECT_EQ(t.net, 210);  // 200 and its 5 %
    PurchaseBill b = bill(newSlot());
    // A note chosen beside the lines: the deduction is the lines', the note is not spent.
    b.debitNoteNo = QStringLiteral("R1");
    b.debitNote = t.net;
    fillTotals(b);
    const SaveOutcome out = savePurchase(AccLib::gConn, AccLib::gMasterConn, b);
    ASSERT_EQ(out.refusal, SaveRefusal::None);
    EXPECT_EQ(rows("SELECT Billno, DRCR, DRCRNO FROM PUR"), (std::vector<std::string>{"P00001|210|"}));
    EXPECT_EQ(rows("SELECT Billno, Sr, VDate, AcNo, Rec_Type, ICode, BhNo, Qnty FROM SLD WHERE Rec_Type = 'R'"),
              (std::vector<std::string>{"P00001|P|2026-03-05|S001|R|A1|A1100.00|2"}));
    EXPECT_EQ(number("SELECT CurQty FROM BATCH WHERE Bhno = 'A1100.00'"), 8);
    // Debits and credits of the bill's ledger entries must still balance with the deduction in
    // them.
    EXPECT_NEAR(number("SELECT SUM(DRAMT) - SUM(CRAMT) FROM LEDTBL WHERE BillNo = 'P00001' AND Sts = 'P'"), 0, 1e-9);
    // The note is still offered for the party, as the first bill did not use it up.
    EXPECT_EQ(debitNotes(AccLib::gConn, QStringLiteral("S001"), {}), QStringList{QStringLiteral("R1")});

    // The next bill takes the note: its number is stored.
    add(line("C3", 5, 20, 30));
    // R1 is stored this time because the slot holds no return lines: those of the first bill went
    // with its save.
    PurchaseBill withNote = bill(newSlot());
    withNote.debitNoteNo = QStringLiteral("R1");
    withNote.debitNote = 50;
    fillTotals(withNote);
    ASSERT_EQ(savePurchase(AccLib::gConn, AccLib::gMasterConn, withNote).refusal, SaveRefusal::None);
    EXPECT_EQ(rows("SELECT DRCR, DRCRNO FROM PUR WHERE Billno = 'P00002'"), (std::vector<std::string>{"50|R1"}));

    // The first bill deleted: its return line goes and gives its stock back.
    PurchaseBill del = bill({ptest::kCounter, kRecallSlot});
    del.recalled = {QStringLiteral("P"), QStringLiteral("P00001")};
    EXPECT_EQ(deletePurchase(AccLib::gConn, AccLib::gMasterConn, del).result, DeleteResult::Deleted);
    EXPECT_EQ(vt::count("SLD", "Billno = 'P00001'"), 0);
    // 8 left after the save plus the 2 returned makes 10 again.
    EXPECT_EQ(number("SELECT CurQty FROM BATCH WHERE Bhno = 'A1100.00'"), 10);
}

TEST_P(InBillReturnTest, TheBillsSaveTestsTheReturnLinesStockAgain) {
    ASSERT_EQ(addBillReturnLine(AccLib::gConn, context(1), rline(10, 60)).check, BillReturnCheck::Ok);
    add(line("C3", 1, 20, 30));
    company("UPDATE BATCH SET CurQty = 9 WHERE Bhno = 'A1100.00'");  // another counter sold one meanwhile
    PurchaseBill b = bill(newSlot());
    // The bill carries its own Negative setting, apart from the one the Add was given.
    b.negative = 1;
    const SaveOutcome out = savePurchase(AccLib::gConn, AccLib::gMasterConn, b);
    EXPECT_EQ(out.refusal, SaveRefusal::ShortStock);
    EXPECT_TRUE(out.refusalText.startsWith(QStringLiteral("Not sufficient stock for purchase return !!")));
    // A refused save writes no bill and leaves both parked lines, the return and the purchase, so
    // the entry can be corrected and saved again.
    EXPECT_EQ(vt::count("PUR"), 0);
    EXPECT_EQ(vt::count("SLDPARK"), 2);
}

// The TEST_P cases run only through this instantiation.
VT_BOTH_ENGINES(InBillReturnTest);

}  // namespace
