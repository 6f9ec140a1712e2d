/*
 * Turns the watched signals into bytes on a pipe, which takeTerminalSignals() empties into flags.
 * The pipe and the replaced actions are shared by the whole process, since a handler is given only
 * the signal's number. The pipe is made before the handlers go in and closed after they are out,
 * because a handler writes to it at any moment in between.
 */
#include "host/frontends/terminal/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace molven {
namespace {

constexpr int kWatched[] = {SIGWINCH, SIGTSTP, SIGCONT};
constexpr int kWatchedCount = int(sizeof kWatched / sizeof kWatched[0]);

int signalPipe[2] = {-1, -1};
struct sigaction savedActions[kWatchedCount];
bool installed[kWatchedCount] = {};

void tellSignal(int number) {
    // write() may change errno, and the interrupted code may be just about to read it.
    const int saved = errno;
    const char byte = char(number);
    // The pipe does not block: when it is full the byte is dropped instead of hanging the handler,
    // and the bytes already waiting still wake the reader.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

bool ignoredAtStart(int number) {
    struct sigaction current {};
    return ::sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

bool watchTerminalSignals() {
    if (signalPipe[0] >= 0) return true;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction action {};
    action.sa_handler = tellSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < kWatchedCount; ++i) {
        if (kWatched[i] == SIGTSTP && ignoredAtStart(SIGTSTP)) continue;
        installed[i] = ::sigaction(kWatched[i], &action, &savedActions[i]) == 0;
    }
    return true;
}

void stopWatchingTerminalSignals() {
    if (signalPipe[0] < 0) return;
    for (int i = 0; i < kWatchedCount; ++i) {
        if (installed[i]) ::sigaction(kWatched[i], &savedActions[i], nullptr);
        installed[i] = false;
    }
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

int terminalSignalFd() { return signalPipe[0]; }

TerminalSignals takeTerminalSignals() {
    TerminalSignals signals;
    char bytes[64];
    ssize_t count = 0;
    // Reads until the pipe is empty, where read() gives -1. Several signals of one kind become one
    // flag, and the order in which they came is not kept.
    while (signalPipe[0] >= 0 && (count = ::read(signalPipe[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            signals.resized |= bytes[i] == SIGWINCH;
            signals.stopAsked |= bytes[i] == SIGTSTP;
            signals.continued |= bytes[i] == SIGCONT;
        }
    }
    return signals;
}

}  // namespace molven
