/*
 * Maps a window pixel to the screen pixels it shows, giving nothing in the letterbox or when a
 * size is not positive.
 */
#include "host/frontends/desktop/pointer_on_screen.h"

#include <algorithm>

namespace molven {

std::optional<PointerOnScreen> pointerOnScreen(PictureSize window, PictureSize screen, int x, int y) {
    const PictureRect area = letterboxRect(window);
    if (area.width <= 0 || area.height <= 0 || screen.width <= 0 || screen.height <= 0) return std::nullopt;
    if (x < area.x || y < area.y || x >= area.x + area.width || y >= area.y + area.height) return std::nullopt;
    const double across = double(screen.width) / area.width, down = double(screen.height) / area.height;
    // The half takes the pixel's centre: where 640 window columns show 320, column 0 gives 0.25.
    return PointerOnScreen{(x - area.x + 0.5) * across, (y - area.y + 0.5) * down,
                           kPointerReachPixels * std::max(across, down)};
}

}  // namespace molven
