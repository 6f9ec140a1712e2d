// Lines of the data file as the listing reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data_file.h"
#include "app/listing_reader.h"
#include "data_file_fixture.h"
#include "screen/fault.h"

namespace molven {
namespace {

using namespace std::string_literals;

using testing::ScratchDirectory;

// Reads lines the way the listing does: one, then the end test after each.
std::vector<std::string> listedLines(const std::string& bytes) {
    ScratchDirectory scratch;
    auto file = DataFile::open(scratch.write("list.dat", bytes));
    std::vector<std::string> lines;
    do {
        BoundedText line;
        readListingLine(*file, line);
        lines.push_back(line.text());
    } while (!listingAtEnd(*file));
    return lines;
}

using Lines = std::vector<std::string>;

TEST(ListingLines, LineEnds) {
    const std::pair<std::string, Lines> cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"\r\n", {""}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\r\n\r\n\r\nb", {"a", "", "", "b"}},
        // An LF alone ends a line as CR LF does; a CR after it ends the next.
        {"a\nb\nc\r\n", {"a", "b", "c"}},
        {"a\nb\n", {"a", "b"}},
        {"a\n\rb\r\n", {"a", "", "b"}},
        {"a\n\r\rb", {"a", "", "", "b"}},
        {"\na\r\n", {"", "a"}},
        {"a\r\n\nb", {"a", "", "b"}},
        {"a\r\r\n", {"a", ""}},
    };
    for (const auto& [bytes, lines] : cases) EXPECT_EQ(listedLines(bytes), lines) << ::testing::PrintToString(bytes);
}

TEST(ListingLines, NulsAndCtrlZ) {
    const std::pair<std::string, Lines> cases[] = {
        {"a\0b\r\n"s, {"ab"}},
        {"a\r\0\nb"s, {"a", "b"}},
        {"a\n\0\rb"s, {"a", "", "b"}},
        {"a\r\n\x1a"
         "junk\r\n",
         {"a"}},
        {"a\x1a"
         "b",
         {"a"}},
        {"a\r\nb\x1a", {"a", "b"}},
    };
    for (const auto& [bytes, lines] : cases) EXPECT_EQ(listedLines(bytes), lines) << ::testing::PrintToString(bytes);
}

// A line of any length is read to its end; how it prints is the bounded
// text's test.
TEST(ListingLines, NoLengthLimit) {
    ScratchDirectory scratch;
    auto file = DataFile::open(scratch.write("list.dat", std::string(200000, 'x') + "\r\nend"));
    BoundedText line;
    readListingLine(*file, line);
    EXPECT_EQ(line.length(), 200000u);
    readListingLine(*file, line);
    EXPECT_EQ(line, "end");
    EXPECT_TRUE(listingAtEnd(*file));
}

TEST(ListingLines, ReadingAtTheEndFaults) {
    ScratchDirectory scratch;
    // The file's bytes, and the line as it stands after reading to the end.
    const std::pair<std::string, std::string> cases[] = {
        {"", "kept"},
        {"\x1a"
         "more",
         "kept"},
        {"\0\0"s, "kept"},
        {"last\r\n", "last"},
    };
    for (const auto& [bytes, lastLine] : cases) {
        auto file = DataFile::open(scratch.write("end.dat", bytes));
        BoundedText line = "kept";
        while (!listingAtEnd(*file)) readListingLine(*file, line);
        try {
            readListingLine(*file, line);
            ADD_FAILURE() << "no fault for " << ::testing::PrintToString(bytes);
        } catch (const Fault& f) {
            EXPECT_EQ(f.number, fault::InputPastEndOfFile);
        }
        EXPECT_EQ(line, lastLine) << "the line keeps its value";
    }
}

}  // namespace
}  // namespace molven
