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

// The standard output of a shell command.
std::string commandOutput(const std::string& command);

}  // namespace molven::e2e
