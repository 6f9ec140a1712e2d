#pragma once
// Clipping a line to the screen rectangle, 0..W-1 by 0..H-1.
#include <cstdint>
#include <optional>

#include "screen/world_mapping.h"

namespace molven {

struct Segment {
    std::int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Ends handed to clipToScreen must lie within this distance of the origin on
// each axis, so that every product of the crossing arithmetic fits in 64 bits.
inline constexpr std::int64_t kExactClipLimit = std::int64_t{1} << 30;

// Where each crossing is measured. The line rule takes it along the segment
// as it stands after the moves before it, so the rounding of an earlier
// crossing carries into a later one (near a corner, up to about a pixel and a
// half). Lines with far ends take every crossing from the original line
// instead, which keeps each clipped end within half a pixel of it.
enum class Crossings { FromMovedEnds, FromOriginalLine };

// Cohen-Sutherland: sides tested in the order left, right, top, bottom; the
// first end moves when both are outside. Crossings use the truncated slope,
// its remainder, and the remainder's share rounded half away from zero, all
// exact in 64-bit integers. Returns false when nothing of the line is
// visible; otherwise the segment's ends lie on the screen.
bool clipToScreen(Segment&, std::int64_t width, std::int64_t height, Crossings = Crossings::FromMovedEnds);

// Whether an end lies in the 16-bit pixel range, where the line rule applies
// as it stands.
inline bool inPixelRange(std::int64_t x, std::int64_t y) {
    return x >= -32768 && x <= 32767 && y >= -32768 && y <= 32767;
}

// Brings a line with wide ends into the range clipToScreen takes. Ends within
// kExactClipLimit pass unchanged, so such lines are clipped exactly by the
// integer rule. A line with an end beyond it is first cut, in double
// precision, to the square of that size around the screen (which holds the
// whole screen, so no visible pixel is lost), its new ends rounded to whole
// pixels. nullopt when the line misses that square or an end is not finite.
std::optional<Segment> clippableSegment(WidePixel from, WidePixel to);

}  // namespace molven
