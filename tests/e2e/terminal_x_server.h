#pragma once
// Real terminal emulators for the tests: a private X server (Xvfb on the
// display it picks itself), processes of the test's own ended by their id,
// and screenshots of the server's screen.
#include <sys/types.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/scratch_folder.h"
#include "terminal_screens.h"

namespace molven::e2e {

bool toolPresent(const char* name);

// A process of the test's own, ended (SIGTERM) by its id when it goes.
class Spawned {
public:
    explicit Spawned(const std::vector<std::string>& words, const std::vector<std::string>& environment = {});
    ~Spawned();
    Spawned(const Spawned&) = delete;
    Spawned& operator=(const Spawned&) = delete;
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

class XServer {
public:
    // An Xvfb screen of the given size, 24-bit colour.
    XServer(int width, int height);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    // ":N", empty when the server did not start.
    const std::string& display() const { return display_; }
    // The whole screen, or an empty picture.
    ShotPicture screenshot(const std::filesystem::path& file) const;

private:
    pid_t pid_ = -1;
    std::string display_;
};

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit);

// Where a screenshot shows a headless shot, at its 4:3 size times `scale`
// as every front-end scales it, each channel's level as the terminal shows
// it (`levels`): the share of
// the shot's pixels shown exactly, at the best offset up to `reach` pixels
// from the screen's corner.
struct Match {
    double share = 0;
    int x = 0, y = 0;
};
Match bestMatch(const ShotPicture& screenshot, const ShotPicture& shot, int scale, const std::array<int, 256>& levels,
                int reach = 24);

// Each 8-bit level as a terminal shows it: xterm its sixel register (see
// sixelLevelShown), mlterm the register's percent x 255 / 100, truncated,
// and kitty the pixel sent.
const std::array<int, 256>& xtermLevels();
const std::array<int, 256>& mltermLevels();
const std::array<int, 256>& exactLevels();

// The program run by a terminal emulator's shell, with its shots in `shots`;
// its pid, and its exit status once it ends, go to the files `pid` and
// `status`.
struct ProgramInTerminal {
    std::filesystem::path shots, status, pid;
    explicit ProgramInTerminal(const testing::ScratchFolder&);
    // The words the terminal's command ends with, which run the program on
    // `data`; the terminal stays open `lingerSeconds` after it ends.
    std::vector<std::string> command(const std::string& data, int lingerSeconds = 0) const;
    // Ends the program with SIGTERM: its status is then 143.
    void end() const;
};

// The standard output of a shell command.
std::string commandOutput(const std::string& command);

}  // namespace molven::e2e
