#pragma once
// A document case of a benchmark on a company of vt::documentCompany: `prepare` before each run
// (not timed), `work` timed, `after` after it; the raw run replays the statements `work` ran
// (recorded on its connections) through the engine's own C interface and times only the replay.
// VT_DOCUMENT_BENCH makes the four cases of one operation (ours and raw, on each engine).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "company.h"
#include "main.h"
#include "platform/db.h"
#include "platform/statementrecord.h"
#include "raw.h"

namespace vt {


// One operation: `prepare` before each run (not timed), `work` timed; with `raw` the statements
// `work` ran are replayed through the engine's own interface and only the replay is timed.
struct Operation {
    std::function<void(platform::Connection&, platform::Connection&)> prepare, work, after;
};

inline void runOperation(benchmark::State& state, const DocumentCompany& co, const Operation& op, bool raw) {
    platform::Connection c(raw ? QStringLiteral("bench_raw") : QStringLiteral("bench_op")),
        m(raw ? QStringLiteral("bench_raw_m") : QStringLiteral("bench_op_m"));
    c.setSettings(co.company);
    m.setSettings(co.master);
    c.open();
    m.open();
    const bool pg = co.company.engine == platform::Engine::PostgreSQL;
    std::unique_ptr<rawdb::SqliteReplay> lc, lm;
    std::unique_ptr<rawdb::PostgresReplay> pc, pm;
    if (raw && pg) {
        pc = std::make_unique<rawdb::PostgresReplay>(co.company);
        pm = std::make_unique<rawdb::PostgresReplay>(co.master);
        // VT_BENCH_TRACE: the replay's statements that took over 2 ms too, to set beside ours.
        if (qEnvironmentVariableIsSet("VT_BENCH_TRACE")) pc->startTrace();
    } else if (raw) {
        lc = std::make_unique<rawdb::SqliteReplay>(co.company.file);
        lm = std::make_unique<rawdb::SqliteReplay>(co.master.file);
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (op.prepare) op.prepare(c, m);
        if (!raw) {
            // VT_BENCH_TRACE: each statement of the runs and how long it took, on the error stream.
            Recorded trace, traceMaster;
            const bool tracing = qEnvironmentVariableIsSet("VT_BENCH_TRACE");
            if (tracing) platform::recordStatements(c, &trace);
            if (tracing) platform::recordStatements(m, &traceMaster);
            const auto began = std::chrono::steady_clock::now();
            state.ResumeTiming();
            op.work(c, m);
            state.PauseTiming();
            if (tracing) {
                std::fprintf(stderr, "run %.3f ms\n",
                             std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
                platform::recordStatements(c, nullptr);
                platform::recordStatements(m, nullptr);
                trace.insert(trace.end(), traceMaster.begin(), traceMaster.end());
                auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
                for (std::size_t i = 0; i < trace.size(); ++i)
                    std::fprintf(stderr, "%8.3f ms (after %7.3f)  %s\n", ms(trace[i].finished - trace[i].started),
                                 i ? ms(trace[i].started - trace[i - 1].finished) : 0.0, qPrintable(trace[i].sql.left(140)));
            }
        } else {
            const auto statements = vt::recordOnBoth(c, m, [&] { op.work(c, m); });
            state.ResumeTiming();
            if (pg) {
                pc->run(statements.first);
                pm->run(statements.second);
            } else {
                lc->run(statements.first);
                lm->run(statements.second);
            }
            state.PauseTiming();
        }
        if (op.after) op.after(c, m);
        state.ResumeTiming();
    }
}

// A case that fails is skipped with its error; in the test command's run the program ends with it.
inline void failedCase(benchmark::State& state, const std::exception& e) {
    if (qEnvironmentVariableIsSet("VT_BENCH_SMALL")) {
        std::fprintf(stderr, "a case failed: %s\n", e.what());
        vt::finishProgram();
        std::exit(1);
    }
    state.SkipWithError(e.what());
}

inline void onSqlite(benchmark::State& state, const DocumentCompany& co, const Operation& op, bool raw) {
    try {
        runOperation(state, co, op, raw);
    } catch (const std::exception& e) {
        failedCase(state, e);
    }
}
inline void onServer(benchmark::State& state, const DocumentCompany* co, const Operation& op, bool raw) {
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    try {
        runOperation(state, *co, op, raw);
    } catch (const std::exception& e) {
        failedCase(state, e);
    }
}

}  // namespace vt

#define VT_DOCUMENT_BENCH(Name, op, iterations, sqliteCo, pgCo)                                                                  \
    void BM_##Name##_SQLite(benchmark::State& s) { vt::onSqlite(s, sqliteCo(), op(), false); }                                  \
    void BM_Raw##Name##_SQLite(benchmark::State& s) { vt::onSqlite(s, sqliteCo(), op(), true); }                                \
    void BM_##Name##_PostgreSQL(benchmark::State& s) { vt::onServer(s, pgCo(), op(), false); }                              \
    void BM_Raw##Name##_PostgreSQL(benchmark::State& s) { vt::onServer(s, pgCo(), op(), true); }                            \
    BENCHMARK(BM_##Name##_SQLite)->Unit(benchmark::kMillisecond)->Iterations(iterations);                       \
    BENCHMARK(BM_Raw##Name##_SQLite)->Unit(benchmark::kMillisecond)->Iterations(iterations);                    \
    BENCHMARK(BM_##Name##_PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(iterations);                   \
    BENCHMARK(BM_Raw##Name##_PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(iterations);

