#pragma once
// The terminal's replies in a string of terminal bytes, taken as the
// answers to the program's queries at start are (not as complete input),
// and how many other inputs (keys, pointer reports) the bytes gave.
#include <string_view>
#include <variant>
#include <vector>

#include "host/frontends/terminal/terminal_input.h"

namespace molven {

struct RepliesOfBytes {
    std::vector<TerminalReply> replies;
    int others = 0;
};

inline RepliesOfBytes repliesOfBytes(std::string_view bytes) {
    TerminalInputParser parser;
    parser.feed(bytes);
    RepliesOfBytes parsed;
    for (const TerminalInput& input : parser.take(false))
        if (const auto* reply = std::get_if<TerminalReply>(&input)) parsed.replies.push_back(*reply);
        else ++parsed.others;
    return parsed;
}

}  // namespace molven
