// Every sequence a terminal sends for a key, pinned to the key the same key
// gives through --keys.
#include <gtest/gtest.h>

#include <string>

#include "host/frontends/terminal/terminal_input.h"
#include "host/shared/key_names.h"
#include "support/key_events_of_bytes.h"

namespace molven {
namespace {

// Turns raw bytes into key events and compares them with what parseKeyText makes of a --keys text,
// so no key codes are written out here. The table kSequences serves two tests: one takes each row
// alone, the other joins most rows into a stream and cuts it at pseudo-random places. The
// remaining tests drive TerminalInputParser by hand: feed adds bytes, take(false) hands out what
// is complete and holds back an unfinished sequence, and take(true) says that nothing more is
// coming. Replies give no key events, so the last test looks at the parser's inputs themselves.
struct SequenceCase {
    std::string bytes;
    std::string keys;  // --keys text of the same keys
};

// Makes a row's bytes readable in a failure message; sent raw, they would act on the terminal that
// shows it.
std::string printable(const std::string& bytes) {
    std::string out;
    // Unsigned, so that bytes from 0x80 up stay positive where char is signed: 0xFF is 255 and not
    // -1.
    for (const unsigned char c : bytes) {
        if (c == 0x1b) out += "ESC ";
        else if (c < 0x20 || c >= 0x7f) out += "\\x" + std::to_string(c) + " ";
        else out += char(c);
    }
    return out;
}

// Empty keys mean that the bytes must be taken in without giving a key. Esc and a digit are two
// literals because a hex escape takes in every hex digit after it, so 1b1 would be read as one
// number. The NUL row is built with a length, as a plain literal would end at the NUL and be
// empty. A new row also goes into the joined stream, unless the filter there leaves it out.
const SequenceCase kSequences[] = {
    // Editing keys.
    {"\r", "{Enter}"},
    {"\t", "{Tab}"},
    {"\x1b[Z", "{Scan-0F}"},
    {"\x7f", "{Backspace}"},
    {"\x08", "{Backspace}"},
    {"\x1b", "{Esc}"},
    {"\x1bOM", "{Enter}"},
    // Arrows, Home and End in their CSI and SS3 forms.
    {"\x1b[A", "{Up}"},
    {"\x1b[B", "{Down}"},
    {"\x1b[C", "{Right}"},
    {"\x1b[D", "{Left}"},
    {"\x1bOA", "{Up}"},
    {"\x1bOB", "{Down}"},
    {"\x1bOC", "{Right}"},
    {"\x1bOD", "{Left}"},
    {"\x1b[H", "{Home}"},
    {"\x1b[F", "{End}"},
    {"\x1bOH", "{Home}"},
    {"\x1bOF", "{End}"},
    {"\x1b[1~", "{Home}"},
    {"\x1b[4~", "{End}"},
    {"\x1b[7~", "{Home}"},
    {"\x1b[8~", "{End}"},
    {"\x1b[5~", "{PgUp}"},
    {"\x1b[6~", "{PgDn}"},
    {"\x1b[2~", "{Ins}"},
    {"\x1b[3~", "{Del}"},
    // xterm's modifiers: Shift leaves a moving key as it is, Ctrl and Alt give their own codes.
    {"\x1b[1;2A", "{Up}"},
    {"\x1b[1;5A", "{Scan-8D}"},
    {"\x1b[1;3A", "{Scan-98}"},
    {"\x1b[1;9A", "{Scan-98}"},
    {"\x1b[1;5B", "{Scan-91}"},
    {"\x1b[1;5D", "{Ctrl-Left}"},
    {"\x1b[1;5C", "{Ctrl-Right}"},
    {"\x1b[1;5H", "{Ctrl-Home}"},
    {"\x1b[1;5F", "{Ctrl-End}"},
    {"\x1b[5;5~", "{Ctrl-PgUp}"},
    {"\x1b[6;5~", "{Ctrl-PgDn}"},
    {"\x1b[2;5~", "{Scan-92}"},
    {"\x1b[3;5~", "{Scan-93}"},
    {"\x1b[3;3~", "{Scan-A3}"},
    {"\x1b[1;7D", "{Scan-9B}"},
    {"\x1b[3;2~", "{Del}"},
    // Function keys: SS3, VT220 numbers, xterm modifiers, the Linux console.
    {"\x1bOP", "{F1}"},
    {"\x1bOQ", "{F2}"},
    {"\x1bOR", "{F3}"},
    {"\x1bOS", "{F4}"},
    {"\x1b[11~", "{F1}"},
    {"\x1b[12~", "{F2}"},
    {"\x1b[13~", "{F3}"},
    {"\x1b[14~", "{F4}"},
    {"\x1b[15~", "{F5}"},
    {"\x1b[17~", "{F6}"},
    {"\x1b[18~", "{F7}"},
    {"\x1b[19~", "{F8}"},
    {"\x1b[20~", "{F9}"},
    {"\x1b[21~", "{F10}"},
    {"\x1b[23~", "{F11}"},
    {"\x1b[24~", "{F12}"},
    {"\x1b[1;2P", "{Shift-F1}"},
    {"\x1b[1;5Q", "{Ctrl-F2}"},
    {"\x1b[1;3R", "{Alt-F3}"},
    {"\x1bO2S", "{Shift-F4}"},
    {"\x1b[15;2~", "{Shift-F5}"},
    {"\x1b[17;5~", "{Ctrl-F6}"},
    {"\x1b[21;3~", "{Alt-F10}"},
    {"\x1b[23;2~", "{Shift-F11}"},
    {"\x1b[24;5~", "{Ctrl-F12}"},
    {"\x1b[24;3~", "{Alt-F12}"},
    {"\x1b[[A", "{F1}"},
    {"\x1b[[E", "{F5}"},
    // rxvt's forms.
    {"\x1b[a", "{Up}"},
    {"\x1bOd", "{Ctrl-Left}"},
    {"\x1bOc", "{Ctrl-Right}"},
    {"\x1b[5^", "{Ctrl-PgUp}"},
    {"\x1b[2$", "{Ins}"},
    {"\x1b[11^", "{Ctrl-F1}"},
    // Alt+key as Esc and the key.
    {"\x1bx", "{Alt-X}"},
    {"\x1bX", "{Alt-X}"},
    {"\x1b"
     "1",
     "{Alt-1}"},
    {"\x1b!", "{Alt-1}"},
    {"\x1b"
     "0",
     "{Alt-0}"},
    {"\x1b-", "{Alt--}"},
    {"\x1b=", "{Alt-=}"},
    {"\x1b[", "{Scan-1A}"},
    {"\x1bO", "{Alt-O}"},
    {"\x1b;", "{Scan-27}"},
    {"\x1b\r", "{Scan-1C}"},
    {"\x1b\x7f", "{Scan-0E}"},
    {"\x1b\t", "{Scan-A5}"},
    {"\x1b\x01", "{Alt-A}"},
    {"\x1b\x1b", "{Esc}{Esc}"},
    // Ctrl+letter and the other control codes; byte 3 is the keyboard's Ctrl-C.
    {"\x01", "{Ctrl-A}"},
    {"\x03", "{Ctrl-C}"},
    {"\x0a", "{Ctrl-J}"},
    {"\x1a", "{Ctrl-Z}"},
    {"\x1c", "{Ctrl-\\}"},
    {"\x1d", "{Ctrl-]}"},
    {"\x1e", "{Ctrl-^}"},
    {"\x1f", "{Ctrl-_}"},
    {std::string(1, '\0'), "{Scan-03}"},
    // Printable text, to code page 437 where it maps.
    {"a", "a"},
    {"Z", "Z"},
    {" ", " "},
    {"{", "{{"},
    {"~", "~"},
    {"\xc3\xa9", "\xc3\xa9"},
    {"\xc2\xbd", "\xc2\xbd"},
    {"\xe2\x96\x88", "\xe2\x96\x88"},
    {"\xe2\x82\xac", ""},
    {"\xc3", ""},
    {"\xff", ""},
    {"ab\x1b[Ac", "ab{Up}c"},
    {"\x1bOp", "0"},
    {"\x1bOy", "9"},
    // Replies to the program's queries and sequences it does not use are no keys.
    {"\x1b[?62;4;22c", ""},
    {"\x1b[6;16;8t", ""},
    {"\x1b_Gi=31;OK\x1b\\", ""},
    {"\x1b[200~", ""},
    {"\x1b[?1;2$y", ""},
};

// Flattens the inputs in their order; an input may give no key at all, as a reply does.
std::vector<KeyEvent> keysOf(const std::vector<TerminalInput>& inputs) {
    std::vector<KeyEvent> keys;
    for (const TerminalInput& input : inputs)
        for (const KeyEvent& key : keyEventsOf(input)) keys.push_back(key);
    return keys;
}

TEST(TerminalInput, EverySequenceGivesTheKeyOfTheSameKeysText) {
    for (const SequenceCase& c : kSequences) {
        const KeyTextParse expected = parseKeyText(c.keys);
        // Stops at a mistyped keys text, which would otherwise be compared as if it were the
        // expected result.
        ASSERT_TRUE(expected.ok()) << c.keys << ": " << expected.error;
        // Rows such as a lone Esc, or Esc and [, have a key only because the bytes end there.
        EXPECT_EQ(keyEventsOfBytes(c.bytes), expected.keys) << printable(c.bytes) << " should be " << c.keys;
    }
}

TEST(TerminalInput, ASequenceCutShortWaitsForTheRestAndALoneEscWaitsForTheDelay) {
    TerminalInputParser parser;
    // The a is complete and comes out at once; Esc [ 1 ; is held back.
    parser.feed("a\x1b[1;");
    EXPECT_EQ(keysOf(parser.take(false)), parseKeyText("a").keys);
    EXPECT_TRUE(parser.waitingForMore());
    // 5D completes the held part to Esc [ 1 ; 5 D, which is Ctrl-Left, while the new Esc starts
    // another wait.
    parser.feed("5D\x1b");
    EXPECT_EQ(keysOf(parser.take(false)), parseKeyText("{Ctrl-Left}").keys);
    EXPECT_TRUE(parser.waitingForMore()) << "a lone Esc may be the start of a sequence";
    // With true the caller says that the delay has passed, so the held Esc can only be the key.
    EXPECT_EQ(keysOf(parser.take(true)), parseKeyText("{Esc}").keys);
    EXPECT_FALSE(parser.waitingForMore());
    // A character cut between reads waits as well: E2 96 are the first two of the three UTF-8
    // bytes of the full block.
    parser.feed("\xe2\x96");
    EXPECT_TRUE(parser.take(false).empty());
    parser.feed("\x88");
    EXPECT_EQ(keysOf(parser.take(false)), parseKeyText("\xe2\x96\x88").keys);
}

// Reads split the bytes anywhere: the keys are those of the whole stream.
TEST(TerminalInput, KeysDoNotDependOnWhereReadsSplitTheBytes) {
    // Rows that end in Esc, and the bare Esc [ and Esc O, are left out: in the stream they would
    // run into the next row's bytes and form another sequence.
    std::string stream;
    for (const SequenceCase& c : kSequences)
        if (c.bytes != "\x1b" && c.bytes.back() != '\x1b' && c.bytes != "\x1b[" && c.bytes != "\x1bO")
            stream += c.bytes;
    const std::vector<KeyEvent> whole = keyEventsOfBytes(stream);
    // Guards against a stream that gives hardly any keys, with which the comparisons below would
    // prove little.
    ASSERT_GT(whole.size(), 100u);
    // The fixed seed makes each run cut the stream alike, so a failing round can be repeated. It
    // lives outside the loop, so the rounds go on from one another and do not repeat the same
    // cuts.
    std::uint32_t seed = 12345;
    for (int round = 0; round < 200; ++round) {
        TerminalInputParser parser;
        std::vector<KeyEvent> keys;
        for (std::size_t at = 0; at < stream.size();) {
            // Unsigned arithmetic wraps at 32 bits by definition, which this generator relies on.
            // The upper half is used below because the low bits of such a generator repeat after
            // short periods.
            seed = seed * 1103515245u + 12345u;
            // Pieces are 1 to 7 bytes long, and the last is cut to what is left. The first seed
            // becomes 3554416254, whose upper half, 54236, is a multiple of 7, so the first piece
            // is one byte.
            const std::size_t length = std::min<std::size_t>(1 + (seed >> 16) % 7, stream.size() - at);
            parser.feed(std::string_view(stream).substr(at, length));
            at += length;
            // Keys are taken after every piece, so a prefix given out too early would show up as a
            // wrong key.
            for (const KeyEvent& key : keysOf(parser.take(false))) keys.push_back(key);
        }
        // The end of the stream: whatever is still held must be given out now.
        for (const KeyEvent& key : keysOf(parser.take(true))) keys.push_back(key);
        ASSERT_EQ(keys, whole) << "round " << round;
    }
}

TEST(TerminalInput, RepliesCarryTheirNumbersAndText) {
    TerminalInputParser parser;
    // The q directly after the t that ends a size report checks that typed text between replies is
    // neither swallowed nor moved.
    parser.feed("\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[4;480;640tq\x1b[?64;1;4;22c");
    const std::vector<TerminalInput> inputs = parser.take(false);
    // The count must stop the test if wrong, as the lines below index the inputs.
    ASSERT_EQ(inputs.size(), 5u);
    const auto& kitty = std::get<TerminalReply>(inputs[0]);
    EXPECT_EQ(kitty.kind, TerminalReply::Kind::KittyGraphics);
    // The text is what stands between the opening Esc _ G and the terminator.
    EXPECT_EQ(kitty.text, "i=31;OK");
    const auto& cell = std::get<TerminalReply>(inputs[1]);
    EXPECT_EQ(cell.kind, TerminalReply::Kind::SizeReport);
    EXPECT_EQ(cell.numbers, (std::vector<int>{6, 20, 10}));
    EXPECT_EQ(std::get<TerminalReply>(inputs[2]).numbers, (std::vector<int>{4, 480, 640}));
    EXPECT_EQ(std::get<TerminalText>(inputs[3]).utf8, "q");
    const auto& attributes = std::get<TerminalReply>(inputs[4]);
    EXPECT_EQ(attributes.kind, TerminalReply::Kind::PrimaryAttributes);
    // The question mark and the final c are not among the numbers; the first number is kept like
    // the others.
    EXPECT_EQ(attributes.numbers, (std::vector<int>{64, 1, 4, 22}));
}

}  // namespace
}  // namespace molven
