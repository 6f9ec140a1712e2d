#pragma once
#include <ostream>
#include <string_view>

#include "app/chart_view.h"

namespace molven {

struct Display;

// The whole run, from the first clear to the end; always ends by throwing
// ProgramEnd. systemConsole receives the fault report. `view`: how an earlier
// run on the same file left its chart; none for a run of its own.
[[noreturn]] void runMolven(Display&, std::string_view commandTail, std::ostream& systemConsole,
                            const ChartView& view = {});

}  // namespace molven
