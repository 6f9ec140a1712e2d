#pragma once
// Screens painted for the picture tests: every colour the mode holds, in
// runs of every length, through a palette no mode has.
#include "screen/display.h"

namespace molven::testing {

// Colours no standard palette holds, so that every decoded colour can only
// have come through the file's own palette.
inline void giveOddPalette(Display& display) {
    for (int i = 0; i < 256; ++i)
        display.palette[std::size_t(i)] = Rgb{std::uint8_t(i * 7 + 3), std::uint8_t(255 - i), std::uint8_t(i * 13 + 1)};
}

// Every colour number the mode holds, in bands and runs of every length, so
// that the packing of each pixel position within a byte is seen.
inline void paintEveryColour(Display& display) {
    const int colours = display.mode.highestAttribute + 1;
    const int width = display.mode.width;
    for (int y = 0; y < display.mode.height; ++y)
        for (int x = 0; x < width; ++x) {
            const int run = 1 + y % 7;
            display.pixels[std::size_t(y * width + x)] = std::uint8_t((x / run + y) % colours);
        }
}

// Every attribute, blinking ones included, over characters of every shape.
inline void fillEveryAttribute(Display& display) {
    for (std::size_t i = 0; i < display.cells.size(); ++i)
        display.cells[i] = TextCell{std::uint8_t(i * 37 % 256), std::uint8_t(i % 256)};
}

}  // namespace molven::testing
