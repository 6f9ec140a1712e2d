/*
 * Lists the data file on a text screen, under a header with its name. The file is opened afresh
 * into p.dataFile, read and printed one line at a time through p.fileLine, and let go before the
 * wait for a key.
 */
#include "app/data_file.h"
#include "app/data_file_open.h"
#include "app/listing_reader.h"
#include "app/program.h"
#include "app/text_steps.h"
#include "app/text_screens.h"
#include "screen/text_output.h"

namespace molven {
namespace {

void header(Program& p) {
    Display& d = p.display;
    step(p, [&] {
        tabTo(d, 25);
        printText(d, "Filename: ");
        printText(d, p.data.fileName);
    });
    // With 0 in the file the program picks the mode itself, so the mode in use is shown.
    if (test(p, [&] { return p.data.scrnMode == 0; })) {
        step(p, [&] {
            tabTo(d, 65);
            printText(d, "ScrnMode = ");
            printInteger(d, p.activeMode);
        });
    }
    step(p, [&] { newLine(d); });
    step(p, [&] { newLine(d); });
}

}  // namespace

void showDataFile(Program& p) {
    Display& d = p.display;
    enterTextMode(p);
    step(p, [&] { clearScreen(d); });
    step(p, [&] { setColor(d, 7, 0); });
    header(p);
    step(p, [&] { openDataFile(p, p.data.fileName); });
    // The end is tested after the first pass, so the body runs once even for an empty file.
    do {
        // fileInUse raises a fault when no file is open, so a null pointer is not followed.
        step(p, [&] { readListingLine(fileInUse(p.dataFile.get()), p.fileLine); });
        step(p, [&] { p.fileLine.printOn(d); });
        step(p, [&] { newLine(d); });
    } while (!test(p, [&] { return listingAtEnd(fileInUse(p.dataFile.get())); }));
    step(p, [&] { p.dataFile.reset(); });
    pressAnyKeyToContinue(p);
}

}  // namespace molven
