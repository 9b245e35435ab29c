// The save and the delete of a purchase bill compared whole with rows worked out by hand, the
// refusals that leave everything as it was, a failure halfway that leaves nothing, and the series move.
#include "purchase_support.h"

#include <functional>

#include "purchases/seriesmove.h"

using namespace purchases;

namespace {

// Each test parks lines in a slot, builds a bill over that slot, calls the save, delete or series
// move, and reads the tables back. The fixture adds one stored batch with a past sale, so stock
// figures in the tests start from 4 opening less 1 sold, and helpers that run the save, balance a
// bill's ledger rows and copy the tables for comparison.
class SaveTest : public ptest::PurchaseTest {
protected:
    void SetUp() override {
        ptest::PurchaseTest::SetUp();
        // A failure or skip in the base set-up only returns from that function, so without this
        // check the inserts below would still run.
        if (HasFatalFailure() || IsSkipped()) return;
        // A batch bought before with an opening stock of 4, and 1 of it sold meanwhile: 3 in stock.
        company("INSERT INTO BATCH (ICode, Bhno, LotNo, Mrp, OpQty, CurQty) VALUES ('A1', 'A1100.00', '90000050', 100, 4, 3)");
        // The sale row has to agree with the batch above, because a save or delete works the stock
        // out again from the lines: 4 opening - 1 sold gives the stored 3.
        company("INSERT INTO SLD (Billno, Sr, Rec_Type, ICode, BhNo, Qnty, Free) VALUES ('S1', 'S', 'S', 'A1', 'A1100.00', 1, 0)");
    }
    // The bill is taken by value, so the test's own copy stays as it was whatever the save does to
    // its argument.
    SaveOutcome save(PurchaseBill b) { return savePurchase(AccLib::gConn, AccLib::gMasterConn, b); }
    // Debits less credits of the bill's purchase postings, 0 when they balance. A bill with no
    // postings has no sum at all, so a test that needs proof of postings counts the rows as well.
    double ledgerBalance(const QString& bill) {
        return number("SELECT SUM(DRAMT) - SUM(CRAMT) FROM LEDTBL WHERE BillNo = ? AND Sts = 'P'", {bill});
    }
    // Everything a save writes, for comparing before and after.
    std::vector<std::string> snapshot() {
        // One flat list in a fixed order of queries. The ORDER BY clauses matter, since the
        // comparison is row by row and an engine may return unsorted rows in any order. Ledger and
        // parked lines enter as counts only, and VIEWLOG, which is on the master connection, is
        // checked by the tests themselves.
        std::vector<std::string> all;
        for (const char* sql : {"SELECT Billno, Sr, BAmt FROM PUR ORDER BY Billno",
                                "SELECT Billno, Rec_Type, ICode, BhNo, Qnty FROM SLD ORDER BY Billno, Rec_Type, SRNO",
                                "SELECT ICode, Bhno, CurQty FROM BATCH ORDER BY ICode, Bhno",
                                "SELECT COUNT(*) FROM LEDTBL", "SELECT COUNT(*) FROM SLDPARK"}) {
            auto r = rows(QString::fromLatin1(sql));
            all.insert(all.end(), r.begin(), r.end());
        }
        return all;
    }
};

TEST_P(SaveTest, NewCashBillIsWrittenWhole) {
    LineEntry a = line("A1", 10, 50, 100);  // the stored batch A1100.00
    // Free pieces raise the stock but not the amount: 10 + 2 come in, while the line total stays
    // 10 x 50 = 500.
    a.free = 2;
    // The discount is a percentage: 10% of 500 is the 50 in DiscAmt, and this line's tax is then
    // taken on 450.
    a.disc = 10;
    add(a);
    add(line("C3", 5, 20, 30, "M5"));  // a new batch with the item's own barcode
    PurchaseBill b = bill(newSlot());
    const SaveOutcome out = save(b);
    ASSERT_EQ(out.refusal, SaveRefusal::None);
    EXPECT_EQ(out.billNo, QStringLiteral("P00001"));
    EXPECT_TRUE(out.created);
    // goods 600, line discount 50, tax: 450 x 5% = 22.5 and 5 x 30 x 5% = 7.5
    EXPECT_EQ(rows("SELECT Billno, Sr, VDate, AcNo, AcName, PBillNo, PDate, SAmt, DiscAmt, TaxAmt, BAmt, Pamt_Type, "
                   "InvUser, RECAMT, BALAMT, IDiscAmt, DRCRNO FROM PUR"),
              (std::vector<std::string>{
                  "P00001|P|2026-03-05|S001|Mehta Traders|INV-9|2026-03-04|600|50|30|580|Cash|ANIL|580|0|0|"}));
    // The time comes from the running save, so the test can only ask that it is filled.
    EXPECT_FALSE(text("SELECT InvTime FROM PUR").isEmpty());
    // BhNo is the item code followed by the MRP with two decimals, so C3 at 30 gives C330.00.
    // Total is quantity times rate before discount, and StkIn is Qnty + Free, 10 + 2 = 12. The A1
    // line keeps the barcode of its stored batch.
    EXPECT_EQ(rows("SELECT Billno, Sr, AcType, VDate, AcNo, ACNAME, SRNO, ICode, BhNo, LotNo, Qnty, Free, StkIn, Rate, "
                   "Total, Disc FROM SLD WHERE Rec_Type = 'P' ORDER BY SRNO"),
              (std::vector<std::string>{
                  "P00001|P|P|2026-03-05|S001|Mehta Traders|1|A1|A1100.00|90000050|10|2|12|50|500|10",
                  "P00001|P|P|2026-03-05|S001|Mehta Traders|2|C3|C330.00|8901234567890|5|0|5|20|100|0"}));
    // Opening 4 + 12 bought - 1 sold; the new batch holds what its line brought.
    EXPECT_EQ(rows("SELECT ICode, Bhno, CurQty, BillNo FROM BATCH ORDER BY ICode"),
              (std::vector<std::string>{"A1|A1100.00|15|P00001", "C3|C330.00|5|P00001"}));
    // The product's own stock must follow its batches; each item has a single batch here, so the
    // figures are the same 15 and 5.
    EXPECT_EQ(rows("SELECT Icode, CurQty FROM PRODUCT WHERE Icode IN ('A1', 'C3') ORDER BY Icode"),
              (std::vector<std::string>{"A1|15", "C3|5"}));
    EXPECT_NEAR(ledgerBalance(out.billNo), 0, 1e-9);
    EXPECT_GT(vt::count("LEDTBL", "BillNo = 'P00001' AND Sts = 'P'"), 0);
    EXPECT_EQ(rows(AccLib::gMasterConn, "SELECT BILLNO, BILLDATE, BILLAMT, DISC, TYPE, USERNAME FROM VIEWLOG"),
              (std::vector<std::string>{"P00001|2026-03-05|580|Create|Purchase|ANIL"}));
    // A successful save empties the slot, otherwise the next bill on this counter would pick up
    // the same lines again.
    EXPECT_EQ(vt::count("SLDPARK"), 0);

    // The next bill of the series, on credit.
    add(line("A1", 1, 50, 100));
    // The false makes it a credit bill: nothing is received and the whole amount stays as balance.
    // Goods 50 plus 5% tax is 52.5 before rounding.
    const SaveOutcome credit = save(bill(newSlot(), false));
    EXPECT_EQ(credit.billNo, QStringLiteral("P00002"));
    EXPECT_EQ(rows("SELECT Pamt_Type, RECAMT, BALAMT FROM PUR WHERE Billno = 'P00002'"),
              (std::vector<std::string>{"Credit|0|52"}));  // 52.5 to the even neighbour
}

// Modifying a stored bill must take the stock back from the batch the line left and give it to the
// new one, keep the bill's number and first time, and replace its rows instead of adding to them.
TEST_P(SaveTest, RecalledBillWithALineMovedToAnotherBatch) {
    add(line("A1", 10, 50, 100));
    ASSERT_EQ(save(bill(newSlot())).billNo, QStringLiteral("P00001"));
    const QString invTime = text("SELECT InvTime FROM PUR");
    // The screen recalls the bill into its recall slot and gives the line another MRP.
    const Slot recall{ptest::kCounter, kRecallSlot};
    // The result is the number of lines copied. Both purchase and return lines are asked for, but
    // this bill has one purchase line and no return.
    ASSERT_EQ(parking::copyIntoSlot(AccLib::gConn, recall, QStringLiteral("SLD"),
                                    {{"Billno", QStringLiteral("P00001")}, {"Sr", QStringLiteral("P")}},
                                    {kPurchaseLine, kReturnLine}),
              1);
    LineEntry moved = line("A1", 10, 50, 110);
    // The new MRP gives another batch number under the ICODE+MRP rule, A1110.00 in place of
    // A1100.00. The batch has to exist before the line is replaced, as its number and barcode go
    // into the parked row.
    const documents::BatchResult nb = documents::makeBatch(AccLib::gConn, QStringLiteral("ICODE+MRP"), moved,
                                     {QStringLiteral("P"), QStringLiteral("P00001"), QStringLiteral("S001"), {}});
    moved.bhno = nb.bhno;
    parking::replaceLine(AccLib::gConn, recall, parking::bySrNo(kPurchaseLine, 1),
                         purchaseLineRow(moved, QStringLiteral("P"), nb.lotNo, 1, 0));
    // Nothing of the change is stored before the save.
    EXPECT_EQ(text("SELECT BhNo FROM SLD WHERE Billno = 'P00001'"), QStringLiteral("A1100.00"));
    PurchaseBill b = bill(recall);
    // This reference, series and then number, is what makes the save a change of P00001 and not a
    // new bill.
    b.recalled = {QStringLiteral("P"), QStringLiteral("P00001")};
    // The name is changed after the bill was built, so finding BEENA in InvUser below shows that
    // the user is read at the save.
    AccLib::gUserName = QStringLiteral("BEENA");
    const SaveOutcome out = save(b);
    ASSERT_EQ(out.refusal, SaveRefusal::None);
    EXPECT_FALSE(out.created);
    // The old batch falls back to 4 opening - 1 sold = 3, and the new one holds the 10 bought.
    EXPECT_EQ(rows("SELECT ICode, Bhno, CurQty FROM BATCH ORDER BY Bhno"),
              (std::vector<std::string>{"A1|A1100.00|3", "A1|A1110.00|10"}));
    EXPECT_EQ(text("SELECT InvTime FROM PUR"), invTime);
    EXPECT_EQ(text("SELECT InvUser FROM PUR"), QStringLiteral("BEENA"));
    EXPECT_EQ(vt::count("SLD", "Billno = 'P00001'"), 1);
    // Sorted by the text of the action, not by time; Create happens to come before Modify both
    // ways.
    EXPECT_EQ(rows(AccLib::gMasterConn, "SELECT DISC FROM VIEWLOG ORDER BY DISC"),
              (std::vector<std::string>{"Create", "Modify"}));
    EXPECT_NEAR(ledgerBalance(out.billNo), 0, 1e-9);
}

TEST_P(SaveTest, RefusalsLeaveEverythingAsItWas) {
    // A parked line is needed so that each case is refused for its own reason and not for having
    // no lines.
    add(line("A1", 1, 50, 100));
    // A credit return with 50 open, which the last case tries to exceed with a debit note of 60.
    company("INSERT INTO PURR (BillNo, AcNo, Pamt_Type, BAmt) VALUES ('R1', 'S001', 'Credit', 50)");
    const auto before = snapshot();
    struct Case {
        const char* what;
        // Spoils one thing in a bill that is otherwise good.
        std::function<void(PurchaseBill&)> change;
        SaveRefusal refusal;
    };
    const std::vector<Case> cases = {
        {"no supplier bill", [](PurchaseBill& b) { b.pBillNo.clear(); }, SaveRefusal::NoSupplierBill},
        {"no account", [](PurchaseBill& b) { b.acNo = QStringLiteral("NOPE"); }, SaveRefusal::NoPartyHead},
        {"bad date", [](PurchaseBill& b) { b.vdate = QStringLiteral("31/02/2026x"); }, SaveRefusal::BadDate},
        {"no lines", [](PurchaseBill& b) { b.slot.counter = QStringLiteral("EMPTY"); }, SaveRefusal::NoLines},
        {"stored bill, modify off", [](PurchaseBill& b) {
             // The same missing bill is used in the next case. Getting ModifyNotAllowed here and
             // BillGone there fixes the order of the checks: permission comes before existence.
             // Note that allowModify = 1 forbids the change and 0 permits it.
             b.recalled = {QStringLiteral("P"), QStringLiteral("P00009")};
             b.allowModify = 1;
         }, SaveRefusal::ModifyNotAllowed},
        {"recalled bill gone", [](PurchaseBill& b) { b.recalled = {QStringLiteral("P"), QStringLiteral("P00009")}; },
         SaveRefusal::BillGone},
        {"debit note above the open amount", [](PurchaseBill& b) {
             b.debitNoteNo = QStringLiteral("R1");
             b.debitNote = 60;
         }, SaveRefusal::DebitNoteExceeded},
    };
    for (const Case& c : cases) {
        // Built afresh for each case, so that one case's change does not carry over into the next.
        PurchaseBill b = bill(newSlot());
        c.change(b);
        EXPECT_EQ(save(b).refusal, c.refusal) << c.what;
        EXPECT_EQ(snapshot(), before) << c.what;
    }
    EXPECT_EQ(rows(AccLib::gMasterConn, "SELECT COUNT(*) FROM VIEWLOG"), (std::vector<std::string>{"0"}));
}

TEST_P(SaveTest, FailureHalfwayLeavesNothingAndTheRetrySavesOnce) {
    add(line("A1", 2, 50, 100));
    add(line("C3", 1, 20, 30));
    // The ledger insert is made to fail so that the save breaks off with an exception part of the
    // way, which is different from a refusal returned as a value.
    failInserts("LEDTBL");
    const auto before = snapshot();
    EXPECT_ANY_THROW(save(bill(newSlot())));
    // The count of parked lines is part of the snapshot, so the two lines must still be in the
    // slot; the retry below has nothing else to save from.
    EXPECT_EQ(snapshot(), before);
    stopFailing("LEDTBL");
    const SaveOutcome out = save(bill(newSlot()));
    // The failed attempt used up no number, so the series has no gap.
    EXPECT_EQ(out.billNo, QStringLiteral("P00001"));
    EXPECT_EQ(vt::count("PUR"), 1);
    EXPECT_EQ(vt::count("SLD", "Rec_Type = 'P'"), 2);
    // One entry, from the retry; the failed attempt must leave no trace in the master database
    // either.
    EXPECT_EQ(rows(AccLib::gMasterConn, "SELECT COUNT(*) FROM VIEWLOG"), (std::vector<std::string>{"1"}));
}

TEST_P(SaveTest, DeleteRemovesTheBillAndRecomputesStock) {
    add(line("A1", 10, 50, 100));
    add(line("C3", 3, 20, 30));
    ASSERT_EQ(save(bill(newSlot())).refusal, SaveRefusal::None);
    // A return line of the bill, with the stock it took out as its save took it.
    company("INSERT INTO SLD (Billno, Sr, Rec_Type, ICode, BhNo, Qnty) VALUES ('P00001', 'P', 'R', 'A1', 'A1100.00', 1)");
    // The save itself left 4 + 10 - 1 = 13 in the batch. The return line inserted above was not
    // saved through the program, so its piece is taken out by hand, giving 12.
    company("UPDATE BATCH SET CurQty = CurQty - 1 WHERE Bhno = 'A1100.00'");
    PurchaseBill b = bill({ptest::kCounter, kRecallSlot});
    b.recalled = {QStringLiteral("P"), QStringLiteral("P00001")};
    // The setting that forbids changing a stored bill forbids deleting it too.
    b.allowModify = 1;
    EXPECT_EQ(deletePurchase(AccLib::gConn, AccLib::gMasterConn, b).result, DeleteResult::ModifyNotAllowed);
    EXPECT_EQ(vt::count("PUR"), 1);
    b.allowModify = 0;
    EXPECT_EQ(deletePurchase(AccLib::gConn, AccLib::gMasterConn, b).result, DeleteResult::Deleted);
    EXPECT_EQ(vt::count("PUR"), 0);
    EXPECT_EQ(vt::count("SLD", "Billno = 'P00001' AND Rec_Type = 'P'"), 0);
    // Its return lines go with it, and give their stock back.
    EXPECT_EQ(vt::count("SLD", "Billno = 'P00001' AND Rec_Type = 'R'"), 0);
    EXPECT_EQ(vt::count("LEDTBL", "BillNo = 'P00001'"), 0);
    // Opening 4 - 1 sold; the new batch keeps nothing.
    EXPECT_EQ(rows("SELECT Bhno, CurQty FROM BATCH ORDER BY Bhno"),
              (std::vector<std::string>{"A1100.00|3", "C330.00|0"}));
    EXPECT_EQ(rows(AccLib::gMasterConn, "SELECT BILLNO, DISC FROM VIEWLOG ORDER BY DISC"),
              (std::vector<std::string>{"P00001|Create", "P00001|Remove"}));
    // The bill is already gone, so a repeated delete reports that and writes no further log entry,
    // as the count of 2 at the end confirms.
    EXPECT_EQ(deletePurchase(AccLib::gConn, AccLib::gMasterConn, b).result, DeleteResult::BillGone);

    // A bill never saved: only this counter's new-bill lines go.
    add(line("A1", 1, 50, 100));
    add(line("A1", 1, 50, 100), QStringLiteral("ICODE+MRP"), nullptr);
    const Slot other = newSlot(QStringLiteral("COUNTER-B"));
    add(line("A1", 1, 50, 100), QStringLiteral("ICODE+MRP"), &other);
    // With no recalled reference there is no stored bill to delete, so the parked lines are
    // dropped and the result is Discarded, not Deleted.
    PurchaseBill unsaved = bill(newSlot());
    EXPECT_EQ(deletePurchase(AccLib::gConn, AccLib::gMasterConn, unsaved).result, DeleteResult::Discarded);
    EXPECT_EQ(parking::lineCount(AccLib::gConn, newSlot()), 0);
    EXPECT_EQ(parking::lineCount(AccLib::gConn, other), 1);
    EXPECT_EQ(rows(AccLib::gMasterConn, "SELECT COUNT(*) FROM VIEWLOG"), (std::vector<std::string>{"2"}));
}

TEST_P(SaveTest, SeriesMoveCarriesTheBillsRows) {
    add(line("C3", 3, 20, 30));
    ASSERT_EQ(save(bill(newSlot())).billNo, QStringLiteral("P00001"));
    // It shares the number P00001 but has series S, so the move must pick rows by number and
    // series together.
    company("INSERT INTO SLD (Billno, Sr, Rec_Type, ICode) VALUES ('P00001', 'S', 'S', 'A1')");  // another document
    master("INSERT INTO USERMASTER (USERNAME1, USERTYPE) VALUES ('ROOT', '1'), ('CLERK', '0')");
    EXPECT_EQ(nextSeriesBillNo(AccLib::gConn, QStringLiteral("P"), {}), QStringLiteral("P00002"));
    EXPECT_EQ(nextSeriesBillNo(AccLib::gConn, QStringLiteral("Q"), {}), QStringLiteral("Q00001"));
    const auto summary = billSummary(AccLib::gConn, QStringLiteral("P00001"));
    ASSERT_TRUE(summary.has_value());
    // The sale row with the same number is not counted as an item of the purchase.
    EXPECT_EQ(summary->items, 1);
    const QString oldNo = QStringLiteral("P00001");
    auto move = [&](const char* series, const char* no, const char* user) {
        return moveBillSeries(AccLib::gConn, AccLib::gMasterConn, oldNo, QString::fromLatin1(series),
                              QString::fromLatin1(no), QString::fromLatin1(user));
    };
    // The refusals run before the successful move and each leaves P00001 in place, so the later
    // checks still have a bill to work on.
    EXPECT_EQ(move("Q", "Q00001", "CLERK"), SeriesMove::NotSuperUser);
    EXPECT_EQ(move("Q", "", "ROOT"), SeriesMove::EmptyTarget);
    EXPECT_EQ(move("Q", "R00001", "ROOT"), SeriesMove::WrongLetter);
    // Moving a bill onto its own number counts as a target in use.
    EXPECT_EQ(move("P", "P00001", "ROOT"), SeriesMove::TargetInUse);
    EXPECT_EQ(moveBillSeries(AccLib::gConn, AccLib::gMasterConn, QStringLiteral("P00077"), QStringLiteral("Q"),
                             QStringLiteral("Q00001"), QStringLiteral("ROOT")),
              SeriesMove::NoRecord);
    if (server()) {
        // Another counter saving a purchase of the series holds the numbering lock: nothing moves.
        platform::Connection other(QStringLiteral("other-counter"));
        other.setSettings(AccLib::gConn.settings());
        other.open();
        {
            platform::Transaction busy(other);
            // The lock is on series P, the one the bill leaves, though the target is Q. The move
            // must therefore respect the numbering lock of the source series.
            other.dialect().lockKey(other, QStringLiteral("DOCNO:PUR:P"));
            EXPECT_EQ(move("Q", "Q00001", "ROOT"), SeriesMove::Busy);
            EXPECT_EQ(vt::count("PUR", "Billno = 'P00001'"), 1);
        }
        // The inner block has ended by now, and with it the transaction and its lock, so the same
        // move can succeed below.
        other.close();
    }
    EXPECT_EQ(move("Q", "Q00001", "ROOT"), SeriesMove::Moved);
    EXPECT_EQ(rows("SELECT Billno, Sr FROM PUR"), (std::vector<std::string>{"Q00001|Q"}));
    // The purchase line takes the new number and series, while the sale row keeps P00001 and S.
    EXPECT_EQ(rows("SELECT Billno, Sr, Rec_Type FROM SLD WHERE ICode = 'C3' OR Billno = 'P00001' ORDER BY Rec_Type"),
              (std::vector<std::string>{"Q00001|Q|P", "P00001|S|S"}));
    EXPECT_EQ(vt::count("LEDTBL", "BillNo = 'P00001'"), 0);
    EXPECT_GT(vt::count("LEDTBL", "BillNo = 'Q00001' AND Sts = 'P'"), 0);
    // The batch records the bill that brought it, so that reference has to move along with the
    // bill.
    EXPECT_EQ(rows("SELECT BillNo, SR FROM BATCH WHERE ICode = 'C3'"), (std::vector<std::string>{"Q00001|Q"}));
}

VT_BOTH_ENGINES(SaveTest);

}  // namespace
