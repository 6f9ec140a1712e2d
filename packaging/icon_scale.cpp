// Makes a square icon of a screen picture: the picture at its 4:3 display
// size, centred between transparent bands. Each icon pixel takes, of the
// screen pixels it covers, the most frequent colour other than the
// background (the background when there is none), so that no colour is made
// up, as with the nearest neighbour, and one-pixel lines do not vanish.
//
//   molven-icon-scale SCREEN.png ICON.png SIZE
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // 4 bytes a pixel, row after row
};

bool readPng(const char* path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return false;
    image.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) != 0;
}

bool writePng(const char* path, const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path, 0, picture.rgba.data(), 0, nullptr) != 0;
}

using Rgba = std::uint32_t;

Rgba pixelAt(const Picture& picture, int x, int y) {
    const std::uint8_t* p = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
    return Rgba(p[0]) | Rgba(p[1]) << 8 | Rgba(p[2]) << 16 | Rgba(p[3]) << 24;
}

Rgba mostFrequent(const std::map<Rgba, int>& counts) {
    Rgba best = 0;
    int bestCount = 0;
    for (const auto& [colour, count] : counts) {
        if (count > bestCount) best = colour, bestCount = count;
    }
    return best;
}

Rgba backgroundOf(const Picture& picture) {
    std::map<Rgba, int> counts;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) ++counts[pixelAt(picture, x, y)];
    return mostFrequent(counts);
}

// The screen pixels [first, last) that icon pixel `i` of `count` covers; at least one.
std::pair<int, int> coveredSpan(int i, int count, int screenSize) {
    const int first = i * screenSize / count;
    return {first, std::max(first + 1, (i + 1) * screenSize / count)};
}

Picture squareIcon(const Picture& screen, int size) {
    Picture icon;
    icon.width = icon.height = size;
    icon.rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
    const int shownHeight = size * 3 / 4;
    const int top = (size - shownHeight) / 2;
    const Rgba background = backgroundOf(screen);
    for (int y = 0; y < shownHeight; ++y) {
        const auto [firstY, lastY] = coveredSpan(y, shownHeight, screen.height);
        for (int x = 0; x < size; ++x) {
            const auto [firstX, lastX] = coveredSpan(x, size, screen.width);
            std::map<Rgba, int> ink;
            for (int sy = firstY; sy < lastY; ++sy)
                for (int sx = firstX; sx < lastX; ++sx)
                    if (const Rgba colour = pixelAt(screen, sx, sy); colour != background) ++ink[colour];
            const Rgba colour = ink.empty() ? background : mostFrequent(ink);
            std::uint8_t* to = &icon.rgba[(static_cast<std::size_t>(top + y) * size + x) * 4];
            for (int byte = 0; byte < 4; ++byte) to[byte] = std::uint8_t(colour >> (8 * byte));
        }
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SCREEN.png ICON.png SIZE\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[3]);
    Picture screen;
    if (size < 4 || !readPng(argv[1], screen) || screen.width == 0 || screen.height == 0) {
        std::fprintf(stderr, "%s: cannot read %s or bad size %s\n", argv[0], argv[1], argv[3]);
        return 1;
    }
    if (!writePng(argv[2], squareIcon(screen, size))) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
