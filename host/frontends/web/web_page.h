#pragma once
// What the page does for the program: the calls into the page's script
// (page/molven-page.js), which owns the canvas, the tone player and the key
// events. The waits suspend the program (Asyncify) and return when the page
// resumes it.
#include <cstdint>

#include "screen/display_geometry.h"
#include "screen/render.h"

namespace molven::web {

// RGBA pixels for an area of a picture, row after row.
struct Pixels {
    const std::uint32_t* rgba = nullptr;
    PixelArea area;
};

// The area the canvas may fill, in device pixels.
PictureSize deviceArea();

// Shows the screen: `shown` on the canvas, one pixel on each device pixel;
// `native`, the screen at its own size, is what the page's shots and saved
// pictures hold.
void showPicture(Pixels native, Pixels shown);

// What blinks lies over the canvas in layers that the page's style shows
// and hides on the blink phases, so that a waiting page runs no timer.
enum class BlinkLayer {
    TextOff = 0,   // the whole screen with blinking text dark, shown in the off phases
    CursorOn = 1,  // the cursor's cell with the cursor, shown in the on phases
};
// The layer's area of the native picture and of the shown one; the layer
// changes every `phaseMs`.
void showBlinkLayer(BlinkLayer, std::uint32_t phaseMs, Pixels native, Pixels shown);
void hideBlinkLayer(BlinkLayer);

// One line of molven.events.
void logEvent(const char* line);
// The program has read its data file, of this name.
void dataFileRead(const char* fileName);

void playTone(int frequency, double seconds);
void silenceTones();

// The program waits for a key from here on (until a key arrives).
void keyWaitStarted();
// Suspends until a key arrives or the page asks for a new run.
void waitForPage();
// Suspends until every queued tone has played or the page asks for a new run.
void waitForTonesToEnd();
// Suspends for a moment so that the page can paint and take events.
void yieldToPage();

bool shotsKept();
// Blinking text lit and the cursor shown, steadily (pictures for tests and screenshots).
bool stillPictures();
// The page no longer wants this run (a new file, another display class).
bool runAbandoned();
double nowMs();

}  // namespace molven::web
