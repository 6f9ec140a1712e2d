/*
 * Starts programs without waiting for them, so a test can act while they run, and gives it bounded
 * ways to wait. Both startBinary and PrivateXServer prepare file actions and pass them to one
 * spawn helper, which builds the argument and environment lists. A started process has to be
 * collected afterwards, by waitForEnd for the binary and by the destructor for the X server.
 */
#include "held_stream_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/scratch_folder.h"

extern char** environ;

namespace molven::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Seconds held in a double do not convert to the clock's own duration by themselves, hence the
// cast.
Clock::time_point deadline(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

pid_t spawn(const std::vector<std::string>& words, posix_spawn_file_actions_t& actions,
            const std::vector<std::string>& environment) {
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    // The caller's settings go before the inherited ones, so a lookup that takes the first match,
    // as glibc's getenv does, finds them.
    std::vector<std::string> settings = environment;
    for (char** setting = environ; *setting; ++setting) settings.emplace_back(*setting);
    std::vector<char*> envp;
    // Pointers are taken only once the list is complete, since a growing vector moves its strings.
    for (const std::string& setting : settings) envp.push_back(const_cast<char*>(setting.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

}  // namespace

// The file actions run in the order they were added: the folder is changed first, so a relative
// errors path lies inside it. Returns -1 if the start fails. The caller keeps its own copy of
// output open.
pid_t startBinary(const std::filesystem::path& folder, const std::vector<std::string>& arguments, int output,
                  const std::filesystem::path& errors, const std::vector<std::string>& environment) {
    std::vector<std::string> words = {MOLVEN_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const pid_t pid = spawn(words, actions, environment);
    ::posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Gives the raw wait status, to be read with WIFEXITED and its kin. After the time limit the
// process is killed and collected, so no zombie remains, and the result is empty.
std::optional<int> waitForEnd(pid_t pid, double seconds) {
    const auto end = deadline(seconds);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status;
}

bool waitForText(const std::filesystem::path& file, const std::string& text, double seconds) {
    const auto end = deadline(seconds);
    while (testing::readWholeFile(file).find(text) == std::string::npos) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// With -displayfd the server picks a free display itself and writes its number and a newline to
// the pipe.
PrivateXServer::PrivateXServer() {
    int ends[2];
    if (::pipe(ends) != 0) return;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addclose(&actions, ends[0]);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    server_ = spawn({"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                    actions, {});
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    // The parent has closed its write end by now, so a server that dies early ends the read
    // instead of leaving it to wait. Each byte may take up to ten seconds; "99" becomes ":99".
    std::string number;
    pollfd readable{ends[0], POLLIN, 0};
    char byte = 0;
    while (::poll(&readable, 1, 10000) == 1 && ::read(ends[0], &byte, 1) == 1 && byte != '\n') number += byte;
    ::close(ends[0]);
    if (!number.empty()) display_ = ":" + number;
}

PrivateXServer::~PrivateXServer() {
    // A pid of -1 would make kill signal every process it may reach.
    if (server_ <= 0) return;
    ::kill(server_, SIGTERM);
    ::waitpid(server_, nullptr, 0);
}

}  // namespace molven::e2e
