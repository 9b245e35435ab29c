// Four packing-slip counters, each a process of its own, packing the lines of one account's
// invoices at once; then counters killed at random moments of their saves. Every slip number is
// drawn once, a slip's rows are one counter's, no invoice line is packed beyond its quantity and
// nothing is left parked.
#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>
#include <QRandomGenerator>
#include <set>

#include "core/globals.h"
#include "platform/db.h"
#include "support/fixture.h"
#include "support/killing.h"

namespace {

class SlipCounters : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('C1', 'Asha Stores')");
        for (int b = 1; b <= 30; ++b) {
            const QString bill = QStringLiteral("S%1").arg(b, 4, 10, QLatin1Char('0'));
            company("INSERT INTO SALE (Sr, BillNo, VDate, AcNo) VALUES ('S', ?, ?, 'C1')", {bill, QDate(2026, 3, 1)});
            for (int l = 1; l <= 10; ++l)
                company("INSERT INTO SLD (Sr, BillNo, VDate, AcNo, ICode, IName, BhNo, Qnty, Rate, Total, Rec_Type) "
                        "VALUES ('S', ?, ?, 'C1', 'I1', 'Soap', 'B1', ?, 10, 10, 'S')",
                        {bill, QDate(2026, 3, 1), double(l % 2 + 1)});
        }
    }
    std::unique_ptr<QProcess> start(const QString& counter, int slips) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(counterEnvironment());
        p->start(QStringLiteral(VT_SLIP_COUNTER), {counter, QString::number(slips)});
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }
    static QString text(const char* sql) { return vt::one(QString::fromLatin1(sql)); }
    // Whole slips: each number drawn once and backed, each slip one counter's rows with its totals,
    // no line packed beyond its quantity, nothing parked.
    void expectWhole() {
        EXPECT_EQ(text("SELECT COUNT(*) FROM (SELECT BILLNO FROM DOCNUMBERS WHERE KIND = 'PSLIP' GROUP BY BILLNO "
                       "HAVING COUNT(*) > 1) x"),
                  "0");
        EXPECT_EQ(text("SELECT COUNT(DISTINCT SLIPNO) FROM PSLIP"), text("SELECT COUNT(*) FROM DOCNUMBERS WHERE KIND = 'PSLIP'"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM (SELECT SLIPNO FROM PSLIP GROUP BY SLIPNO HAVING COUNT(DISTINCT AIRWAY) > 1 "
                       "OR MIN(TITEM) <> COUNT(*) OR MAX(TITEM) <> COUNT(*) OR MIN(TQTY) <> MAX(TQTY)) x"),
                  "0");
        EXPECT_EQ(text("SELECT COUNT(*) FROM SLD l WHERE l.Qnty < (SELECT SUM(p.QNTY) FROM PSLIP p WHERE p.IID = l.ID)"), "0");
        EXPECT_EQ(vt::count(QStringLiteral("PSLIPPARK")), 0);
    }
};

TEST_P(SlipCounters, FourCountersNeverShareASlipOrPackALineTwice) {
    constexpr int kCounters = 4, kSlips = 50;
    std::vector<std::unique_ptr<QProcess>> counters;
    for (int i = 0; i < kCounters; ++i) counters.push_back(start(QStringLiteral("C%1").arg(i), kSlips));
    std::set<int> numbers;
    int packedFirst = 0;
    for (auto& p : counters) {
        ASSERT_TRUE(p->waitForFinished(600000));
        const QString out = QString::fromLatin1(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << out.toStdString() << p->readAllStandardError().toStdString();
        for (const QString& line : out.split(QLatin1Char('\n'))) {
            const QStringList f = line.split(QLatin1Char(' '));
            if (f.size() == 3 && f[0] == QLatin1String("SLIP")) {
                EXPECT_TRUE(numbers.insert(f[2].toInt()).second) << f[2].toStdString();
            }
            if (f[0] == QLatin1String("PACKED")) ++packedFirst;
        }
    }
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), int(numbers.size()));
    EXPECT_EQ(vt::count(QStringLiteral("DOCNUMBERS")), int(numbers.size()));
    expectWhole();
    // The counters met on the same lines: some saves found a line packed first and were refused.
    EXPECT_GT(packedFirst, 0);
}

// Counters killed at random moments: only whole slips remain, and the database's own check finds
// nothing wrong.
TEST_P(SlipCounters, KilledCountersLeaveWholeSlips) {
    QRandomGenerator rnd(20261219);
    for (int round = 0; round < 4; ++round) {
        // Lines enough that no counter runs out of work before it is killed: the invoice lines
        // doubled (twice before the first round).
        for (int twice = round == 0 ? 2 : 1; twice > 0; --twice)
            company("INSERT INTO SLD (Sr, BillNo, VDate, AcNo, ICode, IName, BhNo, Qnty, Rate, Total, Rec_Type) "
                    "SELECT Sr, BillNo, VDate, AcNo, ICode, IName, BhNo, Qnty, Rate, Total, Rec_Type FROM SLD");
        std::vector<std::unique_ptr<QProcess>> two;
        for (int i = 0; i < 2; ++i) two.push_back(start(QStringLiteral("K%1-%2").arg(round).arg(i), 400));
        for (auto& p : two) ASSERT_TRUE(vt::killWhileAtWork(*p, rnd, 0, 800)) << p->readAllStandardError().toStdString();
        vt::waitUntilServerQuiet();
        // A counter killed between its adds leaves its parked lines: they are no slip's.
        company("DELETE FROM PSLIPPARK");
    }
    EXPECT_GT(vt::count(QStringLiteral("PSLIP")), 0);
    expectWhole();
    vt::expectIndexesWhole({QStringLiteral("pslip"), QStringLiteral("docnumbers")});
}

VT_BOTH_ENGINES(SlipCounters);

}  // namespace
