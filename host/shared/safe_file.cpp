#include "host/shared/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace molven {
namespace {

namespace fs = std::filesystem;

std::string failure(const fs::path& path, std::string_view reason) {
    return "cannot write " + path.string() + ": " + std::string(reason);
}

std::string systemFailure(const fs::path& path, int number) { return failure(path, std::strerror(number)); }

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

}  // namespace

bool checkReplaceable(const fs::path& path, std::string& error) {
    struct stat info {};
    if (::stat(followLinks(path).c_str(), &info) != 0) return true;
    if (S_ISREG(info.st_mode)) return true;
    error = failure(path, notRegularReason(info.st_mode));
    return false;
}

bool replaceFile(const fs::path& path, std::span<const std::uint8_t> bytes, std::string& error) {
    if (!checkReplaceable(path, error)) return false;
    const fs::path target = followLinks(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string hiddenName = ".";  // appended, not concatenated: g++ 12 warns falsely on "." + string at -O3
    hiddenName += target.filename().string();
    hiddenName += ".XXXXXX";
    std::string temporary = (folder / hiddenName).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = systemFailure(path, errno);
        return false;
    }
    bool ok = ::fchmod(fd, exists ? (existing.st_mode & 07777) : newFileMode()) == 0 && writeAll(fd, bytes);
    int reason = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        reason = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        error = systemFailure(path, reason);
    }
    return ok;
}

bool replaceFile(const fs::path& path, std::string_view text, std::string& error) {
    return replaceFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

}  // namespace molven
