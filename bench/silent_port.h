#pragma once
// A console for benchmarks: no key ever comes (a wait for one ends the run)
// and the speaker is silent.
#include "screen/console_port.h"
#include "screen/program_end.h"

namespace molven::bench {

class SilentPort : public ConsolePort {
public:
    void waitForKeys(Display&, KeyWait) override { throw ProgramEnd{EndReason::KeysExhausted}; }
    void waitForTones(Display&) override {}
    void queueTone(int, int) override {}
    void stopTone() override {}
    void bell() override {}
};

}  // namespace molven::bench
