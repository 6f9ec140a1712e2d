#pragma once
// What the terminal must show for a headless shot, by the rules each kind
// of picture follows, checked against an EmulatedTerminal.
#include <filesystem>
#include <string>
#include <vector>

#include "terminal_emulator.h"

namespace molven::e2e {

struct ShotPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* at(int x, int y) const {
        return &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
    }
};

// A headless shot: NNNN.png, .txt and, for text screens, .attr.
struct HeadlessShot {
    ShotPicture png;
    std::vector<std::string> text;        // rows
    std::vector<std::string> attributes;  // rows of hex pairs; empty for graphics screens
    bool isText() const { return !attributes.empty(); }
};

ShotPicture readPicturePng(const std::filesystem::path&);
HeadlessShot readShot(const std::filesystem::path& folder, int number);
std::filesystem::path shotPath(const std::filesystem::path& folder, int number, const char* extension);

// The level a terminal shows for a palette level sent as a sixel register:
// the percent nearest it, and that percent of a 16-bit channel, truncated,
// to its high byte (xterm's conversion, from its screenshots).
int sixelPercentFor(int level);
int sixelLevelShown(int level);

// The first differences found, empty when the terminal shows the shot.
// Text: every cell's character, colours (24-bit, or the 16 standard SGR
// colours) and blink. The terminal's rows show the shot's rows from
// `firstRow` on, as many as the terminal has.
std::string textDifferences(const EmulatedTerminal&, const HeadlessShot&, bool truecolor, int firstRow = 1);
// The shot at its 4:3 size times `scale`, as the one scaling of every
// front-end makes it, pixel for pixel: the sixel registers to the nearest
// percent, the kitty pixels exactly.
std::string sixelDifferences(const EmulatedTerminal&, const HeadlessShot&, int scale);
std::string kittyDifferences(const EmulatedTerminal&, const HeadlessShot&, int scale);
// The same at any size of the 4:3 shape.
std::string sixelDifferencesAt(const EmulatedTerminal&, const HeadlessShot&, int width, int height);
std::string kittyDifferencesAt(const EmulatedTerminal&, const HeadlessShot&, int width, int height);
// Half blocks: each half the most frequent colour other than the black
// background of the pixels it covers, in 24-bit colours, the 256-colour
// cube or the 16 standard colours; the grid 4:3 for the cell's shape.
struct BlockCheck {
    bool standard16 = false;
    int cellWidth = 1, cellHeight = 2;
};
std::string blockDifferences(const EmulatedTerminal&, const HeadlessShot&, bool truecolor, const BlockCheck& = {});

}  // namespace molven::e2e
