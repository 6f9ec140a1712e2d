// --export to .svg and .pdf: rendered by the standard tools at the screen's
// own size, each gives the PNG export's pixels, in every mode a chart is
// drawn in and on text screens; an export that stops before a chart writes
// that screen in the format asked for. (Every mode's pixels, whatever the
// program draws in it, are checked in the host tests.)
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "binary_run.h"
#include "flow_harness.h"
#include "support/png_pixels.h"

namespace molven::e2e {
namespace {
namespace fs = std::filesystem;

bool onPath(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

bool succeeded(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The standard renderers at the given size, without smoothing.
testing::PngPixels svgAsPixels(const fs::path& svg, int width, int height) {
    const fs::path png = svg.string() + ".png";
    const std::string command = "rsvg-convert -w " + std::to_string(width) + " -h " + std::to_string(height) + " " +
                                shellQuoted(svg.string()) + " -o " + shellQuoted(png.string()) + " 2>/dev/null";
    EXPECT_TRUE(succeeded(command)) << command;
    return testing::readPngPixels(png);
}

testing::PngPixels pdfAsPixels(const fs::path& pdf, int width, int height) {
    const fs::path stem = pdf.string() + ".page";
    const std::string command = "pdftoppm -png -singlefile -aa no -aaVector no -scale-to-x " + std::to_string(width) +
                                " -scale-to-y " + std::to_string(height) + " " + shellQuoted(pdf.string()) + " " +
                                shellQuoted(stem.string()) + " 2>/dev/null";
    EXPECT_TRUE(succeeded(command)) << command;
    return testing::readPngPixels(stem.string() + ".png");
}

std::string cashInOfMode(int mode) {
    return std::to_string(mode) +
           ", 12, 87, 88, \"Cash & <In>\"\r\n"
           "1, 2, -3, -999, 5, 6, 7, 8, 9, 10, 11, 12\r\n"
           "13, 14, 15, 16, 17, 18, -999, 20, -21, 22, 23, 24\r\n";
}

struct VectorCase {
    const char* name;
    const char* display;
    int mode;  // -1: a missing file, which stops at the prompt's text screen; 10: the error screen
};

class VectorExport : public ::testing::TestWithParam<VectorCase> {};

TEST_P(VectorExport, RenderedAtTheScreensOwnSizeEachGivesThePngsPixels) {
    if (!onPath("rsvg-convert") || !onPath("pdftoppm")) GTEST_SKIP() << "rsvg-convert or pdftoppm is not installed";
    const VectorCase& c = GetParam();
    Scratch scratch;
    const std::string data = c.mode < 0 ? "missing.dat" : "c.dat";
    if (c.mode >= 0) scratch.write(data, cashInOfMode(c.mode));
    const int status = c.mode < 0 || c.mode == 10 ? 3 : 0;
    for (const char* name : {"chart.png", "chart.svg", "chart.pdf"}) {
        const BinaryRun run = runBinary(scratch.dir(), {"--display", c.display, "--export", name, data});
        ASSERT_EQ(run.exitStatus, status) << name << ": " << run.err;
    }
    const testing::PngPixels png = testing::readPngPixels(scratch.dir() / "chart.png");
    ASSERT_FALSE(png.rgb.empty());
    EXPECT_TRUE(svgAsPixels(scratch.dir() / "chart.svg", png.width, png.height) == png) << "the SVG's pixels differ";
    EXPECT_TRUE(pdfAsPixels(scratch.dir() / "chart.pdf", png.width, png.height) == png) << "the PDF's pixels differ";
}

// The modes in which the chart can be drawn (the others have too few colours
// for its labels, and show the error screen), the text screen a missing file
// stops at, and that error screen.
INSTANTIATE_TEST_SUITE_P(EveryChartMode, VectorExport,
                         ::testing::Values(VectorCase{"mode1", "vga", 1}, VectorCase{"mode7", "vga", 7},
                                           VectorCase{"mode8", "vga", 8}, VectorCase{"mode9", "vga", 9},
                                           VectorCase{"mode12", "vga", 12}, VectorCase{"mode13", "vga", 13},
                                           VectorCase{"textScreen", "vga", -1},
                                           VectorCase{"errorScreen", "ega-mono", 10}),
                         [](const ::testing::TestParamInfo<VectorCase>& info) { return std::string(info.param.name); });

TEST(VectorExportShape, TheSvgShowsTheDisplaysShapeAndTitleAndIsSmall) {
    Scratch scratch;
    scratch.write("c.dat", cashInOfMode(9));
    ASSERT_EQ(runBinary(scratch.dir(), {"--export", "chart.SVG", "c.dat"}).exitStatus, 0) << "the case of .svg";
    const std::string svg = readWholeFile(scratch.dir() / "chart.SVG");
    ASSERT_EQ(svg.rfind("<?xml", 0), 0u) << "an SVG, not a PNG";
    // 640 x 350 pixels, shown 640 x 480 as the monitor shows them.
    EXPECT_NE(svg.find("width=\"640\" height=\"480\" viewBox=\"0 0 640 350\""), std::string::npos);
    EXPECT_NE(svg.find("shape-rendering=\"crispEdges\""), std::string::npos);
    EXPECT_NE(svg.find("<title>87 88 Cash &amp; &lt;In&gt;</title>"), std::string::npos);
    EXPECT_LT(svg.size(), 20000u);

    ASSERT_EQ(runBinary(scratch.dir(), {"--export", "chart.pdf", "c.dat"}).exitStatus, 0);
    const std::string pdf = readWholeFile(scratch.dir() / "chart.pdf");
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("/MediaBox[0 0 640 480]"), std::string::npos);
    if (onPath("pdfinfo")) {
        EXPECT_TRUE(succeeded("pdfinfo " + shellQuoted((scratch.dir() / "chart.pdf").string()) +
                              " 2>&1 | grep -q '^Title: *87 88 Cash & <In>$'"))
            << "the document's title";
    }
}

}  // namespace
}  // namespace molven::e2e
