#pragma once
// Runs the built program with any arguments and collects what it left:
// exit status, standard output and standard error.
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace molven::e2e {

struct BinaryRun {
    int exitStatus = -1;
    std::string out, err;
};

// Runs `program` from `folder` with no standard input, killed after
// `timeoutSeconds`; extra environment settings ("NAME=value") go in front of
// the command.
BinaryRun runProgram(const std::filesystem::path& program, const std::filesystem::path& folder,
                     const std::vector<std::string>& arguments, int timeoutSeconds = 60,
                     const std::vector<std::string>& environment = {});

// The same for the program this build made.
BinaryRun runBinary(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                    int timeoutSeconds = 60, const std::vector<std::string>& environment = {});

using testing::readWholeFile;
std::vector<std::string> fileLines(const std::filesystem::path&);
std::string shellQuoted(const std::string& word);

}  // namespace molven::e2e
