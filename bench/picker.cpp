// The document picker, the stock search, the product list and the product ledger at size:
// 100,000 bills, 100,000 products, 1,000,000 batches and 1,000,000 bill lines (10,000 of them
// on one product). Each measurement has a "raw" partner: the bare statement that answers the
// same question, read through the engine's own interface without the program's paging and cells
// (the ledger's: the statements it ran, with their values).
#include <benchmark/benchmark.h>

#include <memory>

#include <QApplication>
#include <QSqlQuery>

#include "core/globals.h"
#include "main.h"
#include "raw.h"
#include "picker/documents.h"
#include "picker/frmProductList.h"
#include "picker/frmViewer.h"
#include "picker/ledger.h"
#include "picker/productlist.h"
#include "picker/stocksearch.h"
#include "platform/forms.h"
#include "platform/widgets.h"
#include "support/fixture.h"

namespace {

constexpr int kFirstRows = 200;

void ensureCompany() {
    if (!vt::openBenchCompanyOnce()) return;
    platform::Connection& c = AccLib::gConn;
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
        "INSERT INTO SALE (Sr, BillNo, VDate, AcName, CustName, Mobile, EMAIL, SAmt, Discount, TaxAmt, BAmt) "
        "SELECT CASE WHEN i % 2 = 0 THEN 'S' ELSE 'T' END, printf('%s%09d', CASE WHEN i % 2 = 0 THEN 'S' ELSE 'T' END, i), "
        "date('2020-01-01', '+' || (i % 1800) || ' days'), "
        "(CASE i % 5 WHEN 0 THEN 'RAM ' WHEN 1 THEN 'CASH ' WHEN 2 THEN 'SHYAM ' WHEN 3 THEN 'ANIL ' ELSE 'RAVI ' END) || i, "
        "'CUST ' || i, printf('98%08d', i), printf('c%d@mail.in', i), i % 5000 + 0.5, 0, 0, (i % 5000) * 1.05 + 0.25 FROM n"));
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
        "INSERT INTO PRODUCT (ICode, IName, IGroup, Company, Packing, STax, PTax, SRate, PRate, LotNo, CurQty) "
        "SELECT printf('P%06d', i), "
        "(CASE i % 4 WHEN 0 THEN 'APPLE ' WHEN 1 THEN 'BANANA ' WHEN 2 THEN 'CHERRY ' ELSE 'DATE ' END) || printf('%06d', i), "
        "'GROUP' || (i % 50), 'MAKER' || (i % 200), 'PCS', 'S5', 'P5', 10 + i % 100, 8, printf('8%07d', i), 0 FROM n"));
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
        "INSERT INTO BATCH (ICode, Bhno, IName, LotNo, SRate, PRate, AvgRate, OpQty, CurQty, Company, Style) "
        "SELECT printf('P%06d', i % 100000), printf('B%d', i / 100000), "
        "(CASE (i % 100000) % 4 WHEN 0 THEN 'APPLE ' WHEN 1 THEN 'BANANA ' WHEN 2 THEN 'CHERRY ' ELSE 'DATE ' END) || "
        "printf('%06d', i % 100000), printf('9%07d', i), 10, 8, 8, 5, 5, 'MAKER' || (i % 200), 'ST' || (i % 30) FROM n"));
    // 10,000 lines on P000001, the rest spread over every product.
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
        "INSERT INTO SLD (BillNo, VDate, Rec_Type, AcName, ICode, BhNo, Qnty, Free) "
        "SELECT printf('S%09d', i % 100000), date('2020-01-01', '+' || (i % 1800) || ' days'), "
        "CASE i % 3 WHEN 0 THEN 'S' WHEN 1 THEN 'P' ELSE 'X' END, 'PARTY', "
        "CASE WHEN i < 10000 THEN 'P000001' ELSE printf('P%06d', i % 100000) END, printf('B%d', i % 10), 1, 0 FROM n"));
    tx.commit();
    platform::execute(c, QStringLiteral("ANALYZE"));
}

// The bare statement read to its end through the engine's own interface (sqlite3, on a
// connection of its own to the same file, each statement prepared once), every value of its rows
// read as a list that shows them reads them, for the raw figure.
void raw(const QString& sql, const platform::Params& p = {}) {
    static const std::unique_ptr<rawdb::SqliteReplay> engine = [] {
        auto e = std::make_unique<rawdb::SqliteReplay>(AccLib::gConn.settings().file);
        e->readEveryValue();
        return e;
    }();
    engine->run({{sql, p}});
}

platform::Form& opener() {
    static platform::Form* f = new platform::Form(QStringLiteral("frmBenchOpener"));
    return *f;
}

// The picker opening on every sale bill: the first rows show, the rest follows between events.
void BM_PickerOpens(benchmark::State& state) {
    ensureCompany();
    for (auto _ : state) {
        picker::frmViewer& f = picker::frmViewer::open(&opener(), QStringLiteral("Sale2"), {});
        benchmark::DoNotOptimize(f.lv1->count());
        state.PauseTiming();
        f.Unload();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PickerOpens)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PickerOpens_raw(benchmark::State& state) {
    ensureCompany();
    for (auto _ : state) raw(QStringLiteral("SELECT * FROM SALE ORDER BY Billno LIMIT %1").arg(kFirstRows));
}
BENCHMARK(BM_PickerOpens_raw)->Unit(benchmark::kMillisecond);

struct SearchCase {
    const char* name;
    QStringList columns;
    const char* text;
    const char* rawSql;
};
const std::vector<SearchCase>& searchCases() {
    static const std::vector<SearchCase> cases = {
        {"billno", {QStringLiteral("Billno")}, "T00000", "SELECT * FROM SALE WHERE BillNo LIKE 'T00000%' ORDER BY Billno LIMIT 200"},
        {"name", {QStringLiteral("ACName"), QStringLiteral("CustName"), QStringLiteral("Mobile"), QStringLiteral("Email")}, "sh",
         "SELECT * FROM SALE WHERE AcName LIKE 'sh%' OR CustName LIKE 'sh%' OR Mobile LIKE 'sh%' OR Email LIKE 'sh%' "
         "ORDER BY Billno LIMIT 200"},
        {"date", {QStringLiteral("Vdate")}, "15/0",
         "SELECT * FROM SALE WHERE strftime('%d/%m/%Y', VDate) LIKE '15/0%' ORDER BY Billno LIMIT 200"},
        {"amount", {QStringLiteral("Bamt")}, "1234",
         "SELECT * FROM SALE WHERE CAST(BAmt AS TEXT) LIKE '1234%' ORDER BY Billno LIMIT 200"},
        {"mobile", {QStringLiteral("Mobile"), QStringLiteral("Email"), QStringLiteral("CustName")}, "980001",
         "SELECT * FROM SALE WHERE Mobile LIKE '980001%' OR Email LIKE '980001%' OR CustName LIKE '980001%' "
         "ORDER BY Billno LIMIT 200"},
    };
    return cases;
}

// One search keystroke per option: the statement and the first rows of the list.
void BM_PickerSearch(benchmark::State& state) {
    ensureCompany();
    const SearchCase& c = searchCases()[size_t(state.range(0))];
    state.SetLabel(c.name);
    for (auto _ : state) {
        auto pages = picker::searchPages(AccLib::gConn, picker::Filler::Sale, QStringLiteral("SALE"), c.columns,
                                         QString::fromLatin1(c.text));
        benchmark::DoNotOptimize(pages->next(kFirstRows));
    }
}
BENCHMARK(BM_PickerSearch)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_PickerSearch_raw(benchmark::State& state) {
    ensureCompany();
    const SearchCase& c = searchCases()[size_t(state.range(0))];
    state.SetLabel(c.name);
    for (auto _ : state) raw(QString::fromLatin1(c.rawSql));
}
BENCHMARK(BM_PickerSearch_raw)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// A stock-search keystroke, item-wise and batch-wise: the first rows (the title total after).
void BM_StockSearch(benchmark::State& state) {
    ensureCompany();
    const bool batchWise = state.range(0) == 1;
    state.SetLabel(batchWise ? "batch" : "item");
    const picker::StockQuery q{QStringLiteral("CHERRY 0"), picker::StockBy::Name, picker::StockRate::Purchase};
    for (auto _ : state) {
        auto pages = batchWise ? picker::batchStockPages(AccLib::gConn, q) : picker::itemStockPages(AccLib::gConn, q);
        benchmark::DoNotOptimize(pages->next(kFirstRows));
    }
}
BENCHMARK(BM_StockSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StockSearch_raw(benchmark::State& state) {
    ensureCompany();
    const bool batchWise = state.range(0) == 1;
    state.SetLabel(batchWise ? "batch" : "item");
    for (auto _ : state)
        raw(batchWise ? QStringLiteral("SELECT * FROM BATCH WHERE IName LIKE 'CHERRY 0%' ORDER BY IName LIMIT 200")
                      : QStringLiteral("SELECT ICode, IName, (SELECT SUM(CurQty) FROM BATCH b WHERE b.ICode = PRODUCT.ICode) "
                                       "FROM PRODUCT WHERE IName LIKE 'CHERRY 0%' ORDER BY IName LIMIT 200"));
}
BENCHMARK(BM_StockSearch_raw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StockTitleTotal(benchmark::State& state) {
    ensureCompany();
    const picker::StockQuery q{QStringLiteral("CHERRY 0"), picker::StockBy::Name, picker::StockRate::Purchase};
    for (auto _ : state) benchmark::DoNotOptimize(picker::batchStockValue(AccLib::gConn, q));
}
BENCHMARK(BM_StockTitleTotal)->Unit(benchmark::kMillisecond);

// The product list window opening on 100,000 products.
void BM_ProductListOpens(benchmark::State& state) {
    ensureCompany();
    for (auto _ : state) {
        auto* f = new picker::frmProductList;
        f->ensureLoaded();
        benchmark::DoNotOptimize(f->MSGRID->Rows());
        state.PauseTiming();
        delete f;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProductListOpens)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ProductListOpens_raw(benchmark::State& state) {
    ensureCompany();
    for (auto _ : state) raw(QStringLiteral("SELECT * FROM PRODUCT ORDER BY ICode LIMIT %1").arg(kFirstRows));
}
BENCHMARK(BM_ProductListOpens_raw)->Unit(benchmark::kMillisecond);

// The ledger of a product with 10,000 lines.
void BM_Ledger10k(benchmark::State& state) {
    ensureCompany();
    // Once first (not timed), as the raw engine's case records it.
    benchmark::DoNotOptimize(picker::LoadItemWiseStock(AccLib::gConn, QStringLiteral("P000001"), {}, {}));
    for (auto _ : state) benchmark::DoNotOptimize(picker::LoadItemWiseStock(AccLib::gConn, QStringLiteral("P000001"), {}, {}));
}
BENCHMARK(BM_Ledger10k)->Unit(benchmark::kMillisecond);

// The statements the ledger ran (its opening stock and its lines), recorded with their values
// and run again through sqlite3, reading every value of the lines.
void BM_Ledger10k_raw(benchmark::State& state) {
    ensureCompany();
    rawdb::replayReport(
        state, &AccLib::gConn,
        [](platform::Connection& c) { benchmark::DoNotOptimize(picker::LoadItemWiseStock(c, QStringLiteral("P000001"), {}, {})); },
        "ledger", {}, true);
}
BENCHMARK(BM_Ledger10k_raw)->Unit(benchmark::kMillisecond);

}  // namespace

VT_BENCHMARK_MAIN()
