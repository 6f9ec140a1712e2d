#pragma once
// Pieces of the graphics state that a mode set and a clear both restore.
#include "screen/display.h"

namespace molven {

// (W / 2, H / 2) of the mode in force.
PixelPoint screenCentre(const Display&);
// Draw-command scale none, angle none, rotation carry one half.
void resetDrawCommandState(GraphicsState&);
// ForegroundColour the mode's default, BackgroundColour 0, DrawingColour
// = ForegroundColour; the text colours follow (7 on 0 in text mode).
void loadDefaultColours(Display&);
// TextWindow rows 1 to rows - 1.
void resetTextWindow(Display&);

}  // namespace molven
