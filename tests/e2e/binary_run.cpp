/*
 * Runs a program through the shell and collects its exit status and output. runProgram builds one
 * command line from quoted words, sends both streams to files in the run's folder, then reads and
 * deletes them; runBinary hands it the built binary. Those file names are fixed, so two runs must
 * not share a folder at the same time.
 */
#include "binary_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace molven::e2e {

std::string shellQuoted(const std::string& word) {
    std::string quoted = "'";
    // A quote inside the word closes the string, adds an escaped quote and opens it again: it's
    // becomes 'it'\''s'.
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::vector<std::string> fileLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::istringstream in(readWholeFile(path));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

BinaryRun runProgram(const std::filesystem::path& program, const std::filesystem::path& folder,
                     const std::vector<std::string>& arguments, int timeoutSeconds,
                     const std::vector<std::string>& environment) {
    const std::filesystem::path out = folder / ".molven-out", err = folder / ".molven-err";
    std::string command = "cd " + shellQuoted(folder.string()) + " && env";
    // Settings stand directly after `env`, so its options, such as -u NAME, work here too.
    for (const std::string& setting : environment) command += " " + shellQuoted(setting);
    // At the limit `timeout` sends TERM, then KILL five seconds later; a run ended by TERM reports
    // status 124.
    command += " timeout -k 5 " + std::to_string(timeoutSeconds) + " " + shellQuoted(program.string());
    for (const std::string& word : arguments) command += " " + shellQuoted(word);
    command += " </dev/null >" + shellQuoted(out.string()) + " 2>" + shellQuoted(err.string());
    BinaryRun run;
    const int status = std::system(command.c_str());
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readWholeFile(out);
    run.err = readWholeFile(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

BinaryRun runBinary(const std::filesystem::path& folder, const std::vector<std::string>& arguments, int timeoutSeconds,
                    const std::vector<std::string>& environment) {
    return runProgram(MOLVEN_BINARY, folder, arguments, timeoutSeconds, environment);
}

}  // namespace molven::e2e
