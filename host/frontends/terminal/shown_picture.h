#pragma once
// A graphics screen as a terminal shows it: at its 4:3 display size (rows
// repeated for the 350-line modes), enlarged by a whole factor, by nearest
// neighbour, still as colour numbers into the palette.
#include "screen/display_geometry.h"
#include "screen/render.h"

namespace molven {

// The largest whole factor, at least 1, by which the display size fits in
// the pixel area; 1 when the area is unknown.
int pictureScale(PictureSize display, PictureSize area);

// `shown` becomes `native` at display size times `scale`. Display row y
// shows native row y * native height / display height.
void scaleToDisplay(const IndexedImage& native, int scale, IndexedImage& shown);

// The largest size of the display's shape that fits in the area, for a
// picture that does not fit it even at 1x.
PictureSize fittedSize(PictureSize display, PictureSize area);

// `shown` becomes `native` at the given size: shown pixel (x, y) is native
// pixel (x * native width / width, y * native height / height).
void scaleToSize(const IndexedImage& native, PictureSize size, IndexedImage& shown);

}  // namespace molven
