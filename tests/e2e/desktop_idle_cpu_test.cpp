// The program in its window, waiting for a key on the example chart, must
// sleep: once a tone has played and the sound device has had a second to
// close, 10 seconds of waiting cost not one clock tick, whichever sound
// driver plays the tones, and with the mouse pointer resting over a point
// of the chart after moving there (its readout in the title, the pointer
// hidden a moment later). Runs on a private X server; skipped when none can
// be started or the program cannot open its window there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace molven::e2e {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kIdleTime = 10s;
constexpr auto kStartLimit = 20s;
// The tone ends within a few milliseconds of the shot; the device closes a
// second after that, as the pointer hides a second after its last move.
constexpr auto kSettleTime = 1800ms;

// A child process, ended and reaped when the test lets it go.
struct Child {
    pid_t pid = -1;
    bool reaped = false;
    int status = 0;

    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid <= 0 || reaped) return;
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    bool exited() {
        if (!reaped && waitpid(pid, &status, WNOHANG) == pid) reaped = true;
        return reaped;
    }
};

// Descriptors without close-on-exec are passed on to the child as they are.
bool spawn(Child& child, const std::vector<std::string>& words, const std::vector<std::string>& extraEnvironment,
           const fs::path& output = "/dev/null") {
    std::vector<char*> argv;
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment(extraEnvironment);
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int result = posix_spawnp(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return result == 0;
}

bool onPath(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts a private X server on a free display; its number, or nullopt.
std::optional<std::string> startXServer(Child& server) {
    int ready[2];
    if (pipe(ready) != 0) return std::nullopt;
    const bool started =
        spawn(server,
              {"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
    close(ready[1]);
    std::string number;
    if (started) {
        char c = 0;
        while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    }
    close(ready[0]);
    if (number.empty()) return std::nullopt;
    return ":" + number;
}

// utime + stime of the whole process, every thread included, in clock ticks.
std::optional<long> cpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t afterName = text.rfind(')');
    if (afterName == std::string::npos) return std::nullopt;
    std::istringstream fields(text.substr(afterName + 2));
    std::vector<std::string> values;
    for (std::string f; fields >> f;) values.push_back(f);
    // Fields from the third on: utime is the 14th field, stime the 15th.
    if (values.size() < 13) return std::nullopt;
    return std::stol(values[11]) + std::stol(values[12]);
}

// Waits until the program has shown its second screen: a refused key on the
// chart (a tone) has been handled and the chart waits for the next key.
bool waitForShot(Child& program, const fs::path& shots, const std::string& shot) {
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (program.exited()) return false;
        std::ifstream log(shots / "events.log");
        for (std::string line; std::getline(log, line);)
            if (line == shot) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

std::string commandOutput(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
        pclose(pipe);
    }
    while (!output.empty() && output.back() == '\n') output.pop_back();
    return output;
}

// Moves the pointer onto point 5 of 87 (value 5) in the 640 x 480 window:
// screen pixel (266, 150) of mode 9's 640 x 350, window pixel (266, 206); true
// once the title reads it out.
bool pointAtAPoint(const std::string& display) {
    const std::string x = "DISPLAY=" + display + " xdotool ";
    const std::string desktop = commandOutput(x + "search --name '^MOLVEN' 2>/dev/null | head -n 1");
    if (desktop.empty() || std::system((x + "mousemove --window " + desktop + " 266 206").c_str()) != 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (commandOutput(x + "getwindowname " + desktop).ends_with(" - 87, point 5: 5")) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

TEST(IdleCost, TheChartWaitingForAKeyAfterAToneCostsNoClockTick) {
    if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    Child server;
    const std::optional<std::string> display = startXServer(server);
    if (!display) GTEST_SKIP() << "Xvfb did not start";

    struct Run {
        const char* driver;
        bool pointer;        // moved onto a point of the chart, then left there
        bool watch = false;  // --watch: its folder watched, the file left alone
    };
    for (const Run run : {Run{"dummy", false}, Run{"disk", false}, Run{"dummy", true}, Run{"dummy", false, true}}) {
        const char* driver = run.driver;
        SCOPED_TRACE(std::string(driver) + (run.pointer ? ", pointer on a point" : "") +
                     (run.watch ? ", --watch" : ""));
        const fs::path folder = fs::temp_directory_path() / ("molven-idle-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path shots = folder / "shots";
        Child program;
        // z is no key of the chart: a tone, then the wait for the next key.
        std::vector<std::string> words = {MOLVEN_BINARY, "--shots", shots.string(),
                                          "--keys",      "z",       MOLVEN_SOURCE_DIR "/examples/cashin.dat"};
        if (run.watch) words.insert(words.begin() + 1, "--watch");
        ASSERT_TRUE(
            spawn(program, words,
                  {"DISPLAY=" + *display, std::string("SDL_AUDIODRIVER=") + driver, "SDL_DISKAUDIOFILE=/dev/null"},
                  folder / "output.txt"));
        if (!waitForShot(program, shots, "shot 0002")) {
            std::ifstream output(folder / "output.txt");
            const std::string said((std::istreambuf_iterator<char>(output)), std::istreambuf_iterator<char>());
            fs::remove_all(folder);
            if (program.exited()) GTEST_SKIP() << "the window did not start: " << said;
            FAIL() << "the chart did not ask for a second key within 20 s: " << said;
        }

        if (run.pointer && !pointAtAPoint(*display)) {
            fs::remove_all(folder);
            FAIL() << "the title did not read out the point under the pointer";
        }
        std::this_thread::sleep_for(kSettleTime);
        const std::optional<long> before = cpuTicks(program.pid);
        std::this_thread::sleep_for(kIdleTime);
        const std::optional<long> after = cpuTicks(program.pid);
        const bool stillWaiting = !program.exited();
        const std::string events = [&] {
            std::ifstream log(shots / "events.log");
            return std::string((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        }();
        fs::remove_all(folder);

        ASSERT_TRUE(stillWaiting) << "the program ended while it should wait for a key";
        EXPECT_NE(events.find("tone 500"), std::string::npos) << events;
        ASSERT_TRUE(before && after);
        EXPECT_EQ(*after - *before, 0) << "clock ticks used while waiting " << kIdleTime.count() << " s";
    }
}

}  // namespace
}  // namespace molven::e2e
