// The pointer readout's latency in the window: from the mouse pointer's move
// onto a drawn point (warped by another client of the X server) to the
// window's new title reaching that client (its property change notified and
// read back): the server's motion event, the program's wait waking, the
// search for the nearest point, the title sent to the server and its
// notice. The pointer goes from one point to another each time, so that
// each move changes the title. The real window port over the real window
// device, on the example chart and on the largest (32,760 points to search);
// registered only when DISPLAY names a server (tools/measure-startup.sh
// starts one) and the build has the window. A frame at 60 Hz is 16.7 ms.
#ifdef MOLVEN_DESKTOP_MODULE
#include <benchmark/benchmark.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/startup.h"
#include "desktop_module.h"
#include "host/frontends/desktop/desktop_port.h"
#include "host/frontends/desktop/pointer_on_screen.h"
#include "host/shared/program_title.h"
#include "host/shared/point_readout.h"
#include "largest_chart.h"
#include "screen/graphics_mode.h"

// Last: its macros (None, Success, True) would clash with the names above.
#include <X11/Xlib.h>

namespace molven::bench {
namespace {

using Clock = std::chrono::steady_clock;

// What the program's thread tells the measuring one.
struct Shared {
    std::mutex lock;
    std::condition_variable changed;
    std::optional<ChartGeometry> chart;
    std::string title;  // the window's title without a readout
    bool ended = false;
    std::atomic<bool> stop = false;
    const DesktopDevice* real = nullptr;
    std::atomic<DesktopHandle*> desktop = nullptr;
};
Shared* shared = nullptr;

DesktopHandle* openDesktop(char* error, std::size_t size) {
    DesktopHandle* desktop = shared->real->open(error, size);
    shared->desktop = desktop;
    return desktop;
}

// The real device's events, until the measuring thread asks the program to end.
bool nextEvent(DesktopHandle* desktop, int timeoutMs, DesktopEvent* event) {
    if (!shared->stop && shared->real->nextEvent(desktop, timeoutMs, event)) return true;
    if (!shared->stop) return false;
    *event = DesktopEvent{};
    event->kind = kDesktopEventClosed;
    return true;
}

class MeasuredPort : public DesktopPort {
public:
    using DesktopPort::DesktopPort;
    void dataFileLoaded(std::string_view fileName) override {
        DesktopPort::dataFileLoaded(fileName);
        const std::lock_guard hold(shared->lock);
        shared->title = programTitle(fileName);
    }
    void chartShown(const ChartGeometry& chart) override {
        DesktopPort::chartShown(chart);
        const std::lock_guard hold(shared->lock);
        shared->chart = chart;
        shared->changed.notify_all();
    }
};

void runProgram(const DesktopDevice& device, const std::string& file) {
    RunTrace trace;
    MeasuredPort port(trace, device, ".");
    std::string error;
    if (port.open(error)) {
        Display display = makeDisplay(DisplayClass::Vga, port);
        std::ostringstream console;
        try {
            runMolven(display, file, console);
        } catch (const ProgramEnd&) {}
        port.finish(display);
    }
    const std::lock_guard hold(shared->lock);
    shared->ended = true;
    shared->changed.notify_all();
}

std::string fetchedName(::Display* x, Window desktop) {
    char* name = nullptr;
    if (!XFetchName(x, desktop, &name) || !name) return {};
    std::string text = name;
    XFree(name);
    return text;
}

// The program's window: the one whose name starts with its title.
Window findTitled(::Display* x, Window parent, const std::string& title) {
    if (fetchedName(x, parent).starts_with(title)) return parent;
    Window root = 0, up = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, parent, &root, &up, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = findTitled(x, children[i], title);
    if (children) XFree(children);
    return found;
}

std::string utf8Name(::Display* x, Window desktop, Atom property, Atom type) {
    Atom actual = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x, desktop, property, 0, 1024, False, type, &actual, &format, &items, &after, &data) !=
            Success ||
        !data)
        return {};
    std::string text(reinterpret_cast<char*>(data), items);
    XFree(data);
    return text;
}

// A place in the window over a drawn point, and the title the window must
// show with the pointer there.
struct Target {
    int x = 0, y = 0;
    std::string title;
};

std::optional<Target> targetOver(const ChartGeometry& chart, const ChartPointShown& point, PictureSize desktop,
                                 const std::string& fileTitle) {
    const PictureRect area = letterboxRect(desktop);
    const int x = area.x + int((point.x + 0.5) * area.width / chart.width);
    const int y = area.y + int((point.y + 0.5) * area.height / chart.height);
    const auto on = pointerOnScreen(desktop, {chart.width, chart.height}, x, y);
    if (!on) return std::nullopt;
    const auto text = readoutAt(chart, on->x, on->y, on->reach);
    if (!text) return std::nullopt;
    return Target{x, y, titleWithReadout(fileTitle, *text)};
}

// Two places whose titles differ: near the chart's first drawn point and its last.
std::optional<std::pair<Target, Target>> twoTargets(const ChartGeometry& chart, PictureSize desktop,
                                                    const std::string& fileTitle) {
    std::vector<const ChartPointShown*> drawn;
    for (const ChartPointShown& p : chart.points)
        if (p.drawn) drawn.push_back(&p);
    if (drawn.size() < 2) return std::nullopt;
    const auto first = targetOver(chart, *drawn.front(), desktop, fileTitle);
    for (auto it = drawn.rbegin(); first && it != drawn.rend(); ++it) {
        const auto last = targetOver(chart, **it, desktop, fileTitle);
        if (last && last->title != first->title) return std::pair{*first, *last};
    }
    return std::nullopt;
}

// Waits (on the server's notices of property changes) until both names of
// the window read `title`; false after a second.
bool untilTitled(::Display* x, Window desktop, const std::string& title, Atom netName, Atom utf8) {
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    for (;;) {
        if (fetchedName(x, desktop) == title && utf8Name(x, desktop, netName, utf8) == title) return true;
        while (!XPending(x)) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return false;
            pollfd server{ConnectionNumber(x), POLLIN, 0};
            ::poll(&server, 1, int(left));
        }
        XEvent event;
        XNextEvent(x, &event);
    }
}

void desktopPointerToTitle(benchmark::State& state) {
    const DesktopDevice* device = desktopModule();
    if (!device) return state.SkipWithError("no desktop module");
    const bool largest = state.range(0) != 0;
    const std::string file =
        largest ? largestChartFile().string() : std::string(MOLVEN_SOURCE_DIR) + "/examples/cashin.dat";
    ::Display* x = XOpenDisplay(nullptr);
    if (!x) return state.SkipWithError("no X server");

    Shared state_;
    shared = &state_;
    state_.real = device;
    DesktopDevice wrapped = *device;
    wrapped.open = openDesktop;
    wrapped.nextEvent = nextEvent;
    std::thread program(runProgram, std::cref(wrapped), file);
    auto endProgram = [&] {
        state_.stop = true;
        if (DesktopHandle* desktop = state_.desktop) device->wake(desktop);
        program.join();
        XCloseDisplay(x);
    };

    std::optional<ChartGeometry> chart;
    std::string fileTitle;
    {
        std::unique_lock hold(state_.lock);
        state_.changed.wait_for(hold, std::chrono::seconds(20), [&] { return state_.chart || state_.ended; });
        chart = state_.chart;
        fileTitle = state_.title;
    }
    Window desktop = 0;
    for (int tries = 0; chart && !desktop && tries < 200; ++tries) {
        desktop = findTitled(x, DefaultRootWindow(x), fileTitle);
        if (!desktop) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XWindowAttributes attributes{};
    if (!chart || !desktop || !XGetWindowAttributes(x, desktop, &attributes)) {
        endProgram();
        return state.SkipWithError("the chart's window was not found");
    }
    const auto targets = twoTargets(*chart, {attributes.width, attributes.height}, fileTitle);
    if (!targets) {
        endProgram();
        return state.SkipWithError("no two points with different readouts");
    }
    XSelectInput(x, desktop, PropertyChangeMask);
    const Atom netName = XInternAtom(x, "_NET_WM_NAME", False), utf8 = XInternAtom(x, "UTF8_STRING", False);

    std::vector<double> seconds;
    bool onFirst = false;
    for (auto _ : state) {
        const Target& to = onFirst ? targets->second : targets->first;
        onFirst = !onFirst;
        const auto moved = Clock::now();
        XWarpPointer(x, None, desktop, 0, 0, 0, 0, to.x, to.y);
        XFlush(x);
        if (!untilTitled(x, desktop, to.title, netName, utf8)) {
            state.SkipWithError("the title did not follow the pointer");
            break;
        }
        const double took = std::chrono::duration<double>(Clock::now() - moved).count();
        seconds.push_back(took);
        state.SetIterationTime(took);
    }
    endProgram();
    if (seconds.empty()) return;
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_us"] = seconds[seconds.size() / 2] * 1e6;
    state.counters["slowest_us"] = seconds.back() * 1e6;
}

[[maybe_unused]] const bool registered = [] {
    if (!std::getenv("DISPLAY")) return true;
    benchmark::RegisterBenchmark("desktopPointerToTitle", desktopPointerToTitle)
        ->ArgName("largest")
        ->Arg(0)
        ->Arg(1)
        ->Iterations(200)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
}  // namespace molven::bench
#endif
