// A purchase's stock step reads each of its batches' purchase lines for the average rate through
// the key that holds a batch's purchase lines alone, whatever the planner's statistics say of the
// line table (here gathered over a history of sales, before any purchase was stored), so that its
// cost is that of the batch's purchases, not of the company's; and the rate it leaves after a
// purchase, its edit and its delete is the one worked out by hand and the full recompute's.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlRecord>

#include "core/globals.h"
#include "platform/statementrecord.h"
#include "posting/stock.h"
#include "support/fixture.h"

namespace {

class PurchaseStockPlans : public vt::CompanyTest {
protected:
    QString planOf(const platform::RecordedStatement& s) {
        QStringList plan;
        const QString explain = server() ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ");
        for (const QSqlRecord& r : platform::select(AccLib::gConn, explain + s.sql, s.params))
            plan << r.value(server() ? 0 : 3).toString();
        return plan.join(QStringLiteral(" | "));
    }
};

const char* const kSeries = "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ";

TEST_P(PurchaseStockPlans, TheAverageRateReadsTheBatchsPurchaseLinesOnly) {
    // 20,000 sale lines over 1,000 batches of 100 items, and the statistics gathered on them.
    company(QStringLiteral("INSERT INTO PRODUCT (Icode, IName, CurQty) %1SELECT 'I' || i, 'I' || i, 0 FROM n")
                .arg(QString::fromLatin1(kSeries).arg(99)));
    company(QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty) %1SELECT 'I' || (i / 10), 'B' || (i % 10), 'x', "
                           "100000, 0 FROM n")
                .arg(QString::fromLatin1(kSeries).arg(999)));
    company(QStringLiteral("INSERT INTO SLD (Sr, BillNo, ICode, BhNo, Rec_Type, Qnty, Free, Rate, Total) %1SELECT 'S', "
                           "'S' || (i / 10), 'I' || (i % 100), 'B' || (i / 100 % 10), 'S', 1, 0, 10, 10 FROM n")
                .arg(QString::fromLatin1(kSeries).arg(19999)));
    AccLib::gConn.dialect().gatherStatistics(AccLib::gConn);
    // Then the purchases: 5,000 lines, the statistics not gathered again.
    company(QStringLiteral("INSERT INTO SLD (Sr, BillNo, ICode, BhNo, Rec_Type, Qnty, Free, Rate, Total) %1SELECT 'P', "
                           "'P' || (i / 10), 'I' || (i % 100), 'B' || (i / 100 % 10), 'P', 2, 1, 8, 16 + i % 7 FROM n")
                .arg(QString::fromLatin1(kSeries).arg(4999)));
    modTime::RecalcAllBatchStock(AccLib::gConn);

    // A purchase's stock step: its stored lines (an edit's, a delete's) given way, its own lines
    // written, the batches moved by both.
    struct Written {
        const char* item;
        double qty, total;
    };
    const auto step = [](const std::vector<Written>& lines, bool removeStored, std::vector<platform::RecordedStatement>* record) {
        platform::Transaction tx(AccLib::gConn);
        modTime::StockMoves moves;
        const platform::Condition stored{QStringLiteral("BillNo = 'NEW'"), {}};
        if (removeStored) {
            moves.addLines(AccLib::gConn, QStringLiteral("SLD"), stored, false);
            platform::execute(AccLib::gConn, QStringLiteral("DELETE FROM SLD WHERE ") + stored.sql);
        }
        for (const Written& w : lines) {
            platform::execute(AccLib::gConn,
                              QStringLiteral("INSERT INTO SLD (Sr, BillNo, ICode, BhNo, Rec_Type, Qnty, Free, Rate, Total) "
                                             "VALUES ('P', 'NEW', ?, 'B3', 'P', ?, 0, 9, ?)"),
                              {QString::fromLatin1(w.item), w.qty, w.total});
            moves.add(QString::fromLatin1(w.item), QStringLiteral("B3"), QStringLiteral("P"), w.qty, true);
        }
        platform::recordStatements(AccLib::gConn, record);
        modTime::LockStockRows(moves.batches(), AccLib::gConn);
        moves.apply(AccLib::gConn);
        platform::recordStatements(AccLib::gConn, nullptr);
        tx.commit();
    };
    // I7's batch B3 holds five purchase lines of 3 (totals 22, 21, 20, 19, 18): 100 over 15.
    const auto rate = [] {
        return vt::one(QStringLiteral("SELECT AvgRate FROM BATCH WHERE ICode = 'I7' AND Bhno = 'B3'")).toDouble();
    };
    EXPECT_NEAR(rate(), 6.6667, 1e-9);
    // A purchase on three batches, its stock step recorded; then an edit of it and its delete.
    // Each leaves the rate the recompute finds.
    std::vector<platform::RecordedStatement> run;
    step({{"I7", 5, 47}, {"I42", 5, 47}, {"I99", 5, 47}}, false, &run);
    EXPECT_NEAR(rate(), 7.35, 1e-9);
    EXPECT_EQ(modTime::RecalcAllBatchStock(AccLib::gConn), 0);
    step({{"I7", 3, 40.1234}, {"I42", 5, 51}}, true, nullptr);
    EXPECT_NEAR(rate(), 7.7846, 1e-9);
    EXPECT_EQ(modTime::RecalcAllBatchStock(AccLib::gConn), 0);
    step({}, true, nullptr);
    EXPECT_NEAR(rate(), 6.6667, 1e-9);
    EXPECT_EQ(modTime::RecalcAllBatchStock(AccLib::gConn), 0);

    bool found = false;
    for (const platform::RecordedStatement& s : run) {
        if (!s.sql.startsWith(QLatin1String("UPDATE BATCH"))) continue;
        found = true;
        const QString plan = planOf(s);
        // The server's key of a batch's purchase lines; the embedded engine's batch key by item,
        // batch and kind.
        const QString key =
            server() ? QStringLiteral("Index (Only )?Scan using ix_sld_batchpurchase on sld s\\b")
                     : QStringLiteral("SEARCH s USING (COVERING )?INDEX IX_SLD_BATCHFIGURES \\(ICode=\\? AND BhNo=\\? AND Rec_Type=\\?\\)");
        EXPECT_TRUE(plan.contains(QRegularExpression(key))) << plan.toStdString();
        EXPECT_FALSE(plan.contains(
            QRegularExpression(QStringLiteral("Seq Scan on sld|SCAN (s|SLD)( |$)"), QRegularExpression::CaseInsensitiveOption)))
            << plan.toStdString();
    }
    EXPECT_TRUE(found);
}

VT_BOTH_ENGINES(PurchaseStockPlans);

}  // namespace
