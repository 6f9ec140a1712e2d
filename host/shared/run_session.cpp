#include "host/shared/run_session.h"

#include <cerrno>
#include <cstring>

#include "app/startup.h"
#include "host/shared/stop_signals.h"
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

bool writeLastScreen(const Display& display, std::ostream& out, std::ostream& err) {
    errno = 0;
    out << lastScreenText(display) << std::flush;
    if (out) return true;
    err << "molven: cannot write the last screen to standard output: " << std::strerror(errno ? errno : EIO) << '\n';
    return false;
}

// 128 + the signal for a run a signal ended; 1 when an output asked for
// could not be written or the window went away; 3 when an export shows no
// chart; 0 otherwise.
int exitStatus(const RunTrace& trace, EndReason reason, int signal, bool lastScreenWritten) {
    if (signal) return 128 + signal;
    if (trace.outputFailed() || !lastScreenWritten || reason == EndReason::WindowLost ||
        reason == EndReason::TerminalLost)
        return 1;
    if (trace.exportPng && !trace.chartExported) return 3;
    return 0;
}

}  // namespace

int runSession(Frontend& frontend, const RunOptions& options, RunTrace& trace, std::ostream& out, std::ostream& err) {
    watchStopSignals();
    if (std::string error; !frontend.open(error)) {
        err << "molven: " << error << '\n';
        return 1;
    }
    Display display = makeDisplay(options.displayClass, frontend.port());
    const EndReason reason = runToTheEnd(display, options, err);
    const int signal = reason == EndReason::Signal ? stopSignal() : 0;
    traceEnd(trace, display, reason, signal);
    frontend.finish(display);
    display.port = nullptr;
    const bool written = writeLastScreen(display, out, err);
    return exitStatus(trace, frontend.lostWhileFinishing() ? EndReason::WindowLost : reason, signal, written);
}

}  // namespace molven
