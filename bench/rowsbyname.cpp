// Rows read by name: a pass over 100,000 rows of 16 columns, and a one-row look-up of the same 16
// columns as a scan runs it, each read four ways (argument read): 0 by positions written in the
// code, 1 by positions found once from the columns' names (platform::findColumns), 2 by name
// at every value (Query::value(name)), 3 the raw engine running the same statement and reading
// every value. On SQLite and, with a PostgreSQL test server (VANTREL_TEST_PGHOST), on the server
// (argument server:1).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <array>
#include <memory>

#include "main.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "raw.h"
#include "support/fixture.h"

namespace {

// The table holds IDs 1 to kRows, and the look-up draws its keys from the same range, so both must
// use this one constant.
const int kRows = vt::benchSize(100000, 1000);

// The order matters: the select list is built from this array, so name i sits at position i of the
// result, and the Written read relies on that. Each name must also be a column in fill's CREATE
// TABLE.
constexpr std::array<const char*, 16> kNames = {"ID",     "ICode", "IName", "Bhno", "IGroup", "CurQty", "PRate", "Mrp",
                                                "SSize",  "Colour", "MFG",  "EXP",  "LotNo",  "SRate",  "NRate", "Remark"};

QString selectList() {
    QStringList names;
    for (const char* n : kNames) names << QLatin1String(n);
    return names.join(QStringLiteral(", "));
}

// The dialect gives the column types, so the two engines differ here just in how they count the
// rows, which `server` picks.
void fill(platform::Connection& c, bool server) {
    const platform::Dialect& d = c.dialect();
    const QString text = d.textType(50), number = d.doubleType();
    platform::execute(c, QStringLiteral("CREATE TABLE SHEET (ID %1 PRIMARY KEY, ICode %2, IName %2, Bhno %2, IGroup %2, CurQty %3, "
                                        "PRate %3, Mrp %3, SSize %2, Colour %2, MFG %2, EXP %2, LotNo %2, SRate %3, NRate %3, "
                                        "Remark %2)")
                             .arg(d.intType(), text, number));
    platform::Transaction tx(c);
    // Both forms yield 1 to kRows from one bound value. The recursive one adds a row while i is
    // below the limit: with 1000, the step from 999 gives 1000, and 1000 < 1000 then ends it.
    const QString n = server ? QStringLiteral("WITH n(i) AS (SELECT generate_series(1, ?)) ")
                             : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
    // There is no column list, so the 16 values must keep the order of the CREATE TABLE. Row 1234
    // becomes I234, ITEM 234, B1234, G14 and lot 90001234.
    platform::execute(c, n + QStringLiteral("INSERT INTO SHEET SELECT i, 'I' || (i % 1000), 'ITEM ' || (i % 1000), 'B' || i, "
                                            "'G' || (i % 20), 1, 80, 100, 'M', 'RED', '01/2026', '12/2027', "
                                            "CAST(90000000 + i AS TEXT), 90, 85, '' FROM n"),
                      {kRows});
    tx.commit();
    d.gatherStatistics(c);
}

// Gives the filled connection for the engine in range(0), or null when there is no test server,
// which callers must check before their loop. Each database is built at first use and then shared
// by the later cases. The directory is declared before the connections, so it is destroyed after
// them and their files outlast them.
platform::Connection* company(const benchmark::State& state) {
    static QTemporaryDir dir;
    static std::unique_ptr<platform::Connection> embedded, server;
    static bool serverTried = false;
    vt::ensureApp();
    if (!state.range(0)) {
        if (!embedded) {
            embedded = std::make_unique<platform::Connection>(QStringLiteral("bench-rows"));
            embedded->setSettings(vt::scratchSettings(platform::Engine::SQLite, dir.path()));
            embedded->open();
            fill(*embedded, false);
        }
        return embedded.get();
    }
    if (!serverTried) {
        // Set before the attempt, so an absent server is looked for once and not again for every
        // case.
        serverTried = true;
        if (vt::pgAvailable()) {
            server = std::make_unique<platform::Connection>(QStringLiteral("bench-rows-server"));
            server->setSettings(vt::scratchSettings(platform::Engine::PostgreSQL, dir.path()));
            server->open();
            fill(*server, true);
        }
    }
    return server.get();
}

// The values travel as the benchmark's second argument and are cast back in run(), so their order
// is the 0 to 3 of the reports. Raw is handled in run() and does not reach readAll.
enum Read { Written, Found, ByName, Raw };

// Reads every value of every row `sql` gives, as `read` says.
template <std::size_t N>
void readAll(platform::Connection& c, const QString& sql, const platform::Params& p, Read read) {
    platform::Query q(c, sql, p);
    q.exec();
    std::array<int, N> at{};
    // Static, so the views are built at the first call and not charged to each iteration. They
    // point into string literals, which live as long as the program.
    static const std::array<QAnyStringView, N> wanted = [] {
        std::array<QAnyStringView, N> out;
        for (std::size_t i = 0; i < N; ++i) out[i] = QAnyStringView(kNames[i]);
        return out;
    }();
    // Done once per statement, not per row: a pass spreads its cost over all the rows, while the
    // one-row look-up bears it whole for 16 values.
    if (read == Found) platform::findColumns(q.record(), wanted.data(), N, at.data());
    // Ready-made strings, so reading by name pays for finding the column and not for building the
    // name each time.
    static const std::array<QString, N> names = [] {
        std::array<QString, N> out;
        for (std::size_t i = 0; i < N; ++i) out[i] = QLatin1String(kNames[i]);
        return out;
    }();
    while (q.next())
        for (std::size_t i = 0; i < N; ++i) {
            if (read == Written) benchmark::DoNotOptimize(q.value(int(i)));
            else if (read == Found) benchmark::DoNotOptimize(q.value(at[i]));
            else benchmark::DoNotOptimize(q.value(names[i]));
        }
}

// `params` is called anew for each timed iteration, which lets the look-up change its key from run
// to run.
void run(benchmark::State& state, const QString& sql, const std::function<platform::Params()>& params) {
    platform::Connection* c = company(state);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    const Read read = Read(state.range(1));
    // The recording is made before the timed loop, so the raw engine replays the same statements,
    // with the keys they were recorded with, at every iteration.
    if (read == Raw) {
        const auto statements = rawdb::recordRolledBack(*c, [&] { readAll<kNames.size()>(*c, sql, params(), Written); });
        rawdb::Replay raw(c->settings());
        for (auto _ : state) raw.run(statements);
        return;
    }
    for (auto _ : state) readAll<kNames.size()>(*c, sql, params(), read);
}

void cases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"server", "read"});
    for (int server : {0, 1})
        for (int read : {Written, Found, ByName, Raw}) b->Args({server, read});
}

void BM_PassOverRows(benchmark::State& state) {
    run(state, QStringLiteral("SELECT %1 FROM SHEET ORDER BY ID").arg(selectList()), [] { return platform::Params{}; });
}
BENCHMARK(BM_PassOverRows)->Apply(cases)->Unit(benchmark::kMillisecond);

// The look-up a scan runs: one row by its key, the columns found anew at each run.
void BM_OneRowLookUp(benchmark::State& state) {
    int i = 0;
    run(state, QStringLiteral("SELECT %1 FROM SHEET WHERE ID = ?").arg(selectList()), [&i] {
        // Stays within 1 to kRows, so every key has a row. From 0 the keys run 1, 8, 57, 400, and
        // at 100,000 rows 19608 is followed by 137256 % 100000 + 1 = 37257.
        i = i * 7 % kRows + 1;
        return platform::Params{i};
    });
}
BENCHMARK(BM_OneRowLookUp)->Apply(cases)->Unit(benchmark::kMicrosecond);

// The finding alone: the 16 columns' positions in the result of a statement that has run.
void BM_FindSixteenColumns(benchmark::State& state) {
    // The statement runs once, outside the loop. The timed part is q.record() together with the
    // search in it, and no row is fetched.
    platform::Connection* c = company(state);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    platform::Query q(*c, QStringLiteral("SELECT %1 FROM SHEET WHERE ID = ?").arg(selectList()), {1});
    q.exec();
    static const std::array<QAnyStringView, kNames.size()> wanted = [] {
        std::array<QAnyStringView, kNames.size()> out;
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = QAnyStringView(kNames[i]);
        return out;
    }();
    std::array<int, kNames.size()> at{};
    for (auto _ : state) {
        platform::findColumns(q.record(), wanted.data(), wanted.size(), at.data());
        benchmark::DoNotOptimize(at);
    }
}
// This takes the server argument alone, which is enough because company() reads just range(0).
BENCHMARK(BM_FindSixteenColumns)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

VT_BENCHMARK_MAIN();
