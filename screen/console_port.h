#pragma once
// What the emulated display needs of the machine it runs on: key input,
// the tone player, the bell, and a chance to show the screen. The host
// (a real window, or the headless runner) implements it; tests use a fake.
#include <cstdint>
#include <string_view>

namespace molven {

struct ChartGeometry;
struct Display;

// Which file an open file is, whatever name reached it: its device and
// inode numbers.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

enum class KeyWait {
    ReadKeyChar,  // the chart's key loop
    AnyKey,       // WaitAnyKey
    LineEditor,   // one key of PromptLine's editor
};

class ConsolePort {
public:
    virtual ~ConsolePort() = default;

    // The program is about to take a key; called once per ReadKeyChar,
    // WaitAnyKey and editor key, before the key is taken (queued or not).
    virtual void keyRequested(const Display&, KeyWait) {}

    // Blocks until at least one more KeyEvent has been appended to
    // display.keys, showing the screen meanwhile. May throw ProgramEnd
    // (window closed; headless run with no key left).
    virtual void waitForKeys(Display&, KeyWait) = 0;

    // Moves key presses that are already waiting into display.keys; never blocks.
    virtual void pollKeys(Display&) {}

    // Tone player. waitForTones returns once every queued tone has been
    // played out (to within one player step); queueTone returns at once.
    virtual void waitForTones(Display&) = 0;
    virtual void queueTone(int frequency, int steps) = 0;
    virtual void stopTone() = 0;
    virtual void bell() = 0;

    // A mode has come into force.
    virtual void modeChanged(int /*mode*/) {}

    // A fault was raised (told by whoever catches it).
    virtual void faultRaised(int /*number*/) {}

    // Called now and then during long work (every line break, every block
    // of the data file read), so that a window can show progress and stay
    // responsive; a stop signal may end the run here (throw ProgramEnd).
    virtual void busy(Display&) {}

    // The chart's data file has been read: its name as the program uses it.
    virtual void dataFileLoaded(std::string_view /*fileName*/) {}

    // A data file has been opened to be read (for the chart or its
    // listing), before any of its bytes are taken.
    virtual void dataFileOpened(FileIdentity) {}

    // A chart is on the screen, whole or changed by a key: where each point
    // of each visible year was drawn, with its value, and the scale's labels.
    virtual void chartShown(const ChartGeometry&) {}

    // False for a port that does nothing with chartShown: the geometry of a
    // large chart costs about a sixth of drawing it, so it is then not
    // worked out at all.
    virtual bool followsCharts() const { return true; }
};

}  // namespace molven
