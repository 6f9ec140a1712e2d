#pragma once
// SDL keyboard events as PC key presses, through the shared key table.
// Pure: no window is needed. See host/shared/pc_keyboard.h for the rules.
#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <cstdint>

#include "host/shared/pc_keyboard.h"

namespace molven {

// SDL's scancodes are the USB HID usage numbers the table is written in.
inline KeyPosition keyPosition(SDL_Scancode scancode) { return KeyPosition(std::uint16_t(scancode)); }

KeyModifiers keyModifiers(std::uint16_t sdlModifiers);

KeyDownResult translateKeyDown(SDL_Keycode key, SDL_Scancode scancode, std::uint16_t modifiers);

// Alt+Enter switches the window to full screen and back.
bool isFullscreenToggle(SDL_Keycode key, std::uint16_t modifiers);

}  // namespace molven
