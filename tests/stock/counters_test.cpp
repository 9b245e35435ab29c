// Several stock counters, each a process of its own, on one company: conversions, adjustments
// and sale lines on the same batches, and scans of the same barcodes. The company then holds
// whole documents with stock in step with the lines, and counts that add up.
#include <gtest/gtest.h>

#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <csignal>

#include "documents_support.h"
#include "support/killing.h"
#include "posting/stock.h"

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
        // The company's figures start in step with its lines, so that what the saves keep is seen.
        modTime::RecalcAllBatchStock(AccLib::gConn);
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
    // Every batch's stock is its opening plus its lines, and every item's the sum of its batches.
    static void expectStockInStep() {
        // Each save moved the stock by its own lines: a recompute from every line changes no row.
        EXPECT_EQ(modTime::RecalcAllBatchStock(AccLib::gConn), 0);
        EXPECT_EQ(vt::one("SELECT COUNT(*) FROM BATCH b WHERE ABS(COALESCE(b.CurQty,0) - COALESCE(b.OpQty,0) - "
                          "COALESCE((SELECT SUM(CASE WHEN s.Rec_Type IN ('K', 'A') THEN 1 ELSE -1 END * (COALESCE(s.Qnty,0) + "
                          "COALESCE(s.Free,0))) FROM SLD s WHERE s.ICode = b.ICode AND s.BhNo = b.Bhno), 0)) > 0.0001"),
                  "0");
        EXPECT_EQ(vt::one("SELECT COUNT(*) FROM PRODUCT p WHERE ABS(COALESCE(p.CurQty,0) - COALESCE((SELECT SUM(b.CurQty) "
                          "FROM BATCH b WHERE b.ICode = p.Icode), 0)) > 0.0001 AND (p.Icode LIKE 'I%' OR p.Icode = 'G1')"),
                  "0");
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
    expectStockInStep();
    EXPECT_EQ(vt::count("BATCH", "ICode = 'G1'"), 1);
    EXPECT_EQ(vt::count("SLDPARK"), 0);
}

// A counter killed at random points while it saves conversions and adjustments, started again
// each time under the same name: only whole documents under unbroken numbers remain, stock in
// step with the lines, and what the last kill left parked is saved once when the counter comes back.
TEST_P(StockCounters, KilledMidSaveLeavesWholeDocumentsAndItsParkedLines) {
    QRandomGenerator rnd(20261217);
    constexpr int kRounds = 6;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        auto p = startCounter({QStringLiteral("documents"), QStringLiteral("X1"), QStringLiteral("400")});
        ASSERT_TRUE(vt::killWhileAtWork(*p, rnd, 0, 1200)) << p->readAllStandardError().toStdString();
        vt::waitUntilServerQuiet();
    }
    ASSERT_GT(vt::count("SLD", "Rec_Type = 'K'"), 0) << "no round saved a conversion before it was killed";
    const QString parkedSql = QStringLiteral("SELECT ICode, BhNo, Qnty FROM SLDPARK WHERE COUNTERID = 'X1' AND SLOT = ? ORDER BY SRNO");
    const std::string parkedK = rows(parkedSql, {QStringLiteral("KV")}), parkedA = rows(parkedSql, {QStringLiteral("AN")});

    // Started again with nothing new to do, the counter saves what it left parked; once more, nothing.
    auto resumed = [&] {
        auto p = startCounter({QStringLiteral("documents"), QStringLiteral("X1"), QStringLiteral("0")});
        EXPECT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        QHash<QString, QString> numbers;
        static const QRegularExpression line(QStringLiteral("^RESUMED (\\w) (\\w+)$"), QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(QString::fromUtf8(p->readAllStandardOutput())); it.hasNext();) {
            const auto m = it.next();
            numbers.insert(m.captured(1), m.captured(2));
        }
        return numbers;
    };
    const QHash<QString, QString> first = resumed();
    struct Parked {
        const char* kind;
        const char* lineType;
        std::string lines;
    };
    for (const Parked& s : {Parked{"K", "M", parkedK}, Parked{"A", "A", parkedA}}) {
        SCOPED_TRACE(s.kind);
        const QString number = first.value(QString::fromLatin1(s.kind));
        EXPECT_EQ(number.isEmpty(), s.lines.empty());
        if (!number.isEmpty()) {
            EXPECT_EQ(rows(QStringLiteral("SELECT ICode, BhNo, Qnty FROM SLD WHERE BillNo = ? AND Rec_Type = ? ORDER BY SRNO"),
                           {number, QString::fromLatin1(s.lineType)}),
                      s.lines);
        }
    }
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    EXPECT_TRUE(resumed().isEmpty());

    // Whole documents: numbers without a gap, one packed row and one or two consumed lines per
    // conversion, one or two lines per adjustment, serials 1..n.
    const std::string kCount = vt::one("SELECT COUNT(DISTINCT BillNo) FROM SLD WHERE Rec_Type = 'K'").toStdString();
    const std::string aCount = vt::one("SELECT COUNT(DISTINCT BillNo) FROM SLD WHERE Rec_Type = 'A'").toStdString();
    EXPECT_EQ(vt::one("SELECT MAX(BillNo) FROM SLD WHERE Rec_Type = 'K'"),
              QStringLiteral("PKT%1").arg(QString::fromStdString(kCount).toInt(), 5, 10, QLatin1Char('0')));
    EXPECT_EQ(vt::one("SELECT COALESCE(MAX(BillNo), 'A00000') FROM SLD WHERE Rec_Type = 'A'"),
              QStringLiteral("A%1").arg(QString::fromStdString(aCount).toInt(), 5, 10, QLatin1Char('0')));
    EXPECT_EQ(vt::one("SELECT COUNT(*) FROM (SELECT BillNo FROM SLD WHERE BillNo LIKE 'PKT%' GROUP BY BillNo HAVING "
                      "SUM(CASE WHEN Rec_Type = 'K' THEN 1 ELSE 0 END) <> 1 OR SUM(CASE WHEN Rec_Type = 'M' THEN 1 ELSE 0 END) "
                      "NOT IN (1, 2) OR MAX(CASE WHEN Rec_Type = 'M' THEN SRNO END) <> SUM(CASE WHEN Rec_Type = 'M' THEN 1 ELSE 0 END)) x"),
              "0");
    EXPECT_EQ(vt::one("SELECT COUNT(*) FROM (SELECT BillNo FROM SLD WHERE Rec_Type = 'A' GROUP BY BillNo "
                      "HAVING COUNT(*) NOT IN (1, 2) OR MAX(SRNO) <> COUNT(*)) x"),
              "0");
    expectStockInStep();
    vt::expectIndexesWhole({QStringLiteral("sld"), QStringLiteral("sldpark"), QStringLiteral("batch"), QStringLiteral("product")});
}

TEST_P(StockCounters, ScansAtFourCountersAddUp) {
    constexpr int kCounters = 4, kRounds = 200;
    run(QStringLiteral("count"), kCounters, kRounds);
    EXPECT_EQ(vt::count("SBATCH"), 5);
    EXPECT_EQ(vt::count("SBATCH", "CurQty = ?", {kCounters * kRounds}), 5);
}

VT_BOTH_ENGINES(StockCounters);

}  // namespace
