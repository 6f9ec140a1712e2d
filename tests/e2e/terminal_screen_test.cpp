// The terminal front-end inside GNU screen: screen takes an APC string for
// the window's hardstatus and ESC k for its title; after a run both are as
// before, and no frame of the program is left in the window or its
// scrollback. Its TERM is screen, an 8-colour entry: blocks and text come
// in the 16 standard colours, which screen shows as they are.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "binary_run.h"
#include "support/scratch_folder.h"
#include "terminal_emulator.h"
#include "terminal_screens.h"

namespace molven::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kData = MOLVEN_SOURCE_DIR "/examples/cashin.dat";

// A screen session of the test's own, its sockets in the scratch folder.
class Screen {
public:
    explicit Screen(fs::path folder) : folder_(std::move(folder)) {
        fs::create_directories(folder_);
        ::chmod(folder_.c_str(), 0700);
    }
    ~Screen() { run("-X quit"); }
    int run(const std::string& arguments) const {
        return std::system((command(arguments) + " >/dev/null 2>&1").c_str());
    }
    std::string output(const std::string& arguments) const {
        std::string text;
        if (FILE* pipe = ::popen(command(arguments).c_str(), "r")) {
            char buffer[65536];
            for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                text.append(buffer, count);
            ::pclose(pipe);
        }
        return text;
    }

private:
    std::string command(const std::string& arguments) const {
        return "SCREENDIR=" + shellQuoted(folder_.string()) + " screen -S molven " + arguments;
    }
    fs::path folder_;
};

// Screen's hardcopy writes each cell's character as its low byte: the
// upper half block U+2580 as 0x80 (which its UTF-8 form holds too).
bool holdsBlocks(const std::string& text) { return text.find('\x80') != std::string::npos; }

bool waitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 300 && !condition(); ++i) std::this_thread::sleep_for(100ms);
    return condition();
}

TEST(TerminalScreen, TitleHardstatusAndScrollbackAreLeftAsFound) {
    if (std::system("command -v screen >/dev/null 2>&1") != 0) GTEST_SKIP() << "GNU screen is not installed";
    testing::ScratchFolder scratch;
    const fs::path shots = scratch.path("shots"), headless = scratch.path("headless"), status = scratch.path("status"),
                   started = scratch.path("started");
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), kData}).exitStatus, 0);
    const Screen screen(scratch.path("screens"));
    const std::string command = "while [ ! -e " + shellQuoted(started.string()) +
                                " ]; do sleep 0.1; done; env -u DISPLAY -u COLORTERM " + shellQuoted(MOLVEN_BINARY) +
                                " --terminal --shots " + shellQuoted(shots.string()) + " " + shellQuoted(kData) +
                                "; echo $? > " + shellQuoted(status.string()) + "; sleep 30";
    ASSERT_EQ(screen.run("-c /dev/null -U -D -m -h 1000 sh -c " + shellQuoted(command) + " &"), 0);
    std::string before;
    // Until the session is up, the query answers that there is none.
    ASSERT_TRUE(waitFor([&] {
        before = screen.output("-Q windows '%h|%t'");
        return !before.empty() && !before.starts_with("No screen session");
    }));
    scratch.write("started", "");
    ASSERT_TRUE(waitFor([&] { return fs::exists(shotPath(shots, 1, "png")); }));
    // The chart as screen keeps it, once the frame has reached screen (the
    // shot is taken before the frame is written, and a loaded machine may
    // take a while): copied again until it is there, or for 30 s.
    const fs::path copy = scratch.path("copy.txt");
    EXPECT_TRUE(waitFor([&] {
        fs::remove(copy);
        if (screen.run("-X hardcopy " + shellQuoted(copy.string())) != 0) return false;
        for (int i = 0; i < 20 && !fs::exists(copy); ++i) std::this_thread::sleep_for(50ms);
        return holdsBlocks(readWholeFile(copy));
    })) << "the chart as blocks";
    ASSERT_EQ(screen.run("-X stuff E"), 0);
    ASSERT_TRUE(waitFor([&] { return !readWholeFile(status).empty(); }));
    EXPECT_EQ(readWholeFile(status), "0\n");
    EXPECT_EQ(screen.output("-Q windows '%h|%t'"), before) << "the hardstatus and the title";
    const fs::path after = scratch.path("after.txt");
    ASSERT_EQ(screen.run("-X hardcopy -h " + shellQuoted(after.string())), 0);
    ASSERT_TRUE(waitFor([&] { return fs::exists(after); }));
    const std::string kept = readWholeFile(after);
    EXPECT_FALSE(holdsBlocks(kept)) << "no block of the chart is left:\n" << kept;
    EXPECT_EQ(kept.find("Gi="), std::string::npos) << kept;
}

}  // namespace
}  // namespace molven::e2e
