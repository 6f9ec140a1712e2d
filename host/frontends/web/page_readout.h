#pragma once
// What the page can tell of the screen besides its picture: the chart's
// points and values (for the pointer's readout and the table a screen
// reader walks) and the text of a text screen (for its live region).
#include <string>

#include "screen/chart_geometry.h"

namespace molven::web {

void chartOnScreen(const ChartGeometry&);
void chartOffScreen();
void textScreenShown(const std::string& text);

}  // namespace molven::web
