/*
 * Fills closed standard descriptors with /dev/null and remembers a closed descriptor 1, which
 * writeDescriptorOne then reports as EBADF.
 */
#include "host/shared/standard_streams.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace molven {
namespace {

bool outputClosedAtStart = false;

bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

}  // namespace

void takeStandardStreams() {
    // Ascending order matters: with 0 and 1 both closed, the first open lands on 0 and the second
    // on 1.
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (isOpen(fd)) continue;
        if (fd == STDOUT_FILENO) outputClosedAtStart = true;
        // The lowest free descriptor is the closed one.
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) ::close(opened);
    }
    ::signal(SIGPIPE, SIG_IGN);
}

bool standardOutputWasClosed() { return outputClosedAtStart; }

}  // namespace molven
