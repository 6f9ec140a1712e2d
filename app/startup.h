#pragma once
#include <ostream>
#include <string_view>

namespace molven {

struct Display;

// The whole run, from the first clear to the end; always ends by throwing
// ProgramEnd. systemConsole receives the fault report.
[[noreturn]] void runMolven(Display&, std::string_view commandTail, std::ostream& systemConsole);

}  // namespace molven
