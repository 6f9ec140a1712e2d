// What scripts rely on: exit statuses that tell the truth, output files
// that are replaced only by complete new ones, nothing opened that could
// block, and no run that hangs for want of a display.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "binary_run.h"
#include "flow_harness.h"

namespace molven::e2e {
namespace {
namespace fs = std::filesystem;

const std::string CashIn =
    "9, 12, 87, 88, \"Cash In\"\r\n1,2,3,4,5,6,7,8,9,10,11,12\r\n13,14,15,16,17,18,19,20,21,22,23,24\r\n";

int lineCount(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

bool isPng(const fs::path& path) { return readWholeFile(path).rfind("\x89PNG\r\n\x1a\n", 0) == 0; }

// The real case over ssh: no display named at all, and a stale one.
TEST(NoDisplay, AWindowedRunSaysSoAtOnceAndEndsWithStatusOne) {
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    const std::vector<std::string> unset = {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER"};
    std::vector<std::string> stale = unset;
    stale.push_back("DISPLAY=:97");
    for (const auto& environment : {unset, stale}) {
        const auto start = std::chrono::steady_clock::now();
        const BinaryRun run = runBinary(scratch.dir(), {"c.dat"}, 20, environment);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(run.exitStatus, 1) << run.err;
        EXPECT_EQ(lineCount(run.err), 1) << run.err;
        EXPECT_EQ(run.err.rfind("molven: cannot open a window (", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("--headless runs without one"), std::string::npos) << run.err;
        EXPECT_LT(took, std::chrono::seconds(10)) << "it must not wait for a window nobody sees";
        EXPECT_EQ(run.out, "");
    }
}

TEST(ExitStatus, EachOutcomeHasItsOwn) {
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    fs::create_directory(scratch.dir() / "folder");
    struct Case {
        std::vector<std::string> words;
        int status;
        std::string said;  // the start of the one line on stderr, empty for none
    };
    const Case cases[] = {
        {{"--export", "chart.png", "c.dat"}, 0, ""},
        {{"--headless", "c.dat"}, 0, ""},
        {{"--export", "none.png", "missing.dat"}, 3, "molven: no chart: File MISSING.DAT was not found"},
        {{"--export", "folder", "c.dat"}, 1, "molven: --export: cannot write folder: Is a directory"},
        {{"--export", "c.dat", "c.dat"}, 2, "molven: --export c.dat is the data file being read"},
        {{"--bogus"}, 2, "molven: unknown option --bogus"},
    };
    for (const Case& c : cases) {
        const BinaryRun run = runBinary(scratch.dir(), c.words);
        EXPECT_EQ(run.exitStatus, c.status) << c.words[1] << ": " << run.err;
        if (c.said.empty()) EXPECT_EQ(run.err, "") << c.words[1];
        else {
            EXPECT_EQ(lineCount(run.err), 1) << run.err;
            EXPECT_EQ(run.err.rfind(c.said, 0), 0u) << run.err;
        }
    }
    EXPECT_EQ(readWholeFile(scratch.dir() / "c.dat"), CashIn) << "the data file is never written";
    EXPECT_TRUE(isPng(scratch.dir() / "none.png")) << "the screen it stopped at is still written";
}

TEST(ExitStatus, AStandardOutputThatCannotBeWrittenIsAFailure) {
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    const std::string command = "cd " + shellQuoted(scratch.dir().string()) + " && " + shellQuoted(MOLVEN_BINARY) +
                                " --headless c.dat >/dev/full 2>err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = readWholeFile(scratch.dir() / "err.txt");
    EXPECT_EQ(err, "molven: cannot write the last screen to standard output: No space left on device\n");
}

// Targets that are not regular files are refused before anything is
// opened, so nothing blocks and nothing the user had is lost.
TEST(SafeWrites, ExportTargetsThatAreNotFilesAreRefusedAndLinksFollowed) {
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    ASSERT_EQ(::mkfifo((scratch.dir() / "fifo.png").c_str(), 0600), 0);
    const BinaryRun fifo = runBinary(scratch.dir(), {"--export", "fifo.png", "c.dat"}, 20);
    EXPECT_EQ(fifo.exitStatus, 1);
    EXPECT_NE(fifo.err.find("FIFO"), std::string::npos) << fifo.err;
    EXPECT_TRUE(fs::is_fifo(scratch.dir() / "fifo.png"));

    if (::geteuid() == 0 && ::mknod((scratch.dir() / "device.png").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        const BinaryRun device = runBinary(scratch.dir(), {"--export", "device.png", "c.dat"}, 20);
        EXPECT_EQ(device.exitStatus, 1);
        EXPECT_NE(device.err.find("device"), std::string::npos) << device.err;
        EXPECT_TRUE(fs::is_character_file(scratch.dir() / "device.png")) << "the device node is left as it was";
    }

    scratch.write("real/old.png", "old");
    fs::create_symlink("real/old.png", scratch.dir() / "link.png");
    const BinaryRun link = runBinary(scratch.dir(), {"--export", "link.png", "c.dat"});
    EXPECT_EQ(link.exitStatus, 0) << link.err;
    EXPECT_TRUE(fs::is_symlink(scratch.dir() / "link.png")) << "the link stays a link";
    EXPECT_TRUE(isPng(scratch.dir() / "real/old.png")) << "its target is replaced";
    for (const auto& entry : fs::directory_iterator(scratch.dir() / "real"))
        EXPECT_EQ(entry.path().filename(), "old.png") << "no temporary file is left";
}

TEST(SafeWrites, ShotsFolderMustHoldNothingButAnEarlierRunsShots) {
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    const fs::path shots = scratch.dir() / "shots";
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", shots.string(), "--keys", "{Enter}", "missing.dat"})
                  .exitStatus,
              0);
    scratch.write("shots/0007.txt", "stale");
    const BinaryRun again = runBinary(scratch.dir(), {"--headless", "--shots", shots.string(), "c.dat"});
    EXPECT_EQ(again.exitStatus, 0) << again.err;
    EXPECT_FALSE(fs::exists(shots / "0007.txt")) << "an earlier run's shots are removed first";
    EXPECT_TRUE(fs::exists(shots / "0002.txt"));
    EXPECT_FALSE(fs::exists(shots / "0003.txt")) << "this run took the chart's shot and the last";

    scratch.write("other/notes.txt", "mine");
    const BinaryRun other = runBinary(scratch.dir(), {"--headless", "--shots", "other", "c.dat"});
    EXPECT_EQ(other.exitStatus, 1);
    EXPECT_NE(other.err.find("notes.txt"), std::string::npos) << other.err;
    EXPECT_EQ(other.out, "") << "refused before the run starts";
    EXPECT_EQ(readWholeFile(scratch.dir() / "other/notes.txt"), "mine");

    fs::create_directory(scratch.dir() / "piped");
    ASSERT_EQ(::mkfifo((scratch.dir() / "piped/events.log").c_str(), 0600), 0);
    const BinaryRun piped = runBinary(scratch.dir(), {"--headless", "--shots", "piped", "c.dat"}, 20);
    EXPECT_EQ(piped.exitStatus, 1);
    EXPECT_TRUE(fs::is_fifo(scratch.dir() / "piped/events.log"));
}

// A signal ends a windowed run as cleanly as the E key: the last screen on
// standard output, "end" with the signal in events.log, 128 + its number.
TEST(StopSignals, EndTheWindowedRunCleanly) {
#ifndef MOLVEN_WITH_WINDOW
    GTEST_SKIP() << "this build has no window";
#endif
    if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xwd >/dev/null") != 0)
        GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    const std::pair<const char*, int> cases[] = {{"HUP", SIGHUP}, {"INT", SIGINT}, {"TERM", SIGTERM}};
    for (const auto& [name, number] : cases) {
        const fs::path out = scratch.dir() / name;
        const std::string command = "cd " + shellQuoted(scratch.dir().string()) + " && STOP_SIGNAL=" + name +
                                    " timeout -k 5 60 " + shellQuoted(MOLVEN_SOURCE_DIR "/tools/xvfb-e2e.sh") + " " +
                                    shellQuoted(MOLVEN_BINARY) + " " + shellQuoted(out.string()) + " 1 -- c.dat";
        ASSERT_EQ(std::system(command.c_str()), 0) << readWholeFile(out / "script.log");
        EXPECT_EQ(readWholeFile(out / "status"), std::to_string(128 + number) + "\n")
            << name << readWholeFile(out / "err.txt");
        const auto events = fileLines(out / "shots/events.log");
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), std::string("end SIG") + name);
        EXPECT_EQ(readWholeFile(out / "out.txt").rfind("    87  88        Cash In", 0), 0u) << "the last screen";
    }
}

// A few kilobytes of tmpfs: room for the data file and little else.
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs the superuser";
        disk_ = scratch_.dir() / "disk";
        fs::create_directory(disk_);
        if (::mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=12k") != 0)
            GTEST_SKIP() << "this machine does not let the test mount a tmpfs";
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) ::umount(disk_.c_str());
    }
    Scratch scratch_;
    fs::path disk_;
    bool mounted_ = false;
};

TEST_F(FullDisk, AnExportThatDoesNotFitKeepsTheOldPicture) {
    scratch_.write("c.dat", CashIn);
    const std::string good(9000, 'g');
    scratch_.write("disk/chart.png", good);
    const BinaryRun run = runBinary(scratch_.dir(), {"--export", (disk_ / "chart.png").string(), "c.dat"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    EXPECT_EQ(readWholeFile(disk_ / "chart.png"), good);
    EXPECT_EQ(std::distance(fs::directory_iterator(disk_), fs::directory_iterator()), 1) << "no temporary file left";
}

TEST_F(FullDisk, ShotsThatDoNotFitSayItOnceAndLeaveNoPartialFiles) {
    scratch_.write("c.dat", CashIn);
    const BinaryRun run = runBinary(
        scratch_.dir(), {"--headless", "--shots", (disk_ / "shots").string(), "--keys", "HxxFxGS12GS", "c.dat"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    for (const auto& entry : fs::directory_iterator(disk_ / "shots")) {
        if (entry.path().filename() == "events.log") continue;
        EXPECT_GT(fs::file_size(entry.path()), 0u) << entry.path();
        EXPECT_NE(entry.path().filename().string()[0], '.') << "a temporary file was left: " << entry.path();
    }
}

}  // namespace
}  // namespace molven::e2e
