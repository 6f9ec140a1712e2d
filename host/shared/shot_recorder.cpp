#include "host/shared/shot_recorder.h"

#include <cstdio>
#include <iostream>

#include "host/shared/png_file.h"
#include "screen/render.h"

namespace molven {
namespace {

std::string shotName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d", number);
    return name;
}

bool writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out.flush());
}

void reportFailure(ShotRecorder& recorder, const std::filesystem::path& path) {
    if (recorder.failureReported) return;
    recorder.failureReported = true;
    std::cerr << "molven: cannot write " << path.string() << "; the shots of this run are incomplete\n";
}

}  // namespace

std::optional<ShotRecorder> openShotRecorder(const std::filesystem::path& dir, std::string& error) {
    std::error_code failure;
    std::filesystem::create_directories(dir, failure);
    if (failure || !std::filesystem::is_directory(dir)) {
        error = "--shots: cannot make the folder " + dir.string() + (failure ? ": " + failure.message() : "");
        return std::nullopt;
    }
    ShotRecorder recorder;
    recorder.dir = dir;
    recorder.events.open(dir / "events.log", std::ios::binary | std::ios::trunc);
    if (!recorder.events) {
        error = "--shots: cannot write " + (dir / "events.log").string();
        return std::nullopt;
    }
    return recorder;
}

bool writeScreenPng(const Display& display, const std::filesystem::path& path) {
    return writePng(renderScreen(display, true, true), path);
}

void takeShot(ShotRecorder& recorder, const Display& display) {
    const std::string name = shotName(++recorder.shotCount);
    const std::filesystem::path base = recorder.dir / name;
    const auto withExtension = [&](const char* extension) { return std::filesystem::path(base.string() + extension); };
    if (!writeScreenPng(display, withExtension(".png"))) reportFailure(recorder, withExtension(".png"));
    if (!writeText(withExtension(".txt"), screenText(display))) reportFailure(recorder, withExtension(".txt"));
    if (display.mode.isText() && !writeText(withExtension(".attr"), screenAttributes(display)))
        reportFailure(recorder, withExtension(".attr"));
    logEvent(recorder, "shot " + name);
}

void logEvent(ShotRecorder& recorder, std::string_view line) {
    recorder.events << line << '\n';
    recorder.events.flush();
}

}  // namespace molven
