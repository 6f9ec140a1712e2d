#include "host/frontends/terminal/shown_picture.h"

#include <algorithm>

namespace molven {

int pictureScale(PictureSize display, PictureSize area) {
    if (area.width <= 0 || area.height <= 0) return 1;
    return std::max(1, wholeScaleToFit(display, area));
}

}  // namespace molven
