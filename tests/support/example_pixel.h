#pragma once
// Where the example chart (examples/cashin.dat) draws a point in mode 9,
// 640 x 350: the world window runs from 0 to 12 points across and from one
// tick (2) below its least value (-21) to one above its greatest (24) down,
// each mapped with the single-precision scale and rounded.
#include <cmath>

namespace molven::testing {

struct ScreenPixel {
    int x, y;
};

inline ScreenPixel examplePixel(int point, int value) {
    return {int(std::lround(point * double(639.0f / 12.0f))), int(std::lround((26 - value) * double(349.0f / 49.0f)))};
}

}  // namespace molven::testing
