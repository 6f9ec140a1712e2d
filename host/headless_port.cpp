/*
 * Turns the program's console calls into trace events, with no screen, sound or keyboard behind
 * them.
 */
#include "host/headless_port.h"

#include <string>

namespace molven {

void HeadlessPort::keyRequested(const Display& display, KeyWait) { traceKeyRequest(trace_, display); }

void HeadlessPort::waitForKeys(Display& display, KeyWait wait) {
    traceKeysExhausted(trace_, display, wait);
    // No more keys can come, so a wait ends the program by this throw; the trace line has to be
    // written before it.
    throw ProgramEnd{EndReason::KeysExhausted};
}

void HeadlessPort::queueTone(int frequency, int steps) {
    traceEvent(trace_, "tone " + std::to_string(frequency) + " " + std::to_string(steps));
}

void HeadlessPort::bell() { traceEvent(trace_, "bell"); }
void HeadlessPort::modeChanged(int mode) { traceEvent(trace_, "mode " + std::to_string(mode)); }
void HeadlessPort::faultRaised(int number) { traceEvent(trace_, "fault " + std::to_string(number)); }

}  // namespace molven
