#pragma once
#include <ostream>
#include <span>
#include <string_view>

namespace molven {

// The whole process after the program's name: reads the command line, runs
// the program headless or in a window, leaves the last screen's text on
// `out`. Returns the exit status: 0 for every run of the program, 2 for bad
// arguments, 1 when the host itself fails (the desktop module is missing or
// no window can be opened).
int hostMain(std::span<const std::string_view> words, std::ostream& out, std::ostream& err);

}  // namespace molven
