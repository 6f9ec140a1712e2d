#include "host/host_main.h"

#include <exception>
#include <memory>

#include "host/frontends/headless/headless_frontend.h"
#include "host/shared/run_options.h"
#include "host/shared/run_session.h"
#include "host/shared/run_trace.h"
#include "screen/fault.h"
#ifdef MOLVEN_WITH_WINDOW
#include "host/frontends/sdl/window_frontend.h"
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
    ConsolePort& port() override { std::terminate(); }

private:
    std::string why_;
};

std::unique_ptr<Frontend> makeFrontend(FrontendKind kind, RunTrace& trace) {
    switch (kind) {
    case FrontendKind::Headless: return std::make_unique<HeadlessFrontend>(trace);
    case FrontendKind::Window:
#ifdef MOLVEN_WITH_WINDOW
        return makeWindowFrontend(trace);
#else
        return std::make_unique<MissingFrontend>("cannot open a window (this molven was built without one); --headless runs without one");
#endif
    }
    std::terminate();
}

int runOptions(const RunOptions& options, std::ostream& out, std::ostream& err) {
    RunTrace trace;
    trace.errors = &err;
    if (options.shotsDir) {
        std::string error;
        trace.shots = openShotRecorder(*options.shotsDir, error);
        if (!trace.shots) {
            err << "molven: " << error << '\n';
            return 2;
        }
    }
    if (options.exportPng) trace.exportPng = *options.exportPng;
    const std::unique_ptr<Frontend> frontend = makeFrontend(options.frontend, trace);
    return runSession(*frontend, options, trace, out, err);
}

}  // namespace

int hostMain(std::span<const std::string_view> words, std::ostream& out, std::ostream& err) {
    const CommandLine commandLine = parseCommandLine(words);
    switch (commandLine.action) {
    case CommandLine::Action::Help: out << helpText(); return 0;
    case CommandLine::Action::Version: out << versionText(); return 0;
    case CommandLine::Action::UsageError: err << "molven: " << commandLine.error << '\n'; return 2;
    case CommandLine::Action::Run: break;
    }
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
