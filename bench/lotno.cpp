// The next lot number on a company with a million batches: the unique key on LotNo must
// answer it, not a scan of BATCH.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <stdexcept>

#include "core/numbering.h"
#include "platform/db.h"
#include "schema/builder.h"
#include "support/fixture.h"

namespace {

constexpr int kBatches = 1000000;

platform::Connection& company() {
    static QTemporaryDir dir;
    static platform::Connection c(QStringLiteral("bench-company"));
    if (c.isOpen()) return c;
    vt::ensureApp();
    platform::ConnectionSettings s;
    s.file = QDir(dir.path()).filePath(QStringLiteral("Fenwarp.mdb"));
    s.createIfMissing = true;
    vt::openAndBuild(c, s, schema::Db::Company);
    // Nine in ten batches carry generated lot numbers; the rest hand-entered shapes that do not
    // count (other first digits, other lengths).
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO BATCH (ICode, Bhno, LotNo) "
        "SELECT 'I' || i, 'B', CASE WHEN i % 10 = 0 THEN 'A' || i WHEN i % 10 = 5 THEN CAST(80000000 + i AS TEXT) "
        "ELSE CAST(90000000 + i AS TEXT) END FROM n"), {kBatches});
    tx.commit();
    platform::execute(c, QStringLiteral("ANALYZE"));
    if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM BATCH")).toInt() != kBatches)
        throw std::runtime_error("BATCH was not filled");
    return c;
}

void BM_NextLotNo(benchmark::State& state) {
    platform::Connection& c = company();
    QString lot;
    for (auto _ : state) {
        lot = AccLib::NextLotNo(c);
        benchmark::DoNotOptimize(lot);
    }
    if (lot != QStringLiteral("91000000")) state.SkipWithError("unexpected lot number");
    state.SetLabel(lot.toStdString());
}
BENCHMARK(BM_NextLotNo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
