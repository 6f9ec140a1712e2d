/*
 * Prints two pages of help from constant tables of lines and waits for a key after each. showHelp
 * switches to text mode first, so a chart on the screen is lost and has to be drawn again
 * afterwards. The texts repeat facts that the code holds elsewhere, such as the field order in
 * readHeader and the keys in actOnKey, so a change there needs one here.
 */
#include <string>

#include "app/end_screen.h"
#include "app/program.h"
#include "app/text_steps.h"
#include "app/text_screens.h"
#include "screen/text_output.h"

namespace molven {
namespace {

// The example has 12 points and the years 87 to 88, so 2 times 12, or 24, values follow the
// heading, the whole first year before the second.
const char* const PageOneTop[] = {
    "This program reads positive and negative integer values for each point in",
    "from one to 15 CONSECUTIVE 'years' and graphs the values on a line chart.",
    "",
    "The data file format is Screen Mode, Number of Points in each line, First Year,",
    "Last Year, Heading$ AND then the values for each 'year'.  You will need a",
    "graphics card and display.",
    "",
    "Use -999 for unknown values.  Provide correct number of values for each year!",
    "",
    "Example:   9, 12, 87, 88, \"Cash In\"",
    "            1,  2, -3, -999,  5,  6,    7,  8,   9, 10, 11, 12",
    "           13, 14, 15,   16, 17, 18, -999, 20, -21, 22, 23, 24",
    "",
    "Read your video display and/or DOS manual regarding valid screen modes",
    "for your system.  Try mode 12 for VGA, 9 for EGA and 2 for CGA.",
    "",
};
// Kept apart from the tables because it is printed in a colour of its own.
const char* const PageOneHighlight = "                  Use 0 if you want program to choose.";
const char* const PageOneBottom[] = {
    "",
    "The max and min data values are automatically found.",
};

// The year keys must agree with YearKeys in the key loop: 1 to 9, then 0 for the 10th, then ! @ #
// $ % for the 11th to 15th.
const char* const PageTwo[] = {
    "To print the graph, first run GRAPHICS and press Print-Screen when the",
    "graph you desire is showing.",
    "",
    "While a graph is being displayed, you may use the following keys:",
    "",
    " G: Toggle grid points on and off",
    " E: End program  (can also use Escape)",
    " F: Display data file",
    " H: Display this help ",
    "",
    " S: Toggle the value of the bottom of the graph between the max/min values",
    " (the start default) and zero.  The scale is automatically changed accordingly.",
    "",
    " Numbers and SHIFT-Numbers:",
    "    These keys will toggle on and off the corresponding year graphed on",
    "    the screen.  Eg. 1 will toggle on and off the line for your first year.",
    "    9 will work the 9th year.  0 is for the tenth year.  $ is for the 14th",
    "    year and so on up to % which is the 15th year.",
    "",
    "You can start the program and supply name of data file: MOLVEN <file.ext>",
    "which will display a chart immediately.",
};

// N is deduced from the array, so a line can be added to a table with no count to update.
template <std::size_t N>
void printLines(Program& p, const char* const (&lines)[N]) {
    for (const char* text : lines) printLine(p, text);
}

}  // namespace

void showHelp(Program& p) {
    Display& d = p.display;
    enterTextMode(p);
    showBanner(p);
    printLines(p, PageOneTop);
    step(p, [&] { setColor(d, 12, 0); });
    printLine(p, PageOneHighlight);
    // Without this step the bottom lines would take the highlight's colour.
    step(p, [&] { setColor(d, 7, 0); });
    printLines(p, PageOneBottom);
    pressAnyKeyToContinue(p);
    step(p, [&] { clearScreen(d); });
    printLines(p, PageTwo);
    pressAnyKeyToContinue(p);
    // Wipe the prompt: blanks over columns 25 to 79 of row 24.
    step(p, [&] { moveCursor(d, 24, 25); });
    // The tab blanks columns 25 to 78; the single blank printed next covers column 79.
    step(p, [&] { tabTo(d, 79); });
    step(p, [&] { printText(d, " "); });
    step(p, [&] { moveCursor(d, 23, 1); });
}

}  // namespace molven
