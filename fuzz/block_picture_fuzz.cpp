// Half-block pictures of any screen geometry in a terminal of any size:
// the grid fits the terminal (cut to the size pictures are made for), each
// half shows the most frequent colour other than the background of the
// pixels it covers (the lowest colour number among equals), and sending the
// same cells again writes nothing, and changed cells only those.
//
// Input: terminal columns and rows (terminalSide), background, colour depth, cells to
// change; then a random picture (random_picture.h).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz_entry.h"
#include "fuzz_check.h"
#include "host/frontends/terminal/cell_grid_writer.h"
#include "host/frontends/terminal/picture_bounds.h"
#include "host/frontends/terminal/screen_cells.h"
#include "random_picture.h"

namespace molven::fuzz {
namespace {

constexpr int kLargestSide = 200;
constexpr int kLargestColumns = 1100, kLargestRows = 600;  // beyond the bound

// The colour the rules give the pixels [left, right) x [top, bottom).
std::uint8_t expectedHalf(const IndexedImage& image, std::uint8_t background, Span across, Span down) {
    static std::array<int, 256> counts{};
    static std::array<std::uint8_t, 256> seenColours{};
    std::size_t seenCount = 0;
    for (int y = down.start; y < down.end && y < image.height; ++y) {
        for (int x = across.start; x < across.end && x < image.width; ++x) {
            const std::uint8_t colour = image.indices[std::size_t(y) * std::size_t(image.width) + std::size_t(x)];
            if (counts[colour]++ == 0) seenColours[seenCount++] = colour;
        }
    }
    int best = -1;
    const std::span<const std::uint8_t> seen(seenColours.data(), seenCount);
    for (const std::uint8_t colour : seen) {
        const bool better = best < 0 || counts[colour] > counts[std::size_t(best)] ||
                            (counts[colour] == counts[std::size_t(best)] && colour < best);
        if (colour != background && better) best = colour;
    }
    for (const std::uint8_t colour : seen) counts[colour] = 0;
    return best < 0 ? background : std::uint8_t(best);
}

// Most terminals are small; with the top bit set, one of up to `largest`.
int terminalSide(std::uint16_t word, int largest) { return word & 0x8000 ? (word & 0x7FFF) % largest : word % 160; }

std::size_t blocksWritten(const std::string& out) {
    std::size_t count = 0;
    for (std::size_t at = out.find("\xe2\x96\x80"); at != std::string::npos; at = out.find("\xe2\x96\x80", at + 3))
        ++count;
    return count;
}

}  // namespace

void fuzzOneInput(ByteReader& in) {
    TerminalSize terminal;
    terminal.columns = terminalSide(in.word(), kLargestColumns);
    terminal.rows = terminalSide(in.word(), kLargestRows);
    const std::uint8_t background = in.byte();
    const auto depth = ColourDepth(in.byte() % 3);
    const std::uint16_t changes = in.word();
    RandomPicture picture;  // new each run: see random_picture.h
    readRandomPicture(in, kLargestSide, picture);
    const IndexedImage& image = picture.image;

    const TerminalSize bounded = boundedTerminalSize(terminal);
    FUZZ_CHECK(bounded.columns <= kMostColumns && bounded.rows <= kMostRows, "%dx%d cells", bounded.columns,
               bounded.rows);
    const BlockGrid grid = blockGridFor(bounded.columns, bounded.rows);
    FUZZ_CHECK(grid.columns >= 0 && grid.rows >= 0 && grid.columns <= bounded.columns && grid.rows <= bounded.rows,
               "a grid of %dx%d in %dx%d", grid.columns, grid.rows, bounded.columns, bounded.rows);

    static BlockPicture blocks;
    std::vector<TerminalCell> cells;
    blocks.cells(image, background, grid, cells);
    FUZZ_CHECK(cells.size() == std::size_t(grid.columns) * std::size_t(grid.rows), "%zu cells", cells.size());
    for (int row = 0; row < grid.rows; ++row) {
        const Span upper = blockSpan(2 * row, 2 * grid.rows, image.height);
        const Span lower = blockSpan(2 * row + 1, 2 * grid.rows, image.height);
        for (int column = 0; column < grid.columns; ++column) {
            const Span across = blockSpan(column, grid.columns, image.width);
            const TerminalCell& cell = cells[std::size_t(row) * std::size_t(grid.columns) + std::size_t(column)];
            FUZZ_CHECK(cell.character == U'\u2580', "cell %d,%d is no upper half block", column, row);
            FUZZ_CHECK(cell.foreground == picture.palette[expectedHalf(image, background, across, upper)] &&
                           cell.background == picture.palette[expectedHalf(image, background, across, lower)],
                       "cell %d,%d has the wrong colours", column, row);
        }
    }

    CellGridWriter writer;
    std::string first, again, changed;
    writer.append(cells, grid.columns, grid.rows, depth, first);
    FUZZ_CHECK(blocksWritten(first) == cells.size(), "%zu of %zu cells sent", blocksWritten(first), cells.size());
    writer.append(cells, grid.columns, grid.rows, depth, again);
    FUZZ_CHECK(again.empty(), "the same cells sent again");
    if (cells.empty()) return;
    std::vector<bool> touched(cells.size());
    std::size_t different = 0;
    for (int i = 0; i < changes % 64; ++i) {
        const std::size_t at = (std::size_t(in.word()) * 7919u + std::size_t(i)) % cells.size();
        if (touched[at]) continue;
        touched[at] = true;
        ++different;
        cells[at].foreground.r = std::uint8_t(cells[at].foreground.r ^ 0x80);
    }
    writer.append(cells, grid.columns, grid.rows, depth, changed);
    FUZZ_CHECK(blocksWritten(changed) == different, "%zu cells sent for %zu changed", blocksWritten(changed),
               different);
}

}  // namespace molven::fuzz
