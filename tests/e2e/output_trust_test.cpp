// What scripts rely on: exit statuses that tell the truth, output files
// that are replaced only by complete new ones, nothing opened that could
// block, and no run that hangs for want of a display.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <thread>

#include "binary_run.h"
#include "flow_harness.h"
#include "held_stream_run.h"

namespace molven::e2e {
namespace {
namespace fs = std::filesystem;

// The tests look for this file's title and for 87 and 88 in the screen text, and compare the file
// byte for byte after runs, so a change here must be matched in those expectations.
const std::string CashIn =
    "9, 12, 87, 88, \"Cash In\"\r\n1,2,3,4,5,6,7,8,9,10,11,12\r\n13,14,15,16,17,18,19,20,21,22,23,24\r\n";

// Counts newline characters, not lines: a message without its final newline gives 0, so expecting
// 1 also demands that the line was ended.
int lineCount(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

// Calling rfind with position 0 can match only at the start, which makes it a prefix test. Only
// the eight signature bytes are compared, so a PNG cut short after them would still pass.
bool isPng(const fs::path& path) { return readWholeFile(path).rfind("\x89PNG\r\n\x1a\n", 0) == 0; }

// The real case over ssh: no display named at all, and a stale one.
TEST(NoDisplay, ADesktopRunSaysSoAtOnceAndEndsWithStatusOne) {
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    // These words have the form of arguments to env: -u takes a variable out. SDL_VIDEODRIVER goes
    // too, because a value such as dummy, inherited from the caller, would let SDL open a window
    // without a display.
    const std::vector<std::string> unset = {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER"};
    std::vector<std::string> stale = unset;
    // The assignment comes after the -u options, so DISPLAY is first removed and then set again to
    // a server number where none is expected to answer.
    stale.push_back("DISPLAY=:97");
    for (const auto& environment : {unset, stale}) {
        // The steady clock does not jump when the system time is set, so the measured span is the
        // real wait.
        const auto start = std::chrono::steady_clock::now();
        const BinaryRun run = runBinary(scratch.dir(), {"c.dat"}, 20, environment);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(run.exitStatus, 1) << run.err;
        EXPECT_EQ(lineCount(run.err), 1) << run.err;
        EXPECT_EQ(run.err.rfind("molven: cannot open a window (", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("--headless runs without one"), std::string::npos) << run.err;
        EXPECT_LT(took, std::chrono::seconds(10)) << "it must not wait for a window nobody sees";
        EXPECT_EQ(run.out, "");
    }
}

// Runs the program once for each row of a table in one shared folder, then looks at what the runs
// left there: the data file unchanged, and a picture even from the run that ended with status 3.
TEST(ExitStatus, EachOutcomeHasItsOwn) {
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    fs::create_directory(scratch.dir() / "folder");
    struct Case {
        std::vector<std::string> words;
        int status;
        std::string said;  // the start of the one line on stderr, empty for none
    };
    // Status 2 stands for a command line refused as it is, 1 for an output that could not be
    // written, and 3 for an export whose chart could not be shown. An export target that is the
    // data file is caught as a bad command line, so it gets 2 and not 1.
    const Case cases[] = {
        {{"--export", "chart.png", "c.dat"}, 0, ""},
        {{"--headless", "c.dat"}, 0, ""},
        {{"--export", "none.png", "missing.dat"}, 3, "molven: no chart: File MISSING.DAT was not found"},
        {{"--export", "folder", "c.dat"}, 1, "molven: --export: cannot write folder: Is a directory"},
        {{"--export", "c.dat", "c.dat"}, 2, "molven: --export c.dat is the data file being read"},
        {{"--bogus"}, 2, "molven: unknown option --bogus"},
    };
    for (const Case& c : cases) {
        const BinaryRun run = runBinary(scratch.dir(), c.words);
        EXPECT_EQ(run.exitStatus, c.status) << c.words[1] << ": " << run.err;
        if (c.said.empty()) EXPECT_EQ(run.err, "") << c.words[1];
        else {
            // The text is matched only as a prefix, so the rest of the line may change freely, but
            // it must stay one line.
            EXPECT_EQ(lineCount(run.err), 1) << run.err;
            EXPECT_EQ(run.err.rfind(c.said, 0), 0u) << run.err;
        }
    }
    EXPECT_EQ(readWholeFile(scratch.dir() / "c.dat"), CashIn) << "the data file is never written";
    EXPECT_TRUE(isPng(scratch.dir() / "none.png")) << "the screen it stopped at is still written";
}

// Every write to /dev/full fails with ENOSPC, which gives a full disk on standard output without
// having to fill one. Standard error goes to a file so that the message can be compared whole.
TEST(ExitStatus, AStandardOutputThatCannotBeWrittenIsAFailure) {
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    const std::string command = "cd " + shellQuoted(scratch.dir().string()) + " && " + shellQuoted(MOLVEN_BINARY) +
                                " --headless c.dat >/dev/full 2>err.txt";
    const int status = std::system(command.c_str());
    // WEXITSTATUS means something only when the shell ended normally, so this is asserted before
    // the status is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = readWholeFile(scratch.dir() / "err.txt");
    EXPECT_EQ(err, "molven: cannot write the last screen to standard output: No space left on device\n");
}

// Targets that are not regular files are refused before anything is
// opened, so nothing blocks and nothing the user had is lost.
TEST(SafeWrites, ExportTargetsThatAreNotFilesAreRefusedAndLinksFollowed) {
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    // Opening a FIFO for writing normally blocks until a reader comes, and none ever does here. A
    // run that opened the target would therefore hang until its limit instead of ending with
    // status 1.
    ASSERT_EQ(::mkfifo((scratch.dir() / "fifo.png").c_str(), 0600), 0);
    const BinaryRun fifo = runBinary(scratch.dir(), {"--export", "fifo.png", "c.dat"}, 20);
    EXPECT_EQ(fifo.exitStatus, 1);
    EXPECT_NE(fifo.err.find("FIFO"), std::string::npos) << fifo.err;
    EXPECT_TRUE(fs::is_fifo(scratch.dir() / "fifo.png"));

    // Making a device node needs privileges, so this part is passed over quietly when the user is
    // not root or mknod is refused, and the rest of the test still runs. Numbers 1 and 3 are the
    // null device on Linux: writing to it would seem to succeed, which is why the status and the
    // kind of the node are both checked.
    if (::geteuid() == 0 && ::mknod((scratch.dir() / "device.png").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        const BinaryRun device = runBinary(scratch.dir(), {"--export", "device.png", "c.dat"}, 20);
        EXPECT_EQ(device.exitStatus, 1);
        EXPECT_NE(device.err.find("device"), std::string::npos) << device.err;
        EXPECT_TRUE(fs::is_character_file(scratch.dir() / "device.png")) << "the device node is left as it was";
    }

    scratch.write("real/old.png", "old");
    // A relative link target is resolved from the folder that holds the link, so this one leads to
    // real/old.png in the scratch folder.
    fs::create_symlink("real/old.png", scratch.dir() / "link.png");
    const BinaryRun link = runBinary(scratch.dir(), {"--export", "link.png", "c.dat"});
    EXPECT_EQ(link.exitStatus, 0) << link.err;
    EXPECT_TRUE(fs::is_symlink(scratch.dir() / "link.png")) << "the link stays a link";
    EXPECT_TRUE(isPng(scratch.dir() / "real/old.png")) << "its target is replaced";
    // The folder searched is the target's, not the link's: old.png must be its only entry once the
    // export is done.
    for (const auto& entry : fs::directory_iterator(scratch.dir() / "real"))
        EXPECT_EQ(entry.path().filename(), "old.png") << "no temporary file is left";
}

TEST(SafeWrites, ShotsFolderMustHoldNothingButAnEarlierRunsShots) {
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    const fs::path shots = scratch.dir() / "shots";
    // This run creates the shots folder and fills it with the program's own files, so the second
    // run meets a real earlier run. It ends with 0 although missing.dat does not exist; the 3 in
    // the table of statuses belongs to an export.
    ASSERT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", shots.string(), "--keys", "{Enter}", "missing.dat"})
                  .exitStatus,
              0);
    // The number 7 is beyond what the next run reaches, since that one stops at 0002. The file can
    // therefore vanish only by being removed, not by being overwritten.
    scratch.write("shots/0007.txt", "stale");
    const BinaryRun again = runBinary(scratch.dir(), {"--headless", "--shots", shots.string(), "c.dat"});
    EXPECT_EQ(again.exitStatus, 0) << again.err;
    EXPECT_FALSE(fs::exists(shots / "0007.txt")) << "an earlier run's shots are removed first";
    EXPECT_TRUE(fs::exists(shots / "0002.txt"));
    EXPECT_FALSE(fs::exists(shots / "0003.txt")) << "this run took the chart's shot and the last";

    scratch.write("other/notes.txt", "mine");
    const BinaryRun other = runBinary(scratch.dir(), {"--headless", "--shots", "other", "c.dat"});
    EXPECT_EQ(other.exitStatus, 1);
    EXPECT_NE(other.err.find("notes.txt"), std::string::npos) << other.err;
    EXPECT_EQ(other.out, "") << "refused before the run starts";
    EXPECT_EQ(readWholeFile(scratch.dir() / "other/notes.txt"), "mine");

    fs::create_directory(scratch.dir() / "piped");
    // The name events.log is one that a run writes itself, so a check of names alone would accept
    // this folder. The entry has to be refused for its kind, before an open that could block on
    // the FIFO.
    ASSERT_EQ(::mkfifo((scratch.dir() / "piped/events.log").c_str(), 0600), 0);
    const BinaryRun piped = runBinary(scratch.dir(), {"--headless", "--shots", "piped", "c.dat"}, 20);
    EXPECT_EQ(piped.exitStatus, 1);
    EXPECT_TRUE(fs::is_fifo(scratch.dir() / "piped/events.log"));
}

// A signal ends a windowed run as cleanly as the E key: the last screen on
// standard output, "end" with the signal in events.log, 128 + its number.
TEST(StopSignals, EndTheDesktopRunCleanly) {
#ifndef MOLVEN_WITH_DESKTOP
    GTEST_SKIP() << "this build has no window";
#endif
    // The shell returns a non-zero status if any of the three tools is missing, and the test is
    // then skipped rather than failed.
    if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xwd >/dev/null") != 0)
        GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    // The names lack the SIG prefix because they are used three ways: as STOP_SIGNAL for the
    // script, as the output folder, and after "end SIG" in the expected event. With Linux's
    // numbers the expected statuses are 129, 130 and 143.
    const std::pair<const char*, int> cases[] = {{"HUP", SIGHUP}, {"INT", SIGINT}, {"TERM", SIGTERM}};
    for (const auto& [name, number] : cases) {
        const fs::path out = scratch.dir() / name;
        // If the script hangs, timeout sends it SIGTERM after 60 seconds and SIGKILL 5 seconds
        // later, so a stuck window cannot hold up the whole suite.
        const std::string command = "cd " + shellQuoted(scratch.dir().string()) + " && STOP_SIGNAL=" + name +
                                    " timeout -k 5 60 " + shellQuoted(MOLVEN_SOURCE_DIR "/tools/xvfb-e2e.sh") + " " +
                                    shellQuoted(MOLVEN_BINARY) + " " + shellQuoted(out.string()) + " 1 -- c.dat";
        // This status is the script's own. The program's status is read from the file named status
        // in the output folder, so the two cannot be confused.
        ASSERT_EQ(std::system(command.c_str()), 0) << readWholeFile(out / "script.log");
        EXPECT_EQ(readWholeFile(out / "status"), std::to_string(128 + number) + "\n")
            << name << readWholeFile(out / "err.txt");
        const auto events = fileLines(out / "shots/events.log");
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), std::string("end SIG") + name);
        EXPECT_EQ(readWholeFile(out / "out.txt").rfind("    87  88        Cash In", 0), 0u) << "the last screen";
    }
}

// However the run comes to read a file (the command tail, a name typed at
// the prompt, the listing) and whatever name the export target reaches it
// by, the export never writes over it. Known before the run, it is a bad
// command line; found at the moment of writing, one line and status 1.
TEST(SafeWrites, NoExportEverReplacesADataFileTheRunRead) {
    const std::string range = "9, 2, 87, 102, \"Too long\"\r\n1,2\r\n";
    struct Case {
        std::vector<std::string> words;
        std::string read;  // the data file that must stay as it was
        int status;
        std::string said;
    };
    const std::string refused = "molven: --export: cannot write ";
    // The first two rows name c.dat on the command line, so a target that is the same file, by
    // name or by hard link, is known at once and gives 2. In the others the file is reached
    // through typed keys, so the clash shows only when the export is written and gives 1. Between
    // them the targets are a plain name, a hard link and a symbolic link, with both .png and .svg
    // endings.
    const Case cases[] = {
        {{"--export", "c.dat", "c.dat"}, "c.dat", 2, "molven: --export c.dat is the data file being read"},
        {{"--export", "hard.png", "c.dat"}, "c.dat", 2, "molven: --export hard.png is the data file being read"},
        {{"--headless", "--keys", "  c.dat{Enter}", "--export", "c.dat"},
         "c.dat",
         1,
         refused + "c.dat: it is a data file this run has read"},
        {{"--keys", "c.dat{Enter}", "--export", "link.png", "missing.dat"},
         "c.dat",
         1,
         refused + "link.png: it is a data file this run has read"},
        {{"--keys", "c.dat{Enter}F", "--export", "hard.png", "missing.dat"},
         "c.dat",
         1,
         refused + "hard.png: it is a data file this run has read"},
        {{"--keys", "c.dat{Enter}", "--export", "hard.svg", "missing.dat"},
         "c.dat",
         1,
         refused + "hard.svg: it is a data file this run has read"},
        {{"--keys", "range.dat{Enter}", "--export", "range.dat", "missing.dat"},
         "range.dat",
         1,
         refused + "range.dat: it is a data file this run has read"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh folder, so a file written over in one case cannot make the next
        // one fail or pass wrongly.
        Scratch scratch;
        scratch.write("c.dat", CashIn);
        scratch.write("range.dat", range);
        // A hard link is a second name for the same file, and its path looks nothing like c.dat.
        // Comparing names or resolving symbolic links would not find the clash; only the identity
        // of the file does.
        fs::create_hard_link(scratch.dir() / "c.dat", scratch.dir() / "hard.png");
        fs::create_hard_link(scratch.dir() / "c.dat", scratch.dir() / "hard.svg");
        fs::create_symlink("c.dat", scratch.dir() / "link.png");
        const BinaryRun run = runBinary(scratch.dir(), c.words);
        EXPECT_EQ(run.exitStatus, c.status) << c.words[1] << " " << c.words[2] << ": " << run.err;
        EXPECT_EQ(lineCount(run.err), 1) << run.err;
        EXPECT_EQ(run.err.rfind(c.said, 0), 0u) << run.err;
        // The contents are compared inside EXPECT_TRUE, so a failure prints the short message
        // below and not both files.
        EXPECT_TRUE(readWholeFile(scratch.dir() / c.read) == (c.read == "c.dat" ? CashIn : range))
            << c.read << " was written over: " << c.words[2];
        EXPECT_TRUE(fs::is_symlink(scratch.dir() / "link.png"));
        // Unchanged contents are not enough: putting a new file in place of hard.png would leave
        // c.dat intact and only break the link. Both names must still lead to the same file.
        EXPECT_TRUE(fs::equivalent(scratch.dir() / "hard.png", scratch.dir() / "c.dat"));
    }
}

// Covers a link to itself and a pair of links to each other. Following either never reaches a
// file, so the run must report the system's error and leave the links alone instead of replacing
// one with a picture.
TEST(SafeWrites, ASymlinkLoopAsTheExportTargetIsAnError) {
    const std::vector<std::vector<std::pair<std::string, std::string>>> loops = {
        {{"s.png", "s.png"}},
        {{"a.png", "b.png"}, {"b.png", "a.png"}},
    };
    for (const auto& links : loops) {
        Scratch scratch;
        scratch.write("c.dat", CashIn);
        // A symbolic link may be made before its target exists, so a.png can point to b.png first
        // and the second pass closes the loop.
        for (const auto& [link, target] : links) fs::create_symlink(target, scratch.dir() / link);
        const std::string target = links.front().first;
        const BinaryRun run = runBinary(scratch.dir(), {"--export", target, "c.dat"});
        EXPECT_EQ(run.exitStatus, 1) << target;
        EXPECT_EQ(run.err, "molven: --export: cannot write " + target + ": Too many levels of symbolic links\n");
        for (const auto& [link, pointsTo] : links) {
            EXPECT_TRUE(fs::is_symlink(scratch.dir() / link)) << link << " is left a link";
            // read_symlink returns the text stored in the link without following it, so it works
            // on a loop, where opening the path would fail.
            EXPECT_EQ(fs::read_symlink(scratch.dir() / link), pointsTo);
        }
    }
}

TEST(SafeWrites, ExportNamesUpToTheFileSystemsLimitAreWritten) {
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    // Asks the file system that holds the scratch folder for its longest file name, 255 on the
    // usual Linux ones, rather than assuming it.
    const long limit = ::pathconf(scratch.dir().c_str(), _PC_NAME_MAX);
    for (const long length : {250L, limit}) {
        // The four characters of .png are part of the length: 250 gives 246 letters and the
        // ending. With a limit of 255, a temporary name made by adding more than five characters
        // to this one would already be too long, and at the limit itself even one more would be.
        const std::string name = std::string(std::size_t(length - 4), 'x') + ".png";
        const BinaryRun run = runBinary(scratch.dir(), {"--export", name, "c.dat"});
        EXPECT_EQ(run.exitStatus, 0) << length << ": " << run.err;
        EXPECT_TRUE(isPng(scratch.dir() / name)) << length;
    }
}

// A run's earlier shots numbered past 9999 (five digits and more) are its
// own; names it never writes are not.
TEST(SafeWrites, EarlierShotsOfAnyNumberOfDigitsAreTakenForShots) {
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    // 0001.png and events.log are left out of the check below because the new run writes those
    // names again. The others lie beyond its two shots, so they go only if they are recognised as
    // shots.
    for (const char* name : {"0001.png", "9999.txt", "10000.png", "10001.txt", "123456.attr", "events.log"})
        scratch.write(std::string("shots/") + name, "earlier");
    const BinaryRun run = runBinary(scratch.dir(), {"--headless", "--shots", "shots", "c.dat"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    for (const char* name : {"9999.txt", "10000.png", "10001.txt", "123456.attr"})
        EXPECT_FALSE(fs::exists(scratch.dir() / "shots" / name)) << name;
    EXPECT_EQ(fileLines(scratch.dir() / "shots/events.log").back(), "keys exhausted");

    // Numbers are padded to four digits, so shot 1 is 0001 and five digits begin at 10000. A
    // five-digit name with leading zeros is never written by a run and must count as the user's
    // file.
    scratch.write("other/00001.txt", "mine");
    const BinaryRun other = runBinary(scratch.dir(), {"--headless", "--shots", "other", "c.dat"});
    EXPECT_EQ(other.exitStatus, 1);
    EXPECT_NE(other.err.find("00001.txt"), std::string::npos) << other.err;
    EXPECT_EQ(readWholeFile(scratch.dir() / "other/00001.txt"), "mine");
}

// The shots folder is the one named at the start: its name swapped for a
// link to another folder in the middle of the run (an atomic exchange of
// the two names) sends nothing there.
TEST(SafeWrites, TheShotsFolderSwappedForALinkMidRunChangesNothing) {
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    // The name is one this run comes to write at its hundredth shot. If the shots went through the
    // swapped name, the file would be overwritten and its text would change.
    scratch.write("victim/0100.txt", "mine");
    scratch.write("victim/notes.txt", "mine too");
    fs::create_directory(scratch.dir() / "shots");
    fs::create_symlink("victim", scratch.dir() / "swap");
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // The 4000 keys keep the run busy long enough for the swap to happen in the middle of it. Each
    // adds a shot to the two that a run without keys takes, which makes 4002 the last number.
    const pid_t pid =
        startBinary(scratch.dir(), {"--headless", "--shots", "shots", "--keys", std::string(4000, 'G'), "c.dat"},
                    devNull, scratch.dir() / "err.txt");
    ::close(devNull);
    ASSERT_GT(pid, 0);
    // Seeing the third shot in events.log shows that the folder is already in use and that most of
    // the run is still to come.
    ASSERT_TRUE(waitForText(scratch.dir() / "shots/events.log", "shot 0003", 20));
    ::kill(pid, SIGSTOP);
    // The result is only stored here. Asserting at once would leave the test with a stopped child
    // that nobody waits for, so the run is first continued and waited for.
    const bool swapped = ::renameat2(AT_FDCWD, (scratch.dir() / "shots").c_str(), AT_FDCWD,
                                     (scratch.dir() / "swap").c_str(), RENAME_EXCHANGE) == 0;
    ::kill(pid, SIGCONT);
    const std::optional<int> status = waitForEnd(pid, 60);
    ASSERT_TRUE(swapped) << std::strerror(errno);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << readWholeFile(scratch.dir() / "err.txt");
    std::vector<std::string> victim;
    for (const auto& entry : fs::directory_iterator(scratch.dir() / "victim"))
        victim.push_back(entry.path().filename().string());
    // The order of a directory listing is unspecified, so the names are sorted before the lists
    // are compared.
    std::sort(victim.begin(), victim.end());
    EXPECT_EQ(victim, (std::vector<std::string>{"0100.txt", "notes.txt"}));
    EXPECT_EQ(readWholeFile(scratch.dir() / "victim/0100.txt"), "mine");
    const fs::path shots = scratch.dir() / "swap";  // the real folder, now under the other name
    EXPECT_EQ(fileLines(shots / "events.log").back(), "keys exhausted");
    EXPECT_TRUE(fs::exists(shots / "4002.txt")) << "every shot of the run is in its own folder";
}

// With a standard stream closed at the start, the files the run opens do
// not take its place: events.log holds only events, never the last screen
// or an error line.
TEST(SafeWrites, AClosedStandardStreamNeverReceivesAnOutputFile) {
    struct Case {
        std::string redirections;
        std::vector<std::string> words;
        int status;
        std::string err;    // what stderr holds, when it is open
        std::string shows;  // on the last screen, when stdout is open
    };
    // A newly opened file gets the lowest free descriptor. With output closed by >&- the next file
    // opened could become descriptor 1, and with 2>&- descriptor 2, and would then receive the
    // screen or the error line. The first row closes standard input in the same way.
    const Case cases[] = {
        {"<&- >out.txt 2>err.txt", {"c.dat"}, 0, "", "Cash In"},
        {">&- 2>err.txt",
         {"c.dat"},
         1,
         "molven: cannot write the last screen to standard output: Bad file descriptor\n",
         ""},
        {"</dev/null >out.txt 2>&-", {"--export", "x.png", "missing.dat"}, 3, "", "MISSING.DAT was not found"},
    };
    // regex_match must cover the whole line, so a row of the last screen or a line starting with
    // "molven:" in events.log fails the test.
    const std::regex event("shot [0-9]{4,}|mode [0-9]+|tone [0-9]+ [0-9]+|bell|fault [0-9]+|keys exhausted|end.*");
    for (const Case& c : cases) {
        Scratch scratch;
        scratch.write("c.dat", CashIn);
        std::string command = "cd " + shellQuoted(scratch.dir().string()) + " && " + shellQuoted(MOLVEN_BINARY) +
                              " --headless --shots shots";
        for (const std::string& word : c.words) command += " " + shellQuoted(word);
        // The redirections are added unquoted because the shell has to act on them, while each
        // word of the command is quoted.
        const int status = std::system((command + " " + c.redirections).c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.redirections;
        const auto lines = fileLines(scratch.dir() / "shots/events.log");
        // Without this an empty log would pass, since the loop over its lines would check nothing.
        ASSERT_FALSE(lines.empty()) << c.redirections;
        for (const std::string& line : lines)
            EXPECT_TRUE(std::regex_match(line, event)) << c.redirections << ": " << line;
        // The row's own redirections tell which streams were open. A closed stream leaves no file
        // to read, so its expectation is not tested.
        if (c.redirections.find("2>err.txt") != std::string::npos) {
            EXPECT_EQ(readWholeFile(scratch.dir() / "err.txt"), c.err) << c.redirections;
        }
        if (c.redirections.find(">out.txt") != std::string::npos) {
            EXPECT_NE(readWholeFile(scratch.dir() / "out.txt").find(c.shows), std::string::npos) << c.redirections;
        }
    }
}

// Leftovers of a write killed half-way (our own temporaries, older than the
// run) go when the folder is written next; nothing else does.
TEST(SafeWrites, TemporariesLeftByAKilledWriteAreRemovedNextTime) {
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    // Two forms count as leftovers: .molven- with six characters and .tmp, in either folder, and a
    // shot's name between a dot and six characters, in the shots folder.
    const std::vector<std::string> stale = {"out/.molven-Ab3xZ9.tmp", "shots/.molven-Qq7Qq7.tmp",
                                            "shots/.0002.png.Ab3xZ9"};
    // These are near misses: five characters instead of six, the older-looking form around a name
    // that is not a shot's, and an ordinary file. Loosening the pattern would delete one of them.
    const std::vector<std::string> kept = {"out/.molven-Ab3xZ.tmp", "out/.chart.png.Ab3xZ9", "out/notes.txt"};
    for (const auto& names : {stale, kept})
        for (const std::string& name : names) {
            const fs::path path = scratch.write(name, "half a picture");
            // The two entries are the access and the modification time. A file just written might
            // count as belonging to a write still going on, so both are set back an hour.
            const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), anHourAgo, 0), 0);
        }
    // One run writes into both folders, since each is tidied only when something is written there.
    const BinaryRun run = runBinary(scratch.dir(), {"--export", "out/chart.png", "--shots", "shots", "c.dat"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(scratch.dir() / name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(readWholeFile(scratch.dir() / name), "half a picture") << name;
    EXPECT_TRUE(isPng(scratch.dir() / "out/chart.png"));
}

// The real thing: a run killed (SIGKILL) while one of its shots is half
// written leaves that temporary behind; the next run into the folder takes
// it for what it is and removes it.
TEST(SafeWrites, ATemporaryLeftByARealKillIsRemovedByTheNextRun) {
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    const fs::path shots = scratch.dir() / "shots";
    // Lists the names that start with a dot, which is how a shot still being written shows in the
    // folder. The directory iterator leaves out the entries for the folder and its parent.
    const auto leftovers = [&] {
        std::vector<std::string> hidden;
        for (const auto& entry : fs::directory_iterator(shots))
            if (entry.path().filename().string()[0] == '.') hidden.push_back(entry.path().filename().string());
        return hidden;
    };
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid =
        startBinary(scratch.dir(), {"--headless", "--shots", "shots", "--keys", std::string(20000, 'G'), "c.dat"},
                    devNull, scratch.dir() / "err.txt");
    ::close(devNull);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitForText(shots / "events.log", "shot 0003", 20));
    // Stopped at random moments until one finds a shot being written.
    bool caught = false;
    for (int tries = 0; tries < 2000 && !caught; ++tries) {
        int stopped = 0;
        ::kill(pid, SIGSTOP);
        // The signal may take effect a little later, so WUNTRACED waits until the stop is
        // reported; only then does the folder hold still. If the process has ended instead, no
        // stop can come and the search is over.
        if (::waitpid(pid, &stopped, WUNTRACED) != pid || !WIFSTOPPED(stopped)) break;
        caught = !leftovers().empty();
        // Once a temporary is seen the process stays stopped, so it cannot finish the shot before
        // SIGKILL arrives, which also works on a stopped process.
        if (!caught) ::kill(pid, SIGCONT);
        // The pause runs from 200 to 500 microseconds in steps of 50 and starts again after seven
        // tries: 200 at try 0, 500 at try 6, 200 at try 7. Changing it keeps the stops from
        // falling at the same point of the program's cycle each time.
        std::this_thread::sleep_for(std::chrono::microseconds(200 + tries % 7 * 50));
    }
    ::kill(pid, SIGKILL);
    const std::optional<int> status = waitForEnd(pid, 10);
    ASSERT_TRUE(status && WIFSIGNALED(*status));
    // Catching a write is a matter of chance, so missing it says nothing about the program and is
    // not a failure.
    if (!caught) GTEST_SKIP() << "no stop came while a shot was being written";
    const std::vector<std::string> left = leftovers();
    ASSERT_EQ(left.size(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the next run starts later than the kill

    const BinaryRun next = runBinary(scratch.dir(), {"--headless", "--shots", "shots", "c.dat"});
    EXPECT_EQ(next.exitStatus, 0) << next.err;
    EXPECT_EQ(leftovers(), std::vector<std::string>{}) << left[0] << " is still there";
    EXPECT_EQ(fileLines(shots / "events.log").back(), "keys exhausted");
}

// Standard output a pipe whose reader has gone: one line and status 1, in
// a window as headless, never death by SIGPIPE.
TEST(Streams, AStandardOutputWhoseReaderHasGoneIsOneLineAndStatusOne) {
    PrivateXServer server;
    struct Case {
        std::string name;
        std::vector<std::string> words;
        std::vector<std::string> environment;
    };
    std::vector<Case> cases = {{"headless", {"--headless", "c.dat"}, {}}};
#ifdef MOLVEN_WITH_DESKTOP
    // The window case is added only when the private X server has a display. The key E ends the
    // run by itself, and the dummy audio driver removes the need for a sound device.
    if (!server.display().empty())
        cases.push_back({"window", {"--keys", "E", "c.dat"}, {"DISPLAY=" + server.display(), "SDL_AUDIODRIVER=dummy"}});
#endif
    for (const Case& c : cases) {
        Scratch scratch;
        scratch.write("c.dat", CashIn);
        int ends[2];
        // Both ends are marked close-on-exec and the reading end is closed before the start. If
        // the child inherited it, the pipe would still have a reader and the write would not fail.
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        ::close(ends[0]);
        const pid_t pid = startBinary(scratch.dir(), c.words, ends[1], scratch.dir() / "err.txt", c.environment);
        ::close(ends[1]);
        ASSERT_GT(pid, 0);
        const std::optional<int> status = waitForEnd(pid, 60);
        ASSERT_TRUE(status) << c.name;
        // The default action of SIGPIPE would end the process before it could report anything; the
        // write has to come back with EPIPE for the message and status 1 to appear.
        EXPECT_FALSE(WIFSIGNALED(*status)) << c.name << ": killed by signal " << WTERMSIG(*status);
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << c.name;
        EXPECT_EQ(readWholeFile(scratch.dir() / "err.txt"),
                  "molven: cannot write the last screen to standard output: Broken pipe\n")
            << c.name;
    }
    // Skipping comes last, so the headless case has been checked even when there is no X server.
    if (server.display().empty()) GTEST_SKIP() << "the window case needs Xvfb";
}

// A pipe that is never read, full before the run starts: a signal that ends
// the run leaves it at once with the signal's status, instead of waiting
// for a reader that never comes; in a window as headless.
TEST(Streams, ASignalEndsTheRunEvenWhenStandardOutputIsAFullPipe) {
    PrivateXServer server;
    struct Case {
        std::string name;
        std::vector<std::string> words;
        std::vector<std::string> environment;
    };
    std::vector<Case> cases = {{"headless", {"--headless", "--keys", std::string(4000, 'G'), "c.dat"}, {}}};
#ifdef MOLVEN_WITH_DESKTOP
    if (!server.display().empty())
        cases.push_back({"window", {"c.dat"}, {"DISPLAY=" + server.display(), "SDL_AUDIODRIVER=dummy"}});
#endif
    for (const Case& c : cases) {
        Scratch scratch;
        scratch.write("c.dat", CashIn);
        int ends[2];
        // Non-blocking mode is for the filling alone: the write that finds no room then returns an
        // error and ends the loop, where a blocking one would hang the test.
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
        const std::string block(4096, 'f');
        // A usual Linux pipe of 64 KiB takes sixteen of these blocks. The flag is cleared
        // afterwards because it belongs to the open pipe and is shared with the child, which would
        // otherwise get an error at once and never face the blocking write being tested.
        while (::write(ends[1], block.data(), block.size()) > 0) {}
        ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) & ~O_NONBLOCK);
        std::vector<std::string> words = {"--shots", "shots"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        const pid_t pid = startBinary(scratch.dir(), words, ends[1], scratch.dir() / "err.txt", c.environment);
        ::close(ends[1]);
        ASSERT_GT(pid, 0);
        // The headless run is still at its keys; the window waits at the chart.
        const bool started =
            waitForText(scratch.dir() / "shots/events.log", c.name == "window" ? "shot 0001" : "shot 0003", 20);
        ::kill(pid, SIGTERM);
        // The reading end stays open until the run has ended. Closing it sooner would free a
        // blocked write with EPIPE and hide the very wait this test looks for.
        const std::optional<int> status = waitForEnd(pid, 10);
        ::close(ends[0]);
        ASSERT_TRUE(started) << c.name << ": " << readWholeFile(scratch.dir() / "err.txt");
        // An empty result means that the run did not end in time. The remaining checks would read
        // a status that does not exist, so the next case is taken instead.
        if (!status) {
            ADD_FAILURE() << c.name << ": the run waited on the full pipe after SIGTERM";
            continue;
        }
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 128 + SIGTERM) << c.name;
        EXPECT_EQ(fileLines(scratch.dir() / "shots/events.log").back(), "end SIGTERM") << c.name;
    }
    if (server.display().empty()) GTEST_SKIP() << "the window case needs Xvfb";
}

// A few kilobytes of tmpfs: room for the data file and little else.
class FullDisk : public ::testing::Test {
protected:
    // A skip here keeps the test body from running, but TearDown still runs, so mounted_ is set
    // only after the mount has succeeded.
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs the superuser";
        disk_ = scratch_.dir() / "disk";
        fs::create_directory(disk_);
        if (::mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=12k") != 0)
            GTEST_SKIP() << "this machine does not let the test mount a tmpfs";
        mounted_ = true;
    }
    // Runs before the fixture's members are destroyed, so the tmpfs is gone from the scratch
    // folder before scratch_ is.
    void TearDown() override {
        if (mounted_) ::umount(disk_.c_str());
    }
    Scratch scratch_;
    fs::path disk_;
    bool mounted_ = false;
};

TEST_F(FullDisk, AnExportThatDoesNotFitKeepsTheOldPicture) {
    scratch_.write("c.dat", CashIn);
    // With pages of 4 KiB, 9000 bytes take three pages, which is all of the 12 KiB. The old
    // picture alone fills the disk, so no new one can be stored beside it, and one that truncated
    // the old file first would lose it.
    const std::string good(9000, 'g');
    scratch_.write("disk/chart.png", good);
    const BinaryRun run = runBinary(scratch_.dir(), {"--export", (disk_ / "chart.png").string(), "c.dat"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    EXPECT_EQ(readWholeFile(disk_ / "chart.png"), good);
    // The data file lies outside the small disk, so chart.png must be the only entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(disk_), fs::directory_iterator()), 1) << "no temporary file left";
}

// Several shots may fail in one run, yet the error must appear once. The files that remain are
// then checked to be neither empty nor temporary; events.log is passed over, as it grows during
// the run.
TEST_F(FullDisk, ShotsThatDoNotFitSayItOnceAndLeaveNoPartialFiles) {
    scratch_.write("c.dat", CashIn);
    const BinaryRun run = runBinary(
        scratch_.dir(), {"--headless", "--shots", (disk_ / "shots").string(), "--keys", "HxxFxGS12GS", "c.dat"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    for (const auto& entry : fs::directory_iterator(disk_ / "shots")) {
        if (entry.path().filename() == "events.log") continue;
        EXPECT_GT(fs::file_size(entry.path()), 0u) << entry.path();
        EXPECT_NE(entry.path().filename().string()[0], '.') << "a temporary file was left: " << entry.path();
    }
}

}  // namespace
}  // namespace molven::e2e
