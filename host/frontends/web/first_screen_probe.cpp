/*
 * Runs the program once against a port that shows nothing, and stops it at its first key request
 * by throwing ProgramEnd through it. The port notes the chart flag, the mode and the last fault in
 * a FirstScreen that probeFirstScreen owns and returns.
 */
#include "host/frontends/web/first_screen_probe.h"

#include <sstream>

#include "app/startup.h"
#include "screen/console_port.h"
#include "screen/graphics_mode.h"
#include "screen/program_end.h"

namespace molven {
namespace {

// Ends the run at its first key request, noting where it stood; silent otherwise.
class ProbePort : public ConsolePort {
public:
    explicit ProbePort(FirstScreen& seen) : seen_(seen) {}

    void keyRequested(const Display& display, KeyWait wait) override {
        // Mode 9 under ReadKeyChar counts as the chart; text mode 0, or another kind of wait, does
        // not.
        seen_.chart = wait == KeyWait::ReadKeyChar && display.mode.number != 0;
        seen_.mode = display.mode.number;
        throw ProgramEnd{EndReason::KeysExhausted};
    }
    // A wait reached without keyRequested ends the run too, with chart still false.
    void waitForKeys(Display&, KeyWait) override { throw ProgramEnd{EndReason::KeysExhausted}; }
    void waitForTones(Display&) override {}
    void queueTone(int, int) override {}
    void stopTone() override {}
    void bell() override {}
    void faultRaised(int number) override { seen_.fault = number; }

private:
    // The caller's object, so what was noted outlives the throw.
    FirstScreen& seen_;
};

}  // namespace

FirstScreen probeFirstScreen(DisplayClass displayClass, const std::string& commandTail) {
    FirstScreen seen;
    ProbePort port(seen);
    Display display = makeDisplay(displayClass, port);
    std::ostringstream systemConsole;
    try {
        runMolven(display, commandTail, systemConsole);
    } catch (const ProgramEnd&) {
        // Every run ends so; the port has noted where.
    }
    display.port = nullptr;
    return seen;
}

}  // namespace molven
