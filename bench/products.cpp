// Item master speed with 100,000 products: the product search by a name prefix, the look-up of
// an item by a scanned barcode, and the opening of the product form with its full list.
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
    static QTemporaryDir dir;
    static bool made = false;
    if (made) return;
    made = true;
    vt::openNewEmbeddedCompany(dir.path());
    static platform::DialogScript dialogs;
    platform::setDialogScript(&dialogs);
    AccLib::gConn5.setSettings(AccLib::gConn.settings());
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
    tx.commit();
    platform::execute(c, QStringLiteral("ANALYZE"));
}

void BM_SearchByNamePrefix(benchmark::State& state) {
    ensureCompany();
    for (auto _ : state) {
        auto rows = masters::searchProducts(AccLib::gConn, QStringLiteral("CHERRY 04567"), masters::SearchBy::Name);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_SearchByNamePrefix)->Unit(benchmark::kMillisecond);

void BM_BarcodeLookup(benchmark::State& state) {
    ensureCompany();
    int i = 0;
    for (auto _ : state) {
        const QString barcode = QStringLiteral("89%1").arg((i++ * 7919) % kProducts, 11, 10, QLatin1Char('0'));
        auto code = masters::itemCodeForBarcode(AccLib::gConn, barcode);
        auto rows = masters::searchProducts(AccLib::gConn, barcode, masters::SearchBy::CodeOrBarcode);
        benchmark::DoNotOptimize(code);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_BarcodeLookup)->Unit(benchmark::kMillisecond);

void BM_ProductListQuery(benchmark::State& state) {
    ensureCompany();
    for (auto _ : state) benchmark::DoNotOptimize(masters::allProducts(AccLib::gConn));
}
BENCHMARK(BM_ProductListQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

// The product form opening with its full list of 100,000 items.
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
