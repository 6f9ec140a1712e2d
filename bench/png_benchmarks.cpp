// Encoding the largest chart's screen (every year's line drawn, mode 12) as
// the palette PNG the program writes, in memory: the wandering and the noisy
// lines. Reports the size of the file.
#ifdef MOLVEN_WITH_HOST_SHARED
#include <benchmark/benchmark.h>

#include "host/shared/png_file.h"
#include "largest_chart.h"
#include "drawn_chart.h"

namespace molven::bench {
namespace {

// Argument 0: the wandering lines; 1: the noisy ones.
void encodeLargestChartPng(benchmark::State& state) {
    DrawnChart chart(largestChartFile(state.range(0) ? ChartShape::Noisy : ChartShape::Wandering));
    if (!chart.ok) {
        state.SkipWithError("the chart did not load");
        return;
    }
    std::vector<std::uint8_t> png;
    std::string error;
    for (auto _ : state) {
        if (!encodeScreenPng(chart.display, png, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["PNG_KB"] = double(png.size()) / 1024.0;
}
BENCHMARK(encodeLargestChartPng)->ArgName("noisy")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace molven::bench
#endif
