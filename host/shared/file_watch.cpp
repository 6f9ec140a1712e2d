/*
 * Watches one folder through a non-blocking inotify descriptor and turns the events for one name
 * into a single noted change. open must succeed before follow; takeEvents then drains the
 * descriptor, waits out the burst and sets changed_, which takeChange reads and clears. These last
 * two and follow share the mutex, so a takeChange called during a burst waits until settle has
 * ended.
 */
#include "host/shared/file_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/file_names.h"

namespace molven {
namespace {

constexpr std::uint32_t kFolderEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_MOVED_FROM;

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

int millisecondsUntil(std::chrono::steady_clock::time_point when) {
    // Rounds up, so that 0.3 ms left gives 1 and not 0, which settle would take as time run out.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - std::chrono::steady_clock::now()).count();
    return left > 0 ? int(left) : 0;
}

}  // namespace

FileWatch::~FileWatch() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileWatch::open(std::string& error) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) error = std::string("cannot watch files: ") + std::strerror(errno);
    return fd_ >= 0;
}

bool FileWatch::follow(const std::string& fileName) {
    const std::lock_guard lock(mutex_);
    const std::filesystem::path onDisk = resolveFileName(fileName);
    const std::filesystem::path folder = onDisk.has_parent_path() ? onDisk.parent_path() : ".";
    const int watch = ::inotify_add_watch(fd_, folder.c_str(), kFolderEvents | IN_ONLYDIR);
    if (watch < 0) return false;
    // inotify gives a folder already watched the same watch number again, so removing it then
    // would drop the watch just asked for. The old folder goes only once the new one is watched.
    if (folder_ >= 0 && folder_ != watch) ::inotify_rm_watch(fd_, folder_);
    folder_ = watch;
    name_ = std::filesystem::path(fileName).filename().string();
    return true;
}

bool FileWatch::readEvents() {
    alignas(inotify_event) char buffer[4096];
    bool followed = false;
    for (;;) {
        const ssize_t count = ::read(fd_, buffer, sizeof buffer);
        // With the queue empty, read fails at once on this non-blocking descriptor, which is the
        // usual way out.
        if (count <= 0) return followed;
        for (ssize_t at = 0; at < count;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Records vary in length: len bytes of name, padding included, follow each header.
            at += ssize_t(sizeof(inotify_event) + event->len);
            // Events lost to a full queue may have been the file's.
            if (event->mask & IN_Q_OVERFLOW) followed = true;
            if (event->wd == folder_ && event->len > 0 && sameName(event->name, name_)) followed = true;
        }
    }
}

// Waits while the file's events keep coming, each within kQuiet of the last.
void FileWatch::settle() {
    const auto start = std::chrono::steady_clock::now();
    auto quietAt = start + kQuiet;
    for (;;) {
        const int left = std::min(millisecondsUntil(quietAt), millisecondsUntil(start + kLongestBurst));
        if (left == 0) return;
        pollfd watched{fd_, POLLIN, 0};
        // Events for other names wake the poll but do not extend the wait; only the followed
        // file's move quietAt on.
        if (::poll(&watched, 1, left) > 0 && readEvents()) quietAt = std::chrono::steady_clock::now() + kQuiet;
    }
}

bool FileWatch::takeEvents() {
    const std::lock_guard lock(mutex_);
    if (fd_ < 0) return false;
    if (readEvents()) {
        settle();
        changed_ = true;
    }
    return changed_;
}

bool FileWatch::takeChange() {
    const std::lock_guard lock(mutex_);
    const bool changed = changed_;
    changed_ = false;
    return changed;
}

}  // namespace molven
