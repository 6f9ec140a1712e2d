#include "host/shared/shot_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <regex>
#include <vector>

#include "host/shared/event_lines.h"
#include "host/shared/png_file.h"
#include "host/shared/safe_file.h"
#include "screen/render.h"

namespace molven {
namespace {

namespace fs = std::filesystem;

void reportFailure(ShotRecorder& recorder, const std::string& why) {
    if (recorder.failed) return;
    recorder.failed = true;
    if (recorder.errors) *recorder.errors << "molven: --shots: " << why << "; the shots of this run are incomplete\n";
}

bool isEarlierShot(const fs::directory_entry& entry) {
    static const std::regex kShotName("[0-9]{4}\\.(png|txt|attr)|events\\.log");
    std::error_code error;
    return entry.symlink_status(error).type() == fs::file_type::regular &&
           std::regex_match(entry.path().filename().string(), kShotName);
}

// The earlier run's shots, or false with the first entry that is not one.
bool earlierShots(const fs::path& dir, std::vector<fs::path>& shots, std::string& stranger) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
        if (!isEarlierShot(entry)) {
            stranger = entry.path().filename().string();
            return false;
        }
        shots.push_back(entry.path());
    }
    return !error;
}

}  // namespace

ShotRecorder::ShotRecorder(ShotRecorder&& other) noexcept
    : dir(std::move(other.dir)),
      events(other.events),
      shotCount(other.shotCount),
      failed(other.failed),
      errors(other.errors) {
    other.events = -1;
}

ShotRecorder& ShotRecorder::operator=(ShotRecorder&& other) noexcept {
    std::swap(dir, other.dir);
    std::swap(events, other.events);
    std::swap(shotCount, other.shotCount);
    std::swap(failed, other.failed);
    std::swap(errors, other.errors);
    return *this;
}

ShotRecorder::~ShotRecorder() {
    if (events >= 0) ::close(events);
}

std::optional<ShotRecorder> openShotRecorder(const fs::path& dir, std::ostream& errors, std::string& error) {
    std::error_code failure;
    fs::create_directories(dir, failure);
    if (failure || !fs::is_directory(dir)) {
        error = "--shots: cannot make the folder " + dir.string() + (failure ? ": " + failure.message() : "");
        return std::nullopt;
    }
    std::vector<fs::path> shots;
    std::string stranger;
    if (!earlierShots(dir, shots, stranger)) {
        error = "--shots: " + dir.string() + " holds " + (stranger.empty() ? "what cannot be listed" : stranger) +
                ", which is not a shot of an earlier run; give an empty folder";
        return std::nullopt;
    }
    for (const fs::path& shot : shots) fs::remove(shot, failure);
    ShotRecorder recorder;
    recorder.dir = dir;
    recorder.errors = &errors;
    const fs::path log = dir / "events.log";
    recorder.events = ::open(log.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (recorder.events < 0) {
        error = "--shots: cannot write " + log.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return recorder;
}

void takeShot(ShotRecorder& recorder, const Display& display) {
    const std::string name = shotName(++recorder.shotCount);
    const auto file = [&](const char* extension) { return recorder.dir / (name + extension); };
    std::string error;
    std::vector<std::uint8_t> png;
    if (!encodeScreenPng(display, png, error))
        reportFailure(recorder, "cannot make " + file(".png").string() + ": " + error);
    else if (!replaceFile(file(".png"), png, error)) reportFailure(recorder, error);
    if (!replaceFile(file(".txt"), screenText(display), error)) reportFailure(recorder, error);
    if (display.mode.isText() && !replaceFile(file(".attr"), screenAttributes(display), error))
        reportFailure(recorder, error);
    logEvent(recorder, shotEventLine(recorder.shotCount));
}

void logEvent(ShotRecorder& recorder, std::string_view line) {
    std::string text(line);
    text += '\n';
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(recorder.events, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            reportFailure(recorder, "cannot write " + (recorder.dir / "events.log").string() + ": " +
                                        std::strerror(wrote < 0 ? errno : ENOSPC));
            return;
        }
        done += std::size_t(wrote);
    }
}

}  // namespace molven
