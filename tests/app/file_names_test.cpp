// How a capitalised file name finds its file on a file system whose names
// are case-sensitive: the name itself when it is there, else, component by
// component, the entry that matches it ignoring the case of a to z (the
// smallest in byte order of several), and from the first component without
// a match on, the rest as written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/file_names.h"
#include "support/scratch_folder.h"

namespace molven {
namespace {

namespace fs = std::filesystem;

struct NameCase {
    const char* what;
    // Entries made in a fresh folder: "a/b.dat" a file (folders on the way),
    // "a/" a folder, "a.dat>b.dat" a symbolic link to b.dat.
    std::vector<std::string> entries;
    const char* name;      // asked for, under the folder
    const char* resolved;  // what it resolves to, under the folder
};

void makeEntry(const testing::ScratchFolder& scratch, const std::string& entry) {
    if (const std::size_t arrow = entry.find('>'); arrow != std::string::npos) {
        fs::create_directories(scratch.path(entry.substr(0, arrow)).parent_path());
        fs::create_symlink(entry.substr(arrow + 1), scratch.path(entry.substr(0, arrow)));
    } else if (entry.ends_with('/')) {
        fs::create_directories(scratch.path(entry));
    } else {
        scratch.write(entry, "9, 2, 87, 87, \"H\"\n1, 2\n");
    }
}

TEST(FileNames, TheNameRulesWithNamesThatDifferOnlyInCase) {
    const NameCase cases[] = {
        {"the name itself", {"CASHIN.DAT", "cashin.dat", "Cashin.dat"}, "CASHIN.DAT", "CASHIN.DAT"},
        {"the one spelling there", {"cashin.dat", "other.dat"}, "CASHIN.DAT", "cashin.dat"},
        {"mixed case", {"CashIn.Dat"}, "CASHIN.DAT", "CashIn.Dat"},
        {"of several, the smallest in byte order",
         {"cashin.dat", "cAshin.dat", "Cashin.dat", "cashiN.dat"},
         "CASHIN.DAT",
         "Cashin.dat"},
        {"the smallest, whatever order the folder lists them in",
         {"cashin.daT", "cashin.dAt", "cashin.Dat"},
         "CASHIN.DAT",
         "cashin.Dat"},
        {"a name asked for in lower case that is there", {"cashin.dat", "Cashin.dat"}, "cashin.dat", "cashin.dat"},
        {"a lower-case name that is not there", {"Cashin.dat", "cAshin.dat"}, "cashin.dat", "Cashin.dat"},
        {"no match: as written", {"cashin.dat"}, "CASHOUT.DAT", "CASHOUT.DAT"},
        {"the same letters, another length", {"cashin.dat.bak", "cashin.da"}, "CASHIN.DAT", "CASHIN.DAT"},
        {"only a to z ignore case", {"caf\xc3\xa9.dat"}, "CAF\xc3\x89.DAT", "CAF\xc3\x89.DAT"},
        {"digits and signs as they are", {"sales-87_1.dat"}, "SALES-87_1.DAT", "sales-87_1.dat"},
        {"every folder on the way", {"data/year87/cashin.dat"}, "DATA/YEAR87/CASHIN.DAT", "data/year87/cashin.dat"},
        {"a folder that is there as written", {"DATA/cashin.dat", "data/"}, "DATA/CASHIN.DAT", "DATA/cashin.dat"},
        {"of two folders the smallest, even without the file",
         {"Data/", "data/cashin.dat"},
         "DATA/CASHIN.DAT",
         "Data/CASHIN.DAT"},
        {"from a folder without a match on, as written", {"data/cashin.dat"}, "DATS/CASHIN.DAT", "DATS/CASHIN.DAT"},
        {"a folder matched, then no file", {"data/other.dat"}, "DATA/CASHIN.DAT", "data/CASHIN.DAT"},
        {"dot folders kept", {"data/cashin.dat"}, "DATA/./../DATA/CASHIN.DAT", "data/./../data/cashin.dat"},
        {"a link is an entry, even one to nothing", {"cashin.dat>nowhere.dat"}, "CASHIN.DAT", "cashin.dat"},
        {"a folder is an entry too", {"cashin.dat/"}, "CASHIN.DAT", "cashin.dat"},
        {"a trailing slash", {"data/"}, "DATA/", "data/"},
    };
    for (const NameCase& c : cases) {
        const testing::ScratchFolder scratch;
        for (const std::string& entry : c.entries) makeEntry(scratch, entry);
        const std::string folder = scratch.dir().string() + "/";
        EXPECT_EQ(resolveFileName(folder + c.name), folder + c.resolved) << c.what;
    }
}

TEST(FileNames, AnEmptyNameStaysEmpty) { EXPECT_EQ(resolveFileName(""), ""); }

TEST(FileNames, ANameRelativeToTheCurrentFolder) {
    const testing::ScratchFolder scratch;
    scratch.write("data/Cashin.dat", "x");
    scratch.write("data/cashin.dat", "x");
    const fs::path before = fs::current_path();
    fs::current_path(scratch.dir());
    const std::string resolved = resolveFileName("DATA/CASHIN.DAT");
    fs::current_path(before);
    EXPECT_EQ(resolved, "data/Cashin.dat");
}

// The check that a file is there and the opening that follows take the
// same match; a match that has gone since is looked for again.
TEST(FileNames, AMatchThatHasGoneIsLookedForAgain) {
    const testing::ScratchFolder scratch;
    const std::string folder = scratch.dir().string() + "/";
    scratch.write("cashin.dat", "x");
    ASSERT_EQ(resolveFileName(folder + "CASHIN.DAT"), folder + "cashin.dat");
    EXPECT_EQ(resolveFileName(folder + "CASHIN.DAT"), folder + "cashin.dat") << "asked again";

    fs::rename(scratch.path("cashin.dat"), scratch.path("cashIn.dat"));
    EXPECT_EQ(resolveFileName(folder + "CASHIN.DAT"), folder + "cashIn.dat");

    scratch.write("CASHIN.DAT", "x");
    EXPECT_EQ(resolveFileName(folder + "CASHIN.DAT"), folder + "CASHIN.DAT") << "the name itself, once it is there";
    fs::remove(scratch.path("CASHIN.DAT"));
    fs::remove(scratch.path("cashIn.dat"));
    EXPECT_EQ(resolveFileName(folder + "CASHIN.DAT"), folder + "CASHIN.DAT") << "nothing left to match";
}

}  // namespace
}  // namespace molven
