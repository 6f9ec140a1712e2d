/*
 * Drives a scripted window session of the program through a shell script and reads back what it
 * left in the output folder. Tests ask for a missing tool first, run the scenario, then fetch
 * status and error text; that folder is all that links the calls. The picture readers get a PNG's
 * pixels by way of a PPM written beside it.
 */
#include "desktop_scenario.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "binary_run.h"

namespace molven::e2e {
namespace fs = std::filesystem;

std::string missingDesktopTool() {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xwd", "xwininfo", "xprop", "convert", "timeout"})
        if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0) return tool;
    return {};
}

::testing::AssertionResult runDesktopScenario(const fs::path& out, const std::string& screen,
                                              const std::vector<std::string>& steps,
                                              const std::vector<std::string>& programArguments,
                                              const std::vector<std::string>& environment) {
    // env takes leading NAME=VALUE words as settings for the command after them, so the caller's
    // environment must precede timeout.
    std::vector<std::string> words = {"env"};
    words.insert(words.end(), environment.begin(), environment.end());
    // After 120 seconds timeout sends TERM, and KILL 5 seconds later; its non-zero exit then fails
    // the assertion.
    for (const std::string word :
         {"timeout", "-k", "5", "120", MOLVEN_SOURCE_DIR "/tools/xvfb-scenario.sh", MOLVEN_BINARY})
        words.push_back(word);
    words.push_back(out.string());
    words.push_back(screen);
    words.insert(words.end(), steps.begin(), steps.end());
    words.push_back("--");
    words.insert(words.end(), programArguments.begin(), programArguments.end());
    std::string command;
    for (const std::string& word : words) command.append(shellQuoted(word)).append(" ");
    if (std::system(command.c_str()) != 0)
        return ::testing::AssertionFailure() << readWholeFile(out / "script.log") << readWholeFile(out / "err.txt");
    return ::testing::AssertionSuccess();
}

int scenarioStatus(const fs::path& out) {
    const std::string status = readWholeFile(out / "status");
    // Empty text becomes -1 because atoi would make it 0, which the tests take for success.
    return status.empty() ? -1 : std::atoi(status.c_str());
}

std::string scenarioErrors(const fs::path& out) { return readWholeFile(out / "err.txt"); }

namespace {

// The next header field of a PPM, past blanks and comment lines.
std::string ppmField(std::istream& in) {
    std::string field;
    for (int c = in.get(); c != EOF; c = in.get()) {
        if (c == '#' && field.empty()) {
            while (c != EOF && c != '\n') c = in.get();
        } else if (std::isspace(c)) {
            // The blank that ends a field is consumed with it: after "255" the stream stands on
            // the first pixel byte.
            if (!field.empty()) break;
        } else {
            field += char(c);
        }
    }
    return field;
}

}  // namespace

// Binary PPM (P6, 8-bit), as the image converter writes it.
std::optional<Picture> readPpm(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    Picture picture;
    if (ppmField(in) != "P6") return std::nullopt;
    picture.width = std::atoi(ppmField(in).c_str());
    picture.height = std::atoi(ppmField(in).c_str());
    // Sizes are checked before the casts below, where a negative one would wrap to a huge count.
    if (ppmField(in) != "255" || picture.width <= 0 || picture.height <= 0) return std::nullopt;
    picture.rgb.resize(std::size_t(picture.width) * std::size_t(picture.height) * 3);
    in.read(reinterpret_cast<char*>(picture.rgb.data()), std::streamsize(picture.rgb.size()));
    // A file shorter than width * height * 3 bytes, 921600 for 640 x 480, is refused.
    if (!in) return std::nullopt;
    return picture;
}

std::optional<Picture> readPng(const fs::path& png) {
    const fs::path ppm = png.string() + ".ppm";
    if (std::system(("convert " + shellQuoted(png.string()) + " " + shellQuoted("ppm:" + ppm.string())).c_str()) != 0)
        return std::nullopt;
    return readPpm(ppm);
}

}  // namespace molven::e2e
