#include "host/frontends/terminal/terminal_port.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "host/frontends/terminal/picture_bounds.h"
#include "host/frontends/terminal/picture_fit.h"
#include "host/frontends/terminal/shown_picture.h"
#include "host/frontends/terminal/sixel_encoder.h"
#include "host/frontends/terminal/text_row_view.h"
#include "host/shared/data_file_watch.h"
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

// Text screens need all their columns and at least this many rows. With
// fewer rows than the screen has, the screen is shown as a picture where
// the terminal shows pictures and tells its cell size, else as a view of
// the rows that matter.
constexpr int kFewestTextRows = 24;

constexpr std::string_view kFrameStart = "\x1b[?2026h";
constexpr std::string_view kFrameEnd = "\x1b[?2026l";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
// A blinking underline, or a blinking block for the insert shape; only
// where the terminal said which style it had, so that it can be given back.
constexpr std::string_view kUnderlineCursor = "\x1b[3 q";
constexpr std::string_view kBlockCursor = "\x1b[1 q";

int milliseconds(std::chrono::steady_clock::duration duration) {
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

}  // namespace

bool TerminalPort::open(std::string& error) {
    if (!device_.open(error)) return false;
    const TerminalEnvironment environment = readTerminalEnvironment();
    capabilities_.depth = colourDepthFor(environment);
    capabilities_.noColour = environment.noColour;
    capabilities_.eraseByRows = environment.gnuScreen;
    size_ = device_.size();
    noteTerminalSize(capabilities_, size_);
    askCapabilities(capabilityQuery(environment));
    graphics_ = chooseGraphics(asked_, capabilities_);
    graphicsChosen_ = true;
    readout_.setModes(capabilities_.pointerModes);
    return true;
}

// The answers come as input; keys typed meanwhile are kept for the program.
void TerminalPort::askCapabilities(const std::string& query) {
    if (!device_.write(query)) return;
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

// Keys typed while the terminal is too small for the screen are dropped,
// with a bell: they would act on a screen the user cannot see.
void TerminalPort::takeInputs(Display* display, bool noMoreComing) {
    bool dropped = false, pointerMoved = false;
    for (const TerminalInput& input : parser_.take(noMoreComing)) {
        if (const auto* pointer = std::get_if<TerminalPointer>(&input)) {
            readout_.pointerMoved(*pointer);
            pointerMoved = true;
            continue;
        }
        if (const auto* reply = std::get_if<TerminalReply>(&input)) {
            if (!capabilities_.answered) {
                noteReply(capabilities_, *reply, size_);
                answersCameLate_ = capabilities_.answered && graphicsChosen_;
            } else if (reply->kind == TerminalReply::Kind::GraphicsAttributes) {
                noteReply(capabilities_, *reply, size_);
                limitAnswered_ = true;
            }
            continue;
        }
        for (const KeyEvent& key : keyEventsOf(input)) {
            if (!display) early_.push_back(key);
            else if (shownKind_ == kSizeNeeded) dropped = true;
            else display->keys.push_back(key);
        }
    }
    if (dropped && !device_.write("\a")) throw ProgramEnd{EndReason::DeviceLost};
    if (pointerMoved && display) updateReadout();
}

// Keys typed while the terminal was asked go to the first screen, or are
// dropped as any other when the terminal is too small to show it.
void TerminalPort::takeEarlyKeys(Display& display) {
    if (early_.empty()) return;
    if (shownKind_ != kSizeNeeded) display.keys.insert(display.keys.end(), early_.begin(), early_.end());
    else if (!device_.write("\a")) throw ProgramEnd{EndReason::DeviceLost};
    early_.clear();
}

void TerminalPort::handleWake(Display* display, const TerminalWake& wake, std::string& bytes, bool timedOut) {
    if (wake.endSignal) throw ProgramEnd{EndReason::Signal};
    if (wake.resumed) readout_.givenBack();
    parser_.feed(bytes);
    bytes.clear();
    takeInputs(display, timedOut);
    if (wake.lost) throw ProgramEnd{EndReason::DeviceLost};
    // Answers that came after the wait (a terminal slow to start) choose
    // the pictures again.
    const bool late = answersCameLate_;
    if (late) {
        graphics_ = chooseGraphics(asked_, capabilities_);
        readout_.setModes(capabilities_.pointerModes);
    }
    answersCameLate_ = false;
    if (wake.resized || late) {
        layOut();
        if (display) show(*display);
    } else if (limitAnswered_ && display) {
        show(*display);
    }
    limitAnswered_ = false;
}

void TerminalPort::layOut() {
    if (graphicsChosen_ && graphics_ == TerminalGraphics::Sixel && capabilities_.graphicsLimit.width > 0 &&
        !device_.write(kGraphicsLimitQuery))
        throw ProgramEnd{EndReason::DeviceLost};
    size_ = device_.size();
    noteTerminalSize(capabilities_, size_);
    shownKind_ = kNothing;
}

void TerminalPort::keyRequested(const Display& display, KeyWait) { traceKeyRequest(trace_, display); }

void TerminalPort::waitForKeys(Display& display, KeyWait) {
    const std::size_t queued = display.keys.size();
    endIfStopSignalled();  // one that came while the terminal was asked
    endIfDataFileChanged();
    show(display);
    takeEarlyKeys(display);
    while (display.keys.size() <= queued) {
        const bool partial = parser_.waitingForMore();
        std::string bytes;
        const TerminalWake wake = device_.wait(partial ? kEscDelayMs : -1, bytes);
        const bool timedOut = partial && !wake.input && !wake.resized && !wake.endSignal && !wake.lost;
        handleWake(&display, wake, bytes, timedOut);
        endIfDataFileChanged();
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
    // Cleared before the alternate screen is left: where there is none (GNU
    // screen's default) no frame stays in the window.
    if (device_.isOpen()) {
        std::string leave;
        appendErase(leave, size_.rows, capabilities_.eraseByRows);
        device_.write(leave + cursorStyleRestore(capabilities_));
    }
    device_.close();
}

int TerminalPort::kindFor(const Display& display) const {
    const bool blocks = graphics_ == TerminalGraphics::Blocks;
    if (!display.mode.isText()) return blocks ? kBlocks : kPicture;
    if (size_.columns < display.columns || size_.rows < std::min(display.rows, kFewestTextRows)) return kSizeNeeded;
    // A picture needs the cell size, to be made small enough.
    const bool pictureFits = !blocks && capabilities_.cellWidth > 0 && capabilities_.cellHeight > 0;
    return size_.rows >= display.rows || !pictureFits ? kText : kPicture;
}

void TerminalPort::show(const Display& display) {
    lastShown_ = std::chrono::steady_clock::now();
    const int kind = kindFor(display);
    std::string frame;
    if (kind != shownKind_) {
        leaveKind(shownKind_, frame);
        appendErase(frame, size_.rows, capabilities_.eraseByRows);
        cellWriter_.forget();
        sentScaled_.width = 0;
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
    if (kind != kBlocks && kind != kPicture) placeReadout({});
    if (!frame.empty()) {
        const std::string whole = std::string(kFrameStart) + frame + std::string(kFrameEnd);
        if (!device_.write(whole)) throw ProgramEnd{EndReason::DeviceLost};
    }
    updateReadout();
}

void TerminalPort::placeReadout(const PicturePlace& place) {
    readout_.placed(
        place, {pixelReportsAvailable(capabilities_.pointerModes), capabilities_.cellWidth, capabilities_.cellHeight});
}

// Written apart from the frames, and the bytes that undo it handed to the
// device, which writes them whatever ends the run or stops it.
void TerminalPort::updateReadout() {
    std::string changes;
    readout_.appendChanges(changes);
    if (changes.empty()) return;
    if (!device_.write(changes)) throw ProgramEnd{EndReason::DeviceLost};
    device_.setGiveBack(readout_.giveBack());
}

void TerminalPort::leaveKind(int kind, std::string& frame) {
    if (kind == kPicture && graphics_ == TerminalGraphics::Kitty) frame += kKittyDeletePicture;
}

void TerminalPort::appendTextScreen(const Display& display, std::string& frame) {
    textScreenCells(display, screenCells_);
    const int viewRows = std::min(display.rows, size_.rows);
    textFirstRow_ = firstShownRow(display.rows, viewRows, display.cursorRow, lastUsedRow(display));
    cutRowView(display, screenCells_, textFirstRow_, viewRows, cells_);
    cellWriter_.append(cells_, display.columns, viewRows, textDepth(), frame);
}

void TerminalPort::appendSizeNeeded(const Display& display, std::string& frame) {
    const std::string line = "molven needs a terminal of at least " + std::to_string(display.columns) + " x " +
                             std::to_string(std::min(display.rows, kFewestTextRows)) + " cells";
    const std::string shown = line + " at " + std::to_string(size_.columns) + "x" + std::to_string(size_.rows);
    if (shown == sizeNeededShown_) return;
    sizeNeededShown_ = shown;
    appendErase(frame, size_.rows, capabilities_.eraseByRows);
    const int column = std::max(1, (size_.columns - int(line.size())) / 2 + 1);
    appendCursorMove(frame, std::max(1, (size_.rows + 1) / 2), column);
    frame += line.substr(0, std::size_t(std::max(0, size_.columns)));
}

void TerminalPort::appendBlocks(const Display& display, std::string& frame) {
    renderIndexedInto(display, native_, true, true);
    const BlockGrid grid = blockGridFor(size_.columns, size_.rows, capabilities_.cellWidth, capabilities_.cellHeight);
    const int cellWidth = capabilities_.cellWidth, cellHeight = capabilities_.cellHeight;
    if (cellWidth > 0 && cellHeight > 0) placeReadout({grid.columns * cellWidth, grid.rows * cellHeight, false});
    else placeReadout({grid.columns, grid.rows, true});
    blocks_.cells(native_, display.g.backgroundColour, grid, cells_);
    cellWriter_.append(cells_, grid.columns, grid.rows, blockDepth(), frame);
}

// The picture's size keeps it within the text area (sixel pictures off the
// last row: reaching it scrolls the screen) and the terminal's graphics
// limit; a screen too large for them even at 1x is made smaller to fit.
void TerminalPort::appendPicture(const Display& display, std::string& frame) {
    renderIndexedInto(display, native_, true, true);
    const bool sixel = graphics_ == TerminalGraphics::Sixel;
    const PictureRoom room{size_.columns,
                           size_.rows,
                           capabilities_.cellWidth,
                           capabilities_.cellHeight,
                           boundedPictureLimit(sixel ? capabilities_.graphicsLimit : PictureSize{}),
                           sixel};
    const PictureSize whole = displaySize({native_.width, native_.height});
    const PictureSize shown = pictureSizeFor(room, whole);
    placeReadout({shown.width, shown.height, false});
    if (shown.width <= 0) return;
    // A sixel picture at a whole multiple of the screen is enlarged as it is
    // encoded: the screen's own pixels are compared and numbered.
    const int enlarged = sixel ? wholeFactor({native_.width, native_.height}, shown) : 0;
    factor_ = std::max(enlarged, 1);
    scaleScreenInto(scaler_, native_, enlarged > 0 ? PictureSize{native_.width, native_.height} : shown, scaled_);
    const bool samePlace =
        scaled_.width == sentScaled_.width && scaled_.height == sentScaled_.height && factor_ == sentFactor_;
    if (samePlace && scaled_.pixels == sentScaled_.pixels) return;
    if (sixel && samePlace && capabilities_.cellHeight > 0 &&
        numbering_.numberAs(scaled_, sentSixel_, sixelColourKey, sixel_)) {
        appendChangedSixelRows(frame);
    } else {
        // A picture of another size leaves none of the one before it showing.
        const bool resized = scaled_.width * factor_ != sentScaled_.width * sentFactor_ ||
                             scaled_.height * factor_ != sentScaled_.height * sentFactor_;
        if (sentScaled_.width != 0 && resized) appendErase(frame, size_.rows, capabilities_.eraseByRows);
        frame += "\x1b[H";
        if (sixel) {
            numberSixelRegisters(numbering_, scaled_, kSixelRegisters, sixel_);
            sixelEncoder_.append(sixel_, factor_, frame);
        } else {
            kitty_.append(scaled_, frame);
        }
    }
    sentFactor_ = factor_;
    std::swap(sentScaled_, scaled_);
    std::swap(sentSixel_, sixel_);
}

// Only the cell rows whose pixels changed are sent again, as a picture of
// their own placed at the first of them, with the registers sent before.
void TerminalPort::appendChangedSixelRows(std::string& frame) {
    const std::size_t width = std::size_t(scaled_.width);
    const auto rowDiffers = [&](int y) {
        const auto row = scaled_.pixels.begin() + std::ptrdiff_t(std::size_t(y) * width);
        return !std::equal(row, row + std::ptrdiff_t(width),
                           sentScaled_.pixels.begin() + std::ptrdiff_t(std::size_t(y) * width));
    };
    int first = 0, last = scaled_.height;
    while (first < last && !rowDiffers(first)) ++first;
    while (last > first && !rowDiffers(last - 1)) --last;
    const int cell = capabilities_.cellHeight;
    const int top = first * factor_ / cell * cell;
    const int bottom = std::min(scaled_.height * factor_, (last * factor_ + cell - 1) / cell * cell);
    appendCursorMove(frame, top / cell + 1, 1);
    sixelEncoder_.appendRows(sixel_, factor_, top, bottom, frame);
}

void TerminalPort::appendCursor(const Display& display, std::string& frame) {
    const bool wanted = shownKind_ == kText && display.cursorVisible;
    if (wanted && (!frame.empty() || !cursorShown_ || cursorRow_ != display.cursorRow ||
                   cursorColumn_ != display.cursorColumn || cursorInsert_ != display.cursorInsertShape)) {
        const int column = std::min(display.cursorColumn, display.columns);
        appendCursorMove(frame, display.cursorRow - textFirstRow_ + 1, column);
        if (capabilities_.cursorStyle >= 0) frame += display.cursorInsertShape ? kBlockCursor : kUnderlineCursor;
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
    if (!device_.write("\a")) throw ProgramEnd{EndReason::DeviceLost};
}

void TerminalPort::modeChanged(int mode) {
    traceEvent(trace_, modeEventLine(mode));
    readout_.chartGone();
}
void TerminalPort::faultRaised(int number) { traceEvent(trace_, faultEventLine(number)); }

}  // namespace molven
