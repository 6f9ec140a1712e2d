#pragma once
// The size at which a graphics screen is sent to a terminal: the largest
// that fits both the terminal's text area and its graphics limit, at the
// display's 4:3 shape: a whole multiple of the display size where one fits
// (the screen's columns copied, not blended); below it, the largest 4:3
// size that fits.
#include "screen/display_geometry.h"

namespace molven {

struct PictureRoom {
    int columns = 0, rows = 0;          // the terminal's cells
    int cellWidth = 0, cellHeight = 0;  // pixels; 0 when unknown
    PictureSize limit;                  // the largest picture the terminal takes; 0 when unknown
    bool keepOffLastRow = false;        // sixel: a picture that reaches the last row scrolls the screen
};

// The area the picture may take: the cells' pixels and the limit, the
// smaller of each; the display size itself where the cell size is unknown.
PictureSize roomFor(const PictureRoom&, PictureSize display);

// `display` times the largest whole factor that fits the room, or, when not
// even 1x fits, the largest size of the display's shape that does; {0, 0}
// when the room has no pixel at all.
PictureSize pictureSizeFor(const PictureRoom&, PictureSize display);

// The whole factor that enlarges `picture` to `shown` across and down, or 0
// when there is none (the picture must then be scaled to be shown).
int wholeFactor(PictureSize picture, PictureSize shown);

}  // namespace molven
