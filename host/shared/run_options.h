#pragma once
// The options of one run, from the command line.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/shared/export_picture.h"
#include "screen/display.h"
#include "screen/key_event.h"

namespace molven {

// Where the program is shown.
enum class FrontendKind {
    Window,    // a desktop window with sound
    Headless,  // nothing shown; only --keys feeds the keyboard (also --export)
    Terminal,  // the terminal on standard input and output
};

// How the terminal front-end sends graphics screens.
enum class TerminalGraphics {
    Auto,  // the best the terminal says it can show: kitty, then sixel, then blocks
    Sixel,
    Kitty,
    Blocks,  // coloured half-block characters, for any terminal
};

struct RunOptions {
    DisplayClass displayClass = DisplayClass::Vga;
    std::string commandTail;
    std::string keys;                 // the --keys text as given
    std::vector<KeyEvent> startKeys;  // the same, as key presses
    FrontendKind frontend = FrontendKind::Window;
    TerminalGraphics terminalGraphics = TerminalGraphics::Auto;
    std::optional<std::string> shotsDir;
    std::optional<std::string> exportPng;  // the --export file, whatever its format
    PictureShape exportShape;
    std::optional<std::string> screenshotsDir;  // where Print-Screen saves in the window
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
