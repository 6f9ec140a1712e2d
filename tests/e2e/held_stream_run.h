#pragma once
// Runs the built program with its standard output on a descriptor the test
// holds (a pipe nobody reads, a pipe whose reader has gone), so that what
// the program does with such a stream is seen; standard error goes to a
// file, standard input is /dev/null. Also a private X server for the runs
// that open a window.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace molven::e2e {

// Starts the program from `folder`; -1 when it cannot be started.
pid_t startBinary(const std::filesystem::path& folder, const std::vector<std::string>& arguments, int output,
                  const std::filesystem::path& errors, const std::vector<std::string>& environment = {});

// The wait status once the process has ended; nullopt when it has not ended
// within `seconds`, and it is then killed.
std::optional<int> waitForEnd(pid_t, double seconds);

// Whether the file comes to hold `text` within `seconds`.
bool waitForText(const std::filesystem::path& file, const std::string& text, double seconds);

// An X server of the test's own, found through -displayfd; display() is
// empty when Xvfb is missing or did not start.
class PrivateXServer {
public:
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;
    const std::string& display() const { return display_; }

private:
    pid_t server_ = -1;
    std::string display_;
};

}  // namespace molven::e2e
