/*
 * Takes the command line to an exit status. hostMain answers help, version and usage errors itself
 * and gives a run to runOptions, which turns down unusable options first, then makes the front-end
 * and hands it to the session with the trace. Refusals come before the front-end exists, so a
 * refused run has opened no window or terminal screen.
 */
#include "host/host_main.h"

#include <unistd.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/file_names.h"
#include "app/file_selection.h"
#include "host/frontends/headless/headless_frontend.h"
#include "host/shared/safe_file.h"
#include "host/shared/standard_output.h"
#include "host/shared/run_options.h"
#include "host/shared/run_session.h"
#include "host/shared/run_trace.h"
#include "screen/fault.h"
#ifdef MOLVEN_WITH_WINDOW
#include "host/frontends/sdl/window_frontend.h"
#endif
#ifdef MOLVEN_WITH_TERMINAL
#include "host/frontends/terminal/terminal_frontend.h"
#endif

namespace molven {
namespace {

// A front-end that this build lacks: it cannot open.
class MissingFrontend : public Frontend {
public:
    explicit MissingFrontend(std::string why) : why_(std::move(why)) {}
    bool open(std::string& error) override {
        error = why_;
        return false;
    }
    // Must not be called: open() has always failed before, and there is no port to return.
    ConsolePort& port() override { std::terminate(); }

private:
    std::string why_;
};

std::unique_ptr<Frontend> makeFrontend(const RunOptions& options, RunTrace& trace) {
    switch (options.frontend) {
    case FrontendKind::Headless: return std::make_unique<HeadlessFrontend>(trace);
    case FrontendKind::Terminal:
#ifdef MOLVEN_WITH_TERMINAL
        return makeTerminalFrontend(trace, options.terminalGraphics);
#else
        return std::make_unique<MissingFrontend>(
            "cannot run in the terminal (this molven was built without it); --headless runs without one");
#endif
    case FrontendKind::Window:
#ifdef MOLVEN_WITH_TERMINAL
        // Asked before the window is tried, so the terminal can take its place even in a build
        // that has the window.
        if (terminalReplacesWindow()) return makeTerminalFrontend(trace, options.terminalGraphics);
#endif
#ifdef MOLVEN_WITH_WINDOW
        return makeWindowFrontend(trace, options);
#else
        return std::make_unique<MissingFrontend>(
            "cannot open a window (this molven was built without one); --headless runs without one");
#endif
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn of a kind left out.
    std::terminate();
}

// The data file the command tail names, if it is there.
std::optional<std::filesystem::path> dataFileOfTail(const std::string& tail) {
    const std::string name = fileNameFromTail(tail);
    if (name.empty()) return std::nullopt;
    std::error_code error;
    const std::filesystem::path resolved = resolveFileName(name);
    // With the error code, a path that cannot be examined counts as absent instead of throwing.
    if (!std::filesystem::exists(resolved, error)) return std::nullopt;
    return resolved;
}

// An export is refused before the run when it could not replace its
// target (status 1) or would overwrite the data file (status 2).
int refusedExport(const RunOptions& options, std::ostream& err) {
    // The caller has checked that exportPng is set. "-" means standard output, which has no target
    // file to check; only a terminal is refused there.
    if (*options.exportPng == "-") {
        if (!::isatty(STDOUT_FILENO)) return 0;
        err << "molven: --export -: standard output is a terminal; send it to a file or a pipe\n";
        return 2;
    }
    std::string error;
    if (!checkReplaceable(*options.exportPng, error)) {
        err << "molven: --export: " << error << '\n';
        return 1;
    }
    std::error_code failure;
    const auto data = dataFileOfTail(options.commandTail);
    // Compares the files themselves, not their spelling, so a link or another relative path to the
    // data file is caught too. A target that does not exist yet gives an error and false, and the
    // export may go on.
    if (data && std::filesystem::equivalent(*data, *options.exportPng, failure)) {
        err << "molven: --export " << *options.exportPng << " is the data file being read; name another file\n";
        return 2;
    }
    return 0;
}

int runOptions(const RunOptions& options, std::ostream& out, std::ostream& err) {
    if (options.frontend == FrontendKind::Terminal && !(::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO))) {
        err << "molven: --terminal needs a terminal on standard input and output\n";
        return 2;
    }
    // Declared before the front-end that is given it, so that it is destroyed after it. It holds
    // pointers to the caller's streams, which have to last as long.
    RunTrace trace;
    trace.errors = &err;
    if (options.exportPng) {
        if (const int refused = refusedExport(options, err)) return refused;
        trace.exportPng = *options.exportPng;
        trace.exportShape = options.exportShape;
        trace.output = &out;
    }
    // A path that does not exist passes; only something there that is no folder is refused. These
    // calls take no error code, so a path that cannot be examined throws and ends in hostMain with
    // status 1.
    if (options.screenshotsDir && std::filesystem::exists(*options.screenshotsDir) &&
        !std::filesystem::is_directory(*options.screenshotsDir)) {
        err << "molven: --screenshots: " << *options.screenshotsDir << " is not a folder\n";
        return 2;
    }
    // The folder itself is made, and an earlier run's shots removed, only
    // once the front-end has opened (the session does it).
    if (options.shotsDir && std::filesystem::exists(*options.shotsDir) &&
        !std::filesystem::is_directory(*options.shotsDir)) {
        err << "molven: --shots: cannot make the folder " << *options.shotsDir << ": it is not a folder\n";
        return 2;
    }
    const std::unique_ptr<Frontend> frontend = makeFrontend(options, trace);
    return runSession(*frontend, options, trace, out, err);
}

}  // namespace

int hostMain(std::span<const std::string_view> words, std::ostream& out, std::ostream& err) {
    const CommandLine commandLine = parseCommandLine(words);
    switch (commandLine.action) {
    // Status 1 when the text could not be written, so that a script notices lost output.
    case CommandLine::Action::Help: return writeStandardOutput(helpText(), "the help text", out, err) ? 0 : 1;
    case CommandLine::Action::Version: return writeStandardOutput(versionText(), "the version", out, err) ? 0 : 1;
    case CommandLine::Action::UsageError: err << "molven: " << commandLine.error << '\n'; return 2;
    case CommandLine::Action::Run: break;
    }
    // Whatever is caught here falls through to status 1. A Fault has its own handler because its
    // number is what the message needs.
    try {
        return runOptions(commandLine.options, out, err);
    } catch (const Fault& fault) {
        err << "molven: internal error: fault " << fault.number << " was not handled\n";
    } catch (const std::exception& failure) {
        err << "molven: internal error: " << failure.what() << '\n';
    }
    return 1;
}

}  // namespace molven
