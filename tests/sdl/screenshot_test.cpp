// Print-Screen's file: named by the local time, never written over a file
// that is there, and holding the same PNG as every other picture of the
// screen; a missing folder is made, and one that cannot be is a line saying
// why.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "host/frontends/sdl/screenshot.h"
#include "host/shared/png_file.h"
#include "screen/graphics_mode.h"
#include "screen/text_output.h"
#include "support/fake_port.h"
#include "support/scratch_folder.h"

namespace molven {
namespace {
namespace fs = std::filesystem;

// Reads the file byte for byte: binary mode and stream buffer iterators keep line ends and white
// space as they are. A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Screenshot, NamesCarryTheLocalTimeAndACountWithinOneSecond) {
    // std::tm counts years from 1900 and months from 0, so month 11 is December.
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 24;
    local.tm_hour = 7;
    local.tm_min = 5;
    local.tm_sec = 9;
    // Count 1 is left out of the name; the suffix starts with 2.
    EXPECT_EQ(screenshotName(local, 1), "molven-20261224-070509.png");
    EXPECT_EQ(screenshotName(local, 2), "molven-20261224-070509-2.png");
}

TEST(Screenshot, ASecondShotInTheSameSecondTakesTheNextNameAndBothHoldTheScreen) {
    testing::ScratchFolder folder;
    testing::FakePort port;
    Display display = makeDisplay(DisplayClass::Vga, port);
    printText(display, "SCREENSHOT");
    std::vector<std::uint8_t> expected;
    std::string error;
    ASSERT_TRUE(encodeScreenPng(display, expected, error)) << error;

    // One fixed time for both shots puts them in the same second, so only the count can tell the
    // names apart.
    const std::time_t when = 1798095909;
    std::tm local{};
    // Converted with the machine's own time zone, so the expected names hold wherever the test
    // runs.
    localtime_r(&when, &local);
    // Takes the first name beforehand, which forces the two shots on to counts 2 and 3.
    const fs::path taken = folder.write(screenshotName(local, 1), "the user's own file");
    const auto first = saveScreenshot(display, folder.dir(), when, error);
    const auto second = saveScreenshot(display, folder.dir(), when, error);
    // Stops the test here on failure, because both results are dereferenced below.
    ASSERT_TRUE(first && second) << error;
    EXPECT_EQ(first->filename(), screenshotName(local, 2));
    EXPECT_EQ(second->filename(), screenshotName(local, 3));
    EXPECT_EQ(testing::readWholeFile(taken), "the user's own file");
    EXPECT_EQ(fileBytes(*first), expected);
    EXPECT_EQ(fileBytes(*second), expected);
    // The file written beforehand and the two shots make three; a temporary left behind would be a
    // fourth.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.dir()), fs::directory_iterator()), 3) << "no temporary left";
}

TEST(Screenshot, AMissingFolderIsMadeAtTheFirstShot) {
    testing::ScratchFolder folder;
    testing::FakePort port;
    Display display = makeDisplay(DisplayClass::Vga, port);
    std::string error;
    // Two levels are missing, so the parent has to be made as well.
    const fs::path missing = folder.dir() / "pictures" / "molven";
    const auto saved = saveScreenshot(display, missing, 0, error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->parent_path(), missing);
    EXPECT_TRUE(fs::is_regular_file(*saved));
}

TEST(Screenshot, AFolderThatCannotBeMadeIsALineSayingWhy) {
    testing::ScratchFolder folder;
    testing::FakePort port;
    Display display = makeDisplay(DisplayClass::Vga, port);
    // An ordinary file stands where a parent folder is needed, so making "inner" beneath it has to
    // fail.
    folder.write("plain", "a file, not a folder");
    std::string error;
    EXPECT_FALSE(saveScreenshot(display, folder.dir() / "plain" / "inner", 0, error));
    // The message must name the folder and carry the system's reason, all without a line break.
    EXPECT_NE(error.find("plain/inner"), std::string::npos) << error;
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // The file in the way must not be replaced or emptied by the failed attempt.
    EXPECT_EQ(testing::readWholeFile(folder.dir() / "plain"), "a file, not a folder");
}

}  // namespace
}  // namespace molven
