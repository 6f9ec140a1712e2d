#include "host/shared/run_session.h"

#include <filesystem>

#include "host/shared/error_line.h"
#include "host/shared/program_run.h"
#include "host/shared/watched_run.h"
#include "host/shared/standard_output.h"
#include "host/shared/stop_signals.h"
#include "screen/graphics_mode.h"
#include "screen/program_end.h"
#include "screen/render.h"

namespace molven {
namespace {

// An export that wrote its chart prints nothing, and one whose picture
// is standard output prints nothing else; every other run leaves the last
// screen's text on standard output.
bool leaveLastScreen(const Display& display, const RunTrace& trace, std::ostream& out, std::ostream& err) {
    if (trace.exportsToOutput() || (trace.exportPng && trace.chartExported)) return true;
    return writeStandardOutput(lastScreenText(display), "the last screen", out, err);
}

// Makes the --shots folder once the front-end is open, so that a run that
// cannot start leaves nothing behind. 0, or the exit status of a failure.
int openShots(const RunOptions& options, RunTrace& trace, std::ostream& err) {
    if (!options.shotsDir) return 0;
    std::string error;
    trace.shots = openShotRecorder(*options.shotsDir, err, error);
    if (trace.shots) return 0;
    errorLine(err) << error << '\n';
    return std::filesystem::is_directory(*options.shotsDir) ? 1 : 2;
}

// 128 + the signal for a run a signal ended; 1 when an output asked for
// could not be written or the window went away; 3 when an export shows no
// chart; 0 otherwise.
int exitStatus(const RunTrace& trace, EndReason reason, int signal, bool lastScreenWritten) {
    if (signal) return 128 + signal;
    if (trace.outputFailed() || !lastScreenWritten || reason == EndReason::DeviceLost) return 1;
    if (trace.exportPng && !trace.chartExported) return 3;
    return 0;
}

}  // namespace

int runSession(Frontend& frontend, const RunOptions& options, RunTrace& trace, std::ostream& out, std::ostream& err) {
    watchStopSignals();
    WatchedRun watched;
    if (std::string error; options.watch && !watched.open(error)) {
        errorLine(err) << "--watch: " << error << '\n';
        return 1;
    }
    if (std::string error; !frontend.open(error)) {
        errorLine(err) << error << '\n';
        return 1;
    }
    if (const int failed = openShots(options, trace, err)) return failed;
    Display display = makeDisplay(options.displayClass, frontend.port());
    const ProgramStart start{options.commandTail, options.startKeys, {}};
    const EndReason reason = options.watch ? watched.run(display, start, err) : runProgram(display, start, err);
    const int signal = reason == EndReason::Signal ? stopSignal() : 0;
    traceEnd(trace, display, reason, signal);
    frontend.finish(display);
    display.port = nullptr;
    const bool written = leaveLastScreen(display, trace, out, err);
    return exitStatus(trace, frontend.lostWhileFinishing() ? EndReason::DeviceLost : reason, signal, written);
}

}  // namespace molven
