/*
 * Runs an X server and other programs as child processes, takes pictures of the display, and finds
 * out where and how exactly a headless shot appears in such a picture. The level tables tell the
 * comparison which colour value a terminal shows for each value of the shot, so the match itself
 * can be exact. Child processes are ended and waited for by the destructors of their owners. The
 * program under test is started through a shell command that leaves its process id and exit status
 * in files; ending it relies on both, so that command must be running first.
 */
#include "terminal_x_server.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "binary_run.h"
#include "support/scaled_shot.h"

extern char** environ;

namespace molven::e2e {
namespace {

// Returns -1 if the program can't be started; words must hold at least the program's name. The
// caller's settings come before the inherited ones, so a lookup that takes the first match finds
// them.
pid_t spawnWith(const std::vector<std::string>& words, const std::vector<std::string>& environment,
                posix_spawn_file_actions_t* actions) {
    std::vector<std::string> copy = words;
    std::vector<char*> argv;
    for (std::string& word : copy) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> settings = environment;
    for (char** e = environ; *e; ++e) settings.emplace_back(*e);
    // Pointers are taken only once settings is complete, since a growing vector moves its strings.
    std::vector<char*> envp;
    for (std::string& setting : settings) envp.push_back(setting.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

void end(pid_t pid) {
    // A failed spawn leaves -1, and kill with -1 would signal every process the user may signal.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

}  // namespace

bool toolPresent(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

Spawned::Spawned(const std::vector<std::string>& words, const std::vector<std::string>& environment)
    : pid_(spawnWith(words, environment, nullptr)) {}

Spawned::~Spawned() { end(pid_); }

XServer::XServer(int width, int height) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // With -displayfd Xvfb picks a free display itself and writes its number and a line feed to
    // the pipe when it is ready, so reading the number is also the wait for the server.
    pid_ = spawnWith({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", screen, "-nolisten", "tcp"}, {},
                     &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ready[1]);
    // The parent's copy of the write end is closed by now; if it were open, the read below would
    // never see the end of the pipe when Xvfb dies early.
    std::string number;
    char c = 0;
    while (pid_ > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(ready[0]);
    if (!number.empty()) display_ = ":" + number;
}

XServer::~XServer() { end(pid_); }

ShotPicture XServer::screenshot(const std::filesystem::path& file) const {
    const std::string command = "DISPLAY=" + display_ + " import -window root " + shellQuoted(file.string());
    return std::system(command.c_str()) == 0 ? readPicturePng(file) : ShotPicture{};
}

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is checked before the time, so it runs at least once even with a limit of 0.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

Match bestMatch(const ShotPicture& screenshot, const ShotPicture& shot, int scale, const std::array<int, 256>& levels,
                int reach) {
    // The height follows from the width as 4:3, whatever the shot's own height: a width of 640 at
    // scale 2 gives 1280 x 960.
    const int width = shot.width * scale, height = shot.width * 3 / 4 * scale;
    const std::vector<std::uint8_t> expected =
        testing::scaledShot(shot.rgb.data(), shot.width, shot.height, width, height);
    if (expected.empty()) return {};
    const auto shareAt = [&](int dx, int dy, int step) {
        long matching = 0, all = 0;
        for (int y = 0; y < height; y += step)
            for (int x = 0; x < width; x += step, ++all) {
                const std::uint8_t* screen = screenshot.at(dx + x, dy + y);
                const std::uint8_t* wanted = &expected[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
                matching +=
                    screen[0] == levels[wanted[0]] && screen[1] == levels[wanted[1]] && screen[2] == levels[wanted[2]];
            }
        return double(matching) / double(all);
    };
    Match best;
    for (int dy = 0; dy <= reach; ++dy)
        for (int dx = 0; dx <= reach; ++dx) {
            // Keeps every pixel that is looked up inside the screenshot.
            if (dx + width > screenshot.width || dy + height > screenshot.height) continue;
            // Every seventh pixel of every seventh row, about one in 49, is enough to rank the
            // positions; only the best one is then counted in full. On a tie the first position
            // found stays.
            const double share = shareAt(dx, dy, 7);
            if (share > best.share) best = {share, dx, dy};
        }
    if (best.share > 0) best.share = shareAt(best.x, best.y, 1);
    return best;
}

std::string commandOutput(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[65536];
        for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, count);
        ::pclose(pipe);
    }
    return text;
}

namespace {

std::array<int, 256> levelTable(int (*shown)(int level)) {
    std::array<int, 256> table{};
    for (int level = 0; level < 256; ++level) table[std::size_t(level)] = shown(level);
    return table;
}

}  // namespace

const std::array<int, 256>& xtermLevels() {
    static const std::array<int, 256> levels = levelTable(sixelLevelShown);
    return levels;
}

const std::array<int, 256>& mltermLevels() {
    // The level goes through a whole percentage and back, rounding down: 50 percent becomes 127.
    static const std::array<int, 256> levels = levelTable([](int level) { return sixelPercentFor(level) * 255 / 100; });
    return levels;
}

const std::array<int, 256>& exactLevels() {
    static const std::array<int, 256> levels = levelTable([](int level) { return level; });
    return levels;
}

ProgramInTerminal::ProgramInTerminal(const testing::ScratchFolder& scratch)
    : shots(scratch.path("shots")), status(scratch.path("status")), pid(scratch.path("pid")) {}

std::vector<std::string> ProgramInTerminal::command(const std::string& data, int lingerSeconds) const {
    // The inner shell writes its own process id and then becomes the program through exec, so the
    // id in the file is the program's. The outer shell stays behind to record the exit status.
    const std::string script = "echo $$ > " + shellQuoted(pid.string()) + "; exec env -u DISPLAY " +
                               shellQuoted(MOLVEN_BINARY) + " --terminal --shots " + shellQuoted(shots.string()) + " " +
                               shellQuoted(data);
    std::string wrapped = "sh -c " + shellQuoted(script) + "; echo $? > " + shellQuoted(status.string());
    if (lingerSeconds > 0) wrapped += "; sleep " + std::to_string(lingerSeconds);
    return {"sh", "-c", wrapped};
}

void ProgramInTerminal::end() const {
    const int molven = std::atoi(readWholeFile(pid).c_str());
    // An empty or missing number reads as 0, and kill with 0 would signal the test's own process
    // group.
    ASSERT_GT(molven, 0);
    ::kill(molven, SIGTERM);
    ASSERT_TRUE(waitFor([&] { return !readWholeFile(status).empty(); }, std::chrono::seconds(10)));
    // A shell reports a child ended by a signal as 128 plus its number, and SIGTERM is 15.
    EXPECT_EQ(readWholeFile(status), "143\n");
}

}  // namespace molven::e2e
