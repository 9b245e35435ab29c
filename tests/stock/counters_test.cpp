// Several stock counters, each a process of its own, on one company: conversions, adjustments
// and sale lines on the same batches, and scans of the same barcodes. The company then holds
// whole documents with stock in step with the lines, and counts that add up.
#include <gtest/gtest.h>

#include "documents_support.h"

namespace {

class StockCounters : public dtest::DocumentsTest {
protected:
    void SetUp() override {
        dtest::DocumentsTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        for (int i = 1; i <= 5; ++i) {
            const QString code = QStringLiteral("I%1").arg(i);
            company("INSERT INTO PRODUCT (Icode, IName, IGroup, CurQty) VALUES (?, ?, 'Grocery', 1000000)", {code, code});
            company("INSERT INTO BATCH (ICode, Bhno, IName, PRate, OpQty, CurQty, LotNo) VALUES (?, ?, ?, 2, 1000000, 1000000, ?)",
                    {code, code + QStringLiteral("B"), code, QStringLiteral("9000000%1").arg(i)});
        }
    }
    // Runs the counters to their end; each must exit 0.
    void run(const QString& mode, int counters, int rounds) {
        std::vector<std::unique_ptr<QProcess>> ps;
        for (int i = 1; i <= counters; ++i)
            ps.push_back(startCounter({mode, QStringLiteral("K%1").arg(i), QString::number(rounds)}));
        for (auto& p : ps) {
            ASSERT_TRUE(p->waitForFinished(280000)) << "a counter did not finish";
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        }
    }
};

TEST_P(StockCounters, DocumentsAtFourCountersStayWholeAndInStep) {
    constexpr int kCounters = 4, kRounds = 50;
    run(QStringLiteral("documents"), kCounters, kRounds);
    EXPECT_EQ(vt::one("SELECT COUNT(DISTINCT BillNo) FROM SLD WHERE Rec_Type = 'K'"), QString::number(kCounters * kRounds));
    EXPECT_EQ(vt::one("SELECT COUNT(DISTINCT BillNo) FROM SLD WHERE Rec_Type = 'A'"), QString::number(kCounters * kRounds));
    EXPECT_EQ(vt::one("SELECT MAX(BillNo) FROM SLD WHERE Rec_Type = 'K'"), QStringLiteral("PKT00200"));
    EXPECT_EQ(vt::one("SELECT COUNT(*) FROM (SELECT BillNo, SRNO FROM SLD WHERE Rec_Type = 'A' GROUP BY BillNo, SRNO "
                      "HAVING COUNT(*) > 1) x"),
              "0");
    // Each conversion: one packed row and its two consumed lines; each adjustment two lines.
    EXPECT_EQ(vt::one("SELECT COUNT(*) FROM (SELECT BillNo FROM SLD WHERE BillNo LIKE 'PKT%' GROUP BY BillNo "
                      "HAVING COUNT(*) <> 3) x"),
              "0");
    EXPECT_EQ(vt::one("SELECT COUNT(*) FROM (SELECT BillNo FROM SLD WHERE Rec_Type = 'A' GROUP BY BillNo "
                      "HAVING COUNT(*) <> 2) x"),
              "0");
    EXPECT_EQ(vt::one("SELECT COUNT(*) FROM BATCH b WHERE ABS(COALESCE(b.CurQty,0) - COALESCE(b.OpQty,0) - "
                      "COALESCE((SELECT SUM(CASE WHEN s.Rec_Type IN ('K', 'A') THEN 1 ELSE -1 END * (COALESCE(s.Qnty,0) + "
                      "COALESCE(s.Free,0))) FROM SLD s WHERE s.ICode = b.ICode AND s.BhNo = b.Bhno), 0)) > 0.0001"),
              "0");
    EXPECT_EQ(vt::one("SELECT COUNT(*) FROM PRODUCT p WHERE ABS(COALESCE(p.CurQty,0) - COALESCE((SELECT SUM(b.CurQty) "
                      "FROM BATCH b WHERE b.ICode = p.Icode), 0)) > 0.0001 AND (p.Icode LIKE 'I%' OR p.Icode = 'G1')"),
              "0");
    EXPECT_EQ(vt::count("BATCH", "ICode = 'G1'"), 1);
    EXPECT_EQ(vt::count("SLDPARK"), 0);
}

TEST_P(StockCounters, ScansAtFourCountersAddUp) {
    constexpr int kCounters = 4, kRounds = 200;
    run(QStringLiteral("count"), kCounters, kRounds);
    EXPECT_EQ(vt::count("SBATCH"), 5);
    EXPECT_EQ(vt::count("SBATCH", "CurQty = ?", {kCounters * kRounds}), 5);
}

VT_BOTH_ENGINES(StockCounters);

}  // namespace
