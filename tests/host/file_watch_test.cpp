// The data file's watch: every way a file is saved, removed or made again
// counts as a change of it, by the program's name for it whatever the case
// of its letters; nothing else in the folder does, and a burst of writes is
// one change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "app/file_selection.h"
#include "host/shared/file_watch.h"
#include "support/scratch_folder.h"

namespace molven {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::trunc) << text; }

struct WatchedFolder {
    ScratchFolder scratch;
    FileWatch watch;
    fs::path file = scratch.write("chart.dat", "first");

    WatchedFolder() {
        std::string error;
        EXPECT_TRUE(watch.open(error)) << error;
        // As the program names it: its letters in capitals.
        EXPECT_TRUE(watch.follow(fileNameFromTail(file.string())));
    }
    // What the watch makes of the folder's events so far.
    bool changed() {
        const bool noted = watch.takeEvents();
        EXPECT_EQ(watch.takeChange(), noted);
        return noted;
    }
};

TEST(FileWatch, EveryWayOfSavingTheFileIsAChangeOfIt) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> save;
    };
    const Case cases[] = {
        {"written in place", [](const fs::path& file) { write(file, "second"); }},
        {"written beside and renamed over it",
         [](const fs::path& file) {
             write(file.string() + ".swp", "second");
             fs::rename(file.string() + ".swp", file);
         }},
        {"removed", [](const fs::path& file) { fs::remove(file); }},
        {"moved away", [](const fs::path& file) { fs::rename(file, file.string() + ".old"); }},
        {"removed and made anew",
         [](const fs::path& file) {
             fs::remove(file);
             write(file, "again");
         }},
        {"made under another case of its name",
         [](const fs::path& file) {
             fs::remove(file);
             write(file.parent_path() / "Chart.DAT", "again");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WatchedFolder folder;
        EXPECT_FALSE(folder.changed()) << "a change before any";
        c.save(folder.file);
        EXPECT_TRUE(folder.changed());
        EXPECT_FALSE(folder.changed()) << "the change is taken once";
    }
}

TEST(FileWatch, OtherFilesOfTheFolderAreNoChange) {
    WatchedFolder folder;
    const fs::path dir = folder.file.parent_path();
    write(dir / "other.dat", "x");
    write(dir / "chart.da", "x");
    write(dir / "chart.dat.swp", "x");
    fs::rename(dir / "chart.dat.swp", dir / "chart.dat.bak");
    fs::remove(dir / "other.dat");
    EXPECT_FALSE(folder.changed());
    std::ifstream(folder.file).get();  // read, not written
    EXPECT_FALSE(folder.changed());
}

// An editor's save in several steps, each within the quiet time of the
// last, is one change once the file is left alone.
TEST(FileWatch, ABurstOfWritesIsOneChange) {
    WatchedFolder folder;
    std::thread saver([&] {
        for (int i = 0; i < 5; ++i) {
            write(folder.file, std::string(std::size_t(i + 1), 'x'));
            std::this_thread::sleep_for(FileWatch::kQuiet / 4);
        }
    });
    while (!folder.watch.takeEvents()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    saver.join();
    EXPECT_TRUE(folder.watch.takeChange());
    EXPECT_FALSE(folder.changed()) << "the writes of the burst came after it was taken";
}

TEST(FileWatch, AFileFollowedInAnotherFolderLeavesTheFirstAlone) {
    WatchedFolder folder;
    ScratchFolder elsewhere;
    const fs::path moved = elsewhere.write("later.dat", "x");
    ASSERT_TRUE(folder.watch.follow(fileNameFromTail(moved.string())));
    write(folder.file, "second");
    EXPECT_FALSE(folder.changed());
    write(moved, "second");
    EXPECT_TRUE(folder.changed());
    EXPECT_FALSE(folder.watch.follow(elsewhere.path("missing/x.dat").string())) << "no such folder";
    write(moved, "third");
    EXPECT_TRUE(folder.changed()) << "the earlier file is still followed";
}

}  // namespace
}  // namespace molven
