#pragma once
// How large a terminal the pictures are made for. A terminal may say it
// has any number of cells of any size; the pictures are made for at most
// kMostColumns x kMostRows cells and kLargestPictureSide pixels a side, so
// that a picture always fits in memory. A larger terminal shows them at
// that size, from its top left corner.
#include "host/frontends/terminal/terminal_device.h"
#include "screen/display_geometry.h"

namespace molven {

inline constexpr int kMostColumns = 1024;
inline constexpr int kMostRows = 512;
inline constexpr int kLargestPictureSide = 4096;

// The terminal's size cut to kMostColumns x kMostRows cells; the pixel size
// is cut with it, so that the cells keep their size.
TerminalSize boundedTerminalSize(const TerminalSize&);

// The pixels of `columns` x `rows` cells of `cellWidth` x `cellHeight`,
// counted in 64 bits and at most kLargestPictureSide a side; 0 a side when
// a count is not positive.
PictureSize pictureArea(int columns, int rows, int cellWidth, int cellHeight);

}  // namespace molven
