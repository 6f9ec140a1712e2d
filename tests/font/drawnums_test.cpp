/*
 * Checks that drawNums runs a prefix of draw commands, then draws a label from where the prefix
 * left the pen. Expected results come from two sources: labelPixels lays hand-written pictures
 * side by side, and the random test lets drawCommands interpret the glyphs' own command text. A
 * GraphicsScreen holds the pen, pixels and colour that the tests read back. Where a test sets the
 * pen, it does so before drawing, since drawing starts there and moves it. Faults must come out as
 * exceptions.
 */
#include "font/drawnums.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "font/draw_commands.h"
#include "font/glyph_pictures.h"
#include "support/glyph_for.h"
#include "font/glyph_table.h"
#include "screen/fault.h"

namespace molven::testing {
namespace {

// The pixels of a label of table characters drawn from (left, baseline).
PixelSet labelPixels(std::string_view label, int left, int baseline, int width, int height) {
    PixelSet out;
    for (char c : label) {
        // Characters without a picture are skipped and take no room. pictureOf would answer them
        // with its first entry, the blank, whose advance of 6 would push the later glyphs right.
        if (c < ' ' || (c > ' ' && c != '.' && c != '+' && c != '-' && (c < '0' || c > '9'))) continue;
        for (auto p : picturePixels(pictureOf(c), left, baseline, width, height)) out.insert(p);
        left += pictureOf(c).advance;
    }
    return out;
}

TEST(DrawNums, NegativeLabelEndsOnePixelFurtherThanPositive) {
    struct Case {
        std::string_view label;
        int end;
    };
    // The prefix's bd3 takes the pen from row 100 to baseline 103. The minus advances 7, digits
    // and blank 6: 7 + 6 + 6 = 19 against 6 + 6 + 6 = 18.
    const Case cases[] = {{"-21", 19}, {" 21", 18}};
    for (const Case& c : cases) {
        GraphicsScreen screen(kMode12);
        screen.pen(0, 100);
        drawNums(screen.display, c.label, "bd3c7");
        EXPECT_EQ(screen.pen(), (PixelPoint{std::int16_t(c.end), 103})) << c.label;
        EXPECT_EQ(screen.paintedIn(7), labelPixels(c.label, 0, 103, 640, 480)) << c.label;
        EXPECT_EQ(screen.painted(), screen.paintedIn(7));
        EXPECT_EQ(screen.display.g.drawingColour, 7);
    }
    // The pixels the layout names: the minus bar on row 100 at 1 to 4, the
    // 2 in columns 7 to 10, the 1 in column 15.
    GraphicsScreen screen(kMode12);
    screen.pen(0, 100);
    drawNums(screen.display, "-21", "bd3c7");
    for (int x = 1; x <= 4; ++x) EXPECT_EQ(screen.at(x, 100), 7) << x;
    EXPECT_EQ(screen.at(0, 100), 0);
    EXPECT_EQ(screen.at(5, 100), 0);
    // The 1 has its cell at 7 + 6 = 13 and paints column 2 of it, so x is 15; its seven rows run
    // from 103 - 6 = 97 down to the baseline.
    for (int y = 97; y <= 103; ++y) EXPECT_EQ(screen.at(15, y), 7) << y;
    EXPECT_EQ(screen.at(7, 103), 7);
    EXPECT_EQ(screen.at(10, 103), 7);
    EXPECT_EQ(screen.at(11, 103), 0);
}

TEST(DrawNums, LabelLayouts) {
    struct Case {
        std::string_view label;
        std::string_view prefix;
        PixelPoint start, glyphsFrom, end;
        std::uint8_t colour;
    };
    // With bl20 the pen goes from 100 to 80 before the first glyph, and two advances of 6 end it
    // at 92. "+.-" ends at 30 + 6 + 6 + 7 = 49.
    const Case cases[] = {
        {" 5", "bl20c7", {100, 479}, {80, 479}, {92, 479}, 7}, {"", "bl20c7", {100, 479}, {80, 479}, {80, 479}, 7},
        {"1a2", "c4", {50, 60}, {50, 60}, {62, 60}, 4},  // the letter takes no room
        {"0123456789", "c15", {5, 20}, {5, 20}, {65, 20}, 15}, {"+.-", "c2", {30, 30}, {30, 30}, {49, 30}, 2},
        {"0", "b", {30, 30}, {30, 30}, {36, 30}, 15},  // a pending B does not reach the glyph
    };
    for (const Case& c : cases) {
        GraphicsScreen screen(kMode12);
        screen.pen(c.start.x, c.start.y);
        drawNums(screen.display, c.label, c.prefix);
        EXPECT_EQ(screen.pen(), c.end) << c.label;
        EXPECT_EQ(screen.paintedIn(c.colour), labelPixels(c.label, c.glyphsFrom.x, c.glyphsFrom.y, 640, 480))
            << c.label;
        EXPECT_EQ(screen.display.g.drawingColour, c.colour) << c.label;
    }
}

TEST(DrawNums, ALabelPastTheEdgeIsCutOffAndThePenKeepsCounting) {
    GraphicsScreen screen(kMode12);
    screen.pen(630, 478);
    drawNums(screen.display, "888", "bd3");
    // The third 8 starts at 642, past the last column 639, and baseline 481 puts two rows below
    // the last row 479, yet the pen still moves by 3 * 6.
    EXPECT_EQ(screen.pen(), (PixelPoint{648, 481}));
    EXPECT_EQ(screen.painted(), labelPixels("888", 630, 481, 640, 480));
    EXPECT_FALSE(screen.painted().empty());
}

// Glyphs that lie wholly on the screen are drawn from stamps made once per
// scale; each must leave what its own command text leaves, drawn by the
// interpreter: at every scale, angle or none, from starts on the screen,
// at its edges and off it, over pixels of every colour.
TEST(DrawNums, StampedGlyphsPaintWhatTheirCommandsPaint) {
    // The fixed seed gives the same trials on each run, so a failure can be repeated.
    std::mt19937 random(17);
    const std::string characters = " .+-0123456789a";
    for (ModeInfo mode : {kMode12, kMode2, kMode13}) {
        for (int trial = 0; trial < 400; ++trial) {
            GraphicsScreen stamped(mode), interpreted(mode);
            for (std::size_t i = 0; i < stamped.display.pixels.size(); i += 1 + random() % 50)
                stamped.display.pixels[i] = interpreted.display.pixels[i] = std::uint8_t(random() % 16);
            const std::int16_t scale = std::int16_t(trial % 5 == 0 ? random() % 256 : random() % 12);
            // An angle of -1 stands for none; every seventh trial draws one from 0 to 359 instead.
            const std::int16_t angle = std::int16_t(trial % 7 == 0 ? random() % 360 : -1);
            const int x = int(random() % (mode.width + 80)) - 40, y = int(random() % (mode.height + 80)) - 40;
            std::string label;
            for (int n = int(random() % 6); n > 0; --n) label += characters[random() % characters.size()];
            for (GraphicsScreen* screen : {&stamped, &interpreted}) {
                screen->display.g.drawScale = scale;
                screen->display.g.drawAngle = angle;
                // Both screens start from equal carries, and these are compared after drawing too:
                // a difference there could shift a later drawing even when the pixels agree.
                screen->display.g.carryX = screen->display.g.carryY = 128;
                screen->pen(x, y);
            }
            drawNums(stamped.display, label, "c3");
            drawCommands(interpreted.display, "c3");
            for (char c : label) drawCommands(interpreted.display, glyphFor(c));
            ASSERT_TRUE(stamped.display.pixels == interpreted.display.pixels)
                << "\"" << label << "\" at " << x << "," << y << " scale " << scale << " angle " << angle;
            ASSERT_EQ(stamped.pen(), interpreted.pen()) << label;
            ASSERT_EQ(stamped.display.g.carryX, interpreted.display.g.carryX) << label;
            ASSERT_EQ(stamped.display.g.carryY, interpreted.display.g.carryY) << label;
            ASSERT_EQ(stamped.display.g.drawingColour, interpreted.display.g.drawingColour) << label;
        }
    }
}

TEST(DrawNums, FaultsReachTheCaller) {
    GraphicsScreen text(kMode0);
    EXPECT_THROW(drawNums(text.display, "12", "bd3c7"), Fault);
    GraphicsScreen screen(kMode12);
    screen.pen(10, 10);
    try {
        drawNums(screen.display, "12", "bd3x");
        // Reached only when nothing was thrown; without it the check of the fault number in the
        // handler would be skipped silently.
        FAIL() << "no fault";
    } catch (const Fault& f) {
        EXPECT_EQ(f.number, fault::kIllegalFunctionCall);
    }
    EXPECT_EQ(screen.pen(), (PixelPoint{10, 13}));  // the prefix's move before the fault stays
    EXPECT_TRUE(screen.painted().empty());
}

}  // namespace
}  // namespace molven::testing
