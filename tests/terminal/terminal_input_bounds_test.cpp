// Endless sequences from a terminal: an unfinished sequence is kept only up
// to a bound, the rest of it is read past up to its end, none of its bytes
// become keys, and the keys after it come through as typed.
#include <gtest/gtest.h>

#include <string>

#include "host/frontends/terminal/terminal_input.h"
#include "host/shared/key_names.h"
#include "support/key_events_of_bytes.h"

namespace molven {
namespace {

std::vector<KeyEvent> keysOf(const std::vector<TerminalInput>& inputs) {
    std::vector<KeyEvent> keys;
    for (const TerminalInput& input : inputs)
        for (const KeyEvent& key : keyEventsOf(input)) keys.push_back(key);
    return keys;
}

struct EndlessCase {
    const char* name;
    std::string start, filler, end;
};

const EndlessCase kEndless[] = {
    {"CSI parameters", "\x1b[", "1;22;333:", "m"},
    {"CSI with a prefix", "\x1b[?", "4;", "c"},
    {"SS3 parameters", "\x1bO", "5;", "P"},
    {"kitty reply", "\x1b_G", "i=31,s=1,v=1;AAAA", "\x1b\\"},
    {"kitty reply, Esc alone at a read's end", "\x1b_G", "x\x1b", "\\"},
    {"CSI broken off by a control byte", "\x1b[", "9;", "\x1b"},
};

TEST(TerminalInputBounds, AnEndlessSequenceKeepsABoundedPartAndNoneOfItBecomesKeys) {
    for (const EndlessCase& c : kEndless) {
        SCOPED_TRACE(c.name);
        TerminalInputParser parser;
        parser.feed(c.start);
        std::string chunk;
        while (chunk.size() < 4096) chunk += c.filler;
        for (int read = 0; read < 256; ++read) {  // about a megabyte
            parser.feed(chunk);
            ASSERT_TRUE(parser.take(false).empty());
            ASSERT_LE(parser.heldBack(), kLongestPendingSequence) << "after read " << read;
        }
        EXPECT_TRUE(parser.waitingForMore());
        parser.feed(c.end + "ab");
        std::vector<KeyEvent> keys = keysOf(parser.take(false));
        const std::vector<KeyEvent> more = keysOf(parser.take(true));
        keys.insert(keys.end(), more.begin(), more.end());
        // A control byte that breaks a sequence off is a key of its own.
        const std::string expected = c.end == "\x1b" ? "{Alt-A}b" : "ab";
        EXPECT_EQ(keys, parseKeyText(expected).keys);
        EXPECT_FALSE(parser.waitingForMore());
    }
}

// Byte by byte, the same: nothing is kept past the bound however the reads
// cut the bytes, and a sequence that ends before the bound is still whole.
TEST(TerminalInputBounds, OneByteReadsKeepTheSameBoundAndALongReplyUnderItIsWhole) {
    TerminalInputParser parser;
    const std::string reply = "\x1b_Gi=31;" + std::string(kLongestPendingSequence - 16, 'E') + "\x1b\\";
    for (const char byte : reply) {
        parser.feed(std::string_view(&byte, 1));
        const std::vector<TerminalInput> inputs = parser.take(false);
        if (parser.waitingForMore()) ASSERT_TRUE(inputs.empty());
        else {
            ASSERT_EQ(inputs.size(), 1u);
            const auto* answer = std::get_if<TerminalReply>(&inputs[0]);
            ASSERT_NE(answer, nullptr);
            EXPECT_EQ(answer->text, reply.substr(3, reply.size() - 5));
        }
    }
    EXPECT_FALSE(parser.waitingForMore());
    parser.feed("\x1b[");
    for (std::size_t i = 0; i < 3 * kLongestPendingSequence; ++i) {
        parser.feed("7");
        ASSERT_TRUE(parser.take(false).empty());
        ASSERT_LE(parser.heldBack(), kLongestPendingSequence);
    }
    parser.feed("~x");
    EXPECT_EQ(keysOf(parser.take(false)), parseKeyText("x").keys);
}

// A dropped sequence that stops without its end is no longer read past once
// no byte came within the Esc delay: the keys typed next are keys again.
TEST(TerminalInputBounds, ADroppedSequenceEndsWhenNothingMoreComes) {
    TerminalInputParser parser;
    parser.feed("\x1b_G" + std::string(2 * kLongestPendingSequence, 'q'));
    EXPECT_TRUE(parser.take(false).empty());
    EXPECT_TRUE(parser.waitingForMore());
    EXPECT_TRUE(parser.take(true).empty());
    EXPECT_FALSE(parser.waitingForMore());
    parser.feed("E");
    EXPECT_EQ(keysOf(parser.take(false)), parseKeyText("E").keys);
}

}  // namespace
}  // namespace molven

namespace molven {
namespace {

// A $ at the end of a read may be rxvt's Shift or an intermediate byte
// before the final one: which one is known only from the next byte (the
// emulated keyboard has Shift-Ins as Ins).
TEST(TerminalInputBounds, ADollarAtTheEndOfAReadWaitsForTheNextByte) {
    struct Case {
        std::string first, second, keys;
    };
    for (const Case& c : {Case{"\x1b[2$", "~", "{Ins}"}, Case{"\x1b[2$", "1", "{Ins}1"}}) {
        TerminalInputParser parser;
        parser.feed(c.first);
        std::vector<KeyEvent> keys = keysOf(parser.take(false));
        parser.feed(c.second);
        const std::vector<KeyEvent> more = keysOf(parser.take(false));
        keys.insert(keys.end(), more.begin(), more.end());
        EXPECT_EQ(keys, keyEventsOfBytes(c.first + c.second)) << c.second;
        EXPECT_EQ(keys, parseKeyText(c.keys).keys) << c.second;
    }
    TerminalInputParser parser;
    parser.feed("\x1b[2$");
    EXPECT_TRUE(parser.take(false).empty());
    EXPECT_EQ(keysOf(parser.take(true)), parseKeyText("{Ins}").keys) << "when nothing more comes";
}

}  // namespace
}  // namespace molven
