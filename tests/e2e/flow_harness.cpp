/*
 * Starts the built program headless, waits for its result and gathers the traces it left in the
 * shots folder into one FlowRun. The numbered text files become the shots in order, and events.log
 * becomes the event list that the query methods search. Row texts are cut up by UTF-8 character,
 * so trimming works on whole characters.
 */
#include "flow_harness.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "binary_run.h"

namespace molven::e2e {
namespace fs = std::filesystem;
namespace {

// The UTF-8 characters of a row, one string each, so that columns count
// characters rather than bytes.
std::vector<std::string> utf8Characters(const std::string& row) {
    std::vector<std::string> chars;
    for (std::size_t i = 0; i < row.size();) {
        // The lead byte tells the length: 0xE2 is at least 0xE0 but below 0xF0, so three bytes
        // belong together.
        std::size_t n = 1;
        const unsigned char lead = static_cast<unsigned char>(row[i]);
        if (lead >= 0xF0) n = 4;
        else if (lead >= 0xE0) n = 3;
        else if (lead >= 0xC0) n = 2;
        chars.push_back(row.substr(i, n));
        i += n;
    }
    return chars;
}

}  // namespace

bool FlowRun::hasEvent(const std::string& line) const {
    return std::find(events.begin(), events.end(), line) != events.end();
}

int FlowRun::countEvents(const std::string& prefix) const {
    return int(
        std::count_if(events.begin(), events.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
}

FlowRun runFlow(const Scratch& scratch, const std::vector<std::string>& arguments) {
    const fs::path shots = scratch.dir() / "shots";
    // Shots of an earlier run in the same folder would otherwise be taken for this run's.
    fs::remove_all(shots);
    std::vector<std::string> words = {"--headless", "--shots", shots.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const BinaryRun binary = runBinary(scratch.dir(), words);
    FlowRun run;
    run.exitStatus = binary.exitStatus;
    run.out = binary.out;
    run.err = binary.err;
    run.events = fileLines(shots / "events.log");
    // Numbering starts at 0001.txt and the first gap ends the list.
    for (int n = 1;; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "%04d.txt", n);
        if (!fs::exists(shots / name)) break;
        run.shots.push_back(fileLines(shots / name));
    }
    return run;
}

// Rows count from 1. A row outside the shot gives the same empty text as a blank one.
std::string trimmedRow(const std::vector<std::string>& shot, int row) {
    if (row < 1 || row > int(shot.size())) return {};
    std::vector<std::string> chars = utf8Characters(shot[std::size_t(row - 1)]);
    while (!chars.empty() && chars.back() == " ") chars.pop_back();
    std::string text;
    for (const std::string& c : chars) text += c;
    return text;
}

}  // namespace molven::e2e
