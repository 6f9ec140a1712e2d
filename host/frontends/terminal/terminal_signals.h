#pragma once
// The signals the terminal device answers: SIGWINCH (the window changed
// size), SIGTSTP (stop: give the terminal back first) and SIGCONT (going
// on: take it again). Their handlers only write the signal's number into a
// pipe, so that the device's one poll wakes for them beside the keys, and
// the work is done there, between two writes, never inside a frame.
namespace molven {

struct TerminalSignals {
    bool resized = false;
    bool stopAsked = false;
    bool continued = false;
};

// Installs the handlers and keeps the ones they replace. A SIGTSTP ignored
// when the program started stays ignored. False when no pipe can be made.
bool watchTerminalSignals();
// Puts the replaced handlers back and closes the pipe.
void stopWatchingTerminalSignals();

// Readable while signals are waiting to be taken.
int terminalSignalFd();
// The signals that came since the last call.
TerminalSignals takeTerminalSignals();

}  // namespace molven
