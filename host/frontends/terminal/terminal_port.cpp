#include "host/frontends/terminal/terminal_port.h"

#include <cstdlib>
#include <cstring>

#include "host/frontends/terminal/picture_bounds.h"
#include "host/frontends/terminal/shown_picture.h"
#include "host/frontends/terminal/sixel_encoder.h"
#include "host/shared/event_lines.h"
#include "host/shared/stop_signals.h"
#include "screen/display_geometry.h"
#include "screen/program_end.h"

namespace molven {
namespace {

// A lone Esc is the Esc key when no byte follows it within this time.
constexpr int kEscDelayMs = 50;
constexpr auto kBusyShowInterval = std::chrono::milliseconds(100);
constexpr int kToneWaitSlice = 2;
constexpr auto kEndDrainLimit = std::chrono::milliseconds(1000);

enum ShownKind { kNothing = -1, kText, kSizeNeeded, kBlocks, kPicture };

constexpr std::string_view kFrameStart = "\x1b[?2026h";
constexpr std::string_view kFrameEnd = "\x1b[?2026l";
constexpr std::string_view kClear = "\x1b[0m\x1b[2J";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
// A blinking underline, or a blinking block for the insert shape.
constexpr std::string_view kUnderlineCursor = "\x1b[3 q";
constexpr std::string_view kBlockCursor = "\x1b[1 q";

int milliseconds(std::chrono::steady_clock::duration duration) {
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

// Whether every colour `now` uses has a register in `sent`.
bool registersCover(const SixelRegisters& sent, const SixelRegisters& now) {
    for (std::size_t colour = 0; colour < now.size(); ++colour)
        if (now[colour] >= 0 && sent[colour] < 0) return false;
    return true;
}

}  // namespace

bool TerminalPort::open(std::string& error) {
    if (!device_.open(error)) return false;
    capabilities_.truecolor = saysTruecolor(std::getenv("COLORTERM"));
    size_ = device_.size();
    noteWindowSize(capabilities_, size_);
    askCapabilities();
    graphics_ = chooseGraphics(asked_, capabilities_);
    return true;
}

// The answers come as input; keys typed meanwhile are kept for the program.
void TerminalPort::askCapabilities() {
    if (!device_.write(kCapabilityQuery)) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCapabilityWaitMs);
    while (!capabilities_.answered) {
        const int remaining = milliseconds(deadline - std::chrono::steady_clock::now());
        if (remaining <= 0) break;
        std::string bytes;
        const TerminalWake wake = device_.wait(remaining, bytes);
        parser_.feed(bytes);
        takeInputs(nullptr, false);
        if (wake.lost || wake.endSignal) break;
    }
}

void TerminalPort::takeInputs(Display* display, bool noMoreComing) {
    for (const TerminalInput& input : parser_.take(noMoreComing)) {
        if (const auto* reply = std::get_if<TerminalReply>(&input)) {
            if (!capabilities_.answered) noteReply(capabilities_, *reply, size_);
            continue;
        }
        for (const KeyEvent& key : keyEventsOf(input)) {
            if (display) display->keys.push_back(key);
            else early_.push_back(key);
        }
    }
}

void TerminalPort::handleWake(Display* display, const TerminalWake& wake, std::string& bytes, bool timedOut) {
    if (wake.endSignal) throw ProgramEnd{EndReason::Signal};
    parser_.feed(bytes);
    bytes.clear();
    takeInputs(display, timedOut);
    if (wake.lost) throw ProgramEnd{EndReason::TerminalLost};
    if (wake.resized) {
        layOut();
        if (display) show(*display);
    }
}

void TerminalPort::layOut() {
    size_ = device_.size();
    noteWindowSize(capabilities_, size_);
    shownKind_ = kNothing;
}

void TerminalPort::keyRequested(const Display& display, KeyWait) { traceKeyRequest(trace_, display); }

void TerminalPort::waitForKeys(Display& display, KeyWait) {
    const std::size_t queued = display.keys.size();
    display.keys.insert(display.keys.end(), early_.begin(), early_.end());
    early_.clear();
    endIfStopSignalled();  // one that came while the terminal was asked
    show(display);
    while (display.keys.size() <= queued) {
        const bool partial = parser_.waitingForMore();
        std::string bytes;
        const TerminalWake wake = device_.wait(partial ? kEscDelayMs : -1, bytes);
        const bool timedOut = partial && !wake.input && !wake.resized && !wake.endSignal && !wake.lost;
        handleWake(&display, wake, bytes, timedOut);
    }
}

void TerminalPort::pollKeys(Display& display) {
    for (;;) {
        std::string bytes;
        const TerminalWake wake = device_.wait(0, bytes);
        handleWake(&display, wake, bytes, false);
        if (!wake.input) return;
    }
}

void TerminalPort::busy(Display& display) {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastShown_ < kBusyShowInterval) return;
    pollKeys(display);
    show(display);
}

void TerminalPort::finish(Display& display) {
    try {
        if (device_.isOpen()) show(display);
        const auto start = std::chrono::steady_clock::now();
        while (speaker_.playing() && std::chrono::steady_clock::now() - start < kEndDrainLimit) {
            std::string bytes;
            const TerminalWake wake = device_.wait(kToneWaitSlice, bytes);
            if (wake.endSignal || wake.lost) break;
        }
    } catch (const ProgramEnd&) {
        // The terminal went away: there is nothing left to show it on.
    }
    speaker_.close();
    device_.close();
}

void TerminalPort::show(const Display& display) {
    lastShown_ = std::chrono::steady_clock::now();
    const bool textFits = size_.columns >= display.columns && size_.rows >= display.rows;
    const int kind = display.mode.isText()                   ? (textFits ? kText : kSizeNeeded)
                     : graphics_ == TerminalGraphics::Blocks ? kBlocks
                                                             : kPicture;
    std::string frame;
    if (kind != shownKind_) {
        leaveKind(shownKind_, frame);
        frame += kClear;
        cellWriter_.forget();
        sentScale_ = 0;
        sizeNeededShown_.clear();
        cursorShown_ = true;  // unknown: hidden again below when it must be
        shownKind_ = kind;
    }
    switch (kind) {
    case kText: appendTextScreen(display, frame); break;
    case kSizeNeeded: appendSizeNeeded(display, frame); break;
    case kBlocks: appendBlocks(display, frame); break;
    default: appendPicture(display, frame); break;
    }
    appendCursor(display, frame);
    if (frame.empty()) return;
    const std::string whole = std::string(kFrameStart) + frame + std::string(kFrameEnd);
    if (!device_.write(whole)) throw ProgramEnd{EndReason::TerminalLost};
}

void TerminalPort::leaveKind(int kind, std::string& frame) {
    if (kind == kPicture && graphics_ == TerminalGraphics::Kitty) frame += kKittyDeletePicture;
}

void TerminalPort::appendTextScreen(const Display& display, std::string& frame) {
    textScreenCells(display, cells_);
    cellWriter_.append(cells_, display.columns, display.rows, textDepth(), frame);
}

void TerminalPort::appendSizeNeeded(const Display& display, std::string& frame) {
    const std::string line = "molven needs a terminal of at least " + std::to_string(display.columns) + " x " +
                             std::to_string(display.rows) + " cells";
    const std::string shown = line + " at " + std::to_string(size_.columns) + "x" + std::to_string(size_.rows);
    if (shown == sizeNeededShown_) return;
    sizeNeededShown_ = shown;
    frame += kClear;
    const int column = std::max(1, (size_.columns - int(line.size())) / 2 + 1);
    appendCursorMove(frame, std::max(1, (size_.rows + 1) / 2), column);
    frame += line.substr(0, std::size_t(std::max(0, size_.columns)));
}

void TerminalPort::appendBlocks(const Display& display, std::string& frame) {
    renderIndexedInto(display, native_, true, true);
    const BlockGrid grid = blockGridFor(size_.columns, size_.rows);
    blocks_.cells(native_, display.g.backgroundColour, grid, cells_);
    cellWriter_.append(cells_, grid.columns, grid.rows, blockDepth(), frame);
}

// Sixel pictures scroll the screen when they reach its last row, so they
// keep above it.
void TerminalPort::appendPicture(const Display& display, std::string& frame) {
    renderIndexedInto(display, native_, true, true);
    const bool sixel = graphics_ == TerminalGraphics::Sixel;
    const PictureSize area = pictureArea(size_.columns, sixel ? size_.rows - 1 : size_.rows, capabilities_.cellWidth,
                                         capabilities_.cellHeight);
    const int scale = pictureScale(displaySize({native_.width, native_.height}), area);
    scaleToDisplay(native_, scale, scaled_);
    const bool samePlace = scale == sentScale_ && sentPalette_ == display.palette &&
                           scaled_.width == sentScaled_.width && scaled_.height == sentScaled_.height;
    if (samePlace && scaled_.indices == sentScaled_.indices) return;
    const SixelRegisters registers = sixel ? sixelRegistersFor(scaled_) : SixelRegisters{};
    if (sixel && samePlace && capabilities_.cellHeight > 0 && registersCover(sentRegisters_, registers)) {
        appendChangedSixelRows(frame);
    } else {
        frame += "\x1b[H";
        if (sixel) appendSixel(scaled_, frame);
        else kitty_.append(scaled_, frame);
        sentRegisters_ = registers;
    }
    std::swap(sentScaled_, scaled_);
    sentPalette_ = display.palette;
    sentScale_ = scale;
}

// Only the cell rows whose pixels changed are sent again, as a picture of
// their own placed at the first of them, with the registers sent before.
void TerminalPort::appendChangedSixelRows(std::string& frame) {
    const std::size_t width = std::size_t(scaled_.width);
    const auto rowDiffers = [&](int y) {
        return std::memcmp(&scaled_.indices[std::size_t(y) * width], &sentScaled_.indices[std::size_t(y) * width],
                           width) != 0;
    };
    int first = 0, last = scaled_.height;
    while (first < last && !rowDiffers(first)) ++first;
    while (last > first && !rowDiffers(last - 1)) --last;
    const int cell = capabilities_.cellHeight;
    const int top = first / cell * cell;
    const int bottom = std::min(scaled_.height, (last + cell - 1) / cell * cell);
    appendCursorMove(frame, top / cell + 1, 1);
    appendSixelRows(scaled_, top, bottom, sentRegisters_, frame);
}

void TerminalPort::appendCursor(const Display& display, std::string& frame) {
    const bool wanted = shownKind_ == kText && display.cursorVisible;
    if (wanted && (!frame.empty() || !cursorShown_ || cursorRow_ != display.cursorRow ||
                   cursorColumn_ != display.cursorColumn || cursorInsert_ != display.cursorInsertShape)) {
        const int column = std::min(display.cursorColumn, display.columns);
        appendCursorMove(frame, display.cursorRow, column);
        frame += display.cursorInsertShape ? kBlockCursor : kUnderlineCursor;
        frame += kShowCursor;
        cursorShown_ = true;
    } else if (!wanted && cursorShown_) {
        frame += kHideCursor;
        cursorShown_ = false;
    }
    cursorRow_ = display.cursorRow;
    cursorColumn_ = display.cursorColumn;
    cursorInsert_ = display.cursorInsertShape;
}

void TerminalPort::queueTone(int frequency, int steps) {
    traceEvent(trace_, toneEventLine(frequency, steps));
    speaker_.play(frequency, steps);
}

// Keys typed meanwhile are taken; a signal ends the wait at once.
void TerminalPort::waitForTones(Display& display) {
    if (!speaker_.pending()) return;
    show(display);
    while (speaker_.pending()) {
        std::string bytes;
        const TerminalWake wake = device_.wait(kToneWaitSlice, bytes);
        handleWake(&display, wake, bytes, false);
    }
}

void TerminalPort::bell() {
    traceEvent(trace_, bellEventLine());
    if (!device_.write("\a")) throw ProgramEnd{EndReason::TerminalLost};
}

void TerminalPort::modeChanged(int mode) { traceEvent(trace_, modeEventLine(mode)); }
void TerminalPort::faultRaised(int number) { traceEvent(trace_, faultEventLine(number)); }

}  // namespace molven
