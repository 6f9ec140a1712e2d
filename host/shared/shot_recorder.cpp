/*
 * Records a run as numbered files and a line log inside one folder that is held open by
 * descriptor. openShotRecorder sweeps stale temporaries, checks that what remains is an earlier
 * run's, removes it and creates the log. takeShot then renders the display into files through
 * replaceFileIn and ends with a line through logEvent. These writes go through the descriptors in
 * ShotRecorder, while its dir only words the messages. A failure after opening does not stop the
 * run: it reaches reportFailure, which sets the flag that RunTrace::outputFailed reads.
 */
#include "host/shared/shot_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <regex>
#include <vector>

#include "host/shared/event_lines.h"
#include "host/shared/folder_entries.h"
#include "host/shared/png_file.h"
#include "host/shared/safe_file.h"
#include "screen/render.h"

namespace molven {
namespace {

namespace fs = std::filesystem;

// Only the first failure is printed, so a full disk gives one line and not one for each file; the
// flag then stays set.
void reportFailure(ShotRecorder& recorder, const std::string& why) {
    if (recorder.failed) return;
    recorder.failed = true;
    if (recorder.errors) *recorder.errors << "molven: --shots: " << why << "; the shots of this run are incomplete\n";
}

// A temporary of an earlier version's writes, named after its shot.
bool isEarlierTemporaryName(const std::string& name) {
    static const std::regex kTemporary("\\.([0-9]{4}|[1-9][0-9]{4,})\\.(png|txt|attr)\\.[A-Za-z0-9]{6}");
    return std::regex_match(name, kTemporary);
}

bool isEarlierShot(int folder, const std::string& name) {
    struct stat info {};
    return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
           (isShotFileName(name) || isEarlierTemporaryName(name));
}

// The earlier run's shots, or false with the first entry that is not one.
bool earlierShots(int folder, std::vector<std::string>& shots, std::string& stranger) {
    // stranger stays empty when the folder cannot be listed, and openShotRecorder picks its
    // wording by that.
    std::vector<std::string> names;
    if (!folderEntries(folder, names)) return false;
    for (const std::string& name : names) {
        if (!isEarlierShot(folder, name)) {
            stranger = name;
            return false;
        }
        shots.push_back(name);
    }
    return true;
}

std::optional<ShotRecorder> refused(std::string& error, std::string why) {
    error = std::move(why);
    return std::nullopt;
}

}  // namespace

bool isShotFileName(std::string_view name) {
    // Numbered as shotName writes them: four digits, more without a leading zero.
    static const std::regex kShotName("([0-9]{4}|[1-9][0-9]{4,})\\.(png|txt|attr)|events\\.log");
    // The whole name must match: 0042.png and 12345.txt pass, 00042.png does not, since a fifth
    // digit is accepted only without a leading zero.
    return std::regex_match(name.begin(), name.end(), kShotName);
}

ShotRecorder::ShotRecorder(ShotRecorder&& other) noexcept
    : dir(std::move(other.dir)),
      folder(other.folder),
      events(other.events),
      shotCount(other.shotCount),
      failed(other.failed),
      errors(other.errors) {
    // The moved-from recorder's destructor must not close descriptors that now belong to this one.
    other.folder = -1;
    other.events = -1;
}

ShotRecorder& ShotRecorder::operator=(ShotRecorder&& other) noexcept {
    // Swapping hands the old descriptors to other, whose destructor closes them.
    std::swap(dir, other.dir);
    std::swap(folder, other.folder);
    std::swap(events, other.events);
    std::swap(shotCount, other.shotCount);
    std::swap(failed, other.failed);
    std::swap(errors, other.errors);
    return *this;
}

ShotRecorder::~ShotRecorder() {
    if (events >= 0) ::close(events);
    if (folder >= 0) ::close(folder);
}

std::optional<ShotRecorder> openShotRecorder(const fs::path& dir, std::ostream& errors, std::string& error) {
    std::error_code failure;
    fs::create_directories(dir, failure);
    ShotRecorder recorder;
    recorder.dir = dir;
    recorder.errors = &errors;
    // The name is followed once, here; a link given on the command line is
    // the user's choice, a link put in its place later changes nothing.
    recorder.folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (recorder.folder < 0)
        return refused(error, "--shots: cannot make the folder " + dir.string() + ": " +
                                  (failure ? failure.message() : std::string(std::strerror(errno))));
    // Must come before earlierShots, which does not know the .molven- names and would take a
    // leftover for a stranger.
    removeStaleTemporaries(recorder.folder);
    std::vector<std::string> shots;
    std::string stranger;
    if (!earlierShots(recorder.folder, shots, stranger))
        return refused(error, "--shots: " + dir.string() + " holds " +
                                  (stranger.empty() ? "what cannot be listed" : stranger) +
                                  ", which is not a shot of an earlier run; give an empty folder");
    // Removal starts only after every entry has passed, so a folder with one stranger keeps its
    // shots.
    for (const std::string& shot : shots) ::unlinkat(recorder.folder, shot.c_str(), 0);
    // The old log was just unlinked, so O_EXCL fails only if something has taken the name since.
    recorder.events =
        ::openat(recorder.folder, "events.log", O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (recorder.events < 0)
        return refused(error, "--shots: cannot write " + (dir / "events.log").string() + ": " + std::strerror(errno));
    return recorder;
}

void takeShot(ShotRecorder& recorder, const Display& display) {
    const std::string name = shotName(++recorder.shotCount);
    const auto write = [&](const std::string& file, auto contents) {
        std::string error;
        if (!replaceFileIn(recorder.folder, file, contents, recorder.dir / file, error)) reportFailure(recorder, error);
    };
    std::string error;
    std::vector<std::uint8_t> png;
    // A picture that cannot be encoded does not hold back the text files or the log line.
    if (!encodeScreenPng(display, png, error))
        reportFailure(recorder, "cannot make " + (recorder.dir / (name + ".png")).string() + ": " + error);
    else write(name + ".png", std::span<const std::uint8_t>(png));
    write(name + ".txt", std::string_view(screenText(display)));
    if (display.mode.isText()) write(name + ".attr", std::string_view(screenAttributes(display)));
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
            // A write that returns 0 sets no errno, so ENOSPC is given as the reason.
            reportFailure(recorder, "cannot write " + (recorder.dir / "events.log").string() + ": " +
                                        std::strerror(wrote < 0 ? errno : ENOSPC));
            return;
        }
        done += std::size_t(wrote);
    }
}

}  // namespace molven
