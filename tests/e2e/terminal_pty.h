#pragma once
// Runs the built program on a pseudo-terminal of a set size in cells and
// pixels, answers its queries as a sixel terminal, a kitty terminal or a
// terminal that answers nothing would, types bytes at it and keeps what it
// shows in an EmulatedTerminal.
#include <termios.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "terminal_emulator.h"

namespace molven::e2e {

enum class TerminalAnswers { Sixel, Kitty, Nothing };
// Which pointer modes the terminal says it has (DECRQM): none, every move
// in the SGR encoding in cells, or also in pixels.
enum class PointerAnswers { None, Cells, Pixels };

struct PtySetup {
    int columns = 100, rows = 40;
    int cellWidth = 16, cellHeight = 32;
    bool pixelsInTerminalSize = true;  // else only the CSI 16 t answer tells the cell size
    TerminalAnswers answers = TerminalAnswers::Nothing;
    std::string cellSizeReply;                      // answers the cell size query instead of cellWidth x cellHeight
    int cursorStyle = -1;                           // the style reported when asked; -1: the question is refused
    int sixelLimit = 0;                             // the largest sixel picture, square; 0: not told
    bool sixelLimitIsArea = false;                  // the limit told is the text area's size, as foot tells it
    int answerDelayMs = 0;                          // how long the answers take, as from a terminal slow to start
    PointerAnswers pointer = PointerAnswers::None;  // answered apart from the graphics
    std::vector<std::string> environment;           // NAME=value, beside TERM=xterm-256color
    std::string program = MOLVEN_BINARY;
    // The program as a job of a small shell that holds the terminal: in a
    // process group of its own, started in the foreground or the background.
    bool asJob = false;
    bool startInBackground = false;
};

class PtyRun {
public:
    PtyRun(const std::filesystem::path& folder, const std::vector<std::string>& arguments, const PtySetup&);
    ~PtyRun();
    PtyRun(const PtyRun&) = delete;
    PtyRun& operator=(const PtyRun&) = delete;

    // Reads what the program writes for up to `ms`, answering its queries;
    // the number of bytes read.
    std::size_t pump(int ms);
    bool pumpUntil(const std::function<bool()>& condition, int timeoutMs);
    // Reads until nothing came for `quietMs` outside a frame; false when
    // that took longer than timeoutMs.
    bool settle(int quietMs = 250, int timeoutMs = 20000);

    // Reads until `differences` finds none (the screen the test waits for
    // has come) or timeoutMs have passed; the last differences found.
    std::string pumpUntilShown(const std::function<std::string()>& differences, int timeoutMs = 10000);

    void type(const std::string& bytes);
    void resize(int columns, int rows);
    // Gives the pseudo-terminal a new size in cells and pixels and leaves
    // the emulated terminal as it is: what falls outside it is not kept.
    void setTerminalSize(int columns, int rows, int pixelWidth = 0, int pixelHeight = 0);
    // Types while reading what the program writes; false when not all was
    // taken within timeoutMs.
    bool typeWithin(const std::string& bytes, int timeoutMs);
    void sendSignal(int number);
    // Closes the terminal's side, as when the terminal window is closed.
    void hangUp();
    // The exit status (128 + n for a process killed by signal n); -1 on timeout.
    int waitForExit(int timeoutMs = 10000);
    // Whether the program stopped (a job-control stop) within timeoutMs.
    bool waitForStop(int timeoutMs = 10000);
    // As a job: the shell's fg (the job in the foreground and continued) and
    // bg (the shell in the foreground, the job continued).
    void toForeground();
    void toBackground();
    // The most memory the program held, in kilobytes, once it has ended.
    long peakMemoryKb() const { return peakKb_; }
    pid_t pid() const { return child_; }

    EmulatedTerminal& terminal() { return terminal_; }
    const std::string& output() const { return output_; }
    const termios& modesAtStart() const { return startModes_; }
    termios modesNow() const;
    void setModes(const termios&);

private:
    void answer(const std::string& query);
    // Types the answers whose time has come; ms until the next, or -1.
    int sendDueAnswers();
    struct DelayedAnswer {
        std::chrono::steady_clock::time_point due;
        std::string bytes;
    };
    std::vector<DelayedAnswer> delayed_;

    PtySetup setup_;
    EmulatedTerminal terminal_;
    int master_ = -1;
    pid_t child_ = -1;
    bool exited_ = false;
    int status_ = -1;
    long peakKb_ = 0;
    pid_t job_ = -1;         // the program, when it runs as a job
    int shellControl_ = -1;  // commands to the job's shell
    std::string output_;
    termios startModes_{};
};

bool sameModes(const termios& a, const termios& b);

}  // namespace molven::e2e
