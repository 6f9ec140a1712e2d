/*
 * Works out what a terminal should show for a headless shot and describes where an
 * EmulatedTerminal differs, as a string that is empty when nothing does. A shot is read from its
 * numbered files, then checked by kind: text cell by cell, sixel and kitty pictures pixel by pixel
 * against the PNG scaled to display size, half blocks against the PNG pixels each half covers.
 * Colours are compared in the coding the terminal holds (SGR numbers, cube numbers, sixel percents
 * or plain bytes), which is why the conversions come first. The checks keep no state between
 * calls, so a test can repeat one while output is still arriving.
 */
#include "terminal_screens.h"

#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "binary_run.h"
#include "support/pc_colours.h"
#include "support/png_pixels.h"
#include "support/scaled_shot.h"

namespace molven::e2e {

// Of two percents as near, the one nearer the level's own.
int sixelPercentFor(int level) {
    // The shift comes last: 33 gives 2162655 / 100 = 21626, and its high byte is 84. 34 gives 87,
    // so level 85 is sent as 33 percent.
    const auto shown = [](int percent) { return percent * 65535 / 100 >> 8; };
    int best = 0;
    for (int p = 1; p <= 100; ++p) {
        const int error = std::abs(shown(p) - level), bestError = std::abs(shown(best) - level);
        // On a tie p/100 is compared with level/255, multiplied out to stay in integers. Level 6
        // lies between 5 (2 percent) and 7 (3 percent): 2 is off by 90 and 3 by 165, so 2 stays.
        if (error < bestError ||
            (error == bestError && std::abs(p * 255 - level * 100) < std::abs(best * 255 - level * 100)))
            best = p;
    }
    return best;
}

// Must use the same conversion as `shown` above. Level 85 goes out as 33 percent and comes back as
// 84.
int sixelLevelShown(int level) { return sixelPercentFor(level) * 65535 / 100 >> 8; }

namespace {

namespace fs = std::filesystem;

using testing::kPcColours;

// SGR numbers the colours red, green, blue by bits 0, 1, 2; the PC blue, green, red.
int sgrColour(int pc, bool foreground) {
    // Bits 0 and 2 change places and bit 1 stays: PC 1 (blue) becomes 4, PC 4 (red) becomes 1.
    const int ansi = (pc & 4 ? 1 : 0) | (pc & 2) | (pc & 1 ? 4 : 0);
    // The bright colours 8 to 15 lie 60 above the others: PC 9 as foreground is 30 + 60 + 4 = 94,
    // PC 4 as background is 41.
    return (foreground ? 30 : 40) + (pc >= 8 ? 60 : 0) + ansi;
}

// Splits a UTF-8 row into one string per character, so that an index into the result is a screen
// column. The lead byte alone gives the length (0xE2 means 3 bytes); the row must be valid UTF-8,
// as continuation bytes are not checked.
std::vector<std::string> characters(const std::string& row) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < row.size();) {
        const unsigned char lead = static_cast<unsigned char>(row[i]);
        const std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        out.push_back(row.substr(i, n));
        i += n;
    }
    return out;
}

// The kind must match as well as the value: a standard colour fails where 24-bit colour is
// expected, even if it would look the same.
bool colourIs(const SgrColour& colour, const Rgb& rgb, bool truecolor, int pc, bool foreground) {
    if (truecolor)
        return colour.kind == SgrColour::Kind::True && colour.r == rgb.r && colour.g == rgb.g && colour.b == rgb.b;
    return colour.kind == SgrColour::Kind::Standard && colour.number == sgrColour(pc, foreground);
}

int percent(int level) { return sixelPercentFor(level); }

// Each percent is at most 100, so three decimal digits hold it and the sum fits an int: the levels
// 255, 0, 85 become 100, 0, 33, packed as 100000033. The emulator's sixel pixels are compared in
// this form.
int packedPercents(const std::uint8_t* rgb) {
    return percent(rgb[0]) * 1000000 + percent(rgb[1]) * 1000 + percent(rgb[2]);
}

// The largest difference of the three percents of two packed colours.
int percentDistance(int a, int b) {
    // Takes the channels off from the lowest: 100000033 and 99000035 differ by 2, 0 and 1, so the
    // result is 2. Both values must be real colours, not the negative value of a missing pixel.
    int most = 0;
    for (int unit = 1; unit <= 1000000; unit *= 1000)
        most = std::max(most, std::abs(a / unit % 1000 - b / unit % 1000));
    return most;
}

constexpr int kEmulatedSixelRegisters = 256;
// In percent points for each channel, not in levels of 0 to 255.
constexpr int kSharedRegisterTolerance = 2;

// The shot at display size times `scale`, scaled as every front-end scales it.
struct Expected {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* pixel(int x, int y) const {
        // Rows follow each other without padding, 3 bytes a pixel. The coordinates are not
        // checked, so callers stay inside width and height.
        return &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
    }
};

Expected expectedPicture(const ShotPicture& png, int width, int height) {
    Expected expected{width, height, {}};
    expected.rgb = testing::scaledShot(png.rgb.data(), png.width, png.height, width, height);
    return expected;
}

// The height comes from the width and not from the PNG's own height, which gives the 4:3 shape:
// 640 wide is 640 x 480 at scale 1, 720 wide is 720 x 540.
Expected expectedPicture(const ShotPicture& png, int scale) {
    return expectedPicture(png, png.width * scale, png.width * 3 / 4 * scale);
}

// Declared here for the public functions below; the definitions are in the second unnamed
// namespace, which is the same one within this source file.
std::string sixelDifferencesFor(const EmulatedTerminal&, const Expected&);
std::string kittyDifferencesFor(const EmulatedTerminal&, const Expected&);

// Gives the index, 0 to 5, of the nearest cube level: 170 is 5 from 175 and 35 from 135, so 3. The
// strict comparison gives a value halfway between two levels the lower one: 115 gives 1.
int cubeLevel(int value) {
    constexpr int levels[] = {0, 95, 135, 175, 215, 255};
    int best = 0;
    for (int i = 1; i < 6; ++i)
        if (std::abs(levels[i] - value) < std::abs(levels[best] - value)) best = i;
    return best;
}

// The cube takes the numbers 16 to 231, with red the slowest to change: 170, 85, 0 has the levels
// 3, 1, 0 and so 16 + 108 + 6 = 130.
int cubeNumber(const std::array<int, 3>& rgb) {
    return 16 + 36 * cubeLevel(rgb[0]) + 6 * cubeLevel(rgb[1]) + cubeLevel(rgb[2]);
}

// The colours that may show for one half: the most frequent non-black ones.
std::set<std::array<int, 3>> halfColours(const ShotPicture& png, int left, int right, int top, int bottom) {
    std::map<std::array<int, 3>, int> counts;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const std::uint8_t* p = png.at(x, y);
            const std::array<int, 3> rgb{p[0], p[1], p[2]};
            // Black is left out of the count, so a thin line on a black ground still gives the
            // half its colour.
            if (rgb != std::array<int, 3>{0, 0, 0}) ++counts[rgb];
        }
    // An all-black half must show black. An empty set would make halfShows fail for every colour.
    if (counts.empty()) return {{0, 0, 0}};
    int most = 0;
    for (const auto& [rgb, count] : counts) most = std::max(most, count);
    std::set<std::array<int, 3>> best;
    // All colours that share the highest count are kept: with 4 red and 4 green pixels, either one
    // passes.
    for (const auto& [rgb, count] : counts)
        if (count == most) best.insert(rgb);
    return best;
}

// The PC colour nearest to `rgb`.
int nearestPcColour(const std::array<int, 3>& rgb) {
    // The start value is above the largest possible squared distance, 3 * 255 * 255 = 195075, so
    // the first colour is always taken. Of equally near colours the lowest number wins.
    int best = 0, bestDistance = 1 << 30;
    for (int n = 0; n < 16; ++n) {
        const Rgb& pc = kPcColours[std::size_t(n)];
        const int dr = pc.r - rgb[0], dg = pc.g - rgb[1], db = pc.b - rgb[2];
        if (dr * dr + dg * dg + db * db < bestDistance) {
            bestDistance = dr * dr + dg * dg + db * db;
            best = n;
        }
    }
    return best;
}

bool halfShows(const SgrColour& colour, const std::set<std::array<int, 3>>& allowed, bool truecolor,
               const BlockCheck& check, bool foreground) {
    for (const auto& rgb : allowed) {
        // standard16 is decided first, so `truecolor` has no effect when it is set; the `continue`
        // keeps the other two codings from matching.
        if (check.standard16) {
            if (colour.kind == SgrColour::Kind::Standard &&
                colour.number == sgrColour(nearestPcColour(rgb), foreground))
                return true;
            continue;
        }
        if (truecolor && colour.kind == SgrColour::Kind::True && colour.r == rgb[0] && colour.g == rgb[1] &&
            colour.b == rgb[2])
            return true;
        if (!truecolor && colour.kind == SgrColour::Kind::Cube && colour.number == cubeNumber(rgb)) return true;
    }
    return false;
}

}  // namespace

// Numbers are padded to four digits: 1 with "png" gives 0001.png.
fs::path shotPath(const fs::path& folder, int number, const char* extension) {
    char name[32];
    std::snprintf(name, sizeof name, "%04d.%s", number, extension);
    return folder / name;
}

ShotPicture readPicturePng(const fs::path& path) {
    testing::PngPixels pixels = testing::readPngPixels(path);
    return {pixels.width, pixels.height, std::move(pixels.rgb)};
}

HeadlessShot readShot(const fs::path& folder, int number) {
    HeadlessShot shot;
    shot.png = readPicturePng(shotPath(folder, number, "png"));
    shot.text = fileLines(shotPath(folder, number, "txt"));
    // Without an .attr file the attributes stay empty, and isText() then reports a graphics
    // screen.
    if (fs::exists(shotPath(folder, number, "attr"))) shot.attributes = fileLines(shotPath(folder, number, "attr"));
    return shot;
}

// Needs a text shot with two hex digits for each character, since the attributes are indexed
// without a check. Stops after five differences, so the result is not a full count.
std::string textDifferences(const EmulatedTerminal& terminal, const HeadlessShot& shot, bool truecolor, int firstRow) {
    std::ostringstream found;
    int reported = 0;
    // Row `first` of the shot is compared with row 1 of the terminal. With firstRow 1, a 25-row
    // shot in a 24-row terminal is checked on its first 24 rows.
    const std::size_t first = std::size_t(firstRow - 1);
    const std::size_t end = std::min(shot.text.size(), first + std::size_t(terminal.rows()));
    for (std::size_t row = first; row < end && reported < 5; ++row) {
        const std::vector<std::string> expected = characters(shot.text[row]);
        for (std::size_t column = 0; column < expected.size() && reported < 5; ++column) {
            const EmulatedCell& cell = terminal.cell(int(row - first) + 1, int(column) + 1);
            const int attribute = std::stoi(shot.attributes[row].substr(column * 2, 2), nullptr, 16);
            // The low four bits are the foreground, the next three the background and the top bit
            // is blink: 9E is foreground 14 on background 1, blinking, so SGR 93 on 44 in the
            // standard colours.
            const int foreground = attribute & 15, background = attribute >> 4 & 7;
            const bool blink = attribute & 0x80;
            const bool sameText = cell.text == expected[column] || (expected[column] == " " && cell.text == " ");
            if (!sameText ||
                !colourIs(cell.foreground, kPcColours[std::size_t(foreground)], truecolor, foreground, true) ||
                !colourIs(cell.background, kPcColours[std::size_t(background)], truecolor, background, false) ||
                cell.blink != blink) {
                found << "cell " << row + 1 << "," << column + 1 << ": shows '" << cell.text << "' blink " << cell.blink
                      << ", the shot '" << expected[column] << "' attribute "
                      << shot.attributes[row].substr(column * 2, 2) << "; ";
                ++reported;
            }
        }
    }
    return found.str();
}

std::string sixelDifferences(const EmulatedTerminal& terminal, const HeadlessShot& shot, int scale) {
    return sixelDifferencesFor(terminal, expectedPicture(shot.png, scale));
}

std::string sixelDifferencesAt(const EmulatedTerminal& terminal, const HeadlessShot& shot, int width, int height) {
    return sixelDifferencesFor(terminal, expectedPicture(shot.png, width, height));
}

std::string kittyDifferences(const EmulatedTerminal& terminal, const HeadlessShot& shot, int scale) {
    return kittyDifferencesFor(terminal, expectedPicture(shot.png, scale));
}

std::string kittyDifferencesAt(const EmulatedTerminal& terminal, const HeadlessShot& shot, int width, int height) {
    return kittyDifferencesFor(terminal, expectedPicture(shot.png, width, height));
}

namespace {

std::string sixelDifferencesFor(const EmulatedTerminal& terminal, const Expected& expected) {
    if (!terminal.sixel()) return "no sixel picture";
    std::ostringstream found;
    // More colours than the terminal's registers: the least used take the
    // register of the nearest colour kept.
    std::set<int> colours;
    // Colours are counted after rounding to percents, as the registers hold them: levels that
    // round to the same percent need only one register.
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) colours.insert(packedPercents(expected.pixel(x, y)));
    // With exactly 256 colours each pixel must still match; the tolerance starts at 257.
    const int tolerance = colours.size() > std::size_t(kEmulatedSixelRegisters) ? kSharedRegisterTolerance : 0;
    int wrong = 0;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            const int wanted = packedPercents(expected.pixel(x, y));
            const int shown = terminal.sixelPixel(x, y);
            // A missing pixel has to fail before the distance is taken: -1 against black, packed
            // as 0, is a distance of only 1 and would pass within the tolerance. `wrong` counts
            // every bad pixel, but only the first three are named.
            if (shown != wanted && (shown < 0 || percentDistance(shown, wanted) > tolerance) && wrong++ < 3)
                found << "pixel " << x << "," << y << "; ";
        }
    // Looks one pixel past the right and the bottom edge, where -1 means nothing was drawn. A
    // picture that is too small is found by the loop above.
    if (terminal.sixelPixel(expected.width, 0) != -1 || terminal.sixelPixel(0, expected.height) != -1)
        found << "the picture is larger than " << expected.width << "x" << expected.height << "; ";
    if (wrong) found << wrong << " pixels differ";
    return found.str();
}

std::string kittyDifferencesFor(const EmulatedTerminal& terminal, const Expected& expected) {
    if (!terminal.kitty() || terminal.kitty()->deleted) return "no kitty picture";
    const KittyPicture& picture = *terminal.kitty();
    std::ostringstream found;
    if (picture.row != 1 || picture.column != 1)
        found << "the picture is at " << picture.row << "," << picture.column << "; ";
    // Must come before the pixel loop, which indexes the picture's bytes by the expected size and
    // would read past the end of a smaller one.
    if (picture.width != expected.width || picture.height != expected.height ||
        picture.rgb.size() != std::size_t(expected.width * expected.height * 3)) {
        found << "the picture is " << picture.width << "x" << picture.height << ", not " << expected.width << "x"
              << expected.height;
        return found.str();
    }
    int wrong = 0;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            const std::uint8_t* shown =
                &picture.rgb[(std::size_t(y) * std::size_t(picture.width) + std::size_t(x)) * 3];
            const std::uint8_t* p = expected.pixel(x, y);
            if (shown[0] != p[0] || shown[1] != p[1] || shown[2] != p[2])
                if (wrong++ < 3) found << "pixel " << x << "," << y << "; ";
        }
    if (wrong) found << wrong << " pixels differ";
    return found.str();
}

}  // namespace

std::string blockDifferences(const EmulatedTerminal& terminal, const HeadlessShot& shot, bool truecolor,
                             const BlockCheck& check) {
    // U+2580, the upper half block: the cell's foreground colours the upper half and its
    // background the lower.
    const std::string block = "\xe2\x96\x80";
    // The grid is measured along the first row and the first column, so it has to start in the top
    // left cell. A gap further inside is found by the loop below.
    int columns = 0, rows = 0;
    while (columns < terminal.columns() && terminal.cell(1, columns + 1).text == block) ++columns;
    while (rows < terminal.rows() && terminal.cell(rows + 1, 1).text == block) ++rows;
    std::ostringstream found;
    if (columns == 0 || rows == 0) return "no blocks";
    // A 4:3 picture for the cell's shape, as large as the terminal holds.
    const bool fills = columns >= terminal.columns() - 2 || rows >= terminal.rows() - 1;
    // 4:3 is tested without division, as columns * cellWidth * 3 against rows * cellHeight * 4.
    // With cells of 1 x 2, 64 x 24 gives 192 on both sides; one column more or less changes it by
    // 3, within the limit of 4, and two change it by 6 and fail.
    if (std::abs(columns * check.cellWidth * 3 - rows * check.cellHeight * 4) > 3 * check.cellWidth + 1 || !fills)
        found << "a grid of " << columns << "x" << rows << " blocks; ";
    int wrong = 0;
    const ShotPicture& png = shot.png;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const EmulatedCell& cell = terminal.cell(row + 1, column + 1);
            // Each block ends at the pixel where the next begins, so no column of the picture is
            // skipped. The `max` gives a block at least one pixel when the grid is finer than the
            // picture.
            const int left = column * png.width / columns,
                      right = std::max(left + 1, (column + 1) * png.width / columns);
            const int halves = 2 * rows;
            // Rows are divided in half-block steps: for a picture 400 high in 24 rows, row 1 has
            // its upper half at pixels 16 to 24 and its lower half at 25 to 32.
            const int upperTop = 2 * row * png.height / halves,
                      upperEnd = std::max(upperTop + 1, (2 * row + 1) * png.height / halves);
            const int lowerEnd = std::max(upperEnd + 1, (2 * row + 2) * png.height / halves);
            // The text is checked as well, since a cell with the right colours but another
            // character would not show the two halves.
            const bool right1 =
                cell.text == block &&
                halfShows(cell.foreground, halfColours(png, left, right, upperTop, upperEnd), truecolor, check, true) &&
                halfShows(cell.background, halfColours(png, left, right, upperEnd, lowerEnd), truecolor, check, false);
            if (!right1 && wrong++ < 3) found << "block " << row + 1 << "," << column + 1 << "; ";
        }
    if (wrong) found << wrong << " blocks differ";
    return found.str();
}

}  // namespace molven::e2e
