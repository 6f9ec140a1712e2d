// A real sixel terminal: Debian's xterm as a VT340 on a private X server.
// Its screenshot shows the chart at the top left of the text area, pixel
// for pixel the headless shot of the same run at its 4:3 size, each colour
// as xterm shows the register sent for it; above xterm's graphics limit
// the chart is sent at the size that fits it. The cursor style is as
// before the run, and so are the titles of tmux and GNU screen inside
// xterm, and xterm's own.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "binary_run.h"
#include "support/scratch_folder.h"
#include "terminal_screens.h"
#include "terminal_x_server.h"

namespace molven::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kData = MOLVEN_SOURCE_DIR "/examples/cashin.dat";

bool xtermPresent() { return toolPresent("Xvfb") && toolPresent("xterm") && toolPresent("import"); }

// The program in an xterm of `cells` ("COLSxROWS").
struct XtermRun : ProgramInTerminal {
    std::unique_ptr<Spawned> terminal;
    XtermRun(const testing::ScratchFolder& scratch, const XServer& server, const std::string& cells)
        : ProgramInTerminal(scratch) {
        std::vector<std::string> words{"xterm", "-ti", "vt340", "-geometry", cells + "+0+0", "-e"};
        const std::vector<std::string> program = command(kData);
        words.insert(words.end(), program.begin(), program.end());
        terminal = std::make_unique<Spawned>(words, std::vector<std::string>{"DISPLAY=" + server.display()});
    }
};

ShotPicture settledScreenshot(const XServer& server, const fs::path& file) {
    std::this_thread::sleep_for(1500ms);  // the terminal draws what it was sent
    return server.screenshot(file);
}

TEST(TerminalXterm, AVt340ShowsTheChartAsSixels) {
    if (!xtermPresent()) GTEST_SKIP() << "Xvfb, xterm or ImageMagick is not installed";
    testing::ScratchFolder scratch;
    const XServer server(1024, 768);
    ASSERT_FALSE(server.display().empty());
    const XtermRun run(scratch, server, "120x45");
    ASSERT_TRUE(run.terminal->started());
    ASSERT_TRUE(waitFor([&] { return fs::exists(shotPath(run.shots, 1, "png")); }, 30s))
        << "the chart never came; status " << readWholeFile(run.status);
    const fs::path headless = scratch.path("headless");
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), "--keys", "1", kData}).exitStatus,
              0);
    ASSERT_EQ(readShot(headless, 1).png.width, 640);
    const ShotPicture first = settledScreenshot(server, scratch.path("screen.png"));
    ASSERT_GT(first.width, 0);
    EXPECT_EQ(bestMatch(first, readShot(headless, 1).png, 1, xtermLevels()).share, 1.0);
    // A year line switched off: only the rows that changed are sent again.
    if (toolPresent("xdotool")) {
        ASSERT_EQ(std::system(("DISPLAY=" + server.display() + " xdotool type 1").c_str()), 0);
        ASSERT_TRUE(waitFor([&] { return fs::exists(shotPath(run.shots, 2, "png")); }, 30s));
        EXPECT_EQ(bestMatch(settledScreenshot(server, scratch.path("screen.png")), readShot(headless, 2).png, 1,
                            xtermLevels())
                      .share,
                  1.0);
    }
    run.end();
}

// A maximised xterm: 1320 x 1014 pixels of text area, but xterm takes
// sixel pictures of at most 1000 x 1000 (it says so when asked): the chart
// comes at 1x, not at 2x.
TEST(TerminalXterm, AboveItsGraphicsLimitTheChartComesAtTheSizeThatFits) {
    if (!xtermPresent()) GTEST_SKIP() << "Xvfb, xterm or ImageMagick is not installed";
    testing::ScratchFolder scratch;
    const XServer server(1400, 1100);
    ASSERT_FALSE(server.display().empty());
    const XtermRun run(scratch, server, "220x78");
    ASSERT_TRUE(run.terminal->started());
    ASSERT_TRUE(waitFor([&] { return fs::exists(shotPath(run.shots, 1, "png")); }, 30s));
    const fs::path headless = scratch.path("headless");
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", headless.string(), kData}).exitStatus, 0);
    const ShotPicture screen = settledScreenshot(server, scratch.path("screen.png"));
    ASSERT_GT(screen.width, 1320);
    EXPECT_EQ(bestMatch(screen, readShot(headless, 1).png, 1, xtermLevels()).share, 1.0);
    run.end();
}

// What xterm answers to DECRQM 12 (the cursor's blinking) and DECRQSS of
// DECSCUSR (its style), asked from a shell before and after a run that
// shows the prompt's cursor.
TEST(TerminalXterm, TheCursorStyleIsAsBeforeTheRun) {
    if (!xtermPresent()) GTEST_SKIP() << "Xvfb, xterm or ImageMagick is not installed";
    testing::ScratchFolder scratch;
    const XServer server(1024, 768);
    ASSERT_FALSE(server.display().empty());
    const fs::path before = scratch.path("before"), after = scratch.path("after"), status = scratch.path("status");
    const std::string ask =
        "ask() { stty raw -echo min 0 time 5; printf '\\033[?12$p\\033P$q q\\033\\\\'; cat > \"$1\"; "
        "stty sane; }; ";
    const std::string script = ask + "ask " + shellQuoted(before.string()) + "; env -u DISPLAY " +
                               shellQuoted(MOLVEN_BINARY) + " --terminal --keys '{Enter}' nothere.dat; echo $? > " +
                               shellQuoted(status.string()) + ".run; ask " + shellQuoted(after.string()) + "; echo > " +
                               shellQuoted(status.string());
    const Spawned terminal({"xterm", "-ti", "vt340", "-geometry", "100x40+0+0", "-e", "sh", "-c", script},
                           {"DISPLAY=" + server.display()});
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(waitFor([&] { return fs::exists(status); }, 30s));
    EXPECT_EQ(readWholeFile(scratch.path("status.run")), "0\n");
    const std::string asked = readWholeFile(before);
    EXPECT_NE(asked.find("\x1b[?12;"), std::string::npos) << "xterm answers DECRQM";
    EXPECT_NE(asked.find("\x1bP1$r"), std::string::npos) << "xterm answers DECRQSS";
    EXPECT_EQ(readWholeFile(after), asked);
}

// tmux and GNU screen inside xterm: the chart comes as blocks (neither
// passes sixels on), and neither their titles nor xterm's change.
TEST(TerminalXterm, TmuxAndScreenInsideXtermKeepTheirTitles) {
    if (!xtermPresent()) GTEST_SKIP() << "Xvfb, xterm or ImageMagick is not installed";
    const struct {
        const char* name;
        const char* tool;
        std::string start;  // runs $RUN in a new session
        std::string title;  // prints the session's titles
    } multiplexers[] = {
        // The window is named, so that tmux does not rename it after whatever
        // command runs in it at the moment: only the program could change it.
        {"tmux", "tmux", "tmux -S \"$SOCKETS/tmux\" -f /dev/null new-session -n shown \"$RUN\"",
         "tmux -S \"$SOCKETS/tmux\" display -p '#{pane_title}|#{window_name}'"},
        {"GNU screen", "screen", "SCREENDIR=\"$SOCKETS\" screen -c /dev/null -U -S molven sh -c \"$RUN\"",
         "SCREENDIR=\"$SOCKETS\" screen -S molven -Q windows '%h|%t'"},
    };
    for (const auto& multiplexer : multiplexers)
        if (!toolPresent(multiplexer.tool)) GTEST_SKIP() << multiplexer.tool << " is not installed";
    for (const auto& multiplexer : multiplexers) {
        testing::ScratchFolder scratch;
        const XServer server(1024, 768);
        ASSERT_FALSE(server.display().empty());
        const fs::path sockets = scratch.path("sockets"), shots = scratch.path("shots"),
                       status = scratch.path("status"), started = scratch.path("started");
        fs::create_directories(sockets);
        fs::permissions(sockets, fs::perms::owner_all);
        const std::string run = "while [ ! -e " + shellQuoted(started.string()) +
                                " ]; do sleep 0.1; done; env -u DISPLAY " + shellQuoted(MOLVEN_BINARY) +
                                " --terminal --shots " + shellQuoted(shots.string()) + " " + shellQuoted(kData) +
                                "; echo $? > " + shellQuoted(status.string()) + "; sleep 60";
        const Spawned terminal({"xterm", "-ti", "vt340", "-T", "outer title", "-geometry", "100x40+0+0", "-e", "sh",
                                "-c", multiplexer.start},
                               {"DISPLAY=" + server.display(), "SOCKETS=" + sockets.string(), "RUN=" + run});
        ASSERT_TRUE(terminal.started());
        const std::string titleCommand =
            "export SOCKETS=" + shellQuoted(sockets.string()) + "; " + multiplexer.title + " 2>/dev/null";
        const std::string xtermTitle =
            "DISPLAY=" + server.display() + " xdotool search --name 'outer title' 2>/dev/null";
        std::string titles;
        ASSERT_TRUE(waitFor([&] { return (titles = commandOutput(titleCommand)).find('|') != std::string::npos; }, 20s))
            << multiplexer.name;
        std::string titleBefore;
        ASSERT_TRUE(waitFor([&] { return !(titleBefore = commandOutput(xtermTitle)).empty(); }, 20s))
            << multiplexer.name;
        scratch.write("started", "");
        ASSERT_TRUE(waitFor([&] { return fs::exists(shotPath(shots, 1, "png")); }, 30s)) << multiplexer.name;
        std::this_thread::sleep_for(1s);
        ASSERT_EQ(std::system(("DISPLAY=" + server.display() + " xdotool type E").c_str()), 0);
        ASSERT_TRUE(waitFor([&] { return !readWholeFile(status).empty(); }, 20s)) << multiplexer.name;
        EXPECT_EQ(readWholeFile(status), "0\n") << multiplexer.name;
        EXPECT_EQ(commandOutput(titleCommand), titles) << multiplexer.name;
        if (toolPresent("xdotool")) {
            EXPECT_EQ(commandOutput(xtermTitle), titleBefore) << multiplexer.name << ": xterm's title";
        }
        EXPECT_EQ(fileLines(shots / "events.log").back(), "end") << multiplexer.name;
    }
}

}  // namespace
}  // namespace molven::e2e
