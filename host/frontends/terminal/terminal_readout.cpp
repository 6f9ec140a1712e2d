/*
 * Keeps the terminal's title and its pointer reports in step with the chart on the screen. The
 * setters only record state; appendChanges() compares what is wanted now with what the terminal
 * was last told and appends just the difference to the caller's bytes. The same flags tell
 * giveBack() what is still to be undone, and givenBack() then clears them, so that a later
 * appendChanges() starts from a terminal with nothing set.
 */
#include "host/frontends/terminal/terminal_readout.h"

#include "host/shared/point_readout.h"
#include "host/shared/window_title.h"

namespace molven {
namespace {

// The window title saved on and taken back from the terminal's title
// stack, and the title set (OSC 2).
constexpr std::string_view kSaveTitle = "\x1b[22;2t";
constexpr std::string_view kRestoreTitle = "\x1b[23;2t";

void appendTitle(std::string& out, const std::string& title) {
    out += "\x1b]2;";
    out += title;
    out += "\x1b\\";
}

}  // namespace

void TerminalReadout::chartShown(const ChartGeometry& chart) {
    chart_ = chart;
    chartOnScreen_ = true;
}

void TerminalReadout::chartGone() {
    chartOnScreen_ = false;
    chart_ = {};
}

void TerminalReadout::placed(const PicturePlace& place, const PointerUnits& units) {
    place_ = place;
    units_ = units;
}

std::optional<std::string> TerminalReadout::readout() const {
    if (!reporting_ || !pointer_) return std::nullopt;
    const std::optional<ScreenSpot> spot = screenSpotOf(place_, {chart_.width, chart_.height}, *pointer_, units_);
    if (!spot) return std::nullopt;
    return readoutAt(chart_, spot->x, spot->y, spot->reach);
}

void TerminalReadout::appendChanges(std::string& out) {
    const bool wanted = chartOnScreen_ && place_.width > 0 && pointerReportsAvailable(modes_);
    if (wanted != reporting_) {
        out += wanted ? pointerReportsOn(modes_) : pointerModesRestore(modes_);
        reporting_ = wanted;
        // A position from before the switch is dropped, so readout() gives nothing until a new
        // report comes in.
        pointer_.reset();
    }
    const std::optional<std::string> text = readout();
    // An empty title stands for the terminal's own, which is also what titleShown_ holds at the
    // start.
    const std::string title = text ? titleWithReadout(windowTitle(fileName_), *text) : std::string();
    if (title == titleShown_) return;
    if (title.empty()) {
        out += kRestoreTitle;
        titlePushed_ = false;
    } else {
        // Saved only before the first title: moving from point to point sets new titles over it,
        // and the one restore must find the terminal's own on top of the stack.
        if (!titlePushed_) out += kSaveTitle;
        titlePushed_ = true;
        appendTitle(out, title);
    }
    titleShown_ = title;
}

std::string TerminalReadout::giveBack() const {
    std::string bytes;
    if (titlePushed_) bytes += kRestoreTitle;
    if (reporting_) bytes += pointerModesRestore(modes_);
    return bytes;
}

void TerminalReadout::givenBack() {
    reporting_ = false;
    titlePushed_ = false;
    titleShown_.clear();
    pointer_.reset();
}

}  // namespace molven
