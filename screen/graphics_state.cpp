/*
 * Puts parts of the display state back to starting values; those for colours, centre and window
 * need the mode and row count set first.
 */
#include "screen/graphics_state.h"

namespace molven {

PixelPoint screenCentre(const Display& d) {
    return {static_cast<std::int16_t>(d.mode.width / 2), static_cast<std::int16_t>(d.mode.height / 2)};
}

void resetDrawCommandState(GraphicsState& g) {
    g.drawScale = 0;
    g.drawAngle = -1;
    g.carryX = 128;
    g.carryY = 128;
}

void loadDefaultColours(Display& d) {
    const auto foreground = static_cast<std::uint8_t>(d.mode.defaultForeground);
    d.g.foregroundColour = foreground;
    d.g.backgroundColour = 0;
    d.g.drawingColour = foreground;
    d.foreground = foreground;
    d.background = 0;
}

void resetTextWindow(Display& d) {
    d.windowTop = 1;
    // Leaves the bottom row out: 25 rows give a window of 1 to 24.
    d.windowBottom = d.rows - 1;
}

}  // namespace molven
