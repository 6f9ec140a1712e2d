// The benchmarks' entry. Besides Google Benchmark's own options it takes
// --write-largest-chart=FILE and --write-noisy-chart=FILE, which write the
// largest chart's data file (for profiling or timing by hand) and stop.
#include <benchmark/benchmark.h>

#include <string_view>

#include "largest_chart.h"

int main(int argc, char** argv) {
    using molven::bench::ChartShape;
    constexpr std::string_view kWandering = "--write-largest-chart=", kNoisy = "--write-noisy-chart=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word.starts_with(kWandering)) {
            molven::bench::writeLargestChart(std::string(word.substr(kWandering.size())), ChartShape::Wandering);
            return 0;
        }
        if (word.starts_with(kNoisy)) {
            molven::bench::writeLargestChart(std::string(word.substr(kNoisy.size())), ChartShape::Noisy);
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
