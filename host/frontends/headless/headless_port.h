#pragma once
// The console without a window: keys come only from the --keys text that is
// already queued, time is virtual (tones and bells are logged, never waited
// for), and a wait for a key that is not there ends the run.
#include "host/shared/run_trace.h"
#include "screen/console_port.h"

namespace molven {

class HeadlessPort : public ConsolePort {
public:
    explicit HeadlessPort(RunTrace& trace) : trace_(trace) {}

    void keyRequested(const Display&, KeyWait) override;
    [[noreturn]] void waitForKeys(Display&, KeyWait) override;
    void waitForTones(Display&) override {}
    void queueTone(int frequency, int steps) override;
    void stopTone() override {}
    void bell() override;
    void modeChanged(int mode) override;
    void faultRaised(int number) override;
    void busy(Display&) override;
    void dataFileOpened(FileIdentity) override;
    bool followsCharts() const override { return false; }

private:
    RunTrace& trace_;
};

}  // namespace molven
