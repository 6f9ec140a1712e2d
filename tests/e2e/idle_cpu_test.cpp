// The program in its window, waiting for a key on the example chart, must
// sleep: over 3 seconds of waiting it may use less than 0.05 s of CPU time.
// Runs on a private X server; skipped when none can be started or the
// program cannot open its window there.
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

constexpr auto kIdleTime = 3s;
constexpr double kIdleCpuLimitSeconds = 0.05;
constexpr auto kStartLimit = 20s;
constexpr auto kSettleTime = 500ms;  // the first frame is shown after the shot is written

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

// utime + stime of the whole process, every thread included, in seconds.
std::optional<double> cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t afterName = text.rfind(')');
    if (afterName == std::string::npos) return std::nullopt;
    std::istringstream fields(text.substr(afterName + 2));
    std::vector<std::string> values;
    for (std::string f; fields >> f;) values.push_back(f);
    // Fields from the third on: utime is the 14th field, stime the 15th.
    if (values.size() < 13) return std::nullopt;
    const double ticks = std::stod(values[11]) + std::stod(values[12]);
    return ticks / double(sysconf(_SC_CLK_TCK));
}

// Waits until the first shot is logged: the program has drawn the chart and
// asks for its first key.
bool waitForFirstShot(Child& program, const fs::path& shots) {
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (program.exited()) return false;
        if (fs::exists(shots / "events.log")) {
            std::ifstream log(shots / "events.log");
            std::string line;
            while (std::getline(log, line))
                if (line.starts_with("shot ")) return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

TEST(IdleCost, TheChartWaitingForAKeyUsesAlmostNoCpu) {
    if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    Child server;
    const std::optional<std::string> display = startXServer(server);
    if (!display) GTEST_SKIP() << "Xvfb did not start";

    const fs::path folder = fs::temp_directory_path() / ("molven-idle-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path shots = folder / "shots";
    Child program;
    ASSERT_TRUE(spawn(program, {MOLVEN_BINARY, "--shots", shots.string(), MOLVEN_SOURCE_DIR "/examples/cashin.dat"},
                      {"DISPLAY=" + *display}, folder / "output.txt"));
    if (!waitForFirstShot(program, shots)) {
        std::ifstream output(folder / "output.txt");
        const std::string said((std::istreambuf_iterator<char>(output)), std::istreambuf_iterator<char>());
        fs::remove_all(folder);
        if (program.exited()) GTEST_SKIP() << "the window did not start: " << said;
        FAIL() << "the chart did not ask for a key within 20 s: " << said;
    }

    std::this_thread::sleep_for(kSettleTime);
    const std::optional<double> before = cpuSeconds(program.pid);
    std::this_thread::sleep_for(kIdleTime);
    const std::optional<double> after = cpuSeconds(program.pid);
    const bool stillWaiting = !program.exited();
    fs::remove_all(folder);

    ASSERT_TRUE(stillWaiting) << "the program ended while it should wait for a key";
    ASSERT_TRUE(before && after);
    EXPECT_LT(*after - *before, kIdleCpuLimitSeconds) << "CPU seconds used while waiting " << kIdleTime.count() << " s";
}

}  // namespace
}  // namespace molven::e2e
