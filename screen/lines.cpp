// Placeholder until this piece is built.
#include "screen/lines.h"

#include <stdexcept>

namespace molven {

void drawLine(Display&, std::optional<PointArg>, PointArg, std::optional<int>, std::optional<std::uint16_t>, LineShape) { throw std::logic_error("drawLine: not built yet"); }
void setPoint(Display&, PointArg, std::optional<int>) { throw std::logic_error("setPoint: not built yet"); }
void clearPoint(Display&, PointArg) { throw std::logic_error("clearPoint: not built yet"); }
void paintStroke(Display&, std::int32_t, std::int32_t, std::int32_t, std::int32_t) { throw std::logic_error("paintStroke: not built yet"); }

}  // namespace molven
