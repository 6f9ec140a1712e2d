// The window's cost of showing a frame, on the largest chart (mode 12,
// 15 years x 2184 points):
//   desktopScaleLargestChart   the scaling into a window surface of the given
//                             size (the 4:3 area of 1920 x 1080 is 1440 x
//                             1080, 2.25 times), by one thread or by two as
//                             the window does from 1280 x 960 on; no X
//                             server needed;
//   desktopPresentLargestChart the whole present through the desktop module
//                             on an X server, full screen at the server's
//                             size: scaling, the copy to the server and its
//                             reply;
//   desktopKeyToFrameS         from the S key's arrival at the window port to
//                             the end of the present of the complete redrawn
//                             chart: the program's redraw, the screen's
//                             colour numbers, the scaling and the present;
//                             in the window's own size, or full screen;
//                             present_us is the median of the present alone.
// The last two are registered only when DISPLAY names a server
// (tools/measure-startup.sh starts one) and the build has the window.
#ifdef MOLVEN_DESKTOP_MODULE
#include <SDL_keycode.h>
#include <SDL_scancode.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "app/startup.h"
#include "desktop_module.h"
#include "host/frontends/desktop/module/scale_worker.h"
#include "screen/sharp_scale.h"
#include "host/frontends/desktop/desktop_port.h"
#include "largest_chart.h"
#include "screen/display_geometry.h"
#include "screen/graphics_mode.h"
#include "screen/render.h"
#include "screen/silent_port.h"

namespace molven::bench {
namespace {

// The program on the largest chart until it asks for its first key.
struct ShownChart {
    SilentPort port;
    Display display = makeDisplay(DisplayClass::Vga, port);
    bool ok = false;

    ShownChart() {
        std::ostringstream console;
        try {
            runMolven(display, largestChartFile().string(), console);
        } catch (const ProgramEnd& end) {
            ok = end.reason == EndReason::KeysExhausted && display.mode.number == 12;
        }
    }
};

void desktopScaleLargestChart(benchmark::State& state) {
    const ShownChart chart;
    if (!chart.ok) return state.SkipWithError("the largest chart was not shown");
    IndexedImage screen;
    renderIndexedInto(chart.display, screen, true, false);
    std::array<std::uint32_t, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Rgb c = chart.display.palette[i];
        colours[i] = std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
    }
    const int width = int(state.range(0)), height = int(state.range(1));
    std::vector<std::uint32_t> surface(std::size_t(width) * std::size_t(height));
    const PictureRect area = letterboxRect({width, height});
    const PixelTarget target{
        reinterpret_cast<std::uint8_t*>(&surface[std::size_t(area.y) * std::size_t(width) + std::size_t(area.x)]),
        std::size_t(width) * 4, area.width, area.height};
    SharpScaler scaler;
    ScaleWorker halves;
    const bool twoThreads = state.range(2) == 2;
    const IndexedPicture picture{screen.indices.data(), screen.width, screen.height};
    for (auto _ : state) {
        if (twoThreads) halves.scale(scaler, picture, colours, target);
        else scaler.scale(picture, colours, target);
        benchmark::DoNotOptimize(surface.data());
        benchmark::ClobberMemory();
    }
}

// Lets the window take its full-screen size (events are handled as they come).
void settle(const DesktopDevice& device, DesktopHandle* desktop) {
    DesktopEvent event;
    for (int i = 0; i < 20; ++i) device.nextEvent(desktop, 20, &event);
}

void desktopPresentLargestChart(benchmark::State& state) {
    const ShownChart chart;
    const DesktopDevice* device = desktopModule();
    if (!chart.ok || !device) return state.SkipWithError("no chart or no desktop module");
    char error[256] = "";
    DesktopHandle* desktop = device->open(error, sizeof error);
    if (!desktop) return state.SkipWithError(error);
    device->toggleFullscreen(desktop);
    settle(*device, desktop);
    IndexedImage screen;
    renderIndexedInto(chart.display, screen, true, false);
    const DesktopPicture picture{screen.indices.data(), reinterpret_cast<const std::uint8_t*>(screen.palette->data()),
                                 screen.width, screen.height};
    for (auto _ : state) device->showPicture(desktop, picture);
    char why[64];
    if (!device->close(desktop, why, sizeof why)) state.SkipWithError(why);
}

// The key-to-frame run: the real window port over the real window device,
// with the device's events replaced by S presses, one each time the port
// waits, and the end of each present noted.
struct KeyToFrame {
    static inline const DesktopDevice* real = nullptr;
    static inline DesktopHandle* desktop = nullptr;
    static inline bool fullScreenAsked = false;
    static inline bool fullScreen = false;
    static inline int pressesLeft = 0;
    static inline bool textDue = false;
    static inline bool measuring = false;
    static inline std::chrono::steady_clock::time_point pressed;
    static inline std::vector<double> seconds;
    static inline std::vector<double> presentSeconds;  // of that, the present itself

    static bool nextEvent(DesktopHandle*, int timeoutMs, DesktopEvent* event) {
        *event = DesktopEvent{};
        if (textDue) {
            textDue = false;
            event->kind = kDesktopEventText;
            std::strcpy(event->text, "s");
            pressed = std::chrono::steady_clock::now();
            measuring = true;
            return true;
        }
        if (timeoutMs == 0) return false;
        if (!fullScreenAsked) {
            // Alt+Enter first, when asked; the window then takes the server's size.
            fullScreenAsked = true;
            if (!fullScreen) return false;
            event->kind = kDesktopEventKeyDown;
            event->key = SDLK_RETURN;
            event->scancode = SDL_SCANCODE_RETURN;
            event->modifiers = KMOD_LALT;
            return true;
        }
        if (desktop) {
            settle(*real, desktop);
            desktop = nullptr;
        }
        if (pressesLeft-- <= 0) {
            event->kind = kDesktopEventClosed;
            return true;
        }
        event->kind = kDesktopEventKeyDown;
        event->key = SDLK_s;
        event->scancode = SDL_SCANCODE_S;
        textDue = true;
        return true;
    }

    static void showPicture(DesktopHandle* shownIn, DesktopPicture picture) {
        if (!fullScreenAsked) desktop = shownIn;
        const auto start = std::chrono::steady_clock::now();
        real->showPicture(shownIn, picture);
        if (!measuring) return;
        measuring = false;
        const auto end = std::chrono::steady_clock::now();
        seconds.push_back(std::chrono::duration<double>(end - pressed).count());
        presentSeconds.push_back(std::chrono::duration<double>(end - start).count());
    }
};

void desktopKeyToFrameS(benchmark::State& state) {
    const DesktopDevice* device = desktopModule();
    if (!device) return state.SkipWithError("no desktop module");
    KeyToFrame::real = device;
    KeyToFrame::pressesLeft = int(state.max_iterations);
    KeyToFrame::seconds.clear();
    KeyToFrame::presentSeconds.clear();
    KeyToFrame::fullScreenAsked = false;
    KeyToFrame::fullScreen = state.range(0) != 0;
    DesktopDevice wrapped = *device;
    wrapped.nextEvent = KeyToFrame::nextEvent;
    wrapped.showPicture = KeyToFrame::showPicture;
    RunTrace trace;
    DesktopPort port(trace, wrapped, ".");
    std::string error;
    if (!port.open(error)) return state.SkipWithError(error.c_str());
    Display display = makeDisplay(DisplayClass::Vga, port);
    std::ostringstream console;
    try {
        runMolven(display, largestChartFile().string(), console);
    } catch (const ProgramEnd&) {}
    port.finish(display);
    if (KeyToFrame::seconds.size() < std::size_t(state.max_iterations))
        return state.SkipWithError("fewer frames than keys");
    std::size_t next = 0;
    for (auto _ : state) state.SetIterationTime(KeyToFrame::seconds[next++]);
    std::vector<double> presents = KeyToFrame::presentSeconds;
    std::nth_element(presents.begin(), presents.begin() + std::ptrdiff_t(presents.size() / 2), presents.end());
    state.counters["present_us"] = presents[presents.size() / 2] * 1e6;
}

[[maybe_unused]] const bool registered = [] {
    benchmark::RegisterBenchmark("desktopScaleLargestChart", desktopScaleLargestChart)
        ->ArgNames({"width", "height", "threads"})
        ->Args({1920, 1080, 1})
        ->Args({1920, 1080, 2})
        ->Args({1280, 960, 2})
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
    if (!std::getenv("DISPLAY")) return true;
    benchmark::RegisterBenchmark("desktopPresentLargestChart", desktopPresentLargestChart)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("desktopKeyToFrameS", desktopKeyToFrameS)
        ->ArgName("fullscreen")
        ->Arg(0)
        ->Arg(1)
        ->Iterations(100)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
}  // namespace molven::bench
#endif
