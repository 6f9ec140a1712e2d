/*
 * Applies a colour request to the mode in force and blanks the graphics screen. A request is first
 * checked against 0 to 255, then handed to the rule of its mode, which may refuse it, change the
 * palette, or set the foreground that a later clear copies into the drawing colour. Refusals are
 * raised as faults before the display is touched.
 */
#include "screen/graphics_colour.h"

#include <algorithm>

#include "screen/fault.h"
#include "screen/graphics_state.h"
#include "screen/palette.h"
#include "screen/world_window.h"

namespace molven {
namespace {

struct ColourNumbers {
    std::optional<int> first, second, third;
};

void refuseIf(bool refused) {
    if (refused) raiseFault(fault::kIllegalFunctionCall);
}

// A number left out is not above the limit, so it passes the check and its setting stays as it
// was.
bool above(const std::optional<int>& n, int highest) { return n && *n > highest; }

void setForeground(Display& d, const std::optional<int>& n) {
    if (!n) return;
    d.g.foregroundColour = static_cast<std::uint8_t>(*n);
    d.foreground = *n;
}

void setMode1Colours(Display& d, const ColourNumbers& n) {
    // Only the low four bits choose the backdrop, so 20 gives colour 4; a third number is ignored
    // in this mode.
    if (n.first) d.palette[0] = standardPalette16()[*n.first & 15];
    if (n.second) {
        const std::array<Rgb, 3> c = mode1Colours(*n.second);
        std::copy(c.begin(), c.end(), d.palette.begin() + 1);
    }
}

// Modes 7, 8, 9 and 10: a foreground and the colour shown for attribute 0,
// the latter from the 16 colours, the 64 colours or the grey shades.
void setForegroundAndBackdrop(Display& d, const ColourNumbers& n, int highestBackdrop, Rgb (*backdrop)(int)) {
    refuseIf(n.third.has_value() || above(n.first, d.mode.highestAttribute) || above(n.second, highestBackdrop));
    setForeground(d, n.first);
    if (n.second) d.palette[0] = backdrop(*n.second);
}

// Indexes without a mask; the limit of 15 passed with it keeps n inside the table.
Rgb standardColour(int n) { return standardPalette16()[n]; }

void setForegroundOnly(Display& d, const ColourNumbers& n) {
    refuseIf(n.second.has_value() || n.third.has_value() || above(n.first, d.mode.highestAttribute));
    setForeground(d, n.first);
}

}  // namespace

void setGraphicsColor(Display& d, std::optional<int> first, std::optional<int> second, std::optional<int> third) {
    const ColourNumbers n{first, second, third};
    for (const std::optional<int>& v : {first, second, third}) refuseIf(v && (*v < 0 || *v > 255));
    switch (d.mode.number) {
    case 1: setMode1Colours(d, n); break;
    case 7:
    case 8: setForegroundAndBackdrop(d, n, 15, standardColour); break;
    case 9: setForegroundAndBackdrop(d, n, 63, egaColour64); break;
    case 10: setForegroundAndBackdrop(d, n, 8, monochromeShade); break;
    case 12:
    case 13: setForegroundOnly(d, n); break;
    default: refuseIf(true);  // modes 2, 3 and 11 take no colours
    }
}

void clearGraphicsScreen(Display& d) {
    std::fill(d.pixels.begin(), d.pixels.end(), d.g.backgroundColour);
    d.g.lastPoint = screenCentre(d);
    if (d.g.windowOn) recomputeLastWorldPoint(d);
    resetDrawCommandState(d.g);
    d.g.drawingColour = d.g.foregroundColour;
}

}  // namespace molven
