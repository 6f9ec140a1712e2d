// The screen's PNG chooses a filter for each row: the pixels read back
// exactly whichever is chosen, and no picture comes out bigger than the same
// rows stored unfiltered with the same compressor settings.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/shared/png_file.h"
#include "host/shared/safe_file.h"
#include "png_decode.h"
#include "screen/graphics_mode.h"
#include "screen/lines.h"
#include "screen/text_output.h"
#include "support/fake_port.h"
#include "support/rgb_render.h"

namespace molven {
namespace {

// The bytes of every IDAT chunk, joined: the compressed rows.
std::vector<std::uint8_t> compressedRows(const std::vector<std::uint8_t>& png) {
    std::vector<std::uint8_t> data;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = std::size_t(png[at]) << 24 | std::size_t(png[at + 1]) << 16 |
                                   std::size_t(png[at + 2]) << 8 | std::size_t(png[at + 3]);
        if (std::string(png.begin() + long(at) + 4, png.begin() + long(at) + 8) == "IDAT")
            data.insert(data.end(), png.begin() + long(at) + 8, png.begin() + long(at + 8 + length));
        at += 12 + length;
    }
    return data;
}

// The rows of a screen of 4-bit colour numbers as stored with no filter: a
// zero byte, then two pixels a byte, high nibble first.
std::vector<std::uint8_t> unfilteredRows(const Display& display) {
    const int width = display.mode.width, height = display.mode.height;
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < height; ++y) {
        rows.push_back(0);
        for (int x = 0; x < width; x += 2) {
            const std::uint8_t left = display.pixels[std::size_t(y * width + x)];
            const std::uint8_t right = x + 1 < width ? display.pixels[std::size_t(y * width + x + 1)] : 0;
            rows.push_back(std::uint8_t(left << 4 | right));
        }
    }
    return rows;
}

// Their size through the compressor as the writer sets it up: fastest level,
// run-length matching, the usual window and memory sizes.
std::size_t compressedSize(const std::vector<std::uint8_t>& rows) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE), Z_OK);
    std::vector<std::uint8_t> out(deflateBound(&stream, uLong(rows.size())));
    stream.next_in = const_cast<Bytef*>(rows.data());
    stream.avail_in = uInt(rows.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    const std::size_t size = out.size() - stream.avail_out;
    deflateEnd(&stream);
    return size;
}

using Painter = void (*)(Display&);

// Upright strokes close together, as a chart of many points draws them:
// most rows are the row above with a few pixels moved.
void paintUprightStrokes(Display& display) {
    for (int x = 0; x < display.mode.width; x += 3) {
        const int top = (x * 37) % 200, bottom = 479 - (x * 53) % 150;
        drawLineBetween(display, x, top, x + (x % 5) - 2, bottom, 1 + x % 15);
    }
}

// Long lines at every slope, crossing: few rows are like the row above.
void paintCrossingLines(Display& display) {
    for (int i = 0; i < 40; ++i)
        drawLineBetween(display, (i * 97) % 640, (i * 61) % 480, (i * 151) % 640, (i * 43) % 480, 1 + i % 15);
}

// A screen of text in graphics mode, the help page's kind of picture.
void paintText(Display& display) {
    for (int row = 0; row < 25; ++row)
        printText(display, "While a graph is being displayed, you may use the following keys: G E F H S\r\n");
}

void paintNothing(Display&) {}

struct FilterCase {
    const char* name;
    Painter paint;
};

class PngRowFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(PngRowFilter, ReadsBackExactlyAndIsNoBiggerThanUnfilteredRows) {
    testing::FakePort port;
    Display display = makeDisplay(DisplayClass::Vga, port);
    setMode(display, 12);
    GetParam().paint(display);

    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(encodeScreenPng(display, png, error)) << error;
    EXPECT_LE(compressedRows(png).size(), compressedSize(unfilteredRows(display)));

    const auto path = testing::scratchPngPath(std::string("filter-") + GetParam().name);
    ASSERT_TRUE(replaceFile(path, png, error)) << error;
    const auto decoded = testing::readBackPng(path);
    ASSERT_TRUE(decoded.has_value());
    const RgbImage expected = renderScreen(display, true, true);
    ASSERT_EQ(decoded->width, expected.width);
    ASSERT_EQ(decoded->height, expected.height);
    EXPECT_TRUE(decoded->rgb == expected.rgb) << "the decoded pixels differ from the renderer's";
}

INSTANTIATE_TEST_SUITE_P(Screens, PngRowFilter,
                         ::testing::Values(FilterCase{"uprightStrokes", paintUprightStrokes},
                                           FilterCase{"crossingLines", paintCrossingLines},
                                           FilterCase{"text", paintText}, FilterCase{"empty", paintNothing}),
                         [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// Where most rows repeat the one above, the filter is what makes the file
// small: a chart of many upright strokes takes far less than unfiltered.
TEST(PngRowFilter, RowsLikeTheOneAboveShrinkToAFraction) {
    testing::FakePort port;
    Display display = makeDisplay(DisplayClass::Vga, port);
    setMode(display, 12);
    paintUprightStrokes(display);
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(encodeScreenPng(display, png, error)) << error;
    EXPECT_LT(compressedRows(png).size() * 3, compressedSize(unfilteredRows(display)));
}

// RGB pictures (the terminal's kitty pictures, the display-shaped export)
// choose their filters the same way.
TEST(PngRowFilter, RgbPicturesReadBackExactlyAndAreNoBiggerThanUnfiltered) {
    for (const Painter paint : {paintUprightStrokes, paintCrossingLines, paintText}) {
        testing::FakePort port;
        Display display = makeDisplay(DisplayClass::Vga, port);
        setMode(display, 12);
        paint(display);
        const RgbImage picture = renderScreen(display, true, true);
        std::vector<std::uint8_t> rows;
        const std::size_t stride = std::size_t(picture.width) * 3;
        for (int y = 0; y < picture.height; ++y) {
            rows.push_back(0);
            rows.insert(rows.end(), picture.rgb.begin() + long(std::size_t(y) * stride),
                        picture.rgb.begin() + long(std::size_t(y + 1) * stride));
        }
        std::vector<std::uint8_t> png;
        std::string error;
        ASSERT_TRUE(encodeRgbPng(picture, png, error)) << error;
        EXPECT_LE(compressedRows(png).size(), compressedSize(rows));
        const auto path = testing::scratchPngPath("filter-rgb");
        ASSERT_TRUE(replaceFile(path, png, error)) << error;
        const auto decoded = testing::readBackPng(path);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_TRUE(decoded->rgb == picture.rgb);
    }
}

}  // namespace
}  // namespace molven
