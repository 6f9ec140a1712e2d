#pragma once
// A console with no keyboard and no speaker: the run ends at the first key
// the program waits for (as a headless run does with no key left), and tones
// and bells are dropped. For what runs the program only to see its screens:
// benchmarks, the window icon's maker, the web page's probe, fuzz targets.
#include "screen/console_port.h"
#include "screen/program_end.h"

namespace molven {

class SilentPort : public ConsolePort {
public:
    void waitForKeys(Display&, KeyWait) override { throw ProgramEnd{EndReason::KeysExhausted}; }
    void waitForTones(Display&) override {}
    void queueTone(int, int) override {}
    void stopTone() override {}
    void bell() override {}
};

}  // namespace molven
