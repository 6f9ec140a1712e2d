// The terminal's options and what the terminal's answers make of them.
#include <gtest/gtest.h>

#include <vector>

#include "host/frontends/terminal/terminal_capabilities.h"
#include "host/shared/run_options.h"

namespace molven {
namespace {

// Checks the two sides of the graphics choice. Command lines pass through parseCommandLine, and
// parseTerminalGraphics turns the kept option text into a kind. Hand-built replies pass through
// noteReply into a fresh TerminalCapabilities, which gathers the cell size in pixels and from
// which chooseGraphics picks.
CommandLine parse(std::vector<std::string_view> words) { return parseCommandLine(words); }

TEST(TerminalOptions, TerminalAndItsGraphics) {
    EXPECT_EQ(parse({"--terminal", "f.dat"}).options.frontend, "terminal");
    EXPECT_EQ(parse({"--terminal"}).options.valueOf("--terminal-graphics"), nullptr) << "auto, unless asked";
    const std::pair<const char*, TerminalGraphics> kinds[] = {{"auto", TerminalGraphics::Auto},
                                                              {"sixel", TerminalGraphics::Sixel},
                                                              {"kitty", TerminalGraphics::Kitty},
                                                              {"blocks", TerminalGraphics::Blocks}};
    for (const auto& [name, kind] : kinds) {
        const CommandLine line = parse({"--terminal", "--terminal-graphics", name});
        ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error;
        ASSERT_NE(line.options.valueOf("--terminal-graphics"), nullptr) << name;
        EXPECT_EQ(parseTerminalGraphics(*line.options.valueOf("--terminal-graphics")), kind) << name;
    }
    // The kind is checked even without --terminal, and the message is compared whole, so a change
    // to the accepted list changes this text too.
    const CommandLine bad = parse({"--terminal-graphics", "ascii"});
    EXPECT_EQ(bad.action, CommandLine::Action::UsageError);
    EXPECT_EQ(bad.error, "--terminal-graphics: unknown kind 'ascii'; accepted: auto, sixel, kitty, blocks");
    EXPECT_EQ(parse({"--export", "x.png", "--terminal"}).action, CommandLine::Action::UsageError)
        << "an export runs headless, never in the terminal";
    EXPECT_NE(helpText().find("--terminal-graphics"), std::string::npos);
}

TerminalReply reply(TerminalReply::Kind kind, std::vector<int> numbers, std::string text = {}) {
    return {kind, std::move(numbers), std::move(text)};
}

TEST(TerminalOptions, AnswersMakeTheCapabilitiesAndAutoTakesKittyThenSixelThenBlocks) {
    // 100 columns by 40 rows with no pixel size, so a cell size has to come from a size report.
    const TerminalSize size{100, 40, 0, 0};
    TerminalCapabilities silent;
    EXPECT_EQ(chooseGraphics(TerminalGraphics::Auto, silent), TerminalGraphics::Blocks);
    EXPECT_EQ(chooseGraphics(TerminalGraphics::Sixel, silent), TerminalGraphics::Sixel) << "as asked";

    TerminalCapabilities sixel;
    // Report 4 gives the text area in pixels, height first: 1000 / 100 columns is 10 wide, 800 /
    // 40 rows is 20 high.
    noteReply(sixel, reply(TerminalReply::Kind::SizeReport, {4, 800, 1000}), size);
    // The first number is the terminal's class; a 4 among the later ones means sixel.
    noteReply(sixel, reply(TerminalReply::Kind::PrimaryAttributes, {63, 1, 2, 4, 6}), size);
    EXPECT_TRUE(sixel.answered);
    EXPECT_EQ(chooseGraphics(TerminalGraphics::Auto, sixel), TerminalGraphics::Sixel);
    EXPECT_EQ(sixel.cellWidth, 10);
    EXPECT_EQ(sixel.cellHeight, 20);

    TerminalCapabilities kitty;
    // Kitty wins although the attributes below also list 4 for sixel.
    noteReply(kitty, reply(TerminalReply::Kind::KittyGraphics, {}, "i=31;OK"), size);
    // Report 6 gives the cell itself, height before width, so nothing is divided.
    noteReply(kitty, reply(TerminalReply::Kind::SizeReport, {6, 18, 9}), size);
    noteReply(kitty, reply(TerminalReply::Kind::PrimaryAttributes, {62, 4}), size);
    EXPECT_EQ(chooseGraphics(TerminalGraphics::Auto, kitty), TerminalGraphics::Kitty);
    EXPECT_EQ(kitty.cellWidth, 9);
    EXPECT_EQ(kitty.cellHeight, 18);

    TerminalCapabilities plain;
    // An error is a reply too, so the text after the semicolon decides, not the arrival of an
    // answer.
    noteReply(plain, reply(TerminalReply::Kind::KittyGraphics, {}, "i=31;ENOTSUPPORTED:no"), size);
    noteReply(plain, reply(TerminalReply::Kind::PrimaryAttributes, {4, 2}), size);  // class 4 is not attribute 4
    EXPECT_EQ(chooseGraphics(TerminalGraphics::Auto, plain), TerminalGraphics::Blocks);

    TerminalCapabilities fromSize;
    // With no reply at all, the size gives the cell: 800 / 80 is 10 wide, 500 / 25 is 20 high.
    noteTerminalSize(fromSize, {80, 25, 800, 500});
    EXPECT_EQ(fromSize.cellWidth, 10);
    EXPECT_EQ(fromSize.cellHeight, 20);
}

}  // namespace
}  // namespace molven
