#include "host/shared/standard_output.h"

#include <limits.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "host/shared/standard_streams.h"
#include "host/shared/stop_signals.h"

namespace molven {
namespace {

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

// False with errno set when the text cannot be written; EINTR when it gave
// up for a stop signal.
bool writeDescriptorOne(std::string_view text) {
    if (standardOutputWasClosed()) {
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

}  // namespace

bool writeStandardOutput(std::string_view text, std::string_view what, std::ostream& out, std::ostream& err) {
    errno = 0;
    bool written = false;
    if (&out == &std::cout) {
        out.flush();
        written = writeDescriptorOne(text);
        if (!written && errno == EINTR && stopSignal()) return false;
    } else {
        out << text << std::flush;
        written = bool(out);
    }
    if (written) return true;
    err << "molven: cannot write " << what << " to standard output: " << std::strerror(errno ? errno : EIO) << '\n';
    return false;
}

}  // namespace molven
