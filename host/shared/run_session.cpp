#include "host/shared/run_session.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "app/startup.h"
#include "host/shared/standard_streams.h"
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

// Standard output itself is written without stdio, so that a reader that
// never reads cannot hold a run that a signal has ended; given up that
// way, nothing more is said (the error stream may be the same full pipe)
// and the signal's status tells why.
bool writeLastScreen(const Display& display, std::ostream& out, std::ostream& err) {
    const std::string text = lastScreenText(display);
    errno = 0;
    bool written = false;
    if (&out == &std::cout) {
        out.flush();
        written = writeStandardOutput(text);
        if (!written && stopSignal()) return false;
    } else {
        out << text << std::flush;
        written = bool(out);
    }
    if (written) return true;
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
    return exitStatus(trace, reason, signal, written);
}

}  // namespace molven
