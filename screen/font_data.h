#pragma once
// Code page 437 glyphs, one byte per pixel row, bit 7 the leftmost pixel.
#include <cstdint>

namespace molven {

extern const std::uint8_t kFont8x8[256][8];
extern const std::uint8_t kFont8x14[256][14];
extern const std::uint8_t kFont8x16[256][16];

// A 9-pixel-wide cell repeats the 8th column for codes 0xC0 to 0xDF and is
// background otherwise.
inline bool ninthColumnRepeats(std::uint8_t code) { return code >= 0xC0 && code <= 0xDF; }

}  // namespace molven
