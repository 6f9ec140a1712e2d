/*
 * Checks the sizes first and then every pixel, and returns a googletest result whose message lets
 * a failing test show where the pictures part.
 */
#pragma once
// Compares the display's pixels with an expected picture, naming the first
// pixels that differ.
#include <gtest/gtest.h>

#include <sstream>

#include "app/model/canvas.h"
#include "screen/display.h"

namespace molven::chart_model {

inline ::testing::AssertionResult samePicture(const Display& d, const Canvas& expected) {
    // Has to come first: the loops below index both pixel arrays by the expected width and height.
    if (d.mode.width != expected.width || d.mode.height != expected.height || d.pixels.size() != expected.pixels.size())
        return ::testing::AssertionFailure() << "screen " << d.mode.width << " x " << d.mode.height << ", expected "
                                             << expected.width << " x " << expected.height;
    std::ostringstream firsts;
    int differing = 0;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const int shown = d.pixels[std::size_t(y) * std::size_t(expected.width) + std::size_t(x)];
            if (shown == expected.at(x, y)) continue;
            // Every difference is counted but only twelve are listed, so a wholly wrong picture
            // still gives a short message with the true total.
            if (++differing <= 12)
                firsts << " (" << x << ", " << y << ") " << shown << " not " << int(expected.at(x, y));
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ:" << firsts.str();
}

}  // namespace molven::chart_model
