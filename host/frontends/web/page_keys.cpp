#include "host/frontends/web/page_keys.h"

namespace molven {

std::string utf8Of(char32_t c) {
    std::string text;
    const auto byte = [&](std::uint32_t bits) { text += char(bits); };
    if (c < 0x80) {
        if (c != 0) byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | c >> 6), byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        if (c >= 0xD800 && c <= 0xDFFF) return {};
        byte(0xE0 | c >> 12), byte(0x80 | (c >> 6 & 0x3F)), byte(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        byte(0xF0 | c >> 18), byte(0x80 | (c >> 12 & 0x3F)), byte(0x80 | (c >> 6 & 0x3F)), byte(0x80 | (c & 0x3F));
    }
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
    if (isFullscreenToggle(position, modifiers)) return PageKeyOutcome::FullscreenToggle;
    const KeyDownResult down = translateKeyDown(position, layoutCharacter, modifiers);
    if (down.key) {
        typed.push_back(*down.key);
        return PageKeyOutcome::Taken;
    }
    if (down.dropText) return PageKeyOutcome::NotForTheProgram;
    const std::vector<KeyEvent> keys = translateTextInput(utf8Of(typedCharacter));
    typed.insert(typed.end(), keys.begin(), keys.end());
    return keys.empty() ? PageKeyOutcome::NotForTheProgram : PageKeyOutcome::Taken;
}

}  // namespace molven
