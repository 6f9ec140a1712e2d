#pragma once
#include <optional>

#include "screen/display.h"

namespace molven {

// SetColor while a graphics mode is in force (fault 5 as the mode says).
void setGraphicsColor(Display&, std::optional<int> first, std::optional<int> second, std::optional<int> third);

// ClearScreen's effect on a graphics screen: pixels to BackgroundColour,
// LastPoint to the centre, LastWorldPoint recomputed, draw-command scale,
// angle and carry reset, DrawingColour = ForegroundColour.
void clearGraphicsScreen(Display&);

}  // namespace molven
