#include "host/frontends/desktop/desktop_port.h"

#include <SDL_keycode.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <iostream>

#include "host/shared/data_file_watch.h"
#include "host/shared/error_line.h"
#include "host/frontends/desktop/screenshot.h"
#include "host/frontends/desktop/sdl_keys.h"
#include "host/shared/program_title.h"
#include "host/shared/stop_signals.h"
#include "screen/display_geometry.h"
#include "screen/tone.h"
#include "screen/program_end.h"

namespace molven {
namespace {

constexpr std::uint32_t kBusyShowInterval = 100;
constexpr int kToneWaitLimit = 50;  // a wake-up of the tone player is never waited for longer
constexpr std::uint32_t kToneShowAfter = 40;
constexpr int kEndDrainSlice = 5;
constexpr std::uint32_t kEndDrainLimit = 1000;
constexpr int kSoundOpenIdleMs = 50;

static_assert(sizeof(Rgb) == 3, "the palette is passed as 256 RGB triples");

DesktopPicture asPicture(const IndexedImage& image) {
    const bool whole = image.palette && image.indices.size() == std::size_t(image.width) * std::size_t(image.height);
    return {whole ? image.indices.data() : nullptr,
            whole ? reinterpret_cast<const std::uint8_t*>(image.palette->data()) : nullptr, image.width, image.height};
}

const std::array<Rgb, 256> kBlackPalette{};

}  // namespace

DesktopPort::~DesktopPort() {
    stopWatchingSignals();
    char why[64];
    if (desktop_) device_.close(desktop_, why, sizeof why);
}

// The event wait cannot watch the signal pipe (nor a followed data file's
// folder) itself, so a thread waits on it (blocked, using no CPU) and wakes
// the event wait.
void DesktopPort::watchSignals() {
    const int wakeFd = stopOrWatchFd();
    if (wakeFd < 0 || ::pipe2(watcherStop_, O_CLOEXEC) != 0) return;
    signalWatcher_ = std::thread([this, wakeFd] {
        for (;;) {
            pollfd watched[2] = {{wakeFd, POLLIN, 0}, {watcherStop_[0], POLLIN, 0}};
            while (::poll(watched, 2, -1) < 0 && errno == EINTR) {}
            if (!(watched[0].revents & POLLIN)) return;
            const bool stopping = stopSignal() != 0;
            if (stopping || takeDataFileEvents()) device_.wake(desktop_);
            if (stopping) return;
        }
    });
}

void DesktopPort::stopWatchingSignals() {
    if (signalWatcher_.joinable()) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(watcherStop_[1], &byte, 1);
        signalWatcher_.join();
    }
    for (int& end : watcherStop_) {
        if (end >= 0) ::close(end);
        end = -1;
    }
}

DesktopPort::Milliseconds DesktopPort::now() const {
    return Milliseconds(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_).count());
}

void DesktopPort::note(const std::string& line) { (trace_.errors ? *trace_.errors : std::cerr) << line << '\n'; }

// The first frame is the blank text screen the program starts from, shown
// at once rather than at the program's first wait.
bool DesktopPort::open(std::string& error) {
    char reason[256] = "";
    desktop_ = device_.open(reason, sizeof reason);
    if (!desktop_) {
        error = reason;
        return false;
    }
    frame_.width = 720;
    frame_.height = 400;
    frame_.indices.assign(std::size_t(frame_.width) * std::size_t(frame_.height), 0);
    frame_.palette = &kBlackPalette;
    device_.showPicture(desktop_, asPicture(frame_));
    lastShown_ = now();
    pointer_.moved(lastShown_);
    watchSignals();
    return true;
}

void DesktopPort::finish(Display& display) {
    if (!lost_) show(display);
    const std::uint32_t start = now();
    try {
        while (!lost_ && device_.tonesSounding(desktop_) && now() - start < kEndDrainLimit && !stopSignal()) {
            DesktopEvent event;
            if (device_.nextEvent(desktop_, kEndDrainSlice, &event)) handleEvent(display, event);
        }
    } catch (const ProgramEnd&) {
        // The window was closed while the last tone played: nothing is left to do.
    }
    stopWatchingSignals();
    char why[64] = "";
    const bool closed = device_.close(desktop_, why, sizeof why);
    desktop_ = nullptr;
    if (!closed && !lost_) note(errorLineText(why));
    lost_ = lost_ || !closed;
}

void DesktopPort::show(const Display& display) {
    const std::uint32_t time = now();
    shownBlinkOn_ = blinkPhaseOn(time, kTextBlinkPhaseMs);
    shownCursorOn_ = blinkPhaseOn(time, kCursorBlinkPhaseMs);
    renderIndexedInto(display, frame_, shownBlinkOn_, shownCursorOn_);
    device_.showPicture(desktop_, asPicture(frame_));
    lastShown_ = time;
    needsShow_ = false;
}

// Milliseconds until something on the screen changes by itself; -1 when
// nothing blinks, so that the wait needs no timeout.
int DesktopPort::blinkTimeout(const Display& display) const {
    const std::uint32_t time = now();
    std::uint32_t timeout = 0;
    if (textBlinks(display)) timeout = untilBlinkChange(time, kTextBlinkPhaseMs);
    if (display.cursorVisible) {
        const std::uint32_t cursor = untilBlinkChange(time, kCursorBlinkPhaseMs);
        timeout = timeout == 0 ? cursor : std::min(timeout, cursor);
    }
    return timeout == 0 ? -1 : int(timeout);
}

void DesktopPort::saveScreenshot(const Display& display) {
    std::string error;
    const auto saved = molven::saveScreenshot(display, screenshots_, std::time(nullptr), error);
    note(errorLineText(saved ? "screen saved as " + saved->string() : error));
}

// The window's own keys, which the program never sees: Alt+Enter,
// Print-Screen (Ctrl+Print-Screen goes to the program), Ctrl+Shift+S (the
// same screenshot where the desktop takes Print-Screen for itself) and
// Ctrl+Q.
bool DesktopPort::handleDesktopKey(const Display& display, const DesktopEvent& key) {
    const auto code = SDL_Keycode(key.key);
    const bool ctrl = (key.modifiers & KMOD_CTRL) != 0;
    const bool alt = (key.modifiers & KMOD_ALT) != 0;
    const bool shift = (key.modifiers & KMOD_SHIFT) != 0;
    const bool screenshotKey =
        (key.scancode == SDL_SCANCODE_PRINTSCREEN && !ctrl && !alt) || (code == SDLK_s && ctrl && shift && !alt);
    if (isFullscreenToggle(code, key.modifiers)) {
        if (!key.repeat) device_.toggleFullscreen(desktop_);
    } else if (screenshotKey) {
        if (!key.repeat) saveScreenshot(display);
    } else if (code == SDLK_q && ctrl && !alt) {
        throw ProgramEnd{EndReason::UserClosed};
    } else {
        return false;
    }
    dropNextText_ = true;
    return true;
}

void DesktopPort::handleKeyDown(Display& display, const DesktopEvent& key) {
    if (handleDesktopKey(display, key)) return;
    const KeyDownResult result = translateKeyDown(SDL_Keycode(key.key), SDL_Scancode(key.scancode), key.modifiers);
    if (result.key) display.keys.push_back(*result.key);
    dropNextText_ = result.dropText;
}

void DesktopPort::handleEvent(Display& display, const DesktopEvent& event) {
    endIfStopSignalled();
    switch (event.kind) {
    case kDesktopEventClosed: throw ProgramEnd{EndReason::UserClosed};
    case kDesktopEventLost:
        if (!lost_) note(errorLineText(event.text));
        lost_ = true;
        throw ProgramEnd{EndReason::DeviceLost};
    case kDesktopEventKeyDown: handleKeyDown(display, event); break;
    case kDesktopEventText:
        if (dropNextText_) {
            dropNextText_ = false;
            break;
        }
        for (const KeyEvent& key : translateTextInput(event.text)) display.keys.push_back(key);
        break;
    case kDesktopEventRepaint: needsShow_ = true; break;
    case kDesktopEventPointer: pointerMoved(event); break;
    case kDesktopEventPointerLeft: setTitle(readout_.pointerLeft()); break;
    default: break;
    }
}

void DesktopPort::keyRequested(const Display& display, KeyWait) { traceKeyRequest(trace_, display); }

void DesktopPort::waitForKeys(Display& display, KeyWait) {
    endIfStopSignalled();
    endIfDataFileChanged();
    const std::size_t queued = display.keys.size();
    show(display);
    while (display.keys.size() <= queued) {
        DesktopEvent event;
        if (device_.nextEvent(desktop_, waitTimeout(display), &event)) {
            handleEvent(display, event);
            pollKeys(display);
        } else if (!soundOpened_) {
            openSoundWhileIdle();
        }
        endIfDataFileChanged();
        hidePointerWhenStill();
        const std::uint32_t time = now();
        if (needsShow_ || (textBlinks(display) && blinkPhaseOn(time, kTextBlinkPhaseMs) != shownBlinkOn_))
            show(display);
        else if (display.cursorVisible && blinkPhaseOn(time, kCursorBlinkPhaseMs) != shownCursorOn_)
            showCursorPhase(display);
    }
    lastShown_ = now();
}

// The sound device takes a few milliseconds (tens with a sound server) to
// open: it is opened once the program has waited a moment for a key with
// nothing to do, so that neither the first frame nor the first tone waits
// for it. A tone of no length only opens it.
void DesktopPort::openSoundWhileIdle() {
    soundOpened_ = true;
    device_.playTone(desktop_, 0, 0);
}

namespace {

// The sooner of two timeouts, either of which may be -1 (none).
int sooner(int a, int b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); }

}  // namespace

int DesktopPort::waitTimeout(const Display& display) const {
    const int timeout = sooner(blinkTimeout(display), pointer_.timeout(now()));
    return soundOpened_ ? timeout : sooner(timeout, kSoundOpenIdleMs);
}

// While the program waits nothing on the screen changes but the cursor, so
// only its cell is painted again.
void DesktopPort::showCursorPhase(const Display& display) {
    shownCursorOn_ = blinkPhaseOn(now(), kCursorBlinkPhaseMs);
    const PixelArea cell = renderCursorCellInto(display, frame_, shownBlinkOn_, shownCursorOn_);
    if (cell.width > 0) device_.showPicturePart(desktop_, asPicture(frame_), {cell.x, cell.y, cell.width, cell.height});
}

void DesktopPort::pollKeys(Display& display) {
    DesktopEvent event;
    while (device_.nextEvent(desktop_, 0, &event)) handleEvent(display, event);
}

// A redraw shorter than the interval is shown once, complete, at the next wait.
void DesktopPort::busy(Display& display) {
    if (now() - lastShown_ < kBusyShowInterval) return;
    pollKeys(display);
    show(display);
}

// The screen is shown (and shown again for the window's repaints) only when
// the wait lasts: a frame costs time, and the next tone must be queued
// within a few milliseconds of the wait's end to follow on the next sample.
void DesktopPort::waitForTones(Display& display) {
    if (!device_.tonesPending(desktop_)) return;
    const std::uint32_t start = now();
    bool shown = false;
    while (device_.tonesPending(desktop_)) {
        const std::uint32_t waited = now() - start;
        const bool lasting = waited >= kToneShowAfter;
        if (lasting && (!shown || needsShow_)) {
            show(display);
            shown = true;
        }
        DesktopEvent event;
        if (device_.nextEvent(desktop_, lasting ? kToneWaitLimit : int(kToneShowAfter - waited), &event))
            handleEvent(display, event);
        hidePointerWhenStill();
    }
    lastShown_ = now();
}

void DesktopPort::queueTone(int frequency, int steps) {
    soundOpened_ = true;
    traceTone(trace_, frequency, steps);
    device_.playTone(desktop_, frequency, steps);
}

void DesktopPort::stopTone() { device_.silenceTones(desktop_); }

void DesktopPort::bell() {
    soundOpened_ = true;
    traceBell(trace_);
    device_.playTone(desktop_, kBellFrequency, kBellSteps);
}

void DesktopPort::modeChanged(int mode) {
    traceMode(trace_, mode);
    setTitle(readout_.chartGone());
}
void DesktopPort::faultRaised(int number) { traceFault(trace_, number); }

void DesktopPort::dataFileLoaded(std::string_view fileName) { setTitle(readout_.titleNamed(programTitle(fileName))); }

void DesktopPort::chartShown(const ChartGeometry& chart) { setTitle(readout_.chartShown(chart)); }

void DesktopPort::setTitle(const std::optional<std::string>& title) {
    if (title) device_.setTitle(desktop_, title->c_str());
}

void DesktopPort::pointerMoved(const DesktopEvent& event) {
    if (pointer_.moved(now())) device_.showPointer(desktop_, true);
    setTitle(readout_.pointerAt({event.width, event.height}, event.x, event.y));
}

void DesktopPort::hidePointerWhenStill() {
    if (pointer_.hideDue(now())) device_.showPointer(desktop_, false);
}

}  // namespace molven
