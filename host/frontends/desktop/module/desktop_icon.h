#pragma once
// The window's icon: the example chart as the program draws it, scaled down
// when the program is built (icon/make_desktop_icon.cpp).
#include <cstdint>

namespace molven {

inline constexpr int kDesktopIconSize = 64;

// Square, RGBA bytes row after row; the 4:3 chart centred, transparent above and below.
extern const std::uint8_t kDesktopIconRgba[kDesktopIconSize * kDesktopIconSize * 4];

}  // namespace molven
