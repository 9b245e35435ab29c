// The batch-key rule against batches worked out by hand: each rule's batch number, existing and
// new batches, each source of a lot number, clashes, weighing-scale items and refusals.
#include "purchase_support.h"

using namespace purchases;
using namespace documents;

namespace {

class BatchRuleTest : public ptest::PurchaseTest {};

TEST(BatchRuleCompose, EachRuleMakesItsNumber) {
    LineEntry l;
    l.icode = QStringLiteral(" A1 ");
    l.mrp = 99.99;
    l.size = QStringLiteral("M");
    l.colour = QStringLiteral("RED ");
    l.style = QStringLiteral("SLIM");
    l.exp = QStringLiteral("01-2027");
    l.bhno = QStringLiteral("typed");
    const BatchContext ctx{QStringLiteral("P"), QStringLiteral("P00012"), QStringLiteral("S001"), {}};
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"ICODE+MRP+SSIZE+COLOUR+STYLE", "A1100MREDSLIM"},
        {"SINGLE-BATCH", "*"},
        {"LOTNO", "typed"},
        {"ICODE+MRP", "A199.99"},
        {"ICODE+MRP+SRNO+SSIZE+COLOUR", "A1100P00012MRED"},
        {"ICODE+MRP+SRNO+SSIZE+COLOUR+EXP", "A1100P00012MRED01-2027"},
        {"ICODE+MRP+PCODE+SSIZE+COLOUR", "A1100S001MRED"},
    };
    for (auto [rule, expected] : cases) {
        const BatchRule* r = findBatchRule(QString::fromLatin1(rule));
        ASSERT_NE(r, nullptr) << rule;
        EXPECT_EQ(composeBatchNo(*r, l, ctx), QString::fromLatin1(expected)) << rule;
    }
    EXPECT_NE(findBatchRule(QStringLiteral("  icode+mrp ")), nullptr);
    EXPECT_EQ(findBatchRule(QString()), nullptr);
    EXPECT_EQ(findBatchRule(QStringLiteral("ICODE")), nullptr);
}

TEST_P(BatchRuleTest, NewBatchTakesItsLotFromTheFirstSource) {
    company("INSERT INTO PRODUCT_BR (ICODE, LOTNO) VALUES ('A1', 'EXTRA-1'), ('C3', 'EXTRA-C')");
    struct Case {
        const char* icode;
        const char* barcode;
        const char* lot;
    };
    // An extra barcode of the item; another item's extra barcode counts as none; the item's own
    // barcode; a drawn number.
    const Case cases[] = {{"A1", "EXTRA-1", "EXTRA-1"}, {"A1", "EXTRA-C", "90000001"}, {"C3", "", "8901234567890"},
                          {"A1", "", "90000002"}};
    double mrp = 100;
    for (const Case& c : cases) {
        LineEntry l = line(c.icode, 1, 50, mrp++);
        l.barcode = QString::fromLatin1(c.barcode);
        const BatchResult b = add(l);
        ASSERT_EQ(b.status, BatchStatus::Ok);
        EXPECT_TRUE(b.created);
        EXPECT_EQ(b.lotNo, QString::fromLatin1(c.lot)) << c.icode << " " << c.barcode;
        EXPECT_EQ(text("SELECT LotNo FROM BATCH WHERE ICode = ? AND Bhno = ?", {l.icode, b.bhno}), b.lotNo);
    }
    // A batch made at the Add holds no stock: only saved lines do.
    EXPECT_EQ(number("SELECT SUM(CurQty) FROM BATCH"), 0.0);
}

// One rule for both screens that make batches: an item's own barcode (EAN-13 or EAN-8) is shared
// by the item's batches under every rule; it never names batches of two items, and a number of
// the program's own shape held by a batch already gives way to a drawn one.
TEST_P(BatchRuleTest, ItemBarcodeIsSharedByItsOwnBatchesOnly) {
    item("E8", "Tea", "40123455", 0);
    item("D4", "Salt", "90000005", 0);
    struct Case {
        const char* icode;
        double mrp;
        const char* rule;
        const char* lot;
    };
    const char* const styled = "ICODE+MRP+SSIZE+COLOUR+STYLE";
    const Case cases[] = {
        {"C3", 20, "ICODE+MRP", "8901234567890"},
        {"C3", 25, "ICODE+MRP", "8901234567890"},  // a second batch of the item: the same code
        {"C3", 30, styled, "8901234567890"},        // under any rule
        {"E8", 20, "ICODE+MRP", "40123455"},
        {"E8", 25, "ICODE+MRP", "40123455"},        // eight digits, not of the program's shape
        {"E8", 30, styled, "40123455"},
        {"A1", 20, "ICODE+MRP", "90000001"},        // own code set to C3's below: held by another item
        {"D4", 20, "ICODE+MRP", "90000005"},        // the program's shape, free: taken
        {"D4", 25, "ICODE+MRP", "90000006"},        // held already: a drawn number
    };
    for (const BatchMember* member : {&batchmembers::kPurchase, &batchmembers::kOpeningStock}) {
        SCOPED_TRACE(member->name);
        company("DELETE FROM BATCH");
        company("UPDATE PRODUCT SET LotNo = '' WHERE Icode = 'A1'");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.icode) + " " + std::to_string(c.mrp) + " " + c.rule);
            if (QLatin1String(c.icode) == QLatin1String("A1")) company("UPDATE PRODUCT SET LotNo = '8901234567890' WHERE Icode = 'A1'");
            LineEntry l = line(c.icode, 1, 10, c.mrp);
            l.style = QStringLiteral("X");
            const BatchResult b = makeBatch(AccLib::gConn, QString::fromLatin1(c.rule), l,
                                            {QStringLiteral("P"), QStringLiteral("P00001"), QStringLiteral("S001"), QStringLiteral("ST")},
                                            *member);
            ASSERT_EQ(b.status, BatchStatus::Ok);
            EXPECT_TRUE(b.created);
            EXPECT_EQ(b.lotNo, QString::fromLatin1(c.lot));
            EXPECT_EQ(text("SELECT LotNo FROM BATCH WHERE ICode = ? AND Bhno = ?", {l.icode, b.bhno}), b.lotNo);
        }
        EXPECT_EQ(rows("SELECT LotNo FROM BATCH GROUP BY LotNo HAVING COUNT(DISTINCT ICode) > 1"), std::vector<std::string>{});
    }
}

TEST_P(BatchRuleTest, ExistingBatchIsRefreshedAndKeepsItsLot) {
    const BatchResult first = add(line("A1", 2, 50, 100));
    LineEntry again = line("A1", 3, 55, 100);
    again.style = QStringLiteral("NEW");
    again.brand = QStringLiteral("ACME");
    const BatchResult second = add(again);
    EXPECT_FALSE(second.created);
    EXPECT_EQ(second.bhno, first.bhno);
    EXPECT_EQ(second.lotNo, first.lotNo);
    EXPECT_EQ(rows("SELECT Bhno, PRate, STYLE, COMPANY, OpQty, CurQty FROM BATCH"),
              (std::vector<std::string>{"A1100.00|55|NEW|ACME|0|0"}));
    // A stored batch without a lot number keeps the number its line is given.
    company("UPDATE BATCH SET LotNo = NULL");
    const BatchResult third = add(again);
    EXPECT_TRUE(third.newBarcode);
    EXPECT_EQ(text("SELECT LotNo FROM BATCH"), third.lotNo);
}

TEST_P(BatchRuleTest, SingleBatchLotNumberAndRefusals) {
    // An item sold by weight keeps one batch "*" whatever the rule says.
    const BatchResult w1 = add(line("B2", 1, 40, 60));
    const BatchResult w2 = add(line("B2", 1, 42, 65));
    EXPECT_EQ(w1.bhno, QStringLiteral("*"));
    EXPECT_EQ(w2.bhno, QStringLiteral("*"));
    EXPECT_EQ(w2.lotNo, w1.lotNo);
    EXPECT_EQ(vt::count("BATCH", "ICode = 'B2'"), 1);
    // "LOTNO": a typed number that is no batch of the item makes a batch named by a new lot number.
    LineEntry l = line("A1", 1, 10, 20);
    l.bhno = QStringLiteral("whatever");
    const BatchResult lot = add(l, QStringLiteral(" lotno "));
    EXPECT_TRUE(lot.created);
    EXPECT_EQ(lot.bhno, lot.lotNo);
    l.bhno = lot.lotNo;
    EXPECT_FALSE(add(l, QStringLiteral("LOTNO")).created);
    // An unknown rule and an over-long batch number write nothing.
    const int batches = vt::count("BATCH");
    EXPECT_EQ(add(line("A1", 1, 10, 20), QStringLiteral("BY COLOUR")).status, BatchStatus::UnknownRule);
    LineEntry longStyle = line("A1", 1, 10, 20);
    longStyle.style = QString(60, QLatin1Char('S'));
    EXPECT_EQ(add(longStyle, QStringLiteral("ICODE+MRP+SSIZE+COLOUR+STYLE")).status, BatchStatus::BatchNoTooLong);
    EXPECT_EQ(vt::count("BATCH"), batches);
}

// A lot received from a branch: a new batch under the number and lot the line holds, with the
// document's series and number; a batch of the item with that number is taken as it stands.
TEST_P(BatchRuleTest, ATransferredLotNamesItsNewBatchAndLeavesAnExistingOne) {
    LineEntry l = line("A1", 4, 50, 120);
    l.bhno = QStringLiteral("BR-7");
    l.barcode = QStringLiteral("77001");
    l.fit = QStringLiteral("SLIM");
    l.nrate = 45;
    const BatchContext ctx{QStringLiteral("X"), QStringLiteral("X0000003"), QStringLiteral("PC9"), QStringLiteral("S5")};
    const BatchResult made = makeBatch(AccLib::gConn, QStringLiteral("ICODE+MRP"), l, ctx, batchmembers::kTransferIn);
    ASSERT_EQ(made.status, BatchStatus::Ok);
    EXPECT_TRUE(made.created);
    EXPECT_EQ(made.lotNo, QStringLiteral("77001"));
    const QString columns = QStringLiteral("SELECT ICode, Bhno, LotNo, OpQty, CurQty, PRate, NRate, SR, BillNo, PCode, STax, FIT FROM BATCH");
    const std::vector<std::string> expected{"A1|BR-7|77001|0|0|50|45|X|X0000003|PC9|S5|SLIM"};
    EXPECT_EQ(rows(columns), expected);
    LineEntry other = l;
    other.barcode = QStringLiteral("77002");
    other.rate = 99;
    const BatchResult kept = makeBatch(AccLib::gConn, QStringLiteral("ICODE+MRP"), other,
                                       {QStringLiteral("X"), QStringLiteral("X0000004"), {}, {}}, batchmembers::kTransferIn);
    EXPECT_FALSE(kept.created);
    EXPECT_EQ(kept.lotNo, QStringLiteral("77001"));
    EXPECT_EQ(rows(columns), expected);
}

TEST_P(BatchRuleTest, Barcodegen13FindsTheFirstFreeCode) {
    EXPECT_EQ(BARCODEGEN13(AccLib::gConn), QStringLiteral("9000000000001"));
    company("INSERT INTO BATCH (ICode, Bhno, LotNo) VALUES ('A1','x1','9000000000001'), ('A1','x2','9000000000002'), "
            "('A1','x3','9000000000004')");
    EXPECT_EQ(BARCODEGEN13(AccLib::gConn), QStringLiteral("9000000000003"));
}

VT_BOTH_ENGINES(BatchRuleTest);

}  // namespace
