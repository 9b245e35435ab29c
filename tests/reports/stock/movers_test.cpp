/*
 * Checks the fast-moving and dump-stock lists, on screen and in the printed file, against figures
 * worked out by hand. The fixture fills a company with products, batches and sale lines before
 * each test, and every request starts from the same fixed day, so results don't depend on the
 * clock. Each test then adjusts one request step by step and compares whole grids, or the whole
 * written file, so a changed row, order, rounding or total shows up. The expected totals depend on
 * nearly every staged line, so changing one means working them out again.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/globals.h"
#include "reports/stock/movers.h"
#include "support/fixture.h"
#include "support/texts.h"

using namespace reports;
using namespace reports::stock;

namespace {
// Adds no padding, so an expected row needs exactly as many cells as the grid gives: the detail's
// totals row has five under nine headings.
QStringList row(std::initializer_list<const char*> c) {
    QStringList out;
    for (const char* x : c) out << s(x);
    return out;
}
const QString SI = QString(QChar(15)), DC2 = QString(QChar(18));

// Today 15 March 2025; sale lines on the window's edges, a renamed item's sales, returns that do
// not net, products of two makers, with one, several or no batches.
class Movers : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal failure or a skip in the base set-up returns only from that function, so without
        // this check the inserts would run without a ready company.
        if (HasFatalFailure() || IsSkipped()) return;
        const QString product = s("INSERT INTO PRODUCT (Icode, IName, LotNo, Company, SRate, CurQty) VALUES (?,?,?,?,?,?)");
        company(product, {s("P1"), s("ALPHA"), s("90000001"), s("NIKE"), 10.0, 4.0});
        company(product, {s("P2"), s("BETA RENAMED"), s("90000002"), s("NIKE"), 5.0, 0.0});
        company(product, {s("P3"), s("GAMMA"), QVariant(), s("PUMA"), 2.5, -2.0});
        company(product, {s("P4"), s("DELTA"), s("L4"), s("PUMA"), 1.0, 6.0});
        // P1's two batches add up to its stock of 4 and differ in NRate, so the detail shows which
        // batch it took. P2 and P3 get no batch.
        const QString batch = s("INSERT INTO BATCH (ICode, Bhno, IName, Mrp, SRate, PRate, NRate, CurQty) VALUES (?,?,?,?,?,?,?,?)");
        company(batch, {s("P1"), s("B1"), s("ALPHA"), 12.0, 10.0, 8.0, 9.0, 3.0});
        company(batch, {s("P1"), s("B2"), s("ALPHA"), 12.0, 10.0, 8.0, 9.5, 1.0});
        company(batch, {s("P4"), s("BATCH-NUMBER-LONG"), s("DELTA"), 2.0, 1.0, 0.5, 0.75, 6.0});
        const QString sale = s("INSERT INTO SLD (BillNo, ICode, IName, Rec_Type, Qnty, Rate, VDate) VALUES (?,?,?,?,?,?,?)");
        company(sale, {s("S1"), s("P1"), s("ALPHA"), s("S"), 2.0, 50.0, QDate(2025, 2, 13)});  // first day of 30
        company(sale, {s("S2"), s("P1"), s("ALPHA"), s("S"), 1.0, 20.0, QDate(2025, 3, 15)});  // today
        company(sale, {s("S3"), s("P1"), s("ALPHA"), s("S"), 9.0, 1.0, QDate(2025, 2, 12)});   // before the window
        company(sale, {s("S4"), s("P1"), s("ALPHA"), s("S"), 9.0, 1.0, QDate(2025, 3, 16)});   // after today
        company(sale, {s("L1"), s("P1"), s("ALPHA"), s("L"), 3.0, 50.0, QDate(2025, 3, 1)});   // a return: not netted
        company(sale, {s("S5"), s("P2"), s("BETA"), s("S"), 1.0, 5.0, QDate(2025, 3, 10)});    // sold before the rename
        company(sale, {s("S6"), s("P3"), s("GAMMA"), s("S"), 0.3, 2.5, QDate(2025, 3, 10)});
        // Must count for P3 all the same: the expected quantity total of 4.70 is 3 + 1 + 0.3 +
        // 0.4.
        company(sale, {s("S7"), s("p3"), s("GAMMA"), s("S"), 0.4, 2.5, QDate(2025, 3, 11)});  // code in lower case
    }
    // Days are passed as text, which lets a test try fractions, negatives and words. Thirty days
    // back from 15 March 2025 is 13 February.
    MoversRequest request(const char* days = "30") {
        MoversRequest r;
        r.today = QDate(2025, 3, 15);
        r.days = s(days);
        return r;
    }
};

TEST_P(Movers, FastMovingByQuantityOrAmount) {
    MoversRequest r = request();
    // The limit is inclusive: BETA RENAMED sold exactly 1 and is listed, GAMMA with 0.7 is not,
    // though its 1.75 is in the 126.75.
    r.quantity = s("1");
    // The enum is written with its namespaces because plain Movers means the fixture here.
    EXPECT_EQ(moversGrid(AccLib::gConn, reports::stock::Movers::FastMoving, r),
              (GridTexts{row({"", "Barcode", "ICODE", "Item Name", "Sale Qty", "Total"}),
                         row({"", "90000001", "P1", "ALPHA", "3.00", "120.00"}),
                         row({"", "90000002", "P2", "BETA RENAMED", "1.00", "5.00"}),
                         row({"", "", "", "", "4.70", "126.75"})}));
    // Now the amount decides: ALPHA's 120.00 reaches 100, while BETA RENAMED drops out with 5.00
    // although it still meets the quantity of 1.
    r.byAmount = true;
    r.amount = s("100");
    const GridTexts detail = moversGrid(AccLib::gConn, reports::stock::Movers::FastMovingDetail, r);
    // The lowest-numbered batch; the value at its net rate; the quantity total over every product.
    EXPECT_EQ(detail, (GridTexts{row({"", "Item Name", "Batch", "MRP", "Sale Rate", "Pur Rate", "Sale Qty", "Rate", "Total"}),
                                 row({"", "ALPHA", "B1", "12.00", "10.00", "8.00", "3.00", "9.00", "27.00"}),
                                 row({"", "", "", "4.70", "27.00"})}));
    // "7.5" days is 7: the window opens on 8 March.
    EXPECT_EQ(windowStart(QDate(2025, 3, 15), s("7.5")), QDate(2025, 3, 8));
    // Text that is no number counts as zero days, so the window opens today.
    EXPECT_EQ(windowStart(QDate(2025, 3, 15), s("x")), QDate(2025, 3, 15));
}

// Unsold below 1 (0.3 + 0.4 is unsold); stock 0 or below listed only with "Nill Stock Product",
// yet always in the totals; a maker's items; the detail's batches in stored order.
TEST_P(Movers, DumpStockSummaryAndDetail) {
    MoversRequest r = request();
    // GAMMA is hidden but counted: 6 - 2 gives 4.00, and 6.00 - 5.00 gives 1.00. BETA RENAMED sold
    // 1, so it isn't dump stock.
    EXPECT_EQ(moversGrid(AccLib::gConn, reports::stock::Movers::DumpStock, r),
              (GridTexts{row({"", "Item Name", "Sale Qty", "Rate", "Total"}), row({"", "DELTA", "6.00", "1.00", "6.00"}),
                         row({"", "", "4.00", "1.00"})}));
    r.nilStock = true;
    r.filter = s("PUMA");
    EXPECT_EQ(moversGrid(AccLib::gConn, reports::stock::Movers::DumpStock, r),
              (GridTexts{row({"", "Item Name", "Sale Qty", "Rate", "Total"}), row({"", "DELTA", "6.00", "1.00", "6.00"}),
                         row({"", "GAMMA", "-2.00", "2.50", "-5.00"}), row({"", "", "4.00", "1.00"})}));
    // The request is reused, so the earlier choices are undone first.
    r.nilStock = false;
    r.filter = QString();
    r.days = s("-1");  // the window opens after today: every item is unsold
    // The sale of 16 March still doesn't count, being after today. The quantity total takes in
    // GAMMA's negative stock, 4 + 0 - 2 + 6 = 8, while the value adds only the batch rows, 27.00 +
    // 9.50 + 4.50 = 41.00. Batch numbers are cut to 11 characters.
    EXPECT_EQ(moversGrid(AccLib::gConn, reports::stock::Movers::DumpStockDetail, r),
              (GridTexts{row({"", "Item Name", "Batch", "MRP", "Sale Rate", "Pur Rate", "Sale Qty", "Rate", "Total"}),
                         row({"name", "ALPHA"}), row({"="}), row({"", "B1", "12.00", "10.00", "8.00", "3.00", "9.00", "27.00"}),
                         row({"", "B2", "12.00", "10.00", "8.00", "1.00", "9.50", "9.50"}), row({"name", "DELTA"}), row({"="}),
                         row({"", "BATCH-NUMBE", "2.00", "1.00", "0.50", "6.00", "0.75", "4.50"}),
                         row({"", "", "", "8.00", "41.00"})}));
}

// The dump summary's file byte for byte with a margin of 2.
TEST_P(Movers, DumpStockReportInDevTxt) {
    MoversRequest r = request();
    int m = 2;
    writeMoversReport(AccLib::gConn, reports::stock::Movers::DumpStock, r, m, s("SHOP"), s("ROAD"));
    QFile f(AccLib::programFile(s("DEV.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // After the margin, the name takes 38 characters and each figure 12, right-aligned; the totals
    // line leaves the rate's 12 blank, hence the 20 spaces before 1.00.
    const QString sp2 = s("  "), rule = sp2 + QString(77, QLatin1Char('='));
    const QStringList want = {
        QString(36, ' ') + s("SHOP") + QString(36, ' '),
        QString(36, ' ') + s("ROAD") + QString(36, ' '),
        QString(29, ' ') + s("Dump Stock  Report") + QString(29, ' '),
        QString(),
        sp2 + s("Not Sold Since Last Days   :") + QString(6, ' ') + s("30") + QString(10, ' '),
        sp2 + QString(QChar(14)) + QString(QChar(18)),
        rule,
        sp2 + s("Item Name") + QString(29, ' ') + s("    Sale Qty        Rate       Total"),
        rule,
        sp2 + s("DELTA") + QString(33, ' ') + s("        6.00        1.00        6.00"),
        rule,
        sp2 + QString(24, ' ') + s("TOTAL :=      ") + s("        4.00") + QString(20, ' ') + s("1.00"),
        rule,
    };
    // Latin-1 turns each byte into one character, so control codes and line ends are compared
    // exactly. The join only puts breaks between lines, so the last one is added by hand.
    EXPECT_EQ(QString::fromLatin1(f.readAll()), want.join(s("\r\n")) + s("\r\n"));
}

VT_BOTH_ENGINES(Movers);

}  // namespace
