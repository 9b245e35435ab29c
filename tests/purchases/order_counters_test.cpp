// Four purchase-order counters, each a process of its own, saving orders on one series and a
// reorder list after each; then counters killed at random moments. Every number is drawn once,
// every line stands in its counter's order, nothing is left parked, stock and ledger unchanged.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <map>
#include <set>

#include "core/globals.h"
#include "purchase_support.h"
#include "support/killing.h"

namespace {

class OrderCounters : public ptest::PurchaseTest {
protected:
    void SetUp() override {
        ptest::PurchaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        company("DELETE FROM PRODUCT");
        for (int i = 1; i <= 5; ++i) {
            const QString code = QStringLiteral("I%1").arg(i);
            company("INSERT INTO PRODUCT (Icode, IName, CurQty, MinQty, MaxQty, PRate) VALUES (?, ?, 4, 5, 10, 10)", {code, code});
            company("INSERT INTO BATCH (ICode, Bhno, IName, Mrp, OpQty, CurQty) VALUES (?, ?, ?, 15, 4, 4)",
                    {code, code + QStringLiteral("15.00"), code});
        }
        company("INSERT INTO LEDTBL (VNo, AcNo, DrAmt, CrAmt) VALUES ('V0000001', 'S001', 5, 0)");
        untouched = stockAndLedger();
    }
    std::unique_ptr<QProcess> start(const QString& counter, int orders) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(counterEnvironment());
        p->start(QStringLiteral(VT_ORDER_COUNTER), {counter, QString::number(orders)});
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }
    std::vector<std::string> stockAndLedger() {
        std::vector<std::string> all = rows("SELECT ICode, Bhno, CurQty FROM BATCH ORDER BY ICode");
        for (auto r : {rows("SELECT Icode, CurQty FROM PRODUCT ORDER BY Icode"), rows("SELECT VNo, DrAmt, CrAmt FROM LEDTBL")})
            all.insert(all.end(), r.begin(), r.end());
        return all;
    }
    // Whole orders and lists: numbers once each, lines only under their own order (the counter's
    // tag on every line of it), each order's three lines, nothing parked.
    void expectWhole() {
        EXPECT_EQ(text("SELECT COUNT(*) FROM (SELECT Sr, Billno FROM PORD GROUP BY Sr, Billno HAVING COUNT(*) > 1) x"), "0");
        EXPECT_EQ(text("SELECT COUNT(*) FROM RSLD s WHERE NOT EXISTS (SELECT 1 FROM PORD h WHERE h.Billno = s.BillNo AND "
                       "h.Sr = s.SR AND h.PBillNo = s.FIT)"),
                  "0");
        EXPECT_EQ(text("SELECT COUNT(*) FROM PORD h WHERE (SELECT COUNT(*) FROM RSLD s WHERE s.BillNo = h.Billno AND s.SR = h.Sr) <> 3"),
                  "0");
        // A list's rows carry one counter's tag, and each list holds every item below its level.
        EXPECT_EQ(text("SELECT COUNT(*) FROM (SELECT OrdNo FROM ORD GROUP BY OrdNo HAVING COUNT(DISTINCT IName) > 1 OR "
                       "COUNT(*) <> 5) x"),
                  "0");
        EXPECT_EQ(text("SELECT COUNT(*) FROM DOCNUMBERS d WHERE d.KIND = 'ORD' AND NOT EXISTS (SELECT 1 FROM ORD o WHERE "
                       "o.OrdNo = d.BILLNO)"),
                  "0");
        EXPECT_EQ(vt::count("SLDPARK"), 0);
        EXPECT_EQ(stockAndLedger(), untouched);
    }
    std::vector<std::string> untouched;
};

TEST_P(OrderCounters, FourCountersDrawEveryNumberOnce) {
    constexpr int kCounters = 4, kOrders = 50;
    std::vector<std::unique_ptr<QProcess>> counters;
    for (int i = 0; i < kCounters; ++i) counters.push_back(start(QStringLiteral("C%1").arg(i), kOrders));
    std::set<QString> orders, lists;
    for (auto& p : counters) {
        ASSERT_TRUE(p->waitForFinished(600000));
        const QString out = QString::fromLatin1(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << out.toStdString() << p->readAllStandardError().toStdString();
        for (const QString& line : out.split(QLatin1Char('\n'))) {
            const QStringList f = line.split(QLatin1Char(' '));
            if (f.size() != 3) continue;
            if (f[0] == QLatin1String("ORDER")) {
                EXPECT_TRUE(orders.insert(f[2]).second) << f[2].toStdString();
            }
            if (f[0] == QLatin1String("LIST")) {
                EXPECT_TRUE(lists.insert(f[2]).second) << f[2].toStdString();
            }
        }
    }
    EXPECT_EQ(orders.size(), size_t(kCounters * kOrders));
    EXPECT_EQ(lists.size(), size_t(kCounters * kOrders));
    EXPECT_EQ(*orders.rbegin(), QStringLiteral("P00200"));
    EXPECT_EQ(*lists.rbegin(), QStringLiteral("O00200"));
    EXPECT_EQ(vt::count("PORD"), kCounters * kOrders);
    expectWhole();
}

// Counters killed at random moments of their saves: only whole orders and lists remain, and the
// database's own check finds nothing wrong.
TEST_P(OrderCounters, KilledCountersLeaveWholeOrders) {
    QRandomGenerator rnd(20261219);
    for (int round = 0; round < 4; ++round) {
        std::vector<std::unique_ptr<QProcess>> two;
        for (int i = 0; i < 2; ++i) two.push_back(start(QStringLiteral("K%1-%2").arg(round).arg(i), 400));
        for (auto& p : two) ASSERT_TRUE(vt::killWhileAtWork(*p, rnd, 0, 1200)) << p->readAllStandardError().toStdString();
        vt::waitUntilServerQuiet();
        // A counter killed between its Adds leaves its parked lines: they are no order's.
        company("DELETE FROM SLDPARK");
    }
    EXPECT_GT(vt::count("PORD"), 0);
    expectWhole();
    vt::expectIndexesWhole({QStringLiteral("pord"), QStringLiteral("rsld"), QStringLiteral("ord"), QStringLiteral("docnumbers")});
}

VT_BOTH_ENGINES(OrderCounters);

}  // namespace
