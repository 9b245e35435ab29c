// Stock taking: scans counted into one sheet row per batch, "-" down to 1, the administrator's
// removals, the category test and the value box.
#include <gtest/gtest.h>

#include "documents_support.h"
#include "stock/stocktaking.h"

namespace {

class StockTaking : public dtest::DocumentsTest {
protected:
    void SetUp() override {
        dtest::DocumentsTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        master("INSERT INTO USERMASTER (USERNAME1, USERTYPE) VALUES ('boss', '1'), ('clerk', '0')");
    }
    bool scanAndCount(const char* barcode, const char* category = "Grocery") {
        const stock::ScanOutcome o = stock::scanBarcode(AccLib::gConn, QString::fromLatin1(barcode), QString::fromLatin1(category));
        if (o.result != stock::ScanOutcome::Result::One && o.result != stock::ScanOutcome::Result::Several) return false;
        return stock::countBatch(AccLib::gConn, o.batches.front().icode, o.batches.front().bhno);
    }
    qint64 iidOf(const char* icode) {
        return vt::one("SELECT iid FROM SBATCH WHERE ICode = ?", {QString::fromLatin1(icode)}).toLongLong();
    }
};

// Five scans make one row holding the batch's columns and a count of 5; the first scan of another
// batch goes on top of the list.
TEST_P(StockTaking, ScansCountIntoOneRowPerBatch) {
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(scanAndCount("90000011"));
    ASSERT_TRUE(scanAndCount("90000012"));
    EXPECT_EQ(rows("SELECT ICode, Bhno, IName, Mrp, SRate, PRate, OpQty, CurQty, LotNo, SSize, Colour FROM SBATCH ORDER BY iid"),
              "C3|B1|C3|10|8|5|30|5|90000011|M|Red\nW1|B2|W1|10|8|1.5|40|1|90000012|M|Red");
    EXPECT_EQ(vt::one("SELECT s.ID - b.ID FROM SBATCH s JOIN BATCH b ON b.ICode = s.ICode AND b.Bhno = s.Bhno WHERE s.ICode = 'C3'"),
              "0");
    const std::vector<stock::SheetRow> list = stock::sheetRows(AccLib::gConn, QStringLiteral("Grocery"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].icode, QStringLiteral("W1"));
    EXPECT_EQ(list[1].curQty, 5);
    EXPECT_DOUBLE_EQ(stockOf("C3", "B1"), 30);  // the recorded stock is not touched
}

// What a scan finds: nothing for an empty box or an unknown barcode, the category test, and the
// pick list for a barcode of several batches.
TEST_P(StockTaking, WhatAScanFinds) {
    company("INSERT INTO BATCH (ICode, Bhno, LotNo, CurQty) VALUES ('C3', 'B0', '', 1), ('T7', 'T1', '8901234000017', 3), "
            "('T7', 'T2', '8901234000017', 4)");
    using R = stock::ScanOutcome::Result;
    EXPECT_EQ(stock::scanBarcode(AccLib::gConn, QString(), QStringLiteral("Grocery")).result, R::NotFound);
    EXPECT_EQ(stock::scanBarcode(AccLib::gConn, QStringLiteral("123"), QStringLiteral("Grocery")).result, R::NotFound);
    const stock::ScanOutcome wrong = stock::scanBarcode(AccLib::gConn, QStringLiteral("90000011"), QStringLiteral("Toys"));
    EXPECT_EQ(wrong.result, R::WrongCategory);
    EXPECT_EQ(wrong.category, QStringLiteral("Grocery"));
    EXPECT_EQ(stock::scanBarcode(AccLib::gConn, QStringLiteral("90000011"), QString()).result, R::WrongCategory);
    const stock::ScanOutcome two = stock::scanBarcode(AccLib::gConn, QStringLiteral("8901234000017"), QStringLiteral("Grocery"));
    ASSERT_EQ(two.result, R::Several);
    ASSERT_EQ(two.batches.size(), 2u);
    EXPECT_EQ(two.batches[1].bhno, QStringLiteral("T2"));
    EXPECT_EQ(vt::count("SBATCH"), 0);
}

// "-" lowers the stored count, never below 1; removing a row and emptying the sheet are the
// super user's, and a row counted once stays.
TEST_P(StockTaking, TakingOffAndRemoving) {
    scanAndCount("90000011");
    scanAndCount("90000011");
    scanAndCount("90000012");
    const qint64 soap = iidOf("C3"), rice = iidOf("W1");
    EXPECT_TRUE(stock::takeOneOff(AccLib::gConn, soap));
    EXPECT_FALSE(stock::takeOneOff(AccLib::gConn, soap));
    EXPECT_EQ(vt::one("SELECT COUNT(*) FROM SBATCH WHERE CurQty = 1"), "2");
    scanAndCount("90000011");
    EXPECT_FALSE(stock::deleteSheetRow(AccLib::gConn, AccLib::gMasterConn, QStringLiteral("clerk"), soap));
    EXPECT_FALSE(stock::deleteSheetRow(AccLib::gConn, AccLib::gMasterConn, QStringLiteral("boss"), rice));
    EXPECT_TRUE(stock::deleteSheetRow(AccLib::gConn, AccLib::gMasterConn, QStringLiteral("boss"), soap));
    EXPECT_EQ(vt::count("SBATCH"), 1);
    EXPECT_FALSE(stock::emptySheet(AccLib::gConn, AccLib::gMasterConn, QStringLiteral("clerk")));
    EXPECT_EQ(vt::count("SBATCH"), 1);
    EXPECT_TRUE(stock::emptySheet(AccLib::gConn, AccLib::gMasterConn, QStringLiteral("boss")));
    EXPECT_EQ(vt::count("SBATCH"), 0);
}

// The value box: rate times count, rounded to two decimals after every row; empty for no row.
TEST_P(StockTaking, TheValueBox) {
    struct Case {
        std::vector<std::pair<double, double>> rows;  // purchase rate, count
        const char* value;
    };
    const Case cases[] = {
        {{}, ""},
        {{{10.5, 3}, {2, 1}}, "33.50"},
        {{{0.333, 1}, {0.333, 1}, {0.333, 1}}, "0.99"},  // 0.33 three times, not 1.00
        {{{0.005, 1}}, "0.01"},
    };
    for (const Case& c : cases) {
        std::vector<stock::SheetRow> rows;
        for (const auto& [rate, qty] : c.rows) {
            stock::SheetRow r;
            r.prate = rate;
            r.curQty = qty;
            rows.push_back(r);
        }
        EXPECT_EQ(stock::sheetValue(rows), QLatin1String(c.value));
    }
}

VT_BOTH_ENGINES(StockTaking);

}  // namespace
