// Ledger posting and stock recomputation speed on an embedded company: all batch stock over
// 1,000,000 lines and 100,000 batches (target under 5 s), and the posting of one sale bill
// with every kind of row (target under 5 ms).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <stdexcept>

#include "core/globals.h"
#include "platform/dialogs.h"
#include "posting/posting.h"
#include "posting/stock.h"
#include "schema/builder.h"
#include "support/fixture.h"

namespace {

constexpr int kItems = 10000;
constexpr int kBatchesPerItem = 10;
constexpr int kLines = 1000000;

// One prepared INSERT run for many rows.
void bulkInsert(platform::Connection& c, const QString& sql, int rows, const std::function<QVariantList(int)>& values) {
    QSqlQuery q(c.db());
    if (!q.prepare(sql)) throw std::runtime_error(q.lastError().text().toStdString());
    for (int i = 0; i < rows; ++i) {
        const QVariantList v = values(i);
        for (int k = 0; k < v.size(); ++k) q.bindValue(k, v[k]);
        if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
    }
}

void ensureCompany() {
    if (!vt::openBenchCompanyOnce()) return;
    platform::Connection& c = AccLib::gConn;
    platform::execute(AccLib::gMasterConn, QStringLiteral("DELETE FROM PMETER"));
    platform::execute(AccLib::gMasterConn,
                      QStringLiteral("INSERT INTO PMETER (SDiscAcno, SRoffAcNo, SOtherAcNo, TaxAcNo, SRetAcno) "
                                     "VALUES ('SDISC', 'ROFF', 'SOTH', 'TAX', 'SRET')"));
    QRandomGenerator rng(7);
    static const char* kinds[] = {"P", "P", "S", "S", "S", "L", "R", "A", "X", "Y", "M", "K", "O"};
    platform::Transaction tx(c);
    bulkInsert(c, QStringLiteral("INSERT INTO PRODUCT (Icode, CurQty) VALUES (?, 0)"), kItems,
               [](int i) { return QVariantList{QStringLiteral("I%1").arg(i, 5, 10, QLatin1Char('0'))}; });
    bulkInsert(c, QStringLiteral("INSERT INTO BATCH (ICode, Bhno, OpQty, CurQty, AvgRate) VALUES (?, ?, ?, 0, 0)"),
               kItems * kBatchesPerItem, [](int i) {
                   return QVariantList{QStringLiteral("I%1").arg(i / kBatchesPerItem, 5, 10, QLatin1Char('0')),
                                       QStringLiteral("B%1").arg(i % kBatchesPerItem), double(i % 7)};
               });
    bulkInsert(c, QStringLiteral("INSERT INTO SLD (ICode, BhNo, Rec_Type, Qnty, Free, Total, BillNo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               kLines, [&rng](int i) {
                   const int batch = int(rng.bounded(kItems * kBatchesPerItem));
                   const double q = double(rng.bounded(1, 20));
                   return QVariantList{QStringLiteral("I%1").arg(batch / kBatchesPerItem, 5, 10, QLatin1Char('0')),
                                       QStringLiteral("B%1").arg(batch % kBatchesPerItem),
                                       QString::fromLatin1(kinds[rng.bounded(13)]), q, double(rng.bounded(2)), q * 12.5,
                                       QStringLiteral("B%1").arg(i / 5)};
               });
    for (auto [no, name] : {std::pair{"SALE", "Sales A/c"}, std::pair{"CASH", "Cash A/c"}, std::pair{"BANK", "Bank A/c"},
                            std::pair{"C001", "Ravi"}})
        platform::execute(c, QStringLiteral("INSERT INTO HEAD (AcNo, AcName) VALUES (?, ?)"),
                          {QString::fromLatin1(no), QString::fromLatin1(name)});
    platform::execute(c,
                      QStringLiteral("INSERT INTO SALE (BillNo, Sr, VDate, AcNo, AcName, SAmt, Discount, TaxAmt, AddAmt, BAmt, "
                                     "CashAmt, CardAmt, ChqAmt, VDisc, DrCr, CredtAmt) "
                                     "VALUES ('S1', 'S', ?, 'C001', 'Ravi', 1000, 50, 60.4, 10, 1000, 500, 200, 100, 50, 20, 150)"),
                      {QDate(2026, 3, 5)});
    tx.commit();
    platform::execute(c, QStringLiteral("ANALYZE"));
}

void BM_RecalcAllBatchStock(benchmark::State& state) {
    ensureCompany();
    for (auto _ : state) modTime::RecalcAllBatchStock(AccLib::gConn);
}
BENCHMARK(BM_RecalcAllBatchStock)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PostSale(benchmark::State& state) {
    ensureCompany();
    posting::MissingAccounts missing;
    for (auto _ : state) QelLib::PostSale(QStringLiteral("S1"), QDate(2026, 3, 5), AccLib::gConn, AccLib::gMasterConn, missing);
}
BENCHMARK(BM_PostSale)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
