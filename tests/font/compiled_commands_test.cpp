// Texts read ahead into steps must run exactly as the texts themselves:
// every pixel, the pen, the colour, scale, angle and rotation carry, and the
// fault at the same point.
#include "font/compiled_commands.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "font/draw_commands.h"
#include "font/drawnums.h"
#include "font/glyph_pictures.h"
#include "screen/fault.h"
#include "screen/graphics_fixture.h"

namespace molven::testing {
namespace {

std::string randomText(std::mt19937& random) {
    static constexpr std::string_view kLetters = "UDLREFGHMBNCSATPudlrefghmbncsatpQ";
    static constexpr std::string_view kOthers = "0123456789+-;, ,\t";
    std::string text;
    const int length = int(random() % 24);
    for (int i = 0; i < length; ++i) {
        const bool letter = random() % 2 == 0;
        text += letter ? kLetters[random() % kLetters.size()] : kOthers[random() % kOthers.size()];
    }
    return text;
}

struct Outcome {
    std::vector<std::uint8_t> pixels;
    GraphicsState state;
    int fault = 0;
};

template <class Run>
Outcome runFrom(ModeInfo mode, PixelPoint pen, std::int16_t scale, std::int16_t angle, Run&& run) {
    GraphicsScreen screen(mode);
    screen.display.g.lastPoint = pen;
    screen.display.g.drawScale = scale;
    screen.display.g.drawAngle = angle;
    Outcome out;
    try {
        run(screen.display);
    } catch (const Fault& f) {
        out.fault = f.number;
    }
    out.pixels = screen.display.pixels;
    out.state = screen.display.g;
    return out;
}

void expectSameRun(ModeInfo mode, std::uint32_t seed, int runs) {
    std::mt19937 random(seed);
    int faulted = 0;
    for (int n = 0; n < runs; ++n) {
        const std::string text = randomText(random);
        const PixelPoint pen{std::int16_t(int(random() % 900) - 130), std::int16_t(int(random() % 700) - 110)};
        const auto scale = std::int16_t(random() % 3 == 0 ? random() % 12 : 0);
        const auto angle = std::int16_t(random() % 3 == 0 ? random() % 360 : -1);
        const std::optional<CompiledCommands> compiled = compileCommands(text);
        ASSERT_TRUE(compiled) << text;
        const Outcome direct = runFrom(mode, pen, scale, angle, [&](Display& d) { drawCommands(d, text); });
        const Outcome replayed = runFrom(mode, pen, scale, angle, [&](Display& d) { runCompiled(d, *compiled); });
        ASSERT_EQ(replayed.fault, direct.fault) << text;
        ASSERT_TRUE(replayed.pixels == direct.pixels) << text;
        const GraphicsState &a = replayed.state, &b = direct.state;
        ASSERT_EQ(a.lastPoint, b.lastPoint) << text;
        ASSERT_EQ(a.drawingColour, b.drawingColour) << text;
        ASSERT_EQ(a.drawScale, b.drawScale) << text;
        ASSERT_EQ(a.drawAngle, b.drawAngle) << text;
        ASSERT_EQ(a.carryX, b.carryX) << text;
        ASSERT_EQ(a.carryY, b.carryY) << text;
        if (direct.fault != 0) ++faulted;
    }
    // Both ends occur: texts that finish and texts that fault part way.
    EXPECT_GT(faulted, runs / 20);
    EXPECT_LT(faulted, runs - runs / 20);
}

TEST(CompiledCommands, RunExactlyAsTheirTexts) {
    expectSameRun(kMode12, 11, 600);
    expectSameRun(kMode2, 12, 300);
    expectSameRun(kMode13, 13, 300);
}

TEST(CompiledCommands, TextsThatMayReferToAVariableAreNotReadAhead) {
    // x, X and = start references; 0xF8 and 0xDD read as x and = too.
    for (std::string_view text : {"x", "r2X", "u=", "r\xf8", "m\xdd,1"}) {
        EXPECT_FALSE(compileCommands(text)) << text;
    }
    for (std::string_view text : {"", "bl20c7", "ta-30s8r4", "p1,2", "m+3,-4;", "q"}) {
        EXPECT_TRUE(compileCommands(text)) << text;
    }
}

TEST(CompiledCommands, TextModeFaultsBeforeAnyStep) {
    GraphicsScreen screen(kMode0);
    const CompiledCommands compiled = compileCommands("c3").value();
    try {
        runCompiled(screen.display, compiled);
        FAIL() << "no fault";
    } catch (const Fault& f) {
        EXPECT_EQ(f.number, fault::kIllegalFunctionCall);
    }
    EXPECT_EQ(screen.display.g.drawingColour, kMode0.defaultForeground);
}

// A prefix that runs a glyph string by reference cannot be read ahead; the
// glyph strings are the label variables 0 (blank) to 13 ('9'), then the
// fallback, so handle 4 is the glyph of 0.
TEST(DrawNumsPrefixes, APrefixThatRunsAGlyphByReference) {
    GraphicsScreen screen(kMode12);
    screen.pen(50, 60);
    drawNums(screen.display, "1", std::string("c4x\x03\x04\x00", 6));
    PixelSet expected = picturePixels(pictureOf('0'), 50, 60, 640, 480);
    for (auto p : picturePixels(pictureOf('1'), 50 + pictureOf('0').advance, 60, 640, 480)) expected.insert(p);
    EXPECT_EQ(screen.paintedIn(4), expected);
    EXPECT_EQ(screen.pen(), (PixelPoint{std::int16_t(50 + pictureOf('0').advance + pictureOf('1').advance), 60}));
}

// More prefixes than are kept read ahead, each used again after the others:
// every label takes its own prefix's colour and move.
TEST(DrawNumsPrefixes, ManyPrefixesTakenInTurn) {
    GraphicsScreen screen(kMode12);
    for (int round = 0; round < 3; ++round) {
        for (int colour = 1; colour <= 12; ++colour) {
            screen.pen(100, 100);
            drawNums(screen.display, "", "c" + std::to_string(colour) + "br" + std::to_string(colour));
            EXPECT_EQ(screen.display.g.drawingColour, colour) << round;
            EXPECT_EQ(screen.pen(), (PixelPoint{std::int16_t(100 + colour), 100})) << round;
        }
    }
    EXPECT_TRUE(screen.painted().empty());
}

}  // namespace
}  // namespace molven::testing
