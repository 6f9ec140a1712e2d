// The start-up's pieces and the error trap, driven directly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/error_screens.h"
#include "app/fault_report.h"
#include "app/file_selection.h"
#include "app/program.h"
#include "app/range_check.h"
#include "app/text_screens.h"
#include "screen/graphics_mode.h"
#include "screen/program_end.h"
#include "support/fake_port.h"
#include "support/scratch_folder.h"

namespace molven {
namespace {

using testing::FakePort;

// Raises faults on purpose and checks where each one leads: on to the next step, to the error
// screen or to a report on the console. The fixture joins a fake port, a display and a console
// stream to one Program, and runToEnd turns the exception that ends a run into a reason to
// compare. What was shown is read back with row, which cuts trailing blanks, so that an empty
// screen row compares equal to "". The port's event list tells which faults were raised and in
// what order. Two plain text conversions are tested beside this.
std::string row(const Display& d, int r) {
    std::string text;
    for (int c = 1; c <= d.columns; ++c) text += char(d.cell(r, c).character);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The order of the members matters: the display is made with the port, and the program with the
// display and the console, so each must exist before its user and outlive it.
struct ProgramFixture : ::testing::Test {
    FakePort port;
    Display display = makeDisplay(DisplayClass::Vga, port);
    std::ostringstream console;
    Program program{display, console};

    // A body that returns instead of throwing is recorded as a failure before Orderly is returned,
    // so a test that expects Orderly cannot pass by accident.
    EndReason runToEnd(auto&& body) {
        try {
            body();
        } catch (const ProgramEnd& end) {
            return end.reason;
        }
        ADD_FAILURE() << "the run did not end";
        return EndReason::Orderly;
    }
};

TEST(FileNameFromTail, BlanksCapitalsAndEnds) {
    // Leading blanks go but trailing ones stay, a CR or NUL ends the name, and a tab is no blank.
    // The NUL case gives its length, 3, because a plain literal would stop at "a".
    const std::pair<std::string, std::string> cases[] = {
        {"  sales.dat", "SALES.DAT"},
        {"  my data.dat ", "MY DATA.DAT "},
        {"abc\rdef", "ABC"},
        {std::string("a\0b", 3), "A"},
        {"   ", ""},
        {"", ""},
        {"\tx.dat", "\tX.DAT"},
        {"caf\xe9.dat", "CAF\xe9.DAT"},
    };
    for (const auto& [tail, name] : cases) EXPECT_EQ(fileNameFromTail(tail), name) << tail;
}

TEST(WideNumberText, SpansBeyondSixteenBits) {
    EXPECT_EQ(wideNumberText(40001), " 40001");
    EXPECT_EQ(wideNumberText(16), " 16");
    EXPECT_EQ(wideNumberText(-5), "-5");
}

TEST_F(ProgramFixture, FaultReportNamesTheRoutine) {
    const std::pair<FaultRoutine, std::string> cases[] = {
        {FaultRoutine::Fexists, "\nPath not found in module FEXISTS  at address "},
        {FaultRoutine::Drawnums, "\nPath not found in module DRAWNUMS at address "},
        {FaultRoutine::MainPart, "\nPath not found in line 0 of module MOLVEN   at address "},
    };
    for (const auto& routineAndStart : cases) {
        const FaultRoutine routine = routineAndStart.first;
        const std::string& start = routineAndStart.second;
        // The console is shared by all rounds of the loop; without emptying it the prefix check
        // would look at the first report again.
        console.str("");
        EXPECT_EQ(runToEnd([&] { faultReport(program, Fault{fault::kPathNotFound}, routine); }),
                  EndReason::FaultReport);
        // With 0 as the last position to try, rfind only finds the text at the very start. The
        // address after it is not compared.
        EXPECT_EQ(console.str().rfind(start, 0), 0u) << console.str();
        EXPECT_EQ(console.str().back(), '\n');
    }
}

TEST_F(ProgramFixture, FaultInsideDrawnumsEndsTheRunWithItsReport) {
    program.data.scrnMode = 0;  // the error trap would pass a fault over; this one is not its
    setMode(display, 12);
    bool after = false;
    const EndReason reason = runToEnd([&] {
        // The routine turns its own fault into a report and a ProgramEnd, which step lets through
        // even with ScrnMode 0.
        step(program, [&] { drawNumsReported(program, " 1", "bd3x"); });
        after = true;
    });
    EXPECT_EQ(reason, EndReason::FaultReport);
    EXPECT_FALSE(after);
    EXPECT_EQ(console.str().rfind("\nIllegal function call in module DRAWNUMS at address ", 0), 0u) << console.str();
}

TEST_F(ProgramFixture, ModeZeroPassesOverTheFaultingStepOnly) {
    program.screenOK = -1;
    int after = 0;
    step(program, [&] {
        raiseFault(fault::kOverflow);
        after = 1;
    });
    step(program, [&] { after += 10; });
    // The sum shows what ran: 11 would mean that the first step went on after its fault, 0 or 1
    // that the second was skipped.
    EXPECT_EQ(after, 10);
    EXPECT_EQ(program.screenOK, 0);
    EXPECT_FALSE(program.handlingFault);
    EXPECT_TRUE(test(program, [&]() -> bool { raiseFault(fault::kIllegalFunctionCall); }))
        << "a faulting test counts as holding";
    EXPECT_EQ(port.events, (std::vector<std::string>{"fault 6", "fault 5"}));
}

TEST_F(ProgramFixture, NamedModeShowsTheErrorScreen) {
    program.data.scrnMode = 9;
    // Answers the error screen's wait; with no key queued the run would end as KeysExhausted
    // instead.
    display.keys.push_back(KeyEvent::character('x'));
    EXPECT_EQ(runToEnd([&] { step(program, [] { raiseFault(fault::kOverflow); }); }), EndReason::Orderly);
    EXPECT_EQ(row(display, 2).size(), 55u) << "the closing screen follows the key";
}

TEST_F(ProgramFixture, FaultWhileTheErrorScreenIsShownGivesTheReport) {
    program.data.scrnMode = 9;
    // Stands for a fault raised while an earlier one is being shown: the trap must not open the
    // error screen again, so no key is needed here.
    program.handlingFault = true;
    EXPECT_EQ(runToEnd([&] { step(program, [] { raiseFault(fault::kTypeMismatch); }); }), EndReason::FaultReport);
    EXPECT_EQ(console.str().rfind("\nType mismatch in line 0 of module MOLVEN   at address ", 0), 0u);
}

// The listing opens the file again; here it has gone since loading.
TEST_F(ProgramFixture, ListingOfAFileThatHasGone) {
    program.data.fileName = testing::programScratch().path("gone.dat").string();
    std::filesystem::remove(program.data.fileName);
    // The failed read leaves this text in place, so the listing prints it once in row 3 before the
    // faulting end test stops the loop.
    program.fileLine = "last line of before";
    display.keys.push_back(KeyEvent::character('x'));
    showDataFile(program);
    EXPECT_EQ(row(display, 3), "last line of before");
    EXPECT_EQ(row(display, 4), "");
    EXPECT_EQ(row(display, 24), std::string(24, ' ') + "Press any key to continue");
    // open: not found; the read and the end test: no file open.
    EXPECT_EQ(port.events, (std::vector<std::string>{"fault 53", "fault 52", "fault 52"}));
}

TEST_F(ProgramFixture, ListingOfAFileThatHasGoneWithANamedMode) {
    program.data.scrnMode = 12;
    program.data.fileName = testing::programScratch().path("gone.dat").string();
    std::filesystem::remove(program.data.fileName);
    EXPECT_EQ(runToEnd([&] { showDataFile(program); }), EndReason::KeysExhausted) << "the error screen waits for a key";
    EXPECT_EQ(row(display, 3), "                        ERROR   ERROR   ERROR");
    EXPECT_EQ(row(display, 11), "(File not found)");
}

TEST_F(ProgramFixture, ListingOfAFileThatIsNowEmpty) {
    const auto path = testing::programScratch().path("empty.dat");
    std::ofstream(path).close();
    program.data.fileName = path.string();
    program.fileLine = "kept";
    display.keys.push_back(KeyEvent::character('x'));
    showDataFile(program);
    EXPECT_EQ(row(display, 3), "kept");
    // Only the read faults here. The file does open, so the end test can answer without a fault,
    // unlike with a file that has gone.
    EXPECT_EQ(port.events, (std::vector<std::string>{"fault 62"}));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace molven
