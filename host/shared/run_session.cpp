#include "host/shared/run_session.h"

#include "app/startup.h"
#include "screen/graphics_mode.h"
#include "screen/program_end.h"
#include "screen/render.h"

namespace molven {
namespace {

EndReason runToTheEnd(Display& display, const RunOptions& options, std::ostream& err) {
    display.keys.insert(display.keys.end(), options.startKeys.begin(), options.startKeys.end());
    try {
        runMolven(display, options.commandTail, err);
    } catch (const ProgramEnd& end) {
        return end.reason;
    }
}

}  // namespace

int runSession(Frontend& frontend, const RunOptions& options, RunTrace& trace, std::ostream& out, std::ostream& err) {
    if (std::string error; !frontend.open(error)) {
        err << "molven: " << error << '\n';
        return 1;
    }
    Display display = makeDisplay(options.displayClass, frontend.port());
    const EndReason reason = runToTheEnd(display, options, err);
    traceEnd(trace, display, reason);
    frontend.finish(display);
    display.port = nullptr;
    out << lastScreenText(display) << std::flush;
    return 0;
}

}  // namespace molven
