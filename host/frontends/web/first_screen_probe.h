#pragma once
// Where a run of the program on a display class stops for its first key:
// the chart, or a screen that ends the run (the error screen, the screen
// that says no graphics mode can be set, the range message) or the prompt.
// The page's Display menu and the gallery say by it which classes show a
// file, so that what they say is what the program does.
#include <string>

#include "screen/display.h"

namespace molven {

struct FirstScreen {
    bool chart = false;  // the chart's key loop waits for a key
    int mode = 0;        // the mode in force at that wait
    int fault = 0;       // the last fault raised before it, 0 for none
};

FirstScreen probeFirstScreen(DisplayClass, const std::string& commandTail);

}  // namespace molven
