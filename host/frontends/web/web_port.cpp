#include "host/frontends/web/web_port.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "host/frontends/web/web_page.h"
#include "host/shared/event_lines.h"
#include "screen/display_geometry.h"
#include "screen/program_end.h"
#include "screen/tone.h"

namespace molven {
namespace {

// Long work lets the page paint and take events this often.
constexpr double kBusyYieldIntervalMs = 100;

std::uint32_t rgbaOf(Rgb colour) {
    return std::uint32_t(colour.r) | std::uint32_t(colour.g) << 8 | std::uint32_t(colour.b) << 16 | 0xFF000000u;
}

}  // namespace

WebPort::WebPort(std::deque<KeyEvent>& typed, ShotAlbum& shots)
    : typed_(typed), shots_(shots), resumed_(web::nowMs()) {}

void WebPort::paletteColours() {
    for (std::size_t i = 0; i < colours_.size(); ++i) colours_[i] = rgbaOf((*indexed_.palette)[i]);
}

// The pixels of an area of the indexed picture, as RGBA, into rgba_.
void WebPort::toRgba(PixelArea area) {
    rgba_.resize(std::size_t(area.width) * std::size_t(area.height));
    auto out = rgba_.begin();
    for (int y = area.y; y < area.y + area.height; ++y) {
        const auto row = indexed_.indices.begin() + std::ptrdiff_t(y) * indexed_.width + area.x;
        out = std::transform(row, row + area.width, out, [&](std::uint8_t index) { return colours_[index]; });
    }
}

void WebPort::showPicture(const Display& display, bool blinkOn, bool cursorOn) {
    renderIndexedInto(display, indexed_, blinkOn, cursorOn);
    paletteColours();
    toRgba({0, 0, indexed_.width, indexed_.height});
    web::showPicture(rgba_.data(), indexed_.width, indexed_.height);
}

// Over the picture with blinking text lit and no cursor: the screen with
// blinking text dark, and the cursor's cell with the cursor.
void WebPort::showBlinkLayers(const Display& display) {
    if (textBlinks(display)) {
        renderIndexedInto(display, indexed_, false, false);
        toRgba({0, 0, indexed_.width, indexed_.height});
        web::showBlinkLayer(web::BlinkLayer::TextOff, kTextBlinkPhaseMs, rgba_.data(), 0, 0, indexed_.width,
                            indexed_.height);
    } else {
        web::hideBlinkLayer(web::BlinkLayer::TextOff);
    }
    const PixelArea cell = display.cursorVisible ? renderCursorCellInto(display, indexed_, true, true) : PixelArea{};
    if (cell.width > 0 && cell.height > 0) {
        toRgba(cell);
        web::showBlinkLayer(web::BlinkLayer::CursorOn, kCursorBlinkPhaseMs, rgba_.data(), cell.x, cell.y, cell.width,
                            cell.height);
    } else {
        web::hideBlinkLayer(web::BlinkLayer::CursorOn);
    }
}

// The program has been suspended and runs again; a page that started
// another run meanwhile ends this one here, as closing a window would.
void WebPort::suspended() {
    resumed_ = web::nowMs();
    if (web::runAbandoned()) throw ProgramEnd{EndReason::WindowClosed};
}

// The screen as the shots show it: blinking text lit, the cursor where it is visible.
void WebPort::showStill(const Display& display) {
    showPicture(display, true, true);
    web::hideBlinkLayer(web::BlinkLayer::TextOff);
    web::hideBlinkLayer(web::BlinkLayer::CursorOn);
}

void WebPort::show(const Display& display) {
    if (web::stillPictures()) return showStill(display);
    showPicture(display, true, false);
    showBlinkLayers(display);
}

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

void WebPort::waitForKeys(Display& display, KeyWait) {
    const std::size_t queued = display.keys.size();
    show(display);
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

void WebPort::modeChanged(int mode) { web::logEvent(modeEventLine(mode).c_str()); }
void WebPort::faultRaised(int number) { web::logEvent(faultEventLine(number).c_str()); }

void WebPort::dataFileLoaded(std::string_view fileName) { web::dataFileRead(std::string(fileName).c_str()); }

void WebPort::finish(const Display& display) {
    if (web::shotsKept()) {
        keepShot(display);
        showStill(display);
    } else {
        show(display);
    }
    logShot();
    web::logEvent("end");
}

}  // namespace molven
