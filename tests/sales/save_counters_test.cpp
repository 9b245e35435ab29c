// Several counters on one company, each a process of its own saving bills on one series with
// two parked slots in use; a counter killed at random points of its saves; four counters while
// the server ends their sessions and restarts; an edit racing a delete of the same bill at two
// counters; and sale, purchase and voucher counters at once on the same items. Afterwards the
// company holds whole documents only, and no save waited in a circle.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "core/globals.h"
#include "platform/db.h"
#include "posting/stock.h"
#include "support/fixture.h"
#include "support/killing.h"
#include "support/ownserver.h"

namespace {

QString first(const QString& sql) { return vt::one(sql); }

// What whole bills mean: every header with its two lines and a balanced posting, no line
// without its header, every batch's stock its opening less its sold lines.
void expectWholeBills() {
    // Each save moved the stock by its own lines: a recompute from every line changes no row.
    EXPECT_EQ(modTime::RecalcAllBatchStock(AccLib::gConn), 0);
    // And every account's balance by its own ledger rows: a recompute from all of them changes none.
    EXPECT_EQ(modTime::RecalcAllAccountBalances(AccLib::gConn), 0);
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

// The company of the several-counter tests: five items of one batch each, 1000 in stock.
void fillCounterCompany(platform::Connection& company, platform::Connection& master) {
    platform::execute(master, QStringLiteral("DELETE FROM PMETER"));
    platform::execute(master, QStringLiteral("INSERT INTO PMETER (ALLOWMODIFY, Negative) VALUES ('0', '0')"));
    for (const char* sql : {"INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE')",
                            "INSERT INTO HEAD (AcNo, AcName) VALUES ('SALE', 'Sales A/c')",
                            "INSERT INTO HEAD (AcNo, AcName) VALUES ('CASH', 'Cash')"})
        platform::execute(company, QString::fromLatin1(sql));
    for (int i = 1; i <= 5; ++i) {
        const QString code = QStringLiteral("I%1").arg(i);
        platform::execute(company, QStringLiteral("INSERT INTO PRODUCT (Icode, IName, CurQty) VALUES (?, ?, 1000)"), {code, code});
        platform::execute(company,
                          QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo) VALUES (?, 'B1', ?, 1000, 1000, ?)"),
                          {code, code, QStringLiteral("L%1").arg(i)});
    }
    // The company's figures start in step with its lines, so that what the saves keep is seen.
    modTime::RecalcAllBatchStock(company);
}

// Bills saved by the helpers: tag -> bill number; a tag saved twice is counted in `twice`.
void collectSaved(const QByteArray& output, QHash<QString, QString>& saved, int* retries = nullptr, int* twice = nullptr) {
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.value(0) == "RETRY" && retries) ++*retries;
        if (parts.size() != 3 || parts[0] != "SAVED") continue;
        if (twice && saved.contains(QString::fromLatin1(parts[1]))) ++*twice;
        saved.insert(QString::fromLatin1(parts[1]), QString::fromLatin1(parts[2]));
    }
}

class SaveCounters : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        fillCounterCompany(AccLib::gConn, AccLib::gMasterConn);
    }

    std::unique_ptr<QProcess> start(const QString& counter, int bills, const QString& mode = QString()) {
        QStringList args{counter, QString::number(bills), QStringLiteral("S")};
        if (!mode.isEmpty()) args << mode;
        return run(QStringLiteral(VT_SALES_COUNTER), args, counter);
    }

    // A helper program on this company; `counter` names its staging file.
    std::unique_ptr<QProcess> run(const QString& program, const QStringList& args, const QString& counter) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(counterEnvironment(counter));
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(program, args);
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }

    // The server's count of deadlocks it broke in the company database.
    qlonglong deadlocks() {
        if (!server()) return 0;
        platform::execute(AccLib::gConn, QStringLiteral("SELECT pg_stat_clear_snapshot()"));
        return platform::scalar(AccLib::gConn,
                                QStringLiteral("SELECT deadlocks FROM pg_stat_database WHERE datname = current_database()"))
            .toLongLong();
    }

    static void collect(QProcess& p, QHash<QString, QString>& saved) { collectSaved(p.readAllStandardOutput(), saved); }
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
        ASSERT_TRUE(vt::killWhileAtWork(*p, rnd, 0, 700)) << p->readAllStandardError().toStdString();
        vt::waitUntilServerQuiet();
    }
    EXPECT_GT(vt::count("SALE"), 0) << "no round saved a bill before it was killed";
    expectWholeBills();
    vt::expectIndexesWhole({QStringLiteral("sale"), QStringLiteral("sld"), QStringLiteral("ledtbl"), QStringLiteral("batch"), QStringLiteral("product")});
}

// The touch counter's member: four processes entering their bills by presses into their slots
// "T1" and "T2", each holding a line in "T5" through all its saves.
TEST_P(SaveCounters, FourTouchCountersOnOneSeries) {
    constexpr int kCounters = 4, kBills = 50;
    platform::execute(AccLib::gConn, QStringLiteral("UPDATE PRODUCT SET SRate = 10"));
    std::vector<std::unique_ptr<QProcess>> counters;
    for (int i = 1; i <= kCounters; ++i) counters.push_back(start(QStringLiteral("T%1").arg(i), kBills, QStringLiteral("touch")));
    QHash<QString, QString> saved;
    for (auto& p : counters) {
        ASSERT_TRUE(p->waitForFinished(240000)) << "a counter did not finish";
        collect(*p, saved);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(saved.size(), kCounters * kBills);
    EXPECT_EQ(first("SELECT COUNT(DISTINCT BillNo) FROM SALE"), QString::number(kCounters * kBills));
    EXPECT_EQ(first("SELECT MAX(BillNo) FROM SALE"), QStringLiteral("S000000200"));
    int wrong = 0;
    for (const QSqlRecord& r : platform::select(AccLib::gConn, QStringLiteral("SELECT REMARK, BillNo FROM SLD")))
        if (saved.value(r.value(0).toString()) != r.value(1).toString()) ++wrong;
    EXPECT_EQ(wrong, 0);
    // Only the held lines wait, each in its counter's slot.
    EXPECT_EQ(first("SELECT COUNT(*) FROM SLDPARK"), QString::number(kCounters));
    EXPECT_EQ(first("SELECT COUNT(*) FROM SLDPARK WHERE SLOT = 'T5' AND REMARK = COUNTERID || '-held' AND Qnty = 1"),
              QString::number(kCounters));
    expectWholeBills();
}

TEST_P(SaveCounters, KilledTouchCounterLeavesWholeBillsAndHeldSlots) {
    platform::execute(AccLib::gConn, QStringLiteral("UPDATE PRODUCT SET SRate = 10"));
    QRandomGenerator rnd(20261219);
    constexpr int kRounds = 6;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        auto p = start(QStringLiteral("Y%1").arg(round), 400, QStringLiteral("touch"));
        ASSERT_TRUE(vt::killWhileAtWork(*p, rnd, 0, 700)) << p->readAllStandardError().toStdString();
        vt::waitUntilServerQuiet();
    }
    EXPECT_GT(vt::count("SALE"), 0) << "no round saved a bill before it was killed";
    expectWholeBills();
    // A held slot holds its one line, whole, or nothing when the kill came before it.
    EXPECT_EQ(first("SELECT COUNT(*) FROM SLDPARK WHERE SLOT = 'T5' AND NOT (Qnty = 1 AND ICode = 'I1')"), "0");
    EXPECT_EQ(first("SELECT COUNT(*) FROM (SELECT COUNTERID FROM SLDPARK WHERE SLOT = 'T5' GROUP BY COUNTERID "
                    "HAVING COUNT(*) > 1) x"),
              "0");
    vt::expectIndexesWhole({QStringLiteral("sale"), QStringLiteral("sld"), QStringLiteral("ledtbl"), QStringLiteral("batch"),
                            QStringLiteral("product"), QStringLiteral("sldpark")});
}

// Four counters saving while the server ends their sessions inside their transactions, one at a
// time (first those waiting for a lock), and restarts now and then (every session at once): each
// bill is saved once, in its own bill, whole, with no line standing without its header, and no
// parked line is left. (The server of the test's own: its restarts drop no other test's
// connections.)
TEST(SaveCountersUnderServerFaults, SessionsEndedAndRestartsLeaveWholeBills) {
    VT_REQUIRE_PG();
    vt::ensureApp();
    constexpr int kCounters = 4, kBills = 50, kEnded = 150;
    vt::OwnServer server;
    ASSERT_NE(server.port, 0) << "the test's own server did not start";
    QTemporaryDir dir;
    const platform::ConnectionSettings staging = server.buildCompany(dir.path());
    AccLib::gTempConn.close();
    fillCounterCompany(AccLib::gConn, AccLib::gMasterConn);

    std::vector<std::unique_ptr<QProcess>> counters;
    for (int i = 1; i <= kCounters; ++i) {
        const QString counter = QStringLiteral("K%1").arg(i);
        const QString ownStaging = QDir(dir.path()).filePath(QStringLiteral("staging-%1.db").arg(counter));
        QFile::copy(staging.file, ownStaging);
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] :
             {std::pair{"VT_ENGINE", QStringLiteral("pg")}, std::pair{"VT_PGHOST", QStringLiteral("127.0.0.1")},
              std::pair{"VT_PGPORT", QString::number(server.port)}, std::pair{"VT_PGUSER", AccLib::gConn.settings().user},
              std::pair{"VT_PGCOMPANY", QStringLiteral("vt_company")}, std::pair{"VT_PGMASTER", QStringLiteral("vt_master")},
              std::pair{"VT_STAGING", ownStaging}, std::pair{"VT_FAULTS", QStringLiteral("1")}})
            e.insert(QString::fromLatin1(name), value);
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(e);
        p->start(QStringLiteral(VT_SALES_COUNTER), {counter, QString::number(kBills), QStringLiteral("S")});
        ASSERT_TRUE(p->waitForStarted(10000));
        counters.push_back(std::move(p));
    }

    // The sessions of the counters inside a transaction are ended one by one, those waiting for a
    // lock first; after every fortieth the server restarts.
    platform::ConnectionSettings super = server.settings(QStringLiteral("vt_company"));
    super.user = qEnvironmentVariable("VANTREL_TEST_PGSUPERUSER", "postgres");
    platform::Connection ender;
    ender.setSettings(super);
    int ended = 0, restarts = 0;
    QElapsedTimer running;
    running.start();
    auto anyRunning = [&] {
        for (auto& p : counters)
            if (p->state() != QProcess::NotRunning) return true;
        return false;
    };
    std::vector<QByteArray> output(counters.size());
    auto read = [&] {
        for (size_t i = 0; i < counters.size(); ++i) {
            counters[i]->waitForReadyRead(0);
            output[i] += counters[i]->readAllStandardOutput();
        }
    };
    while (anyRunning() && running.elapsed() < 240000) {
        read();
        if (ended < kEnded) {
            try {
                ender.ensureOpen();
                const QVariant pid = platform::scalar(
                    ender, QStringLiteral("SELECT pid FROM pg_stat_activity WHERE usename = ? AND pid <> pg_backend_pid() "
                                          "AND xact_start IS NOT NULL AND state <> 'idle' "
                                          "ORDER BY wait_event_type = 'Lock' DESC, random() LIMIT 1"),
                    {AccLib::gConn.settings().user});
                if (pid.isValid() && platform::scalar(ender, QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}).toBool())
                    ++ended;
            } catch (const platform::DbError&) {
                ender.close();
            }
            if (ended > 0 && ended % 40 == 0 && restarts < ended / 40) {
                ASSERT_TRUE(server.restart());
                ++restarts;
            }
        }
        QThread::msleep(15);
    }
    ender.close();
    QHash<QString, QString> saved;
    int retries = 0, twice = 0;
    for (auto& p : counters)
        ASSERT_TRUE(p->state() == QProcess::NotRunning || p->waitForFinished(10000)) << "a counter did not finish";
    read();
    for (size_t i = 0; i < counters.size(); ++i) {
        collectSaved(output[i], saved, &retries, &twice);
        EXPECT_EQ(counters[i]->exitCode(), 0) << counters[i]->readAllStandardError().toStdString();
    }
    std::printf("sessions ended: %d, restarts: %d, saves and lines tried again: %d\n", ended, restarts, retries);
    EXPECT_GE(ended, 40) << "the counters finished before the server could end enough of their sessions";

    // The test's own connections dropped with the restarts: opened afresh.
    AccLib::gConn.close();
    AccLib::gMasterConn.close();
    EXPECT_EQ(twice, 0);
    EXPECT_EQ(saved.size(), kCounters * kBills);
    EXPECT_EQ(vt::count("SALE"), kCounters * kBills);
    EXPECT_EQ(first("SELECT MAX(BillNo) FROM SALE"), QStringLiteral("S%1").arg(kCounters * kBills, 9, 10, QLatin1Char('0')));
    int wrong = 0;
    for (const QSqlRecord& r : platform::select(AccLib::gConn, QStringLiteral("SELECT REMARK, BillNo FROM SLD")))
        if (saved.value(r.value(0).toString()) != r.value(1).toString()) ++wrong;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    expectWholeBills();
    AccLib::gConn.close();
    AccLib::gMasterConn.close();
}

// An edit and a delete of one bill at two counters at the same moment, round after round: each
// round ends with the bill edited and then deleted, or deleted and the edit refused, never with
// lines whose header is gone.
TEST_P(SaveCounters, EditRacingADeleteLeavesNoOrphanLines) {
    constexpr int kRounds = 120;
    {
        auto maker = start(QStringLiteral("K0"), kRounds);
        ASSERT_TRUE(maker->waitForFinished(120000));
        ASSERT_EQ(maker->exitCode(), 0) << maker->readAllStandardError().toStdString();
    }
    ASSERT_EQ(vt::count("SALE"), kRounds);
    auto editor = start(QStringLiteral("E1"), 0, QStringLiteral("edit"));
    auto deleter = start(QStringLiteral("D1"), 0, QStringLiteral("delete"));
    QHash<QString, int> outcomes;
    auto done = [](QProcess& p, const QString& billNo, QHash<QString, int>& seen) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 20000) {
            while (p.canReadLine()) {
                const QList<QByteArray> parts = p.readLine().trimmed().split(' ');
                if (parts.value(0) == "RETRY") ++seen[QStringLiteral("RETRY")];
                if (parts.size() == 3 && parts[0] == "DONE" && QString::fromLatin1(parts[1]) == billNo) {
                    ++seen[QString::fromLatin1(parts[2])];
                    return true;
                }
            }
            p.waitForReadyRead(100);
        }
        return false;
    };
    // Each side starts its round after a random few milliseconds, so that either comes first.
    QRandomGenerator rnd(20261218);
    for (int i = 1; i <= kRounds; ++i) {
        const QString billNo = QStringLiteral("S%1").arg(i, 9, 10, QLatin1Char('0'));
        SCOPED_TRACE(billNo.toStdString());
        auto go = [&] { return "GO " + billNo.toLatin1() + ' ' + QByteArray::number(rnd.bounded(12000)) + "\n"; };
        editor->write(go());
        deleter->write(go());
        // Both sent now: a process's writes otherwise wait until the test waits on that process.
        editor->waitForBytesWritten(5000);
        deleter->waitForBytesWritten(5000);
        ASSERT_TRUE(done(*editor, billNo, outcomes)) << editor->readAllStandardError().toStdString();
        ASSERT_TRUE(done(*deleter, billNo, outcomes)) << deleter->readAllStandardError().toStdString();
    }
    for (auto& p : {editor.get(), deleter.get()}) {
        p->write("END\n");
        ASSERT_TRUE(p->waitForFinished(20000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(outcomes.value(QStringLiteral("DELETED")), kRounds);
    EXPECT_EQ(outcomes.value(QStringLiteral("SAVED")) + outcomes.value(QStringLiteral("GONE")), kRounds);
    EXPECT_EQ(outcomes.value(QStringLiteral("FAILED")), 0);
    EXPECT_EQ(outcomes.value(QStringLiteral("RETRY")), 0);
    std::printf("edits saved before the delete: %d, refused after it: %d\n", outcomes.value(QStringLiteral("SAVED")),
                outcomes.value(QStringLiteral("GONE")));
    // Every bill went, with every line, posting and stock figure it had.
    EXPECT_EQ(vt::count("SALE"), 0);
    EXPECT_EQ(vt::count("SLD"), 0);
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    EXPECT_EQ(vt::count("LEDTBL"), 0);
    EXPECT_EQ(first("SELECT COUNT(*) FROM BATCH WHERE ABS(COALESCE(CurQty,0) - OpQty) > 0.0001"), "0");
    EXPECT_EQ(first("SELECT COUNT(*) FROM PRODUCT WHERE ABS(COALESCE(CurQty,0) - 1000) > 0.0001"), "0");
    // The edits and deletes moved the stock by their own lines: a recompute from every line changes no row.
    EXPECT_EQ(modTime::RecalcAllBatchStock(AccLib::gConn), 0);
    // And every account's balance by its own ledger rows: a recompute from all of them changes none.
    EXPECT_EQ(modTime::RecalcAllAccountBalances(AccLib::gConn), 0);
}

// Sale counters, purchase counters and a voucher counter at once on the same items, batches and
// cash account: no save waits on another in a circle (no deadlock, no retry), every number is
// drawn once and none is skipped, every line is in its own document, the stock is the opening
// plus the lines, every voucher number's rows balance, and no parked line is left.
TEST_P(SaveCounters, MixedLoadOfSalesPurchasesAndVouchers) {
    constexpr int kSaleCounters = 4, kBills = 40, kPurchaseCounters = 2, kPurchases = 12, kVouchers = 45;
    company("INSERT INTO HEAD (AcNo, AcName) VALUES ('PUR', 'Purchase A/c')");
    company("INSERT INTO HEAD (AcNo, AcName, AcType) VALUES ('S001', 'Mehta Traders', 'S')");
    company("INSERT INTO HEAD (AcNo, AcName) VALUES ('RAM001', 'RAM TRADERS')");
    company("UPDATE PRODUCT SET Weighingscale = 0");
    for (int i = 1; i <= 5; ++i) {
        const QString code = QStringLiteral("I%1").arg(i);
        company("INSERT INTO BATCH (ICode, Bhno, IName, Mrp, OpQty, CurQty, LotNo) VALUES (?, ?, ?, 15, 1000, 1000, ?)",
                {code, code + QStringLiteral("15.00"), code, QStringLiteral("9000000%1").arg(i)});
    }
    modTime::RecalcAllBatchStock(AccLib::gConn);
    const qlonglong deadlocksBefore = deadlocks();

    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 1; i <= kSaleCounters; ++i) procs.push_back(start(QStringLiteral("K%1").arg(i), kBills, QStringLiteral("mixed")));
    for (int i = 1; i <= kPurchaseCounters; ++i)
        procs.push_back(run(QStringLiteral(VT_PURCHASE_COUNTER), {QStringLiteral("P%1").arg(i), QString::number(kPurchases),
                                                                  QStringLiteral("mixed")},
                            QStringLiteral("P%1").arg(i)));
    procs.push_back(run(QStringLiteral(VT_VOUCHER_COUNTER), {QStringLiteral("V1"), QString::number(kVouchers)},
                        QStringLiteral("V1")));
    QHash<QString, QString> saved;
    int retries = 0, edits = 0;
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(240000)) << "a counter did not finish";
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.trimmed().split(' ');
            if (parts.value(0) == "RETRY") {
                ++retries;
                ADD_FAILURE() << line.toStdString();
            }
            if (parts.size() == 3 && parts[0] == "SAVED") saved.insert(QString::fromLatin1(parts[1]), QString::fromLatin1(parts[2]));
            if (parts.size() == 3 && parts[0] == "EDITED") ++edits;
        }
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(retries, 0);
    EXPECT_EQ(deadlocks() - deadlocksBefore, 0);
    const int sales = kSaleCounters * kBills, purchases = kPurchaseCounters * kPurchases, vouchers = kVouchers - edits;
    EXPECT_EQ(saved.size(), sales + purchases + vouchers);

    // Every number once, none skipped.
    EXPECT_EQ(first("SELECT COUNT(DISTINCT BillNo) FROM SALE"), QString::number(sales));
    EXPECT_EQ(first("SELECT MAX(BillNo) FROM SALE"), QStringLiteral("S%1").arg(sales, 9, 10, QLatin1Char('0')));
    EXPECT_EQ(first("SELECT COUNT(DISTINCT Billno) FROM PUR"), QString::number(purchases));
    EXPECT_EQ(first("SELECT MAX(Billno) FROM PUR"), QStringLiteral("P%1").arg(purchases, 5, 10, QLatin1Char('0')));
    const int voucherNumbers = sales + purchases + vouchers;
    EXPECT_EQ(first("SELECT COUNT(DISTINCT VNo) FROM LEDTBL"), QString::number(voucherNumbers));
    EXPECT_EQ(first("SELECT MAX(VNo) FROM LEDTBL"), QStringLiteral("V%1").arg(voucherNumbers, 7, 10, QLatin1Char('0')));

    // Every line in the document its counter saved it in, under its header.
    int wrong = 0;
    for (const QSqlRecord& r :
         platform::select(AccLib::gConn, QStringLiteral("SELECT REMARK, BillNo FROM SLD WHERE Rec_Type = 'S'")))
        if (saved.value(r.value(0).toString()) != r.value(1).toString()) ++wrong;
    for (const QSqlRecord& r :
         platform::select(AccLib::gConn, QStringLiteral("SELECT FIT, Billno FROM SLD WHERE Rec_Type = 'P'")))
        if (saved.value(r.value(0).toString()) != r.value(1).toString()) ++wrong;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(vt::count("SLD", "Rec_Type = 'S'"), sales * 2);
    EXPECT_EQ(vt::count("SLD", "Rec_Type = 'P'"), purchases * 4);
    EXPECT_EQ(first("SELECT COUNT(*) FROM SLD s WHERE NOT EXISTS (SELECT 1 FROM SALE h WHERE h.BillNo = s.BillNo AND "
                    "h.Sr = s.Sr) AND NOT EXISTS (SELECT 1 FROM PUR h WHERE h.Billno = s.Billno AND h.Sr = s.Sr)"),
              "0");
    EXPECT_EQ(vt::count("SLDPARK"), 0);

    // The stock from the lines, the postings balanced per voucher number; each save moved the
    // stock by its own lines, so that a recompute from every line changes no row.
    EXPECT_EQ(modTime::RecalcAllBatchStock(AccLib::gConn), 0);
    // And every account's balance by its own ledger rows: a recompute from all of them changes none.
    EXPECT_EQ(modTime::RecalcAllAccountBalances(AccLib::gConn), 0);
    EXPECT_EQ(first("SELECT COUNT(*) FROM BATCH b WHERE ABS(COALESCE(b.CurQty,0) - COALESCE(b.OpQty,0) - "
                    "COALESCE((SELECT SUM(CASE WHEN s.Rec_Type = 'P' THEN 1 ELSE -1 END * (COALESCE(s.Qnty,0) + "
                    "COALESCE(s.Free,0))) FROM SLD s WHERE s.ICode = b.ICode AND s.BhNo = b.Bhno), 0)) > 0.0001"),
              "0");
    EXPECT_EQ(first("SELECT COUNT(*) FROM PRODUCT p WHERE ABS(COALESCE(p.CurQty,0) - COALESCE((SELECT SUM(b.CurQty) "
                    "FROM BATCH b WHERE b.ICode = p.Icode), 0)) > 0.0001"),
              "0");
    EXPECT_EQ(first("SELECT COUNT(*) FROM (SELECT VNo FROM LEDTBL GROUP BY VNo "
                    "HAVING ABS(SUM(COALESCE(DRAMT,0)) - SUM(COALESCE(CRAMT,0))) > 0.001) x"),
              "0");
    EXPECT_EQ(first("SELECT COUNT(*) FROM SALE h WHERE NOT EXISTS (SELECT 1 FROM LEDTBL l WHERE l.BILLNO = h.BillNo)"), "0");
    EXPECT_EQ(first("SELECT COUNT(*) FROM PUR h WHERE NOT EXISTS (SELECT 1 FROM LEDTBL l WHERE l.BILLNO = h.Billno)"), "0");
}

VT_BOTH_ENGINES(SaveCounters);

}  // namespace
