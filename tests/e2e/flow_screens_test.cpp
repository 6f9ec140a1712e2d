// The error trap, the mode choice, the help pages and the listing, through
// the built program.
#include <gtest/gtest.h>

#include <filesystem>

#include "binary_run.h"
#include "flow_harness.h"

namespace molven::e2e {
namespace {

// The mode is passed as text, so a test can also give values such as -1. The rows keep the uneven
// blanks of the help page's example, so reading has to cope with padded numbers.
std::string cashIn(const std::string& mode) {
    return mode +
           ", 12, 87, 88, \"Cash In\"\r\n"
           "            1,  2, -3, -999,  5,  6,    7,  8,   9, 10, 11, 12\r\n"
           "           13, 14, 15,   16, 17, 18, -999, 20, -21, 22, 23, 24\r\n";
}

// The second row stops after ten values, so 22 of the 24 promised by the header are there and the
// last two reads find nothing.
std::string cashInTwoShort(const std::string& mode) {
    return mode +
           ", 12, 87, 88, \"Cash In\"\r\n"
           "1, 2, -3, -999, 5, 6, 7, 8, 9, 10, 11, 12\r\n"
           "13, 14, 15, 16, 17, 18, -999, 20, -21, 22\r\n";
}

// Whole lines are kept in the order of the log, so a test can compare both the fault numbers and
// their sequence.
std::vector<std::string> faults(const FlowRun& run) {
    std::vector<std::string> found;
    for (const auto& e : run.events)
        if (e.rfind("fault ", 0) == 0) found.push_back(e);
    return found;
}

// Joins the modes set during the run into one text: a single "mode 12" event gives "12;", and a
// second mode would show up behind it.
std::string modes(const FlowRun& run) {
    std::string found;
    for (const auto& e : run.events)
        if (e.rfind("mode ", 0) == 0) found += e.substr(5) + ";";
    return found;
}

// Rows 1 to 8 of the error screen, stored from index 0, so row 3 with the heading is ErrorRows[2].
const char* const ErrorRows[] = {"",
                                 "",
                                 "                        ERROR   ERROR   ERROR",
                                 "",
                                 "The most probable cause of error is that the screen mode in your",
                                 "data file is invalid.  Use 0 for the program to pick a suitable",
                                 "mode or try another value.",
                                 ""};

// The shot is found by its heading in row 3, not by its number, and the last match counts. The run
// must also have been given a key, since the closing screen is expected after this one.
void expectErrorScreen(const FlowRun& run, const std::string& youChoose, const std::string& faultText) {
    const std::vector<std::string>* errorShot = nullptr;
    for (const auto& shot : run.shots)
        if (trimmedRow(shot, 3) == ErrorRows[2]) errorShot = &shot;
    // A failed ASSERT leaves only this helper; the calling test goes on with its next case.
    ASSERT_NE(errorShot, nullptr) << "no error screen";
    for (int row = 1; row <= 8; ++row) EXPECT_EQ(trimmedRow(*errorShot, row), ErrorRows[row - 1]) << row;
    // youChoose brings its own blanks: the number is printed with a place for its sign in front
    // and a blank behind, so mode 4 reads "You choose 4 ." and mode -1 reads "You choose-1 .".
    EXPECT_EQ(trimmedRow(*errorShot, 9), youChoose + ".  Try 12 for VGA, 9 for EGA and 2 for CGA.");
    EXPECT_EQ(trimmedRow(*errorShot, 10), "");
    EXPECT_EQ(trimmedRow(*errorShot, 11), "(" + faultText + ")");
    EXPECT_EQ(trimmedRow(*errorShot, 24), std::string(24, ' ') + "Press any key to continue");
    EXPECT_EQ(trimmedRow(run.lastShot(), 2).size(), 55u) << "closing screen after the key";
    EXPECT_EQ(run.exitStatus, 0);
}

// modeFaults counts the modes refused before one works. The order is 12, 9, 2, so an EGA display
// refuses one and a CGA display two.
struct ModeChoiceCase {
    const char* display;
    const char* modesSet;
    int modeFaults;
};

TEST(FlowModeChoice, FirstWorkingModeOfTwelveNineTwo) {
    const ModeChoiceCase cases[] = {{"vga", "12;", 0}, {"ega", "9;", 1}, {"cga", "2;", 2}};
    for (const ModeChoiceCase& c : cases) {
        Scratch scratch;
        scratch.write("c.dat", cashIn("0"));
        const FlowRun run = runFlow(scratch, {"--display", c.display, "c.dat"});
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(modes(run), c.modesSet) << c.display;
        ASSERT_FALSE(run.shots.empty());
        EXPECT_EQ(trimmedRow(run.lastShot(), 1), "    87  88        Cash In") << c.display;
        // Mode 2 refuses every text colour: the two years and the heading.
        const int colourFaults = std::string(c.display) == "cga" ? 3 : 0;
        // On CGA this makes five: modes 12 and 9 refused, then three text colours. The chart must
        // still appear, as the heading row above shows.
        EXPECT_EQ(int(faults(run).size()), c.modeFaults + colourFaults) << c.display;
        for (const auto& f : faults(run)) EXPECT_EQ(f, "fault 5");
    }
}

TEST(FlowModeChoice, NoGraphicsScreenOnATextAdapter) {
    Scratch scratch;
    scratch.write("c.dat", cashIn("0"));
    // The key answers the notice, so the run goes on to the closing screen and leaves at least two
    // shots.
    const FlowRun run = runFlow(scratch, {"--display", "mda", "--keys", "x", "c.dat"});
    ASSERT_GE(run.shots.size(), 2u);
    const auto& shot = run.shots[0];
    EXPECT_EQ(trimmedRow(shot, 1), "");
    EXPECT_EQ(trimmedRow(shot, 2), "");
    EXPECT_EQ(trimmedRow(shot, 3), std::string(14, ' ') + "Sorry, Cannot locate a graphics screen.");
    EXPECT_EQ(trimmedRow(shot, 4), "");
    EXPECT_EQ(trimmedRow(shot, 5), std::string(14, ' ') + "This program requires a graphics card.");
    EXPECT_EQ(trimmedRow(shot, 24), std::string(24, ' ') + "Press any key to continue");
    // One fault for each of the modes 12, 9 and 2, all refused by the text adapter.
    EXPECT_EQ(faults(run).size(), 3u);
    EXPECT_EQ(trimmedRow(run.lastShot(), 2).size(), 55u);
}

TEST(FlowErrorScreen, BlamesTheModeAndNamesTheFault) {
    struct Case {
        std::string file, youChoose, fault;
    };
    // The first two files name modes that are refused, the third runs out of values, and the last
    // has 40000 points, above the 32767 that a signed 16-bit integer can hold. The screen blames
    // the mode in each case; only the text in brackets tells the real cause.
    const Case cases[] = {
        {cashIn("4"), "You choose 4 ", "Illegal function call"},
        {cashIn("-1"), "You choose-1 ", "Illegal function call"},
        {cashInTwoShort("9"), "You choose 9 ", "Input past end of file"},
        {"9, 40000, 87, 88, \"x\"\r\n", "You choose 9 ", "Overflow"},
    };
    for (const Case& c : cases) {
        Scratch scratch;
        scratch.write("e.dat", c.file);
        const FlowRun run = runFlow(scratch, {"--keys", "x", "e.dat"});
        // The trace names the case in failures reported from inside the helper, which would
        // otherwise show only the helper's own lines.
        SCOPED_TRACE(c.youChoose + c.fault);
        expectErrorScreen(run, c.youChoose, c.fault);
    }
}

TEST(FlowErrorTrap, ModeZeroPassesOverMissingValues) {
    Scratch scratch;
    scratch.write("s.dat", cashInTwoShort("0"));
    const FlowRun run = runFlow(scratch, {"s.dat"});
    EXPECT_EQ(modes(run), "12;");
    // One fault for each missing value, and the chart is still drawn. The same data with mode 9
    // ends on the error screen instead, so the mode in the header decides how a fault is handled.
    EXPECT_EQ(faults(run), (std::vector<std::string>{"fault 62", "fault 62"}));
    EXPECT_EQ(trimmedRow(run.lastShot(), 1), "    87  88        Cash In");
}

TEST(FlowErrorTrap, HeaderNeverReadGivesTheOneYearChartWithoutPoints) {
    Scratch scratch;
    // The length is given explicitly because a text literal would end at its first NUL and leave
    // the file empty, which the program treats as not found.
    scratch.write("nul.dat", std::string(5, '\0'));
    const FlowRun run = runFlow(scratch, {"nul.dat"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(modes(run), "12;");
    // The header read runs out, Values cannot be made, the window has equal x bounds.
    EXPECT_EQ(faults(run), (std::vector<std::string>{"fault 62", "fault 9", "fault 5"}));
    // Only the year label 0 is left in the row: no second year and no heading follow it.
    EXPECT_EQ(trimmedRow(run.lastShot(), 1), "    0");
}

// These 19 lines are compared with rows 5 to 23 of the first page. Blanks at the left count, since
// only those at the right are trimmed. The test's loop has the number 19 written out, so a line
// added here needs a change there too.
const char* const HelpPageOne[] = {
    "This program reads positive and negative integer values for each point in",
    "from one to 15 CONSECUTIVE 'years' and graphs the values on a line chart.",
    "",
    "The data file format is Screen Mode, Number of Points in each line, First Year,",
    "Last Year, Heading$ AND then the values for each 'year'.  You will need a",
    "graphics card and display.",
    "",
    "Use -999 for unknown values.  Provide correct number of values for each year!",
    "",
    "Example:   9, 12, 87, 88, \"Cash In\"",
    "            1,  2, -3, -999,  5,  6,    7,  8,   9, 10, 11, 12",
    "           13, 14, 15,   16, 17, 18, -999, 20, -21, 22, 23, 24",
    "",
    "Read your video display and/or DOS manual regarding valid screen modes",
    "for your system.  Try mode 12 for VGA, 9 for EGA and 2 for CGA.",
    "",
    "                  Use 0 if you want program to choose.",
    "",
    "The max and min data values are automatically found.",
};

// These 21 lines fill rows 1 to 21, and the loops over them also have their count written out.
// They are checked twice, on the page itself and above the prompt.
const char* const HelpPageTwo[] = {
    "To print the graph, first run GRAPHICS and press Print-Screen when the",
    "graph you desire is showing.",
    "",
    "While a graph is being displayed, you may use the following keys:",
    "",
    " G: Toggle grid points on and off",
    " E: End program  (can also use Escape)",
    " F: Display data file",
    " H: Display this help",
    "",
    " S: Toggle the value of the bottom of the graph between the max/min values",
    " (the start default) and zero.  The scale is automatically changed accordingly.",
    "",
    " Numbers and SHIFT-Numbers:",
    "    These keys will toggle on and off the corresponding year graphed on",
    "    the screen.  Eg. 1 will toggle on and off the line for your first year.",
    "    9 will work the 9th year.  0 is for the tenth year.  $ is for the 14th",
    "    year and so on up to % which is the 15th year.",
    "",
    "You can start the program and supply name of data file: MOLVEN <file.ext>",
    "which will display a chart immediately.",
};

TEST(FlowHelp, PagesAtStartUpThenThePromptOnRow23) {
    Scratch scratch;
    // No data file is named, so the run opens with the help. The key a leaves page one and b
    // leaves page two, which gives three shots with the prompt last.
    const FlowRun run = runFlow(scratch, {"--keys", "ab"});
    ASSERT_GE(run.shots.size(), 3u);
    const auto& page1 = run.shots[0];
    EXPECT_EQ(trimmedRow(page1, 1), "");
    EXPECT_EQ(trimmedRow(page1, 2).size(), 55u);
    EXPECT_EQ(trimmedRow(page1, 3).size(), 53u);
    EXPECT_EQ(trimmedRow(page1, 4), "");
    for (int i = 0; i < 19; ++i) EXPECT_EQ(trimmedRow(page1, 5 + i), HelpPageOne[i]) << "row " << 5 + i;
    EXPECT_EQ(trimmedRow(page1, 24), std::string(24, ' ') + "Press any key to continue");
    EXPECT_EQ(trimmedRow(page1, 25), "");

    const auto& page2 = run.shots[1];
    for (int i = 0; i < 21; ++i) EXPECT_EQ(trimmedRow(page2, 1 + i), HelpPageTwo[i]) << "row " << 1 + i;
    EXPECT_EQ(trimmedRow(page2, 24), std::string(24, ' ') + "Press any key to continue");

    const auto& prompt = run.shots[2];
    // The prompt does not clear the screen: page two must still stand in rows 1 to 21 above it.
    for (int i = 0; i < 21; ++i) EXPECT_EQ(trimmedRow(prompt, 1 + i), HelpPageTwo[i]) << "row " << 1 + i;
    EXPECT_EQ(trimmedRow(prompt, 23), "Enter data file name (Press ENTER to end) :");
    EXPECT_EQ(trimmedRow(prompt, 24), "");
}

TEST(FlowHelp, ChartComesBackAsItWasLeft) {
    Scratch scratch;
    scratch.write("c.dat", cashIn("12"));
    // Hide year 1, grid on, base line at zero; then the help pages and back.
    const FlowRun run = runFlow(scratch, {"--keys", "1gsHxy", "c.dat"});
    // Shots: chart, after 1, after g, after s, page 1, page 2, chart again.
    ASSERT_GE(run.shots.size(), 7u);
    const auto shots = scratch.dir() / "shots";
    // Shot files count from 1, so 0004.png is the chart after the s key and 0007.png the one after
    // both help pages. Equal bytes mean that the hidden year, the grid and the base line all
    // survived the help.
    EXPECT_EQ(readWholeFile(shots / "0004.png"), readWholeFile(shots / "0007.png"));
    // Without this check the comparison above would also pass if the three keys had changed
    // nothing.
    EXPECT_NE(readWholeFile(shots / "0001.png"), readWholeFile(shots / "0004.png"));
}

std::string numbered(int lines) {
    std::string text = "0, 1, 87, 87, \"Listed\"\r\n5\r\n";
    for (int n = 3; n <= lines; ++n) text += "line " + std::to_string(n) + "\r\n";
    return text;
}

TEST(FlowListing, HeaderAndTenLines) {
    Scratch scratch;
    scratch.write("ten.dat", numbered(10));
    const FlowRun run = runFlow(scratch, {"--keys", "f", "ten.dat"});
    ASSERT_GE(run.shots.size(), 2u);
    const auto& shot = run.shots[1];
    std::string header = std::string(24, ' ') + "Filename: TEN.DAT";
    // Padding to 64 characters puts the mode part at column 65, however long the file name is. The
    // file asks for mode 0, so the 12 shown is the mode the program picked.
    header.resize(64, ' ');
    EXPECT_EQ(trimmedRow(shot, 1), header + "ScrnMode =  12");
    EXPECT_EQ(trimmedRow(shot, 2), "");
    EXPECT_EQ(trimmedRow(shot, 3), "0, 1, 87, 87, \"Listed\"");
    EXPECT_EQ(trimmedRow(shot, 4), "5");
    for (int n = 3; n <= 10; ++n) EXPECT_EQ(trimmedRow(shot, n + 2), "line " + std::to_string(n));
    EXPECT_EQ(trimmedRow(shot, 13), "");
    EXPECT_EQ(trimmedRow(shot, 24), std::string(24, ' ') + "Press any key to continue");
}

TEST(FlowListing, FortyLinesScrollToRow23) {
    Scratch scratch;
    scratch.write("forty.dat", numbered(40));
    const FlowRun run = runFlow(scratch, {"--keys", "f", "forty.dat"});
    ASSERT_GE(run.shots.size(), 2u);
    const auto& shot = run.shots[1];
    for (int row = 1; row <= 23; ++row) EXPECT_EQ(trimmedRow(shot, row), "line " + std::to_string(row + 17)) << row;
    EXPECT_EQ(trimmedRow(shot, 24), std::string(24, ' ') + "Press any key to continue");
}

TEST(FlowListing, TabAndCtrlZ) {
    Scratch scratch;
    // The tab comes after one character and must reach the next stop at column 9, hence seven
    // blanks between a and b. The byte 0x1A is Ctrl-Z, the DOS end-of-file mark, so the text
    // behind it must not be listed.
    scratch.write("t.dat", "12, 1, 87, 87, \"T\"\r\n5\r\na\tb\r\n\x1Ahidden\r\n");
    const FlowRun run = runFlow(scratch, {"--keys", "f", "t.dat"});
    ASSERT_GE(run.shots.size(), 2u);
    const auto& shot = run.shots[1];
    EXPECT_EQ(trimmedRow(shot, 1), std::string(24, ' ') + "Filename: T.DAT") << "no mode part with a named mode";
    EXPECT_EQ(trimmedRow(shot, 5), "a       b");
    EXPECT_EQ(trimmedRow(shot, 6), "");
}

}  // namespace
}  // namespace molven::e2e
