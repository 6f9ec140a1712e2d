#pragma once
// What the page's canvas shows: the screen scaled by the one scaling of
// every front-end to the canvas's size in device pixels, and the blink
// layers scaled with it. The last pictures are kept, so that the page can
// have them drawn again at a new size (a resized window, another zoom or
// screen) while the program waits, and after its run.
#include <array>
#include <cstdint>
#include <vector>

#include "screen/display_geometry.h"
#include "screen/render.h"
#include "screen/sharp_scale.h"

namespace molven {

class WebPresenter {
public:
    // The pictures to show; their palette is copied.
    void setScreen(const IndexedImage&);
    // The screen as it looks with blinking text dark; none when it has no blinking text.
    void setTextOff(const IndexedImage*);
    // The screen with the cursor shown, and the cursor's cell; none when no cursor shows.
    void setCursorOn(const IndexedImage*, PixelArea cell);

    // Sends all of it to the page at the size that fits the page's area now.
    void present(std::uint32_t textPhaseMs, std::uint32_t cursorPhaseMs);
    // Again, at the page's new size.
    void presentAgain() { present(textPhaseMs_, cursorPhaseMs_); }

private:
    struct Kept {
        IndexedImage picture;
        std::array<Rgb, 256> palette{};
        bool shown = false;
    };
    static void keep(Kept&, const IndexedImage&);
    void toRgba(const Kept&, PixelArea);

    Kept screen_, textOff_, cursorOn_;
    PixelArea cell_;
    std::uint32_t textPhaseMs_ = 0, cursorPhaseMs_ = 0;
    SharpScaler scaler_;
    ScaledPicture scaled_;
    std::vector<std::uint32_t> native_, part_;
};

// The page's one presenter, kept from run to run.
WebPresenter& webPresenter();

// The size, in device pixels, at which a picture of the given native size
// is shown in an area: its 4:3 display size in the largest whole multiple
// that fits, or the largest 4:3 rectangle when not even one does.
PictureSize shownSizeInArea(PictureSize native, PictureSize area);

}  // namespace molven
