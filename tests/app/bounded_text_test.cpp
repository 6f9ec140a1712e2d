// A long text kept in bounded memory prints exactly as the whole text: the
// same cells, pixels, cursor and bells, in the text mode and in graphics
// modes of 80 and 40 columns, from any cursor position, over a full screen.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "app/bounded_text.h"
#include "screen/display.h"
#include "screen/graphics_mode.h"
#include "screen/text_output.h"
#include "support/fake_port.h"

namespace molven {
namespace {

struct Screen {
    explicit Screen(int mode) {
        d.port = &port;
        if (mode == 0) d.cells.assign(std::size_t(d.rows * d.columns), TextCell{});
        else setMode(d, mode);
        // Old content everywhere, so that whatever the print fails to scroll
        // away or overwrite shows.
        for (std::size_t i = 0; i < d.cells.size(); ++i) d.cells[i] = TextCell{std::uint8_t('a' + i % 26), 0x1e};
        for (std::size_t i = 0; i < d.pixels.size(); ++i)
            d.pixels[i] = std::uint8_t((i / 3 + i / 640) % (d.mode.highestAttribute + 1));
    }
    testing::FakePort port;
    Display d;
};

struct Start {
    int row, column;  // column 81: PendingWrap
};

// Texts longer than the whole limit, each with what could survive a wrong
// cut: rows before a cut, old screen content, bells, a clear.
std::vector<std::pair<const char*, std::string>> longTexts() {
    const std::size_t n = BoundedText::WholeLimit + 5000;
    auto repeat = [n](const std::string& piece) {
        std::string s;
        while (s.size() < n) s += piece;
        return s;
    };
    std::mt19937 random(20261226);
    std::string noise;
    for (std::size_t i = 0; i < n; ++i) noise += char(random() % 256);
    std::string printable;
    for (std::size_t i = 0; i < n; ++i) printable += char(32 + random() % 95);
    std::string controlsAtTheEnd = repeat("The quick brown fox ");
    controlsAtTheEnd +=
        "\x1e\x1e\x1e\x1d"
        "up\x0b"
        "home\x1c\x1c\x1f\x1f"
        "down";

    return {
        {"letters, no line end", repeat("The quick brown fox jumps over the lazy dog. ")},
        {"lines of 50 with CR LF", repeat(std::string(48, 'L') + "\r\n")},
        {"lines of exactly 80, then CR", repeat(std::string(80, 'E') + "\r")},
        {"tabs", repeat("a\tbb\tccc\t\tdddddddddd\t")},
        {"bells among letters", repeat("ding\a dong\a\a ")},
        {"a clear in the middle", repeat("before ") + "\f" + std::string(3000, 'x') + "\r\nafter"},
        {"cursor moves at the end", controlsAtTheEnd},
        {"cursor moves all along", repeat("ab\x1e"
                                          "cd\x1c\x1c"
                                          "e\x1f\x1d"
                                          "f\x0bg\r\n")},
        {"cursor right, over and over", "A" + std::string(n, '\x1c')},
        {"line ends only", std::string(n, '\r')},
        // Forty short rows from the window's top scroll only part of the
        // old screen away: the rest shows beside them.
        {"forty short rows after a cursor move", std::string(n, 'x') + "\x0b" +
                                                     [] {
                                                         std::string rows;
                                                         for (int i = 0; i < 40; ++i) rows += "ab\r";
                                                         return rows;
                                                     }()},
        {"line ends then text", std::string(n, '\n') + "last"},
        {"printable noise", printable},
        {"every byte", noise},
    };
}

TEST(BoundedText, PrintsAsTheWholeText) {
    const int modes[] = {0, 12, 9, 1};
    const Start starts[] = {{1, 20}, {2, 81}, {24, 5}, {25, 1}};
    for (const auto& [name, text] : longTexts()) {
        const BoundedText bounded(text);
        ASSERT_FALSE(bounded.isWhole()) << name;
        EXPECT_EQ(bounded.length(), text.size());
        for (int mode : modes) {
            for (Start start : starts) {
                SCOPED_TRACE(std::string(name) + ", mode " + std::to_string(mode) + ", from row " +
                             std::to_string(start.row) + " column " + std::to_string(start.column));
                Screen rules(mode), kept(mode);
                for (Screen* s : {&rules, &kept}) {
                    s->d.cursorRow = std::min(start.row, s->d.rows);
                    s->d.cursorColumn = std::min(start.column, s->d.columns + 1);
                }
                printText(rules.d, text);
                bounded.printOn(kept.d);
                EXPECT_EQ(kept.d.cursorRow, rules.d.cursorRow);
                EXPECT_EQ(kept.d.cursorColumn, rules.d.cursorColumn);
                EXPECT_TRUE(kept.d.cells == rules.d.cells) << "text cells differ";
                EXPECT_TRUE(kept.d.pixels == rules.d.pixels) << "pixels differ";
                EXPECT_EQ(kept.port.events, rules.port.events) << "bells differ";
            }
        }
    }
}

TEST(BoundedText, KeepsShortTextsWhole) {
    const std::string texts[] = {"", "Cash In", "  a, b\r\nc", std::string(BoundedText::WholeLimit, 'w')};
    for (const std::string& text : texts) {
        const BoundedText bounded(text);
        EXPECT_TRUE(bounded.isWhole());
        EXPECT_EQ(bounded, text);
    }
    BoundedText grown(std::string(BoundedText::WholeLimit, 'w'));
    grown.append('!');
    EXPECT_FALSE(grown.isWhole());
    EXPECT_EQ(grown.length(), BoundedText::WholeLimit + 1);
}

}  // namespace
}  // namespace molven
