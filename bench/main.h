#pragma once
// The benchmark programs' main: runs the benchmarks, then ends as a test program ends (server
// databases dropped, connections released before the SQL driver goes).
#include <benchmark/benchmark.h>

#include <QtGlobal>

namespace vt {
// The test command runs every benchmark once with VT_BENCH_SMALL set, to show that its cases run
// and the program ends cleanly: its companies are then made at the small size, and its counts
// of repeats small, so that the run takes seconds; the figures come from a run without it.
inline bool benchSmall() { return qEnvironmentVariableIsSet("VT_BENCH_SMALL"); }
inline int benchSize(int full, int small) { return benchSmall() ? small : full; }
// Defined in tests/support/fixture.cpp.
void finishProgram();
}  // namespace vt

#define VT_BENCHMARK_MAIN()                       \
    int main(int argc, char** argv) {             \
        benchmark::Initialize(&argc, argv);       \
        benchmark::RunSpecifiedBenchmarks();      \
        benchmark::Shutdown();                    \
        vt::finishProgram();                      \
        return 0;                                 \
    }
