// Tones for the background player, and the console bell.
#include "screen/tone.h"

#include <cmath>

#include "screen/console_port.h"
#include "screen/display.h"
#include "screen/fault.h"

namespace molven {

int toneSteps(float duration) {
    // The rounding comes before the half is added, and the half drops its fraction: a duration of
    // 1 gives 22 + 11 = 33 steps, 0.5 gives 11 + 5 = 16.
    const int whole = int(std::nearbyint(double(duration) * 22.0));
    return whole + whole / 2;
}

void tone(Display& d, int frequency, float duration) {
    const bool durationValid = duration >= 0.0f && duration < 65536.0f;  // false for NaN too
    if (frequency < 37 || frequency > 32767 || !durationValid) raiseFault(fault::kIllegalFunctionCall);
    // A zero duration stops the player at once, without waiting for queued tones.
    if (duration == 0.0f) {
        d.port->stopTone();
        return;
    }
    d.port->waitForTones(d);
    d.port->queueTone(frequency, toneSteps(duration));
}

void bell(Display& d) {
    d.port->waitForTones(d);
    d.port->bell();
}

}  // namespace molven
