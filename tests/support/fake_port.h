#pragma once
// A console port for tests: keys come only from display.keys; waiting for a
// key that is not there ends the run like a headless run; tones and bells
// are recorded.
#include <string>
#include <vector>

#include "host/shared/event_lines.h"
#include "screen/chart_geometry.h"
#include "screen/console_port.h"

namespace molven::testing {

class FakePort : public ConsolePort {
public:
    void keyRequested(const Display&, KeyWait wait) override { keyRequests.push_back(wait); }
    void waitForKeys(Display&, KeyWait) override;
    void waitForTones(Display&) override { ++toneWaits; }
    void queueTone(int frequency, int steps) override { events.push_back(toneEventLine(frequency, steps)); }
    void stopTone() override { events.push_back("tone stop"); }
    void bell() override { events.push_back(bellEventLine()); }
    void modeChanged(int mode) override { events.push_back(modeEventLine(mode)); }
    void faultRaised(int number) override { events.push_back(faultEventLine(number)); }
    void chartShown(const ChartGeometry& geometry) override { charts.push_back(geometry); }

    std::vector<std::string> events;
    std::vector<KeyWait> keyRequests;
    std::vector<ChartGeometry> charts;  // every chart reported, in order
    int toneWaits = 0;
};

}  // namespace molven::testing
