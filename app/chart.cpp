// Placeholder until this piece is built.
#include "app/chart.h"

#include <stdexcept>
#include "app/program.h"
#include "app/data_file.h"
#include "screen/display.h"

namespace molven {

void setUpScale(Program&) { throw std::logic_error("setUpScale: not built yet"); }
void runChart(Program&) { throw std::logic_error("runChart: not built yet"); }

}  // namespace molven
