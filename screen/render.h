#pragma once
// Turns the display into pictures and texts: colour numbers at the mode's
// native size (text mode 720 x 400 with 9 x 16 cells), the TXT and ATTR
// dumps.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/display.h"

namespace molven {

// A picture as RGB pixels, for the encoders that take colours.
struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // width x height x 3
};

// The screen as colour numbers: each pixel's index into the palette
// (the display's own, which the image points at while it is current).
// Text mode: the cell's foreground or background number.
struct IndexedImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> indices;  // width x height
    const std::array<Rgb, 256>* palette = nullptr;
};

// blinkOn: whether blinking text shows its glyph at this moment. The
// image's storage is reused from one call to the next.
void renderIndexedInto(const Display&, IndexedImage&, bool blinkOn, bool showCursor);
// Paints again only the cell under the cursor in an image that
// renderIndexedInto filled from the same display (the cursor blinks; nothing
// else changed). Returns that cell's pixel area, empty when the cursor is
// off the grid.
struct PixelArea {
    int x = 0, y = 0, width = 0, height = 0;
};
PixelArea renderCursorCellInto(const Display&, IndexedImage&, bool blinkOn, bool showCursor);
std::string screenText(const Display&);        // rows lines of exactly columns characters, UTF-8
std::string screenAttributes(const Display&);  // rows lines of two-digit hex per cell
std::string lastScreenText(const Display&);    // rows right-trimmed, trailing empty rows dropped

// Text mode cells are 9 x 16 pixels.
inline constexpr int kTextCellWidth = 9;
inline constexpr int kTextCellHeight = 16;

}  // namespace molven
