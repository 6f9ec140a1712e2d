// The screen's PNG: for every mode it is a palette image of the fewest bits
// that hold the mode's colours, and it decodes (with a library of its own)
// to exactly the renderer's RGB picture. Where pngcheck is installed, every
// kind of file passes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/shared/png_file.h"
#include "host/shared/safe_file.h"
#include "png_decode.h"
#include "screen_paint.h"
#include "screen/graphics_mode.h"
#include "support/fake_port.h"
#include "support/rgb_render.h"

namespace molven {
namespace {

using testing::fillEveryAttribute;
using testing::giveOddPalette;
using testing::paintEveryColour;

// Takes a painted display through encodeScreenPng to a file on disk, reads that file back and
// compares it with what renderScreen makes of the same display. The parameterised test does this
// for each ScreenCase, which also states the bit depth to expect. A separate test covers a pixel
// value too large for its mode. Both write through writeBytes, which reports the error text when
// the file cannot be replaced, and both offer the file to pngcheck before decoding it.
void writeBytes(const std::vector<std::uint8_t>& png, const std::filesystem::path& path) {
    std::string error;
    ASSERT_TRUE(replaceFile(path, png, error)) << error;
}

// pngcheck's verdict on the file, when it is installed.
void expectPngcheckClean(const std::filesystem::path& path) {
#ifdef MOLVEN_PNGCHECK
    // Only the exit status matters, so both output streams are dropped. The quotes keep a path
    // with spaces in one piece for the shell.
    const std::string command = std::string(MOLVEN_PNGCHECK) + " -q '" + path.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "pngcheck finds fault with the file of " << path;
#else
    (void)path;
#endif
}

struct ScreenCase {
    // Serves as the scratch file's name and as the test's name, so it must be unique and hold only
    // letters, digits or underscores.
    const char* name;
    DisplayClass displayClass;
    int mode;
    // Bits per pixel expected in the file. The palette length follows from it: 2 bits mean 4
    // entries, 8 bits mean 256.
    int bitDepth;
    bool cursorShown;
};

class ScreenPng : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenPng, DecodesToTheRenderersPictureWithTheFewestBits) {
    const ScreenCase& c = GetParam();
    testing::FakePort port;
    Display display = makeDisplay(c.displayClass, port);
    // Comes before the painting, which reads the mode's size, its highest colour and whether it is
    // text.
    setMode(display, c.mode);
    giveOddPalette(display);
    // Text modes are painted through character cells and graphics modes through pixels, so each
    // kind fills its own store.
    if (display.mode.isText()) fillEveryAttribute(display);
    else paintEveryColour(display);
    // The position is set in every case and only visibility varies, so a pair such as text and
    // textCursor differs in nothing but the cursor.
    display.cursorVisible = c.cursorShown;
    display.cursorRow = 3;
    display.cursorColumn = 5;

    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(encodeScreenPng(display, png, error)) << error;
    const auto path = testing::scratchPngPath(c.name);
    writeBytes(png, path);
    expectPngcheckClean(path);
    const auto decoded = testing::readBackPng(path);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->colourType, 3) << "a palette image";
    EXPECT_EQ(decoded->bitDepth, c.bitDepth);
    EXPECT_EQ(decoded->paletteEntries, 1 << c.bitDepth);

    const RgbImage expected = renderScreen(display, true, true);
    // The sizes must agree first, since equal pixel data means the same picture only at the same
    // width.
    ASSERT_EQ(decoded->width, expected.width);
    ASSERT_EQ(decoded->height, expected.height);
    EXPECT_TRUE(decoded->rgb == expected.rgb) << "the decoded pixels differ from the renderer's";
}

// The depth depends on the display as well as the mode: mode 9 takes 4 bits on Vga but 2 on Ega64.
// The cursor cases keep the depth of their plain counterparts.
INSTANTIATE_TEST_SUITE_P(EveryMode, ScreenPng,
                         ::testing::Values(ScreenCase{"text", DisplayClass::Vga, 0, 4, false},
                                           ScreenCase{"textCursor", DisplayClass::Vga, 0, 4, true},
                                           ScreenCase{"mode1", DisplayClass::Vga, 1, 2, false},
                                           ScreenCase{"mode2", DisplayClass::Vga, 2, 1, false},
                                           ScreenCase{"mode3", DisplayClass::Hercules, 3, 1, false},
                                           ScreenCase{"mode7", DisplayClass::Vga, 7, 4, false},
                                           ScreenCase{"mode8", DisplayClass::Vga, 8, 4, false},
                                           ScreenCase{"mode9", DisplayClass::Vga, 9, 4, false},
                                           ScreenCase{"mode9Ega64", DisplayClass::Ega64, 9, 2, false},
                                           ScreenCase{"mode10", DisplayClass::EgaMono, 10, 2, false},
                                           ScreenCase{"mode11", DisplayClass::Vga, 11, 1, false},
                                           ScreenCase{"mode12", DisplayClass::Vga, 12, 4, false},
                                           ScreenCase{"mode12Cursor", DisplayClass::Vga, 12, 4, true},
                                           ScreenCase{"mode13", DisplayClass::Vga, 13, 8, false},
                                           ScreenCase{"mode13Cursor", DisplayClass::Vga, 13, 8, true}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

// A pixel holding a number above the mode's highest still shows its own
// palette colour: the file falls back to whole bytes.
TEST(ScreenPngFallback, AColourAboveTheModesHighestTakesWholeBytes) {
    testing::FakePort port;
    Display display = makeDisplay(DisplayClass::Vga, port);
    setMode(display, 12);
    giveOddPalette(display);
    // Mode 12 is expected to need 4 bits, which reach only 15, so 200 cannot be stored at that
    // depth. The odd palette gives entry 200 the colour 123, 55, 41 (1403, 55 and 2601 cut to a
    // byte), and the decoded picture must show it.
    display.pixels[641] = 200;
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(encodeScreenPng(display, png, error)) << error;
    const auto path = testing::scratchPngPath("fallback");
    writeBytes(png, path);
    expectPngcheckClean(path);
    const auto decoded = testing::readBackPng(path);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->bitDepth, 8);
    EXPECT_TRUE(decoded->rgb == renderScreen(display, true, true).rgb);
}

}  // namespace
}  // namespace molven
