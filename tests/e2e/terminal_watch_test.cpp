// --watch in the terminal: the data file rewritten while its chart is shown
// (in place, or written beside it and renamed over it as editors save) is
// read again, and the chart then shown is the headless shot of the new file
// with the keys that leave the same years hidden and the grid on after a
// full redraw; a version that fails shows the error screen the headless run
// of it shows, and the next good one brings the chart back. While nothing
// changes the program sleeps.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "binary_run.h"
#include "support/scratch_folder.h"
#include "terminal_pty.h"
#include "terminal_screens.h"
#include "watch_versions.h"

namespace molven::e2e {
namespace {

namespace fs = std::filesystem;

enum class Save { InPlace, ByRename };

void save(const fs::path& file, const std::string& text, Save how) {
    const fs::path written = how == Save::InPlace ? file : fs::path(file.string() + ".swp");
    std::ofstream(written, std::ios::binary | std::ios::trunc) << text;
    if (how == Save::ByRename) fs::rename(written, file);
}

int shotCount(const fs::path& folder) {
    int count = 0;
    while (fs::exists(shotPath(folder, count + 1, "png"))) ++count;
    return count;
}

// The last shot of a headless run of `text` with `keys`.
HeadlessShot headlessShot(const testing::ScratchFolder& scratch, const std::string& name, const std::string& text,
                          const char* keys) {
    const fs::path file = scratch.write(name + ".dat", text);
    const fs::path shots = scratch.path(name + "-shots");
    const BinaryRun run =
        runBinary(scratch.dir(), {"--headless", "--shots", shots.string(), "--keys", keys, file.string()});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return readShot(shots, shotCount(shots));
}

bool samePicture(const ShotPicture& a, const ShotPicture& b) {
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

long cpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int number = 3; fields >> field; ++number) {
        if (number == 14) utime = std::stol(field);
        if (number == 15) stime = std::stol(field);
    }
    return utime + stime;
}

struct WatchCase {
    const char* name;
    Save how;
};

class TerminalWatch : public ::testing::TestWithParam<WatchCase> {};

TEST_P(TerminalWatch, EachSavedVersionIsShownAsTheHeadlessRunOfItShowsIt) {
    testing::ScratchFolder scratch;
    const fs::path file = scratch.write("chart.dat", kFirst);
    const fs::path shots = scratch.path("terminal");
    PtySetup setup;
    setup.answers = TerminalAnswers::Kitty;
    PtyRun run(scratch.dir(), {"--terminal", "--watch", "--shots", shots.string(), "--keys", kStartKeys, "chart.dat"},
               setup);
    const HeadlessShot first = headlessShot(scratch, "first", kFirst, kStartKeys);
    int shown = 3;  // one shot for each start key and one at the wait after them
    ASSERT_TRUE(run.pumpUntil([&] { return shotCount(shots) == shown; }, 20000)) << "the first chart never came";
    EXPECT_TRUE(samePicture(readShot(shots, shown).png, first.png));

    for (const Version& version : kVersions) {
        SCOPED_TRACE(version.name);
        const HeadlessShot expected = version.headlessKeys
                                          ? headlessShot(scratch, "expected", version.text, version.headlessKeys)
                                          : headlessShot(scratch, "expected", version.text, "");
        ASSERT_TRUE(run.settle());
        save(file, version.text, GetParam().how);
        ++shown;
        ASSERT_TRUE(run.pumpUntil([&] { return shotCount(shots) >= shown; }, 10000)) << "the change was not seen";
        const HeadlessShot got = readShot(shots, shown);
        EXPECT_TRUE(samePicture(got.png, expected.png)) << "the shot differs from the headless shot";
        EXPECT_EQ(got.text, expected.text);
        if (version.headlessKeys) {
            std::string differences;
            run.pumpUntil([&] { return (differences = kittyDifferences(run.terminal(), expected, 2)).empty(); }, 10000);
            EXPECT_EQ(differences, "") << "the terminal does not show the new chart";
        }
    }
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(shotCount(shots), shown) << "one pass for each saved version, no more";
    run.type("E");
    EXPECT_EQ(run.waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Saves, TerminalWatch,
                         ::testing::Values(WatchCase{"in_place", Save::InPlace},
                                           WatchCase{"by_rename", Save::ByRename}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first shot of a headless run on `name` in `folder` (which need not hold it).
HeadlessShot firstHeadlessShot(const fs::path& folder, const std::string& name) {
    fs::create_directories(folder);
    const fs::path shots = folder / "shots";
    const BinaryRun run = runBinary(folder, {"--headless", "--shots", shots.string(), name});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return readShot(shots, 1);
}

// A file that fails at the start is followed too, and a file removed shows
// what the start shows for a missing file (the prompt) until it is back.
TEST(TerminalWatchStart, ABrokenStartAndARemovedFileComeBackToTheChart) {
    testing::ScratchFolder scratch;
    const char* const broken = kVersions[1].text;
    const fs::path folder = scratch.path("run");
    const fs::path file = scratch.write("run/chart.dat", broken);
    const fs::path shots = scratch.path("terminal");
    scratch.write("broken/chart.dat", broken);
    scratch.write("chart/chart.dat", kFirst);
    const HeadlessShot brokenShot = firstHeadlessShot(scratch.path("broken"), "chart.dat");
    const HeadlessShot chartShot = firstHeadlessShot(scratch.path("chart"), "chart.dat");
    const HeadlessShot missingShot = firstHeadlessShot(scratch.path("missing"), "chart.dat");
    ASSERT_NE(brokenShot.text, chartShot.text);
    ASSERT_NE(missingShot.text, brokenShot.text);

    PtySetup setup;
    setup.answers = TerminalAnswers::Kitty;
    PtyRun run(folder, {"--terminal", "--watch", "--shots", shots.string(), "chart.dat"}, setup);
    const std::pair<std::function<void()>, const HeadlessShot*> steps[] = {
        {[] {}, &brokenShot},
        {[&] { save(file, kFirst, Save::ByRename); }, &chartShot},
        {[&] { fs::remove(file); }, &missingShot},
        {[&] { save(file, kFirst, Save::InPlace); }, &chartShot},
    };
    int shown = 0;
    for (const auto& [change, expected] : steps) {
        ASSERT_TRUE(run.settle());
        change();
        ++shown;
        ASSERT_TRUE(run.pumpUntil([&] { return shotCount(shots) >= shown; }, 20000)) << "no shot " << shown;
        const HeadlessShot got = readShot(shots, shown);
        EXPECT_TRUE(samePicture(got.png, expected->png)) << "shot " << shown;
        EXPECT_EQ(got.text, expected->text) << "shot " << shown;
    }
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(shotCount(shots), shown);
    run.type("E");
    EXPECT_EQ(run.waitForExit(), 0);
}

// Waiting on an unchanged file costs no CPU, and files written beside it
// neither redraw the chart nor start the program again.
TEST(TerminalWatchIdle, SleepsWhileTheFileStaysAsItIs) {
    testing::ScratchFolder scratch;
    scratch.write("chart.dat", kFirst);
    const fs::path shots = scratch.path("terminal");
    PtyRun run(scratch.dir(), {"--terminal", "--watch", "--shots", shots.string(), "chart.dat"}, PtySetup{});
    ASSERT_TRUE(run.pumpUntil([&] { return shotCount(shots) == 1; }, 20000)) << "the chart never came";
    ASSERT_TRUE(run.settle());
    const long before = cpuTicks(run.pid());
    std::this_thread::sleep_for(std::chrono::seconds(3));
    EXPECT_EQ(cpuTicks(run.pid()) - before, 0) << "clock ticks used while waiting 3 s";

    for (const char* beside : {"other.dat", "chart.dat.swp", "chart.da"})
        save(scratch.path(beside), kFirst, Save::ByRename);
    run.pump(500);
    EXPECT_EQ(shotCount(shots), 1) << "a file beside the data file started the program again";
    EXPECT_EQ(run.pump(300), 0u) << "the screen was drawn again";
    run.type("E");
    EXPECT_EQ(run.waitForExit(), 0);
}

}  // namespace
}  // namespace molven::e2e
