#include "app/error_screens.h"

#include <string>

#include "app/end_screen.h"
#include "app/program.h"
#include "screen/graphics_mode.h"
#include "screen/keyboard.h"
#include "screen/text_output.h"

namespace molven {
namespace {

void enterTextScreen(Program& p) {
    Display& d = p.display;
    step(p, [&] { setMode(d, 0); });
    step(p, [&] { setWidth(d, 80); });
    step(p, [&] { clearScreen(d); });
}

void printLine(Program& p, const std::string& text) {
    step(p, [&] {
        printText(p.display, text);
        newLine(p.display);
    });
}

void emptyLine(Program& p) {
    step(p, [&] { newLine(p.display); });
}

void pressAnyKeyToContinue(Program& p) {
    Display& d = p.display;
    step(p, [&] { moveCursor(d, 24, 25); });
    step(p, [&] { printText(d, "Press any key to continue"); });
    step(p, [&] { waitAnyKey(d); });
}

}  // namespace

void errorScreen(Program& p, const Fault& fault) {
    Display& d = p.display;
    enterTextScreen(p);
    emptyLine(p);
    emptyLine(p);
    step(p, [&] {
        tabTo(d, 25);
        printText(d, "ERROR   ERROR   ERROR");
        newLine(d);
    });
    emptyLine(p);
    printLine(p, "The most probable cause of error is that the screen mode in your");
    printLine(p, "data file is invalid.  Use 0 for the program to pick a suitable");
    printLine(p, "mode or try another value.");
    emptyLine(p);
    step(p, [&] {
        printText(d, "You choose");
        printInteger(d, p.data.scrnMode);
        printText(d, ".  Try 12 for VGA, 9 for EGA and 2 for CGA.");
        newLine(d);
    });
    // The screen mode is not always to blame: row 11 names the fault itself.
    emptyLine(p);
    printLine(p, "(" + std::string(faultText(fault.number)) + ")");
    pressAnyKeyToContinue(p);
    endScreen(p);
}

void noGraphicsScreen(Program& p) {
    Display& d = p.display;
    enterTextScreen(p);
    emptyLine(p);
    emptyLine(p);
    step(p, [&] {
        tabTo(d, 15);
        printText(d, "Sorry, Cannot locate a graphics screen.");
        newLine(d);
    });
    emptyLine(p);
    step(p, [&] {
        tabTo(d, 15);
        printText(d, "This program requires a graphics card.");
        newLine(d);
    });
    pressAnyKeyToContinue(p);
    endScreen(p);
}

}  // namespace molven
