// Files with line-feed line ends: each one draws and lists exactly as its
// twin with CR LF line ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "binary_run.h"

namespace molven::e2e {
namespace {

namespace fs = std::filesystem;

using Scratch = testing::ScratchFolder;

// The same file with every LF that does not follow a CR made CR LF.
std::string crLfTwin(const std::string& bytes) {
    std::string twin;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) twin += '\r';
        twin += bytes[i];
    }
    return twin;
}

struct Shots {
    int exitStatus = -1;
    std::vector<std::string> files;  // every file of the shots folder, in name order: name, then bytes
};

// The chart, then F for the listing and a key to leave it, shot at each wait.
Shots shotsOf(const Scratch& scratch, const std::string& name, const std::string& bytes) {
    scratch.write(name, bytes);
    const fs::path shots = scratch.path(name + ".shots");
    const BinaryRun run = runBinary(scratch.dir(), {"--headless", "--shots", shots.string(), "--keys", "F ", name});
    Shots result{run.exitStatus, {}};
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(shots)) names.push_back(entry.path());
    std::sort(names.begin(), names.end());
    for (const fs::path& file : names) {
        result.files.push_back(file.filename().string());
        result.files.push_back(readWholeFile(file));
    }
    return result;
}

TEST(LineFeedFiles, ReadAndListAsTheirCrLfTwins) {
    const std::pair<const char*, std::string> cases[] = {
        {"LF alone", "0, 3, 1, 2, \"T\"\n1,2,3\n4,5,6\n"},
        {"LF alone, mode 9", "9, 3, 1, 2, \"T\"\n1,2,3\n4,5,6\n"},
        {"one number a line", "0\n3\n1\n2\nT\n1\n2\n3\n4\n5\n6\n"},
        {"CR LF already", "0, 3, 1, 2, \"T\"\r\n1,2,3\r\n4,5,6\r\n"},
        {"lone CR ends a line, an LF after it goes with it", "0, 3, 1, 2, T\r1,2,3\r\r\n4,5,6\r"},
        {"LF inside a quoted heading", "0, 3, 1, 2, \"Two\nrows\"\n1,2,3\n4,5,6\n"},
        {"unquoted heading ended by an LF", "0, 3, 1, 2, Cash In  \n1,2,3\n4,5,6"},
        {"no line end at the end of the file", "0, 3, 1, 2, \"T\"\n1,2,3\n4,5,6"},
        {"empty lines and LF CR", "0, 3, 1, 2, \"T\"\n\n1,2,3\n\r4,5,6\n\n"},
        {"mixed", "0, 3, 1, 2, \"T\"\r\n1,2,\n3\r4,5,6\n\x1a junk\n"},
        {"a line ending with a comma", "0, 3, 1, 2, \"T\"\n1,2,\n3,4,5\n"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        Scratch scratch;
        const Shots lineFeeds = shotsOf(scratch, "lf.dat", bytes);
        const Shots twin = shotsOf(scratch, "lf.dat", crLfTwin(bytes));
        EXPECT_EQ(lineFeeds.exitStatus, 0);
        EXPECT_EQ(lineFeeds.exitStatus, twin.exitStatus);
        ASSERT_GE(lineFeeds.files.size(), 6u) << "a chart, a listing and the chart again";
        EXPECT_TRUE(lineFeeds.files == twin.files) << "the shots differ from the CR LF twin's";
    }
}

// The file of the report that two numbers ran together: the chart is the
// one of the same numbers separated by commas only, and the listing shows
// three lines.
TEST(LineFeedFiles, LastAndFirstNumbersOfTwoLinesStayApart) {
    Scratch scratch;
    const Shots lineFeeds = shotsOf(scratch, "t.dat", "0, 3, 1, 2, \"T\"\n1,2,3\n4,5,6\n");
    const Shots commas = shotsOf(scratch, "commas.dat", "0, 3, 1, 2, \"T\", 1, 2, 3, 4, 5, 6");
    ASSERT_GE(lineFeeds.files.size(), 2u);
    ASSERT_GE(commas.files.size(), 2u);
    EXPECT_EQ(lineFeeds.files[0], "0001.png");
    EXPECT_TRUE(lineFeeds.files[1] == commas.files[1]) << "the first chart differs";

    const std::vector<std::string> listing = fileLines(scratch.path("t.dat.shots") / "0002.txt");
    ASSERT_GE(listing.size(), 5u);
    EXPECT_EQ(listing[2].substr(0, 16), "0, 3, 1, 2, \"T\" ");
    EXPECT_EQ(listing[3].substr(0, 6), "1,2,3 ");
    EXPECT_EQ(listing[4].substr(0, 6), "4,5,6 ");
}

}  // namespace
}  // namespace molven::e2e
