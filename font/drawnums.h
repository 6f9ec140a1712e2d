#pragma once
#include <string_view>

#include "screen/display.h"

namespace molven {

// Draws a label glyph by glyph from LastPoint, after the prefix draw-command
// string; a fault is raised to the caller (which reports it as DRAWNUMS's).
void drawNums(Display&, std::string_view label, std::string_view prefix);

}  // namespace molven
