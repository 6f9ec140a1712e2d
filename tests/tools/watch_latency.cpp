// Measures how long a saved change of the data file takes to reach the
// screen with --watch: the terminal front-end on a pseudo-terminal that
// answers as a kitty terminal, as a sixel terminal and not at all (half
// blocks), its data file renamed over again and again with two versions in
// turn, each time once the screen has been still for a quarter second.
// Prints, for each, the median and the largest time from the rename to the
// end of the frame that shows the new chart.
//
//   watch_latency [ROUNDS]     (default 20)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/terminal_pty.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using molven::e2e::PtyRun;
using molven::e2e::PtySetup;
using molven::e2e::TerminalAnswers;

constexpr std::string_view kFrameEnd = "\x1b[?2026l";

const char* const kVersions[] = {
    "12, 12, 87, 88, \"Cash In\"\n"
    "1, 2, -3, -999, 5, 6, 7, 8, 9, 10, 11, 12\n"
    "13, 14, 15, 16, 17, 18, -999, 20, -21, 22, 23, 24\n",
    "12, 12, 87, 89, \"Cash Out\"\n"
    "3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8\n"
    "9, 7, 9, 3, 2, 3, 8, 4, 6, 2, 6, 4\n"
    "33, 8, 32, 7, 9, 5, 0, 2, 8, 8, 4, 19\n",
};

void saveByRename(const fs::path& file, const char* text) {
    const fs::path written = file.string() + ".swp";
    std::ofstream(written, std::ios::binary | std::ios::trunc) << text;
    fs::rename(written, file);
}

// Milliseconds from each rename to the frame after it; empty when one never came.
std::vector<double> measure(TerminalAnswers answers, int rounds) {
    molven::testing::ScratchFolder scratch;
    const fs::path file = scratch.write("chart.dat", kVersions[0]);
    PtySetup setup;
    setup.answers = answers;
    PtyRun run(scratch.dir(), {"--terminal", "--watch", "chart.dat"}, setup);
    std::vector<double> times;
    if (!run.settle()) return {};
    for (int round = 1; round <= rounds; ++round) {
        const std::size_t before = run.output().size();
        const auto saved = std::chrono::steady_clock::now();
        saveByRename(file, kVersions[round % 2]);
        if (!run.pumpUntil([&] { return run.output().find(kFrameEnd, before) != std::string::npos; }, 5000)) return {};
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - saved).count());
        if (!run.settle()) return {};
    }
    run.type("E");
    run.waitForExit();
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::pair<const char*, TerminalAnswers> terminals[] = {
        {"kitty", TerminalAnswers::Kitty}, {"sixel", TerminalAnswers::Sixel}, {"blocks", TerminalAnswers::Nothing}};
    int status = 0;
    for (const auto& [name, answers] : terminals) {
        std::vector<double> times = measure(answers, rounds);
        if (times.empty()) {
            std::printf("%-7s no frame came after a save\n", name);
            status = 1;
            continue;
        }
        std::sort(times.begin(), times.end());
        std::printf("%-7s save to frame, %d saves: median %.1f ms, largest %.1f ms\n", name, rounds,
                    times[times.size() / 2], times.back());
    }
    return status;
}
