/*
 * Two text screens that explain why the chart cannot be shown and then end the run. Each one
 * enters text mode, clears the screen, prints its message and waits for a key before endScreen,
 * which throws, so neither returns to its caller.
 */
#include "app/error_screens.h"

#include <string>

#include "app/end_screen.h"
#include "app/program.h"
#include "app/text_steps.h"
#include "screen/text_output.h"

namespace molven {
namespace {

void enterTextScreen(Program& p) {
    enterTextMode(p);
    step(p, [&] { clearScreen(p.display); });
}

}  // namespace

// errorTrap comes here only when scrnMode is not 0, so the number printed below is a mode the data
// file asked for.
void errorScreen(Program& p, const Fault& fault) {
    Display& d = p.display;
    enterTextScreen(p);
    emptyLine(p);
    emptyLine(p);
    printLineFrom(p, 25, "ERROR   ERROR   ERROR");
    emptyLine(p);
    printLine(p, "The most probable cause of error is that the screen mode in your");
    printLine(p, "data file is invalid.  Use 0 for the program to pick a suitable");
    printLine(p, "mode or try another value.");
    emptyLine(p);
    // One step prints the whole row, with the number between its two texts.
    step(p, [&] {
        printText(d, "You choose");
        printInteger(d, p.data.scrnMode);
        printText(d, ".  Try 12 for VGA, 9 for EGA and 2 for CGA.");
        newLine(d);
    });
    // The screen mode is not always to blame: row 11 names the fault itself.
    emptyLine(p);
    std::string named = "(";
    named += faultText(fault.number);
    named += ')';
    printLine(p, named);
    pressAnyKeyToContinue(p);
    endScreen(p);
}

void noGraphicsScreen(Program& p) {
    enterTextScreen(p);
    emptyLine(p);
    emptyLine(p);
    printLineFrom(p, 15, "Sorry, Cannot locate a graphics screen.");
    emptyLine(p);
    printLineFrom(p, 15, "This program requires a graphics card.");
    pressAnyKeyToContinue(p);
    endScreen(p);
}

}  // namespace molven
