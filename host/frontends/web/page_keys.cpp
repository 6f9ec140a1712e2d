/*
 * Turns a key press on the page into queued keyboard events, trying the full-screen shortcut
 * first, then the key's position and last the text it typed.
 */
#include "host/frontends/web/page_keys.h"

#include "screen/cp437.h"

namespace molven {

std::string utf8Of(char32_t c) {
    // Nothing typed, or no character at all: no text.
    if (c == 0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return {};
    std::string text;
    appendUtf8(text, c);
    return text;
}

PageKeyOutcome takePageKey(std::deque<KeyEvent>& typed, KeyPosition position, char32_t layoutCharacter,
                           int modifierBits, char32_t typedCharacter) {
    const KeyModifiers modifiers{
        .shift = (modifierBits & kPageShift) != 0,
        .ctrl = (modifierBits & kPageCtrl) != 0,
        .leftAlt = (modifierBits & kPageLeftAlt) != 0,
        .rightAlt = (modifierBits & kPageRightAlt) != 0,
        .numLock = (modifierBits & kPageNumLock) != 0,
    };
    // Tested before any translation, so the shortcut leaves nothing in `typed`.
    if (isFullscreenToggle(position, modifiers)) return PageKeyOutcome::FullscreenToggle;
    const KeyDownResult down = translateKeyDown(position, layoutCharacter, modifiers);
    if (down.key) {
        typed.push_back(*down.key);
        return PageKeyOutcome::Taken;
    }
    // The typed character is dropped here as well: nothing is queued.
    if (down.dropText) return PageKeyOutcome::NotForTheProgram;
    const std::vector<KeyEvent> keys = translateTextInput(utf8Of(typedCharacter));
    typed.insert(typed.end(), keys.begin(), keys.end());
    // One character may give several events, queued in order; when it gives none, the browser may
    // act on the press.
    return keys.empty() ? PageKeyOutcome::NotForTheProgram : PageKeyOutcome::Taken;
}

}  // namespace molven
