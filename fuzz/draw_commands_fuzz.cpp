// Any text through the draw-command interpreter, in any mode, from any pen
// position and with any scale, angle, carry and colour already in force.
// Only faults 5 and 13 may leave it, nothing may be painted outside the
// pixel buffer, and every pixel must stay a colour the mode can show.
//
// Input: display class, mode, scale, angle, two carries, pen x and y,
// drawing colour and three numbers for the numeric variables (handles 0, 1
// and 2: integer, single, double); then the command text, and after each
// 0xFF byte the text of one more string variable (handles 3, 4, ...).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_entry.h"
#include "font/draw_commands.h"
#include "tests/support/draw_variables.h"
#include "fuzz_check.h"
#include "fuzz_port.h"
#include "screen/fault.h"
#include "screen/graphics_mode.h"

namespace molven::fuzz {
namespace {

constexpr int kDisplayClasses = 9;
constexpr std::uint8_t kTextSeparator = 0xFF;

Display displayFor(ByteReader& in, ConsolePort& port) {
    const auto displayClass = DisplayClass(in.byte() % kDisplayClasses);
    const int mode = in.byte() % 14;
    Display display = makeDisplay(displayClass, port);
    if (mode != 0 && displayCanShow(displayClass, mode)) setMode(display, mode);
    return display;
}

void loadDrawState(ByteReader& in, const ModeInfo& mode, GraphicsState& g) {
    g.drawScale = in.byte();                          // 0 is none
    g.drawAngle = std::int16_t(in.word() % 362) - 1;  // -1 is none
    g.carryX = in.byte();
    g.carryY = in.byte();
    g.lastPoint = {std::int16_t(in.word()), std::int16_t(in.word())};
    // The colour as the colour rule leaves it: one the mode can show.
    g.drawingColour = std::uint8_t(in.byte() % (mode.highestAttribute + 1));
}

void addNumbers(ByteReader& in, DrawVariables& strings) {
    strings.addInteger(std::int16_t(in.word()));
    strings.addSingle(float(std::int16_t(in.word())) / 2.0f);
    strings.addDouble(double(std::int16_t(in.word())) / 4.0 + 0.25);
}

// The command text first, then the variables' texts.
std::vector<std::string> textsOf(std::span<const std::uint8_t> rest) {
    std::vector<std::string> texts(1);
    for (const std::uint8_t b : rest) {
        if (b == kTextSeparator) texts.emplace_back();
        else texts.back() += char(b);
    }
    return texts;
}

void checkPixels(const Display& display, std::size_t pixelCount) {
    FUZZ_CHECK(display.pixels.size() == pixelCount, "the pixel buffer changed size");
    if (display.mode.isText()) return;
    const auto highest = std::max_element(display.pixels.begin(), display.pixels.end());
    FUZZ_CHECK(highest == display.pixels.end() || *highest <= display.mode.highestAttribute,
               "colour %d painted in mode %d", int(*highest), display.mode.number);
}

}  // namespace

void fuzzOneInput(ByteReader& in) {
    FuzzPort port({}, 0);
    Display display = displayFor(in, port);
    loadDrawState(in, display.mode, display.g);
    DrawVariables strings;
    addNumbers(in, strings);
    const std::vector<std::string> texts = textsOf(in.rest());
    for (std::size_t i = 1; i < texts.size(); ++i) strings.addString(texts[i]);

    const std::size_t pixelCount = display.pixels.size();
    const bool textMode = display.mode.isText();
    int faultNumber = 0;
    try {
        drawCommands(display, texts[0], strings);
    } catch (const Fault& fault) {
        faultNumber = fault.number;
    }
    FUZZ_CHECK(faultNumber == 0 || faultNumber == fault::kIllegalFunctionCall || faultNumber == fault::kTypeMismatch,
               "fault %d escaped", faultNumber);
    FUZZ_CHECK(!textMode || texts[0].empty() || faultNumber == fault::kIllegalFunctionCall,
               "draw commands in text mode ended with fault %d", faultNumber);
    checkPixels(display, pixelCount);
}

}  // namespace molven::fuzz
