// Placeholder until the generated font lands.
#include "screen/font_data.h"

namespace molven {

const std::uint8_t kFont8x8[256][8] = {};
const std::uint8_t kFont8x14[256][14] = {};
const std::uint8_t kFont8x16[256][16] = {};

}  // namespace molven
