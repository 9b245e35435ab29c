// Several counters of one branch taking the same head-office transfers over at once, each a
// process of its own, while another counter saves its own inward entries in the same series: each
// document is taken once, whole, under a number of its own, and the stock stays in step with the
// lines. A counter killed at random points of its imports leaves whole documents and marks only.
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <memory>

#include "headoffice_support.h"
#include "support/killing.h"
#include "support/texts.h"

namespace {

class ImportCounters : public hotest::HeadOfficeTest {
protected:
    void SetUp() override {
        hotest::HeadOfficeTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        branchCode(kBranch);
        // The shared lots of the transfer counter, on the branch and (as the same lots) at the head office.
        for (int i = 1; i <= 5; ++i) {
            const QString code = QStringLiteral("I%1").arg(i), lot = QStringLiteral("9000000%1").arg(i);
            company("INSERT INTO PRODUCT (Icode, IName, Packing, SRate, PRate, STax, OpQty, CurQty) VALUES (?, ?, 'NOS', 5, 2, 'S5', 0, 1000000)",
                    {code, code});
            company("INSERT INTO BATCH (ICode, Bhno, IName, Mrp, SRate, PRate, NRate, OpQty, CurQty, LotNo, STax) "
                    "VALUES (?, ?, ?, 25, 5, 2, 2, 1000000, 1000000, ?, 'S5')",
                    {code, code + QStringLiteral("B"), code, lot});
            hoBatch(code, code + QStringLiteral("B"), lot);
        }
        company("INSERT INTO GND (CODE) VALUES ('K1')");
    }
    // `documents` documents of `lines` lines each: the first two on shared lots, the others on lots
    // new to the branch.
    void sendDocuments(int documents, int lines) {
        platform::Transaction tx(ho);
        for (int d = 1; d <= documents; ++d) {
            const QString doc = QStringLiteral("Y%1").arg(d, 7, 10, QLatin1Char('0'));
            platform::execute(ho,
                              "INSERT INTO SLD (BillNo, VDate, ICode, IName, BhNo, Qnty, Rate, Total, Rec_Type, LotNo, SRNO, GODOWN) "
                              "SELECT ?, ?, 'I' || (1 + (i + ?) % 5), 'Item', CASE WHEN i <= 2 THEN 'I' || (1 + (i + ?) % 5) || 'B' "
                              "ELSE 'H' || ? || '-' || i END, 1 + i % 3, 2, 2 * (1 + i % 3), 'Y', CASE WHEN i <= 2 THEN "
                              "'9000000' || (1 + (i + ?) % 5) ELSE 'H' || ? || '-' || i END, i, ? FROM generate_series(1, ?) AS g(i)",
                              {doc, QDate(2026, 3, 5), d, d, d, d, d, kBranch, lines});
            platform::execute(ho,
                              "INSERT INTO BATCH (ICode, Bhno, IName, MRP, SRate, PRate, NRate, OpQty, CurQty, LotNo, STax, SR) "
                              "SELECT 'I' || (1 + (i + ?) % 5), 'H' || ? || '-' || i, 'Item', 25, 5, 2, 2, 0, 9, 'H' || ? || '-' || i, "
                              "'S5', 'P' FROM generate_series(3, ?) AS g(i)",
                              {d, d, d, lines});
        }
        tx.commit();
    }
    std::unique_ptr<QProcess> start(const char* program, const QStringList& args) {
        QProcessEnvironment e = counterEnvironment();
        const platform::ConnectionSettings s = ho.settings();
        e.insert("VT_HOHOST", s.host);
        e.insert("VT_HOPORT", QString::number(s.port));
        e.insert("VT_HOUSER", s.user);
        e.insert("VT_HODB", s.database);
        e.insert("VT_FOLDER", folder());
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(e);
        p->start(QString::fromLatin1(program), args);
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }
    // Whole documents only: every document's lines all there under one number with their marks,
    // or none; each inward number one document or one entry, numbered without a gap; the stock
    // in step with the lines.
    void expectWhole(int documents, int lines) {
        int taken = 0;
        for (int d = 1; d <= documents; ++d) {
            const QString doc = QStringLiteral("Y%1").arg(d, 7, 10, QLatin1Char('0'));
            SCOPED_TRACE(doc.toStdString());
            const int n = vt::count("SLD", "Rec_Type = 'X' AND GODOWN = 'MAIN' AND SBILLNO = ?", {doc});
            EXPECT_TRUE(n == 0 || n == lines) << n << " lines";
            EXPECT_EQ(vt::count("HOIMPORT", "HOBILLNO = ?", {doc}), n);
            if (!n) continue;
            ++taken;
            EXPECT_EQ(vt::one("SELECT COUNT(DISTINCT BillNo) FROM SLD WHERE Rec_Type = 'X' AND SBILLNO = ?", {doc}), "1");
            EXPECT_EQ(vt::one("SELECT COUNT(*) FROM HOIMPORT h WHERE h.HOBILLNO = ? AND NOT EXISTS (SELECT 1 FROM SLD s WHERE "
                              "s.BillNo = h.BILLNO AND s.SRNO = h.SRNO AND s.Rec_Type = 'X' AND s.SBILLNO = h.HOBILLNO)",
                              {doc}),
                      "0");
        }
        const int entries = vt::one("SELECT COUNT(DISTINCT BillNo) FROM SLD WHERE Rec_Type = 'X'").toInt();
        EXPECT_EQ(vt::count("DOCNUMBERS", "KIND = 'X'"), entries);
        EXPECT_EQ(vt::one("SELECT COALESCE(MAX(BillNo), '') FROM SLD WHERE Rec_Type = 'X'"),
                  entries ? QStringLiteral("X%1").arg(entries, 7, 10, QLatin1Char('0')) : QString());
        EXPECT_EQ(vt::one("SELECT COUNT(*) FROM (SELECT BillNo FROM SLD WHERE Rec_Type = 'X' GROUP BY BillNo "
                          "HAVING COUNT(DISTINCT Godown) <> 1 OR COUNT(DISTINCT COALESCE(SBILLNO, '')) <> 1) x"),
                  "0");
        EXPECT_EQ(vt::one("SELECT COUNT(*) FROM BATCH b WHERE ABS(COALESCE(b.CurQty,0) - COALESCE(b.OpQty,0) - "
                          "COALESCE((SELECT SUM(CASE WHEN s.Rec_Type = 'X' THEN 1 ELSE -1 END * (COALESCE(s.Qnty,0) + "
                          "COALESCE(s.Free,0))) FROM SLD s WHERE s.ICode = b.ICode AND s.BhNo = b.Bhno), 0)) > 0.0001"),
                  "0");
        EXPECT_EQ(vt::one("SELECT COUNT(*) FROM PRODUCT p WHERE ABS(COALESCE(p.CurQty,0) - COALESCE((SELECT SUM(b.CurQty) "
                          "FROM BATCH b WHERE b.ICode = p.Icode), 0)) > 0.0001"),
                  "0");
        EXPECT_EQ(vt::one("SELECT COUNT(*) FROM (SELECT LotNo FROM BATCH GROUP BY LotNo HAVING COUNT(*) > 1) x"), "0");
        lastTaken = taken;
    }
    static QStringList printed(const QString& out, const char* word) {
        QStringList seen;
        const QRegularExpression line(QStringLiteral("^%1 (\\S+)").arg(QLatin1String(word)), QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(out); it.hasNext();) seen << it.next().captured(1);
        return seen;
    }
    int lastTaken = 0;
};

TEST_P(ImportCounters, FourCountersTakeEachDocumentOnceBesideInwardEntries) {
    constexpr int kDocuments = 20, kLines = 5;
    sendDocuments(kDocuments, kLines);
    std::vector<std::unique_ptr<QProcess>> ps;
    for (int i = 1; i <= 4; ++i)
        ps.push_back(start(VT_HOIMPORT_COUNTER, {QStringLiteral("import"), QStringLiteral("H%1").arg(i), QString::number(kDocuments)}));
    auto inward = start(VT_TRANSFER_COUNTER, {QStringLiteral("entries"), QStringLiteral("K1"), QStringLiteral("20")});
    QStringList imported;
    for (auto& p : ps) {
        ASSERT_TRUE(p->waitForFinished(280000)) << "a counter did not finish";
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_TRUE(printed(out, "PARTLY").isEmpty()) << out.toStdString();
        EXPECT_TRUE(printed(out, "REFUSED").isEmpty()) << out.toStdString();
        imported << printed(out, "IMPORTED");
    }
    ASSERT_TRUE(inward->waitForFinished(280000));
    EXPECT_EQ(inward->exitCode(), 0) << inward->readAllStandardError().toStdString();
    // Each document imported by exactly one counter.
    imported.sort();
    QStringList all;
    for (int d = 1; d <= kDocuments; ++d) all << QStringLiteral("Y%1").arg(d, 7, 10, QLatin1Char('0'));
    EXPECT_EQ(imported, all);
    expectWhole(kDocuments, kLines);
    EXPECT_EQ(lastTaken, kDocuments);
    EXPECT_EQ(vt::count("SLD", "Rec_Type = 'X' AND GODOWN = 'K1'"), 40);  // the inward counter's 20 entries of two lines
}

// A counter killed at random points while it imports documents of 500 lines, started again each
// time: only whole documents and their marks remain; at the end every document is there once.
TEST_P(ImportCounters, KilledMidImportLeavesWholeDocumentsOnly) {
    constexpr int kDocuments = 8, kLines = 500;
    sendDocuments(kDocuments, kLines);
    QRandomGenerator rnd(20261219);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        auto p = start(VT_HOIMPORT_COUNTER, {QStringLiteral("import"), QStringLiteral("H1"), QString::number(kDocuments)});
        if (!vt::killWhileAtWork(*p, rnd, 0, 900)) break;  // it finished every document first
        vt::waitUntilServerQuiet();
        expectWhole(kDocuments, kLines);
    }
    auto last = start(VT_HOIMPORT_COUNTER, {QStringLiteral("import"), QStringLiteral("H1"), QString::number(kDocuments)});
    ASSERT_TRUE(last->waitForFinished(280000));
    EXPECT_EQ(last->exitCode(), 0) << last->readAllStandardError().toStdString();
    expectWhole(kDocuments, kLines);
    EXPECT_EQ(lastTaken, kDocuments);
    vt::expectIndexesWhole({QStringLiteral("sld"), QStringLiteral("batch"), QStringLiteral("hoimport")});
}

VT_BOTH_ENGINES(ImportCounters);

}  // namespace
