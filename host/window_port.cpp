/*
 * Keeps an SDL window, its keyboard input and the tone player in step with a running program.
 * Events pass through handleEvent, which queues keys on the display, flags a needed repaint or
 * throws ProgramEnd when the window closes, so a wait or a poll can end the run. The waits paint
 * first and then handle events until a new key comes or the tones are done. Blink phases are
 * worked out from SDL's clock, and the phases last painted are remembered to tell when a repaint
 * is due.
 */
#include "host/window_port.h"

#include <algorithm>

#include "host/sdl_keys.h"
#include "screen/program_end.h"

namespace molven {
namespace {

// Blinking text changes every 267 ms and the cursor every 133 ms, about
// the rates of a colour text adapter.
constexpr Uint32 kTextBlinkPhase = 267;
constexpr Uint32 kCursorBlinkPhase = 133;
constexpr Uint32 kBusyShowInterval = 100;
constexpr Uint32 kToneWaitSlice = 2;
constexpr Uint32 kEndDrainLimit = 1000;

// The bell: 800 Hz for a quarter of a second.
constexpr int kBellFrequency = 800;
// Adding 0.5 before the cut to int rounds to the nearest whole step.
const int kBellSteps = int(0.25 / kPlayerStepSeconds + 0.5);

// Bit 0x80 of an attribute marks a blinking cell; outside text modes the cells are not looked at.
bool textBlinks(const Display& display) {
    return display.mode.isText() &&
           std::any_of(display.cells.begin(), display.cells.end(), [](const TextCell& c) { return c.attribute & 0x80; });
}

bool phaseOn(Uint32 now, Uint32 phase) { return (now / phase) % 2 == 0; }

// From 1 to `phase`, never 0: at 267 ms a phase of 267 has all 267 left, at 300 ms 234.
// blinkTimeout counts on that, using 0 for nothing blinking.
Uint32 untilNextPhase(Uint32 now, Uint32 phase) { return phase - now % phase; }

}  // namespace

WindowPort::~WindowPort() {
    closeSound(speaker_);
    closeWindow(window_);
    SDL_Quit();
}

// The first frame is the blank text screen the program starts from, shown
// at once rather than at the program's first wait.
bool WindowPort::open(std::string& error) {
    if (!openWindow(window_, error)) return false;
    frame_.width = 720;
    frame_.height = 400;
    frame_.rgb.assign(std::size_t(frame_.width) * std::size_t(frame_.height) * 3, 0);
    showPicture(window_, frame_);
    lastShown_ = SDL_GetTicks();
    return true;
}

void WindowPort::finish(Display& display) {
    show(display);
    const Uint32 start = SDL_GetTicks();
    try {
        // The unsigned difference stays right when the tick counter wraps. The short wait inside
        // lets the tones be checked again even if no event comes.
        while (tonesPending(speaker_) && SDL_GetTicks() - start < kEndDrainLimit) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, int(kToneWaitSlice))) handleEvent(display, event);
        }
    } catch (const ProgramEnd&) {
        // The window was closed while the last tone played: nothing is left to do.
    }
    closeSound(speaker_);
    closeWindow(window_);
}

void WindowPort::show(const Display& display) {
    const Uint32 now = SDL_GetTicks();
    shownBlinkOn_ = phaseOn(now, kTextBlinkPhase);
    shownCursorOn_ = phaseOn(now, kCursorBlinkPhase);
    renderScreenInto(display, frame_, shownBlinkOn_, shownCursorOn_);
    showPicture(window_, frame_);
    lastShown_ = now;
    needsShow_ = false;
}

// Milliseconds until something on the screen changes by itself; -1 when
// nothing blinks, so that the wait needs no timeout.
int WindowPort::blinkTimeout(const Display& display) const {
    const Uint32 now = SDL_GetTicks();
    Uint32 timeout = 0;
    if (textBlinks(display)) timeout = untilNextPhase(now, kTextBlinkPhase);
    if (display.cursorVisible) {
        const Uint32 cursor = untilNextPhase(now, kCursorBlinkPhase);
        // The earlier change wins: at 300 ms the text has 234 ms left and the cursor 99, so the
        // wait is 99.
        timeout = timeout == 0 ? cursor : std::min(timeout, cursor);
    }
    return timeout == 0 ? -1 : int(timeout);
}

void WindowPort::handleKeyDown(Display& display, const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    const std::uint16_t modifiers = key.keysym.mod;
    if (isFullscreenToggle(code, modifiers)) {
        // A held key repeats; without this test the window would flip back and forth. Text that
        // follows the key is dropped too.
        if (!key.repeat) toggleFullscreen(window_);
        dropNextText_ = true;
        return;
    }
    const KeyDownResult result = translateKeyDown(code, key.keysym.scancode, modifiers);
    if (result.key) display.keys.push_back(*result.key);
    // Set anew at each key press, so a drop that met no text cannot swallow a later key's.
    dropNextText_ = result.dropText;
}

void WindowPort::handleEvent(Display& display, const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: throw ProgramEnd{EndReason::WindowClosed};
    case SDL_KEYDOWN: handleKeyDown(display, event.key); break;
    case SDL_TEXTINPUT:
        if (dropNextText_) {
            dropNextText_ = false;
            break;
        }
        for (const KeyEvent& key : translateTextInput(event.text.text)) display.keys.push_back(key);
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: throw ProgramEnd{EndReason::WindowClosed};
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            noteWindowSize(window_, event.window.data1, event.window.data2);
            needsShow_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: needsShow_ = true; break;
        default: break;
        }
        break;
    default: break;
    }
}

void WindowPort::keyRequested(const Display& display, KeyWait) { traceKeyRequest(trace_, display); }

void WindowPort::waitForKeys(Display& display, KeyWait) {
    // Only growth past this size ends the wait; keys already queued do not.
    const std::size_t queued = display.keys.size();
    show(display);
    while (display.keys.size() <= queued) {
        SDL_Event event;
        const int timeout = blinkTimeout(display);
        const bool got = timeout < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout);
        if (got) {
            // The event queue is emptied before painting, so a burst of events costs at most one
            // repaint.
            handleEvent(display, event);
            while (SDL_PollEvent(&event)) handleEvent(display, event);
        }
        const Uint32 now = SDL_GetTicks();
        if (needsShow_ || (textBlinks(display) && phaseOn(now, kTextBlinkPhase) != shownBlinkOn_))
            show(display);
        else if (display.cursorVisible && phaseOn(now, kCursorBlinkPhase) != shownCursorOn_)
            showCursorPhase(display);
    }
}

// While the program waits nothing on the screen changes but the cursor, so
// only its cell is painted again.
void WindowPort::showCursorPhase(const Display& display) {
    shownCursorOn_ = phaseOn(SDL_GetTicks(), kCursorBlinkPhase);
    // Drawn with the text phase last painted, so the cell matches the rest of the screen; an empty
    // area means nothing to paint.
    const PixelArea cell = renderCursorCellInto(display, frame_, shownBlinkOn_, shownCursorOn_);
    if (cell.width > 0) showPicturePart(window_, frame_, {cell.x, cell.y, cell.width, cell.height});
}

void WindowPort::pollKeys(Display& display) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(display, event);
}

void WindowPort::busy(Display& display) {
    // Within 100 ms of the last picture this returns at once, without polling keys either, so a
    // busy program spends little time here.
    if (SDL_GetTicks() - lastShown_ < kBusyShowInterval) return;
    pollKeys(display);
    show(display);
}

void WindowPort::waitForTones(Display& display) {
    if (!tonesPending(speaker_)) return;
    show(display);
    // Each pass waits at most 2 ms for an event, then asks the tones again. Blink phases are not
    // checked here, so blinking stands still unless a window event forces a repaint.
    while (tonesPending(speaker_)) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, int(kToneWaitSlice))) handleEvent(display, event);
        if (needsShow_) show(display);
    }
}

void WindowPort::queueTone(int frequency, int steps) {
    traceEvent(trace_, "tone " + std::to_string(frequency) + " " + std::to_string(steps));
    playTone(speaker_, frequency, steps);
}

void WindowPort::stopTone() { silenceTones(speaker_); }

void WindowPort::bell() {
    traceEvent(trace_, "bell");
    playTone(speaker_, kBellFrequency, kBellSteps);
}

void WindowPort::modeChanged(int mode) { traceEvent(trace_, "mode " + std::to_string(mode)); }
void WindowPort::faultRaised(int number) { traceEvent(trace_, "fault " + std::to_string(number)); }

}  // namespace molven
