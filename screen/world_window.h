#pragma once
#include "screen/display.h"

namespace molven {

// SetWindow with bounds (fault 5 in mode 0 or for equal bounds; the window
// is off afterwards then).
void setWindow(Display&, float x1, float y1, float x2, float y2, bool screenForm);
// LastWorldPoint from LastPoint, when a window is in force.
void recomputeLastWorldPoint(Display&);

}  // namespace molven
