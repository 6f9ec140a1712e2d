#pragma once
// How a monitor shows the emulated screen, for every front-end that shows
// pictures: each mode fills the same 4:3 area whatever its pixel size
// (640 x 350 is stretched to 640 x 480), and blinking text and the cursor
// change on fixed phases.
#include <cstdint>

#include "screen/display.h"

namespace molven {

struct PictureSize {
    int width = 0, height = 0;
    friend constexpr bool operator==(const PictureSize&, const PictureSize&) = default;
};

struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend constexpr bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The 4:3 size at which a picture of the given native size is shown: its
// width kept, its height three quarters of it.
PictureSize displaySize(PictureSize native);

// The largest whole factor by which `picture` fits into `area`; 0 when it
// does not fit even once.
int wholeScaleToFit(PictureSize picture, PictureSize area);

// The largest 4:3 rectangle inside `area`, centred in it (the rest is the
// letterbox).
PictureRect letterboxRect(PictureSize area);

// Blinking text changes every 267 ms and the cursor every 133 ms, about the
// rates of a colour text adapter.
inline constexpr std::uint32_t kTextBlinkPhaseMs = 267;
inline constexpr std::uint32_t kCursorBlinkPhaseMs = 133;

// Whether a blink of the given phase shows at `ms` since the run started,
// and how long until it changes.
constexpr bool blinkPhaseOn(std::uint32_t ms, std::uint32_t phase) { return (ms / phase) % 2 == 0; }
constexpr std::uint32_t untilBlinkChange(std::uint32_t ms, std::uint32_t phase) { return phase - ms % phase; }

// Whether any cell of the text screen blinks.
bool textBlinks(const Display&);

}  // namespace molven
