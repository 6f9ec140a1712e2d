/*
 * Carries the program's calls to the page's script through thin wrappers around JavaScript
 * functions that use Module.page. Pictures cross as addresses of small number records, and text as
 * pointers that the JavaScript side decodes. The three waits await a promise of the page and
 * suspend the program until it settles.
 */
#include "host/frontends/web/web_page.h"

#include <emscripten.h>

// The functions of the page's script these call are in page/molven-page.js (the
// object `molven` and its `page` part, which the program's own module
// receives as Module.page).

// A picture's pixels and area are passed as the address of six numbers:
// the pixels' address, x, y, width, height and 0; the page reads them.
EM_JS(void, molven_page_show, (const std::int32_t* native, const std::int32_t* shown), {
    Module.page.show(Module.page.pictureAt(HEAP32, HEAPU8, native), Module.page.pictureAt(HEAP32, HEAPU8, shown));
});
EM_JS(void, molven_page_show_layer, (int layer, int phaseMs, const std::int32_t* native, const std::int32_t* shown), {
    Module.page.showLayer(layer, phaseMs, Module.page.pictureAt(HEAP32, HEAPU8, native),
                          Module.page.pictureAt(HEAP32, HEAPU8, shown));
});
EM_JS(int, molven_page_area_width, (), { return Module.page.deviceArea().width; });
EM_JS(int, molven_page_area_height, (), { return Module.page.deviceArea().height; });
EM_JS(void, molven_page_hide_layer, (int layer), { Module.page.hideLayer(layer); });
// UTF8ToString makes a JavaScript string during the call, so the caller's text need not live
// longer than that.
EM_JS(void, molven_page_event, (const char* line), { Module.page.event(UTF8ToString(line)); });
EM_JS(void, molven_page_file_loaded, (const char* name), { Module.page.fileLoaded(UTF8ToString(name)); });
EM_JS(void, molven_page_key_wait, (), { Module.page.keyWait(); });
EM_JS(void, molven_page_tone, (int frequency, double seconds), { Module.page.tone(frequency, seconds); });
EM_JS(void, molven_page_silence, (), { Module.page.silence(); });
EM_JS(int, molven_page_shots_kept, (), { return Module.page.keepsShots() ? 1 : 0; });
EM_JS(int, molven_page_still, (), { return Module.page.still ? 1 : 0; });
EM_JS(int, molven_page_run_abandoned, (), { return Module.page.runAbandoned() ? 1 : 0; });
// The page handles events while the program is suspended here, so state they change, such as the
// queued keys, may differ on return.
EM_ASYNC_JS(void, molven_page_wait, (), { await Module.page.waitForKey(); });
EM_ASYNC_JS(void, molven_page_wait_tones, (), { await Module.page.waitForTones(); });
EM_ASYNC_JS(void, molven_page_yield, (), { await Module.page.pause(); });

namespace molven::web {

namespace {

// Six 32-bit numbers in a row, which the script can index through HEAP32.
struct PixelsRecord {
    std::int32_t numbers[6];
};

// Only the address of the pixels is passed, so their buffer must stay alive through the call. An 8
// by 16 cell at x 80, y 32 gives the address, then 80, 32, 8, 16, 0.
PixelsRecord recordOf(Pixels pixels) {
    return {{std::int32_t(reinterpret_cast<std::uintptr_t>(pixels.rgba)), pixels.area.x, pixels.area.y,
             pixels.area.width, pixels.area.height, 0}};
}

}  // namespace

// Asked anew at each call, so a resized page is seen the next time; two calls are needed because
// each returns one number.
PictureSize deviceArea() { return {molven_page_area_width(), molven_page_area_height()}; }
void showPicture(Pixels native, Pixels shown) {
    // These records lie on the stack, so their addresses are valid only until this function
    // returns.
    const PixelsRecord a = recordOf(native), b = recordOf(shown);
    molven_page_show(a.numbers, b.numbers);
}
void showBlinkLayer(BlinkLayer layer, std::uint32_t phaseMs, Pixels native, Pixels shown) {
    const PixelsRecord a = recordOf(native), b = recordOf(shown);
    // The layer crosses as its enum value, 0 for TextOff and 1 for CursorOn, so the script depends
    // on those numbers.
    molven_page_show_layer(int(layer), int(phaseMs), a.numbers, b.numbers);
}
void hideBlinkLayer(BlinkLayer layer) { molven_page_hide_layer(int(layer)); }
void logEvent(const char* line) { molven_page_event(line); }
void dataFileRead(const char* fileName) { molven_page_file_loaded(fileName); }
void keyWaitStarted() { molven_page_key_wait(); }
void playTone(int frequency, double seconds) { molven_page_tone(frequency, seconds); }
void silenceTones() { molven_page_silence(); }
// The return does not say what ended the wait: the caller has to check for keys and for an
// abandoned run itself.
void waitForPage() { molven_page_wait(); }
void waitForTonesToEnd() { molven_page_wait_tones(); }
void yieldToPage() { molven_page_yield(); }
bool shotsKept() { return molven_page_shots_kept() != 0; }
bool stillPictures() { return molven_page_still() != 0; }
bool runAbandoned() { return molven_page_run_abandoned() != 0; }
double nowMs() { return emscripten_get_now(); }

}  // namespace molven::web
