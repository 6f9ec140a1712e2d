/*
 * Queues the start keys behind those the display already holds, runs the program and turns the
 * ProgramEnd it throws into the returned reason.
 */
#include "host/shared/program_run.h"

#include "app/startup.h"

namespace molven {

EndReason runProgram(Display& display, const ProgramStart& start, std::ostream& systemConsole) {
    display.keys.insert(display.keys.end(), start.startKeys.begin(), start.startKeys.end());
    try {
        runMolven(display, start.commandTail, systemConsole, start.view);
    } catch (const ProgramEnd& end) {
        return end.reason;
    }
}

}  // namespace molven
