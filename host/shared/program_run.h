#pragma once
// One pass of the program on a display, from the start keys to its end:
// the run every front-end makes, the web page's included. It touches no
// file, signal, shot or stream of its own, so that every build can use it.
#include <ostream>
#include <span>
#include <string_view>

#include "app/chart_view.h"
#include "screen/display.h"
#include "screen/key_event.h"
#include "screen/program_end.h"

namespace molven {

struct ProgramStart {
    std::string_view commandTail;
    std::span<const KeyEvent> startKeys;  // typed before any real key
    ChartView view;                       // how an earlier pass on the same file left its chart
};

// Types the start keys, runs the program to its end and says what ended it.
EndReason runProgram(Display&, const ProgramStart&, std::ostream& systemConsole);

}  // namespace molven
