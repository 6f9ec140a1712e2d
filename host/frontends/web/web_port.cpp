#include "host/frontends/web/web_port.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "host/frontends/web/web_page.h"
#include "host/shared/event_lines.h"
#include "screen/display_geometry.h"
#include "screen/program_end.h"

namespace molven {
namespace {

// Long work lets the page paint and take events this often.
constexpr double kBusyYieldIntervalMs = 100;
constexpr double kPlayerStepSeconds = 2048.0 / 1193180.0;
constexpr int kBellFrequency = 800;
constexpr double kBellSeconds = 0.25;

std::uint32_t rgbaOf(Rgb colour) {
    return std::uint32_t(colour.r) | std::uint32_t(colour.g) << 8 | std::uint32_t(colour.b) << 16 | 0xFF000000u;
}

}  // namespace

WebPort::WebPort(std::deque<KeyEvent>& typed) : typed_(typed), started_(web::nowMs()), resumed_(started_) {}

void WebPort::showPicture(const Display& display, bool blinkOn, bool cursorOn) {
    renderIndexedInto(display, indexed_, blinkOn, cursorOn);
    std::array<std::uint32_t, 256> colours;
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = rgbaOf((*indexed_.palette)[i]);
    rgba_.resize(indexed_.indices.size());
    std::transform(indexed_.indices.begin(), indexed_.indices.end(), rgba_.begin(),
                   [&](std::uint8_t index) { return colours[index]; });
    web::showPicture(rgba_.data(), indexed_.width, indexed_.height);
    shownBlinkOn_ = blinkOn;
    shownCursorOn_ = cursorOn;
}

// The program has been suspended and runs again; a page that started
// another run meanwhile ends this one here, as closing a window would.
void WebPort::suspended() {
    resumed_ = web::nowMs();
    if (web::runAbandoned()) throw ProgramEnd{EndReason::WindowClosed};
}

void WebPort::show(const Display& display) {
    if (web::stillPictures()) return showPicture(display, true, true);
    const auto time = std::uint32_t(web::nowMs() - started_);
    showPicture(display, blinkPhaseOn(time, kTextBlinkPhaseMs), blinkPhaseOn(time, kCursorBlinkPhaseMs));
}

// Milliseconds until something on the screen changes by itself; -1 when
// nothing blinks, so that the page sets no timer.
int WebPort::blinkTimeout(const Display& display) const {
    if (web::stillPictures()) return -1;
    const auto time = std::uint32_t(web::nowMs() - started_);
    std::uint32_t timeout = 0;
    if (textBlinks(display)) timeout = untilBlinkChange(time, kTextBlinkPhaseMs);
    if (display.cursorVisible) {
        const std::uint32_t cursor = untilBlinkChange(time, kCursorBlinkPhaseMs);
        timeout = timeout == 0 ? cursor : std::min(timeout, cursor);
    }
    return timeout == 0 ? -1 : int(timeout);
}

bool WebPort::blinkChanged(const Display& display) const {
    if (web::stillPictures()) return false;
    const auto time = std::uint32_t(web::nowMs() - started_);
    return (textBlinks(display) && blinkPhaseOn(time, kTextBlinkPhaseMs) != shownBlinkOn_) ||
           (display.cursorVisible && blinkPhaseOn(time, kCursorBlinkPhaseMs) != shownCursorOn_);
}

void WebPort::logShot() {
    char line[16];
    std::snprintf(line, sizeof line, "shot %04d", ++shotCount_);
    web::logEvent(line);
}

void WebPort::keyRequested(const Display& display, KeyWait) {
    if (web::shotsKept()) {
        showPicture(display, true, true);
        web::keepShot();
    }
    logShot();
}

void WebPort::waitForKeys(Display& display, KeyWait) {
    const std::size_t queued = display.keys.size();
    show(display);
    web::keyWaitStarted();
    for (;;) {
        pollKeys(display);
        if (display.keys.size() > queued) return;
        web::waitForPage(blinkTimeout(display));
        suspended();
        if (blinkChanged(display)) show(display);
    }
}

void WebPort::pollKeys(Display& display) {
    display.keys.insert(display.keys.end(), typed_.begin(), typed_.end());
    typed_.clear();
}

void WebPort::busy(Display& display) {
    if (web::nowMs() - resumed_ < kBusyYieldIntervalMs) return;
    show(display);
    web::yieldToPage();
    suspended();
    pollKeys(display);
}

void WebPort::waitForTones(Display& display) {
    show(display);
    web::waitForTonesToEnd();
    suspended();
}

void WebPort::queueTone(int frequency, int steps) {
    web::logEvent(toneEventLine(frequency, steps).c_str());
    web::playTone(frequency, steps * kPlayerStepSeconds);
}

void WebPort::stopTone() { web::silenceTones(); }

void WebPort::bell() {
    web::logEvent(bellEventLine().c_str());
    web::playTone(kBellFrequency, kBellSeconds);
}

void WebPort::modeChanged(int mode) { web::logEvent(modeEventLine(mode).c_str()); }
void WebPort::faultRaised(int number) { web::logEvent(faultEventLine(number).c_str()); }

void WebPort::finish(const Display& display) {
    if (web::shotsKept()) {
        showPicture(display, true, true);
        web::keepShot();
    } else {
        show(display);
    }
    logShot();
    web::logEvent("end");
}

}  // namespace molven
