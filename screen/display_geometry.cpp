/*
 * Integer arithmetic for fitting a picture to a 4:3 area, plus a scan for blinking text cells.
 */
#include "screen/display_geometry.h"

#include <algorithm>

namespace molven {

PictureSize displaySize(PictureSize native) { return {native.width, native.width * 3 / 4}; }

int wholeScaleToFit(PictureSize picture, PictureSize area) {
    // Guards the divisions below against an empty picture.
    if (picture.width <= 0 || picture.height <= 0) return 0;
    return std::max(0, std::min(area.width / picture.width, area.height / picture.height));
}

PictureRect letterboxRect(PictureSize area) {
    PictureRect rect{0, 0, area.width, area.height};
    // The products are taken in 64 bits so that large areas cannot overflow int; 1920 x 1080 is
    // too wide and gives 1440 x 1080 at x = 240.
    if (std::int64_t(area.width) * 3 > std::int64_t(area.height) * 4)
        rect.width = int(std::int64_t(area.height) * 4 / 3);
    else rect.height = int(std::int64_t(area.width) * 3 / 4);
    rect.x = (area.width - rect.width) / 2;
    rect.y = (area.height - rect.height) / 2;
    return rect;
}

bool textBlinks(const Display& display) {
    return display.mode.isText() && std::any_of(display.cells.begin(), display.cells.end(),
                                                [](const TextCell& c) { return c.attribute & 0x80; });
}

}  // namespace molven
