#pragma once
// The bytes a terminal sends, cut into what they mean: key presses (as key
// positions with modifiers, typed text, or control characters) and the
// terminal's answers to the program's questions. Pure: no terminal needed.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/shared/pc_keyboard.h"
#include "screen/key_event.h"

namespace molven {

// A key without a character of its own, or a key held with Alt.
struct TerminalKeyDown {
    KeyPosition position = KeyPosition::None;
    char32_t layoutCharacter = 0;
    KeyModifiers modifiers;
};

// Printable characters, as UTF-8.
struct TerminalText {
    std::string utf8;
};

// An answer to a query: the final byte and numbers of a CSI reply, the
// text of a kitty graphics reply, or a status string (DCS n $ r text ST:
// n in numbers, the text after "$r").
struct TerminalReply {
    enum class Kind { PrimaryAttributes, WindowReport, KittyGraphics, GraphicsAttributes, StatusString };
    Kind kind = Kind::PrimaryAttributes;
    std::vector<int> numbers;
    std::string text;
};

using TerminalInput = std::variant<TerminalKeyDown, TerminalText, KeyEvent, TerminalReply>;

class TerminalInputParser {
public:
    void feed(std::string_view bytes) { pending_ += bytes; }

    // Everything complete in the bytes fed so far. A lone Esc, or a sequence
    // cut short, waits for more bytes unless `noMoreComing` (no byte came
    // within the Esc delay): then it is taken as it stands.
    std::vector<TerminalInput> take(bool noMoreComing);

    // Whether bytes are waiting that may still be the start of a sequence.
    bool waitingForMore() const { return !pending_.empty(); }

private:
    std::string pending_;
};

// The key presses an input gives on the emulated keyboard; none for replies.
std::vector<KeyEvent> keyEventsOf(const TerminalInput&);

// The same for a whole string of bytes, taken as complete.
std::vector<KeyEvent> keyEventsOfBytes(std::string_view bytes);

}  // namespace molven
