// Item master speed with 100,000 products and 1,000,000 batches: the product search by a name
// prefix, the look-up of an item by a scanned barcode, and the opening of the product form with
// its full list. With a PostgreSQL test server configured (VANTREL_TEST_PGHOST) the search and
// the look-up are measured in server mode too.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "core/globals.h"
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
    platform::execute(c, QStringLiteral("ANALYZE"));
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
    platform::execute(c, QStringLiteral("ANALYZE"));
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

void BM_BarcodeLookup(benchmark::State& state) {
    platform::Connection* c = company(state.range(0) == 1);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    int i = 0;
    for (auto _ : state) {
        const QString barcode = QStringLiteral("89%1").arg((i++ * 7919) % kProducts, 11, 10, QLatin1Char('0'));
        auto code = masters::itemCodeForBarcode(*c, barcode);
        auto rows = masters::searchProducts(*c, barcode, masters::SearchBy::CodeOrBarcode);
        benchmark::DoNotOptimize(code);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_BarcodeLookup)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

BENCHMARK_MAIN();
