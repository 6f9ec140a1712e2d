// What picture-showing front-ends share: the 4:3 display size, whole scales,
// the letterbox, blink phases, and the screen as colour numbers.
#include <gtest/gtest.h>

#include "screen/display_geometry.h"
#include "screen/graphics_mode.h"
#include "screen/lines.h"
#include "screen/render.h"
#include "support/rgb_render.h"
#include "screen/text_output.h"
#include "support/fake_port.h"

namespace molven {
namespace {

TEST(DisplayGeometry, EveryModeIsShownAtFourByThreeWithItsWidthKept) {
    struct Case {
        PictureSize native, shown;
    };
    // The width stays and the height becomes three quarters of it: 720 x 400 and 720 x 348 both
    // give 720 x 540.
    const Case cases[] = {
        {{640, 350}, {640, 480}}, {{640, 200}, {640, 480}}, {{320, 200}, {320, 240}},
        {{720, 400}, {720, 540}}, {{640, 480}, {640, 480}}, {{720, 348}, {720, 540}},
    };
    for (const Case& c : cases) EXPECT_EQ(displaySize(c.native), c.shown) << c.native.width << "x" << c.native.height;
}

TEST(DisplayGeometry, WholeScaleIsTheLargestThatFitsBothWays) {
    // The scale is the smaller of the two whole quotients: 1920 / 640 gives 3 and 1080 / 480 gives
    // 2, so 2.
    EXPECT_EQ(wholeScaleToFit({640, 480}, {1920, 1080}), 2);  // height limits
    EXPECT_EQ(wholeScaleToFit({640, 480}, {1280, 2000}), 2);  // width limits
    EXPECT_EQ(wholeScaleToFit({640, 480}, {1279, 960}), 1);
    // One pixel short in a single direction is enough for 0, so callers must expect that no whole
    // scale fits.
    EXPECT_EQ(wholeScaleToFit({640, 480}, {639, 480}), 0);
    // An empty picture also gives 0, although its size cannot be divided by.
    EXPECT_EQ(wholeScaleToFit({0, 0}, {640, 480}), 0);
}

TEST(DisplayGeometry, LetterboxIsTheLargestCentredFourByThreeArea) {
    // Height limits here: 1080 * 4 / 3 is 1440 wide, and half of the remaining 480 columns goes to
    // the left.
    EXPECT_EQ(letterboxRect({1920, 1080}), (PictureRect{240, 0, 1440, 1080}));
    EXPECT_EQ(letterboxRect({800, 1000}), (PictureRect{0, 200, 800, 600}));
    EXPECT_EQ(letterboxRect({640, 480}), (PictureRect{0, 0, 640, 480}));
    // The odd spare column cannot be halved, so the area starts at 0 and the column is left over
    // on the right.
    EXPECT_EQ(letterboxRect({641, 480}), (PictureRect{0, 0, 640, 480}));
}

TEST(DisplayGeometry, BlinkPhasesAlternateOnTheirPeriods) {
    // A phase covers times from 0 up to but not including its period; even-numbered phases are on
    // and odd ones off.
    EXPECT_TRUE(blinkPhaseOn(0, kTextBlinkPhaseMs));
    EXPECT_TRUE(blinkPhaseOn(kTextBlinkPhaseMs - 1, kTextBlinkPhaseMs));
    EXPECT_FALSE(blinkPhaseOn(kTextBlinkPhaseMs, kTextBlinkPhaseMs));
    EXPECT_TRUE(blinkPhaseOn(2 * kCursorBlinkPhaseMs, kCursorBlinkPhaseMs));
    EXPECT_EQ(untilBlinkChange(0, kCursorBlinkPhaseMs), kCursorBlinkPhaseMs);
    // Five milliseconds into the second phase, the wait is what remains of that phase, not a full
    // period.
    EXPECT_EQ(untilBlinkChange(kCursorBlinkPhaseMs + 5, kCursorBlinkPhaseMs), kCursorBlinkPhaseMs - 5);
}

// The colour numbers, looked up in the palette, give exactly the RGB picture.
void expectIndexedMatchesRgb(const Display& display, bool blinkOn, bool cursor) {
    const RgbImage rgb = renderScreen(display, blinkOn, cursor);
    IndexedImage indexed;
    renderIndexedInto(display, indexed, blinkOn, cursor);
    ASSERT_EQ(indexed.width, rgb.width);
    ASSERT_EQ(indexed.height, rgb.height);
    // Compares addresses: the indexed picture refers to the display's own palette, so it must not
    // be used after the display is gone.
    ASSERT_EQ(indexed.palette, &display.palette);
    for (std::size_t i = 0; i < indexed.indices.size(); ++i) {
        // The RGB picture holds three bytes a pixel, so pixel i starts at byte i * 3.
        const Rgb shown = display.palette[indexed.indices[i]];
        ASSERT_EQ(shown, (Rgb{rgb.rgb[i * 3], rgb.rgb[i * 3 + 1], rgb.rgb[i * 3 + 2]})) << "pixel " << i;
    }
}

TEST(IndexedScreen, GivesThePalettesColoursOfTheRgbPictureInEveryMode) {
    testing::FakePort port;
    Display display = makeDisplay(DisplayClass::Vga, port);
    for (const int mode : {0, 1, 2, 7, 8, 9, 10, 11, 12, 13}) {
        if (!displayCanShow(DisplayClass::Vga, mode)) continue;
        setMode(display, mode);
        if (mode == 0) setColor(display, 14 + 16, 1);  // blinking yellow on blue
        printText(display, "Aa1\xC4\xDB");
        display.cursorVisible = true;
        // The diagonal from corner to corner puts drawn pixels beside the text; mode 0 is left out
        // and relies on its characters alone.
        if (mode != 0)
            drawLineBetween(display, 0, 0, display.mode.width - 1, display.mode.height - 1,
                            display.mode.highestAttribute);
        // Cursor and blink phase are set opposite to each other, so two pictures cover both values
        // of each.
        for (const bool blinkOn : {true, false}) expectIndexedMatchesRgb(display, blinkOn, !blinkOn);
    }
}

}  // namespace
}  // namespace molven
