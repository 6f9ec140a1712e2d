/*
 * Wraps the display's text operations in steps, so a fault goes to the error trap and costs only
 * the step it occurs in.
 */
#include "app/text_steps.h"

#include "app/program.h"
#include "screen/graphics_mode.h"
#include "screen/keyboard.h"
#include "screen/text_output.h"

namespace molven {

void enterTextMode(Program& p) {
    step(p, [&] { setMode(p.display, 0); });
    step(p, [&] { setWidth(p.display, 80); });
}

void printLine(Program& p, std::string_view text) {
    // Text and line end share a step: if the print faults, the line end is skipped too.
    step(p, [&] {
        printText(p.display, text);
        newLine(p.display);
    });
}

void printLineFrom(Program& p, int column, std::string_view text) {
    step(p, [&] {
        tabTo(p.display, column);
        printText(p.display, text);
        newLine(p.display);
    });
}

void emptyLine(Program& p) {
    step(p, [&] { newLine(p.display); });
}

void pressAnyKeyToContinue(Program& p) {
    Display& d = p.display;
    // Three separate steps: if the cursor move is refused, the prompt is still printed where the
    // cursor stands and the key still awaited.
    step(p, [&] { moveCursor(d, 24, 25); });
    step(p, [&] { printText(d, "Press any key to continue"); });
    step(p, [&] { waitAnyKey(d); });
}

}  // namespace molven
