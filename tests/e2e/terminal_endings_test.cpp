// Every way a terminal run ends gives the terminal back as it was: the
// saved modes, the main screen, the cursor shown; then the last screen on
// standard output. While the program waits, nothing is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "binary_run.h"
#include "support/scratch_folder.h"
#include "terminal_pty.h"
#include "terminal_screens.h"

namespace molven::e2e {
namespace {

namespace fs = std::filesystem;

// The macro must expand to a string literal, since it is joined to the path by literal
// concatenation.
const std::string kData = MOLVEN_SOURCE_DIR "/examples/cashin.dat";

struct EndingCase {
    const char* name;
    std::string typed;  // bytes typed at the chart, or empty
    int signal;         // sent instead, or 0
    // Zero for a key, 128 plus the signal's number otherwise: SIGTERM is 15, so 143.
    int status;
    // The last line of events.log: a bare "end" for a key, with the signal's name after it for a
    // signal.
    const char* lastEvent;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EndingCase; without it a failing case would be printed as raw bytes.
void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class TerminalEnding : public ::testing::TestWithParam<EndingCase> {};

// Runs the program on a pseudo-terminal up to its chart, ends it in the case's way, and then
// compares the terminal's modes, screen, cursor and output with what they were before or should
// now hold.
TEST_P(TerminalEnding, GivesTheTerminalBackAsItWas) {
    const EndingCase& c = GetParam();
    testing::ScratchFolder scratch;
    const fs::path shots = scratch.path("shots");
    PtySetup setup;
    setup.answers = TerminalAnswers::Sixel;
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), kData}, setup);
    // The first shot's file is the sign that the chart has been reached; the key or signal must
    // not go out before that, or another stage of the run would be tested.
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
    ASSERT_TRUE(run.settle());
    // The emulator starts on the main screen with the cursor shown, so the checks after the exit
    // would also pass for a program that never changed either. These two prove that there is
    // something to give back.
    ASSERT_TRUE(run.terminal().alternateScreen());
    EXPECT_FALSE(run.terminal().cursorVisible());
    if (c.signal) run.sendSignal(c.signal);
    else run.type(c.typed);
    // The exit comes first: the modes, the log and the output are final once the program is gone.
    EXPECT_EQ(run.waitForExit(), c.status) << c.name;
    EXPECT_TRUE(sameModes(run.modesNow(), run.modesAtStart())) << c.name;
    EXPECT_FALSE(run.terminal().alternateScreen()) << c.name;
    EXPECT_TRUE(run.terminal().cursorVisible()) << c.name;
    const std::vector<std::string> events = fileLines(shots / "events.log");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), c.lastEvent) << c.name;
    // The log's last line is the end, and the lines before it are taken as one shot each, numbered
    // from 1. A log of two lines, the chart and the end, leads to shot 1.
    const std::string lastScreen = readWholeFile(shotPath(shots, int(events.size()) - 1, "txt"));
    // Cut at the last switch back to the main screen, so that text drawn earlier on the alternate
    // screen cannot pass for the closing copy. If the switch was never written, rfind gives npos
    // and substr throws, which fails the test.
    const std::string afterScreen = run.output().substr(run.output().rfind("\x1b[?1049l"));
    // Compares just the start of the screen's text, up to the first space at index 8 or later;
    // spaces among the first eight characters do not end it. With no such space the whole text is
    // looked for.
    EXPECT_NE(afterScreen.find(lastScreen.substr(0, lastScreen.find_first_of(' ', 8))), std::string::npos)
        << c.name << ": the last screen follows on the main screen";
}

INSTANTIATE_TEST_SUITE_P(Endings, TerminalEnding,
                         ::testing::Values(EndingCase{"E", "E", 0, 0, "end"}, EndingCase{"Esc", "\x1b", 0, 0, "end"},
                                           EndingCase{"SIGINT", "", SIGINT, 130, "end SIGINT"},
                                           EndingCase{"SIGTERM", "", SIGTERM, 143, "end SIGTERM"},
                                           EndingCase{"SIGHUP", "", SIGHUP, 129, "end SIGHUP"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three steps on one run, told apart by the emulator's running count of pictures: idle, a key
// without effect, and a key that changes part of the chart.
TEST(TerminalRun, WaitingWritesNothingAndAKeyThatChangesNothingSendsNoPicture) {
    testing::ScratchFolder scratch;
    const fs::path shots = scratch.path("shots");
    PtySetup setup;
    setup.answers = TerminalAnswers::Sixel;
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), kData}, setup);
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(run.terminal().picturesReceived(), 1);
    EXPECT_EQ(run.pump(600), 0u) << "a program waiting for a key writes nothing";
    run.type(" ");  // no key of the chart's: a tone, the chart stays
    // Even a key that changes nothing yields a shot, so the file shows that the key was handled.
    // Without this wait the unchanged picture count could just mean that the key had not been read
    // yet.
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 2, "png")); }, 20000));
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(run.terminal().picturesReceived(), 1) << "the same chart is not sent again";
    run.type("1");  // a year line switched off: the chart is sent again
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 3, "png")); }, 20000));
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(run.terminal().picturesReceived(), 2);
    // The chart is 640 x 480 and shown here at twice its size, so a full picture would be 960
    // pixels high.
    EXPECT_LT(run.terminal().sixel()->height, 960) << "only the rows that changed";
    // Rows count from 1, so a larger row means that the picture starts below the top of the
    // screen.
    EXPECT_GT(run.terminal().sixel()->row, 1);
    // The partial picture lies over what the first one left, and the two together must equal the
    // whole of shot 3. This catches a changed row that was left out of the second picture.
    EXPECT_EQ(run.pumpUntilShown([&] { return sixelDifferences(run.terminal(), readShot(shots, 3), 2); }), "");
    run.type("E");
    EXPECT_EQ(run.waitForExit(), 0);
}

TEST(TerminalRun, ASmallTerminalNamesTheSizeNeededUntilItIsResized) {
    testing::ScratchFolder scratch;
    const fs::path shots = scratch.path("shots"), headless = scratch.path("headless");
    // The reference run: shot 1 is the chart, shot 2 the screen after H.
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), "--keys", "H", kData}).exitStatus,
              0);
    PtySetup setup;
    // Smaller than the 80 x 24 that the text screen asks for, in both directions.
    setup.columns = 60;
    setup.rows = 20;
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), kData}, setup);
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(run.pumpUntilShown([&] { return blockDifferences(run.terminal(), readShot(headless, 1), false); }), "")
        << "the chart fits any size";
    run.type("H");
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 2, "png")); }, 20000));
    ASSERT_TRUE(run.settle());
    const std::string line = "molven needs a terminal of at least 80 x 24 cells";
    const std::string row = run.terminal().rowText(10);
    // The message has 49 characters, so on 60 columns it starts at offset (60 - 49) / 2 = 5, the
    // sixth column. A missing message gives npos and fails as well.
    EXPECT_EQ(row.find(line), (60 - line.size()) / 2) << row;
    // Samples the first and last rows and the two next to the message; each must be 60 blanks, so
    // nothing of the chart may remain.
    for (const int other : {1, 9, 11, 20}) EXPECT_EQ(run.terminal().rowText(other), std::string(60, ' ')) << other;
    // No key is typed after the resize: the new size alone has to bring up the screen that H asked
    // for.
    run.resize(100, 40);
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(run.pumpUntilShown([&] { return textDifferences(run.terminal(), readShot(headless, 2), false); }), "");
    run.sendSignal(SIGTERM);
    EXPECT_EQ(run.waitForExit(), 143);
}

TEST(TerminalRun, NotATerminalIsABadCommandLine) {
    testing::ScratchFolder scratch;
    // Run without a pseudo-terminal, in contrast to the other tests here.
    const BinaryRun run = runBinary(scratch.dir(), {"--terminal", kData});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, "molven: --terminal needs a terminal on standard input and output\n");
}

TEST(TerminalRun, WithoutADisplayTheTerminalIsChosen) {
    testing::ScratchFolder scratch;
    PtySetup setup;
    PtyRun run(scratch.dir(), {kData}, setup);
    ASSERT_TRUE(run.pumpUntil(
        [&] {
            // No shots folder is given, so there is no file to wait for and the screen itself is
            // polled. The bytes are U+2580, the upper half block: the chart is drawn in
            // characters, with no picture sent.
            return run.terminal().alternateScreen() && run.terminal().picturesReceived() == 0 &&
                   run.terminal().cell(1, 1).text == "\xe2\x96\x80";
        },
        20000));
    run.type("E");
    EXPECT_EQ(run.waitForExit(), 0);
    EXPECT_FALSE(run.terminal().alternateScreen());
}

}  // namespace
}  // namespace molven::e2e

namespace molven::e2e {
namespace {

TEST(TerminalRun, ThePromptShowsTheCursorAfterTheTextAndCtrlCBreaksIt) {
    testing::ScratchFolder scratch;
    const fs::path shots = scratch.path("shots"), headless = scratch.path("headless");
    // A file that does not exist leads to the prompt: shot 1 is the empty prompt, 2 follows the a
    // and 3 the b.
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), "--keys", "ab", "nothere.dat"})
                  .exitStatus,
              0);
    PtySetup setup;
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), "nothere.dat"}, setup);
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
    // Each key waits for its own shot, which keeps the numbering in step with the headless run.
    run.type("a");
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 2, "png")); }, 20000));
    run.type("b");
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 3, "png")); }, 20000));
    ASSERT_TRUE(run.settle());
    const HeadlessShot shot = readShot(headless, 3);
    EXPECT_EQ(run.pumpUntilShown([&] { return textDifferences(run.terminal(), shot, false); }), "");
    EXPECT_TRUE(run.terminal().cursorVisible());
    EXPECT_EQ(run.terminal().cursorRow(), 2);
    // Both lines and columns count from 0 in the shot and from 1 in the emulator, so text[1] is
    // row 2. If "ab" is found at offset 10 it fills columns 11 and 12, and the cursor belongs in
    // 13, hence the 3.
    EXPECT_EQ(run.terminal().cursorColumn(), int(shot.text[1].find("ab")) + 3);
    run.type("\x03");  // the keyboard's Ctrl-C, not a signal
    // Status 0 and a bare "end" tell the typed byte from a SIGINT, which would give 130 and "end
    // SIGINT".
    EXPECT_EQ(run.waitForExit(), 0);
    EXPECT_EQ(fileLines(shots / "events.log").back(), "end");
    EXPECT_TRUE(sameModes(run.modesNow(), run.modesAtStart()));
    EXPECT_FALSE(run.terminal().alternateScreen());
}

TEST(TerminalRun, TheErrorScreensEndGivesTheTerminalBack) {
    testing::ScratchFolder scratch;
    const fs::path shots = scratch.path("shots");
    // The first line opens with 99, yet two rows of twelve numbers follow; this file brings up the
    // error screen instead of the chart.
    const fs::path data = scratch.write("bad.dat",
                                        "99, 12, 87, 88, \"Bad\"\r\n1,2,3,4,5,6,7,8,9,10,11,12\r\n"
                                        "1,2,3,4,5,6,7,8,9,10,11,12\r\n");
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), data.string()}, PtySetup{});
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
    ASSERT_TRUE(run.settle());
    EXPECT_NE(run.terminal().rowText(3).find("ERROR   ERROR   ERROR"), std::string::npos) << run.terminal().rowText(3);
    run.type("x");
    EXPECT_EQ(run.waitForExit(), 0);
    EXPECT_TRUE(sameModes(run.modesNow(), run.modesAtStart()));
    EXPECT_FALSE(run.terminal().alternateScreen());
    EXPECT_TRUE(run.terminal().cursorVisible());
}

// The hang-up comes both as SIGHUP and as the end of input, whichever the
// program sees first: it ends at once either way, and says how.
TEST(TerminalRun, ALostTerminalEndsTheRun) {
    testing::ScratchFolder scratch;
    const fs::path shots = scratch.path("shots");
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), kData}, PtySetup{});
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
    run.hangUp();
    // The log is read after the exit, when its last line is settled.
    const int status = run.waitForExit();
    const std::string last = fileLines(shots / "events.log").back();
    if (last == "end SIGHUP") EXPECT_EQ(status, 128 + SIGHUP);
    else
        EXPECT_TRUE(last == "end" && status == 1)
            << last << ", status " << status << ": the last screen had nowhere to go";
}

TEST(TerminalRun, TheBellIsBel) {
    testing::ScratchFolder scratch;
    const fs::path shots = scratch.path("shots");
    PtyRun run(scratch.dir(), {"--terminal", "--shots", shots.string(), "nothere.dat"}, PtySetup{});
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 1, "png")); }, 20000));
    ASSERT_TRUE(run.settle());
    // Opening with a missing file is silent, so the bell counted below comes from the name typed
    // at the prompt.
    EXPECT_EQ(run.terminal().bells(), 0);
    run.type("zz\r");  // a file that is not there either: the bell
    ASSERT_TRUE(run.pumpUntil([&] { return run.terminal().bells() == 1; }, 20000));
    run.type("\x03");
    EXPECT_EQ(run.waitForExit(), 0);
    const std::vector<std::string> events = fileLines(shots / "events.log");
    // Checked again after the exit, in the log and in the emulator: one failed name must give one
    // bell in both, also once the run has ended.
    EXPECT_EQ(std::count(events.begin(), events.end(), "bell"), 1);
    EXPECT_EQ(run.terminal().bells(), 1);
}

TEST(TerminalRun, StartKeysComeBeforeTheTerminalsKeys) {
    testing::ScratchFolder scratch;
    const fs::path shots = scratch.path("shots"), headless = scratch.path("headless");
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), "--keys", "H ", kData}).exitStatus,
              0);
    // The two start keys, H and a space, take the run from shot 1 to shot 3 with nothing typed at
    // the terminal.
    PtyRun run(scratch.dir(), {"--terminal", "--keys", "H ", "--shots", shots.string(), kData}, PtySetup{});
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(shotPath(shots, 3, "png")); }, 20000));
    ASSERT_TRUE(run.settle());
    // A fourth shot would mean that a key beyond the two given had been handled.
    EXPECT_FALSE(fs::exists(shotPath(shots, 4, "png")));
    EXPECT_EQ(run.pumpUntilShown([&] { return textDifferences(run.terminal(), readShot(headless, 3), false); }), "")
        << "the second help page";
    run.sendSignal(SIGINT);
    EXPECT_EQ(run.waitForExit(), 128 + SIGINT);
}

}  // namespace
}  // namespace molven::e2e
