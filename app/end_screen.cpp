/*
 * Prints the banner and the closing screen, which ends the run. endScreen lets go of the data
 * file, clears to text mode, prints the banner and the contact lines, and then throws ProgramEnd.
 */
#include "app/end_screen.h"

#include "app/data_file.h"
#include "app/program.h"
#include "app/text_steps.h"
#include "screen/program_end.h"
#include "screen/text_output.h"

namespace molven {
namespace {

// 16 + 39 and 18 + 35 characters.
constexpr const char* kBannerLine1 = "                MOLVEN  by the MOLVEN team,  March 1987";
constexpr const char* kBannerLine2 = "                  Version 1.10 - revised 22 Dec. 2026";
// 29 + 11, 28 + 14 and 24 + 21 characters.
constexpr const char* kContactLines[] = {
    "                             MOLVEN Team",
    "                            Chart Street 1",
    "                        12345 Graphton Valley",
};

}  // namespace

// Leaves colour 7 on 0 behind, so later text does not inherit the banner's 14.
void showBanner(Program& p) {
    Display& d = p.display;
    step(p, [&] { newLine(d); });
    step(p, [&] { setColor(d, 14, 0); });
    printLine(p, kBannerLine1);
    printLine(p, kBannerLine2);
    step(p, [&] { setColor(d, 7, 0); });
    step(p, [&] { newLine(d); });
}

void endScreen(Program& p) {
    Display& d = p.display;
    // Resetting an empty pointer does nothing, so this screen can be reached with or without an
    // open file.
    step(p, [&] { p.dataFile.reset(); });
    step(p, [&] { clearScreen(d); });
    enterTextMode(p);
    showBanner(p);
    step(p, [&] { newLine(d); });
    step(p, [&] { setColor(d, 10, 0); });
    printLine(p, "    ");
    printLine(p, "    ");
    step(p, [&] { setColor(d, 5, 0); });
    step(p, [&] { newLine(d); });
    for (const char* contact : kContactLines) printLine(p, contact);
    step(p, [&] { setColor(d, 7, 0); });
    step(p, [&] { newLine(d); });
    // The throw is what keeps the noreturn promise: callers such as errorScreen have nothing after
    // this call.
    throw ProgramEnd{EndReason::Orderly};
}

}  // namespace molven
