// The built program's command line as a newcomer meets it: nonsense is
// refused before anything starts, every output is checked, an export is
// silent, and a run that cannot start leaves nothing behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "binary_run.h"
#include "flow_harness.h"

namespace molven::e2e {
namespace {
namespace fs = std::filesystem;

// A small chart file with CR LF line ends. The headless run below expects 87, 88 and the title
// from its first line at the top of the screen text.
const std::string CashIn =
    "9, 12, 87, 88, \"Cash In\"\r\n"
    "1, 2, -3, -999, 5, 6, 7, 8, 9, 10, 11, 12\r\n"
    "13, 14, 15, 16, 17, 18, -999, 20, -21, 22, 23, 24\r\n";

// Counts line ends, not lines: "a" gives 0 and "a\n" gives 1. A message expected to be one line
// must therefore end its line.
int lineCount(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

// The environment of a machine with no display at all (over ssh, say).
const std::vector<std::string> NoDisplay = {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER"};

// Runs the program with standard output on /dev/full, which takes no byte.
BinaryRun runIntoFullDevice(const Scratch& scratch, const std::string& option) {
    // runBinary cannot serve here because it sends standard output to a file of its own. Only
    // standard error is collected, so `out` stays empty in the result.
    const fs::path err = scratch.dir() / "err.txt";
    // The option goes in unquoted and must be a plain word. There is no time limit either, which
    // suits options that print and exit.
    const std::string command = shellQuoted(MOLVEN_BINARY) + " " + option + " >/dev/full 2>" + shellQuoted(err);
    const int status = std::system(command.c_str());
    BinaryRun run;
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = readWholeFile(err);
    return run;
}

TEST(CommandLineChecks, HelpAndVersionThatCannotBeWrittenFailWithOneLine) {
    // The device is a Linux feature; elsewhere the shell could not give the failing output this
    // test needs.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    Scratch scratch;
    for (const std::string option : {"--help", "-h", "--version", "-V"}) {
        const BinaryRun run = runIntoFullDevice(scratch, option);
        EXPECT_EQ(run.exitStatus, 1) << option;
        EXPECT_EQ(lineCount(run.err), 1) << option << ": " << run.err;
        EXPECT_EQ(run.err.rfind("molven: cannot write the ", 0), 0u) << run.err;
        // /dev/full answers a write with ENOSPC, and this is its text. With buffered output the
        // error may show only at the flush, so the program has to check that as well.
        EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    }
}

// Status 2 stands for a refused command line, as opposed to status 1 for a run that fails later.
TEST(CommandLineChecks, RepeatedOrClashingOptionsAreStatusTwoBeforeAnythingStarts) {
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    const std::vector<std::vector<std::string>> refused = {
        {"--export", "a.png", "--export", "b.png", "c.dat"},
        {"--headless", "--terminal", "c.dat"},
        {"--display", "ega", "--display", "cga", "--export", "a.png", "c.dat"},
        {"--export", "a.png", "--terminal", "c.dat"},
        // A headless run reads the file once: nothing would show a new version.
        {"--headless", "--watch", "c.dat"},
        {"--watch", "--export", "a.png", "c.dat"},
    };
    for (const auto& words : refused) {
        // The shots folder goes in front of each refused list as a tell-tale: if it exists
        // afterwards, the program began work before it had checked its words. Its relative name
        // lands in the scratch folder, where the run starts.
        std::vector<std::string> withShots = {"--shots", "never"};
        withShots.insert(withShots.end(), words.begin(), words.end());
        // Should a list be accepted by mistake, the missing display and the 20 second limit keep
        // the run from opening a window or hanging the test.
        const BinaryRun run = runBinary(scratch.dir(), withShots, 20, NoDisplay);
        EXPECT_EQ(run.exitStatus, 2) << words[0] << " " << words[1] << ": " << run.err;
        EXPECT_EQ(lineCount(run.err), 1) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(scratch.dir() / "a.png"));
        EXPECT_FALSE(fs::exists(scratch.dir() / "never")) << "nothing is made before the run starts";
    }
}

TEST(CommandLineChecks, AnExportThatWritesItsChartPrintsNothing) {
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    const BinaryRun run = runBinary(scratch.dir(), {"--export", "chart.png", "c.dat"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(fs::is_regular_file(scratch.dir() / "chart.png"));

    // Headless runs without an export still leave the last screen's text.
    const BinaryRun headless = runBinary(scratch.dir(), {"--headless", "c.dat"});
    EXPECT_EQ(headless.exitStatus, 0) << headless.err;
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the heading.
    EXPECT_EQ(headless.out.rfind("    87  88        Cash In", 0), 0u) << headless.out;
}

TEST(CommandLineChecks, ADesktopRunThatCannotOpenLeavesNothingBehind) {
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    // Two levels are missing, so checking for "deep" afterwards also catches a run that made just
    // the parent folder.
    const fs::path fresh = scratch.dir() / "deep" / "shots";
    const BinaryRun run = runBinary(scratch.dir(), {"--shots", fresh.string(), "c.dat"}, 20, NoDisplay);
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_FALSE(fs::exists(scratch.dir() / "deep")) << "no folder made for a run that did not start";

    // An earlier run's shots stay as they were.
    const fs::path earlier = scratch.dir() / "earlier";
    // A headless run needs no display and leaves real shots to compare with. It is an ASSERT
    // because the reads below depend on its files.
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", earlier.string(), "c.dat"}).exitStatus, 0);
    const std::string log = readWholeFile(earlier / "events.log");
    const std::string picture = readWholeFile(earlier / "0001.png");
    const BinaryRun again = runBinary(scratch.dir(), {"--shots", earlier.string(), "c.dat"}, 20, NoDisplay);
    EXPECT_EQ(again.exitStatus, 1) << again.err;
    // Comparing the contents, not mere existence, also catches a failed run that emptied or
    // rewrote the old files.
    EXPECT_EQ(readWholeFile(earlier / "events.log"), log);
    EXPECT_EQ(readWholeFile(earlier / "0001.png"), picture);
}

TEST(CommandLineChecks, AScreenshotsPathThatIsNoFolderIsRefusedAtStart) {
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    scratch.write("plain", "x");
    // Without a display a run that got as far as the window would end with status 1, so the 2
    // below shows that the path was checked first.
    const BinaryRun run = runBinary(scratch.dir(), {"--screenshots", "plain", "c.dat"}, 20, NoDisplay);
    EXPECT_EQ(run.exitStatus, 2) << run.err;
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("plain is not a folder"), std::string::npos) << run.err;
    EXPECT_EQ(readWholeFile(scratch.dir() / "plain"), "x");
}

TEST(CommandLineChecks, TheNoDisplayLineNamesTheDisplayAndWhy) {
#ifndef MOLVEN_WITH_DESKTOP
    // GTEST_SKIP returns from the test, so the rest is compiled but not run in such a build.
    GTEST_SKIP() << "this molven was built without the window";
#endif
    // An X server for display :N listens on the socket /tmp/.X11-unix/XN. The loop climbs to the
    // first number without one: if X4711 exists, the test takes :4712.
    int number = 4711;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
    const std::string display = ":" + std::to_string(number);
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    std::vector<std::string> environment = NoDisplay;
    // The setting must come after the -u options, because `env` stops reading options at the first
    // NAME=value. The inherited DISPLAY is removed and this one put in its place.
    environment.push_back("DISPLAY=" + display);
    const BinaryRun run = runBinary(scratch.dir(), {"c.dat"}, 20, environment);
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("DISPLAY=" + display), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("no X server runs"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace molven::e2e
