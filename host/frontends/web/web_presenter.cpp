/*
 * Keeps copies of the screen picture and of its two blink variants, and sends them to the page
 * both at native size and scaled to the page's present area. The setters only store; present()
 * does the converting and scaling, so a new size needs nothing from the program. The layers share
 * the buffers native_ and scaled_, so each is handed to the page before the next one overwrites
 * them.
 */
#include "host/frontends/web/web_presenter.h"

#include <algorithm>

#include "host/frontends/web/web_page.h"

namespace molven {

WebPresenter& webPresenter() {
    static WebPresenter presenter;
    return presenter;
}

// A display size of 640x480 in an area of 1500x1000 gets scale 2, so 1280x960; the letterbox
// serves only when no whole scale fits.
PictureSize shownSizeInArea(PictureSize native, PictureSize area) {
    const PictureSize shown = displaySize(native);
    if (const int scale = wholeScaleToFit(shown, area); scale > 0) return {shown.width * scale, shown.height * scale};
    const PictureRect box = letterboxRect(area);
    // At least one pixel each way, so that an empty area still gives the scaler a target.
    return {std::max(1, box.width), std::max(1, box.height)};
}

// The picture's palette pointer is turned to the copy beside it, since the caller's palette may be
// gone by the next present(). A picture without a palette leaves the earlier colours in place.
void WebPresenter::keep(Kept& kept, const IndexedImage& picture) {
    kept.picture.width = picture.width;
    kept.picture.height = picture.height;
    kept.picture.indices = picture.indices;
    if (picture.palette) kept.palette = *picture.palette;
    kept.picture.palette = &kept.palette;
    kept.shown = true;
}

void WebPresenter::setScreen(const IndexedImage& picture) { keep(screen_, picture); }

void WebPresenter::setTextOff(const IndexedImage* picture) {
    textOff_.shown = picture != nullptr;
    if (picture) keep(textOff_, *picture);
}

void WebPresenter::setCursorOn(const IndexedImage* picture, PixelArea cell) {
    // An empty cell counts as no cursor.
    cursorOn_.shown = picture != nullptr && cell.width > 0 && cell.height > 0;
    if (cursorOn_.shown) keep(cursorOn_, *picture);
    cell_ = cell;
}

// An area of a kept picture as RGBA, into native_.
void WebPresenter::toRgba(const Kept& kept, PixelArea area) {
    // The area must lie inside the picture, as nothing is clipped here. In a picture 640 wide, an
    // area at x 8, y 2 starts at index 1288.
    const std::array<std::uint32_t, 256> colours = rgbaColours(kept.palette);
    native_.resize(std::size_t(area.width) * std::size_t(area.height));
    auto out = native_.begin();
    for (int y = area.y; y < area.y + area.height; ++y) {
        const auto row = kept.picture.indices.begin() + std::ptrdiff_t(y) * kept.picture.width + area.x;
        out = std::transform(row, row + area.width, out, [&](std::uint8_t index) { return colours[index]; });
    }
}

void WebPresenter::present(std::uint32_t textPhaseMs, std::uint32_t cursorPhaseMs) {
    // Stored before the early return, so that presentAgain() repeats the latest phases.
    textPhaseMs_ = textPhaseMs;
    cursorPhaseMs_ = cursorPhaseMs;
    if (screen_.picture.width <= 0 || screen_.picture.height <= 0) return;
    const IndexedImage& screen = screen_.picture;
    const PixelArea whole{0, 0, screen.width, screen.height};
    const PictureSize size = shownSizeInArea({screen.width, screen.height}, web::deviceArea());
    scaleScreenInto(scaler_, screen, size, scaled_);
    toRgba(screen_, whole);
    web::showPicture({native_.data(), whole}, {scaled_.pixels.data(), {0, 0, size.width, size.height}});
    if (textOff_.shown) {
        scaleScreenInto(scaler_, textOff_.picture, size, scaled_);
        toRgba(textOff_, whole);
        web::showBlinkLayer(web::BlinkLayer::TextOff, textPhaseMs, {native_.data(), whole},
                            {scaled_.pixels.data(), {0, 0, size.width, size.height}});
    } else {
        web::hideBlinkLayer(web::BlinkLayer::TextOff);
    }
    if (!cursorOn_.shown) return web::hideBlinkLayer(web::BlinkLayer::CursorOn);
    // The cursor's layer: the part of the scaled picture that its cell
    // changes, scaled from the whole screen as it shows with the cursor.
    const IndexedImage& withCursor = cursorOn_.picture;
    const IndexedPicture picture{withCursor.indices.data(), withCursor.width, withCursor.height};
    // Draws into the buffer left from the layers above: only `part` is rewritten, and the pixels
    // around it are still theirs.
    const PixelTarget target{reinterpret_cast<std::uint8_t*>(scaled_.pixels.data()), std::size_t(size.width) * 4,
                             size.width, size.height};
    const TargetPart part =
        SharpScaler::targetPartShowing(picture, target, {cell_.x, cell_.y, cell_.width, cell_.height});
    if (part.width <= 0 || part.height <= 0) return web::hideBlinkLayer(web::BlinkLayer::CursorOn);
    scaler_.scale(picture, rgbaColours(cursorOn_.palette), target, part);
    part_.resize(std::size_t(part.width) * std::size_t(part.height));
    // Packs the part's rows without gaps: at width 1280, a part at x 16, y 32 is read from index
    // 40976 on.
    for (int y = 0; y < part.height; ++y)
        std::copy_n(&scaled_.pixels[std::size_t(part.y + y) * std::size_t(size.width) + std::size_t(part.x)],
                    part.width, &part_[std::size_t(y) * std::size_t(part.width)]);
    toRgba(cursorOn_, cell_);
    web::showBlinkLayer(web::BlinkLayer::CursorOn, cursorPhaseMs, {native_.data(), cell_},
                        {part_.data(), {part.x, part.y, part.width, part.height}});
}

}  // namespace molven
