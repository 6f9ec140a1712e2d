// The terminal front-end inside tmux: what tmux keeps of the screen
// (capture-pane with its colours) is the headless shot of the same keys,
// as blocks for the chart and as text for the help screen; the pane's
// title and history are left as they were.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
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

// A tmux server of the test's own, on a socket in the scratch folder.
class Tmux {
public:
    explicit Tmux(fs::path socket) : socket_(std::move(socket)) {}
    ~Tmux() { run("kill-server"); }
    int run(const std::string& arguments) const {
        return std::system(("tmux -S " + shellQuoted(socket_.string()) + " " + arguments + " >/dev/null 2>&1").c_str());
    }
    std::string capture() const { return output("capture-pane -p -e -N -t molven"); }
    std::string output(const std::string& arguments) const {
        const std::string command = "tmux -S " + shellQuoted(socket_.string()) + " " + arguments;
        std::string text;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[65536];
            for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                text.append(buffer, count);
            ::pclose(pipe);
        }
        return text;
    }

private:
    fs::path socket_;
};

// capture-pane ends each row with a line feed alone; the colours carry on.
EmulatedTerminal paneOf(const std::string& capture, int columns, int rows) {
    EmulatedTerminal pane(columns, rows);
    std::string rowsText;
    for (const char c : capture) rowsText += c == '\n' ? std::string("\r\n") : std::string(1, c);
    pane.feed(rowsText);
    return pane;
}

bool waitForFile(const fs::path& path) {
    for (int i = 0; i < 400 && !fs::exists(path); ++i) std::this_thread::sleep_for(50ms);
    std::this_thread::sleep_for(500ms);  // the frame that follows the shot
    return fs::exists(path);
}

// The last differences found, checking again for up to ten seconds.
std::string shownWithin(const std::function<std::string()>& differences) {
    std::string found;
    for (int i = 0; i < 100 && !(found = differences()).empty(); ++i) std::this_thread::sleep_for(100ms);
    return found;
}

TEST(TerminalTmux, BlocksAndTextScreensAsTmuxKeepsThem) {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    testing::ScratchFolder scratch;
    const fs::path headless = scratch.path("headless"), shots = scratch.path("shots"), status = scratch.path("status");
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), "--keys", "H", kData}).exitStatus,
              0);
    const Tmux tmux(scratch.path("tmux.socket"));
    const std::string command = "env -u DISPLAY -u COLORTERM " + shellQuoted(MOLVEN_BINARY) +
                                " --terminal --terminal-graphics blocks --shots " + shellQuoted(shots.string()) + " " +
                                shellQuoted(kData) + "; echo $? > " + shellQuoted(status.string()) + "; sleep 30";
    ASSERT_EQ(tmux.run("-f /dev/null new-session -d -s molven -x 100 -y 40 " + shellQuoted(command)), 0);
    ASSERT_TRUE(waitForFile(shotPath(shots, 1, "png")));
    EXPECT_EQ(
        shownWithin([&] { return blockDifferences(paneOf(tmux.capture(), 100, 40), readShot(headless, 1), false); }),
        "");
    ASSERT_EQ(tmux.run("send-keys -t molven H"), 0);
    ASSERT_TRUE(waitForFile(shotPath(shots, 2, "png")));
    EXPECT_EQ(
        shownWithin([&] { return textDifferences(paneOf(tmux.capture(), 100, 40), readShot(headless, 2), false); }),
        "");
    // Esc leaves the help pages and then the chart.
    for (int i = 0; i < 10 && readWholeFile(status).empty(); ++i) {
        ASSERT_EQ(tmux.run("send-keys -t molven Escape"), 0);
        std::this_thread::sleep_for(300ms);
    }
    EXPECT_EQ(readWholeFile(status), "0\n");
}

// tmux takes an APC string (the kitty graphics query) for the pane's title.
TEST(TerminalTmux, ThePaneTitleAndHistoryAreLeftAsFound) {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    testing::ScratchFolder scratch;
    const fs::path shots = scratch.path("shots"), status = scratch.path("status"), started = scratch.path("started");
    const Tmux tmux(scratch.path("tmux.socket"));
    const std::string command = "while [ ! -e " + shellQuoted(started.string()) +
                                " ]; do sleep 0.1; done; env -u DISPLAY " + shellQuoted(MOLVEN_BINARY) +
                                " --terminal --shots " + shellQuoted(shots.string()) + " " + shellQuoted(kData) +
                                "; echo $? > " + shellQuoted(status.string()) + "; sleep 30";
    ASSERT_EQ(tmux.run("-f /dev/null new-session -d -s molven -x 100 -y 40 " + shellQuoted(command)), 0);
    const std::string title = tmux.output("display -p -t molven '#{pane_title}'");
    ASSERT_FALSE(title.empty());
    scratch.write("started", "");
    ASSERT_TRUE(waitForFile(shotPath(shots, 1, "png")));
    ASSERT_EQ(tmux.run("send-keys -t molven E"), 0);
    for (int i = 0; i < 100 && readWholeFile(status).empty(); ++i) std::this_thread::sleep_for(100ms);
    ASSERT_EQ(readWholeFile(status), "0\n");
    EXPECT_EQ(tmux.output("display -p -t molven '#{pane_title}'"), title);
    const std::string history = tmux.output("capture-pane -p -S - -E - -t molven");
    EXPECT_EQ(history.find("\xe2\x96\x80"), std::string::npos) << "no block of the chart is left:\n" << history;
    EXPECT_EQ(history.find("Gi="), std::string::npos) << history;
}

}  // namespace
}  // namespace molven::e2e
