/*
 * Records a run for the --shots folder and writes the one picture of an --export run. Events and
 * screens go to the shot recorder and are dropped when there is none. The picture is written when
 * the keys run out or else at the end of the run, whichever comes first; RunTrace holds the
 * outcome, the last fault and the data files read until then.
 */
#include "host/shared/run_trace.h"

#include <algorithm>

#include "host/shared/event_lines.h"
#include "host/shared/export_picture.h"
#include "host/shared/standard_output.h"
#include "host/shared/stop_signals.h"
#include "screen/fault.h"
#include "screen/render.h"

namespace molven {
namespace {

std::string_view whereTheRunStopped(KeyWait wait) {
    switch (wait) {
    case KeyWait::ReadKeyChar: return "at the chart's keys";
    case KeyWait::AnyKey: return "at a screen that waits for any key";
    case KeyWait::LineEditor: return "at the file name prompt";
    }
    return "at a key wait";
}

// Why no chart was shown, as the screen or the last fault tells it.
std::string whyNoChart(const RunTrace& trace, const Display& display, std::string_view where) {
    const std::string text = screenText(display);
    constexpr std::string_view kNotFound = " was not found";
    const std::size_t notFound = text.find(kNotFound);
    if (notFound != std::string::npos) {
        // On the first line rfind returns npos, and adding 1 wraps it to 0. In "A\n  X.DAT was not
        // found" the start is 2, and without its blanks the line reads "X.DAT was not found".
        const std::size_t start = text.rfind('\n', notFound) + 1;
        std::string line = text.substr(start, notFound + kNotFound.size() - start);
        line.erase(0, line.find_first_not_of(' '));
        return line + " (the run stopped " + std::string(where) + ")";
    }
    // Reached only when the screen names no missing file; 0 stands for no fault.
    if (trace.lastFault)
        return std::string(faultText(trace.lastFault)) + " (the run stopped " + std::string(where) + ")";
    return "the run stopped " + std::string(where);
}

// The PNG on standard output, checked as every write there is.
bool writePictureToOutput(const RunTrace& trace, const Display& display) {
    std::vector<std::uint8_t> png;
    std::string error;
    if (!encodeShapedPng(display, trace.exportShape, png, error)) {
        if (trace.errors) *trace.errors << "molven: --export -: cannot make the picture: " << error << '\n';
        return false;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    // A stream that is not set counts as a failed write.
    return trace.output && trace.errors && writeStandardOutput(bytes, "the picture", *trace.output, *trace.errors);
}

void writeExport(RunTrace& trace, const Display& display, bool chart, std::string_view where) {
    if (!trace.exportPng || trace.exported) return;
    // Set before the write, so that traceEnd does not try a failed picture again.
    trace.exported = true;
    trace.chartExported = chart;
    std::string error;
    if (trace.exportsToOutput()) {
        trace.exportFailed = !writePictureToOutput(trace, display);
        if (!trace.exportFailed && !chart && trace.errors)
            *trace.errors << "molven: no chart: " << whyNoChart(trace, display, where)
                          << "; the picture on standard output shows the screen there\n";
        return;
    }
    // Never over a data file the run read, however the target names it.
    if (!writeScreenPicture(display, *trace.exportPng, trace.exportShape, error, trace.dataFilesRead)) {
        trace.exportFailed = true;
        if (trace.errors) *trace.errors << "molven: --export: " << error << '\n';
        return;
    }
    if (!chart && trace.errors)
        *trace.errors << "molven: no chart: " << whyNoChart(trace, display, where) << "; " << trace.exportPng->string()
                      << " shows the screen there\n";
}

}  // namespace

void traceKeyRequest(RunTrace& trace, const Display& display) {
    if (trace.shots) takeShot(*trace.shots, display);
}

void traceEvent(RunTrace& trace, std::string_view line) {
    if (trace.shots) logEvent(*trace.shots, line);
}

void traceTone(RunTrace& trace, int frequency, int steps) { traceEvent(trace, toneEventLine(frequency, steps)); }
void traceBell(RunTrace& trace) { traceEvent(trace, bellEventLine()); }
void traceMode(RunTrace& trace, int mode) { traceEvent(trace, modeEventLine(mode)); }

void traceFault(RunTrace& trace, int number) {
    // Kept even without a recorder, because whyNoChart reads it.
    trace.lastFault = number;
    traceEvent(trace, faultEventLine(number));
}

void traceDataFileOpened(RunTrace& trace, FileIdentity file) {
    // Each file is listed once. It must be reported before the export, which hands this list to
    // writeScreenPicture.
    if (std::find(trace.dataFilesRead.begin(), trace.dataFilesRead.end(), file) == trace.dataFilesRead.end())
        trace.dataFilesRead.push_back(file);
}

void traceKeysExhausted(RunTrace& trace, const Display& display, KeyWait wait) {
    // Only a wait at the chart's own keys counts as a chart shown; at other waits the screen is
    // still written, with a line saying why.
    writeExport(trace, display, wait == KeyWait::ReadKeyChar, whereTheRunStopped(wait));
}

void traceEnd(RunTrace& trace, const Display& display, EndReason reason, int signal) {
    // Has no effect once traceKeysExhausted has exported. Otherwise the final screen is written
    // and counts as no chart.
    writeExport(trace, display, false, "before a chart waited for its keys");
    if (!trace.shots) return;
    // The last shot is taken before the closing event is logged.
    takeShot(*trace.shots, display);
    if (reason == EndReason::Signal) logEvent(*trace.shots, "end " + signalName(signal));
    else logEvent(*trace.shots, reason == EndReason::KeysExhausted ? "keys exhausted" : "end");
}

}  // namespace molven
