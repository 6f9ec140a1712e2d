/*
 * Stops a run whose file spans too many years: a short enough span returns at once, otherwise the
 * message is built up print by print and, after a key, control passes to endScreen. Each print is
 * its own step, so a fault in one line still lets the later ones and the wait for a key run.
 */
#include "app/range_check.h"

#include "app/end_screen.h"
#include "app/program.h"
#include "screen/keyboard.h"
#include "screen/text_output.h"
#include "screen/tone.h"

namespace molven {

std::string wideNumberText(long n) {
    // The first character is the sign or a blank, so 16 gives " 16" and -16 gives "-16".
    std::string text(1, n < 0 ? '-' : ' ');
    text += std::to_string(n < 0 ? -n : n);
    return text;
}

void rangeCheck(Program& p) {
    Display& d = p.display;
    // Both end years count: 1980 to 1994 is 15 and passes, 1980 to 1995 is 16 and stops.
    const long span = long(p.data.lastYear) - long(p.data.firstYear) + 1;
    if (span <= 15) return;
    step(p, [&] { bell(d); });
    step(p, [&] { newLine(d); });
    step(p, [&] {
        printText(d, "    No more than 15 consecutive years may be graphed...");
        newLine(d);
    });
    step(p, [&] { newLine(d); });
    step(p, [&] {
        printText(d, "    Data file ");
        printText(d, p.data.fileName);
        printText(d, " goes from year");
        printInteger(d, p.data.firstYear);
        printText(d, " to year");
        printInteger(d, p.data.lastYear);
        newLine(d);
    });
    step(p, [&] {
        printText(d, "    which is a range of");
        printText(d, wideNumberText(span) + " ");
        printText(d, "years.");
        newLine(d);
    });
    step(p, [&] { newLine(d); });
    step(p, [&] { newLine(d); });
    step(p, [&] { printText(d, "                    Press any key to end"); });
    step(p, [&] { waitAnyKey(d); });
    endScreen(p);
}

}  // namespace molven
