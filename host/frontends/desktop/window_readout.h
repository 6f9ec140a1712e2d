#pragma once
// What the window's title says as the pointer moves over the chart: the
// title alone, or the readout of the drawn point under the pointer after it.
// It follows the chart on the screen (a redraw or a year hidden or shown
// gives a new one; a text screen has none) and the pointer's last position.
#include <optional>
#include <string>

#include "screen/chart_geometry.h"
#include "screen/display_geometry.h"

namespace molven {

class WindowReadout {
public:
    // Each returns the title to set where what the window should say changed.
    std::optional<std::string> titleNamed(std::string title);
    std::optional<std::string> chartShown(const ChartGeometry&);
    std::optional<std::string> chartGone();
    // The pointer on pixel (x, y) of a window of the given size.
    std::optional<std::string> pointerAt(PictureSize window, int x, int y);
    std::optional<std::string> pointerLeft();

    // The title as the window shows it now.
    const std::string& shown() const { return shown_; }

private:
    struct Pointer {
        PictureSize window;
        int x = 0, y = 0;
    };
    std::string readout() const;
    std::optional<std::string> update();

    std::string title_ = "MOLVEN";
    std::string shown_ = "MOLVEN";  // what the window opens with
    std::optional<ChartGeometry> chart_;
    std::optional<Pointer> pointer_;
};

}  // namespace molven
