#include "host/shared/run_trace.h"

#include "host/shared/png_file.h"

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

void writeExport(RunTrace& trace, const Display& display, std::string_view note) {
    if (!trace.exportPng || trace.exported) return;
    trace.exported = true;
    const bool written = writeScreenPng(display, *trace.exportPng);
    if (!trace.errors) return;
    if (!written)
        *trace.errors << "molven: cannot write " << trace.exportPng->string() << '\n';
    else if (!note.empty())
        *trace.errors << "molven: " << note << "; " << trace.exportPng->string() << " shows the screen there\n";
}

}  // namespace

void traceKeyRequest(RunTrace& trace, const Display& display) {
    if (trace.shots) takeShot(*trace.shots, display);
}

void traceEvent(RunTrace& trace, std::string_view line) {
    if (trace.shots) logEvent(*trace.shots, line);
}

void traceKeysExhausted(RunTrace& trace, const Display& display, KeyWait wait) {
    if (wait == KeyWait::ReadKeyChar) {
        writeExport(trace, display, {});
        return;
    }
    writeExport(trace, display, "the run stopped " + std::string(whereTheRunStopped(wait)) + " with no key left");
}

void traceEnd(RunTrace& trace, const Display& display, EndReason reason) {
    writeExport(trace, display, "the run ended before the chart waited for a key");
    if (!trace.shots) return;
    takeShot(*trace.shots, display);
    logEvent(*trace.shots, reason == EndReason::KeysExhausted ? "keys exhausted" : "end");
}

}  // namespace molven
