// The chart program's costly steps on the largest chart: loading and scaling
// the file, one full redraw in mode 12, and one grid.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/chart.h"
#include "app/grid.h"
#include "app/loading.h"
#include "app/program.h"
#include "app/redraw.h"
#include "largest_chart.h"
#include "screen/graphics_mode.h"
#include "screen/silent_port.h"

namespace molven::bench {
namespace {

void loadAndScale(Program& program, ChartShape shape = ChartShape::Wandering) {
    program.data.fileName = largestChartFile(shape).string();
    readHeader(program);
    loadValues(program);
    setUpScale(program);
}

// A fault on the way would show the error screen and end the run; that
// makes the figure meaningless, so the benchmark stops with an error.
template <class Body>
bool runsToItsEnd(benchmark::State& state, Body&& body) {
    try {
        body();
        return true;
    } catch (const ProgramEnd&) {
        state.SkipWithError("the run ended (a fault reached the error screen)");
        return false;
    }
}

struct LoadedChart {
    SilentPort port;
    Display display = makeDisplay(DisplayClass::Vga, port);
    std::ostringstream console;
    Program program{display, console};

    LoadedChart(benchmark::State& state, ChartShape shape) {
        ok = runsToItsEnd(state, [&] {
            loadAndScale(program, shape);
            program.activeMode = program.data.scrnMode;
            redraw(program);
        });
    }
    bool ok = false;
};

void loadAndScaleLargestChart(benchmark::State& state) {
    for (auto _ : state) {
        SilentPort port;
        Display display = makeDisplay(DisplayClass::Vga, port);
        std::ostringstream console;
        Program program(display, console);
        if (!runsToItsEnd(state, [&] { loadAndScale(program); })) break;
        benchmark::DoNotOptimize(program.scale.maxVal);
    }
}
BENCHMARK(loadAndScaleLargestChart)->Unit(benchmark::kMillisecond);

// Argument 0: the wandering lines; 1: the noisy ones.
ChartShape shapeOf(const benchmark::State& state) { return state.range(0) ? ChartShape::Noisy : ChartShape::Wandering; }

void fullRedrawOfLargestChart(benchmark::State& state) {
    LoadedChart chart(state, shapeOf(state));
    for (auto _ : state) {
        if (!chart.ok || !runsToItsEnd(state, [&] { redraw(chart.program); })) break;
        benchmark::DoNotOptimize(chart.display.pixels.data());
    }
}
BENCHMARK(fullRedrawOfLargestChart)->ArgName("noisy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void gridOverLargestChart(benchmark::State& state) {
    LoadedChart chart(state, ChartShape::Wandering);
    chart.program.scale.gridColor = chart.program.scale.axisColor;
    for (auto _ : state) {
        if (!chart.ok || !runsToItsEnd(state, [&] { drawGrid(chart.program); })) break;
        benchmark::DoNotOptimize(chart.display.pixels.data());
    }
}
BENCHMARK(gridOverLargestChart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace molven::bench
