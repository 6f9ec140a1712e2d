// Makes a square desktop icon of a chart's screen picture: only the
// chart's lines (the colours named), below the legend row, cropped to where
// they are and scaled to fill a dark square with a margin. Each icon pixel
// takes, of the screen pixels it covers, the most frequent of those colours,
// so that no colour is made up; the lines are then thickened in proportion
// to the icon's size, so that they read at 48 pixels as at 256.
//
//   molven-icon-scale SCREEN.png ICON.png SIZE LEGEND-HEIGHT RRGGBB...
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

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;  // [left, right) x [top, bottom)
    bool empty() const { return right <= left || bottom <= top; }
};

// Where the kept colours are, below the legend row.
Box inkBox(const Picture& screen, const std::vector<Rgba>& kept, int below) {
    Box box{screen.width, screen.height, 0, 0};
    for (int y = below; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            if (std::find(kept.begin(), kept.end(), pixelAt(screen, x, y)) == kept.end()) continue;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x + 1);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y + 1);
        }
    return box;
}

// The screen pixels [first, last) that icon pixel `i` of `count` covers; at least one.
std::pair<int, int> coveredSpan(int i, int count, int first, int length) {
    const int from = first + i * length / count;
    return {from, std::max(from + 1, first + (i + 1) * length / count)};
}

constexpr Rgba Transparent = 0;
constexpr Rgba Tile = 0xFF000000;  // opaque black, the screen's own background

// The lines at one icon pixel a stroke: `width` x `height` colours.
std::vector<Rgba> thinLines(const Picture& screen, const std::vector<Rgba>& kept, Box box, int width, int height) {
    std::vector<Rgba> lines(static_cast<std::size_t>(width) * height, Transparent);
    for (int y = 0; y < height; ++y) {
        const auto [firstY, lastY] = coveredSpan(y, height, box.top, box.bottom - box.top);
        for (int x = 0; x < width; ++x) {
            const auto [firstX, lastX] = coveredSpan(x, width, box.left, box.right - box.left);
            std::map<Rgba, int> ink;
            for (int sy = firstY; sy < lastY; ++sy)
                for (int sx = firstX; sx < lastX; ++sx)
                    if (const Rgba c = pixelAt(screen, sx, sy); std::find(kept.begin(), kept.end(), c) != kept.end())
                        ++ink[c];
            if (!ink.empty()) lines[static_cast<std::size_t>(y) * width + x] = mostFrequent(ink);
        }
    }
    return lines;
}

// Each empty pixel takes the colour of the nearest line pixel within `radius`.
std::vector<Rgba> thickened(const std::vector<Rgba>& lines, int width, int height, int radius) {
    std::vector<Rgba> thick = lines;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (lines[static_cast<std::size_t>(y) * width + x] != Transparent) continue;
            int nearest = radius * radius + 1;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int sx = x + dx, sy = y + dy, distance = dx * dx + dy * dy;
                    if (sx < 0 || sy < 0 || sx >= width || sy >= height || distance >= nearest) continue;
                    const Rgba c = lines[static_cast<std::size_t>(sy) * width + sx];
                    if (c == Transparent) continue;
                    thick[static_cast<std::size_t>(y) * width + x] = c;
                    nearest = distance;
                }
        }
    return thick;
}

Picture squareIcon(const Picture& screen, const std::vector<Rgba>& kept, int below, int size) {
    Picture icon;
    icon.width = icon.height = size;
    icon.rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
    const Box box = inkBox(screen, kept, below);
    if (box.empty()) return icon;
    const int radius = std::max(1, size / 40);
    const int margin = size / 8 + radius;
    const int inner = size - 2 * margin;
    const std::vector<Rgba> lines = thickened(thinLines(screen, kept, box, inner, inner), inner, inner, radius);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool inside = x >= margin && y >= margin && x < margin + inner && y < margin + inner;
            Rgba colour = inside ? lines[static_cast<std::size_t>(y - margin) * inner + (x - margin)] : Transparent;
            if (colour == Transparent) colour = Tile;
            std::uint8_t* to = &icon.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            for (int byte = 0; byte < 4; ++byte) to[byte] = std::uint8_t(colour >> (8 * byte));
        }
    return icon;
}

// RRGGBB as an opaque pixel in the picture's byte order.
bool parseColour(const char* text, Rgba& colour) {
    char* end = nullptr;
    const unsigned long rgb = std::strtoul(text, &end, 16);
    if (!end || *end || end - text != 6) return false;
    colour = Rgba((rgb >> 16) & 0xFF) | Rgba((rgb >> 8) & 0xFF) << 8 | Rgba(rgb & 0xFF) << 16 | 0xFF000000u;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s SCREEN.png ICON.png SIZE LEGEND-HEIGHT RRGGBB...\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[3]);
    const int below = std::atoi(argv[4]);
    std::vector<Rgba> kept(static_cast<std::size_t>(argc - 5));
    for (int i = 5; i < argc; ++i)
        if (!parseColour(argv[i], kept[static_cast<std::size_t>(i - 5)])) {
            std::fprintf(stderr, "%s: %s is not a colour RRGGBB\n", argv[0], argv[i]);
            return 2;
        }
    Picture screen;
    if (size < 16 || !readPng(argv[1], screen) || screen.width == 0 || screen.height == 0) {
        std::fprintf(stderr, "%s: cannot read %s or bad size %s\n", argv[0], argv[1], argv[3]);
        return 1;
    }
    const Picture icon = squareIcon(screen, kept, below, size);
    if (inkBox(screen, kept, below).empty()) {
        std::fprintf(stderr, "%s: none of the colours is in %s\n", argv[0], argv[1]);
        return 1;
    }
    if (!writePng(argv[2], icon)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
