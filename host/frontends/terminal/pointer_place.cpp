/*
 * Maps a pointer report to the emulated screen in two steps: positionIn brings the report into the
 * unit the picture's place is measured in, then screenSpotOf drops points off the picture and
 * scales the rest to screen pixels.
 */
#include "host/frontends/terminal/pointer_place.h"

#include <algorithm>
#include <cmath>

namespace molven {
namespace {

// The report's position in the place's units, counted from 0, with its reach.
std::optional<ScreenSpot> positionIn(const PicturePlace& place, const TerminalPointer& pointer,
                                     const PointerUnits& units) {
    const double x = pointer.x - 0.5, y = pointer.y - 0.5;  // the centre of the pixel or cell
    if (place.inCells) {
        // A place in cells means the cell size is unknown, so pixels cannot be converted.
        if (units.pixels) return std::nullopt;
        return ScreenSpot{x, y, std::hypot(0.5, 0.5)};
    }
    if (units.pixels) return ScreenSpot{x, y, kPointerReach};
    if (units.cellWidth <= 0 || units.cellHeight <= 0) return std::nullopt;
    // Column 3 with cells of 8 x 16 pixels gives x = 20 and a reach of about 8.9, half the cell's
    // diagonal.
    const double reach = std::max(kPointerReach, std::hypot(units.cellWidth, units.cellHeight) / 2);
    return ScreenSpot{x * units.cellWidth, y * units.cellHeight, reach};
}

}  // namespace

std::optional<ScreenSpot> screenSpotOf(const PicturePlace& place, PictureSize screen, const TerminalPointer& pointer,
                                       const PointerUnits& units) {
    if (place.width <= 0 || place.height <= 0 || screen.width <= 0 || screen.height <= 0) return std::nullopt;
    const std::optional<ScreenSpot> at = positionIn(place, pointer, units);
    if (!at || at->x < 0 || at->y < 0 || at->x >= place.width || at->y >= place.height) return std::nullopt;
    // A 640 x 200 screen shown at 1280 x 960 scales by 0.5 across and about 0.21 down; the larger
    // turns a reach of 4 into 2.
    const double across = double(screen.width) / place.width, down = double(screen.height) / place.height;
    return ScreenSpot{at->x * across, at->y * down, at->reach * std::max(across, down)};
}

}  // namespace molven
