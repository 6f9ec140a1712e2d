// The entry points of the web page's program: a run, the page's key presses
// and the canvas drawn again at a new size. The page's script (page/molven-page.js)
// calls them.
#include <emscripten.h>

#include <deque>
#include <exception>
#include <iostream>
#include <string>

#include "app/startup.h"
#include "host/frontends/web/page_keys.h"
#include "host/frontends/web/web_frontend.h"
#include "host/frontends/web/web_presenter.h"
#include "host/shared/key_names.h"
#include "screen/fault.h"
#include "screen/graphics_mode.h"
#include "screen/program_end.h"

namespace molven {
namespace {

std::deque<KeyEvent> typedKeys;
std::string lastError;

struct StartOptions {
    DisplayClass displayClass = DisplayClass::Vga;
    std::vector<KeyEvent> startKeys;
};

// False with lastError saying why, as the command line would for --display and --keys.
bool readStartOptions(const char* displayName, const char* keyText, StartOptions& options) {
    if (const auto displayClass = parseDisplayClass(displayName)) {
        options.displayClass = *displayClass;
    } else {
        lastError = "display: unknown display class '" + std::string(displayName) + "'";
        return false;
    }
    KeyTextParse keys = parseKeyText(keyText);
    if (!keys.ok()) {
        lastError = "keys: " + keys.error;
        return false;
    }
    options.startKeys = std::move(keys.keys);
    return true;
}

// The page's run, as the desktop's run session but for its trace: the page
// keeps its own events (and shots), and has no exit status to give.
void runToTheEnd(const StartOptions& options, const char* commandTail) {
    typedKeys.clear();
    WebFrontend frontend(typedKeys);
    Display display = makeDisplay(options.displayClass, frontend.port());
    display.keys.insert(display.keys.end(), options.startKeys.begin(), options.startKeys.end());
    try {
        runMolven(display, commandTail, std::cerr);
    } catch (const ProgramEnd&) {
        // Every run ends here, the page's abandoned ones too.
    }
    frontend.finish(display);
    display.port = nullptr;
}

}  // namespace
}  // namespace molven

extern "C" {

// One run of the program; the page sees a promise that settles when it is
// over. 0 when it ran, 2 when an option was refused, 1 when the program
// failed (molven_last_error says why).
EMSCRIPTEN_KEEPALIVE int molven_run(const char* displayClass, const char* keys, const char* commandTail) {
    using namespace molven;
    lastError.clear();
    StartOptions options;
    if (!readStartOptions(displayClass, keys, options)) return 2;
    try {
        runToTheEnd(options, commandTail);
        return 0;
    } catch (const Fault& fault) {
        lastError = "internal error: fault " + std::to_string(fault.number) + " was not handled";
    } catch (const std::exception& failure) {
        lastError = std::string("internal error: ") + failure.what();
    }
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char* molven_last_error() { return molven::lastError.c_str(); }

// A key-down on the page; returns a molven::PageKeyOutcome.
// Called straight, not through ccall: ccall would wait for the suspended run.
EMSCRIPTEN_KEEPALIVE int molven_key(int position, int layoutCharacter, int modifierBits, int typedCharacter) {
    using namespace molven;
    return int(takePageKey(typedKeys, KeyPosition(position), char32_t(layoutCharacter), modifierBits,
                           char32_t(typedCharacter)));
}

// The page's area or its device pixels changed: the canvas is drawn again
// at the size that fits it now, also while the program waits or after it ended.
EMSCRIPTEN_KEEPALIVE void molven_redraw() { molven::webPresenter().presentAgain(); }

}  // extern "C"
