// The entry points of the web page's program: a run, the page's key presses
// and the canvas drawn again at a new size. The page's script (page/molven-page.js)
// calls them.
#include <emscripten.h>

#include <deque>
#include <exception>
#include <iostream>
#include <string>

#include "host/frontends/web/data_file_facts.h"
#include "host/frontends/web/page_keys.h"
#include "host/frontends/web/web_frontend.h"
#include "host/shared/chart_keys.h"
#include "host/frontends/web/web_presenter.h"
#include "host/shared/key_names.h"
#include "host/shared/program_run.h"
#include "screen/fault.h"
#include "screen/graphics_mode.h"

namespace molven {
namespace {

std::deque<KeyEvent> typedKeys;
std::string lastError;
std::string lastAnswer;  // the text the last of the page's questions returned
ShotAlbum shots;         // the shots of the last run that kept them
std::vector<std::uint32_t> shotPixels;
int shotSize = 0;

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

// The page's run, the run of every front-end but for its trace: the page
// keeps its own events (and shots), and has no exit status to give. Every
// run ends here, the page's abandoned ones too.
void runToTheEnd(const StartOptions& options, const char* commandTail) {
    typedKeys.clear();
    shots.clear();
    WebFrontend frontend(typedKeys, shots);
    Display display = makeDisplay(options.displayClass, frontend.port());
    runProgram(display, {commandTail, options.startKeys, {}}, std::cerr);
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

// The shots of the last run (kept with shots=1): how many, and the RGBA
// pixels of one (null for a shot not kept), valid until the next call, of
// the size that molven_shot_size then gives (width * 65536 + height).
EMSCRIPTEN_KEEPALIVE int molven_shot_count() { return int(molven::shots.count()); }

EMSCRIPTEN_KEEPALIVE const std::uint32_t* molven_shot_pixels(int number) {
    molven::shotSize = 0;
    int width = 0, height = 0;
    if (number < 0 || !molven::shots.pixels(std::size_t(number), molven::shotPixels, width, height)) return nullptr;
    molven::shotSize = width * 65536 + height;
    return molven::shotPixels.data();
}

EMSCRIPTEN_KEEPALIVE int molven_shot_size() { return molven::shotSize; }

// What the page's start panel and Display menu say, in the program's own
// words and from its own tables; each a JSON text valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* molven_display_table() {
    molven::lastAnswer = molven::displayTableJson();
    return molven::lastAnswer.c_str();
}

// The header alone, without the runs that tell which classes show it.
EMSCRIPTEN_KEEPALIVE const char* molven_file_header(const char* fileName) {
    molven::lastAnswer = molven::factsJson(molven::readDataFileFacts(fileName), {});
    return molven::lastAnswer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* molven_file_facts(const char* fileName) {
    const molven::DataFileFacts facts = molven::readDataFileFacts(fileName);
    molven::lastAnswer =
        molven::factsJson(facts, facts.opened ? molven::classFits(fileName) : std::vector<molven::ClassFit>{});
    return molven::lastAnswer.c_str();
}

// [["G","grid points on or off"],...]: the keys of a shown chart, as --help lists them.
EMSCRIPTEN_KEEPALIVE const char* molven_chart_keys() {
    std::string json = "[";
    for (const molven::ChartKeyLine& line : molven::chartKeyLines()) {
        if (json.size() > 1) json += ',';
        json += "[" + molven::jsonString(line.keys) + "," + molven::jsonString(line.meaning) + "]";
    }
    molven::lastAnswer = json + "]";
    return molven::lastAnswer.c_str();
}

}  // extern "C"
