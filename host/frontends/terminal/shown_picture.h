#pragma once
// A picture of the display's 4:3 shape shrunk to fit an area (the scaling
// itself is the one every front-end shows pictures with,
// screen/sharp_scale.h).
#include "screen/display_geometry.h"

namespace molven {

// The largest size of the display's shape that fits in the area, for a
// picture that does not fit it even at 1x.
PictureSize fittedSize(PictureSize display, PictureSize area);

}  // namespace molven
