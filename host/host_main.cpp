#include "host/host_main.h"

#include <unistd.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

#include "host/shared/error_line.h"
#include "host/shared/frontend_registry.h"
#include "app/file_names.h"
#include "app/file_selection.h"
#include "host/shared/safe_file.h"
#include "host/shared/standard_output.h"
#include "host/shared/run_options.h"
#include "host/shared/run_session.h"
#include "host/shared/run_trace.h"
#include "screen/fault.h"

namespace molven {
namespace {

// The front-end the run was placed on, or one that takes a run nothing placed.
std::unique_ptr<Frontend> makeFrontend(const RunOptions& options, RunTrace& trace) {
    const FrontendRegistration& placed = frontendOfRun(options);
    if (placed.placingWords.empty())
        for (const FrontendRegistration* other : registeredFrontends())
            if (other->claimsUnplacedRun && other->claimsUnplacedRun()) return other->make(trace, options);
    return placed.make(trace, options);
}

// The data file the command tail names, if it is there.
std::optional<std::filesystem::path> dataFileOfTail(const std::string& tail) {
    const std::string name = fileNameFromTail(tail);
    if (name.empty()) return std::nullopt;
    std::error_code error;
    const std::filesystem::path resolved = resolveFileName(name);
    if (!std::filesystem::exists(resolved, error)) return std::nullopt;
    return resolved;
}

// An export is refused before the run when it could not replace its
// target (status 1) or would overwrite the data file (status 2).
int refusedExport(const RunOptions& options, std::ostream& err) {
    if (*options.exportPng == "-") {
        if (!::isatty(STDOUT_FILENO)) return 0;
        errorLine(err) << "--export -: standard output is a terminal; send it to a file or a pipe\n";
        return 2;
    }
    std::string error;
    if (!checkReplaceable(*options.exportPng, error)) {
        errorLine(err) << "--export: " << error << '\n';
        return 1;
    }
    std::error_code failure;
    const auto data = dataFileOfTail(options.commandTail);
    if (data && std::filesystem::equivalent(*data, *options.exportPng, failure)) {
        errorLine(err) << "--export " << *options.exportPng << " is the data file being read; name another file\n";
        return 2;
    }
    return 0;
}

int runOptions(const RunOptions& options, std::ostream& out, std::ostream& err) {
    const FrontendRegistration& frontend = frontendOfRun(options);
    if (frontend.refuse) {
        if (const std::string refusal = frontend.refuse(options); !refusal.empty()) {
            errorLine(err) << refusal << '\n';
            return 2;
        }
    }
    RunTrace trace;
    trace.errors = &err;
    if (options.exportPng) {
        if (const int refused = refusedExport(options, err)) return refused;
        trace.exportPng = *options.exportPng;
        trace.exportShape = options.exportShape;
        trace.output = &out;
    }
    // The folder itself is made, and an earlier run's shots removed, only
    // once the front-end has opened (the session does it).
    if (options.shotsDir && std::filesystem::exists(*options.shotsDir) &&
        !std::filesystem::is_directory(*options.shotsDir)) {
        errorLine(err) << "--shots: cannot make the folder " << *options.shotsDir << ": it is not a folder\n";
        return 2;
    }
    const std::unique_ptr<Frontend> shown = makeFrontend(options, trace);
    return runSession(*shown, options, trace, out, err);
}

}  // namespace

int hostMain(std::span<const std::string_view> words, std::ostream& out, std::ostream& err) {
    const CommandLine commandLine = parseCommandLine(words);
    switch (commandLine.action) {
    case CommandLine::Action::Help: return writeStandardOutput(helpText(), "the help text", out, err) ? 0 : 1;
    case CommandLine::Action::Version: return writeStandardOutput(versionText(), "the version", out, err) ? 0 : 1;
    case CommandLine::Action::UsageError: errorLine(err) << commandLine.error << '\n'; return 2;
    case CommandLine::Action::Run: break;
    }
    try {
        return runOptions(commandLine.options, out, err);
    } catch (const Fault& fault) {
        errorLine(err) << "internal error: fault " << fault.number << " was not handled\n";
    } catch (const std::exception& failure) {
        errorLine(err) << "internal error: " << failure.what() << '\n';
    }
    return 1;
}

}  // namespace molven
