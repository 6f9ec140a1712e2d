#pragma once
// The options of one run, from the command line.
#include <optional>
#include <string>

#include "screen/display.h"

namespace molven {

struct RunOptions {
    DisplayClass displayClass = DisplayClass::Vga;
    std::string commandTail;
    std::string keys;                  // --keys text, not yet parsed
    bool headless = false;
    std::optional<std::string> shotsDir;
    std::optional<std::string> exportPng;
};

}  // namespace molven
