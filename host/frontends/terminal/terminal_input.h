#pragma once
// The bytes a terminal sends, cut into what they mean: key presses (as key
// positions with modifiers, typed text, or control characters), pointer
// reports and the terminal's answers to the program's questions. Pure: no
// terminal needed.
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
// n in numbers, the text after "$r"). A mode report (CSI ? mode ; state $ y)
// has the mode and its state as numbers.
struct TerminalReply {
    enum class Kind { PrimaryAttributes, WindowReport, KittyGraphics, GraphicsAttributes, StatusString, ModeReport };
    Kind kind = Kind::PrimaryAttributes;
    std::vector<int> numbers;
    std::string text;
};

// A pointer report in the SGR encoding, CSI < button ; x ; y M (m: a
// button let go): x and y count from 1, in cells or, in the SGR pixel
// encoding, in pixels. It is never a key.
struct TerminalPointer {
    int button = 0;  // the button's number and modifier bits; 32 added for a move
    int x = 0, y = 0;
    bool released = false;
    friend bool operator==(const TerminalPointer&, const TerminalPointer&) = default;
};

using TerminalInput = std::variant<TerminalKeyDown, TerminalText, KeyEvent, TerminalReply, TerminalPointer>;

// The longest unfinished sequence kept while its end is waited for. A
// longer one is dropped, and the rest of it read past up to its end, so
// that an endless sequence costs neither memory nor time: every byte is
// looked at a bounded number of times.
inline constexpr std::size_t kLongestPendingSequence = 4096;

class TerminalInputParser {
public:
    void feed(std::string_view bytes) { pending_ += bytes; }

    // Everything complete in the bytes fed so far. A lone Esc, or a sequence
    // cut short, waits for more bytes unless `noMoreComing` (no byte came
    // within the Esc delay): then it is taken as it stands, and a dropped
    // sequence is no longer read past.
    std::vector<TerminalInput> take(bool noMoreComing);

    // Whether bytes are waiting that may still be the start of a sequence,
    // or a dropped sequence is being read past: what the Esc delay decides.
    // An unfinished pointer report is not cut short by the delay (no key
    // begins as one does): it waits for the rest of its bytes, and a byte
    // that cannot be in it ends it, so its bytes never become keys.
    bool waitingForMore() const {
        return (!pending_.empty() && !holdsPointerReport()) || skipping_ != Unfinished::None;
    }

    // The bytes kept for a sequence not complete yet.
    std::size_t heldBack() const { return pending_.size(); }

    enum class Unfinished { None, ControlSequence, ApplicationCommand };

private:
    bool holdsPointerReport() const;
    void readPastDropped(bool noMoreComing);
    bool stillUnfinished() const;
    void holdBackRest();

    std::string pending_;
    // How many bytes at the front of pending_, an unfinished sequence of
    // kind unfinished_, are known to hold none of its ends.
    Unfinished unfinished_ = Unfinished::None;
    std::size_t unfinishedScanned_ = 0;
    Unfinished skipping_ = Unfinished::None;  // the kind of sequence being read past
};

// The key presses an input gives on the emulated keyboard; none for replies.
std::vector<KeyEvent> keyEventsOf(const TerminalInput&);

// The same for a whole string of bytes, taken as complete.
std::vector<KeyEvent> keyEventsOfBytes(std::string_view bytes);

}  // namespace molven
