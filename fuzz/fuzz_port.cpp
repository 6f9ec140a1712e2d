/*
 * Turns the fuzzer's bytes into key events, one for each wait. The budget is checked before the
 * bytes are read, and the run ends by an exception that unwinds through the waiting program.
 */
#include "fuzz_port.h"

#include "screen/display.h"
#include "screen/program_end.h"

namespace molven::fuzz {

std::optional<KeyEvent> KeyBytes::next() {
    if (at_ >= bytes_.size()) return std::nullopt;
    const std::uint8_t first = bytes_[at_++];
    if (first != 0) return KeyEvent::character(first);
    // A lone 0 at the end is consumed and gives no key.
    if (at_ >= bytes_.size()) return std::nullopt;
    const std::uint8_t scan = bytes_[at_++];
    return scan == 0 ? KeyEvent::breakKey() : KeyEvent::extended(scan);
}

void FuzzPort::waitForKeys(Display& display, KeyWait) {
    if (keysGiven_ < keyBudget_) {
        if (const std::optional<KeyEvent> key = keys_.next()) {
            ++keysGiven_;
            display.keys.push_back(*key);
            return;
        }
    }
    throw ProgramEnd{EndReason::KeysExhausted};
}

}  // namespace molven::fuzz
