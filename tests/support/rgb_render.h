#pragma once
// The screen as pictures for tests: the renderer's colour numbers, and the
// same through the display's palette as RGB pixels.
#include "screen/render.h"

namespace molven {

IndexedImage renderIndexed(const Display&, bool blinkOn = true, bool showCursor = false);
RgbImage renderScreen(const Display&, bool blinkOn = true, bool showCursor = false);

}  // namespace molven
