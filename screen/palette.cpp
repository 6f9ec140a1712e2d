// Placeholder until this piece is built.
#include "screen/palette.h"

#include <stdexcept>

namespace molven {

const std::array<Rgb, 16>& standardPalette16() { throw std::logic_error("standardPalette16: not built yet"); }
std::array<Rgb, 256> defaultPalette(int, DisplayClass) { throw std::logic_error("defaultPalette: not built yet"); }

}  // namespace molven
