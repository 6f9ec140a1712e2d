#pragma once
// Key presses of any real keyboard as PC key presses, for every front-end.
// A front-end names the key by its position (USB HID usage numbers, which
// the window's scancodes and the browser's key codes both follow), the
// character the layout gives it unshifted, and the modifiers held.
//
// A press arrives as a key-down and, for keys that type something through
// the keyboard layout, a text right after it. Keys without a character of
// their own (arrows, function keys, Ctrl and Alt combinations, Enter, Tab,
// Esc, Backspace) come from the key-down; the characters of printable keys
// come from the text, so that the user's layout decides them. A key-down
// that gives a key, or that is held with Ctrl or Alt, tells the caller to
// drop the text of the same press, so no press arrives twice.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "screen/key_event.h"

namespace molven {

// Key positions by their USB HID usage number.
// clang-format off
enum class KeyPosition : std::uint16_t {
    None = 0,
    A = 4, Z = 29,
    Digit1 = 30, Digit0 = 39,
    Enter = 40, Escape = 41, Backspace = 42, Tab = 43, Space = 44,
    Minus = 45, Equals = 46, LeftBracket = 47, RightBracket = 48, Backslash = 49,
    Semicolon = 51, Apostrophe = 52, Grave = 53, Comma = 54, Period = 55, Slash = 56,
    F1 = 58, F10 = 67, F11 = 68, F12 = 69,
    PrintScreen = 70, ScrollLock = 71, Pause = 72,
    Insert = 73, Home = 74, PageUp = 75, Delete = 76, End = 77, PageDown = 78,
    Right = 79, Left = 80, Down = 81, Up = 82,
    KeypadEnter = 88, Keypad1 = 89, Keypad9 = 97, Keypad0 = 98, KeypadPeriod = 99,
};
// clang-format on

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool leftAlt = false;  // Alt; the right one is the layout's AltGr on many keyboards
    bool rightAlt = false;
    bool numLock = false;
};

struct KeyDownResult {
    std::optional<KeyEvent> key;
    bool dropText = false;
};

// `layoutCharacter`: the character the layout puts on the key, unshifted and
// in lower case (0 when the front-end does not know it); Ctrl with a letter
// takes the layout's letter, Ctrl on a key without a Latin letter its position.
KeyDownResult translateKeyDown(KeyPosition, char32_t layoutCharacter, KeyModifiers);

// The characters of a text event in code page 437; characters the code page
// lacks, and control characters, are left out.
std::vector<KeyEvent> translateTextInput(std::string_view utf8);

// Alt+Enter switches a window to full screen and back.
bool isFullscreenToggle(KeyPosition, KeyModifiers);

}  // namespace molven
