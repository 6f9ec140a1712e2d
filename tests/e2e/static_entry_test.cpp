// The statically linked program and its dynamically linked twin: an export
// runs in the static program with nothing loaded and draws what the twin
// draws; a run that needs a module becomes the twin, and without the twin
// the static program says in one line what is missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "binary_run.h"
#include "support/scratch_folder.h"

namespace molven::e2e {
namespace {

#ifdef MOLVEN_DYNAMIC_TWIN

namespace fs = std::filesystem;

const std::string kData = MOLVEN_SOURCE_DIR "/examples/cashin.dat";
// The loader's trace names each shared object as it is opened (also those
// of the programs that start the program); of them only the program loads
// zlib.
const std::vector<std::string> kLoaderTrace = {"LD_DEBUG=files"};

bool loadsZlib(const BinaryRun& run) { return run.err.find("libz.so") != std::string::npos; }

TEST(StaticEntry, AnExportLoadsNothingAndDrawsWhatTheTwinDraws) {
    testing::ScratchFolder scratch;
    const BinaryRun twin =
        runProgram(MOLVEN_DYNAMIC_TWIN, scratch.dir(), {"--export", "twin.png", kData}, 60, kLoaderTrace);
    ASSERT_EQ(twin.exitStatus, 0) << twin.err;
    ASSERT_TRUE(loadsZlib(twin)) << "the twin takes zlib from the system:\n" << twin.err;

    const BinaryRun run = runBinary(scratch.dir(), {"--export", "static.png", kData}, 60, kLoaderTrace);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_FALSE(loadsZlib(run)) << "the statically linked program has it inside:\n" << run.err;
    EXPECT_EQ(run.err.find("libmolven"), std::string::npos) << run.err;
    const std::string picture = readWholeFile(scratch.path("static.png"));
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture, readWholeFile(scratch.path("twin.png")));
}

TEST(StaticEntry, HelpAndVersionNeedNoTwin) {
    testing::ScratchFolder scratch;
    for (const char* word : {"--help", "--version"}) {
        const BinaryRun run = runBinary(scratch.dir(), {word}, 60, kLoaderTrace);
        EXPECT_EQ(run.exitStatus, 0) << word;
        EXPECT_FALSE(loadsZlib(run)) << word << " is answered by the statically linked program itself";
        EXPECT_EQ(run.out, runProgram(MOLVEN_DYNAMIC_TWIN, scratch.dir(), {word}).out) << word;
    }
}

#ifdef MOLVEN_WITH_DESKTOP

// The program in bin/ and the window's module in the module folder, with
// or without the twin beside the module.
fs::path installed(const testing::ScratchFolder& scratch, bool withTwin) {
    const fs::path bin = scratch.path("bin");
    const fs::path modules = (bin / MOLVEN_MODULE_FOLDER).lexically_normal();
    fs::create_directories(bin);
    fs::create_directories(modules);
    fs::copy_file(MOLVEN_BINARY, bin / "molven");
    fs::copy_file(MOLVEN_DESKTOP_MODULE, modules / "libmolven-desktop.so");
    if (withTwin) fs::copy_file(MOLVEN_DYNAMIC_TWIN, modules / "molven-dynamic");
    return bin / "molven";
}

TEST(StaticEntry, ADesktopRunBecomesTheTwinWithTheSameArguments) {
    testing::ScratchFolder scratch;
    const fs::path program = installed(scratch, true);
    const std::vector<std::string> words = {"--display", "ega", "--keys", "GE", kData};
    std::vector<std::string> environment = kLoaderTrace;
    environment.insert(environment.end(), {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    const BinaryRun run = runProgram(program, scratch.dir(), words, 60, environment);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const fs::path module = (program.parent_path() / MOLVEN_MODULE_FOLDER / "libmolven-desktop.so").lexically_normal();
    EXPECT_NE(run.err.find("file=" + module.string()), std::string::npos) << "loaded by the twin:\n" << run.err;

    std::vector<std::string> headlessWords = words;
    headlessWords.insert(headlessWords.begin(), "--headless");
    const BinaryRun headless = runProgram(program, scratch.dir(), headlessWords);
    ASSERT_FALSE(headless.out.empty());
    EXPECT_EQ(run.out, headless.out) << "the twin ran the same display, keys and file";
}

TEST(StaticEntry, WithoutTheTwinADesktopRunSaysWhatIsMissingInOneLine) {
    testing::ScratchFolder scratch;
    const fs::path program = installed(scratch, false);
    const BinaryRun run = runProgram(program, scratch.dir(), {kData});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err,
              "molven: cannot load the window module (this molven is linked statically and loads modules through "
              "molven-dynamic, which is missing); --headless runs without one\n");
    EXPECT_EQ(run.out, "");

    const BinaryRun headless = runProgram(program, scratch.dir(), {"--export", "chart.png", kData});
    EXPECT_EQ(headless.exitStatus, 0) << "an export needs no twin: " << headless.err;
}

// A twin that is itself a statically linked copy starts once and says what
// it cannot load, rather than starting itself over and over.
TEST(StaticEntry, AStaticallyLinkedTwinDoesNotStartItselfAgain) {
    testing::ScratchFolder scratch;
    const fs::path program = installed(scratch, false);
    fs::copy_file(MOLVEN_BINARY, (program.parent_path() / MOLVEN_MODULE_FOLDER / "molven-dynamic").lexically_normal());
    const BinaryRun run = runProgram(program, scratch.dir(), {kData}, 20);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err,
              "molven: cannot load the window module (this molven is linked statically and loads modules through "
              "molven-dynamic, which is missing); --headless runs without one\n");
}

#endif  // MOLVEN_WITH_DESKTOP
#endif  // MOLVEN_DYNAMIC_TWIN

}  // namespace
}  // namespace molven::e2e
