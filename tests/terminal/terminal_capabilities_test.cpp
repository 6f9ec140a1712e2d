// What the program asks a terminal and makes of the answers: the queries
// kept from multiplexers, the graphics limit, the cursor style, the colour
// depth from the environment and terminfo.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/frontends/terminal/terminal_capabilities.h"
#include "host/frontends/terminal/terminfo_colours.h"
#include "support/key_events_of_bytes.h"
#include "support/replies_of_bytes.h"
#include "support/scratch_folder.h"

namespace molven {
namespace {

// Runs raw terminal bytes through the input parser and folds the replies, in order, into one
// TerminalCapabilities that starts from its defaults, so each check sees the sum of all the
// answers in a string. Other tests start from a TerminalEnvironment, filled by hand or read from
// the process's variables, and check the query text and the colour depth chosen from it. The
// terminfo tests build compiled entries in memory and then look them up in scratch folders, where
// the order of the folders decides which entry wins.
TerminalCapabilities capabilitiesFrom(std::string_view bytes) {
    const RepliesOfBytes parsed = repliesOfBytes(bytes);
    EXPECT_EQ(parsed.others, 0) << "a reply was taken for a key";
    TerminalCapabilities capabilities;
    for (const TerminalReply& reply : parsed.replies) noteReply(capabilities, reply, {100, 40, 0, 0});
    return capabilities;
}

TEST(TerminalCapabilities, TheKittyQueryIsLeftOutInsideTmuxAndScreen) {
    TerminalEnvironment plain;
    plain.term = "xterm-256color";
    TerminalEnvironment multiplexer = plain;
    multiplexer.multiplexer = true;
    const std::string asked = capabilityQuery(plain), insideTmux = capabilityQuery(multiplexer);
    EXPECT_NE(asked.find("\x1b_G"), std::string::npos);
    // This looks for the bare APC opening rather than the kitty query's own, so another APC string
    // added to the query would fail here too.
    EXPECT_EQ(insideTmux.find("\x1b_"), std::string::npos) << "no APC string at all";
    for (const std::string& query : {asked, insideTmux}) {
        EXPECT_NE(query.find("\x1b[?2;1;0S"), std::string::npos) << "the sixel graphics limit";
        // The first q belongs to the request; the space and the second q name the setting asked
        // for.
        EXPECT_NE(query.find("\x1bP$q q\x1b\\"), std::string::npos) << "the cursor style";
        // Terminals answer in order and nearly all of them answer this one, so its reply tells
        // that no earlier answer is still to come.
        EXPECT_TRUE(query.ends_with("\x1b[c")) << "the primary attributes last";
    }
}

TEST(TerminalCapabilities, MultiplexersAreKnownByTmuxStyAndTerm) {
    // A null tmux or sty means that the variable is unset. TMUX rules out gnuScreen even where
    // TERM is screen, and a tmux TERM does so even where STY is set.
    const struct {
        const char *term, *tmux, *sty;
        bool multiplexer, gnuScreen;
    } cases[] = {
        {"xterm-256color", nullptr, nullptr, false, false},
        {"screen", nullptr, nullptr, true, true},
        {"screen-256color", nullptr, nullptr, true, true},
        {"tmux-256color", nullptr, nullptr, true, false},
        {"xterm", "/tmp/tmux-0/default,1,0", nullptr, true, false},
        {"screen", "/tmp/tmux-0/default,1,0", nullptr, true, false},  // tmux's TERM of old
        {"xterm", nullptr, "1234.pts-0.host", true, true},
        {"tmux-256color", nullptr, "1234.pts-0.host", true, false},  // tmux inside screen
    };
    for (const auto& c : cases) {
        ::setenv("TERM", c.term, 1);
        // Both branches are needed: a value left by the case before, or by a tmux the tests
        // themselves run in, would change the result.
        if (c.tmux) ::setenv("TMUX", c.tmux, 1);
        else ::unsetenv("TMUX");
        if (c.sty) ::setenv("STY", c.sty, 1);
        else ::unsetenv("STY");
        const TerminalEnvironment environment = readTerminalEnvironment();
        EXPECT_EQ(environment.multiplexer, c.multiplexer) << c.term;
        EXPECT_EQ(environment.gnuScreen, c.gnuScreen) << c.term;
    }
    ::unsetenv("TMUX");
    ::unsetenv("STY");
}

TEST(TerminalCapabilities, RepliesGiveTheGraphicsLimitAndTheCursorStyle) {
    // In the status string, the 1 before $r marks a valid answer and the 2 after it is the style.
    // The 4 among the primary attributes announces sixel.
    const TerminalCapabilities xterm =
        capabilitiesFrom("\x1b[?2;0;1000;1000S\x1bP1$r2 q\x1b\\\x1b[6;13;6t\x1b[?63;1;2;4;6;9;15;16;22;28;29c");
    EXPECT_EQ(xterm.graphicsLimit, (PictureSize{1000, 1000}));
    EXPECT_EQ(xterm.cursorStyle, 2);
    EXPECT_EQ(cursorStyleRestore(xterm), "\x1b[2 q");
    EXPECT_TRUE(xterm.sixel && xterm.answered);
    // The size report gives the height before the width: 6;13;6 is a cell 13 high and 6 wide.
    EXPECT_EQ(xterm.cellWidth, 6);

    // kitty 0.26's answers, as it gives them.
    const TerminalCapabilities kitty =
        capabilitiesFrom("\x1b_Gi=31;OK\x1b\\\x1bP1$r1 q\x1b\\\x1b[6;20;9t\x1b[4;800;999t\x1b[?62;c");
    EXPECT_TRUE(kitty.kitty && kitty.answered);
    EXPECT_EQ(kitty.cursorStyle, 1);
    EXPECT_EQ(kitty.cellWidth, 9);

    // A refused query, an invalid status string, a graphics failure status.
    const TerminalCapabilities refused = capabilitiesFrom("\x1b[?2;3;0S\x1bP0$r\x1b\\\x1b[?62c");
    // Status 3 in the reply is a failure, so the limit stays at its default.
    EXPECT_EQ(refused.graphicsLimit, (PictureSize{}));
    EXPECT_EQ(refused.cursorStyle, -1);
    EXPECT_EQ(cursorStyleRestore(refused), "") << "a style never asked is never changed";
    // The answer is valid but describes 0m, the text rendition, so its 0 must not be taken for a
    // cursor style.
    EXPECT_EQ(capabilitiesFrom("\x1bP1$r0m\x1b\\").cursorStyle, -1) << "the status of another setting";
    EXPECT_EQ(capabilitiesFrom("\x1bP1$r5 q\x1b\\").cursorStyle, 5);
}

// Esc P opens a status string and is also what Alt+Shift+P sends, so the bytes after it decide.
// With 1$r4 the parser holds everything back until the terminator; an x cannot continue a status
// string, so both become keys.
TEST(TerminalCapabilities, AStatusStringCutShortWaitsAndAltShiftPIsStillAKey) {
    TerminalInputParser parser;
    parser.feed("\x1bP1$r4");
    EXPECT_TRUE(parser.take(false).empty());
    parser.feed(" q\x1b\\");
    const auto inputs = parser.take(false);
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(std::get<TerminalReply>(inputs[0]).text, "4 q");
    EXPECT_EQ(keyEventsOfBytes("\x1bPx").size(), 2u) << "Alt+Shift+P, then x";
    EXPECT_EQ(keyEventsOfBytes("\x1bP").size(), 1u);
}

TEST(TerminalCapabilities, TheColourDepthFollowsColortermTerminfoAndTerm) {
    // COLORTERM wins if it is truecolor or 24bit; other values, such as yes, count for nothing.
    // Then 256 or more terminfo colours give the cube, and fewer, even 88, the standard 16. The
    // name in TERM is consulted when terminfo has no number (-1).
    const struct {
        const char *colorterm, *term;
        int terminfo;
        ColourDepth depth;
    } cases[] = {
        {"truecolor", "screen", 8, ColourDepth::True},      {"24bit", "xterm", 8, ColourDepth::True},
        {"", "xterm-256color", 256, ColourDepth::Cube256},  {"", "screen", 8, ColourDepth::Standard16},
        {"", "xterm-88color", 88, ColourDepth::Standard16}, {"", "xterm-direct", 16777216, ColourDepth::Cube256},
        {"", "my-256color", -1, ColourDepth::Cube256},  // no entry: the name says it
        {"", "vt100", -1, ColourDepth::Standard16},         {"yes", "linux", 8, ColourDepth::Standard16},
    };
    for (const auto& c : cases) {
        TerminalEnvironment environment;
        environment.colorterm = c.colorterm;
        environment.term = c.term;
        environment.terminfoColours = c.terminfo;
        EXPECT_EQ(colourDepthFor(environment), c.depth) << c.term << " " << c.colorterm;
    }
    TerminalCapabilities noColour;
    noColour.depth = ColourDepth::True;
    EXPECT_EQ(textColourDepth(noColour), ColourDepth::True);
    // NO_COLOR overrides a depth already found, so the text depth drops from True to Plain.
    noColour.noColour = true;
    EXPECT_EQ(textColourDepth(noColour), ColourDepth::Plain);
}

// A compiled entry: header, names, booleans, numbers (16- or 32-bit).
std::string compiledEntry(bool wide, int colours) {
    std::string bytes;
    // Terminfo numbers are little-endian; masking each byte turns -1 into FF FF, the mark of an
    // absent number.
    const auto put16 = [&](int value) {
        bytes += char(value & 0xFF);
        bytes += char((value >> 8) & 0xFF);
    };
    const std::string names = "test|a test terminal";
    // These octal magic numbers tell a reader the width of the numbers: 01036 for 32 bits, 0432
    // for 16.
    put16(wide ? 01036 : 0432);
    // The size counts the closing NUL: 20 characters give 21.
    put16(int(names.size()) + 1);
    put16(3);   // booleans
    put16(15);  // numbers
    // No string offsets and an empty string table.
    put16(0);
    put16(0);
    bytes += names;
    bytes += '\0';
    bytes += std::string(3, '\1');
    // Numbers must start at an even offset. Here 12 header bytes, 21 of names and 3 booleans make
    // 36, so no padding is added; a name one character longer would need it.
    if (bytes.size() % 2) bytes += '\0';
    for (int i = 0; i < 15; ++i) {
        // Number 13 is the colour count and number 0 the columns; the others are absent.
        const int value = i == 13 ? colours : i == 0 ? 80 : -1;
        put16(value & 0xFFFF);
        // The high half follows the low one: 16777216 is 0x01000000, so its low half is 0 and the
        // colours are all in the high half.
        if (wide) put16((value >> 16) & 0xFFFF);
    }
    return bytes;
}

TEST(TerminalCapabilities, TerminfoEntriesGiveTheirColours) {
    EXPECT_EQ(coloursOfEntry(compiledEntry(false, 8)), 8);
    EXPECT_EQ(coloursOfEntry(compiledEntry(false, 256)), 256);
    EXPECT_EQ(coloursOfEntry(compiledEntry(true, 16777216)), 16777216);
    EXPECT_EQ(coloursOfEntry(compiledEntry(false, -1)), -1) << "absent";
    // The numbers start at byte 36 and the colour count lies at byte 62, so 40 bytes end before
    // it.
    EXPECT_EQ(coloursOfEntry(compiledEntry(false, 8).substr(0, 40)), -1) << "cut short";
    EXPECT_EQ(coloursOfEntry("not an entry at all"), -1);

    testing::ScratchFolder scratch;
    std::filesystem::create_directories(scratch.path("first/t"));
    std::filesystem::create_directories(scratch.path("second/74"));
    // The temporary stream closes at the end of the statement, so the entry is complete on disk
    // before it is looked up.
    std::ofstream(scratch.path("second/74/test16"), std::ios::binary) << compiledEntry(false, 16);
    std::ofstream(scratch.path("first/t/test8"), std::ios::binary) << compiledEntry(false, 8);
    std::ofstream(scratch.path("second/74/test8"), std::ios::binary) << compiledEntry(false, 256);
    const std::vector<std::string> folders = {scratch.path("first").string(), scratch.path("second").string()};
    // The first folder has no test16, so the search must go on to the second, where 74 is the hex
    // code of t.
    EXPECT_EQ(terminfoColours("test16", folders), 16) << "a folder named by the hex of the first letter";
    EXPECT_EQ(terminfoColours("test8", folders), 8) << "the first folder that has it";
    EXPECT_EQ(terminfoColours("missing", folders), -1);
    EXPECT_EQ(terminfoColours("../t/test8", folders), -1);
}

TEST(TerminalCapabilities, DebiansOwnEntriesAreRead) {
    // This test reads the machine's own entries, which a small installation may lack.
    if (terminfoColours("xterm-256color") < 0) GTEST_SKIP() << "no terminfo entries installed";
    EXPECT_EQ(terminfoColours("xterm-256color"), 256);
    EXPECT_EQ(terminfoColours("screen"), 8);
    EXPECT_EQ(terminfoColours("screen-256color"), 256);
}

}  // namespace
}  // namespace molven
