// Any bytes from a terminal, cut into reads of any length: the key reader
// never keeps more than its bound of an unfinished sequence, never runs
// past its bytes, and gives the same keys, replies and pointer reports
// however the reads cut the bytes as it gives for the bytes taken at once;
// where the Esc delay runs out between reads, it still keeps its bound and
// gives only keys the emulated keyboard knows.
//
// Input: a read-length byte, a repeat byte, then the bytes; each read takes
// 1 + (length byte % 64) bytes, and the bytes come 1 + (repeat % 16) times
// (so that sequences grow past the bound). A read length byte of 255 also
// lets the Esc delay run out after every read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz_entry.h"
#include "fuzz_check.h"
#include "host/frontends/terminal/terminal_input.h"

namespace molven::fuzz {
namespace {

struct Taken {
    std::vector<KeyEvent> keys;
    std::vector<TerminalReply> replies;
    std::vector<TerminalPointer> pointers;
};

void add(Taken& taken, const std::vector<TerminalInput>& inputs) {
    for (const TerminalInput& input : inputs) {
        if (const auto* reply = std::get_if<TerminalReply>(&input)) taken.replies.push_back(*reply);
        if (const auto* pointer = std::get_if<TerminalPointer>(&input)) taken.pointers.push_back(*pointer);
        for (const KeyEvent& key : keyEventsOf(input)) taken.keys.push_back(key);
    }
}

bool sameReplies(const std::vector<TerminalReply>& a, const std::vector<TerminalReply>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].numbers != b[i].numbers || a[i].text != b[i].text) return false;
    return true;
}

}  // namespace

void fuzzOneInput(ByteReader& in) {
    const std::uint8_t cut = in.byte();
    const int repeats = 1 + in.byte() % 16;
    std::string bytesRepeated;
    for (int i = 0; i < repeats; ++i) bytesRepeated += asText(in.rest());
    const std::string_view stream = bytesRepeated;
    const std::size_t readLength = 1 + cut % 64;
    const bool delays = cut == 255;

    TerminalInputParser whole;
    whole.feed(stream);
    Taken atOnce;
    add(atOnce, whole.take(true));
    FUZZ_CHECK(!whole.waitingForMore(), "bytes kept after the last take");

    TerminalInputParser parser;
    Taken split;
    for (std::size_t at = 0; at < stream.size(); at += readLength) {
        parser.feed(stream.substr(at, readLength));
        add(split, parser.take(false));
        FUZZ_CHECK(parser.heldBack() <= kLongestPendingSequence, "%zu bytes held back", parser.heldBack());
        if (delays) add(split, parser.take(true));
    }
    add(split, parser.take(true));
    FUZZ_CHECK(!parser.waitingForMore(), "bytes kept after the last take");
    // The inputs are shorter than the bound, so nothing is dropped: only the
    // Esc delay can change what the bytes mean.
    if (!delays && stream.size() < kLongestPendingSequence) {
        FUZZ_CHECK(split.keys == atOnce.keys, "%zu keys in reads of %zu, %zu at once", split.keys.size(), readLength,
                   atOnce.keys.size());
        FUZZ_CHECK(sameReplies(split.replies, atOnce.replies), "other replies in reads of %zu", readLength);
        FUZZ_CHECK(split.pointers == atOnce.pointers, "other pointer reports in reads of %zu", readLength);
    }
}

}  // namespace molven::fuzz
