// The start-up through the built program: file selection, the file check,
// the range check, the prompt and the ways the run ends.
#include <gtest/gtest.h>

#include <filesystem>

#include "flow_harness.h"

namespace molven::e2e {
namespace {

// Written without a blank at its end, because rows are compared trimmed. Tests that expect a typed
// answer behind it add the blank themselves.
const std::string Prompt = "Enter data file name (Press ENTER to end) :";

// Mode 0 and one point per year; the years go in as text such as "87, 102", so a test can choose
// the range freely.
std::string headerOnly(const std::string& years) { return "0, 1, " + years + ", \"x\"\r\n"; }

bool isClosingScreen(const std::vector<std::string>& shot) {
    return trimmedRow(shot, 2).rfind(std::string(16, ' ') + "MOLVEN", 0) == 0;
}

TEST(FlowStartup, MissingTailFileShowsTheNotFoundLineThenThePromptWithoutATone) {
    Scratch scratch;
    // The blanks before the name must be dropped and the name shown in capitals. No keys are
    // given, so the run ends waiting at the prompt, which the log records as "keys exhausted".
    const FlowRun run = runFlow(scratch, {"  sales.dat"});
    EXPECT_EQ(run.exitStatus, 0);
    ASSERT_FALSE(run.shots.empty());
    EXPECT_EQ(trimmedRow(run.shots[0], 1), "File SALES.DAT was not found");
    EXPECT_EQ(trimmedRow(run.shots[0], 2), Prompt);
    EXPECT_EQ(run.countEvents("bell"), 0);
    EXPECT_EQ(run.countEvents("tone"), 0);
    EXPECT_EQ(run.events.back(), "keys exhausted");
}

TEST(FlowStartup, TypedMissingNameRingsTheBellAndAsksAgain) {
    Scratch scratch;
    const FlowRun run = runFlow(scratch, {"--keys", "nothere.dat{Enter}", "missing.dat"});
    ASSERT_FALSE(run.shots.empty());
    const auto& shot = run.lastShot();
    EXPECT_EQ(trimmedRow(shot, 2), Prompt + " nothere.dat");
    // A typed name keeps its small letters, unlike one from the command line.
    EXPECT_EQ(trimmedRow(shot, 3), "File nothere.dat was not found");
    EXPECT_EQ(trimmedRow(shot, 4), Prompt);
    // Two files were not found, but only the typed one rings the bell.
    EXPECT_EQ(run.countEvents("bell"), 1);
}

TEST(FlowStartup, PromptFieldRules) {
    Scratch scratch;
    // The comma splits the first answer into two fields where one is wanted, so the program asks
    // again. The blanks around the second name are echoed but do not become part of the name.
    const FlowRun run = runFlow(scratch, {"--keys", "a,b{Enter}  x.dat  {Enter}", "missing.dat"});
    ASSERT_FALSE(run.shots.empty());
    const auto& shot = run.lastShot();
    EXPECT_EQ(trimmedRow(shot, 2), Prompt + " a,b");
    EXPECT_EQ(trimmedRow(shot, 3), "");
    EXPECT_EQ(trimmedRow(shot, 4), "Redo from start");
    // Three blanks: one belongs to the prompt and two were typed.
    EXPECT_EQ(trimmedRow(shot, 5), Prompt + "   x.dat");
    EXPECT_EQ(trimmedRow(shot, 6), "File x.dat was not found");
}

TEST(FlowStartup, QuotedNameKeepsItsBlank) {
    Scratch scratch;
    scratch.write("my file.dat", "9, 2, 87, 87, \"Q\"\r\n1, 2\r\n");
    const FlowRun run = runFlow(scratch, {"--keys", "\"my file.dat\"{Enter}", "missing.dat"});
    for (const auto& shot : run.shots)
        for (int row = 1; row <= 25; ++row)
            EXPECT_EQ(trimmedRow(shot, row).find("my file.dat was not found"), std::string::npos);
    // The absence of a message alone could also mean that the run stopped early; the mode from the
    // file's header proves that the file was opened and read.
    EXPECT_TRUE(run.hasEvent("mode 9"));
}

TEST(FlowStartup, EmptyAnswerEndsOnTheClosingScreen) {
    Scratch scratch;
    const FlowRun run = runFlow(scratch, {"--keys", "{Enter}", "missing.dat"});
    EXPECT_EQ(run.exitStatus, 0);
    ASSERT_FALSE(run.shots.empty());
    const auto& shot = run.lastShot();
    EXPECT_EQ(trimmedRow(shot, 1), "");
    EXPECT_EQ(trimmedRow(shot, 2).size(), 55u);
    // Sixteen blanks and the six letters of the name make the 22 characters compared.
    EXPECT_EQ(trimmedRow(shot, 2).substr(0, 22), "                MOLVEN");
    EXPECT_EQ(trimmedRow(shot, 3).size(), 53u);
    for (int row : {4, 5, 8, 12, 13}) EXPECT_EQ(trimmedRow(shot, row), "") << row;
    EXPECT_EQ(trimmedRow(shot, 9).size(), 40u);
    EXPECT_EQ(trimmedRow(shot, 10).size(), 42u);
    EXPECT_EQ(trimmedRow(shot, 11).size(), 45u);
    EXPECT_EQ(run.events.back(), "end");
}

TEST(FlowStartup, TailOfBlanksBehavesLikeNoTail) {
    Scratch scratch;
    const FlowRun run = runFlow(scratch, {"   "});
    ASSERT_FALSE(run.shots.empty());
    EXPECT_EQ(trimmedRow(run.shots[0], 5), "This program reads positive and negative integer values for each point in");
}

TEST(FlowStartup, EmptyFileIsNotFoundAndStaysUnchanged) {
    Scratch scratch;
    const auto path = scratch.write("empty.dat", "");
    const FlowRun run = runFlow(scratch, {"empty.dat"});
    ASSERT_FALSE(run.shots.empty());
    EXPECT_EQ(trimmedRow(run.shots[0], 1), "File EMPTY.DAT was not found");
    // file_size throws for a path that does not exist, so the test has to stop here if the file is
    // gone.
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST(FlowStartup, FifteenYearsPass) {
    Scratch scratch;
    // Both ends count: 101 - 87 + 1 = 15 years, the largest range allowed. With one point per
    // year, 15 values complete the file.
    scratch.write("r15.dat", headerOnly("87, 101") + "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\r\n");
    const FlowRun run = runFlow(scratch, {"r15.dat"});
    for (const auto& shot : run.shots)
        EXPECT_NE(trimmedRow(shot, 2), "    No more than 15 consecutive years may be graphed...");
    EXPECT_TRUE(run.hasEvent("mode 12"));
}

// The years as written in the file, and the two rows of the message expected for them.
struct RangeCase {
    const char* years;
    const char* fromTo;
    const char* range;
};

TEST(FlowStartup, RangeMessage) {
    // The first case is one year over the limit: 102 - 87 + 1 = 16. In the second, 20000 + 20000 +
    // 1 = 40001 is more than a signed 16-bit integer holds, so the count must be worked out in
    // something wider.
    const RangeCase cases[] = {
        {"87, 102", "    Data file R.DAT goes from year 87  to year 102", "    which is a range of 16 years."},
        {"-20000, 20000", "    Data file R.DAT goes from year-20000  to year 20000",
         "    which is a range of 40001 years."},
    };
    for (const RangeCase& c : cases) {
        Scratch scratch;
        scratch.write("r.dat", headerOnly(c.years));
        const FlowRun run = runFlow(scratch, {"--keys", "x", "r.dat"});
        ASSERT_GE(run.shots.size(), 2u) << c.years;
        const auto& shot = run.shots[0];
        EXPECT_EQ(trimmedRow(shot, 1), "");
        EXPECT_EQ(trimmedRow(shot, 2), "    No more than 15 consecutive years may be graphed...");
        EXPECT_EQ(trimmedRow(shot, 3), "");
        EXPECT_EQ(trimmedRow(shot, 4), c.fromTo);
        EXPECT_EQ(trimmedRow(shot, 5), c.range);
        EXPECT_EQ(trimmedRow(shot, 6), "");
        EXPECT_EQ(trimmedRow(shot, 7), "");
        EXPECT_EQ(trimmedRow(shot, 8), "                    Press any key to end");
        EXPECT_EQ(run.countEvents("bell"), 1);
        EXPECT_TRUE(isClosingScreen(run.lastShot())) << "closing screen after the key";
        EXPECT_EQ(run.events.back(), "end");
    }
}

TEST(FlowStartup, MissingFolderGivesTheFaultReportOfTheFileCheck) {
    Scratch scratch;
    const FlowRun run = runFlow(scratch, {"--keys", "nodir/x.dat{Enter}", "missing.dat"});
    EXPECT_EQ(run.exitStatus, 0);
    // The text is matched only up to the address, whose value the test leaves open. A missing
    // folder gives this report, not the "was not found" line of a missing file.
    EXPECT_NE(run.err.find("\nPath not found in module FEXISTS  at address "), std::string::npos) << run.err;
    ASSERT_FALSE(run.shots.empty());
    EXPECT_FALSE(isClosingScreen(run.lastShot()));
}

TEST(FlowStartup, CtrlCAtThePromptBreaks) {
    Scratch scratch;
    // Home puts the cursor back on the first letter before the break. The mark must still appear
    // behind the typed text, not over it.
    const FlowRun run = runFlow(scratch, {"--keys", "abc{Home}{Ctrl-C}", "missing.dat"});
    EXPECT_EQ(run.exitStatus, 0);
    ASSERT_FALSE(run.shots.empty());
    EXPECT_EQ(trimmedRow(run.lastShot(), 2), Prompt + " abc*Break*");
    EXPECT_FALSE(isClosingScreen(run.lastShot()));
}

}  // namespace
}  // namespace molven::e2e
