// --watch in the window, on a private X server: the data file renamed over
// while its chart is shown is read again, and each screen then shown is the
// headless shot of the new version with the keys that leave the same years
// hidden and the grid on; a broken version shows its error screen, the next
// good one the chart again. Skipped when the window tools are missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "binary_run.h"
#include "desktop_scenario.h"
#include "support/scratch_folder.h"
#include "watch_versions.h"

namespace molven::e2e {
namespace {

namespace fs = std::filesystem;

fs::path shotPng(const fs::path& folder, int number) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.png", number);
    return folder / name;
}

// The last shot of a headless run of `text` with `keys`.
fs::path headlessShot(const testing::ScratchFolder& scratch, const std::string& name, const std::string& text,
                      const std::string& keys) {
    const fs::path file = scratch.write(name + ".dat", text);
    const fs::path shots = scratch.path(name + "-shots");
    const BinaryRun run =
        runBinary(scratch.dir(), {"--headless", "--shots", shots.string(), "--keys", keys, file.string()});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    int last = 0;
    while (fs::exists(shotPng(shots, last + 1))) ++last;
    return shotPng(shots, last);
}

TEST(DesktopWatch, EachVersionRenamedOverTheFileIsShownAsTheHeadlessRunOfItShowsIt) {
    if (const std::string missing = missingDesktopTool(); !missing.empty())
        GTEST_SKIP() << missing << " is not installed";
    testing::ScratchFolder scratch;
    const fs::path desktopRun = scratch.path("window");
    scratch.write("window/run/chart.dat", kFirst);
    std::vector<std::string> steps = {"shot:3"};
    int shot = 3;
    for (std::size_t i = 0; i < std::size(kVersions); ++i) {
        const std::string saved = "version" + std::to_string(i) + ".dat";
        scratch.write("window/run/" + saved, kVersions[i].text);
        steps.push_back("move:" + saved + ",chart.dat");
        steps.push_back("shot:" + std::to_string(++shot));
    }
    steps.push_back("key:e");
    steps.push_back("exit:any");
    ASSERT_TRUE(runDesktopScenario(desktopRun, "1024x768", steps, {"--watch", "--keys", kStartKeys, "chart.dat"}));
    EXPECT_EQ(scenarioStatus(desktopRun), 0) << scenarioErrors(desktopRun);

    const fs::path shots = desktopRun / "shots";
    EXPECT_EQ(readWholeFile(shotPng(shots, 3)), readWholeFile(headlessShot(scratch, "first", kFirst, kStartKeys)));
    shot = 3;
    for (const Version& version : kVersions) {
        SCOPED_TRACE(version.name);
        const fs::path expected = headlessShot(scratch, "expected" + std::to_string(shot), version.text,
                                               version.headlessKeys ? version.headlessKeys : "");
        const std::string shown = readWholeFile(shotPng(shots, ++shot));
        ASSERT_FALSE(shown.empty()) << "no shot " << shot;
        EXPECT_EQ(shown, readWholeFile(expected)) << "shot " << shot;
    }
}

}  // namespace
}  // namespace molven::e2e
