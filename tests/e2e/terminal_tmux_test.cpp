// The terminal front-end inside tmux: what tmux keeps of the screen
// (capture-pane with its colours) is the headless shot of the same keys,
// as blocks for the chart and as text for the help screen; the pane's
// title and history are left as they were.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

#include "binary_run.h"
#include "support/scratch_folder.h"
#include "terminal_emulator.h"
#include "terminal_screens.h"

namespace molven::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kData = MOLVEN_SOURCE_DIR "/examples/cashin.dat";

// A tmux server of the test's own, on a socket in the scratch folder.
class Tmux {
public:
    explicit Tmux(fs::path socket) : socket_(std::move(socket)) {}
    // The kill also ends the pane's shell with its trailing sleep; the status is ignored, so a
    // server that never started does no harm here.
    ~Tmux() { run("kill-server"); }
    // The arguments reach a shell unquoted, so callers quote whatever must survive it. The result
    // is the status std::system gives, 0 when tmux succeeded; its messages are dropped.
    int run(const std::string& arguments) const {
        return std::system(("tmux -S " + shellQuoted(socket_.string()) + " " + arguments + " >/dev/null 2>&1").c_str());
    }
    // -e keeps the colour sequences and -N the trailing blanks, without which coloured blank cells
    // at the end of a row would be missing from the comparison.
    std::string capture() const { return output("capture-pane -p -e -N -t molven"); }
    std::string output(const std::string& arguments) const {
        const std::string command = "tmux -S " + shellQuoted(socket_.string()) + " " + arguments;
        std::string text;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[65536];
            for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                text.append(buffer, count);
            ::pclose(pipe);
        }
        return text;
    }
    // A format of the pane's, as `display -p` prints it.
    std::string print(const std::string& format) const {
        // The format is quoted because the shell would otherwise take a word that begins with # as
        // a comment. The line feed tmux adds stays in the result, so callers compare with it.
        const std::string command =
            "tmux -S " + shellQuoted(socket_.string()) + " display -p -t molven " + shellQuoted(format);
        std::string text;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[256];
            for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                text.append(buffer, count);
            ::pclose(pipe);
        }
        return text;
    }

private:
    fs::path socket_;
};

// capture-pane ends each row with a line feed alone; the colours carry on.
EmulatedTerminal paneOf(const std::string& capture, int columns, int rows) {
    EmulatedTerminal pane(columns, rows);
    std::string rowsText;
    // A line feed alone would only move down a row and leave the column where it was; the added
    // carriage return starts each row at the left. All rows go through one emulator, so a colour
    // set in one row still holds in the next.
    for (const char c : capture) rowsText += c == '\n' ? std::string("\r\n") : std::string(1, c);
    pane.feed(rowsText);
    return pane;
}

bool waitForFile(const fs::path& path) {
    // 400 checks 50 ms apart give the program about 20 seconds.
    for (int i = 0; i < 400 && !fs::exists(path); ++i) std::this_thread::sleep_for(50ms);
    std::this_thread::sleep_for(500ms);  // the frame that follows the shot
    return fs::exists(path);
}

// The last differences found, checking again for up to ten seconds.
std::string shownWithin(const std::function<std::string()>& differences) {
    std::string found;
    // An empty string means a match and ends the loop. tmux draws in its own time, so an early
    // capture may differ without being wrong; only the difference left after the last check is
    // reported.
    for (int i = 0; i < 100 && !(found = differences()).empty(); ++i) std::this_thread::sleep_for(100ms);
    return found;
}

TEST(TerminalTmux, BlocksAndTextScreensAsTmuxKeepsThem) {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    testing::ScratchFolder scratch;
    const fs::path headless = scratch.path("headless"), shots = scratch.path("shots"), status = scratch.path("status");
    // The reference run gives shot 1, the chart, and shot 2, the help screen after H; the shots
    // taken in tmux are compared under the same numbers.
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), "--keys", "H", kData}).exitStatus,
              0);
    const Tmux tmux(scratch.path("tmux.socket"));
    // The shell writes the program's exit status to a file, since the test is not the program's
    // parent and can't wait for it. The sleep keeps the pane open after that, as tmux would close
    // it with its last command.
    const std::string command = "env -u DISPLAY -u COLORTERM " + shellQuoted(MOLVEN_BINARY) +
                                " --terminal --terminal-graphics blocks --shots " + shellQuoted(shots.string()) + " " +
                                shellQuoted(kData) + "; echo $? > " + shellQuoted(status.string()) + "; sleep 30";
    // -f /dev/null keeps the user's own tmux settings out. The command is quoted once more because
    // it passes through the shell of run() before tmux hands it to the pane's shell. The size must
    // be the one given to paneOf.
    ASSERT_EQ(tmux.run("-f /dev/null new-session -d -s molven -x 100 -y 40 " + shellQuoted(command)), 0);
    ASSERT_TRUE(waitForFile(shotPath(shots, 1, "png")));
    EXPECT_EQ(
        shownWithin([&] { return blockDifferences(paneOf(tmux.capture(), 100, 40), readShot(headless, 1), false); }),
        "");
    ASSERT_EQ(tmux.run("send-keys -t molven H"), 0);
    ASSERT_TRUE(waitForFile(shotPath(shots, 2, "png")));
    EXPECT_EQ(
        shownWithin([&] { return textDifferences(paneOf(tmux.capture(), 100, 40), readShot(headless, 2), false); }),
        "");
    // Esc leaves the help pages and then the chart.
    for (int i = 0; i < 10 && readWholeFile(status).empty(); ++i) {
        // The number of Esc keys needed isn't fixed here: one is sent every 300 ms, ten at most,
        // until the status file has content.
        ASSERT_EQ(tmux.run("send-keys -t molven Escape"), 0);
        std::this_thread::sleep_for(300ms);
    }
    EXPECT_EQ(readWholeFile(status), "0\n");
}

// tmux takes an APC string (the kitty graphics query) for the pane's title.
TEST(TerminalTmux, ThePaneTitleAndHistoryAreLeftAsFound) {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    testing::ScratchFolder scratch;
    const fs::path shots = scratch.path("shots"), status = scratch.path("status"), started = scratch.path("started");
    const Tmux tmux(scratch.path("tmux.socket"));
    // The pane's shell waits for the file "started", so that the title can be read before the
    // program has written anything to the terminal. No graphics mode is forced here, unlike in the
    // other tests.
    const std::string command = "while [ ! -e " + shellQuoted(started.string()) +
                                " ]; do sleep 0.1; done; env -u DISPLAY " + shellQuoted(MOLVEN_BINARY) +
                                " --terminal --shots " + shellQuoted(shots.string()) + " " + shellQuoted(kData) +
                                "; echo $? > " + shellQuoted(status.string()) + "; sleep 30";
    ASSERT_EQ(tmux.run("-f /dev/null new-session -d -s molven -x 100 -y 40 " + shellQuoted(command)), 0);
    const std::string title = tmux.output("display -p -t molven '#{pane_title}'");
    ASSERT_FALSE(title.empty());
    scratch.write("started", "");
    ASSERT_TRUE(waitForFile(shotPath(shots, 1, "png")));
    ASSERT_EQ(tmux.run("send-keys -t molven E"), 0);
    for (int i = 0; i < 100 && readWholeFile(status).empty(); ++i) std::this_thread::sleep_for(100ms);
    ASSERT_EQ(readWholeFile(status), "0\n");
    EXPECT_EQ(tmux.output("display -p -t molven '#{pane_title}'"), title);
    // -S - and -E - take everything from the oldest line of the history to the end of the visible
    // pane.
    const std::string history = tmux.output("capture-pane -p -S - -E - -t molven");
    // The three bytes are the UTF-8 form of the upper half block, U+2580.
    EXPECT_EQ(history.find("\xe2\x96\x80"), std::string::npos) << "no block of the chart is left:\n" << history;
    EXPECT_EQ(history.find("Gi="), std::string::npos) << history;
}

// The number of shots in the folder once no new one came for 800 ms.
int settledShots(const fs::path& folder) {
    // Shots are numbered from 1 without gaps, so counting stops at the first number that has no
    // file.
    const auto count = [&] {
        int n = 0;
        while (fs::exists(shotPath(folder, n + 1, "png"))) ++n;
        return n;
    };
    int last = -1;
    for (int i = 0; i < 100; ++i) {
        const int now = count();
        // Two equal counts in a row are needed, and an empty folder never counts as settled:
        // counts of 0, 0, 1, 1 return 1 at the fourth look. After 100 looks the last count is
        // returned, even if it is 0.
        if (now == last && now > 0) return now;
        last = now;
        std::this_thread::sleep_for(800ms);
    }
    return last;
}

// The rows of a text without their trailing blanks, and without the empty
// rows at its end.
std::vector<std::string> trimmedRows(const std::string& text) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (std::size_t end; start < text.size(); start = end + 1) {
        // Without a line feed at the end of the text, find gives npos and min turns it into the
        // text's size; the last row is still taken and the loop then ends.
        end = std::min(text.find('\n', start), text.size());
        rows.push_back(text.substr(start, end - start));
        // For "ab  " the last non-blank is at 1 and the erase starts at 2. A row of blanks gives
        // npos, which plus 1 wraps to 0, so the whole row is erased.
        rows.back().erase(rows.back().find_last_not_of(' ') + 1);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

// Each step's keys in tmux and in --keys, and the first of the 25 text
// rows that the 24-row pane shows: row 1 while row 25 is empty, row 2
// while the key label row fills row 25 below the prompt.
struct SmallStep {
    const char* what;
    // The same key presses in two notations, send-keys arguments and --keys. They must stay equal,
    // or the shot numbers of the two runs drift apart.
    std::string tmuxKeys, keys;
    int firstRow;       // 0: a graphics screen
    int cursorRow = 0;  // the screen row of the visible cursor; 0: hidden
    // After the step's own checks the pane is made one column too narrow and then restored.
    bool thenTooNarrow = false;
};

std::string paneText(const EmulatedTerminal& pane) {
    std::string text;
    for (int row = 1; row <= pane.rows(); ++row) text += pane.rowText(row) + "\n";
    return text;
}

// The one line naming the size, centred, and nothing else.
std::string sizeNoticeDifferences(const EmulatedTerminal& pane) {
    const std::string notice = "molven needs a terminal of at least 80 x 24 cells";
    std::vector<std::string> rows = trimmedRows(paneText(pane));
    const auto firstShown = std::find_if(rows.begin(), rows.end(), [](const std::string& row) { return !row.empty(); });
    // The test for an empty pane comes first, so that firstShown + 1 is never formed from the end.
    // Trailing empty rows are already gone, so a single line must also be the last.
    if (firstShown == rows.end() || firstShown + 1 != rows.end()) return "the pane does not show one line alone";
    const std::string line = *firstShown;
    const std::size_t left = line.find_first_not_of(' ');
    if (line.substr(left) != notice) return "the pane shows '" + line + "'";
    const int margin = pane.columns() - int(notice.size());
    // Twice the left margin is compared with the whole margin, and a difference of 1 allows for an
    // odd one. The notice has 49 characters, so 79 columns leave 30: a left margin of 15 gives 0
    // and passes, 14 gives 2 and fails.
    if (std::abs(2 * int(left) - margin) > 1) return "the line starts in column " + std::to_string(left + 1);
    return "";
}

TEST(TerminalTmux, EveryScreenOfARunIsReadableInAn80x24Pane) {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    testing::ScratchFolder scratch;
    // A short name in the folder where the pane starts, so that it can be typed at the name
    // prompt.
    scratch.write("c.dat", readWholeFile(kData));
    // Each step goes on from the screen the one before it left, so their order matters. In the
    // chart step -l sends the name as plain characters, and the escaped semicolon gets past the
    // shell to separate two tmux commands.
    const std::vector<SmallStep> steps = {
        {"help page 1 at start", "", "", 1},
        {"help page 2", "x", "x", 1},
        {"the name prompt", "x", "x", 1, 23, true},
        {"the key label row on", "C-t", "{Ctrl-T}", 2, 23},
        {"the key label row off", "C-t", "{Ctrl-T}", 1, 23},
        {"the chart", "-l c.dat \\; send-keys -t molven Enter", "c.dat{Enter}", 0},
        {"the listing", "F", "F", 1},
        {"the chart again", "x", "x", 0},
        {"help page 1 from the chart", "H", "H", 1},
        {"help page 2 from the chart", "x", "x", 1},
    };
    std::string keys;
    for (const SmallStep& step : steps) keys += step.keys;
    const fs::path headless = scratch.path("headless"), shots = scratch.path("shots"), status = scratch.path("status");
    // The added x and E leave help page 2 and end the run; the same two keys are sent to the pane
    // after the last step.
    const BinaryRun reference =
        runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), "--keys", keys + "xE"});
    ASSERT_EQ(reference.exitStatus, 0) << reference.err;

    const Tmux tmux(scratch.path("tmux.socket"));
    const std::string command = "env -u DISPLAY -u COLORTERM " + shellQuoted(MOLVEN_BINARY) +
                                " --terminal --terminal-graphics blocks --shots " + shellQuoted(shots.string()) +
                                "; echo $? > " + shellQuoted(status.string()) + "; sleep 30";
    ASSERT_EQ(tmux.run("-f /dev/null new-session -d -s molven -x 80 -y 24 -c " + shellQuoted(scratch.dir().string()) +
                       " " + shellQuoted(command)),
              0);
    for (const SmallStep& step : steps) {
        if (!step.tmuxKeys.empty()) {
            ASSERT_EQ(tmux.run("send-keys -t molven " + step.tmuxKeys), 0) << step.what;
        }
        // A step may take several shots, as typing a file name does, so the number is read once
        // they have stopped coming and then picks the headless shot.
        const int number = settledShots(shots);
        const HeadlessShot shot = readShot(headless, number);
        ASSERT_FALSE(shot.text.empty()) << step.what << ": no headless shot " << number;
        ASSERT_EQ(shot.isText(), step.firstRow > 0) << step.what;
        const auto differences = [&] {
            const EmulatedTerminal pane = paneOf(tmux.capture(), 80, 24);
            return shot.isText() ? textDifferences(pane, shot, false, step.firstRow)
                                 : blockDifferences(pane, shot, false);
        };
        EXPECT_EQ(shownWithin(differences), "") << step.what << ", shot " << number;
        if (step.firstRow == 1) {
            // Row 25, index 24, is the one the pane can't show; it must be empty for the view to
            // start at row 1.
            EXPECT_EQ(shot.text[24].find_first_not_of(' '), std::string::npos) << step.what;
        }
        if (step.cursorRow > 0) {
            // cursor_y counts from 0 at the top of the pane: screen row 23 is 22 in a view from
            // row 1, and 21 in a view from row 2.
            EXPECT_EQ(tmux.print("#{cursor_flag} #{cursor_y}"),
                      "1 " + std::to_string(step.cursorRow - step.firstRow) + "\n")
                << step.what << ": the cursor on its row of the view";
        }
        if (step.firstRow == 2) {
            const std::string capture = tmux.capture();
            // The sequence is the one for underline, looked for in the pane's first line only.
            EXPECT_NE(capture.substr(0, capture.find('\n')).find("\x1b[4m"), std::string::npos)
                << "row 2 marks the hidden row 1";
        }
        if (step.thenTooNarrow) {
            ASSERT_EQ(tmux.run("resize-window -t molven -x 79 -y 24"), 0);
            EXPECT_EQ(shownWithin([&] { return sizeNoticeDifferences(paneOf(tmux.capture(), 79, 24)); }), "");
            // Had these keys reached the prompt, they would change its text and add shots; both
            // are checked once the pane is wide enough again.
            ASSERT_EQ(tmux.run("send-keys -t molven z z"), 0);
            std::this_thread::sleep_for(500ms);
            ASSERT_EQ(tmux.run("resize-window -t molven -x 80 -y 24"), 0);
            EXPECT_EQ(settledShots(shots), number) << "the keys typed meanwhile were dropped";
            EXPECT_EQ(shownWithin([&] { return textDifferences(paneOf(tmux.capture(), 80, 24), shot, false, 1); }), "")
                << "the prompt is shown again as it was";
        }
    }
    // The end: the last screen on the main screen, as the headless run printed it.
    ASSERT_EQ(tmux.run("send-keys -t molven x E"), 0);
    for (int i = 0; i < 100 && readWholeFile(status).empty(); ++i) std::this_thread::sleep_for(100ms);
    EXPECT_EQ(readWholeFile(status), "0\n");
    // Both sides are trimmed because the pane is filled up to 24 rows while the printed text need
    // not be.
    EXPECT_EQ(trimmedRows(paneText(paneOf(tmux.capture(), 80, 24))), trimmedRows(reference.out));
}

}  // namespace
}  // namespace molven::e2e
