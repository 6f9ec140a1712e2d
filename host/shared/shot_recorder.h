#pragma once
// The --shots folder: a numbered picture and text dump of the screen each
// time the program asks for a key, and events.log, one line per event.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "screen/display.h"

namespace molven {

struct ShotRecorder {
    std::filesystem::path dir;
    std::ofstream events;
    int shotCount = 0;
    bool failureReported = false;
};

// Creates the folder if missing and starts events.log; nullopt with an
// error line when that cannot be done.
std::optional<ShotRecorder> openShotRecorder(const std::filesystem::path& dir, std::string& error);

// Writes NNNN.png, NNNN.txt and, in text mode, NNNN.attr, then logs "shot NNNN".
void takeShot(ShotRecorder&, const Display&);
void logEvent(ShotRecorder&, std::string_view line);

// The picture of a shot: the screen as shown with blinking text lit and the cursor where it is visible.
bool writeScreenPng(const Display&, const std::filesystem::path&);

}  // namespace molven
