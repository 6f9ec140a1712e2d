// The program in its window, from the process's start to the first frame of
// the example chart presented on an X server: registered only when
// tools/measure-startup.sh provides the server (DISPLAY) and the library that
// ends the program at its first frame (MOLVEN_FIRST_FRAME_EXIT).
#ifdef MOLVEN_BINARY
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "process_run.h"

namespace molven::bench {
namespace {

void desktopStartup(benchmark::State& state, const std::string& firstFrameExit) {
    const std::vector<std::string> command{
        MOLVEN_BINARY, (std::filesystem::path(MOLVEN_SOURCE_DIR) / "examples" / "cashin.dat").string()};
    const std::vector<std::string> environment{"LD_PRELOAD=" + firstFrameExit};
    long peak = 0;
    for (auto _ : state) {
        const ProcessRun run = runProgram(command, environment);
        if (!run.ok) {
            state.SkipWithError("the program did not reach its first frame");
            break;
        }
        peak = std::max(peak, run.peakKilobytes);
    }
    state.counters["peak_RSS_MB"] = double(peak) / 1024.0;
}

[[maybe_unused]] const bool registered = [] {
    const char* firstFrameExit = std::getenv("MOLVEN_FIRST_FRAME_EXIT");
    if (!firstFrameExit || !std::getenv("DISPLAY")) return false;
    benchmark::RegisterBenchmark("desktopStartupToFirstFrame", desktopStartup, std::string(firstFrameExit))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return true;
}();

}  // namespace
}  // namespace molven::bench
#endif
