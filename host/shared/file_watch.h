#pragma once
// Tells when a file changes on disk, however it is saved: written in place,
// or written beside it and renamed over it as most editors save. The file's
// folder is watched rather than the file, so that a file replaced, removed
// or made again is still followed by its name. Changes that come in a
// burst (a save in several writes, a rename after a write) count as one,
// once the file has been left alone for a moment.
#include <chrono>
#include <mutex>
#include <string>

namespace molven {

class FileWatch {
public:
    static constexpr std::chrono::milliseconds kQuiet{60};
    static constexpr std::chrono::milliseconds kLongestBurst{1000};

    FileWatch() = default;
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // False with the reason when the system gives no watch.
    bool open(std::string& error);
    // Follows the file the program names `fileName` (matched in its folder
    // as the program matches names: the letters a to z in either case);
    // false when its folder cannot be watched, the earlier file still followed.
    bool follow(const std::string& fileName);
    // Readable when something has happened in the folder; -1 before open.
    int fd() const { return fd_; }

    // Takes what has happened in the folder, without waiting when nothing
    // has; when the file was among it, waits until it has been left alone
    // for kQuiet (at most kLongestBurst) and notes a change. Whether a
    // change is noted.
    bool takeEvents();
    // Whether a change was noted since the last call.
    bool takeChange();

private:
    bool readEvents();  // whether any was the followed file's
    void settle();

    std::mutex mutex_;  // a window's wait takes the events on a thread of its own
    int fd_ = -1;
    int folder_ = -1;  // the folder's watch
    std::string name_;
    bool changed_ = false;
};

}  // namespace molven
