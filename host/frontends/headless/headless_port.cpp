#include "host/frontends/headless/headless_port.h"

#include "host/shared/event_lines.h"

namespace molven {

void HeadlessPort::keyRequested(const Display& display, KeyWait) { traceKeyRequest(trace_, display); }

void HeadlessPort::waitForKeys(Display& display, KeyWait wait) {
    traceKeysExhausted(trace_, display, wait);
    throw ProgramEnd{EndReason::KeysExhausted};
}

void HeadlessPort::queueTone(int frequency, int steps) {
    traceEvent(trace_, toneEventLine(frequency, steps));
}

void HeadlessPort::bell() { traceEvent(trace_, bellEventLine()); }
void HeadlessPort::modeChanged(int mode) { traceEvent(trace_, modeEventLine(mode)); }
void HeadlessPort::faultRaised(int number) { traceEvent(trace_, faultEventLine(number)); }

}  // namespace molven
