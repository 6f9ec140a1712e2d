#pragma once
// The screen as an SVG picture: the colour rectangles of its pixels, one
// path a colour, drawn with crisp edges on the display's 4:3 shape. Shown
// at the screen's own size it gives back every pixel.
#include <string>
#include <string_view>

#include "screen/display.h"

namespace molven {

// `title`: what the picture shows, in UTF-8 (for a chart, its legend).
std::string encodeScreenSvg(const Display&, std::string_view title);

}  // namespace molven
