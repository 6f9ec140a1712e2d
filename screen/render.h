#pragma once
// Turns the display into pictures and texts: RGB pixels at the mode's native
// size (text mode 720 x 400 with 9 x 16 cells), the TXT and ATTR dumps.
#include <cstdint>
#include <string>
#include <vector>

#include "screen/display.h"

namespace molven {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // width x height x 3
};

// blinkOn: whether blinking text shows its glyph at this moment.
RgbImage renderScreen(const Display&, bool blinkOn = true, bool showCursor = false);
std::string screenText(const Display&);        // rows lines of exactly columns characters, UTF-8
std::string screenAttributes(const Display&);  // rows lines of two-digit hex per cell
std::string lastScreenText(const Display&);    // rows right-trimmed, trailing empty rows dropped

}  // namespace molven
