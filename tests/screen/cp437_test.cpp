/*
 * Checks the mapping between code page 437 bytes and Unicode in both directions, and the UTF-8
 * encoder beside it. The forward map gives a glyph for control codes too, while the reverse map
 * finds a byte from the displayed character and refuses what has none.
 */
#include <gtest/gtest.h>

#include <string>

#include "screen/cp437.h"

namespace molven {

TEST(Cp437, KnownAssignments) {
    const std::pair<int, char32_t> table[] = {
        {0x00, U' '},      {0x01, U'\u263A'}, {0x0D, U'\u266A'}, {0x1F, U'\u25BC'}, {0x20, U' '},
        {0x41, U'A'},      {0x7E, U'~'},      {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0x9B, U'\u00A2'},
        {0x9D, U'\u00A5'}, {0xAF, U'\u00BB'}, {0xB0, U'\u2591'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'},
        {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'}};
    for (auto [code, ch] : table) EXPECT_EQ(cp437ToUnicode(std::uint8_t(code)), ch) << code;
}

TEST(Cp437, ControlCodesShowTheirDisplayGlyphs) {
    const std::u32string glyphs =
        U"\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9"
        U"\u2642\u2640\u266A\u266B\u263C\u25BA\u25C4\u2195\u203C\u00B6"
        U"\u00A7\u25AC\u21A8\u2191\u2193\u2192\u2190\u221F\u2194\u25B2"
        U"\u25BC";
    // Stops the test on a wrong length, since the loop below indexes glyphs up to 30.
    ASSERT_EQ(glyphs.size(), 31u);
    for (int code = 1; code < 32; ++code) EXPECT_EQ(cp437ToUnicode(std::uint8_t(code)), glyphs[code - 1]) << code;
}

TEST(Cp437, EveryCodeButZeroRoundTrips) {
    for (int code = 1; code < 256; ++code) {
        const char32_t ch = cp437ToUnicode(std::uint8_t(code));
        EXPECT_EQ(unicodeToCp437(ch), std::optional<std::uint8_t>(std::uint8_t(code))) << code;
    }
    // Codes 0x00 and 0x20 both show a space, so the way back can give just one of them, and it
    // gives 0x20.
    EXPECT_EQ(unicodeToCp437(cp437ToUnicode(0)), std::optional<std::uint8_t>(0x20));
}

TEST(Cp437, TypedTextRefusesControlsAndForeignCharacters) {
    // Code 0x7F shows U+2302, but the character U+007F itself is refused: the reverse map looks at
    // glyphs, not at equal numbers.
    for (char32_t ch :
         {U'\0', char32_t(0x01), char32_t(0x0D), char32_t(0x1B), char32_t(0x1F), char32_t(0x7F), char32_t(0x80),
          char32_t(0x9F), U'\u20AC', U'\u00C0', U'\u2008', U'\u4E00', U'\U0001F600', char32_t(0x110000)})
        EXPECT_FALSE(unicodeToCp437(ch).has_value()) << std::uint32_t(ch);
}

TEST(Cp437, Utf8Encoding) {
    // Surrogates and values above 0x10FFFF have no UTF-8 form and come out as U+FFFD, the bytes EF
    // BF BD.
    const std::pair<char32_t, std::string> table[] = {{U'A', "\x41"},
                                                      {U'\u00C7', "\xC3\x87"},
                                                      {U'\u263A', "\xE2\x98\xBA"},
                                                      {U'\U0001F600', "\xF0\x9F\x98\x80"},
                                                      {char32_t(0xD800), "\xEF\xBF\xBD"},
                                                      {char32_t(0x110000), "\xEF\xBF\xBD"}};
    for (const auto& [ch, bytes] : table) {
        // Starting with text in the string shows that the bytes are appended and do not replace
        // it.
        std::string out = "x";
        appendUtf8(out, ch);
        EXPECT_EQ(out, "x" + bytes) << std::uint32_t(ch);
    }
}

}  // namespace molven
