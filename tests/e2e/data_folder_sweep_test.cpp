// An export into the data file's own folder: the match of the data file's
// name reads that folder, and the sweep for leftovers of killed writes
// takes its names from there. Leftovers go and nothing else does, however
// the name was matched.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>

#include "binary_run.h"
#include "support/scratch_folder.h"

namespace molven::e2e {
namespace {

namespace fs = std::filesystem;

// Stamps the file `seconds` from now (before the run: negative).
void stampFromNow(const fs::path& path, int seconds) {
    const timespec when[2] = {{::time(nullptr) + seconds, 0}, {::time(nullptr) + seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), when, 0), 0) << path;
}

TEST(DataFolderSweep, LeftoversBesideTheDataFileGoWhicheverWayItsNameWasMatched) {
    struct Case {
        const char* what;
        const char* dataFile;  // as it is on disk; the tail names it in lower case
        const char* tail;
    } const cases[] = {
        {"a name that needed the folder's names", "cashin.dat", "cashin.dat"},
        {"the capitalised name itself", "CASHIN.DAT", "cashin.dat"},
        {"the data file in a folder of its own", "data/cashin.dat", "data/cashin.dat"},
    };
    for (const Case& c : cases) {
        testing::ScratchFolder scratch;
        scratch.write(c.dataFile, readWholeFile(MOLVEN_SOURCE_DIR "/examples/cashin.dat"));
        const fs::path stale = scratch.write(".molven-Ab3xZ9.tmp", "half a picture");
        const fs::path kept = scratch.write(".molven-Ab3xZ.tmp", "not one of ours");
        const fs::path fresh = scratch.write(".molven-Fresh1.tmp", "a write that began after the run");
        stampFromNow(stale, -3600);
        stampFromNow(kept, -3600);
        stampFromNow(fresh, 3600);
        const BinaryRun run = runBinary(scratch.dir(), {"--export", "chart.png", c.tail});
        EXPECT_EQ(run.exitStatus, 0) << c.what << ": " << run.err;
        EXPECT_FALSE(fs::exists(stale)) << c.what;
        EXPECT_TRUE(fs::exists(kept)) << c.what;
        EXPECT_TRUE(fs::exists(fresh)) << c.what << ": not older than the run";
        EXPECT_FALSE(readWholeFile(scratch.path("chart.png")).empty()) << c.what;
    }
}

}  // namespace
}  // namespace molven::e2e
