#pragma once
// SDL keyboard events as PC key presses. Pure: no window is needed.
//
// A press arrives as a key-down event and, for keys that type something
// through the keyboard layout, a text event right after it. Keys without a
// character of their own (arrows, function keys, Ctrl and Alt combinations,
// Enter, Tab, Esc, Backspace) come from the key-down; the characters of
// printable keys come from the text, so that the user's layout decides them.
// A key-down that gives a key, or that is held with Ctrl or Alt, tells the
// caller to drop the text of the same press, so no press arrives twice.
#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "screen/key_event.h"

namespace molven {

struct KeyDownResult {
    std::optional<KeyEvent> key;
    bool dropText = false;
};

// Alt means the left Alt key: the right one is the layout's AltGr on many
// keyboards, and the characters it makes come as text.
KeyDownResult translateKeyDown(SDL_Keycode key, SDL_Scancode scancode, std::uint16_t modifiers);

// The characters of a text event in code page 437; characters the code page
// lacks, and control characters, are left out.
std::vector<KeyEvent> translateTextInput(std::string_view utf8);

// Alt+Enter switches the window to full screen and back.
bool isFullscreenToggle(SDL_Keycode key, std::uint16_t modifiers);

}  // namespace molven
