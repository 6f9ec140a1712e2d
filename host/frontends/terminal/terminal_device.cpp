#include "host/frontends/terminal/terminal_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace molven {
namespace {

constexpr int kInput = STDIN_FILENO;
constexpr int kOutput = STDOUT_FILENO;

// The alternate screen, the screen cleared, the cursor home.
constexpr std::string_view kEnterScreen = "\x1b[?1049h\x1b[H\x1b[2J";
// The cursor style is the port's to give back: it knows what it was.
constexpr std::string_view kLeaveScreen = "\x1b[0m\x1b[?25h\x1b[?1049l";

// SIGWINCH is told through a pipe, so that one poll waits for keys, a
// resize and the stop signals (which have their own pipe).
int resizePipe[2] = {-1, -1};
struct sigaction savedResizeAction;

void tellResize(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(resizePipe[1], &byte, 1);
    errno = saved;
}

bool watchResizes() {
    if (::pipe2(resizePipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction action {};
    action.sa_handler = tellResize;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &action, &savedResizeAction);
    return true;
}

void stopWatchingResizes() {
    sigaction(SIGWINCH, &savedResizeAction, nullptr);
    ::close(resizePipe[0]);
    ::close(resizePipe[1]);
    resizePipe[0] = resizePipe[1] = -1;
}

bool drainPipe(int fd) {
    char bytes[64];
    bool any = false;
    while (::read(fd, bytes, sizeof bytes) > 0) any = true;
    return any;
}

// No echo, no line editing, no signals from the keyboard, no output
// processing; reads return each byte as it comes.
termios rawModes(termios modes) {
    modes.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    modes.c_oflag &= ~tcflag_t(OPOST);
    modes.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    modes.c_cflag &= ~tcflag_t(CSIZE | PARENB);
    modes.c_cflag |= CS8;
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
}

}  // namespace

bool TerminalDevice::open(std::string& error) {
    if (!::isatty(kInput) || !::isatty(kOutput)) {
        error = "--terminal needs a terminal on standard input and output";
        return false;
    }
    if (::tcgetattr(kInput, &saved_) != 0) {
        error = "cannot read the terminal's modes";
        return false;
    }
    if (!watchResizes()) {
        error = "cannot watch for signals";
        return false;
    }
    const termios raw = rawModes(saved_);
    if (::tcsetattr(kInput, TCSAFLUSH, &raw) != 0) {
        stopWatchingResizes();
        error = "cannot put the terminal in raw mode";
        return false;
    }
    open_ = true;
    write(kEnterScreen);
    return true;
}

void TerminalDevice::close() {
    if (!open_) return;
    open_ = false;
    if (!lost_) {
        write(kLeaveScreen);
        ::tcsetattr(kInput, TCSADRAIN, &saved_);
    }
    stopWatchingResizes();
}

bool TerminalDevice::write(std::string_view bytes) {
    while (!bytes.empty() && !lost_) {
        const ssize_t written = ::write(kOutput, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(std::size_t(written));
        } else if (written < 0 && errno != EINTR) {
            lost_ = true;
        }
    }
    return !lost_;
}

TerminalWake TerminalDevice::wait(int timeoutMs, int stopFd, std::string& bytes) {
    TerminalWake wake;
    pollfd watched[3] = {{kInput, POLLIN, 0}, {resizePipe[0], POLLIN, 0}, {stopFd, POLLIN, 0}};
    const int ready = ::poll(watched, 3, timeoutMs);
    if (ready < 0) return wake;  // interrupted: the signal is in a pipe
    if (watched[2].revents & POLLIN) wake.endSignal = 1;
    if (watched[1].revents & POLLIN) wake.resized = drainPipe(resizePipe[0]);
    if (watched[0].revents & POLLIN) {
        char buffer[4096];
        const ssize_t count = ::read(kInput, buffer, sizeof buffer);
        if (count > 0) {
            bytes.append(buffer, std::size_t(count));
            wake.input = true;
        } else if (count == 0 || errno != EINTR) {
            wake.lost = true;
        }
    } else if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
        wake.lost = true;
    }
    if (wake.lost) lost_ = true;
    return wake;
}

TerminalSize TerminalDevice::size() const {
    winsize window{};
    if (::ioctl(kOutput, TIOCGWINSZ, &window) != 0) return {};
    return {window.ws_col, window.ws_row, window.ws_xpixel, window.ws_ypixel};
}

}  // namespace molven
