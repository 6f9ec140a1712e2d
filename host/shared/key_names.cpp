/*
 * Turns a --keys text into key events in one pass over its code points. Plain characters go
 * through typedCharacter and {Name} through keyByName, which looks in a table built once and then
 * tries the numbered forms. Names are lowered before the lookup, so the table's entries must be in
 * lower case. Parsing stops at the first fault, with error set and the keys read so far still in
 * the result.
 */
#include "host/shared/key_names.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "host/shared/utf8_decode.h"
#include "screen/cp437.h"

namespace molven {
namespace {

using KeyTable = std::map<std::string, KeyEvent, std::less<>>;

// f1 is the scan code of F1, and F2 to F10 follow it in steps of one; F11 and F12 are a pair of
// their own that starts at f11. With 0x54 and 0x87 for Shift, F3 gives 0x56 and F12 gives 0x88.
void addFunctionKeys(KeyTable& table, const std::string& prefix, std::uint8_t f1, std::uint8_t f11) {
    for (int n = 1; n <= 10; ++n)
        table[prefix + "f" + std::to_string(n)] = KeyEvent::extended(std::uint8_t(f1 + n - 1));
    table[prefix + "f11"] = KeyEvent::extended(f11);
    table[prefix + "f12"] = KeyEvent::extended(std::uint8_t(f11 + 1));
}

// Alt with a letter gives the scan code of the letter's key, row by row.
void addAltLetters(KeyTable& table) {
    // Each row's codes rise by one from left to right, so the order of the letters matters: s,
    // second in its row, gives 0x1F.
    const std::pair<std::string_view, std::uint8_t> rows[] = {
        {"qwertyuiop", 0x10}, {"asdfghjkl", 0x1E}, {"zxcvbnm", 0x2C}};
    for (const auto& [letters, first] : rows)
        for (std::size_t i = 0; i < letters.size(); ++i)
            table[std::string("alt-") + letters[i]] = KeyEvent::extended(std::uint8_t(first + i));
}

// The codes run on from 0x78 in the order of the keys, with 0 in tenth place: Alt-1 gives 0x78,
// Alt-0 0x81 and Alt-= 0x83.
void addAltDigitRow(KeyTable& table) {
    const std::string_view keys = "1234567890-=";
    for (std::size_t i = 0; i < keys.size(); ++i)
        table[std::string("alt-") + keys[i]] = KeyEvent::extended(std::uint8_t(0x78 + i));
}

// A letter gives its place in the alphabet, so ctrl-c is 3 and ctrl-z is 26. The four signs go on
// from 28; code 27 has its name in {Esc}.
void addCtrlCharacters(KeyTable& table) {
    for (char letter = 'a'; letter <= 'z'; ++letter)
        table[std::string("ctrl-") + letter] = KeyEvent::character(std::uint8_t(letter - 'a' + 1));
    table["ctrl-\\"] = KeyEvent::character(28);
    table["ctrl-]"] = KeyEvent::character(29);
    table["ctrl-^"] = KeyEvent::character(30);
    table["ctrl-_"] = KeyEvent::character(31);
}

KeyTable buildKeyTable() {
    KeyTable table = {
        {"enter", KeyEvent::character(13)},       {"esc", KeyEvent::character(27)},
        {"tab", KeyEvent::character(9)},          {"backspace", KeyEvent::character(8)},
        {"home", KeyEvent::extended(0x47)},       {"up", KeyEvent::extended(0x48)},
        {"pgup", KeyEvent::extended(0x49)},       {"left", KeyEvent::extended(0x4B)},
        {"right", KeyEvent::extended(0x4D)},      {"end", KeyEvent::extended(0x4F)},
        {"down", KeyEvent::extended(0x50)},       {"pgdn", KeyEvent::extended(0x51)},
        {"ins", KeyEvent::extended(0x52)},        {"del", KeyEvent::extended(0x53)},
        {"ctrl-prtsc", KeyEvent::extended(0x72)}, {"ctrl-left", KeyEvent::extended(0x73)},
        {"ctrl-right", KeyEvent::extended(0x74)}, {"ctrl-end", KeyEvent::extended(0x75)},
        {"ctrl-pgdn", KeyEvent::extended(0x76)},  {"ctrl-home", KeyEvent::extended(0x77)},
        {"ctrl-pgup", KeyEvent::extended(0x84)},  {"break", KeyEvent::breakKey()},
    };
    addFunctionKeys(table, "", 0x3B, 0x85);
    addFunctionKeys(table, "shift-", 0x54, 0x87);
    addFunctionKeys(table, "ctrl-", 0x5E, 0x89);
    addFunctionKeys(table, "alt-", 0x68, 0x8B);
    addAltLetters(table);
    addAltDigitRow(table);
    addCtrlCharacters(table);
    return table;
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

std::optional<unsigned> parseNumber(std::string_view digits, int base) {
    // Three digits are enough for the largest value either form takes, and keep the value far from
    // overflow. Leading zeros count, so "0065" is refused.
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // from_chars stops without an error at the first character that is not a digit, so the end is
    // checked too: "12x" is refused and not read as 12.
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// Char-N (decimal 1 to 255) and Scan-XX (hex 00 to FF).
std::optional<KeyEvent> numberedKey(std::string_view lower) {
    if (lower.starts_with("char-")) {
        const auto code = parseNumber(lower.substr(5), 10);
        if (code && *code >= 1 && *code <= 255) return KeyEvent::character(std::uint8_t(*code));
    } else if (lower.starts_with("scan-") && lower.size() <= 7) {
        const auto scan = parseNumber(lower.substr(5), 16);
        if (scan) return KeyEvent::extended(std::uint8_t(*scan));
    }
    return std::nullopt;
}

// Code points 1 to 0x7F keep their value, control characters included, so a line feed in the text
// gives code 10. The others need a code page 437 equivalent, and one of 0 counts as none.
std::optional<KeyEvent> typedCharacter(char32_t point) {
    if (point >= 1 && point < 0x80) return KeyEvent::character(std::uint8_t(point));
    const auto code = unicodeToCp437(point);
    if (!code || *code == 0) return std::nullopt;
    return KeyEvent::character(*code);
}

std::string hexCodePoint(char32_t point) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", unsigned(point));
    return text;
}

}  // namespace

std::optional<KeyEvent> keyByName(std::string_view name) {
    static const KeyTable table = buildKeyTable();
    const std::string lower = lowerCase(name);
    if (const auto found = table.find(lower); found != table.end()) return found->second;
    return numberedKey(lower);
}

std::string_view acceptedKeyNames() {
    return "{Enter} {Esc} {Tab} {Backspace} {Up} {Down} {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del} "
           "{F1}..{F12} {Shift-F1}.. {Ctrl-F1}.. {Alt-F1}.. {Ctrl-A}..{Ctrl-Z} {Ctrl-\\} {Ctrl-]} {Ctrl-^} {Ctrl-_} "
           "{Alt-A}..{Alt-Z} {Alt-0}..{Alt-9} {Alt--} {Alt-=} {Ctrl-Left} {Ctrl-Right} {Ctrl-Home} {Ctrl-End} "
           "{Ctrl-PgUp} {Ctrl-PgDn} {Ctrl-PrtSc} {Break} {Char-N} (N 1 to 255) {Scan-XX} (XX hex), and {{ for {";
}

KeyTextParse parseKeyText(std::string_view text) {
    KeyTextParse result;
    const auto points = decodeUtf8(text);
    if (!points) {
        result.error = "--keys: the text is not valid UTF-8";
        return result;
    }
    for (std::size_t i = 0; i < points->size(); ++i) {
        const char32_t point = (*points)[i];
        if (point != U'{') {
            const auto key = typedCharacter(point);
            if (!key) {
                result.error = "--keys: character " + hexCodePoint(point) + " has no code page 437 key; use {Char-N}";
                return result;
            }
            result.keys.push_back(*key);
            continue;
        }
        // Tested before the search for a name, so a doubled brace never opens one: {{Enter} types
        // the seven characters of {Enter}.
        if (i + 1 < points->size() && (*points)[i + 1] == U'{') {
            result.keys.push_back(KeyEvent::character('{'));
            ++i;
            continue;
        }
        const std::size_t start = i + 1;
        std::size_t close = start;
        while (close < points->size() && (*points)[close] != U'}') ++close;
        std::string name;
        // The lookup and the error line want plain bytes. A code point outside ASCII becomes '?',
        // which no accepted name contains, so the name is reported as unknown.
        for (std::size_t k = start; k < close; ++k) name += (*points)[k] < 0x80 ? char((*points)[k]) : '?';
        if (close == points->size()) {
            result.error = "--keys: {" + name + " has no closing }; write {{ for a { key";
            return result;
        }
        const auto key = keyByName(name);
        // An empty {} ends here too, since the empty name is neither in the table nor a numbered
        // form.
        if (!key) {
            result.error = "--keys: unknown key name {" + name + "}; accepted: " + std::string(acceptedKeyNames());
            return result;
        }
        result.keys.push_back(*key);
        // close is the index of the }, and the loop's own step moves past it.
        i = close;
    }
    return result;
}

}  // namespace molven
