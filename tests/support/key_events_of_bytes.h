#pragma once
// The key presses a whole string of terminal bytes gives, taken as complete:
// the parser and the key translation of the terminal front-end in one call.
#include <string_view>
#include <vector>

#include "host/frontends/terminal/terminal_input.h"

namespace molven {

inline std::vector<KeyEvent> keyEventsOfBytes(std::string_view bytes) {
    TerminalInputParser parser;
    parser.feed(bytes);
    std::vector<KeyEvent> keys;
    for (const TerminalInput& input : parser.take(true)) {
        const std::vector<KeyEvent> some = keyEventsOf(input);
        keys.insert(keys.end(), some.begin(), some.end());
    }
    return keys;
}

}  // namespace molven
