// Encoding the largest chart's screen (every year's line drawn, mode 12) as
// the palette PNG the program writes, in memory: the wandering and the noisy
// lines. Reports the size of the file.
#ifdef MOLVEN_WITH_HOST_SHARED
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/chart.h"
#include "app/loading.h"
#include "app/program.h"
#include "app/redraw.h"
#include "app/year_lines.h"
#include "host/shared/png_file.h"
#include "largest_chart.h"
#include "screen/graphics_mode.h"
#include "screen/program_end.h"
#include "silent_port.h"

namespace molven::bench {
namespace {

struct DrawnChart {
    SilentPort port;
    Display display = makeDisplay(DisplayClass::Vga, port);
    std::ostringstream console;
    Program program{display, console};
    bool ok = false;

    explicit DrawnChart(ChartShape shape) {
        try {
            program.data.fileName = largestChartFile(shape).string();
            readHeader(program);
            loadValues(program);
            setUpScale(program);
            program.activeMode = program.data.scrnMode;
            redraw(program);
            for (int year = program.data.firstYear; year <= program.data.lastYear; ++year) {
                program.lineColor = std::int16_t(1 + (year - program.data.firstYear) % 15);
                drawYearLine(program, std::int16_t(year));
            }
            ok = true;
        } catch (const ProgramEnd&) {}
    }
};

// Argument 0: the wandering lines; 1: the noisy ones.
void encodeLargestChartPng(benchmark::State& state) {
    DrawnChart chart(state.range(0) ? ChartShape::Noisy : ChartShape::Wandering);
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
