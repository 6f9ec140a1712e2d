#pragma once
// A console port in front of a front-end's port that passes every call on
// and keeps what a run that follows its data file needs of each pass: the
// file's name as the program uses it (its folder then watched) and how the
// user left the chart.
#include <string>

#include "app/chart_view.h"
#include "host/shared/file_watch.h"
#include "screen/console_port.h"

namespace molven {

class ChartFollowingPort : public ConsolePort {
public:
    ChartFollowingPort(ConsolePort& shown, FileWatch& watch) : shown_(shown), watch_(watch) {}

    const std::string& fileName() const { return fileName_; }
    const ChartView& view() const { return view_; }

    void keyRequested(const Display& d, KeyWait wait) override { shown_.keyRequested(d, wait); }
    void waitForKeys(Display& d, KeyWait wait) override { shown_.waitForKeys(d, wait); }
    void pollKeys(Display& d) override { shown_.pollKeys(d); }
    void waitForTones(Display& d) override { shown_.waitForTones(d); }
    void queueTone(int frequency, int steps) override { shown_.queueTone(frequency, steps); }
    void stopTone() override { shown_.stopTone(); }
    void bell() override { shown_.bell(); }
    void modeChanged(int mode) override { shown_.modeChanged(mode); }
    void faultRaised(int number) override { shown_.faultRaised(number); }
    void busy(Display& d) override { shown_.busy(d); }
    void dataFileOpened(FileIdentity file) override { shown_.dataFileOpened(file); }
    void dataFileLoaded(std::string_view fileName) override;
    void chartShown(const ChartGeometry&) override;

private:
    ConsolePort& shown_;
    FileWatch& watch_;
    std::string fileName_;
    ChartView view_;
};

}  // namespace molven
