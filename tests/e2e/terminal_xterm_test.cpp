// A real sixel terminal: Debian's xterm as a VT340 on a private X server.
// Its screenshot shows the chart at the top left of the text area, pixel
// for pixel the headless shot of the same run at its 4:3 size (to the
// rounding of the terminal's percent colour registers).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "binary_run.h"
#include "support/scratch_folder.h"
#include "support/scaled_shot.h"
#include "terminal_screens.h"

extern char** environ;

namespace molven::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool toolPresent(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// A process of the test's own, ended by its id.
class Spawned {
public:
    explicit Spawned(const std::vector<std::string>& words) {
        std::vector<char*> argv;
        std::vector<std::string> copy = words;
        for (std::string& word : copy) argv.push_back(word.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    }
    ~Spawned() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

bool near(const std::uint8_t* a, const std::uint8_t* b) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > 3) return false;
    return true;
}

// The share of the chart's pixels the screenshot shows at the best offset
// near the window's corner; the chart at its 4:3 size as every front-end
// scales it.
double bestMatch(const ShotPicture& screenshot, const ShotPicture& shot) {
    const int width = shot.width, height = shot.width * 3 / 4;
    const std::vector<std::uint8_t> shown =
        testing::scaledShot(shot.rgb.data(), shot.width, shot.height, width, height);
    if (shown.empty()) return 0;
    double best = 0;
    for (int dy = 0; dy <= 12; ++dy)
        for (int dx = 0; dx <= 12; ++dx) {
            if (dx + width > screenshot.width || dy + height > screenshot.height) continue;
            long matching = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    matching += near(screenshot.at(dx + x, dy + y),
                                     &shown[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3]);
            best = std::max(best, double(matching) / double(width * height));
        }
    return best;
}

TEST(TerminalXterm, AVt340ShowsTheChartAsSixels) {
    for (const char* tool : {"Xvfb", "xterm", "import"})
        if (!toolPresent(tool)) GTEST_SKIP() << tool << " is not installed";
    testing::ScratchFolder scratch;
    const int display = 200 + int(::getpid() % 500);
    const std::string name = ":" + std::to_string(display);
    Spawned server({"Xvfb", name, "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server.started());
    ASSERT_TRUE(waitFor([&] { return fs::exists("/tmp/.X11-unix/X" + std::to_string(display)); }, 10s));
    const fs::path shots = scratch.path("shots"), status = scratch.path("status"), pid = scratch.path("pid");
    const std::string script = "echo $$ > " + shellQuoted(pid.string()) + "; exec env -u DISPLAY " +
                               shellQuoted(MOLVEN_BINARY) + " --terminal --shots " + shellQuoted(shots.string()) + " " +
                               shellQuoted(MOLVEN_SOURCE_DIR "/examples/cashin.dat");
    const std::string wrapped = "sh -c " + shellQuoted(script) + "; echo $? > " + shellQuoted(status.string());
    Spawned terminal(
        {"env", "DISPLAY=" + name, "xterm", "-ti", "vt340", "-geometry", "120x45+0+0", "-e", "sh", "-c", wrapped});
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(waitFor([&] { return fs::exists(shotPath(shots, 1, "png")); }, 30s))
        << "the chart never came; status " << readWholeFile(status) << ", pid " << readWholeFile(pid);
    const fs::path headless = scratch.path("headless");
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), "--keys", "1",
                                        MOLVEN_SOURCE_DIR "/examples/cashin.dat"})
                  .exitStatus,
              0);
    const auto screenshot = [&] {
        std::this_thread::sleep_for(1500ms);  // the terminal draws what it was sent
        const fs::path file = scratch.path("screen.png");
        const std::string command = "DISPLAY=" + name + " import -window root " + shellQuoted(file.string());
        return std::system(command.c_str()) == 0 ? readPicturePng(file) : ShotPicture{};
    };
    const ShotPicture first = screenshot();
    ASSERT_GT(first.width, 0);
    ASSERT_EQ(readShot(headless, 1).png.width, 640);
    EXPECT_GT(bestMatch(first, readShot(headless, 1).png), 0.999);
    // A year line switched off: only the rows that changed are sent again.
    if (toolPresent("xdotool")) {
        ASSERT_EQ(std::system(("DISPLAY=" + name + " xdotool type 1").c_str()), 0);
        ASSERT_TRUE(waitFor([&] { return fs::exists(shotPath(shots, 2, "png")); }, 30s));
        EXPECT_GT(bestMatch(screenshot(), readShot(headless, 2).png), 0.999);
    }
    const int molven = std::atoi(readWholeFile(pid).c_str());
    ASSERT_GT(molven, 0);
    ::kill(molven, SIGTERM);
    ASSERT_TRUE(waitFor([&] { return !readWholeFile(status).empty(); }, 10s));
    EXPECT_EQ(readWholeFile(status), "143\n");
}

}  // namespace
}  // namespace molven::e2e
