#include "host/shared/standard_streams.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "host/shared/stop_signals.h"

namespace molven {
namespace {

bool outputClosedAtStart = false;

bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

// Waits until descriptor 1 takes bytes or a stop signal has come; false for
// the signal.
bool waitUntilWritable() {
    for (;;) {
        const bool signalled = stopSignal() != 0;
        pollfd watched[2] = {{STDOUT_FILENO, POLLOUT, 0}, {stopSignalFd(), POLLIN, 0}};
        const int ready = ::poll(watched, signalled ? 1 : 2, signalled ? 0 : -1);
        if (ready < 0 && errno != EINTR) return true;  // the write tells what is wrong
        if (ready > 0 && watched[0].revents != 0) return true;
        if (stopSignal() != 0) return false;
    }
}

}  // namespace

void takeStandardStreams() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (isOpen(fd)) continue;
        if (fd == STDOUT_FILENO) outputClosedAtStart = true;
        // The lowest free descriptor is the closed one.
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) ::close(opened);
    }
    ::signal(SIGPIPE, SIG_IGN);
}

bool writeStandardOutput(std::string_view text) {
    if (outputClosedAtStart) {
        errno = EBADF;
        return false;
    }
    // A pipe that polls writable takes PIPE_BUF bytes without blocking.
    while (!text.empty()) {
        if (!waitUntilWritable()) {
            errno = EINTR;
            return false;
        }
        const ssize_t wrote = ::write(STDOUT_FILENO, text.data(), std::min<std::size_t>(text.size(), PIPE_BUF));
        if (wrote < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (wrote < 0) return false;
        if (wrote == 0) {
            errno = EIO;
            return false;
        }
        text.remove_prefix(std::size_t(wrote));
    }
    return true;
}

}  // namespace molven
