/*
 * Turns the console's events into run trace entries, looking for a stop signal at key requests and
 * during busy work.
 */
#include "host/frontends/headless/headless_port.h"

#include "host/shared/stop_signals.h"

namespace molven {

void HeadlessPort::keyRequested(const Display& display, KeyWait) {
    endIfStopSignalled();
    traceKeyRequest(trace_, display);
}

void HeadlessPort::busy(Display&) { endIfStopSignalled(); }

// The trace entry comes before the throw, since nothing after it would run. The function is
// [[noreturn]], so it must leave by an exception.
void HeadlessPort::waitForKeys(Display& display, KeyWait wait) {
    traceKeysExhausted(trace_, display, wait);
    throw ProgramEnd{EndReason::KeysExhausted};
}

void HeadlessPort::queueTone(int frequency, int steps) { traceTone(trace_, frequency, steps); }

void HeadlessPort::bell() { traceBell(trace_); }
void HeadlessPort::modeChanged(int mode) { traceMode(trace_, mode); }
void HeadlessPort::faultRaised(int number) { traceFault(trace_, number); }
void HeadlessPort::dataFileOpened(FileIdentity file) { traceDataFileOpened(trace_, file); }

}  // namespace molven
