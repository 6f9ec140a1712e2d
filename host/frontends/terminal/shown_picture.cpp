#include "host/frontends/terminal/shown_picture.h"

#include <algorithm>
#include <cstring>

namespace molven {

int pictureScale(PictureSize display, PictureSize area) {
    if (area.width <= 0 || area.height <= 0) return 1;
    return std::max(1, wholeScaleToFit(display, area));
}

void scaleToDisplay(const IndexedImage& native, int scale, IndexedImage& shown) {
    const PictureSize display = displaySize({native.width, native.height});
    shown.width = display.width * scale;
    shown.height = display.height * scale;
    shown.palette = native.palette;
    shown.indices.resize(std::size_t(shown.width) * std::size_t(shown.height));
    for (int y = 0; y < display.height; ++y) {
        const int nativeRow = int(std::int64_t(y) * native.height / display.height);
        const std::uint8_t* source = &native.indices[std::size_t(nativeRow) * std::size_t(native.width)];
        std::uint8_t* first = &shown.indices[std::size_t(y) * std::size_t(scale) * std::size_t(shown.width)];
        for (int x = 0; x < native.width; ++x)
            std::memset(first + std::size_t(x) * std::size_t(scale), source[x], std::size_t(scale));
        for (int repeat = 1; repeat < scale; ++repeat)
            std::memcpy(first + std::size_t(repeat) * std::size_t(shown.width), first, std::size_t(shown.width));
    }
}

PictureSize fittedSize(PictureSize display, PictureSize area) {
    if (display.width <= 0 || display.height <= 0) return {0, 0};
    const std::int64_t widthForHeight = std::int64_t(area.height) * display.width / display.height;
    if (widthForHeight <= area.width) return {int(widthForHeight), area.height};
    return {area.width, int(std::int64_t(area.width) * display.height / display.width)};
}

void scaleToSize(const IndexedImage& native, PictureSize size, IndexedImage& shown) {
    shown.width = std::max(size.width, 0);
    shown.height = std::max(size.height, 0);
    shown.palette = native.palette;
    shown.indices.resize(std::size_t(shown.width) * std::size_t(shown.height));
    for (int y = 0; y < shown.height; ++y) {
        const int nativeRow = int(std::int64_t(y) * native.height / shown.height);
        const std::uint8_t* source = &native.indices[std::size_t(nativeRow) * std::size_t(native.width)];
        std::uint8_t* target = &shown.indices[std::size_t(y) * std::size_t(shown.width)];
        for (int x = 0; x < shown.width; ++x)
            target[x] = source[std::size_t(std::int64_t(x) * native.width / shown.width)];
    }
}

}  // namespace molven
