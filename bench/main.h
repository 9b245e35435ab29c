#pragma once
// The benchmark programs' main: runs the benchmarks, then ends as a test program ends (server
// databases dropped, connections released before the SQL driver goes).
#include <benchmark/benchmark.h>

namespace vt {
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
