/*
 * Renders a display to colour numbers, then looks each one up in that display's palette, keeping
 * the pixel order.
 */
#include "support/rgb_render.h"

namespace molven {

IndexedImage renderIndexed(const Display& display, bool blinkOn, bool showCursor) {
    IndexedImage image;
    renderIndexedInto(display, image, blinkOn, showCursor);
    return image;
}

RgbImage renderScreen(const Display& display, bool blinkOn, bool showCursor) {
    const IndexedImage indexed = renderIndexed(display, blinkOn, showCursor);
    RgbImage image{indexed.width, indexed.height, {}};
    // Three bytes a pixel: a 640 x 350 image reserves 672000, so the inserts below don't
    // reallocate.
    image.rgb.reserve(indexed.indices.size() * 3);
    for (const std::uint8_t index : indexed.indices) {
        const Rgb colour = display.palette[index];
        image.rgb.insert(image.rgb.end(), {colour.r, colour.g, colour.b});
    }
    return image;
}

}  // namespace molven
