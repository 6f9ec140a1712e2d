#pragma once
// Thrown to unwind from anywhere to the program's entry when the run ends.
// Nothing deep inside the program exits the process itself.

namespace molven {

enum class EndReason {
    Orderly,        // through the closing screen
    Break,          // Ctrl-C or the break key in the line editor
    FaultReport,    // a fault outside the error trap's reach, or inside its handling
    KeysExhausted,  // headless run: a key was asked for and none was left
    UserClosed,     // the user closed what the run was shown in (its window, its page)
    Signal,         // SIGINT, SIGTERM or SIGHUP asked the run to end
    DeviceLost,     // what the run was shown in went away (the display's connection, the terminal): the run failed
    FileChanged,    // the data file the run follows changed on disk: the program starts again on it
};

struct ProgramEnd {
    EndReason reason;
};

}  // namespace molven
