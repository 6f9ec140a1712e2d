#include "app/grid.h"

#include <vector>

#include "app/program.h"
#include "app/scale_window.h"
#include "screen/lines.h"

namespace molven {

// A point at each label height over each point number. In a graphics mode
// no point can fault, and the points are painted as one grid; in text mode
// each one goes to the error trap on its own.
void drawGrid(Program& p) {
    if (!p.display.mode.isText()) {
        thread_local std::vector<std::int16_t> heights;
        heights.clear();
        forEachLabelHeight(p.scale, [&](std::int16_t y) { heights.push_back(y); });
        step(p, [&] { setPointGrid(p.display, 1, p.data.numPoints, heights, p.scale.gridColor); });
        return;
    }
    for (int x = 1; x <= p.data.numPoints; ++x) {
        forEachLabelHeight(p.scale,
                           [&](std::int16_t y) { step(p, [&] { setPointAt(p.display, x, y, p.scale.gridColor); }); });
    }
}

}  // namespace molven
