// Imports beside the counters: two imports of overlapping bill sets while a sale counter and a
// purchase counter save bills of the same series; the opening stock's and the proforma purchase's
// workbook imports and a bill import beside sale and purchase counters on the same items; and an
// import of 1,000 bills killed at random moments, which leaves the whole import or none of it.
#include <QProcess>
#include <QRandomGenerator>

#include "import_fixture.h"
#include "posting/stock.h"
#include "support/killing.h"
#include "support/texts.h"

using platform::Row;
namespace {
QString saleNo(int n) { return QStringLiteral("S%1").arg(n, 9, 10, QLatin1Char('0')); }
QString purchaseNo(int n) { return QStringLiteral("P%1").arg(n, 5, 10, QLatin1Char('0')); }

class ImportCounters : public vt::ImportTest {
protected:
    void SetUp() override {
        vt::ImportTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        master(s("DELETE FROM PMETER"));
        master(s("INSERT INTO PMETER (ALLOWMODIFY, Negative) VALUES ('0', '0')"));
        for (const char* sql : {"INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE')",
                                "INSERT INTO HEAD (AcNo, AcName) VALUES ('SALE', 'Sales A/c')",
                                "INSERT INTO HEAD (AcNo, AcName) VALUES ('CASH', 'Cash')",
                                "INSERT INTO HEAD (AcNo, AcName) VALUES ('PUR', 'Purchase A/c')",
                                "INSERT INTO HEAD (AcNo, AcName, AcType) VALUES ('S001', 'Mehta Traders', 'S')",
                                "INSERT INTO HEAD (AcNo, AcName) VALUES ('RAM001', 'RAM TRADERS')"})
            company(s(sql));
        for (int i = 1; i <= 5; ++i) {
            const QString code = QStringLiteral("I%1").arg(i);
            here(s("PRODUCT"), Row{{"ICode", code}, {"IName", code}, {"CurQty", 2000}, {"Weighingscale", 0}});
            here(s("BATCH"), Row{{"ICode", code}, {"Bhno", s("B1")}, {"IName", code}, {"OpQty", 1000}, {"CurQty", 1000},
                                 {"LotNo", QStringLiteral("L%1").arg(i)}});
            here(s("BATCH"), Row{{"ICode", code}, {"Bhno", code + s("15.00")}, {"IName", code}, {"Mrp", 15}, {"OpQty", 1000},
                                 {"CurQty", 1000}, {"LotNo", QStringLiteral("9000000%1").arg(i)}});
        }
        modTime::RecalcAllBatchStock(AccLib::gConn);
    }
    // A bill of series S stored above the source's numbers, so that the sale counter draws its
    // numbers above them: a number drawn between the imported ones would be another bill of that
    // number, which the import rightly counts as there already.
    void numbersAboveTheSource() {
        here(s("SALE"), Row{{"BillNo", saleNo(900000)}, {"Sr", s("S")}, {"VDate", QDate(2026, 3, 1)}, {"AcNo", s("CSALE")},
                            {"AcName", s("COUNTER SALE")}});
    }
    // `bills` sale bills of two lines, numbered from `from` in series S, and as many purchase bills
    // (series P) of which one line makes a batch of its own.
    void sourceBills(int from, int bills) {
        platform::Transaction tx(src);
        for (int n = from; n < from + bills; ++n) {
            put(s("SALE"), Row{{"BillNo", saleNo(n)}, {"Sr", s("S")}, {"VDate", QDate(2026, 3, 5)}, {"AcNo", s("CSALE")},
                               {"AcName", s("COUNTER SALE")}, {"SAmt", 30}, {"BAmt", 30}, {"RecAmt", 30}, {"Pamt_Type", s("Cash")}});
            put(s("PUR"), Row{{"Billno", purchaseNo(n)}, {"Sr", s("P")}, {"VDate", QDate(2026, 3, 5)}, {"AcNo", s("S001")},
                              {"AcName", s("Mehta Traders")}, {"SAmt", 40}, {"BAmt", 40}, {"PDate", s("2026-03-04")}});
            for (int line = 1; line <= 2; ++line) {
                const QString item = QStringLiteral("I%1").arg((n + line) % 5 + 1);
                put(s("SLD"), Row{{"BillNo", saleNo(n)}, {"Sr", s("S")}, {"VDate", QDate(2026, 3, 5)}, {"AcNo", s("CSALE")},
                                  {"ICode", item}, {"IName", item}, {"BhNo", s("B1")}, {"Qnty", line}, {"Rate", 10},
                                  {"Total", 10 * line}, {"Rec_Type", s("S")}, {"SRNO", line}, {"StkOut", line}});
                const QString batch = line == 1 ? s("B1") : QStringLiteral("N%1").arg(n);
                put(s("SLD"), Row{{"BillNo", purchaseNo(n)}, {"Sr", s("P")}, {"VDate", QDate(2026, 3, 5)}, {"AcNo", s("S001")},
                                  {"ICode", item}, {"IName", item}, {"BhNo", batch}, {"Qnty", 2}, {"Rate", 10}, {"Total", 20},
                                  {"Rec_Type", s("P")}, {"SRNO", line}, {"StkIn", 2}});
                if (line == 2)
                    put(s("BATCH"), Row{{"ICode", item}, {"Bhno", batch}, {"IName", item}, {"OpQty", 2}, {"CurQty", 2}, {"SR", s("P")}});
            }
        }
        tx.commit();
    }
    std::unique_ptr<QProcess> run(const QString& program, const QStringList& args, const QString& counter) {
        QProcessEnvironment env = counterEnvironment(counter);
        if (server()) env.insert(s("VT_PGSOURCE"), sourceSettings.database);
        else env.insert(s("VT_SOURCE"), sourceSettings.file);
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->start(program, args);
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }
    std::unique_ptr<QProcess> importer(const char* kind, const char* series, int first, int last) {
        return run(s(VT_IMPORT_COUNTER), {s(kind), s(series), QString::number(first), QString::number(last)}, s("IMP"));
    }
    QString first(const char* sql) { return vt::one(s(sql)); }
    // The server's count of deadlocks it broke in the company database (none on SQLite).
    qlonglong deadlocks() {
        if (!server()) return 0;
        platform::execute(AccLib::gConn, s("SELECT pg_stat_clear_snapshot()"));
        return platform::scalar(AccLib::gConn, s("SELECT deadlocks FROM pg_stat_database WHERE datname = current_database()")).toLongLong();
    }
    // The company's books after the counters: the stock of every batch its opening and its lines,
    // each item the sum of its batches, every voucher number balanced, no number twice.
    void expectBooksInStep() {
        EXPECT_EQ(first("SELECT COUNT(*) FROM BATCH b WHERE ABS(COALESCE(b.CurQty,0) - COALESCE(b.OpQty,0) - "
                        "COALESCE((SELECT SUM(CASE WHEN s.Rec_Type = 'P' THEN 1 ELSE -1 END * (COALESCE(s.Qnty,0) + "
                        "COALESCE(s.Free,0))) FROM SLD s WHERE s.ICode = b.ICode AND s.BhNo = b.Bhno), 0)) > 0.0001"),
                  s("0"));
        EXPECT_EQ(first("SELECT COUNT(*) FROM PRODUCT p WHERE ABS(COALESCE(p.CurQty,0) - COALESCE((SELECT SUM(b.CurQty) "
                        "FROM BATCH b WHERE b.ICode = p.Icode), 0)) > 0.0001"),
                  s("0"));
        EXPECT_EQ(first("SELECT COUNT(*) FROM (SELECT VNo FROM LEDTBL GROUP BY VNo "
                        "HAVING ABS(SUM(COALESCE(DRAMT,0)) - SUM(COALESCE(CRAMT,0))) > 0.001) x"),
                  s("0"));
        EXPECT_EQ(first("SELECT COUNT(*) FROM (SELECT Sr, BillNo FROM SALE GROUP BY Sr, BillNo HAVING COUNT(*) > 1) x"), s("0"));
        EXPECT_EQ(first("SELECT COUNT(*) FROM (SELECT Sr, Billno FROM PUR GROUP BY Sr, Billno HAVING COUNT(*) > 1) x"), s("0"));
    }
};

// Each source bill is taken over once, whichever import comes first to it; the counters' own
// numbers go on above the kept ones, each once; the books stay in step.
TEST_P(ImportCounters, OverlappingImportsBesideSavingCounters) {
    constexpr int kFrom = 100001, kBills = 30, kSaved = 16, kPurchases = 6;
    sourceBills(kFrom, kBills);
    numbersAboveTheSource();
    std::vector<std::unique_ptr<QProcess>> procs;
    procs.push_back(importer("sale", "S", kFrom, kFrom + 19));
    procs.push_back(importer("sale", "S", kFrom + 10, kFrom + kBills - 1));
    procs.push_back(importer("purchase", "P", kFrom, kFrom + 19));
    procs.push_back(importer("purchase", "P", kFrom + 10, kFrom + kBills - 1));
    procs.push_back(run(s(VT_SALES_COUNTER), {s("K1"), QString::number(kSaved), s("S"), s("mixed")}, s("K1")));
    procs.push_back(run(s(VT_PURCHASE_COUNTER), {s("P1"), QString::number(kPurchases), s("mixed")}, s("P1")));
    int written = 0, present = 0;
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(240000)) << "a counter did not finish";
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.trimmed().split(' ');
            if (parts.value(0) == "IMPORTED") {
                written += parts.value(1).toInt();
                present += parts.value(2).toInt();
            }
            if (parts.value(0) == "REFUSED" || parts.value(0) == "RETRY") ADD_FAILURE() << line.toStdString();
        }
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(written, 2 * kBills);
    EXPECT_EQ(present, 2 * 10);
    EXPECT_EQ(vt::count(s("SALE"), s("BillNo >= ? AND BillNo <= ?"), {saleNo(kFrom), saleNo(kFrom + kBills - 1)}), kBills);
    EXPECT_EQ(vt::count(s("SLD"), s("Rec_Type = 'S' AND BillNo >= ? AND BillNo <= ?"), {saleNo(kFrom), saleNo(kFrom + kBills - 1)}),
              2 * kBills);
    EXPECT_EQ(vt::count(s("SALE")), kBills + kSaved + 1);
    EXPECT_EQ(vt::count(s("SALE"), s("BillNo > ?"), {saleNo(900000)}), kSaved);
    EXPECT_EQ(vt::count(s("PUR"), s("Billno >= ? AND Billno <= ?"), {purchaseNo(kFrom), purchaseNo(kFrom + kBills - 1)}), kBills);
    EXPECT_EQ(vt::count(s("PUR")), kBills + kPurchases);
    expectBooksInStep();
}

// The opening stock's workbook, the proforma purchase's workbook and a bill import, each run
// after run, beside two sale counters and a purchase counter on the same items: every import
// takes its locks in the saves' one order (the stock rows, then the codes' and lot numbers'), so
// that no save or import waits in a circle and none is undone; every item's stock is its
// batches', whatever saves committed while an import summed them; every import is whole.
TEST_P(ImportCounters, WorkbookAndBillImportsBesideSavingCountersKeepEveryItemInStep) {
    constexpr int kRuns = 30, kFrom = 100001, kBills = 20, kSaved = 60, kPurchases = 20;
    sourceBills(kFrom, kBills);
    numbersAboveTheSource();
    const qlonglong deadlocksBefore = deadlocks();
    std::vector<std::unique_ptr<QProcess>> procs;
    procs.push_back(run(s(VT_IMPORT_COUNTER), {s("stock"), s("OS"), QString::number(kRuns)}, s("OS")));
    procs.push_back(run(s(VT_IMPORT_COUNTER), {s("proforma"), s("PF"), QString::number(kRuns)}, s("PF")));
    procs.push_back(importer("sale", "S", kFrom, kFrom + kBills - 1));
    for (const char* k : {"K1", "K2"}) procs.push_back(run(s(VT_SALES_COUNTER), {s(k), QString::number(kSaved), s("S"), s("mixed")}, s(k)));
    procs.push_back(run(s(VT_PURCHASE_COUNTER), {s("P1"), QString::number(kPurchases), s("mixed")}, s("P1")));
    int stockRuns = 0, proformaRuns = 0, billsTaken = 0;
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(240000)) << "a counter did not finish";
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.trimmed().split(' ');
            if (parts.value(0) == "IMPORTED" && p == procs[0]) stockRuns += parts.value(1).toInt() == 5 ? 1 : 0;
            if (parts.value(0) == "IMPORTED" && p == procs[2]) billsTaken += parts.value(1).toInt();
            if (parts.value(0) == "ADDED") ++proformaRuns;
            if (parts.value(0) == "REFUSED" || parts.value(0) == "RETRY") ADD_FAILURE() << line.toStdString();
        }
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(deadlocks() - deadlocksBefore, 0);
    EXPECT_EQ(stockRuns, kRuns);
    EXPECT_EQ(proformaRuns, kRuns);
    EXPECT_EQ(billsTaken, kBills);
    // Each opening-stock run wrote its five batches of 7, each proforma run its five lines.
    EXPECT_EQ(vt::count(s("BATCH"), s("Bhno LIKE 'OS-%' AND OpQty = 7 AND CurQty = 7")), 5 * kRuns);
    EXPECT_EQ(vt::count(s("SLDPARK"), s("COUNTERID = 'PF'")), 5 * kRuns);
    EXPECT_EQ(vt::count(s("SALE"), s("BillNo > ?"), {saleNo(900000)}), 2 * kSaved);
    expectBooksInStep();
}

// An import of 1,000 bills killed at random moments: after each kill the company holds all of
// them or none, its files and indexes whole; the import run again after a kill that left none
// takes them all.
TEST_P(ImportCounters, AKilledImportLeavesAllOrNothing) {
    constexpr int kFrom = 1, kBills = 1000, kRounds = 3;
    sourceBills(kFrom, kBills);
    QRandomGenerator rnd(20261219);
    int whole = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        auto p = importer(round % 2 ? "purchase" : "sale", round % 2 ? "P" : "S", kFrom, kFrom + kBills - 1);
        const bool killed = vt::killWhileAtWork(*p, rnd, 10, 2500);
        if (!killed) {
            ASSERT_TRUE(p->waitForFinished(120000));
        }
        vt::waitUntilServerQuiet();
        const char* header = round % 2 ? "PUR" : "SALE";
        const char* kind = round % 2 ? "Rec_Type = 'P'" : "Rec_Type = 'S'";
        const int headers = vt::count(s(header)), lines = vt::count(s("SLD"), s(kind));
        EXPECT_TRUE((headers == 0 && lines == 0) || (headers == kBills && lines == 2 * kBills)) << headers << " " << lines;
        if (headers == kBills) ++whole;
        if (headers == 0) {
            // Run again to its end: it takes every bill.
            auto again = importer(round % 2 ? "purchase" : "sale", round % 2 ? "P" : "S", kFrom, kFrom + kBills - 1);
            ASSERT_TRUE(again->waitForFinished(120000));
            EXPECT_TRUE(again->readAllStandardOutput().contains("IMPORTED 1000 0"));
        }
        EXPECT_EQ(vt::count(s(header)), kBills);
        expectBooksInStep();
        // The next round starts from a company without them.
        company(s("DELETE FROM SLD WHERE ") + s(kind));
        company(s("DELETE FROM ") + s(header));
        company(s("DELETE FROM LEDTBL"));
        modTime::RecalcAllBatchStock(AccLib::gConn);
    }
    vt::expectIndexesWhole({s("sale"), s("pur"), s("sld"), s("batch")});
}

VT_BOTH_ENGINES(ImportCounters);

}  // namespace
