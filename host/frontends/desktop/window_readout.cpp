/*
 * Keeps the title, the chart and the pointer's last position. Each event stores its own part and
 * then has update() build the whole title again, so events may come in any order.
 */
#include "host/frontends/desktop/window_readout.h"

#include "host/frontends/desktop/pointer_on_screen.h"
#include "host/shared/window_title.h"
#include "host/shared/point_readout.h"

namespace molven {

std::optional<std::string> WindowReadout::titleNamed(std::string title) {
    title_ = std::move(title);
    return update();
}

std::optional<std::string> WindowReadout::chartShown(const ChartGeometry& chart) {
    chart_ = chart;
    return update();
}

std::optional<std::string> WindowReadout::chartGone() {
    chart_.reset();
    return update();
}

std::optional<std::string> WindowReadout::pointerAt(PictureSize window, int x, int y) {
    pointer_ = Pointer{window, x, y};
    return update();
}

std::optional<std::string> WindowReadout::pointerLeft() {
    pointer_.reset();
    return update();
}

std::string WindowReadout::readout() const {
    if (!chart_ || !pointer_) return {};
    const auto on = pointerOnScreen(pointer_->window, {chart_->width, chart_->height}, pointer_->x, pointer_->y);
    if (!on) return {};
    return readoutAt(*chart_, on->x, on->y, on->reach).value_or("");
}

// shown_ changes before the caller has acted, so a returned title has to be put on the window: the
// same text is not returned again until a different one has come between.
std::optional<std::string> WindowReadout::update() {
    std::string title = titleWithReadout(title_, readout());
    if (title == shown_) return std::nullopt;
    shown_ = title;
    return title;
}

}  // namespace molven
