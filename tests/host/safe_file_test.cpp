// Output files: which targets may be replaced and which never are, names
// as long as the file system allows, and the leftovers of a write that was
// killed, removed without touching anything else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/shared/safe_file.h"
#include "host/shared/shot_recorder.h"
#include "support/scratch_folder.h"

namespace molven {
namespace {

namespace fs = std::filesystem;
using testing::readWholeFile;
using testing::ScratchFolder;

// Calls replaceFile on real files, links and FIFOs, then inspects the folder itself, so that a
// refusal which still changed something shows up as well. Tests that touch the disk build their
// own ScratchFolder, because counts and sweeps depend on what else lies there. identity takes the
// device and inode numbers from stat, which follows symbolic links, and those pairs form the list
// of files to keep. The sweep test runs from one table of Leftover entries, which first sets up
// the files and then says which of them must be gone after a write. The last test needs no disk
// and checks names alone.
FileIdentity identity(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return {std::uint64_t(info.st_dev), std::uint64_t(info.st_ino)};
}

TEST(ReplaceFile, ASymlinkLoopIsAnErrorAndIsLeftAsItWas) {
    // Each inner list is one loop of link and target pairs. A relative target is resolved from the
    // link's own folder, so "../x.png" inside sub leads back to x.png at the top and closes the
    // third loop.
    const std::vector<std::vector<std::pair<std::string, std::string>>> loops = {
        {{"self.png", "self.png"}},
        {{"a.png", "b.png"}, {"b.png", "a.png"}},
        {{"x.png", "sub/y.png"}, {"sub/y.png", "../x.png"}},
    };
    for (const auto& links : loops) {
        ScratchFolder scratch;
        // Needed before the links are made, because the third loop places one of them inside sub.
        fs::create_directory(scratch.path("sub"));
        for (const auto& [link, target] : links) fs::create_symlink(target, scratch.path(link));
        const fs::path target = scratch.path(links.front().first);
        std::string error;
        EXPECT_FALSE(checkReplaceable(target, error));
        EXPECT_EQ(error, "cannot write " + target.string() + ": Too many levels of symbolic links");
        // Cleared so that text left by the first call cannot satisfy the search after the second.
        error.clear();
        EXPECT_FALSE(replaceFile(target, "picture", error));
        EXPECT_NE(error.find("Too many levels of symbolic links"), std::string::npos) << error;
        for (const auto& [link, expected] : links) {
            EXPECT_TRUE(fs::is_symlink(scratch.path(link))) << link;
            // read_symlink returns the stored target without following it, so a link that was
            // replaced or pointed elsewhere would show here.
            EXPECT_EQ(fs::read_symlink(scratch.path(link)), expected);
        }
    }
}

TEST(ReplaceFile, NamesUpToTheFileSystemsLimitAreWritten) {
    ScratchFolder scratch;
    // The limit belongs to the file system that holds the folder, so it is asked for rather than
    // assumed. pathconf gives -1 when it has no answer; the check below stops there, and it also
    // keeps the name lengths computed from the limit positive.
    const long limit = ::pathconf(scratch.dir().c_str(), _PC_NAME_MAX);
    ASSERT_GT(limit, 20);
    for (const long length : {limit - 5, limit}) {
        // The four characters of ".png" count towards the length: with a limit of 255 the names
        // are 246 and then 251 times n plus the ending, 250 and 255 in all.
        const fs::path target = scratch.path(std::string(std::size_t(length - 4), 'n') + ".png");
        std::string error;
        EXPECT_TRUE(replaceFile(target, "picture", error)) << length << ": " << error;
        EXPECT_EQ(readWholeFile(target), "picture") << length;
    }
    const fs::path tooLong = scratch.path(std::string(std::size_t(limit + 1), 'n'));
    std::string error;
    EXPECT_FALSE(replaceFile(tooLong, "picture", error));
    EXPECT_NE(error.find("File name too long"), std::string::npos) << error;
    // A temporary file left behind by one of the three writes, the failed one included, would
    // raise this count above 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.dir()), fs::directory_iterator()), 2)
        << "the two written files and nothing else";
}

TEST(ReplaceFile, AFileToKeepIsRefusedWhateverNameReachesIt) {
    ScratchFolder scratch;
    const fs::path data = scratch.write("sales.dat", "9, 1, 87, 87, \"x\", 5");
    scratch.write("other.dat", "9, 1, 88, 88, \"y\", 6");
    fs::create_symlink("sales.dat", scratch.path("link.png"));
    // A hard link is a second name for the same inode, so no link can be followed from it to
    // sales.dat; only the identity tells that they are one file.
    fs::create_hard_link(data, scratch.path("hard.png"));
    fs::create_directory(scratch.path("sub"));
    // Two steps from the data: a symbolic link in another folder that leads to the hard link.
    fs::create_symlink("../hard.png", scratch.path("sub/far.png"));
    // The file under test comes second, so a comparison with the first entry alone would not find
    // it.
    const FileIdentity keep[] = {identity(scratch.path("other.dat")), identity(data)};
    for (const char* name : {"sales.dat", "link.png", "hard.png", "sub/far.png"}) {
        std::string error;
        EXPECT_FALSE(replaceFile(scratch.path(name), "picture", error, keep)) << name;
        // The message carries the name as the caller gave it, not the file that the links lead to.
        EXPECT_EQ(error, "cannot write " + scratch.path(name).string() + ": it is a data file this run has read");
    }
    EXPECT_EQ(readWholeFile(data), "9, 1, 87, 87, \"x\", 5");
    EXPECT_TRUE(fs::is_symlink(scratch.path("link.png")));
    std::string error;
    // The same list lets a new name through, which shows that the refusals above come from a match
    // and not from the list being there.
    EXPECT_TRUE(replaceFile(scratch.path("chart.png"), "picture", error, keep)) << error;
}

// A leftover as a killed write leaves it, or one of the look-alikes that
// must stay: a file of that pattern still being written (locked), one
// newer than this process, one of someone else, and names that only
// resemble the pattern.
struct Leftover {
    std::string name;
    // True sets the file's times back by an hour; false leaves it as just written.
    bool old = true;
    bool locked = false;
    bool someoneElses = false;
    // What the sweep is expected to do. The default is to stay, so a look-alike in the table needs
    // no more than its name.
    bool removed = false;
};

TEST(StaleTemporaries, OnlyOurOwnOldUnlockedLeftoversAreRemoved) {
    // The names to be removed have exactly six letters or digits between ".molven-" and ".tmp".
    // The look-alikes with five, seven or a hyphen are old and unlocked too, so nothing but the
    // name can spare them.
    const Leftover leftovers[] = {
        {.name = ".molven-Ab3xZ9.tmp", .removed = true},
        {.name = ".molven-000000.tmp", .removed = true},
        {.name = ".molven-Qq7Qq7.tmp", .locked = true},
        {.name = ".molven-Fresh1.tmp", .old = false},
        {.name = ".molven-Other1.tmp", .someoneElses = true},
        {.name = ".molven-Ab3xZ.tmp"},
        {.name = ".molven-Ab3xZ99.tmp"},
        {.name = ".molven-Ab-xZ9.tmp"},
        {.name = ".molven-Ab3xZ9.tmp~"},
        {.name = ".chart.png.Ab3xZ9"},
        {.name = "molven-Ab3xZ9.tmp"},
        {.name = "notes.txt"},
    };
    ScratchFolder scratch;
    // The descriptors stay open until the checks are done, since closing one gives up its lock.
    std::vector<int> locks;
    for (const Leftover& leftover : leftovers) {
        const fs::path path = scratch.write(leftover.name, "half a picture");
        if (leftover.old) {
            const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), anHourAgo, 0), 0);
        }
        if (leftover.locked) {
            // flock ties the lock to this particular open, so another open of the same file finds
            // it locked even within this process.
            locks.push_back(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
            ASSERT_EQ(::flock(locks.back(), LOCK_EX), 0);
        }
        if (leftover.someoneElses && (::geteuid() != 0 || ::chown(path.c_str(), 4321, 4321) != 0))
            fs::remove(path);  // only the superuser can give a file away
    }
    fs::create_symlink("notes.txt", scratch.path(".molven-Link00.tmp"));
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a sweep
    // that did so would hang the test.
    ASSERT_EQ(::mkfifo(scratch.path(".molven-Fifo00.tmp").c_str(), 0600), 0);

    // The first write into the folder sweeps it.
    std::string error;
    ASSERT_TRUE(replaceFile(scratch.path("chart.png"), "picture", error)) << error;
    for (const Leftover& leftover : leftovers) {
        if (leftover.someoneElses && !fs::exists(scratch.path(leftover.name))) continue;
        // Checks both directions: an entry marked removed must be gone, and the others must still
        // exist.
        EXPECT_EQ(!fs::exists(scratch.path(leftover.name)), leftover.removed) << leftover.name;
    }
    EXPECT_TRUE(fs::is_symlink(scratch.path(".molven-Link00.tmp"))) << "a link is never one of ours";
    EXPECT_TRUE(fs::is_fifo(scratch.path(".molven-Fifo00.tmp"))) << "nor a FIFO, which is not even opened";
    EXPECT_EQ(readWholeFile(scratch.path("notes.txt")), "half a picture");
    for (const int fd : locks) ::close(fd);
}

TEST(ShotNames, AreExactlyTheNamesARunWrites) {
    // Numbers are padded to four digits and grow beyond that without padding, so 10000 is accepted
    // while 001 and 00001 are not. The ending log goes with events alone, and upper case does not
    // match.
    const std::pair<const char*, bool> names[] = {
        {"0001.png", true},    {"9999.txt", true},      {"10000.png", true}, {"10001.txt", true},
        {"123456.attr", true}, {"events.log", true},    {"001.png", false},  {"00001.png", false},
        {"0001.PNG", false},   {"0001.png~", false},    {"0001.log", false}, {"x0001.txt", false},
        {".0001.png", false},  {"events.log.1", false},
    };
    for (const auto& [name, isShot] : names) EXPECT_EQ(isShotFileName(name), isShot) << name;
}

}  // namespace
}  // namespace molven
