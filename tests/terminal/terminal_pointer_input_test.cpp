// Pointer reports in the SGR encoding, CSI < button ; x ; y M or m, as the
// key reader takes them: whole, cut by reads (with or without the Esc delay
// running out between them), broken or of the wrong shape. Their bytes never
// become keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/frontends/terminal/terminal_input.h"
#include "host/shared/key_names.h"

namespace molven {
namespace {

// The Esc delay runs out after each read but the last.
struct ReportCase {
    const char* name;
    std::vector<std::string> reads;
    bool delays;
    std::vector<TerminalPointer> pointers;
    std::string keys;  // --keys text of the keys the bytes give
};

const ReportCase kReports[] = {
    {"motion", {"\x1b[<35;10;5M"}, false, {{35, 10, 5, false}}, ""},
    {"press_and_release", {"\x1b[<0;3;4M\x1b[<0;3;4m"}, false, {{0, 3, 4, false}, {0, 3, 4, true}}, ""},
    {"pixels", {"\x1b[<35;1280;960M"}, false, {{35, 1280, 960, false}}, ""},
    {"between_keys", {"a\x1b[<35;2;2Mb"}, false, {{35, 2, 2, false}}, "ab"},
    {"split_in_a_number", {"\x1b[<35;1", "0;5M"}, false, {{35, 10, 5, false}}, ""},
    {"split_in_a_number_after_the_delay", {"\x1b[<35;1", "0;5M"}, true, {{35, 10, 5, false}}, ""},
    {"split_after_the_prefix_after_the_delay", {"\x1b[<", "35;10;5M"}, true, {{35, 10, 5, false}}, ""},
    {"split_before_the_final_after_the_delay", {"\x1b[<35;10;5", "M", "x"}, true, {{35, 10, 5, false}}, "x"},
    {"split_everywhere", {"\x1b", "[", "<", "3", "5", ";", "7", ";", "9", "M"}, false, {{35, 7, 9, false}}, ""},
    // Malformed reports mean nothing.
    {"two_numbers", {"\x1b[<35;10M"}, false, {}, ""},
    {"four_numbers", {"\x1b[<35;10;5;1M"}, false, {}, ""},
    {"column_zero", {"\x1b[<35;0;5M"}, false, {}, ""},
    {"row_zero", {"\x1b[<35;5;0m"}, false, {}, ""},
    {"other_final", {"\x1b[<35;10;5t"}, false, {}, ""},
    // A byte that cannot be in a report ends it unfinished; that byte is a key.
    {"broken_by_enter", {"\x1b[<35;1", "\r"}, true, {}, "{Enter}"},
    {"broken_by_a_new_report", {"\x1b[<35;1\x1b[<35;2;3M"}, false, {{35, 2, 3, false}}, ""},
    {"broken_by_esc_after_the_delay", {"\x1b[<35;1", "\x1b", "q"}, true, {}, "{Esc}q"},
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

class PointerReports : public ::testing::TestWithParam<ReportCase> {};

TEST_P(PointerReports, GiveTheirButtonAndPlaceAndNoKeys) {
    const ReportCase& c = GetParam();
    TerminalInputParser parser;
    std::vector<TerminalPointer> pointers;
    std::vector<KeyEvent> keys;
    const auto take = [&](bool noMoreComing) {
        for (const TerminalInput& input : parser.take(noMoreComing)) {
            if (const auto* pointer = std::get_if<TerminalPointer>(&input)) pointers.push_back(*pointer);
            for (const KeyEvent& key : keyEventsOf(input)) keys.push_back(key);
        }
    };
    for (std::size_t read = 0; read < c.reads.size(); ++read) {
        parser.feed(c.reads[read]);
        take(false);
        if (c.delays && read + 1 < c.reads.size()) take(true);
    }
    take(true);
    EXPECT_EQ(pointers, c.pointers);
    const KeyTextParse expected = parseKeyText(c.keys);
    ASSERT_TRUE(expected.ok()) << expected.error;
    EXPECT_EQ(keys, expected.keys);
}

INSTANTIATE_TEST_SUITE_P(Sgr, PointerReports, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.name); });

// A report cut short needs no Esc delay: the wait for the rest of it is an
// ordinary wait for input, not one that wakes to cut it short.
TEST(PointerReports, AnUnfinishedReportLeavesNothingToTheEscDelay) {
    TerminalInputParser parser;
    parser.feed("\x1b[<35;12");
    EXPECT_TRUE(parser.take(false).empty());
    EXPECT_FALSE(parser.waitingForMore());
    EXPECT_GT(parser.heldBack(), 0u);
    parser.feed(";4M");
    const std::vector<TerminalInput> inputs = parser.take(false);
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(std::get<TerminalPointer>(inputs[0]), (TerminalPointer{35, 12, 4, false}));
    EXPECT_EQ(parser.heldBack(), 0u);
}

TEST(PointerReports, AModeReportCarriesTheModeAndItsState) {
    TerminalInputParser parser;
    parser.feed("\x1b[?1003;2$y\x1b[?1016;0$y");
    const std::vector<TerminalInput> inputs = parser.take(false);
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(std::get<TerminalReply>(inputs[0]).kind, TerminalReply::Kind::ModeReport);
    EXPECT_EQ(std::get<TerminalReply>(inputs[0]).numbers, (std::vector<int>{1003, 2}));
    EXPECT_EQ(std::get<TerminalReply>(inputs[1]).numbers, (std::vector<int>{1016, 0}));
}

}  // namespace
}  // namespace molven
