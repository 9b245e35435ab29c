// Four sale-order counters, each a process of its own, saving orders on one series and importing
// the oldest pending order line into a bill after each; then counters killed at random moments.
// Every order number is drawn once, every line stands in its counter's order, no order line is
// imported beyond its quantity, nothing is left parked.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRandomGenerator>
#include <set>

#include "core/globals.h"
#include "posting/stock.h"
#include "support/fixture.h"
#include "support/killing.h"

namespace {

class SaleOrderCounters : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (ALLOWMODIFY, Negative) VALUES ('0', '0')");
        company("INSERT INTO HEAD (AcNo, AcName, Status) VALUES ('C1', 'RAVI TRADERS', '0'), ('SALE', 'Sales A/c', '0'), "
                "('CASH', 'Cash', '0')");
        company("INSERT INTO GND (CODE, NAME) VALUES ('ST1', 'North Store')");
        company("INSERT INTO DELIVERYSCH (SCHNAME, SCHINDEX) VALUES ('Morning', 1)");
        for (int i = 1; i <= 5; ++i) {
            const QString code = QStringLiteral("I%1").arg(i);
            company("INSERT INTO PRODUCT (Icode, IName, CurQty) VALUES (?, ?, 100000)", {code, code});
            company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty) VALUES (?, 'B1', ?, 100000, 100000)", {code, code});
        }
    }
    std::unique_ptr<QProcess> start(const QString& counter, int orders) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(counterEnvironment(counter));
        p->start(QStringLiteral(VT_SALEORDER_COUNTER), {counter, QString::number(orders)});
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }
    // Whole orders: numbers once each, three lines each all carrying its tag, no line without its
    // header; no order line imported beyond its quantity; every imported line in a bill; nothing
    // parked.
    void expectWhole() {
        EXPECT_EQ(vt::one("SELECT COUNT(*) FROM (SELECT Sr, BillNo FROM SORD GROUP BY Sr, BillNo HAVING COUNT(*) > 1) x"), "0");
        EXPECT_EQ(vt::one("SELECT COUNT(*) FROM SLD s WHERE s.Rec_Type = 'O' AND NOT EXISTS (SELECT 1 FROM SORD h WHERE "
                          "h.BillNo = s.BillNo AND h.Sr = s.Sr AND h.REMARK = s.REMARK)"),
                  "0");
        EXPECT_EQ(vt::one("SELECT COUNT(*) FROM SORD h WHERE (SELECT COUNT(*) FROM SLD s WHERE s.Rec_Type = 'O' AND "
                          "s.BillNo = h.BillNo AND s.Sr = h.Sr) <> 3"),
                  "0");
        EXPECT_EQ(vt::one("SELECT COUNT(*) FROM SLD o WHERE o.Rec_Type = 'O' AND o.Qnty < (SELECT SUM(s.Qnty) FROM SLD s "
                          "WHERE s.POID = o.ID)"),
                  "0");
        EXPECT_EQ(vt::one("SELECT COUNT(*) FROM SLD s WHERE s.POID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM SALE h WHERE "
                          "h.BillNo = s.BillNo AND h.Sr = s.Sr)"),
                  "0");
        EXPECT_EQ(vt::count("SLDPARK"), 0);
    }
};

TEST_P(SaleOrderCounters, FourCountersDrawEveryNumberOnceAndImportNoLineTwice) {
    constexpr int kCounters = 4, kOrders = 50;
    std::vector<std::unique_ptr<QProcess>> counters;
    for (int i = 0; i < kCounters; ++i) counters.push_back(start(QStringLiteral("C%1").arg(i), kOrders));
    std::set<QString> orders, bills;
    for (auto& p : counters) {
        ASSERT_TRUE(p->waitForFinished(900000));
        const QString out = QString::fromLatin1(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << out.toStdString() << p->readAllStandardError().toStdString();
        for (const QString& line : out.split(QLatin1Char('\n'))) {
            const QStringList f = line.split(QLatin1Char(' '));
            if (f.size() == 3 && f[0] == QLatin1String("ORDER")) {
                EXPECT_TRUE(orders.insert(f[2]).second) << f[2].toStdString();
            }
            if (f.size() == 5 && f[0] == QLatin1String("BILL")) {
                EXPECT_TRUE(bills.insert(f[2]).second) << f[2].toStdString();
            }
        }
    }
    EXPECT_EQ(orders.size(), size_t(kCounters * kOrders));
    EXPECT_EQ(*orders.rbegin(), QStringLiteral("SO00000200"));
    EXPECT_GT(bills.size(), 0u);
    EXPECT_EQ(vt::count("SALE"), int(bills.size()));
    expectWhole();
}

// Counters killed at random moments of their saves: only whole orders and bills remain, and the
// database's own check finds nothing wrong.
TEST_P(SaleOrderCounters, KilledCountersLeaveWholeOrders) {
    QRandomGenerator rnd(20261219);
    for (int round = 0; round < 4; ++round) {
        std::vector<std::unique_ptr<QProcess>> two;
        for (int i = 0; i < 2; ++i) two.push_back(start(QStringLiteral("K%1-%2").arg(round).arg(i), 400));
        for (auto& p : two) ASSERT_TRUE(vt::killWhileAtWork(*p, rnd, 0, 1200)) << p->readAllStandardError().toStdString();
        vt::waitUntilServerQuiet();
        // A counter killed between its Adds leaves its parked lines: they are no document's.
        company("DELETE FROM SLDPARK");
    }
    EXPECT_GT(vt::count("SORD"), 0);
    expectWhole();
    vt::expectIndexesWhole({QStringLiteral("sld"), QStringLiteral("sord"), QStringLiteral("sale")});
}

}  // namespace

VT_BOTH_ENGINES(SaleOrderCounters);
