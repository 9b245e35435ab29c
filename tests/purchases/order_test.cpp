// The purchase order through its domain routines: the numbering, the save compared whole with
// rows worked out by hand, its refusals, the recall and the save of a recalled order, the delete,
// a failure halfway; an order never moves stock or touches the ledger.
#include "purchase_support.h"

#include "posting/documentsave.h"
#include "purchases/order.h"

using namespace purchases;

namespace {

// Fixture for the order tests. A test parks lines in a counter's slot with park(), builds the
// header with order() and runs save(). It then compares the tables with untouched() or stored(),
// taken as a snapshot beforehand. The tests are parameterised, and the macro at the end of the
// file instantiates them.
class OrderTest : public ptest::PurchaseTest {
protected:
    void SetUp() override {
        ptest::PurchaseTest::SetUp();
        // A fatal failure or a skip in the base SetUp only leaves that function, so it has to be
        // tested here as well. Without the check, the inserts below would run on a company that
        // was not set up.
        if (HasFatalFailure() || IsSkipped()) return;
        // The batch and the product both start at 10 pieces and the ledger holds one row, so
        // untouched() has real values to compare. On empty tables a wrongly written stock movement
        // could go unnoticed.
        company("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, PRate, OpQty, CurQty) "
                "VALUES ('A1', 'A1100.00', 'Shirt', '90000050', 100, 60, 10, 10)");
        company("UPDATE PRODUCT SET CurQty = 10 WHERE Icode = 'A1'");
        company("INSERT INTO LEDTBL (VNo, AcNo, DrAmt, CrAmt) VALUES ('V0000001', 'S001', 5, 0)");
    }
    Slot slot(const QString& name = kNewOrderSlot, const QString& counter = ptest::kCounter) { return {counter, name}; }
    // Parks one order line. Free pieces count towards STKIN but not towards the money: 10 pieces
    // and 2 free at 60 give STKIN 12 and a total of 600. No SRNO is passed, yet the saved lines
    // are expected as 1, 2 and so on in the order of parking.
    void park(const Slot& s, const char* icode, const char* bhno, double qty, double free, double rate) {
        parking::addLine(AccLib::gConn, s,
                         platform::Row{{"Rec_Type", kOrderLine},
                                       {"ICode", QString::fromLatin1(icode)},
                                       {"IName", QStringLiteral("Shirt")},
                                       {"BhNo", QString::fromLatin1(bhno)},
                                       {"Qnty", qty},
                                       {"Free", free},
                                       {"Rate", rate},
                                       {"Total", qty * rate},
                                       {"Mrp", 100.0},
                                       {"STKIN", qty + free},
                                       {"NETPAMT", qty * rate}});
    }
    // A complete header that saves once its slot holds a line, so each test changes only the field
    // it is about. SAmt and BAmt are fixed at 1500 whatever is parked. The expected rows therefore
    // show that the save stores the header's amounts and does not add up the lines.
    PurchaseOrder order(const Slot& s, bool cash = false) {
        PurchaseOrder o;
        o.slot = s;
        o.series = QStringLiteral("P");
        o.vdate = QStringLiteral("2026-03-05");
        o.pdate = QStringLiteral("2026-03-04");
        o.acNo = QStringLiteral("S001");
        o.acName = QStringLiteral("Mehta Traders");
        o.refNo = QStringLiteral("Q-17");
        o.cash = cash;
        o.sAmt = 1500;
        o.bamt = 1500;
        return o;
    }
    OrderSaveOutcome save(PurchaseOrder& o) { return saveOrder(AccLib::gConn, AccLib::gMasterConn, o); }
    // The stock of batches and items and the ledger rows, flattened into one list of texts. Equal
    // lists before and after an action mean that the order touched none of them, which has to hold
    // for successful saves and deletes too.
    std::vector<std::string> untouched() {
        std::vector<std::string> all;
        for (const char* sql : {"SELECT ICode, Bhno, CurQty FROM BATCH ORDER BY ICode, Bhno",
                                "SELECT Icode, CurQty FROM PRODUCT ORDER BY Icode", "SELECT VNo, AcNo, DrAmt, CrAmt FROM LEDTBL"}) {
            auto r = rows(QString::fromLatin1(sql));
            all.insert(all.end(), r.begin(), r.end());
        }
        return all;
    }
    // Everything a save or delete could change: the stock and ledger above, the order headers,
    // their lines, the parked lines of every slot and the number of audit rows. Take the snapshot
    // after parking, because the parked lines are part of it.
    std::vector<std::string> stored() {
        std::vector<std::string> all = untouched();
        for (const char* sql : {"SELECT Sr, Billno, BAmt FROM PORD ORDER BY Sr, Billno",
                                "SELECT BillNo, SR, SrNo, ICode FROM RSLD ORDER BY BillNo, SrNo",
                                "SELECT COUNTERID, SLOT, ICode FROM SLDPARK ORDER BY ID"}) {
            auto r = rows(QString::fromLatin1(sql));
            all.insert(all.end(), r.begin(), r.end());
        }
        // The audit log is read through the master connection, not the company's. Only its row
        // count is compared, which is enough to show that a refused action logged nothing.
        auto log = rows(AccLib::gMasterConn, QStringLiteral("SELECT COUNT(*) FROM VIEWLOG"));
        all.insert(all.end(), log.begin(), log.end());
        return all;
    }
};

TEST_P(OrderTest, BatchKeyByEachRuleAndTheLotOfAnExistingBatch) {
    // W1 is flagged as a weighing-scale item and A12 is not. The stored A12 batch below has the
    // key that the ICODE+MRP rule makes, so its lot can be found by the made key.
    company("INSERT INTO PRODUCT (Icode, IName, Weighingscale) VALUES ('A12', 'Shirt', 0), ('W1', 'Rice', 1)");
    company("INSERT INTO BATCH (ICode, Bhno, IName, LotNo) VALUES ('A12', 'A1299.50', 'Shirt', '90000077')");
    struct Case {
        const char* rule;
        const char* icode;
        const char* typedKey;
        const char* lot;  // the line's lot before the key is made
        const char* key;
        const char* lotAfter;
    };
    // The price enters the key in two forms. ICODE+MRP writes 99.5 with two decimals, giving A12
    // and 99.50, while the longer rules round it to a whole number, giving A12 and 100. The item
    // code, size and expiry are trimmed, and the rule's name matches in either case with blanks
    // around it. An empty or unknown rule and LOTNO keep the typed key.
    const Case cases[] = {
        {"ICODE+MRP", " A12 ", "", "", "A1299.50", "90000077"},  // the stored batch's lot read
        {" icode+mrp ", " A12 ", "", "LOT9", "A1299.50", "LOT9"},  // a lot already given stays
        {"ICODE+MRP+SSIZE+COLOUR+STYLE", " A12 ", "", "", "A12100MREDX1", ""},
        {"ICODE+MRP+SRNO+SSIZE+COLOUR", "A12", "", "", "A12100P00041 MRED", ""},
        {"ICODE+MRP+SRNO+SSIZE+COLOUR+EXP", "A12", "", "", "A12100P00041 MRED12/2027", ""},
        {"ICODE+MRP+PCODE+SSIZE+COLOUR", "A12", "", "", "A12100S001 MRED", ""},
        {"ICODE+MRP", "W1", "TYPED", "", "*", ""},  // a weighing-scale item
        {"lotno", "A12", "TYPED", "", "TYPED", ""},
        {"", "A12", "TYPED", "", "TYPED", ""},
        {"NO SUCH RULE", "A12", "A1299.50", "", "A1299.50", "90000077"},
    };
    for (const Case& k : cases) {
        LineEntry line;
        line.icode = QString::fromLatin1(k.icode);
        line.bhno = QString::fromLatin1(k.typedKey);
        // A price of 99.5 tells the two forms apart: a whole price would not show whether the
        // longer rules round or merely drop the decimals.
        line.mrp = 99.5;
        line.size = QStringLiteral(" M ");
        line.colour = QStringLiteral("RED");
        line.style = QStringLiteral("X1");
        line.exp = QStringLiteral(" 12/2027 ");
        // The order number and the party code enter the key untrimmed.
        const OrderLineKey key = orderBatchKey(AccLib::gConn, QString::fromLatin1(k.rule), line, QStringLiteral("P00041 "),
                                               QStringLiteral("S001 "), QString::fromLatin1(k.lot));
        EXPECT_EQ(key.bhno, QString::fromLatin1(k.key)) << k.rule;
        // The lot is filled only when it came in empty and the key names a stored batch. That also
        // holds for a typed key, as the last case shows. A key without a batch leaves the lot
        // empty.
        EXPECT_EQ(key.lotNo, QString::fromLatin1(k.lotAfter)) << k.rule;
    }
    EXPECT_EQ(vt::count("BATCH", "ICode = 'A12'"), 1);  // an order writes no batch
}

TEST_P(OrderTest, LineNumbersFollowTheHighestAsANumber) {
    // An empty slot starts at 1.
    EXPECT_EQ(nextOrderLineNumber(AccLib::gConn, slot()), 1);
    // Numbered 1 to 12 out of order: 9 and 12 compared as numbers, never as texts.
    for (int n : {1, 2, 12, 3, 4, 5, 6, 7, 8, 9, 10, 11})
        parking::addLine(AccLib::gConn, slot(), platform::Row{{"Rec_Type", kOrderLine}, {"ICode", QStringLiteral("A1")}, {"SRNO", n}});
    // Compared as texts, 9 would be the highest of the twelve and the next number would be 10,
    // which a line already has.
    EXPECT_EQ(nextOrderLineNumber(AccLib::gConn, slot()), 13);
    EXPECT_EQ(nextOrderLineNumber(AccLib::gConn, slot(kOrderRecallSlot)), 1);  // the other slot's lines are not these
}

TEST_P(OrderTest, NumbersCountPerSeriesOverOrdersOnly) {
    EXPECT_EQ(nextOrderNumber(AccLib::gConn, QStringLiteral("P")), QStringLiteral("P00001"));
    // The purchase bill inserted next has the higher number, 77, in the same series. The order
    // still gets 42, because only PORD is counted.
    company("INSERT INTO PORD (Sr, Billno) VALUES ('P', 'P00041')");
    company("INSERT INTO PUR (Sr, Billno) VALUES ('P', 'P00077')");
    EXPECT_EQ(nextOrderNumber(AccLib::gConn, QStringLiteral("P")), QStringLiteral("P00042"));
    // The series is raised to upper case and has no orders yet, so its count starts at 1 whatever
    // series P has reached.
    EXPECT_EQ(nextOrderNumber(AccLib::gConn, QStringLiteral("q")), QStringLiteral("Q00001"));
    // The series box takes one letter; the counter's purchase series "S" or none orders under "P".
    EXPECT_EQ(orderSeries(QStringLiteral(" qx")), QStringLiteral("Q"));
    for (auto [sr, series] : {std::pair{"", "P"}, std::pair{"S", "P"}, std::pair{"s", "P"}, std::pair{"T", "T"}})
        EXPECT_EQ(orderSeriesOfCounter(QString::fromLatin1(sr)), QString::fromLatin1(series)) << sr;

    // The numeric part has five digits, so nothing follows 99999 in the series. The save has to
    // refuse rather than wrap round or grow a sixth digit.
    company("INSERT INTO PORD (Sr, Billno) VALUES ('P', 'P99999')");
    park(slot(), "A1", "A1100.00", 2, 0, 60);
    PurchaseOrder o = order(slot());
    // Taken after the line is parked, so the comparison below also shows that the refusal leaves
    // the user's line in its slot.
    const auto before = stored();
    EXPECT_EQ(save(o).refusal, OrderRefusal::NumbersExhausted);
    EXPECT_EQ(orderRefusalMessage(OrderRefusal::NumbersExhausted), QStringLiteral("Bill numbers are exhausted"));
    EXPECT_EQ(stored(), before);
}

TEST_P(OrderTest, SaveWritesTheOrderWholeAndMovesNoStock) {
    // A purchase bill of the same number changes nothing of the order's.
    company("INSERT INTO PUR (Sr, Billno) VALUES ('P', 'P00001')");
    const auto before = untouched();
    // The two lines differ in batch, quantity, free pieces and rate, so values swapped between
    // them would show in the rows expected below: 10 x 60 = 600 with 12 pieces in, and 5 x 80 =
    // 400 with 5 pieces in.
    park(slot(), "A1", "A1100.00", 10, 2, 60);
    park(slot(), "A1", "A1120.00", 5, 0, 80);
    PurchaseOrder o = order(slot());
    o.discRate = 2.5;
    o.incDiscount = 12.5;
    o.debitNoteNo = QStringLiteral("R00003");
    o.debitNote = 300;
    const OrderSaveOutcome out = save(o);
    ASSERT_TRUE(out.saved()) << out.text.toStdString();
    EXPECT_EQ(out.orderNo, QStringLiteral("P00001"));
    EXPECT_TRUE(out.created);
    // The reference number goes to PBillNo and the debit note to DRCR and DRCRNO. On credit
    // nothing counts as received, so RECAMT is 0 and the whole 1500 stands in BALAMT.
    EXPECT_EQ(rows("SELECT Sr, Billno, PBillNo, PDate, AcNo, AcName, SAmt, BAmt, Pamt_Type, InvUser, RECAMT, BALAMT, "
                   "DiscRate, IDiscAmt, DRCR, DRCRNO FROM PORD"),
              (std::vector<std::string>{
                  "P|P00001|Q-17|2026-03-04|S001|Mehta Traders|1500|1500|Credit|ANIL|0|1500|2.5|12.5|300|R00003"}));
    // Read back as a date and not compared as text, so the check does not depend on how an engine
    // writes its dates.
    EXPECT_EQ(AccLib::ParseDate(text("SELECT VDate FROM PORD")), QDate(2026, 3, 5));
    // The time comes from the clock at the save, so only its form can be checked here. The test of
    // the recalled order fixes a known time instead.
    EXPECT_TRUE(QTime::fromString(text("SELECT InvTime FROM PORD"), QStringLiteral("hh:mm:ss AP")).isValid());
    EXPECT_EQ(rows("SELECT BillNo, SR, SrNo, Rec_Type, AcNo, AcName, ICode, BhNo, Qnty, Free, Rate, STKIN, NETPAMT "
                   "FROM RSLD ORDER BY SrNo"),
              (std::vector<std::string>{"P00001|P|1|P|S001|Mehta Traders|A1|A1100.00|10|2|60|12|600",
                                        "P00001|P|2|P|S001|Mehta Traders|A1|A1120.00|5|0|80|5|400"}));
    // Both lines carry the header's date, although park() gives them none.
    EXPECT_EQ(vt::count("RSLD", "VDate = ?", {AccLib::DbDate(QDate(2026, 3, 5))}), 2);
    EXPECT_EQ(rows(AccLib::gMasterConn, "SELECT BILLNO, BILLAMT, DISC, TYPE, USERNAME FROM VIEWLOG"),
              (std::vector<std::string>{"P00001|1500|Create|Purchase Order|ANIL"}));
    // A successful save empties the slot. The next order below can therefore be parked in the same
    // slot without taking these lines along.
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    EXPECT_EQ(untouched(), before);

    // Cash turns the amount received.
    park(slot(), "A1", "A1100.00", 1, 0, 60);
    // The same header paid in cash: the full 1500 moves from BALAMT to RECAMT, and the order takes
    // the next number of the series.
    PurchaseOrder cash = order(slot(), true);
    ASSERT_EQ(save(cash).orderNo, QStringLiteral("P00002"));
    EXPECT_EQ(rows("SELECT Pamt_Type, RECAMT, BALAMT FROM PORD WHERE Billno = 'P00002'"),
              (std::vector<std::string>{"Cash|1500|0"}));
}

TEST_P(OrderTest, RefusalsInOrderWriteNothing) {
    // This line sits in another slot and has another record type. It must neither satisfy the
    // check for lines nor be removed by a refused order.
    company("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode) VALUES ('COUNTER-A', 'RN', 'R', 'A1')");
    struct Case {
        const char* what;
        std::function<void(PurchaseOrder&)> change;
        bool lines;
        OrderRefusal refusal;
        const char* message;
    };
    // The first two cases also fail a later check, which fixes the order of the checks: the
    // reference comes before the supplier, and the supplier before the lines. A case with a single
    // fault could not show that.
    const std::vector<Case> cases = {
        {"no reference and no supplier", [](PurchaseOrder& o) { o.refNo.clear(); o.acNo = "ZZ"; }, false,
         OrderRefusal::NoRefNo, "Invalid Billno !!"},
        {"supplier not in HEAD", [](PurchaseOrder& o) { o.acNo = "ZZ"; }, false, OrderRefusal::NoPartyHead,
         "Invalid Party Head !!"},
        // A purchase return's line in the counter's return slot is no line of the order.
        {"no lines", [](PurchaseOrder&) {}, false, OrderRefusal::NoLines, "No Records For Save !!"},
        {"a date that is no date", [](PurchaseOrder& o) { o.vdate = "31/02/x"; }, true, OrderRefusal::BadDate,
         "Invalid Date !!"},
    };
    for (const Case& c : cases) {
        // The line is parked before the snapshot. Cases without lines have to stay first in the
        // table, because a refusal leaves the parked line for every case after it.
        if (c.lines && !parking::hasLines(AccLib::gConn, slot())) park(slot(), "A1", "A1100.00", 1, 0, 60);
        const auto before = stored();
        PurchaseOrder o = order(slot());
        c.change(o);
        const OrderSaveOutcome out = save(o);
        EXPECT_EQ(out.refusal, c.refusal) << c.what;
        EXPECT_EQ(orderRefusalMessage(out.refusal), QString::fromLatin1(c.message)) << c.what;
        EXPECT_EQ(stored(), before) << c.what;
    }
    EXPECT_EQ(vt::count("SLDPARK", "SLOT = 'RN'"), 1);
}

TEST_P(OrderTest, RecalledOrderSavedAgainReplacesItsLinesAndKeepsItsTime) {
    park(slot(), "A1", "A1100.00", 10, 0, 60);
    park(slot(), "A1", "A1120.00", 5, 0, 80);
    // Saved as cash on purpose: the edit below is on credit, so the change of payment has to
    // reverse the received and balance amounts.
    PurchaseOrder first = order(slot(), true);
    ASSERT_TRUE(save(first).saved());
    // A fixed time that the clock is unlikely to give. Without it, a save that wrote a new time
    // within the same second would look as if it had kept the old one.
    company("UPDATE PORD SET InvTime = '09:15:00 AM'");
    const auto before = untouched();

    const auto header = readOrderHeader(AccLib::gConn, QStringLiteral("P"), QStringLiteral("P00001"));
    ASSERT_TRUE(header.has_value());
    EXPECT_TRUE(header->cash);
    EXPECT_EQ(header->acNo, QStringLiteral("S001"));
    EXPECT_EQ(header->refNo, QStringLiteral("Q-17"));
    // Series and number have to match together; the right number under another series finds
    // nothing.
    EXPECT_FALSE(readOrderHeader(AccLib::gConn, QStringLiteral("Q"), QStringLiteral("P00001")).has_value());
    const Slot copy = slot(kOrderRecallSlot);
    // Recalling copies the stored lines into a slot of their own, leaving the stored order and the
    // new-order slot as they are. The copy keeps its numbers, so the next line would be 3.
    EXPECT_EQ(copyOrderLines(AccLib::gConn, copy, QStringLiteral("P"), QStringLiteral("P00001")), 2);
    EXPECT_EQ(parking::nextSrNo(AccLib::gConn, copy, kOrderLine), 3);
    // The second line removed from the copy, another added; a new supplier and date.
    parking::removeLine(AccLib::gConn, copy, parking::bySrNo(kOrderLine, 2));
    park(copy, "A1", "A1130.00", 3, 1, 90);
    PurchaseOrder edit = order(copy);
    // The recalled series and number make the save replace that order instead of drawing a new
    // number. The slot alone does not say which order is meant.
    edit.recalled = {QStringLiteral("P"), QStringLiteral("P00001")};
    edit.acNo = QStringLiteral("S002");
    edit.acName = QStringLiteral("Rao Agencies");
    edit.vdate = QStringLiteral("2026-03-09");
    edit.bamt = 870;
    const OrderSaveOutcome out = save(edit);
    ASSERT_TRUE(out.saved()) << out.text.toStdString();
    EXPECT_FALSE(out.created);
    // Still a single header under the old number. Supplier, amount and payment are the edited
    // ones, with 0 received and 870 open, while the time of the first save stays.
    EXPECT_EQ(rows("SELECT Billno, AcNo, BAmt, Pamt_Type, RECAMT, BALAMT, InvTime FROM PORD"),
              (std::vector<std::string>{"P00001|S002|870|Credit|0|870|09:15:00 AM"}));
    // The line kept from the first save also takes the new supplier, so the party on the lines
    // cannot differ from the one in the header.
    EXPECT_EQ(rows("SELECT SrNo, AcNo, AcName, BhNo FROM RSLD ORDER BY SrNo"),
              (std::vector<std::string>{"1|S002|Rao Agencies|A1100.00", "2|S002|Rao Agencies|A1130.00"}));
    EXPECT_EQ(vt::count("RSLD", "VDate = ?", {AccLib::DbDate(QDate(2026, 3, 9))}), 2);
    EXPECT_EQ(rows(AccLib::gMasterConn, "SELECT DISC, TYPE FROM VIEWLOG ORDER BY DISC"),
              (std::vector<std::string>{"Create|Purchase Order", "Modify|Purchase Order"}));
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    EXPECT_EQ(untouched(), before);

    // Under AllowModify 1 neither a save nor a delete changes the stored order.
    copyOrderLines(AccLib::gConn, copy, QStringLiteral("P"), QStringLiteral("P00001"));
    edit.allowModify = 1;
    const auto locked = stored();
    EXPECT_EQ(save(edit).refusal, OrderRefusal::ModifyNotAllowed);
    EXPECT_EQ(deleteOrder(AccLib::gConn, AccLib::gMasterConn, edit).result, OrderDeleteResult::ModifyNotAllowed);
    EXPECT_EQ(stored(), locked);
}

TEST_P(OrderTest, AnOrderDeletedMeanwhileIsNotSavedAgain) {
    park(slot(), "A1", "A1100.00", 10, 0, 60);
    PurchaseOrder first = order(slot());
    ASSERT_TRUE(save(first).saved());
    const Slot copy = slot(kOrderRecallSlot);
    copyOrderLines(AccLib::gConn, copy, QStringLiteral("P"), QStringLiteral("P00001"));
    // Lines and header vanish after the recall, as when the order is deleted at another counter
    // while this one edits its copy.
    company("DELETE FROM RSLD");
    company("DELETE FROM PORD");
    PurchaseOrder edit = order(copy);
    edit.recalled = {QStringLiteral("P"), QStringLiteral("P00001")};
    const auto before = stored();
    // The edit must not bring the order back under its old number or as a new one. The copied
    // lines stay parked, since the snapshot includes them.
    EXPECT_EQ(save(edit).refusal, OrderRefusal::OrderGone);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(deleteOrder(AccLib::gConn, AccLib::gMasterConn, edit).result, OrderDeleteResult::OrderGone);
}

TEST_P(OrderTest, DeleteRemovesLinesAndHeaderOfItsSeriesOnly) {
    park(slot(), "A1", "A1100.00", 10, 0, 60);
    PurchaseOrder p = order(slot());
    ASSERT_TRUE(save(p).saved());
    park(slot(), "A1", "A1100.00", 4, 0, 60);
    PurchaseOrder q = order(slot());
    // The second order counts in its own series, so both orders have the number 1 and differ by
    // their series letter.
    q.series = QStringLiteral("Q");
    ASSERT_EQ(save(q).orderNo, QStringLiteral("Q00001"));
    const auto before = untouched();

    // An order never saved: nothing is deleted and no audit row written.
    PurchaseOrder fresh = order(slot());
    // The order has no recalled number, so there is nothing to delete. The audit count at the end
    // of the test confirms that this call logged nothing.
    EXPECT_EQ(deleteOrder(AccLib::gConn, AccLib::gMasterConn, fresh).result, OrderDeleteResult::Nothing);

    const Slot copy = slot(kOrderRecallSlot);
    copyOrderLines(AccLib::gConn, copy, QStringLiteral("P"), QStringLiteral("P00001"));
    // This local variable hides the fixture's stored() for the rest of the test, which is why the
    // comparison at the end uses untouched().
    PurchaseOrder stored = order(copy);
    stored.recalled = {QStringLiteral("P"), QStringLiteral("P00001")};
    EXPECT_EQ(deleteOrder(AccLib::gConn, AccLib::gMasterConn, stored).result, OrderDeleteResult::Deleted);
    EXPECT_EQ(rows("SELECT Sr, Billno FROM PORD"), (std::vector<std::string>{"Q|Q00001"}));
    EXPECT_EQ(rows("SELECT BillNo, SR FROM RSLD"), (std::vector<std::string>{"Q00001|Q"}));
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    EXPECT_EQ(rows(AccLib::gMasterConn, "SELECT BILLNO, BILLAMT, TYPE FROM VIEWLOG WHERE DISC = 'Remove'"),
              (std::vector<std::string>{"P00001|1500|Purchase Order"}));
    // Two rows for the saves and one for the removal.
    EXPECT_EQ(rows(AccLib::gMasterConn, "SELECT COUNT(*) FROM VIEWLOG"), (std::vector<std::string>{"3"}));
    EXPECT_EQ(untouched(), before);
}

TEST_P(OrderTest, FailureHalfwayLeavesNothingAndTheRetrySavesOnce) {
    park(slot(), "A1", "A1100.00", 10, 0, 60);
    park(slot(), "A1", "A1120.00", 5, 0, 80);
    // Inserts into PORD fail from here on, so whatever the save had written by then has to be
    // undone, and the parked lines have to be still there for the retry.
    failInserts("PORD");
    const auto before = stored();
    PurchaseOrder o = order(slot());
    // The token identifies the attempt. It has to be set before the first save and kept for each
    // repeat; a new token would make the repeat a new order.
    o.saveToken = posting::newSaveToken();
    EXPECT_EQ(save(o).refusal, OrderRefusal::Failed);
    EXPECT_EQ(stored(), before);
    stopFailing("PORD");
    // The same attempt again, as when the first reply was lost: its token finds the order stored.
    PurchaseOrder retry = o;
    // The failed attempt used up no number, so the first successful save still gets 1.
    EXPECT_EQ(save(o).orderNo, QStringLiteral("P00001"));
    const OrderSaveOutcome again = save(retry);
    EXPECT_EQ(again.orderNo, QStringLiteral("P00001"));
    // The repeat returns the number of the order already stored and marks it in the outcome. By
    // then the first save has emptied the slot, so the answer cannot come from the parked lines.
    EXPECT_TRUE(again.stored.has_value());
    EXPECT_EQ(vt::count("PORD"), 1);
    EXPECT_EQ(vt::count("RSLD"), 2);
    EXPECT_EQ(rows(AccLib::gMasterConn, "SELECT COUNT(*) FROM VIEWLOG"), (std::vector<std::string>{"1"}));
}

TEST_P(OrderTest, StoredDateThatIsNoDateIsShownAsStoredAndRefused) {
    // No VDate or PDate is given, and the payment type is in lower case, to show how the header
    // reader treats both.
    company("INSERT INTO PORD (Sr, Billno, AcNo, PBillNo, Pamt_Type, BAmt) VALUES ('P', 'P00005', 'S001', 'R1', 'cash', 10)");
    const auto h = readOrderHeader(AccLib::gConn, QStringLiteral("P"), QStringLiteral("P00005"));
    ASSERT_TRUE(h.has_value());
    EXPECT_FALSE(h->cash);  // only exactly "Cash"
    EXPECT_FALSE(h->vdateValid);
    EXPECT_EQ(h->vdate, QString());
    EXPECT_EQ(h->pdate, QString());
    // The order needs a line, or the save could be refused for having none before its date
    // matters.
    company("INSERT INTO RSLD (BillNo, SR, SrNo, Rec_Type, ICode) VALUES ('P00005', 'P', '1', 'P', 'A1')");
    const Slot copy = slot(kOrderRecallSlot);
    copyOrderLines(AccLib::gConn, copy, QStringLiteral("P"), QStringLiteral("P00005"));
    PurchaseOrder edit = order(copy);
    edit.recalled = {QStringLiteral("P"), QStringLiteral("P00005")};
    // The empty date goes back exactly as it was read. The save has to refuse it instead of
    // putting today's date in its place.
    edit.vdate = h->vdate;
    EXPECT_EQ(save(edit).refusal, OrderRefusal::BadDate);
    // The old line is still stored, so the refusal came before the lines were replaced.
    EXPECT_EQ(vt::count("RSLD"), 1);
}

}  // namespace

VT_BOTH_ENGINES(OrderTest);
