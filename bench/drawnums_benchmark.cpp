// One six-character value label drawn in the vector digit font, in mode 12.
#include <benchmark/benchmark.h>

#include "font/drawnums.h"
#include "screen/graphics_mode.h"
#include "screen/silent_port.h"

namespace molven::bench {
namespace {

void sixCharacterLabel(benchmark::State& state) {
    SilentPort port;
    Display display = makeDisplay(DisplayClass::Vga, port);
    setMode(display, 12);
    for (auto _ : state) {
        display.g.lastPoint = {120, 300};
        drawNums(display, "-32768", "bl20c7");
        benchmark::DoNotOptimize(display.pixels.data());
    }
}
BENCHMARK(sixCharacterLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace molven::bench
