#pragma once
#include <cstdint>

namespace molven {

// One key press as the platform delivers it.
struct KeyEvent {
    enum class Kind : std::uint8_t { Character, Extended, Break };
    Kind kind = Kind::Character;
    std::uint8_t code = 0;  // character code 1..255, or the PC scan code of an extended key

    static constexpr KeyEvent character(std::uint8_t c) { return {Kind::Character, c}; }
    static constexpr KeyEvent extended(std::uint8_t scan) { return {Kind::Extended, scan}; }
    static constexpr KeyEvent breakKey() { return {Kind::Break, 0}; }
    friend constexpr bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// Scan codes 03, 0F, 10-19, 1E-26, 2C-32, 3B-44, 47-49, 4B, 4D, 4F-53, 54-8C.
// Every other extended key is discarded when read.
bool isRecognisedScanCode(std::uint8_t scan);

}  // namespace molven
