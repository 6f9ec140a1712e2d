/*
 * Starts the program with posix_spawn, sets an alarm that kills it when its time is up, and
 * collects its exit status and resource usage with wait4. The signal handler reaches the child
 * only through the shared runningChild, so runs must not overlap. A failed spawn or wait returns
 * the default ProcessRun, with ok false.
 */
#include "process_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <cerrno>
#include <unistd.h>

extern char** environ;

namespace molven::bench {
namespace {

// The result points into the strings of `words`, which must outlive it unchanged; the closing null
// marks the end of the list.
std::vector<char*> pointers(std::vector<std::string>& words) {
    std::vector<char*> result;
    for (std::string& word : words) result.push_back(word.data());
    result.push_back(nullptr);
    return result;
}

volatile sig_atomic_t runningChild = 0;

void stopRunningChild(int) {
    // Zero stands for no child: kill with pid 0 would signal the caller's own process group.
    if (runningChild > 0) kill(pid_t(runningChild), SIGKILL);
}

// Kills the child if it is still running when the time is up.
struct TimeLimit {
    explicit TimeLimit(pid_t child, int seconds) {
        runningChild = child;
        signal(SIGALRM, stopRunningChild);
        alarm(unsigned(seconds));
    }
    ~TimeLimit() {
        alarm(0);
        runningChild = 0;
    }
};

}  // namespace

ProcessRun runProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
                      int timeLimitSeconds) {
    std::vector<std::string> argv(arguments);
    std::vector<std::string> envp(extraEnvironment);
    for (char** e = environ; *e; ++e) envp.emplace_back(*e);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, argv[0].c_str(), &actions, nullptr, pointers(argv).data(), pointers(envp).data());
    posix_spawn_file_actions_destroy(&actions);
    ProcessRun run;
    if (spawned != 0) return run;
    const TimeLimit limit(child, timeLimitSeconds);
    int status = 0;
    rusage usage{};
    // A signal can interrupt the wait, so EINTR waits again and still reaps the child.
    while (wait4(child, &status, 0, &usage) != child) {
        if (errno != EINTR) return run;
    }
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

}  // namespace molven::bench
