// Placeholder until this piece is built.
#include "screen/colour_rule.h"

#include <stdexcept>

namespace molven {

std::uint8_t applyColourRule(const Display&, int) { throw std::logic_error("applyColourRule: not built yet"); }

}  // namespace molven
