// Runs a program whose X connection goes through a proxy that cuts it after
// the Nth message in one direction, and judges how the program ended.
//
//   x11_cut_run DIR SERVER CUT -- PROGRAM ARGUMENT...
//
// SERVER is the real server's display number; CUT is none, c2s:N (the Nth
// read from the program towards the server) or s2c:N (the Nth read from
// the server towards the program); a message is what one read() returned.
// The proxy listens on a display number of its own (claimed with the
// server's lock-file convention, so a server started meanwhile with
// -displayfd passes it over) and the program gets it as DISPLAY. The
// program runs in DIR with standard output and error in DIR/out.txt and
// DIR/err.txt; DIR/shots/events.log tells whether its run had ended before
// the cut.
//
// After a cut the program must end within a second, using little CPU time
// on its way out, with status 1 and one line saying that the connection was
// lost and the last screen on standard output (or, cut while the window
// opened, one line saying why no window could be opened); or with status 0 and nothing on standard error when its run had
// ended before the cut and it had nothing more to say to the server.
// Prints one line with the figures; exit status 0 when the run passed, 1
// when it failed (why on standard error), 3 when the run sent fewer
// messages than N (nothing was cut), 2 when the proxy could not start.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kEndLimit = std::chrono::milliseconds(1000);
constexpr auto kGiveUp = std::chrono::seconds(5);          // a program that has not ended by then is stuck
constexpr auto kWholeRunLimit = std::chrono::seconds(60);  // for a run that is never cut
constexpr double kCpuLimitSeconds = 0.25;                  // a spin uses a whole second of it
constexpr const char* kLostLine = "the connection to the display was lost";

struct Cut {
    int direction = -1;  // 0: program to server, 1: server to program, -1: none
    long after = 0;
};

struct Pair {
    int fd[2];                      // [0] the program's end, [1] the server's
    bool done[2] = {false, false};  // no more to read from that end
};

std::string socketPath(int display) { return "/tmp/.X11-unix/X" + std::to_string(display); }
std::string lockPath(int display) { return "/tmp/.X" + std::to_string(display) + "-lock"; }

int listenOn(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ::unlink(path.c_str());
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    return fd;
}

int connectTo(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    return fd;
}

// A display number of the proxy's own, claimed as X servers claim theirs.
struct FakeDisplay {
    int number = -1;
    int listener = -1;

    bool claim() {
        for (int candidate = 700; candidate < 1000; ++candidate) {
            const int lock = ::open(lockPath(candidate).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
            if (lock < 0) continue;
            char pid[16];
            const int length = std::snprintf(pid, sizeof pid, "%10d\n", int(::getpid()));
            const bool written = ::write(lock, pid, std::size_t(length)) == length;
            ::close(lock);
            listener = written ? listenOn(socketPath(candidate)) : -1;
            if (listener >= 0) {
                number = candidate;
                return true;
            }
            ::unlink(lockPath(candidate).c_str());
        }
        return false;
    }
    void stopListening() {
        if (listener >= 0) ::close(listener);
        listener = -1;
    }
    ~FakeDisplay() {
        stopListening();
        if (number < 0) return;
        ::unlink(socketPath(number).c_str());
        ::unlink(lockPath(number).c_str());
    }
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool runHadEnded(const std::string& eventsLog) {
    std::string text = readAll(eventsLog);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    const std::size_t lineStart = text.rfind('\n');
    return text.compare(lineStart == std::string::npos ? 0 : lineStart + 1, 3, "end") == 0;
}

// utime + stime of the whole process, every thread included.
double cpuSecondsOf(pid_t pid) {
    const std::string text = readAll("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t afterName = text.rfind(')');
    if (afterName == std::string::npos) return 0;
    std::istringstream fields(text.substr(afterName + 2));
    std::vector<std::string> values;
    for (std::string f; fields >> f;) values.push_back(f);
    if (values.size() < 13) return 0;
    return (std::stod(values[11]) + std::stod(values[12])) / double(::sysconf(_SC_CLK_TCK));
}

double seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

pid_t spawnProgram(const std::string& dir, char** argv, int display) {
    std::vector<std::string> environment{"DISPLAY=:" + std::to_string(display)};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0) environment.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (dir + "/out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (dir + "/err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

struct Outcome {
    bool cut = false;
    bool endedBeforeCut = false;
    long messages[2] = {0, 0};
    int connections = 0;
    Clock::time_point cutAt{};
    double cpuAtCut = 0;
    bool stuck = false;
    double stuckCpu = 0;  // CPU seconds the stuck program used in the time it was given
    int status = -1;
    double cpuTotal = 0;
    Clock::time_point endedAt{};
};

// Forwards every connection until the cut (or until the program ends),
// then waits for the program.
void proxy(FakeDisplay& fake, int server, Cut cut, pid_t program, const std::string& eventsLog, Outcome& outcome) {
    const int exited = int(::syscall(SYS_pidfd_open, program, 0));
    std::vector<Pair> pairs;
    std::vector<char> buffer(1 << 16);
    const Clock::time_point started = Clock::now();
    bool running = true;
    while (running && !outcome.cut) {
        std::vector<pollfd> watched{{exited, POLLIN, 0}, {fake.listener, POLLIN, 0}};
        std::vector<std::pair<Pair*, int>> ends;
        for (Pair& p : pairs)
            for (int from = 0; from < 2; ++from)
                if (!p.done[from]) {
                    watched.push_back({p.fd[from], POLLIN, 0});
                    ends.emplace_back(&p, from);
                }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(kWholeRunLimit - (Clock::now() - started));
        if (left.count() <= 0 || ::poll(watched.data(), watched.size(), int(left.count())) < 0) break;
        if (watched[0].revents) running = false;
        for (std::size_t i = 0; i < ends.size() && !outcome.cut; ++i) {
            if (!(watched[2 + i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            auto [pair, from] = ends[i];
            const ssize_t count = ::read(pair->fd[from], buffer.data(), buffer.size());
            if (count <= 0) {
                pair->done[from] = true;
                ::shutdown(pair->fd[1 - from], SHUT_WR);
                continue;
            }
            for (ssize_t sent = 0; sent < count;) {
                const ssize_t n = ::write(pair->fd[1 - from], buffer.data() + sent, std::size_t(count - sent));
                if (n <= 0) break;
                sent += n;
            }
            if (++outcome.messages[from] == cut.after && from == cut.direction) {
                outcome.cut = true;
                outcome.cutAt = Clock::now();
                outcome.cpuAtCut = cpuSecondsOf(program);
                outcome.endedBeforeCut = runHadEnded(eventsLog);
            }
        }
        if (watched[1].revents & POLLIN) {
            const int accepted = ::accept4(fake.listener, nullptr, nullptr, SOCK_CLOEXEC);
            const int onward = accepted >= 0 ? connectTo(socketPath(server)) : -1;
            if (onward >= 0) {
                pairs.push_back({{accepted, onward}});
                ++outcome.connections;
            } else if (accepted >= 0) {
                ::close(accepted);
            }
        }
    }
    fake.stopListening();
    for (Pair& p : pairs) {
        ::close(p.fd[0]);
        ::close(p.fd[1]);
    }
    pollfd end{exited, POLLIN, 0};
    const auto limit = outcome.cut ? kGiveUp : kWholeRunLimit;
    if (::poll(&end, 1, int(std::chrono::duration_cast<std::chrono::milliseconds>(limit).count())) <= 0) {
        outcome.stuck = true;
        outcome.stuckCpu = cpuSecondsOf(program) - outcome.cpuAtCut;
        ::kill(program, SIGKILL);
    }
    outcome.endedAt = Clock::now();
    int status = 0;
    rusage usage{};
    ::wait4(program, &status, 0, &usage);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.cpuTotal = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    ::close(exited);
}

// Empty when the run ended as it must.
std::string judge(const Outcome& o, const std::string& dir) {
    const std::string err = readAll(dir + "/err.txt");
    const std::string out = readAll(dir + "/out.txt");
    if (o.stuck) return "still running 5 s after the cut, " + std::to_string(o.stuckCpu) + " s of CPU in that time";
    const double afterMs = std::chrono::duration<double, std::milli>(o.endedAt - o.cutAt).count();
    if (afterMs > double(kEndLimit.count())) return "ended " + std::to_string(afterMs) + " ms after the cut";
    if (o.cpuTotal - o.cpuAtCut > kCpuLimitSeconds)
        return std::to_string(o.cpuTotal - o.cpuAtCut) + " s of CPU after the cut";
    // Cut before the window was open: the open fails, with whatever reason
    // the library gives; the program has not started, so shows nothing.
    const bool oneLine = !err.empty() && err.find('\n') == err.size() - 1;
    const bool neverOpened = err.starts_with("molven: cannot open a window (");
    const bool lostLine = err.find(kLostLine) != std::string::npos;
    if (o.status == 1 && oneLine && (neverOpened || (lostLine && !out.empty()))) return {};
    if (o.status == 0 && err.empty() && o.endedBeforeCut) return {};
    return "status " + std::to_string(o.status) + ", standard error \"" + err + "\", standard output " +
           (out.empty() ? "empty" : "written");
}

bool parseCut(const std::string& word, Cut& cut) {
    if (word == "none") return true;
    if (word.size() < 5 || word[3] != ':') return false;
    cut.direction = word.starts_with("c2s") ? 0 : word.starts_with("s2c") ? 1 : -1;
    cut.after = std::atol(word.c_str() + 4);
    return cut.direction >= 0 && cut.after > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Cut cut;
    if (argc < 6 || std::strcmp(argv[4], "--") != 0 || !parseCut(argv[3], cut)) {
        std::cerr << "usage: x11_cut_run DIR SERVER none|c2s:N|s2c:N -- PROGRAM ARGUMENT...\n";
        return 2;
    }
    const std::string dir = argv[1];
    const int server = std::atoi(argv[2]);
    ::signal(SIGPIPE, SIG_IGN);
    FakeDisplay fake;
    if (!fake.claim()) {
        std::cerr << "x11_cut_run: no display number of its own\n";
        return 2;
    }
    const pid_t program = spawnProgram(dir, argv + 5, fake.number);
    if (program < 0) {
        std::cerr << "x11_cut_run: cannot start " << argv[5] << '\n';
        return 2;
    }
    Outcome outcome;
    proxy(fake, server, cut, program, dir + "/shots/events.log", outcome);
    std::cout << "cut " << argv[3] << (outcome.cut ? "" : " (not reached)") << ": status " << outcome.status
              << ", messages " << outcome.messages[0] << " c2s " << outcome.messages[1] << " s2c on "
              << outcome.connections << " connection(s)";
    if (outcome.cut)
        std::cout << ", ended "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(outcome.endedAt - outcome.cutAt).count()
                  << " ms after the cut, CPU after it " << int((outcome.cpuTotal - outcome.cpuAtCut) * 1000) << " ms"
                  << (outcome.endedBeforeCut ? ", run had ended" : "");
    std::cout << '\n';
    if (!outcome.cut) return cut.direction < 0 && outcome.status == 0 ? 0 : 3;
    const std::string failure = judge(outcome, dir);
    if (failure.empty()) return 0;
    std::cerr << "x11_cut_run: " << argv[3] << ": " << failure << '\n';
    return 1;
}
