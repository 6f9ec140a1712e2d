#include "app/grid.h"

#include "app/program.h"
#include "app/scale_window.h"
#include "screen/lines.h"

namespace molven {

void drawGrid(Program& p) {
    for (int x = 1; x <= p.data.numPoints; ++x) {
        forEachLabelHeight(p.scale, [&](std::int16_t y) {
            step(p, [&] { setPointAt(p.display, x, y, p.scale.gridColor); });
        });
    }
}

}  // namespace molven
