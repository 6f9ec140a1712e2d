/*
 * Keeps the latest title, chart and pointer position and turns them into one title text. Each
 * setter stores or clears its own input and then runs update(), which rebuilds the text from all
 * three. The result is a new title to show, or nullopt when it equals the last one returned.
 */
#include "host/frontends/desktop/desktop_readout.h"

#include "host/frontends/desktop/pointer_on_screen.h"
#include "host/shared/program_title.h"
#include "host/shared/point_readout.h"

namespace molven {

std::optional<std::string> DesktopReadout::titleNamed(std::string title) {
    title_ = std::move(title);
    return update();
}

std::optional<std::string> DesktopReadout::chartShown(const ChartGeometry& chart) {
    chart_ = chart;
    return update();
}

std::optional<std::string> DesktopReadout::chartGone() {
    chart_.reset();
    return update();
}

std::optional<std::string> DesktopReadout::pointerAt(PictureSize desktop, int x, int y) {
    pointer_ = Pointer{desktop, x, y};
    return update();
}

std::optional<std::string> DesktopReadout::pointerLeft() {
    pointer_.reset();
    return update();
}

std::string DesktopReadout::readout() const {
    // Without both a chart and a pointer the readout is empty, as it is for a pointer off the
    // screen.
    if (!chart_ || !pointer_) return {};
    const auto on = pointerOnScreen(pointer_->desktop, {chart_->width, chart_->height}, pointer_->x, pointer_->y);
    if (!on) return {};
    return readoutAt(*chart_, on->x, on->y, on->reach).value_or("");
}

std::optional<std::string> DesktopReadout::update() {
    std::string title = titleWithReadout(title_, readout());
    if (title == shown_) return std::nullopt;
    shown_ = title;
    return title;
}

}  // namespace molven
