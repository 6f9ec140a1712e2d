#pragma once
// SetWindow without bounds: the world window off, which the chart program
// never asks for.
#include "screen/display.h"

namespace molven {

inline void setWindowOff(Display& d) { d.g.windowOn = false; }

}  // namespace molven
