// Label jobs at shop scale, on the embedded engine, among 100,000 products and 1,000,000 batches:
// - each writer writes 1,000 label jobs (1,000 batches, "DEV.txt" replaced whole each time;
//   target under 100 ms), beside the raw engine (plain sqlite3) reading the same batch rows and
//   writing a file of that size in the same way;
// - staging a 200-line purchase bill of 1,000 labels (target under 50 ms), beside the raw engine
//   running the statements the staging ran, with their values, each prepared once.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QSqlQuery>

#include "core/globals.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "printing/labels/labelstaging.h"
#include "printing/labels/writers.h"
#include "raw.h"
#include "schema/builder.h"
#include "main.h"
#include "support/fixture.h"

namespace {

const int kProducts = vt::benchSize(100000, 1000);
const int kBatches = vt::benchSize(1000000, 10000);
constexpr int kJobs = 1000;
constexpr int kBillLines = 200;

QString icode(int i) { return QStringLiteral("I%1").arg(i % kProducts, 6, 10, QLatin1Char('0')); }
QString bhno(int i) { return QStringLiteral("B%1").arg(i, 7, 10, QLatin1Char('0')); }
QString lotno(int i) { return QStringLiteral("9%1").arg(i, 7, 10, QLatin1Char('0')); }

void ensureData() {
    if (!vt::openBenchCompanyOnce()) return;
    schema::installColumnCatalog();
    platform::ConnectionSettings staging;
    staging.file = AccLib::programFile(QStringLiteral("tempTbl.mdb"));
    staging.createIfMissing = true;
    vt::openAndBuild(AccLib::gTempConn, staging, schema::Db::Staging);
    platform::Connection& c = AccLib::gConn;
    platform::Transaction tx(c);
    QSqlQuery p(c.db()), b(c.db()), l(c.db());
    p.prepare(QStringLiteral("INSERT INTO PRODUCT (Icode, IName, Company, Packing, IGroup, EXTRA1) VALUES (?, ?, 'Acme', 'Box', 'Wear', 'Cotton')"));
    for (int i = 0; i < kProducts; ++i) {
        p.addBindValue(icode(i));
        p.addBindValue(QStringLiteral("Item %1").arg(i));
        if (!p.exec()) throw std::runtime_error("bench products");
    }
    b.prepare(QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, SRate, PRate, NRate, SSize, Colour, PCode, BillNo) "
                             "VALUES (?, ?, ?, ?, 499.5, 450, 300, 320, 'L', 'Red', 'S01', 'P00001')"));
    for (int i = 0; i < kBatches; ++i) {
        b.addBindValue(icode(i));
        b.addBindValue(bhno(i));
        b.addBindValue(QStringLiteral("Item %1").arg(i % kProducts));
        b.addBindValue(lotno(i));
        if (!b.exec()) throw std::runtime_error("bench batches");
    }
    l.prepare(QStringLiteral("INSERT INTO SLD (Billno, Rec_Type, ICode, BHNO, MRP, Qnty, Free, Rate, SRNO) "
                             "VALUES ('P00001', 'P', ?, ?, 499.5, 4, 1, 300, ?)"));
    for (int i = 0; i < kBillLines; ++i) {
        l.addBindValue(icode(i * 37));
        l.addBindValue(bhno(i * 37));
        l.addBindValue(double(i + 1));
        if (!l.exec()) throw std::runtime_error("bench lines");
    }
    platform::insertRow(AccLib::gMasterConn, QStringLiteral("PMETER"), {{"A0", "Z"}, {"A1", "A"}, {"A3", "C"}, {"BARC", "1"}});
    tx.commit();
    vt::writeFile(AccLib::programFile(QStringLiteral("BRCD.txt")), "N\r\nB<LOTNO>\r\nA\"<INAME>\"\r\nA\"<MRP>\"\r\nP<QTY>\r\n");
}

// 1,000 jobs of one writer over 1,000 batches spread across the table.
void BM_Writer(benchmark::State& state, const QString& key) {
    ensureData();
    for (auto _ : state) {
        for (int j = 0; j < kJobs; ++j) {
            const int i = (j * 997) % kBatches;
            if (key == QLatin1String("Template")) {
                modTime::PrintLabelTemplate(icode(i), lotno(i), 2, QStringLiteral("SHOP"));
                continue;
            }
            printing::labels::LabelArgs a;
            a.icode = icode(i);
            const bool byLot = key == QLatin1String("Zebra1") || key == QLatin1String("TSC2");
            a.batch = byLot ? lotno(i) : bhno(i);
            a.count = 2;
            a.heading = QStringLiteral("SHOP");
            a.partyCode = QStringLiteral("S01");
            a.mrp = 499.5;
            printing::labels::writeLayout(key, a);
        }
    }
}

// The raw engine: plain sqlite3 reading each job's batch row (one prepared statement) and the
// file written over in place and cut to length, as the writers write "DEV.txt".
void BM_RawEngineSameJobs(benchmark::State& state) {
    ensureData();
    rawdb::Sqlite db(AccLib::gConn.settings().file);
    auto q = db.prepare("SELECT * FROM BATCH WHERE BHNO = ? AND ICODE = ? ORDER BY ID LIMIT 1");
    const std::string path = AccLib::programFile(QStringLiteral("raw.txt")).toStdString();
    for (auto _ : state) {
        for (int j = 0; j < kJobs; ++j) {
            const int i = (j * 997) % kBatches;
            q.text(1, bhno(i).toStdString()).text(2, icode(i).toStdString());
            std::string out;
            if (q.step())
                for (int k = 0; k < 20; ++k) out += q.column(k % 10) + "\r\n";
            q.reset();
            const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
            if (fd < 0 || ::write(fd, out.data(), out.size()) != ssize_t(out.size()) || ::ftruncate(fd, off_t(out.size())) != 0)
                throw std::runtime_error("raw file");
            ::close(fd);
        }
    }
}
BENCHMARK(BM_RawEngineSameJobs)->Unit(benchmark::kMillisecond);

void BM_StageBillOf1000Labels(benchmark::State& state) {
    ensureData();
    for (auto _ : state) QelLib::StagePurchaseLabels(QStringLiteral("P00001"), printing::labels::runFromStart("1"));
}
BENCHMARK(BM_StageBillOf1000Labels)->Unit(benchmark::kMillisecond);

// The raw engine: the statements the staging ran on the company, master and staging files,
// recorded with their values and run again through sqlite3, each prepared once.
void BM_RawEngineSameStaging(benchmark::State& state) {
    ensureData();
    const auto recorded = rawdb::recordOn({&AccLib::gConn, &AccLib::gMasterConn, &AccLib::gTempConn}, [] {
        QelLib::StagePurchaseLabels(QStringLiteral("P00001"), printing::labels::runFromStart("1"));
    });
    rawdb::SqliteReplay company(AccLib::gConn.settings().file), master(AccLib::gMasterConn.settings().file),
        staging(AccLib::gTempConn.settings().file);
    for (auto _ : state) {
        company.run(recorded[0]);
        master.run(recorded[1]);
        staging.run(recorded[2]);
    }
    state.SetLabel(std::to_string(recorded[0].size() + recorded[1].size() + recorded[2].size()) + " statements");
}
BENCHMARK(BM_RawEngineSameStaging)->Unit(benchmark::kMillisecond);

const int kRegistered = [] {
    QStringList keys = printing::labels::layoutKeys();
    keys << QStringLiteral("Template");
    for (const QString& key : keys)
        benchmark::RegisterBenchmark(("BM_Writer1000Jobs/" + key).toStdString().c_str(),
                                     [key](benchmark::State& s) { BM_Writer(s, key); })
            ->Unit(benchmark::kMillisecond);
    return 0;
}();

}  // namespace

VT_BENCHMARK_MAIN()
