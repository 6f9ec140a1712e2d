#pragma once

namespace molven {

struct Program;

// Each year's number in its own colour, and after it the year's line if the
// year is shown; LineColor ends at the number of years.
void drawLegend(Program&);
// Seven blanks and the heading, in AxisColor.
void drawHeading(Program&);

}  // namespace molven
