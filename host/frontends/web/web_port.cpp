#include "host/frontends/web/web_port.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "host/frontends/web/page_readout.h"
#include "host/frontends/web/web_page.h"
#include "host/frontends/web/web_presenter.h"
#include "host/shared/event_lines.h"
#include "screen/display_geometry.h"
#include "screen/program_end.h"
#include "screen/tone.h"

namespace molven {
namespace {

// Long work lets the page paint and take events this often.
constexpr double kBusyYieldIntervalMs = 100;

}  // namespace

WebPort::WebPort(std::deque<KeyEvent>& typed, ShotAlbum& shots)
    : typed_(typed), shots_(shots), resumed_(web::nowMs()) {}

// The screen, and over it what blinks: the screen with blinking text dark
// and the cursor's cell with the cursor (none in still pictures, whose
// screen shows both lit).
void WebPort::showPicture(const Display& display, bool still) {
    WebPresenter& presenter = webPresenter();
    renderIndexedInto(display, indexed_, true, still);
    presenter.setScreen(indexed_);
    if (!still && textBlinks(display)) {
        renderIndexedInto(display, indexed_, false, false);
        presenter.setTextOff(&indexed_);
    } else {
        presenter.setTextOff(nullptr);
    }
    if (!still && display.cursorVisible) {
        renderIndexedInto(display, indexed_, true, false);
        const PixelArea cell = renderCursorCellInto(display, indexed_, true, true);
        presenter.setCursorOn(&indexed_, cell);
    } else {
        presenter.setCursorOn(nullptr, {});
    }
    presenter.present(kTextBlinkPhaseMs, kCursorBlinkPhaseMs);
}

// The program has been suspended and runs again; a page that started
// another run meanwhile ends this one here, as closing a window would.
void WebPort::suspended() {
    resumed_ = web::nowMs();
    if (web::runAbandoned()) throw ProgramEnd{EndReason::WindowClosed};
}

// The screen as the shots show it: blinking text lit, the cursor where it is visible.
void WebPort::showStill(const Display& display) { showPicture(display, true); }

void WebPort::show(const Display& display) { showPicture(display, web::stillPictures()); }

void WebPort::logShot() { web::logEvent(shotEventLine(++shotCount_).c_str()); }

// The screen as the shots show it (blinking text lit, the cursor where it
// is visible), into the album; the canvas is not touched.
void WebPort::keepShot(const Display& display) {
    renderIndexedInto(display, indexed_, true, true);
    shots_.keep(indexed_);
}

// Keys given at the start are taken without a wait: a long run of them
// lets the page paint and take events as long drawing does.
void WebPort::letPageRun(const Display& display) {
    if (web::nowMs() - resumed_ < kBusyYieldIntervalMs) return;
    show(display);
    web::yieldToPage();
    suspended();
}

void WebPort::keyRequested(const Display& display, KeyWait) {
    if (web::shotsKept()) keepShot(display);
    logShot();
    letPageRun(display);
}

namespace {

// The screen's text without the row the cursor stands on: what typing at the
// prompt leaves as it was.
std::string textAroundCursor(const std::string& text, int cursorRow) {
    std::string rest;
    std::size_t start = 0;
    for (int row = 1; start < text.size(); ++row) {
        const std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        if (row != cursorRow) rest.append(text, start, next - start);
        start = next;
    }
    return rest;
}

}  // namespace

// A text screen goes to the page's live region once as it is shown; at the
// prompt not again with every key typed into it, only when more than the
// typed row changes (a new prompt after a name that was not found).
void WebPort::mirrorText(const Display& display, KeyWait wait) {
    if (!display.mode.isText()) return;
    std::string text = lastScreenText(display);
    std::string around = textAroundCursor(text, display.cursorRow);
    const bool typing = wait == KeyWait::LineEditor && editing_ && around == mirroredAround_;
    editing_ = wait == KeyWait::LineEditor;
    mirroredAround_ = std::move(around);
    if (typing || text == mirroredText_) return;
    mirroredText_ = std::move(text);
    web::textScreenShown(mirroredText_);
}

void WebPort::waitForKeys(Display& display, KeyWait wait) {
    const std::size_t queued = display.keys.size();
    show(display);
    mirrorText(display, wait);
    web::keyWaitStarted();
    for (;;) {
        pollKeys(display);
        if (display.keys.size() > queued) return;
        web::waitForPage();
        suspended();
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

void WebPort::modeChanged(int mode) {
    web::logEvent(modeEventLine(mode).c_str());
    web::chartOffScreen();
    mirroredText_.clear();
    mirroredAround_.clear();
}

void WebPort::chartShown(const ChartGeometry& geometry) { web::chartOnScreen(geometry); }
void WebPort::faultRaised(int number) { web::logEvent(faultEventLine(number).c_str()); }

void WebPort::dataFileLoaded(std::string_view fileName) { web::dataFileRead(std::string(fileName).c_str()); }

void WebPort::finish(const Display& display) {
    if (web::shotsKept()) {
        keepShot(display);
        showStill(display);
    } else {
        show(display);
    }
    mirrorText(display, KeyWait::AnyKey);
    logShot();
    web::logEvent("end");
}

}  // namespace molven
