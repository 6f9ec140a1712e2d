/*
 * Translates key presses and typed text into the program's key events. translateKeyDown asks the
 * helpers in a fixed order, each giving no value for a key outside its group, and ends in one of
 * three ways: an event, a press used up without one, or a press left to the text input.
 * translateTextInput handles that text and drops the control characters, which belong to the key
 * presses.
 */
#include "host/shared/pc_keyboard.h"

#include <array>

#include "host/shared/utf8_decode.h"
#include "screen/cp437.h"

namespace molven {
namespace {

using P = KeyPosition;

enum class Held { None, Shift, Ctrl, Alt };

// With several modifiers down one is chosen, Alt before Ctrl before Shift, so Ctrl+Shift+F1 counts
// as Ctrl+F1. The right Alt is not looked at, so a character key pressed with it alone is left to
// the text input.
Held heldModifier(KeyModifiers modifiers) {
    if (modifiers.leftAlt) return Held::Alt;
    if (modifiers.ctrl) return Held::Ctrl;
    if (modifiers.shift) return Held::Shift;
    return Held::None;
}

// Both helpers need KeyPosition to list each range in order and without gaps. Moving a member
// would shift the scan codes worked out from these offsets.
int offset(P position, P first) { return int(position) - int(first); }
bool within(P position, P first, P last) { return position >= first && position <= last; }

KeyDownResult key(KeyEvent event) { return {event, true}; }
KeyDownResult extended(int scan) { return key(KeyEvent::extended(std::uint8_t(scan))); }
KeyDownResult character(int code) { return key(KeyEvent::character(std::uint8_t(code))); }
constexpr KeyDownResult kSwallowed{std::nullopt, true};
constexpr KeyDownResult kLeaveToText{std::nullopt, false};

// F1-F10 plain, Shift, Ctrl, Alt; then F11 and F12 in the same order.
std::optional<KeyDownResult> functionKey(P position, Held held) {
    // The index picks the first code of the modifier's row, and the key's offset is added:
    // Shift+F5 gives 0x54 + 4 = 0x58, and Alt+F12 gives 0x8B + 1 = 0x8C.
    const int order = held == Held::Shift ? 1 : held == Held::Ctrl ? 2 : held == Held::Alt ? 3 : 0;
    if (within(position, P::F1, P::F10)) {
        constexpr int first[] = {0x3B, 0x54, 0x5E, 0x68};
        return extended(first[order] + offset(position, P::F1));
    }
    if (position == P::F11 || position == P::F12) {
        constexpr int first[] = {0x85, 0x87, 0x89, 0x8B};
        return extended(first[order] + offset(position, P::F11));
    }
    return std::nullopt;
}

// Shift has no column of its own: translateKeyDown falls back to plain, so Shift+Home gives 0x47
// as Home does.
struct NavigationKey {
    int plain, ctrl, alt;
};

// The keypad's digits and point in their positions 1-9, 0, point while Num
// Lock is off.
constexpr std::array<P, 11> kKeypadMoves = {P::End,  P::Down, P::PageDown, P::Left,   P::None,  P::Right,
                                            P::Home, P::Up,   P::PageUp,   P::Insert, P::Delete};

// Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del; the keypad gives
// them too while Num Lock is off.
std::optional<NavigationKey> navigationKey(P position, KeyModifiers modifiers) {
    switch (position) {
    case P::Home: return NavigationKey{0x47, 0x77, 0x97};
    case P::Up: return NavigationKey{0x48, 0x8D, 0x98};
    case P::PageUp: return NavigationKey{0x49, 0x84, 0x99};
    case P::Left: return NavigationKey{0x4B, 0x73, 0x9B};
    case P::Right: return NavigationKey{0x4D, 0x74, 0x9D};
    case P::End: return NavigationKey{0x4F, 0x75, 0x9F};
    case P::Down: return NavigationKey{0x50, 0x91, 0xA0};
    case P::PageDown: return NavigationKey{0x51, 0x76, 0xA1};
    case P::Insert: return NavigationKey{0x52, 0x92, 0xA2};
    case P::Delete: return NavigationKey{0x53, 0x93, 0xA3};
    default: break;
    }
    // With Num Lock on, a keypad digit is no navigation key, and pressed alone it ends up left to
    // the text input.
    if (modifiers.numLock || !within(position, P::Keypad1, P::KeypadPeriod)) return std::nullopt;
    const P moved = kKeypadMoves[std::size_t(offset(position, P::Keypad1))];
    // The second call ends in the switch above, since each move in the table has a case there.
    // Keypad 7 is at offset 6 and becomes Home; keypad 5 has no move and gives no value.
    return moved == P::None ? std::nullopt : navigationKey(moved, modifiers);
}

// Enter, Backspace, Tab and Esc: plain, with Shift, with Ctrl, with Alt.
std::optional<KeyDownResult> editingKey(P position, Held held) {
    // Only Tab tells Shift apart. The others give their plain code with it, and Esc does so with
    // Ctrl as well.
    switch (position) {
    case P::Enter:
    case P::KeypadEnter: return held == Held::Alt ? extended(0x1C) : held == Held::Ctrl ? character(10) : character(13);
    case P::Backspace: return held == Held::Alt ? extended(0x0E) : held == Held::Ctrl ? character(127) : character(8);
    case P::Tab:
        return held == Held::Alt     ? extended(0xA5)
               : held == Held::Ctrl  ? extended(0x94)
               : held == Held::Shift ? extended(0x0F)
                                     : character(9);
    case P::Escape: return held == Held::Alt ? extended(0x01) : character(27);
    default: return std::nullopt;
    }
}

// Alt with a key of the main block gives that key's position.
std::optional<int> altScanCode(P position) {
    // Indexed by the letter's offset from A. The codes follow the rows of the keyboard and not the
    // alphabet, so a table is needed: Q, at index 16, gives 0x10.
    static constexpr std::array<std::uint8_t, 26> letters = {
        0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,  // A-M
        0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,  // N-Z
    };
    if (within(position, P::A, P::Z)) return letters[std::size_t(offset(position, P::A))];
    // Digit0 ends the range, so 1 gives 0x78 and 0 gives 0x81; Minus and Equals go on from there.
    if (within(position, P::Digit1, P::Digit0)) return 0x78 + offset(position, P::Digit1);
    switch (position) {
    case P::Minus: return 0x82;
    case P::Equals: return 0x83;
    case P::LeftBracket: return 0x1A;
    case P::RightBracket: return 0x1B;
    case P::Semicolon: return 0x27;
    case P::Apostrophe: return 0x28;
    case P::Grave: return 0x29;
    case P::Backslash: return 0x2B;
    case P::Comma: return 0x33;
    case P::Period: return 0x34;
    case P::Slash: return 0x35;
    default: return std::nullopt;
    }
}

// Ctrl with a letter by the layout's letter (by position on layouts
// without Latin letters), and the few other keys that make a control code.
KeyDownResult ctrlKey(char32_t layoutCharacter, P position) {
    // The layout's letter wins over the position: where the key at position Q types an a, Ctrl
    // with it gives 1 and not 17.
    if (layoutCharacter >= U'a' && layoutCharacter <= U'z') return character(int(layoutCharacter - U'a') + 1);
    switch (layoutCharacter) {
    case U'[': return character(27);
    case U'\\': return character(28);
    case U']': return character(29);
    // 6 and - stand for ^ and _, which those keys give with Shift on a US keyboard.
    case U'6': return character(30);
    case U'-': return character(31);
    case U'2': return extended(0x03);  // the NUL key
    default: break;
    }
    // Here the letter key types something outside ASCII, so its position decides: the key at
    // position C gives 3. An ASCII sign not listed above is swallowed instead.
    if (layoutCharacter >= 0x80 && within(position, P::A, P::Z)) return character(offset(position, P::A) + 1);
    return kSwallowed;
}

// These keys never reach the later steps: without Ctrl they are swallowed. Alt outranks Ctrl in
// heldModifier, so Ctrl+Alt+Pause is swallowed too.
std::optional<KeyDownResult> specialKey(P position, Held held) {
    switch (position) {
    case P::Pause:
    case P::ScrollLock: return held == Held::Ctrl ? key(KeyEvent::breakKey()) : kSwallowed;
    case P::PrintScreen: return held == Held::Ctrl ? extended(0x72) : kSwallowed;
    default: return std::nullopt;
    }
}

}  // namespace

KeyDownResult translateKeyDown(KeyPosition position, char32_t layoutCharacter, KeyModifiers modifiers) {
    const Held held = heldModifier(modifiers);
    if (const auto special = specialKey(position, held)) return *special;
    if (const auto function = functionKey(position, held)) return *function;
    if (const auto navigation = navigationKey(position, modifiers))
        return extended(held == Held::Alt    ? navigation->alt
                        : held == Held::Ctrl ? navigation->ctrl
                                             : navigation->plain);
    if (const auto editing = editingKey(position, held)) return *editing;
    // Function, navigation and editing keys have been answered with their own Alt codes by now. A
    // key without a scan code here is swallowed, so that it is not left to the text input.
    if (held == Held::Alt) {
        const auto scan = altScanCode(position);
        return scan ? extended(*scan) : kSwallowed;
    }
    if (held == Held::Ctrl) return ctrlKey(layoutCharacter, position);
    return kLeaveToText;
}

std::vector<KeyEvent> translateTextInput(std::string_view utf8) {
    std::vector<KeyEvent> keys;
    const auto points = decodeUtf8(utf8);
    // Text that is not valid UTF-8 gives no keys at all, not even for a valid beginning.
    if (!points) return keys;
    for (const char32_t point : *points) {
        // translateKeyDown already makes these codes from Enter, Tab, Esc, Backspace and the Ctrl
        // keys, so passing them on could enter them twice.
        if (point < 0x20 || point == 0x7F) continue;
        // Code page 437 also has signs at 1 to 31. One of those would look like a control key to
        // the program, so below only codes from 0x20 up are kept.
        if (point < 0x80) {
            keys.push_back(KeyEvent::character(std::uint8_t(point)));
        } else if (const auto code = unicodeToCp437(point); code && *code >= 0x20) {
            keys.push_back(KeyEvent::character(*code));
        }
    }
    return keys;
}

// translateKeyDown turns left Alt with Enter into scan code 0x1C, so a caller that wants the
// toggle must ask here first. Either Alt counts.
bool isFullscreenToggle(KeyPosition position, KeyModifiers modifiers) {
    return (position == P::Enter || position == P::KeypadEnter) && (modifiers.leftAlt || modifiers.rightAlt) &&
           !modifiers.ctrl && !modifiers.shift;
}

}  // namespace molven
