/*
 * Cuts the sizes a terminal reports to the bounds pictures are made for, shrinking pixels in
 * proportion to cells.
 */
#include "host/frontends/terminal/picture_bounds.h"

#include <algorithm>
#include <cstdint>

namespace molven {
namespace {

// `pixels` of `cells` cells, for `kept` of them.
int pixelsOf(int pixels, int cells, int kept) {
    // 20480 pixels over 2048 columns, cut to 1024, become 10240, still 10 a column; this return
    // also keeps zero out of the division.
    if (cells <= kept || cells <= 0) return pixels;
    return int(std::int64_t(pixels) * kept / cells);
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

PictureSize boundedPictureLimit(PictureSize terminalLimit) {
    // A side of 0 or less gets the full bound, so the result is always positive.
    const auto bounded = [](int side) { return side > 0 ? std::min(side, kLargestPictureSide) : kLargestPictureSide; };
    return {bounded(terminalLimit.width), bounded(terminalLimit.height)};
}

}  // namespace molven
