// Four purchase counters, each a process of its own, entering and saving bills on one series with
// half their lines on new batches while sale lines are booked against the same batches; then
// bills edited and deleted after their goods were sold. The company holds whole bills only.
#include <gtest/gtest.h>

#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>

#include "core/globals.h"
#include "platform/db.h"
#include "posting/stock.h"
#include "purchase_support.h"
#include "support/killing.h"

namespace {

class PurchaseCounters : public ptest::PurchaseTest {
protected:
    void SetUp() override {
        ptest::PurchaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        for (int i = 1; i <= 5; ++i) {
            const QString code = QStringLiteral("I%1").arg(i);
            company("INSERT INTO PRODUCT (Icode, IName, CurQty, Weighingscale) VALUES (?, ?, 1000, 0)", {code, code});
            company("INSERT INTO BATCH (ICode, Bhno, IName, Mrp, OpQty, CurQty, LotNo) VALUES (?, ?, ?, 15, 1000, 1000, ?)",
                    {code, code + QStringLiteral("15.00"), code, QStringLiteral("9000000%1").arg(i)});
        }
        // The company's figures start in step with its lines, so that what the saves keep is seen.
        modTime::RecalcAllBatchStock(AccLib::gConn);
    }
    std::unique_ptr<QProcess> start(const QString& counter, int bills) {
        return start(QStringLiteral(VT_PURCHASE_COUNTER), {counter, QString::number(bills)});
    }
    std::unique_ptr<QProcess> start(const QString& program, const QStringList& args) {
        QProcessEnvironment e = counterEnvironment();
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(e);
        p->start(program, args);
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }
    // Whole bills: no duplicate numbers, lines only under headers, stock from the lines, postings
    // balanced, no parked line left behind.
    void expectWholeBills() {
        // Each save moved the stock by its own lines: a recompute from every line changes no row.
        EXPECT_EQ(modTime::RecalcAllBatchStock(AccLib::gConn), 0);
        // And every account's balance by its own ledger rows: a recompute from all of them changes none.
        EXPECT_EQ(modTime::RecalcAllAccountBalances(AccLib::gConn), 0);
        EXPECT_EQ(text("SELECT COUNT(*) FROM (SELECT LotNo FROM BATCH WHERE LENGTH(LotNo) = 8 GROUP BY LotNo "
                       "HAVING COUNT(*) > 1) x"),
                  "0");
        EXPECT_EQ(text("SELECT COUNT(*) FROM (SELECT ICode, Bhno FROM BATCH GROUP BY ICode, Bhno HAVING COUNT(*) > 1) x"),
                  "0");
        EXPECT_EQ(text("SELECT COUNT(*) FROM SLD s WHERE s.Rec_Type = 'P' AND NOT EXISTS "
                       "(SELECT 1 FROM PUR h WHERE h.Billno = s.Billno AND h.Sr = s.Sr)"),
                  "0");
        // A return line stands under its voucher or under its bill.
        EXPECT_EQ(text("SELECT COUNT(*) FROM SLD s WHERE s.Rec_Type = 'R' AND NOT EXISTS "
                       "(SELECT 1 FROM PUR h WHERE h.Billno = s.Billno AND h.Sr = s.Sr) AND NOT EXISTS "
                       "(SELECT 1 FROM PURR r WHERE r.BillNo = s.Billno AND r.Sr = s.Sr)"),
                  "0");
        EXPECT_EQ(text("SELECT COUNT(*) FROM BATCH b WHERE ABS(COALESCE(b.CurQty,0) - COALESCE(b.OpQty,0) - "
                       "COALESCE((SELECT SUM(CASE WHEN s.Rec_Type = 'P' THEN 1 ELSE -1 END * (COALESCE(s.Qnty,0) + "
                       "COALESCE(s.Free,0))) FROM SLD s WHERE s.ICode = b.ICode AND s.BhNo = b.Bhno), 0)) > 0.0001"),
                  "0");
        EXPECT_EQ(text("SELECT COUNT(*) FROM PRODUCT p WHERE ABS(COALESCE(p.CurQty,0) - COALESCE((SELECT SUM(b.CurQty) "
                       "FROM BATCH b WHERE b.ICode = p.Icode), 0)) > 0.0001"),
                  "0");
        EXPECT_EQ(text("SELECT COUNT(*) FROM (SELECT BILLNO FROM LEDTBL GROUP BY BILLNO "
                       "HAVING ABS(SUM(COALESCE(DRAMT,0)) - SUM(COALESCE(CRAMT,0))) > 0.001) x"),
                  "0");
        EXPECT_EQ(vt::count("SLDPARK"), 0);
    }
};

TEST_P(PurchaseCounters, FourCountersOnOneSeriesThenEditsAndDeletes) {
    constexpr int kCounters = 4, kBills = 50;
    std::vector<std::unique_ptr<QProcess>> counters;
    for (int i = 1; i <= kCounters; ++i) counters.push_back(start(QStringLiteral("K%1").arg(i), kBills));
    QHash<QString, QString> saved;
    for (auto& p : counters) {
        ASSERT_TRUE(p->waitForFinished(300000)) << "a counter did not finish";
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.trimmed().split(' ');
            if (parts.size() == 3 && parts[0] == "SAVED") saved.insert(QString::fromLatin1(parts[1]), QString::fromLatin1(parts[2]));
        }
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(saved.size(), kCounters * kBills);
    EXPECT_EQ(text("SELECT COUNT(DISTINCT Billno) FROM PUR"), QString::number(kCounters * kBills));
    EXPECT_EQ(text("SELECT MAX(Billno) FROM PUR"), QStringLiteral("P00200"));
    // Every line is in the bill its counter saved it as (the line's fit type carries its tag).
    EXPECT_EQ(vt::count("SLD", "Rec_Type = 'P'"), kCounters * kBills * 4);
    int wrong = 0;
    for (const QSqlRecord& r : platform::select(AccLib::gConn, QStringLiteral("SELECT FIT, Billno FROM SLD WHERE Rec_Type = 'P'")))
        if (saved.value(r.value(0).toString()) != r.value(1).toString()) ++wrong;
    EXPECT_EQ(wrong, 0);
    expectWholeBills();

    // Bills edited and deleted after their goods were sold.
    company("INSERT INTO SLD (Billno, Sr, Rec_Type, ICode, BhNo, Qnty, Free) SELECT 'SY', 'S', 'S', ICode, BhNo, 1, 0 "
            "FROM SLD WHERE Billno = 'P00007' AND Rec_Type = 'P'");
    modTime::RecalcAllBatchStock(AccLib::gConn);  // the sale's own stock
    const purchases::Slot recall{ptest::kCounter, purchases::kRecallSlot};
    for (const char* no : {"P00007", "P00100"}) {
        const purchases::BillRef ref{QStringLiteral("P"), QString::fromLatin1(no)};
        parking::copyIntoSlot(AccLib::gConn, recall, QStringLiteral("SLD"), {{"Billno", ref.billNo}, {"Sr", ref.series}},
                              {purchases::kPurchaseLine, purchases::kReturnLine});
        parking::removeLine(AccLib::gConn, recall, parking::bySrNo(purchases::kPurchaseLine, 1));
        purchases::PurchaseBill b = bill(recall);
        b.recalled = ref;
        EXPECT_EQ(purchases::savePurchase(AccLib::gConn, AccLib::gMasterConn, b).refusal, purchases::SaveRefusal::None);
    }
    purchases::PurchaseBill del = bill(recall);
    del.recalled = {QStringLiteral("P"), QStringLiteral("P00007")};
    EXPECT_EQ(purchases::deletePurchase(AccLib::gConn, AccLib::gMasterConn, del).result, purchases::DeleteResult::Deleted);
    expectWholeBills();
}

// Four return counters saving, deleting and saving again credit vouchers while four purchase
// counters save bills that deduct them or carry return lines of their own.
TEST_P(PurchaseCounters, ReturnCountersBesideBillsThatDeductTheirVouchers) {
    constexpr int kCounters = 4, kVouchers = 24, kBills = 24;
    std::vector<std::unique_ptr<QProcess>> all;
    for (int i = 1; i <= kCounters; ++i) {
        all.push_back(start(QStringLiteral(VT_PURRETURN_COUNTER), {QStringLiteral("R%1").arg(i), QString::number(kVouchers)}));
        all.push_back(start(QStringLiteral(VT_PURCHASE_COUNTER),
                            {QStringLiteral("K%1").arg(i), QString::number(kBills), QStringLiteral("returns")}));
    }
    int vouchers = 0, deleted = 0;
    for (auto& p : all) {
        ASSERT_TRUE(p->waitForFinished(300000)) << "a counter did not finish";
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            if (line.startsWith("SAVED R")) ++vouchers;
            if (line.startsWith("DELETED")) ++deleted;
        }
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(vouchers, kCounters * kVouchers);
    EXPECT_EQ(vt::count("PUR"), kCounters * kBills);
    EXPECT_EQ(vt::count("PURR"), vouchers - deleted);
    EXPECT_EQ(text("SELECT COUNT(*) - COUNT(DISTINCT BillNo) FROM PURR"), "0");
    // No voucher gave more than it holds, and none that a bill deducted was deleted.
    EXPECT_EQ(text("SELECT COUNT(*) FROM PURR r WHERE (SELECT SUM(p.DRCR) FROM PUR p WHERE p.DRCRNO = r.BillNo) > r.BAmt + 0.001"),
              "0");
    EXPECT_EQ(text("SELECT COUNT(*) FROM PUR p WHERE COALESCE(p.DRCRNO, '') <> '' AND NOT EXISTS "
                   "(SELECT 1 FROM PURR r WHERE r.BillNo = p.DRCRNO)"),
              "0");
    EXPECT_GT(vt::count("PUR", "COALESCE(DRCRNO, '') <> ''"), 0);
    EXPECT_GT(vt::count("SLD", "Rec_Type = 'R' AND Billno LIKE 'P%'"), 0);
    expectWholeBills();
}

// A return counter and a purchase counter with return lines killed at random moments: only whole
// documents remain, and the file's own check finds nothing wrong.
TEST_P(PurchaseCounters, KilledCountersLeaveWholeDocuments) {
    QRandomGenerator rnd(20261217);
    for (int round = 0; round < 4; ++round) {
        std::vector<std::unique_ptr<QProcess>> two;
        two.push_back(start(QStringLiteral(VT_PURRETURN_COUNTER), {QStringLiteral("X%1").arg(round), QStringLiteral("200")}));
        two.push_back(start(QStringLiteral(VT_PURCHASE_COUNTER),
                            {QStringLiteral("Y%1").arg(round), QStringLiteral("200"), QStringLiteral("returns")}));
        for (auto& p : two) ASSERT_TRUE(vt::killWhileAtWork(*p, rnd, 0, 1200)) << p->readAllStandardError().toStdString();
        vt::waitUntilServerQuiet();
        // A counter killed between its Adds leaves its parked lines: they are no document's.
        company("DELETE FROM SLDPARK");
    }
    EXPECT_GT(vt::count("PURR"), 0);
    expectWholeBills();
    EXPECT_EQ(text("SELECT COUNT(*) FROM (SELECT BillNo FROM LEDTBL GROUP BY BillNo HAVING ABS(SUM(COALESCE(DRAMT,0)) - "
                   "SUM(COALESCE(CRAMT,0))) > 0.001) x"),
              "0");
    vt::expectIndexesWhole({QStringLiteral("pur"), QStringLiteral("purr"), QStringLiteral("sld"), QStringLiteral("ledtbl"), QStringLiteral("batch"), QStringLiteral("product"), QStringLiteral("sldpark")});
}

VT_BOTH_ENGINES(PurchaseCounters);

}  // namespace
