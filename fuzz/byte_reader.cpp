/*
 * Cuts bytes at a marker and presents bytes as text, both as views into the caller's buffer, which
 * must outlive them.
 */
#include "byte_reader.h"

#include <algorithm>

namespace molven::fuzz {

std::pair<std::span<const std::uint8_t>, std::span<const std::uint8_t>> splitAtMarker(
    std::span<const std::uint8_t> bytes, std::string_view marker) {
    // Where char is signed, '\xFF' is -1 and would never equal byte 255 without the cast.
    const auto found = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end(),
                                   [](std::uint8_t b, char m) { return b == std::uint8_t(m); });
    if (found == bytes.end()) return {bytes, {}};
    const std::size_t at = std::size_t(found - bytes.begin());
    return {bytes.first(at), bytes.subspan(at + marker.size())};
}

std::string_view asText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace molven::fuzz
