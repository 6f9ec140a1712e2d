#include "host/frontends/terminal/picture_bounds.h"

#include <algorithm>
#include <cstdint>

namespace molven {
namespace {

// `pixels` of `cells` cells, for `kept` of them.
int pixelsOf(int pixels, int cells, int kept) {
    if (cells <= kept || cells <= 0) return pixels;
    return int(std::int64_t(pixels) * kept / cells);
}

int side(int cells, int cellPixels) {
    if (cells <= 0 || cellPixels <= 0) return 0;
    return int(std::min<std::int64_t>(std::int64_t(cells) * cellPixels, kLargestPictureSide));
}

}  // namespace

TerminalSize boundedTerminalSize(const TerminalSize& size) {
    TerminalSize bounded = size;
    bounded.columns = std::min(size.columns, kMostColumns);
    bounded.rows = std::min(size.rows, kMostRows);
    bounded.pixelWidth = pixelsOf(size.pixelWidth, size.columns, bounded.columns);
    bounded.pixelHeight = pixelsOf(size.pixelHeight, size.rows, bounded.rows);
    return bounded;
}

PictureSize pictureArea(int columns, int rows, int cellWidth, int cellHeight) {
    return {side(columns, cellWidth), side(rows, cellHeight)};
}

}  // namespace molven
