// Text bills and the multi-bill list at counter scale, on the embedded engine:
// - a 100-line bill written into DEV.txt by a writer (target under 10 ms), beside the raw engine
//   reading the same rows and writing the same number of lines;
// - the bills of one month among 100,000 listed for Multi Bill Printing (target under 50 ms),
//   beside the raw engine running the same statement.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/globals.h"
#include "platform/rows.h"
#include "printing/bills/multibill.h"
#include "printing/bills/textbills.h"
#include "schema/builder.h"
#include "main.h"
#include "support/fixture.h"

namespace {

constexpr int kLines = 100;
// The bills after the 100-line one. The day step below divides by this count, so at either size
// the bills cover the same 365 days.
const int kBills = vt::benchSize(100000, 1000);
const QDate kStart(2025, 4, 1);

// Each benchmark calls this first, so any of them can run alone; the first call lays the data down
// and later ones return at the check.
void ensureData() {
    if (!vt::openBenchCompanyOnce()) return;
    schema::installColumnCatalog();
    using platform::Row;
    platform::Connection& c = AccLib::gConn;
    // The shop's row goes to the master connection, so it lies outside the transaction opened
    // below on the company's own.
    platform::insertRow(AccLib::gMasterConn, QStringLiteral("MCOMP"),
                        Row{{"COMPANY", "Sree Traders"}, {"ADD1", "12 Main Road"}, {"VATNO", "V-1"}, {"CSTNO", "C-1"}});
    AccLib::gCompanyName = QStringLiteral("Sree Traders");
    // One transaction holds all the inserts; without it SQLite would commit each row by itself and
    // the fill would take far longer.
    platform::Transaction tx(c);
    // 12,500 is the sum of the lines below, 100 at 125 each. The X number keeps this bill apart
    // from the S numbers of the listed ones.
    platform::insertRow(c, QStringLiteral("SALE"), Row{{"BillNo", "X0000001"}, {"Sr", "X"}, {"VDate", kStart}, {"SAmt", 12500.0},
                                                       {"BAmt", 12500.0}, {"TotalRec", "13000"}});
    for (int i = 1; i <= kLines; ++i) {
        const QString code = QStringLiteral("I%1").arg(i, 4, 10, QLatin1Char('0'));
        platform::insertRow(c, QStringLiteral("BATCH"), Row{{"ICode", code}, {"BhNo", "B1"}, {"Mrp", 130.0}});
        // Item code and batch repeat the BATCH row just written, so the lookup of each line's Mrp
        // finds a row.
        platform::insertRow(c, QStringLiteral("SLD"),
                            Row{{"BillNo", "X0000001"}, {"Rec_Type", "S"}, {"ICode", code}, {"IName", QStringLiteral("Item %1").arg(i)},
                                {"BhNo", "B1"}, {"Qnty", 1.0}, {"Rate", 125.0}, {"Total", 125.0}, {"SRNO", double(i)}});
    }
    QSqlQuery q(c.db());
    q.prepare(QStringLiteral("INSERT INTO SALE (Sr, BillNo, VDate, AcName, SAmt, Discount, TaxAmt, BAmt) VALUES ('S', ?, ?, 'Cash', 100, 0, 5, 105)"));
    for (int i = 0; i < kBills; ++i) {
        // Padding to seven digits makes text order the same as number order: S0000099 sorts before
        // S0000100.
        q.addBindValue(QStringLiteral("S%1").arg(i, 7, 10, QLatin1Char('0')));
        // Multiplying before dividing spreads the bills evenly over offsets 0 to 364. With 100,000
        // bills, number 50,000 falls on day 182.
        q.addBindValue(kStart.addDays(i * 365 / kBills));
        if (!q.exec()) throw std::runtime_error("bench data");
    }
    tx.commit();
}

void BM_TextBill100Lines(benchmark::State& state) {
    ensureData();
    const printing::BillConnections db{AccLib::gConn, AccLib::gMasterConn};
    for (auto _ : state) AccLib::PrintBillSFormat2(db, QStringLiteral("X0000001"));
}
BENCHMARK(BM_TextBill100Lines)->Unit(benchmark::kMillisecond);

void BM_RawEngineSameBill(benchmark::State& state) {
    ensureData();
    // Three query objects, because the batch lookup runs while the lines are still being stepped;
    // running it on the same object would end that result.
    QSqlQuery head(AccLib::gConn.db()), lines(AccLib::gConn.db()), batch(AccLib::gConn.db());
    head.prepare(QStringLiteral("SELECT * FROM SALE WHERE BillNo = ?"));
    lines.prepare(QStringLiteral("SELECT * FROM SLD WHERE BillNo = ? AND Rec_Type = ? ORDER BY ID"));
    batch.prepare(QStringLiteral("SELECT Mrp FROM BATCH WHERE ICode = ? AND BhNo = ?"));
    for (auto _ : state) {
        // WriteOnly truncates the file, so each run writes it from empty.
        QFile f(AccLib::programFile(QStringLiteral("raw.txt")));
        f.open(QIODevice::WriteOnly);
        head.addBindValue(QStringLiteral("X0000001"));
        head.exec();
        head.next();
        // The fill writes only S lines, so the L pass finds none but still costs its query. A run
        // makes 103 queries: one head, two for lines, 100 for batches.
        for (const char* kind : {"S", "L"}) {
            lines.addBindValue(QStringLiteral("X0000001"));
            lines.addBindValue(QLatin1String(kind));
            lines.exec();
            while (lines.next()) {
                f.write(lines.value(QStringLiteral("IName")).toString().toLatin1() + "\r\n");
                batch.addBindValue(lines.value(QStringLiteral("ICode")));
                batch.addBindValue(lines.value(QStringLiteral("BhNo")));
                batch.exec();
                batch.next();
            }
        }
        // Closing inside the timed loop counts the flush of buffered text too.
        f.close();
    }
}
BENCHMARK(BM_RawEngineSameBill)->Unit(benchmark::kMillisecond);

void BM_MultiBillListOneMonth(benchmark::State& state) {
    ensureData();
    std::size_t n = 0;
    // June is offsets 61 to 90, which is 8,219 of 100,000 bills; the X bill, dated 1 April, falls
    // outside.
    for (auto _ : state) n = printing::BillsBetween(AccLib::gConn, QDate(2025, 6, 1), QDate(2025, 6, 30)).size();
    state.counters["bills"] = double(n);
}
BENCHMARK(BM_MultiBillListOneMonth)->Unit(benchmark::kMillisecond);

void BM_RawEngineSameList(benchmark::State& state) {
    ensureData();
    QSqlQuery q(AccLib::gConn.db());
    // Both bounds are inclusive, so the bills of 1 and 30 June count.
    q.prepare(QStringLiteral("SELECT Billno, Vdate, ACNAME, Samt, Discount, TaxAmt, BAMT FROM SALE WHERE VDate >= ? AND VDate <= ? ORDER BY Billno"));
    for (auto _ : state) {
        q.addBindValue(QDate(2025, 6, 1));
        q.addBindValue(QDate(2025, 6, 30));
        q.exec();
        int n = 0;
        while (q.next()) ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_RawEngineSameList)->Unit(benchmark::kMillisecond);

}  // namespace
VT_BENCHMARK_MAIN()
