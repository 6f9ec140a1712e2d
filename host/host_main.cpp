#include "host/host_main.h"

#include <exception>

#include "app/startup.h"
#include "host/headless_port.h"
#include "host/run_options.h"
#include "host/run_trace.h"
#include "host/window_loader.h"
#include "host/window_port.h"
#include "screen/fault.h"
#include "screen/graphics_mode.h"
#include "screen/program_end.h"
#include "screen/render.h"

namespace molven {
namespace {

EndReason runToTheEnd(Display& display, const RunOptions& options, std::ostream& err) {
    display.keys.insert(display.keys.end(), options.startKeys.begin(), options.startKeys.end());
    try {
        runMolven(display, options.commandTail, err);
    } catch (const ProgramEnd& end) {
        return end.reason;
    }
}

int runHeadless(const RunOptions& options, RunTrace& trace, std::ostream& out, std::ostream& err) {
    HeadlessPort port(trace);
    Display display = makeDisplay(options.displayClass, port);
    const EndReason reason = runToTheEnd(display, options, err);
    traceEnd(trace, display, reason);
    out << lastScreenText(display) << std::flush;
    return 0;
}

int runWindowed(const RunOptions& options, RunTrace& trace, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::filesystem::path module = programFolder() / kWindowModuleFileName;
    const WindowDevice* device = loadWindowDevice(module, error);
    if (!device) {
        err << "molven: cannot load the window module (" << error << "); --headless runs without one\n";
        return 1;
    }
    WindowPort port(trace, *device);
    if (!port.open(error)) {
        err << "molven: cannot open a window (" << error << "); --headless runs without one\n";
        return 1;
    }
    Display display = makeDisplay(options.displayClass, port);
    const EndReason reason = runToTheEnd(display, options, err);
    traceEnd(trace, display, reason);
    port.finish(display);
    display.port = nullptr;
    out << lastScreenText(display) << std::flush;
    return 0;
}

int runOptions(const RunOptions& options, std::ostream& out, std::ostream& err) {
    RunTrace trace;
    trace.errors = &err;
    if (options.shotsDir) {
        std::string error;
        trace.shots = openShotRecorder(*options.shotsDir, error);
        if (!trace.shots) {
            err << "molven: " << error << '\n';
            return 2;
        }
    }
    if (options.exportPng) trace.exportPng = *options.exportPng;
    return options.headless ? runHeadless(options, trace, out, err) : runWindowed(options, trace, out, err);
}

}  // namespace

int hostMain(std::span<const std::string_view> words, std::ostream& out, std::ostream& err) {
    const CommandLine commandLine = parseCommandLine(words);
    switch (commandLine.action) {
    case CommandLine::Action::Help: out << helpText(); return 0;
    case CommandLine::Action::Version: out << versionText(); return 0;
    case CommandLine::Action::UsageError: err << "molven: " << commandLine.error << '\n'; return 2;
    case CommandLine::Action::Run: break;
    }
    try {
        return runOptions(commandLine.options, out, err);
    } catch (const Fault& fault) {
        err << "molven: internal error: fault " << fault.number << " was not handled\n";
    } catch (const std::exception& failure) {
        err << "molven: internal error: " << failure.what() << '\n';
    }
    return 1;
}

}  // namespace molven
