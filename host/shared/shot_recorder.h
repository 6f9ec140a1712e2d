#pragma once
// The --shots folder: a numbered picture and text dump of the screen each
// time the program asks for a key, and events.log, one line per event.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "screen/display.h"

namespace molven {

struct ShotRecorder {
    std::filesystem::path dir;  // as given, for the error lines
    int folder = -1;            // the folder itself, opened once: every file is written inside it
    int events = -1;            // events.log, written line by line
    int shotCount = 0;
    bool failed = false;  // a file could not be written; said once on `errors`
    std::ostream* errors = nullptr;

    ShotRecorder() = default;
    ShotRecorder(ShotRecorder&&) noexcept;
    ShotRecorder& operator=(ShotRecorder&&) noexcept;
    ~ShotRecorder();
};

// Makes the folder if missing and opens it; from then on the folder is the
// one opened, whatever its name comes to mean. It must be empty or hold
// only an earlier run's shots (NNNN.png, .txt, .attr and events.log as
// regular files, and the temporaries of a write that was cut short), which
// are removed first. nullopt with an error line otherwise.
std::optional<ShotRecorder> openShotRecorder(const std::filesystem::path& dir, std::ostream& errors,
                                             std::string& error);

// Whether a file name is one that a run writes into the folder.
bool isShotFileName(std::string_view name);

// Writes NNNN.png, NNNN.txt and, in text mode, NNNN.attr, then logs "shot NNNN".
void takeShot(ShotRecorder&, const Display&);
void logEvent(ShotRecorder&, std::string_view line);

}  // namespace molven
