// Four packing-slip counters, each a process of its own, packing the lines of one account's
// invoices at once; then counters killed at random moments of their saves; then a slip saved
// while another counter deletes the bill it packs. Every slip number is drawn once, a slip's rows
// are one counter's, no invoice line is packed beyond its quantity (nor packed when it is gone)
// and nothing is left parked.
#include <gtest/gtest.h>

#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlRecord>
#include <QThread>
#include <set>

#include "core/globals.h"
#include "platform/db.h"
#include "posting/documentsave.h"
#include "sales/packingslip.h"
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
        EXPECT_EQ(text("SELECT COUNT(*) FROM PSLIP p WHERE NOT EXISTS (SELECT 1 FROM SLD l WHERE l.ID = p.IID AND l.Rec_Type = 'S')"),
                  "0");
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

// A slip saved here while a counter of its own deletes the bill it packs, round after round, the
// delete a little before the slip or a little after: each round ends with the bill deleted and
// the slip refused (its lines gone), or the slip saved and the delete refused, naming the slip.
TEST_P(SlipCounters, ASlipAndTheDeleteOfItsBillComeOneAfterTheOther) {
    constexpr int kRounds = 12;
    auto deleter = std::make_unique<QProcess>();
    deleter->setProcessEnvironment(counterEnvironment(QStringLiteral("D1")));
    deleter->start(QStringLiteral(VT_SALES_COUNTER), {QStringLiteral("D1"), QStringLiteral("0"), QStringLiteral("S"), QStringLiteral("delete")});
    ASSERT_TRUE(deleter->waitForStarted(10000));
    const auto done = [&](const QString& billNo) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 20000) {
            while (deleter->canReadLine()) {
                const QList<QByteArray> parts = deleter->readLine().trimmed().split(' ');
                if (parts.size() == 3 && parts[0] == "DONE" && QString::fromLatin1(parts[1]) == billNo) return QString::fromLatin1(parts[2]);
            }
            deleter->waitForReadyRead(100);
        }
        return QStringLiteral("NO ANSWER");
    };
    const parking::Slot slot = sales::slipSlot(QStringLiteral("T1"), false);
    sales::SlipHeader h;
    h.slipDate = QStringLiteral("05/03/2026");
    h.acNo = QStringLiteral("C1");
    h.acName = QStringLiteral("Asha Stores");
    h.x = h.y = h.z = h.weight = h.boxes = QStringLiteral("1");
    h.airway = QStringLiteral("AWB");
    int deletedFirst = 0, packedFirst = 0;
    for (int round = 1; round <= kRounds; ++round) {
        const QString billNo = QStringLiteral("S%1").arg(round, 4, 10, QLatin1Char('0'));
        SCOPED_TRACE(billNo.toStdString());
        const std::vector<QSqlRecord> lines =
            platform::select(AccLib::gConn, QStringLiteral("SELECT ID FROM SLD WHERE BillNo = ? ORDER BY ID"), {billNo});
        ASSERT_EQ(lines.size(), 10u);
        for (std::size_t i = 0; i < 2; ++i) ASSERT_TRUE(sales::addSlipLine(AccLib::gConn, slot, h, lines[i].value(0).toLongLong()));
        // Odd rounds: the delete at once, the slip after it; even rounds the other way round.
        const bool deleteFirst = round % 2 == 1;
        deleter->write("GO " + billNo.toLatin1() + (deleteFirst ? " 0\n" : " 40000\n"));
        deleter->waitForBytesWritten(5000);
        if (deleteFirst) QThread::msleep(40);
        sales::SlipSave save{h, slot, {}, posting::newSaveToken()};
        const sales::SlipSaveOutcome slip = sales::saveSlip(AccLib::gConn, AccLib::gMasterConn, save);
        const QString deleted = done(billNo);
        if (deleted == QLatin1String("DELETED")) {
            ++deletedFirst;
            EXPECT_EQ(slip.refusal, sales::SlipRefusal::LineGone) << slip.text.toStdString();
            company("DELETE FROM PSLIPPARK");
        } else {
            ++packedFirst;
            EXPECT_EQ(deleted, QStringLiteral("PACKED"));
            EXPECT_EQ(slip.refusal, sales::SlipRefusal::None) << slip.text.toStdString();
            EXPECT_EQ(vt::count(QStringLiteral("SALE"), QStringLiteral("BillNo = ?"), {billNo}), 1);
            EXPECT_EQ(vt::count(QStringLiteral("SLD"), QStringLiteral("BillNo = ?"), {billNo}), 10);
        }
    }
    deleter->write("END\n");
    ASSERT_TRUE(deleter->waitForFinished(20000));
    EXPECT_EQ(deleter->exitCode(), 0) << deleter->readAllStandardError().toStdString();
    // Both orders came about.
    EXPECT_GT(deletedFirst, 0);
    EXPECT_GT(packedFirst, 0);
    expectWhole();
}

VT_BOTH_ENGINES(SlipCounters);

}  // namespace
