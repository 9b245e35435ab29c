// Drawing the next lot number on a company with a million batches (inside a write transaction,
// as a save draws it), beside the raw engine doing the same statements on the same database.
// The unique key on LotNo must answer it, not a scan of BATCH. With a PostgreSQL test server
// (VANTREL_TEST_PGHOST) the server figures are measured too (argument server:1).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <stdexcept>
#include <string>

#include "core/numbering.h"
#include "main.h"
#include "platform/db.h"
#include "raw.h"
#include "schema/builder.h"
#include "support/fixture.h"

namespace {

const int kBatches = vt::benchSize(1000000, 1000);  // a multiple of ten
// The highest generated lot number is 90000000 + kBatches - 1.
const std::string kExpected = std::to_string(90000000 + kBatches);

// Nine in ten batches carry generated lot numbers; the rest hand-entered shapes that do not
// count (other first digits, other lengths).
platform::Connection& embedded() {
    static QTemporaryDir dir;
    static platform::Connection c(QStringLiteral("bench-company"));
    if (c.isOpen()) return c;
    vt::ensureApp();
    platform::ConnectionSettings s;
    s.file = QDir(dir.path()).filePath(QStringLiteral("Fenwarp.mdb"));
    s.createIfMissing = true;
    vt::openAndBuild(c, s, schema::Db::Company);
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO BATCH (ICode, Bhno, LotNo) "
        "SELECT 'I' || i, 'B', CASE WHEN i % 10 = 0 THEN 'A' || i WHEN i % 10 = 5 THEN CAST(80000000 + i AS TEXT) "
        "ELSE CAST(90000000 + i AS TEXT) END FROM n"), {kBatches});
    tx.commit();
    c.dialect().gatherStatistics(c);
    return c;
}

platform::Connection* server() {
    static platform::Connection c(QStringLiteral("bench-server"));
    static bool tried = false;
    if (tried) return c.configured() ? &c : nullptr;
    tried = true;
    if (!vt::pgAvailable()) return nullptr;
    vt::ensureApp();
    vt::openAndBuild(c, vt::pgSettings(vt::createPgDatabase()), schema::Db::Company);
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral(
        "INSERT INTO BATCH (ICode, Bhno, LotNo) SELECT 'I' || i, 'B', CASE WHEN i % 10 = 0 THEN 'A' || i "
        "WHEN i % 10 = 5 THEN (80000000 + i)::text ELSE (90000000 + i)::text END FROM generate_series(1, ?) AS i"),
        {kBatches});
    tx.commit();
    c.dialect().gatherStatistics(c);
    return &c;
}

platform::Connection* company(const benchmark::State& state) { return state.range(0) ? server() : &embedded(); }

void BM_DrawLotNo(benchmark::State& state) {
    platform::Connection* c = company(state);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    QString lot;
    for (auto _ : state) {
        platform::Transaction tx(*c);
        lot = AccLib::drawLotNumber(*c);
        benchmark::DoNotOptimize(lot);
    }  // rolled back: the next draw gives the same number
    if (lot.toStdString() != kExpected) state.SkipWithError("unexpected lot number");
    state.SetLabel(lot.toStdString());
}
BENCHMARK(BM_DrawLotNo)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The raw engine: the statements one draw ran (its transaction, lock and look-up, rolled back),
// recorded with their values and run again through sqlite3 or libpq, each prepared once.
void BM_DrawLotNoRawEngine(benchmark::State& state) {
    platform::Connection* c = company(state);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    QString lot;
    const auto recorded = rawdb::recordOn({c}, [&] {
        platform::Transaction tx(*c);
        lot = AccLib::drawLotNumber(*c);
    });
    rawdb::Replay raw(c->settings());
    for (auto _ : state) raw.run(recorded[0]);
    if (lot.toStdString() != kExpected) state.SkipWithError("unexpected lot number");
    state.SetLabel(lot.toStdString() + ", " + std::to_string(recorded[0].size()) + " statements");
}
BENCHMARK(BM_DrawLotNoRawEngine)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

VT_BENCHMARK_MAIN()
