#pragma once
// A small terminal for the tests, written apart from the front-end: it
// keeps the cells, colours and cursor that the bytes written to it set, and
// decodes the sixel and kitty pictures sent to it. It also notes the
// queries it was asked, so that the test can answer them as a terminal of
// its choice would.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace molven::e2e {

struct SgrColour {
    enum class Kind { Default, Standard, Cube, True };
    Kind kind = Kind::Default;
    int number = 0;  // Standard: the SGR number (30-37, 90-97 or 40-47, 100-107); Cube: 16-231
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const SgrColour&, const SgrColour&) = default;
};

struct EmulatedCell {
    std::string text = " ";  // one character, UTF-8
    SgrColour foreground, background;
    bool blink = false;
};

struct SixelPicture {
    int row = 0, column = 0;  // the cell of its top-left corner, 1-based
    int width = 0, height = 0;
    std::vector<int> registers;  // each pixel's colour register, -1 where none was painted
    std::vector<std::array<int, 3>> percents = std::vector<std::array<int, 3>>(256, {-1, -1, -1});
};

struct KittyPicture {
    int row = 0, column = 0;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    bool deleted = false;
};

class EmulatedTerminal {
public:
    EmulatedTerminal(int columns, int rows);

    // The pixel size of a cell, where sixel pictures are placed.
    void setCellSize(int width, int height);
    void feed(std::string_view bytes);
    void resize(int columns, int rows);

    const EmulatedCell& cell(int row, int column) const {
        return cells_[std::size_t((row - 1) * columns_ + column - 1)];
    }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    bool cursorVisible() const { return cursorVisible_; }
    bool alternateScreen() const { return alternate_; }
    bool insideSynchronizedFrame() const { return synchronized_; }
    int framesStarted() const { return framesStarted_; }
    int bells() const { return bells_; }
    int picturesReceived() const { return pictures_; }
    // The cursor styles set (CSI n SP q), in order.
    const std::vector<int>& cursorStyles() const { return cursorStyles_; }
    // The last sixel picture received, and every sixel pixel shown: its
    // register's percents packed as r * 1000000 + g * 1000 + b, or -1.
    const std::optional<SixelPicture>& sixel() const { return sixel_; }
    int sixelPixel(int x, int y) const;
    const std::optional<KittyPicture>& kitty() const { return kitty_; }
    std::string rowText(int row) const;
    // The window title (OSC 0 and 2), how many times one was set, and how
    // many are saved on the title stack (CSI 22 t, taken back by CSI 23 t).
    const std::string& title() const { return title_; }
    int titlesSet() const { return titlesSet_; }
    int titlesSaved() const { return int(titleStack_.size()); }
    // The pointer modes, as a terminal keeps them: one of 1000, 1002, 1003
    // and one of the encodings 1006, 1016 at a time; resetting one resets
    // its kind.
    bool pointerMode(int mode) const { return mode == tracking_ || mode == encoding_; }

    // The queries in the order they came: "DA1", "kitty", "cell size", "area size",
    // "sixel limit", "status " and the setting asked for (" q": the cursor style),
    // "mode " and the private mode's number (DECRQM).
    std::vector<std::string> takeQueries();

private:
    void clear();
    void put(std::string_view character);
    void controlSequence(std::string_view parameters, char final);
    void selectRendition(const std::vector<int>& numbers);
    void deviceControl(std::string_view body);
    void applicationCommand(std::string_view body);
    void operatingSystemCommand(std::string_view body);
    void setPrivateMode(int mode, bool on);

    int columns_, rows_;
    std::vector<EmulatedCell> cells_;
    int cursorRow_ = 1, cursorColumn_ = 1;
    bool cursorVisible_ = true, alternate_ = false, synchronized_ = false;
    int framesStarted_ = 0, bells_ = 0, pictures_ = 0;
    EmulatedCell pen_;
    std::string pending_;
    std::vector<std::string> queries_;
    std::vector<int> cursorStyles_;
    std::string title_;
    std::vector<std::string> titleStack_;
    int titlesSet_ = 0;
    int tracking_ = 0, encoding_ = 0;
    std::optional<SixelPicture> sixel_;
    int cellWidth_ = 0, cellHeight_ = 0;
    std::vector<int> sixelCanvas_;  // columns x cellWidth by rows x cellHeight
    std::optional<KittyPicture> kitty_;
    std::string kittyPayload_, kittyControl_;
};

}  // namespace molven::e2e
