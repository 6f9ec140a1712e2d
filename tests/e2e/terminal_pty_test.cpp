// The program in a terminal: run on a pseudo-terminal that answers as a
// sixel terminal, a kitty terminal or a terminal that answers nothing, with
// keys typed as bytes; every screen it shows is compared with the headless
// shot of the same keys, and the terminal's modes are as before the run
// whichever way it ends.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "binary_run.h"
#include "support/scratch_folder.h"
#include "terminal_pty.h"
#include "terminal_screens.h"

namespace molven::e2e {
namespace {

namespace fs = std::filesystem;

struct TypedKey {
    std::string bytes;  // what the terminal sends
    std::string keys;   // the same key as --keys text
};

// Text screens, the chart, a year line switched off, the listing and back.
const std::vector<TypedKey> kFlowKeys = {
    {"H", "H"}, {" ", " "}, {"x", "x"}, {"1", "1"}, {"F", "F"}, {"\x1b[A", "{Up}"},
};

std::string keysText(const std::vector<TypedKey>& keys) {
    std::string text;
    for (const TypedKey& key : keys) text += key.keys;
    return text;
}

fs::path dataFile() { return MOLVEN_SOURCE_DIR "/examples/cashin.dat"; }

enum class Graphics { Sixel, Kitty, Blocks };

struct FlowCase {
    const char* name;
    TerminalAnswers answers;
    bool pixelsInTerminalSize;
    bool truecolor;
    Graphics expected;  // what auto chooses for this terminal
    const char* display = "vga";
    const char* mode = "9";  // of the chart in the data file
};

// The example chart in the case's screen mode.
fs::path chartFile(const testing::ScratchFolder& scratch, const FlowCase& c) {
    std::string text = readWholeFile(dataFile());
    text.replace(0, text.find(','), c.mode);
    return scratch.write("chart.dat", text);
}

// The largest whole scale at which 640 x 480 fits the pixel area; a sixel
// picture keeps off the last row.
int expectedScale(const PtySetup& setup, Graphics graphics) {
    const int width = setup.columns * setup.cellWidth;
    const int height = (graphics == Graphics::Sixel ? setup.rows - 1 : setup.rows) * setup.cellHeight;
    return std::max(1, std::min(width / 640, height / 480));
}

void PrintTo(const FlowCase& c, std::ostream* out) { *out << c.name; }

class TerminalFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(TerminalFlow, EveryScreenIsTheHeadlessShotOfTheSameKeys) {
    const FlowCase& c = GetParam();
    testing::ScratchFolder scratch;
    const fs::path headless = scratch.path("headless"), shown = scratch.path("terminal");
    const BinaryRun reference =
        runBinary(scratch.dir(), {"--headless", "--display", c.display, "--shots", headless.string(), "--keys",
                                  keysText(kFlowKeys) + "E", chartFile(scratch, c).string()});
    ASSERT_EQ(reference.exitStatus, 0) << reference.err;

    PtySetup setup;
    setup.answers = c.answers;
    setup.pixelsInTerminalSize = c.pixelsInTerminalSize;
    if (c.truecolor) setup.environment = {"COLORTERM=truecolor"};
    PtyRun run(scratch.dir(),
               {"--terminal", "--display", c.display, "--shots", shown.string(), chartFile(scratch, c).string()},
               setup);
    const int scale = expectedScale(setup, c.expected);
    for (std::size_t i = 0; i <= kFlowKeys.size(); ++i) {
        const int number = int(i) + 1;
        ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shown, number, "png")); }, 20000))
            << "shot " << number << " never came";
        const HeadlessShot shot = readShot(headless, number);
        ASSERT_FALSE(shot.text.empty()) << "no headless shot " << number;
        const auto differences = [&] {
            if (run.terminal().insideSynchronizedFrame()) return std::string("inside a frame");
            if (shot.isText()) return textDifferences(run.terminal(), shot, c.truecolor);
            if (c.expected == Graphics::Sixel) return sixelDifferences(run.terminal(), shot, scale);
            if (c.expected == Graphics::Kitty) return kittyDifferences(run.terminal(), shot, scale);
            return blockDifferences(run.terminal(), shot, c.truecolor);
        };
        // The frame follows the shot; a slow build may take a while to send it.
        std::string found;
        run.pumpUntil([&] { return (found = differences()).empty(); }, 10000);
        EXPECT_EQ(found, "") << c.name << ", shot " << number;
        ASSERT_TRUE(run.settle());
        EXPECT_EQ(differences(), "") << c.name << ", shot " << number << ": nothing else follows";
        EXPECT_TRUE(run.terminal().alternateScreen());
        if (i < kFlowKeys.size()) run.type(kFlowKeys[i].bytes);
    }
    run.type("E");
    EXPECT_EQ(run.waitForExit(), 0);
    EXPECT_TRUE(sameModes(run.modesNow(), run.modesAtStart())) << "the terminal's modes are put back";
    EXPECT_FALSE(run.terminal().alternateScreen());
    EXPECT_TRUE(run.terminal().cursorVisible());
    EXPECT_EQ(readWholeFile(shown / "events.log"), readWholeFile(headless / "events.log"));
    EXPECT_NE(run.output().find(reference.out.substr(0, reference.out.find('\n'))), std::string::npos)
        << "the last screen follows on the main screen";
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalFlow,
    ::testing::Values(FlowCase{"sixel", TerminalAnswers::Sixel, false, true, Graphics::Sixel},
                      FlowCase{"kitty", TerminalAnswers::Kitty, true, true, Graphics::Kitty},
                      FlowCase{"silent", TerminalAnswers::Nothing, true, false, Graphics::Blocks},
                      FlowCase{"silent-truecolor", TerminalAnswers::Nothing, true, true, Graphics::Blocks},
                      FlowCase{"sixel-cga", TerminalAnswers::Sixel, true, true, Graphics::Sixel, "cga", "0"},
                      FlowCase{"kitty-ega", TerminalAnswers::Kitty, true, false, Graphics::Kitty, "ega"},
                      FlowCase{"silent-cga", TerminalAnswers::Nothing, true, false, Graphics::Blocks, "cga", "0"}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

}  // namespace
}  // namespace molven::e2e
