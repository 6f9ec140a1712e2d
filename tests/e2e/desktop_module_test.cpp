// The window lives in a module of its own (in the installed module folder, or
// beside the program in the build tree): headless runs never load it or the
// media library, windowed runs do, and a program without its module says so
// in one line and still runs headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "binary_run.h"
#include "flow_harness.h"

namespace molven::e2e {
namespace {
namespace fs = std::filesystem;

// The loader's trace names each shared object as it is opened.
const std::vector<std::string> LoaderTrace = {"LD_DEBUG=files"};

bool loaded(const BinaryRun& run, const std::string& library) { return run.err.find(library) != std::string::npos; }

TEST(DesktopModule, AHeadlessRunLoadsNeitherTheModuleNorTheMediaLibrary) {
    Scratch scratch;
    const std::string data = MOLVEN_SOURCE_DIR "/examples/cashin.dat";
    const BinaryRun run = runBinary(scratch.dir(), {"--export", "chart.png", data}, 60, LoaderTrace);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    ASSERT_TRUE(loaded(run, "libc.so")) << "the loader's trace is missing:\n" << run.err;
    EXPECT_FALSE(loaded(run, "libmolven-desktop")) << run.err;
    EXPECT_FALSE(loaded(run, "libSDL2")) << run.err;
    EXPECT_TRUE(fs::exists(scratch.dir() / "chart.png"));
}

TEST(DesktopModule, AWindowedRunLoadsTheModuleAndReportsAMissingDisplay) {
    Scratch scratch;
    std::vector<std::string> environment = LoaderTrace;
    environment.push_back("SDL_VIDEODRIVER=no-such-driver");
    const BinaryRun run = runBinary(scratch.dir(), {}, 60, environment);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(loaded(run, "libmolven-desktop.so")) << run.err;
    EXPECT_TRUE(loaded(run, "libSDL2")) << run.err;
    EXPECT_NE(run.err.find("molven: cannot open a window ("), std::string::npos) << run.err;
}

// A copy of the program alone in a folder of its own.
fs::path lonelyCopy(const Scratch& scratch) {
    const fs::path folder = scratch.dir() / "bin";
    fs::create_directories(folder);
    fs::copy_file(MOLVEN_BINARY, folder / "molven");
    fs::permissions(folder / "molven", fs::perms::owner_all);
    return folder / "molven";
}

TEST(DesktopModule, WithoutItsModuleTheProgramSaysSoAndStillRunsHeadless) {
    Scratch scratch;
    const fs::path program = lonelyCopy(scratch);

    const BinaryRun windowed = runProgram(program, scratch.dir(), {});
    EXPECT_EQ(windowed.exitStatus, 1);
    const std::string start = "molven: cannot load the window module (";
    const std::string end = "); --headless runs without one\n";
    ASSERT_GE(windowed.err.size(), start.size() + end.size()) << windowed.err;
    EXPECT_EQ(windowed.err.substr(0, start.size()), start) << windowed.err;
    EXPECT_EQ(windowed.err.substr(windowed.err.size() - end.size()), end) << windowed.err;
    EXPECT_NE(windowed.err.find((program.parent_path() / "libmolven-desktop.so").string()), std::string::npos)
        << "the line names the file it looked for: " << windowed.err;
    EXPECT_EQ(std::count(windowed.err.begin(), windowed.err.end(), '\n'), 1) << windowed.err;
    EXPECT_EQ(windowed.out, "");

    const BinaryRun headless = runProgram(program, scratch.dir(), {"--headless"});
    EXPECT_EQ(headless.exitStatus, 0) << headless.err;
    const BinaryRun beside = runBinary(scratch.dir(), {"--headless"});
    ASSERT_FALSE(beside.out.empty());
    EXPECT_EQ(headless.out, beside.out);
}

// The installed layout: the program in bin/, its module in the module folder
// relative to it; started through a symbolic link from a third folder.
TEST(DesktopModule, AnInstalledProgramFindsItsModuleRelativeToItsResolvedFile) {
    Scratch scratch;
    const fs::path program = lonelyCopy(scratch);
    const fs::path moduleFolder = (program.parent_path() / MOLVEN_MODULE_FOLDER).lexically_normal();
    ASSERT_NE(moduleFolder.parent_path(), program.parent_path()) << "a folder of its own: " << moduleFolder;
    fs::create_directories(moduleFolder);
    fs::copy_file(MOLVEN_DESKTOP_MODULE, moduleFolder / "libmolven-desktop.so");
#ifdef MOLVEN_DYNAMIC_TWIN
    fs::copy_file(MOLVEN_DYNAMIC_TWIN, moduleFolder / "molven-dynamic");
#endif
    fs::create_directories(scratch.dir() / "elsewhere");
    fs::create_symlink(program, scratch.dir() / "elsewhere" / "molven");

    std::vector<std::string> environment = LoaderTrace;
    environment.push_back("SDL_VIDEODRIVER=no-such-driver");
    const BinaryRun run = runProgram(scratch.dir() / "elsewhere" / "molven", scratch.dir(), {}, 60, environment);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(loaded(run, (moduleFolder / "libmolven-desktop.so").string())) << run.err;
    EXPECT_TRUE(loaded(run, "libSDL2")) << run.err;
    EXPECT_NE(run.err.find("molven: cannot open a window ("), std::string::npos) << run.err;
}

}  // namespace
}  // namespace molven::e2e
