#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace molven {

// The Unicode character that code page 437 shows for a code (1..31 and 127
// as their display glyphs; 0 as a blank).
char32_t cp437ToUnicode(std::uint8_t code);
std::optional<std::uint8_t> unicodeToCp437(char32_t ch);
void appendUtf8(std::string& out, char32_t ch);

}  // namespace molven
