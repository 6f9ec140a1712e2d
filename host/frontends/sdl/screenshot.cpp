/*
 * Saves the emulated screen as a PNG named after the local time, to the second. The picture is
 * encoded before the disk is touched, so a failed encoding leaves no folder or file; then the
 * folder is made and names are tried until one is free.
 */
#include "host/frontends/sdl/screenshot.h"

#include <cstdio>
#include <system_error>
#include <vector>

#include "host/shared/png_file.h"
#include "host/shared/safe_file.h"

namespace molven {
namespace {

constexpr int kMaxAttempts = 100;

// Links are not followed, so a dangling one counts as taken. So does a path that cannot be
// examined, since only a definite "not found" frees a name.
bool nameTaken(const std::filesystem::path& path) {
    std::error_code failure;
    return std::filesystem::symlink_status(path, failure).type() != std::filesystem::file_type::not_found;
}

}  // namespace

std::string screenshotName(const std::tm& local, int attempt) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    char name[64];
    // The first attempt has no number; the second within the same second ends in -2.
    if (attempt > 1) std::snprintf(name, sizeof name, "molven-%s-%d.png", stamp, attempt);
    else std::snprintf(name, sizeof name, "molven-%s.png", stamp);
    return name;
}

// A name already there, whatever it is, is left alone: the next one is taken.
std::optional<std::filesystem::path> saveScreenshot(const Display& display, const std::filesystem::path& folder,
                                                    std::time_t when, std::string& error) {
    std::vector<std::uint8_t> png;
    if (!encodeScreenPng(display, png, error)) {
        error = "cannot encode the screen: " + error;
        return std::nullopt;
    }
    // Made at the first screenshot, as screenshot tools do, so that a run
    // without one leaves no folder behind.
    std::error_code failure;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        error = "cannot make the folder " + folder.string() + ": " + failure.message();
        return std::nullopt;
    }
    std::tm local{};
    localtime_r(&when, &local);
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        const std::filesystem::path target = (folder / screenshotName(local, attempt)).lexically_normal();
        if (nameTaken(target)) continue;
        if (!replaceFile(target, png, error)) return std::nullopt;
        return target;
    }
    error = "cannot save the screen in " + folder.string() + ": every name for this second is taken";
    return std::nullopt;
}

}  // namespace molven
