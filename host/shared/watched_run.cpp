#include "host/shared/watched_run.h"

#include "app/file_selection.h"
#include "host/shared/chart_following_port.h"
#include "host/shared/data_file_watch.h"
#include "screen/graphics_mode.h"

namespace molven {
namespace {

// The display as a run starts with it; keys typed meanwhile stay queued.
void startAfresh(Display& display) {
    Display fresh = makeDisplay(display.displayClass, *display.port);
    fresh.keys = std::move(display.keys);
    display = std::move(fresh);
}

}  // namespace

WatchedRun::~WatchedRun() {
    if (watch_.fd() >= 0) setDataFileWatch(nullptr);
}

bool WatchedRun::open(std::string& error) {
    if (!watch_.open(error)) return false;
    setDataFileWatch(&watch_);
    return true;
}

EndReason WatchedRun::run(Display& display, const ProgramStart& start, std::ostream& systemConsole) {
    ConsolePort& shown = *display.port;
    ChartFollowingPort following(shown, watch_);
    // A file that fails at the start is followed too: its next version may load.
    if (const std::string named = fileNameFromTail(start.commandTail); !named.empty()) watch_.follow(named);
    display.port = &following;
    EndReason reason = runProgram(display, start, systemConsole);
    while (reason == EndReason::FileChanged) {
        startAfresh(display);
        const std::string fileName =
            following.fileName().empty() ? std::string(start.commandTail) : following.fileName();
        reason = runProgram(display, {fileName, {}, following.view()}, systemConsole);
    }
    display.port = &shown;
    return reason;
}

}  // namespace molven
