#pragma once
// A text-mode screen for the text, keyboard and editor tests: mode 0,
// 80 x 25, blank cells in attribute 0x07, colours 7 on 0, cursor at 1,1,
// TextWindow rows 1 to 24, keys and sounds through a FakePort.
#include <initializer_list>
#include <string>
#include <string_view>

#include "screen/display.h"
#include "support/fake_port.h"

namespace molven::testing {

// Also records, for every key the program asks for, how the cursor looked.
class RecordingPort : public FakePort {
public:
    struct CursorLook {
        bool visible, insertShape;
        friend bool operator==(const CursorLook&, const CursorLook&) = default;
    };
    void keyRequested(const Display& d, KeyWait wait) override {
        FakePort::keyRequested(d, wait);
        cursorLooks.push_back({d.cursorVisible, d.cursorInsertShape});
    }
    void waitForTones(Display& d) override {
        FakePort::waitForTones(d);
        events.push_back("wait");
    }
    std::vector<CursorLook> cursorLooks;
};

struct TextScreen {
    RecordingPort port;
    Display d;

    TextScreen() {
        d.port = &port;
        d.cells.assign(std::size_t(d.rows * d.columns), TextCell{' ', 0x07});
    }
    TextScreen(const TextScreen&) = delete;
    TextScreen& operator=(const TextScreen&) = delete;

    std::string row(int r) const {
        std::string text;
        for (int c = 1; c <= d.columns; ++c) text += char(d.cell(r, c).character);
        return text;
    }
    std::string trimmedRow(int r) const {
        std::string text = row(r);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    // Row r filled with the character; every row gets its own when filled in turn.
    void fillRow(int r, char c) {
        for (int column = 1; column <= d.columns; ++column) d.cell(r, column) = TextCell{std::uint8_t(c), 0x07};
    }
    void fillScreen() {
        for (int r = 1; r <= d.rows; ++r) fillRow(r, char('A' + r - 1));
    }
    void at(int row, int column) {
        d.cursorRow = row;
        d.cursorColumn = column;
    }
    void queue(std::initializer_list<KeyEvent> keys) { d.keys.insert(d.keys.end(), keys); }
    void type(std::string_view text) {
        for (char c : text) d.keys.push_back(KeyEvent::character(std::uint8_t(c)));
    }
};

inline KeyEvent ch(int code) { return KeyEvent::character(std::uint8_t(code)); }
inline KeyEvent ext(int scan) { return KeyEvent::extended(std::uint8_t(scan)); }

namespace scan {
inline constexpr int F1 = 0x3B, F10 = 0x44, F11 = 0x85, F12 = 0x86;
inline constexpr int Home = 0x47, Up = 0x48, PgUp = 0x49, Left = 0x4B, Right = 0x4D, End = 0x4F;
inline constexpr int Down = 0x50, Ins = 0x52, Del = 0x53;
inline constexpr int CtrlLeft = 0x73, CtrlRight = 0x74, CtrlEnd = 0x75, CtrlHome = 0x77;
inline constexpr int AltA = 0x1E;
inline constexpr int Unrecognised = 0x45;
}  // namespace scan

}  // namespace molven::testing
