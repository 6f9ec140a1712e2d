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
    std::filesystem::path dir;
    int events = -1;  // events.log, written line by line
    int shotCount = 0;
    bool failed = false;  // a file could not be written; said once on `errors`
    std::ostream* errors = nullptr;

    ShotRecorder() = default;
    ShotRecorder(ShotRecorder&&) noexcept;
    ShotRecorder& operator=(ShotRecorder&&) noexcept;
    ~ShotRecorder();
};

// Makes the folder if missing. It must be empty or hold only an earlier
// run's shots (NNNN.png, .txt, .attr and events.log as regular files),
// which are removed first. nullopt with an error line otherwise.
std::optional<ShotRecorder> openShotRecorder(const std::filesystem::path& dir, std::ostream& errors,
                                             std::string& error);

// Writes NNNN.png, NNNN.txt and, in text mode, NNNN.attr, then logs "shot NNNN".
void takeShot(ShotRecorder&, const Display&);
void logEvent(ShotRecorder&, std::string_view line);

}  // namespace molven
