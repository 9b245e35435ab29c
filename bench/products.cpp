// Item master speed with 100,000 products and 1,000,000 batches: the product search by a name
// prefix, the look-up of an item by a scanned barcode, and the opening of the product form with
// its full list. With a PostgreSQL test server configured (VANTREL_TEST_PGHOST) the search and
// the look-up are measured in server mode too.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "core/globals.h"
#include "main.h"
#include "raw.h"
#include "masters/frmProduct.h"
#include "masters/products.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "schema/builder.h"
#include "support/fixture.h"

namespace {

constexpr int kProducts = 100000;

QString nameOf(int i) {
    static const char* words[] = {"APPLE", "BANANA", "CHERRY", "DATE", "ELDER", "FIG", "GRAPE", "HONEY", "IRIS", "JUNIPER"};
    return QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(words[i % 10])).arg(i, 6, 10, QLatin1Char('0'))
        .arg(QString::fromLatin1(words[(i / 10) % 10]));
}

// One company file with 100,000 products, each with its barcode registered, made once.
void ensureCompany() {
    if (!vt::openBenchCompanyOnce()) return;
    platform::Connection& c = AccLib::gConn;
    platform::Transaction tx(c);
    for (int i = 0; i < kProducts; ++i) {
        const QString code = QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
        const QString barcode = QStringLiteral("89%1").arg(i, 11, 10, QLatin1Char('0'));
        platform::execute(c,
                          QStringLiteral("INSERT INTO PRODUCT (ICode, IName, IGroup, Company, Packing, STax, PTax, SRate, "
                                         "PRate, BoxSize, LotNo, OpQty, CurQty, IType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {code, nameOf(i), QStringLiteral("GROUP%1").arg(i % 50), QStringLiteral("MAKER%1").arg(i % 200),
                           QStringLiteral("PCS"), QStringLiteral("S5%"), QStringLiteral("P5%"), 10.0 + i % 100, 8.0,
                           1.0, barcode, 0.0, 0.0, QStringLiteral("0")});
        platform::execute(c, QStringLiteral("INSERT INTO PRODUCT_BR (ICODE, LOTNO) VALUES (?, ?)"), {code, barcode});
    }
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
        "INSERT INTO BATCH (ICode, Bhno, LotNo, SRate, OpQty, CurQty) "
        "SELECT printf('P%06d', i % 100000), printf('B%d', i / 100000), printf('9%07d', i), 10.0, 5.0, 5.0 FROM n"));
    tx.commit();
    c.dialect().gatherStatistics(c);
}

// The same company on the PostgreSQL test server; nullptr without one.
platform::Connection* serverCompany() {
    static platform::Connection c(QStringLiteral("bench-server"));
    static bool tried = false;
    if (tried) return c.configured() ? &c : nullptr;
    tried = true;
    if (qEnvironmentVariableIsEmpty("VANTREL_TEST_PGHOST")) return nullptr;
    vt::openAndBuild(c, vt::pgSettings(vt::createPgDatabase()), schema::Db::Company);
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral(
        "INSERT INTO PRODUCT (ICode, IName, IGroup, Company, Packing, STax, PTax, SRate, PRate, BoxSize, LotNo, OpQty, "
        "CurQty, IType) SELECT 'P' || lpad(i::text, 6, '0'), "
        "(ARRAY['APPLE','BANANA','CHERRY','DATE','ELDER','FIG','GRAPE','HONEY','IRIS','JUNIPER'])[i % 10 + 1] || ' ' || "
        "lpad(i::text, 6, '0') || ' ' || "
        "(ARRAY['APPLE','BANANA','CHERRY','DATE','ELDER','FIG','GRAPE','HONEY','IRIS','JUNIPER'])[(i / 10) % 10 + 1], "
        "'GROUP' || (i % 50), 'MAKER' || (i % 200), 'PCS', 'S5%', 'P5%', 10 + i % 100, 8, 1, "
        "'89' || lpad(i::text, 11, '0'), 0, 0, '0' FROM generate_series(0, 99999) AS i"));
    platform::execute(c, QStringLiteral("INSERT INTO PRODUCT_BR (ICODE, LOTNO) SELECT ICode, LotNo FROM PRODUCT"));
    platform::execute(c, QStringLiteral(
        "INSERT INTO BATCH (ICode, Bhno, LotNo, SRate, OpQty, CurQty) SELECT 'P' || lpad((i % 100000)::text, 6, '0'), "
        "'B' || (i / 100000), '9' || lpad(i::text, 7, '0'), 10, 5, 5 FROM generate_series(0, 999999) AS i"));
    tx.commit();
    c.dialect().gatherStatistics(c);
    return &c;
}

platform::Connection* company(bool server) {
    ensureCompany();
    return server ? serverCompany() : &AccLib::gConn;
}

void BM_SearchByNamePrefix(benchmark::State& state) {
    platform::Connection* c = company(state.range(0) == 1);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    for (auto _ : state) {
        auto rows = masters::searchProducts(*c, QStringLiteral("CHERRY 04567"), masters::SearchBy::Name);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_SearchByNamePrefix)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

QString barcodeOf(int i) { return QStringLiteral("89%1").arg((i * 7919) % kProducts, 11, 10, QLatin1Char('0')); }

// One keystroke of the name search: the first page of rows, whatever the text's length (target
// under 20 ms). "E" and "ER" are found in most names (the name order is walked), "QZ" nowhere
// (the index of characters and pairs says so at once).
void BM_SearchKeystrokeFirstPage(benchmark::State& state) {
    static const char* texts[] = {"E", "ER", "ERR", "CHERRY 045", "QZ"};
    platform::Connection* c = company(state.range(1) == 1);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    const QString text = QString::fromLatin1(texts[state.range(0)]);
    size_t shown = 0;
    // Once first (not timed), as the raw engine's case records it.
    benchmark::DoNotOptimize(masters::searchProductPages(*c, text, masters::SearchBy::Name).next(masters::kSearchFirstPage));
    for (auto _ : state) {
        auto pages = masters::searchProductPages(*c, text, masters::SearchBy::Name);
        shown = pages.next(masters::kSearchFirstPage).size();  // the list's first page
        benchmark::DoNotOptimize(shown);
    }
    state.SetLabel(QStringLiteral("\"%1\": %2 rows").arg(text).arg(shown).toStdString());
}
BENCHMARK(BM_SearchKeystrokeFirstPage)
    ->ArgNames({"text", "server"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The same keystrokes as the statements they ran, replayed through the engine's own interface,
// reading every value of the rows.
void BM_SearchKeystrokeFirstPageRawEngine(benchmark::State& state) {
    static const char* texts[] = {"E", "ER", "ERR", "CHERRY 045", "QZ"};
    platform::Connection* c = company(state.range(1) == 1);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    const QString text = QString::fromLatin1(texts[state.range(0)]);
    std::vector<platform::RecordedStatement> statements;
    platform::recordStatements(*c, &statements);
    auto pages = masters::searchProductPages(*c, text, masters::SearchBy::Name);
    const size_t shown = pages.next(masters::kSearchFirstPage).size();
    platform::recordStatements(*c, nullptr);
    rawdb::replayEachIteration(state, *c, statements, {}, true);
    state.SetLabel(QStringLiteral("\"%1\": %2 rows, %3 statements").arg(text).arg(shown).arg(statements.size()).toStdString());
}
BENCHMARK(BM_SearchKeystrokeFirstPageRawEngine)
    ->ArgNames({"text", "server"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The item of a scanned barcode.
void BM_BarcodeLookup(benchmark::State& state) {
    platform::Connection* c = company(state.range(0) == 1);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    int i = 0;
    for (auto _ : state) {
        auto code = masters::itemCodeForBarcode(*c, barcodeOf(i++));
        benchmark::DoNotOptimize(code);
    }
}
BENCHMARK(BM_BarcodeLookup)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The raw engine: the same statement, prepared once, on the same database.
void BM_BarcodeLookupRawEngine(benchmark::State& state) {
    platform::Connection* c = company(state.range(0) == 1);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    int i = 0;
    std::string code;
    if (state.range(0) == 0) {
        rawdb::Sqlite db(c->settings().file);
        auto q = db.prepare("SELECT ICODE FROM PRODUCT_BR WHERE LOTNO = ?");
        for (auto _ : state) {
            code = q.text(1, barcodeOf(i++).toStdString()).step() ? q.column(0) : std::string();
            q.reset();
            benchmark::DoNotOptimize(code);
        }
    } else {
        rawdb::Postgres db(c->settings());
        db.prepare("barcode", "SELECT ICODE FROM PRODUCT_BR WHERE LOTNO = $1", 1);
        for (auto _ : state) {
            code = db.run("barcode", {barcodeOf(i++).toStdString()});
            benchmark::DoNotOptimize(code);
        }
    }
    if (code.empty()) state.SkipWithError("barcode not found");
}
BENCHMARK(BM_BarcodeLookupRawEngine)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The item list's search by a scanned code or barcode.
void BM_SearchByCodeOrBarcode(benchmark::State& state) {
    platform::Connection* c = company(state.range(0) == 1);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    int i = 0;
    for (auto _ : state) {
        auto rows = masters::searchProducts(*c, barcodeOf(i++), masters::SearchBy::CodeOrBarcode);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_SearchByCodeOrBarcode)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ProductListQuery(benchmark::State& state) {
    ensureCompany();
    for (auto _ : state) benchmark::DoNotOptimize(masters::allProducts(AccLib::gConn));
}
BENCHMARK(BM_ProductListQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

// The product form opening with its list of 100,000 items: the first page shows at once, the
// rest follows between events.
void BM_ProductListOpens(benchmark::State& state) {
    ensureCompany();
    for (auto _ : state) {
        auto* f = new frmProduct;
        f->ensureLoaded();
        benchmark::DoNotOptimize(f->lv1->count());
        state.PauseTiming();
        delete f;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProductListOpens)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

VT_BENCHMARK_MAIN()
