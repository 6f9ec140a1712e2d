#pragma once
// What a run leaves behind beside the screen, whichever port drives it:
// the --shots folder and the --export picture.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

#include "host/shared/shot_recorder.h"
#include "screen/console_port.h"
#include "screen/program_end.h"

namespace molven {

struct RunTrace {
    std::optional<ShotRecorder> shots;
    std::optional<std::filesystem::path> exportPng;
    bool exported = false;
    std::ostream* errors = nullptr;  // where the notes about the export go
};

void traceKeyRequest(RunTrace&, const Display&);
void traceEvent(RunTrace&, std::string_view line);

// A headless run asked for a key and none was left: the export is written here.
void traceKeysExhausted(RunTrace&, const Display&, KeyWait);

// The run is over: the last shot, the closing line of events.log, and the
// export if the run ended before it was written.
void traceEnd(RunTrace&, const Display&, EndReason);

}  // namespace molven
