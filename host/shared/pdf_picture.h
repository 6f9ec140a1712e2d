#pragma once
// The screen as a one-page PDF: the colour rectangles of its pixels as
// filled rectangles on a page of the display's 4:3 shape (a point a pixel
// across). Rasterised without smoothing at the screen's own size it gives
// back every pixel.
#include <string>
#include <string_view>

#include "screen/display.h"

namespace molven {

// `title`: what the page shows, in UTF-8, for the document's title.
std::string encodeScreenPdf(const Display&, std::string_view title);

}  // namespace molven
