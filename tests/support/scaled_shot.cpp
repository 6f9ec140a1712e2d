/*
 * Numbers an RGB shot's colours in order of first appearance, scales the numbered picture, and
 * unpacks the result to RGB bytes.
 */
#include "support/scaled_shot.h"

#include <array>
#include <map>

#include "screen/sharp_scale.h"

namespace molven::testing {

std::vector<std::uint8_t> scaledShot(const std::uint8_t* rgb, int width, int height, int toWidth, int toHeight) {
    std::map<std::uint32_t, std::uint8_t> numbers;
    std::array<Rgb, 256> palette{};
    // Holds the palette's address, so colours entered during the loop below are there when the
    // picture is scaled.
    IndexedImage screen{width, height, {}, &palette};
    const std::size_t count = std::size_t(width) * std::size_t(height);
    screen.indices.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = rgb + i * 3;
        const std::uint32_t colour = p[0] | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
        // The size is taken before the insertion: the first colour gets 0, the next 1. A 257th
        // would wrap to 0, but the check below returns before the palette is overwritten.
        const auto [place, added] = numbers.try_emplace(colour, std::uint8_t(numbers.size()));
        if (added) {
            if (numbers.size() > 256) return {};
            palette[place->second] = {p[0], p[1], p[2]};
        }
        screen.indices.push_back(place->second);
    }
    SharpScaler scaler;
    ScaledPicture scaled;
    scaleScreenInto(scaler, screen, {toWidth, toHeight}, scaled);
    // Red is the lowest byte: 0x302010 gives 16, 32, 48.
    std::vector<std::uint8_t> out;
    out.reserve(scaled.pixels.size() * 3);
    for (const std::uint32_t pixel : scaled.pixels)
        for (int c = 0; c < 3; ++c) out.push_back(std::uint8_t(pixel >> (8 * c)));
    return out;
}

}  // namespace molven::testing
