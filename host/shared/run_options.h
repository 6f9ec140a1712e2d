#pragma once
// The options of one run, from the command line.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/shared/export_picture.h"
#include "screen/display.h"
#include "screen/key_event.h"

namespace molven {

struct RunOptions {
    DisplayClass displayClass = DisplayClass::Vga;
    std::string commandTail;
    std::string keys;                 // the --keys text as given
    std::vector<KeyEvent> startKeys;  // the same, as key presses
    std::string frontend;             // the name of the front-end the run goes to (host/shared/frontend_registry.h)
    std::optional<std::string> shotsDir;
    std::optional<std::string> exportPng;  // the --export file, whatever its format
    PictureShape exportShape;
    bool watch = false;  // the chart read again whenever its data file changes
    // The values of the front-ends' own options, by option word.
    std::map<std::string, std::string, std::less<>> frontendValues;

    // The value given with a front-end's option, or null.
    const std::string* valueOf(std::string_view word) const {
        const auto found = frontendValues.find(word);
        return found == frontendValues.end() ? nullptr : &found->second;
    }
};

struct CommandLine {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    RunOptions options;
    std::string error;  // for UsageError: one line saying what is wrong and what is accepted
};

// The words after the program's name.
CommandLine parseCommandLine(std::span<const std::string_view> words);

std::string helpText();
std::string versionText();

}  // namespace molven
