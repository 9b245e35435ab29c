// The batch-key rule against batches worked out by hand: each rule's batch number, existing and
// new batches, each source of a lot number, clashes, weighing-scale items and refusals.
#include "purchase_support.h"

using namespace purchases;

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

TEST_P(BatchRuleTest, ItemBarcodeIsSharedByTheItemsBatchesUnderIcodeMrpOnly) {
    // The item's 13-digit code on two MRPs: one code for both batches.
    EXPECT_EQ(add(line("C3", 1, 10, 20)).lotNo, QStringLiteral("8901234567890"));
    EXPECT_EQ(add(line("C3", 1, 10, 25)).lotNo, QStringLiteral("8901234567890"));
    // Under another rule a taken barcode gives way to a number of the program's series.
    LineEntry l = line("C3", 1, 10, 30);
    l.style = QStringLiteral("X");
    EXPECT_EQ(add(l, QStringLiteral("ICODE+MRP+SSIZE+COLOUR+STYLE")).lotNo, QStringLiteral("90000001"));
    // A code another item's batch holds is never taken.
    company("UPDATE PRODUCT SET LotNo = '8901234567890' WHERE Icode = 'A1'");
    EXPECT_EQ(add(line("A1", 1, 10, 20)).lotNo, QStringLiteral("90000002"));
    EXPECT_EQ(vt::count("BATCH", "LotNo = '8901234567890'"), 2);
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

TEST_P(BatchRuleTest, Barcodegen13FindsTheFirstFreeCode) {
    EXPECT_EQ(BARCODEGEN13(AccLib::gConn), QStringLiteral("9000000000001"));
    company("INSERT INTO BATCH (ICode, Bhno, LotNo) VALUES ('A1','x1','9000000000001'), ('A1','x2','9000000000002'), "
            "('A1','x3','9000000000004')");
    EXPECT_EQ(BARCODEGEN13(AccLib::gConn), QStringLiteral("9000000000003"));
}

VT_BOTH_ENGINES(BatchRuleTest);

}  // namespace
