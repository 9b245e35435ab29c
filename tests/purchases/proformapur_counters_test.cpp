// Proforma purchases entered at several counters at once, each a process of its own, half their
// lines on batches their Adds make, while a sale counter sells from the same batches; and a
// proforma purchase counter killed at random points. Afterwards: no document or lot number twice,
// every line in a whole document, every batch's stock its opening plus its stored lines, no
// parked line left.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>

#include "core/globals.h"
#include "platform/db.h"
#include "posting/stock.h"
#include "support/fixture.h"
#include "support/killing.h"

namespace {

// Runs several counter programs as separate processes against one company database, then checks
// the stored tables with queries that count broken rows. SetUp gives five items one batch each
// with matching stock, start launches a counter, and expectWholeDocuments does the checking. The
// first test lets its counters finish and compares their printed results with the headers stored;
// the second kills one counter per round. The checks read live tables, so they must run only once
// no counter is still writing.
class ProformaPurchaseCounters : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal failure or skip in the base SetUp returns only from that function, so it has to
        // be tested here before the database is used.
        if (HasFatalFailure() || IsSkipped()) return;
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (ALLOWMODIFY, Negative) VALUES ('0', '0')");
        for (auto [no, name] : {std::pair{"CSALE", "COUNTER SALE"}, std::pair{"SALE", "Sales A/c"}, std::pair{"CASH", "Cash"}})
            company("INSERT INTO HEAD (AcNo, AcName) VALUES (?, ?)", {QString::fromLatin1(no), QString::fromLatin1(name)});
        for (int i = 1; i <= 5; ++i) {
            const QString code = QStringLiteral("I%1").arg(i);
            company("INSERT INTO PRODUCT (Icode, IName, CurQty) VALUES (?, ?, 1000)", {code, code});
            company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo, MRP) VALUES (?, 'B1', ?, 1000, 1000, ?, 20)",
                    {code, code, QStringLiteral("L%1").arg(i)});
        }
        // Settles the stock before any counter starts, so that the recompute in
        // expectWholeDocuments, which must change 0 rows, reports only drift the counters caused.
        modTime::RecalcAllBatchStock(AccLib::gConn);
    }

    // The first argument is the counter's name and also selects its environment, so args must not
    // be empty. The caller owns the process.
    std::unique_ptr<QProcess> start(const QString& program, const QStringList& args) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(counterEnvironment(args.front()));
        // Standard output is parsed for results while standard error goes into failure messages,
        // so the two must not mix.
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(program, args);
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }

    void expectWholeDocuments() {
        const auto one = [](const char* sql) { return vt::one(sql); };
        // Each save moved the stock by its own lines: a recompute from every line changes no row.
        EXPECT_EQ(modTime::RecalcAllBatchStock(AccLib::gConn), 0);
        EXPECT_EQ(one("SELECT COUNT(*) - COUNT(DISTINCT BillNo) FROM PERFORMA WHERE Sr = 'P'"), "0");
        // Several batches of one item may share a lot number; two items may not.
        EXPECT_EQ(one("SELECT COUNT(*) FROM (SELECT LotNo FROM BATCH GROUP BY LotNo HAVING COUNT(DISTINCT ICode) > 1) x"), "0");
        // Lot numbers of eight characters starting with 9, such as 90000001, are held to a
        // stricter rule: one batch row each, even within the same item.
        EXPECT_EQ(one("SELECT COUNT(*) FROM (SELECT LotNo FROM BATCH WHERE LENGTH(LotNo) = 8 AND SUBSTR(LotNo, 1, 1) = '9' "
                      "GROUP BY LotNo HAVING COUNT(*) > 1) x"),
                  "0");
        EXPECT_EQ(one("SELECT COUNT(*) FROM (SELECT BillNo, SRNO FROM SLD WHERE Rec_Type = 'K' GROUP BY BillNo, SRNO "
                      "HAVING COUNT(*) > 1) x"),
                  "0");
        EXPECT_EQ(one("SELECT COUNT(*) FROM SLD s WHERE s.Rec_Type = 'K' AND NOT EXISTS (SELECT 1 FROM PERFORMA h "
                      "WHERE h.BillNo = s.BillNo AND h.Sr = 'P')"),
                  "0");
        EXPECT_EQ(one("SELECT COUNT(*) FROM PERFORMA h WHERE h.Sr = 'P' AND NOT EXISTS (SELECT 1 FROM SLD s "
                      "WHERE s.BillNo = h.BillNo AND s.Rec_Type = 'K')"),
                  "0");
        // Every line in its counter's document: a counter's new batches carry its name.
        EXPECT_EQ(one("SELECT COUNT(*) FROM SLD s JOIN PERFORMA h ON h.BillNo = s.BillNo AND h.Sr = 'P' WHERE "
                      "s.Rec_Type = 'K' AND s.BhNo <> 'B1' AND SUBSTR(s.BhNo, 1, LENGTH(h.InvUser) + 1) <> h.InvUser || '-'"),
                  "0");
        // An opening of 1000 with a purchase line of 5 plus 1 free and a sale line of 3 must leave
        // 1003. COALESCE keeps a batch without lines at its opening, where a NULL sum would hide
        // it from the check.
        EXPECT_EQ(one("SELECT COUNT(*) FROM BATCH b WHERE ABS(COALESCE(b.CurQty,0) - (COALESCE(b.OpQty,0) + "
                      "COALESCE((SELECT SUM(COALESCE(s.Qnty,0) + COALESCE(s.Free,0)) FROM SLD s WHERE s.ICode = b.ICode "
                      "AND s.BhNo = b.Bhno AND s.Rec_Type = 'K'), 0) - COALESCE((SELECT SUM(COALESCE(s.Qnty,0) + "
                      "COALESCE(s.Free,0)) FROM SLD s WHERE s.ICode = b.ICode AND s.BhNo = b.Bhno AND s.Rec_Type = 'S'), 0))) "
                      "> 0.0001"),
                  "0");
        EXPECT_EQ(one("SELECT COUNT(*) FROM SLDPARK WHERE SLOT IN ('KN', 'KB')"), "0");
    }
};

}  // namespace

TEST_P(ProformaPurchaseCounters, FourCountersAndASaleCounterOnTheSameBatches) {
    constexpr int kCounters = 4, kDocuments = 50;
    int saved = 0, deleted = 0;
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 1; i <= kCounters; ++i)
        procs.push_back(start(QStringLiteral(VT_PROFORMA_COUNTER),
                              {QStringLiteral("KP%1").arg(i), QString::number(kDocuments), QStringLiteral("0"), QStringLiteral("K")}));
    procs.push_back(start(QStringLiteral(VT_SALES_COUNTER), {QStringLiteral("SALE1"), QStringLiteral("30"), QStringLiteral("S")}));
    // All the processes are already running, so waiting for them in turn does not serialise their
    // work.
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(240000)) << "a counter did not finish";
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            if (line.startsWith("SAVED K")) ++saved;
            if (line.startsWith("DELETED K")) ++deleted;
        }
    }
    EXPECT_EQ(saved, kCounters * kDocuments);
    // Deleted documents were saved first: 200 saved and 20 deleted must leave 180 headers.
    EXPECT_EQ(vt::one("SELECT COUNT(*) FROM PERFORMA WHERE Sr = 'P'"), QString::number(saved - deleted));
    expectWholeDocuments();
}

TEST_P(ProformaPurchaseCounters, AKilledCounterLeavesWholeDocuments) {
    QRandomGenerator rnd(20261219);
    constexpr int kRounds = 5;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        auto p = start(QStringLiteral(VT_PROFORMA_COUNTER),
                       {QStringLiteral("X%1").arg(round), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("K")});
        ASSERT_TRUE(vt::killWhileAtWork(*p, rnd, 0, 700)) << p->readAllStandardError().toStdString();
        vt::waitUntilServerQuiet();
    }
    // The later checks count faults and would also pass on empty tables, so at least one document
    // must exist.
    EXPECT_GT(vt::one("SELECT COUNT(*) FROM PERFORMA WHERE Sr = 'P'").toInt(), 0) << "no round saved before it was killed";
    // A killed Add may leave its parked line: the counter's slot, never a document's.
    company("DELETE FROM SLDPARK");
    expectWholeDocuments();
    vt::expectIndexesWhole({QStringLiteral("performa"), QStringLiteral("sld"), QStringLiteral("batch"), QStringLiteral("product")});
}

VT_BOTH_ENGINES(ProformaPurchaseCounters);
