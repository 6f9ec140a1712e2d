/*
 * Fits the display's shape into an area by filling its height, or its width where that would be
 * too wide.
 */
#include "host/frontends/terminal/shown_picture.h"

#include <cstdint>

namespace molven {

PictureSize fittedSize(PictureSize display, PictureSize area) {
    if (display.width <= 0 || display.height <= 0) return {0, 0};
    const std::int64_t widthForHeight = std::int64_t(area.height) * display.width / display.height;
    // 640 x 480 in 500 x 460 would need 613 across, so it becomes 500 x 375.
    if (widthForHeight <= area.width) return {int(widthForHeight), area.height};
    return {area.width, int(std::int64_t(area.width) * display.height / display.width)};
}

}  // namespace molven
