#pragma once
// What the page does for the program: the calls into the page's script
// (page/molven-page.js), which owns the canvas, the tone player and the key
// events. The two waits suspend the program (Asyncify) and return when the
// page resumes it.
#include <cstdint>

namespace molven::web {

// Shows an RGBA picture of the native size on the canvas.
void showPicture(const std::uint32_t* rgba, int width, int height);
// The canvas as it is now is kept as the next shot (the page's shots mode).
void keepShot();
// One line of molven.events.
void logEvent(const char* line);

void playTone(int frequency, double seconds);
void silenceTones();

// The program waits for a key from here on (until a key arrives).
void keyWaitStarted();
// Suspends until a key arrives, the page asks for a new run, or
// `timeoutMs` passes (never when negative).
void waitForPage(int timeoutMs);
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
