/*
 * Rebuilds the picture in a fixed order: mode and clear, then the tick and the window, then the
 * axes, grid, legend, heading and report. The tick and the window come from the scale as it stands
 * at each call, so a changed maxVal or bottom takes effect here.
 */
#include "app/redraw.h"

#include "app/axes.h"
#include "app/chart_report.h"
#include "app/grid.h"
#include "app/legend.h"
#include "app/program.h"
#include "app/scale_window.h"
#include "screen/graphics_mode.h"
#include "screen/text_output.h"
#include "screen/world_window.h"

namespace molven {

void redraw(Program& p) {
    Display& d = p.display;
    ChartScale& s = p.scale;
    step(p, [&] { setMode(d, p.activeMode); });
    step(p, [&] { clearScreen(d); });
    // Must precede the window, whose bounds read s.tick: maxVal 100 and bottom 0 give tick 5 and
    // bounds -5 to 105.
    step(p, [&] { s.tick = tickFor(s.maxVal, s.bottom); });
    step(p, [&] {
        const VerticalBounds bounds = verticalBounds(s);
        setWindow(d, 0.0f, float(bounds.bottomEdge), float(p.data.numPoints), float(bounds.topEdge), false);
    });
    step(p, [&] { printText(d, "   "); });
    step(p, [&] { drawXAxis(p); });
    step(p, [&] { drawYAxis(p); });
    step(p, [&] { drawGrid(p); });
    drawLegend(p);
    drawHeading(p);
    reportChart(p);
}

}  // namespace molven
