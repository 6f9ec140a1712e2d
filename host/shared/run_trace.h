#pragma once
// What a run leaves behind beside the screen, whichever port drives it:
// the --shots folder, the --export picture, and whether every output asked
// for was written.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/shared/export_picture.h"
#include "host/shared/shot_recorder.h"
#include "screen/console_port.h"
#include "screen/program_end.h"

namespace molven {

struct RunTrace {
    std::optional<ShotRecorder> shots;
    std::optional<std::filesystem::path> exportPng;  // the --export file, whatever its format
    PictureShape exportShape;
    bool exported = false;
    bool exportFailed = false;
    bool chartExported = false;               // the export shows a chart waiting for its keys
    std::vector<FileIdentity> dataFilesRead;  // never overwritten by the export
    int lastFault = 0;                        // the number of the last fault raised, 0 for none
    std::ostream* errors = nullptr;           // where the notes about the outputs go
    std::ostream* output = nullptr;           // standard output, for --export -

    // --export - : the picture goes to standard output.
    bool exportsToOutput() const { return exportPng && *exportPng == "-"; }

    bool outputFailed() const { return exportFailed || (shots && shots->failed); }
};

void traceKeyRequest(RunTrace&, const Display&);
void traceEvent(RunTrace&, std::string_view line);

// What every port tells: tones, the bell, modes and faults.
void traceTone(RunTrace&, int frequency, int steps);
void traceBell(RunTrace&);
void traceMode(RunTrace&, int mode);
void traceFault(RunTrace&, int number);
void traceDataFileOpened(RunTrace&, FileIdentity);

// A headless run asked for a key and none was left: the export is written here.
void traceKeysExhausted(RunTrace&, const Display&, KeyWait);

// The run is over: the last shot, the closing line of events.log, and the
// export if the run ended before it was written. `signal`: the number of
// the signal that ended it, 0 for none.
void traceEnd(RunTrace&, const Display&, EndReason, int signal = 0);

}  // namespace molven
