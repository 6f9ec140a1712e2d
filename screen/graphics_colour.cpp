// Placeholder until this piece is built.
#include "screen/graphics_colour.h"

#include <stdexcept>

namespace molven {

void setGraphicsColor(Display&, std::optional<int>, std::optional<int>, std::optional<int>) { throw std::logic_error("setGraphicsColor: not built yet"); }
void clearGraphicsScreen(Display&) { throw std::logic_error("clearGraphicsScreen: not built yet"); }

}  // namespace molven
