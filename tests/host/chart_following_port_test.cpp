// The port in front of a front-end's port in a run that follows its data
// file: every call reaches the front-end's port as it was made, and what
// the run keeps (the file's name, how the chart was left) is what the
// program told.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/shared/chart_following_port.h"
#include "screen/chart_geometry.h"
#include "screen/graphics_mode.h"
#include "support/scratch_folder.h"

namespace molven {
namespace {

// Notes each call by its name and arguments.
class CallLog : public ConsolePort {
public:
    // Calls in the order they came, one string each; the tests read and clear this list directly.
    std::vector<std::string> calls;
    void keyRequested(const Display&, KeyWait wait) override { note("keyRequested " + std::to_string(int(wait))); }
    void waitForKeys(Display&, KeyWait wait) override { note("waitForKeys " + std::to_string(int(wait))); }
    void pollKeys(Display&) override { note("pollKeys"); }
    void waitForTones(Display&) override { note("waitForTones"); }
    void queueTone(int frequency, int steps) override {
        note("queueTone " + std::to_string(frequency) + " " + std::to_string(steps));
    }
    void stopTone() override { note("stopTone"); }
    void bell() override { note("bell"); }
    void modeChanged(int mode) override { note("modeChanged " + std::to_string(mode)); }
    void faultRaised(int number) override { note("faultRaised " + std::to_string(number)); }
    void busy(Display&) override { note("busy"); }
    void dataFileLoaded(std::string_view name) override { note("dataFileLoaded " + std::string(name)); }
    // Only the inode is noted, so the 7 in the identity {7, 42} used below is not compared.
    void dataFileOpened(FileIdentity file) override { note("dataFileOpened " + std::to_string(file.inode)); }
    void chartShown(const ChartGeometry& chart) override { note("chartShown " + std::to_string(chart.width)); }

private:
    void note(std::string call) { calls.push_back(std::move(call)); }
};

TEST(ChartFollowingPort, EveryCallReachesTheFrontEndsPort) {
    // The test reads this log after calling the port in front, so that port must pass calls on to
    // this very object. The watch is left unopened here: forwarding must not depend on it.
    CallLog shown;
    FileWatch watch;
    ChartFollowingPort following(shown, watch);
    Display display = makeDisplay(DisplayClass::Vga, following);
    ChartGeometry chart;
    chart.width = 640;
    // Each row pairs the line CallLog should note with the call that causes it. The numbers after
    // the key calls are the enum's values, 1 for AnyKey and 2 for LineEditor.
    const std::pair<std::string, std::function<void()>> calls[] = {
        {"keyRequested 1", [&] { following.keyRequested(display, KeyWait::AnyKey); }},
        {"waitForKeys 2", [&] { following.waitForKeys(display, KeyWait::LineEditor); }},
        {"pollKeys", [&] { following.pollKeys(display); }},
        {"waitForTones", [&] { following.waitForTones(display); }},
        {"queueTone 500 3", [&] { following.queueTone(500, 3); }},
        {"stopTone", [&] { following.stopTone(); }},
        {"bell", [&] { following.bell(); }},
        {"modeChanged 9", [&] { following.modeChanged(9); }},
        {"faultRaised 5", [&] { following.faultRaised(5); }},
        {"busy", [&] { following.busy(display); }},
        {"dataFileLoaded SALES.DAT", [&] { following.dataFileLoaded("SALES.DAT"); }},
        {"dataFileOpened 42",
         [&] {
             following.dataFileOpened({7, 42});
         }},
        {"chartShown 640", [&] { following.chartShown(chart); }},
    };
    for (const auto& [expected, call] : calls) {
        // Drops what the previous row noted, and anything noted while the display was built, so
        // that the comparison below sees this call alone.
        shown.calls.clear();
        call();
        // Comparing the whole list catches a call that is dropped, passed on twice or given other
        // arguments.
        EXPECT_EQ(shown.calls, std::vector<std::string>{expected});
    }
}

TEST(ChartFollowingPort, KeepsTheLoadedNameAndTheLastChartsView) {
    CallLog shown;
    FileWatch watch;
    std::string error;
    // The watch has to be open before the file is loaded, because the load is what makes the port
    // watch the folder; without an open watch the last check means nothing, so the test stops
    // here.
    ASSERT_TRUE(watch.open(error)) << error;
    ChartFollowingPort following(shown, watch);
    testing::ScratchFolder scratch;
    const std::string name = scratch.write("sales.dat", "x").string();
    following.dataFileLoaded(name);
    EXPECT_EQ(following.fileName(), name);

    ChartGeometry first, second;
    // The two charts differ in both fields. Were the views merged instead of replaced, year 87 or
    // the grid of the first chart would survive into the view checked below.
    first.hiddenYears = {87};
    first.gridShown = true;
    second.hiddenYears = {88, 90};
    following.chartShown(first);
    following.chartShown(second);
    EXPECT_EQ(following.view().hiddenYears, second.hiddenYears);
    EXPECT_FALSE(following.view().gridShown);

    // The loaded file's folder is watched from then on.
    scratch.write("sales.dat", "y");
    // The file was first written before the load, so it is the second write that should give the
    // event.
    EXPECT_TRUE(watch.takeEvents());
}

}  // namespace
}  // namespace molven
