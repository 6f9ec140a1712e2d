// The built program as a whole process, headless, from its start to the
// PNG of the chart's first screen: on the help screen's example chart and on
// the largest chart. Besides the time, each reports the largest peak
// resident memory of its runs.
#ifdef MOLVEN_BINARY
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "largest_chart.h"
#include "process_run.h"

namespace molven::bench {
namespace {

void exportRun(benchmark::State& state, const std::filesystem::path& dataFile) {
    const std::filesystem::path png = std::filesystem::temp_directory_path() / "molven-bench-export.png";
    const std::vector<std::string> command{MOLVEN_BINARY, "--export", png.string(), dataFile.string()};
    long peak = 0;
    for (auto _ : state) {
        const ProcessRun run = runProgram(command);
        if (!run.ok) {
            state.SkipWithError("the program did not end with status 0");
            break;
        }
        peak = std::max(peak, run.peakKilobytes);
    }
    if (!std::filesystem::exists(png)) state.SkipWithError("no PNG was written");
    std::filesystem::remove(png);
    state.counters["peak_RSS_MB"] = double(peak) / 1024.0;
}

void exportExampleChart(benchmark::State& state) {
    exportRun(state, std::filesystem::path(MOLVEN_SOURCE_DIR) / "examples" / "cashin.dat");
}
BENCHMARK(exportExampleChart)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument 0: the wandering lines; 1: the noisy ones.
void exportLargestChart(benchmark::State& state) {
    exportRun(state, largestChartFile(state.range(0) ? ChartShape::Noisy : ChartShape::Wandering));
}
BENCHMARK(exportLargestChart)->ArgName("noisy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace molven::bench
#endif
