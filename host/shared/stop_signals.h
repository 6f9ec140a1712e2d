#pragma once
// SIGINT, SIGTERM and SIGHUP end a run cleanly: the handler only notes the
// signal and makes a pipe readable, and the front-end's wait, which watches
// that pipe (or is woken through it), unwinds the run with
// ProgramEnd{EndReason::Signal}. The process then exits with 128 + the
// signal's number, as shells expect.
#include <string>

namespace molven {

// Installs the handlers; later calls do nothing.
void watchStopSignals();

// The signal that asked the run to end, 0 while none has.
int stopSignal();

// Readable once a stop signal has arrived; -1 before watchStopSignals.
int stopSignalFd();

// Throws ProgramEnd{EndReason::Signal} once a stop signal has arrived.
void endIfStopSignalled();

// "SIGINT", "SIGTERM", "SIGHUP", or "signal N".
std::string signalName(int number);

}  // namespace molven
