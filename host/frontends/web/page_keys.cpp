#include "host/frontends/web/page_keys.h"

namespace molven {

PageKeyOutcome takePageKey(std::deque<KeyEvent>& typed, KeyPosition position, char32_t layoutCharacter,
                           int modifierBits, std::string_view text) {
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
    const std::vector<KeyEvent> keys = translateTextInput(text);
    typed.insert(typed.end(), keys.begin(), keys.end());
    return keys.empty() ? PageKeyOutcome::NotForTheProgram : PageKeyOutcome::Taken;
}

}  // namespace molven
