#pragma once
// Runs the built program as a child process, its output thrown away, and
// tells how it ended and its peak resident memory.
#include <string>
#include <vector>

namespace molven::bench {

struct ProcessRun {
    bool ok = false;  // ended by itself, with status 0, within the time limit
    long peakKilobytes = 0;
};

// extraEnvironment ("NAME=value") goes in front of the inherited one.
ProcessRun runProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment = {},
                      int timeLimitSeconds = 30);

}  // namespace molven::bench
