#pragma once
// Where a pointer report falls on the emulated screen: through the place
// the screen's picture was drawn at, from the text area's top left corner,
// so that a point is read where the terminal shows it.
#include <optional>

#include "host/frontends/terminal/terminal_input.h"
#include "screen/display_geometry.h"

namespace molven {

// The picture's extent: in the terminal's pixels, or in cells where the
// cell size is unknown (half blocks need none).
struct PicturePlace {
    int width = 0, height = 0;
    bool inCells = false;
    friend bool operator==(const PicturePlace&, const PicturePlace&) = default;
};

// A position on the screen in its own pixels, and how near a point must
// be to it to be read there.
struct ScreenSpot {
    double x = 0, y = 0, reach = 0;
};

// How near, in the terminal's pixels, a pointer must come to a point. A
// report in cells is at its cell's centre and reaches the cell's corners.
inline constexpr double kPointerReach = 4.0;

struct PointerUnits {
    bool pixels = false;                // reports in pixels (the SGR pixel encoding), else in cells
    int cellWidth = 0, cellHeight = 0;  // 0 when unknown
};

// Nothing outside the picture, or where the units cannot be matched.
std::optional<ScreenSpot> screenSpotOf(const PicturePlace&, PictureSize screen, const TerminalPointer&,
                                       const PointerUnits&);

}  // namespace molven
