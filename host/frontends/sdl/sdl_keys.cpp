/*
 * Turns SDL key presses and typed text into key events for the emulated machine, either a
 * character or an extended scan code. translateKeyDown runs a press through a chain of tables, and
 * the first that knows the key decides. Its result also says whether the press is dealt with; what
 * is not is left to SDL's text input, which translateTextInput converts. Nothing is remembered
 * between calls.
 */
#include "host/frontends/sdl/sdl_keys.h"

#include <array>

#include "host/shared/utf8_decode.h"
#include "screen/cp437.h"

namespace molven {
namespace {

enum class Held { None, Shift, Ctrl, Alt };

// Exactly one modifier counts, Alt before Ctrl before Shift, so Ctrl+Shift+F1 is taken as Ctrl+F1.
// Only the left Alt is looked at: the right one is AltGr on many layouts and has to reach text
// input.
Held heldModifier(std::uint16_t modifiers) {
    if (modifiers & KMOD_LALT) return Held::Alt;
    if (modifiers & KMOD_CTRL) return Held::Ctrl;
    if (modifiers & KMOD_SHIFT) return Held::Shift;
    return Held::None;
}

KeyDownResult key(KeyEvent event) { return {event, true}; }
KeyDownResult extended(int scan) { return key(KeyEvent::extended(std::uint8_t(scan))); }
KeyDownResult character(int code) { return key(KeyEvent::character(std::uint8_t(code))); }
// Dealt with but without an event, so the press has no effect.
constexpr KeyDownResult kSwallowed{std::nullopt, true};
// Not dealt with: the character is expected from text input, which knows the layout and Shift.
constexpr KeyDownResult kLeaveToText{std::nullopt, false};

// F1-F10 plain, Shift, Ctrl, Alt; then F11 and F12 in the same order.
std::optional<KeyDownResult> functionKey(SDL_Scancode scancode, Held held) {
    const int order = held == Held::Shift ? 1 : held == Held::Ctrl ? 2 : held == Held::Alt ? 3 : 0;
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
        constexpr int first[] = {0x3B, 0x54, 0x5E, 0x68};
        // Shift+F3 gives 0x54 + 2 = 0x56.
        return extended(first[order] + (scancode - SDL_SCANCODE_F1));
    }
    if (scancode == SDL_SCANCODE_F11 || scancode == SDL_SCANCODE_F12) {
        constexpr int first[] = {0x85, 0x87, 0x89, 0x8B};
        // Ctrl+F12 gives 0x89 + 1 = 0x8A.
        return extended(first[order] + (scancode - SDL_SCANCODE_F11));
    }
    return std::nullopt;
}

// There is no column for Shift: translateKeyDown uses the plain code for it.
struct NavigationKey {
    int plain, ctrl, alt;
};

// Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del; the keypad gives
// them too while Num Lock is off.
std::optional<NavigationKey> navigationKey(SDL_Scancode scancode, std::uint16_t modifiers) {
    const bool keypadMoves = !(modifiers & KMOD_NUM);
    switch (scancode) {
    case SDL_SCANCODE_HOME: return NavigationKey{0x47, 0x77, 0x97};
    case SDL_SCANCODE_UP: return NavigationKey{0x48, 0x8D, 0x98};
    case SDL_SCANCODE_PAGEUP: return NavigationKey{0x49, 0x84, 0x99};
    case SDL_SCANCODE_LEFT: return NavigationKey{0x4B, 0x73, 0x9B};
    case SDL_SCANCODE_RIGHT: return NavigationKey{0x4D, 0x74, 0x9D};
    case SDL_SCANCODE_END: return NavigationKey{0x4F, 0x75, 0x9F};
    case SDL_SCANCODE_DOWN: return NavigationKey{0x50, 0x91, 0xA0};
    case SDL_SCANCODE_PAGEDOWN: return NavigationKey{0x51, 0x76, 0xA1};
    case SDL_SCANCODE_INSERT: return NavigationKey{0x52, 0x92, 0xA2};
    case SDL_SCANCODE_DELETE: return NavigationKey{0x53, 0x93, 0xA3};
    default: break;
    }
    // With Num Lock on, the keypad digits are no navigation keys and go on down the chain, without
    // modifiers as far as text input.
    if (!keypadMoves) return std::nullopt;
    switch (scancode) {
    // Calls itself just once, as the first switch answers for the dedicated key.
    case SDL_SCANCODE_KP_7: return navigationKey(SDL_SCANCODE_HOME, modifiers);
    case SDL_SCANCODE_KP_8: return navigationKey(SDL_SCANCODE_UP, modifiers);
    case SDL_SCANCODE_KP_9: return navigationKey(SDL_SCANCODE_PAGEUP, modifiers);
    case SDL_SCANCODE_KP_4: return navigationKey(SDL_SCANCODE_LEFT, modifiers);
    case SDL_SCANCODE_KP_6: return navigationKey(SDL_SCANCODE_RIGHT, modifiers);
    case SDL_SCANCODE_KP_1: return navigationKey(SDL_SCANCODE_END, modifiers);
    case SDL_SCANCODE_KP_2: return navigationKey(SDL_SCANCODE_DOWN, modifiers);
    case SDL_SCANCODE_KP_3: return navigationKey(SDL_SCANCODE_PAGEDOWN, modifiers);
    case SDL_SCANCODE_KP_0: return navigationKey(SDL_SCANCODE_INSERT, modifiers);
    case SDL_SCANCODE_KP_PERIOD: return navigationKey(SDL_SCANCODE_DELETE, modifiers);
    default: return std::nullopt;
    }
}

// Enter, Backspace, Tab and Esc: plain, with Shift, with Ctrl, with Alt.
std::optional<KeyDownResult> editingKey(SDL_Scancode scancode, Held held) {
    switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        // Shift is not tested, so Shift+Enter is the same as Enter; of these keys only Tab tells
        // Shift apart.
        return held == Held::Alt ? extended(0x1C) : held == Held::Ctrl ? character(10) : character(13);
    case SDL_SCANCODE_BACKSPACE:
        return held == Held::Alt ? extended(0x0E) : held == Held::Ctrl ? character(127) : character(8);
    case SDL_SCANCODE_TAB:
        return held == Held::Alt ? extended(0xA5) : held == Held::Ctrl ? extended(0x94)
             : held == Held::Shift ? extended(0x0F) : character(9);
    case SDL_SCANCODE_ESCAPE: return held == Held::Alt ? extended(0x01) : character(27);
    default: return std::nullopt;
    }
}

// Alt with a key of the main block gives that key's position.
std::optional<int> altScanCode(SDL_Scancode scancode) {
    // Indexed by SDL's scancodes, which run alphabetically from A to Z, while the values follow
    // the places of the keys: Alt+B takes entry 1, 0x30.
    static constexpr std::array<std::uint8_t, 26> letters = {
        0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,  // A-M
        0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,  // N-Z
    };
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return letters[std::size_t(scancode - SDL_SCANCODE_A)];
    // SDL puts 0 after 9, so Alt+1 gives 0x78 and Alt+0 gives 0x78 + 9 = 0x81, just below the 0x82
    // of the minus key.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) return 0x78 + (scancode - SDL_SCANCODE_1);
    switch (scancode) {
    case SDL_SCANCODE_MINUS: return 0x82;
    case SDL_SCANCODE_EQUALS: return 0x83;
    case SDL_SCANCODE_LEFTBRACKET: return 0x1A;
    case SDL_SCANCODE_RIGHTBRACKET: return 0x1B;
    case SDL_SCANCODE_SEMICOLON: return 0x27;
    case SDL_SCANCODE_APOSTROPHE: return 0x28;
    case SDL_SCANCODE_GRAVE: return 0x29;
    case SDL_SCANCODE_BACKSLASH: return 0x2B;
    case SDL_SCANCODE_COMMA: return 0x33;
    case SDL_SCANCODE_PERIOD: return 0x34;
    case SDL_SCANCODE_SLASH: return 0x35;
    default: return std::nullopt;
    }
}

// Ctrl with a letter by the layout's letter (by position on layouts
// without Latin letters), and the few other keys that make a control code.
KeyDownResult ctrlKey(SDL_Keycode key, SDL_Scancode scancode) {
    // Ctrl+C gives 3, wherever the layout puts the C.
    if (key >= SDLK_a && key <= SDLK_z) return character(key - SDLK_a + 1);
    switch (key) {
    case SDLK_LEFTBRACKET: return character(27);
    case SDLK_BACKSLASH: return character(28);
    case SDLK_RIGHTBRACKET: return character(29);
    case SDLK_6: return character(30);
    case SDLK_MINUS: return character(31);
    case SDLK_2: return extended(0x03);  // the NUL key
    default: break;
    }
    // On a Cyrillic layout, for instance, the key code lies beyond ASCII, and the key in the place
    // of C still gives 3. An ASCII sign in a letter's place is swallowed instead.
    if (key >= 0x80 && scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return character(scancode - SDL_SCANCODE_A + 1);
    return kSwallowed;
}

std::optional<KeyDownResult> specialKey(SDL_Scancode scancode, Held held) {
    switch (scancode) {
    case SDL_SCANCODE_PAUSE:
    case SDL_SCANCODE_SCROLLLOCK: return held == Held::Ctrl ? key(KeyEvent::breakKey()) : kSwallowed;
    case SDL_SCANCODE_PRINTSCREEN: return held == Held::Ctrl ? extended(0x72) : kSwallowed;
    default: return std::nullopt;
    }
}

}  // namespace

// The order of the tests matters: the tables for named keys handle Alt and Ctrl themselves, so
// they must come before the general Alt and Ctrl cases, which would swallow most of those keys.
KeyDownResult translateKeyDown(SDL_Keycode key, SDL_Scancode scancode, std::uint16_t modifiers) {
    const Held held = heldModifier(modifiers);
    if (const auto special = specialKey(scancode, held)) return *special;
    if (const auto function = functionKey(scancode, held)) return *function;
    if (const auto navigation = navigationKey(scancode, modifiers))
        return extended(held == Held::Alt ? navigation->alt : held == Held::Ctrl ? navigation->ctrl : navigation->plain);
    if (const auto editing = editingKey(scancode, held)) return *editing;
    if (held == Held::Alt) {
        const auto scan = altScanCode(scancode);
        // An Alt combination without a code is swallowed rather than left to be typed as plain
        // text.
        return scan ? extended(*scan) : kSwallowed;
    }
    if (held == Held::Ctrl) return ctrlKey(key, scancode);
    // Reached with no modifier, with Shift, or with the right Alt alone.
    return kLeaveToText;
}

std::vector<KeyEvent> translateTextInput(std::string_view utf8) {
    std::vector<KeyEvent> keys;
    const auto points = decodeUtf8(utf8);
    // Text that cannot be decoded gives no keys at all, not even for its valid part.
    if (!points) return keys;
    for (const char32_t point : *points) {
        // Control characters are dropped here, since Enter, Tab and the like already come from
        // translateKeyDown.
        if (point < 0x20 || point == 0x7F) continue;
        if (point < 0x80) {
            keys.push_back(KeyEvent::character(std::uint8_t(point)));
        } else if (const auto code = unicodeToCp437(point); code && *code >= 0x20) {
            // Characters without a CP437 code are skipped, and so are those whose code is below
            // 0x20: a typed heart, code 3, would otherwise look like Ctrl+C.
            keys.push_back(KeyEvent::character(*code));
        }
    }
    return keys;
}

// Either Alt key counts here, unlike in heldModifier. translateKeyDown also has a code for left
// Alt+Enter, so a caller that wants the toggle must ask this first.
bool isFullscreenToggle(SDL_Keycode key, std::uint16_t modifiers) {
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) && !(modifiers & (KMOD_CTRL | KMOD_SHIFT));
}

}  // namespace molven
