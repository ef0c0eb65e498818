#pragma once

// The entry point the benchmark programs share: the toolkit's application
// object lives while Google Benchmark runs what the command line selects.

#include <benchmark/benchmark.h>

namespace wgmouse::bench {

// `Application` is QCoreApplication, or QApplication where a benchmark draws.
template <typename Application> int RunBenchmarks(int argc, char** argv) {
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace wgmouse::bench
