// --scale and --aspect shape an exported PNG: whole scales repeat each
// pixel, the display's shape is the window's sharp scaler (exact along an
// axis whose scale is whole, and keeping each colour's total amount along
// the other).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "binary_run.h"
#include "flow_harness.h"
#include "support/png_pixels.h"

namespace molven::e2e {
namespace {

// The first header field is the mode, so one data set serves each mode under test. The header
// promises 12 points for the years 87 and 88, hence two rows of twelve; -999 stands for an unknown
// value.
std::string cashInOfMode(int mode) {
    return std::to_string(mode) +
           ", 12, 87, 88, \"Cash In\"\r\n"
           "1, 2, -3, -999, 5, 6, 7, 8, 9, 10, 11, 12\r\n"
           "13, 14, 15, 16, 17, 18, -999, 20, -21, 22, 23, 24\r\n";
}

// The shape options go between the output name and the data file. Calls in one scratch folder
// reuse the names c.dat and shaped.png, so the pixels are read into memory before the next call
// replaces the picture.
testing::PngPixels exported(const Scratch& scratch, int mode, std::vector<std::string> shape) {
    scratch.write("c.dat", cashInOfMode(mode));
    std::vector<std::string> words = {"--export", "shaped.png"};
    words.insert(words.end(), shape.begin(), shape.end());
    words.push_back("c.dat");
    const BinaryRun run = runBinary(scratch.dir(), words);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return testing::readPngPixels(scratch.dir() / "shaped.png");
}

// Pixels lie row after row, three bytes each. In a picture 640 wide, x 2 and y 1 start at byte
// (640 + 2) * 3 = 1926. Nothing checks the range: x and y must lie inside the picture, and the
// pointer lasts only as long as the picture's bytes.
const std::uint8_t* pixelAt(const testing::PngPixels& picture, int x, int y) {
    return &picture.rgb[(std::size_t(y) * std::size_t(picture.width) + std::size_t(x)) * 3];
}

TEST(ExportShape, AWholeScaleRepeatsEachPixel) {
    Scratch scratch;
    const testing::PngPixels native = exported(scratch, 9, {});
    ASSERT_EQ(native.width, 640);
    ASSERT_EQ(native.height, 350);
    // Scale 1 is in the list because naming it must give the same pixels as leaving the option
    // out.
    for (const int scale : {1, 2, 3, 8}) {
        const testing::PngPixels big = exported(scratch, 9, {"--scale", std::to_string(scale)});
        ASSERT_EQ(big.width, 640 * scale);
        ASSERT_EQ(big.height, 350 * scale);
        // Mismatches are counted and checked once per scale; an expectation per pixel could print
        // millions of failures at scale 8.
        int differing = 0;
        // The integer division finds the source pixel: at scale 3, columns 0 to 2 all come from
        // native column 0, and column 3 from native column 1.
        for (int y = 0; y < big.height; ++y)
            for (int x = 0; x < big.width; ++x)
                differing +=
                    !std::equal(pixelAt(big, x, y), pixelAt(big, x, y) + 3, pixelAt(native, x / scale, y / scale));
        EXPECT_EQ(differing, 0) << "scale " << scale;
    }
}

TEST(ExportShape, TheDisplaysShapeIsExactWhereTheScaleIsWhole) {
    Scratch scratch;
    // 640 x 480 already has the display's shape: nothing is blended.
    const testing::PngPixels doubled = exported(scratch, 12, {"--scale", "2"});
    // Twice 640 x 480 is 1280 x 960, a whole scale along both axes, so the aspect option must
    // change nothing here.
    const testing::PngPixels shaped = exported(scratch, 12, {"--aspect", "display", "--scale", "2"});
    ASSERT_EQ(shaped.width, 1280);
    ASSERT_EQ(shaped.height, 960);
    EXPECT_TRUE(shaped == doubled);
}

TEST(ExportShape, TheDisplaysShapeKeepsEachColoursAmount) {
    Scratch scratch;
    // Width and height are the display's shape before scaling. Mode 9 is 640 x 350 by itself and
    // becomes 640 x 480, so at scale 2 its 350 rows spread over 960, about 2.74 each, which forces
    // blending between rows.
    struct ModeCase {
        int mode, width, height;
    };
    for (const ModeCase c : {ModeCase{9, 640, 480}, ModeCase{13, 320, 240}}) {
        const testing::PngPixels native = exported(scratch, c.mode, {});
        // The options are written with an equals sign here and as separate words in the other
        // tests, so both spellings are exercised.
        const testing::PngPixels shaped = exported(scratch, c.mode, {"--aspect=display", "--scale=2"});
        ASSERT_EQ(shaped.width, c.width * 2) << c.mode;
        ASSERT_EQ(shaped.height, c.height * 2) << c.mode;
        // Across, the scale is whole: each pair of columns is one column.
        int unpaired = 0;
        // The step of 2 compares columns 0 and 1, then 2 and 3. The width was asserted to be twice
        // a whole number, so x + 1 stays inside the row.
        for (int y = 0; y < shaped.height; ++y)
            for (int x = 0; x < shaped.width; x += 2)
                unpaired += !std::equal(pixelAt(shaped, x, y), pixelAt(shaped, x, y) + 3, pixelAt(shaped, x + 1, y));
        EXPECT_EQ(unpaired, 0) << c.mode;
        // Down, rows are blended by area: every channel's mean stays.
        for (int channel = 0; channel < 3; ++channel) {
            // Starting at the channel's offset and stepping by 3 adds up one colour channel over
            // the whole picture.
            double nativeSum = 0, shapedSum = 0;
            for (std::size_t i = std::size_t(channel); i < native.rgb.size(); i += 3) nativeSum += native.rgb[i];
            for (std::size_t i = std::size_t(channel); i < shaped.rgb.size(); i += 3) shapedSum += shaped.rgb[i];
            // The two pictures have different pixel counts, so means are compared, not sums. The
            // half level of tolerance leaves room for rounding blended values to whole bytes.
            EXPECT_NEAR(shapedSum / double(shaped.rgb.size() / 3), nativeSum / double(native.rgb.size() / 3), 0.5)
                << "mode " << c.mode << " channel " << channel;
        }
    }
}

TEST(ExportToStandardOutput, TheDashIsAPngOnStandardOutputAndNothingElse) {
    Scratch scratch;
    scratch.write("c.dat", cashInOfMode(9));
    const BinaryRun file = runBinary(scratch.dir(), {"--export", "chart.png", "--scale", "2", "c.dat"});
    // Both runs take the same data and scale, so the bytes on standard output can be compared with
    // the file exactly.
    const BinaryRun dash = runBinary(scratch.dir(), {"--export", "-", "--scale", "2", "c.dat"});
    ASSERT_EQ(file.exitStatus, 0) << file.err;
    EXPECT_EQ(dash.exitStatus, 0) << dash.err;
    EXPECT_EQ(dash.err, "");
    EXPECT_EQ(dash.out, readWholeFile(scratch.dir() / "chart.png"));
    EXPECT_FALSE(std::filesystem::exists(scratch.dir() / "-")) << "no file named -";

    // Stopped before a chart: that screen's picture, and no text after it.
    const BinaryRun stopped = runBinary(scratch.dir(), {"--export", "-", "missing.dat"});
    EXPECT_EQ(stopped.exitStatus, 3);
    // Searching backwards from position 0 can match only at the very start, so this demands that
    // the output opens with the eight bytes of the PNG signature.
    EXPECT_EQ(stopped.out.rfind("\x89PNG\r\n\x1a\n", 0), 0u);
    EXPECT_EQ(stopped.out.find("was not found"), std::string::npos) << "the last screen's text after the picture";
    EXPECT_NE(stopped.err.find("the picture on standard output shows the screen there"), std::string::npos)
        << stopped.err;
}

TEST(ExportToStandardOutput, ATerminalIsRefused) {
    if (std::system("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "script is not installed";
    Scratch scratch;
    scratch.write("c.dat", cashInOfMode(9));
    // script gives the program a terminal for its standard output.
    const std::string command = "cd " + shellQuoted(scratch.dir().string()) + " && script -qec " +
                                shellQuoted(shellQuoted(MOLVEN_BINARY) + " --export - c.dat") + " /dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string shown;
    char buffer[512];
    // The output is read to its end before pclose, so the program cannot stall on a full pipe.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) shown.append(buffer, n);
    // pclose gives a wait status, not an exit code, so WIFEXITED has to hold before WEXITSTATUS
    // means anything.
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << shown;
    EXPECT_NE(shown.find("standard output is a terminal"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("PNG"), std::string::npos) << "no picture sent to the terminal";
}

}  // namespace
}  // namespace molven::e2e
