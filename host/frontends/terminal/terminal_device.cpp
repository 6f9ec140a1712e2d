#include "host/frontends/terminal/terminal_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "host/frontends/terminal/terminal_signals.h"

namespace molven {
namespace {

constexpr int kInput = STDIN_FILENO;
constexpr int kOutput = STDOUT_FILENO;

// The alternate screen, the screen cleared, the cursor home.
constexpr std::string_view kEnterScreen = "\x1b[?1049h\x1b[H\x1b[2J";
// The cursor style is the port's to give back: it knows what it was.
constexpr std::string_view kLeaveScreen = "\x1b[0m\x1b[?25h\x1b[?1049l";

// No echo, no line editing, no signals from the keyboard (Ctrl-C and
// Ctrl-Z are keys of the emulated keyboard), no output processing; reads
// return each byte as it comes.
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
    if (!watchTerminalSignals()) {
        error = "cannot watch for signals";
        return false;
    }
    // In the background this stops the program (SIGTTOU) until it is
    // brought to the foreground; nothing is written before.
    const termios raw = rawModes(saved_);
    if (::tcsetattr(kInput, TCSAFLUSH, &raw) != 0) {
        stopWatchingTerminalSignals();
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
    giveBack();
    stopWatchingTerminalSignals();
}

void TerminalDevice::giveBack() {
    if (lost_) return;
    write(giveBackBytes_);
    write(kLeaveScreen);
    ::tcsetattr(kInput, TCSADRAIN, &saved_);
}

// Raw mode first: while the program is in the background that stops it
// (SIGTTOU) until it is brought to the foreground, so that nothing is
// drawn over the shell's lines.
void TerminalDevice::takeAgain() {
    if (lost_) return;
    const termios raw = rawModes(saved_);
    ::tcsetattr(kInput, TCSADRAIN, &raw);
    write(kEnterScreen);
}

// The terminal as it was at the start while the program is stopped. The
// stop is SIGSTOP, which also holds when the program's process group has
// no shell to resume it: only SIGCONT goes on.
void TerminalDevice::suspend() {
    giveBack();
    ::raise(SIGSTOP);
    takeAgain();
}

// Stops and continuations are handled here; either leaves the terminal
// to be drawn again in full.
void TerminalDevice::answerSignals(TerminalWake& wake) {
    const TerminalSignals signals = takeTerminalSignals();
    wake.resized = signals.resized;
    if (signals.stopAsked) {
        suspend();
        takeTerminalSignals();  // the SIGCONT that ended the stop
    } else if (signals.continued) {
        // Stopped by someone else: the shell may have changed the modes.
        write(giveBackBytes_);
        takeAgain();
    }
    wake.resumed = signals.stopAsked || signals.continued;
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
    pollfd watched[3] = {{kInput, POLLIN, 0}, {terminalSignalFd(), POLLIN, 0}, {stopFd, POLLIN, 0}};
    const int ready = ::poll(watched, 3, timeoutMs);
    if (ready < 0) return wake;  // interrupted: the signal is in a pipe
    if (watched[2].revents & POLLIN) wake.endSignal = 1;
    if (watched[1].revents & POLLIN) answerSignals(wake);
    if (wake.resumed) return wake;  // what was ready before the stop may be gone: look again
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
