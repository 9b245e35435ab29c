// Sale returns at several counters, each a process of its own on one company: return counters
// saving, recalling, lowering, making "Cash" and deleting their credit notes while sale counters
// spend those notes; and a return counter killed in the middle of its saves, then restarted.
// Afterwards only whole returns remain, and every note is spent at most once over.
#include <gtest/gtest.h>

#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlRecord>
#include <QThread>
#include <csignal>

#include "core/globals.h"
#include "platform/db.h"
#include "posting/stock.h"
#include "support/fixture.h"
#include "support/killing.h"

namespace {

class ReturnCounters : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (ALLOWMODIFY, Negative) VALUES ('0', '0')");
        for (auto [no, name] : {std::pair{"SALE", "Sales A/c"}, std::pair{"CASH", "Cash A/c"}, std::pair{"CSALE", "COUNTER SALE"},
                                std::pair{"C001", "Ravi"}})
            company("INSERT INTO HEAD (AcNo, AcName, Dr, Cr) VALUES (?, ?, 0, 0)", {QString::fromLatin1(no), QString::fromLatin1(name)});
        for (int i = 1; i <= 5; ++i) {
            const QString code = QStringLiteral("I%1").arg(i);
            company("INSERT INTO PRODUCT (Icode, IName, CurQty) VALUES (?, ?, 1000)", {code, code});
            company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo) VALUES (?, 'B1', ?, 1000, 1000, ?)",
                    {code, code, QStringLiteral("L%1").arg(i)});
        }
        // The company's figures start in step with its lines, so that what the saves keep is seen.
        modTime::RecalcAllBatchStock(AccLib::gConn);
    }

    // A helper counter on this company, printing into a staging file of its own.
    std::unique_ptr<QProcess> start(const QString& counter, int count, const QString& mode) {
        QProcessEnvironment e = counterEnvironment(counter);
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(e);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QStringLiteral(VT_RETURN_COUNTER), {counter, QString::number(count), mode});
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }

    static std::vector<QStringList> output(QProcess& p) {
        std::vector<QStringList> out;
        for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty()) out.push_back(QString::fromLatin1(line.trimmed()).split(QLatin1Char(' ')));
        return out;
    }

    int zero(const char* sql) { return vt::one(QString::fromLatin1(sql)).toInt(); }

    // Whole returns: a header with its lines and a balanced posting, no line or ledger row of a
    // return without its header, the stock of every batch its opening plus the returned lines less
    // the sold ones, every item the sum of its batches.
    void expectWholeReturns() {
        // Each save moved the stock by its own lines: a recompute from every line changes no row.
        EXPECT_EQ(modTime::RecalcAllBatchStock(AccLib::gConn), 0);
        // And every account's balance by its own ledger rows: a recompute from all of them changes none.
        EXPECT_EQ(modTime::RecalcAllAccountBalances(AccLib::gConn), 0);
        EXPECT_EQ(zero("SELECT COUNT(*) - COUNT(DISTINCT BillNo) FROM SALR"), 0);
        EXPECT_EQ(zero("SELECT COUNT(*) FROM SALR h WHERE NOT EXISTS (SELECT 1 FROM SLD s WHERE s.BillNo = h.BillNo "
                       "AND s.Sr = h.Sr AND s.Rec_Type = 'L')"),
                  0);
        EXPECT_EQ(zero("SELECT COUNT(*) FROM SLD s WHERE s.Rec_Type = 'L' AND NOT EXISTS (SELECT 1 FROM SALR h "
                       "WHERE h.BillNo = s.BillNo AND h.Sr = s.Sr)"),
                  0);
        EXPECT_EQ(zero("SELECT COUNT(*) FROM SALR h WHERE NOT EXISTS (SELECT 1 FROM LEDTBL l WHERE l.BILLNO = h.BillNo)"), 0);
        EXPECT_EQ(zero("SELECT COUNT(*) FROM LEDTBL l WHERE l.BILLNO LIKE 'L%' AND NOT EXISTS (SELECT 1 FROM SALR h "
                       "WHERE h.BillNo = l.BILLNO)"),
                  0);
        EXPECT_EQ(zero("SELECT COUNT(*) FROM (SELECT BILLNO FROM LEDTBL GROUP BY BILLNO "
                       "HAVING ABS(SUM(COALESCE(DRAMT,0)) - SUM(COALESCE(CRAMT,0))) > 0.001) x"),
                  0);
        // The header's amount is its lines' (no tax, no discount here).
        EXPECT_EQ(zero("SELECT COUNT(*) FROM SALR h WHERE ABS(COALESCE(h.BAmt,0) - (SELECT SUM(s.Total) FROM SLD s "
                       "WHERE s.BillNo = h.BillNo AND s.Sr = h.Sr AND s.Rec_Type = 'L')) > 0.001"),
                  0);
        EXPECT_EQ(zero("SELECT COUNT(*) FROM BATCH b WHERE ABS(COALESCE(b.CurQty,0) - COALESCE(b.OpQty,0) - "
                       "COALESCE((SELECT SUM(CASE WHEN s.Rec_Type = 'L' THEN 1 ELSE -1 END * (COALESCE(s.Qnty,0) + "
                       "COALESCE(s.Free,0))) FROM SLD s WHERE s.ICode = b.ICode AND s.BhNo = b.Bhno), 0)) > 0.0001"),
                  0);
        EXPECT_EQ(zero("SELECT COUNT(*) FROM PRODUCT p WHERE ABS(COALESCE(p.CurQty,0) - COALESCE((SELECT SUM(b.CurQty) "
                       "FROM BATCH b WHERE b.ICode = p.Icode), 0)) > 0.0001"),
                  0);
    }

    QStringList column(const QString& sql, const platform::Params& p = {}) {
        QStringList out;
        for (const QSqlRecord& r : platform::select(AccLib::gConn, sql, p)) out << r.value(0).toString();
        out.sort();
        return out;
    }
};

// Four return counters and four sale counters on one company at once.
TEST_P(ReturnCounters, ReturnsSavedEditedAndSpentAtSeveralCounters) {
    constexpr int kReturnCounters = 4, kReturns = 24, kSaleCounters = 4, kBills = 10;
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 1; i <= kReturnCounters; ++i) procs.push_back(start(QStringLiteral("R%1").arg(i), kReturns, "returns"));
    for (int i = 1; i <= kSaleCounters; ++i) procs.push_back(start(QStringLiteral("S%1").arg(i), kBills, "spend"));

    QHash<QString, QString> numberOfTag;  // return tag -> number
    QHash<QString, QString> amount;       // number -> the amount last saved
    QHash<QString, QString> payType;      // number -> "Credit" or "Cash"
    QStringList numbers;
    QSet<QString> deleted;
    int spent = 0, used = 0, overdrawn = 0;
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(240000)) << "a counter did not finish";
        for (const QStringList& w : output(*p)) {
            const QString& what = w.front();
            if (what == "SAVED" && w.size() == 4) {
                numberOfTag.insert(w[1], w[2]);
                numbers << w[2];
                amount.insert(w[2], w[3]);
                payType.insert(w[2], QStringLiteral("Credit"));
            } else if (what == "EDITED" && w.size() == 4) {
                amount.insert(w[1], w[2]);
                payType.insert(w[1], w[3]);
            } else if (what == "DELETED") {
                deleted.insert(w[1]);
            } else if (what == "SPENT") {
                ++spent;
            } else if (what == "USED") {
                ++used;
            } else if (what == "OVERDRAWN") {
                ++overdrawn;
            } else {
                ADD_FAILURE() << w.join(QLatin1Char(' ')).toStdString();  // FOREIGN, REFUSED or RETRY
            }
        }
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    std::printf("returns %lld, deleted %lld, notes spent by %d sales, %d overdrawn, %d edits refused as spent\n",
                qlonglong(numbers.size()), qlonglong(deleted.size()), spent, overdrawn, used);
    EXPECT_EQ(numbers.size(), kReturnCounters * kReturns);
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), numbers.size()) << "a number was drawn twice";
    EXPECT_GT(spent, 0);

    // What is stored is what the counters last saved, deleted returns gone.
    EXPECT_EQ(vt::count("SALR"), int(numbers.size() - deleted.size()));
    for (const QSqlRecord& r : platform::select(AccLib::gConn, QStringLiteral("SELECT BillNo, BAmt, Pamt_Type FROM SALR"))) {
        const QString no = r.value(0).toString();
        SCOPED_TRACE(no.toStdString());
        EXPECT_FALSE(deleted.contains(no));
        EXPECT_DOUBLE_EQ(r.value(1).toDouble(), amount.value(no).toDouble());
        EXPECT_EQ(r.value(2).toString(), payType.value(no));
    }
    // Every line is in the return its own counter saved it in; no counter took another's.
    int wrong = 0;
    for (const QSqlRecord& r : platform::select(
             AccLib::gConn, QStringLiteral("SELECT Extra1, BillNo FROM SLD WHERE Rec_Type = 'L'"))) {
        const QString tag = r.value(0).toString().section(QLatin1Char('.'), 0, 0);
        if (numberOfTag.value(tag) != r.value(1).toString()) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    // A note a sale took is still stored whole, "Credit", and holds what the sales took of it.
    EXPECT_EQ(zero("SELECT COUNT(*) FROM SALE s WHERE COALESCE(s.DRCRNO, '') <> '' AND NOT EXISTS (SELECT 1 FROM SALR h "
                   "WHERE h.BillNo = s.DRCRNO AND h.Pamt_Type = 'Credit')"),
              0);
    EXPECT_EQ(zero("SELECT COUNT(*) FROM SALR h WHERE (SELECT SUM(s.DrCr) FROM SALE s WHERE s.DRCRNO = h.BillNo) > "
                   "h.BAmt + 0.001"),
              0);
    EXPECT_EQ(vt::count("SALE"), spent);
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    expectWholeReturns();
}

// A return counter killed at a random point of its saves, round after round, each time
// restarted: the company holds whole returns only, and the restart saves the lines its slot
// still held, once.
TEST_P(ReturnCounters, KilledReturnCounterLeavesWholeReturnsAndItsLinesParked) {
    QRandomGenerator rnd(20261219);
    constexpr int kRounds = 6;
    const QString counter = QStringLiteral("X1");
    int resumed = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        auto p = start(counter, 400, "returns");
        ASSERT_TRUE(vt::killWhileAtWork(*p, rnd, 0, 1000)) << p->readAllStandardError().toStdString();
        vt::waitUntilServerQuiet();
        expectWholeReturns();

        const QStringList parked = column(
            QStringLiteral("SELECT Extra1 FROM SLDPARK WHERE COUNTERID = ? AND SLOT = 'LN'"), {counter});
        auto again = start(counter, 0, "resume");
        ASSERT_TRUE(again->waitForFinished(60000));
        EXPECT_EQ(again->exitCode(), 0) << again->readAllStandardError().toStdString();
        const std::vector<QStringList> said = output(*again);
        ASSERT_EQ(said.size(), 1u);
        const QStringList& w = said.front();
        ASSERT_EQ(w.value(0), QStringLiteral("RESUMED"));
        if (parked.isEmpty()) {
            EXPECT_EQ(w.value(1), QStringLiteral("none"));
        } else {
            ++resumed;
            QStringList tags = w.mid(2);
            tags.sort();
            EXPECT_EQ(tags, parked);
            EXPECT_EQ(column(QStringLiteral("SELECT Extra1 FROM SLD WHERE BillNo = ? AND Rec_Type = 'L'"), {w.value(1)}),
                      parked);
        }
        EXPECT_EQ(vt::count("SLDPARK"), 0);
        EXPECT_EQ(zero("SELECT COUNT(*) FROM (SELECT Extra1 FROM SLD GROUP BY Extra1 HAVING COUNT(*) > 1) x"), 0)
            << "a line was saved twice";
        expectWholeReturns();
    }
    std::printf("rounds killed with lines parked: %d of %d\n", resumed, kRounds);
    EXPECT_GT(vt::count("SALR"), 0) << "no round saved a return before it was killed";
    vt::expectIndexesWhole({QStringLiteral("salr"), QStringLiteral("sld"), QStringLiteral("ledtbl"), QStringLiteral("batch"), QStringLiteral("product"), QStringLiteral("sldpark")});
}

VT_BOTH_ENGINES(ReturnCounters);

}  // namespace
