#pragma once
// A key press on the page, as the page's key handler reports it, into the
// emulated keyboard's events through the table every front-end shares.
#include <deque>
#include <string>

#include "host/shared/pc_keyboard.h"
#include "screen/key_event.h"

namespace molven {

// What became of a key press.
enum class PageKeyOutcome {
    NotForTheProgram = 0,  // the browser may act on it
    Taken = 1,             // the program has it (or it is part of a press the program has)
    FullscreenToggle = 2,  // the page switches full screen
};

// Modifier bits as the page sends them.
enum PageModifierBit : int {
    kPageShift = 1,
    kPageCtrl = 2,
    kPageLeftAlt = 4,
    kPageRightAlt = 8,
    kPageNumLock = 16,
};

// `typedCharacter`: what the key types under the page's layout (the DOM's
// `key` when it is one character), 0 for keys that type nothing.
PageKeyOutcome takePageKey(std::deque<KeyEvent>& typed, KeyPosition, char32_t layoutCharacter, int modifierBits,
                           char32_t typedCharacter);

// One code point in UTF-8; empty for a surrogate or a value past the last code point.
std::string utf8Of(char32_t);

}  // namespace molven
