// The header read and the loading of the values, through the error trap.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/data_file.h"
#include "app/field_reader.h"
#include "app/loading.h"
#include "app/program.h"
#include "data_file_fixture.h"
#include "screen/graphics_mode.h"
#include "screen/program_end.h"
#include "support/fake_port.h"

namespace molven {
namespace {

using namespace std::string_literals;

using testing::FakePort;
using testing::ScratchDirectory;
using Values = std::vector<std::int16_t>;
using Events = std::vector<std::string>;

// Writes small data files and loads them in two calls, readHeader and then loadValues, checking
// the header fields, the two tables and the list of faults after them. The file opened by the
// first call stays open in the program for the second, which closes it. ScrnMode, the first field
// of the file, decides what a later fault does: 0 passes over the faulting step and loading goes
// on, while another value brings the error screen and ends the run. Most expected results
// therefore come as a pair, the values kept and the faults met.
const Values CashInValues = {1,  2,  -3, -999, 5,  6,  7,    8,  9,   10, 11, 12,
                             13, 14, 15, 16,   17, 18, -999, 20, -21, 22, 23, 24};

// One run of the program's state over one data file.
struct LoadRun {
    // The members below are ready before this body runs, so the scratch folder and the data
    // reference can be used here. Nothing is loaded yet, which lets a test change the file name
    // first.
    explicit LoadRun(const std::string& bytes) { data.fileName = scratch.write("chart.dat", bytes); }

    ScratchDirectory scratch;
    FakePort port;
    Display display = makeDisplay(DisplayClass::Vga, port);
    std::ostringstream console;
    Program program{display, console};
    ChartData& data = program.data;

    // The order is fixed: the header gives the number of points and the years that size the
    // tables, and leaves the file at the first value.
    void load() {
        readHeader(program);
        loadValues(program);
    }

    // The run must end (the error screen waits for a key that never comes).
    void loadToTheEnd() {
        try {
            load();
            ADD_FAILURE() << "the run went on";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.reason, EndReason::KeysExhausted);
        }
    }

    void expectHeader(int mode, int points, int first, int last, const std::string& heading) const {
        EXPECT_EQ(data.scrnMode, mode);
        EXPECT_EQ(data.numPoints, points);
        EXPECT_EQ(data.firstYear, first);
        EXPECT_EQ(data.lastYear, last);
        EXPECT_EQ(data.heading, heading);
    }

    std::string screenRow(int row) const {
        std::string text;
        for (int c = 1; c <= display.columns; ++c) text += char(display.cell(row, c).character);
        // For a blank row the search finds nothing, and adding 1 to npos gives 0, so the result is
        // empty.
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
};

// The separator also follows the last value, so the text ends in a blank or a line end.
std::string joined(const Values& values, const std::string& separator) {
    std::string text;
    for (std::int16_t v : values) text += std::to_string(v) + separator;
    return text;
}

// Read as binary to keep the line ends as they are in the file. If the file cannot be opened the
// result is empty, which the first test checks before using it.
std::string exampleFile() {
    std::ifstream in(std::string(MOLVEN_SOURCE_DIR) + "/examples/cashin.dat", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Events repeated(const std::string& event, std::size_t count) { return Events(count, event); }

TEST(Loading, HelpExampleInThreeSpreads) {
    const std::string example = exampleFile();
    ASSERT_NE(example.find("Cash In"), std::string::npos);
    const std::string spreads[] = {
        example,
        "9 12 87 88 \"Cash In\" " + joined(CashInValues, " "),
        "9\r\n12\r\n87\r\n88\r\n\"Cash In\"\r\n" + joined(CashInValues, "\r\n"),
    };
    for (const std::string& bytes : spreads) {
        SCOPED_TRACE(bytes);
        LoadRun run(bytes);
        run.load();
        run.expectHeader(9, 12, 87, 88, "Cash In");
        ASSERT_TRUE(run.data.valuesCreated);
        EXPECT_EQ(run.data.values, CashInValues);
        // The table holds one year after the other. Year 87, point 4 is index 3, and year 88,
        // point 9 is index 12 + 8 = 20, where the list has -21.
        EXPECT_EQ(run.data.value(87, 4), -999) << "year 87 comes first";
        EXPECT_EQ(run.data.value(88, 9), -21);
        ASSERT_TRUE(run.data.yearVisibleCreated);
        EXPECT_EQ(run.data.yearVisible, (Values{-1, -1}));
        EXPECT_FALSE(run.program.dataFile) << "the file is closed";
        EXPECT_TRUE(run.port.events.empty());
    }
}

// Files with ScrnMode 0, so that faults are passed over.
struct ModeZeroCase {
    std::string name;
    std::string bytes;
    std::string heading;
    Values values;
    Events events;
};

// A faulting field is used up and its cell keeps 0, so in 1,40000,1.5%,&HFFFF,5 the 5 still lands
// in the fifth cell. Halves round to the even number: 2.5 gives 2, 3.5 gives 4. An empty field
// counts as 0 without a fault: the comma after 2 takes the third cell, and the 3 on the next line
// is never read. Reading beyond the data is fault 62, once for each value missing.
TEST(Loading, HeadingsSeparatorsAndValueFaults) {
    // clang-format off
    const ModeZeroCase cases[] = {
        {"unquoted heading, trailing blanks", "0, 2, 87, 87, Cash In   \r\n 5, 6\r\n", "Cash In", {5, 6}, {}},
        {"quoted heading with commas, blanks, line ends", "0,1,87,87,\"  Cash, In\r\nand out\"\r\n5\r\n",
         "  Cash, In\r\nand out", {5}, {}},
        {"trailing comma shifts the values", "0, 3, 87, 87, H\r\n1, 2,\r\n3\r\n", "H", {1, 2, 0}, {}},
        {"LF line ends read as CR LF", "0, 3, 87, 87, Cash In\n 7,12\n13,14\n", "Cash In", {7, 12, 13}, {}},
        {"two values short", "0, 3, 87, 88, H\r\n1,2,3\r\n4\r\n", "H", {1, 2, 3, 4, 0, 0}, {"fault 62", "fault 62"}},
        {"value faults keep 0 and reading goes on", "0,5,87,87,H\r\n1,40000,1.5%,&HFFFF,5", "H", {1, 0, 0, 0, 5},
         {"fault 6", "fault 13", "fault 6"}},
        {"number texts", "0,7,87,87,H\r\n2.5,3.5,-2.5,1E3,12abc,abc,", "H", {2, 4, -2, 1000, 12, 0, 0},
         {"fault 62"}},
        {"Ctrl+Z ends the data", "0,3,87,87,H\r\n1,2\x1a,3\r\n", "H", {1, 2, 0}, {"fault 62"}},
        {"NULs dropped", "0,3,87,87,H\0i\r\n1\0 2,\0\0" "3\0" "4"s, "Hi", {1, 2, 34}, {}},
    };
    // clang-format on
    for (const ModeZeroCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRun run(c.bytes);
        run.load();
        EXPECT_EQ(run.data.heading, c.heading);
        ASSERT_TRUE(run.data.valuesCreated);
        EXPECT_EQ(run.data.values, c.values);
        EXPECT_EQ(run.port.events, c.events);
        EXPECT_FALSE(run.program.dataFile);
    }
}

TEST(Loading, ShortFileWithANamedModeShowsTheErrorScreen) {
    LoadRun run("9, 3, 87, 88, H\r\n1,2,3\r\n4\r\n");
    run.loadToTheEnd();
    // The same shortage gives two faults with ScrnMode 0; here the first one ends the run, so the
    // sixth value is never tried.
    EXPECT_EQ(run.port.events, (Events{"fault 62"}));
    EXPECT_EQ(run.screenRow(3), "                        ERROR   ERROR   ERROR");
    EXPECT_EQ(run.data.values, (Values{1, 2, 3, 4, 0, 0}));
    // Year 88 is marked visible before its values are read, so it counts although two of them are
    // missing.
    EXPECT_EQ(run.data.yearVisible, (Values{-1, -1}));
}

TEST(Loading, YearsBecomeVisibleAsTheLoopPasses) {
    LoadRun run("12, 2, 87, 89, H\r\n1,2\r\n3\r\n");
    run.loadToTheEnd();
    // Five of the six cells could not matter less here: year 87 takes 1 and 2, year 88 takes 3 and
    // faults at its second point, and year 89 is never reached, so its flag stays 0.
    EXPECT_EQ(run.data.yearVisible, (Values{-1, -1, 0})) << "the loop stopped in year 88";
    EXPECT_EQ(run.data.values, (Values{1, 2, 3, 0, 0, 0}));
}

TEST(Loading, FileGoneBetweenCheckAndRead) {
    LoadRun run("");
    // Replaces the empty file made by the constructor with a name that has no file, so that the
    // open itself faults.
    run.data.fileName = run.scratch.path("gone.dat");
    run.load();
    run.expectHeader(0, 0, 0, 0, "");
    EXPECT_FALSE(run.data.valuesCreated) << "NumPoints 0";
    ASSERT_TRUE(run.data.yearVisibleCreated);
    EXPECT_EQ(run.data.yearVisible, (Values{-1})) << "the single year 0";
    // Open, the header read with no file, creating Values; no value is read.
    EXPECT_EQ(run.port.events, (Events{"fault 53", "fault 52", "fault 9"}));
}

TEST(Loading, HeaderFaultsLeaveTheLaterFieldsUnread) {
    struct Case {
        std::string bytes;
        int mode, points, first, last;
        std::string heading;
        Events events;
    };
    // The header fields are read one after the other in a single step. Those before the fault keep
    // what was read, and those after it stay 0 or empty, as with 0, 40000, 87, where the years are
    // not stored. This gives one fault for each case, however many fields are left.
    const Case cases[] = {
        {"0, 40000, 87, 88, H\r\n", 0, 0, 0, 0, "", {"fault 6"}}, {"0, 12, 87", 0, 12, 87, 0, "", {"fault 62"}},
        {"0, 12, 87, 88", 0, 12, 87, 88, "", {"fault 62"}},       {"0, 12, 87, 88, ", 0, 12, 87, 88, "", {"fault 62"}},
        {"0, 2, 1E3&, 88, H", 0, 2, 0, 0, "", {"fault 13"}},      {"", 0, 0, 0, 0, "", {"fault 62"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        LoadRun run(c.bytes);
        readHeader(run.program);
        run.expectHeader(c.mode, c.points, c.first, c.last, c.heading);
        EXPECT_EQ(run.port.events, c.events);
        EXPECT_TRUE(run.program.dataFile) << "the file stays open for the values";
    }
}

TEST(Loading, HeaderFaultLeavesTheFileAfterTheFaultingField) {
    LoadRun run("0, 40000, 87, 88, H\r\n");
    readHeader(run.program);
    std::int16_t next = 0;
    // The refused 40000 has been used up together with its comma, so the next field is the first
    // year, which the header step never came to read.
    readNumberField(run.program.dataFile.get(), next);
    EXPECT_EQ(next, 87);
}

TEST(Loading, HeaderFaultWithANamedMode) {
    // ScrnMode is already stored as 12 when 40000 faults, so the trap treats this as a named mode
    // although the rest of the header is missing.
    LoadRun run("12, 40000, 87, 88, H\r\n");
    try {
        readHeader(run.program);
        ADD_FAILURE() << "the run went on";
    } catch (const ProgramEnd&) {}
    EXPECT_EQ(run.data.scrnMode, 12);
    EXPECT_EQ(run.screenRow(11), "(Overflow)");
}

// A table that cannot be created does not stop the loading. With no points the year loop still
// runs and marks both years, while reversed years fail both tables and leave no loop to run. 16385
// points for 2 years need 32770 cells of 2 bytes, 65540 in all and over the 65536 that still fit;
// creating the table faults once and each of the 32770 value steps once more.
TEST(Loading, TablesThatCannotBeCreated) {
    struct Case {
        std::string name;
        std::string header;
        bool valuesCreated;
        Values yearVisible;
        Events events;
    };
    // clang-format off
    const Case cases[] = {
        {"no points", "0, 0, 87, 88, H\r\n1,2", false, {-1, -1}, {"fault 9"}},
        {"negative points", "0, -3, 87, 88, H\r\n1,2", false, {-1, -1}, {"fault 9"}},
        {"years reversed", "0, 5, 88, 87, H\r\n1,2", false, {}, {"fault 9", "fault 9"}},
        {"too large: each value step faults without reading", "0, 16385, 1, 2, H\r\n1,2", false, {-1, -1},
         repeated("fault 9", 1 + 2 * 16385)},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRun run(c.header);
        run.load();
        EXPECT_EQ(run.data.valuesCreated, c.valuesCreated);
        // An empty expected list also stands for a table that was not created.
        EXPECT_EQ(run.data.yearVisibleCreated, !c.yearVisible.empty());
        EXPECT_EQ(run.data.yearVisible, c.yearVisible);
        EXPECT_EQ(run.port.events, c.events);
        EXPECT_FALSE(run.program.dataFile);
    }
}

// The sizes lie just inside the limits: 16384 times 2 cells fill 65536 bytes, and 32767 is the
// highest 16-bit number for a point or a year. A loop counter of that size would wrap around after
// the last pass and never end.
TEST(Loading, LargestTablesAndLoopsToTheTopOfTheRange) {
    struct Case {
        std::string header;
        std::size_t cells;
    };
    const Case cases[] = {
        {"0, 16384, 1, 2, H\r\n", 32768},  // exactly 65536 bytes
        {"0, 32767, 5, 5, H\r\n", 32767},
        {"0, 1, 32766, 32767, H\r\n", 2},  // the year loop ends after 32767
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        // Three values for each header; in the case with two cells the 9 is left unread.
        LoadRun run(c.header + "7,8,9");
        run.load();
        ASSERT_TRUE(run.data.valuesCreated);
        ASSERT_EQ(run.data.values.size(), c.cells);
        EXPECT_EQ(run.data.values[0], 7);
        EXPECT_EQ(run.data.values[1], 8);
        EXPECT_EQ(run.data.values.back(), c.cells == 2 ? 8 : 0) << "cells beyond the data stay 0";
        // Three cells are filled and each of the others gives a fault, 32765 for the first case.
        // The condition keeps 2 - 3 from wrapping around in the unsigned type.
        EXPECT_EQ(run.port.events, repeated("fault 62", c.cells > 3 ? c.cells - 3 : 0));
    }
}

}  // namespace
}  // namespace molven
