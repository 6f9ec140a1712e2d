#include "host/shared/safe_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "app/file_names.h"
#include "host/shared/folder_entries.h"

namespace molven {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryPrefix = ".molven-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kTemporaryLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTemporaryRandomLength = 6;

// The moment this process started, on the clock that stamps files: only
// temporaries older than it can be left over from a write that was killed.
const timespec kProcessStart = [] {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}();

std::string failure(const fs::path& path, std::string_view reason) {
    return "cannot write " + path.string() + ": " + std::string(reason);
}

std::string systemFailure(const fs::path& path, int number) { return failure(path, std::strerror(number)); }

// Closes a descriptor when it goes out of scope.
struct OpenDescriptor {
    int fd = -1;
    explicit OpenDescriptor(int descriptor) : fd(descriptor) {}
    OpenDescriptor(const OpenDescriptor&) = delete;
    OpenDescriptor& operator=(const OpenDescriptor&) = delete;
    ~OpenDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// The file a path finally names once its symlinks are followed (a dangling
// link names the file it would create).
fs::path followLinks(fs::path path) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error) return path;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

std::string notRegularReason(mode_t mode) {
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    return "it is not a regular file";
}

mode_t newFileMode() {
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mode_t(0666 & ~mask);
    }();
    return mode;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += std::size_t(wrote);
    }
    return true;
}

FileIdentity identityOf(const struct stat& info) { return {std::uint64_t(info.st_dev), std::uint64_t(info.st_ino)}; }

bool isKept(const struct stat& info, std::span<const FileIdentity> keep) {
    return std::find(keep.begin(), keep.end(), identityOf(info)) != keep.end();
}

std::string temporaryName() {
    unsigned char random[kTemporaryRandomLength] = {};
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != ssize_t(sizeof random)) {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        const std::uint64_t mixed = std::uint64_t(now.tv_nsec) * 2654435761u ^ std::uint64_t(::getpid());
        for (std::size_t i = 0; i < sizeof random; ++i) random[i] = (unsigned char)(mixed >> (8 * i));
    }
    std::string name(kTemporaryPrefix);
    for (const unsigned char byte : random) name += kTemporaryLetters[byte % kTemporaryLetters.size()];
    name += kTemporarySuffix;
    return name;
}

// A new temporary in the folder, created and locked; -1 with errno set when
// it cannot be made.
int createTemporary(int folder, std::string& name) {
    for (int tries = 0; tries < 100; ++tries) {
        name = temporaryName();
        const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd >= 0) ::flock(fd, LOCK_EX);
        return fd;
    }
    errno = EEXIST;
    return -1;
}

bool olderThanThisProcess(const struct stat& info) {
    const timespec& changed = info.st_mtim;
    return changed.tv_sec < kProcessStart.tv_sec ||
           (changed.tv_sec == kProcessStart.tv_sec && changed.tv_nsec < kProcessStart.tv_nsec);
}

// Removes one leftover temporary, if it is one: a regular file of ours
// (looked at before it is opened, so that nothing else is ever opened), not
// locked by a write in progress, and still the same file when unlinked.
void removeIfStale(int folder, const char* name) {
    struct stat seen {};
    if (::fstatat(folder, name, &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(seen.st_mode)) return;
    if (seen.st_uid != ::geteuid() || !olderThanThisProcess(seen)) return;
    const OpenDescriptor file(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (file.fd < 0 || ::fstat(file.fd, &opened) != 0 || identityOf(opened) != identityOf(seen)) return;
    if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0) return;
    struct stat now {};
    if (::fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) != 0 || identityOf(now) != identityOf(seen)) return;
    ::unlinkat(folder, name, 0);
}

// What stands at a name in a folder, its symlink not followed.
struct Entry {
    bool exists = false;
    int error = 0;  // the look's errno when it failed for another reason than absence
    struct stat info {};
};

Entry lookAt(int folder, const std::string& name) {
    Entry entry;
    entry.exists = ::fstatat(folder, name.c_str(), &entry.info, AT_SYMLINK_NOFOLLOW) == 0;
    if (!entry.exists && errno != ENOENT) entry.error = errno;
    return entry;
}

// Why the entry may not be replaced; empty when it may (nothing there, a
// regular file, or a link, which is replaced itself).
std::string refusal(const Entry& entry, std::span<const FileIdentity> keep) {
    if (entry.error) return std::strerror(entry.error);
    if (!entry.exists) return {};
    if (!S_ISREG(entry.info.st_mode) && !S_ISLNK(entry.info.st_mode)) return notRegularReason(entry.info.st_mode);
    if (isKept(entry.info, keep)) return "it is a data file this run has read";
    return {};
}

// A replaced file keeps its permissions; a new one takes the umask's.
mode_t newModeFor(const Entry& entry) {
    return entry.exists && S_ISREG(entry.info.st_mode) ? (entry.info.st_mode & 07777) : newFileMode();
}

// Gives the temporary its mode and bytes and closes it; false with the
// reason when any of it failed.
bool fillAndClose(int fd, mode_t mode, std::span<const std::uint8_t> bytes, int& reason) {
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes);
    reason = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    return ok;
}

}  // namespace

bool isTemporaryName(std::string_view name) {
    if (name.size() != kTemporaryPrefix.size() + kTemporaryRandomLength + kTemporarySuffix.size()) return false;
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return false;
    const std::string_view random = name.substr(kTemporaryPrefix.size(), kTemporaryRandomLength);
    return random.find_first_not_of(kTemporaryLetters) == std::string_view::npos;
}

// The folder's names, or only its hidden ones when the data file's match
// has just read the same folder: a leftover is older than this process,
// so it was there when that match read the folder, after the process began.
void removeStaleTemporaries(int folder) {
    const ListedFolder& listed = lastListedFolder();
    struct stat info {};
    if (listed.inode != 0 && ::fstat(folder, &info) == 0 && std::uint64_t(info.st_dev) == listed.device &&
        std::uint64_t(info.st_ino) == listed.inode) {
        for (const std::string& name : listed.hiddenNames)
            if (isTemporaryName(name)) removeIfStale(folder, name.c_str());
        return;
    }
    std::vector<std::string> names;
    folderEntries(folder, names);
    for (const std::string& name : names)
        if (isTemporaryName(name)) removeIfStale(folder, name.c_str());
}

bool checkReplaceable(const fs::path& path, std::string& error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // Nothing there (or a link to nothing) is a file still to be made;
        // any other refusal, a symlink loop among them, is a failure.
        if (errno == ENOENT) return true;
        error = systemFailure(path, errno);
        return false;
    }
    if (S_ISREG(info.st_mode)) return true;
    error = failure(path, notRegularReason(info.st_mode));
    return false;
}

bool replaceFileIn(int folder, const std::string& name, std::span<const std::uint8_t> bytes, const fs::path& shown,
                   std::string& error, std::span<const FileIdentity> keep) {
    const Entry target = lookAt(folder, name);
    if (const std::string why = refusal(target, keep); !why.empty()) {
        error = failure(shown, why);
        return false;
    }
    std::string temporary;
    const int fd = createTemporary(folder, temporary);
    if (fd < 0) {
        error = systemFailure(shown, errno);
        return false;
    }
    int reason = 0;
    bool ok = fillAndClose(fd, newModeFor(target), bytes, reason);
    // Looked at again at the last moment: a data file may have been linked
    // there while the bytes were written.
    if (ok && !keep.empty()) {
        if (const std::string why = refusal(lookAt(folder, name), keep); !why.empty()) {
            ::unlinkat(folder, temporary.c_str(), 0);
            error = failure(shown, why);
            return false;
        }
    }
    if (ok && ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        ok = false;
        reason = errno;
    }
    if (!ok) {
        ::unlinkat(folder, temporary.c_str(), 0);
        error = systemFailure(shown, reason);
    }
    return ok;
}

bool replaceFileIn(int folder, const std::string& name, std::string_view text, const fs::path& shown,
                   std::string& error) {
    return replaceFileIn(folder, name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                         shown, error);
}

bool replaceFile(const fs::path& path, std::span<const std::uint8_t> bytes, std::string& error,
                 std::span<const FileIdentity> keep) {
    if (!checkReplaceable(path, error)) return false;
    const fs::path target = followLinks(path);
    const fs::path folderName = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const OpenDescriptor folder(::open(folderName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0) {
        error = systemFailure(path, errno);
        return false;
    }
    removeStaleTemporaries(folder.fd);
    return replaceFileIn(folder.fd, target.filename().string(), bytes, path, error, keep);
}

bool replaceFile(const fs::path& path, std::string_view text, std::string& error, std::span<const FileIdentity> keep) {
    return replaceFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error, keep);
}

}  // namespace molven
