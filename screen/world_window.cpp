// Placeholder until this piece is built.
#include "screen/world_window.h"

#include <stdexcept>

namespace molven {

void setWindow(Display&, float, float, float, float, bool) { throw std::logic_error("setWindow: not built yet"); }
void setWindowOff(Display&) { throw std::logic_error("setWindowOff: not built yet"); }
void recomputeLastWorldPoint(Display&) { throw std::logic_error("recomputeLastWorldPoint: not built yet"); }

}  // namespace molven
