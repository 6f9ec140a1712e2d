#include "host/shared/dynamic_twin.h"

#include <sys/auxv.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
    return commandLine.action == CommandLine::Action::Run && frontendOfRun(commandLine.options).name != "headless";
}

}  // namespace

// The loader's own base address: zero when the kernel started the program
// without one.
bool linkedStatically() { return ::getauxval(AT_BASE) == 0; }

std::optional<int> handRunToDynamicTwin(char** argv, std::span<const std::string_view> words) {
    if (!linkedStatically() || !runLoadsModules(words)) return std::nullopt;
    std::string notFound;
    const std::filesystem::path twin = findModule(kDynamicTwinName, notFound);
    if (twin.empty()) return std::nullopt;
    ::execv(twin.c_str(), argv);
    errorLine(std::cerr) << "cannot start " << twin.string() << ": " << std::strerror(errno) << '\n';
    return 1;
}

}  // namespace molven
