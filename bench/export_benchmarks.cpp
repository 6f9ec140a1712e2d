// The built program as a whole process, headless, from its start to the
// PNG of the chart's first screen: on the help screen's example chart and on
// the largest chart. Besides the time, each reports the largest peak
// resident memory of its runs.
#ifdef MOLVEN_BINARY
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "largest_chart.h"

extern char** environ;

namespace molven::bench {
namespace {

struct ProcessRun {
    bool ok = false;
    long peakKilobytes = 0;
};

// Runs the program with its output thrown away; waits for it.
ProcessRun runProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& word : arguments) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ProcessRun run;
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return run;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

void exportRun(benchmark::State& state, const std::filesystem::path& dataFile) {
    const std::filesystem::path png = std::filesystem::temp_directory_path() / "molven-bench-export.png";
    const std::vector<std::string> command{MOLVEN_BINARY, "--export", png.string(), dataFile.string()};
    long peak = 0;
    for (auto _ : state) {
        const ProcessRun run = runProgram(command);
        if (!run.ok) {
            state.SkipWithError("the program did not end with status 0");
            break;
        }
        peak = std::max(peak, run.peakKilobytes);
    }
    if (!std::filesystem::exists(png)) state.SkipWithError("no PNG was written");
    std::filesystem::remove(png);
    state.counters["peak_RSS_MB"] = double(peak) / 1024.0;
}

void exportExampleChart(benchmark::State& state) {
    exportRun(state, std::filesystem::path(MOLVEN_SOURCE_DIR) / "examples" / "cashin.dat");
}
BENCHMARK(exportExampleChart)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument 0: the wandering lines; 1: the noisy ones.
void exportLargestChart(benchmark::State& state) {
    exportRun(state, largestChartFile(state.range(0) ? ChartShape::Noisy : ChartShape::Wandering));
}
BENCHMARK(exportLargestChart)->ArgName("noisy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace molven::bench
#endif
