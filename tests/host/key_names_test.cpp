// The --keys text: which key press each character and {Name} stands for.
#include <gtest/gtest.h>

#include "host/shared/key_names.h"

namespace molven {
namespace {

// Takes an int so that the tables can pass plain numbers and character literals alike. The cast
// keeps only the low eight bits, so callers stay within 0 to 255.
KeyEvent ch(int code) { return KeyEvent::character(std::uint8_t(code)); }
// For keys told apart by scan code instead of a character: ext(0x48) is what {Up} has to give.
KeyEvent ext(int scan) { return KeyEvent::extended(std::uint8_t(scan)); }

// One row of the table below: the name as written between braces, without them, and the press it
// must give.
struct NamedKey {
    const char* name;
    KeyEvent key;
};

TEST(KeyNames, EachNameGivesItsKey) {
    // clang-format off
    const NamedKey table[] = {
        {"Enter", ch(13)},        {"Esc", ch(27)},          {"Tab", ch(9)},           {"Backspace", ch(8)},
        {"Up", ext(0x48)},        {"Down", ext(0x50)},      {"Left", ext(0x4B)},      {"Right", ext(0x4D)},
        {"Home", ext(0x47)},      {"End", ext(0x4F)},       {"PgUp", ext(0x49)},      {"PgDn", ext(0x51)},
        {"Ins", ext(0x52)},       {"Del", ext(0x53)},       {"F1", ext(0x3B)},        {"F10", ext(0x44)},
        {"F11", ext(0x85)},       {"F12", ext(0x86)},       {"Shift-F1", ext(0x54)},  {"Shift-F10", ext(0x5D)},
        {"Ctrl-F1", ext(0x5E)},   {"Ctrl-F10", ext(0x67)},  {"Alt-F1", ext(0x68)},    {"Alt-F10", ext(0x71)},
        {"Shift-F11", ext(0x87)}, {"Shift-F12", ext(0x88)}, {"Ctrl-F11", ext(0x89)},  {"Ctrl-F12", ext(0x8A)},
        {"Alt-F11", ext(0x8B)},   {"Alt-F12", ext(0x8C)},   {"Ctrl-A", ch(1)},        {"Ctrl-C", ch(3)},
        {"Ctrl-Z", ch(26)},       {"Ctrl-\\", ch(28)},      {"Ctrl-]", ch(29)},       {"Ctrl-^", ch(30)},
        {"Ctrl-_", ch(31)},       {"Alt-Q", ext(0x10)},     {"Alt-P", ext(0x19)},     {"Alt-A", ext(0x1E)},
        {"Alt-L", ext(0x26)},     {"Alt-Z", ext(0x2C)},     {"Alt-M", ext(0x32)},     {"Alt-1", ext(0x78)},
        {"Alt-9", ext(0x80)},     {"Alt-0", ext(0x81)},     {"Alt--", ext(0x82)},     {"Alt-=", ext(0x83)},
        {"Ctrl-Left", ext(0x73)}, {"Ctrl-Right", ext(0x74)}, {"Ctrl-End", ext(0x75)}, {"Ctrl-Home", ext(0x77)},
        {"Ctrl-PgUp", ext(0x84)}, {"Ctrl-PgDn", ext(0x76)}, {"Ctrl-PrtSc", ext(0x72)}, {"Break", KeyEvent::breakKey()},
        {"Char-1", ch(1)},        {"Char-65", ch(65)},      {"Char-255", ch(255)},    {"Scan-3B", ext(0x3B)},
        {"Scan-ff", ext(0xFF)},   {"Scan-0", ext(0x00)},    {"Scan-8D", ext(0x8D)},
    };
    // clang-format on
    for (const NamedKey& entry : table) {
        // The name is looked up without its braces. The assertion stops the test at the first
        // refused name, since the next line reads through the optional.
        const auto key = keyByName(entry.name);
        ASSERT_TRUE(key.has_value()) << entry.name;
        EXPECT_EQ(*key, entry.key) << entry.name;
    }
}

TEST(KeyNames, LetterCaseDoesNotMatter) {
    for (const char* name : {"enter", "ENTER", "eNtEr"}) EXPECT_EQ(keyByName(name), ch(13)) << name;
    EXPECT_EQ(keyByName("ctrl-pgup"), ext(0x84));
    EXPECT_EQ(keyByName("ALT-x"), ext(0x2D));
    // Two refused names would compare equal as well, so this line leans on the table's Ctrl-A row,
    // which fixes the value as character 1.
    EXPECT_EQ(keyByName("ctrl-a"), keyByName("CTRL-A"));
}

// The limits are tried from both sides: Char takes 1 to 255 in decimal, so 0 and 256 fail, while
// Scan takes hex up to FF, so 100 fails though Scan-0 passes in the table above. Spaces around a
// name are not trimmed.
TEST(KeyNames, UnknownOrOutOfRangeNamesAreRefused) {
    for (const char* name : {"", "Return", "F13", "Shift-Up", "Ctrl-1", "Alt-!", "Char-0", "Char-256", "Char-x",
                             "Char-", "Scan-", "Scan-100", "Scan-G", "Ctrl-", "Alt-", "Enter ", " Enter"})
        EXPECT_FALSE(keyByName(name).has_value()) << '"' << name << '"';
}

TEST(KeyText, CharactersTypeThemselvesAndNamesSitBetweenThem) {
    // After B, the doubled opening brace types one '{', the lone closing brace types itself, and
    // {Up} is then read as a name: six keys in all.
    const KeyTextParse parsed = parseKeyText("a{Enter}B{{}{Up}");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const std::vector<KeyEvent> expected = {ch('a'), ch(13), ch('B'), ch('{'), ch('}'), ext(0x48)};
    EXPECT_EQ(parsed.keys, expected);
}

// Nine bytes of UTF-8 make four characters, of two, two, two and three bytes, and each must become
// a single key, not one key per byte.
TEST(KeyText, NonAsciiCharactersAreTypedInCodePage437) {
    // e acute is 0x82, the pound sign 0x9C, sharp s 0xE1, the light vertical line 0xB3.
    const KeyTextParse parsed = parseKeyText("\xC3\xA9\xC2\xA3\xC3\x9F\xE2\x94\x82");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const std::vector<KeyEvent> expected = {ch(0x82), ch(0x9C), ch(0xE1), ch(0xB3)};
    EXPECT_EQ(parsed.keys, expected);
}

// Empty text is a valid parse with nothing to type, unlike the empty name {}, which is an error.
TEST(KeyText, EmptyTextGivesNoKeys) {
    const KeyTextParse parsed = parseKeyText("");
    EXPECT_TRUE(parsed.ok());
    EXPECT_TRUE(parsed.keys.empty());
}

TEST(KeyText, ErrorsNameTheFault) {
    struct Case {
        const char* text;
        // Only this part of the message is looked for, so the rest of its wording may change
        // freely.
        const char* mention;
    };
    // The last row is well-formed UTF-8, so its message must name the character; the two rows
    // before it fail earlier, as bytes that are not valid UTF-8.
    const Case cases[] = {
        {"ab{Nope}c", "{Nope}"},         {"x{Enter", "closing }"}, {"{", "closing }"},
        {"{}", "unknown key name {}"},   {"\xE2\x82", "UTF-8"},  // truncated sequence
        {"\xC0\xAF", "UTF-8"},                                   // overlong slash
        {"\xF0\x9F\x98\x80", "U+1F600"},                         // no code page 437 character
    };
    for (const Case& c : cases) {
        const KeyTextParse parsed = parseKeyText(c.text);
        EXPECT_FALSE(parsed.ok()) << c.text;
        EXPECT_NE(parsed.error.find(c.mention), std::string::npos) << parsed.error;
    }
}

}  // namespace
}  // namespace molven
