// The screen as SVG and PDF in every mode: rendered by the standard tools
// (rsvg-convert; pdftoppm without smoothing) at the screen's own size, each
// gives exactly the renderer's pixels.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "host/shared/pdf_picture.h"
#include "host/shared/safe_file.h"
#include "host/shared/svg_picture.h"
#include "screen/graphics_mode.h"
#include "screen/render.h"
#include "support/rgb_render.h"
#include "screen_paint.h"
#include "support/fake_port.h"
#include "support/png_pixels.h"
#include "support/scratch_folder.h"

namespace molven {
namespace {

// Encodes a painted display as SVG and as PDF, has outside programs turn both into PNG files, and
// compares their pixels with those of renderScreen. run passes a command to the shell and is true
// only when it ended normally with status 0; the exit status means nothing after a signal, so that
// is tested first. The same helper finds out whether the tools exist and later starts them. All
// files of a case live in one scratch folder, where the tools leave their results for the final
// loop.
bool run(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// In single quotes a path with spaces still reaches the tool as one argument.
std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

struct VectorModeCase {
    const char* name;
    DisplayClass displayClass;
    int mode;
};

class VectorPicture : public ::testing::TestWithParam<VectorModeCase> {};

TEST_P(VectorPicture, RenderedAtItsOwnSizeItIsTheScreen) {
    // "command -v" is part of the shell and fails for an unknown program, so a machine lacking
    // either tool skips the case instead of failing it.
    if (!run("command -v rsvg-convert") || !run("command -v pdftoppm"))
        GTEST_SKIP() << "rsvg-convert or pdftoppm is not installed";
    const VectorModeCase& c = GetParam();
    testing::FakePort port;
    Display display = makeDisplay(c.displayClass, port);
    setMode(display, c.mode);
    testing::giveOddPalette(display);
    if (display.mode.isText()) testing::fillEveryAttribute(display);
    else testing::paintEveryColour(display);
    // Rendered before the conversions because its width and height are passed to both tools.
    const RgbImage expected = renderScreen(display, true, true);

    testing::ScratchFolder folder;
    std::string error;
    ASSERT_TRUE(replaceFile(folder.path("screen.svg"), encodeScreenSvg(display, "every colour"), error)) << error;
    ASSERT_TRUE(replaceFile(folder.path("screen.pdf"), encodeScreenPdf(display, "every colour"), error)) << error;
    // With the width and height given, one screen pixel becomes one output pixel, and the
    // comparison needs no scaling or tolerance.
    ASSERT_TRUE(run("rsvg-convert -w " + std::to_string(expected.width) + " -h " + std::to_string(expected.height) +
                    " " + quoted(folder.path("screen.svg")) + " -o " + quoted(folder.path("svg.png"))));
    // Smoothing would blend neighbouring colours at the edges into ones the screen does not hold,
    // so it is off for text and for shapes. With -singlefile no page number is added, so the
    // output name "pdf" becomes exactly the pdf.png read below.
    ASSERT_TRUE(run("pdftoppm -png -singlefile -aa no -aaVector no -scale-to-x " + std::to_string(expected.width) +
                    " -scale-to-y " + std::to_string(expected.height) + " " + quoted(folder.path("screen.pdf")) + " " +
                    quoted(folder.path("pdf"))));
    for (const char* rendered : {"svg.png", "pdf.png"}) {
        const testing::PngPixels pixels = testing::readPngPixels(folder.path(rendered));
        ASSERT_EQ(pixels.width, expected.width) << rendered;
        ASSERT_EQ(pixels.height, expected.height) << rendered;
        EXPECT_TRUE(pixels.rgb == expected.rgb) << rendered << " differs from the screen";
    }
}

// Mode 9 appears twice because Ega64 is a different display class from Vga. The name of each case
// becomes part of the test's name, so it must be unique.
INSTANTIATE_TEST_SUITE_P(
    EveryMode, VectorPicture,
    ::testing::Values(VectorModeCase{"text", DisplayClass::Vga, 0}, VectorModeCase{"mode1", DisplayClass::Vga, 1},
                      VectorModeCase{"mode2", DisplayClass::Vga, 2}, VectorModeCase{"mode3", DisplayClass::Hercules, 3},
                      VectorModeCase{"mode7", DisplayClass::Vga, 7}, VectorModeCase{"mode8", DisplayClass::Vga, 8},
                      VectorModeCase{"mode9", DisplayClass::Vga, 9},
                      VectorModeCase{"mode9Ega64", DisplayClass::Ega64, 9},
                      VectorModeCase{"mode10", DisplayClass::EgaMono, 10},
                      VectorModeCase{"mode11", DisplayClass::Vga, 11}, VectorModeCase{"mode12", DisplayClass::Vga, 12},
                      VectorModeCase{"mode13", DisplayClass::Vga, 13}),
    [](const ::testing::TestParamInfo<VectorModeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace molven
