#pragma once
// A headless shot as the front-ends that show pictures show it at a given
// size: scaled by the one scaling they all use. The shot's colours (at most
// 256, as every screen has) are numbered and scaled as the screen's would be.
#include <cstdint>
#include <vector>

namespace molven::testing {

// RGB bytes of `width` x `height` scaled to `toWidth` x `toHeight`; empty
// when the shot has more than 256 colours.
std::vector<std::uint8_t> scaledShot(const std::uint8_t* rgb, int width, int height, int toWidth, int toHeight);

}  // namespace molven::testing
