#include "host/shared/dynamic_twin.h"

#include <sys/auxv.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "host/shared/error_line.h"
#include "host/shared/frontend_registry.h"
#include "host/shared/program_folder.h"
#include "host/shared/run_options.h"

namespace molven {
namespace {

bool runLoadsModules(std::span<const std::string_view> words) {
    const CommandLine commandLine = parseCommandLine(words);
    return commandLine.action == CommandLine::Action::Run && frontendOfRun(commandLine.options).loadsModules;
}

}  // namespace

// The loader's own base address: zero when the kernel started the program
// without one.
bool linkedStatically() { return ::getauxval(AT_BASE) == 0; }

std::optional<int> handRunToDynamicTwin(char** argv, std::span<const std::string_view> words) {
    if (!linkedStatically() || !runLoadsModules(words)) return std::nullopt;
    std::string notFound;
    const std::filesystem::path twin = findModule(kDynamicTwinName, notFound);
    // A statically linked copy in the twin's place would start itself over
    // and over; it runs the run itself instead, and says what it cannot load.
    std::error_code failure;
    if (twin.empty() || std::filesystem::equivalent(twin, "/proc/self/exe", failure)) return std::nullopt;
    ::execv(twin.c_str(), argv);
    errorLine(std::cerr) << "cannot start " << twin.string() << ": " << std::strerror(errno) << '\n';
    return 1;
}

}  // namespace molven
