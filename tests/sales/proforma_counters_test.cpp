// Proformas entered at several counters at once, each a process of its own, while a sale counter
// takes from the same batches; and a proforma counter killed at random points. Afterwards: no
// number or line serial twice, every proforma whole, every batch's stock its opening less its
// stored lines (parked lines never counted), no parked line left.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>

#include "core/globals.h"
#include "platform/db.h"
#include "posting/stock.h"
#include "support/fixture.h"
#include "support/killing.h"

namespace {

// The only state the tests share with the counters they launch is the database: each counter is a
// child process, and the checks read the tables it leaves behind.
class ProformaCounters : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal failure or skip in the base set-up only returns from that function, so it is
        // tested here before any SQL runs.
        if (HasFatalFailure() || IsSkipped()) return;
        // Emptied first so that one settings row remains; the later UPDATE of Negative has no
        // WHERE clause.
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (ALLOWMODIFY, Negative) VALUES ('0', '0')");
        for (auto [no, name] : {std::pair{"CSALE", "COUNTER SALE"}, std::pair{"SALE", "Sales A/c"}, std::pair{"CASH", "Cash"}})
            company("INSERT INTO HEAD (AcNo, AcName) VALUES (?, ?)", {QString::fromLatin1(no), QString::fromLatin1(name)});
        // Opening, batch and product quantities all start at 1000 with one batch per item, so the
        // sums checked at the end hold before the first sale.
        for (int i = 1; i <= 5; ++i) {
            const QString code = QStringLiteral("I%1").arg(i);
            company("INSERT INTO PRODUCT (Icode, IName, CurQty) VALUES (?, ?, 1000)", {code, code});
            company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo) VALUES (?, 'B1', ?, 1000, 1000, ?)",
                    {code, code, QStringLiteral("L%1").arg(i)});
        }
        // The company's figures start in step with its lines, so that what the saves keep is seen.
        modTime::RecalcAllBatchStock(AccLib::gConn);
    }

    // The first argument also selects the environment, so args must not be empty. The caller owns
    // the process, and destroying a QProcess that still runs kills it.
    std::unique_ptr<QProcess> start(const QString& program, const QStringList& args) {
        QProcessEnvironment e = counterEnvironment(args.front());
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(e);
        // Error text stays out of standard output, where the test counts lines by their prefix.
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(program, args);
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }

    QString first(const QString& sql) { return vt::one(sql); }

    // The recompute comes first because its result shows any drift; if it did change rows, the
    // stock sums below would be reading the recomputed figures.
    void expectWholeProformas() {
        // Each save moved the stock by its own lines: a recompute from every line changes no row.
        EXPECT_EQ(modTime::RecalcAllBatchStock(AccLib::gConn), 0);
        // Three rows numbered 1, 1 and 2 give 3 - 2 = 1. A NULL number also shows, since
        // COUNT(DISTINCT) leaves it out.
        EXPECT_EQ(first("SELECT COUNT(*) - COUNT(DISTINCT BillNo) FROM PERFORMA"), "0");
        EXPECT_EQ(first("SELECT COUNT(*) FROM (SELECT BillNo, SRNO FROM SLD WHERE Rec_Type = 'M' GROUP BY BillNo, SRNO "
                        "HAVING COUNT(*) > 1) x"),
                  "0");
        // This finds lines without a header; the next query finds headers without a line. Together
        // they catch a save stored by half.
        EXPECT_EQ(first("SELECT COUNT(*) FROM SLD s WHERE s.Rec_Type = 'M' AND NOT EXISTS (SELECT 1 FROM PERFORMA h "
                        "WHERE h.BillNo = s.BillNo AND h.Sr = 'S')"),
                  "0");
        EXPECT_EQ(first("SELECT COUNT(*) FROM PERFORMA h WHERE NOT EXISTS (SELECT 1 FROM SLD s WHERE s.BillNo = h.BillNo "
                        "AND s.Rec_Type = 'M')"),
                  "0");
        // Sale and proforma lines both draw on the batch, free quantity included: from 1000, a
        // sale of 3 with 1 free and a proforma of 2 must leave 994. The outer COALESCE covers a
        // batch with no lines, whose SUM is NULL.
        EXPECT_EQ(first("SELECT COUNT(*) FROM BATCH b WHERE ABS(COALESCE(b.CurQty,0) - (COALESCE(b.OpQty,0) - "
                        "COALESCE((SELECT SUM(COALESCE(s.Qnty,0) + COALESCE(s.Free,0)) FROM SLD s WHERE s.ICode = b.ICode "
                        "AND s.BhNo = b.Bhno AND s.Rec_Type IN ('S', 'M')), 0))) > 0.0001"),
                  "0");
        EXPECT_EQ(first("SELECT COUNT(*) FROM PRODUCT p WHERE ABS(COALESCE(p.CurQty,0) - COALESCE((SELECT SUM(b.CurQty) "
                        "FROM BATCH b WHERE b.ICode = p.Icode), 0)) > 0.0001"),
                  "0");
    }
};

}  // namespace

TEST_P(ProformaCounters, FourCountersAndASaleCounterOnTheSameBatches) {
    constexpr int kCounters = 4, kProformas = 50;
    // PERFORMA is not emptied between the settings, so the counts must run on through both passes.
    int saved = 0, deleted = 0;  // over both settings
    for (int negative : {0, 1}) {
        SCOPED_TRACE(negative);
        master("UPDATE PMETER SET Negative = ?", {QString::number(negative)});
        std::vector<std::unique_ptr<QProcess>> procs;
        for (int i = 1; i <= kCounters; ++i)
            procs.push_back(start(QStringLiteral(VT_PROFORMA_COUNTER),
                                  {QStringLiteral("P%1N%2").arg(i).arg(negative), QString::number(kProformas),
                                   QString::number(negative)}));
        procs.push_back(start(QStringLiteral(VT_SALES_COUNTER), {QStringLiteral("SALE%1").arg(negative), QStringLiteral("30"),
                                                                 QStringLiteral("S")}));
        for (auto& p : procs) {
            // All counters are already running, so waiting on them in turn does not serialise
            // their work.
            ASSERT_TRUE(p->waitForFinished(240000)) << "a counter did not finish";
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
            for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
                if (line.startsWith("SAVED M")) ++saved;
                if (line.startsWith("DELETED")) ++deleted;
            }
        }
        // Without this, a run that saved nothing would pass the next check as 0 = 0 - 0.
        EXPECT_GT(saved, 0);
        EXPECT_EQ(vt::count("PERFORMA"), saved - deleted);
        EXPECT_EQ(first("SELECT COUNT(*) FROM SLDPARK WHERE SLOT IN ('MN', 'MB')"), "0");
        expectWholeProformas();
    }
}

TEST_P(ProformaCounters, AKilledCounterLeavesWholeProformas) {
    // The fixed seed repeats the same random sequence, though what the counter is doing when
    // killed still varies with timing.
    QRandomGenerator rnd(20261217);
    constexpr int kRounds = 5;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        auto p = start(QStringLiteral(VT_PROFORMA_COUNTER), {QStringLiteral("X%1").arg(round), QStringLiteral("0")});
        ASSERT_TRUE(vt::killWhileAtWork(*p, rnd, 0, 700)) << p->readAllStandardError().toStdString();
        vt::waitUntilServerQuiet();
    }
    EXPECT_GT(vt::count("PERFORMA"), 0) << "no round saved a proforma before it was killed";
    expectWholeProformas();
    vt::expectIndexesWhole({QStringLiteral("performa"), QStringLiteral("sld"), QStringLiteral("sldpark"), QStringLiteral("batch"), QStringLiteral("product")});
}

VT_BOTH_ENGINES(ProformaCounters);
