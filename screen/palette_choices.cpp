#include "screen/palette.h"

namespace molven {
namespace {

constexpr std::uint8_t level(bool primary, bool secondary) {
    return static_cast<std::uint8_t>((primary ? 0xAA : 0) + (secondary ? 0x55 : 0));
}

}  // namespace

std::array<Rgb, 3> mode1Colours(int choice) {
    const std::array<Rgb, 16>& c = standardPalette16();
    if (choice & 1) return {c[11], c[13], c[15]};  // light cyan, light magenta, white
    return {c[10], c[12], c[14]};                  // light green, light red, yellow
}

Rgb egaColour64(int value) {
    // Six bits: blue, green, red at two thirds, then blue, green, red at one third.
    auto bit = [value](int n) { return ((value >> n) & 1) != 0; };
    return {level(bit(2), bit(5)), level(bit(1), bit(4)), level(bit(0), bit(3))};
}

Rgb monochromeShade(int shade) {
    const auto grey = static_cast<std::uint8_t>((shade * 255 + 4) / 8);
    return {grey, grey, grey};
}

}  // namespace molven
