#pragma once
// Takes the fuzzer's input apart: settings from its first bytes, then the
// rest split at a marker.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace molven::fuzz {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // The next byte, or 0 once the input is used up.
    std::uint8_t byte() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
    std::uint16_t word() {
        const std::uint16_t low = byte();
        return std::uint16_t(low | (byte() << 8));
    }
    std::span<const std::uint8_t> rest() const { return bytes_.subspan(std::min(at_, bytes_.size())); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// The bytes before the first marker and those after it; without a marker,
// everything is the first part.
std::pair<std::span<const std::uint8_t>, std::span<const std::uint8_t>> splitAtMarker(
    std::span<const std::uint8_t> bytes, std::string_view marker);

std::string_view asText(std::span<const std::uint8_t> bytes);

}  // namespace molven::fuzz
