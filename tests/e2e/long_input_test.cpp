// A data file with a heading and a line of tens of megabytes: the run's
// memory stays that of a short file, its screens are those the printing
// rules give, and a stop signal during the load ends the run there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "binary_run.h"

namespace molven::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using Scratch = testing::ScratchFolder;

// Starts the program in the folder with its output thrown away.
pid_t start(const fs::path& folder, const std::vector<std::string>& arguments) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> argv{const_cast<char*>(MOLVEN_BINARY)};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(MOLVEN_BINARY, argv.data());
        ::_exit(127);
    }
    return pid;
}

struct Ended {
    bool ended = false;
    int status = 0;
    long peakKilobytes = 0;
};

// Waits up to the limit; a run still going then is killed.
Ended waitFor(pid_t pid, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    Ended result;
    for (;;) {
        rusage usage{};
        const pid_t got = ::wait4(pid, &result.status, WNOHANG, &usage);
        if (got == pid) {
            result.ended = true;
            result.peakKilobytes = usage.ru_maxrss;
            return result;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &result.status, 0);
            return result;
        }
        std::this_thread::sleep_for(20ms);
    }
}

// The bytes the process has read so far.
long long bytesRead(pid_t pid) {
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

void writeFile(const fs::path& path, const std::string& head, char fill, std::size_t count, const std::string& tail) {
    std::ofstream out(path, std::ios::binary);
    out << head;
    const std::string block(1 << 20, fill);
    for (std::size_t left = count; left > 0;) {
        const std::size_t n = std::min(left, block.size());
        out.write(block.data(), std::streamsize(n));
        left -= n;
    }
    out << tail;
}

// The chart of a 64 MB heading and its listing, against the same run with
// a short heading: at most a few megabytes more at the peak, where keeping
// the heading and the line would take 128 MB.
TEST(LongInput, HeadingAndListingLineTakeBoundedMemory) {
    Scratch scratch;
    const std::size_t length = 80 * 800000;
    writeFile(scratch.path("long.dat"), "0, 3, 1, 2, \"", 'H', length, "\"\r\n1,2,3\r\n4,5,6\r\n");
    writeFile(scratch.path("short.dat"), "0, 3, 1, 2, \"", 'H', 10, "\"\r\n1,2,3\r\n4,5,6\r\n");

    const Ended shortRun =
        waitFor(start(scratch.dir(), {"--headless", "--shots", "short", "--keys", "F ", "short.dat"}), 120s);
    const Ended longRun =
        waitFor(start(scratch.dir(), {"--headless", "--shots", "long", "--keys", "F ", "long.dat"}), 120s);
    ASSERT_TRUE(shortRun.ended && longRun.ended);
    EXPECT_EQ(WEXITSTATUS(longRun.status), 0);
    EXPECT_LT(longRun.peakKilobytes, shortRun.peakKilobytes + 8 * 1024)
        << "peak " << longRun.peakKilobytes << " KB against " << shortRun.peakKilobytes << " KB";

    // The heading does not fit after the legend: it starts on row 2 and
    // scrolls the whole chart out of the 29-row text window; 800000 full
    // rows leave H in every column of rows 1 to 29, and row 30 as it was.
    const std::vector<std::string> chart = fileLines(scratch.path("long") / "0001.txt");
    ASSERT_EQ(chart.size(), 30u);
    for (int row = 0; row < 29; ++row) EXPECT_EQ(chart[row], std::string(80, 'H')) << "row " << row + 1;
    EXPECT_EQ(chart[29].find_first_not_of(' '), std::string::npos);

    // The listing: the first line's 64000014 characters end on a row of 13
    // H and the closing quote, the two lines of values follow, and the key
    // prompt stands on row 24.
    const std::vector<std::string> listing = fileLines(scratch.path("long") / "0002.txt");
    ASSERT_EQ(listing.size(), 25u);
    for (int row = 0; row < 20; ++row) EXPECT_EQ(listing[row], std::string(80, 'H')) << "row " << row + 1;
    EXPECT_EQ(listing[20].substr(0, 15), std::string(13, 'H') + "\" ");
    EXPECT_EQ(listing[21].substr(0, 6), "1,2,3 ");
    EXPECT_EQ(listing[22].substr(0, 6), "4,5,6 ");
    EXPECT_EQ(listing[23].substr(24, 25), "Press any key to continue");
}

// A heading that runs to the end of a file of a terabyte (sparse: NULs,
// which are dropped) would take many minutes to read. SIGINT once the load
// is under way ends the run, with the signal's status, long before.
TEST(LongInput, StopSignalEndsALongLoad) {
    Scratch scratch;
    {
        std::ofstream out(scratch.path("endless.dat"), std::ios::binary);
        out << "0, 3, 1, 2, \"";
    }
    fs::resize_file(scratch.path("endless.dat"), std::uintmax_t(1) << 40);

    const pid_t pid = start(scratch.dir(), {"--headless", "--shots", "shots", "endless.dat"});
    const auto loading = std::chrono::steady_clock::now() + 60s;
    while (bytesRead(pid) < (64ll << 20) && std::chrono::steady_clock::now() < loading)
        std::this_thread::sleep_for(10ms);
    ASSERT_GE(bytesRead(pid), 64ll << 20) << "the load did not get under way";
    ::kill(pid, SIGINT);

    const Ended run = waitFor(pid, 30s);
    ASSERT_TRUE(run.ended) << "still loading 30 s after SIGINT";
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 128 + SIGINT);
    const std::vector<std::string> events = fileLines(scratch.path("shots") / "events.log");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "end SIGINT");
}

}  // namespace
}  // namespace molven::e2e
