/*
 * Chooses the pixel size of a picture for a terminal. roomFor turns cells and limit into an area,
 * and pictureSizeFor fits the display into it, by whole scale first and by fittedSize otherwise.
 */
#include "host/frontends/terminal/picture_fit.h"

#include <algorithm>
#include <cstdint>

#include "host/frontends/terminal/shown_picture.h"

namespace molven {

PictureSize roomFor(const PictureRoom& room, PictureSize display) {
    PictureSize area = display;
    if (room.cellWidth > 0 && room.cellHeight > 0) {
        const int rows = room.keepOffLastRow ? room.rows - 1 : room.rows;
        // 80 x 24 cells of 10 x 20 pixels, the last row kept free, give 800 x 460; the products
        // are taken in 64 bits and capped before narrowing.
        area = {int(std::min<std::int64_t>(std::int64_t(room.columns) * room.cellWidth, INT32_MAX)),
                int(std::min<std::int64_t>(std::int64_t(rows) * room.cellHeight, INT32_MAX))};
    }
    if (room.limit.width > 0 && room.limit.height > 0)
        area = {std::min(area.width, room.limit.width), std::min(area.height, room.limit.height)};
    return {std::max(area.width, 0), std::max(area.height, 0)};
}

PictureSize pictureSizeFor(const PictureRoom& room, PictureSize display) {
    const PictureSize area = roomFor(room, display);
    if (display.width <= 0 || display.height <= 0 || area.width <= 0 || area.height <= 0) return {};
    if (const int scale = wholeScaleToFit(display, area); scale >= 1)
        return {display.width * scale, display.height * scale};
    // A 640 x 480 display in 800 x 460 becomes 613 x 460.
    const PictureSize fitted = fittedSize(display, area);
    if (fitted.width <= 0 || fitted.height <= 0) return {};
    return fitted;
}

int wholeFactor(PictureSize picture, PictureSize shown) {
    if (picture.width <= 0 || picture.height <= 0 || shown.width % picture.width != 0) return 0;
    const int factor = shown.width / picture.width;
    // 640 x 400 shown at 1280 x 800 gives 2, but at 1280 x 960 gives 0, since both directions must
    // agree.
    return factor > 0 && shown.height == picture.height * factor ? factor : 0;
}

}  // namespace molven
