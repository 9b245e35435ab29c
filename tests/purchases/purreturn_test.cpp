// The purchase-return voucher through its domain routines: numbering, the Add's checks, the
// totals and line values worked out by hand, the save compared whole, the refusals that leave
// everything as it was, an adjusted voucher, the delete, a failure halfway, and the lines taken
// from the supplier's bill.
#include "purchase_support.h"

#include <QRegularExpression>
#include <functional>

#include "core/numbering.h"
#include "documents/purchasetotals.h"
#include "posting/documentsave.h"
#include "purchases/purreturn.h"

using namespace purchases;

namespace {

// The helpers build a valid line, entry and voucher, and a test changes only what it is about.
// They agree on supplier S001 and on the counter's new-return slot, so lines put in by add() are
// the ones save() finds.
class PurReturnTest : public ptest::PurchaseTest {
protected:
    void SetUp() override {
        ptest::PurchaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The stocks 10 and 5 and the MRPs 100 and 30 are the base of the figures worked out in
        // the tests below; changing them changes the expected rows.
        company("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, PRate, OpQty, CurQty) "
                "VALUES ('A1', 'A1100.00', 'Shirt', '90000050', 100, 60, 10, 10)");
        company("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, PRate, OpQty, CurQty) "
                "VALUES ('C3', 'C330.00', 'Soap', '90000051', 30, 20, 5, 5)");
        tax("T4", 4, 0, "0", "0", "0");
    }
    // A slot is a counter and a kind of work together. Another counter's slot holds other lines,
    // which the refusal test uses to get a voucher with none.
    Slot slotRN(const QString& counter = ptest::kCounter) { return {counter, kNewReturnSlot}; }
    // Lot number and MRP are left unset on purpose: the Add takes them from the batch row, as the
    // parked rows compared below show.
    static ReturnLine rl(const char* icode, const char* bhno, double qty, double rate, double disc = 0,
                         const char* tax = "V5") {
        ReturnLine l;
        l.icode = QString::fromLatin1(icode);
        l.iname = QStringLiteral("x");
        l.bhno = QString::fromLatin1(bhno);
        l.qty = qty;
        l.rate = rate;
        l.disc = disc;
        l.tax = QString::fromLatin1(tax);
        return l;
    }
    // With negative at 0 a return may take a batch below nothing; with 1 the Add refuses what the
    // stock does not cover. Without a recalled key the entry is for a new voucher.
    VoucherEntry entry(const Slot& s, int negative = 0) {
        VoucherEntry v;
        v.slot = s;
        v.acNo = QStringLiteral("S001");
        v.acName = QStringLiteral("Mehta Traders");
        v.entering = true;
        v.negative = negative;
        return v;
    }
    // An edit of 0 appends a line; any other value is the number of a parked line to be rewritten,
    // and is refused if that line is not there.
    ReturnAddOutcome add(const ReturnLine& l, const Slot* s = nullptr, int negative = 0, int edit = 0) {
        return addReturnLine(AccLib::gConn, entry(s ? *s : slotRN(), negative), l, edit);
    }
    ReturnVoucher voucher(const Slot& s, bool cash = false) {
        ReturnVoucher v;
        v.slot = s;
        // Only the number the screen shows. The save draws its own and reports when the two
        // differ.
        v.shownNo = QStringLiteral("R00001");
        v.vdate = QStringLiteral("2026-03-05");
        v.refDate = QStringLiteral("2026-03-01");
        v.refNo = QStringLiteral("P00001");
        v.acNo = QStringLiteral("S001");
        v.acName = QStringLiteral("Mehta Traders");
        v.cash = cash;
        return v;
    }
    // Takes the voucher by copy, so a test can save the same one again, token and all, exactly as
    // it was.
    ReturnSaveOutcome save(ReturnVoucher v) { return saveReturn(AccLib::gConn, AccLib::gMasterConn, v); }
    // Flattens the state of the company into one list so that a refusal can be checked with a
    // single comparison. Each query that returns several rows is ordered, or equal states could
    // compare unequal. Ledger and parked rows enter by their number only; the log is in the master
    // database and is checked apart.
    std::vector<std::string> snapshot() {
        std::vector<std::string> all;
        for (const char* sql : {"SELECT BillNo, Sr, BAmt FROM PURR ORDER BY BillNo",
                                "SELECT Billno, Rec_Type, ICode, BhNo, Qnty FROM SLD ORDER BY Billno, Rec_Type, SRNO",
                                "SELECT ICode, Bhno, CurQty FROM BATCH ORDER BY ICode, Bhno", "SELECT COUNT(*) FROM LEDTBL",
                                "SELECT COUNT(*) FROM SLDPARK"}) {
            auto r = rows(QString::fromLatin1(sql));
            all.insert(all.end(), r.begin(), r.end());
        }
        return all;
    }
};

TEST_P(PurReturnTest, NumbersFollowTheSeriesAndAreDrawnAtTheSave) {
    EXPECT_EQ(nextReturnNo(AccLib::gConn, QStringLiteral("R")), QStringLiteral("R00001"));
    // The next number follows the highest one stored, so 9 gives 10 even though 1 to 8 were not
    // used.
    company("INSERT INTO PURR (BillNo, Sr, BAmt) VALUES ('R00009', 'R', 1)");
    EXPECT_EQ(nextReturnNo(AccLib::gConn, QStringLiteral("R")), QStringLiteral("R00010"));
    EXPECT_EQ(nextReturnNo(AccLib::gConn, QStringLiteral("x")), QStringLiteral("X00001"));
    // Another counter saved the number this screen shows: the save takes the next and says so.
    add(rl("A1", "A1100.00", 1, 60));
    ReturnVoucher v = voucher(slotRN());
    // R00009 is already taken by the row inserted above, so the save must draw R00010 and set
    // numberChanged.
    v.shownNo = QStringLiteral("R00009");
    const ReturnSaveOutcome out = save(v);
    ASSERT_EQ(out.refusal, ReturnRefusal::None);
    EXPECT_EQ(out.billNo, QStringLiteral("R00010"));
    EXPECT_TRUE(out.numberChanged);
    // After the last number of the width the member's own text, and nothing written.
    company("INSERT INTO PURR (BillNo, Sr, BAmt) VALUES ('R99999', 'R', 1)");
    // Five digits are the width of a number, so after 99999 the routine throws instead of widening
    // it. The save turns this into a refusal, as checked below.
    EXPECT_THROW(nextReturnNo(AccLib::gConn, QStringLiteral("R")), AccLib::NumbersExhausted);
    // The first save emptied the slot; without a fresh line the next one could be refused for
    // having no lines.
    add(rl("A1", "A1100.00", 1, 60));
    const auto before = snapshot();
    const ReturnSaveOutcome full = save(voucher(slotRN()));
    EXPECT_EQ(full.refusal, ReturnRefusal::NumbersExhausted);
    EXPECT_EQ(returnRefusalMessage(full.refusal), QStringLiteral("Purchase return numbers are exhausted"));
    EXPECT_EQ(snapshot(), before);
}

// A plain TEST, not a TEST_P: the totals are arithmetic on values handed in, so no company and no
// database engine is needed.
TEST(PurReturnTotals, FiguresWorkedByHand) {
    auto line = [](double qty, double rate, double disc, bool tax, bool onMrp = false, double taxRate = 0,
                   std::optional<double> mrp = std::nullopt) {
        documents::PurchaseReturnLine l;
        l.qty = qty;
        l.rate = rate;
        l.disc = disc;
        // The total is before any discount; both the line's and the bill's discount are taken off
        // inside the computation.
        l.total = qty * rate;
        l.hasTax = tax;
        l.onMrp = onMrp;
        l.taxRate = taxRate;
        l.mrp = mrp;
        return l;
    };
    struct Case {
        const char* what;
        std::vector<documents::PurchaseReturnLine> lines;
        double dr;
        double sAmt, other;
        // Empty means that no line has a tax row, which is not the same as a tax of 0.
        std::optional<double> tax;
        double bamt;
    };
    // Second case: 1000 less 10% is 900, less 5% is 855, so 145 is off; 4% of 855 is 34.20, and
    // 889.20 rounds to 889. On MRP the tax is 3 x 100 x 5% = 15 whatever comes off: 150 - 21.75 +
    // 15 = 143.25, so 143. With the batch gone there is no MRP and the tax is 0, but present,
    // since the line has a tax row.
    const std::vector<Case> cases = {
        {"no lines", {}, 0, 0, 0, std::nullopt, 0},
        {"discount and bill discount", {line(1, 1000, 10, true, false, 4)}, 5, 1000, 145, 34.2, 889},
        {"tax on MRP whatever the discounts", {line(3, 50, 10, true, true, 5, 100)}, 5, 150, 21.75, 15, 143},
        {"on MRP, its batch gone", {line(3, 50, 0, true, true, 5)}, 0, 150, 0, 0, 150},
        {"no tax row", {line(2, 50, 10, false)}, 0, 100, 10, std::nullopt, 90},
        {"a half down to even", {line(1, 10.5, 0, false)}, 0, 10.5, 0, std::nullopt, 10},
        {"a half up to even", {line(1, 11.5, 0, false)}, 0, 11.5, 0, std::nullopt, 12},
    };
    for (const Case& c : cases) {
        const documents::PurchaseReturnTotals t = documents::computePurchaseReturnTotals(c.lines, c.dr);
        EXPECT_NEAR(t.sAmt, c.sAmt, 1e-9) << c.what;
        EXPECT_NEAR(t.other, c.other, 1e-9) << c.what;
        // Presence is compared first, so a tax missing on one side fails here and the values are
        // read only when both exist.
        EXPECT_EQ(t.taxAmt.has_value(), c.tax.has_value()) << c.what;
        if (t.taxAmt && c.tax) {
            EXPECT_NEAR(*t.taxAmt, *c.tax, 1e-9) << c.what;
        }
        // The bill amount is rounded to a whole number, so it is compared exactly and not within a
        // tolerance.
        EXPECT_EQ(t.bamt, c.bamt) << c.what;
    }
    // Each line its own values; the taxes add up to the voucher's, a line without a tax row has none.
    const documents::PurchaseReturnTotals t = documents::computePurchaseReturnTotals(
        {line(2, 100, 10, true, false, 4), line(1, 40, 0, false), line(1, 200, 10, true, false, 5)}, 5);
    ASSERT_EQ(t.lines.size(), 3u);
    // 100 less 10% is 90, less the bill's 5% is 85.50; two of them are 171, and 4% of that is
    // 6.84.
    EXPECT_NEAR(t.lines[0].netPRate, 85.5, 1e-9);
    EXPECT_NEAR(t.lines[0].netPAmt, 171, 1e-9);
    EXPECT_NEAR(t.lines[0].taxValue, 171, 1e-9);
    EXPECT_NEAR(t.lines[0].taxAmt, 6.84, 1e-9);
    EXPECT_EQ(t.lines[1].taxValue, 0);
    EXPECT_EQ(t.lines[1].taxAmt, 0);
    EXPECT_NEAR(t.lines[2].taxValue, 171, 1e-9);
    // The third line has the same value 171 at 5%, so 8.55, and the voucher's tax is 6.84 + 8.55 =
    // 15.39.
    EXPECT_NEAR(t.lines[0].taxAmt + t.lines[2].taxAmt, *t.taxAmt, 1e-9);
}

TEST_P(PurReturnTest, AddChecksInOrderAndWritesNothingWhenRefused) {
    struct Case {
        const char* what;
        // Spoils one thing in an entry and line that would otherwise pass, so each refusal has a
        // single cause.
        std::function<void(VoucherEntry&, ReturnLine&)> change;
        ReturnAddCheck check;
    };
    const std::vector<Case> cases = {
        {"no voucher open", [](VoucherEntry& v, ReturnLine&) { v.entering = false; }, ReturnAddCheck::NotEntering},
        {"no such party", [](VoucherEntry& v, ReturnLine&) { v.acNo = QStringLiteral("NOPE"); }, ReturnAddCheck::NoParty},
        {"no item", [](VoucherEntry&, ReturnLine& l) { l.icode.clear(); }, ReturnAddCheck::NoItem},
        {"no batch chosen", [](VoucherEntry&, ReturnLine& l) { l.bhno.clear(); }, ReturnAddCheck::NoBatchChosen},
        {"no quantity", [](VoucherEntry&, ReturnLine& l) { l.qty = 0; }, ReturnAddCheck::BadQty},
        {"a batch that does not exist", [](VoucherEntry&, ReturnLine& l) { l.bhno = QStringLiteral("A1999"); },
         ReturnAddCheck::NoSuchBatch},
        {"short under Negative 1", [](VoucherEntry& v, ReturnLine& l) {
             // The batch holds 10, so 11 is one too many, but only with negative at 1; the end of
             // the test adds the same 11 without it.
             v.negative = 1;
             l.qty = 11;
         }, ReturnAddCheck::ShortStock},
        {"no rate", [](VoucherEntry&, ReturnLine& l) { l.rate = 0; }, ReturnAddCheck::BadRate},
    };
    for (const Case& c : cases) {
        // Built afresh for each case, so that one case's change does not carry into the next.
        VoucherEntry v = entry(slotRN());
        ReturnLine l = rl("A1", "A1100.00", 2, 60);
        c.change(v, l);
        const ReturnAddOutcome out = addReturnLine(AccLib::gConn, v, l);
        EXPECT_EQ(out.check, c.check) << c.what;
        // An exact 0 works for each case because none of those before it may have parked a line
        // either.
        EXPECT_EQ(vt::count("SLDPARK"), 0) << c.what;
        if (c.check == ReturnAddCheck::ShortStock) {
            // A short stock also tells how much there was, and the message is made from that
            // figure; it is asserted before use.
            ASSERT_TRUE(out.available.has_value());
            EXPECT_EQ(shortStockMessage(out.available, QStringLiteral("11")),
                      QStringLiteral("Not sufficient stock for purchase return !!\rCurrent Qty :10\rPurchase return Qty    :11"));
        }
    }
    // Without Negative 1 a return may take the batch below nothing.
    EXPECT_EQ(add(rl("A1", "A1100.00", 11, 60)).check, ReturnAddCheck::Ok);
}

TEST_P(PurReturnTest, LinesWaitInTheSlotAndATakenBackLineIsRewrittenWhole) {
    ReturnLine a = rl("A1", "A1100.00", 2, 60, 10);
    a.size = QStringLiteral("M");
    EXPECT_EQ(add(a).srNo, 1);
    EXPECT_EQ(add(rl("A1", "A1100.00", 1, 60)).srNo, 2);  // no merge
    // Stock is untouched until the save.
    EXPECT_EQ(number("SELECT CurQty FROM BATCH WHERE Bhno = 'A1100.00'"), 10);
    // Total is 2 x 60 = 120 with the 10% discount kept beside it, not taken off. The quantity
    // stands in STKOut and STKIn is 0, for a return sends goods out. Lot and MRP came from the
    // batch row.
    EXPECT_EQ(rows("SELECT SRNO, Rec_Type, ICode, BhNo, LotNo, Qnty, Free, Rate, Disc, Total, Mrp, STKIn, STKOut, Sr, "
                   "AcType, SSize FROM SLDPARK ORDER BY SRNO"),
              (std::vector<std::string>{"1|R|A1|A1100.00|90000050|2|0|60|10|120|100|0|2|R|R|M",
                                        "2|R|A1|A1100.00|90000050|1|0|60|0|60|100|0|1|R|R|"}));
    // Line 1 taken back and given the other item's batch: batch, lot and MRP follow it.
    EXPECT_EQ(add(rl("C3", "C330.00", 3, 20), nullptr, 0, 1).srNo, 1);
    // The size "M" of the old line is gone too: the new line had none, and a rewrite keeps nothing
    // of what was there but the number.
    EXPECT_EQ(rows("SELECT SRNO, ICode, BhNo, LotNo, Mrp, Total, SSize FROM SLDPARK ORDER BY SRNO"),
              (std::vector<std::string>{"1|C3|C330.00|90000051|30|60|", "2|A1|A1100.00|90000050|100|60|"}));
    EXPECT_EQ(add(rl("C3", "C330.00", 3, 20), nullptr, 0, 7).check, ReturnAddCheck::LineGone);
    EXPECT_TRUE(removeReturnLine(AccLib::gConn, slotRN(), 2));
    EXPECT_EQ(add(rl("A1", "A1100.00", 1, 60)).srNo, 2);  // the removed last number comes again
}

TEST_P(PurReturnTest, TheStockRuleCountsTheVoucherItself) {
    // Two lines of one batch: the second sees the first.
    EXPECT_EQ(add(rl("C3", "C330.00", 3, 20), nullptr, 1).check, ReturnAddCheck::Ok);
    // 3 are already parked, and 3 more would make 6 of a stock of 5.
    EXPECT_EQ(add(rl("C3", "C330.00", 3, 20), nullptr, 1).check, ReturnAddCheck::ShortStock);
    EXPECT_EQ(add(rl("C3", "C330.00", 2, 20), nullptr, 1).check, ReturnAddCheck::Ok);  // exactly the stock
    ASSERT_EQ(save(voucher(slotRN())).refusal, ReturnRefusal::None);
    EXPECT_EQ(number("SELECT CurQty FROM BATCH WHERE Bhno = 'C330.00'"), 0);
    // The stored voucher recalled: its line taken back and added again with its old quantity passes.
    const Slot rb{ptest::kCounter, kReturnRecallSlot};
    // The result is the number of stored lines copied into the recall slot, here the lines of 3
    // and 2.
    ASSERT_EQ(recallIntoSlot(AccLib::gConn, rb, {QStringLiteral("R"), QStringLiteral("R00001")}), 2);
    VoucherEntry v = entry(rb, 1);
    // Tells the check that this voucher is already stored. The batch stands at 0, but the 5 units
    // the voucher took count as available again; without the key its own old quantity would look
    // short.
    v.recalled = {QStringLiteral("R"), QStringLiteral("R00001")};
    EXPECT_EQ(addReturnLine(AccLib::gConn, v, rl("C3", "C330.00", 3, 20), 1).check, ReturnAddCheck::Ok);
    EXPECT_EQ(addReturnLine(AccLib::gConn, v, rl("C3", "C330.00", 4, 20), 1).check, ReturnAddCheck::ShortStock);
}

TEST_P(PurReturnTest, CreditVoucherIsSavedWhole) {
    add(rl("A1", "A1100.00", 2, 100, 10, "V5"));  // 200, 10% off, then 5% of the bill: value 171, tax 8.55
    add(rl("C3", "C330.00", 3, 20, 0, "M5"));      // on MRP: 3 x 30 x 5% = 4.5
    add(rl("C3", "C330.00", 1, 20, 0, "NONE"));    // no tax row
    ReturnVoucher v = voucher(slotRN());
    // The discount on the whole bill, taken from what is left after each line's own discount.
    v.discRate = 5;
    const ReturnSaveOutcome out = save(v);
    ASSERT_EQ(out.refusal, ReturnRefusal::None);
    EXPECT_EQ(out.billNo, QStringLiteral("R00001"));
    EXPECT_TRUE(out.created);
    EXPECT_FALSE(out.numberChanged);
    // Total 280; discount 20 + 260 x 5% = 33; tax 13.05; 280 - 33 + 13.05 = 260.05 -> 260.
    EXPECT_EQ(rows("SELECT BillNo, Sr, VDate, AcNo, AcName, RefNo, RefDate, SAmt, Other, TaxAmt, BAmt, Pamt_Type, "
                   "RecAmt, BalAmt, InvUser, DiscRate FROM PURR"),
              (std::vector<std::string>{
                  "R00001|R|2026-03-05|S001|Mehta Traders|P00001|2026-03-01|280|33|13.05|260|Credit|0|260|ANIL|5"}));
    // The time comes from the clock, so only its form can be checked: two digits each and AM or
    // PM.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d [AP]M$"))
                    .match(text("SELECT InvTime FROM PURR"))
                    .hasMatch());
    EXPECT_EQ(rows("SELECT Billno, Sr, AcType, VDate, AcNo, SRNO, ICode, BhNo, Qnty, STKIn, STKOut, Total, NetPRate, "
                   "NetPAmt, TaxValue, Taxamt FROM SLD WHERE Rec_Type = 'R' ORDER BY SRNO"),
              (std::vector<std::string>{"R00001|R|R|2026-03-05|S001|1|A1|A1100.00|2|0|2|200|85.5|171|171|8.55",
                                        "R00001|R|R|2026-03-05|S001|2|C3|C330.00|3|0|3|60|19|57|57|4.5",
                                        "R00001|R|R|2026-03-05|S001|3|C3|C330.00|1|0|1|20|19|19|0|0"}));
    // A1 falls from 10 by 2 to 8, C3 from 5 by 3 + 1 to 1. The items' own stock below must move
    // with the batches.
    EXPECT_EQ(rows("SELECT ICode, Bhno, CurQty FROM BATCH ORDER BY ICode"),
              (std::vector<std::string>{"A1|A1100.00|8", "C3|C330.00|1"}));
    EXPECT_EQ(rows("SELECT Icode, CurQty FROM PRODUCT WHERE Icode IN ('A1', 'C3') ORDER BY Icode"),
              (std::vector<std::string>{"A1|8", "C3|1"}));
    // The supplier owes the return amount; the purchase account and the input tax give it back.
    EXPECT_EQ(rows("SELECT AcNo, DrAmt, CrAmt FROM LEDTBL WHERE BillNo = 'R00001' AND Sts = 'U' ORDER BY AcNo, DrAmt"),
              (std::vector<std::string>{"PUR|0|246.95", "S001|260|0", "TAX|0|13.05"}));
    EXPECT_EQ(rows(AccLib::gMasterConn, "SELECT BILLNO, BILLDATE, BILLAMT, DISC, TYPE, USERNAME FROM VIEWLOG"),
              (std::vector<std::string>{"R00001|2026-03-05|260|Create|Pur Return|ANIL"}));
    // The save empties the slot, or the same lines would be waiting in the next new voucher.
    EXPECT_EQ(vt::count("SLDPARK"), 0);

    // Recalled, a line removed, saved again: the stored lines replaced, the first save's time and
    // the "Disc @" kept, the stock of the line that went back restored.
    const QString invTime = text("SELECT InvTime FROM PURR");
    // A recalled voucher works in a slot of its own, so its lines do not mix with a new return
    // waiting at the same counter.
    const Slot rb{ptest::kCounter, kReturnRecallSlot};
    const auto header = readReturn(AccLib::gConn, {QStringLiteral("R"), QStringLiteral("R00001")});
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->discRate, 5);
    EXPECT_TRUE(header->credit);
    recallIntoSlot(AccLib::gConn, rb, {QStringLiteral("R"), QStringLiteral("R00001")});
    ASSERT_TRUE(removeReturnLine(AccLib::gConn, rb, 1));
    ReturnVoucher edit = voucher(rb, true);
    // The recalled key is what makes this save replace R00001; the number is kept and created
    // comes back false.
    edit.recalled = {QStringLiteral("R"), QStringLiteral("R00001")};
    // The recall brings only lines into the slot; the bill's discount has to be carried over from
    // the header that was read.
    edit.discRate = header->discRate;
    // Another user saves the change, so InvUser and the log must show BEENA while the time of the
    // first save stays.
    AccLib::gUserName = QStringLiteral("BEENA");
    const ReturnSaveOutcome again = save(edit);
    ASSERT_EQ(again.refusal, ReturnRefusal::None);
    EXPECT_FALSE(again.created);
    // 80 less 4 off; tax 4.5; 80.5 -> 80, now in cash.
    EXPECT_EQ(rows("SELECT SAmt, Other, TaxAmt, BAmt, Pamt_Type, RecAmt, BalAmt, InvUser FROM PURR"),
              (std::vector<std::string>{"80|4|4.5|80|Cash|80|0|BEENA"}));
    EXPECT_EQ(text("SELECT InvTime FROM PURR"), invTime);
    EXPECT_EQ(vt::count("SLD", "Rec_Type = 'R'"), 2);
    EXPECT_EQ(rows("SELECT ICode, CurQty FROM BATCH ORDER BY ICode"), (std::vector<std::string>{"A1|10", "C3|1"}));
    // In cash the supplier is debited and credited with the same 80 and CASH is debited. The
    // purchase account gets the rest, 80 - 4.50 = 75.50, so the half lost in rounding falls on it
    // and both sides stay equal.
    EXPECT_EQ(rows("SELECT AcNo, DrAmt, CrAmt FROM LEDTBL WHERE BillNo = 'R00001' AND Sts = 'U' ORDER BY AcNo, DrAmt"),
              (std::vector<std::string>{"CASH|80|0", "PUR|0|75.5", "S001|0|80", "S001|80|0", "TAX|0|4.5"}));
    EXPECT_EQ(rows(AccLib::gMasterConn, "SELECT DISC, USERNAME FROM VIEWLOG ORDER BY DISC"),
              (std::vector<std::string>{"Create|ANIL", "Modify|BEENA"}));

    // Delete: header, lines, ledger rows gone, the stock back, one "Remove" row.
    const ReturnDeleteOutcome del =
        deleteReturn(AccLib::gConn, AccLib::gMasterConn, {QStringLiteral("R"), QStringLiteral("R00001")}, rb,
                     QStringLiteral("05/03/2026"));
    EXPECT_EQ(del.result, ReturnDeleteResult::Deleted);
    EXPECT_EQ(vt::count("PURR"), 0);
    EXPECT_EQ(vt::count("SLD", "Rec_Type = 'R'"), 0);
    EXPECT_EQ(vt::count("LEDTBL", "BillNo = 'R00001'"), 0);
    EXPECT_EQ(rows("SELECT ICode, CurQty FROM BATCH ORDER BY ICode"), (std::vector<std::string>{"A1|10", "C3|5"}));
    // The log keeps the amount of the last save, 80, not the 260 the voucher had at first.
    EXPECT_EQ(rows(AccLib::gMasterConn, "SELECT BILLNO, BILLAMT, DISC, TYPE FROM VIEWLOG WHERE DISC = 'Remove'"),
              (std::vector<std::string>{"R00001|80|Remove|Pur Return"}));
    // A second delete finds no voucher and says so through its result; it does not throw.
    EXPECT_EQ(deleteReturn(AccLib::gConn, AccLib::gMasterConn, {QStringLiteral("R"), QStringLiteral("R00001")}, rb, {}).result,
              ReturnDeleteResult::Gone);
}

// Without a tax account in the parameters the return's tax stays on the purchase account, and the
// save tells which account is missing, as a purchase's does.
TEST_P(PurReturnTest, AMissingTaxAccountIsToldAfterTheSave) {
    master("UPDATE PMETER SET TaxAcNo = NULL");
    add(rl("A1", "A1100.00", 2, 100, 0, "V5"));  // 200, tax 10
    const ReturnSaveOutcome out = save(voucher(slotRN()));
    // A missing account is no reason to refuse: the voucher is stored, and the notice comes with
    // the outcome.
    ASSERT_EQ(out.refusal, ReturnRefusal::None);
    // The whole 210, goods 200 and tax 10, is credited to the purchase account, so debit and
    // credit still agree.
    EXPECT_EQ(rows("SELECT AcNo, DrAmt, CrAmt FROM LEDTBL WHERE BillNo = 'R00001' AND Sts = 'U' ORDER BY AcNo"),
              (std::vector<std::string>{"PUR|0|210", "S001|210|0"}));
    ASSERT_EQ(out.missing.notices().size(), 1u);
    EXPECT_EQ(out.missing.notices().front().text, QStringLiteral("Tax  A/c not Define \nBill No  R00001"));
}

TEST_P(PurReturnTest, RefusalsLeaveEverythingAsItWas) {
    add(rl("A1", "A1100.00", 2, 60));
    // Taken with the line already parked, so the comparison at the end also shows that the
    // operator's line outlived all the refusals.
    const auto before = snapshot();
    struct Case {
        const char* what;
        std::function<void(ReturnVoucher&)> change;
        ReturnRefusal refusal;
    };
    // A reference of blanks counts as none, and 31 February is refused as a date. The empty slot
    // belongs to another counter, so the line parked here is left in place.
    const std::vector<Case> cases = {
        {"no ref no", [](ReturnVoucher& v) { v.refNo = QStringLiteral("  "); }, ReturnRefusal::NoRefNo},
        {"no such supplier", [](ReturnVoucher& v) { v.acNo = QStringLiteral("NOPE"); }, ReturnRefusal::NoSupplier},
        {"no lines", [](ReturnVoucher& v) { v.slot.counter = QStringLiteral("EMPTY"); }, ReturnRefusal::NoLines},
        {"a date that is no date", [](ReturnVoucher& v) { v.refDate = QStringLiteral("31/02/2026"); }, ReturnRefusal::BadDate},
        {"the recalled voucher gone", [](ReturnVoucher& v) { v.recalled = {QStringLiteral("R"), QStringLiteral("R00007")}; },
         ReturnRefusal::VoucherGone},
        {"short at the save", [](ReturnVoucher& v) {
             // The line of 2 was accepted while 10 were there. Stock can fall between the Add and
             // the save, so the save has to check again.
             v.negative = 1;
             platform::execute(AccLib::gConn, QStringLiteral("UPDATE BATCH SET CurQty = 1 WHERE Bhno = 'A1100.00'"));
         }, ReturnRefusal::ShortStock},
    };
    for (const Case& c : cases) {
        ReturnVoucher v = voucher(slotRN());
        c.change(v);
        // Taken after the change, because the last case alters the stock itself; against the first
        // snapshot that would look like something the save wrote.
        const auto mid = snapshot();
        EXPECT_EQ(save(v).refusal, c.refusal) << c.what;
        EXPECT_EQ(snapshot(), mid) << c.what;
    }
    // Undoes the last case's own change, after which nothing may differ from the state before the
    // first case.
    company("UPDATE BATCH SET CurQty = 10 WHERE Bhno = 'A1100.00'");
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(rows(AccLib::gMasterConn, "SELECT COUNT(*) FROM VIEWLOG"), (std::vector<std::string>{"0"}));
}

TEST_P(PurReturnTest, AVoucherAPurchaseDeductedIsFrozen) {
    add(rl("A1", "A1100.00", 2, 60));
    ASSERT_EQ(save(voucher(slotRN())).billNo, QStringLiteral("R00001"));
    const Slot rb{ptest::kCounter, kReturnRecallSlot};
    // Recalled while still free: the check made when a voucher is opened cannot know of purchases
    // saved later, so the save and the delete must look again.
    recallIntoSlot(AccLib::gConn, rb, {QStringLiteral("R"), QStringLiteral("R00001")});
    // Two purchases deduct it after it was recalled.
    company("INSERT INTO PUR (Billno, Sr, AcNo, DRCRNO, DRCR) VALUES ('P00003', 'P', 'S001', 'R00001', 50), "
            "('P00004', 'P', 'S001', 'R00001', 20)");
    const auto a = adjustments(AccLib::gConn, QStringLiteral("R00001"));
    EXPECT_EQ(adjustedNotice(a), QStringLiteral("Credit note adjusted in purchase no.     :     \r P00003 - 50 | \r\r "
                                                "P00004 - 20 | \r    "));
    // The notice at the delete names only the first purchase and no amounts, while the one above
    // lists both with 50 and 20.
    EXPECT_EQ(adjustedDeleteNotice(a), QStringLiteral("Credit note adjusted in Purchase no.     :     P00003    "));
    const auto before = snapshot();
    ReturnVoucher edit = voucher(rb);
    edit.recalled = {QStringLiteral("R"), QStringLiteral("R00001")};
    const ReturnSaveOutcome out = save(edit);
    EXPECT_EQ(out.refusal, ReturnRefusal::Adjusted);
    EXPECT_EQ(out.refusalText, adjustedNotice(a));
    // The refused save keeps the parked lines, for the snapshot counts them; the refused delete
    // further down does drop them.
    EXPECT_EQ(snapshot(), before);
    const ReturnDeleteOutcome del =
        deleteReturn(AccLib::gConn, AccLib::gMasterConn, {QStringLiteral("R"), QStringLiteral("R00001")}, rb, {});
    EXPECT_EQ(del.result, ReturnDeleteResult::Adjusted);
    EXPECT_EQ(vt::count("PURR"), 1);
    EXPECT_EQ(vt::count("SLD", "Rec_Type = 'R'"), 1);
    EXPECT_EQ(vt::count("SLDPARK"), 0);  // the working copy dropped, as the screen is cleared
    EXPECT_EQ(rows(AccLib::gMasterConn, "SELECT DISC FROM VIEWLOG"), (std::vector<std::string>{"Create"}));
}

TEST_P(PurReturnTest, FailureHalfwayLeavesNothingAndTheRetrySavesOnce) {
    add(rl("A1", "A1100.00", 2, 60));
    add(rl("C3", "C330.00", 1, 20));
    // Makes inserts into the ledger fail, so the save breaks off while posting; whatever it had
    // written by then must be taken back.
    failInserts("LEDTBL");
    const auto before = snapshot();
    ReturnVoucher v = voucher(slotRN());
    // The token marks one save of one voucher. It is set once and kept in v, so the retries below
    // are known as the same save.
    v.saveToken = posting::newSaveToken();
    // A database failure comes out as an exception, not as one of the refusals.
    EXPECT_ANY_THROW(save(v));
    EXPECT_EQ(snapshot(), before);
    stopFailing("LEDTBL");
    EXPECT_EQ(save(v).billNo, QStringLiteral("R00001"));
    // The same token again finds the voucher stored and writes nothing.
    const ReturnSaveOutcome again = save(v);
    EXPECT_EQ(again.billNo, QStringLiteral("R00001"));
    // A value here tells a voucher found by its token from one just written; without it the
    // repeated save would store the same goods twice.
    EXPECT_TRUE(again.stored.has_value());
    EXPECT_EQ(vt::count("PURR"), 1);
    EXPECT_EQ(vt::count("SLD", "Rec_Type = 'R'"), 2);
    EXPECT_EQ(rows(AccLib::gMasterConn, "SELECT COUNT(*) FROM VIEWLOG"), (std::vector<std::string>{"1"}));
}

TEST_P(PurReturnTest, LinesOfTheSuppliersBillAndTheirFilter) {
    for (auto [sr, icode, name, style, lot] :
         {std::tuple{1, "A1", "Shirt", "SLIM", "90000050"}, std::tuple{2, "C3", "Soap", "100%", "90000051"},
          std::tuple{3, "A1", "Shirt", "BOXY", "90000052"}})
        company("INSERT INTO SLD (Billno, Sr, Rec_Type, AcNo, SRNO, ICode, IName, STYLE, LotNo, Qnty, Rate, Total, "
                "Disc, Free, Mrp) VALUES ('P00001', 'P', 'P', 'S001', ?, ?, ?, ?, ?, 5, 120, 600, 0, 1, 150)",
                {sr, QString::fromLatin1(icode), QString::fromLatin1(name), QString::fromLatin1(style),
                 QString::fromLatin1(lot)});
    company("INSERT INTO PUR (Billno, Sr, AcNo, DiscRate) VALUES ('P00001', 'P', 'S001', 5)");
    // Column 9 of a row is the line's number in the bill, so a result can be written as its
    // numbers in order.
    auto codes = [](const std::vector<QStringList>& r) {
        QStringList out;
        for (const QStringList& l : r) out << l[9];
        return out.join(QLatin1Char(','));
    };
    const auto all = purchaseLinesOf(AccLib::gConn, QStringLiteral("P00001"), QStringLiteral("S001"), {});
    EXPECT_EQ(codes(all), QStringLiteral("3,2,1"));  // newest first
    // The width is asserted before the columns are read by position; the rows go to the screen's
    // list, where column order counts.
    ASSERT_EQ(all.front().size(), 21);
    EXPECT_EQ(all.front().mid(0, 10).join(QLatin1Char('|')),
              QStringLiteral("A1|Shirt|5.00|120.00|600.00|0.00|0.00||1|3"));
    EXPECT_EQ(all.front()[14], QStringLiteral("150.00"));
    // The same bill asked for under another supplier gives nothing, so both have to match.
    EXPECT_TRUE(purchaseLinesOf(AccLib::gConn, QStringLiteral("P00001"), QStringLiteral("S002"), {}).empty());
    struct Case {
        const char* filter;
        const char* srNos;
    };
    // The filter looks in name, style and lot alike, without regard to case. The percent sign and
    // the underscore are plain characters: "1_0" would otherwise find "100%". A lone "%" finds
    // nothing although one style ends with it, so a field must begin with the text.
    for (const Case& c : {Case{"sh", "3,1"}, Case{"boxy", "3"}, Case{"9000005", "3,2,1"}, Case{"100%", "2"},
                          Case{"1_0", ""}, Case{"%", ""}})
        EXPECT_EQ(codes(purchaseLinesOf(AccLib::gConn, QStringLiteral("P00001"), QStringLiteral("S001"),
                                        QString::fromLatin1(c.filter))),
                  QString::fromLatin1(c.srNos))
            << c.filter;
    EXPECT_EQ(purchaseDiscRate(AccLib::gConn, QStringLiteral("P00001")), 5);
    // An unknown bill gives no value at all, which the caller can tell from a discount of 0.
    EXPECT_FALSE(purchaseDiscRate(AccLib::gConn, QStringLiteral("P00077")).has_value());
}

TEST_P(PurReturnTest, TheSupplierListOffersSuppliersBeginningWithTheText) {
    // The customer's name begins like the supplier's, so only the account type can keep it out of
    // the list.
    company("INSERT INTO HEAD (AcNo, AcName, AcType) VALUES ('S003', 'Mehra & Sons', 'S'), ('S004', '50% Traders', 'S'), "
            "('C001', 'Mehta Customer', 'C')");
    struct Case {
        const char* text;
        int limit;
        const char* names;
    };
    // The limit cuts the list after sorting: 2 gives the first two names. As wildcards "%" would
    // offer every supplier and "Meh_a" both Mehra and Mehta; taken as plain text, neither finds
    // one.
    for (const Case& c : {Case{"", 200, "50% Traders,Mehra & Sons,Mehta Traders,Rao Agencies"}, Case{"", 2, "50% Traders,Mehra & Sons"},
                          Case{"meh", 200, "Mehra & Sons,Mehta Traders"}, Case{"50%", 200, "50% Traders"},
                          Case{"%", 200, ""}, Case{"Meh_a", 200, ""}, Case{"Purchase", 200, ""}})
        EXPECT_EQ(supplierNamesBeginning(AccLib::gConn, QString::fromLatin1(c.text), c.limit).join(QLatin1Char(',')),
                  QString::fromLatin1(c.names))
            << c.text << " " << c.limit;
}

// The TEST_P bodies above are only patterns until the suite is instantiated; this line does it for
// both database engines, while the plain totals test runs without it.
VT_BOTH_ENGINES(PurReturnTest);

}  // namespace
