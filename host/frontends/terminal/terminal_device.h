#pragma once
// The terminal on standard input and output: raw mode and the alternate
// screen while the program runs, everything put back as it was when it
// ends, and while the program is stopped (SIGTSTP); bytes written in full,
// and a wait for input that also wakes for SIGWINCH, SIGTSTP, SIGCONT and
// for a stop descriptor the caller names.
#include <termios.h>

#include <string>
#include <string_view>

namespace molven {

struct TerminalSize {
    int columns = 0, rows = 0;
    int pixelWidth = 0, pixelHeight = 0;  // of the whole text area; 0 when the terminal does not say
};

// What ended a wait.
struct TerminalWake {
    bool input = false;    // bytes were appended
    bool resized = false;  // SIGWINCH came
    bool resumed = false;  // given back for a stop (or stopped) and taken again: all must be drawn again
    int endSignal = 0;     // a stop signal has come (the stop descriptor is readable)
    bool lost = false;     // the terminal is gone (hang-up, read error or end of input)
};

class TerminalDevice {
public:
    TerminalDevice() = default;
    ~TerminalDevice() { close(); }
    TerminalDevice(const TerminalDevice&) = delete;
    TerminalDevice& operator=(const TerminalDevice&) = delete;

    // False with the reason when standard input or output is not a terminal.
    bool open(std::string& error);
    // Leaves the alternate screen, shows the cursor, restores the terminal's
    // modes and the signal handlers. Safe to call more than once.
    void close();
    bool isOpen() const { return open_; }

    // False once the terminal is lost.
    bool write(std::string_view bytes);
    // What the program has changed that the terminal is to have back
    // (pointer modes, a title): written before the terminal is given back,
    // at the end and at every stop, and when a stop from outside ends.
    void setGiveBack(std::string_view bytes) { giveBackBytes_ = bytes; }

    // Waits up to timeoutMs (-1: until something happens; 0: only looks).
    // endSignal is 1 when `stopFd` is readable; the caller knows which signal.
    TerminalWake wait(int timeoutMs, int stopFd, std::string& bytes);

    TerminalSize size() const;

private:
    void giveBack();
    void takeAgain();
    void suspend();
    void answerSignals(TerminalWake&);

    bool open_ = false;
    bool lost_ = false;
    termios saved_{};
    std::string giveBackBytes_;
};

}  // namespace molven
