// Opening the data file by name, its faults, the file check, and its bytes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/data_file.h"
#include "app/loading.h"
#include "data_file_fixture.h"
#include "screen/fault.h"

namespace molven {
namespace {

using namespace std::string_literals;

using testing::ScratchDirectory;

// The fault that opening raises, or 0.
int openFault(const std::string& name) {
    // Only a Fault is turned into its number; any other exception leaves the function and fails
    // the test. The opened file is dropped at once.
    try {
        DataFile::open(name);
        return 0;
    } catch (const Fault& f) {
        return f.number;
    }
}

// Reads through get() until it turns negative. Bytes come as 0 to 255, so 0xe9 arrives as 233 and
// does not end the loop; the cast brings the same byte back.
std::string contents(DataFile& file) {
    std::string bytes;
    for (int byte; (byte = file.get()) >= 0;) bytes += char(byte);
    return bytes;
}

// The opened file is a temporary that lives until the whole expression is done, long enough for
// contents() to read it through the reference.
std::string contentsOf(const std::string& name) { return contents(*DataFile::open(name)); }

TEST(DataFileBytes, NulsDroppedCtrlZEnds) {
    ScratchDirectory scratch;
    // The s suffix keeps the NULs, where a plain C string would stop at the first. The literal is
    // split before "after" because the a and f would otherwise be taken as more hex digits of
    // \x1a.
    auto file = DataFile::open(scratch.write("a.dat",
                                             "a\0\0b\xe9\0c\x1a"
                                             "after"s));
    EXPECT_EQ(file->peek(), 'a');
    EXPECT_EQ(file->get(), 'a');
    EXPECT_EQ(file->peek(), 'b') << "NULs are passed over";
    EXPECT_EQ(file->get(), 'b');
    EXPECT_EQ(file->get(), 0xe9) << "bytes above 127 are not negative";
    EXPECT_EQ(file->get(), 'c');
    // The bytes after Ctrl-Z are still in the file, yet the end is reported.
    EXPECT_TRUE(file->atEnd());
    EXPECT_EQ(file->peek(), -1);
    EXPECT_EQ(file->get(), -1);
    EXPECT_EQ(file->get(), -1) << "the end stays";
}

TEST(DataFileBytes, TrailingNulsAndEmptyFiles) {
    ScratchDirectory scratch;
    auto nuls = DataFile::open(scratch.write("nuls.dat", "x\0\0\0"s));
    EXPECT_EQ(nuls->get(), 'x');
    // atEnd() has to look past the three NULs to find that nothing readable is left.
    EXPECT_TRUE(nuls->atEnd());
    EXPECT_TRUE(DataFile::open(scratch.write("empty.dat", ""))->atEnd());
}

TEST(DataFileBytes, ReadsInOrderAcrossBufferRefills) {
    ScratchDirectory scratch;
    std::string bytes;
    for (int i = 0; bytes.size() < 300000; ++i) {
        const int byte = i % 256;
        // Leaves out the three byte values that do not read back as themselves: NUL is dropped, 26
        // ends the file and a lone LF gains a CR. The 300000 bytes that remain cross the 64 KB
        // buffer's end four times.
        if (byte != 0 && byte != 26 && byte != '\n') bytes += char(byte);
    }
    EXPECT_EQ(contentsOf(scratch.write("long.dat", bytes)), bytes);
}

// A lone LF comes as CR then LF, also where the read-ahead buffer ends
// between a CR and its LF or just before a lone LF.
TEST(DataFileBytes, LoneLineFeedsComeAsCrLf) {
    ScratchDirectory scratch;
    // Must equal the reader's block size, or the last two cases no longer fall on the edge. In the
    // first of them CR is the last byte of a block and its LF opens the next, so no second CR may
    // appear; in the other the LF opens a block after an x and must gain one.
    const std::size_t bufferEnd = 64 * 1024;
    const std::pair<std::string, std::string> cases[] = {
        {"a\nb\r\nc\rd\n\r\n", "a\r\nb\r\nc\rd\r\n\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"a\r\0\nb\0\n"s, "a\r\nb\r\n"},
        {std::string(bufferEnd - 1, 'x') + "\r\ny", std::string(bufferEnd - 1, 'x') + "\r\ny"},
        {std::string(bufferEnd, 'x') + "\ny", std::string(bufferEnd, 'x') + "\r\ny"},
    };
    // Compared as a bool so that a failure does not print 64 KB strings; the first 20 bytes are
    // enough to tell the case.
    for (const auto& [bytes, read] : cases)
        EXPECT_TRUE(contentsOf(scratch.write("lf.dat", bytes)) == read)
            << ::testing::PrintToString(bytes.substr(0, 20));
}

// The console hears of every block read, and what it throws ends the read
// (a stop signal during a long load).
TEST(DataFileBytes, EachBlockReadIsToldAndCanEndTheRead) {
    ScratchDirectory scratch;
    const std::string name = scratch.write("blocks.dat", std::string(200000, 'b'));
    auto file = DataFile::open(name);
    int blocks = 0;
    file->onEachBlock([&] { ++blocks; });
    EXPECT_EQ(contents(*file).size(), 200000u);
    // 200000 bytes are three full blocks of 65536 and one of 3392. The read that finds the end is
    // not counted.
    EXPECT_EQ(blocks, 4) << "blocks of 64 KB";

    struct Stop {};
    auto stopped = DataFile::open(name);
    stopped->onEachBlock([] { throw Stop{}; });
    EXPECT_THROW(stopped->get(), Stop);
}

// A read that fails is not the end of the file: it is the read's fault,
// and only the reads after it find the end.
TEST(DataFileBytes, AFailedReadRaisesPathFileAccessErrorOnce) {
    ScratchDirectory scratch;
    // A folder can be opened for reading but not read, which gives a failing read for every user,
    // root included. adopt() is needed because opening a folder by name is already refused.
    const int folder = ::open(scratch.root().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    const auto file = DataFile::adopt(FileDescriptor(folder));  // read() on it fails with EISDIR
    int raised = 0;
    try {
        file->peek();
    } catch (const Fault& f) {
        raised = f.number;
    }
    EXPECT_EQ(raised, fault::PathFileAccessError);
    EXPECT_TRUE(file->atEnd());
    EXPECT_EQ(file->get(), -1);
}

// Needs a file system that tells case apart, since X.DAT and x.dat lie side by side.
TEST(DataFileNames, ExactNameFirstThenCaseOfEachComponent) {
    ScratchDirectory scratch;
    scratch.write("Data/Sub/Cash.Dat", "mixed");
    scratch.write("Data/Sub/X.DAT", "exact");
    scratch.write("Data/Sub/x.dat", "lower");
    EXPECT_EQ(contentsOf(scratch.path("Data/Sub/Cash.Dat")), "mixed");
    EXPECT_EQ(contentsOf(scratch.path("DATA/SUB/CASH.DAT")), "mixed");
    EXPECT_EQ(contentsOf(scratch.path("data/sub/cash.dat")), "mixed");
    // The . and .. components are followed among folders whose case does not match.
    EXPECT_EQ(contentsOf(scratch.path("DATA/./SUB/../SUB/CASH.DAT")), "mixed");
    EXPECT_EQ(contentsOf(scratch.path("Data/Sub/X.DAT")), "exact");
    EXPECT_EQ(contentsOf(scratch.path("Data/Sub/x.dat")), "lower");
    // DATA and SUB match only without regard to case, yet the choice between X.DAT and x.dat still
    // goes to the exact spelling.
    EXPECT_EQ(contentsOf(scratch.path("DATA/SUB/X.DAT")), "exact") << "an exact last component wins";
}

// The check and the open that follows it match a name once; a later look-up
// of the same name still sees the folder as it is by then.
TEST(DataFileNames, ALookUpAgainFollowsTheFolder) {
    ScratchDirectory scratch;
    scratch.write("Data/Cash.Dat", "first");
    EXPECT_EQ(contentsOf(scratch.path("DATA/CASH.DAT")), "first");
    // Repeats the look-up with nothing changed, so that a match kept from the first one would be
    // in use before the folder changes.
    EXPECT_EQ(contentsOf(scratch.path("DATA/CASH.DAT")), "first");
    std::filesystem::remove(scratch.path("Data/Cash.Dat"));
    // The new file differs in case from the removed one, so a remembered path would now lead
    // nowhere.
    scratch.write("Data/cash.DAT", "second");
    EXPECT_EQ(contentsOf(scratch.path("DATA/CASH.DAT")), "second");
    // This makes a second folder, DATA, beside Data. The name now exists exactly as asked and wins
    // over Data/cash.DAT.
    scratch.write("DATA/CASH.DAT", "exact");
    EXPECT_EQ(contentsOf(scratch.path("DATA/CASH.DAT")), "exact");
    std::filesystem::remove_all(scratch.path("DATA"));
    std::filesystem::remove(scratch.path("Data/cash.DAT"));
    // The folder Data is still there, only empty, so the fault is the missing file and not the
    // missing path.
    EXPECT_EQ(openFault(scratch.path("DATA/CASH.DAT")), fault::FileNotFound);
}

TEST(DataFileNames, RefusalsAsFaults) {
    ScratchDirectory scratch;
    scratch.write("data/there.dat", "1");
    ASSERT_EQ(::mkfifo(scratch.path("pipe.dat").c_str(), 0600), 0);
    // A missing last component is FileNotFound, while a missing folder, or a file standing where a
    // folder is needed, is PathNotFound. A folder named as the file is an access error in either
    // case. The 300-letter name is longer than a Linux file name may be, and the name with a NUL
    // would be cut to "a" by a C call.
    const std::pair<std::string, int> cases[] = {
        {scratch.path("data/missing.dat"), fault::FileNotFound},
        {scratch.path("DATA/MISSING.DAT"), fault::FileNotFound},
        {scratch.path("nodir/there.dat"), fault::PathNotFound},
        {scratch.path("nodir/deeper/there.dat"), fault::PathNotFound},
        {scratch.path("data/there.dat/x"), fault::PathNotFound},
        {scratch.path("data"), fault::PathFileAccessError},
        {scratch.path("DATA"), fault::PathFileAccessError},
        {scratch.path("pipe.dat"), fault::FileNotFound},
        {"/dev/null", fault::FileNotFound},
        {scratch.path(std::string(300, 'n')), fault::BadFileName},
        {"a\0b"s, fault::BadFileName},
        {"", fault::BadFileName},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(openFault(name), expected) << name;
}

TEST(DataFileNames, UnreadableFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "every file is readable to the superuser";
    ScratchDirectory scratch;
    const std::string name = scratch.write("locked.dat", "1");
    // Mode 0 takes read permission from the owner too.
    ASSERT_EQ(::chmod(name.c_str(), 0), 0);
    EXPECT_EQ(openFault(name), fault::PathFileAccessError);
}

// The check: existing and at least one byte; missing, empty, pipes and
// devices are not found; other refusals are faults.
TEST(FileCheck, FoundOnlyWithBytes) {
    ScratchDirectory scratch;
    scratch.write("one.dat", "1");
    scratch.write("Dir/Mixed.Dat", "12");
    const std::string empty = scratch.write("empty.dat", "");
    ASSERT_EQ(::mkfifo(scratch.path("pipe.dat").c_str(), 0600), 0);
    // Taken before the checks, so that a check that wrote to the empty file would show in the
    // comparison at the end.
    const auto emptyTime = std::filesystem::last_write_time(empty);

    EXPECT_TRUE(fileExists(scratch.path("one.dat")));
    EXPECT_TRUE(fileExists(scratch.path("DIR/MIXED.DAT")));
    EXPECT_FALSE(fileExists(scratch.path("missing.dat")));
    EXPECT_FALSE(fileExists(scratch.path("DIR/MISSING.DAT")));
    EXPECT_FALSE(fileExists(empty));
    EXPECT_FALSE(fileExists(scratch.path("pipe.dat"))) << "answered at once, without waiting on a writer";
    EXPECT_FALSE(fileExists("/dev/null"));

    EXPECT_TRUE(std::filesystem::is_regular_file(empty));
    EXPECT_EQ(std::filesystem::file_size(empty), 0u);
    EXPECT_EQ(std::filesystem::last_write_time(empty), emptyTime);
    EXPECT_TRUE(std::filesystem::is_fifo(scratch.path("pipe.dat")));
    EXPECT_FALSE(std::filesystem::exists(scratch.path("missing.dat"))) << "the check creates nothing";
}

// A missing file in an existing folder is answered with false, but a missing folder raises a
// fault; callers must be ready for both.
TEST(FileCheck, RefusalsRaiseTheirFault) {
    ScratchDirectory scratch;
    scratch.write("dir/one.dat", "1");
    const std::pair<std::string, int> cases[] = {
        {scratch.path("dir"), fault::PathFileAccessError},
        {scratch.path("nodir/one.dat"), fault::PathNotFound},
        {scratch.path("dir/one.dat/x"), fault::PathNotFound},
        {scratch.path(std::string(300, 'n')), fault::BadFileName},
    };
    for (const auto& [name, expected] : cases) {
        try {
            fileExists(name);
            // Reached only when fileExists() returns, whatever its answer. It records the failure
            // without leaving the loop, so the remaining names are still tried.
            ADD_FAILURE() << "no fault for " << name;
        } catch (const Fault& f) {
            EXPECT_EQ(f.number, expected) << name;
        }
    }
}

}  // namespace
}  // namespace molven
