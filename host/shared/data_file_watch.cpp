/*
 * Joins the stop signals and the data file's watch in one epoll set, so a key wait needs a single
 * descriptor. The watch is borrowed, and must outlive its use here or be replaced by null.
 */
#include "host/shared/data_file_watch.h"

#include <sys/epoll.h>
#include <unistd.h>

#include "host/shared/stop_signals.h"
#include "screen/program_end.h"

namespace molven {
namespace {

FileWatch* watch = nullptr;
int bothFds = -1;  // an epoll set of the stop signals' pipe and the watch

void closeBoth() {
    if (bothFds >= 0) ::close(bothFds);
    bothFds = -1;
}

void addTo(int set, int fd) {
    if (fd < 0) return;
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    ::epoll_ctl(set, EPOLL_CTL_ADD, fd, &event);
}

}  // namespace

void setDataFileWatch(FileWatch* followed) {
    closeBoth();
    watch = followed;
    if (!watch) return;
    bothFds = ::epoll_create1(EPOLL_CLOEXEC);
    // Without the set, stopOrWatchFd() falls back to the stop signals alone.
    if (bothFds < 0) return;
    addTo(bothFds, stopSignalFd());
    addTo(bothFds, watch->fd());
}

int stopOrWatchFd() { return watch && bothFds >= 0 ? bothFds : stopSignalFd(); }

bool takeDataFileEvents() { return watch && watch->takeEvents(); }

void endIfDataFileChanged() {
    // Taking the change clears the way for the next pass.
    if (watch && watch->takeChange()) throw ProgramEnd{EndReason::FileChanged};
}

}  // namespace molven
