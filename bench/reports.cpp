// Print staging and page reports at counter scale, on the embedded engine:
// - staging a 200-line sale bill (target under 50 ms), beside the raw engine (sqlite3's own
//   interface) running the statements the staging ran, with their values, each prepared once;
// - a 1,000-row report laid out and written to PDF (target under 2 s).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <stdexcept>

#include "core/globals.h"
#include "platform/report.h"
#include "platform/rows.h"
#include "printing/reports.h"
#include "printing/staging/staging.h"
#include "schema/builder.h"
#include "main.h"
#include "support/fixture.h"
#include "raw.h"

namespace {

constexpr int kLines = 200;
constexpr int kReportRows = 1000;

void ensureData() {
    if (!vt::openBenchCompanyOnce()) return;
    schema::installColumnCatalog();
    platform::ConnectionSettings s;
    s.file = AccLib::programFile(QStringLiteral("tempTbl.mdb"));
    s.createIfMissing = true;
    vt::openAndBuild(AccLib::gTempConn, s, schema::Db::Staging);
    using platform::Row;
    platform::Connection& c = AccLib::gConn;
    platform::insertRow(AccLib::gMasterConn, QStringLiteral("MCOMP"),
                        Row{{"COMPANY", "Sree Traders"}, {"ADD1", "12 Main Road"}, {"STATE", "Kerala"}});
    platform::Transaction tx(c);
    platform::insertRow(c, QStringLiteral("HEAD"), Row{{"AcNo", "C001"}, {"AcName", "Ravi Stores"}, {"Add1", "Market Lane"}});
    platform::insertRow(c, QStringLiteral("CUSTOMER"), Row{{"Mobile", "9847000001"}, {"Add3", "Near Temple"}});
    platform::insertRow(c, QStringLiteral("SMAN"), Row{{"SCode", "SM1"}, {"SName", "Joseph"}});
    platform::insertRow(c, QStringLiteral("SALE"),
                        Row{{"BillNo", "S0000001"}, {"Sr", "S"}, {"VDate", QDate(2026, 3, 5)}, {"AcNo", "C001"},
                            {"AcName", "Ravi Stores"}, {"SAmt", 25000.0}, {"BAmt", 25000.0}, {"Mobile", "9847000001"},
                            {"SMan", "SM1"}, {"CashAmt", 25000.0}});
    for (int i = 1; i <= kLines; ++i) {
        const QString code = QStringLiteral("I%1").arg(i, 4, 10, QLatin1Char('0'));
        platform::insertRow(c, QStringLiteral("PRODUCT"), Row{{"Icode", code}, {"IName", code}, {"Packing", "1 PC"}});
        platform::insertRow(c, QStringLiteral("BATCH"), Row{{"ICode", code}, {"BhNo", "B1"}, {"Mrp", 125.0}, {"LotNo", 90000000 + i}});
        platform::insertRow(c, QStringLiteral("SLD"),
                            Row{{"BillNo", "S0000001"}, {"Rec_Type", "S"}, {"VDate", QDate(2026, 3, 5)}, {"ICode", code},
                                {"IName", QStringLiteral("Item %1").arg(i)}, {"BhNo", "B1"}, {"Qnty", 1.0}, {"Rate", 125.0},
                                {"Total", 125.0}, {"Tax", "T5"}, {"SRNO", double(i)}});
    }
    tx.commit();
    // Other bills' lines, so that the line look-up works on a table of some size.
    platform::Transaction more(c);
    QSqlQuery q(c.db());
    q.prepare(QStringLiteral("INSERT INTO SLD (BillNo, Rec_Type, ICode, BhNo, Qnty, SRNO) VALUES (?, 'S', 'I0001', 'B1', 1, ?)"));
    for (int i = 0; i < 100000; ++i) {
        q.addBindValue(QStringLiteral("S%1").arg(1000000 + i / 5));
        q.addBindValue(double(i % 5 + 1));
        if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
    }
    more.commit();
    c.dialect().gatherStatistics(c);

    platform::Transaction rep(AccLib::gTempConn);
    for (int i = 0; i < kReportRows; ++i)
        platform::insertRow(AccLib::gTempConn, QStringLiteral("TEMPREP"),
                            Row{{"Company", "Sree Traders"}, {"DatePeriod", "As On Date : 05/03/2026"},
                                {"Col1", QStringLiteral("Group %1").arg(i / 50)}, {"Col2", QStringLiteral("I%1").arg(i)},
                                {"Col3", QStringLiteral("Item number %1").arg(i)}, {"Col4", QString::number(i % 17 + 0.5)},
                                {"Col5", QString::number(i * 3.25)}, {"Col6", QString::number(i * 4.5)}});
    rep.commit();
}

// One staging is made first (not timed), as the raw engine's case records one before its runs.
void BM_StageSaleBill200Lines(benchmark::State& state) {
    ensureData();
    const printing::StagingConnections c{AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn};
    modTime::StageSaleBill(c, QStringLiteral("S0000001"), 22);
    for (auto _ : state) modTime::StageSaleBill(c, QStringLiteral("S0000001"), 22);
    state.counters["lines"] = kLines;
}
BENCHMARK(BM_StageSaleBill200Lines)->Unit(benchmark::kMillisecond)->Iterations(20);

// The raw engine (sqlite3's own interface): the statements one staging ran on the master,
// company and staging files, recorded with their values and run again on the same files, each
// prepared once; the staging file is opened and closed around its statements, as the sale
// bill's staging leaves its connection closed.
void BM_RawEngineSameStaging(benchmark::State& state) {
    ensureData();
    const printing::StagingConnections c{AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn};
    const auto recorded = rawdb::recordOn({&c.master, &c.company, &c.staging},
                                          [&] { modTime::StageSaleBill(c, QStringLiteral("S0000001"), 22); });
    rawdb::SqliteReplay master(c.master.settings().file), company(c.company.settings().file);
    master.readEveryValue();  // the bill's values read, as the staging reads them to write them
    company.readEveryValue();
    for (auto _ : state) {
        master.run(recorded[0]);
        company.run(recorded[1]);
        rawdb::replayOnFreshConnection(c.staging.settings().file, recorded[2]);
    }
    state.SetLabel(std::to_string(recorded[0].size() + recorded[1].size() + recorded[2].size()) + " statements");
}
BENCHMARK(BM_RawEngineSameStaging)->Unit(benchmark::kMillisecond)->Iterations(20);

const QByteArray kReportLayout = R"({
  "page": {"size": "A4", "margins": [10, 10, 10, 10]},
  "data": {"header": {"table": "TempRep"}, "detail": {"table": "TempRep"}},
  "pageHeader": {"height": 12, "items": [{"text": "{COMPANY}", "x": 0, "y": 0, "font": {"size": 12, "bold": true}},
                                         {"text": "{DATEPERIOD}", "x": 0, "y": 6},
                                         {"text": "Page {page} of {pages}", "x": 120, "y": 6, "w": 70, "align": "right"}]},
  "table": {"columns": [{"title": "Code", "column": "COL2", "width": 20}, {"title": "Item", "column": "COL3", "width": 70},
                        {"title": "Qty", "column": "COL4", "width": 25, "align": "right", "format": "#0.000"},
                        {"title": "Cost", "column": "COL5", "width": 35, "align": "right", "format": "#,##0.00"},
                        {"title": "Value", "column": "COL6", "width": 35, "align": "right", "format": "#,##0.00"}]},
  "groups": [{"column": "COL1", "header": {"height": 6, "items": [{"text": "{COL1}", "x": 0, "y": 0, "font": {"bold": true}}]},
              "footer": {"height": 6, "items": [{"text": "{sum:COL6:#,##0.00}", "x": 0, "y": 0, "w": 185, "align": "right"}]}}],
  "summary": {"height": 6, "items": [{"text": "Total {sum:COL6:#,##0.00}", "x": 0, "y": 0, "w": 185, "align": "right"}]}
})";

void BM_Render1000RowsToPdf(benchmark::State& state) {
    ensureData();
    const auto layout = platform::parseReportLayout(kReportLayout, QStringLiteral("Bench.rpt"));
    const QString file = AccLib::programFile(QStringLiteral("bench.pdf"));
    int pages = 0;
    for (auto _ : state) {
        const platform::ReportDocument doc = platform::composeReport(*layout, AccLib::gTempConn, {}, printing::reportNumbers());
        platform::ReportDestination to;
        to.output = platform::ReportOutput::Pdf;
        to.pdfFile = file;
        to.title = QStringLiteral("Bench");
        platform::sendReport(doc, to);
        pages = doc.pageCount();
    }
    state.counters["rows"] = kReportRows;
    state.counters["pages"] = pages;
}
BENCHMARK(BM_Render1000RowsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

VT_BENCHMARK_MAIN()
