#include "host/frontends/desktop/sdl_keys.h"

namespace molven {

KeyModifiers keyModifiers(std::uint16_t sdl) {
    KeyModifiers modifiers;
    modifiers.shift = (sdl & KMOD_SHIFT) != 0;
    modifiers.ctrl = (sdl & KMOD_CTRL) != 0;
    modifiers.leftAlt = (sdl & KMOD_LALT) != 0;
    modifiers.rightAlt = (sdl & KMOD_RALT) != 0;
    modifiers.numLock = (sdl & KMOD_NUM) != 0;
    return modifiers;
}

// A key code is the layout's character for the key, or a large number with
// the scancode bit for keys that have none: either way what the table
// takes as the layout's character.
KeyDownResult translateKeyDown(SDL_Keycode key, SDL_Scancode scancode, std::uint16_t modifiers) {
    return translateKeyDown(keyPosition(scancode), char32_t(key), keyModifiers(modifiers));
}

bool isFullscreenToggle(SDL_Keycode key, std::uint16_t modifiers) {
    const KeyPosition position = key == SDLK_RETURN     ? KeyPosition::Enter
                                 : key == SDLK_KP_ENTER ? KeyPosition::KeypadEnter
                                                        : KeyPosition::None;
    return isFullscreenToggle(position, keyModifiers(modifiers));
}

}  // namespace molven
