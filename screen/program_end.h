#pragma once
// Thrown to unwind from anywhere to the program's entry when the run ends.
// Nothing deep inside the program exits the process itself.

namespace molven {

enum class EndReason {
    Orderly,        // through the closing screen
    Break,          // Ctrl-C or the break key in the line editor
    FaultReport,    // a fault outside the error trap's reach, or inside its handling
    KeysExhausted,  // headless run: a key was asked for and none was left
    WindowClosed,   // the user closed the window
    Signal,         // SIGINT, SIGTERM or SIGHUP asked the run to end
    WindowLost,     // the window or the display's connection went away: the run failed
    TerminalLost,   // the terminal the program ran in went away
};

struct ProgramEnd {
    EndReason reason;
};

}  // namespace molven
