#pragma once
// How large a terminal the pictures are made for. A terminal may say it
// has any number of cells of any size; the pictures are made for at most
// kMostColumns x kMostRows cells and kLargestPictureSide pixels a side (the
// sizes counted in 64 bits), so that a picture always fits in memory. A
// larger terminal shows them at that size, from its top left corner.
#include "host/frontends/terminal/terminal_device.h"
#include "screen/display_geometry.h"

namespace molven {

inline constexpr int kMostColumns = 1024;
inline constexpr int kMostRows = 512;
inline constexpr int kLargestPictureSide = 4096;

// The terminal's size cut to kMostColumns x kMostRows cells; the pixel size
// is cut with it, so that the cells keep their size.
TerminalSize boundedTerminalSize(const TerminalSize&);

// The largest picture the terminal takes, as it says (0 a side when it
// does not), cut to kLargestPictureSide a side.
PictureSize boundedPictureLimit(PictureSize terminalLimit);

}  // namespace molven
