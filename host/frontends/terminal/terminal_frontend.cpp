/*
 * Puts a TerminalPort behind the Frontend interface and tells whether a run should default to the
 * terminal. The frontend owns its port and forwards to it, so the reference from port() lasts only
 * as long as the frontend.
 */
#include "host/frontends/terminal/terminal_frontend.h"

#include <unistd.h>

#include <cstdlib>

#include "host/frontends/terminal/terminal_port.h"

namespace molven {
namespace {

class TerminalFrontend : public Frontend {
public:
    TerminalFrontend(RunTrace& trace, TerminalGraphics graphics) : port_(trace, graphics) {}

    bool open(std::string& error) override { return port_.open(error); }
    ConsolePort& port() override { return port_; }
    void finish(Display& display) override { port_.finish(display); }

private:
    TerminalPort port_;
};

bool isSet(const char* name) {
    // A variable set to an empty string counts as unset, so DISPLAY= does not count as a display.
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

std::unique_ptr<Frontend> makeTerminalFrontend(RunTrace& trace, TerminalGraphics graphics) {
    return std::make_unique<TerminalFrontend>(trace, graphics);
}

bool terminalIsTheOnlyDisplay() {
    return !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
}

}  // namespace molven
