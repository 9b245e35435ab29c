// Several counters on one company, each a process of its own saving bills on one series with
// two parked slots in use; and a counter killed at random points of its saves. Afterwards the
// company holds whole bills only.
#include <gtest/gtest.h>

#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSqlRecord>
#include <QThread>
#include <csignal>

#include "core/globals.h"
#include "platform/db.h"
#include "support/fixture.h"

namespace {

class SaveCounters : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (ALLOWMODIFY, Negative) VALUES ('0', '0')");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE')");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('SALE', 'Sales A/c')");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CASH', 'Cash')");
        for (int i = 1; i <= 5; ++i) {
            const QString code = QStringLiteral("I%1").arg(i);
            company("INSERT INTO PRODUCT (Icode, IName, CurQty) VALUES (?, ?, 1000)", {code, code});
            company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo) VALUES (?, 'B1', ?, 1000, 1000, ?)",
                    {code, code, QStringLiteral("L%1").arg(i)});
        }
    }

    QProcessEnvironment childEnvironment() {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        const platform::ConnectionSettings co = AccLib::gConn.settings(), ma = AccLib::gMasterConn.settings();
        if (server()) {
            e.insert("VT_ENGINE", "pg");
            e.insert("VT_PGHOST", co.host);
            e.insert("VT_PGPORT", QString::number(co.port));
            e.insert("VT_PGUSER", co.user);
            e.insert("VT_PGPASSWORD", co.password);
            e.insert("VT_PGCOMPANY", co.database);
            e.insert("VT_PGMASTER", ma.database);
        } else {
            e.insert("VT_ENGINE", "sqlite");
            e.insert("VT_COMPANY", co.file);
            e.insert("VT_MASTER", ma.file);
        }
        // Each counter prints into a staging file of its own.
        return e;
    }

    std::unique_ptr<QProcess> start(const QString& counter, int bills) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment e = childEnvironment();
        const QString staging = folder() + QStringLiteral("/staging-") + counter + QStringLiteral(".db");
        QFile::copy(AccLib::gTempConn.settings().file, staging);
        e.insert("VT_STAGING", staging);
        p->setProcessEnvironment(e);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QStringLiteral(VT_SALES_COUNTER), {counter, QString::number(bills), QStringLiteral("S")});
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }

    // Bills saved by the helpers: tag -> bill number.
    static void collect(QProcess& p, QHash<QString, QString>& saved) {
        for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.trimmed().split(' ');
            if (parts.size() == 3 && parts[0] == "SAVED") saved.insert(QString::fromLatin1(parts[1]), QString::fromLatin1(parts[2]));
        }
    }

    QString first(const QString& sql) { return vt::one(sql); }

    // What whole bills mean: every header with its two lines and a balanced posting, no line
    // without its header, every batch's stock its opening less its sold lines.
    void expectWholeBills() {
        EXPECT_EQ(first("SELECT COUNT(*) FROM SALE h WHERE (SELECT COUNT(*) FROM SLD s WHERE s.BillNo = h.BillNo AND "
                        "s.Sr = h.Sr) <> 2"),
                  "0");
        EXPECT_EQ(first("SELECT COUNT(*) FROM SLD s WHERE NOT EXISTS (SELECT 1 FROM SALE h WHERE h.BillNo = s.BillNo AND "
                        "h.Sr = s.Sr)"),
                  "0");
        EXPECT_EQ(first("SELECT COUNT(*) FROM SALE h WHERE NOT EXISTS (SELECT 1 FROM LEDTBL l WHERE l.BILLNO = h.BillNo)"), "0");
        EXPECT_EQ(first("SELECT COUNT(*) FROM (SELECT BILLNO FROM LEDTBL GROUP BY BILLNO "
                        "HAVING ABS(SUM(COALESCE(DRAMT,0)) - SUM(COALESCE(CRAMT,0))) > 0.001) x"),
                  "0");
        EXPECT_EQ(first("SELECT COUNT(*) FROM BATCH b WHERE ABS(COALESCE(b.CurQty,0) - (COALESCE(b.OpQty,0) - "
                        "COALESCE((SELECT SUM(COALESCE(s.Qnty,0) + COALESCE(s.Free,0)) FROM SLD s WHERE s.ICode = b.ICode "
                        "AND s.BhNo = b.Bhno AND s.Rec_Type = 'S'), 0))) > 0.0001"),
                  "0");
        EXPECT_EQ(first("SELECT COUNT(*) FROM PRODUCT p WHERE ABS(COALESCE(p.CurQty,0) - COALESCE((SELECT SUM(b.CurQty) "
                        "FROM BATCH b WHERE b.ICode = p.Icode), 0)) > 0.0001"),
                  "0");
    }
};

TEST_P(SaveCounters, FourCountersOnOneSeries) {
    constexpr int kCounters = 4, kBills = 50;
    std::vector<std::unique_ptr<QProcess>> counters;
    for (int i = 1; i <= kCounters; ++i) counters.push_back(start(QStringLiteral("K%1").arg(i), kBills));
    QHash<QString, QString> saved;
    for (auto& p : counters) {
        ASSERT_TRUE(p->waitForFinished(240000)) << "a counter did not finish";
        collect(*p, saved);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(saved.size(), kCounters * kBills);
    EXPECT_EQ(vt::count("SALE"), kCounters * kBills);
    EXPECT_EQ(first("SELECT COUNT(DISTINCT BillNo) FROM SALE"), QString::number(kCounters * kBills));
    // The numbers run without a gap.
    EXPECT_EQ(first("SELECT MAX(BillNo) FROM SALE"), QStringLiteral("S000000200"));
    // Every line is in the bill its counter saved it as.
    int wrong = 0;
    for (const QSqlRecord& r : platform::select(AccLib::gConn, QStringLiteral("SELECT REMARK, BillNo FROM SLD")))
        if (saved.value(r.value(0).toString()) != r.value(1).toString()) ++wrong;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    EXPECT_EQ(first("SELECT COUNT(*) FROM (SELECT VNO FROM LEDTBL WHERE VNO IS NOT NULL AND VNO <> '' "
                    "GROUP BY VNO, BILLNO HAVING COUNT(DISTINCT BILLNO) > 1) x"),
              "0");
    expectWholeBills();
}

TEST_P(SaveCounters, KilledCounterLeavesWholeBills) {
    QRandomGenerator rnd(20261217);
    constexpr int kRounds = 6;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        auto p = start(QStringLiteral("X%1").arg(round), 400);
        QThread::msleep(rnd.bounded(150, 900));
        ::kill(pid_t(p->processId()), SIGKILL);
        ASSERT_TRUE(p->waitForFinished(20000));
    }
    EXPECT_GT(vt::count("SALE"), 0) << "no round saved a bill before it was killed";
    expectWholeBills();
    if (server()) {
        // The index checker is the cluster superuser's: the test role owns the data only.
        platform::ConnectionSettings s = AccLib::gConn.settings();
        s.user = qEnvironmentVariable("VANTREL_TEST_PGSUPERUSER", "postgres");
        platform::Connection super;
        super.setSettings(s);
        super.open();
        platform::execute(super, QStringLiteral("CREATE EXTENSION IF NOT EXISTS amcheck"));
        const auto checked = platform::select(
            super,
            QStringLiteral("SELECT bt_index_check(i.indexrelid) FROM pg_index i JOIN pg_class t ON t.oid = i.indrelid "
                           "JOIN pg_am a ON a.oid = (SELECT relam FROM pg_class WHERE oid = i.indexrelid) "
                           "WHERE a.amname = 'btree' AND lower(t.relname) IN ('sale', 'sld', 'ledtbl', 'batch', 'product')"));
        EXPECT_FALSE(checked.empty());
    } else {
        EXPECT_EQ(platform::scalar(AccLib::gConn, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
}

VT_BOTH_ENGINES(SaveCounters);

}  // namespace
