#pragma once
// Where the mouse pointer lies on the emulated screen: the window shows the
// screen in its centred 4:3 area (the rest is letterbox), each window pixel
// covering its share of the screen's pixels, as the scaler draws it.
#include <optional>

#include "screen/display_geometry.h"

namespace molven {

// How near the pointer must come to a point, in the window's pixels.
inline constexpr double kPointerReachPixels = 4.0;

struct PointerOnScreen {
    double x = 0, y = 0;  // the window pixel's centre, in the screen's pixels
    double reach = 0;     // kPointerReachPixels in the screen's pixels, at the window's scale
};

// For the pointer on window pixel (x, y) of a window of `window` pixels
// showing a screen of `screen` pixels; nothing where the pointer is off the
// picture (in the letterbox or outside the window).
std::optional<PointerOnScreen> pointerOnScreen(PictureSize window, PictureSize screen, int x, int y);

}  // namespace molven
