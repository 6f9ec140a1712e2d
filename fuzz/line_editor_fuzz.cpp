// Any key sequence through the prompt and its line editor, line after line,
// on the text screen (80 or 40 columns) or a graphics screen's text layer,
// from any cursor position and with a prompt of any length. The prompt never
// faults, returns at most 255 characters, hides the cursor again, and leaves
// the cursor on the screen; the run ends only by the break or by the keys
// running out.
//
// Input: screen choice, cursor row, cursor column, prompt length; the
// prompt's characters; then the keys (see KeyBytes).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_entry.h"
#include "fuzz_check.h"
#include "fuzz_port.h"
#include "screen/fault.h"
#include "screen/graphics_mode.h"
#include "screen/line_editor.h"
#include "screen/program_end.h"
#include "screen/text_output.h"

namespace molven::fuzz {
namespace {

constexpr int kKeyBudget = 4096;
constexpr std::array<int, 6> kGraphicsModes{12, 9, 2, 13, 1, 7};

void chooseScreen(Display& display, std::uint8_t choice) {
    if (choice % 8 == 1) setWidth(display, 40);
    if (choice % 8 >= 2) setMode(display, kGraphicsModes[std::size_t(choice % 8 - 2)]);
}

// Any row of the scrolling window, or the last row.
void placeCursor(Display& display, std::uint8_t row, std::uint8_t column) {
    moveCursor(display, 1 + row % display.rows, 1 + column % display.columns);
}

void checkScreen(const Display& display) {
    FUZZ_CHECK(display.cells.size() == std::size_t(display.rows) * std::size_t(display.columns), "text grid size");
    FUZZ_CHECK(display.cursorRow >= 1 && display.cursorRow <= display.rows, "cursor row %d", display.cursorRow);
    FUZZ_CHECK(display.cursorColumn >= 1 && display.cursorColumn <= display.columns + 1, "cursor column %d",
               display.cursorColumn);
}

}  // namespace

void fuzzOneInput(ByteReader& in) {
    const std::uint8_t screen = in.byte(), row = in.byte(), column = in.byte();
    const std::size_t promptLength = in.byte() % 100;
    std::string prompt;
    for (std::size_t i = 0; i < promptLength; ++i) prompt += char(in.byte());

    FuzzPort port(in.rest(), kKeyBudget);
    Display display = makeDisplay(DisplayClass::Vga, port);
    chooseScreen(display, screen);
    placeCursor(display, row, column);
    try {
        for (;;) {
            const std::string field = promptLine(display, prompt);
            FUZZ_CHECK(field.size() <= 255, "a field of %zu characters", field.size());
            FUZZ_CHECK(!display.cursorVisible, "the cursor stays visible after the line");
            checkScreen(display);
        }
    } catch (const ProgramEnd& end) {
        FUZZ_CHECK(end.reason == EndReason::Break || end.reason == EndReason::KeysExhausted, "ended for reason %d",
                   int(end.reason));
    } catch (const Fault& fault) {
        FUZZ_CHECK(false, "fault %d left the prompt", fault.number);
    }
    checkScreen(display);
}

}  // namespace molven::fuzz
