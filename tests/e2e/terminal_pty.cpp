/*
 * Runs a program on a pseudo-terminal and plays the terminal at the other end. Output read from
 * the master side goes into the emulator, the queries it finds there are answered as the setup
 * asks, and the answers are written back the way typed keys are. Reading and sending delayed
 * answers happen in pump alone, so the waiting methods call it in short slices while they check
 * their own condition. For a job, a small shell process stands between test and program, steered
 * through one pipe and reporting the job's process id through another.
 */
#include "terminal_pty.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <utmp.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace molven::e2e {
namespace {

using Clock = std::chrono::steady_clock;

int elapsedMs(Clock::time_point since) {
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// The pixel fields stay zero unless the setup asks for them, so a program then has to learn the
// cell size from the terminal's answers. With them, 100 columns of 16 pixels give 1600.
winsize windowSize(const PtySetup& setup) {
    winsize size{};
    size.ws_col = std::uint16_t(setup.columns);
    size.ws_row = std::uint16_t(setup.rows);
    if (setup.pixelsInWindowSize) {
        size.ws_xpixel = std::uint16_t(setup.columns * setup.cellWidth);
        size.ws_ypixel = std::uint16_t(setup.rows * setup.cellHeight);
    }
    return size;
}

// A terminal's usual cooked modes, as a shell leaves them.
termios cookedModes() {
    termios modes{};
    modes.c_iflag = ICRNL | IXON | IUTF8;
    modes.c_oflag = OPOST | ONLCR;
    modes.c_cflag = CS8 | CREAD;
    modes.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN | ECHOCTL | ECHOKE;
    // Copied by position into c_cc, so the order matters; entries past the end of this list stay
    // zero from the initialisation.
    const cc_t characters[] = {3, 28, 127, 21, 4, 0, 1, 0, 17, 19, 26, 0, 18, 15, 23, 22};
    std::memcpy(modes.c_cc, characters, sizeof characters);
    cfsetispeed(&modes, B38400);
    cfsetospeed(&modes, B38400);
    return modes;
}

// The shell of a job: the program in a process group of its own, in the
// foreground unless asked; then 'f' and 'b' from `control` as fg and bg.
// Once `control` closes it waits for the job and ends as the job did.
[[noreturn]] void runAsJobOfAShell(std::vector<char*>& argv, bool background, int control, int report) {
    ::signal(SIGTTOU, SIG_IGN);  // the shell sets the foreground from the background
    // Parent and child both call setpgid, so the group exists whichever runs first. The child
    // inherits the ignored SIGTTOU, without which taking the foreground from its new group would
    // stop it, and puts the default back because an ignored signal stays ignored across exec.
    const pid_t job = ::fork();
    if (job == 0) {
        ::close(control);
        ::close(report);
        ::setpgid(0, 0);
        if (!background) ::tcsetpgrp(STDIN_FILENO, ::getpid());
        ::signal(SIGTTOU, SIG_DFL);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    ::setpgid(job, job);
    [[maybe_unused]] const ssize_t told = ::write(report, &job, sizeof job);
    ::close(report);
    char command = 0;
    // Ends when the test closes its end of the pipe and read returns 0. The foreground is handed
    // over before SIGCONT, so a job that wakes up already finds itself on the right side; the
    // negative id reaches its whole group.
    while (::read(control, &command, 1) == 1) {
        ::tcsetpgrp(STDIN_FILENO, command == 'f' ? job : ::getpgrp());
        ::kill(-job, SIGCONT);
    }
    int status = 0;
    while (::waitpid(job, &status, 0) < 0 && errno == EINTR) {}
    // Dying of the same signal lets the test's wait4 see a signal death, not an ordinary exit
    // code.
    if (WIFSIGNALED(status)) {
        ::signal(WTERMSIG(status), SIG_DFL);
        ::kill(::getpid(), WTERMSIG(status));
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

bool processStopped(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The program's name stands in parentheses and may itself hold spaces or brackets, so the
    // search is for the last ") "; the state letter follows it. In "42 (a) b) T 1" that finds T. A
    // process that is gone leaves the line empty and counts as not stopped.
    const std::size_t end = line.rfind(") ");
    return end != std::string::npos && end + 2 < line.size() && (line[end + 2] == 'T' || line[end + 2] == 't');
}

}  // namespace

// Compares the flags and control characters only; line speeds are left out.
bool sameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

PtyRun::PtyRun(const std::filesystem::path& folder, const std::vector<std::string>& arguments, const PtySetup& setup)
    : setup_(setup), terminal_(setup.columns, setup.rows) {
    terminal_.setCellSize(setup.cellWidth, setup.cellHeight);
    termios modes = cookedModes();
    winsize size = windowSize(setup);
    int slave = -1;
    if (::openpty(&master_, &slave, nullptr, &modes, &size) != 0) return;
    ::tcgetattr(slave, &startModes_);
    // Close-on-exec keeps the test's end of the control pipe out of programs it starts later; a
    // copy held there would keep the shell from ever seeing the pipe close.
    int control[2] = {-1, -1}, report[2] = {-1, -1};
    if (setup.asJob && (::pipe2(control, O_CLOEXEC) != 0 || ::pipe2(report, O_CLOEXEC) != 0)) return;
    child_ = ::fork();
    if (child_ == 0) {
        ::close(master_);
        // Starts a new session with the slave as its controlling terminal and as standard input,
        // output and error, which job control depends on. Status 126 means the setup failed, 127
        // that the program could not be executed.
        if (::login_tty(slave) != 0) _exit(126);
        if (::chdir(folder.c_str()) != 0) _exit(126);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("COLORTERM");
        ::unsetenv("TMUX");
        ::setenv("TERM", "xterm-256color", 1);
        // putenv keeps the pointer and makes no copy, so the strings must live until exec, as they
        // do in the child's copy of the setup. Coming last, these settings can override the TERM
        // set above.
        for (const std::string& setting : setup.environment) ::putenv(const_cast<char*>(setting.c_str()));
        std::vector<char*> argv;
        std::string program = setup.program;
        argv.push_back(program.data());
        std::vector<std::string> words = arguments;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        if (setup.asJob) {
            ::close(control[1]);
            ::close(report[0]);
            ::fcntl(control[0], F_SETFD, 0);
            ::fcntl(report[1], F_SETFD, 0);
            runAsJobOfAShell(argv, setup.startInBackground, control[0], report[1]);
        }
        ::execv(program.c_str(), argv.data());
        _exit(127);
    }
    ::close(slave);
    // The parent drops its copy of the report pipe's write end before reading, so a shell that
    // dies early gives end of file and job_ becomes -1, where the read would otherwise wait
    // forever.
    if (setup.asJob) {
        ::close(control[0]);
        ::close(report[1]);
        shellControl_ = control[1];
        if (::read(report[0], &job_, sizeof job_) != sizeof job_) job_ = -1;
        ::close(report[0]);
    }
}

PtyRun::~PtyRun() {
    // The job has a process group of its own, so killing the shell below would not end it. Once
    // exited_ is set nothing is killed, since the process id may belong to another process by
    // then.
    if (job_ > 0 && !exited_) ::kill(-job_, SIGKILL);
    if (shellControl_ >= 0) ::close(shellControl_);
    if (child_ > 0 && !exited_) {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
}

// Asked through the master, which on Linux gives the modes of the slave side. After hangUp the
// call fails and the modes come back zeroed.
termios PtyRun::modesNow() const {
    termios modes{};
    ::tcgetattr(master_, &modes);
    return modes;
}

void PtyRun::setModes(const termios& modes) { ::tcsetattr(master_, TCSANOW, &modes); }

// Builds the reply for one query named by the emulator; a query this setup has no answer for
// leaves it empty and nothing is sent, as from a terminal that does not know it.
void PtyRun::answer(const std::string& query) {
    const bool graphicsTerminal = setup_.answers != TerminalAnswers::Nothing;
    std::string reply;
    if (query == "DA1" && setup_.answers == TerminalAnswers::Sixel) reply = "\x1b[?62;4;22c";
    if (query == "DA1" && setup_.answers == TerminalAnswers::Kitty) reply = "\x1b[?62;22c";
    if (query == "kitty" && setup_.answers == TerminalAnswers::Kitty) reply = "\x1b_Gi=31;OK\x1b\\";
    // A reply given in the setup wins, even for a terminal that answers no graphics queries.
    if (query == "cell size" && !setup_.cellSizeReply.empty()) reply = setup_.cellSizeReply;
    else if (query == "cell size" && graphicsTerminal)
        reply = "\x1b[6;" + std::to_string(setup_.cellHeight) + ";" + std::to_string(setup_.cellWidth) + "t";
    if (query == "area size" && graphicsTerminal)
        reply = "\x1b[4;" + std::to_string(setup_.rows * setup_.cellHeight) + ";" +
                std::to_string(setup_.columns * setup_.cellWidth) + "t";
    if (query == "status  q" && graphicsTerminal)
        reply =
            setup_.cursorStyle >= 0 ? "\x1bP1$r" + std::to_string(setup_.cursorStyle) + " q\x1b\\" : "\x1bP0$r\x1b\\";
    if (query == "sixel limit" && setup_.answers == TerminalAnswers::Sixel && setup_.sixelLimitIsArea)
        reply = "\x1b[?2;0;" + std::to_string(setup_.columns * setup_.cellWidth) + ";" +
                std::to_string(setup_.rows * setup_.cellHeight) + "S";
    else if (query == "sixel limit" && setup_.answers == TerminalAnswers::Sixel && setup_.sixelLimit > 0)
        reply = "\x1b[?2;0;" + std::to_string(setup_.sixelLimit) + ";" + std::to_string(setup_.sixelLimit) + "S";
    if (query.starts_with("mode ") && setup_.pointer != PointerAnswers::None) {
        const int mode = std::atoi(query.c_str() + 5);
        const bool known = mode == 1000 || mode == 1002 || mode == 1003 || mode == 1006 ||
                           (mode == 1016 && setup_.pointer == PointerAnswers::Pixels);
        // 0 says the mode is unknown, 1 that it is set, 2 that it is reset: "mode 1006" while
        // switched off is answered with "?1006;2$y".
        const int state = !known ? 0 : terminal_.pointerMode(mode) ? 1 : 2;
        reply = "\x1b[?" + std::to_string(mode) + ";" + std::to_string(state) + "$y";
    }
    if (reply.empty()) return;
    if (setup_.answerDelayMs <= 0) type(reply);
    else delayed_.push_back({Clock::now() + std::chrono::milliseconds(setup_.answerDelayMs), reply});
}

// Sends what is due, then returns the milliseconds until the next answer, or -1 when none waits.
// Only the front is looked at, as answers are queued in order with the same delay. The added 1
// makes up for truncation: 2.7 ms left becomes 3, so poll does not wake just too early.
int PtyRun::sendDueAnswers() {
    while (!delayed_.empty() && delayed_.front().due <= Clock::now()) {
        type(delayed_.front().bytes);
        delayed_.erase(delayed_.begin());
    }
    if (delayed_.empty()) return -1;
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(delayed_.front().due - Clock::now()).count()) + 1;
}

std::size_t PtyRun::pump(int ms) {
    std::size_t total = 0;
    const auto start = Clock::now();
    for (;;) {
        const int untilAnswer = sendDueAnswers();
        const int remaining = ms - elapsedMs(start);
        if (master_ < 0) break;
        pollfd watched{master_, POLLIN, 0};
        const bool answerFirst = untilAnswer >= 0 && untilAnswer < remaining;
        // Waits for output until the time is up or the next delayed answer is due, whichever comes
        // first; in the second case the loop goes round to send it.
        if (::poll(&watched, 1, answerFirst ? untilAnswer : std::max(remaining, 0)) <= 0) {
            if (answerFirst) continue;
            break;
        }
        char buffer[65536];
        const ssize_t count = ::read(master_, buffer, sizeof buffer);
        if (count <= 0) break;
        output_.append(buffer, std::size_t(count));
        terminal_.feed(std::string_view(buffer, std::size_t(count)));
        for (const std::string& query : terminal_.takeQueries()) answer(query);
        total += std::size_t(count);
        // The time left was measured before the read, so pump(0) does at most one read. Callers
        // who want everything must repeat it until it returns 0.
        if (remaining <= 0) break;
    }
    return total;
}

bool PtyRun::pumpUntil(const std::function<bool()>& condition, int timeoutMs) {
    const auto start = Clock::now();
    while (!condition()) {
        if (elapsedMs(start) > timeoutMs) return false;
        pump(20);
    }
    return true;
}

// Returns "" once the picture matches, or the last difference found when time runs out. A
// half-drawn synchronized frame is never compared.
std::string PtyRun::pumpUntilShown(const std::function<std::string()>& differences, int timeoutMs) {
    std::string found;
    pumpUntil([&] { return (found = terminal_.insideSynchronizedFrame() ? "inside a frame" : differences()).empty(); },
              timeoutMs);
    return found;
}

// Settled means a whole quiet period passed without a byte and no synchronized frame is open.
bool PtyRun::settle(int quietMs, int timeoutMs) {
    const auto start = Clock::now();
    while (pump(quietMs) > 0 || terminal_.insideSynchronizedFrame())
        if (elapsedMs(start) > timeoutMs) return false;
    return true;
}

// Write may take only part of the bytes, hence the loop. It can also wait as long as the program
// leaves its input unread; typeWithin is the one with a deadline.
void PtyRun::type(const std::string& bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const ssize_t written = master_ < 0 ? -1 : ::write(master_, bytes.data() + at, bytes.size() - at);
        if (written <= 0) return;
        at += std::size_t(written);
    }
}

void PtyRun::resize(int columns, int rows) {
    setup_.columns = columns;
    setup_.rows = rows;
    // The emulator changes size before the kernel tells the program, so what is redrawn for the
    // new size lands on a screen that already has it.
    terminal_.resize(columns, rows);
    winsize size = windowSize(setup_);
    ::ioctl(master_, TIOCSWINSZ, &size);
}

// Changes only what the kernel reports: the emulator and the sizes used in answers stay as they
// were.
void PtyRun::setWindowSize(int columns, int rows, int pixelWidth, int pixelHeight) {
    winsize size{};
    size.ws_col = std::uint16_t(columns);
    size.ws_row = std::uint16_t(rows);
    size.ws_xpixel = std::uint16_t(pixelWidth);
    size.ws_ypixel = std::uint16_t(pixelHeight);
    ::ioctl(master_, TIOCSWINSZ, &size);
}

bool PtyRun::typeWithin(const std::string& bytes, int timeoutMs) {
    const auto start = Clock::now();
    const int flags = ::fcntl(master_, F_GETFL);
    ::fcntl(master_, F_SETFL, flags | O_NONBLOCK);  // a write never waits past the deadline
    std::size_t at = 0;
    while (at < bytes.size() && master_ >= 0) {
        const int remaining = timeoutMs - elapsedMs(start);
        if (remaining <= 0) break;
        pollfd watched{master_, POLLIN | POLLOUT, 0};
        if (::poll(&watched, 1, remaining) <= 0) continue;
        // Output is read between the writes, because a program blocked on writing its own output
        // would not get round to reading this input.
        if (watched.revents & POLLIN) pump(0);
        if (!(watched.revents & POLLOUT)) continue;
        const ssize_t written = ::write(master_, bytes.data() + at, std::min<std::size_t>(bytes.size() - at, 4096));
        if (written > 0) at += std::size_t(written);
    }
    ::fcntl(master_, F_SETFL, flags);
    return at == bytes.size();
}

// For a job the signal goes to the program itself, not to the shell that is the test's direct
// child.
void PtyRun::sendSignal(int number) { ::kill(job_ > 0 ? job_ : child_, number); }

void PtyRun::toForeground() { [[maybe_unused]] const ssize_t written = ::write(shellControl_, "f", 1); }

void PtyRun::toBackground() { [[maybe_unused]] const ssize_t written = ::write(shellControl_, "b", 1); }

void PtyRun::hangUp() {
    ::close(master_);
    // Makes later calls of pump and type return without touching the closed descriptor.
    master_ = -1;
}

int PtyRun::waitForExit(int timeoutMs) {
    const auto start = Clock::now();
    if (shellControl_ >= 0) ::close(shellControl_);  // the job's shell waits for it and ends as it did
    shellControl_ = -1;
    while (!exited_) {
        int status = 0;
        rusage usage{};
        const pid_t done = ::wait4(child_, &status, WNOHANG, &usage);
        if (done == child_) {
            exited_ = true;
            peakKb_ = usage.ru_maxrss;
            // A signal death is given as shells do, 128 plus its number: SIGTERM, 15, becomes 143.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
            break;
        }
        if (elapsedMs(start) > timeoutMs) return -1;
        // Output must be drained while waiting, or a program with much left to write would block
        // and never end.
        pump(20);
    }
    while (pump(0) > 0) {}  // everything written before the end, however many reads it takes
    return status_;
}

bool PtyRun::waitForStop(int timeoutMs) {
    const auto start = Clock::now();
    // A job is the shell's child, so waitpid cannot report its stops to the test and its state is
    // read from /proc instead.
    while (job_ > 0 && !processStopped(job_)) {
        if (elapsedMs(start) > timeoutMs) return false;
        pump(20);
    }
    while (job_ <= 0 && !exited_) {
        int status = 0;
        const pid_t done = ::waitpid(child_, &status, WNOHANG | WUNTRACED);
        if (done == child_ && WIFSTOPPED(status)) return true;
        if (done == child_) {
            // An end seen here is recorded, since a process can be reaped only once; waitForExit
            // then returns this status without waiting.
            exited_ = true;
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return false;
        }
        if (elapsedMs(start) > timeoutMs) return false;
        pump(20);
    }
    // True for a job found stopped above, false for a direct child that had already ended before
    // the call.
    return job_ > 0;
}

}  // namespace molven::e2e
