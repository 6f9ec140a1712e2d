/*
 * Drives a run from file choice to the chart: the header is read and its year span checked before
 * any values are loaded, then the mode is settled, the scale set up and control handed to
 * runChart.
 */
#include "app/startup.h"

#include "app/chart.h"
#include "app/file_selection.h"
#include "app/find_mode.h"
#include "app/loading.h"
#include "app/program.h"
#include "app/range_check.h"
#include "screen/console_port.h"
#include "screen/text_output.h"

namespace molven {

void runMolven(Display& display, std::string_view commandTail, std::ostream& systemConsole, const ChartView& view) {
    Program p(display, systemConsole);
    // From here on every fault of a step goes to the error trap.
    step(p, [&] { clearScreen(display); });
    step(p, [&] { p.liftBack = "bu3"; });
    selectFile(p, commandTail);
    readHeader(p);
    rangeCheck(p);
    step(p, [&] { p.modeCandidates = kModeCandidates; });
    // A fault in this test counts as true, so the run then searches for a mode instead of taking
    // scrnMode.
    if (test(p, [&] { return p.data.scrnMode == 0; })) {
        findMode(p);
    } else {
        step(p, [&] { p.activeMode = p.data.scrnMode; });
    }
    loadValues(p);
    if (display.port) display.port->dataFileLoaded(p.data.fileName);
    step(p, [&] { setUpScale(p); });
    // Comes after setUpScale, which overwrites the scale's bottom and colours.
    applyChartView(p, view);
    runChart(p);
}

}  // namespace molven
