#pragma once

namespace bench {

// What BENCHMARK_MAIN does, for a main that registers benchmarks first.
int runBenchmarks(int argc, char** argv);

}  // namespace bench
