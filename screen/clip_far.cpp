#include <algorithm>
#include <cmath>

#include "screen/clip_segment.h"

namespace molven {

namespace {

constexpr double kLimit = double(kExactClipLimit);

bool withinLimit(WidePixel p) { return std::fabs(p.x) <= kLimit && std::fabs(p.y) <= kLimit; }

std::int64_t toWhole(double v) { return std::int64_t(std::clamp(std::round(v), -kLimit, kLimit)); }

// Narrows [enter, leave] to the part of the line on the inner side of one
// edge: `toward` is the line's rate of approach to the edge, `room` how far
// inside it the start lies. False when no part is left.
bool narrow(double toward, double room, double& enter, double& leave) {
    if (toward == 0) return room >= 0;
    const double t = room / toward;
    if (toward < 0) {
        enter = std::max(enter, t);
    } else {
        leave = std::min(leave, t);
    }
    return enter <= leave;
}

}  // namespace

std::optional<Segment> clippableSegment(WidePixel from, WidePixel to) {
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) {
        return std::nullopt;
    }
    if (withinLimit(from) && withinLimit(to)) {
        return Segment{std::int64_t(from.x), std::int64_t(from.y), std::int64_t(to.x), std::int64_t(to.y)};
    }
    const double dx = to.x - from.x, dy = to.y - from.y;
    double enter = 0, leave = 1;
    if (!narrow(-dx, from.x + kLimit, enter, leave) || !narrow(dx, kLimit - from.x, enter, leave) ||
        !narrow(-dy, from.y + kLimit, enter, leave) || !narrow(dy, kLimit - from.y, enter, leave)) {
        return std::nullopt;
    }
    // Each new end is measured from the old end nearer to it, which keeps the
    // rounding error of the far end out of the near one.
    const WidePixel a = enter > 0 ? WidePixel{from.x + enter * dx, from.y + enter * dy} : from;
    const WidePixel b = leave < 1 ? WidePixel{to.x - (1 - leave) * dx, to.y - (1 - leave) * dy} : to;
    return Segment{toWhole(a.x), toWhole(a.y), toWhole(b.x), toWhole(b.y)};
}

}  // namespace molven
