// Several transfer counters, each a process of its own, on one company: entries of stock
// received and sent on the same lots, lots no batch holds given their batches. The company then
// holds whole entries under unbroken numbers of each kind, each entry's lines of the counter that
// saved it, stock in step with the lines and no lot on batches of two items; a counter killed at
// random points leaves only whole entries, and what it left parked is saved once.
#include "branch_support.h"

#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <memory>

#include "support/killing.h"

namespace {

class TransferCounters : public btest::BranchTest {
protected:
    void SetUp() override {
        btest::BranchTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        company("DELETE FROM BATCH");
        company("DELETE FROM PRODUCT");
        for (int i = 1; i <= 5; ++i) {
            const QString code = QStringLiteral("I%1").arg(i);
            product(code.toLatin1().constData(), code.toLatin1().constData(), "NOS", 5, 2);
            batch(code.toLatin1().constData(), (code + QStringLiteral("B")).toLatin1().constData(),
                  QStringLiteral("9000000%1").arg(i).toLatin1().constData(), 2, 2, 5, 1000000);
        }
        for (const char* store : {"K1", "K2", "K3", "K4", "X1"}) company("INSERT INTO GND (CODE) VALUES (?)", {QString::fromLatin1(store)});
    }
    std::unique_ptr<QProcess> startCounter(const QStringList& args) {
        QProcessEnvironment e = counterEnvironment();
        e.insert("VT_FOLDER", folder());
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(e);
        p->start(QStringLiteral(VT_TRANSFER_COUNTER), args);
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }
    // The "<word> <kind> <number>" lines a counter printed, kind+number -> how often.
    static QHash<QString, int> printed(const QString& out, const char* word) {
        QHash<QString, int> seen;
        const QRegularExpression line(QStringLiteral("^%1 ([XY]) (\\w+)$").arg(QLatin1String(word)),
                                      QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(out); it.hasNext();) ++seen[it.next().captured(2)];
        return seen;
    }
    // Whole entries in step: numbers of each kind without a gap or a twin, each with its drawn
    // number and one or two lines of one store; stock equal to the lines; no lot of two items;
    // every batch a transfer made named by a line of its entry.
    static void expectWholeEntries() {
        for (const char* kind : {"X", "Y"}) {
            SCOPED_TRACE(kind);
            const QString k = QString::fromLatin1(kind);
            const int entries = vt::one("SELECT COUNT(DISTINCT BillNo) FROM SLD WHERE Rec_Type = ?", {k}).toInt();
            EXPECT_EQ(vt::one("SELECT COALESCE(MAX(BillNo), '') FROM SLD WHERE Rec_Type = ?", {k}),
                      entries ? k + QStringLiteral("%1").arg(entries, 7, 10, QLatin1Char('0')) : QString());
            EXPECT_EQ(vt::count("DOCNUMBERS", "KIND = ?", {k}), entries);
            EXPECT_EQ(vt::one("SELECT COUNT(*) FROM DOCNUMBERS d WHERE d.KIND = ? AND NOT EXISTS (SELECT 1 FROM SLD s WHERE "
                              "s.BillNo = d.BILLNO AND s.Rec_Type = d.KIND)",
                              {k}),
                      "0");
            EXPECT_EQ(vt::one("SELECT COUNT(*) FROM (SELECT BillNo FROM SLD WHERE Rec_Type = ? GROUP BY BillNo HAVING COUNT(*) "
                              "NOT IN (1, 2) OR COUNT(DISTINCT Godown) <> 1 OR MAX(SRNO) <> COUNT(*)) x",
                              {k}),
                      "0");
        }
        EXPECT_EQ(vt::one("SELECT COUNT(*) FROM BATCH b WHERE ABS(COALESCE(b.CurQty,0) - COALESCE(b.OpQty,0) - "
                          "COALESCE((SELECT SUM(CASE WHEN s.Rec_Type = 'X' THEN 1 ELSE -1 END * (COALESCE(s.Qnty,0) + "
                          "COALESCE(s.Free,0))) FROM SLD s WHERE s.ICode = b.ICode AND s.BhNo = b.Bhno), 0)) > 0.0001"),
                  "0");
        EXPECT_EQ(vt::one("SELECT COUNT(*) FROM PRODUCT p WHERE ABS(COALESCE(p.CurQty,0) - COALESCE((SELECT SUM(b.CurQty) "
                          "FROM BATCH b WHERE b.ICode = p.Icode), 0)) > 0.0001"),
                  "0");
        EXPECT_EQ(vt::one("SELECT COUNT(*) FROM (SELECT LotNo FROM BATCH GROUP BY LotNo HAVING COUNT(DISTINCT ICode) > 1 "
                          "OR COUNT(*) > 1) x"),
                  "0");
        EXPECT_EQ(vt::one("SELECT COUNT(*) FROM BATCH b WHERE b.SR = 'X' AND NOT EXISTS (SELECT 1 FROM SLD s WHERE "
                          "s.BillNo = b.BillNo AND s.Rec_Type = 'X' AND s.LotNo = b.LotNo)"),
                  "0");
        EXPECT_EQ(vt::one("SELECT COUNT(*) FROM SLD s WHERE s.Rec_Type = 'X' AND NOT EXISTS (SELECT 1 FROM BATCH b WHERE "
                          "b.LotNo = s.LotNo)"),
                  "0");
    }
};

TEST_P(TransferCounters, EntriesAtFourCountersStayWholeAndInStep) {
    constexpr int kCounters = 4, kRounds = 50;
    std::vector<std::unique_ptr<QProcess>> ps;
    for (int i = 1; i <= kCounters; ++i)
        ps.push_back(startCounter({QStringLiteral("entries"), QStringLiteral("K%1").arg(i), QString::number(kRounds)}));
    QHash<QString, QString> savedBy;  // number -> counter
    for (int i = 0; i < kCounters; ++i) {
        ASSERT_TRUE(ps[size_t(i)]->waitForFinished(280000)) << "a counter did not finish";
        EXPECT_EQ(ps[size_t(i)]->exitCode(), 0) << ps[size_t(i)]->readAllStandardError().toStdString();
        const QHash<QString, int> numbers = printed(QString::fromUtf8(ps[size_t(i)]->readAllStandardOutput()), "SAVED");
        EXPECT_EQ(numbers.size(), 2 * kRounds);
        for (auto it = numbers.begin(); it != numbers.end(); ++it) {
            EXPECT_EQ(it.value(), 1) << it.key().toStdString();
            EXPECT_FALSE(savedBy.contains(it.key())) << it.key().toStdString() << " saved at two counters";
            savedBy.insert(it.key(), QStringLiteral("K%1").arg(i + 1));
        }
    }
    for (const char* kind : {"X", "Y"})
        EXPECT_EQ(vt::one("SELECT MAX(BillNo) FROM SLD WHERE Rec_Type = ?", {QString::fromLatin1(kind)}),
                  QString::fromLatin1(kind) + QStringLiteral("0000200"));
    // Every line in the entry its counter saved.
    for (auto it = savedBy.begin(); it != savedBy.end(); ++it)
        EXPECT_EQ(rows("SELECT DISTINCT Godown FROM SLD WHERE BillNo = ?", {it.key()}), it.value().toStdString()) << it.key().toStdString();
    EXPECT_EQ(vt::count("SLD", "Rec_Type = 'X'"), kCounters * kRounds * 2);
    EXPECT_EQ(vt::count("SLD", "Rec_Type = 'Y'"), kCounters * kRounds * 2);
    EXPECT_EQ(vt::count("BATCH", "SR = 'X'"), kCounters * kRounds);
    expectWholeEntries();
    EXPECT_EQ(vt::count("SLDPARK"), 0);
}

// A counter killed at random points of its work, started again under the same name each time:
// only whole entries remain; what the last kill left parked is saved once when it comes back.
TEST_P(TransferCounters, KilledMidSaveLeavesWholeEntriesAndItsParkedLines) {
    QRandomGenerator rnd(20261219);
    constexpr int kRounds = 6;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        auto p = startCounter({QStringLiteral("entries"), QStringLiteral("X1"), QStringLiteral("400")});
        ASSERT_TRUE(vt::killWhileAtWork(*p, rnd, 0, 1200)) << p->readAllStandardError().toStdString();
        vt::waitUntilServerQuiet();
    }
    ASSERT_GT(vt::count("SLD", "Rec_Type = 'X'"), 0) << "no round saved an entry before it was killed";
    const QString parked = QStringLiteral("SELECT LotNo, Qnty FROM SLDPARK WHERE COUNTERID = 'X1' AND SLOT = ? ORDER BY SRNO");
    const std::string parkedX = rows(parked, {QStringLiteral("XN")}), parkedY = rows(parked, {QStringLiteral("YN")});

    auto again = [&] {
        auto p = startCounter({QStringLiteral("entries"), QStringLiteral("X1"), QStringLiteral("0")});
        EXPECT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        return printed(QString::fromUtf8(p->readAllStandardOutput()), "RESUMED");
    };
    const QHash<QString, int> first = again();
    for (const auto& [kind, lines] : {std::pair{"X", parkedX}, std::pair{"Y", parkedY}}) {
        SCOPED_TRACE(kind);
        QString number;
        for (auto it = first.begin(); it != first.end(); ++it)
            if (it.key().startsWith(QLatin1String(kind))) number = it.key();
        EXPECT_EQ(number.isEmpty(), lines.empty());
        if (!number.isEmpty()) {
            EXPECT_EQ(rows(QStringLiteral("SELECT LotNo, Qnty FROM SLD WHERE BillNo = ? AND Rec_Type = ? ORDER BY SRNO"),
                           {number, QLatin1String(kind)}),
                      lines);
        }
    }
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    EXPECT_TRUE(again().isEmpty());
    expectWholeEntries();
    vt::expectIndexesWhole({QStringLiteral("sld"), QStringLiteral("batch"), QStringLiteral("docnumbers"), QStringLiteral("sldpark")});
}

VT_BOTH_ENGINES(TransferCounters);

}  // namespace
