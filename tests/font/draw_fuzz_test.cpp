// Random command texts: each run either completes or ends in fault 5 or 13,
// and nothing is painted outside the screen. The pixel buffer carries guard
// bytes past its end, and in debug builds every stored pixel is checked
// against the screen's bounds.
#include "font/draw_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/draw_variables.h"
#include "screen/fault.h"
#include "screen/graphics_fixture.h"

namespace molven::testing {
namespace {

// In the modes 640 pixels wide this is a little over six rows, so a write that runs a few rows
// past the end still lands in the guard.
constexpr std::size_t kGuardBytes = 4096;
// Not 0, so a stray pixel of colour 0 changes the guard as well.
constexpr std::uint8_t kGuard = 0xA5;

// The references hold handles into strings, so they mean something only when that same object is
// passed to drawCommands.
struct Alphabet {
    DrawVariables strings;
    std::vector<std::string> references;  // strings and numbers, good and bad

    // Includes a string that runs itself and a pair that run each other, so random texts also
    // reach the nesting bound. The numbers include 1e6, which is too large for 16 bits.
    Alphabet() {
        const VariableRef self = strings.addString("");
        strings.setString(self, "u1x" + stringRef(self));
        const VariableRef a = strings.addString("");
        const VariableRef b = strings.addString("r3x" + stringRef(a) + "d2");
        strings.setString(a, "nl2x" + stringRef(b));
        for (VariableRef r : {self, a, b, strings.addString("r2"), strings.addString(""),
                              strings.addString("ta30s6e5c9"), strings.addString("p3,1"), strings.addInteger(5),
                              strings.addInteger(-32768), strings.addSingle(-3.5f), strings.addDouble(1e6)}) {
            references.push_back(stringRef(r));
        }
        // The length is given because these bytes include zeros, at which a plain literal would
        // end.
        references.push_back(std::string("\x09\x00\x00", 3));
        references.push_back(std::string("\x03\xff\x7f", 3));  // no such string
        references.push_back(std::string("\x00\x01\x00", 3));
    }

    // Of 16 picks, 7 give a letter, 7 a digit, sign or separator, one a whole reference after X or
    // =, and one a cut reference. The length counts picks, not characters, and may be 0.
    std::string randomText(std::mt19937& random) const {
        static constexpr std::string_view kLetters = "UDLREFGHMBNCSATPXudlrefghmbncsatpx";
        static constexpr std::string_view kOthers = "0123456789+-;, ,=\t";
        std::string text;
        const int length = int(random() % 24);
        for (int i = 0; i < length; ++i) {
            const unsigned pick = random() % 16;
            if (pick < 7) {
                text += kLetters[random() % kLetters.size()];
            } else if (pick < 14) {
                text += kOthers[random() % kOthers.size()];
            } else if (pick == 14) {
                text += (random() % 2 ? "x" : "=") + references[random() % references.size()];
            } else {
                // Takes 0 to 2 of the three bytes, so the reference is always incomplete and
                // whatever is appended next may be read as the rest of it.
                text += references[random() % references.size()].substr(0, random() % 3);  // cut short
            }
        }
        return text;
    }
};

void fuzzMode(ModeInfo mode, std::uint32_t seed, int runs) {
    const Alphabet alphabet;
    GraphicsScreen screen(mode);
    Display& d = screen.display;
    const std::size_t area = std::size_t(mode.width) * std::size_t(mode.height);
    // resize keeps the screen's pixels and appends the guard. This relies on the buffer holding
    // exactly width * height bytes before.
    d.pixels.resize(area + kGuardBytes, kGuard);
    const std::vector<std::uint8_t> guard(kGuardBytes, kGuard);
    std::mt19937 random(seed);
    int completed = 0, faulted = 0;
    for (int n = 0; n < runs; ++n) {
        std::fill(d.pixels.begin(), d.pixels.begin() + std::ptrdiff_t(area), 0);
        // One screen serves all runs, so the state that a text can leave behind is put back here.
        // The drawing colour is not, and carries over into the next run.
        d.g.drawScale = 0, d.g.drawAngle = -1, d.g.carryX = d.g.carryY = 128;
        // The pen starts up to 100 pixels outside any edge, so strokes also enter and leave the
        // screen.
        screen.pen(int(random() % std::uint32_t(mode.width + 200)) - 100,
                   int(random() % std::uint32_t(mode.height + 200)) - 100);
        const std::string text = alphabet.randomText(random);
        try {
            drawCommands(d, text, alphabet.strings);
            ++completed;
        } catch (const Fault& f) {
            ASSERT_TRUE(f.number == fault::kIllegalFunctionCall || f.number == fault::kTypeMismatch)
                << "fault " << f.number << " for text of " << text.size() << " characters";
            ++faulted;
        }
        // Checked after faulted runs too, since a text may have painted before it stopped. A
        // failed ASSERT leaves only this function, and the other modes still run.
        ASSERT_EQ(std::memcmp(d.pixels.data() + area, guard.data(), kGuardBytes), 0) << "run " << n;
        ASSERT_LE(d.g.drawingColour, mode.highestAttribute);
    }
    // Both outcomes occur, so the texts reach past the first command.
    EXPECT_GT(completed, runs / 20);
    EXPECT_GT(faulted, runs / 20);
}

// Fixed seeds make a failing run repeatable with the same build.
TEST(DrawCommandsFuzz, RandomTextsCompleteOrFaultAndStayOnTheScreen) {
    fuzzMode(kMode2, 1, 2000);
    fuzzMode(kMode9, 2, 2000);
    fuzzMode(kMode12, 3, 2000);
    fuzzMode(kMode13, 4, 2000);
}

}  // namespace
}  // namespace molven::testing
