#pragma once
// A graphics screen as a terminal shows it: at its 4:3 display size,
// enlarged by a whole factor (the scaling itself is the one every
// front-end shows pictures with, screen/sharp_scale.h).
#include "screen/display_geometry.h"

namespace molven {

// The largest whole factor, at least 1, by which the display size fits in
// the pixel area; 1 when the area is unknown.
int pictureScale(PictureSize display, PictureSize area);

// The largest size of the display's shape that fits in the area, for a
// picture that does not fit it even at 1x.
PictureSize fittedSize(PictureSize display, PictureSize area);

}  // namespace molven
