#include "host/frontends/sdl/screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/shared/png_file.h"

namespace molven {
namespace {

constexpr int kMaxAttempts = 100;

std::string systemReason() { return std::strerror(errno); }

// The bytes in a new temporary file in `folder`; its path, or nullopt.
std::optional<std::filesystem::path> writeTemporary(const std::filesystem::path& folder,
                                                    const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::string name = (folder / ".molven-screenshot-XXXXXX").string();
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        error = systemReason();
        return std::nullopt;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        done += std::size_t(wrote);
    }
    if (done < bytes.size()) error = systemReason();
    if (::close(fd) != 0 && error.empty()) error = systemReason();
    if (!error.empty()) {
        ::unlink(name.c_str());
        return std::nullopt;
    }
    return std::filesystem::path(name);
}

}  // namespace

std::string screenshotName(const std::tm& local, int attempt) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    char name[64];
    if (attempt > 1)
        std::snprintf(name, sizeof name, "molven-%s-%d.png", stamp, attempt);
    else
        std::snprintf(name, sizeof name, "molven-%s.png", stamp);
    return name;
}

// The complete file is linked under its name, which fails rather than
// replace a file of that name; the temporary name is then removed.
std::optional<std::filesystem::path> saveScreenshot(const Display& display, const std::filesystem::path& folder,
                                                    std::time_t when, std::string& error) {
    std::vector<std::uint8_t> png;
    if (!encodeScreenPng(display, png, error)) return std::nullopt;
    const std::optional<std::filesystem::path> temporary = writeTemporary(folder, png, error);
    if (!temporary) return std::nullopt;
    std::tm local{};
    localtime_r(&when, &local);
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        const std::filesystem::path target = folder / screenshotName(local, attempt);
        if (::link(temporary->c_str(), target.c_str()) == 0) {
            ::unlink(temporary->c_str());
            return target;
        }
        // Folders without hard links: the name is checked, then taken by rename.
        if ((errno == EPERM || errno == EOPNOTSUPP) && !std::filesystem::exists(target) &&
            std::rename(temporary->c_str(), target.c_str()) == 0)
            return target;
        if (errno != EEXIST) break;
    }
    error = errno == EEXIST ? "every name for this second is taken" : systemReason();
    ::unlink(temporary->c_str());
    return std::nullopt;
}

}  // namespace molven
